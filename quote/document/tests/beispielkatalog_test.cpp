// The sample catalogue that the build writes into its data folder: every
// system and standard diameter carries the pieces the system rules compose,
// with the effective length "NL" of the pieces that take up height.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "kwxlib/core/kwxfunc.h"
#include "platform/text/cformat.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "umfeld.h"

namespace {

class Beispielkatalog : public qebtest::Umfeld {
 protected:
  void SetUp() override {
    Umfeld::SetUp();
    db.SetOrdner(std::string(ZV_BINARY_ROOT) + "/data/katalog");
    ASSERT_EQ(db.Open(), 0);
    QebUmgebung().Katalog = &db;
  }
  // The effective length of a piece, -1 when the catalogue lacks the key.
  double NL(const std::string& key) {
    CVCArtikel a;
    if (!db.LoadArtikel(key, a) || a.ArtNr != key) return -1;
    int satz = 0;
    double wert = 0;
    db.GetArtikelMasz(key, "NL", satz, wert);
    return wert;
  }
  CDaBa db;
};

std::string d(int mm) { return zv::text::format("%02d", mm / 10); }

// The first section of a new quotation as a section of the system and
// diameter: the catalogue's articles of both.
CQebAbschnitt& Abschnitt(CQEBDoc& doc, int sys, int durchm) {
  doc.OnNewDocument();
  CQebAbschnitt& a = *doc.Abschnitte[0];
  a.DeleteArtList();
  a.SysNr.Wert = sys;
  a.Durchm.Wert = durchm;
  a.Search(sys, durchm);
  return a;
}

}  // namespace

TEST_F(Beispielkatalog, JedesSystemHatSeineStuecke) {
  const std::map<int, std::vector<int>> durchmesser = {
      {1, {140, 160, 180, 200, 250, 300, 400}},
      {2, {80, 100, 113, 120, 130, 140, 150, 160, 180, 200, 230, 250, 300, 350, 400, 450, 500, 550, 600, 700}},
      {3, {80, 100, 130, 150, 180, 200, 250, 300, 350, 400, 450, 500, 550, 600, 700}},
      {4, {120, 140, 160, 180, 200, 250, 300, 350, 400, 450, 500, 550, 600, 700}}};
  for (const auto& [art, liste] : durchmesser) {
    for (int mm : liste) {
      SCOPED_TRACE(zv::text::format("System %d, DN %d", art, mm));
      const std::string c = d(mm), s = art == 2 && mm >= 400 ? "1" : "0";
      std::vector<std::pair<std::string, double>> rohre;
      switch (art) {
        case 1:
          rohre = {{"VR1-" + c, 666}, {"VR2-" + c, 331}, {"VR3-" + c, 166}};
          EXPECT_GT(NL("VF-" + c), 0);
          EXPECT_GT(NL("VI-" + c), 0);
          EXPECT_GT(NL("VP-" + c), 0);
          EXPECT_GE(NL("VW-" + c), 0);
          break;
        case 2:
          rohre = {{"DR" + s + "1-" + c, 950}, {"DR" + s + "2-" + c, 500}, {"DR" + s + "3-" + c, 250}};
          EXPECT_GT(NL("DF" + s + "-" + c), 0);
          EXPECT_GT(NL("DR" + s + "4-" + c), 0);
          EXPECT_GE(NL("DB" + s + "45-" + c), 0);
          EXPECT_GE(NL("DS-" + c), 0);
          break;
        case 3:
          rohre = {{"UR1-" + c, 995}, {"UR2-" + c, 445}, {"UR3-" + c, 205}, {"UR4-" + c, 155}};
          EXPECT_GT(NL((mm <= 300 ? "UF1-" : "UF2-") + c), 0);
          EXPECT_GT(NL("UP-" + c), 0);
          EXPECT_GE(NL("UW-" + std::to_string(mm + 50)), 0);
          break;
        case 4:
          rohre = {{"MR-" + c + "-1", 1330}, {"MR-" + c + "-2", 665}};
          EXPECT_GT(NL("MP-" + c), 0);
          EXPECT_GE(NL("MBV-" + c), 0);
          break;
      }
      for (const auto& [key, laenge] : rohre) EXPECT_DOUBLE_EQ(NL(key), laenge) << key;
    }
  }
  EXPECT_GE(NL("XT-1"), 0);
  EXPECT_GE(NL("XK-0475"), 0);
  EXPECT_GE(NL("DE-1815"), 0);
  EXPECT_GE(NL("UD2-550"), 0);
  EXPECT_GE(NL("VC-338"), 0);
  EXPECT_EQ(NL("UD2-"), -1);  // a key text without size is no article
}

