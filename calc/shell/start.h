// The start routine of the calculation program without a window: from the
// start parameters of the command line to the job of the automatic mode.
// A windowed program calls the same routine for its automatic modes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calc/document/exchange/bibliotheken.h"
#include "calc/shell/befehlszeile.h"

namespace zv::shell {

struct Umgebung {
  std::string ProgrammOrdner;    // where QEB, the ".JER" file and the plant folder default live
  std::string DatenbankOrdner;   // the reference tables
  std::vector<std::string> Argumente;  // the program's own arguments (QEB gets them in batch mode)
  // The report printed into a file (plant file, target, format): true when
  // done, else `meldung` says why. The program passes the report module's
  // print; without one the print mode is not available. Kept as a hook so
  // that this library links no report engine (and no Qt).
  std::function<bool(const std::string& anlage, const std::string& datei, const std::string& format,
                     std::string& meldung)>
      Drucke;
  // The report printed on a printer (plant file, printer; empty: the
  // default printer), for the desktop's print commands; same contract.
  std::function<bool(const std::string& anlage, const std::string& drucker, std::string& meldung)>
      DruckeAufDrucker;
  // The web-portal library the web mode works with; null: the one that
  // LadeWebPortal loads.
  const zv::exchange::WebPortalBibliothek* WebPortal = nullptr;
  // Loads the web portal's library from the program folder
  // (zv::exchange::LadeWebPortal); empty: the mode is not available. The
  // program linked statically loads no library and leaves it so: it hands
  // the web mode to the one linked dynamically.
  std::function<zv::exchange::WebPortalBibliothek(const std::string& programmOrdner)> LadeWebPortal;
};

struct StartErgebnis {
  int Status = 0;        // exit status: 0 done, otherwise the job failed
  std::string Meldung;   // German message of a failure
  std::vector<std::string> Hinweise;  // notes of a job that succeeded (skipped QEB start ...)
};

// Exit statuses.
inline constexpr int kFehlerJob = 1;          // the job ran and failed (no solution, faulty input)
inline constexpr int kFehlerParameter = 2;    // a missing or unusable path or value of the command line
inline constexpr int kNichtVerfuegbar = 3;    // the mode needs a part that is not available here
inline constexpr int kFehlerUmgebung = 4;     // the reference tables cannot be opened

// Whether the desktop asked to print a file ("/p", "/pt").
bool IstShellDruck(const StartParameter& p);

// Runs the job of the automatic mode (or the desktop's print command). The database is opened and the
// calculation environment set up here.
StartErgebnis FuehreAus(const StartParameter& p, const Umgebung& u);

// The batch mode alone (the calculation environment must be set up).
StartErgebnis StapelLauf(const StartParameter& p, const Umgebung& u);

// The end of every run of the program, as its exit routine: the recovery
// file of an interrupted calculation is deleted, so that only a run that
// did not end offers it at the next start.
void BeendeProgramm();

// The program's folders as the start switches fix them: with CDSTART the
// tables are those of the program folder (and every later look-up of the
// database folder answers it). Call after the profile is set.
void RichteOrdnerEin(const StartParameter& p, Umgebung& u);

// The user's address block ("Anwender.dat", section "Anwender"): with
// CDSTART the one of the program folder, otherwise the profile's
// "Global"/"AnwenderDAT" (default "Anwender.dat"); a bare name is looked up
// like every program file.
std::string AnwenderDatei(const StartParameter& p);

// The program's profile: "Tarvelin13384.INI", or with a language chosen in
// "ZvnLng.ini" (section "Global", key "Sprache", e.g. EN)
// "Tarvelin13384_EN.INI"; both looked up like every program file. A
// language value that is not a plain word of letters, digits, "_" or "-"
// is not used, since it becomes part of a file name.
std::string ProfilDatei();

// A plain file name without a folder part (a project name from outside
// that is joined to a folder): no separators, no "..", no control bytes.
bool IstEinfacherName(const std::string& name);

}  // namespace zv::shell
