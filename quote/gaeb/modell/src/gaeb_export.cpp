#include "quote/gaeb/modell/gaeb_export.h"

#include <ctime>
#include <vector>

#include "kwxlib/core/messages.h"
#include "platform/system/files.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/text/string_table.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebtexte.h"
#include "quote/document/qebumgebung.h"

namespace {

constexpr int IDS_DATEI_NICHT_GEOEFFNET = 73;
constexpr int IDS_ARTIKEL_NR = 397;

const zv::text::StringEntry kTexte[] = {
    {IDS_DATEI_NICHT_GEOEFFNET, "Datei kann nicht geöffnet werden."},
    {IDS_ARTIKEL_NR, "Artikel Nr."},
};

GaebDateiwahl& Dateiwahl() {
  static GaebDateiwahl wahl;
  return wahl;
}

const char* const kCrLf = "\r\n";

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// A text field of a record: blank-padded to its width and cut to it, so
// that every record keeps its 80 columns. Widths count characters.
std::string Feld(const std::string& text, std::size_t breite) { return zv::text::fitWidth(text, breite); }

// "0" put in front while the number is shorter than `breite`; a negative
// number keeps its minus sign behind the zeros.
std::string Nullen(long long wert, std::size_t breite) {
  std::string s = std::to_string(wert);
  if (s.size() < breite) s.insert(0, breite - s.size(), '0');
  return s;
}

// A text inside a record holds no line breaks or other control characters:
// they would end or shift the fixed columns. Each becomes a blank.
std::string Einzeilig(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return text;
}

// Byte offset of the character after the first `zeichen` characters.
std::size_t Versatz(const std::string& utf8, std::size_t zeichen) {
  std::size_t i = 0;
  while (i < utf8.size() && zeichen > 0) {
    ++i;
    while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
    --zeichen;
  }
  return i;
}

// The text in pieces of `n` characters; none for an empty text.
std::vector<std::string> Stuecke(const std::string& text, std::size_t n) {
  std::vector<std::string> teile;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t laenge = Versatz(text.substr(pos), n);
    teile.push_back(text.substr(pos, laenge));
    pos += laenge;
  }
  return teile;
}

// A free text with every line end as CR LF (plain texts typed in the
// program's windows end their lines with LF alone), and other control
// characters as blanks.
std::string ZeilenendenCrLf(const std::string& text) {
  std::string aus;
  aus.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      aus += kCrLf;
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      aus += kCrLf;
    } else {
      aus += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
  }
  return aus;
}

std::string Heute() {
  const std::time_t t = std::time(nullptr);
  std::tm lokal{};
  localtime_r(&t, &lokal);
  char puffer[16];
  std::strftime(puffer, sizeof puffer, "%d.%m.%y", &lokal);
  return puffer;
}

const char* Filter(int phase) {
  switch (phase) {
    case 81: return "GAEB (*.d81) | *.d81||";
    case 83: return "GAEB (*.d83) | *.d83||";
    default: return "GAEB (*.d84) | *.d84||";
  }
}

}  // namespace

void SetGaebDateiwahl(GaebDateiwahl wahl) { Dateiwahl() = std::move(wahl); }

void RegistriereGaebTexte() { zv::text::registerStrings(kTexte); }

namespace gaeb {

std::string Abschnittsteil(int abschnitt) { return Nullen(abschnitt, 2); }

std::string Ordnungszahl(int abschnitt, int position) { return Abschnittsteil(abschnitt) + Nullen(position, 3); }

// Rounded, not truncated: 0.29 × 100 lies just below 29 in double precision
// and must still give 29 cents.
std::string Betrag(double wert, double faktor, std::size_t breite) {
  const double x = wert * faktor;
  const long long ganz = static_cast<long long>(x < 0 ? x - 0.5 : x + 0.5);
  return Nullen(ganz, breite);
}

std::string Rabatt(double prozent) { return Betrag(prozent, 10000.0, 7); }

}  // namespace gaeb

