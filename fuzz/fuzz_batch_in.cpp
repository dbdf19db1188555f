// The batch mode's IN file: parsed, and the plant built from it.
#include <string>

#include "calc/document/zorvanedoc.h"
#include "calc/shell/planungsdaten.h"
#include "fuzz/fuzz_util.h"
#include "kwxlib/core/globals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool fertig = false;
  if (!fertig) {
    fertig = true;
    zv::fuzz::quietMessages();
    SetzeProgrammProfil(zv::fuzz::scratchDir() + "/Tarvelin13384.ini");
  }
  zv::shell::CPlanungsDaten p;
  p.Lese(std::string(zv::fuzz::asText(data, size)));
  (void)p.BrennstoffZeile1();
  (void)p.BrennstoffZeile2();
  CZorvaneDoc doc;
  (void)zv::shell::BaueStapelAnlage(doc, p);
  return 0;
}
