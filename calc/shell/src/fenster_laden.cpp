#include "calc/shell/fenster_laden.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "calc/shell/befehlszeile.h"
#include "platform/system/fensterteil.h"
#include "platform/system/files.h"
#include "platform/system/fehlertext.h"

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

bool BrauchtVollesProgramm(const StartParameter& p) { return BrauchtFenster(p) || p.VoruZir; }

void UebergibAnVollesProgramm(const std::string& ordner, char** argv, std::string& meldung) {
  const std::string pfad = zv::sys::joinPath(ordner, kVollesProgramm);
  // The same process goes on in the other program: its exit status, open
  // files and folder are the caller's. It finds its folder, profile and
  // data where this program does, beside it. The arguments stay as they
  // were given, the program's name among them: the windows take their
  // class from it, by which the desktop knows them as this program's.
  ::execv(pfad.c_str(), argv);
  meldung = "Der Programmteil für Fenster, Druck und Web-Portal (" + pfad + ") kann nicht gestartet werden: " +
            zv::sys::fehlertext(errno) + ".";
}

int StarteFensterteil(const std::string& ordner, int argc, char** argv, std::string& meldung) {
  return zv::sys::StarteFensterteil(ordner, ZV_FENSTER_INSTALLIERT, kFensterBibliothek, kFensterEintritt, argc, argv,
                                    meldung);
}

}  // namespace zv::shell