CGaebExport::CGaebExport(CQEBDoc& doc) : m_Doc(doc) {}

std::string CGaebExport::Zeilennummer() { return Nullen(++m_nZeile, 6) + kCrLf; }

bool CGaebExport::SchreibePhase(int index, const std::string& pfad) {
  if (index < 0 || index > 2) return false;
  m_bPreise = index != 0;
  std::string text;
  switch (index) {
    case 0: return SchreibeD81(text, pfad);
    case 1: return SchreibeD83(text, pfad);
    default: return SchreibeD84(text, pfad);
  }
}

bool CGaebExport::SchreibeD81(std::string& text, const std::string& pfad) { return SchreibeDatei(81, text, pfad); }
bool CGaebExport::SchreibeD83(std::string& text, const std::string& pfad) { return SchreibeDatei(83, text, pfad); }
bool CGaebExport::SchreibeD84(std::string& text, const std::string& pfad) { return SchreibeDatei(84, text, pfad); }

bool CGaebExport::SchreibeDatei(int phase, std::string& text, const std::string& pfad) {
  m_nPhase = phase;
  m_strText += Satz00();
  m_strText += Satz01();
  m_strText += Satz02();
  m_strText += Satz03();
  if (phase == 81) m_strText += Satz07();
  if (phase == 84) m_strText += Satz04();
  m_strText += Satz08();

  CQEBApp app(m_Doc);
  const std::string& bemerkung = m_Doc.Bemerkung.Text;
  if (!bemerkung.empty()) m_strText += TextSaetze(m_Doc.ErsetzePlatzhalter(app.RTFinText(bemerkung)));

  for (const auto& abschnitt : m_Doc.Abschnitte) {
    const CQebAbschnitt& a = *abschnitt;
    if (!a.HatInhalt) continue;
    m_strText += Satz11(a);
    m_strText += Satz12(a);
    if (a.MitText == 1) m_strText += AbschnittText(a);
    for (const auto& zeile : a.ArtikelListe) {
      const CQebArtikel& z = *zeile;
      if (z.Anzahl.Wert == 0.0) continue;
      ++m_nPositionen;
      m_strText += Satz21(a, z);
      if (phase == 83 || phase == 84) m_strText += Satz23(a, z);
      if (phase == 81 || phase == 83) m_strText += Satz25(z);
      m_strText += Satz26(z);
    }
    m_strText += Satz31(a);
  }

  const std::string& fuss = m_Doc.Fusstext.Text;
  if (!fuss.empty()) m_strText += TextSaetze(m_Doc.ErsetzePlatzhalter(app.RTFinText(fuss)));
  m_strText += Satz99();

  const bool geschrieben = Speichern(pfad);
  text = m_strText;
  return geschrieben;
}

bool CGaebExport::Speichern(const std::string& pfad) {
  std::string ziel = pfad;
  if (ziel.empty()) {
    if (!Dateiwahl()) return false;
    const std::string endung = m_nPhase == 81 ? "d81" : m_nPhase == 83 ? "d83" : "d84";
    const std::string ordner = QebUmgebung().Profil.getString("Global", "DatPfad");
    ziel = Dateiwahl()(Filter(m_nPhase), endung, m_Doc.Projekt.Text(CQebProjekt::NUMMER), ordner);
    if (ziel.empty()) return false;  // cancelled: no message
  }
  // The exchange partners read single-byte code pages: the Windows one, or
  // the DOS one with the OEM switch. Characters neither holds become "?".
  const std::string bytes = m_bOem ? zv::text::utf8ToCp850(m_strText) : zv::text::utf8ToCp1252(m_strText);
  if (!zv::sys::writeFileAtomic(ziel, bytes)) {
    kwx::messages().messageBox(zv::text::loadString(IDS_DATEI_NICHT_GEOEFFNET), {}, kwx::Buttons::Ok,
                               kwx::Icon::Warning);
    return false;
  }
  return true;
}

