// Process-wide values of the class library. All code runs on the user
// interface thread; none of these is guarded.
#pragma once

#include <cstdint>
#include <string>

class CMEinheitListe;

// Decimal separator of the display texts; its first character is used.
// The program sets it at start (zv::profile::decimalSeparator()); "." until then.
extern std::string DezimalTrenner;

// 1 while the results of the current plant are valid; the calculation run
// sets it, entering a changed decimal number clears it.
extern int ErgebnisseGueltig;

// Input-limit mode: 0 "Standard", 1 "Erweitert" (limits widened tenfold),
// 2 "Keine Eingabegrenzen" (no range check). Stored with the plant.
extern int GrenzModus;

// While set, GetDatenbankPfad answers the program folder.
extern int DatenbankImProgrammordner;

// The program profile (INI file) that the library reads its settings from
// and writes display units to. Empty until the program sets it: reads then
// give their defaults and writes are dropped.
void SetzeProgrammProfil(const std::string& path);
const std::string& ProgrammProfil();

// Reads and writes of the program profile.
std::string ProfilLeseString(const std::string& section, const std::string& key, const std::string& def = {});
int ProfilLeseInt(const std::string& section, const std::string& key, int def);
bool ProfilSchreibeString(const std::string& section, const std::string& key, const std::string& value);

// While one of these exists the profile is taken as it stood when the first
// read under it looked at the file: reads use the parsed profile without
// asking the file system again. A write of the program's own still reaches
// the next read. A calculation holds one, so its components read their
// settings once per calculation, not once per step.
class ProfilFesthalten {
 public:
  ProfilFesthalten();
  ~ProfilFesthalten();
  ProfilFesthalten(const ProfilFesthalten&) = delete;
  ProfilFesthalten& operator=(const ProfilFesthalten&) = delete;
};

// A setting that a hot path reads: while the profile is held, the value is
// read once and then kept in the caller's marker (a static of the caller).
struct ProfilMerker {
  unsigned stand = 0;  // 0: nothing kept
  int wert = 0;
};
int ProfilLeseInt(const std::string& section, const std::string& key, int def, ProfilMerker& merker);

// Depth of the input history of every value: profile section "Global",
// key "UndoSize" (default 0), read once, on the first call.
int HistorienTiefe();
// Fixes the depth (tests, or a program that knows it before the first
// value is built); a negative depth makes the next call read the profile
// again. Values built earlier keep their own entry count.
void SetzeHistorienTiefe(int tiefe);

// The process-wide unit list.
const CMEinheitListe& EinheitListe();
