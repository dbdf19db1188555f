// The project search beside a project save of the quotation program that
// is killed at every crash point: the search lists the project once, as it
// was or as it was saved.
#include <gtest/gtest.h>

#include "handelsdb.h"
#include "kwxlib/core/zahlen.h"
#include "projects/model/suchdokument.h"
#include "projects/model/suchfilter.h"
#include "quote/projects/tests/speichern_absturz.h"

using namespace varnprj;

TEST(ProjektsucheBeimSpeichern, SiehtDasAlteOderDasNeueProjekt) {
  HandelsDb db;
  SetzeHeute("20030115");
  const absturz::Ergebnis e = prjtest::JederPunktEinesProjektSpeicherns(db.root, [] {
    CVarnPROJEKTDoc doc;
    Suchkriterien k;
    k.MonatVon = 1;
    k.JahrVon = 2003;
    k.MonatBis = 12;
    k.JahrBis = 2003;
    const Suchplan p = BaueSuchplan(k, doc.IstEuro());
    doc.SucheAusfuehren(p.Filter, k.Schlagwort, p.ErsterJahr, p.LetzterJahr, kSortProjektNr);
    RecSet().SchliesseDatenbank();
    std::string v;
    for (const auto& z : doc.Ergebnis)
      v += z->ProjektNr + "|" + z->KundenName + "|" + z->Bauvorhaben + "|" + ZahlAnzeige(z->Projektpreis, 2) + "\n";
    return v;
  });
  SetzeHeute({});
  EXPECT_TRUE(e.vollendet);
  EXPECT_EQ(e.kaputt, 0) << e.Zusammenfassung();
}
