// Text placeholders, section copy, line sorting and the special-part text.
#include <gtest/gtest.h>

#include "kwxlib/core/zahlen.h"
#include "quote/document/qebdoc.h"
#include "umfeld.h"

namespace {

class Texte : public qebtest::Umfeld {
 protected:
  void SetUp() override {
    Umfeld::SetUp();
    doc = std::make_unique<CQEBDoc>();
    doc->OnNewDocument();
  }
  void TearDown() override {
    doc.reset();
    Umfeld::TearDown();
  }
  std::unique_ptr<CQEBDoc> doc;
};

}  // namespace

TEST_F(Texte, Platzhalter) {
  CQebProjekt& p = doc->Projekt;
  p.Text(CQebProjekt::NUMMER) = "P-17";
  p.Text(CQebProjekt::EANREDE) = "Herr";
  p.Text(CQebProjekt::EANSPRECH) = "Müller";
  doc->Bauvorhaben1.Text = "@BAUVORHABEN@";
  doc->Bauvorhaben2.Text = "Nord";
  doc->MwstProz.Wert = 19.0;
  doc->MwstBetrag = 38.0;
  doc->GesRabattProz.Wert = 5.0;
  doc->GesFolgeRabattProz.Wert = 2.5;
  struct Fall {
    const char* text;
    const char* erwartet;
  } faelle[] = {
      {"ohne Platzhalter", "ohne Platzhalter"},
      {"Nr. @prjnr@ / @PrjNr@", "Nr. P-17 / P-17"},
      {"@Begruessung@,", "Sehr geehrter Herr Müller,"},
      {"@ANREDE@ @ANREDENAME@", "Sehr geehrter Herr Müller"},
      {"@BAUVORHABEN@", "@BAUVORHABEN@ Nord"},  // inserted once, not expanded again
      {"@MWST@", "19.000000\t38.000000"},
      {"@PRJRABATT@|@PRJFOLGERABATT@", "5.00 %|Folgerabatt 2.50 %"},
      {"@Waehrung@", "Euro"},
  };
  for (const auto& f : faelle) EXPECT_EQ(doc->ErsetzePlatzhalter(f.text), f.erwartet) << f.text;
  {
    // The numbers of the text follow the desktop's separator.
    const DezimalTrennerSolange komma(",");
    EXPECT_EQ(doc->ErsetzePlatzhalter("@PRJRABATT@|@PRJFOLGERABATT@"), "5,00 %|Folgerabatt 2,50 %");
    EXPECT_EQ(doc->ErsetzePlatzhalter("@MWST@"), "19,000000\t38,000000");
  }

  doc->GesFolgeRabattProz.Wert = 0.0;
  EXPECT_EQ(doc->ErsetzePlatzhalter("a@PRJFOLGERABATT@b"), "ab");
  p.Text(CQebProjekt::EANREDE) = "Firma";
  p.Text(CQebProjekt::EANSPRECH) = "Meier";
  EXPECT_EQ(doc->ErsetzePlatzhalter("@Begruessung@|@ANREDE@"), " Firma Meier| Firma");
  p.Text(CQebProjekt::EANREDE) = "-";
  EXPECT_EQ(doc->ErsetzePlatzhalter("@Begruessung@"), "Sehr geehrte Damen und Herren");
  // The addressee's block counts for the print selections 2 and 3.
  doc->DruckAuswahl = 2;
  doc->Adressat.Werte[CQEBKunde::NAME1].Text = "Adressat AG";
  doc->Adressat.Werte[CQEBKunde::ANREDE].Text = "Frau";
  doc->Adressat.Werte[CQEBKunde::ANSPRECH].Text = "Schulz";
  EXPECT_EQ(doc->ErsetzePlatzhalter("@Begruessung@/@ANREDE@"), "Sehr geehrte Frau Schulz/Sehr geehrte Frau");
  // Without article prices the net total follows from the entered total:
  // r(119.00 / 119 × 100) = 100.00.
  doc->Artikelpreise = 0;
  doc->GesPreisInclMwst.Wert = 119.0;
  EXPECT_EQ(doc->ErsetzePlatzhalter("@GesPreisoMwSt@"), "100.00");
  QebUmgebung().Anwender = {"Ofenbau Kern", "Inh. A. Kern", "", "12345 Musterstadt", "0123 4567", "", "", "", ""};
  EXPECT_EQ(doc->ErsetzePlatzhalter("@Anwenderdat@"),
            "Ofenbau Kern\r\nInh. A. Kern\r\n12345 Musterstadt\r\nTel.: 0123 4567\r\n");
  QebUmgebung().Anwender.FAX = "0123 4568";
  EXPECT_EQ(doc->ErsetzePlatzhalter("@Anwenderdat@").substr(47), "Tel.: 0123 4567    Fax: 0123 4568\r\n");
}

