// The head step of a single-occupancy case: heat transmission and
// inner-wall temperature at the outlet, draught at the flue-gas inlet, and
// the rounded verdicts.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "calc/plant/abgaszustand.h"
#include "calc/results/kopfschritt.h"
#include "calc/results/skopf.h"
#include "calc/results/tests/kopftestdokument.h"

namespace {

using zv::results::EinfachKopfSchritt;

// The state at the outlet of the top chimney section. Wall data as an
// insulated stainless chimney of 150 mm with 25 mm wall:
//   alpha_i = 10 W/(m2 K), 1/Lambda = 0.2 m2 K/W, D_h = 0.15 m, s = 0.025 m,
//   so D_ha = 0.20 m; alpha outside of the section below 23 W/(m2 K), hence
//   alpha_a of the head 23 (no cladding). Ambient temperature at the head
//   T_u = 0 degrees C, dew point 35 + margin 3 -> T_g = 38.0.
CAbgasZustand Zustand(double t, double pVerfuegbar, double pErforderlich) {
  CAbgasZustand s;
  s.Druck.TAustritt = t;
  s.Druck.PVerfuegbar = pVerfuegbar;
  s.Druck.PErforderlich = pErforderlich;
  s.Druck.Alpha = 10.0;
  s.Druck.Waermedurchlasswiderstand = 0.2;
  s.Druck.Dh = 0.15;
  s.Druck.Wangendicke = 0.025;
  s.Druck.AlphaAussen = 23.0;
  s.Druck.Taupunkt = 35.0;
  s.Druck.FsTerm = 3.0;
  s.Druck.W = 1.5;
  s.Druck.W2 = 1.6;
  s.RhoLuft = 1.2;
  return s;
}

struct KopfSchrittTest : ::testing::Test {
  zv::results::test::KopfTestDokument doc;
  CSKopf kopf;
  void SetUp() override {
    doc.zuluft = 4.0;                   // P_B
    kopf.Muendung.Winddruck.Wert = 2.0;  // P_L
  }
};

// Hand calculation of both cases (EN 13384-1, head of the chimney):
//   k = 1 / (1/alpha_i + 1/Lambda + D_h / D_ha / alpha_a)
//     = 1 / (0.1 + 0.2 + 0.15 / 0.20 / 23) = 1 / 0.3326087 = 3.006536 W/(m2 K)
//   T_iob = T - k / alpha_i * (T - T_u)
//     passing case  T = 60: 60 - 0.3006536 * 60 = 41.96078 -> 42.0 >= 38.0
//     failing case  T = 40: 40 - 0.3006536 * 40 = 27.97386 -> 28.0 <  38.0
//   P_Z  = draught sum - P_L            passing 20 - 2 = 18, failing 15 - 2 = 13
//   P_Ze = P_B + required sum           4 + 12 = 16 in both
//   pressure condition P_Z >= P_Ze:     18 >= 16 holds, 13 < 16 fails
//   supply-air condition P_Z >= P_B:    holds in both (18, 13 >= 4)
TEST_F(KopfSchrittTest, DruckUndTemperaturbedingungNachHandrechnung) {
  struct Fall {
    const char* name;
    double t, pv;
    double tiob, pz;
    int druck, temperatur, gesamt;
    const char* fktP;
    const char* fktT;
  } faelle[] = {
      {"erfuellt", 60.0, 20.0, 41.96078, 18.0, 1, 1, 1, "ja", "ja"},
      {"nicht erfuellt", 40.0, 15.0, 27.97386, 13.0, 0, 0, 0, "nein", "nein"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CAbgasZustand* aus = EinfachKopfSchritt(kopf, Zustand(f.t, f.pv, 12.0), 1, -1, 0);
    ASSERT_EQ(kopf.AnzahlErgebnisse(), 1);
    const CErgebnis& e = *kopf.Ergebnisse[0];
    EXPECT_NEAR(e.KWert, 3.006536, 1e-6);
    EXPECT_NEAR(e.Tiob, f.tiob, 1e-5);
    EXPECT_DOUBLE_EQ(e.Tob, f.t);
    EXPECT_DOUBLE_EQ(e.Tg, 38.0);
    EXPECT_DOUBLE_EQ(e.Pz, f.pz);
    EXPECT_DOUBLE_EQ(e.Pze, 16.0);
    EXPECT_DOUBLE_EQ(e.PZuluft, 4.0);
    EXPECT_DOUBLE_EQ(e.TUmgebung, 0.0);
    EXPECT_DOUBLE_EQ(e.RhoLuft, 1.2);
    EXPECT_DOUBLE_EQ(e.Wm, 1.5);
    EXPECT_DOUBLE_EQ(e.Wo, 1.6);
    EXPECT_EQ(e.Erfuellt[BEDINGUNG_DRUCK], f.druck);
    EXPECT_EQ(e.Erfuellt[BEDINGUNG_TEMPERATUR], f.temperatur);
    EXPECT_EQ(e.Erfuellt[BEDINGUNG_ZULUFT], 1);
    EXPECT_EQ(e.GesamtErfuellt, f.gesamt);
    EXPECT_EQ(e.PruefText(0), f.fktP);
    EXPECT_EQ(e.PruefText(1), f.fktT);
    EXPECT_EQ(e.FallBezeichnung, " (VL/Einstellwert)");
    EXPECT_EQ(kopf.EingabeStatus, 1);
    EXPECT_EQ(aus, &kopf.Zustand);
    EXPECT_DOUBLE_EQ(kopf.AlphaAussen.Wert, 23.0);
    EXPECT_EQ(kopf.NachweisErfuellt(), f.gesamt);
  }
}

// Pressures are compared after rounding to 0.01 Pa; equality passes.
TEST_F(KopfSchrittTest, DruckVergleichNachRundung) {
  doc.zuluft = 0.0;
  kopf.Muendung.Winddruck.Wert = 0.0;
  struct {
    double pz, pze;
    int erfuellt;
  } faelle[] = {{10.006, 10.010, 1}, {10.004, 10.008, 0}, {10.0, 10.0, 1}};
  for (const auto& f : faelle) {
    EinfachKopfSchritt(kopf, Zustand(60.0, f.pz, f.pze), 1, -1, 0);
    EXPECT_EQ(kopf.Ergebnisse[0]->Erfuellt[BEDINGUNG_DRUCK], f.erfuellt) << f.pz << " / " << f.pze;
  }
}

// With the transfer mark the heat generator's draught share joins P_Ze:
// surplus P_Z - P_Ze = 18 - 16 = 2; a figure of 3 Pa takes the surplus (2),
// a figure of 1.5 Pa takes 1.5.
TEST_F(KopfSchrittTest, ZuganteilDesWaermeerzeugers) {
  doc.marke = true;
  struct {
    double p, pze;
  } faelle[] = {{3.0, 18.0}, {1.5, 17.5}};
  for (const auto& f : faelle) {
    doc.zugbedarf = f.p;
    EinfachKopfSchritt(kopf, Zustand(60.0, 20.0, 12.0), 1, -1, 0);
    EXPECT_DOUBLE_EQ(kopf.Ergebnisse[0]->Pze, f.pze) << f.p;
    EXPECT_EQ(kopf.Ergebnisse[0]->Erfuellt[BEDINGUNG_DRUCK], 1);
  }
}

TEST_F(KopfSchrittTest, AussenkoeffizientDesKopfes) {
  struct {
    double unten;
    int verkleidung;
    double alpha;
  } faelle[] = {{8.0, 0, 8.0}, {8.1, 0, 23.0}, {8.1, 3, 8.0}, {23.0, 1, 23.0}};
  for (const auto& f : faelle) {
    CAbgasZustand s = Zustand(60.0, 20.0, 12.0);
    s.Druck.AlphaAussen = f.unten;
    kopf.Verkleidung.Wert = f.verkleidung;
    EinfachKopfSchritt(kopf, s, 1, -1, 0);
    EXPECT_DOUBLE_EQ(kopf.AlphaAussen.Wert, f.alpha) << f.unten << " kind " << f.verkleidung;
  }
}

// With an additional insulation R = 0.5 and 0.05 m: D_ha = 0.15 + 2 (0.025 + 0.05) = 0.30,
// k = 1 / (0.1 + 0.2 + 0.5 + 0.15 / 0.30 / 23) = 1 / 0.8217391 = 1.216931.
TEST_F(KopfSchrittTest, ZusaetzlicheWaermedaemmung) {
  kopf.Verkleidung.Wert = VERKLEIDUNG_FREI;
  kopf.Daemmwiderstand.Wert = 0.5;
  kopf.Daemmdicke.Wert = 0.05;
  EinfachKopfSchritt(kopf, Zustand(60.0, 20.0, 12.0), 1, -1, 0);
  EXPECT_NEAR(kopf.Ergebnisse[0]->KWert, 1.216931, 1e-6);
  EXPECT_DOUBLE_EQ(kopf.WdwAnrechenbar.Wert, 0.5);
  EXPECT_DOUBLE_EQ(kopf.Aussendurchmesser.Wert, 0.30);
}

TEST_F(KopfSchrittTest, BegleitfallPrueftNurDenGroesstenZug) {
  // Companion (code 129): calculated without wind pressure; P_Ze is the
  // largest permitted draught and P_Z above it fails only flag 6.
  CAbgasZustand s = Zustand(20.0, 30.0, 12.0);  // T_iob far below T_g
  EinfachKopfSchritt(kopf, s, 129, -1, 0);
  const CErgebnis& e = *kopf.Ergebnisse[0];
  EXPECT_DOUBLE_EQ(e.Pz, 30.0);
  EXPECT_DOUBLE_EQ(e.Pze, 16.0);
  EXPECT_EQ(e.Erfuellt[BEDINGUNG_MAXZUG], 0);
  EXPECT_EQ(e.Erfuellt[BEDINGUNG_DRUCK], 1);
  EXPECT_EQ(e.Erfuellt[BEDINGUNG_TEMPERATUR], 1);
  EXPECT_EQ(e.Erfuellt[BEDINGUNG_ZULUFT], 1);
  EXPECT_EQ(e.GesamtErfuellt, 0);
}

TEST_F(KopfSchrittTest, GrenztemperaturUndAbschnittstemperatur) {
  doc.aufbau.m_Feucht.Wert = 1;  // moisture-insensitive: T_g = 0
  EinfachKopfSchritt(kopf, Zustand(40.0, 20.0, 12.0), 1, -1, 0);
  EXPECT_DOUBLE_EQ(kopf.Ergebnisse[0]->Tg, 0.0);
  EXPECT_EQ(kopf.Ergebnisse[0]->Erfuellt[BEDINGUNG_TEMPERATUR], 1);

  doc.aufbau.m_Feucht.Wert = 0;
  doc.abschnitt = 37.94;  // a section below the head is colder than T_g: 37.9 < 38.0
  EinfachKopfSchritt(kopf, Zustand(60.0, 20.0, 12.0), 1, -1, 0);
  EXPECT_EQ(kopf.Ergebnisse[0]->Erfuellt[BEDINGUNG_TEMPERATUR], 0);
  doc.abschnitt = 37.96;  // rounds to 38.0: equality passes
  EinfachKopfSchritt(kopf, Zustand(60.0, 20.0, 12.0), 1, -1, 0);
  EXPECT_EQ(kopf.Ergebnisse[0]->Erfuellt[BEDINGUNG_TEMPERATUR], 1);
}

TEST_F(KopfSchrittTest, FaelleUndBezeichnung) {
  doc.aufbau.m_Nebenluft.Wert = 1;
  CAbgasZustand nass = Zustand(60.0, 20.0, 12.0);
  nass.Koeffizientenspalte = 2;
  EinfachKopfSchritt(kopf, nass, 1, -1, 0);
  EinfachKopfSchritt(kopf, nass, 1, -1, 0);  // -1 twice: one record
  ASSERT_EQ(kopf.AnzahlErgebnisse(), 1);
  EinfachKopfSchritt(kopf, nass, 10, 1, 0);
  ASSERT_EQ(kopf.AnzahlErgebnisse(), 2);
  EXPECT_EQ(kopf.Ergebnisse[0]->FallBezeichnung, " (VL/Einstellwert, mit Kondensation)");
  EXPECT_EQ(kopf.Ergebnisse[1]->FallBezeichnung, " (TL, mit Kondensation, NL aktiv)");
  EXPECT_EQ(kopf.Ergebnisse[1]->Fallcode, 10);
  // Secondary-air case: P_Z within 0.01 Pa of P_Ze is set to P_Ze.
  EinfachKopfSchritt(kopf, Zustand(60.0, 18.005, 16.0), 9, 1, 0);  // P_Ze = required sum (no P_B)
  EXPECT_DOUBLE_EQ(kopf.Ergebnisse[1]->Pz, kopf.Ergebnisse[1]->Pze);
}

TEST_F(KopfSchrittTest, OhneWanddatenKeinErgebnis) {
  CAbgasZustand s = Zustand(60.0, 20.0, 12.0);
  s.Druck.Alpha = 0.0;
  EXPECT_THROW(EinfachKopfSchritt(kopf, s, 1, -1, 0), std::invalid_argument);
  s = Zustand(60.0, 20.0, 12.0);
  s.Druck.PVerfuegbar = std::nan("");  // would pass "Pz < Pze" unseen
  EXPECT_THROW(EinfachKopfSchritt(kopf, s, 1, -1, 0), std::invalid_argument);
  kopf.AktFall = 5;  // a current case outside the list
  EXPECT_THROW(EinfachKopfSchritt(kopf, Zustand(60.0, 20.0, 12.0), 1, 2, 0), std::invalid_argument);
}

TEST_F(KopfSchrittTest, KopfRuftDenRegistriertenSchritt) {
  CAbgasZustand s = Zustand(60.0, 20.0, 12.0);
  kopf.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  ASSERT_EQ(kopf.AnzahlErgebnisse(), 1);
  EXPECT_DOUBLE_EQ(kopf.Ergebnisse[0]->Pz, 18.0);
}

}  // namespace
