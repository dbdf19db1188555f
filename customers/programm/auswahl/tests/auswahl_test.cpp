// The selection run into the address pool: the criteria and their ranges,
// the countries, the turnover and contact-kind conditions, the pool fields
// per dialog, the code page, and the dialogs' lists.
#include <gtest/gtest.h>

#include "customers/programm/auswahl/auswahl.h"
#include "customers/programm/auswahl/tests/umgebung.h"

using namespace kunde::auswahl;
using kunde::test::Umgebung;

namespace {

std::vector<std::string> Lauf(Umgebung& u, Dialog d, AuswahlWerte w, Ergebnis erwartet = Ergebnis::Ok) {
  VonListen l{PlzListe(u.Db(), {kAlleLaender}), KundenNrListe(u.Db())};
  EXPECT_EQ(AuswahlErstellen(u.Db(), d, w, l), erwartet);
  return u.PoolNummern();
}

AuswahlWerte W(Kriterium k) {
  AuswahlWerte w;
  w.kriterium = k;
  w.zeichensatz = 1;
  return w;
}

using V = std::vector<std::string>;

}  // namespace

TEST(Auswahl, CriteriaSelectTheirCustomersInTheirOrder) {
  Umgebung u;
  u.Standard();
  struct Fall {
    const char* was;
    Dialog dialog;
    AuswahlWerte w;
    V pool;
  };
  auto w = [](Kriterium k, auto f) {
    AuswahlWerte x = W(k);
    f(x);
    return x;
  };
  const std::vector<Fall> faelle = {
      // Key sign "AB Architekten" gives AB; ordered by key sign, ties in
      // customer-number order.
      {"key AB", Dialog::Mail, w(Kriterium::KundenKey, [](auto& x) { x.schluessel = "AB Architekten"; }),
       V{"1", "5", "42"}},
      {"key alle", Dialog::Druck, w(Kriterium::KundenKey, [](auto& x) { x.schluessel = "alle"; }),
       V{"1", "5", "42", "17", "23"}},
      // The bounds 80000 and 10000 are exchanged; the post-box postcode
      // counts as well; ordered by postcode (the post-box customer's PLZ is
      // empty and comes first). Texts compare byte by byte: 8001 lies above
      // 80000, 6020 between the bounds.
      {"region exchanged", Dialog::Serie, w(Kriterium::Region, [](auto& x) { x.plzVon = "80000"; x.plzBis = "10000"; }),
       V{"23", "42", "17"}},
      // "8" as the upper bound reaches every postcode beginning with 8.
      {"region prefix", Dialog::Mail, w(Kriterium::Region, [](auto& x) { x.plzVon = "1"; x.plzBis = "8"; }),
       V{"23", "42", "17", "5", "1"}},
      {"region countries", Dialog::Mail,
       w(Kriterium::Region, [](auto& x) { x.plzVon = "0"; x.plzBis = "9"; x.laender = {"A", "CH"}; }),
       V{"17", "5"}},
      // Key sign and region: the key sign and the countries hold for both
      // the street and the post-box postcode.
      {"key and region", Dialog::Druck,
       w(Kriterium::KeyUndRegion, [](auto& x) { x.schluessel = "AB Architekten"; x.plzVon = "0"; x.plzBis = "9"; x.laender = {"D"}; }),
       V{"42", "1"}},
      // 17 (typed with a leading blank) and 5: right-aligned they compare
      // like numbers and are exchanged.
      {"customer numbers", Dialog::Mail, w(Kriterium::KundenNr, [](auto& x) { x.knrVon = " 17"; x.knrBis = "5"; }),
       V{"5", "17"}},
      {"customer number alone", Dialog::Mail, w(Kriterium::KundenNr, [](auto& x) { x.knrVon = "23"; }), V{"23"}},
      {"free key", Dialog::Druck, w(Kriterium::FreierKey, [](auto& x) { x.freierSchluessel = "X1"; }), V{"1", "23"}},
      {"free key empty", Dialog::Druck, w(Kriterium::FreierKey, [](auto&) {}), V{"1", "5", "17", "23", "42"}},
      // Customers without a match code are left out; match-code order.
      {"match code", Dialog::Druck, w(Kriterium::Matchcode, [](auto&) {}), V{"17", "42", "1", "5"}},
      // A ' in a criterion is a character like any other.
      {"quote", Dialog::Druck, w(Kriterium::FreierKey, [](auto& x) { x.freierSchluessel = "' .or. 'a"; }), V{}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    EXPECT_EQ(Lauf(u, f.dialog, f.w), f.pool);
  }
  EXPECT_TRUE(u.Meldungen().empty());
}

TEST(Auswahl, SingleBoundNotInTheListIsRefusedAndThePoolKept) {
  Umgebung u;
  u.Standard();
  Lauf(u, Dialog::Druck, W(Kriterium::FreierKey));
  const V vorher = u.PoolNummern();
  struct Fall {
    Dialog d;
    AuswahlWerte w;
    Ergebnis e;
    const char* text;
  };
  AuswahlWerte plz = W(Kriterium::Region);
  plz.plzVon = "99999";
  AuswahlWerte knr = W(Kriterium::KundenNr);
  knr.knrVon = "999";
  AuswahlWerte keins = W(Kriterium::Keines);
  AuswahlWerte ohneArt = W(Kriterium::KundenKey);
  ohneArt.listenart = -1;
  const std::vector<Fall> faelle = {
      {Dialog::Mail, plz, Ergebnis::PlzFehler, "E-mailliste"},
      {Dialog::Druck, plz, Ergebnis::PlzFehler, "druckbaren"},
      {Dialog::Serie, plz, Ergebnis::PlzFehler, "Serienbriefdatenbank"},
      {Dialog::Serie, knr, Ergebnis::KnrFehler, "Kundennummer"},
      {Dialog::Druck, keins, Ergebnis::KeinKriterium, "Keine Druckspezifikation  oder Art der Liste angegeben!"},
      {Dialog::Druck, ohneArt, Ergebnis::KeinKriterium, "Keine Druckspezifikation  oder Art der Liste angegeben!"},
  };
  for (const auto& f : faelle) {
    u.meldungen.clear();
    EXPECT_EQ(Lauf(u, f.d, f.w, f.e), vorher);
    ASSERT_EQ(u.Meldungen().size(), 1u);
    EXPECT_NE(u.Meldungen()[0].find(f.text), std::string::npos) << u.Meldungen()[0];
  }
  // The postcode alone, found in the list: that one postcode.
  AuswahlWerte eine = W(Kriterium::Region);
  eine.plzVon = "6020";
  EXPECT_EQ(Lauf(u, Dialog::Mail, eine), V{"17"});
}

TEST(Auswahl, PoolCriterionKeepsThePool) {
  Umgebung u;
  u.Standard();
  AuswahlWerte w = W(Kriterium::FreierKey);
  w.freierSchluessel = "Y";
  Lauf(u, Dialog::Mail, w);
  EXPECT_EQ(Lauf(u, Dialog::Mail, W(Kriterium::Pool)), V{"42"});
  EXPECT_EQ(Lauf(u, Dialog::Druck, W(Kriterium::AktuellerKunde)), V{"42"});
}

TEST(Auswahl, TurnoverAndContactKindConditions) {
  Umgebung u;
  u.Standard();
  // Customer 1: three projects above 1000, customer 5 one below, 42 none.
  u.NeuesProjekt("1", "P1", 1500, 0, 0, 0, "20260101", "");
  u.NeuesProjekt("1", "P2", 0, 2500, 0, 0, "20260101", "");
  u.NeuesProjekt("1", "P3", 3000, 3000, 0, 0, "20260101", "");
  u.NeuesProjekt("5", "P4", 500, 900, 0, 0, "20260101", "");
  u.NeueInfo("5", 1, "2026-03-01", "Besuch");
  u.NeueInfo("5", 2, "2026-03-02", "Besuch");
  u.NeueInfo("42", 1, "2026-03-01", "Telefonat");

  AuswahlWerte w = W(Kriterium::KundenKey);
  w.schluessel = "AB Architekten";
  w.umsatz = true;
  w.mindestUmsatz = 1000;
  EXPECT_EQ(Lauf(u, Dialog::Mail, w), V{"1"});  // once, though three projects qualify
  // Both ticked with a keyword: only the contact kind decides.
  w.schlagwort = true;
  w.kontaktart = "Besuch";
  EXPECT_EQ(Lauf(u, Dialog::Serie, w), V{"5"});
  // Both ticked with an empty keyword: only the turnover decides.
  w.kontaktart = "  ";
  EXPECT_EQ(Lauf(u, Dialog::Serie, w), V{"1"});
  w.umsatz = false;
  w.kontaktart = "Tele";  // the log's kind begins with it
  EXPECT_EQ(Lauf(u, Dialog::Druck, w), V{"42"});
}

TEST(Auswahl, SelectionsWhileAnotherProgramHoldsThePool) {
  Umgebung u;
  u.Standard();
  u.NeueInfo("5", 1, "2026-03-01", "Besuch");
  // Another VarnKunde shares the pool: each selection replaces what the
  // pool held, though the table can be neither zapped nor packed.
  auto zweiter = zv::xbase::Table::open(u.root + "/ADRPOOL.DBF");
  AuswahlWerte alle = W(Kriterium::KundenKey);
  alle.schluessel = "alle";
  EXPECT_EQ(Lauf(u, Dialog::Druck, alle), (V{"1", "5", "42", "17", "23"}));
  AuswahlWerte besuch = alle;
  besuch.schlagwort = true;
  besuch.kontaktart = "Besuch";
  // The contact-kind condition skips customers already in the pool: the
  // records of the selection before, still in the file, are not.
  for (Dialog d : {Dialog::Serie, Dialog::Druck}) EXPECT_EQ(Lauf(u, d, besuch), V{"5"});
  EXPECT_EQ(Lauf(u, Dialog::Mail, alle), (V{"1", "5", "42", "17", "23"}));
  EXPECT_TRUE(u.Meldungen().empty()) << u.Meldungen().front();
}

TEST(Auswahl, PoolFieldsAndCodePageOfEachDialog) {
  Umgebung u;
  u.Standard();
  u.NeuerAnsprech("23", "1", "Frau Passiv", 0, "111");
  u.NeuerAnsprech("23", "2", "Herr Aktiv", 1, "222");
  AuswahlWerte w = W(Kriterium::KundenNr);
  w.knrVon = "23";
  struct Fall {
    Dialog d;
    const char *plzpf, *postfach, *ap, *apt;
  };
  for (const Fall& f : {Fall{Dialog::Mail, "", "", "", ""}, Fall{Dialog::Druck, "10117", "4711", "Herr Aktiv", "222"},
                        Fall{Dialog::Serie, "10117", "", "Herr Aktiv", "222"}}) {
    Lauf(u, f.d, w);
    EXPECT_EQ(u.PoolRoh("23", "KUNDENNR"), std::string(18, ' ') + "23");
    EXPECT_EQ(u.PoolFeld("23", "NAME1"), "Postfach Kunde");
    EXPECT_EQ(u.PoolFeld("23", "EMAIL"), "pf@kunde.example");
    EXPECT_EQ(u.PoolFeld("23", "PLZPF"), f.plzpf);
    EXPECT_EQ(u.PoolFeld("23", "POSTFACH"), f.postfach);
    EXPECT_EQ(u.PoolFeld("23", "ANSPRECHP"), f.ap);
    EXPECT_EQ(u.PoolFeld("23", "ANSPRECHT"), f.apt);
    EXPECT_EQ(u.PoolFeld("23", "UMSATZ"), "");
  }
  // Setting 0: print and serial letter keep the pool in the DOS code page
  // ("ü" is 0x81 there, 0xFC in the Windows code page); the mail copy never.
  w.knrVon = "1";
  w.zeichensatz = 0;
  Lauf(u, Dialog::Druck, w);
  EXPECT_EQ(u.PoolRoh("1", "NAME1").substr(0, 10), "M\x81ller Bau");
  EXPECT_EQ(VonOem(u.PoolFeld("1", "NAME1")), "Müller Bau");
  Lauf(u, Dialog::Mail, w);
  EXPECT_EQ(u.PoolRoh("1", "NAME1").substr(0, 10), "M\xfcller Bau");
}

TEST(Auswahl, ListsOfTheDialogs) {
  Umgebung u;
  // The key-sign list holds "alle" even without key signs.
  EXPECT_EQ(SchluesselListe(u.Db()), V{"alle"});
  u.Standard();
  u.NeuerKunde({"17", "DOPPELT", "Zweimal", "", "", "6021", "Hall", "", "", "A", "HA", "", ""});
  u.NeueInfo("1", 1, "2026-01-01", "Besuch");
  u.NeueInfo("5", 1, "2026-01-01", "Besuch");
  EXPECT_EQ(SchluesselListe(u.Db()), (V{"AB Architekten", "HA Händler", "alle"}));
  EXPECT_EQ(KundenNrListe(u.Db()), (V{"         1", "         5", "        17", "        23", "        42"}));
  EXPECT_EQ(FreieSchluesselListe(u.Db()), (V{"X1", "X2", "Y"}));
  EXPECT_EQ(KontaktartenListe(u.Db()), V{"Besuch"});
  EXPECT_EQ(LaenderListe(u.Db()), (V{"< Alle >", "A", "CH", "D"}));
  EXPECT_EQ(PlzListe(u.Db(), {"A", "CH"}), (V{"6020", "6021", "8001"}));
  EXPECT_EQ(PlzListe(u.Db(), {"D"}), (V{"10115", "80331"}));  // no post-box postcodes
  EXPECT_EQ(PlzListe(u.Db(), {kAlleLaender}), (V{"10115", "10117", "6020", "6021", "8001", "80331"}));
  EXPECT_TRUE(HatDatensaetze(u.Db().Infos()));
  EXPECT_FALSE(HatDatensaetze(u.Db().Projekte()));
  // The country list's selection rule.
  EXPECT_EQ(LandGeaendert({"< Alle >", "A"}, "A"), V{"A"});
  EXPECT_EQ(LandGeaendert({"< Alle >", "A"}, "< Alle >"), V{"< Alle >"});
  EXPECT_EQ(LandGeaendert({}, "A"), V{"< Alle >"});
  EXPECT_EQ(NummerAusKriterium(Dialog::Druck, Kriterium::AktuellerKunde), 7);
  EXPECT_EQ(KriteriumAusNummer(Dialog::Serie, 4), Kriterium::Pool);
  EXPECT_EQ(KriteriumAusNummer(Dialog::Druck, -1), Kriterium::Keines);
}