std::string CGaebExport::Satz00() {
  return "00" + Blanks(8) + std::to_string(m_nPhase) + "L" + Blanks(49) + "11PPP0000" + "90" + " " + Zeilennummer();
}

std::string CGaebExport::Satz01() {
  const std::string datum = Datum.empty() ? Heute() : Datum;
  return "01" + Feld("Datenaustausch aus QEB-Programm", 40) + Feld(datum, 8) + Blanks(21) + (m_bPreise ? "X" : " ") +
         Blanks(2) + Zeilennummer();
}

std::string CGaebExport::Satz02() {
  return "02" + Feld(Einzeilig(m_Doc.Projekt.Text(CQebProjekt::NUMMER)), 60) + Blanks(12) + Zeilennummer();
}

std::string CGaebExport::Satz03() {
  std::string name = m_Doc.Projekt.Text(CQebProjekt::SNAME1);
  if (name.empty()) name = "nicht bekannt";
  return "03" + Feld(Einzeilig(name), 60) + Blanks(12) + Zeilennummer();
}

std::string CGaebExport::Satz04() {
  std::string bearbeiter = m_Doc.Projekt.Text(CQebProjekt::BEARBEITER);
  if (bearbeiter.empty()) bearbeiter = "nicht bekannt";
  return "04" + Feld(Einzeilig(bearbeiter), 60) + Blanks(12) + Zeilennummer();
}

std::string CGaebExport::Satz07() { return "07" + Blanks(72) + Zeilennummer(); }

std::string CGaebExport::Satz08() {
  const std::string waehrung = Einzeilig(m_Doc.Waehrung.Text);
  return "08" + Feld(waehrung, 6) + Feld(waehrung, 50) + Blanks(16) + Zeilennummer();
}

namespace {
std::string AbschnittName(const CQebAbschnitt& a) {
  return zv::text::format(zv::text::loadString(IDS_QEB_ABSCHNITT_NR).c_str(), static_cast<int>(a.AbschnNr.Wert));
}
}  // namespace

std::string CGaebExport::Satz11(const CQebAbschnitt& a) {
  return "11" + Feld(gaeb::Abschnittsteil(a.AbschnNr.Wert), 9) + "N" + Blanks(4) + Feld(AbschnittName(a), 14) +
         Blanks(44) + Zeilennummer();
}

std::string CGaebExport::Satz12(const CQebAbschnitt& a) {
  const std::string name = a.Bezeich.Text.empty() ? AbschnittName(a) : a.Bezeich.Text;
  // The system and its diameter; a section of neither (other costs, parts
  // without a system) leaves the record blank rather than write " 0".
  std::string system = a.System.Text;
  if (a.Durchm.Wert != 0) system += (system.empty() ? "" : " ") + std::to_string(a.Durchm.Wert);
  // One statement per record: the operands of one "+" chain are evaluated
  // in no fixed order, and each record takes the next running number.
  std::string s = "12" + Feld(Einzeilig(name), 40) + Blanks(32) + Zeilennummer();
  s += "12" + Feld(Einzeilig(system), 40) + Blanks(32) + Zeilennummer();
  return s;
}

std::string CGaebExport::Satz20() { return "20" + Blanks(72) + Zeilennummer(); }

std::string CGaebExport::Satz21(const CQebAbschnitt& a, const CQebArtikel& z) {
  return "21" + Feld(gaeb::Ordnungszahl(a.AbschnNr.Wert, z.PosZahl.Wert), 9) + "N" + (z.Alternativ == 1 ? "M" : "N") +
         "N" + Blanks(9) + gaeb::Betrag(z.Anzahl.Wert, 1000.0, 11) + "St  " + Blanks(36) + Zeilennummer();
}

