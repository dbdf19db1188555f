#include "calc/physics/devices/muendung.h"

#include <gtest/gtest.h>

#include "calc/physics/devices/tests/testumfeld.h"
#include "platform/archive/archive.h"

namespace {

using zv::devices::test::Umfeld;

struct WindFall {
  const char* name;
  int region, lage, hindernisse;
  double a, h, neigung, l, s1, s2, lh;
  double winddruck;
  const char* hinweis;
};

// Expected values, with P = 25 Pa inland and 40 Pa at the coast (built-in
// profile defaults):
//   steep roof: 45 deg > 40: P; d = tan 45 * (2.3 - 1.0) = 1.30 m higher
//   a = 2.3 is not below 2.3: no position rule
//   30 deg, same side: the 25...40 rule needs the opposite side
//   30 deg, opposite side, h = -0.5, a = 0.2: x = 0.5 tan 30 + 0.2 = 0.4887
//     (not above 1: no pressure), d = tan 30 * (0.2 - 0.4887) = -0.1667
//   30 deg, opposite side, h = 0.1, a = 1.5: P; d = tan 30 * 0.5 = 0.2887
//   obstacles L = 10, s1 = s2 = 12, length h = 11: each side
//     arccos(10/12) = 33.56 deg, together 67.1 > 30; elevation
//     arccos(10/11) = 24.6 > 10; L <= 15: P
const WindFall kFaelle[] = {
    {"steil_inland", 0, 0, 0, 1.0, 0.2, 45, 0, 0, 0, 0, 25.0,
     "Erhöhung der Abgasanlage um 1.30 m löst das Problem mit dem Winddruck."},
    {"steil_kueste", 1, 0, 0, 1.0, 0.2, 45, 0, 0, 0, 0, 40.0,
     "Erhöhung der Abgasanlage um 1.30 m löst das Problem mit dem Winddruck."},
    {"abstand_grenze", 0, 0, 0, 2.3, 0.2, 45, 0, 0, 0, 0, 0.0, ""},
    {"gleiche_seite", 0, 0, 0, 1.5, 0.1, 30, 0, 0, 0, 0, 0.0, ""},
    {"unter_first", 0, 1, 0, 0.2, -0.5, 30, 0, 0, 0, 0, 0.0,
     "Kürzung der Abgasanlage um 0.17 m löst das Problem mit dem Winddruck."},
    {"gegenueber", 0, 1, 0, 1.5, 0.1, 30, 0, 0, 0, 0, 25.0,
     "Erhöhung der Abgasanlage um 0.29 m löst das Problem mit dem Winddruck."},
    {"hindernis", 0, 0, 1, 5.0, 1.0, 0, 10, 12, 12, 11, 25.0, ""},
    {"hindernis_fern", 0, 0, 1, 5.0, 1.0, 0, 16, 20, 20, 20, 0.0, ""},
};

class Wind : public ::testing::TestWithParam<WindFall> {
 protected:
  Umfeld umfeld;
};

TEST_P(Wind, Pressure) {
  const WindFall& f = GetParam();
  CMuendung m;
  m.Region.Wert = f.region;
  m.LageVerbrennungsluft.Wert = f.lage;
  m.Hindernisse.Wert = f.hindernisse;
  m.AbstandA.Wert = f.a;
  m.AbstandH.Wert = f.h;
  m.Dachneigung.Wert = f.neigung;
  m.AbstandL.Wert = f.l;
  m.LaengeS1.Wert = f.s1;
  m.LaengeS2.Wert = f.s2;
  m.LaengeH.Wert = f.lh;
  EXPECT_DOUBLE_EQ(m.BerechneWinddruck(), f.winddruck);
  EXPECT_DOUBLE_EQ(m.Winddruck.Wert, f.winddruck);
  EXPECT_EQ(m.Hinweis, f.hinweis);
}

INSTANTIATE_TEST_SUITE_P(MuendungTest, Wind, ::testing::ValuesIn(kFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

struct MuendungTest : ::testing::Test {
  Umfeld umfeld;
};

TEST_F(MuendungTest, AnglesFromTheLengths) {
  CMuendung m;
  m.AbstandL.Wert = 10.0;
  m.LaengeS1.Wert = 12.0;
  m.LaengeS2.Wert = 12.0;
  m.LaengeH.Wert = 11.0;
  m.BerechneWinkel();
  EXPECT_DOUBLE_EQ(m.WinkelHorizontal.Wert, 67.1);
  EXPECT_DOUBLE_EQ(m.WinkelHoehe.Wert, 24.6);
  m.LaengeS2.Wert = 8.0;  // shorter than L: that side adds nothing
  m.BerechneWinkel();
  EXPECT_DOUBLE_EQ(m.WinkelHorizontal.Wert, 33.6);
}

TEST_F(MuendungTest, WindPressureOffSkipsCalculationAndRangeCheck) {
  CMuendung m;
  m.Dachneigung.Wert = 45.0;
  m.AbstandA.Wert = 25.0;  // out of range
  std::string meldungen;
  EXPECT_EQ(m.PruefeAlleGrenzen(meldungen, nullptr), 1);
  EXPECT_EQ(meldungen, "Abstand First:\t\t\t0.0 <= a <= 20.0 m\r\n");
  m.WinddruckAus = 1;
  m.AbstandA.Wert = 1.0;
  EXPECT_DOUBLE_EQ(m.BerechneWinddruck(), 0.0);
  EXPECT_EQ(m.Hinweis, "");
  m.AbstandA.Wert = 25.0;
  EXPECT_EQ(m.PruefeAlleGrenzen(meldungen, nullptr), 0);
  EXPECT_EQ(meldungen, "");
}

TEST_F(MuendungTest, ObstacleLengthsAreCheckedOnlyWithObstacles) {
  CMuendung m;
  m.LaengeS1.Wert = 60.0;
  std::string meldungen;
  std::vector<int> ids;
  EXPECT_EQ(m.PruefeAlleGrenzen(meldungen, &ids), 0);
  m.Hindernisse.Wert = 1;
  EXPECT_EQ(m.PruefeAlleGrenzen(meldungen, &ids), 1);
  EXPECT_EQ(ids, std::vector<int>{1227});
}

TEST_F(MuendungTest, StandardAndAirFlueCode) {
  CMuendung m;
  EXPECT_EQ(m.GetLasKennziffer(), -1);
  m.LasMuendungsText.Text = "12 konzentrisch";
  EXPECT_EQ(m.GetLasKennziffer(), 12);
  m.AbstandA.Wert = 3.0;
  m.SetzeStandard();
  EXPECT_EQ(m.MuendungsText.Text, "Offene Mündung");
  EXPECT_EQ(m.Gesetzt, 1);
  EXPECT_DOUBLE_EQ(m.AbstandA.Wert, 0.0);
  EXPECT_EQ(m.LasMuendungsText.Text, "");
}

TEST_F(MuendungTest, CopyAndCompare) {
  CMuendung m;
  m.MuendungsText.Text = "Aufsatz";
  m.Region.Wert = 1;
  m.DialogFlag = 1;
  m.VorschlagAustritt = 0.8;
  CMuendung k;
  EXPECT_NE(k, m);
  k = m;
  EXPECT_EQ(k, m);
  EXPECT_DOUBLE_EQ(k.VorschlagAustritt, 0.8);
  EXPECT_EQ(k.AbstandA.ControlId, 1218);
  k.Hindernisse.Wert = 1;
  EXPECT_NE(k, m);
  k = m;
  k.WinddruckAus = 1;
  EXPECT_NE(k, m);
}

TEST_F(MuendungTest, ProposalAndChange) {
  CMuendung m;
  m.VorschlagAustritt = 1.5;
  m.Vorschlag(&m.ZetaAustritt);
  EXPECT_DOUBLE_EQ(m.ZetaAustritt.Wert, 1.5);
  EXPECT_EQ(m.ZetaAustritt.Status, 2);
  m.Dachneigung.Wert = 45.0;
  m.AbstandA.Wert = 1.0;
  EXPECT_EQ(m.WertGeaendert(&m.ZetaAustritt), 1);
  EXPECT_EQ(m.ZetaAustritt.Status, 0);
  EXPECT_DOUBLE_EQ(m.Winddruck.Wert, 25.0);
}

CMuendung Beispiel() {
  CMuendung m;
  m.WinddruckAus = 0;
  m.VorschlagEintritt = 0.5;
  m.VorschlagAustritt = 1.0;
  m.MuendungsText.Text = "Offene Mündung";
  m.ZetaAustritt.Wert = 1.0;
  m.ZetaEintritt.Wert = 0.5;
  m.AbstandA.Wert = 1.2;
  m.AbstandH.Wert = -0.3;
  m.Dachneigung.Wert = 35.0;
  m.LageVerbrennungsluft.Wert = 1;
  m.Region.Wert = 1;
  m.Hindernisse.Wert = 1;
  m.AbstandL.Wert = 10.0;
  m.WinkelHorizontal.Wert = 67.1;
  m.WinkelHoehe.Wert = 24.6;
  m.Winddruck.Wert = 40.0;
  m.LaengeS1.Wert = 12.0;
  m.LaengeS2.Wert = 12.0;
  m.LaengeH.Wert = 11.0;
  m.WeitererWert.Wert = 7;
  m.LasMuendungsText.Text = "03 LAS";
  m.DialogFlag = 1;
  return m;
}

TEST_F(MuendungTest, StoredFormRoundTrips) {
  const CMuendung m = Beispiel();
  zv::archive::ArchiveWriter w;
  m.Serialize(w);
  CMuendung g;
  zv::archive::ArchiveReader r(w.data());
  g.Serialize(r, DATEI_VERSION_AKTUELL);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(g, m);
  EXPECT_EQ(g.WeitererWert.Wert, 7);
  EXPECT_DOUBLE_EQ(g.VorschlagEintritt, 0.5);
}

// A record written by hand field by field as a file of the given version
// holds it: the values up to the wind pressure, then what each gate adds.
std::string AlterSatz(int version) {
  const CMuendung m = Beispiel();
  zv::archive::ArchiveWriter w;
  w.i32(0);
  w.f64(0.5);
  w.f64(1.0);
  m.MuendungsText.Serialize(w);
  for (const CWerte* v : std::initializer_list<const CWerte*>{
           &m.ZetaAustritt, &m.ZetaEintritt, &m.AbstandA, &m.AbstandH, &m.Dachneigung, &m.LageVerbrennungsluft,
           &m.Region, &m.Hindernisse, &m.AbstandL, &m.WinkelHorizontal, &m.WinkelHoehe, &m.Winddruck})
    v->Serialize(w);
  if (version >= 62)
    for (const CWerte* v : std::initializer_list<const CWerte*>{&m.LaengeS1, &m.LaengeS2, &m.LaengeH})
      v->Serialize(w);
  if (version >= 83) m.WeitererWert.Serialize(w);
  if (version >= 86) {
    m.LasMuendungsText.Serialize(w);
    w.i32(1);
  }
  return w.data();
}

TEST_F(MuendungTest, OlderRecordsReadWithDefaults) {
  for (int version : {61, 62, 83, 86}) {
    SCOPED_TRACE(version);
    const std::string daten = AlterSatz(version);
    CMuendung g;
    zv::archive::ArchiveReader r(daten);
    g.Serialize(r, version);
    EXPECT_TRUE(r.atEnd());
    EXPECT_DOUBLE_EQ(g.Winddruck.Wert, 40.0);
    EXPECT_DOUBLE_EQ(g.LaengeS1.Wert, version >= 62 ? 12.0 : 0.0);
    EXPECT_EQ(g.WeitererWert.Wert, version >= 83 ? 7 : 0);
    EXPECT_EQ(g.LasMuendungsText.Text, version >= 86 ? "03 LAS" : "");
    EXPECT_EQ(g.DialogFlag, version >= 86 ? 1 : 0);
  }
}

TEST_F(MuendungTest, OutputRows) {
  CMuendung m = Beispiel();
  CAusgabeListe zeilen;
  int abschnitt = 4;
  m.AusgabeZeilen(zeilen, abschnitt);
  EXPECT_EQ(abschnitt, 5);
  ASSERT_EQ(zeilen.size(), 13u);
  EXPECT_EQ(zeilen[0]->Nummer, "05.0.0");
  EXPECT_EQ(zeilen[0]->Bezeichnung, "Mündung");
  EXPECT_EQ(zeilen[0]->Art, 1);
  EXPECT_EQ(zeilen[1]->Bezeichnung, "Offene Mündung");
  EXPECT_EQ(zeilen[1]->Wert[0], "1     ");
  EXPECT_EQ(zeilen[1]->Wert[1], "0.5   ");
  EXPECT_EQ(zeilen[1]->Einheit, "Zeta");
  EXPECT_EQ(zeilen[2]->Bezeichnung, "Winddruck");
  EXPECT_EQ(zeilen[2]->Einheit, "Pa");
  EXPECT_EQ(zeilen[3]->Wert[0], "Küsten-Region");
  EXPECT_EQ(zeilen[4]->Bezeichnung, "WINDDRUCK - LAGE AM GEBÄUDE");
  EXPECT_EQ(zeilen[4]->Art, 2);
  EXPECT_EQ(zeilen[5]->Einheit, "m");
  EXPECT_EQ(zeilen[7]->Einheit, "°");
  EXPECT_EQ(zeilen[8]->Wert[0], "gegenüber liegende Seite ");
  EXPECT_EQ(zeilen[9]->Bezeichnung, "WINDDRUCK - UMGEBUNG/HINDERNISSE");
  EXPECT_EQ(zeilen[12]->Bezeichnung, "Höhenwinkel");

  CMuendung leer;
  CAusgabeListe wenig;
  leer.AusgabeZeilen(wenig, abschnitt);
  EXPECT_EQ(wenig.size(), 4u);  // no position and no obstacle rows
}

}  // namespace
