#include "calc/physics/devices/oberfltemp.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "calc/physics/components/schorn.h"
#include "calc/physics/components/verb.h"
#include "calc/physics/devices/tests/testumfeld.h"
#include "calc/physics/umgebung.h"
#include "platform/archive/archive.h"

namespace {

using zv::devices::test::Umfeld;

// A section whose case states are given: its "calculation" only counts.
struct Abschnitt : zv::devices::PruefAbschnitt {
  std::vector<CRechnen> zustaende;
  bool verb = false;
  int* aufrufe = nullptr;
  std::unique_ptr<zv::devices::PruefAbschnitt> Kopie() const override {
    return std::make_unique<Abschnitt>(*this);
  }
  bool IstVerbindungsstueck() const override { return verb; }
  CRechnen& BerechneFall(double, int fall) override {
    if (aufrufe != nullptr) ++*aufrufe;
    if (fall < 0 || fall >= static_cast<int>(zustaende.size())) throw std::invalid_argument("Fall");
    return zustaende[static_cast<std::size_t>(fall)];
  }
};

struct OberflTempTest : ::testing::Test {
  Umfeld umfeld;
  COberflTemp o;
  int aufrufe = 0;
  void SetUp() override {
    auto a = std::make_unique<Abschnitt>();
    CRechnen s;
    s.Waermedurchgang.Wert = 3.5;
    s.TempInnenwandEintritt.Wert = 180.0;
    s.Set(CStoff::AlphaI, 20.0);
    a->zustaende.push_back(s);
    a->aufrufe = &aufrufe;
    o.Abschnitt = std::move(a);
    o.AlphaAussen = 8.0;
    o.Tu = 20.0;
    o.Te = 200.0;
    o.Dh = 0.2;
  }
  SCHICHT& Schicht(int n) { return o.Schichten.Schicht[n]; }
};

// Without wall layers: T_O = 20 + 180 * (1/8) / (1/20 + 1/8)
//   = 20 + 180 * 0.125 / 0.175 = 148.57 -> 149.
TEST_F(OberflTempTest, WithoutLayersOnlyTheHeatTransfersCount) {
  o.Berechne();
  EXPECT_EQ(aufrufe, 1);
  EXPECT_DOUBLE_EQ(o.K, 3.5);
  EXPECT_DOUBLE_EQ(o.TiwE, 180.0);
  EXPECT_DOUBLE_EQ(o.AlphaInnen, 20.0);
  EXPECT_DOUBLE_EQ(o.R1 + o.R23 + o.R45, 0.0);
  EXPECT_DOUBLE_EQ(o.TO, 149.0);
}

// Layer 1 with its given resistance 0.1, layer 4 of 0.05 m at 0.5 W/(m K)
// (R = 0.1): T_O = 20 + 180 * (0.1 + 0.125) / (0.05 + 0.1 + 0.1 + 0.125)
//   = 20 + 180 * 0.6 = 128 at the face between layers 3 and 4.
TEST_F(OberflTempTest, LayersOutsideTheFaceCountOnTheOuterSide) {
  Schicht(0).Dicke.Wert = 0.01;
  Schicht(0).Waermedurchlasswiderstand.Wert = 0.1;
  Schicht(3).Dicke.Wert = 0.05;
  Schicht(3).Waermeleitzahl.Wert = 0.5;
  o.Berechne();
  EXPECT_DOUBLE_EQ(o.R1, 0.1);
  EXPECT_DOUBLE_EQ(o.R23, 0.0);
  EXPECT_DOUBLE_EQ(o.R45, 0.1);
  EXPECT_DOUBLE_EQ(o.TO, 128.0);
  o.Te = o.Tu;  // no temperature difference: the ambient temperature
  o.Berechne();
  EXPECT_DOUBLE_EQ(o.TO, 20.0);
}

TEST_F(OberflTempTest, WithoutASectionOrItsCaseNothingChanges) {
  o.Fall = 3;
  o.TO = 77.0;
  EXPECT_THROW(o.Berechne(), std::invalid_argument);
  EXPECT_DOUBLE_EQ(o.TO, 77.0);
  EXPECT_DOUBLE_EQ(o.K, 0.0);
  o.Abschnitt.reset();
  o.Berechne();
  EXPECT_DOUBLE_EQ(o.TO, 77.0);
}

// Layers whose temperatures never settle give no surface temperature: the
// check throws and keeps its last result. Layer 2's conductivity jumps from
// 1.0 below 119 °C to 0.01 above 121 °C; with 0.1 m the layer's mean
// temperature alternates between 134.5 °C (R = 0.1) and 110.7 °C (R = 10).
TEST_F(OberflTempTest, LayersThatNeverSettleGiveNoResult) {
  SCHICHT& s = Schicht(1);
  s.Dicke.Wert = 0.1;
  s.Waermeleitzahl.Wert = 1.0;
  s.LambdaGegeben = 1;
  s.MitTabelle = 1;
  s.Kennwerte[0][CWdw::TEMP] = 119;
  s.Kennwerte[0][CWdw::WLZ] = 1.0;
  s.Kennwerte[1][CWdw::TEMP] = 121;
  s.Kennwerte[1][CWdw::WLZ] = 0.01;
  o.TO = 55.0;
  EXPECT_THROW(o.Berechne(), zv::physics::PhysikFehler);
  EXPECT_DOUBLE_EQ(o.TO, 55.0);
}

TEST_F(OberflTempTest, AssignmentKeepsTheCaseAndCopiesTheSection) {
  o.Fall = 0;
  o.Schornstein = 1;
  o.Bemerkung = "Prüfung";
  COberflTemp z;
  z.Fall = 2;
  z = o;
  EXPECT_EQ(z.Fall, 2);
  ASSERT_TRUE(z.Abschnitt);
  EXPECT_NE(z.Abschnitt.get(), o.Abschnitt.get());
  EXPECT_EQ(z.Schornstein, 1);
  EXPECT_EQ(z, o);
  z.Abschnitt.reset();
  z.Fall = 5;
  EXPECT_EQ(z, o);  // section copy and case index are not compared
  z.Bemerkung = "anders";
  EXPECT_NE(z, o);
  COberflTemp ohne;
  z = ohne;
  EXPECT_FALSE(z.Abschnitt);
}

TEST_F(OberflTempTest, StoredFormRoundTrips) {
  Schicht(0).Dicke.Wert = 0.01;
  Schicht(0).Waermedurchlasswiderstand.Wert = 0.1;
  o.Berechne();
  o.Schichttext = "Schamotte";
  o.Bemerkung = "Wand zum Wohnraum";
  o.QForm = 2;
  o.Belegung = 1;
  o.Position = 3;
  zv::archive::ArchiveWriter w;
  o.Serialize(w);
  COberflTemp g;
  zv::archive::ArchiveReader r(w.data());
  g.Serialize(r, DATEI_VERSION_AKTUELL);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(g, o);
  EXPECT_FALSE(g.Abschnitt);
  g.Berechne();  // no section copy: every value stays as read
  EXPECT_DOUBLE_EQ(g.TO, o.TO);
}

TEST_F(OberflTempTest, OutputRows) {
  o.Schichttext = "Innenrohr\tEdelstahl";
  Schicht(0).Dicke.Wert = 0.001;
  Schicht(0).Bezeichnung.Text = "Edelstahl";
  Schicht(1).Dicke.Wert = 0.0;  // no row
  Schicht(2).Dicke.Wert = 0.03;
  Schicht(2).Bezeichnung.Text = "Dämmung  \tMineralwolle";
  Schicht(3).Dicke.Wert = 0.05;
  Schicht(3).Bezeichnung.Text = "Mantel";
  CAusgabeListe zeilen;
  int c = 6;
  o.AusgabeZeilen(c, zeilen);
  EXPECT_EQ(c, 8);
  ASSERT_EQ(zeilen.size(), 13u);
  EXPECT_EQ(zeilen[0]->Nummer, "07.0.0");
  EXPECT_EQ(zeilen[0]->Bezeichnung, "Aufbau");
  EXPECT_EQ(zeilen[1]->Wert[0], "Edelstahl");
  EXPECT_EQ(zeilen[2]->Wert[2], "d [m]");
  EXPECT_EQ(zeilen[3]->Bezeichnung, "Innenrohr");  // cut at the tab, mark lost
  EXPECT_EQ(zeilen[4]->Bezeichnung, "Dämmung (2)");
  EXPECT_EQ(zeilen[5]->Bezeichnung, "Mantel (3)");
  EXPECT_EQ(zeilen[6]->Bezeichnung, "Eintritsstemperatur (te)");
  EXPECT_EQ(zeilen[6]->Wert[0], "200     ");
  EXPECT_EQ(zeilen[10]->Bezeichnung, "Oberfächentemperatur (4)");
  EXPECT_EQ(zeilen[11]->Nummer, "08.0.0");
  EXPECT_EQ(zeilen[12]->Bezeichnung, "  ");
}

// The check on a real chimney section: its private copy recomputes case 0
// at the inlet temperature; the section itself is not touched.
TEST_F(OberflTempTest, OnACopyOfAChimneySection) {
  CSchorn schorn;
  schorn.SetzeQuerschnitt(0.2, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
  schorn.Waermewiderstand.Wert = 0.1;
  schorn.AlphaAussen.Wert = 8.0;
  schorn.Umgebungstemperatur.Wert = 20.0;
  schorn.Kettensumme = 5.0;
  auto fall = std::make_unique<CRechnen>(umfeld.aufbau.Grunddaten());
  fall->Massenstrom = 0.02;
  fall->CO2 = 9.0;
  fall->Set(CStoff::R, 300.0);
  schorn.ZustaendeA.push_back(std::move(fall));

  o.Abschnitt = std::make_unique<zv::devices::RohrPruefAbschnitt>(schorn);
  EXPECT_FALSE(o.Abschnitt->IstVerbindungsstueck());
  o.Berechne();
  EXPECT_GT(o.K, 0.0);
  EXPECT_GT(o.AlphaInnen, 0.0);
  EXPECT_GT(o.TO, 20.0);
  EXPECT_LT(o.TO, 200.0);
  EXPECT_DOUBLE_EQ(schorn.ZustaendeA[0]->Waermedurchgang.Wert, 0.0);
  o.Fall = 1;
  EXPECT_THROW(o.Berechne(), std::invalid_argument);

  CVerb verb;
  zv::devices::RohrPruefAbschnitt v(verb);
  EXPECT_TRUE(v.IstVerbindungsstueck());
  EXPECT_TRUE(v.Kopie()->IstVerbindungsstueck());
}

}  // namespace
