#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "calc/physics/tabellen.h"
#include "calc/physics/wdw.h"
#include "platform/archive/archive.h"
#include "testumgebung.h"

using zv::physics::PhysikFehler;
using zv::physics::test::Umgebung;

namespace {

void LambdaSchicht(SCHICHT& s, double dicke, double lambda) {
  s.Dicke.Wert = dicke;
  s.Waermeleitzahl.Wert = lambda;
  s.LambdaGegeben = 1;
  s.Benutzt = 1;
}

void RSchicht(SCHICHT& s, double dicke, double r) {
  s.Dicke.Wert = dicke;
  s.Waermedurchlasswiderstand.Wert = r;
  s.LambdaGegeben = 0;
  s.Benutzt = 1;
}

class WdwTest : public ::testing::Test {
 protected:
  Umgebung u;
  CWdw w;
};

TEST_F(WdwTest, ZylindrischeWandNachBeispiel) {
  // One layer D_h = D_i = 0.2, s = 0.05, λ = 0.04: Runden(12.5 · 0.2 · ln 1.5, 10000).
  LambdaSchicht(w.Schicht[0], 0.05, 0.04);
  EXPECT_EQ(w.BerechneWiderstand(0.2, 0.2, 0, 0, 0, 0, 0, 1.0, 0), 1);
  EXPECT_DOUBLE_EQ(w.Widerstand.Wert, 1.0137);
  EXPECT_DOUBLE_EQ(w.Dicke.Wert, 0.05);
  EXPECT_NEAR(w.Schicht[0].Waermedurchlasswiderstand.Wert, 12.5 * 0.2 * std::log(1.5), 1e-12);
  for (int form : {1, 2}) {
    w.BerechneWiderstand(0.2, 0.2, form, 0, 0, 0, 0, 1.0, 0);
    EXPECT_DOUBLE_EQ(w.Widerstand.Wert, 1.115) << form;
  }
  w.BerechneWiderstand(0.2, 0.2, 3, 0, 0, 0, 0, 1.0, 0);  // oval: factor 1.0
  EXPECT_DOUBLE_EQ(w.Widerstand.Wert, 1.0137);

  // A second layer given by R = 0.5 at D = 0.3 adds Runden(0.5 · 0.2 / 0.3, 1000).
  RSchicht(w.Schicht[1], 0.02, 0.5);
  w.BerechneWiderstand(0.2, 0.2, 0, 0, 0, 0, 0, 1.0, 0);
  EXPECT_DOUBLE_EQ(w.Widerstand.Wert, 1.0137 + 0.333);
  EXPECT_NEAR(w.Schicht[1].Waermeleitzahl.Wert, 0.5 / 0.5 * 0.3 * std::log(0.34 / 0.3), 1e-12);
  // Without thickness a layer given by R still adds its R, one given by λ nothing.
  RSchicht(w.Schicht[2], 0.0, 0.1);
  LambdaSchicht(w.Schicht[3], 0.0, 0.0);
  w.BerechneWiderstand(0.2, 0.2, 0, 0, 0, 0, 0, 1.0, 0);
  EXPECT_DOUBLE_EQ(w.Widerstand.Wert, 1.0137 + 0.333 + 0.059);
}

TEST_F(WdwTest, LuftschichtAussenBeiLuftAbgasSystem) {
  LambdaSchicht(w.Schicht[0], 0.05, 0.04);
  RSchicht(w.Schicht[3], 0.03, 0.2);
  w.Schicht[3].Luftschicht = 1;
  RSchicht(w.Schicht[4], 0.01, 0.3);
  w.BerechneWiderstand(0.2, 0, 0, 0, 0, 0, 0, 1.0, 3);
  EXPECT_DOUBLE_EQ(w.Widerstand.Wert, 1.0137);
  EXPECT_EQ(w.Schicht[3].Waermedurchlasswiderstand.Wert, 0.0);
  EXPECT_EQ(w.Rechenliste.size(), 3u);
  // At index 2 an air layer counts like any other.
  CWdw v;
  LambdaSchicht(v.Schicht[0], 0.05, 0.04);
  RSchicht(v.Schicht[2], 0.03, 0.2);
  v.Schicht[2].Luftschicht = 1;
  v.BerechneWiderstand(0.2, 0, 0, 0, 0, 0, 0, 1.0, 3);
  EXPECT_DOUBLE_EQ(v.Widerstand.Wert, 1.0137 + 0.133);
}

TEST_F(WdwTest, FruehesEnde) {
  LambdaSchicht(w.Schicht[0], 0.05, 0.04);
  w.Widerstand.Wert = 7.0;
  EXPECT_EQ(w.BerechneWiderstand(0.0, 0, 0, 150, 2, 10, 100, 1.0, 0), 0);
  EXPECT_EQ(w.Widerstand.Wert, 7.0);
  EXPECT_EQ(w.Widerstand.Status, 3);
  EXPECT_EQ(w.Dicke.Status, 2);
  // A temperature-dependent layer without a flue-gas temperature.
  w.Schicht[0].Waermeleitzahl.Status = 3;
  EXPECT_EQ(w.BerechneWiderstand(0.2, 0, 0, 0, 2, 10, 100, 1.0, 0), 1);
  EXPECT_EQ(w.Widerstand.Wert, 7.0);
}

TEST_F(WdwTest, SchichttemperaturenUndKeinNullLambda) {
  LambdaSchicht(w.Schicht[0], 0.05, 0.04);
  LambdaSchicht(w.Schicht[1], 0.002, 50.0);
  CWDouble temp[2];
  w.BerechneWiderstand(0.2, 0, 0, 200.0, 0.8, 10.0, 190.0, 1.0, 0, temp);
  // T_out = T_in - (T_g - T_u) k (D_h/2/λ) ln((D+2s)/D)
  const double t1 = 190.0 - 190.0 * 0.8 * (0.1 / 0.04) * std::log(1.5);
  EXPECT_NEAR(temp[0].Wert, t1, 1e-9);
  EXPECT_NEAR(temp[1].Wert, t1 - 190.0 * 0.8 * (0.1 / 50.0) * std::log(0.304 / 0.3), 1e-9);
  // A layer given by λ = 0 without a resistance has no defined result.
  LambdaSchicht(w.Schicht[1], 0.002, 0.0);
  w.Schicht[1].Waermedurchlasswiderstand.Wert = 0.0;
  EXPECT_THROW(w.BerechneWiderstand(0.2, 0, 0, 200.0, 0.8, 10.0, 190.0, 1.0, 0), PhysikFehler);
  EXPECT_THROW(w.BerechneWiderstandEben(0.2, 200, 10, 0, 20, 8), PhysikFehler);
}

TEST_F(WdwTest, Luftschichtformel) {
  SCHICHT s;
  s.MitTabelle = 1;
  s.Luftschicht = 1;
  s.Dicke.Wert = 0.02;
  CWdw::SchichtwerteBeiTemperatur(s, 20.0);
  EXPECT_DOUBLE_EQ(s.Waermedurchlasswiderstand.Wert, 0.161);
  EXPECT_EQ(s.Waermeleitzahl.Wert, 0.0);
  s.Dicke.Wert = 0.08;  // counts as 0.05
  CWdw::SchichtwerteBeiTemperatur(s, 100.0);
  EXPECT_DOUBLE_EQ(s.Waermedurchlasswiderstand.Wert, 0.1);
  s.MitTabelle = 0;  // without a table nothing happens
  CWdw::SchichtwerteBeiTemperatur(s, 20.0);
  EXPECT_DOUBLE_EQ(s.Waermedurchlasswiderstand.Wert, 0.1);
}

TEST_F(WdwTest, TemperaturtabelleOhneDicken) {
  SCHICHT s;
  s.MitTabelle = 1;
  const double zeilen[3][4] = {{0, 0.5, 0.04, 20}, {0, 0.4, 0.05, 100}, {0, 0.3, 0.07, 200}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) s.Kennwerte[i][j] = zeilen[i][j];
  struct Fall {
    double t, lambda, r;
  };
  for (const Fall f : {Fall{10, 0.04, 0.5}, Fall{60, 0.045, 0.45}, Fall{150, 0.06, 0.35}, Fall{300, 0.07, 0.3}}) {
    CWdw::SchichtwerteBeiTemperatur(s, f.t);
    EXPECT_DOUBLE_EQ(s.Waermeleitzahl.Wert, f.lambda) << f.t;
    EXPECT_DOUBLE_EQ(s.Waermedurchlasswiderstand.Wert, f.r) << f.t;
  }
}

TEST_F(WdwTest, DickenabhaengigeTabelle) {
  // Two groups at 40 and 200 °C, thicknesses 0.01 ... 0.05.
  SCHICHT s;
  s.MitTabelle = 1;
  for (int g = 0; g < 2; ++g)
    for (int i = 0; i < 5; ++i) {
      auto& z = s.Kennwerte[g * 5 + i];
      z[CWdw::SDICKE] = 0.01 * (i + 1);
      z[CWdw::WLZ] = g == 0 ? 0.040 : 0.060;
      z[CWdw::WDW] = (g == 0 ? 0.2 : 0.1) * (i + 1);
      z[CWdw::TEMP] = g == 0 ? 40 : 200;
    }
  struct Fall {
    double dicke, t, lambda, r;
  };
  const Fall faelle[] = {
      {0.03, 120, 0.05, 0.45},   // mean of the two groups
      {0.03, 30, 0.04, 0.6},     // the 40 °C group
      {0.03, 200, 0.06, 0.3},    {0.03, 250, 0.06, 0.3},
      {0.01, 30, 0.04, 0.2},     // exactly 0.01 m: that row
      {0.07, 30, 0.04, 1.0},     // above 0.05 m: the 0.05 m row
      {0.025, 30, 0.04, 0.5},    // between rows: interpolated in s
      {0.0094, 30, 0.0, 0.0},    // below 0.0095 m
  };
  for (const Fall& f : faelle) {
    s.Dicke.Wert = f.dicke;
    CWdw::SchichtwerteBeiTemperatur(s, f.t);
    EXPECT_NEAR(s.Waermeleitzahl.Wert, f.lambda, 1e-12) << f.dicke << " " << f.t;
    EXPECT_NEAR(s.Waermedurchlasswiderstand.Wert, f.r, 1e-12) << f.dicke << " " << f.t;
  }
  // A temperature above the only group below 200 °C takes that group alone.
  for (int i = 5; i < 10; ++i) s.Kennwerte[i][CWdw::TEMP] = 0;
  s.Dicke.Wert = 0.03;
  CWdw::SchichtwerteBeiTemperatur(s, 120);
  EXPECT_DOUBLE_EQ(s.Waermedurchlasswiderstand.Wert, 0.6);
}

TEST_F(WdwTest, EbeneSchichten) {
  LambdaSchicht(w.Schicht[0], 0.004, 40.0);
  LambdaSchicht(w.Schicht[1], 0.05, 0.04);
  w.Schicht[1].TemperaturAbhaengig = 0;
  EXPECT_EQ(w.BerechneWiderstandEben(0.2, 200, 10, 0, 20, 8), 1);
  EXPECT_NEAR(w.Widerstand.Wert, 0.004 / 40.0 + 0.05 / 0.04, 1e-12);
  EXPECT_EQ(w.BerechneWiderstandEben(0.0, 200, 10, 0, 20, 8), 0);
  // An air layer gets λ from its mean temperature.
  RSchicht(w.Schicht[2], 0.02, 0.15);
  w.Schicht[2].Luftschicht = 1;
  w.BerechneWiderstandEben(0.2, 200, 10, 0, 20, 8);
  EXPECT_EQ(w.Schicht[2].LambdaGegeben, 1);
  EXPECT_GT(w.Schicht[2].Waermeleitzahl.Wert, 0.0242);
}

// A layer whose conductivity jumps across its own mean temperature never
// settles: λ = 1.0 (R = 0.1) gives a mean of 131 °C, where the table says
// 0.01 (R = 10), which gives 105.7 °C, where it says 1.0 again. After the
// passes the answer is "not settled", not a result.
void KippSchicht(SCHICHT& s) {
  LambdaSchicht(s, 0.1, 1.0);
  s.MitTabelle = 1;
  s.Kennwerte[0][CWdw::TEMP] = 119;
  s.Kennwerte[0][CWdw::WLZ] = 1.0;
  s.Kennwerte[1][CWdw::TEMP] = 121;
  s.Kennwerte[1][CWdw::WLZ] = 0.01;
}

TEST_F(WdwTest, EbeneSchichtenOhneKonvergenz) {
  KippSchicht(w.Schicht[1]);
  EXPECT_EQ(w.BerechneWiderstandEben(0.2, 200, 10, 0, 20, 8), -1);
}

struct Tabellen : zv::physics::PhysikTabellen {
  std::map<int, zv::physics::MaterialSatz> materialien;
  std::map<int, std::vector<zv::physics::MaterialKennwert>> kennwerte;
  std::map<long, zv::physics::BauartSatz> bauarten;
  std::optional<zv::physics::MaterialSatz> Material(int nr) const override {
    auto it = materialien.find(nr);
    return it == materialien.end() ? std::nullopt : std::optional(it->second);
  }
  std::vector<zv::physics::MaterialKennwert> Kennwerte(int nr) const override {
    auto it = kennwerte.find(nr);
    return it == kennwerte.end() ? std::vector<zv::physics::MaterialKennwert>{} : it->second;
  }
  std::optional<zv::physics::BauartSatz> Bauart(long satz) const override {
    auto it = bauarten.find(satz);
    return it == bauarten.end() ? std::nullopt : std::optional(it->second);
  }
  std::optional<long> SucheSystem(int sysnr) const override {
    for (const auto& [nr, b] : bauarten)
      if (b.SYSNR == sysnr) return nr;
    return std::nullopt;
  }
  std::optional<double> QuerschnittW1S(int, double) const override { return 0.32; }
};

class WdwTabellenTest : public WdwTest {
 protected:
  Tabellen t;
  void SetUp() override {
    t.materialien[1] = {"Edelstahl", false};
    t.kennwerte[1] = {{0, 0, 15.0, 0}};
    t.materialien[2] = {"Mineralwolle", false};
    t.kennwerte[2] = {{0, 0, 0.04, 20}, {0, 0, 0.06, 200}};
    t.materialien[3] = {"Luft", true};
    t.kennwerte[3] = {{0.01, 0.15, 0, 20}, {0.02, 0.16, 0, 20}};
    zv::physics::BauartSatz las;
    las.BEZEICHNUN = "a-Luft-Abgas-System";
    las.WA = 0.06;
    las.WDW = 0.3;
    las.RAUHIGKEIT = 0.001;
    las.SYSNR = 77;
    las.LAS_HL = true;
    las.WDWCALC = true;
    las.S[0] = 1, las.W[0] = 0.001;
    las.S[1] = 3, las.W[1] = 0.03;
    las.S[2] = 9, las.W[2] = 0.01;  // unknown material
    las.S[3] = 1, las.W[3] = 0.001;
    bauarten_ = las;
    t.bauarten[5] = las;
    zv::physics::SetzePhysikTabellen(&t);
  }
  void TearDown() override { zv::physics::SetzePhysikTabellen(nullptr); }
  zv::physics::BauartSatz bauarten_;
};

TEST_F(WdwTabellenTest, MaterialUndVorschlag) {
  EXPECT_EQ(w.SetzeMaterial(0, 1, 0.001), 0);
  EXPECT_EQ(w.Schicht[0].Bezeichnung.Text, "Edelstahl");
  EXPECT_EQ(w.Schicht[0].Waermeleitzahl.Wert, 15.0);
  EXPECT_EQ(w.Schicht[0].Waermeleitzahl.Status, 2);
  EXPECT_EQ(w.Schicht[0].MitTabelle, 0);
  EXPECT_NE(w.SetzeMaterial(1, 42, 0.05), 0);  // unknown: layer unchanged
  EXPECT_TRUE(w.Schicht[1].Bezeichnung.Text.empty());

  w.SetzeMaterial(1, 2, 0.05);
  EXPECT_EQ(w.Schicht[1].MitTabelle, 1);
  EXPECT_EQ(w.Schicht[1].Waermeleitzahl.Status, 3);
  w.Vorschlag(&w.Schicht[1].Waermeleitzahl);
  EXPECT_EQ(w.Schicht[1].Waermeleitzahl.Wert, 0.0);
  EXPECT_EQ(w.Schicht[1].Waermeleitzahl.Status, 3);
  w.Vorschlag(&w.Schicht[0].Waermeleitzahl);
  EXPECT_EQ(w.Schicht[0].Waermeleitzahl.Wert, 15.0);
  EXPECT_EQ(w.Schicht[0].Waermeleitzahl.Status, 2);
  // The temperature-dependent layer needs a flue-gas temperature.
  EXPECT_EQ(w.BerechneWiderstand(0.2, 0, 0, 0, 0, 0, 0, 1.0, 0), 1);
  EXPECT_EQ(w.Widerstand.Status, 3);
  EXPECT_EQ(w.BerechneWiderstand(0.2, 0, 0, 200.0, 0.8, 10.0, 190.0, 1.0, 0), 1);
  const double l = w.Schicht[1].Waermeleitzahl.Wert;
  EXPECT_GT(l, 0.04);
  EXPECT_LT(l, 0.06);
}

TEST_F(WdwTabellenTest, SystemschichtUndVerteilung) {
  double r1 = 0, r2 = 0, r3 = 0;
  EXPECT_TRUE(w.LadeSystemSchicht(77, 0, r1, r2, r3, 0));
  EXPECT_EQ(w.LasVerteilung, 0);
  EXPECT_EQ(w.Schicht[0].Systemschicht, 1);
  EXPECT_EQ(w.Schicht[0].Waermedurchlasswiderstand.Status, 3);
  EXPECT_EQ(r1, 0.001);
  EXPECT_EQ(r2, 0.001);  // RAUSEN 0
  EXPECT_EQ(r3, 0.001);  // no RSCHACHT column
  // The system's materials make up the calculation list (the unknown
  // position adds nothing), followed by the four empty user layers.
  w.BerechneWiderstand(0.2, 0, 0, 0, 0, 0, 0, 1.0, 0);
  ASSERT_EQ(w.Rechenliste.size(), 3u + 4u);
  EXPECT_EQ(w.Rechenliste[1].Bezeichnung.Text, "Luft");
  EXPECT_EQ(w.Rechenliste[2].Herkunft, -1);
  EXPECT_EQ(w.Rechenliste[3].Herkunft, 1);
  EXPECT_NEAR(w.Rechenliste[2].Dicke.Wert, 0.001, 1e-12);  // position 4 is no air
  EXPECT_NEAR(w.Schicht[0].Dicke.Wert, 0.001 + 0.03 + 0.01 + 0.001, 1e-12);

  // A system that is not in the table counts with its stored resistance.
  CWdw v;
  v.Schicht[0].Systemschicht = 1;
  v.Schicht[0].Systemnummer = 99;
  RSchicht(v.Schicht[0], 0.06, 0.3);
  v.BerechneWiderstand(0.2, 0, 0, 0, 0, 0, 0, 1.0, 0);
  EXPECT_DOUBLE_EQ(v.Widerstand.Wert, 0.3);

  CWdw d;
  EXPECT_TRUE(d.LadeSystemSchicht(77, 0, r1, r2, r3, 3));
  EXPECT_EQ(d.LasVerteilung, 3);
  EXPECT_EQ(d.Schicht[0].Bezeichnung.Text, "Luft-Abgas-System");
  EXPECT_EQ(d.Schicht[4].Bezeichnung.Text, "Luft-Abgas-System");
  EXPECT_EQ(d.Schicht[3].Luftschicht, 1);  // the air among positions 2 and 3
  EXPECT_NEAR(d.Schicht[3].Dicke.Wert, 0.03, 1e-12);
  EXPECT_EQ(d.Schicht[4].Systemnummer, 77);
  EXPECT_EQ(d.Schicht[4].Dicke.Wert, 0.001);  // position 4 follows the air layer
  EXPECT_EQ(d.Schicht[1].Dicke.Wert, 0.0);    // the unknown position repeats nothing
  EXPECT_EQ(d.Schicht[1].Dicke.ControlId, 1089);  // descriptions stay
  EXPECT_FALSE(d.LadeSystemSchicht(12, 0, r1, r2, r3, 0));
}

TEST_F(WdwTabellenTest, LuftspaltAusDemQuerschnitt) {
  // Position 4 of air: its thickness is the gap up to W1_S of the cross
  // section, (0.32 - (0.2 + 2 (0.001 + 0.03))) / 2 = 0.029.
  zv::physics::BauartSatz b = bauarten_;
  b.SYSNR = 78;
  b.S[1] = 2;  // insulation instead of air at position 2
  b.S[2] = 0;
  b.W[2] = 0.0;
  b.S[3] = 3;
  b.W[3] = 0.05;
  t.bauarten[6] = b;
  w.Schicht[0].Systemschicht = 1;
  w.Schicht[0].Systemnummer = 78;
  w.BerechneWiderstand(0.2, 0, 0, 0, 0, 0, 0, 1.0, 0);
  ASSERT_GE(w.Rechenliste.size(), 3u);
  EXPECT_NEAR(w.Rechenliste[2].Dicke.Wert, 0.029, 1e-12);
  EXPECT_NEAR(w.Schicht[0].Dicke.Wert, 0.001 + 0.03 + 0.029, 1e-12);
  EXPECT_EQ(w.Schicht[0].Dicke.Status, 2);
}

TEST_F(WdwTest, DateiteilUndAlteVersionen) {
  LambdaSchicht(w.Schicht[0], 0.05, 0.04);
  w.Schicht[0].Bezeichnung.Text = "Schamotte";
  w.Schicht[1].Dicke.Wert = 0.02;
  w.Schicht[1].Benutzt = 0;
  w.Schicht[2].Systemnummer = 12;
  w.Schicht[2].Systemschicht = 1;
  w.Schicht[0].Kennwerte[19][3] = 400;
  w.LasVerteilung = 2;
  w.EingabeStatus = 1;
  zv::archive::ArchiveWriter a;
  w.Serialize(a);
  zv::archive::ArchiveReader r(a.data());
  CWdw y;
  y.Serialize(r, 118);
  EXPECT_TRUE(r.atEnd());
  EXPECT_TRUE(y.IstGleich(w));
  EXPECT_EQ(y.LasVerteilung, 2);
  EXPECT_EQ(y.Schicht[0].Kennwerte[19][3], 400);

  // Older files: Benutzt from 57 (before, derived from the thickness), the
  // system number from 60, LasVerteilung from 69, the system flag from 74.
  for (int v : {56, 57, 59, 60, 68, 69, 73, 74}) {
    SCOPED_TRACE("Version " + std::to_string(v));
    zv::archive::ArchiveWriter alt;
    w.Widerstand.Serialize(alt);
    w.Dicke.Serialize(alt);
    for (const SCHICHT& s : w.Schicht) {
      s.Bezeichnung.Serialize(alt);
      s.Dicke.Serialize(alt);
      s.Waermeleitzahl.Serialize(alt);
      s.Waermedurchlasswiderstand.Serialize(alt);
      for (int i : {s.MitTabelle, s.Luftschicht, s.TemperaturAbhaengig, s.LambdaGegeben}) alt.i32(i);
      if (v >= 57) alt.i32(s.Benutzt);
      if (v >= 60) alt.i32(s.Systemnummer);
      if (v >= 74) alt.i32(s.Systemschicht);
      for (const auto& z : s.Kennwerte)
        for (double d : z) alt.f64(d);
    }
    alt.i32(1);
    if (v >= 69) alt.i32(w.LasVerteilung);
    zv::archive::ArchiveReader ra(alt.data());
    CWdw z;
    z.Serialize(ra, v);
    EXPECT_TRUE(ra.atEnd());
    EXPECT_EQ(z.Schicht[0].Bezeichnung.Text, "Schamotte");
    EXPECT_EQ(z.Schicht[0].Kennwerte[19][3], 400);
    EXPECT_EQ(z.Schicht[1].Benutzt, v >= 57 ? 0 : 1);  // thickness 0.02 but marked unused
    EXPECT_EQ(z.Schicht[2].Benutzt, 0);
    EXPECT_EQ(z.Schicht[2].Systemnummer, v >= 60 ? 12 : 0);
    EXPECT_EQ(z.Schicht[2].Systemschicht, v >= 74 ? 1 : 0);
    EXPECT_EQ(z.LasVerteilung, v >= 69 ? 2 : 0);
    EXPECT_EQ(z.EingabeStatus, 1);
  }
}

TEST_F(WdwTest, BereichspruefungUndWertaenderung) {
  LambdaSchicht(w.Schicht[0], 0.6, 0.04);  // above Wamax
  RSchicht(w.Schicht[1], 0.02, 5.0);        // above Wdwmax
  RSchicht(w.Schicht[2], 0.02, 5.0);
  w.Schicht[2].Benutzt = 0;                  // not in use: not checked
  std::string text;
  std::vector<int> ids;
  EXPECT_NE(w.PruefeAlleGrenzen(text, &ids), 0);
  EXPECT_EQ(w.EingabeStatus, 2);
  EXPECT_EQ(ids, (std::vector<int>{1088, 1094}));
  EXPECT_NE(text.find("Wangendicke"), std::string::npos);

  w.Schicht[0].Waermeleitzahl.Status = 2;
  EXPECT_EQ(w.WertGeaendert(&w.Schicht[0].Waermeleitzahl), 1);
  EXPECT_EQ(w.Schicht[0].Waermeleitzahl.Status, 0);
  CWDouble fremd;
  EXPECT_EQ(w.WertGeaendert(&fremd), 0);
}

}  // namespace
