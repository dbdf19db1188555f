#include "kwxlib/core/kwxfunc.h"

#include <unistd.h>

#include <cmath>
#include <optional>

#include "kwxlib/core/globals.h"
#include "platform/system/paths.h"
#include "platform/text/cformat.h"

double Runden(double x, double f) {
  // Truncated in floating point rather than through a 32-bit integer, so
  // that large products do not overflow; inside the 32-bit range the result
  // is the same.
  const double y = x * f + (x >= 0.0 ? 0.5 : -0.5);
  return std::trunc(y) / f;
}

double VorzeichenVon(double x) {
  if (x < 0.0) return -1.0;
  if (x > 0.0) return 1.0;
  return 0.0;
}

double TextNachDouble(std::string_view text) { return zv::text::parseDouble(text); }

std::string ZahlText(double x, int breite, int maxDezimalen) {
  const std::string roh = zv::text::format("%f", x);
  int stellen = 0;
  const auto punkt = roh.find('.');
  if (punkt != std::string::npos) {
    const auto letzte = roh.find_last_not_of('0');
    if (letzte != std::string::npos && letzte > punkt) stellen = static_cast<int>(letzte - punkt);
  }
  if (maxDezimalen != 0 && stellen > maxDezimalen) stellen = maxDezimalen;
  if (breite != 0) return zv::text::format("%*.*f", breite, stellen, x);
  return zv::text::format("%.*f", stellen, x);
}

namespace {

std::optional<std::string> programmPfad;
std::optional<std::string> allgemeinerDatenbankPfad;

void ohneSchlussTrenner(std::string& pfad) {
  while (pfad.size() > 1 && pfad.back() == '/') pfad.pop_back();
}

std::string aktuellerOrdner() {
  char puffer[4096];
  if (::getcwd(puffer, sizeof puffer)) return puffer;
  return ".";
}

}  // namespace

std::string GetProgrammPfad() {
  if (!programmPfad) {
    std::string p = zv::sys::programDir();
    if (p.empty()) p = aktuellerOrdner();
    ohneSchlussTrenner(p);
    programmPfad = p;
  }
  return *programmPfad;
}

std::string PfadTrenner(std::string_view pfad) {
  return (!pfad.empty() && pfad.back() == '/') ? std::string() : std::string("/");
}

std::string GetDatenbankPfad(std::string_view schluessel) {
  if (DatenbankImProgrammordner) return GetProgrammPfad();
  if (!allgemeinerDatenbankPfad) {
    std::string p = ProfilLeseString("Datenbank", "Pfad", aktuellerOrdner());
    ohneSchlussTrenner(p);
    allgemeinerDatenbankPfad = p;
  }
  const std::string key = schluessel.empty() ? std::string("Pfad") : "Pfad_" + std::string(schluessel);
  std::string p = ProfilLeseString("Datenbank", key, *allgemeinerDatenbankPfad);
  ohneSchlussTrenner(p);
  return p;
}

std::string GetTabellenPfad(std::string_view name, std::string_view schluessel) {
  if (ProfilLeseInt("Global", "WithDBPfad", 1) != 0) return GetDatenbankPfad(schluessel) + "/" + std::string(name);
  return std::string(name);
}

void VergissPfadCache() {
  programmPfad.reset();
  allgemeinerDatenbankPfad.reset();
}

std::string ErsetzeAnfuehrungszeichen(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '"') c = '\'';
  return s;
}
