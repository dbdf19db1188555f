#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "calc/plant/supply/ueberstroem.h"
#include "supply_umfeld.h"

namespace {

using UeberStroemTest = supply_test::SupplyTest;

constexpr int kNeu = 0xFFFF;

// Density at the opening at 20 degrees C (the second pass's air temperature
// of the test document) and 97000 Pa.
const double kRhoOeffnung = 97000.0 / ((20.0 + 273.15) * 288.0);

zv::supply::Zustand Zustand(double verfuegbar, double ringspalt, double dichte = 0.0) {
  zv::supply::Zustand s;
  s.Druck.PVerfuegbar = verfuegbar;
  s.Druck.PLuft = ringspalt;
  s.Abzweig.LuftWerte[1] = dichte;
  s.Erfuellt = 1;
  return s;
}

TEST_F(UeberStroemTest, FlaecheJeForm) {
  CUeberStroem o;
  o.Weite2.Wert = 0.2;
  const double w = 0.12;
  for (const auto& [form, flaeche] : {std::pair{0, w * w * 3.141592654 * 0.25}, {1, w * w}, {2, w * 0.2},
                                      {3, w * 0.2 * 3.141592654 * 0.25}}) {
    o.Form.Wert = form;
    zv::supply::Zustand* z = o.BerechneModul(nullptr, 1, kNeu, nullptr, 0);
    EXPECT_DOUBLE_EQ(o.Flaeche.Wert, flaeche) << form;
    EXPECT_DOUBLE_EQ(z->Flaeche, flaeche);
    EXPECT_DOUBLE_EQ(z->Massenstrom, 0.0001);  // the start value
    EXPECT_DOUBLE_EQ(z->Gas[1].t, 20.0);
    EXPECT_EQ(z->Abzweig.MitVerbrennung, 0u);
  }
  // Width 2 is checked only for rectangular and oval openings.
  std::string m;
  o.Weite2.Wert = 5.0;
  o.Form.Wert = 0;
  EXPECT_EQ(o.PruefeAlleGrenzen(m, nullptr), 0);
  o.Form.Wert = 2;
  EXPECT_EQ(o.PruefeAlleGrenzen(m, nullptr), 1);
  EXPECT_EQ(m, "lichte Weite:\t\t\tWert von 0.020 bis 1.000 m\r\n");
}

TEST_F(UeberStroemTest, KonvergenzgrenzeUndProbeschritt) {
  CUeberStroem o;
  o.BerechneModul(nullptr, 1, kNeu, nullptr, 0);
  const double x = 0.0001;
  const double w = x / o.Flaeche.Wert / kRhoOeffnung;
  const double y = w * w * 0.5 * kRhoOeffnung * 3.0 + 1.0;
  // A residual of 0.14 Pa rounds to 0.1: converged.
  zv::supply::Zustand s = Zustand(y - 0.14, 1.0);
  zv::supply::Zustand* z = o.BerechneSchritt(&s, 1, 0, 0);
  EXPECT_EQ(z->Erfuellt, 1u);
  EXPECT_DOUBLE_EQ(o.Voll[0]->DichteRingspalt.Wert, kRhoOeffnung);  // no density in the gap
  EXPECT_DOUBLE_EQ(o.Voll[0]->Luftstrom.Wert, x);
  // 0.16 Pa rounds to 0.2: the next value is a probe of 1e-5 kg/s.
  s = Zustand(y - 0.16, 1.0);
  z = o.BerechneSchritt(&s, 1, 0, 0);
  EXPECT_EQ(z->Erfuellt, 0u);
  EXPECT_DOUBLE_EQ(o.Voll[0]->Luftstrom.Wert, x + 1e-5);
  EXPECT_EQ(o.Versuchswerte.size(), 2u);
}

TEST_F(UeberStroemTest, SucheFindetDenMassenstrom) {
  CUeberStroem o;
  o.BerechneModul(nullptr, 1, kNeu, nullptr, 0);
  const double dichte = 1.1;
  // 5 Pa available, 1 Pa in the gap: the opening may take 4 Pa.
  bool erfuellt = false;
  for (int i = 0; i < 40 && !erfuellt; ++i) {
    o.BerechneModul(nullptr, 1, 0, nullptr, 0);
    zv::supply::Zustand s = Zustand(5.0, 1.0, dichte);
    erfuellt = o.BerechneSchritt(&s, 1, 0, 0)->Erfuellt == 1;
    EXPECT_GE(o.Voll[0]->Luftstrom.Wert, 0.0);
  }
  ASSERT_TRUE(erfuellt);
  const double w = std::sqrt(4.0 / (0.5 * kRhoOeffnung * 3.0));
  EXPECT_NEAR(o.GetMassenstrom(), w * o.Flaeche.Wert * dichte, 2e-4);
  EXPECT_NEAR(o.Voll[0]->DruckOeffnung.Wert, 4.0, 0.1);
}

TEST_F(UeberStroemTest, AusweglosOhneNegativenMassenstrom) {
  // Less draught than the gap needs: no flow solves it; the search never
  // goes below zero and does not divide by zero.
  CUeberStroem o;
  o.BerechneModul(nullptr, 1, kNeu, nullptr, 0);
  for (int i = 0; i < 30; ++i) {
    o.BerechneModul(nullptr, 1, 0, nullptr, 0);
    zv::supply::Zustand s = Zustand(0.5, 1.0, 1.1);
    EXPECT_EQ(o.BerechneSchritt(&s, 1, 0, 0)->Erfuellt, 0u);
    EXPECT_GE(o.Voll[0]->Luftstrom.Wert, 0.0);
    EXPECT_TRUE(std::isfinite(o.Voll[0]->Luftstrom.Wert));
  }
}


TEST_F(UeberStroemTest, SekanteVonNullIstMehrAlsFuenffach) {
  // The previous step stood at 0 kg/s: any positive secant value is a jump
  // of more than five times while the draught is short, so the search
  // restarts from the start value with a fresh probing step.
  CUeberStroem o;
  o.BerechneModul(nullptr, 1, kNeu, nullptr, 0);
  o.Schrittmerker = 0;
  o.LetzterWert = 0.0;
  o.LetztesResiduum = 5.0;
  o.Startwert = 3e-4;
  zv::supply::Zustand s = Zustand(0.5, 1.0, 1.1);
  EXPECT_EQ(o.BerechneSchritt(&s, 1, 0, 0)->Erfuellt, 0u);
  EXPECT_DOUBLE_EQ(o.Voll[0]->Luftstrom.Wert, 3e-4);
  EXPECT_DOUBLE_EQ(o.Schritt, 1e-5);
}
TEST_F(UeberStroemTest, StartwertUndBesterVersuch) {
  CUeberStroem o;
  o.BerechneModul(nullptr, 1, kNeu, nullptr, 0);
  CWerteUeberStroem& r = *o.Voll[0];
  r.Unterdruck.Wert = 5.0;
  r.DruckRingspalt.Wert = 1.0;
  r.DichteOeffnung.Wert = 1.2;
  r.DichteRingspalt.Wert = 1.1;
  o.SetzeStartMassenstrom(1, 0);
  EXPECT_DOUBLE_EQ(o.Startwert, std::sqrt(2.0 * 4.0 / 1.2 / 3.0) * o.Flaeche.Wert * 1.1);
  const double vorher = o.Startwert;
  r.Unterdruck.Wert = 1.0;
  o.SetzeStartMassenstrom(1, 0);
  EXPECT_DOUBLE_EQ(o.Startwert, vorher / 2.0);

  o.Versuchsresiduen = {2.0, -0.5, 0.5};
  o.Versuchswerte = {0.1, 0.2, 0.3};
  EXPECT_EQ(o.BesterVersuch(false), 1);
  EXPECT_DOUBLE_EQ(o.Startwert, 0.2);
  EXPECT_EQ(o.Versuchswerte.size(), 3u);
  EXPECT_EQ(o.BesterVersuch(true), 1);
  EXPECT_TRUE(o.Versuchswerte.empty());
  EXPECT_EQ(o.BesterVersuch(false), -1);
}

TEST_F(UeberStroemTest, FaelleUebernehmenUndVerwerfen) {
  CUeberStroem o;
  o.BerechneModul(nullptr, 1, kNeu, nullptr, 0);
  o.BerechneModul(nullptr, 1, 2, nullptr, 0);
  ASSERT_EQ(o.Voll.size(), 3u);
  o.Voll[2]->Luftstrom.Wert = 0.005;
  // Taking the newest case as itself keeps it.
  o.UebernehmeAlsFall(2);
  ASSERT_EQ(o.Voll.size(), 3u);
  EXPECT_DOUBLE_EQ(o.Voll[2]->Luftstrom.Wert, 0.005);
  o.UebernehmeAlsFall(0);
  ASSERT_EQ(o.Voll.size(), 2u);
  EXPECT_EQ(o.Fallindex, 1);
  EXPECT_DOUBLE_EQ(o.Voll[0]->Luftstrom.Wert, 0.005);
  o.VerwerfeLetztenFall();
  EXPECT_EQ(o.Voll.size(), 1u);
  EXPECT_EQ(o.Fallindex, 0);
  zv::supply::Zustand s;
  EXPECT_THROW(o.BerechneSchritt(&s, 1, 3, 0), std::invalid_argument);
}

TEST_F(UeberStroemTest, ZeilenUndDatei) {
  CUeberStroem o;
  o.Belegung = 2;
  o.Position = 1;
  o.BerechneModul(nullptr, 1, kNeu, nullptr, 0);
  o.BerechneModul(nullptr, 1, 1, nullptr, 0);
  o.Voll[0]->Luftstrom.Wert = 0.004;
  o.Teil[1]->Luftstrom.Wert = 0.003;
  o.Voll[1]->Luftstrom.Wert = 0.0;
  CAusgabeListe zeilen;
  o.ErgebnisZeilen(0, 5, 3, zeilen);
  ASSERT_EQ(zeilen.size(), 8u);
  EXPECT_EQ(zeilen[0]->Art, 2);
  EXPECT_EQ(zeilen[0]->Nummer, "03.2.1");
  EXPECT_EQ(zeilen[1]->Bezeichnung, "Verbrennungsluftmassenstrom");
  EXPECT_EQ(zeilen[1]->Wert[0], "0.0040");
  EXPECT_EQ(zeilen[1]->Wert[1], "0.0030");
  EXPECT_EQ(zeilen[1]->Wert[2], "");
  EXPECT_EQ(zeilen[6]->Bezeichnung, "Widerstandsdruck Überströmöffnung");
  zeilen.clear();
  int n = 4;
  o.DatenZeilen(n, 0, zeilen);
  ASSERT_EQ(zeilen.size(), 4u);
  EXPECT_EQ(zeilen[1]->Wert[0], "rund");
  EXPECT_EQ(zeilen[2]->Bezeichnung, "- Durchmesser");
  EXPECT_EQ(zeilen[3]->Bezeichnung, "ZETA-Wert");

  o.SEFaktor.Wert = 1.5;
  CUeberStroem z;
  supply_test::RundReise(o, z, 118);
  EXPECT_TRUE(z == o);
  EXPECT_EQ(z.Fallindex, 1);
  ASSERT_EQ(z.Teil.size(), 2u);
  EXPECT_DOUBLE_EQ(z.Teil[1]->Luftstrom.Wert, 0.003);
  // Before version 100 the SE factor is not in the file.
  zv::archive::ArchiveWriter w;
  o.Serialize(w);
  std::string alt = w.data();
  alt.resize(alt.size() - 16);
  CUeberStroem v99;
  zv::archive::ArchiveReader r(alt);
  v99.Serialize(r, 99);
  EXPECT_TRUE(r.atEnd());
  EXPECT_DOUBLE_EQ(v99.SEFaktor.Wert, 1.0);
}

TEST_F(UeberStroemTest, BeschaedigteFallzahl) {
  CUeberStroem o;
  zv::archive::ArchiveWriter w;
  o.Serialize(w);
  // The case index follows the five value records (shape 12 bytes, four
  // doubles 16 bytes each).
  const std::size_t stelle = 12 + 4 * 16;
  for (std::int32_t fall : {-5, 40000, 100}) {
    std::string d = w.data();
    std::memcpy(d.data() + stelle, &fall, 4);
    CUeberStroem z;
    zv::archive::ArchiveReader r(d);
    EXPECT_THROW(z.Serialize(r, 118), zv::archive::ArchiveError) << fall;
    EXPECT_EQ(z.Fallindex, -1);
  }
}

}  // namespace
