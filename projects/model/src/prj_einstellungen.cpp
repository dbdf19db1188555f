#include "projects/model/prj_einstellungen.h"

#include <filesystem>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/zahlen.h"
#include "platform/profile/inidienste.h"
#include "platform/profile/inifile.h"
#include "platform/profile/settings.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/codepage.h"
#include "quote/projects/handel_ini.h"

namespace varnprj {
namespace {

std::string& ProgrammPfadSpeicher() {
  static std::string pfad;
  return pfad;
}

// At most n characters as the files count them (their code page).
std::string Gekuerzt(const std::string& s, std::size_t n) { return zv::text::leftChars(s, n); }

}  // namespace

Einstellungen& Settings() {
  static Einstellungen e;
  return e;
}

void SetProgrammPfad(const std::string& pfad) {
  std::string p = pfad;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  ProgrammPfadSpeicher() = p;
}

std::string ProgrammPfad() {
  if (ProgrammPfadSpeicher().empty()) {
    std::string p = zv::sys::programDir();
    if (p.empty()) p = std::filesystem::current_path().string();
    SetProgrammPfad(p);
  }
  return ProgrammPfadSpeicher();
}

std::string DatenbankRoot() { return GetIniRoot(); }
std::string DatenbankPfad() { return GetIniPfad(); }

std::string DatenbankHistorie() {
  return Gekuerzt(zv::profile::readProfileString(HandelIniPfad(), "Datenbank", "Historie", ""), 255);
}
std::string DatenbankJahr() { return Gekuerzt(GetIniJahr(), 255); }

void LegeDatenpfadAn() {
  const std::string pfad = DatenbankPfad();
  if (pfad.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(pfad, ec);
}

std::string ProfilDatei() { return zv::profile::registryFile("Software\\TarvelinVarnSTART\\VarnPROJEKT"); }

int ProfilLeseInt(std::string_view sektion, std::string_view schluessel, int vorgabe) {
  return zv::profile::readProfileInt(ProfilDatei(), sektion, schluessel, vorgabe);
}
std::string ProfilLeseString(std::string_view sektion, std::string_view schluessel, std::string_view vorgabe) {
  return zv::profile::readProfileString(ProfilDatei(), sektion, schluessel, vorgabe);
}
bool ProfilSchreibeInt(std::string_view sektion, std::string_view schluessel, int wert) {
  return zv::profile::writeProfileString(ProfilDatei(), sektion, schluessel, std::to_string(wert));
}
bool ProfilSchreibeString(std::string_view sektion, std::string_view schluessel, std::string_view wert) {
  return zv::profile::writeProfileString(ProfilDatei(), sektion, schluessel, wert);
}

std::string AnwenderDatei() {
  // The suite's one file; one beside the program serves while the user
  // has none of his own.
  const std::string eigene = zv::profile::AnwenderDatei();
  if (zv::sys::fileExists(eigene)) return eigene;
  const std::string neben = ProgrammPfad() + "/Anwender.dat";
  if (zv::sys::fileExists(neben)) return neben;
  return eigene;
}

std::string QebIniDatei() { return zv::profile::IniPfad("qeb.ini"); }

void LiesAnwenderdaten(bool ohneDialog, const std::function<void()>& dialog) {
  const std::string datei = AnwenderDatei();
  auto lies = [&](const char* key) {
    return Gekuerzt(zv::profile::readProfileString(datei, "Anwender", key, ""), 50);
  };
  Anwenderblock& a = Settings().Anwender;
  a.Name1 = lies("Name1");
  a.Name2 = lies("Name2");
  a.Strasse = lies("Strasse");
  a.PLZOrt = lies("PLZOrt");
  a.TEL = lies("TEL");
  a.FAX = lies("FAX");
  a.eMail = lies("eMail");
  a.WWW = lies("WWW");
  a.Handy = lies("Handy");
  if (ProfilLeseInt("Global", "1stemal", 1) != 0) {
    // Written before the dialog: a cancelled dialog is not asked again.
    ProfilSchreibeInt("Global", "1stemal", 0);
    // The suite keeps one address block: asked by the first of its programs.
    if (!ohneDialog && dialog && zv::profile::AnwenderNochZuErfragen(datei)) {
      dialog();
      zv::profile::AnwenderErfragt(datei);
    }
  }
}

void LiesEinstellungen() {
  Einstellungen& e = Settings();
  UebernimmDezimalTrenner();
  e.Dezimal = DezimalTrenner;
  e.Bedienung = ProfilLeseInt("Global", "Bedienung", 1);
  e.Root = DatenbankRoot();
  e.Pfad = DatenbankPfad();
  LegeDatenpfadAn();
}

}  // namespace varnprj
