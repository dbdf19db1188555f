// The loading of the windowed part, apart from the rest of the start: the
// statically linked program never loads a library, and without this file
// it links no loader.
#include "calc/shell/fenster_laden.h"
#include "platform/system/fensterteil.h"

#ifndef ZV_FENSTER_INSTALLIERT
#define ZV_FENSTER_INSTALLIERT "../lib/zorvane"
#endif

namespace zv::shell {

int StarteFensterteil(const std::string& ordner, int argc, char** argv, std::string& meldung) {
  return zv::sys::StarteFensterteil(ordner, ZV_FENSTER_INSTALLIERT, kFensterBibliothek, kFensterEintritt, argc, argv,
                                    meldung);
}

}  // namespace zv::shell
