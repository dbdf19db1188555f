// Plant structure: system kind, structure text, occupancy table, copy and file.
#include <gtest/gtest.h>

#include "calc/plant/aufbau.h"
#include "plant_umfeld.h"
#include "platform/archive/archive.h"

namespace {

using plant_test::PlantTest;

class AufbauTest : public PlantTest {
 protected:
  void SetUp() override {
    PlantTest::SetUp();
    g_MaxBelegungen = g_MaxFstJeBelegung = 5;
  }
};

TEST_F(AufbauTest, SystemKindDigits) {
  CAufBauE a;
  struct Fall {
    int art, maske;
    bool passt;
  } const faelle[] = {{0x20010130, 0x30, true},      {0x20001230, 0x30, true}, {0x20012120, 0x30, false},
                      {0x20012000, 0x10000, true},   {0x20001000, 0x10000, false}, {0x10000110, 0, true},
                      {0x10000110, 0x10000010, true}, {0x20000030, 0x10000030, false}};
  for (const Fall& f : faelle) {
    a.m_Systemart.Wert = f.art;
    EXPECT_EQ(a.PasstSystemArt(f.maske), f.passt) << std::hex << f.art << " " << f.maske;
  }
  const std::pair<int, int> stufen[] = {
      {0x10000000, 0}, {0x20010000, 0}, {0x10000110, 1}, {0x10000220, 2}, {0x20010230, 3}};
  for (auto [art, stufe] : stufen) {
    a.m_Systemart.Wert = art;
    EXPECT_EQ(a.GetSystemStufe(), stufe) << std::hex << art;
  }
  a.m_Systemart.Wert = 0x20010230;
  EXPECT_EQ(a.GetVorgabenSatz(), 2);
  a.m_Zuluft.Wert = 1;
  EXPECT_TRUE(a.IstZuluftSystem());
}

TEST_F(AufbauTest, StructureText) {
  CAufBauE a;
  EXPECT_EQ(a.GetKennung(), "0 0 0 0 268435456 0");
  a.SetzeKennung("0 1 1 0 536936752 0");
  EXPECT_EQ(a.m_Ueberdruck.Wert, 0);
  EXPECT_EQ(a.m_Feucht.Wert, 1);
  EXPECT_EQ(a.m_Zuluft.Wert, 1);
  EXPECT_EQ(a.m_Lage.Wert, 0);
  EXPECT_EQ(a.m_Systemart.Wert, 0x20010130);
  a.m_Aufsatz.Wert = 1;
  a.SetzeKennung("1 0");  // fewer numbers: the rest stays, the top attachment is cleared
  EXPECT_EQ(a.m_Ueberdruck.Wert, 1);
  EXPECT_EQ(a.m_Zuluft.Wert, 1);
  EXPECT_EQ(a.m_Aufsatz.Wert, 0);
  a.SetzeSystemArt(18);
  EXPECT_EQ(a.m_Systemart.Wert, 0x20010130);
  a.SetzeSystemArt(19);
  EXPECT_EQ(a.m_Lage.Wert, 1);
}

TEST_F(AufbauTest, MaximaFromTheProfile) {
  for (auto [text, erwartet] : {std::pair<const char*, int>{"3", 5}, {"8", 8}, {"100000", kMaxBelegungenDatei}}) {
    Profil(std::string("[Global]\r\nBelegung=") + text + "\r\nBelegFst=2\r\n");
    g_MaxBelegungen = g_MaxFstJeBelegung = 0;
    CAufBauE a;
    EXPECT_EQ(g_MaxBelegungen, erwartet) << text;
    EXPECT_EQ(g_MaxFstJeBelegung, 5);
    EXPECT_EQ(static_cast<int>(a.m_FstJeBelegung.size()), erwartet);
    EXPECT_EQ(a.m_VerbGruppe.Spalten(), 10);
  }
}

TEST_F(AufbauTest, OccupancyCheckClosesGapsAndClampsSections) {
  dokument.mehrfach = true;
  CAufBauE a;
  std::string m;
  a.m_FstJeBelegung[0].Wert = 0;
  a.m_FstJeBelegung[1].Wert = 2;
  EXPECT_EQ(a.PruefeAlleGrenzen(m, nullptr), 0);
  EXPECT_EQ(a.m_FstJeBelegung[0].Wert, 2);
  EXPECT_EQ(a.m_FstJeBelegung[1].Wert, 0);

  CAufBauE b;
  b.m_FstJeBelegung[0].Wert = 0;
  b.m_FstJeBelegung[2].Wert = 3;
  b.PruefeAlleGrenzen(m, nullptr);
  EXPECT_EQ(b.m_FstJeBelegung[1].Wert, 3);  // one pass: moved one place only
  EXPECT_EQ(b.m_FstJeBelegung[0].Wert, 0);

  CAufBauE c;  // one appliance in multiple occupancy: a fault without message
  EXPECT_EQ(c.PruefeAlleGrenzen(m, nullptr), 1);
  EXPECT_TRUE(m.empty());

  CAufBauE d;
  d.m_FstJeBelegung[0].Wert = 3;
  d.m_VerbJeBelegung[0].Wert = 1;
  EXPECT_EQ(d.BenutztePositionen(0), 6);
  d.m_VerbAbschnitte.At(0, 0).Wert = 0;
  d.m_VerbAbschnitte.At(0, 5).Wert = 7;
  d.m_VerbAbschnitte.At(0, 6).Wert = 2;
  d.PruefeAlleGrenzen(m, nullptr);
  EXPECT_EQ(d.m_VerbAbschnitte.At(0, 0).Wert, 1);
  EXPECT_EQ(d.m_VerbAbschnitte.At(0, 5).Wert, 3);
  EXPECT_EQ(d.m_VerbAbschnitte.At(0, 6).Wert, 1);

  d.m_FstJeBelegung[1].Wert = 9;  // above the maximum per occupancy
  EXPECT_EQ(d.PruefeAlleGrenzen(m, nullptr), 1);
  EXPECT_NE(m.find("Anzahl Belegung"), std::string::npos) << m;

  dokument.mehrfach = false;
  EXPECT_EQ(d.PruefeAlleGrenzen(m, nullptr), 0);
}

TEST_F(AufbauTest, CopyAndComparison) {
  CAufBauE a;
  a.m_FstJeBelegung[1].Wert = 2;
  a.m_FstTemperatur.At(1, 1).Wert = 1;
  a.m_Grunddaten.m_GeoHoehe.Wert = 700.0;
  CAufBauE b;
  b = a;
  EXPECT_TRUE(a == b);
  EXPECT_DOUBLE_EQ(b.m_Grunddaten.m_GeoHoehe.Wert, 700.0);
  EXPECT_FALSE(b.AlleSchalterAus());
  b.m_Grunddaten.m_GeoHoehe.Wert = 1.0;  // basic data are not compared
  EXPECT_TRUE(a == b);
  b.m_VerbGruppe.At(2, 3).Wert = 9;
  EXPECT_TRUE(a != b);
  b = a;
  b.m_Vergleichbar = 0;  // after switching occupancy: unequal to any copy
  EXPECT_TRUE(b != a);
}

// Reading another plant file moves the process-wide maxima; a copy made
// afterwards (an undo snapshot, a page's working copy) still holds every
// occupancy of its source.
TEST_F(AufbauTest, CopyKeepsTheTablesOfItsSource) {
  g_MaxBelegungen = 8;
  CAufBauE a;
  a.m_AnzBelegungen.Wert = 8;
  a.m_FstJeBelegung[7].Wert = 3;
  a.m_FstTemperatur.At(7, 4).Wert = 1;
  a.m_VerbGruppe.At(7, 9).Wert = 6;
  g_MaxBelegungen = 5;
  CAufBauE kopie(a);
  CAufBauE zuweisung;
  zuweisung = a;
  for (const CAufBauE* b : {&kopie, &zuweisung}) {
    EXPECT_EQ(b->Belegungsgrenze(), 8);
    EXPECT_EQ(b->m_FstJeBelegung[7].Wert, 3);
    EXPECT_EQ(b->m_FstTemperatur.At(7, 4).Wert, 1);
    EXPECT_EQ(b->m_VerbGruppe.At(7, 9).Wert, 6);
    EXPECT_TRUE(*b == a);
  }
}

// What the chimney sections read of the occupancies: the cascade mark
// (appliances and connecting-piece switch) and the exhaust-air valves.
TEST_F(AufbauTest, SectionsReadTheOccupancyTables) {
  CAufBauE a;
  a.m_FstJeBelegung[1].Wert = 2;
  a.m_VerbJeBelegung[1].Wert = 1;
  a.m_AbluftJeBelegung[2].Wert = 0;
  const AnlagenStruktur& s = a;
  EXPECT_EQ(s.BelegungsTabelle(0, 1, 20), 2);
  EXPECT_EQ(s.BelegungsTabelle(1, 1, 20), 1);
  EXPECT_EQ(s.BelegungsTabelle(2, 2, 20), 0);
  EXPECT_EQ(s.BelegungsTabelle(2, 1, 20), 1);  // exhaust air on by default
  EXPECT_EQ(s.BelegungsTabelle(0, 1, 3), 0);
  EXPECT_EQ(s.BelegungsTabelle(0, 99, 20), 0);
  EXPECT_EQ(s.BelegungsTabelle(3, 1, 20), 0);
  EXPECT_EQ(s.AbluftVentileAn(), 0);
  a.m_AbgasAbluft.Wert = 1;
  EXPECT_EQ(s.AbluftVentileAn(), 1);
  EXPECT_TRUE(s.AbluftVentilFuer(2));
  EXPECT_FALSE(s.AbluftVentilFuer(3));
  EXPECT_FALSE(s.AbluftVentilFuer(0));
  EXPECT_FALSE(s.AbluftVentilFuer(99));
}

TEST_F(AufbauTest, FileRoundTrip) {
  CAufBauE a;
  a.m_Systemart.Wert = 0x20012120;
  a.m_Zuluft.Wert = 1;
  a.m_FstJeBelegung[3].Wert = 4;
  a.m_VerbSchalter2.At(3, 7).Wert = 5;
  a.m_FstUnterdruck.At(4, 4).Wert = 1;
  a.m_OhneIteration.Wert = 1;
  a.m_Variante.Text = "Keller";
  a.m_Status = 1;
  zv::archive::ArchiveWriter w;
  a.Serialize(w);
  CAufBauE b;
  zv::archive::ArchiveReader r(w.data());
  b.Serialize(r, 118);
  EXPECT_TRUE(r.atEnd());
  EXPECT_TRUE(a == b);
  EXPECT_EQ(b.m_VerbSchalter2.At(3, 7).Wert, 5);
  EXPECT_EQ(b.m_Variante.Text, "Keller");
}

TEST_F(AufbauTest, OccupancyCountsOutOfRangeAreRefused) {
  CAufBauE a;
  zv::archive::ArchiveWriter w;
  a.Serialize(w);
  std::string daten = w.data();
  // The two maxima follow the 15 switches, the basic data and the status.
  zv::archive::ArchiveWriter kopf;
  for (int i = 0; i < 15; ++i) a.m_Anordnung.Serialize(kopf);
  a.m_Grunddaten.Serialize(kopf);
  const std::size_t pos = kopf.size() + 4;
  for (std::uint32_t schlecht : {0u, 100000u}) {
    std::string d = daten;
    for (int i = 0; i < 4; ++i) d[pos + i] = static_cast<char>((schlecht >> (8 * i)) & 0xFF);
    CAufBauE b;
    zv::archive::ArchiveReader r(d);
    EXPECT_THROW(b.Serialize(r, 118), zv::archive::ArchiveError) << schlecht;
    EXPECT_EQ(g_MaxBelegungen, 5);  // the process-wide maxima are untouched
  }
}

TEST_F(AufbauTest, OldFilesConvertTheArrangement) {
  // Version 53: arrangement 2 (positive pressure), old arrangement 1.
  CAufBauE a;
  a.m_Anordnung.Wert = 2;
  a.m_AltAnordnung.Wert = 1;
  zv::archive::ArchiveWriter w;
  for (const CWShort* s : {&a.m_Anordnung, &a.m_Anordnung, &a.m_AltAnordnung, &a.m_AbsSchorn, &a.m_Sanierung,
                           &a.m_Aufsatz, &a.m_Hosenstueck, &a.m_AbsVerb, &a.m_Schalter7, &a.m_HosenstueckZusatz,
                           &a.m_AnzWrz, &a.m_Sonderart, &a.m_Zuluft, &a.m_Nebenluft, &a.m_NebenluftOrt})
    s->Serialize(w);
  for (int i = 0; i < 15; ++i) CWDouble(i == 6 ? 288.0 : 0.0).Serialize(w);  // basic data before version 55
  w.u32(0);
  w.u32(0);
  a.m_AnzBelegungen.Serialize(w);
  for (int o = 0; o < 5; ++o) a.m_FstJeBelegung[o].Serialize(w);
  for (int o = 0; o < 5; ++o) {  // v >= 15: scratch, switch, positions 0 ... 8
    CWShort().Serialize(w);
    a.m_VerbJeBelegung[o].Serialize(w);
    for (int q = 0; q < 9; ++q) a.m_VerbSchalter1.At(o, q).Serialize(w);
  }
  a.m_AbgasAbluft.Serialize(w);
  for (int o = 0; o < 5; ++o) a.m_AbluftJeBelegung[o].Serialize(w);
  a.m_Waermetauscher.Serialize(w);
  CAufBauE b;
  b.m_Variante.Text = "alt";
  zv::archive::ArchiveReader r(w.data());
  b.Serialize(r, 53);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(b.m_Ueberdruck.Wert, 1);
  EXPECT_EQ(b.m_Feucht.Wert, 1);
  EXPECT_EQ(b.m_Zuluft.Wert, 1);
  EXPECT_EQ(b.m_Systemart.Wert, 0x20010130);
  EXPECT_EQ(b.m_Variante.Text, "");
  EXPECT_EQ(b.m_Ueberstroem.Wert, 0);
}

}  // namespace

