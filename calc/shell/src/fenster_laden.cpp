#include "calc/shell/fenster_laden.h"

#include <dlfcn.h>

#include "calc/shell/befehlszeile.h"
#include "platform/system/files.h"

namespace zv::shell {

// The windows, the print mode and the desktop's print commands (the report
// module) live in the windowed part.
bool BrauchtFenster(const StartParameter& p) { return !p.Automatik || p.Drucken; }

#ifndef ZV_FENSTER_INSTALLIERT
#define ZV_FENSTER_INSTALLIERT "../lib/zorvane"
#endif

int StarteFensterteil(const std::string& ordner, int argc, char** argv, std::string& meldung) {
  // Beside the program (the build tree), else where the installation puts
  // it relative to the program's folder.
  std::string pfad = zv::sys::joinPath(ordner, kFensterBibliothek);
  if (!zv::sys::fileExists(pfad)) {
    const std::string installiert =
        zv::sys::joinPath(zv::sys::joinPath(ordner, ZV_FENSTER_INSTALLIERT), kFensterBibliothek);
    if (zv::sys::fileExists(installiert)) pfad = installiert;
  }
  // RTLD_LOCAL: the library keeps its own copies of the model libraries
  // and does not see this program's; nothing of the model runs here
  // before the hand-over.
  void* bib = ::dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!bib) {
    const char* grund = ::dlerror();
    meldung = "Der Programmteil mit Fenster (" + pfad + ") kann nicht geladen werden" +
              (grund ? std::string(": ") + grund : std::string()) + ".";
    return -1;
  }
  auto eintritt = reinterpret_cast<FensterEintritt>(::dlsym(bib, kFensterEintritt));
  if (!eintritt) {
    meldung = "Der Programmteil mit Fenster (" + pfad + ") ist unvollständig.";
    ::dlclose(bib);
    return -1;
  }
  // The library stays loaded until the process ends: its objects (Qt's
  // among them) are destroyed at exit, not here.
  return eintritt(argc, argv);
}

}  // namespace zv::shell
