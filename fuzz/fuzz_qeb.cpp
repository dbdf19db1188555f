// A quotation archive (".qeb") opened the way the quotation program opens
// one: read from its file into a fresh document. A file that loads must be
// saved and the saved file must load again.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_util.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"

namespace {

void Einrichten() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  zv::fuzz::quietMessages();
  RegistriereQebTexte();
  CQebUmgebung& u = QebUmgebung();
  u.Profil.setString("Abschnitte", "Anzahl", "2");
  u.Profil.setString("Elemente", "Menge", "3");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Einrichten();
  QebArchivVersion() = kQebArchivVersion;
  const std::string pfad = zv::fuzz::scratchDir() + "/Angebot.qeb";
  zv::fuzz::writeScratch("Angebot.qeb", zv::fuzz::asText(data, size));
  CQEBDoc doc;
  if (!doc.LadeDatei(pfad)) return 0;
  const std::string zurueck = zv::fuzz::scratchDir() + "/Zurueck.qeb";
  if (!doc.SpeichereDatei(zurueck)) std::abort();  // the scratch folder is writable
  CQEBDoc wieder;
  if (!wieder.LadeDatei(zurueck)) std::abort();  // a saved quotation must load
  return 0;
}
