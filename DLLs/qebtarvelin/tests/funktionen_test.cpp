// The flat functions: tag reading and writing, numbers and texts, and the
// catalogue insertion every rule goes through.
#include "DLLs/qebtarvelin/funktionen.h"

#include "umgebung.h"

namespace {

using plugintest::Menge;
class Funktionen : public plugintest::Umgebung {};

TEST(Tagfunktionen, LesenUndSchreiben) {
  const std::string text = "\n<A WERT=\"x y\">\n<b>";
  double pos = 0;
  std::string name, wert;
  ASSERT_EQ(nReadTag(text, pos), 1);
  vTagName(name);
  EXPECT_EQ(name, "A");
  vGetTagOption("wert", wert);
  EXPECT_EQ(wert, "x y");
  EXPECT_EQ(nTestTagOption("WERT"), 1);
  EXPECT_EQ(nGetTagNumOption("FEHLT", 7.5), 7.5);
  ASSERT_EQ(nReadTag(text, pos), 1);
  vTagName(name);
  EXPECT_EQ(name, "B");
  EXPECT_EQ(nReadTag(text, pos), 0);
  double kein = 0;
  EXPECT_EQ(nReadTag("ohne Tag", kein), 0);

  double zu = 1;
  vResetTag();
  vGenerateTag("ABSCHNITT", zu);
  EXPECT_EQ(sGetTag(), "</ABSCHNITT>");
  double auf = 0, zahl = 0.5;
  vGenerateTag("T", auf);
  vAddTagNumOption("N", zahl);
  vAddTagStrOption("S", "a b");
  vAddTagOption("X");
  EXPECT_EQ(sGetTag(), "<T N=0.5 S=\"a b\" X>");
}

TEST(Textfunktionen, ZahlenUndTeiltexte) {
  EXPECT_EQ(sNum2Str(7, 2, 0), " 7");
  EXPECT_EQ(sNum2Str(7, 1, 0), "7");
  EXPECT_EQ(sNum2Str(2.5, 5, 2), " 2.50");
  const struct {
    double von, bis;
    const char* soll;
  } faelle[] = {{1, 3, "BCD"}, {4, 9, "E"}, {5, 9, ""}, {-1, 2, ""}};
  for (auto f : faelle) EXPECT_EQ(sSubString("ABCDE", f.von, f.bis), f.soll) << f.von;
  EXPECT_EQ(nStr2Num("12.5x"), 12.5);
  EXPECT_EQ(nStr2Num("x"), 0);
  EXPECT_EQ(nProgramType(), 3);
}

TEST_F(Funktionen, KatalogartikelWerdenZusammengezaehlt) {
  const double nr = Abschnitt(1, 180);
  const std::string name = app->GetAbschnZeiger(1)->System.Text;
  EXPECT_EQ(name, "Tarvelin VOLDIRAN Edelstahl doppelwandig, Dämmung 50 mm");
  const std::size_t angeboten = Inhalt(nr, true).size();
  EXPECT_GT(angeboten, 10u);  // the catalogue's offer for system and diameter
  vArtikelFromDB(nr, "VR1-18", 2);
  vArtikelFromDB(nr, "VR1-18", 3);
  vArtikelFromDB(nr, "GIBTSNICHT", 4);
  vArtikelFromDB(nr, "VR2-18", 0.5);  // halves away from zero
  EXPECT_EQ(Inhalt(nr), (Menge{{"VR1-18", 5}, {"VR2-18", 1}}));
  EXPECT_EQ(Inhalt(nr, true).size(), angeboten);
  // A section the quotation does not hold gets nothing.
  vArtikelFromDB(9, "VR1-18", 1);
  EXPECT_EQ(app->GetAbschnAnzahl(), 1);
  EXPECT_EQ(Inhalt(nr)["VR1-18"], 5);
  EXPECT_EQ(nGetMasz("VR1-18", "NL"), 666);
  EXPECT_EQ(nGetMasz("VR1-18", "FEHLT"), 0);
}

TEST_F(Funktionen, NeuerArtikelAusDemKatalog) {
  const double nr = nNewAbschnitt();  // a section without the catalogue offer
  vArtikelFromDB(nr, "VP-18", 1);
  const CQebArtikel& z = *app->GetAbschnZeiger(1)->ArtikelListe.at(0);
  CVCArtikel k;
  ASSERT_TRUE(kat.LoadArtikel("VP-18", k));
  EXPECT_EQ(z.ArtNr.Text, "VP-18");
  EXPECT_EQ(z.Bezeich1.Text, std::string(k.Bezeich1));
  EXPECT_DOUBLE_EQ(z.Preis.Wert, k.EuroCent / 100.0);
  EXPECT_DOUBLE_EQ(z.PreisNational, k.DemCent / 100.0);
  EXPECT_EQ(z.Sort.Text, "999998");
  EXPECT_DOUBLE_EQ(z.Laenge.Wert, 0.15);
  EXPECT_EQ(z.ZeilenNr, 1);
}

}  // namespace
