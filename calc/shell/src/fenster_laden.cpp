#include "calc/shell/fenster_laden.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "calc/shell/befehlszeile.h"
#include "platform/system/files.h"
#include "platform/system/fehlertext.h"
#include "platform/system/paths.h"

namespace zv::shell {

// The windows, the print mode and the desktop's print commands (the report
// module) live in the windowed part.
bool BrauchtFenster(const StartParameter& p) { return !p.Automatik || p.Drucken || OnlineMitFenster(p); }

bool AnzeigeGenannt() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* wert = std::getenv(name); wert && *wert) return true;
  return false;
}

bool OnlineMitFenster(const StartParameter& p) { return p.Ulvaro && AnzeigeGenannt(); }

#ifndef ZV_FENSTER_INSTALLIERT
#define ZV_FENSTER_INSTALLIERT "../lib/zorvane"
#endif

bool IstWebModus(const StartParameter& p) {
  return p.VoruZir || (p.Automatik && !p.Drucken && !p.Berechnung && !p.Ulvaro && !p.Vezidez);
}

bool BrauchtVollesProgramm(const StartParameter& p) { return BrauchtFenster(p) || IstWebModus(p); }

namespace {
constexpr const char* kProgrammName = "Tarvelin13384";
}

void UebergibAnVollesProgramm(const std::string& ordner, char** argv, std::string& meldung) {
  // Beside the program in the build tree, else in the installation's
  // library folder.
  std::string pfad = zv::sys::joinPath(ordner, kVollesProgramm);
  if (!zv::sys::fileExists(pfad))
    pfad = zv::sys::joinPath(zv::sys::joinPath(ordner, ZV_FENSTER_INSTALLIERT), kVollesProgramm);
  // The same process goes on in the other program: its exit status, open
  // files and working folder are the caller's. Its first argument names
  // this program by its path, so that it finds its profile, siblings and
  // data where this program does; the name stays this program's, and the
  // windows take their class from it, by which the desktop knows them as
  // this program's.
  std::string selbst = zv::sys::joinPath(ordner, kProgrammName);
  std::vector<char*> argumente;
  argumente.push_back(selbst.data());
  for (int i = 1; argv[0] && argv[i]; ++i) argumente.push_back(argv[i]);
  argumente.push_back(nullptr);
  ::execv(pfad.c_str(), argumente.data());
  meldung = "Der Programmteil für Fenster, Druck und Web-Portal (" + pfad + ") kann nicht gestartet werden: " +
            zv::sys::fehlertext(errno) + ".";
}

void UebernimmProgrammordner(const char* argv0) {
  if (!argv0 || argv0[0] != '/') return;
  const std::string pfad = argv0;
  const auto slash = pfad.rfind('/');
  if (pfad.substr(slash + 1) != kProgrammName) return;
  const std::string ordner = slash == 0 ? "/" : pfad.substr(0, slash);
  // Only a folder that holds the program it names.
  if (zv::sys::fileExists(pfad)) zv::sys::setProgramDir(ordner);
}

}  // namespace zv::shell
