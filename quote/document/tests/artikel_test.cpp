// The article work on a quotation: a typed price in both currencies, the
// catalogue look-up of a typed article number, the other costs, the undo
// of the mixed calculation, the renumbering of the positions, the quick
// selection's take-over and the catalogue lists' search and order. Prices
// are checked by hand: r(x) rounds to cents half away from zero, K =
// 1.95583 DEM per euro.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "quote/document/katalog_suche.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/document/schnelluebernahme.h"
#include "umfeld.h"

using qebtest::Katalog;

namespace {

constexpr double kCent = 1e-9;

class Artikelarbeit : public qebtest::Umfeld {
 protected:
  void SetUp() override {
    Umfeld::SetUp();
    kat = std::make_unique<Katalog>();
    kat->System(1, "Edelstahl einwandig", "R01", 1, 1);
    kat->System(2, "Edelstahl doppelwandig", "R02", 1, 2);
    // RB-13 is offered in both systems (its own row names system 1).
    kat->Artikel("RB-13", 1, 130, "Rohr 1 m", 40.00, 1, "000200");
    kat->Artikel("RB-130", 1, 130, "Rohr 1 m verstärkt", 55.00, 1, "000100");
    kat->Artikel("KN-13", 2, 130, "Knie 45°", 21.50, 2, "000300");
    kat->Artikel("XXX", 0, 0, "Stand 2026", 0.0);
    auto* sa = kat->db.Sysarti();
    sa->NeueZeile();
    sa->SetzeZahl("SYSNR", 2);
    sa->Setze("ARTNR", "RB-13");
    sa->SetzeZahl("DURCHM", 130);
    sa->Schreibe();
    QebUmgebung().Katalog = &kat->db;
    doc = std::make_unique<CQEBDoc>();
    doc->OnNewDocument();
    QebUmgebung().Dokument = doc.get();
  }
  void TearDown() override {
    QebUmgebung().Dokument = nullptr;
    doc.reset();
    Umfeld::TearDown();
  }
  long Satz(const std::string& nr) {
    EXPECT_EQ(kat->db.Artikel()->Seek("PRIMKEY", nr, true), 0) << nr;
    return kat->db.Artikel()->Tabelle()->recno();
  }
  std::unique_ptr<Katalog> kat;
  std::unique_ptr<CQEBDoc> doc;
};

}  // namespace

// The other currency of a typed price at the fixed rate, to the cent:
//   10.00 €  → r(10 × K)    = r(19.5583)  = 19.56 DEM
//   10.00 DM → r(10 / K)    = r(5.11291)  =  5.11 €
//   100 DM   → r(51.12918)  = 51.13 €;  100 € → r(195.583) = 195.58 DEM
//   1.15 DM  → r(0.587986)  =  0.59 €
TEST(Preispaar, AndereWaehrungZumFestenKurs) {
  struct Fall {
    double preis;
    bool euro;
    double national, inEuro;
  } faelle[] = {{10.0, true, 19.56, 10.0},
                {10.0, false, 10.0, 5.11},
                {100.0, false, 100.0, 51.13},
                {100.0, true, 195.58, 100.0},
                {1.15, false, 1.15, 0.59}};
  for (const Fall& f : faelle) {
    const QebPreispaar p = PreisInBeidenWaehrungen(f.preis, f.euro);
    EXPECT_NEAR(p.National, f.national, kCent) << f.preis << (f.euro ? " €" : " DM");
    EXPECT_NEAR(p.Euro, f.inEuro, kCent) << f.preis << (f.euro ? " €" : " DM");
  }
}

// A typed price is the line's price in both currencies, so that the line is
// priced the same after the project is loaded (loading prices it from the
// pair again).
TEST_F(Artikelarbeit, GetippterPreisBleibtNachDemNeuberechnen) {
  CQebArtikel& z = *doc->Abschnitte[0]->ArtikelListe[0];
  z.Bezeich1.Text = "Rohr";
  z.Anzahl.Wert = 2;
  z.PreisEuro = 85.80;
  z.SetzeGetipptenPreis(185.80);
  EXPECT_NEAR(z.PreisEuro, 185.80, kCent);
  EXPECT_NEAR(z.PreisNational, 363.39, kCent);  // r(185.80 × K) = r(363.393214)
  EXPECT_NEAR(z.Listenpreis.Wert, 185.80, kCent);
  // What a load does: the price from the pair of the quotation's currency.
  z.Preis.Wert = z.PreisEuro;
  z.BerechnePreise();
  EXPECT_NEAR(z.GPreis.Wert, 371.60, kCent);
}

