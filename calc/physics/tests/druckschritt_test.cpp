#include <gtest/gtest.h>

#include "calc/physics/rechnen.h"
#include "calc/physics/zeta.h"
#include "testumgebung.h"

using zv::physics::test::Umgebung;

namespace {

class DruckschrittTest : public ::testing::Test {
 protected:
  Umgebung u;
  CRechnen r{&u.grunddaten};
  CZeta formstuecke;
  Vereinigungsdaten v;
  void SetUp() override {
    v.j1 = 0.03;   // mass flow of the neighbouring section
    v.j2 = 0.01;   // of the joining stream
    v.j3 = 0.04;   // area of the neighbouring section
    v.j4 = 0.02;   // of the joining stream
    v.Winkel = 90;
    v.rhoX = 0.9;
    v.wX = 4.0;
  }
};

TEST_F(DruckschrittTest, VereinigungImDurchgangUndImAbzweig) {
  v.Art = 1;
  r.BerechneVereinigung(v, formstuecke);
  const double zetaD = formstuecke.BerechneDurchgangZeta(-1, 0.02, 0.04, 0.01, 0.03, 90);
  EXPECT_DOUBLE_EQ(r.ZetaVereinigung1.Wert, zetaD);
  EXPECT_DOUBLE_EQ(r.DruckVereinigung1.Wert, zetaD * 0.9 * 0.5 * 16.0);
  EXPECT_EQ(r.DruckVereinigung2.Wert, 0.0);
  v.j2 = 0.0;  // no joining stream
  r.BerechneVereinigung(v, formstuecke);
  EXPECT_EQ(r.ZetaVereinigung1.Wert, 0.0);
  EXPECT_EQ(r.DruckVereinigung1.Wert, 0.0);

  v.j2 = 0.01;
  v.Art = 2;
  CZetaEintrag tee;
  tee.Art = CZeta::Abzweig;
  v.Eintrag = &tee;
  r.BerechneVereinigung(v, formstuecke);
  EXPECT_DOUBLE_EQ(r.ZetaVereinigung2.Wert, formstuecke.BerechneAbzweigZeta(-1, 0.02, 0.04, 0.01, 0.03, 90));
  EXPECT_EQ(r.DruckVereinigung1.Wert, 0.0);
  // Another fitting kind: its own coefficient (kind 7 at 90 degrees: 0.2).
  CZetaEintrag bogen;
  bogen.Art = 7;
  bogen.Anzahl.Wert = 1;
  bogen.Winkel.Wert = 90;
  v.Eintrag = &bogen;
  r.BerechneVereinigung(v, formstuecke);
  EXPECT_DOUBLE_EQ(r.ZetaVereinigung2.Wert, 0.2);
  EXPECT_DOUBLE_EQ(r.DruckVereinigung2.Wert, 0.2 * 7.2);
}

TEST_F(DruckschrittTest, LuftseiteDesRingspalts) {
  r.Set(CStoff::RhoL, 1.1);
  r.Set(CStoff::WL, 2.0);
  r.Set(CStoff::PsiL, 0.03);
  // Single occupancy: velocity change from the end values; entry end faster.
  r.Set(CStoff::Rho1L, 1.2);
  r.Set(CStoff::W1L, 1.0);
  r.Set(CStoff::Rho2L, 1.0);
  r.Set(CStoff::W2L, 2.0);
  v.Art = 0;
  const double pb = r.BerechneLuftseitenDruckRingspalt(v, 1.2, 5.0, 5.0, 0.05, 1.5, false);
  const double ph = (1.2 - 1.1) * 5.0 * 9.81;
  const double pg = 1.0 * 4.0 / 2 - 1.2 * 1.0 / 2;  // 1.4, weighted by 1.2
  const double pr = (5.0 * 0.03 / 0.05 + 1.5) * 1.1 * 4.0 / 2;
  EXPECT_DOUBLE_EQ(r.LuftDruckRuhe.Wert, ph);
  EXPECT_DOUBLE_EQ(r.LuftDruckGeschwindigkeit.Wert, pg);
  EXPECT_DOUBLE_EQ(r.LuftDruckReibung.Wert, pr);
  EXPECT_DOUBLE_EQ(pb, 1.2 * pr + 1.2 * pg + ph);
  EXPECT_DOUBLE_EQ(r.DruckBedarfLuft, pb);
  // A negative velocity term enters unweighted.
  r.Set(CStoff::W2L, 0.5);
  const double pgNeg = 1.0 * 0.25 / 2 - 0.6;
  EXPECT_DOUBLE_EQ(r.BerechneLuftseitenDruckRingspalt(v, 1.2, 5.0, 5.0, 0.05, 1.5, false), 1.2 * pr + pgNeg + ph);

  // Junction of the air path, kind 1 and 2.
  v.a1 = 0.02;
  v.a2 = 0.01;
  v.a3 = 0.01;
  v.a4 = 0.005;
  v.rhoXL = 1.2;
  v.wXL = 3.0;
  v.Art = 1;
  r.BerechneLuftseitenDruckRingspalt(v, 1.2, 5.0, 5.0, 0.05, 1.5, true);
  EXPECT_DOUBLE_EQ(r.LuftZetaVereinigung1.Wert, 0.35 * 0.25);
  EXPECT_DOUBLE_EQ(r.LuftDruckVereinigung1.Wert, 0.35 * 0.25 * 1.2 * 9.0 / 2);
  EXPECT_DOUBLE_EQ(r.LuftDruckGeschwindigkeit.Wert, 1.1 * 4.0 / 2 - 1.2 * 9.0 / 2);  // multiple occupancy
  v.Art = 2;
  r.BerechneLuftseitenDruckRingspalt(v, 1.2, 5.0, 5.0, 0.05, 1.5, true);
  const double q = 2.0, s = 0.5;
  EXPECT_NEAR(r.LuftZetaVereinigung2.Wert,
              (1 - 2 * s * q * std::cos(3.141592654 / 2) + 1.0) * (1 - 0.3 * std::pow(q, 0.27) * std::pow(s, 0.11)),
              1e-12);
  v.a3 = 0.0;
  r.BerechneLuftseitenDruckRingspalt(v, 1.2, 5.0, 5.0, 0.05, 1.5, true);
  EXPECT_EQ(r.LuftDruckVereinigung2.Wert, 0.0);
}

}  // namespace
