// Basic data: air pressure, ambient temperatures, defaults, copy and file.
#include <gtest/gtest.h>

#include "calc/plant/grunddaten.h"
#include "plant_umfeld.h"
#include "platform/archive/archive.h"

namespace {

using plant_test::PlantTest;
using GrunddatenTest = PlantTest;

TEST_F(GrunddatenTest, AirPressureAndDensityOfTheDefaultSite) {
  CGrunddaten g;
  EXPECT_DOUBLE_EQ(g.m_GeoHoehe.Wert, 325.0);
  EXPECT_DOUBLE_EQ(g.m_RL.Wert, 288.0);
  EXPECT_DOUBLE_EQ(g.m_Aussentemperatur[0].Wert, 15.0);
  g.BerechneLuftdruck();
  // p_L = 97000 exp(-9.81 z / (R_L T)), rho_L = p_L / (R_L T)
  EXPECT_NEAR(g.m_Luftdruck[0].Wert, 93344.1, 0.05);
  EXPECT_NEAR(g.m_Luftdichte[0].Wert, 1.1248, 0.00005);
  EXPECT_DOUBLE_EQ(g.m_pLAktuell, g.m_Luftdruck[0].Wert);
  EXPECT_DOUBLE_EQ(g.Luftdruck(), g.m_pLAktuell);
  g.m_GeoHoehe.Wert = 0.0;
  g.BerechneLuftdruck();
  for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(g.m_Luftdruck[c].Wert, 97000.0);
  g.SetzeBerechnungsfall(2);
  EXPECT_DOUBLE_EQ(g.m_TlAktuell, -15.0);
  g.SetzeBerechnungsfall(7);  // no such case: unchanged
  EXPECT_DOUBLE_EQ(g.m_TlAktuell, -15.0);
}

TEST_F(GrunddatenTest, AmbientTemperaturesBySetAndHeight) {
  CGrunddaten g;
  EXPECT_DOUBLE_EQ(g.GetUmgebungsTemperatur(2, true, 4.0), g.m_Tuo[1].Wert);
  EXPECT_DOUBLE_EQ(g.m_Tuo[1].Wert, 0.0);
  EXPECT_DOUBLE_EQ(g.GetUmgebungsTemperatur(2, true, 6.0), -15.0);
  double warm = 99, kalt = 99, raum = 99, aussen = 99;
  g.GetUmgebungsTemperaturen(5.0, 0, 3, warm, kalt, raum, aussen);
  EXPECT_DOUBLE_EQ(kalt, 0.0);
  EXPECT_DOUBLE_EQ(aussen, 0.0);
  g.m_Tuo[2].Wert = -7.0;
  g.GetUmgebungsTemperaturen(5.01, 0, 3, warm, kalt, raum, aussen);
  EXPECT_DOUBLE_EQ(kalt, -7.0);
  EXPECT_DOUBLE_EQ(aussen, -7.0);
  warm = 42.0;
  g.GetUmgebungsTemperaturen(1.0, 0, 9, warm, kalt, raum, aussen);
  EXPECT_DOUBLE_EQ(warm, 42.0);  // unknown kind: untouched
  g.m_TuuF[1].Wert = -3.0;
  EXPECT_DOUBLE_EQ(g.GetTemperaturFuerBereich(2, 3.0, 2.5, 0, 0, 1), -3.0);
  EXPECT_DOUBLE_EQ(g.GetTemperaturFuerBereich(1, 3.0, 2.5, 0, 0, 1), g.m_Tuu[0].Wert);
  EXPECT_DOUBLE_EQ(g.GetTemperaturFuerBereich(1, 0, 0, 0, 0, 1), 15.0);   // Tub
  EXPECT_DOUBLE_EQ(g.GetTemperaturFuerBereich(1, 0, 0, 1.0, 0, 1), 20.0);  // Tuh
  EXPECT_DOUBLE_EQ(g.GetTemperaturFuerBereich(1, 0, 0, 0, 1.0, 0), 15.0);
}

TEST_F(GrunddatenTest, DefaultSetsTouchOnlyProposals) {
  CGrunddaten g;
  EXPECT_DOUBLE_EQ(g.m_Tul[1].Wert, 15.0);  // each set holds its own defaults
  EXPECT_DOUBLE_EQ(g.m_Tub[2].Wert, 0.0);
  g.m_Tuh[1].Wert = 25.0;
  g.WertGeaendert(&g.m_Tuh[1]);
  EXPECT_EQ(g.m_Tuh[1].Status, 0);
  g.m_Tub[1].Wert = 30.0;  // still a proposal
  g.SetzeVorgabenSatz(2);
  EXPECT_DOUBLE_EQ(g.m_Tuh[1].Wert, 25.0);
  EXPECT_DOUBLE_EQ(g.m_Tub[1].Wert, 15.0);
  g.Vorschlag(&g.m_Tuh[1]);
  EXPECT_DOUBLE_EQ(g.m_Tuh[1].Wert, 20.0);
  EXPECT_EQ(g.m_Tuh[1].Status, 2);
  g.m_Se.Wert = 1.3;
  g.m_Se.Status = 0;
  g.UebernimmKlimawerte();
  EXPECT_DOUBLE_EQ(g.m_Se.Wert, 1.5);
  EXPECT_EQ(g.m_Se.Status, 2);
}

TEST_F(GrunddatenTest, SiteHeightFromTheProject) {
  CGrunddaten g;
  g.UebernimmOrtshoehe(410.0, -99.0);
  EXPECT_DOUBLE_EQ(g.m_GeoHoehe.Wert, 410.0);
  g.UebernimmOrtshoehe(410.0, 520.0);
  EXPECT_DOUBLE_EQ(g.m_GeoHoehe.Wert, 520.0);
  g.m_GeoHoehe.Wert = 100.0;
  g.m_GeoHoehe.Status = 0;
  g.m_Status = 1;
  g.UebernimmOrtshoehe(410.0, 520.0);  // entered and checked: kept
  EXPECT_DOUBLE_EQ(g.m_GeoHoehe.Wert, 100.0);
}

TEST_F(GrunddatenTest, CopyKeepsTheTargetsOwnPressuresOfCases1And2) {
  CGrunddaten a, b;
  a.m_GeoHoehe.Wert = 0.0;
  a.BerechneLuftdruck();
  b.BerechneLuftdruck();
  const double p1 = b.m_Luftdruck[1].Wert, rho0 = b.m_Luftdichte[0].Wert;
  b = a;
  EXPECT_DOUBLE_EQ(b.m_Luftdruck[0].Wert, 97000.0);
  EXPECT_DOUBLE_EQ(b.m_Luftdruck[1].Wert, p1);
  EXPECT_DOUBLE_EQ(b.m_Luftdichte[0].Wert, rho0);
  EXPECT_TRUE(a == b);
  b.m_Tuh[2].Wert = 1.0;
  EXPECT_TRUE(a != b);
}

TEST_F(GrunddatenTest, RangeCheckCountsFaults) {
  CGrunddaten g;
  std::string m;
  EXPECT_EQ(g.PruefeAlleGrenzen(m, nullptr), 0);
  g.m_Se.Wert = 2.0;
  g.m_GeoHoehe.Wert = 6000.0;
  EXPECT_EQ(g.PruefeAlleGrenzen(m, nullptr), 1);
  EXPECT_NE(m.find("Geodätische Höhe von 0.0 bis 5000 m"), std::string::npos) << m;
  EXPECT_NE(m.find("Strömungstechnische Sicherheitszahl"), std::string::npos);
}

TEST_F(GrunddatenTest, FileRoundTripAndVersionGates) {
  CGrunddaten a;
  a.m_GeoHoehe.Wert = 512.0;
  a.m_Tuo[2].Wert = -9.0;
  a.m_Status = 1;
  a.BerechneLuftdruck();
  a.SetzeBerechnungsfall(1);
  zv::archive::ArchiveWriter w;
  a.Serialize(w);
  CGrunddaten b;
  zv::archive::ArchiveReader r(w.data());
  b.Serialize(r, 118);
  EXPECT_TRUE(r.atEnd());
  EXPECT_TRUE(a == b);
  EXPECT_DOUBLE_EQ(b.m_pLAktuell, a.m_pLAktuell);
  EXPECT_DOUBLE_EQ(b.m_Luftdichte[2].Wert, a.m_Luftdichte[2].Wert);

  // Version 54: set 0 in the old short form; sets 1 and 2 on their defaults.
  zv::archive::ArchiveWriter alt;
  auto rec = [&](double x, std::uint16_t st) {
    CWDouble d(x);
    d.Status = st;
    d.Serialize(alt);
  };
  rec(95000.0, 2);  // p_L[0]
  rec(12.0, 0);     // T_L[0]
  rec(1.0, 0);      // T_L[1]
  rec(-4.0, 0);     // Tuo[0]
  rec(1.4, 0);      // S_E
  rec(0.6, 0);      // S_H
  rec(288.0, 2);    // R_L
  rec(0.0, 0);      // scratch
  rec(200.0, 0);    // z
  rec(3.0, 0);      // Tul[0]
  rec(4.0, 0);      // Tuu[0]
  rec(22.0, 0);     // Tuh[0]
  rec(16.0, 0);     // Tub[0]
  rec(1.1, 2);
  rec(1.2, 2);
  alt.u32(2);
  CGrunddaten c;
  c.m_Tul[1].Wert = 77.0;
  zv::archive::ArchiveReader ra(alt.data());
  c.Serialize(ra, 54);
  EXPECT_TRUE(ra.atEnd());
  EXPECT_DOUBLE_EQ(c.m_Tuo[0].Wert, -4.0);
  EXPECT_DOUBLE_EQ(c.m_GeoHoehe.Wert, 200.0);
  EXPECT_DOUBLE_EQ(c.m_Tul[1].Wert, 15.0);
  EXPECT_DOUBLE_EQ(c.m_TuuF[2].Wert, -15.0);
  EXPECT_DOUBLE_EQ(c.m_Aussentemperatur[2].Wert, -15.0);  // before 105: constructor value
  EXPECT_EQ(c.m_Status, 2u);
}

TEST_F(GrunddatenTest, TruncatedRecordIsRefused) {
  CGrunddaten a;
  zv::archive::ArchiveWriter w;
  a.Serialize(w);
  const std::string kurz = w.data().substr(0, w.size() - 10);
  CGrunddaten b;
  zv::archive::ArchiveReader r(kurz);
  EXPECT_THROW(b.Serialize(r, 118), zv::archive::ArchiveError);
}

}  // namespace