std::string CGaebExport::Satz23(const CQebAbschnitt& a, const CQebArtikel& z) {
  const std::string preis = m_bPreise ? gaeb::Betrag(z.Preis.Wert, 100.0, 10) : std::string(10, '0');
  const std::string summe = m_bPreise ? gaeb::Betrag(z.GPreis.Wert, 100.0, 12) : std::string(12, '0');
  return "23" + Feld(gaeb::Ordnungszahl(a.AbschnNr.Wert, z.PosZahl.Wert), 9) + " " + preis + Blanks(2) + summe +
         Blanks(12) + gaeb::Rabatt(z.Rabatt.Wert) + Blanks(19) + Zeilennummer();
}

std::string CGaebExport::Satz25(const CQebArtikel& z) {
  std::string kopf = Einzeilig(z.ArtNr.Text);
  if (!z.Match.Text.empty()) kopf += Blanks(4) + Einzeilig(z.Match.Text);
  std::string s = "25" + Feld(kopf, 70) + Blanks(2) + Zeilennummer();
  for (const std::string* zeile : {&z.Bezeich1.Text, &z.Bezeich2.Text})
    for (const std::string& stueck : Stuecke(Einzeilig(*zeile), 70))
      s += "25" + Feld(stueck, 70) + Blanks(2) + Zeilennummer();
  return s;
}

std::string CGaebExport::Satz26(const CQebArtikel& z) {
  std::string s;
  auto zeile26 = [&](const std::string& text) {
    s += "26" + Blanks(3) + Feld(text, 55) + Blanks(14) + Zeilennummer();
  };
  for (const std::string* zeile : {&z.Bezeich1.Text, &z.Bezeich2.Text})
    for (const std::string& stueck : Stuecke(Einzeilig(*zeile), 55)) zeile26(stueck);
  zeile26(z.ArtNr.Text.empty() ? std::string() : zv::text::loadString(IDS_ARTIKEL_NR) + ": " + Einzeilig(z.ArtNr.Text));
  return s;
}

std::string CGaebExport::Satz31(const CQebAbschnitt& a) {
  return "31" + Feld(gaeb::Abschnittsteil(a.AbschnNr.Wert), 9) + Blanks(63) + Zeilennummer();
}

std::string CGaebExport::Satz99() {
  return "99" + gaeb::Betrag(m_Doc.Nettobetrag, 100.0, 12) + Blanks(55) + Nullen(m_nPositionen, 5) + Zeilennummer();
}

namespace {
// The lines of a free text: up to the first CR LF when it starts within
// the first 55 characters (the CR LF is consumed), else the first 55
// characters.
std::vector<std::string> TextZeilen(std::string rest) {
  std::vector<std::string> zeilen;
  while (!rest.empty()) {
    const std::size_t crlf = rest.find(kCrLf);
    const std::size_t grenze = Versatz(rest, 55);
    if (crlf != std::string::npos && crlf <= grenze) {
      zeilen.push_back(rest.substr(0, crlf));
      rest.erase(0, crlf + 2);
    } else {
      zeilen.push_back(rest.substr(0, grenze));
      rest.erase(0, grenze);
    }
  }
  return zeilen;
}
}  // namespace

std::string CGaebExport::TextSaetze(const std::string& text) {
  std::string s = Satz20();
  std::vector<std::string> zeilen = TextZeilen(ZeilenendenCrLf(text));
  if (zeilen.empty()) zeilen.emplace_back();
  for (const std::string& z : zeilen) s += "26" + Blanks(3) + Feld(z, 55) + Blanks(14) + Zeilennummer();
  return s;
}

std::string CGaebExport::AbschnittText(const CQebAbschnitt& a) {
  const std::string& quelle = a.Kennung2 != 0 ? a.AusschrText : a.AusschrText2;
  std::string s = Satz20();
  CQEBApp app(m_Doc);
  for (const std::string& z : TextZeilen(ZeilenendenCrLf(app.RTFinText(quelle))))
    s += "26" + Blanks(3) + Feld(z, 55) + Blanks(14) + Zeilennummer();
  return s;
}