namespace {

struct Baum : AnlagenBaum {
  struct Knoten {
    Eintrag eltern;
    std::string text;
    int bild, daten;
  };
  std::vector<Knoten> knoten;
  Eintrag NeuesKind(Eintrag eltern, const std::string& text, int bild, int daten) override {
    knoten.push_back({eltern, text, bild, daten});
    return static_cast<Eintrag>(knoten.size());
  }
  void SetzeBild(Eintrag e, int bild) override { knoten[e - 1].bild = bild; }
  Eintrag ErstesKind(Eintrag e) const override {
    for (std::size_t i = 0; i < knoten.size(); ++i)
      if (knoten[i].eltern == e) return static_cast<Eintrag>(i + 1);
    return 0;
  }
  Eintrag NaechstesGeschwister(Eintrag e) const override {
    for (std::size_t i = e; i < knoten.size(); ++i)
      if (knoten[i].eltern == knoten[e - 1].eltern) return static_cast<Eintrag>(i + 1);
    return 0;
  }
  int Daten(Eintrag e) const override { return knoten[e - 1].daten; }
};

TEST_F(AufbauTest, TreeItems) {
  CAufBauE a;
  a.m_Status = 1;
  Baum einfach;
  a.FuelleBaumzweig(einfach, 100);
  ASSERT_EQ(einfach.knoten.size(), 2u);
  EXPECT_EQ(einfach.knoten[0].text, "Belegungstabelle");
  EXPECT_EQ(einfach.knoten[1].text, "Komponenten");
  EXPECT_EQ(einfach.knoten[1].bild, 1);
  dokument.mehrfach = true;
  zv::plant::g_Restriktiv = 1;
  Baum mehrfach;
  a.FuelleBaumzweig(mehrfach, 100);
  a.FuelleBaumzweig(mehrfach, 100);  // a second fill adds nothing twice
  ASSERT_EQ(mehrfach.knoten.size(), 3u);
  EXPECT_EQ(mehrfach.knoten[2].text, "Anzahl Verbindungsstücke");
}

TEST_F(AufbauTest, TakeOverOfTheEditedCopy) {
  CAufBauE a;
  a.m_Status = 1;
  CAufBauE e;
  e = a;
  EXPECT_FALSE(a.UebernehmeEingabe(e));  // unchanged
  e.m_AnzBelegungen.Wert = 2;
  e.m_FstJeBelegung[1].Wert = 1;
  e.m_Hosenstueck.Wert = 3;
  e.m_Ueberdruck.Wert = 1;
  e.m_Nebenluft.Wert = 1;
  EXPECT_TRUE(a.UebernehmeEingabe(e));
  EXPECT_EQ(a.m_AnzBelegungen.Wert, 2);
  EXPECT_EQ(a.m_Hosenstueck.Wert, 2);  // still single occupancy: 3 means 2 with the option
  EXPECT_EQ(a.m_HosenstueckZusatz.Wert, 1);
  EXPECT_EQ(a.m_Nebenluft.Wert, 0);    // no secondary air under positive pressure
  CAufBauE kopie;
  kopie = a;
  EXPECT_TRUE(a != kopie);  // switched to multiple occupancy: unequal until the next take-over
}

}  // namespace
