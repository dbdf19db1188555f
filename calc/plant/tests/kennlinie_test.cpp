// Characteristic curves and the steam-boiler mass-flow calculator.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/plant/kennlinie.h"
#include "calc/plant/massenstromrechner.h"
#include "kwxlib/core/kwxfunc.h"
#include "plant_umfeld.h"
#include "platform/archive/archive.h"

namespace {

using plant_test::PlantTest;
using KennlinieTest = PlantTest;

TEST_F(KennlinieTest, KindMinusOneKeepsEverything) {
  CWRZKennlinie k;
  EXPECT_EQ(k.m_Art, -1);
  k.m_Satz[1].m_Wert[8].Wert = 7.0;
  k.SetzeStandardKoeffizienten();
  EXPECT_DOUBLE_EQ(k.m_Satz[1].m_Wert[8].Wert, 7.0);
  EXPECT_DOUBLE_EQ(k.GetKurvenwert(6, 1.0, 1.0), 0.0);
}

TEST_F(KennlinieTest, KindTwoCurvesAtTheReferencePoint) {
  CWRZKennlinie k;
  k.m_Satz[1].m_Parameter[1] = 999.0;
  k.ArtWert()->Wert = 2;
  ASSERT_EQ(k.WertGeaendert(k.ArtWert()), 1);
  EXPECT_DOUBLE_EQ(k.m_Satz[1].m_Parameter[1], 130.0);  // overwritten by the kind's default
  // Tw = 20 + 110 (x/xRef)^-1 with persistence, 15 + 115 (x/xRef)^-1 without.
  EXPECT_DOUBLE_EQ(k.GetKurvenwert(0x10003, 0.01, 0.01), 130.0);
  EXPECT_DOUBLE_EQ(k.GetKurvenwert(3, 0.01, 0.005), 245.0);
  EXPECT_DOUBLE_EQ(k.GetKurvenwert(0x10003, 0.01, 0.005), 240.0);
  EXPECT_DOUBLE_EQ(k.GetKurvenwert(0, 0.01, 0.01), 3.1);
  EXPECT_DOUBLE_EQ(k.GetKurvenwert(8, 0.01, 0.02), 14.4);  // out of operation: 3.6 r^2
  EXPECT_DOUBLE_EQ(k.GetStandardwert(0), 3.1);
  EXPECT_DOUBLE_EQ(k.GetStandardwert(3), 130.0);
  EXPECT_DOUBLE_EQ(k.GetStandardwert(9), 0.0);
}

TEST_F(KennlinieTest, KindThreeClosedApplianceAndInOperation) {
  CWRZKennlinieFaktoren f;
  f.SetzeArt(3, 0, true);
  f.SetzeParameter(0, -1.0);
  EXPECT_DOUBLE_EQ(f.m_Wert[8].Wert, 1000000.0);
  EXPECT_DOUBLE_EQ(f.GetWert(0, 1.0, 0.5), 250000.0);
  CWRZKennlinieFaktoren an;
  an.SetzeArt(3, 1, true);
  EXPECT_DOUBLE_EQ(an.GetWert(0, 1.0, 1.0), 0.0);    // -50 + 50 r^2
  EXPECT_DOUBLE_EQ(an.GetWert(0, 1.0, 2.0), 150.0);
}

TEST_F(KennlinieTest, ParametersFromTheOperatingValues) {
  CWRZKennlinie k;
  k.m_Art = 1;
  k.SetzeStandardKoeffizienten();
  k.BerechneKoeffizienten(0, 12.0);
  EXPECT_DOUBLE_EQ(k.m_Satz[1].m_Wert[8].Wert, 12.0);
  EXPECT_DOUBLE_EQ(k.m_Satz[0].m_Parameter[0], 13.5);  // negative-pressure plant: the default
  k.BerechneKoeffizienten(3, 180.0);
  EXPECT_DOUBLE_EQ(k.GetKurvenwert(3, 1.0, 1.0), 180.0);
  k.BerechneKoeffizienten(6, 25.0);
  for (const auto& s : k.m_Satz) EXPECT_DOUBLE_EQ(s.m_Parameter[2], 25.0);
}

TEST_F(KennlinieTest, FileRoundTripAndStatusGate) {
  CWRZKennlinie k;
  k.m_Art = 2;
  k.m_Herkunft = (3u << 16) | 1u;
  k.SetzeStandardKoeffizienten();
  k.m_Status = 1;
  zv::archive::ArchiveWriter w;
  k.Serialize(w);
  CWRZKennlinie b;
  zv::archive::ArchiveReader r(w.data());
  b.Serialize(r, 59);
  EXPECT_TRUE(r.atEnd());
  EXPECT_TRUE(b == k);
  EXPECT_EQ(b.m_Status, 1u);
  const std::string ohneStatus = w.data().substr(0, w.size() - 4);
  CWRZKennlinie c;
  zv::archive::ArchiveReader r2(ohneStatus);
  c.Serialize(r2, 58);
  EXPECT_TRUE(r2.atEnd());
  EXPECT_EQ(c.m_Status, 0u);
}

TEST_F(KennlinieTest, SteamTableLookUp) {
  CCalcMassenstrom c;
  c.m_Dampftemperatur.Wert = 100.0;
  ASSERT_TRUE(c.DampfWerte());
  EXPECT_DOUBLE_EQ(c.m_DampfWaermeinhalt.Wert, 2676.0);
  EXPECT_DOUBLE_EQ(c.m_DampfDruck.Wert, 1.0133);
  c.m_Dampftemperatur.Wert = 105.0;
  ASSERT_TRUE(c.DampfWerte());
  EXPECT_NEAR(c.m_DampfDruck.Wert, 1.223, 0.001);
  // 310 °C is inside the input range: the table's last row.
  c.m_Dampftemperatur.Wert = 310.0;
  ASSERT_TRUE(c.DampfWerte());
  EXPECT_DOUBLE_EQ(c.m_DampfDruck.Wert, 98.7);
  c.m_DampfDruck.Wert = 5.0;
  for (double t : {59.0, 310.5}) {
    c.m_Dampftemperatur.Wert = t;
    EXPECT_FALSE(c.DampfWerte()) << t;
    EXPECT_DOUBLE_EQ(c.m_DampfDruck.Wert, 5.0);
  }
  for (int i = 0; i + 1 < kWasserdampfZeilen; ++i) {  // monotonic columns
    EXPECT_LT(g_Wasserdampftafel[i].T, g_Wasserdampftafel[i + 1].T);
    EXPECT_LT(g_Wasserdampftafel[i].p, g_Wasserdampftafel[i + 1].p);
    EXPECT_GT(g_Wasserdampftafel[i].vDampf, g_Wasserdampftafel[i + 1].vDampf);
    EXPECT_LT(g_Wasserdampftafel[i].hWasser, g_Wasserdampftafel[i + 1].hWasser);
    EXPECT_NEAR(g_Wasserdampftafel[i].r, g_Wasserdampftafel[i].hDampf - g_Wasserdampftafel[i].hWasser, 0.3);
  }
}

// Saturation pressure of water in bar after the IAPWS-IF97 saturation-
// pressure equation; the check values of the formulation (300, 500, 600 K)
// pin the coefficients.
double SaettigungsdruckIF97(double tKelvin) {
  const double n[] = {0.0,
                      0.11670521452767e4,
                      -0.72421316703206e6,
                      -0.17073846940092e2,
                      0.12020824702470e5,
                      -0.32325550322333e7,
                      0.14915108613530e2,
                      -0.48232657361591e4,
                      0.40511340542057e6,
                      -0.23855557567849,
                      0.65017534844798e3};
  const double th = tKelvin + n[9] / (tKelvin - n[10]);
  const double a = th * th + n[1] * th + n[2];
  const double b = n[3] * th * th + n[4] * th + n[5];
  const double c = n[6] * th * th + n[7] * th + n[8];
  return std::pow(2.0 * c / (-b + std::sqrt(b * b - 4.0 * a * c)), 4.0) * 10.0;
}

TEST_F(KennlinieTest, SteamTableFollowsTheSaturationLine) {
  EXPECT_NEAR(SaettigungsdruckIF97(300.0), 0.353658941e-1, 1e-9);
  EXPECT_NEAR(SaettigungsdruckIF97(500.0), 0.263889776e2, 1e-6);
  EXPECT_NEAR(SaettigungsdruckIF97(600.0), 0.123443146e3, 1e-5);
  for (const WasserdampfZeile& z : g_Wasserdampftafel) {
    SCOPED_TRACE(z.T);
    // The rows at 60, 100 and 310 °C keep the program's own figures.
    if (z.T != 60 && z.T != 100 && z.T != 310) {
      const double p = SaettigungsdruckIF97(z.T + 273.15);
      EXPECT_NEAR(z.p, p, p < 10.0 ? 0.00005 : 0.0005);
    }
    EXPECT_NEAR(z.rhoDampf * z.vDampf, 1.0, 0.002);  // density and volume of one row agree
    EXPECT_GT(z.vWasser, 1.0);                       // dm3/kg, not m3/kg
    EXPECT_LT(z.vWasser, 1.5);
  }
}

TEST_F(KennlinieTest, SteamBoilerValues) {
  CCalcMassenstrom c;
  c.m_Dampfmenge.Wert = 1000.0;       // kg/h
  c.m_Dampftemperatur.Wert = 180.0;   // h'' = 2777.2
  c.m_Speisewassertemperatur.Wert = 100.0;  // h' = 419.06
  c.m_Wirkungsgrad.Wert = 90.0;
  c.m_Heizwert.Wert = 11.86;
  c.m_Abgastemperatur.Wert = 180.0;
  c.WertGeaendert(&c.m_Dampfmenge);
  // B = (2777.2 - 419.06) * 1000 * 100 / (11.86 * 3600) / 90
  const double b = (2777.2 - 419.06) * 1000.0 * 100.0 / (11.86 * 3600.0) / 90.0;
  EXPECT_DOUBLE_EQ(c.m_Brennstoffmenge.Wert, Runden(b, 10.0));
  EXPECT_DOUBLE_EQ(c.m_Nennleistung.Wert, Runden(b * 11.86 * 90.0 / 100.0, 10.0));
  EXPECT_DOUBLE_EQ(c.m_LuftmengeStoech.Wert, Runden(0.936 * 11.86, 100.0));
  EXPECT_DOUBLE_EQ(c.m_Normvolumenstrom.Wert, Runden(1.2 * 0.936 * 11.86 * b, 10.0));

  // Efficiency 0: outputs stay, the volume flows follow the old fuel amount.
  const double leistung = c.m_Nennleistung.Wert;
  c.m_Wirkungsgrad.Wert = 0.0;
  c.m_Luftueberschuss.Wert = 1.5;
  c.WertGeaendert(&c.m_Wirkungsgrad);
  EXPECT_DOUBLE_EQ(c.m_Nennleistung.Wert, leistung);
  EXPECT_DOUBLE_EQ(c.m_Normvolumenstrom.Wert,
                   Runden(1.5 * c.m_LuftmengeStoech.Wert * c.m_Brennstoffmenge.Wert, 10.0));

  CCalcMassenstrom d = c;
  EXPECT_TRUE(d == c);
  zv::archive::ArchiveWriter w;
  c.Serialize(w);
  CCalcMassenstrom e;
  zv::archive::ArchiveReader r(w.data());
  e.Serialize(r);
  EXPECT_TRUE(r.atEnd());
  EXPECT_TRUE(e == c);
  EXPECT_DOUBLE_EQ(e.m_Verdampfungswaerme.Wert, c.m_Verdampfungswaerme.Wert);
}

}  // namespace