TEST_F(Beispielkatalog, SystemeTexteUndSuche) {
  EXPECT_EQ(db.Artikel()->GetVersionText(), "Beispielkatalog 12/2026 - Preise frei erfunden");
  std::vector<CSystem> systeme;
  db.GetSystemListe(systeme, true);
  ASSERT_EQ(systeme.size(), 4u);
  EXPECT_EQ(systeme[2].Name, "UWT Edelstahl doppelwandig, Dämmung 25 mm");
  std::string text;
  db.LiesAusschrText(3, 1, text);
  EXPECT_NE(text.find("Beispieldaten"), std::string::npos);
  EXPECT_EQ(db.LoadWarengruppe(2), "R02");

  CQEBDoc doc;
  CQebAbschnitt& a = Abschnitt(doc, 1, 180);
  ASSERT_FALSE(a.ArtikelListe.empty());
  for (std::size_t i = 1; i < a.ArtikelListe.size(); ++i)
    EXPECT_LE(a.ArtikelListe[i - 1]->Sort.Text, a.ArtikelListe[i]->Sort.Text);
  // Prices: the national price follows from the euro price.
  for (const auto& z : a.ArtikelListe) EXPECT_NEAR(z->PreisNational, Runden(z->PreisEuro * 1.95583, 100.0), 1e-9);
}

// An article that serves several diameters says so in its second text: a
// roof passage of DN 80 and DN 100 is no "DN 80" line in a DN 100
// quotation; a run of more than two diameters of the system is named by its
// ends.
TEST_F(Beispielkatalog, ZweiterTextNenntJedenDurchmesserDesArtikels) {
  const std::pair<const char*, const char*> faelle[] = {
      {"UD3-200", "DN 80/100"},   {"VD1-350", "DN 140/160"},      {"UC-250", "DN 200"},
      {"DC-A15", "DN 150 bis 200"}, {"MG-2", "DN 140 bis 700"}, {"XK-0475", ""},
  };
  for (auto [artNr, text] : faelle) {
    CVCArtikel a;
    ASSERT_TRUE(db.LoadArtikel(artNr, a)) << artNr;
    EXPECT_EQ(std::string(a.Bezeich2), text) << artNr;
  }
  // Taken into a DN 100 section of system 3 as the roof-passage rule does.
  CQEBDoc doc;
  CQebAbschnitt& abschnitt = Abschnitt(doc, 3, 100);
  bool gefunden = false;
  for (const auto& z : abschnitt.ArtikelListe)
    if (z->ArtNr.Text == "UD3-200") {
      gefunden = true;
      EXPECT_EQ(z->Bezeich1.Text + " " + z->Bezeich2.Text, "Dachdurchführung bis 35° DN 80/100");
    }
  EXPECT_TRUE(gefunden);
}

// Clamp bands: pipes of quantity 3 and 2 that carry "MIT_KLB" = 1 and a
// telescopic support of quantity 5 that needs one band whatever its count:
// the clamp-band line "XKB-080-02" of system 2, DN 80, gets 3 + 2 + 1 = 6.
TEST_F(Beispielkatalog, Klemmbaender) {
  CQEBDoc doc;
  doc.OnNewDocument();
  CQebAbschnitt& a = *doc.Abschnitte[0];
  a.SysNr.Wert = 2;
  a.Durchm.Wert = 80;
  const std::pair<const char*, double> zeilen[] = {{"DR01-08", 3}, {"DR02-08", 2}, {"XT-1", 5}, {"XKB-080-02", 0}};
  a.DeleteArtList();
  for (const auto& [nr, anzahl] : zeilen) {
    CQebArtikel* z = a.NeueZeile();
    z->ArtNr.Text = nr;
    z->Anzahl.Wert = anzahl;
  }
  a.SetKlemmbaender();
  EXPECT_DOUBLE_EQ(a.ArtikelListe.back()->Anzahl.Wert, 6.0);
  a.ArtikelListe.back()->Anzahl.Wert = 1;
  a.SysNr.Wert = 51722;  // no clamp bands in this system
  a.SetKlemmbaender();
  EXPECT_DOUBLE_EQ(a.ArtikelListe.back()->Anzahl.Wert, 1.0);
}
