#include "platform/profile/inidienste.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "platform/profile/inifile.h"
#include "platform/profile/settings.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/codepage.h"

namespace zv::profile {

namespace {

// The Windows calls read into a buffer of 1024 bytes in the ANSI code
// page, one byte per character.
constexpr std::size_t kLaenge = 1023;

// The leading number of a text, as the C library's atof reads it (blanks,
// a sign, digits, a point, an exponent); none: 0. Independent of the
// process locale.
double FuehrendeZahl(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  if (i < t.size() && t[i] == '+') ++i;
  double wert = 0.0;
  const auto r = std::from_chars(t.data() + i, t.data() + t.size(), wert, std::chars_format::general);
  return r.ec == std::errc() ? wert : 0.0;
}

std::string Formatiert(const char* format, double wert) {
  char puffer[512];
  std::snprintf(puffer, sizeof puffer, format, wert);
  // "%f" is locale-bound in the C library: the files always take a point.
  for (char* c = puffer; *c; ++c)
    if (*c == ',') *c = '.';
  return puffer;
}

}  // namespace

std::string IniPfad(const std::string& datei) {
  if (datei.empty() || std::filesystem::path(datei).has_parent_path()) return datei;
  return sys::joinPath(std::filesystem::path(winIniFile()).parent_path().string(), datei);
}

void IniLeseInt(std::string_view sektion, std::string_view schluessel, int& ergebnis, const std::string& datei,
                int vorgabe) {
  ergebnis = readProfileInt(IniPfad(datei), sektion, schluessel, vorgabe);
}

void IniLeseString(std::string_view sektion, std::string_view schluessel, std::string& ergebnis,
                   const std::string& datei, std::string_view vorgabe) {
  ergebnis = text::leftChars(readProfileString(IniPfad(datei), sektion, schluessel, vorgabe), kLaenge);
}

void IniLeseDouble(std::string_view sektion, std::string_view schluessel, double& ergebnis,
                   const std::string& datei, double vorgabe) {
  std::string text;
  IniLeseString(sektion, schluessel, text, datei, Formatiert("%f", vorgabe));
  if (const auto komma = text.find(','); komma != std::string::npos) text[komma] = '.';
  ergebnis = FuehrendeZahl(text);
}

bool IniSchreibeString(std::string_view sektion, std::string_view schluessel, std::string_view wert,
                       const std::string& datei) {
  return writeProfileString(IniPfad(datei), sektion, schluessel, wert);
}

bool IniSchreibeInt(std::string_view sektion, std::string_view schluessel, int wert, const std::string& datei) {
  return IniSchreibeString(sektion, schluessel, std::to_string(wert), datei);
}

bool IniSchreibeDouble(std::string_view sektion, std::string_view schluessel, double wert,
                       const std::string& datei) {
  return IniSchreibeString(sektion, schluessel, Formatiert("%f", wert), datei);
}

std::string AnwenderDatei() { return zv::sys::findSuiteFile("Anwender.dat"); }

bool AnwenderNochZuErfragen(const std::string& datei) { return !zv::sys::fileExists(datei); }

void AnwenderErfragt(const std::string& datei) {
  if (zv::sys::fileExists(datei)) return;
  // Under the file's lock: an address another program saved meanwhile stays.
  updateProfile(datei, [](IniFile& ini) {
    if (!ini.sectionNames().empty()) return false;
    ini.setSection("Anwender", {});
    return true;
  });
}

}  // namespace zv::profile
