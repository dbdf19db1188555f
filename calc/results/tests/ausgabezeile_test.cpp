// The numbered output rows as the listings build them and the reports read
// them: the clause-number format, the chapter of a row, copies.
#include <gtest/gtest.h>

#include "calc/physics/components/modul.h"
#include "calc/results/ausgabezeile.h"

namespace {

using zv::results::AusgabeNummer;
using zv::results::BeginntKapitel;
using zv::results::KapitelKennung;

TEST(Ausgabezeile, NewRowIsEmpty) {
  CAusgabeZeile z;
  EXPECT_EQ(z.Bezeichnung, "");
  for (const std::string& w : z.Wert) EXPECT_EQ(w, "");
  EXPECT_EQ(z.Einheit, "");
  EXPECT_EQ(z.Nummer, "");
  EXPECT_EQ(z.Art, AUSGABE_WERT);
}

TEST(Ausgabezeile, CopyIsIndependent) {
  CAusgabeZeile a;
  a.Bezeichnung = "geodätische Höhe";
  for (int i = 0; i < 5; ++i) a.Wert[i] = std::to_string(i);
  a.Einheit = "kg/m³";
  a.Nummer = "03.0.0";
  a.Art = AUSGABE_TEXT;
  CAusgabeZeile b;
  b = a;
  EXPECT_EQ(b.Bezeichnung, a.Bezeichnung);
  EXPECT_EQ(b.Wert[4], "4");
  EXPECT_EQ(b.Einheit, "kg/m³");
  EXPECT_EQ(b.Nummer, "03.0.0");
  EXPECT_EQ(b.Art, AUSGABE_TEXT);
  b.Wert[0] = "x";
  b.Bezeichnung = "y";
  EXPECT_EQ(a.Wert[0], "0");
  EXPECT_EQ(a.Bezeichnung, "geodätische Höhe");
}

TEST(Ausgabezeile, ClauseNumberFormat) {
  struct Fall {
    int kapitel, belegung, position;
    const char* nummer;
    const char* kapitelKennung;
  };
  for (const Fall& f : {Fall{7, 1, 2, "07.1.2", "07"}, Fall{12, 0, 0, "12.0.0", "12"},
                        Fall{3, 0, 0, "03.0.0", "03"}, Fall{0, 0, 0, "00.0.0", "00"},
                        Fall{1, 10, 12, "01.10.12", "01"}, Fall{100, 1, 2, "100.1.2", "10"}}) {
    SCOPED_TRACE(f.nummer);
    EXPECT_EQ(AusgabeNummer(f.kapitel, f.belegung, f.position), f.nummer);
    // The component base's row builder numbers rows the same way.
    CAusgabeListe liste;
    CAusgabeZeile* z = NeueAusgabeZeile(liste, f.kapitel, f.belegung, f.position, AUSGABE_UEBERSCHRIFT);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(z, liste[0].get());
    EXPECT_EQ(z->Nummer, f.nummer);
    EXPECT_EQ(z->Art, AUSGABE_UEBERSCHRIFT);
    EXPECT_EQ(KapitelKennung(*z), f.kapitelKennung);
  }
}

TEST(Ausgabezeile, ValuesGoIntoTheNextColumnWithFourDecimals) {
  CAusgabeListe liste;
  CAusgabeZeile* z = NeueAusgabeZeile(liste, 5, 1, 1, AUSGABE_WERT);
  int spalte = 0;
  for (double v : {1.0, -2.5, 0.25, 123456.789, 7.0, 8.0}) SetzeAusgabeWert(spalte, z, v);
  EXPECT_EQ(spalte, 6);
  EXPECT_EQ(z->Wert[0], "1.0000");
  EXPECT_EQ(z->Wert[1], "-2.5000");
  EXPECT_EQ(z->Wert[2], "0.2500");
  EXPECT_EQ(z->Wert[3], "123456.7890");
  EXPECT_EQ(z->Wert[4], "7.0000");  // a sixth value has no column
}

TEST(Ausgabezeile, ChaptersChangeOnTheFirstTwoCharacters) {
  CAusgabeListe liste;
  // A chapter's first row of kind 0 with empty values still opens it.
  CAusgabeZeile* a = NeueAusgabeZeile(liste, 1, 0, 0, AUSGABE_WERT);
  CAusgabeZeile* b = NeueAusgabeZeile(liste, 1, 1, 2, AUSGABE_WERT);
  CAusgabeZeile* c = NeueAusgabeZeile(liste, 2, 0, 0, AUSGABE_LEER);
  CAusgabeZeile* d = NeueAusgabeZeile(liste, 100, 0, 0, AUSGABE_WERT);  // reads as chapter "10"
  CAusgabeZeile* e = NeueAusgabeZeile(liste, 10, 0, 0, AUSGABE_WERT);
  EXPECT_TRUE(BeginntKapitel(nullptr, *a));
  EXPECT_FALSE(BeginntKapitel(a, *b));
  EXPECT_TRUE(BeginntKapitel(b, *c));
  EXPECT_TRUE(BeginntKapitel(c, *d));
  EXPECT_FALSE(BeginntKapitel(d, *e));
  zv::results::LoescheZeilen(liste);
  EXPECT_TRUE(liste.empty());
}

}  // namespace