TEST_F(Artikelarbeit, ArtikelnummerLaedtDenGanzenKatalogartikel) {
  CQebAbschnitt& a = *doc->Abschnitte[0];
  a.SysNr.Wert = 2;
  a.System.Text = "Tarvelin Edelstahl doppelwandig";
  CQebArtikel& z = *a.ArtikelListe[1];
  z.Anzahl.Wert = 4;
  z.PosNr.Text = "7";
  const std::string sort = z.Sort.Text;
  ASSERT_TRUE(z.LadeNachArtikelnummer("RB-13", &a));
  // Not the longer RB-130 that begins with the number.
  EXPECT_EQ(z.Bezeich1.Text, "Rohr 1 m");
  EXPECT_NEAR(z.Preis.Wert, 40.00, kCent);
  EXPECT_NEAR(z.PreisNational, 78.23, kCent);  // r(40 × K) = r(78.2332)
  EXPECT_EQ(z.Anzahl.Wert, 4.0);
  EXPECT_EQ(z.PosNr.Text, "7");
  EXPECT_EQ(z.Sort.Text, sort);
  // Assigned to the section's system too: the line takes it.
  EXPECT_EQ(z.SysNr.Wert, 2);
  EXPECT_EQ(z.System.Text, "Tarvelin Edelstahl doppelwandig");
  EXPECT_NEAR(z.GPreis.Wert, 160.00, kCent);
  // An unknown number changes only the number.
  EXPECT_FALSE(z.LadeNachArtikelnummer("RB-1", &a));
  EXPECT_EQ(z.ArtNr.Text, "RB-1");
  EXPECT_EQ(z.Bezeich1.Text, "Rohr 1 m");
}

TEST_F(Artikelarbeit, SortSchluesselEinerNeuenZeile) {
  CQebAbschnitt a;
  EXPECT_EQ(a.NeuerSortSchluessel(), "000010");
  a.NeueZeile()->Sort.Text = "000120";
  EXPECT_EQ(a.NeuerSortSchluessel(), "000130");
  a.NeueZeile()->Sort.Text = "1234567";  // longer than six digits: as it is
  EXPECT_EQ(a.NeuerSortSchluessel(), "1234577");
  // ... and stays the highest: the next key follows it.
  a.NeueZeile()->Sort.Text = "999990";
  EXPECT_EQ(a.NeuerSortSchluessel(), "1234577");
}

// Sort keys of digits are numbers whatever their width; other keys keep
// the order of their text, behind every number; an empty key comes first.
TEST(Zeilenordnung, SortierschluesselAlsZahlen) {
  const struct {
    const char *a, *b;
    int ergebnis;
  } faelle[] = {
      {"999998", "1000008", -1}, {"1000008", "999998", 1}, {"000040", "40", 0},    {"000030", "000040", -1},
      {"000040 ", "000040", 0},  {"9", "10", -1},          {"0", "000", 0},        {"999999", "A1", -1},
      {"A1", "B0", -1},          {"", "000001", -1},       {"  ", "", 0},          {"12a", "12", 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << '"' << f.a << "\" / \"" << f.b << '"');
    EXPECT_EQ(CQebArtikel::VergleicheSort(f.a, f.b), f.ergebnis);
  }
  // A section's lines in that order, the special part of key 1000008 last.
  CQebAbschnitt a;
  for (const char* k : {"1000008", "000010", "999998"}) a.NeueZeile()->Sort.Text = k;
  std::stable_sort(a.ArtikelListe.begin(), a.ArtikelListe.end(),
                   [](const auto& x, const auto& y) { return x->CompareItem(*y) < 0; });
  EXPECT_EQ(a.ArtikelListe.back()->Sort.Text, "1000008");
  EXPECT_EQ(a.GetHighestSort(), "1000008");
}

