// The windowed part of the calculation program lives in a library of its
// own beside the program ("libTarvelin13384_fenster.so"): the main frame,
// the views and dialogs, and the report module, which prints through the
// GUI toolkit. The program loads it only when it opens a window or prints,
// so the batch mode, the plant-file calculation and the online-service
// import start without the GUI libraries.
#pragma once

#include <string>

namespace zv::shell {

// The library's file name and the one function it exports: it runs the
// whole program (automatic modes with printing, or the windows) and
// returns the exit status.
inline constexpr const char* kFensterBibliothek = "libTarvelin13384_fenster.so";
inline constexpr const char* kFensterEintritt = "Tarvelin13384_Fenster";

// True when the start parameters need the windowed part: no automatic
// mode (the windows), the print mode (the report module), or the online
// service's start while a display is named (the user works on the plant in
// the windows and saves it back to the service).
struct StartParameter;
bool BrauchtFenster(const StartParameter& p);

// True when a display is named (QT_QPA_PLATFORM, DISPLAY or
// WAYLAND_DISPLAY set).
bool AnzeigeGenannt();

// The online service's start opens the windows when there is a display;
// without one it runs as a job that calculates the plant and stores it.
bool OnlineMitFenster(const StartParameter& p);

// Loads the library from `ordner` (or, installed, from lib/zorvane/ beside
// the program's bin/ folder) and runs the program in it. Returns its
// exit status, or -1 with `meldung` set when it cannot be loaded.
int StarteFensterteil(const std::string& ordner, int argc, char** argv, std::string& meldung);

// Where the program is linked statically (a batch job then starts without
// the dynamic loader), it can load no library: the windowed part and the
// web portal's library need the program linked dynamically. That one,
// "Tarvelin13384.voll", runs every mode; it lies beside the program in the
// build tree and in the suite's library folder of an installation, out of
// the user's command path.
inline constexpr const char* kVollesProgramm = "Tarvelin13384.voll";

// The web mode: VORUZIR, or "AUTO" alone (no other job named).
bool IstWebModus(const StartParameter& p);

// True when the start parameters need the dynamically linked program: the
// windowed part, or the web portal's outside library (the web mode).
bool BrauchtVollesProgramm(const StartParameter& p);

// Hands the process over to the dynamically linked program, found beside
// the program in `ordner` or in the library folder installed beside it,
// with the same arguments, environment and open files; its first argument
// is this program's path, so that it goes on in this program's folder
// (UebernimmProgrammordner). Returns only when that fails, with `meldung`
// set.
void UebergibAnVollesProgramm(const std::string& ordner, char** argv, std::string& meldung);

// In the dynamically linked program: the folder of the program that handed
// the process over (its first argument, a path ending in
// "/Tarvelin13384") becomes the program folder.
void UebernimmProgrammordner(const char* argv0);

}  // namespace zv::shell
