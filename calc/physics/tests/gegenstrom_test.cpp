#include <gtest/gtest.h>

#include <cmath>

#include "calc/physics/calc_exeption.h"
#include "calc/physics/gegenstrom.h"
#include "calc/physics/rechnen.h"
#include "testumgebung.h"

using zv::physics::test::Umgebung;

namespace {

constexpr double kPi = 3.141592654;

// A coaxial air-flue section of 4 m: flue pipe 0.13 m (wall 1 mm) in an
// outer duct of 0.2 m.
struct Ringspalt : zv::physics::GegenstromAbschnitt {
  Ringspalt() {
    Laenge = 4.0;
    Dh = 0.13;
    DhAussen = 0.132;
    DhS = 0.2;
    Umfang = kPi * Dh;
    UmfangS = kPi * DhS;
    Flaeche = kPi * Dh * Dh / 4;
    Rauhigkeit = 0.001;
    Kettensumme = 4.0;
    WanddickeSchacht = 0.001;
    Waermewiderstand = 0.001;
    WaermewiderstandSchacht = 0.001;
    LuftLaenge = 4.0;
    LuftFlaeche = kPi * (DhS * DhS - DhAussen * DhAussen) / 4;
    LuftDh = 4 * LuftFlaeche / (kPi * (DhS + DhAussen));
    LuftRauhigkeit = 0.001;
    Temp = 120.0;
    LuftTemp = 10.0;
    Massenstrom1 = 0.01;
    LuftMassenstrom = 0.0095;
    ModulText = "CSchorn(1.1)";
  }
  double LuftReibungszahl(double re, double dh, double rauhigkeit) const override {
    double psi = 0.02;
    for (int i = 0; i < 50; ++i)
      psi = std::pow(1.0 / (-2.0 * std::log10(2.51 / (re * std::sqrt(psi)) + rauhigkeit / 3.71 / dh)), 2);
    return psi;
  }
  void MeldeLuftAustritt(bool serieA, double t) override {
    gemeldet = t;
    gemeldetA = serieA;
  }
  double gemeldet = -999;
  bool gemeldetA = false;
};

class GegenstromTest : public ::testing::Test {
 protected:
  Umgebung u;
  CRechnen r{&u.grunddaten};
  Ringspalt a;
  void SetUp() override {
    r.CO2 = 9.0;
    r.Fc0 = zv::physics::test::kFc[0];
    r.Fc1 = zv::physics::test::kFc[1];
    r.Fc2 = zv::physics::test::kFc[2];
    r.Fc3 = zv::physics::test::kFc[3];
    r.BerechneGaskonstante(0, 9.0);
    r.LuftseitenFaktor.Wert = 1.0;
  }
};

TEST_F(GegenstromTest, BeideModelleTauschenWaermeAus) {
  for (bool variante1 : {true, false}) {
    CRechnen s = r;
    Ringspalt g;
    g.Variante1 = variante1;
    ASSERT_TRUE(zv::physics::BerechneGegenstrom(s, g, 15.0, 1.0, true)) << variante1;
    SCOPED_TRACE(variante1 ? "Abschnitte" : "Bilanz");
    // The gas cools on its way; the air warms towards the flue-gas entry.
    EXPECT_LT(s.TempAustritt.Wert, 120.0);
    EXPECT_GT(s.TempAustritt.Wert, 15.0);
    EXPECT_GT(s.TempMittel.Wert, s.TempAustritt.Wert);
    EXPECT_TRUE(std::isfinite(s.LuftTempMittel.Wert));
    EXPECT_TRUE(std::isfinite(s.TempInnenwandMuendung.Wert));
    EXPECT_EQ(s.LuftMassenstrom, 0.0095);
    EXPECT_GT(s.Get(CStoff::Rho1L), 0.0);
    EXPECT_EQ(g.gemeldet, s.LuftTempAustritt.Wert);
    EXPECT_TRUE(g.gemeldetA);
  }
}

TEST_F(GegenstromTest, ModelleStimmenUeberein) {
  CRechnen s1 = r, s2 = r;
  Ringspalt g1, g2;
  g2.Variante1 = false;
  zv::physics::BerechneGegenstrom(s1, g1, 15.0, 1.0, true);
  zv::physics::BerechneGegenstrom(s2, g2, 15.0, 1.0, true);
  EXPECT_NEAR(s1.TempMittel.Wert, s2.TempMittel.Wert, 3.0);
  EXPECT_NEAR(s1.TempAustritt.Wert, s2.TempAustritt.Wert, 3.0);
  EXPECT_NEAR(s1.LuftTempAustritt.Wert, s2.LuftTempAustritt.Wert, 3.0);
}

TEST_F(GegenstromTest, LuftgeschwindigkeitUntergrenzeJeModell) {
  // Without DinKorrektur: variant 1 takes the air velocity as it is,
  // variant 2 at least 0.5 m/s; neither raises Re_L to 2300.
  for (bool variante1 : {true, false}) {
    CRechnen s = r;
    Ringspalt g;
    g.Variante1 = variante1;
    g.DinKorrektur = false;
    g.LuftMassenstrom = 0.0045;  // about 0.3 m/s in the gap
    g.LuftTemp = 60.0;
    g.Laenge = 1.0;
    g.LuftLaenge = 1.0;
    zv::physics::BerechneGegenstrom(s, g, 15.0, 1.0, true);
    const double wL = s.Get(CStoff::WL);
    ASSERT_LT(wL, 0.5);
    const double reMitW = wL * g.LuftDh * s.Get(CStoff::RhoL) / s.Get(CStoff::EtaL);
    EXPECT_NEAR(s.Get(CStoff::ReL), variante1 ? reMitW : reMitW * 0.5 / wL, 1e-6) << variante1;
    EXPECT_LT(s.Get(CStoff::ReL), 2300.0);
  }
}

TEST_F(GegenstromTest, OhneAbgasstromBleibtAllesUnveraendert) {
  a.Massenstrom1 = 0.0;
  r.TempMittel.Wert = 33.0;
  EXPECT_TRUE(zv::physics::BerechneGegenstrom(r, a, 15.0, 1.0, true));
  EXPECT_EQ(r.TempMittel.Wert, 33.0);
  EXPECT_EQ(a.gemeldet, -999);
}

TEST_F(GegenstromTest, OhneLaengeKeineDivisionDurchNull) {
  a.Laenge = 0.0;
  a.LuftLaenge = 1.0;
  EXPECT_TRUE(zv::physics::BerechneGegenstrom(r, a, 15.0, 1.0, true));
  EXPECT_EQ(r.TempMittel.Wert, 120.0);
  EXPECT_TRUE(std::isfinite(r.LuftTempMittel.Wert));
}

TEST_F(GegenstromTest, UnplausibleTemperaturWirftRechenfehler) {
  a.Temp = 3000.0;
  try {
    zv::physics::BerechneGegenstrom(r, a, 15.0, 1.0, false);
    FAIL() << "no error";
  } catch (const CCalcExeption& e) {
    EXPECT_EQ(e.Modul, "CSchorn(1.1)");
    EXPECT_FALSE(e.Flags[0]);  // series B
    EXPECT_EQ(e.Nummer, 1);    // the first piece
    EXPECT_EQ(e.Werte[2], 3000.0);
  }
}

}  // namespace
