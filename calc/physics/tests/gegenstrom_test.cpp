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

// A slice of the concentric system 80/125 of a 20 kW condensing boiler: flue
// pipe 0.080 m with a PP wall of 2 mm (1/Lambda 0.009 m2 K/W), outer duct
// 0.125 m of 0.6 mm steel, 0.4 m long (one piece), in an 8 m air path. The
// air enters the slice's top from outside at -15 C; the outer duct stands
// in air of -15 C. Hand calculation: fixtures/ringspalt_handrechnung.py,
// which gives (all at the slice's mean temperatures, iterated):
//   A_L = 0.006730 m2, D_hL = 0.04100 m, Re_L = 3862
//   a_i = 10.611, a_L,i = 6.799, a_L,a = 7.889 W/(m2 K)
//   k = 4.1098, k_L = 3.9909 W/(m2 K), K = 0.04153, K_L = 0.06818, r = 1.0819
//   T_o = 47.410 C, T_Le = -12.291 C
//   Q_gas = 25.761 W = Q_air 24.912 W + Q_loss 0.849 W
struct Konzentrisch80 : Ringspalt {
  Konzentrisch80() {
    Laenge = 0.4;
    Dh = 0.080;
    InnenrohrDicke = 0.002;
    DhAussen = 0.084;
    DhS = 0.125;
    Umfang = kPi * Dh;
    UmfangS = kPi * DhS;
    Flaeche = kPi * Dh * Dh / 4;
    Kettensumme = 8.0;
    WanddickeSchacht = 0.0006;
    Waermewiderstand = 0.009;
    WaermewiderstandSchacht = 0.0;
    LuftLaenge = 8.0;
    LuftFlaeche = kPi * (DhS * DhS - DhAussen * DhAussen) / 4;
    LuftDh = 4 * LuftFlaeche / (kPi * (DhS + DhAussen));
    Temp = 50.0;
    Massenstrom1 = 0.00963;
    LuftMassenstrom = 0.0091;
    ZweiPunkt = true;
    LuftOben = {0.0, -15.0};
  }
};

TEST_F(GegenstromTest, ScheibeDesRingspaltsWieVonHand) {
  r.CO2 = 9.0;
  r.BerechneGaskonstante(0, 9.0);
  Konzentrisch80 g;
  ASSERT_TRUE(zv::physics::BerechneGegenstrom(r, g, -15.0, 1.0, true));
  EXPECT_NEAR(r.TempAustritt.Wert, 47.410, 0.02);
  EXPECT_NEAR(r.LuftTempEintritt.Wert, -12.291, 0.02);
  EXPECT_DOUBLE_EQ(r.LuftTempAustritt.Wert, -15.0);  // the air enters where it is given
  EXPECT_NEAR(r.Get(CStoff::AlphaLi), 6.799, 0.01);
  EXPECT_NEAR(r.Waermedurchgang.Wert, 4.1098, 0.002);
  // The heat the flue gas gives off is taken up by the air or lost by the
  // outer duct.
  EXPECT_NEAR(-r.WaermestromAbgas.Wert, 25.761, 0.01 * 25.761);
  EXPECT_NEAR(r.WaermestromLuft.Wert, 24.912, 0.01 * 24.912);
  EXPECT_NEAR(r.WaermestromUmgebung.Wert, 0.849, 0.02 * 0.849);
  EXPECT_NEAR(-r.WaermestromAbgas.Wert, r.WaermestromLuft.Wert + r.WaermestromUmgebung.Wert,
              0.01 * r.WaermestromLuft.Wert);
  // The relation handed down gives the air at the bottom end.
  EXPECT_NEAR(g.LuftUnten.Wert(50.0), r.LuftTempEintritt.Wert, 1e-9);
}

// Marching a long section from its bottom end with a guessed air
// temperature makes an error of the guess grow with the height; the
// two-point solution takes the air where it enters. A part-load flow in 22 m
// of gap, both piece models: the air leaves the top end at the outside air,
// the flue gas cools on its way, every temperature lies between the outside
// air and the flue gas's entry, and the balance of the section closes.
TEST_F(GegenstromTest, LangerAbschnittBeiTeillastStabil) {
  for (bool variante1 : {true, false}) {
    SCOPED_TRACE(variante1 ? "Abschnitte" : "Bilanz");
    CRechnen s = r;
    Konzentrisch80 g;
    g.Variante1 = variante1;
    g.Laenge = g.LuftLaenge = g.Kettensumme = 22.0;
    g.Temp = 35.0;
    g.Massenstrom1 = 0.00242;
    g.LuftMassenstrom = 0.0023;
    ASSERT_TRUE(zv::physics::BerechneGegenstrom(s, g, -15.0, 1.0, true));
    EXPECT_NEAR(s.LuftTempAustritt.Wert, -15.0, 1e-9);
    EXPECT_LT(s.TempAustritt.Wert, 35.0);
    EXPECT_GT(s.TempAustritt.Wert, -15.0);
    EXPECT_GT(s.LuftTempEintritt.Wert, -15.0);
    EXPECT_LT(s.LuftTempEintritt.Wert, 35.0);
    EXPECT_NEAR(-s.WaermestromAbgas.Wert, s.WaermestromLuft.Wert + s.WaermestromUmgebung.Wert,
                0.01 * -s.WaermestromAbgas.Wert);
  }
}

// A coefficient that never settles (the gap's friction factor jumps from
// one round over the ten pieces to the next) keeps the pieces from
// converging: the solution stops at its cap and fails with the
// iteration-limit flag instead of handing on a result.
TEST_F(GegenstromTest, ZweipunktOhneKonvergenzScheitert) {
  struct Springend : Konzentrisch80 {
    mutable int n = 0;
    double LuftReibungszahl(double, double, double rauhigkeit) const override {
      return rauhigkeit > 0.0 ? ((n++ / 10) % 2 ? 0.02 : 0.2) : 0.02;
    }
  } g;
  g.Laenge = 4.0;
  try {
    zv::physics::BerechneGegenstrom(r, g, -15.0, 1.0, true);
    FAIL() << "no error";
  } catch (const CCalcExeption& e) {
    EXPECT_TRUE(e.Flags[2]);
    EXPECT_EQ(e.Modul, "CSchorn(1.1)");
  }
}

}  // namespace
