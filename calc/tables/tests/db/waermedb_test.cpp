#include <gtest/gtest.h>

#include "calc/tables/herstell_tabelle.h"
#include "calc/tables/soundex.h"
#include "calc/tables/waermedb_tabelle.h"
#include "db_fixture.h"
#include "platform/system/files.h"

namespace {

using WaermeDBTest = DbTest;

WaermeDBSatz Geraet(std::string hersteller, std::string typ, double qn) {
  WaermeDBSatz s;
  s.brstnr = 10;
  s.hersteller = std::move(hersteller);
  s.typ = std::move(typ);
  s.baujahr = "2025";
  s.qn = qn;
  s.qf = qn * 1.08;
  s.eta = 92.5;
  s.co2 = 12.5;
  s.m = 0.0118;
  s.tw = 160;
  s.pw = 10;
  s.pwu = -10;
  s.teillast = true;
  s.qnTL = qn / 3;
  s.mTL = 0.004;
  s.dhw = 0.13;
  s.beta = 0.9;
  s.cenr = "CE-TEST";
  return s;
}

TEST_F(WaermeDBTest, RecordWrittenFromAHeatGeneratorReadsBack) {
  int nr = 0;
  {
    CDatenbank db(ordner);
    db.OeffneDatenbanken();
    ASSERT_TRUE(db.m_pWaermeDB->IstOffen());
    nr = db.m_pWaermeDB->NeueWrzNr();
    EXPECT_EQ(db.m_pWaermeDB->NeueWrzNr(), nr + 1);  // never the same number twice
    ASSERT_EQ(db.m_pWaermeDB->SchreibeWaermeDBSatz(Geraet("Testwerk", "Ölkessel T 25", 25), true), 1);
  }
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  CWaermeDBTabelle& w = *db.m_pWaermeDB;
  ASSERT_EQ(w.AnzahlSaetze(), 1);
  ASSERT_TRUE(w.GeheZu(1));
  EXPECT_EQ(w.Spalte("HERSTELLER").Text(), "Testwerk");
  EXPECT_EQ(w.Spalte("TYP").Text(), "Ölkessel T 25");
  EXPECT_EQ(w.Spalte("TYPSOUND").Text(), BildeSoundex("Ölkessel T 25"));
  EXPECT_EQ(w.Spalte("BRST").Ganz(), 10);
  EXPECT_EQ(w.Spalte("BRENNSTOFF").Ganz(), -1);
  EXPECT_DOUBLE_EQ(w.Spalte("QN").Zahl(), 25.0);
  EXPECT_DOUBLE_EQ(w.Spalte("ETA").Zahl(), 92.5);
  EXPECT_DOUBLE_EQ(w.Spalte("M").Zahl(), 0.0118);
  EXPECT_EQ(w.Spalte("TLFLAG").Ganz(), 1);
  EXPECT_DOUBLE_EQ(w.Spalte("M_TL").Zahl(), 0.004);
  EXPECT_TRUE(w.Spalte("HAND").Logisch());
  EXPECT_EQ(w.Spalte("CENR").Text(), "CE-TEST");
  EXPECT_GT(w.Spalte("WRZNR").Ganz(), 0);
}

TEST_F(WaermeDBTest, DuplicateRemovalComparesValuesNotQueryText) {
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  CWaermeDBTabelle& w = *db.m_pWaermeDB;
  WaermeDBSatz a = Geraet("O'Brien Kessel", "K 1", 20);
  WaermeDBSatz anders = a;
  anders.teillast = false;  // differs in TLFLAG only: kept
  WaermeDBSatz fremd = Geraet("O", "K 1", 20);  // would match a widened query
  for (const auto* s : {&a, &a, &anders, &fremd}) ASSERT_EQ(w.SchreibeWaermeDBSatz(*s, true), 1);
  EXPECT_EQ(w.EntferneDoppelteWaermeDB(ordner), 1);
  EXPECT_EQ(w.AnzahlSaetze(), 3);
  const auto bericht = zv::sys::readFile(ordner + "/wdbdoppel.txt");
  ASSERT_TRUE(bericht);
  EXPECT_NE(bericht->find("O'Brien Kessel"), std::string::npos);
}

TEST_F(WaermeDBTest, MakerFuelListsAndNumbersFromTheHeatGenerators) {
  KopiereStandardDatenbank();
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  ASSERT_EQ(db.m_pWaermeDB->SchreibeWaermeDBSatz(Geraet("Neuwerk", "N 1", 12), true), 1);
  ASSERT_TRUE(db.m_pHerstell->ErgaenzeHerstellerAusWDB());
  CHerstellTabelle& h = *db.m_pHerstell;
  const int nr = h.HerstellerNr("Neuwerk");
  EXPECT_GE(nr, 5000);
  EXPECT_EQ(h.Spalte("BRST").Text(), "10;");
  EXPECT_EQ(h.HerstellerNr("Orvalen Heiztechnik AG") >= 5000, true);
  EXPECT_EQ(h.Spalte("BRST").Text(), "00;10;");
  EXPECT_EQ(h.HerstellerNr("Tarvelin Schornsteintechnik GmbH"), 1);  // other makers keep theirs
}

}  // namespace

namespace {

// An older heat-generator file of 52 fields, without DHA, KENNZEICH,
// ERFASSDAT, QST and PST, opens as it is; the missing columns stay unbound
// and a record written from a heat generator leaves them out.
TEST_F(WaermeDBTest, OlderLayoutWithoutTheFiveLaterFieldsOpensAndTakesRecords) {
  FeldListe alt;
  for (const auto& f : GetWaermeDBFelder())
    if (f.name != "DHA" && f.name != "KENNZEICH" && f.name != "ERFASSDAT" && f.name != "QST" && f.name != "PST")
      alt.push_back(f);
  ASSERT_EQ(alt.size(), 52u);
  zv::xbase::Table::create(zv::sys::joinPath(ordner, "WAERMEDB"), alt);
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  CWaermeDBTabelle& w = *db.m_pWaermeDB;
  ASSERT_TRUE(w.IstOffen());
  EXPECT_EQ(w.Tabelle()->fieldCount(), 52);  // never converted by the opener
  for (const char* f : {"DHA", "KENNZEICH", "ERFASSDAT", "QST", "PST"}) EXPECT_FALSE(w.Spalte(f).Gebunden()) << f;
  WaermeDBSatz s = Geraet("Altwerk", "A 1", 18);
  s.dha = 0.2;
  ASSERT_EQ(w.SchreibeWaermeDBSatz(s, false), 1);
  ASSERT_TRUE(w.GeheZu(1));
  EXPECT_EQ(w.Spalte("TYP").Text(), "A 1");
  EXPECT_EQ(w.Spalte("DHA").Zahl(), 0.0);
}

}  // namespace
