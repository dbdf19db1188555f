// A plant file (".ZQ1"/".ZQ3" archive) read through the document's loader.
// A file that loads must store and load again, and a plant that shows the
// results stored with it holds no value its input check refuses.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_dokument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zv::fuzz::richteDokumentEin();
  g_LetztesLadenVollstaendig = 1;
  const std::string bytes(zv::fuzz::asText(data, size));
  CZorvaneDoc doc;
  if (!doc.LadeAusDaten(bytes, "Anlage.ZQ1")) return 0;
  const std::string gespeichert = doc.SpeichereInDaten("Anlage.ZQ1");
  CZorvaneDoc wieder;
  if (!wieder.LadeAusDaten(gespeichert, "Anlage.ZQ1")) std::abort();  // a stored plant must load
  if (doc.ErgebnisGueltig == 1) {
    std::string m;
    for (auto& w : doc.WaermeListe)
      if (w->PruefeAlleGrenzen(m, nullptr)) std::abort();
    for (auto& v : doc.VerbListe)
      if (v->PruefeAlleGrenzen(m, nullptr)) std::abort();
    for (auto& s : doc.SchornListe)
      if (s->PruefeAlleGrenzen(m, nullptr)) std::abort();
  }
  return 0;
}