// Copy into the first empty section after the source, or a new one; the
// source itself is never the target.
TEST_F(Texte, AbschnittKopieren) {
  QebUmgebung().Profil.setString("Abschnitte", "Anzahl", "3");
  doc->OnNewDocument();
  doc->Zeichnen(0);
  auto& a = doc->Abschnitte;
  a[1]->System.Text = "Edelstahl";
  a[1]->Bezeich.Text = "Zwei";
  a[1]->ArtikelListe[0]->Bezeich1.Text = "Rohr";
  a[1]->ArtikelListe[0]->Anzahl.Wert = 2;
  a[1]->ArtikelListe[0]->PreisEuro = 12.5;
  a[1]->ArtikelListe[0]->PreisNational = 24.45;
  a[2]->System.Text = "Keramik";
  a[2]->HatInhalt = true;
  // Section 2 of 3, section 1 empty before it and section 3 full: a new 4th.
  EXPECT_TRUE(doc->OnAbschnittKopieren(false, 2));
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[3]->Bezeich.Text, "Zwei");
  EXPECT_EQ(a[3]->AbschnNr.Wert, 4);
  ASSERT_EQ(a[3]->ArtikelListe.size(), 3u);
  EXPECT_DOUBLE_EQ(a[3]->ArtikelListe[0]->Preis.Wert, 12.5);
  // The current section fills the empty section before it, keeping its number.
  doc->AktAbschnitt = a[1].get();
  doc->Waehrung.Text = "DEM";
  EXPECT_TRUE(doc->OnAbschnittKopieren(true, 0));
  EXPECT_EQ(a[0]->Bezeich.Text, "Zwei");
  EXPECT_EQ(a[0]->AbschnNr.Wert, 1);
  EXPECT_DOUBLE_EQ(a[0]->ArtikelListe[0]->Preis.Wert, 24.45);  // the national price in a DEM quotation
  // An empty current section is not copied onto itself.
  QebUmgebung().Profil.setString("Abschnitte", "Anzahl", "1");
  doc->OnNewDocument();
  doc->AktAbschnitt = doc->Abschnitte[0].get();
  doc->Abschnitte[0]->ArtikelListe[0]->Bezeich1.Text = "bleibt";
  EXPECT_TRUE(doc->OnAbschnittKopieren(true, 0));
  ASSERT_EQ(doc->Abschnitte.size(), 2u);
  EXPECT_EQ(doc->Abschnitte[0]->ArtikelListe[0]->Bezeich1.Text, "bleibt");
  EXPECT_EQ(doc->Abschnitte[1]->ArtikelListe[0]->Bezeich1.Text, "bleibt");
  for (int nr : {0, 3}) {
    doc->SetModifiedFlag(false);
    EXPECT_FALSE(doc->OnAbschnittKopieren(false, nr));
    EXPECT_EQ(Meldungen().back(), "Ungültiger Abschnitt!");
    EXPECT_FALSE(doc->IsModified());
  }
}

