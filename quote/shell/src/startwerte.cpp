#include "quote/shell/startwerte.h"

#include <dlfcn.h>

#include <cstdio>
#include <string_view>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "platform/profile/inidienste.h"
#include "platform/profile/inifile.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/codepage.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"

namespace qeb {

std::string ProfilName(const std::string& programmDatei) {
  std::string name = programmDatei;
  if (const auto schraeg = name.find_last_of('/'); schraeg != std::string::npos) name = name.substr(schraeg + 1);
  if (const auto punkt = name.find_last_of('.'); punkt != std::string::npos) name = name.substr(0, punkt);
  return name + "_tarvelin.INI";
}

std::string ProfilPfad() {
  const std::string name = ProfilName("QEB");
  const std::string gelesen = zv::sys::findProgramFile("QEB", name);
  if (zv::sys::fileExists(gelesen)) return gelesen;
  return zv::sys::writableProgramFile("QEB", name);
}

void RichteProfilEin(const std::string& pfad) {
  SetzeProgrammProfil(pfad);
  QebUmgebung().Profil = zv::profile::IniFile::load(pfad);
}

void ProfilSchreiben(const std::string& sektion, const std::string& schluessel, const std::string& wert) {
  QebProfilSchreiben(sektion, schluessel, wert);
}

std::string ProfilLesen(const std::string& sektion, const std::string& schluessel, const std::string& vorgabe) {
  return QebUmgebung().Profil.getString(sektion, schluessel, vorgabe);
}

int ProfilLesenInt(const std::string& sektion, const std::string& schluessel, int vorgabe) {
  return QebUmgebung().Profil.getInt(sektion, schluessel, vorgabe);
}

// ------------------------------------------------------------ Anwender.dat

AnwenderDaten LeseAnwenderDat(const std::string& pfad) {
  const auto ini = zv::profile::IniFile::load(pfad);
  auto lies = [&](const char* key) { return zv::text::leftChars(ini.getString("Anwender", key), 50); };
  AnwenderDaten a;
  a.Name1 = lies("Name1");
  a.Name2 = lies("Name2");
  a.Strasse = lies("Strasse");
  a.PLZOrt = lies("PLZOrt");
  a.TEL = lies("TEL");
  a.FAX = lies("FAX");
  a.eMail = lies("eMail");
  a.WWW = lies("WWW");
  a.Handy = lies("Handy");
  a.Steuernummer = lies("Steuernummer");
  a.UStIdNr = lies("UStIdNr");
  return a;
}

std::string AnwenderDatPfad() {
  return zv::profile::AnwenderDatei();
}

bool SchreibeAnwenderDat(const std::string& pfad, const AnwenderDaten& a) {
  // The user file is shared by the suite's programs: written under its lock,
  // on the file as it is now, so another program's keys stay.
  return zv::profile::updateProfile(pfad, [&](zv::profile::IniFile& ini) {
    ini.setString("Anwender", "Name1", a.Name1);
    ini.setString("Anwender", "Name2", a.Name2);
    ini.setString("Anwender", "Strasse", a.Strasse);
    ini.setString("Anwender", "PLZOrt", a.PLZOrt);
    ini.setString("Anwender", "FAX", a.FAX);
    ini.setString("Anwender", "TEL", a.TEL);
    ini.setString("Anwender", "Handy", a.Handy);
    ini.setString("Anwender", "eMail", a.eMail);
    ini.setString("Anwender", "WWW", a.WWW);
    ini.setString("Anwender", "Steuernummer", a.Steuernummer);
    ini.setString("Anwender", "UStIdNr", a.UStIdNr);
    return true;
  });
}

// ------------------------------------------------------------- LUL presets

LulSchalter LiesLulSchalter() {
  LulSchalter s;
  auto zahl = [](const char* key, int vorgabe) { return ProfilLesenInt("LUL", key, vorgabe); };
  auto janein = [&](const char* key, int vorgabe) { return zahl(key, vorgabe) != 0; };
  s.Kopfdruck = zahl("Kopfdruck", 1);
  s.Absenderdruck = zahl("Absenderdruck", 1);
  s.Artikeldruck = zahl("Artikeldruck", 1);
  s.MwStEPdruck = zahl("m_nMwStEPdruck", 0);
  s.Anwenderdruck = zahl("Anwenderdruck", 1);
  s.Firmadruck = zahl("Firmadruck", 1);
  s.Artikelpreise = zahl("Artikelpreise", 1);
  s.RabatteDruck = zahl("RabatteDruck", 1);
  s.Kurzangebot = zahl("Kurzangebot", 0);
  s.LiefernundMontieren = zahl("LiefernundMontieren", 0);
  s.Kurzbestellung = zahl("Kurzbestellung", 0);
  s.Kurzrechnung = zahl("Kurzrechnung", 0);
  s.Kurzauftragsbestaetigun = janein("Kurzauftragsbestaetigun", 0);
  s.Kurzliefrschein = janein("Kurzliefrschein", 0);
  s.Laengendruck = janein("Laengendruck", 1);
  s.PrintDEM = zahl("PrintDEM", 1);
  s.PrintEuro = zahl("PrintEuro", 0);
  s.LZ_SEPARAT = janein("LZ_SEPARAT", 1);
  s.LZ_IN_EP = janein("LZ_IN_EP", 1);
  s.BESTELLUNG_MIT_PREISEN = zahl("BESTELLUNG_MIT_PREISEN", 1);
  s.NeuerAusdruck = janein("NeuerAusdruck", 0);
  s.AdresseRechts = janein("AdresseRechts", 0);
  s.SystembezeichnungDrucken = janein("SystembezeichnungDrucken", 1);
  s.LZ_HinweisDrucken = janein("LZ_HinweisDrucken", 1);
  s.NUR_ENDBETRAG = janein("NUR_ENDBETRAG", 0);
  return s;
}

void WendeLulSchalterAn(const LulSchalter& s, CQEBDoc& doc) {
  doc.Kopfdruck = s.Kopfdruck;
  doc.Absenderdruck = s.Absenderdruck;
  doc.Artikeldruck = s.Artikeldruck;
  doc.MwstEPDruck = s.MwStEPdruck;
  doc.Anwenderdruck = s.Anwenderdruck;
  doc.Firmadruck = s.Firmadruck;
  doc.Artikelpreise = s.Artikelpreise;
  doc.RabatteDruck = s.RabatteDruck;
  doc.BestellungMitPreisen = s.BESTELLUNG_MIT_PREISEN;
  doc.LzSeparat = s.LZ_SEPARAT;
  doc.LzInEp = s.LZ_IN_EP;
  doc.NurEndbetrag = s.NUR_ENDBETRAG;
  doc.PrintDem = s.PrintDEM == 1 ? 1 : 0;
  doc.PrintEuro = s.PrintEuro;
}

// --------------------------------------------------------------- district

std::string BezirkAuffuellen(std::string bezirk) {
  bezirk = zv::text::leftChars(bezirk, 3);
  const std::size_t n = zv::text::charCount(bezirk);
  return n < 3 ? std::string(3 - n, '0') + bezirk : bezirk;
}

// ------------------------------------------------------------------- help

unsigned HilfeThema(unsigned kontext) {
  struct Eintrag {
    unsigned kontext, thema;
  };
  static constexpr Eintrag kKarte[] = {
      {0, 1},          {0x18009, 56},  {0x1800B, 45},  {0x1800C, 48}, {0x1800D, 85}, {0x18012, 49},
      {0x18013, 57},   {0x18014, 68},  {0x1E100, 6},   {0x1E101, 5},  {0x1E103, 38}, {0x1E140, 1},
      {0x40002, 1},    {0x5E800, 5},   {0x5E801, 1},   {0x5E81B, 1},
  };
  for (const auto& e : kKarte)
    if (e.kontext == kontext) return e.thema;
  if (kontext >= 0x40008 && kontext <= 0x40011) return 1;
  return kontext;
}

// ---------------------------------------------------------- library version

unsigned GetDllVersion(const std::string& bibliothek) {
  void* h = dlopen(bibliothek.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) return 0;
  struct Version {
    std::uint32_t groesse, major, minor, build, plattform;
  } v{sizeof(Version), 0, 0, 0, 0};
  static_assert(sizeof(Version) == 20);
  using Funktion = std::int32_t (*)(Version*);
  unsigned ergebnis = 0;
  if (auto f = reinterpret_cast<Funktion>(dlsym(h, "DllGetVersion")); f && f(&v) == 0)
    ergebnis = v.major * 65536u + v.minor;
  dlclose(h);
  return ergebnis;
}

// -------------------------------------------------------- window placement

bool LiesRechteck(const std::string& text, Rechteck& r) {
  if (text.empty()) return false;
  auto zahl = [&](std::size_t pos) {
    if (pos >= text.size()) return 0;
    int wert = 0;
    std::sscanf(text.c_str() + pos, "%d", &wert);
    return wert;
  };
  r.links = zahl(0);
  r.oben = zahl(5);
  r.rechts = zahl(10);
  r.unten = zahl(15);
  return true;
}

std::string SchreibeRechteck(const Rechteck& r) {
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, "%04d %04d %04d %04d", r.links, r.oben, r.rechts, r.unten);
  return puffer;
}

