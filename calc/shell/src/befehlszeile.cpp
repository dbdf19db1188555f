#include "calc/shell/befehlszeile.h"

#include <cctype>
#include <vector>

#include "kwxlib/core/xmlelement.h"

namespace zv::shell {

StartParameter LeseBefehlszeile(const std::string& text) {
  StartParameter p;
  if (text.rfind("AUTO", 0) == 0) {
    p.Automatik = true;
    return p;
  }
  if (text.empty()) return p;
  const std::string rest = text.substr(1);
  CXmlElement tag;
  int pos = 0;
  while (tag.LeseTag(rest, pos)) {
    if (tag.IstEndeTag()) break;
    const std::string name = tag.GetName();
    auto text_ = [&](const char* attr) {
      std::string w;
      tag.LeseAttribut(attr, w);
      return w;
    };
    if (name == "ZORVANE") {
      (void)tag.LeseAttributInt("FORMAT", 0);  // read and dropped
      (void)text_("ERZEUGER");
    } else if (name == "PRINT") {
      p.Drucken = true;
      p.Projekt = text_("PROJEKT");
      p.Datei = text_("DATEI");
      p.Format = text_("FORMAT");
      p.Automatik = true;
      p.FensterVersteckt = true;
    } else if (name == "BERECHNUNG") {
      p.Berechnung = true;
      p.Datei = text_("DATEI");
      p.Automatik = true;
    } else if (name == "ULVARO") {
      p.Ulvaro = true;
      p.DatenPfad = text_("DATENPFAD");
      // The folder always ends in a separator; the Windows one of older
      // callers is accepted as it stands.
      if (p.DatenPfad.empty() || (p.DatenPfad.back() != '\\' && p.DatenPfad.back() != '/')) p.DatenPfad += '\\';
      p.AnlagenId = tag.LeseAttributInt("ABGASANLAGENID", 0);
      p.BerechnungId = tag.LeseAttributInt("BERECHNUNGID", 0);
      p.Automatik = true;
    } else if (name == "VORUZIR") {
      p.VoruZir = true;
      p.Projekt = text_("PROJEKTID");
      p.Automatik = true;
    } else if (name == "VEZIDEZ") {
      p.Vezidez = 1;
      p.EinDatei = text_("IN");
      p.AusDatei = text_("OUT");
      p.AnlageDatei = text_("ANLAGE");
      p.Debug = tag.LeseAttributInt("DEBUG", 0);
      p.Automatik = true;
      p.FensterVersteckt = p.Debug == 0;
    }
  }
  return p;
}

void LeseShellParameter(int argc, const char* const* argv, StartParameter& p) {
  std::vector<std::string> dateien;
  StartParameter::Shell befehl = StartParameter::Shell::Keiner;
  // The desktop's switches. A "-" always starts a switch; a "/" only in
  // front of one of these names, since every absolute path begins with it.
  static const char* const kSchalter[] = {"CDSTART", "P", "PT", "DDE", "AUTOMATION", "EMBEDDING"};
  auto gross = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i] ? argv[i] : "";
    const std::string name = a.empty() ? std::string() : gross(a.substr(1));
    bool schalter = !a.empty() && a[0] == '-';
    if (!a.empty() && a[0] == '/')
      for (const char* k : kSchalter) schalter = schalter || name == k;
    if (!schalter) {
      dateien.push_back(a);
      continue;
    }
    if (name == "CDSTART") p.CDStart = true;
    else if (name == "P") befehl = StartParameter::Shell::Drucken;
    else if (name == "PT") befehl = StartParameter::Shell::DruckenAuf;
    // Other switches (the desktop's own, such as "/dde") change nothing.
  }
  if (p.Automatik || dateien.empty()) return;
  // A start element's tag text is one quoted parameter: no file name.
  if (dateien.front().find('<') != std::string::npos) return;
  // Print-to without a printer: nothing to do.
  if (befehl == StartParameter::Shell::DruckenAuf && dateien.size() < 2) return;
  p.ShellDatei = dateien.front();
  if (befehl == StartParameter::Shell::DruckenAuf) p.ShellDrucker = dateien[1];
  p.ShellBefehl = befehl == StartParameter::Shell::Keiner ? StartParameter::Shell::Oeffnen : befehl;
  if (befehl != StartParameter::Shell::Keiner) p.FensterVersteckt = true;
}

StartParameter LeseArgumente(int argc, const char* const* argv) {
  StartParameter p = LeseBefehlszeile(BefehlszeileAusArgumenten(argc, argv));
  LeseShellParameter(argc, argv, p);
  return p;
}

std::string BefehlszeileAusArgumenten(int argc, const char* const* argv) {
  std::string t;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) t += ' ';
    t += argv[i];
  }
  return t;
}

}  // namespace zv::shell
