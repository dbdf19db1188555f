// QEB's plant imports: the text pushed by an outside CAD program on
// "VarnData", the same bytes as the air-flue file ("zvn") of command 32815
// and as the plant file ("kwq") of command 32777, each into the quotation
// over the sample catalogue. The system-rules library is not loaded here
// (the conversion has its own target, fuzz_plugin.cpp): this target covers
// what QEB reads itself before handing a plant on. The quotation an import
// leaves has a net amount that is a number, and it must save and load again.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "fuzz/fuzz_util.h"
#include "kwxlib/dde/ddesrv.h"
#include "quote/austausch/austausch.h"
#include "quote/austausch/themen.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/import/anlagenimport.h"
#include "quote/document/katalog_records.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"

namespace {

using namespace qeb::austausch;

// The frame: the file dialog picks the file the import was given.
class Rahmen : public CAustauschRahmen {
 public:
  std::optional<std::string> DateiOeffnen(const std::string&, const std::string&, const std::string&,
                                          const std::string&) override {
    return datei;
  }
  std::optional<std::string> datei;
};

struct Programm {
  CDaBa kat;
  std::unique_ptr<CQEBDoc> doc;
  std::unique_ptr<CQEBApp> app;
  CTarvelinPlugin plugin;
  Rahmen rahmen;
  std::unique_ptr<CQebAustausch> austausch;
};

Programm& Einrichten() {
  static Programm* p = [] {
    auto* q = new Programm;
    zv::fuzz::quietMessages();
    RegistriereQebTexte();
    const std::string tmp = zv::fuzz::scratchDir();
    CQebUmgebung& u = QebUmgebung();
    u.Profil.setString("Abschnitte", "Anzahl", "0");
    u.Profil.setString("Elemente", "Menge", "3");
    q->kat.SetOrdner(ZV_FUZZ_KATALOG);
    if (q->kat.Open() != 0) std::abort();  // the build makes the sample catalogue
    u.Katalog = &q->kat;
    // No other program answers: the imports go to their files.
    std::filesystem::create_directories(tmp + "/sockets");
    DDESetSocketDir(tmp + "/sockets");
    q->doc = std::make_unique<CQEBDoc>();
    q->doc->OnNewDocument();
    q->app = std::make_unique<CQEBApp>(*q->doc);
    q->austausch = std::make_unique<CQebAustausch>(*q->doc, *q->app, q->plugin);
    q->austausch->SetzeRahmen(&q->rahmen);
    return q;
  }();
  return *p;
}

void SpeichernUndLaden(CQEBDoc& doc) {
  if (!std::isfinite(doc.Nettobetrag)) std::abort();  // a quantity or price beyond its column was taken
  const std::string pfad = zv::fuzz::scratchDir() + "/Import.qeb";
  if (!doc.SpeichereDatei(pfad)) std::abort();  // the scratch folder is writable
  CQEBDoc wieder;
  if (!wieder.LadeDatei(pfad)) std::abort();  // what an import built must load
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Programm& p = Einrichten();
  QebArchivVersion() = kQebArchivVersion;
  CQEBDoc& doc = *p.doc;
  const std::string_view bytes = zv::fuzz::asText(data, size);

  doc.OnNewDocument();
  doc.SetModifiedFlag(false);
  std::string text(bytes);
  p.austausch->Themen().Cad.OnData(text, true);
  SpeichernUndLaden(doc);

  zv::fuzz::writeScratch("Anlage.zvn", bytes);
  p.rahmen.datei = zv::fuzz::scratchDir() + "/Anlage.zvn";
  doc.SetModifiedFlag(false);
  p.austausch->OnDdeLas();
  SpeichernUndLaden(doc);

  zv::fuzz::writeScratch("Anlage.kwq", bytes);
  p.rahmen.datei = zv::fuzz::scratchDir() + "/Anlage.kwq";
  doc.SetModifiedFlag(false);
  p.austausch->OnDdeZorvane();
  SpeichernUndLaden(doc);
  return 0;
}
