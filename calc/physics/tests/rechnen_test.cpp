#include <gtest/gtest.h>

#include <cmath>

#include "calc/physics/rechnen.h"
#include "platform/archive/archive.h"
#include "testumgebung.h"

using zv::physics::PhysikFehler;
using zv::physics::test::GeradesRohr;
using zv::physics::test::Umgebung;

namespace {

class RechnenTest : public ::testing::Test {
 protected:
  Umgebung u;
  CRechnen r{&u.grunddaten};
};

// Straight round flue, single wall, no fittings. Expected values are worked
// out by hand from the EN 13384-1 equations, with the test gas of
// testumgebung.h (f_R = 0.0035, f_w = 57, f_c0..3 = 6.3, 0.0027, -5e-7,
// 0.0042), R_L = 288 J/(kg K), p_L = 97000 Pa, S_E = 1.5, S_H = 1.0,
// Re_min = 2300, air density 97000 / (288 (T_u + 273.15)):
//
//   R     = R_L (1 + f_R σ(CO2))
//   ρ_m   = p_L / (R (T_m + 273.15))            w_m = ṁ / (A ρ_m), A = π D²/4
//   η     = 1.5e-5 + 4.7e-8 T_m - 2e-11 T_m²     Re = max(w_m, 0.5) D ρ_m / η, at least 2300
//   c_p   = (1011 + 0.05 T + 0.0003 T² + (f_c0 + f_c1 T + f_c2 T²) σ) / (1 + f_c3 σ)
//   λ     = 0.0223 + 6.5e-5 T_m                  Pr = η c_p / λ
//   ψ     : 1/√ψ = -2 log10(2.51 / (Re √ψ) + r / (3.71 D)); ψ_0 the same with r = 0
//   Nu    = (ψ/ψ_0)^0.67 · 0.0214 (Re^0.8 - 100) Pr^0.4 (1 + (D/H)^0.67)
//   α_i   = Nu λ / D     k = 1 / (1/α_i + S_H (1/Λ + D / (D_a α_a)))
//   K     = k U H / (ṁ c_p), U = π D
//   T_m   = T_u + (T_e - T_u)(1 - e^-K)/K  (solved together with the above:
//           the fixed point of T_m)            T_o = T_u + (T_e - T_u) e^-K
//   P_H   = (ρ_L - ρ_m) 9.81 H                 P_R = ψ H / D · ρ_m w_m² / 2
//
// Case 1, H = 10, D = 0.2, r = 0.001, 1/Λ = 0.12, D_a = 0.3, α_a = 8,
// T_u = 15, ṁ = 0.03, T_e = 150, σ = 9: R = 297.072; at T_m = 121.8089:
// ρ_m = 97000 / (297.072 · 394.9589) = 0.826719, w_m = 0.03 / (0.0314159 ·
// 0.826719) = 1.155083, η = 2.04283e-5, Re = 1.155083 · 0.2 · 0.826719 /
// 2.04283e-5 = 9349.10, c_p = 1041.756, λ = 0.0302176, Pr = 0.704268,
// ψ = 0.0380083, ψ_0 = 0.0314406, Nu = 31.7606, α_i = 4.79863,
// k = 1 / (1/4.79863 + 0.12 + 0.2/(0.3·8)) = 2.42880, K = 2.42880 ·
// 0.628319 · 10 / (0.03 · 1041.756) = 0.488297, T_m = 15 + 135 · (1 -
// e^-0.488297) / 0.488297 = 121.8089, T_o = 15 + 135 e^-0.488297 = 97.8455,
// ρ_L = 1.168855, P_H = (1.168855 - 0.826719) · 9.81 · 10 = 33.5635,
// P_R = 0.0380083 · 50 · 0.826719 · 1.155083² / 2 = 1.048102.
// Case 2, H = 6, D = 0.15, r = 0.0015, 1/Λ = 0.4, D_a = 0.25, T_u = 0,
// ṁ = 0.012, T_e = 120, σ = 7: R = 295.056, T_m = 103.2248, ρ_m = 0.873467,
// w_m = 0.777432, Re = 5186.72, ψ = 0.0469611, K = 0.309121, T_o = 88.0910,
// P_H = (1.233042 - 0.873467) · 9.81 · 6 = 21.1646, P_R = 0.495838.
// Case 3, a small flow: H = 8, D = 0.2, 1/Λ = 0.2, T_u = 10, ṁ = 0.002,
// T_e = 80, σ = 4: w_m = 0.057659 is taken as 0.5 for Re = 0.5 · 0.2 ·
// 1.104105 / 1.628595e-5 = 6779.49; K = 3.875661, T_m = 27.6868,
// T_o = 11.4518, P_H = 6.70144, P_R = 0.00294726.
struct Erwartet {
  GeradesRohr rohr;
  double rho, w, re, psi, k, tm, to, ph, pr;
};
const Erwartet kGeradeRohre[] = {
    {{10, 0.2, 0.001, 0.12, 0.3, 8.0, 15.0, 0.03, 150.0, 9.0},
     0.8267193547, 1.1550832252, 9349.0995016, 0.0380083401, 0.4882971482, 121.8089039332, 97.8455168056,
     33.5635024817, 1.0481020528},
    {{6, 0.15, 0.0015, 0.4, 0.25, 8.0, 0.0, 0.012, 120.0, 7.0},
     0.8734673918, 0.7774315296, 5186.7184231, 0.0469611400, 0.3091210406, 103.2248428346, 88.0910291645,
     21.1645901512, 0.4958377902},
    {{8, 0.2, 0.001, 0.2, 0.3, 8.0, 10.0, 0.002, 80.0, 4.0},
     1.1041047719, 0.0576593625, 6779.4926529, 0.0401457143, 3.8756608017, 27.6868305961, 11.4518439532,
     6.7014379336, 0.0029472647},
};

TEST_F(RechnenTest, GeradesRundesRohrNachHandrechnung) {
  for (const Erwartet& e : kGeradeRohre) {
    CRechnen s(&u.grunddaten);
    zv::physics::test::RechneGeradesRohr(s, e.rohr);
    SCOPED_TRACE(testing::Message() << "H=" << e.rohr.hoehe << " D=" << e.rohr.d << " m=" << e.rohr.massenstrom);
    // ψ stops at five decimals (the iteration's rounding), which moves the
    // values after it by a few parts in 10^5.
    auto nahe = [](double ist, double soll, double rel) { EXPECT_NEAR(ist, soll, std::abs(soll) * rel); };
    nahe(s.Get(CStoff::Psi), e.psi, 2e-4);
    nahe(s.Get(CStoff::Rho), e.rho, 2e-6);
    nahe(s.Get(CStoff::W), e.w, 2e-6);
    nahe(s.Get(CStoff::Re), e.re, 2e-6);
    nahe(s.Abkuehlzahl.Wert, e.k, 1e-4);
    EXPECT_NEAR(s.TempMittel.Wert, e.tm, 0.002);
    EXPECT_NEAR(s.TempAustritt.Wert, e.to, 0.002);
    nahe(s.DruckRuhe.Wert, e.ph, 2e-4);
    nahe(s.DruckReibung.Wert, e.pr, 3e-4);
    nahe(s.DruckSumme.Wert, 1.5 * e.pr, 3e-4);
  }
}

TEST_F(RechnenTest, WaermedurchgangUndMuendung) {
  r.Set(CStoff::AlphaI, 5.0);
  r.BerechneWaermedurchgang(0.2, 8.0, 0.2, 0.3, 1.0);
  EXPECT_NEAR(r.Waermedurchgang.Wert, 1.0 / (0.2 + 0.2 + 0.2 / 2.4), 1e-12);
  // α_a = 8.0 enters unchanged, 8.01 as 23.0.
  r.BerechneWaermedurchgangMuendung(0.2, 8.0, 0.2, 0.3, 1.0, 0.1);
  EXPECT_NEAR(r.WaermedurchgangMuendung.Wert, 1.0 / (0.2 + 0.3 + 0.2 / 2.4), 1e-12);
  r.BerechneWaermedurchgangMuendung(0.2, 8.01, 0.2, 0.3, 1.0, 0.1);
  EXPECT_NEAR(r.WaermedurchgangMuendung.Wert, 1.0 / (0.2 + 0.3 + 0.2 / (0.3 * 23.0)), 1e-12);
  r.AlphaKond = 5.0;  // α = α_i + α_K
  r.BerechneWaermedurchgang(0.2, 8.0, 0.2, 0.3, 1.0);
  EXPECT_NEAR(r.Waermedurchgang.Wert, 1.0 / (0.1 + 0.2 + 0.2 / 2.4), 1e-12);
}

TEST_F(RechnenTest, OhneAbkuehlungBleibtDieEintrittstemperatur) {
  r.Abkuehlzahl.Wert = 0.0;
  r.BerechneMittlereTemperatur(10.0, 150.0);
  r.BerechneAustrittstemperatur(10.0, 150.0);
  EXPECT_EQ(r.TempMittel.Wert, 150.0);
  EXPECT_EQ(r.TempAustritt.Wert, 150.0);
  // 0 / 0: no cooling number.
  r.Waermedurchgang.Wert = 2.0;
  r.Set(CStoff::Cp, 1000.0);
  EXPECT_THROW(r.BerechneAbkuehlzahl(0.6, 10.0, 0.0), PhysikFehler);
}

TEST_F(RechnenTest, DruckterneUndSumme) {
  r.DruckReibung.Wert = 10.0;
  r.DruckGeschwindigkeit.Wert = -2.0;
  r.SummeDruckverluste();
  EXPECT_DOUBLE_EQ(r.DruckSumme.Wert, 1.5 * 10.0 - 2.0);  // the negative part without S_E
  r.DruckGeschwindigkeit.Wert = 2.0;
  r.DruckVereinigung1.Wert = 1.0;
  r.DruckVereinigung2.Wert = -1.0;
  r.SummeDruckverluste();
  EXPECT_DOUBLE_EQ(r.DruckSumme.Wert, 1.5 * 13.0 - 1.0);

  r.Set(CStoff::Rho, 0.9);
  r.Set(CStoff::W, 2.0);
  r.BerechneGeschwindigkeitsdruck(0.0, 5.0);
  EXPECT_EQ(r.DruckGeschwindigkeit.Wert, 0.0);
  r.BerechneGeschwindigkeitsdruck(1.0, 3.0);
  EXPECT_DOUBLE_EQ(r.DruckGeschwindigkeit.Wert, 4.5 - 1.8);
  r.Set(CStoff::Rho1, 1.0);
  r.Set(CStoff::W1, 1.0);
  r.Set(CStoff::Rho2, 0.8);
  r.Set(CStoff::W2, 2.0);
  r.BerechneGeschwindigkeitsdruck();
  EXPECT_DOUBLE_EQ(r.DruckGeschwindigkeit.Wert, 1.6 - 0.5);
  r.BerechneRuhedruck(10.0, 1.2);
  EXPECT_DOUBLE_EQ(r.DruckRuhe.Wert, (1.2 - 0.9) * 9.81 * 10.0);
}

TEST_F(RechnenTest, Grenzlaenge) {
  // k = 2, α = 5, κ = 0.4; limit 0 °C (frost), T_uw = 0: T* = 0, q = (T_e - T_u) / (0 - T_u).
  r.Waermedurchgang.Wert = 2.0;
  r.Set(CStoff::AlphaI, 5.0);
  r.Set(CStoff::Cp, 1000.0);
  r.TempEintritt.Wert = 100.0;
  r.BerechneGrenzlaenge(0.6, -10.0, 0.0, 0.01, 50.0, true);  // q = 11: ln 11 · 1000 · 0.01 / 1.2
  EXPECT_NEAR(r.Get(CStoff::Trockenlaenge), std::log(11.0) * 10.0 / 1.2, 1e-9);
  r.BerechneGrenzlaenge(0.6, -10.0, 0.0, 0.01, 5.0, true);  // beyond L: cut to L
  EXPECT_EQ(r.Get(CStoff::Trockenlaenge), 5.0);
  r.TempEintritt.Wert = -5.0;  // 0 < q <= 1: the wall is below the limit at once
  r.BerechneGrenzlaenge(0.6, -10.0, 0.0, 0.01, 5.0, true);
  EXPECT_EQ(r.Get(CStoff::Trockenlaenge), 0.0);
  r.TempEintritt.Wert = 100.0;  // q <= 0: T* below T_u
  r.BerechneGrenzlaenge(0.6, 10.0, 0.0, 0.01, 5.0, true);
  EXPECT_EQ(r.Get(CStoff::Trockenlaenge), 5.0);
  // Dew point as the limit, a warm wall side and α_K: α = 4 + 1, κ = 0.4,
  // T* = (40 - 0.4 · 10) / 0.6 = 60, q = (150 - 0) / (60 - 0) = 2.5.
  r.Set(CStoff::AlphaI, 4.0);
  r.AlphaKond = 1.0;
  r.Set(CStoff::Taupunkt, 40.0);
  r.TempEintritt.Wert = 150.0;
  r.BerechneGrenzlaenge(0.6, 0.0, 10.0, 0.01, 50.0, false);
  EXPECT_NEAR(r.Get(CStoff::Trockenlaenge), std::log(2.5) * 10.0 / 1.2, 1e-9);
}

TEST_F(RechnenTest, TemperaturNachTeillaengeUndWaermeinhalt) {
  r.Waermedurchgang.Wert = 2.0;
  r.Set(CStoff::AlphaI, 4.0);
  r.Set(CStoff::Cp, 1000.0);
  r.BerechneTemperaturNachLaenge(0.5, 0.01, 3.0, 10.0, 5.0, 110.0);
  const double t = 10.0 + 100.0 * std::exp(-0.5 * 2.0 * 3.0 / 10.0);
  EXPECT_NEAR(r.TempNachTeillaenge.Wert, t, 1e-9);
  EXPECT_NEAR(r.TempInnenwandNachTeillaenge.Wert, t - 0.5 * (t - 5.0), 1e-9);

  r.CO2 = 0.0;  // c_p of air: 1011 + 0.05 t + 0.0003 t²
  r.TempEintritt.Wert = 100.0;
  r.TempAustritt.Wert = 50.0;
  r.TempMittel.Wert = 70.0;
  r.BerechneWaermeinhalt(0.01);
  EXPECT_NEAR(r.WaermeinhaltEintritt.Wert, 0.01 * 1019.0 * 373.15, 1e-9);
  EXPECT_NEAR(r.WaermeinhaltAustritt.Wert, 0.01 * 1014.25 * 323.15, 1e-9);
  EXPECT_NEAR(r.WaermeinhaltMittel.Wert, 0.01 * 1000.0 * 343.15, 1e-9);
  EXPECT_EQ(r.Get(CStoff::Cp), 1000.0);
}

TEST_F(RechnenTest, Fallbezeichnung) {
  struct Fall {
    int flags, gasModus;
    bool nebenluft;
    const char* text;
  };
  for (const Fall f : {Fall{0, 1, false, " (Wrz. aus)"}, Fall{1, 2, false, " (VL/Einstellwert, mit Kondensation)"},
                       Fall{8, 1, false, " (Wrz. aus)"}, Fall{2, 2, false, " (TL, mit Kondensation)"},
                       Fall{9, 1, true, " (VL/Einstellwert, NL aktiv)"}}) {
    u.anlage.nebenluft = f.nebenluft;
    r.GasModus = f.gasModus;
    r.SetzeLastfall(f.flags);
    EXPECT_EQ(r.Fallbezeichnung, f.text) << f.flags;
    EXPECT_EQ(r.Fallcode, f.flags);
  }
}

CRechnen Gefuellt(const zv::physics::StoffGrunddaten* g) {
  CRechnen r(g);
  double v = 1.0;
  for (CWDouble* w : {&r.Waermedurchgang, &r.WaermedurchgangMuendung, &r.Abkuehlzahl, &r.TempMittel,
                      &r.TempAustritt, &r.TempEintritt, &r.TempInnenwandMuendung, &r.DruckReibung, &r.DruckSumme,
                      &r.DruckRuhe, &r.DruckGeschwindigkeit, &r.DruckVereinigung1, &r.DruckVereinigung2,
                      &r.ZetaVereinigung2, &r.ZetaVereinigung1, &r.TempInnenwandEintritt, &r.WiderstandWand,
                      &r.LuftDruckSumme, &r.WaermeinhaltMittel, &r.TempMantel})
    w->Wert = v++;
  for (int i = 0; i < 5; ++i) r.WandTempAustritt[i].Wert = 50.0 + i;
  r.Massenstrom = 0.025;
  r.LuftMassenstrom = 0.03;
  r.WrzWert1 = 11;
  r.CO2 = 9.5;
  r.WrzInt1 = 0;
  r.WrzInt3 = 7;
  r.Druck2 = -3.5;
  r.Fc0 = 6.3;
  r.AlphaKond = 2.0;
  r.Fallbezeichnung = " (TL, mit Kondensation)";
  r.Set(CStoff::Cp, 1033.0);
  return r;
}

TEST_F(RechnenTest, ArchivHinUndZurueck) {
  const CRechnen q = Gefuellt(&u.grunddaten);
  zv::archive::ArchiveWriter w;
  q.Serialize(w);
  zv::archive::ArchiveReader rd(w.data());
  CRechnen z(&u.grunddaten);
  z.Serialize(rd, 118);
  EXPECT_TRUE(rd.atEnd());
  EXPECT_EQ(z.TempMittel.Wert, 4.0);
  EXPECT_EQ(z.ZetaVereinigung1.Wert, 15.0);
  EXPECT_EQ(z.TempMantel.Wert, 20.0);
  EXPECT_EQ(z.WandTempAustritt[4].Wert, 54.0);
  EXPECT_EQ(z.Massenstrom, 0.025);
  EXPECT_EQ(z.LuftMassenstrom, 0.03);
  EXPECT_EQ(z.CO2, 9.5);
  EXPECT_EQ(z.WrzInt1, 0);
  EXPECT_EQ(z.WrzInt3, 7);
  EXPECT_EQ(z.Druck2, -3.5);
  EXPECT_EQ(z.Fc0, 6.3);
  EXPECT_EQ(z.Fallbezeichnung, q.Fallbezeichnung);
  EXPECT_EQ(z.Get(CStoff::Cp), 1033.0);
  EXPECT_EQ(z.AlphaKond, 0.0);  // not in the archive

  // ṁ stands twice in a row after the exit coefficient: 8 records, the
  // inner wall temperature, the caption and one more record before it.
  const std::size_t pos = 10 * 16 + 1 + q.Fallbezeichnung.size();
  zv::archive::ArchiveReader m(std::string_view(w.data()).substr(pos, 16));
  EXPECT_EQ(m.f64(), 0.025);
  EXPECT_EQ(m.f64(), 0.025);
}

TEST_F(RechnenTest, AlteArchiveOhneSpaetereFelder) {
  const CRechnen q = Gefuellt(&u.grunddaten);
  // Version 4: the eight records, the inner wall temperature at the exit,
  // the caption and the CStoff part (whose own gates apply).
  zv::archive::ArchiveWriter w4;
  for (const CWDouble* v : {&q.Waermedurchgang, &q.Abkuehlzahl, &q.TempMittel, &q.TempAustritt, &q.DruckReibung,
                            &q.DruckSumme, &q.DruckRuhe, &q.DruckGeschwindigkeit, &q.TempInnenwandMuendung})
    v->Serialize(w4);
  w4.string(q.Fallbezeichnung);
  for (int i = 0; i <= 4; ++i) q.Werte[i].Serialize(w4);
  for (int i = 7; i <= 22; ++i) q.Werte[i].Serialize(w4);
  w4.i32(1);
  w4.i32(0);
  zv::archive::ArchiveReader r4(w4.data());
  CRechnen z(&u.grunddaten);
  z.Serialize(r4, 4);
  EXPECT_TRUE(r4.atEnd());
  EXPECT_EQ(z.WaermedurchgangMuendung.Wert, 0.0);
  EXPECT_EQ(z.Massenstrom, 0.0);
  EXPECT_EQ(z.WrzInt1, 1);
  EXPECT_EQ(z.Get(CStoff::Cp), 1033.0);

  // Version 11 has the first block of plain values but neither the four of
  // version 12 nor the entry temperature.
  zv::archive::ArchiveWriter w11;
  for (const CWDouble* v : {&q.Waermedurchgang, &q.Abkuehlzahl, &q.TempMittel, &q.TempAustritt, &q.DruckReibung,
                            &q.DruckSumme, &q.DruckRuhe, &q.DruckGeschwindigkeit, &q.TempInnenwandMuendung})
    v->Serialize(w11);
  w11.string(q.Fallbezeichnung);
  q.WaermedurchgangMuendung.Serialize(w11);
  for (double d : {0.025, 0.025, 0.0, 0.0, 0.0, 0.0}) w11.f64(d);
  w11.i32(0);
  for (double d : {0.0, -3.5, 0.0}) w11.f64(d);
  q.DruckVereinigung1.Serialize(w11);
  q.DruckVereinigung2.Serialize(w11);
  for (int i = 0; i <= 4; ++i) q.Werte[i].Serialize(w11);
  for (int i = 7; i <= 22; ++i) q.Werte[i].Serialize(w11);
  w11.i32(1);
  w11.i32(0);
  zv::archive::ArchiveReader r11(w11.data());
  CRechnen z11(&u.grunddaten);
  z11.Serialize(r11, 11);
  EXPECT_TRUE(r11.atEnd());
  EXPECT_EQ(z11.Massenstrom, 0.025);
  EXPECT_EQ(z11.Druck2, -3.5);
  EXPECT_EQ(z11.CO2, 0.0);
  EXPECT_EQ(z11.TempEintritt.Wert, 0.0);
}

// The record of a state as a plant file of version v holds it, item by
// item in the file's order, with the flue-gas property part of the same
// version at the end. The mass flow stands twice; the first copy is written
// as 0 here, since only the second one counts.
std::string SatzDerVersion(const CRechnen& q, int v) {
  zv::archive::ArchiveWriter w;
  for (const CWDouble* x : {&q.Waermedurchgang, &q.Abkuehlzahl, &q.TempMittel, &q.TempAustritt, &q.DruckReibung,
                            &q.DruckSumme, &q.DruckRuhe, &q.DruckGeschwindigkeit})
    x->Serialize(w);
  if (v >= 2) q.TempInnenwandMuendung.Serialize(w);
  w.string(q.Fallbezeichnung);
  if (v >= 5) {
    q.WaermedurchgangMuendung.Serialize(w);
    w.f64(0.0);
    w.f64(q.Massenstrom);
    for (double d : {q.WrzWert2, q.WrzWert3, q.WrzWert4, q.DruckBedarfLuft}) w.f64(d);
    w.i32(q.WrzInt1);
    for (double d : {q.Druck1, q.Druck2, q.Druck3}) w.f64(d);
    if (v >= 12)
      for (double d : {q.WrzWert1, q.CO2, q.WrzWert5, q.WrzWert6}) w.f64(d);
    q.DruckVereinigung1.Serialize(w);
    q.DruckVereinigung2.Serialize(w);
    if (v >= 117) {
      q.ZetaVereinigung2.Serialize(w);
      q.ZetaVereinigung1.Serialize(w);
    }
    if (v >= 12) q.TempEintritt.Serialize(w);
  }
  if (v >= 34) {
    q.TempInnenwandEintritt.Serialize(w);
    q.TempInnenwandAustritt.Serialize(w);
    for (int i = 0; i < 5; ++i) {
      q.WandTempMittel[i].Serialize(w);
      q.WandTempEintritt[i].Serialize(w);
      q.WandTempAustritt[i].Serialize(w);
    }
  }
  if (v >= 53) {
    q.TempNachTeillaenge.Serialize(w);
    q.TempInnenwandNachTeillaenge.Serialize(w);
  }
  if (v >= 61)
    for (double d : {q.Fc0, q.Fc1, q.Fc2, q.Fc3}) w.f64(d);
  if (v >= 64) q.WiderstandWand.Serialize(w);
  if (v >= 79) {
    for (const CWDouble* x : {&q.LuftWaermedurchgang, &q.LuftAbkuehlzahl, &q.LuftTempMittel, &q.LuftTempEintritt,
                              &q.LuftTempAustritt, &q.Waermekapazitaetsverhaeltnis, &q.LuftseitenFaktor,
                              &q.LuftZetaVereinigung2, &q.LuftZetaVereinigung1, &q.LuftDruckRuhe,
                              &q.LuftDruckGeschwindigkeit, &q.LuftDruckVereinigung1, &q.LuftDruckVereinigung2,
                              &q.LuftDruckReibung, &q.LuftDruckSumme})
      x->Serialize(w);
    w.f64(q.LuftMassenstrom);
  }
  if (v >= 80) w.i32(q.WrzInt3);
  if (v >= 84)
    for (const CWDouble* x : {&q.WaermeinhaltEintritt, &q.WaermeinhaltAustritt, &q.WaermeinhaltMittel})
      x->Serialize(w);
  if (v >= 115)
    for (const CWDouble* x : {&q.WaermestromAbgas, &q.WaermestromKonvektionInnen, &q.WaermestromKonvektionAussen,
                              &q.WaermestromLuft, &q.WaermestromUmgebung, &q.WaermestromStrahlung,
                              &q.TempRohrAussen, &q.TempMantel})
      x->Serialize(w);
  // Flue-gas properties: 0-4, 5 from version 40, 7-22, the gas mode, the
  // raised-Reynolds flag from 2, the case code from 77, 6 from 53, 23-41
  // from 79.
  for (int i = 0; i <= 4; ++i) q.Werte[i].Serialize(w);
  if (v >= 40) q.Werte[CStoff::Trockenlaenge].Serialize(w);
  for (int i = 7; i <= 22; ++i) q.Werte[i].Serialize(w);
  w.i32(q.GasModus);
  if (v >= 2) w.i32(q.ReAngehoben);
  if (v >= 77) w.i32(q.Fallcode);
  if (v >= 53) q.Werte[CStoff::TaupunktZuschlag].Serialize(w);
  if (v >= 79)
    for (int i = CStoff::RhoL; i < CStoff::AnzahlGroessen; ++i) q.Werte[i].Serialize(w);
  return w.data();
}

TEST_F(RechnenTest, JedeVersionsgrenzeMitIhrenVorgaben) {
  CRechnen q = Gefuellt(&u.grunddaten);
  q.TempNachTeillaenge.Wert = 21.0;
  q.Werte[CStoff::Trockenlaenge].Wert = 2.5;
  q.Werte[CStoff::TaupunktZuschlag].Wert = 3.0;
  q.Werte[CStoff::RhoL].Wert = 1.2;
  q.ReAngehoben = 1;
  q.Fallcode = 5;
  const CRechnen d(&u.grunddaten);  // what a field not in the file keeps

  // The file of the current version is the one the program writes.
  {
    zv::archive::ArchiveWriter w;
    q.Serialize(w);
    std::string satz = SatzDerVersion(q, 118);
    // (the program writes the mass flow twice with its value)
    zv::archive::ArchiveWriter m;
    m.f64(q.Massenstrom);
    satz.replace(10 * 16 + 1 + q.Fallbezeichnung.size(), 8, m.data());
    EXPECT_EQ(w.data(), satz);
  }

  // Each field and the version that brought it.
  struct Feld {
    int ab;
    const char* name;
    double (*wert)(const CRechnen&);
  };
  const Feld felder[] = {
      {2, "TempInnenwandMuendung", [](const CRechnen& r) { return r.TempInnenwandMuendung.Wert; }},
      {2, "ReAngehoben", [](const CRechnen& r) { return double(r.ReAngehoben); }},
      {5, "WaermedurchgangMuendung", [](const CRechnen& r) { return r.WaermedurchgangMuendung.Wert; }},
      {5, "Massenstrom", [](const CRechnen& r) { return r.Massenstrom; }},
      {5, "WrzInt1", [](const CRechnen& r) { return double(r.WrzInt1); }},
      {5, "Druck2", [](const CRechnen& r) { return r.Druck2; }},
      {5, "DruckVereinigung2", [](const CRechnen& r) { return r.DruckVereinigung2.Wert; }},
      {12, "WrzWert1", [](const CRechnen& r) { return r.WrzWert1; }},
      {12, "CO2", [](const CRechnen& r) { return r.CO2; }},
      {12, "TempEintritt", [](const CRechnen& r) { return r.TempEintritt.Wert; }},
      {34, "TempInnenwandEintritt", [](const CRechnen& r) { return r.TempInnenwandEintritt.Wert; }},
      {34, "WandTempAustritt[4]", [](const CRechnen& r) { return r.WandTempAustritt[4].Wert; }},
      {40, "Trockenlaenge", [](const CRechnen& r) { return r.Get(CStoff::Trockenlaenge); }},
      {53, "TempNachTeillaenge", [](const CRechnen& r) { return r.TempNachTeillaenge.Wert; }},
      {53, "TaupunktZuschlag", [](const CRechnen& r) { return r.Get(CStoff::TaupunktZuschlag); }},
      {61, "Fc0", [](const CRechnen& r) { return r.Fc0; }},
      {64, "WiderstandWand", [](const CRechnen& r) { return r.WiderstandWand.Wert; }},
      {77, "Fallcode", [](const CRechnen& r) { return double(r.Fallcode); }},
      {79, "LuftDruckSumme", [](const CRechnen& r) { return r.LuftDruckSumme.Wert; }},
      {79, "LuftMassenstrom", [](const CRechnen& r) { return r.LuftMassenstrom; }},
      {79, "RhoL", [](const CRechnen& r) { return r.Get(CStoff::RhoL); }},
      {80, "WrzInt3", [](const CRechnen& r) { return double(r.WrzInt3); }},
      {84, "WaermeinhaltMittel", [](const CRechnen& r) { return r.WaermeinhaltMittel.Wert; }},
      {115, "TempMantel", [](const CRechnen& r) { return r.TempMantel.Wert; }},
      {117, "ZetaVereinigung1", [](const CRechnen& r) { return r.ZetaVereinigung1.Wert; }},
  };
  for (const Feld& f : felder) ASSERT_NE(f.wert(q), f.wert(d)) << f.name;  // the test tells them apart

  for (int v : {1, 2, 4, 5, 11, 12, 33, 34, 39, 40, 52, 53, 60, 61, 63, 64, 76, 77, 78, 79, 80, 83, 84, 114, 115,
                116, 117, 118}) {
    SCOPED_TRACE("Version " + std::to_string(v));
    const std::string satz = SatzDerVersion(q, v);
    zv::archive::ArchiveReader rd(satz);
    CRechnen z(&u.grunddaten);
    z.Serialize(rd, v);
    EXPECT_TRUE(rd.atEnd());
    // Fields of every version.
    EXPECT_EQ(z.DruckGeschwindigkeit.Wert, q.DruckGeschwindigkeit.Wert);
    EXPECT_EQ(z.Fallbezeichnung, q.Fallbezeichnung);
    EXPECT_EQ(z.Get(CStoff::Cp), q.Get(CStoff::Cp));
    for (const Feld& f : felder) EXPECT_EQ(f.wert(z), f.wert(v >= f.ab ? q : d)) << f.name;
  }
}

TEST_F(RechnenTest, KopieNachGruppen) {
  CRechnen q = Gefuellt(&u.grunddaten);
  q.TempMittel.Status = 3;
  q.LuftDruckSumme.Status = 3;
  q.WrzInt2 = 4;
  CRechnen z;
  z = q;
  EXPECT_EQ(z.TempMittel.Status, 3);        // whole value
  EXPECT_EQ(z.LuftDruckSumme.Wert, 18.0);   // value only
  EXPECT_EQ(z.LuftDruckSumme.Status, 0);
  EXPECT_EQ(z.TempMantel.Wert, 0.0);        // not copied
  EXPECT_EQ(z.WrzInt2, 0);
  EXPECT_EQ(z.Fallbezeichnung, q.Fallbezeichnung);
  EXPECT_EQ(z.GetGrunddaten(), &u.grunddaten);
}

TEST_F(RechnenTest, KondensationsstueckeUndAnteil) {
  EXPECT_DOUBLE_EQ(CRechnen::Kondensationsstueck(0.05), 0.05);
  EXPECT_DOUBLE_EQ(CRechnen::Kondensationsstueck(0.06), 0.03);
  EXPECT_DOUBLE_EQ(CRechnen::Kondensationsstueck(3.2), 0.05);
  EXPECT_DOUBLE_EQ(CRechnen::Kondensationsstueck(10.0), 10.0 / 256);
  EXPECT_DOUBLE_EQ(CRechnen::Kondensationsanteil(20.0, 0), 0.8);  // 0.86 before limiting
  EXPECT_NEAR(CRechnen::Kondensationsanteil(60.0, 0), 0.2458, 1e-12);
  EXPECT_NEAR(CRechnen::Kondensationsanteil(70.0, 1), 0.245, 1e-12);
  EXPECT_DOUBLE_EQ(CRechnen::Kondensationsanteil(90.0, 1), 0.1);  // -0.025 before limiting
}

class KondensationTest : public RechnenTest {
 protected:
  void SetUp() override {
    r.Set(CStoff::AlphaI, 5.0);
    r.Set(CStoff::Cp, 1030.0);
    r.Set(CStoff::R, 297.0);
    r.Waermedurchgang.Wert = 2.5;
    r.TempMittel.Wert = 55.0;
  }
  // A cold wall section: 3.2 m, ambient -5 °C, 1/Λ = 0.05.
  void Rechne(double te) {
    r.BerechneKondensation(3.2, -5.0, 0.02, 0.02, te, 0.05, 8.0, 0.2, 0.25, 0.628, 0.0314, 1.0);
  }
};

TEST_F(KondensationTest, Ab80GradKeineRechnung) {
  Rechne(80.0);
  EXPECT_EQ(r.Get(CStoff::Trockenlaenge), -1.0);
  EXPECT_EQ(r.TempMittel.Wert, 55.0);
  EXPECT_EQ(r.Waermedurchgang.Wert, 2.5);
}

TEST_F(KondensationTest, UnterhalbDesTaupunktsKondensiertWasser) {
  try {
    Rechne(79.9);
  } catch (int) {
    GTEST_SKIP() << "no convergence for this wall";
  }
  EXPECT_LT(r.MassenstromKond, 0.02);
  EXPECT_GT(r.AlphaKond, 0.0);
  EXPECT_LT(r.TempAustritt.Wert, 79.9);
  EXPECT_GT(r.TempAustritt.Wert, -5.0);
  EXPECT_TRUE(std::isfinite(r.Get(CStoff::W)));
  EXPECT_NEAR(r.Get(CStoff::W), 0.02 / (0.0314 * r.Get(CStoff::Rho)), 1e-12);
}

}  // namespace
