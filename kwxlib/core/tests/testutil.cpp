#include "testutil.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

TempProfil::TempProfil(const std::string& inhalt) {
  std::string vorlage = (std::filesystem::temp_directory_path() / "kwxcore-XXXXXX").string();
  if (!::mkdtemp(vorlage.data())) throw std::runtime_error("mkdtemp");
  ordner_ = vorlage;
  pfad_ = (ordner_ / "Programm.ini").string();
  if (!inhalt.empty()) std::ofstream(pfad_, std::ios::binary) << inhalt;
  SetzeProgrammProfil(pfad_);
}

TempProfil::~TempProfil() {
  SetzeProgrammProfil({});
  std::error_code ec;
  std::filesystem::remove_all(ordner_, ec);
}

std::string TempProfil::lese() const {
  std::ifstream in(pfad_, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

GlobaleWerte::GlobaleWerte(const char* trenner, int grenzModus, int ergebnisseGueltig)
    : trenner_(DezimalTrenner), grenzModus_(GrenzModus), gueltig_(ErgebnisseGueltig) {
  DezimalTrenner = trenner;
  GrenzModus = grenzModus;
  ErgebnisseGueltig = ergebnisseGueltig;
}

GlobaleWerte::~GlobaleWerte() {
  DezimalTrenner = trenner_;
  GrenzModus = grenzModus_;
  ErgebnisseGueltig = gueltig_;
}
