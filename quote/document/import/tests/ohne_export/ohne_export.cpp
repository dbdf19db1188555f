// A program that does not export its symbols: loading the plug-in is
// refused with its message, instead of a conversion into the library's
// own copies that would leave the quotation empty.
#include <cstdio>
#include <string>

#include "quote/document/export/qebapp.h"
#include "quote/document/import/anlagenimport.h"
#include "quote/document/qebdoc.h"

int main() {
  CQEBDoc doc;
  CQEBApp app(doc);
  CTarvelinPlugin plugin;
  std::string meldung;
  if (plugin.Lade("", nullptr, &app, meldung)) {
    std::puts("geladen, obwohl das Programm nichts exportiert");
    return 1;
  }
  if (meldung.find("erreicht das Angebot des Programms nicht") == std::string::npos) {
    std::printf("falsche Meldung: %s\n", meldung.c_str());
    return 1;
  }
  return 0;
}