// ------------------------------------------------------------ build stamps

namespace {
// "Mmm dd yyyy": day (two characters, blank-led below 10), month, year.
void Datumsteile(std::string_view datum, std::string& tag, std::string& monat, std::string& jahr) {
  if (datum.size() < 11) return;
  monat = std::string(datum.substr(0, 3));
  tag = std::string(datum.substr(4, 2));
  jahr = std::string(datum.substr(7, 4));
}
}  // namespace

std::string AboutStempel(const char* datum, const char* zeit) {
  std::string tag, monat, jahr;
  Datumsteile(datum, tag, monat, jahr);
  return "from " + tag + ". " + monat + " " + jahr + "   " + zeit;
}

std::string StartbildStempel(const char* datum) {
  std::string tag, monat, jahr;
  Datumsteile(datum, tag, monat, jahr);
  return "( vom " + tag + ". " + monat + " " + jahr + " )";
}

// ---------------------------------------------------- sweep-district library

namespace {
using DaoFunktion = void (*)();

bool IstSchlichterName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}
}  // namespace

void KehrBezirk::Lade(const std::string& datenbankRoot, const std::string& programmOrdner) {
  const auto ini = zv::profile::IniFile::load(datenbankRoot + "/kehr.ini");
  m_nKehrSW = ini.getInt("Kehrbezirk", "KehrSW", 0);
  if (m_nKehrSW == 0) return;
  const std::string name = zv::text::leftChars(ini.getString("Kehrbezirk", "KehrSW_DLL"), 255);
  void* h = nullptr;
  if (IstSchlichterName(name)) h = dlopen(zv::sys::joinPath(programmOrdner, name).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    kwx::messages().messageBox(kTextKehrFehler, {}, kwx::Buttons::Ok, kwx::Icon::None);
    m_nKehrSW = 0;
    return;
  }
  m_hKehrDLL = h;
  if (auto start = reinterpret_cast<DaoFunktion>(dlsym(h, "StartDAO"))) start();
}

KehrBezirk::~KehrBezirk() {
  if (!m_hKehrDLL) return;
  if (auto stopp = reinterpret_cast<DaoFunktion>(dlsym(m_hKehrDLL, "StoppDAO"))) stopp();
  dlclose(m_hKehrDLL);
}

}  // namespace qeb
