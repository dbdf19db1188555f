// The heat generator as a WAERMEDB record: the store step, and the heat
// generator behind the table's release tools (air-ratio refresh, range-
// extension import), over a private copy of the default database.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "calc/plant/waerme_tabelle.h"
#include "calc/tables/brst_tabelle.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/importe.h"
#include "calc/tables/waermedb_tabelle.h"
#include "kwxlib/core/globals.h"
#include "plant_umfeld.h"

namespace {

class WaermeTabelleTest : public plant_test::PlantTest {
 protected:
  void SetUp() override {
    PlantTest::SetUp();
    trenner = DezimalTrenner;
    for (const auto& e : std::filesystem::directory_iterator(ZV_BINARY_ROOT "/data/db"))
      std::filesystem::copy_file(e.path(), Ordner() + "/" + e.path().filename().string());
    db = std::make_unique<CDatenbank>(ordner);
    db->OeffneDatenbanken();
    db->WaermeDBOeffnen(true);
    ASSERT_TRUE(db->m_pWaermeDB && db->m_pWaermeDB->IstOffen());
    ASSERT_EQ(db->m_pBrst->LadeBrennstoffe(0), 0);  // every fuel, row = fuel number
    zv::plant::SetzeDatenbank(db.get());
  }
  void TearDown() override {
    DezimalTrenner = trenner;
    zv::plant::SetzeDatenbank(nullptr);
    db.reset();
    PlantTest::TearDown();
  }
  CWaermeDBTabelle& Tabelle() { return *db->m_pWaermeDB; }
  // The heat generator of record r as the dialogs load it.
  std::unique_ptr<CWaerme> Lade(long r) {
    EXPECT_TRUE(Tabelle().GeheZu(r));
    auto w = std::make_unique<CWaerme>(&aufbau);
    w->LadeAusDatenbank(Tabelle());
    return w;
  }
  CAufBauE aufbau;
  std::unique_ptr<CDatenbank> db;
  std::string trenner;
};

// The dialog's store step: a heat generator entered by hand is appended
// and, loaded again, is the same heat generator.
TEST_F(WaermeTabelleTest, StoredHeatGeneratorReadsBackEqual) {
  CWaerme w(&aufbau);
  w.m_Hersteller.Text = "Brennwald Kessel KG";
  w.m_Typ.Text = "BK-Öl 24/2";
  w.m_Baujahr.Text = "2025";
  w.m_CeNr.Text = "CE-0099-TV-0001";
  w.m_Brennstoff.Wert = BrennstoffIndex(10u);
  w.m_QnVL.Wert = 24.0;
  w.m_QfVL.Wert = 25.8;
  w.m_EtaVL.Wert = 93.0;
  w.m_CO2VL.Wert = 13.1;
  w.m_MassenstromVL.Wert = 0.01086;
  w.m_TwVL.Wert = 168.0;
  w.m_PwVL.Wert = 9.0;
  w.m_PwuVL.Wert = -9.0;
  w.m_Teillast.Wert = 1;
  w.m_QnTL.Wert = 15.0;
  w.m_QfTL.Wert = 15.9;
  w.m_EtaTL.Wert = 94.3;
  w.m_CO2TL.Wert = 12.1;
  w.m_MassenstromTL.Wert = 0.00713;
  w.m_TwTL.Wert = 132.0;
  w.m_PwTL.Wert = 5.5;
  w.m_PwuTL.Wert = -5.5;
  w.m_EtaVL.Status = 0;  // entered; the others keep the program's state
  w.SetzeQuerschnitt(0.15, 0.0, 0.0, 0, 0.2, 0.0, 0.0, 0);
  w.m_Luftanschluss.Wert = 1;
  w.m_UnterdruckMaxVL.Wert = w.m_UnterdruckMaxTL.Wert = 40.0;
  w.m_UnterdruckGrenze.Wert = 1;
  w.m_LuftVerhaeltnis.Wert = 0.9;
  w.m_PwuStattPw = 0;
  w.m_O2StattCO2 = 0;

  const long vorher = Tabelle().AnzahlSaetze();
  ASSERT_EQ(zv::plant::SchreibeInWaermeDB(w, true), 1);
  ASSERT_EQ(Tabelle().AnzahlSaetze(), vorher + 1);
  const auto zurueck = Lade(vorher + 1);
  EXPECT_TRUE(*zurueck == w);
  EXPECT_EQ(zurueck->m_EtaVL.Status, 0);
  EXPECT_EQ(zurueck->m_QfVL.Status, w.m_QfVL.Status);
  EXPECT_EQ(zurueck->m_MassenstromTL.Status, w.m_MassenstromTL.Status);
  EXPECT_TRUE(Tabelle().Spalte("HAND").Logisch());
  EXPECT_EQ(Tabelle().Spalte("BRST").Ganz(), 10);
  EXPECT_GT(Tabelle().Spalte("WRZNR").Ganz(), 5);  // above the shipped numbers

  // Without a heat-generator table there is nothing to store into.
  zv::plant::SetzeDatenbank(nullptr);
  EXPECT_EQ(zv::plant::SchreibeInWaermeDB(w, false), 0);
}

// The air-ratio refresh: every record gets the ratio of the heat-generator
// calculation, whatever BETA held before.
TEST_F(WaermeTabelleTest, AirRatioRefreshStoresTheHeatGeneratorsRatio) {
  CWaermeDBTabelle& t = Tabelle();
  // An open fireplace (no output, opening 0.8 m x 0.5 m) and an appliance
  // without mass flow, whose ratio the calculation leaves as stored.
  WaermeDBSatz kamin;
  kamin.brstnr = 11;
  kamin.hersteller = "Kessmar Feuerstätten GmbH";
  kamin.typ = "Offener Kamin 80";
  kamin.qf = 20.0;
  kamin.m = 0.1;
  kamin.tw = 200.0;
  kamin.feuBr = 0.8;
  kamin.feuH = 0.5;
  kamin.beta = 2.5;
  WaermeDBSatz ohneStrom = kamin;
  ohneStrom.typ = "Ohne Massenstrom";
  ohneStrom.feuBr = ohneStrom.feuH = 0.0;
  ohneStrom.qn = 10.0;
  ohneStrom.m = 0.0;
  ohneStrom.beta = 0.7;
  const long geliefert = t.AnzahlSaetze();
  ASSERT_EQ(t.SchreibeWaermeDBSatz(kamin, false), 1);
  ASSERT_EQ(t.SchreibeWaermeDBSatz(ohneStrom, false), 1);
  for (long r = 1; r <= 5; ++r) {  // the shipped records lose their ratio
    ASSERT_TRUE(t.GeheZu(r));
    t.Spalte("BETA").SetzeZahl(0.0);
  }
  t.Tabelle()->flush();

  EXPECT_EQ(t.ErneuereLuftverhaeltnisse(&zv::plant::LuftverhaeltnisAusSatz), geliefert + 2);
  struct Fall {
    long satz;
    double beta;
  } const faelle[] = {
      {1, 0.90},  // gas: the fixed ratio of fuels other than wood and coal
      {2, 0.90},  // oil
      // wood stove: Q_F / H_u * 12.5 m3/h * 1.2 / 3600 / m
      //   = 10.5 / 3.80 * 12.5 * 1.2 / 3600 / 0.00871 = 1.322
      {3, 1.32},
      // pellets: 16.5 / 4.80 * 12.5 * 1.2 / 3600 / 0.00982 = 1.459
      {4, 1.46},
      {5, 0.90},
      // open fireplace: 0.8 * 0.5 m2 * 360 m3/h * 1.2 / 3600 / 0.1 = 0.48
      {geliefert + 1, 0.48},
      {geliefert + 2, 0.70},
  };
  for (const Fall& f : faelle) {
    ASSERT_TRUE(t.GeheZu(f.satz));
    EXPECT_NEAR(t.Spalte("BETA").Zahl(), f.beta, 1e-9) << t.Spalte("TYP").Text();
  }
}

// The range-extension file of a release: German numbers with the decimal
// comma of the desktop, mass flows in g/s; each line becomes a record that
// loads as the heat generator the line describes.
TEST_F(WaermeTabelleTest, RangeExtensionLinesBecomeTheHeatGeneratorsTheyDescribe) {
  DezimalTrenner = ",";
  CWaermeDBTabelle& t = Tabelle();
  long r = t.AnzahlSaetze();
  ASSERT_EQ(t.ImportiereSortimentserweiterung(ZV_FIXTURES "/sortimentserweiterung.csv",
                                              &zv::plant::GeraetAusSortimentZeile),
            3);
  struct Fall {
    const char* typ;
    int brstnr;
    double qn, qf, co2, m, tw, pw, pwu;
    std::uint32_t pwuStattPw;
    int teillast;
    double qnTL, mTL, twTL, pwTL, pwuTL;
    double dhw, dha;
    int konz;
    double pfmax;
  } const faelle[] = {
      // Two-stage oil boiler, natural draught: 10.2 g/s, part load 6.9 g/s.
      {"BK-Öl 22/2 (zweistufig)", 6, 22.0, 23.6, 13.2, 0.0102, 165.0, 8.0, -8.0, 0, 1, 14.0, 0.0069, 130.0, 5.0,
       -5.0, 0.13, 0.0, 0, 0.0},
      // Gas condensing boiler: PW -80 Pa is an overpressure of 80 Pa; an
      // air connection of 125 mm; negative-pressure limit 120 Pa.
      {"BK-Gas 15 B (Brennwert)", 0, 15.0, 15.5, 9.1, 0.007, 55.0, -80.0, 80.0, 1, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.08,
       0.125, 1, 120.0},
      // An unknown fuel name keeps the new heat generator's fuel row (0).
      {"BK-Bio 30", 0, 30.0, 32.0, 10.0, 0.014, 150.0, 12.0, -12.0, 0, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.18, 0.0, 0,
       0.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.typ);
    const auto w = Lade(++r);
    EXPECT_EQ(w->m_Hersteller.Text, "Brennwald Kessel KG");
    EXPECT_EQ(w->m_Typ.Text, f.typ);
    EXPECT_EQ(w->m_Baujahr.Text, "2009");
    EXPECT_EQ(w->Brennstoffsatz().BRSTNR, f.brstnr);
    EXPECT_DOUBLE_EQ(w->m_QnVL.Wert, f.qn);
    EXPECT_DOUBLE_EQ(w->m_QfVL.Wert, f.qf);
    EXPECT_DOUBLE_EQ(w->m_CO2VL.Wert, f.co2);
    EXPECT_DOUBLE_EQ(w->m_MassenstromVL.Wert, f.m);
    EXPECT_DOUBLE_EQ(w->m_TwVL.Wert, f.tw);
    EXPECT_DOUBLE_EQ(w->m_PwVL.Wert, f.pw);
    EXPECT_DOUBLE_EQ(w->m_PwuVL.Wert, f.pwu);
    EXPECT_EQ(w->m_PwuStattPw, f.pwuStattPw);
    EXPECT_EQ(w->m_Teillast.Wert, f.teillast);
    EXPECT_DOUBLE_EQ(w->m_QnTL.Wert, f.qnTL);
    EXPECT_DOUBLE_EQ(w->m_MassenstromTL.Wert, f.mTL);
    EXPECT_DOUBLE_EQ(w->m_TwTL.Wert, f.twTL);
    EXPECT_DOUBLE_EQ(w->m_PwTL.Wert, f.pwTL);
    EXPECT_DOUBLE_EQ(w->m_PwuTL.Wert, f.pwuTL);
    EXPECT_EQ(w->m_Querschnittsform.Wert, 0);
    EXPECT_DOUBLE_EQ(w->m_Durchmesser.Wert, f.dhw);
    EXPECT_NEAR(w->m_Flaeche.Wert, 3.141592654 / 4.0 * f.dhw * f.dhw, 1e-12);
    EXPECT_DOUBLE_EQ(w->m_DurchmesserLuft.Wert, f.dha);
    EXPECT_EQ(w->m_Luftanschluss.Wert, f.konz);
    EXPECT_DOUBLE_EQ(w->m_UnterdruckMaxVL.Wert, f.pfmax);
    EXPECT_EQ(w->m_UnterdruckGrenze.Wert, f.pfmax != 0.0 ? 1 : 0);
    EXPECT_DOUBLE_EQ(w->m_LuftVerhaeltnis.Wert, 0.9);  // oil and gas
    EXPECT_TRUE(t.Spalte("HAND").Logisch());
    EXPECT_EQ(t.Spalte("WRZNR").Ganz(), 0);  // the import hands out no numbers
  }
  // A line of fewer cells is no heat generator.
  EXPECT_FALSE(zv::plant::GeraetAusSortimentZeile({"Werk", "Typ", "2009"}));
}

// A wood appliance of the file gets the air ratio of its fuel.
TEST_F(WaermeTabelleTest, RangeExtensionLineOfAWoodStoveGetsItsAirRatio) {
  std::vector<std::string> zeile = {"Kessmar Feuerstätten GmbH", "Flammo 10", "2009", "Holz (23,1% Feuchte)",
                                    "10", "13.1", "76", "9", "10.9", "280", "12"};
  zeile.resize(kSortimentFelder, "0");
  zeile[19] = "0.15";
  const auto s = zv::plant::GeraetAusSortimentZeile(zeile);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->brstnr, 11);
  EXPECT_DOUBLE_EQ(s->m, 0.0109);
  EXPECT_FALSE(s->teillast);
  // 13.1 / 3.80 * 12.5 * 1.2 / 3600 / 0.0109 = 1.318
  EXPECT_DOUBLE_EQ(s->beta, 1.32);
}

}  // namespace
