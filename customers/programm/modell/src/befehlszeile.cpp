#include "customers/programm/modell/befehlszeile.h"

#include "kwxlib/core/xmlelement.h"
#include "platform/profile/inifile.h"
#include "platform/text/codepage.h"

namespace kunde {

namespace {

constexpr const char* kSektion = "VarnKunde";

std::string Lies(const std::string& datei, const char* schluessel) {
  std::string wert = zv::profile::readProfileString(datei, kSektion, schluessel, "");
  // A value is one line of an address: a control character in it (a stray
  // carriage return, a NUL byte) is a blank.
  for (char& c : wert)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  // At most 255 characters as the file counts them (its code page), never
  // a part of one. Blanks at either end go, as the file's own reader drops
  // them, so that the value written back reads the same.
  wert.erase(0, wert.find_first_not_of(' '));
  wert = zv::text::leftChars(wert, 255);
  while (!wert.empty() && wert.back() == ' ') wert.pop_back();
  return wert;
}

}  // namespace

std::string BefehlszeilenText(const std::vector<std::string>& argumente) {
  std::string t;
  for (size_t i = 0; i < argumente.size(); ++i) {
    if (i) t += ' ';
    t += argumente[i];
  }
  return t;
}

Befehlszeile LeseBefehlszeile(const std::string& eingabe) {
  Befehlszeile b;
  std::string text = eingabe;
  // The calling programs put one character before the first tag. A text
  // that begins with the tag itself keeps it, so that the tag is found.
  if (!text.empty() && text[0] != '<') text.erase(0, 1);
  CXmlElement e;
  int pos = 0;
  while (e.LeseTag(text, pos)) {
    b.befehlsModus = true;
    if (e.IstEndeTag()) break;
    const std::string name = e.GetName();
    if (name == "VARNKUNDE") {
      (void)e.LeseAttributInt("FORMAT", 0);
    } else if (name == "GETADR" || name == "SETADR") {
      b.modus = e.LeseAttributInt("MODUS", b.modus);
      std::string kdnr, udatei;
      e.LeseAttribut("KDNR", kdnr);
      e.LeseAttribut("UDATEI", udatei);
      b.kdnr = kdnr;
      b.udatei = udatei;
      if (name == "GETADR") {
        b.einreichen = false;
      } else {
        b.kunde = std::make_unique<CKunde>();
        LeseAustausch(b.udatei, *b.kunde);
        b.einreichen = true;
      }
    }
  }
  return b;
}

void LeseAustausch(const std::string& datei, CKunde& k) {
  if (datei.empty()) return;
  k.m_Name1.Text = Lies(datei, "Name1");
  k.m_Name2.Text = Lies(datei, "Name2");
  k.m_Strasse.Text = Lies(datei, "Str");
  k.m_Plz.Text = Lies(datei, "PLZ");
  k.m_Ort.Text = Lies(datei, "Ort");
  k.m_Ansprech.Text = Lies(datei, "Ansprech");
  k.m_Telefon.Text = Lies(datei, "Tel");
  k.m_Fax.Text = Lies(datei, "Fax");
  k.m_Handy.Text = Lies(datei, "Handy");
  k.m_Email.Text = Lies(datei, "Email");
}

void SchreibeKundenNr(const std::string& datei, const std::string& nummer) {
  if (datei.empty()) return;
  zv::profile::writeProfileString(datei, kSektion, "KundenNr", nummer);
}

void SchreibeUebernahme(const std::string& datei, const Uebernahme& u) {
  if (datei.empty()) return;
  // One write of the whole section, in the order the callers know.
  const std::pair<const char*, const std::string*> werte[] = {
      {"KundenNr", &u.kundenNr}, {"Kennung", &u.kennung}, {"Ort", &u.ort},     {"PLZ", &u.plz},
      {"Str", &u.str},           {"URL", &u.url},         {"Email", &u.email}, {"Handy", &u.handy},
      {"Name1", &u.name1},       {"Name2", &u.name2},     {"Anrede", &u.anrede}, {"Fax", &u.fax},
      {"Tel", &u.tel},           {"Match", &u.match},     {"Ansprech", &u.ansprech}};
  zv::profile::updateProfile(datei, [&](zv::profile::IniFile& f) {
    for (const auto& [k, v] : werte) f.setString(kSektion, k, *v);
    return true;
  });
}

}  // namespace kunde