// A new quotation of ten empty sections of 30 lines (sort keys 000001 to
// 000030): the first cost goes into section 1, line 1, sort key 000040;
// the second into line 2 with 000050. Price 12.50 €, no customer discount:
//   PreisNational = r(12.50 × K) = r(24.447875) = 24.45
//   net = 12.50, quantity 2 → 25.00.
TEST_F(Artikelarbeit, SonstigeKostenInDenAbschnittSonstigeKosten) {
  QebUmgebung().Profil.setString("Abschnitte", "Anzahl", "10");
  QebUmgebung().Profil.setString("Elemente", "Menge", "30");
  doc->OnNewDocument();
  doc->KostenPreis.Wert = 12.50;
  CQebArtikel* z = doc->SonstigeKostenBuchen("Kranmiete", 2.0, nullptr);
  ASSERT_NE(z, nullptr);
  CQebAbschnitt& k = *doc->Abschnitte[0];
  EXPECT_EQ(k.Bezeich.Text, "Sonstige Kosten");
  EXPECT_EQ(k.Art, 1);
  EXPECT_EQ(z, k.ArtikelListe[0].get());
  EXPECT_EQ(z->Bezeich1.Text, "Kranmiete");
  EXPECT_EQ(z->Sort.Text, "000040");
  EXPECT_EQ(z->Anzahl.Wert, 2.0);
  EXPECT_NEAR(z->PreisEuro, 12.50, kCent);
  EXPECT_NEAR(z->PreisNational, 24.45, kCent);
  EXPECT_NEAR(z->DemOrg, 24.45, kCent);
  EXPECT_NEAR(z->Netto.Wert, 12.50, kCent);
  EXPECT_NEAR(z->Summe.Wert, 25.00, kCent);
  EXPECT_TRUE(doc->IsModified());
  CQebArtikel* zweite = doc->SonstigeKostenBuchen("Gerüst", 1.0, nullptr);
  EXPECT_EQ(zweite, k.ArtikelListe[1].get());
  EXPECT_EQ(zweite->Sort.Text, "000050");
  // Change mode: the chosen line takes text, price and discount; quantity
  // and sort key stay.
  doc->KostenPreis.Wert = 20.0;
  EXPECT_EQ(doc->SonstigeKostenBuchen("Kranmiete 2 Tage", 5.0, z), z);
  EXPECT_EQ(z->Bezeich1.Text, "Kranmiete 2 Tage");
  EXPECT_EQ(z->Anzahl.Wert, 2.0);
  EXPECT_EQ(z->Sort.Text, "000040");
  EXPECT_NEAR(z->Summe.Wert, 40.0, kCent);
  // An empty text books nothing.
  EXPECT_EQ(doc->SonstigeKostenBuchen("", 1.0, nullptr), nullptr);
}

// A cost section whose lines all carry a text gets a new line, with the
// quantity the user gave (not 1).
TEST_F(Artikelarbeit, VolleKostenzeilenBekommenEineNeueZeile) {
  CQebAbschnitt& k = *doc->Abschnitte[1];
  doc->Abschnitte[0]->Bezeich.Text = "Schornstein";
  k.Bezeich.Text = "Sonstige Kosten";
  for (auto& z : k.ArtikelListe) z->Bezeich1.Text = "belegt";
  const std::size_t vorher = k.ArtikelListe.size();
  doc->KostenPreis.Wert = 5.0;
  CQebArtikel* z = doc->SonstigeKostenBuchen("Anfahrt", 3.0, nullptr);
  ASSERT_EQ(k.ArtikelListe.size(), vorher + 1);
  EXPECT_EQ(z, k.ArtikelListe.back().get());
  EXPECT_EQ(z->Anzahl.Wert, 3.0);
  EXPECT_EQ(z->Sort.Text, "000013");  // the keys 000001 to 000003, plus 10
  EXPECT_NEAR(z->Summe.Wert, 15.0, kCent);
}

