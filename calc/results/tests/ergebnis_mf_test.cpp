// The multiple-occupancy result: the checks by code against the plant
// structure, the cross-section text, copies and the stored block.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "calc/results/ergebnis.h"
#include "calc/results/tests/testdokument.h"
#include "kwxlib/core/zahlen.h"
#include "platform/archive/archive.h"

namespace {

using zv::archive::ArchiveError;
using zv::archive::ArchiveReader;
using zv::archive::ArchiveWriter;

// Two occupancies with two and one appliances; every condition met.
struct MfTest : ::testing::Test {
  zv::results::test::TestDokument doc;
  CErgebnis_MF mf{5, 5};
  void SetUp() override {
    doc.aufbau.m_FstJeBelegung[0].Wert = 2;
    doc.aufbau.m_FstJeBelegung[1].Wert = 1;
    for (auto& z : mf.Zustand)
      for (int o = 0; o < 2; ++o)
        for (int a = 0; a < 2; ++a) {
          CFstErgebnis& r = z.At(o, a);
          r.Wert[0] = 0.01;   // m
          r.Wert[1] = 0.012;  // mtat
          r.Wert[2] = 2.0;    // Pz
          r.Wert[3] = 3.0;
          r.Wert[4] = 1.0;    // PB
        }
    // The states of the largest draught: the largest permitted draught and
    // the draught the appliance gets.
    for (int z : {ZUSTAND_E, ZUSTAND_F})
      for (int o = 0; o < 2; ++o)
        for (int a = 0; a < 2; ++a) {
          mf.Zustand[z].At(o, a).Wert[2] = 25.0;
          mf.Zustand[z].At(o, a).Wert[3] = 20.0;
        }
    for (auto& s : mf.Abschnitte) {
      s.Wert[0] = 60.0;
      s.Wert[1] = 50.0;
    }
  }
};

TEST_F(MfTest, NewRecordHoldsZerosAndComputedFlags) {
  CErgebnis_MF neu(5, 5);
  EXPECT_EQ(neu.AnzahlAbschnitte(), 8);
  for (const auto& z : neu.Zustand) {
    EXPECT_EQ(z.Zeilen(), 5);
    EXPECT_EQ(z.Spalten(), 5);
    EXPECT_EQ(z.At(4, 4).Wert[2], 0.0);
    EXPECT_EQ(z.At(4, 4).Berechnet, 1);
  }
  EXPECT_THROW(neu.Zustand[0].At(5, 0), std::out_of_range);
  EXPECT_TRUE(neu.Statistik.empty());
}

TEST_F(MfTest, ChecksByCode) {
  struct Fall {
    const char* name;
    void (*aendere)(CErgebnis_MF&, CAufBauE&);
    bool c0, c2, c4, c16, c17, c18, c9, g8;
  };
  const Fall faelle[] = {
      {"all met", [](CErgebnis_MF&, CAufBauE&) {}, true, true, true, true, true, true, true, true},
      {"A short of mass flow", [](CErgebnis_MF& m, CAufBauE&) { m.Zustand[ZUSTAND_A].At(0, 1).Wert[1] = 0.009; },
       false, true, true, true, true, true, true, false},
      {"A short but exempt", [](CErgebnis_MF& m, CAufBauE& s) {
         m.Zustand[ZUSTAND_A].At(0, 1).Wert[1] = 0.009;
         s.m_FstAlleVolllast.At(0, 1).Wert = 1;
       }, true, true, true, true, true, true, true, false},
      {"appliance beyond the structure", [](CErgebnis_MF& m, CAufBauE&) { m.Zustand[ZUSTAND_C].At(1, 1).Wert[1] = 0.0; },
       true, true, true, true, true, true, true, true},
      {"D short", [](CErgebnis_MF& m, CAufBauE&) { m.Zustand[ZUSTAND_D].At(1, 0).Wert[1] = 0.0; },
       true, false, true, true, true, true, true, false},
      {"B draught below room", [](CErgebnis_MF& m, CAufBauE&) { m.Zustand[ZUSTAND_B].At(0, 0).Wert[2] = 0.5; },
       true, true, false, true, true, true, true, false},
      {"positive pressure ignores draught", [](CErgebnis_MF& m, CAufBauE& s) {
         m.Zustand[ZUSTAND_B].At(0, 0).Wert[2] = 0.5;
         s.m_Ueberdruck.Wert = 1;
       }, true, true, true, true, true, true, true, true},
      // The draught at the outlet above the largest permitted one fails the
      // state and the plant's pressure condition; equal to it passes.
      {"E draught above the permitted",
       [](CErgebnis_MF& m, CAufBauE&) { m.Zustand[ZUSTAND_E].At(0, 0).Wert[3] = 25.01; },
       true, true, true, false, true, true, true, false},
      {"E draught at the permitted", [](CErgebnis_MF& m, CAufBauE&) { m.Zustand[ZUSTAND_E].At(0, 0).Wert[3] = 25.0; },
       true, true, true, true, true, true, true, true},
      {"E draught above, exempt", [](CErgebnis_MF& m, CAufBauE& s) {
         m.Zustand[ZUSTAND_E].At(0, 1).Wert[3] = 30.0;
         s.m_FstUnterdruck.At(0, 1).Wert = 1;
       }, true, true, true, true, true, true, true, false},
      {"F draught above the permitted",
       [](CErgebnis_MF& m, CAufBauE&) { m.Zustand[ZUSTAND_F].At(1, 0).Wert[3] = 52.3; },
       true, true, true, true, false, true, true, false},
      // Without a largest permitted draught the appliance is not checked.
      {"E not checked", [](CErgebnis_MF& m, CAufBauE&) {
         m.Zustand[ZUSTAND_E].At(0, 0).Wert[3] = 30.0;
         m.Zustand[ZUSTAND_E].At(0, 0).Wert[0] = -1.0;
       }, true, true, true, true, true, true, true, true},
      {"E need unknown", [](CErgebnis_MF& m, CAufBauE&) {
         m.Zustand[ZUSTAND_E].At(0, 0).Wert[3] = 30.0;
         m.Zustand[ZUSTAND_E].At(0, 0).Wert[0] = std::nan("");
       }, true, true, true, true, true, true, true, true},
      {"E not computed", [](CErgebnis_MF& m, CAufBauE&) { m.Zustand[ZUSTAND_E].At(1, 0).Berechnet = 0; },
       true, true, true, true, true, true, true, false},
      {"F mass flow", [](CErgebnis_MF& m, CAufBauE&) { m.Zustand[ZUSTAND_F].At(1, 0).Wert[1] = 0.0; },
       true, true, true, true, false, true, true, false},
      {"DVGW exceeded", [](CErgebnis_MF& m, CAufBauE&) {
         m.DvgwGilt = 1;
         m.DvgwDruck = 51.0;
         m.DvgwMaximum = 50.0;
       }, true, true, true, true, true, false, true, false},
      {"DVGW at the limit", [](CErgebnis_MF& m, CAufBauE&) {
         m.DvgwGilt = 1;
         m.DvgwDruck = 50.0;
         m.DvgwMaximum = 50.0;
       }, true, true, true, true, true, true, true, true},
      {"section too cold", [](CErgebnis_MF& m, CAufBauE&) { m.Abschnitte[7].Wert[0] = 49.9; },
       true, true, true, true, true, true, false, true},
      {"section second pair", [](CErgebnis_MF& m, CAufBauE&) { m.Abschnitte[2].Wert[5] = 0.1; },
       true, true, true, true, true, true, false, true},
      {"section does not apply", [](CErgebnis_MF& m, CAufBauE&) {
         m.Abschnitte[0].Wert[0] = kTiobEntfaellt;
         m.Abschnitte[0].Wert[1] = -1000.0;
       }, true, true, true, true, true, true, true, true},
      {"section does not apply, limit above", [](CErgebnis_MF& m, CAufBauE&) { m.Abschnitte[0].Wert[0] = kTiobEntfaellt; },
       true, true, true, true, true, true, false, true},
      {"not computed", [](CErgebnis_MF& m, CAufBauE&) { m.Zustand[ZUSTAND_C].At(1, 0).Berechnet = 0; },
       true, true, true, true, true, true, true, false},
      {"not a number", [](CErgebnis_MF& m, CAufBauE&) { m.Zustand[ZUSTAND_A].At(0, 0).Wert[1] = std::nan(""); },
       true, true, true, true, true, true, true, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CErgebnis_MF m(mf);
    CAufBauE s = doc.aufbau;
    std::swap(s, doc.aufbau);
    f.aendere(m, doc.aufbau);
    EXPECT_EQ(m.PruefeBedingung(0), f.c0);
    EXPECT_EQ(m.PruefeBedingung(2), f.c2);
    EXPECT_EQ(m.PruefeBedingung(4), f.c4);
    EXPECT_EQ(m.PruefeBedingung(16), f.c16);
    EXPECT_EQ(m.PruefeBedingung(17), f.c17);
    EXPECT_EQ(m.PruefeBedingung(18), f.c18);
    EXPECT_EQ(m.PruefeBedingung(9), f.c9);
    EXPECT_EQ(m.PruefeGesamt(9), f.c9);
    EXPECT_EQ(m.PruefeGesamt(8), f.g8);
    EXPECT_EQ(m.AlleErfuellt(), f.g8 && f.c9);
    EXPECT_TRUE(m.PruefeBedingung(1));
    EXPECT_TRUE(m.PruefeGesamt(7));
    std::swap(s, doc.aufbau);
  }
}

TEST_F(MfTest, NoSectionRecordsPassTheTemperatureCheck) {
  mf.Abschnitte.clear();
  EXPECT_TRUE(mf.PruefeBedingung(9));
}

TEST_F(MfTest, CrossSectionText) {
  struct Fall {
    int form;
    const char* text;
  };
  // The line is read in the progress window and the variant table: with
  // the desktop's decimal comma.
  const DezimalTrennerSolange komma(",");
  mf.Masse[0] = 0.25;
  mf.Masse[1] = 0.2;
  mf.Masse[2] = 0.3;
  for (const Fall& f : {Fall{0, "rund : 0,250 m    P +     T +     w +     S + "},
                        Fall{1, "quadratisch : 0,250 m    P +     T +     w +     S + "},
                        Fall{2, "rechteckig : 0,200 x 0,300 m    P +     T +     w +     S + "},
                        Fall{3, "oval : 0,200 x 0,300 m    P +     T +     w +     S + "},
                        Fall{4, "    P +     T +     w +     S + "}}) {
    mf.Form = f.form;
    EXPECT_EQ(mf.QuerschnittText(), f.text) << f.form;
  }
  mf.Form = 2;
  mf.Zustand[ZUSTAND_A].At(0, 0).Wert[1] = 0.0;
  mf.Abschnitte[1].Wert[0] = 0.0;
  EXPECT_EQ(mf.QuerschnittText(), "rechteckig : 0,200 x 0,300 m    P -     T -     w +     S + ");
}

void Fuelle(CErgebnis_MF& m) {
  double v = 0.5;
  for (auto& z : m.Zustand)
    for (int o = 0; o < z.Zeilen(); ++o)
      for (int a = 0; a < z.Spalten(); ++a) {
        for (double& w : z.At(o, a).Wert) w = (v += 0.125);
        z.At(o, a).Berechnet = (o + a) % 2;
      }
  for (auto& s : m.Abschnitte) {
    for (double& w : s.Wert) w = (v += 0.5);
    s.Marke = 3;
  }
  m.SWert = 1.0;
  m.SGrenze = 2.0;
  m.Reserve = 3.0;
  m.DvgwGilt = 1;
  m.DvgwDruck = 40.0;
  m.DvgwMaximum = 50.0;
  m.DvgwBelegung = 2;
  m.DvgwFeuerstaette = 1;
  for (int i = 0; i < 3; ++i) {
    auto s = std::make_unique<CErgebnisStat>();
    s->Flag = 1;
    s->Wert = 0.3;
    s->Anzahl = 10u + static_cast<unsigned>(i);
    m.Statistik.push_back(std::move(s));
  }
}

TEST_F(MfTest, CopyEqualsTheSource) {
  Fuelle(mf);
  mf.Text = "Variante";
  mf.Form = 3;
  mf.Masse[2] = 0.4;
  const CErgebnis_MF kopie(mf);
  for (int z = 0; z < CErgebnis_MF::kZustaende; ++z)
    for (int o = 0; o < 5; ++o)
      for (int a = 0; a < 5; ++a) {
        EXPECT_EQ(std::memcmp(kopie.Zustand[z].At(o, a).Wert, mf.Zustand[z].At(o, a).Wert, sizeof(double) * 5), 0);
        EXPECT_EQ(kopie.Zustand[z].At(o, a).Berechnet, mf.Zustand[z].At(o, a).Berechnet);
      }
  EXPECT_EQ(kopie.Abschnitte[7].Wert[5], mf.Abschnitte[7].Wert[5]);
  EXPECT_EQ(kopie.Text, "Variante");
  EXPECT_EQ(kopie.Form, 3);
  EXPECT_EQ(kopie.Masse[2], 0.4);
  ASSERT_EQ(kopie.Statistik.size(), 3u);
  EXPECT_NE(kopie.Statistik[0].get(), mf.Statistik[0].get());
  EXPECT_EQ(kopie.Statistik[2]->Anzahl, 12u);
}

TEST_F(MfTest, RoundTripIsByteIdentical) {
  Fuelle(mf);
  ArchiveWriter w;
  mf.Serialize(w);
  // Per appliance 20 doubles and 4 flags, E and F each 6 doubles and a flag.
  const std::size_t geraete = 25 * (20 * 8 + 4 * 4 + 2 * (6 * 8 + 4));
  const std::size_t abschnitte = 8 * (4 * 8 + 4) + 8 * 2 * 8;
  EXPECT_EQ(w.size(), geraete + abschnitte + 3 * 8 + 4 + 8 + 8 + 4 + 4 + 4 + 3 * 16);
  ArchiveReader r(w.data());
  CErgebnis_MF z(5, 5);
  z.Serialize(r, 118);
  EXPECT_TRUE(r.atEnd());
  ArchiveWriter w2;
  z.Serialize(w2);
  EXPECT_EQ(w2.data(), w.data());
  EXPECT_EQ(z.Zustand[ZUSTAND_F].At(4, 4).Wert[4], mf.Zustand[ZUSTAND_F].At(4, 4).Wert[4]);
  EXPECT_EQ(z.DvgwFeuerstaette, 1);
}

TEST_F(MfTest, SecondCopyOfValueFourHolds) {
  CErgebnis_MF m(1, 1);
  ArchiveWriter w;
  m.Serialize(w);
  std::string daten = w.data();
  // Appliance block: A, B (8), A4 B4 (2), C, D (8), C4 D4 (2), 4 flags, then E.
  const std::size_t e = 20 * 8 + 4 * 4;
  double erste = 7.0, zweite = 9.0;
  std::memcpy(&daten[e + 4 * 8], &erste, 8);
  std::memcpy(&daten[e + 5 * 8], &zweite, 8);
  ArchiveReader r(daten);
  CErgebnis_MF z(1, 1);
  z.Serialize(r, 118);
  EXPECT_EQ(z.Zustand[ZUSTAND_E].At(0, 0).Wert[4], 9.0);
}

// A hand-made block of version 11 for B = 2, F = 5: three appliances per
// occupancy of states A and B only, the skipped doubles of old files.
TEST_F(MfTest, Version11ReadsThreeAppliancesAndSkipsOldFields) {
  ArchiveWriter w;
  for (int o = 0; o < 2; ++o)
    for (int a = 0; a < 3; ++a) {
      for (int k = 0; k < 4; ++k) w.f64(10.0 * o + a + 0.1 * k);  // A
      for (int k = 0; k < 4; ++k) w.f64(-1.0);                    // B
    }
  for (int s = 0; s < 5; ++s) {
    w.f64(99.0);
    w.f64(99.0);
    for (int k = 0; k < 4; ++k) w.f64(s + 0.5 * k);
  }
  for (int k = 0; k < 8; ++k) w.f64(77.0);
  w.f64(1.5);
  w.f64(2.5);
  w.f64(77.0);
  w.f64(77.0);
  w.f64(3.5);
  ArchiveReader r(w.data());
  CErgebnis_MF z(2, 5);
  z.Serialize(r, 11);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(z.Zustand[ZUSTAND_A].At(1, 2).Wert[3], 12.3);
  EXPECT_EQ(z.Zustand[ZUSTAND_A].At(1, 3).Wert[0], 0.0);  // not in the file
  EXPECT_EQ(z.Zustand[ZUSTAND_B].At(0, 0).Wert[0], -1.0);
  EXPECT_EQ(z.Zustand[ZUSTAND_C].At(0, 0).Wert[0], 0.0);
  EXPECT_EQ(z.Zustand[ZUSTAND_A].At(0, 0).Berechnet, 1);
  EXPECT_EQ(z.Abschnitte[4].Wert[3], 5.5);
  EXPECT_EQ(z.SWert, 1.5);
  EXPECT_EQ(z.SGrenze, 2.5);
  EXPECT_EQ(z.Reserve, 3.5);
  EXPECT_EQ(z.DvgwGilt, 0);
}

// Version 97: states A to D are read; E and F keep their initial values.
TEST_F(MfTest, Version97LeavesStatesEAndF) {
  CErgebnis_MF q(1, 1);
  Fuelle(q);
  ArchiveWriter w;
  const CFstErgebnis* r[4] = {&q.Zustand[0].At(0, 0), &q.Zustand[1].At(0, 0), &q.Zustand[2].At(0, 0),
                              &q.Zustand[3].At(0, 0)};
  for (int s : {0, 1}) for (int k = 0; k < 4; ++k) w.f64(r[s]->Wert[k]);
  w.f64(r[0]->Wert[4]);
  w.f64(r[1]->Wert[4]);
  for (int s : {2, 3}) for (int k = 0; k < 4; ++k) w.f64(r[s]->Wert[k]);
  w.f64(r[2]->Wert[4]);
  w.f64(r[3]->Wert[4]);
  for (int i = 0; i < 4; ++i) w.i32(0);  // flags of A, C, B, D
  for (int s = 0; s < 4; ++s) {
    for (int k = 0; k < 4; ++k) w.f64(1.0);
    w.i32(0);
  }
  for (int k = 0; k < 3; ++k) w.f64(0.0);
  ArchiveReader rd(w.data());
  CErgebnis_MF z(1, 1);
  z.Serialize(rd, 97);
  EXPECT_TRUE(rd.atEnd());
  EXPECT_EQ(z.Zustand[ZUSTAND_D].At(0, 0).Wert[4], r[3]->Wert[4]);
  EXPECT_EQ(z.Zustand[ZUSTAND_C].At(0, 0).Berechnet, 0);
  EXPECT_EQ(z.Zustand[ZUSTAND_E].At(0, 0).Wert[2], 0.0);
  EXPECT_EQ(z.Zustand[ZUSTAND_F].At(0, 0).Berechnet, 1);
  EXPECT_EQ(z.Abschnitte[3].Wert[4], 0.0);
}

TEST_F(MfTest, DamagedBlocksAreRefused) {
  Fuelle(mf);
  ArchiveWriter w;
  mf.Serialize(w);
  const std::string daten = w.data();
  {
    ArchiveReader r(std::string_view(daten).substr(0, daten.size() - 1));
    CErgebnis_MF z(5, 5);
    EXPECT_THROW(z.Serialize(r, 118), ArchiveError);
  }
  {
    // A negative and an impossible number of statistic rows.
    for (std::int32_t n : {-1, 1000000}) {
      std::string kaputt = daten;
      std::memcpy(&kaputt[daten.size() - 3 * 16 - 4], &n, 4);
      ArchiveReader r(kaputt);
      CErgebnis_MF z(5, 5);
      EXPECT_THROW(z.Serialize(r, 118), ArchiveError) << n;
    }
  }
  {
    // Written with five appliances per occupancy, read with four: the
    // layout does not fit and the reader says so.
    CErgebnis_MF z(5, 4);
    ArchiveReader r(daten);
    EXPECT_THROW(z.Serialize(r, 118), ArchiveError);
  }
}

// Hand-made blocks for one occupancy and five appliances at each version
// gate: every value in the file is 2.0 (computed flags 0, section marks 4,
// statistic rows 1), so whatever the version leaves out keeps its initial
// value (0.0, computed flag 1).
std::string AlterBlock(int v) {
  ArchiveWriter w;
  const int f = v < 13 ? 3 : 5;
  for (int a = 0; a < f; ++a) {
    for (int k = 0; k < 8; ++k) w.f64(2.0);  // A and B, values 0 to 3
    if (v >= 12)
      for (int k = 0; k < 12; ++k) w.f64(2.0);  // A4 B4, C, D, C4 D4
    if (v >= 22)
      for (int k = 0; k < 4; ++k) w.i32(0);
    if (v >= 98)
      for (int z = 0; z < 2; ++z) {
        for (int k = 0; k < 6; ++k) w.f64(2.0);
        w.i32(0);
      }
  }
  for (int sec = 0; sec < 4; ++sec) {
    if (v < 12) {
      w.f64(-5.0);
      w.f64(-5.0);
    }
    for (int k = 0; k < 4; ++k) w.f64(2.0);
    if (v >= 22) w.i32(4);
  }
  if (v < 12)
    for (int k = 0; k < 8; ++k) w.f64(-5.0);
  w.f64(2.0);
  w.f64(2.0);
  if (v < 12) {
    w.f64(-5.0);
    w.f64(-5.0);
  }
  w.f64(2.0);
  if (v >= 104) {
    w.i32(1);
    w.f64(2.0);
    w.f64(2.0);
    w.i32(1);
    w.i32(2);
  }
  if (v >= 107)
    for (int k = 0; k < 8; ++k) w.f64(2.0);
  if (v >= 116) {
    w.i32(1);
    w.i32(1);
    w.f64(2.0);
    w.u32(3);
  }
  return w.data();
}

TEST(MfVersionen, EachGateReadsWithTheInitialValues) {
  for (int v : {11, 12, 13, 21, 22, 97, 98, 103, 104, 106, 107, 115, 116, 118}) {
    SCOPED_TRACE(v);
    const std::string daten = AlterBlock(v);
    ArchiveReader r(daten);
    CErgebnis_MF z(1, 5);
    z.Serialize(r, v);
    EXPECT_TRUE(r.atEnd());
    const double da = 2.0, fehlt = 0.0;
    EXPECT_EQ(z.Zustand[ZUSTAND_A].At(0, 2).Wert[3], da);
    EXPECT_EQ(z.Zustand[ZUSTAND_A].At(0, 4).Wert[0], v >= 13 ? da : fehlt);
    EXPECT_EQ(z.Zustand[ZUSTAND_B].At(0, 0).Wert[4], v >= 12 ? da : fehlt);
    EXPECT_EQ(z.Zustand[ZUSTAND_D].At(0, 0).Wert[2], v >= 12 ? da : fehlt);
    EXPECT_EQ(z.Zustand[ZUSTAND_C].At(0, 0).Berechnet, v >= 22 ? 0 : 1);
    EXPECT_EQ(z.Zustand[ZUSTAND_F].At(0, 0).Wert[4], v >= 98 ? da : fehlt);
    EXPECT_EQ(z.Zustand[ZUSTAND_E].At(0, 0).Berechnet, v >= 98 ? 0 : 1);
    EXPECT_EQ(z.Abschnitte[3].Wert[0], da);
    EXPECT_EQ(z.Abschnitte[3].Marke, v >= 22 ? 4 : 0);
    EXPECT_EQ(z.SWert, da);
    EXPECT_EQ(z.Reserve, da);
    EXPECT_EQ(z.DvgwGilt, v >= 104 ? 1 : 0);
    EXPECT_EQ(z.DvgwFeuerstaette, v >= 104 ? 2 : 0);
    EXPECT_EQ(z.Abschnitte[3].Wert[5], v >= 107 ? da : fehlt);
    EXPECT_EQ(z.Statistik.size(), v >= 116 ? 1u : 0u);
  }
}

}  // namespace