// Numbered lines in key order (equal keys in reverse order), lines without
// position at the end in their order; positions only for a quantity.
TEST_F(Texte, ZeilenSortieren) {
  auto& zeilen = doc->Abschnitte[0]->ArtikelListe;
  const char* pos[] = {"0", "3", "1"};
  const char* text[] = {"ohne", "drei", "eins"};
  const double anzahl[] = {1, 2, 0};
  for (int i = 0; i < 3; ++i) {
    zeilen[i]->PosNr.Text = pos[i];
    zeilen[i]->PosSchluessel = CQebArtikel::Schluessel(pos[i]);
    zeilen[i]->Bezeich1.Text = text[i];
    zeilen[i]->Anzahl.Wert = anzahl[i];
  }
  doc->SortiereArtikel();
  ASSERT_EQ(zeilen.size(), 3u);
  EXPECT_EQ(zeilen[0]->Bezeich1.Text, "eins");
  EXPECT_EQ(zeilen[1]->Bezeich1.Text, "drei");
  EXPECT_EQ(zeilen[2]->Bezeich1.Text, "ohne");
  EXPECT_EQ(zeilen[1]->PosZahl.Wert, 1);
  EXPECT_EQ(zeilen[2]->PosZahl.Wert, 2);
  EXPECT_EQ(doc->Sortiermodus, 1);
}

TEST(Sondertext, Felder) {
  std::string out;
  const std::string s = "U12|4711|Bogen 45|LINE|X";
  CVCArtikel::FlagsFromSpecial(s, out);
  EXPECT_EQ(out, "U12");
  CVCArtikel::ArtNrFromSpecial(s, out);
  EXPECT_EQ(out, "4711");
  CVCArtikel::BezeichFromSpecial(s, out);
  EXPECT_EQ(out, "Bogen 45");
  EXPECT_STREQ(CVCArtikel::DxfTextFromSpecial(s), "LINE|X");
  EXPECT_EQ(CVCArtikel::SpecialEnabled(s), 1);

  std::string x = "X|4711|Bogen|";
  EXPECT_EQ(CVCArtikel::SpecialEnabled(x), 0);
  EXPECT_EQ(CVCArtikel::DxfTextFromSpecial(x), nullptr);
  CVCArtikel::ExchangeDXF(x, "CIRCLE");
  EXPECT_EQ(x, "X|4711|Bogen|");
  CVCArtikel::SpecialEnable(x, 1);
  EXPECT_EQ(x[0], 'U');
  CVCArtikel::SpecialEnable(x, 0);
  EXPECT_EQ(x[0], 'X');
  std::string y = "U|1|B|alt";
  CVCArtikel::ExchangeDXF(y, "neu");
  EXPECT_EQ(y, "U|1|B|neu");

  for (const char* leer : {"|4711|A|B", "U12|"}) {
    out = "alt";
    CVCArtikel::FlagsFromSpecial(leer, out);
    EXPECT_EQ(out, "") << leer;
  }
  CVCArtikel::ArtNrFromSpecial("U|4711|", out);
  EXPECT_EQ(out, "4711");
  CVCArtikel::BezeichFromSpecial("U|4711|Bogen|", out);
  EXPECT_EQ(out, "Bogen");
  // A field that no separator closes runs to the end of the text.
  CVCArtikel::ArtNrFromSpecial("U|4711", out);
  EXPECT_EQ(out, "4711");
  std::string leer;
  CVCArtikel::SpecialEnable(leer, 0);
  EXPECT_EQ(leer, "");
  EXPECT_EQ(CVCArtikel::SpecialEnabled(leer), 1);
}

// A changed quotation without a number asks with "OhneName" and keeps it;
// Yes passes on the project save's result, Cancel keeps the quotation.
TEST_F(Texte, AenderungenSpeichernFragt) {
  EXPECT_TRUE(doc->SaveModified());
  EXPECT_TRUE(Meldungen().empty());
  doc->SetModifiedFlag(true);
  int gespeichert = 0;
  doc->ProjektSpeichern = [&](CQEBDoc&) { return ++gespeichert == 2; };
  meldungen.scriptAnswer(kwx::Answer::Yes);
  EXPECT_FALSE(doc->SaveModified());  // the save failed: the quotation stays
  ASSERT_EQ(Meldungen().size(), 1u);
  EXPECT_EQ(Meldungen()[0], "Änderungen in OhneName speichern ?");
  EXPECT_EQ(doc->Projekt.Text(CQebProjekt::NUMMER), "OhneName");
  meldungen.scriptAnswer(kwx::Answer::Yes);
  EXPECT_TRUE(doc->SaveModified());
  meldungen.scriptAnswer(kwx::Answer::Cancel);
  EXPECT_FALSE(doc->SaveModified());
  meldungen.scriptAnswer(kwx::Answer::No);
  EXPECT_TRUE(doc->SaveModified());
}
