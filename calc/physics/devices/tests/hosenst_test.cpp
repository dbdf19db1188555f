#include "calc/physics/devices/hosenst.h"

#include <gtest/gtest.h>

#include "calc/physics/devices/tests/testumfeld.h"
#include "platform/archive/archive.h"

namespace {

using zv::devices::test::Umfeld;

// The incoming state of the worked example: 20 g/s at 150 degrees C (second
// value set, R = 300 J/(kg K)), 140 degrees C in the first set, area
// 0.02 m2, pressure value 10 Pa, summed pressure term 2 Pa.
CAbgasZustand Eingang() {
  CAbgasZustand s;
  s.Massenstrom = 0.02;
  s.Gas[1].R = 300.0;
  s.Gas[1].t = 150.0;
  s.Gas[0].t = 140.0;
  s.Flaeche = 0.02;
  s.Druck.PErforderlich = 10.0;
  s.Druck.PLuft = 2.0;
  return s;
}

struct HosenTest : ::testing::Test {
  Umfeld umfeld;
  CHosenSt h;
  CAbgasZustand s = Eingang();
  void SetUp() override { h.Aufbau = &umfeld.aufbau; }
};

// Hand calculation (p_L = 100000 Pa, S_E = 1.5), outlet d = 0.2 m:
//   A_out = pi 0.2^2 / 4 = 0.0314159 m2, D_h,out = 0.200
//   rho = 100000 / (300 * 423.15) = 0.787743 kg/m3
//   w = 0.02 / 0.02 / rho = 1.269450 m/s
//   r = 0.5 * 0.02 / A_out = 0.31831 -> zeta between (0.2, 0.7) and (0.4, 0.4)
//     = 0.7 - 0.11831 * 1.5 = 0.52254 -> 0.52
//   P_r = 0.52 * 1.5 * rho * w^2 / 2 = 0.39 / rho = 0.495086 Pa
//   row pressure = 10 + 0.495086 - 2 = 8.495086; handed on 10.495086
TEST_F(HosenTest, HalvesTheFlowAndAddsTheChangeLoss) {
  h.SetzeFolgeFlaeche(3.141592654 * 0.2 * 0.2 / 4.0);
  CAbgasZustand* aus = h.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  ASSERT_EQ(aus, &h.Zustand);
  ASSERT_EQ(h.Ergebnisse.size(), 1u);
  const CHosenErgebnis& z = *h.Ergebnisse[0];
  EXPECT_DOUBLE_EQ(z.Massenstrom, 0.01);
  EXPECT_DOUBLE_EQ(z.Temperatur, 150.0);
  EXPECT_DOUBLE_EQ(z.Temperatur2, 140.0);
  EXPECT_NEAR(z.Dichte, 0.787743, 1e-6);
  EXPECT_NEAR(z.Geschwindigkeit, 1.269450, 1e-6);
  EXPECT_DOUBLE_EQ(h.UebergangZeta.Wert, 0.52);
  EXPECT_NEAR(z.Verlust, 0.495086, 1e-6);
  EXPECT_NEAR(z.Druck, 8.495086, 1e-6);
  EXPECT_DOUBLE_EQ(h.AustrittDh.Wert, 0.2);
  EXPECT_DOUBLE_EQ(aus->MassenstromGesamt(), 0.01);
  EXPECT_DOUBLE_EQ(aus->Flaeche, 3.141592654 * 0.2 * 0.2 / 4.0);
  EXPECT_NEAR(aus->Druck.PErforderlich, 10.495086, 1e-6);
  EXPECT_DOUBLE_EQ(aus->Druck.PLuft, 2.0);
  EXPECT_DOUBLE_EQ(aus->Druck.Dh, 0.2);  // the outlet's hydraulic diameter goes upstream with the state
}

TEST_F(HosenTest, NoLossWhenHalfTheInletIsNotSmaller) {
  h.UebergangZeta.Wert = 0.77;
  h.SetzeFolgeFlaeche(0.01);  // 0.5 * 0.02 is not below 0.01
  h.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  EXPECT_DOUBLE_EQ(h.Ergebnisse[0]->Verlust, 0.0);
  EXPECT_DOUBLE_EQ(h.UebergangZeta.Wert, 0.77);
  EXPECT_DOUBLE_EQ(h.Zustand.Druck.PErforderlich, 10.0);
}

TEST_F(HosenTest, CaseRows) {
  h.SetzeFolgeFlaeche(0.03);
  h.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  EXPECT_EQ(h.Ergebnisse.size(), 1u);
  for (int k = 0; k < 3; ++k) h.BerechneModul(&s, 1, k, nullptr, 0);
  EXPECT_EQ(h.Ergebnisse.size(), 3u);
  EXPECT_EQ(h.LetzterFall, 2);
  // A jump of two cases still leaves a row for every case.
  h.BerechneModul(&s, 1, 5, nullptr, 0);
  EXPECT_EQ(h.Ergebnisse.size(), 6u);
  EXPECT_EQ(h.LetzterFall, 5);
  // An earlier case index fills its own row, not the newest one.
  CAbgasZustand anders = s;
  anders.Massenstrom = 0.04;
  h.BerechneModul(&anders, 1, 1, nullptr, 0);
  EXPECT_DOUBLE_EQ(h.Ergebnisse[1]->Massenstrom, 0.02);
  EXPECT_DOUBLE_EQ(h.Ergebnisse[5]->Massenstrom, 0.01);
}

TEST_F(HosenTest, DropAndKeepTheNewestRow) {
  h.SetzeFolgeFlaeche(0.03);
  for (int k = 0; k < 3; ++k) {
    CAbgasZustand z = s;
    z.Massenstrom = 0.01 * (k + 1);
    h.BerechneModul(&z, 1, k == 0 ? 0xFFFF : k, nullptr, 0);
  }
  h.UebernehmeAlsFall(0);  // the newest row (case 2) becomes case 0
  ASSERT_EQ(h.Ergebnisse.size(), 2u);
  EXPECT_EQ(h.LetzterFall, 1);
  EXPECT_DOUBLE_EQ(h.Ergebnisse[0]->Massenstrom, 0.015);
  // Keeping the newest row as its own case keeps it.
  h.UebernehmeAlsFall(1);
  ASSERT_EQ(h.Ergebnisse.size(), 2u);
  EXPECT_DOUBLE_EQ(h.Ergebnisse[1]->Massenstrom, 0.01);
  h.VerwerfeLetztenFall();
  EXPECT_EQ(h.Ergebnisse.size(), 1u);
  EXPECT_EQ(h.LetzterFall, 0);
  EXPECT_THROW(h.UebernehmeAlsFall(-1), std::invalid_argument);
}

TEST_F(HosenTest, Listing) {
  h.SetzeFolgeFlaeche(3.141592654 * 0.2 * 0.2 / 4.0);
  h.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  h.Ergebnisse[0]->Druck = 12.34;
  std::vector<std::vector<std::string>> zeilen;
  int pos = 0;
  std::string n, w, e;
  while (h.GetAnzeigeZeile(pos, n, w, e, 0, false) != 0) zeilen.push_back({n, w, e});
  ASSERT_EQ(zeilen.size(), 7u);
  EXPECT_EQ(zeilen[0], (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(zeilen[1], (std::vector<std::string>{"m", "10.00", "g/s"}));
  EXPECT_EQ(zeilen[4], (std::vector<std::string>{"Pw", "12.34", "Pa"}));
  EXPECT_EQ(zeilen[5], (std::vector<std::string>{"Dhw", "0.20", "m"}));
  EXPECT_EQ(zeilen[6], (std::vector<std::string>{"Pr", "0.50", "Pa"}));

  umfeld.aufbau.ueberdruck = 1;
  DezimalTrenner = ",";
  pos = 4;
  ASSERT_EQ(h.GetAnzeigeZeile(pos, n, w, e, 0, false), 1);
  EXPECT_EQ(n, "Pwo");
  EXPECT_EQ(w, "-12,34");
  pos = 0;
  EXPECT_EQ(h.GetAnzeigeZeile(pos, n, w, e, 1, false), 0);  // no row for case 1
  EXPECT_EQ(h.GetAnzeigeZeile(pos, n, w, e, 0, true), 0);
}

TEST_F(HosenTest, StoredFormRoundTrips) {
  h.SetzeFolgeFlaeche(0.03);
  h.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  h.BerechneModul(&s, 1, 1, nullptr, 0);
  zv::archive::ArchiveWriter w;
  h.Serialize(w);
  CHosenSt g;
  zv::archive::ArchiveReader r(w.data());
  g.Serialize(r, DATEI_VERSION_AKTUELL);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(g.LetzterFall, 1);
  ASSERT_EQ(g.Ergebnisse.size(), 2u);
  EXPECT_DOUBLE_EQ(g.Ergebnisse[1]->Druck, h.Ergebnisse[1]->Druck);
  EXPECT_DOUBLE_EQ(g.AustrittFlaeche.Wert, 0.03);
  EXPECT_DOUBLE_EQ(g.UebergangZeta.Wert, h.UebergangZeta.Wert);

  // No rows: newest index -1.
  CHosenSt leer;
  zv::archive::ArchiveWriter w2;
  leer.Serialize(w2);
  zv::archive::ArchiveReader r2(w2.data());
  g.Serialize(r2, DATEI_VERSION_AKTUELL);
  EXPECT_TRUE(g.Ergebnisse.empty());
  EXPECT_EQ(g.LetzterFall, -1);
}

TEST_F(HosenTest, DamagedIndexLoadsNothing) {
  zv::archive::ArchiveWriter w;
  CWDouble wert;
  for (int i = 0; i < 4; ++i) wert.Serialize(w);
  w.i32(1000000);  // a million rows announced, none present
  h.SetzeFolgeFlaeche(0.03);
  h.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  zv::archive::ArchiveReader r(w.data());
  EXPECT_THROW(h.Serialize(r, DATEI_VERSION_AKTUELL), zv::archive::ArchiveError);
  EXPECT_EQ(h.Ergebnisse.size(), 1u);
  EXPECT_EQ(h.LetzterFall, 0);
}

TEST_F(HosenTest, CopyTakesRowsAndKind) {
  h.SetzeFolgeFlaeche(0.03);
  h.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  CHosenSt k;
  k = h;
  ASSERT_EQ(k.Ergebnisse.size(), 1u);
  EXPECT_NE(k.Ergebnisse[0].get(), h.Ergebnisse[0].get());
  EXPECT_EQ(k.Aufbau, h.Aufbau);
  EXPECT_EQ(k.GetModulTyp(), -1);
  EXPECT_STREQ(k.KlassenName(), "CHosenSt");
}

}  // namespace
