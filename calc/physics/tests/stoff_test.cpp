#include <gtest/gtest.h>

#include <cmath>

#include "calc/physics/stoff.h"
#include "platform/archive/archive.h"
#include "testumgebung.h"

using zv::physics::PhysikFehler;
using zv::physics::test::Umgebung;

namespace {

class StoffTest : public ::testing::Test {
 protected:
  Umgebung u;
  CStoff s{&u.grunddaten};
};

TEST_F(StoffTest, WasserdampfUndTaupunkt) {
  s.BerechneWasserdampf(0, 0.0);
  EXPECT_DOUBLE_EQ(s.Get(CStoff::H2O), 1.1);

  // 100 / (57 / 9 + 1) + 1.1 = 14.7363...; p_D = 0.147363 * 97000 = 14294.27 Pa;
  // t_p = 4077.9 / (23.6448 - ln 14294.27) - 236.67 = 53.01 degrees C.
  s.BerechneWasserdampf(0, 9.0);
  EXPECT_NEAR(s.Get(CStoff::H2O), 14.73636, 1e-5);
  s.BerechneTaupunkt();
  EXPECT_NEAR(s.Get(CStoff::PDampf), 14294.27, 0.01);
  EXPECT_NEAR(s.Get(CStoff::Taupunkt), 53.011, 0.001);

  // No water vapour: dew point 0, partial pressure untouched.
  s.Set(CStoff::H2O, 0.0);
  s.BerechneTaupunkt();
  EXPECT_EQ(s.Get(CStoff::Taupunkt), 0.0);
  EXPECT_NEAR(s.Get(CStoff::PDampf), 14294.27, 0.01);
}

TEST_F(StoffTest, TaupunktzuschlagNachRevision2012) {
  s.BerechneFsTerm(1);  // group 1, switch off: FS1 + FS2 ln 2
  EXPECT_NEAR(s.Get(CStoff::TaupunktZuschlag), 1.2 + 2.0 * std::log(2.0), 1e-12);
  zv::physics::g_EN13384A3 = true;
  s.BerechneFsTerm(1);
  EXPECT_EQ(s.Get(CStoff::TaupunktZuschlag), 0.0);
  s.BerechneFsTerm(0);  // group 3 keeps its increment
  EXPECT_NEAR(s.Get(CStoff::TaupunktZuschlag), 1.2 + 2.0 * std::log(2.0), 1e-12);
}

TEST_F(StoffTest, GewichteteGaskonstante) {
  const double trocken = (1 + 0.0035 * 9) * 288.0, nass = (1 + 0.0045 * 9) * 288.0;
  s.Set(CStoff::Trockenlaenge, 0.0);
  s.BerechneGewichteteGaskonstante(10.0, 0, 9.0);
  EXPECT_DOUBLE_EQ(s.Get(CStoff::R), nass);
  EXPECT_EQ(s.GasModus, 2);
  s.Set(CStoff::Trockenlaenge, 10.0);
  s.BerechneGewichteteGaskonstante(10.0, 0, 9.0);
  EXPECT_DOUBLE_EQ(s.Get(CStoff::R), trocken);
  EXPECT_EQ(s.GasModus, 1);
  s.Set(CStoff::Trockenlaenge, 4.0);
  s.BerechneGewichteteGaskonstante(10.0, 0, 9.0);
  EXPECT_DOUBLE_EQ(s.Get(CStoff::R), (6 * nass + 4 * trocken) / 10);
  EXPECT_EQ(s.GasModus, 2);
}

TEST_F(StoffTest, ReynoldsUntergrenzen) {
  // w = 0.3 m/s enters as 0.5 with DinKorrektur; w itself stays.
  s.Set(CStoff::W, 0.3);
  s.Set(CStoff::Rho, 1.0);
  s.Set(CStoff::Eta, 2e-5);
  s.DinKorrektur = true;
  s.BerechneReynolds(0.2);  // 0.5 * 0.2 / 2e-5 = 5000
  EXPECT_DOUBLE_EQ(s.Get(CStoff::Re), 5000.0);
  EXPECT_EQ(s.Get(CStoff::W), 0.3);
  EXPECT_EQ(s.ReAngehoben, 0);

  s.Set(CStoff::W, 0.6);
  s.BerechneReynolds(0.05);  // 1500 -> Re_min
  EXPECT_DOUBLE_EQ(s.Get(CStoff::Re), 2300.0);
  EXPECT_EQ(s.ReAngehoben, 1);

  s.DinKorrektur = false;
  s.Set(CStoff::W, 0.3);
  s.BerechneReynolds(0.05);  // 750, neither raised
  EXPECT_DOUBLE_EQ(s.Get(CStoff::Re), 750.0);
  EXPECT_EQ(s.ReAngehoben, 0);
}

TEST_F(StoffTest, ReibungsbeiwertMitUntergrenze2300) {
  // Re = 1000 is taken as 2300 even without DinKorrektur; smooth pipe:
  // 1/sqrt(psi) = -2 log10(2.51 / (2300 sqrt(psi))) gives psi = 0.04728.
  s.DinKorrektur = false;
  s.Set(CStoff::Re, 1000.0);
  s.BerechneReibungsbeiwert(0.2, 0.0);
  EXPECT_NEAR(s.Get(CStoff::PsiGlatt), 0.04728, 2e-5);
  EXPECT_EQ(s.Get(CStoff::Psi), 0.0);
  s.Set(CStoff::Re, 2300.0);
  CStoff t(&u.grunddaten);
  t.Set(CStoff::Re, 2300.0);
  t.BerechneReibungsbeiwert(0.2, 0.0);
  EXPECT_EQ(t.Get(CStoff::PsiGlatt), s.Get(CStoff::PsiGlatt));
  s.BerechneReibungsbeiwert(0.2, 0.001);
  EXPECT_GT(s.Get(CStoff::Psi), s.Get(CStoff::PsiGlatt));
  EXPECT_THROW(s.BerechneReibungsbeiwert(0.0, 0.001), PhysikFehler);
}

TEST_F(StoffTest, WaermeuebergangUntergrenzeNurBeiMehrfachbelegung) {
  s.Set(CStoff::Nu, 30.0);
  s.Set(CStoff::Lambda, 0.02);  // alpha = 30 * 0.02 / 0.2 = 3.0
  s.DinKorrektur = true;
  s.BerechneWaermeuebergang(0.2);
  EXPECT_DOUBLE_EQ(s.Get(CStoff::AlphaI), 3.0);
  u.anlage.mehrfach = true;
  s.BerechneWaermeuebergang(0.2);
  EXPECT_DOUBLE_EQ(s.Get(CStoff::AlphaI), 4.0);
  s.DinKorrektur = false;
  s.BerechneWaermeuebergang(0.2);
  EXPECT_DOUBLE_EQ(s.Get(CStoff::AlphaI), 3.0);
}

TEST_F(StoffTest, NichtEndlicheErgebnisseWerfen) {
  s.Set(CStoff::R, 0.0);
  EXPECT_THROW(s.BerechneDichte(20.0), PhysikFehler);
  s.Set(CStoff::Rho, 1.0);
  EXPECT_THROW(s.BerechneGeschwindigkeit(0.01, 0.0), PhysikFehler);
  EXPECT_THROW(s.BerechneGaskonstante(7, 9.0), PhysikFehler);  // no such fuel row
  CStoff ohne;
  EXPECT_THROW(ohne.BerechneLuftdichte(20.0), PhysikFehler);   // no basic data
}

TEST_F(StoffTest, NusseltOhneLaengeBleibtEndlich) {
  s.Set(CStoff::Psi, 0.04);
  s.Set(CStoff::PsiGlatt, 0.03);
  s.Set(CStoff::Re, 10000.0);
  s.Set(CStoff::Pr, 0.7);
  s.BerechneNusselt(0.2, 0.0);
  const double ohneEinlauf = s.Get(CStoff::Nu);
  EXPECT_TRUE(std::isfinite(ohneEinlauf));
  s.BerechneNusselt(0.2, 10.0);
  EXPECT_NEAR(s.Get(CStoff::Nu), ohneEinlauf * (1 + std::pow(0.02, 0.67)), 1e-9);
}

TEST_F(StoffTest, KopieBehaeltEigeneDinKorrektur) {
  s.Set(CStoff::Cp, 1050.0);
  s.Set(CStoff::RhoL, 1.2);
  s.Wert(CStoff::RhoL).Status = 3;
  s.GasModus = 2;
  s.Fallcode = 9;
  s.DinKorrektur = false;
  CStoff t;
  t.DinKorrektur = true;
  t = s;
  EXPECT_EQ(t.Get(CStoff::Cp), 1050.0);
  EXPECT_EQ(t.Get(CStoff::RhoL), 1.2);
  EXPECT_EQ(t.Wert(CStoff::RhoL).Status, 0);  // quantities 23-41: value only
  EXPECT_EQ(t.GasModus, 2);
  EXPECT_EQ(t.Fallcode, 9);
  EXPECT_EQ(t.GetGrunddaten(), &u.grunddaten);
  EXPECT_TRUE(t.DinKorrektur);
}

CStoff Gefuellt(const zv::physics::StoffGrunddaten* g) {
  CStoff s(g);
  for (int i = 0; i < CStoff::AnzahlGroessen; ++i) s.Werte[i].Wert = 100.0 + i;
  s.GasModus = 2;
  s.ReAngehoben = 1;
  s.Fallcode = 5;
  return s;
}

TEST_F(StoffTest, DateiteilMitVersionsgrenzen) {
  const CStoff quelle = Gefuellt(&u.grunddaten);
  zv::archive::ArchiveWriter w;
  quelle.Serialize(w);
  // 42 value records of 16 bytes and three 32-bit words.
  EXPECT_EQ(w.size(), 42u * 16u + 12u);
  {
    zv::archive::ArchiveReader r(w.data());
    CStoff ziel(&u.grunddaten);
    ziel.Serialize(r, 118);
    EXPECT_TRUE(r.atEnd());
    for (int i = 0; i < CStoff::AnzahlGroessen; ++i) EXPECT_EQ(ziel.Werte[i].Wert, 100.0 + i) << i;
    EXPECT_EQ(ziel.Fallcode, 5);
  }
  // A file of an older version holds only the fields of its time, in the
  // same order: 39 no quantity 5, 52 no quantity 6, 76 no case code, 78 no
  // air quantities, 1 no ReAngehoben either.
  auto alteDatei = [&](int v) {
    zv::archive::ArchiveWriter alt;
    for (int i = 0; i <= 4; ++i) quelle.Werte[i].Serialize(alt);
    if (v >= 40) quelle.Werte[5].Serialize(alt);
    for (int i = 7; i <= 22; ++i) quelle.Werte[i].Serialize(alt);
    alt.i32(2);
    if (v >= 2) alt.i32(1);
    if (v >= 77) alt.i32(5);
    if (v >= 53) quelle.Werte[6].Serialize(alt);
    return alt;
  };
  for (int v : {1, 39, 52, 76, 78}) {
    const auto alt = alteDatei(v);
    zv::archive::ArchiveReader r(alt.data());
    CStoff ziel(&u.grunddaten);
    ziel.Serialize(r, v);
    EXPECT_TRUE(r.atEnd()) << v;
    EXPECT_EQ(ziel.Get(CStoff::Trockenlaenge), v >= 40 ? 105.0 : 0.0) << v;
    EXPECT_EQ(ziel.Get(CStoff::TaupunktZuschlag), v >= 53 ? 106.0 : 0.0) << v;
    EXPECT_EQ(ziel.Fallcode, v >= 77 ? 5 : 0) << v;
    EXPECT_EQ(ziel.ReAngehoben, v >= 2 ? 1 : 0) << v;
    EXPECT_EQ(ziel.Get(CStoff::RhoL), 0.0) << v;
    EXPECT_EQ(ziel.Get(CStoff::Eta), 108.0) << v;
  }
  // A file cut short is an error, not a half-read object.
  zv::archive::ArchiveReader kurz(std::string_view(w.data()).substr(0, 100));
  CStoff ziel(&u.grunddaten);
  EXPECT_THROW(ziel.Serialize(kurz, 118), zv::archive::ArchiveError);
}

}  // namespace
