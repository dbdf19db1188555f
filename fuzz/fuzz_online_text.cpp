// The planning text "Zorvane.txt" of the online-service start: the plant
// built from it (zv::shell::BaueAnlageAusPlanungstext). Whatever the text
// holds, the start ends in a plant with a heat generator, a connecting
// piece and a chimney section, named with a plain file name in the plant
// folder; the text is gone afterwards, and the plant stores and loads
// again.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "calc/shell/onlinedienst.h"
#include "fuzz/fuzz_dokument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  zv::fuzz::richteDokumentEin();
  const std::string daten = zv::fuzz::scratchDir() + "/daten";
  const std::string anlagen = zv::fuzz::scratchDir() + "/anlagen";
  fs::create_directories(daten);
  fs::create_directories(anlagen);
  zv::fuzz::writeScratch("daten/Zorvane.txt", zv::fuzz::asText(data, size));

  CZorvaneDoc doc;
  std::string fehler;
  if (!zv::shell::BaueAnlageAusPlanungstext(doc, daten, anlagen, fehler)) std::abort();  // no plant
  if (doc.WaermeListe.empty() || doc.VerbListe.empty() || doc.SchornListe.empty()) std::abort();
  if (fs::exists(daten + "/Zorvane.txt")) std::abort();  // the text is taken once
  if (fs::path(doc.GetPathName()).parent_path() != fs::path(anlagen)) std::abort();  // out of its folder

  g_LetztesLadenVollstaendig = 1;
  const std::string gespeichert = doc.SpeichereInDaten("Anlage.ZQ1");
  CZorvaneDoc wieder;
  if (!wieder.LadeAusDaten(gespeichert, "Anlage.ZQ1")) std::abort();  // a stored plant must load
  return 0;
}
