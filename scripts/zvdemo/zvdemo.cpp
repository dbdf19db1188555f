// Calculates the example plant the way the batch mode does and writes what
// a planner gets from it: the verdicts, the proof of function as HTML, the
// plant file and the printed report as PDF.
//
//   zvdemo <IN file> <output folder> [database folder]
#include <cstdio>
#include <string>

#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/results/nachweis.h"
#include "calc/results/zvnprint/druck_nach_datei.h"
#include "calc/shell/planungsdaten.h"
#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "platform/profile/settings.h"
#include "platform/system/files.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Aufruf: zvdemo <Eingabedatei> <Ausgabeordner> [Datenbankordner]\n");
    return 2;
  }
  const std::string eingabe = argv[1];
  const std::string ordner = argv[2];
  const std::string datenbank = argc > 3 ? argv[3] : StandardDatenbankPfad();
  DezimalTrenner = zv::profile::decimalSeparator();

  CDatenbank db(datenbank);
  if (!zv::run::RichteRechenumgebungEin(db)) {
    std::fprintf(stderr, "Die Datenbank in %s kann nicht geöffnet werden.\n", datenbank.c_str());
    return 4;
  }
  const auto text = zv::sys::readFile(eingabe);
  if (!text || text->empty()) {
    std::fprintf(stderr, "Die Eingabedatei \"%s\" kann nicht gelesen werden.\n", eingabe.c_str());
    return 2;
  }
  zv::shell::CPlanungsDaten daten;
  daten.Lese(*text);
  CZorvaneDoc doc;
  const std::string fehler = zv::shell::BaueStapelAnlage(doc, daten);
  if (!fehler.empty()) {
    std::fprintf(stderr, "%s\n", fehler.c_str());
    return 1;
  }
  zv::run::CRechenlauf lauf(doc);
  lauf.Automatisch = true;
  lauf.OnBerechnen();
  if (doc.ErgebnisGueltig != 1) {
    std::fprintf(stderr, "Es wurde keine rechnerische Lösung gefunden.\n");
    return 1;
  }
  const bool erfuellt = doc.SKopf.NachweisErfuellt() != 0;
  std::printf("Berechnung nach EN 13384-1: %s\n",
              erfuellt ? "Die Funktion der Abgasanlage ist nachgewiesen." : "Die Bedingungen sind nicht alle erfüllt.");

  int rc = 0;
  std::string meldung;
  const std::string anlage = zv::sys::joinPath(ordner, "einfamilienhaus.ZQ1");
  if (doc.OnSaveDocument(anlage, &meldung)) {
    std::printf("Anlagendatei:          %s\n", anlage.c_str());
  } else {
    std::fprintf(stderr, "%s\n", meldung.c_str());
    rc = 1;
  }
  const std::string html = zv::sys::joinPath(ordner, "funktionsnachweis.html");
  if (zv::sys::writeFileAtomic(html, zv::results::NachweisDokument(doc.SKopf, "Funktionsnachweis Einfamilienhaus"), &meldung)) {
    std::printf("Funktionsnachweis:     %s\n", html.c_str());
  } else {
    std::fprintf(stderr, "%s\n", meldung.c_str());
    rc = 1;
  }
  const std::string pdf = zv::sys::joinPath(ordner, "berechnung.pdf");
  const DruckStatus druck = DruckeNachDatei(doc, pdf, "PDF");
  if (druck.status == 0) {
    std::printf("Berechnungsausdruck:   %s\n", pdf.c_str());
  } else {
    std::fprintf(stderr, "%s\n", druck.meldung.c_str());
    rc = 1;
  }
  return erfuellt ? rc : 1;
}
