// A plant file (".ZQ1"/".ZQ3" archive) read through the document's loader.
// A file that loads must store and load again.
#include <cstdlib>
#include <string>

#include "calc/document/zorvanedoc.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/brennstoffe.h"
#include "fuzz/fuzz_util.h"
#include "kwxlib/core/globals.h"

namespace {

struct Still : DokumentDialoge {};

void Einrichten() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  zv::fuzz::quietMessages();
  SetzeProgrammProfil(zv::fuzz::scratchDir() + "/Tarvelin13384.ini");
  zv::plant::RegistrierePlantTexte();
  static Still still;
  SetzeDokumentDialoge(&still);
  g_Brennstoffe = CBrennstoffTabelle{};
  for (int i = 0; i < 4; ++i) {
    CBrennstoffSatz s;
    s.CO2max = 11.93;
    s.GRUPPE = static_cast<std::uint16_t>(i == 0 ? 4 : i);
    s.BRSTNR = i * 3;
    g_Brennstoffe.Zeilen[i] = s;
  }
  g_Brennstoffe.Letzte = 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Einrichten();
  g_LetztesLadenVollstaendig = 1;
  const std::string bytes(zv::fuzz::asText(data, size));
  CZorvaneDoc doc;
  if (!doc.LadeAusDaten(bytes, "Anlage.ZQ1")) return 0;
  const std::string gespeichert = doc.SpeichereInDaten("Anlage.ZQ1");
  CZorvaneDoc wieder;
  if (!wieder.LadeAusDaten(gespeichert, "Anlage.ZQ1")) std::abort();  // a stored plant must load
  return 0;
}