// Net 100.00 → target 120.00: p = 20 %, the line's price becomes 120.00 and
// its euro price follows; the undo brings back the prices it was filled
// with (DemOrg / EuroOrg) and clears the flag.
TEST_F(Artikelarbeit, MischkalkulationRueckgaengig) {
  CQebArtikel& z = *doc->Abschnitte[0]->ArtikelListe[0];
  z.Bezeich1.Text = "Rohr";
  z.Anzahl.Wert = 1;
  z.SetzeGetipptenPreis(100.0);
  z.DemOrg = z.PreisNational;
  z.EuroOrg = z.PreisEuro;
  doc->BerechneGesamt();
  ASSERT_TRUE(doc->Mischkalkulation(120.0));
  doc->MischkalkulationAktiv = 1;
  EXPECT_NEAR(z.Preis.Wert, 120.0, kCent);
  EXPECT_NEAR(z.PreisEuro, 120.0, kCent);
  doc->SetModifiedFlag(false);
  doc->MischkalkulationRueckgaengig();
  EXPECT_NEAR(z.Preis.Wert, 100.0, kCent);
  EXPECT_NEAR(z.Listenpreis.Wert, 100.0, kCent);
  EXPECT_NEAR(z.PreisNational, 195.58, kCent);
  EXPECT_NEAR(doc->Nettobetrag, 100.0, kCent);
  EXPECT_EQ(doc->MischkalkulationAktiv, 0);
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(Artikelarbeit, NummerierungNachFreierEingabe) {
  for (int a = 0; a < 2; ++a)
    for (int i = 0; i < 3; ++i) {
      CQebArtikel& z = *doc->Abschnitte[std::size_t(a)]->ArtikelListe[std::size_t(i)];
      z.Bezeich1.Text = "Teil";
      z.Anzahl.Wert = i == 1 ? 0 : 1;
      z.PosNr.Text = "frei";
      z.PosNr.ControlId = 1310;
    }
  struct Fall {
    int modus;
    bool jeAbschnitt;
    const char* zweiterAbschnitt;  // the first line of section 2
  } faelle[] = {{0, false, "1"}, {1, false, "3"}, {1, true, "1"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.modus);
    doc->Positionsmodus = f.modus;
    doc->NummerJeAbschnitt = f.jeAbschnitt;
    doc->PosSchritt = 1;
    doc->PosPrefix.clear();
    doc->NummeriereArtikel();
    const CQebAbschnitt& a = *doc->Abschnitte[0];
    EXPECT_EQ(a.ArtikelListe[0]->PosNr.Text, "1");
    EXPECT_EQ(a.ArtikelListe[1]->PosNr.Text, "0");  // no quantity
    EXPECT_EQ(a.ArtikelListe[2]->PosNr.Text, "2");
    EXPECT_EQ(a.ArtikelListe[0]->PosNr.ControlId, 1024);
    EXPECT_EQ(doc->Abschnitte[1]->ArtikelListe[0]->PosNr.Text, f.zweiterAbschnitt);
  }
}

// ---------------------------------------------------- quick take-over

TEST_F(Artikelarbeit, UebernahmeAusDemAbschnitt) {
  CQebAbschnitt& a = *doc->Abschnitte[0];
  a.ArtikelListe[0]->ArtNr.Text = "A-1";
  a.ArtikelListe[0]->Match.Text = "M-2";
  a.ArtikelListe[1]->ArtNr.Text = "M-2";  // a later line whose number is the key
  a.ArtikelListe[1]->Match.Text = "X";
  QebUebernahme u;
  u.Menge = 4.0;
  // The first line in section order whose number or match code is the key.
  EXPECT_EQ(UebernehmeAusAbschnitt(a, "M-2", u), a.ArtikelListe[0].get());
  EXPECT_EQ(a.ArtikelListe[0]->Anzahl.Wert, 4.0);
  EXPECT_EQ(a.ArtikelListe[1]->Anzahl.Wert, 0.0);
  // Append: a copy at the end with the greatest key + 10 (000003 + 10).
  u.ImmerAnhaengen = true;
  u.Menge = 2.0;
  CQebArtikel* neu = UebernehmeAusAbschnitt(a, "X", u);
  ASSERT_EQ(a.ArtikelListe.size(), 4u);
  EXPECT_EQ(neu, a.ArtikelListe[3].get());
  EXPECT_EQ(neu->ArtNr.Text, "M-2");
  EXPECT_EQ(neu->Sort.Text, "000013");
  EXPECT_EQ(neu->ZeilenNr, 4);
  EXPECT_EQ(neu->Anzahl.Wert, 2.0);
  // A key no line has (and an empty one) changes nothing.
  EXPECT_EQ(UebernehmeAusAbschnitt(a, "fehlt", u), nullptr);
  EXPECT_EQ(UebernehmeAusAbschnitt(a, "", u), nullptr);
  EXPECT_EQ(a.ArtikelListe.size(), 4u);
}

TEST_F(Artikelarbeit, UebernahmeAusDerDatenbank) {
  CQebAbschnitt& a = *doc->Abschnitte[0];
  a.SysNr.Wert = 2;
  a.ArtikelListe[0]->Bezeich1.Text = "belegt";
  QebUebernahme u;
  u.Menge = 3.0;
  // The first empty line is filled, with the section's system (RB-13 is
  // assigned to system 2 too) and the next sort key.
  CQebArtikel* z = UebernehmeAusDatenbank(a, Satz("RB-13"), u);
  ASSERT_EQ(z, a.ArtikelListe[1].get());
  EXPECT_EQ(z->ArtNr.Text, "RB-13");
  EXPECT_EQ(z->SysNr.Wert, 2);
  EXPECT_EQ(z->Anzahl.Wert, 3.0);
  EXPECT_EQ(z->Reserve2.Wert, 3);
  EXPECT_EQ(z->Sort.Text, "000013");
  EXPECT_NEAR(z->Preis.Wert, 40.0, kCent);
  EXPECT_NEAR(z->PreisMwst.Wert, 47.60, kCent);  // r(40 × 1.19)
  EXPECT_EQ(a.Art, 0);
  // The same article again: only the quantity is replaced.
  u.Menge = 5.0;
  EXPECT_EQ(UebernehmeAusDatenbank(a, Satz("RB-13"), u), z);
  EXPECT_EQ(z->Anzahl.Wert, 5.0);
  // A national quotation takes the national price r(21.50 × K) = 42.05;
  // with "always append" the line goes behind the last one.
  doc->Waehrung.Text = "DM";
  u.ImmerAnhaengen = true;
  for (auto& zeile : a.ArtikelListe)
    if (zeile->Bezeich1.Text.empty()) zeile->Bezeich1.Text = "belegt";
  CQebArtikel* knie = UebernehmeAusDatenbank(a, Satz("KN-13"), u);
  ASSERT_EQ(knie, a.ArtikelListe.back().get());
  EXPECT_NEAR(knie->Preis.Wert, 42.05, kCent);
  EXPECT_EQ(UebernehmeAusDatenbank(a, 0, u), nullptr);
}

// ------------------------------------------------------ catalogue lists

TEST(Zeilenordnung, NachNummerMatchcodeUndSortierschluessel) {
  CItemData a, b;
  a.Texte[0] = "B";
  b.Texte[0] = "a";
  a.Texte[3] = "x";
  b.Texte[3] = "y";
  a.Texte[4] = "\xc3\xa4";  // "ä": its bytes lie above every ASCII letter
  b.Texte[4] = "z";
  EXPECT_EQ(VergleicheZeilen(&a, &b, 0), -1);  // byte order: "B" before "a"
  EXPECT_EQ(VergleicheZeilen(&a, &b, 1), -1);
  EXPECT_EQ(VergleicheZeilen(&a, &b, 2), 1);
  EXPECT_EQ(VergleicheZeilen(&a, &a, 2), 0);
  EXPECT_EQ(VergleicheZeilen(&a, &b, 3), 0);
  EXPECT_EQ(VergleicheZeilen(nullptr, &b, 0), 0);
}

// "alle" / "alle" walks the offered systems, each by name ("Knie" before
// "Rohr"): RB-13 comes once per system it is assigned to; a second fill
// starts again at the first system.
TEST_F(Artikelarbeit, SucheUeberAlleSysteme) {
  std::vector<CSystem> systeme;
  kat->db.GetSystemListe(systeme, true);
  ASSERT_EQ(systeme.size(), 2u);
  CSystemFolge folge;
  for (int lauf = 0; lauf < 2; ++lauf) {
    std::vector<std::string> treffer;
    ASSERT_TRUE(SucheNachSystemUndDurchmesser(kat->db, &systeme, "alle", "alle", folge,
                                              [&] { treffer.push_back(kat->db.Artikel()->Text("ARTNR")); }));
    EXPECT_EQ(treffer, (std::vector<std::string>{"RB-13", "RB-130", "KN-13", "RB-13"})) << lauf;
  }
  std::string text;
  systeme[1].Text(text, 0);
  std::vector<std::string> treffer;
  SucheNachSystemUndDurchmesser(kat->db, &systeme, text, "130", folge,
                                [&] { treffer.push_back(kat->db.Artikel()->Text("ARTNR")); });
  EXPECT_EQ(treffer.size(), 2u);
  EXPECT_FALSE(SucheNachSystemUndDurchmesser(kat->db, &systeme, "", "", folge, [] {}));
  std::string name = "vorher";
  EXPECT_EQ(SystemNameZuNr(LeseSysteme(kat->db), 2, name), 1);
  EXPECT_EQ(name, "Edelstahl doppelwandig");
  EXPECT_EQ(SystemNameZuNr(LeseSysteme(kat->db), 7, name), -1);
  EXPECT_EQ(name, "Edelstahl doppelwandig");
}

TEST_F(Artikelarbeit, PreiseInDieArtikeldatenbank) {
  EXPECT_TRUE(kat->db.SavePreis("RB-13", 195.58, 100.0));
  EXPECT_FALSE(kat->db.SavePreis("RB-1", 1.0, 1.0));  // only the whole number
  Satz("RB-13");
  EXPECT_NEAR(kat->db.Artikel()->Zahl("EURO"), 100.0, kCent);
  EXPECT_NEAR(kat->db.Artikel()->Zahl("VKPREIS"), 195.58, kCent);
  Satz("RB-130");
  EXPECT_NEAR(kat->db.Artikel()->Zahl("EURO"), 55.0, kCent);
}
