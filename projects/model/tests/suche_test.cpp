// The project search: filter terms, period and year range, and the search
// over the tables of several business years.
#include <gtest/gtest.h>

#include <filesystem>

#include "handelsdb.h"
#include "kwxlib/core/zahlen.h"
#include "projects/model/suchdokument.h"
#include "projects/model/suchfilter.h"

using namespace varnprj;

TEST(Suchfilter, FilterTermsInTheirOrder) {
  struct Fall {
    const char* name;
    Suchkriterien k;
    bool euro;
    std::string text;
    int erster, letzter;
  };
  Suchkriterien maerz;  // customer from 1000, March 2003, status "offen"
  maerz.KundenVon = "1000";
  maerz.JahrText = "2003";
  maerz.Monat = 2;
  maerz.StatusPos = 1;
  Suchkriterien periode;  // 3/2002 to 2/2003
  periode.MonatVon = 3;
  periode.JahrVon = 2002;
  periode.MonatBis = 2;
  periode.JahrBis = 2003;
  Suchkriterien summe = periode;
  summe.SummeVon = 500;
  Suchkriterien landes = summe;
  landes.SummeBis = 800;
  landes.ProjektVon = "P-1";
  Suchkriterien ohneJahr;  // a month chosen while no year is selected
  ohneJahr.Monat = 2;
  const Fall faelle[] = {
      {"Beispiel", maerz, true,
       "KUNDENNR >= '      1000' .and. AENDERUNG >= '20030301' .and. AENDERUNG <= '20030331' .and. STATUS = 0", 2003,
       2003},
      {"Zeitraum", periode, true, "AENDERUNG >= '20020301' .and. AENDERUNG <= '20030231'", 2002, 2003},
      {"SummeEuro", summe, true,
       "AENDERUNG >= '20020301' .and. AENDERUNG <= '20030231' .and. (EURO_END >= 500.000000 .or. EINGPREEUR >= "
       "500.000000)",
       2002, 2003},
      {"SummeLandeswaehrung", landes, false,
       "PROJEKTNR >= 'P-1                                               ' .and. AENDERUNG >= '20020301' .and. "
       "AENDERUNG <= '20030231' .and. (END_SUMME >= 500.000000 .or. EINGPRE >= 500.000000) .and. (END_SUMME <= "
       "800.000000 .or. (EINGPRE <> 0 .and. EINGPRE <= 800.000000))",
       2002, 2003},
      {"MonatOhneJahr", ohneJahr, true, "AENDERUNG >= '0301' .and. AENDERUNG <= '0331'", 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Suchplan p = BaueSuchplan(f.k, f.euro);
    EXPECT_EQ(p.Filter.Text(), f.text);
    EXPECT_EQ(p.ErsterJahr, f.erster);
    EXPECT_EQ(p.LetzterJahr, f.letzter);
  }
  const Suchplan p = BaueSuchplan(periode, true);
  EXPECT_EQ(p.PeriodeVon, "03.2002");
  EXPECT_EQ(p.PeriodeBis, "02.2003");
}

TEST(Suchfilter, ReversedBoundsAreExchangedOnlyWhenBothAreGiven) {
  Suchkriterien k;
  k.KundenVon = "2000";
  k.KundenBis = "1000";
  k.SummeVon = 900;
  k.SummeBis = 100;
  EXPECT_TRUE(OrdneGrenzen(k));
  EXPECT_EQ(k.KundenVon, "1000");
  EXPECT_EQ(k.KundenBis, "2000");
  EXPECT_EQ(k.SummeVon, 100);
  EXPECT_EQ(k.SummeBis, 900);
  EXPECT_EQ(BaueSuchplan(k, true).Filter.Text().substr(0, 47), "KUNDENNR >= '      1000' .and. KUNDENNR <= '   ");

  Suchkriterien nurVon;
  nurVon.KundenVon = "2000";
  nurVon.SummeVon = 900;  // "to" 0: no exchange
  EXPECT_FALSE(OrdneGrenzen(nurVon));
  EXPECT_EQ(nurVon.KundenVon, "2000");
}

TEST(Suchfilter, PeriodRangeCheckNamesTheLimits) {
  Suchkriterien k;
  k.MonatVon = 13;
  k.JahrVon = 2002;
  k.MonatBis = 2;
  k.JahrBis = 2004;
  std::vector<int> ids;
  EXPECT_EQ(PruefePeriode(k, 2001, 2003, &ids), "Monat:\t\tWert von 1 bis 12\r\nJahr:\t\tWert von 2001 bis 2003");
  EXPECT_EQ(ids, (std::vector<int>{1011, 1015}));
  k.MonatVon = 1;
  k.JahrBis = 2003;
  EXPECT_EQ(PruefePeriode(k, 2001, 2003, nullptr), "");
  EXPECT_NE(PruefePeriode(Suchkriterien{}, 2001, 2003, nullptr), "");  // an empty period (0) is out of range
  EXPECT_EQ(EinzeiligeMeldung("Monat:\t\tWert von 1 bis 12"), "Monat: Wert von 1 bis 12");
}

// The form as it opens (no month, no period) searches the year of the year
// list; a month or any period value given is the user's and stays.
TEST(Suchfilter, AnEmptyPeriodIsTheYearOfTheList) {
  Suchkriterien k;
  k.JahrText = "2003";
  ASSERT_TRUE(PeriodeDesJahres(k));
  EXPECT_EQ((std::vector<int>{k.MonatVon, k.JahrVon, k.MonatBis, k.JahrBis}), (std::vector<int>{1, 2003, 12, 2003}));
  EXPECT_EQ(PruefePeriode(k, 2001, 2003, nullptr), "");
  const Suchplan p = BaueSuchplan(k, true);
  EXPECT_EQ(p.L, "20030101");
  EXPECT_EQ(p.H, "20031231");
  EXPECT_EQ(p.ErsterJahr, 2003);
  EXPECT_EQ(p.LetzterJahr, 2003);
  struct Fall {
    const char* name;
    Suchkriterien k;
  };
  Fall faelle[] = {{"a month chosen", {}}, {"month from typed", {}}, {"no year in the list", {}}};
  faelle[0].k.JahrText = "2003";
  faelle[0].k.Monat = 2;
  faelle[1].k.JahrText = "2003";
  faelle[1].k.MonatVon = 13;
  for (Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Suchkriterien vorher = f.k;
    EXPECT_FALSE(PeriodeDesJahres(f.k));
    EXPECT_EQ(f.k.MonatVon, vorher.MonatVon);
    EXPECT_EQ(f.k.JahrVon, vorher.JahrVon);
  }
}

TEST(Suchdokument, YearHistoryWidensTheKnownYears) {
  CVarnPROJEKTDoc doc;
  EXPECT_EQ(doc.JahreAusHistorie("2001,2002,2003"), (std::vector<std::string>{"2001", "2002", "2003"}));
  EXPECT_EQ(doc.ErsterJahr, 2001);
  EXPECT_EQ(doc.LetzterJahr, 2003);
  EXPECT_TRUE(doc.JahreAusHistorie("").empty());
}

class Suche : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Lege(2002, {
                      {"P-2002-1", "      1000", "Müller Bau", "Schulzentrum Nord", "", "20020315", "Euro", 0, 1200},
                      {"P-2002-2", "      1500", "Schäfer", "Kindergarten", "", "20021120", "Euro", 1, 300, 250},
                      {"P-2002-3", "      1200", "Altbestand", "Ölmühle Süd", "", "20020501", "DM", 0, 0, 0, 900},
                      {"P-2002-4", "      1100", "Gelöscht", "Schule", "", "20020601", "Euro", 0, 100, 0, 0, 0, true},
                  });
    db.Lege(2003, {
                      {"P-2003-2", "      2500", "Özdemir", "Ölmühle Süd", "Halle 3", "20030210", "Euro", 2, 5000},
                      {"P-2003-1", "       999", "Ärztehaus", "", "Halle 3", "20030105", "Euro", 0, 700, 650},
                  });
  }
  std::vector<std::string> Nummern() const {
    std::vector<std::string> v;
    for (const auto& z : doc.Ergebnis) v.push_back(z->ProjektNr);
    return v;
  }
  void Suche2002bis2003(Suchkriterien k, const std::string& sort = kSortProjektNr) {
    k.MonatVon = 1;
    k.JahrVon = 2002;
    k.MonatBis = 12;
    k.JahrBis = 2003;
    const Suchplan p = BaueSuchplan(k, doc.IstEuro());
    doc.SucheAusfuehren(p.Filter, k.Schlagwort, p.ErsterJahr, p.LetzterJahr, sort);
  }
  HandelsDb db;
  CVarnPROJEKTDoc doc;
};

TEST_F(Suche, FiltersOverTwoYears) {
  struct Fall {
    const char* name;
    Suchkriterien k;
    std::vector<std::string> treffer;
  };
  Suchkriterien alle;
  Suchkriterien kunden;
  kunden.KundenVon = "1000";
  kunden.KundenBis = "2000";
  Suchkriterien schlagwort;
  schlagwort.Schlagwort = "schul";
  Suchkriterien umlaut;
  umlaut.Schlagwort = "MÜHLE";
  Suchkriterien status;
  status.StatusPos = 3;  // the maker's status
  Suchkriterien summe;
  summe.SummeVon = 600;
  summe.SummeBis = 1500;
  Suchkriterien quote;  // a quote typed into the number selects, it does not break the search
  quote.KundenBis = "9999' .or. '";
  const Fall faelle[] = {
      {"alle", alle, {"P-2002-1", "P-2002-2", "P-2003-1", "P-2003-2"}},
      {"Kundennummern", kunden, {"P-2002-1", "P-2002-2"}},
      {"SchlagwortOhneGrossKlein", schlagwort, {"P-2002-1"}},
      {"SchlagwortMitUmlaut", umlaut, {"P-2003-2"}},
      {"Status", status, {"P-2003-2"}},
      // Either sum may meet a bound; an offer price left at 0 meets no upper
      // bound (P-2003-2: 5000 and 0).
      {"Summen", summe, {"P-2002-1", "P-2003-1"}},
      {"Anfuehrungszeichen", quote, {"P-2002-1", "P-2002-2", "P-2003-1", "P-2003-2"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Suche2002bis2003(f.k);
    EXPECT_EQ(Nummern(), f.treffer);
  }
  EXPECT_TRUE(db.meldungen.requests().empty());
}

TEST_F(Suche, CurrencyDecidesWhichProjectsAndSumsCount) {
  doc.Waehrung = "DM";
  Suchkriterien k;
  k.SummeVon = 800;
  Suche2002bis2003(k);
  ASSERT_EQ(Nummern(), (std::vector<std::string>{"P-2002-3"}));
  EXPECT_EQ(doc.Ergebnis[0]->Projektpreis, 900);
  EXPECT_EQ(doc.Ergebnis[0]->Angebotspreis, 900);  // no offer price: the project price
}

TEST_F(Suche, SortOrderAndYearOfEachRow) {
  // Within each year in the order of the sort expression; years ascending.
  Suche2002bis2003({}, kSortBauvorhaben);
  EXPECT_EQ(Nummern(), (std::vector<std::string>{"P-2002-2", "P-2002-1", "P-2003-1", "P-2003-2"}));
  Suche2002bis2003({}, kSortProjektNr);
  EXPECT_EQ(Nummern(), (std::vector<std::string>{"P-2002-1", "P-2002-2", "P-2003-1", "P-2003-2"}));
  EXPECT_EQ(doc.Ergebnis[0]->Jahr, 2002);
  EXPECT_EQ(doc.Ergebnis[3]->Jahr, 2003);
}

TEST_F(Suche, YearsWithoutTablesAreSkippedAndNotCreated) {
  Suchkriterien k;
  k.MonatVon = 1;
  k.JahrVon = 2000;
  k.MonatBis = 12;
  k.JahrBis = 2002;
  const Suchplan p = BaueSuchplan(k, true);
  doc.SucheAusfuehren(p.Filter, "", p.ErsterJahr, p.LetzterJahr, kSortProjektNr);
  EXPECT_EQ(Nummern(), (std::vector<std::string>{"P-2002-1", "P-2002-2"}));
  EXPECT_FALSE(std::filesystem::exists(db.root + "/2000"));
  EXPECT_FALSE(std::filesystem::exists(db.root + "/2001"));
  // The search leaves the process in the last year searched.
  EXPECT_EQ(Settings().Pfad, db.root + "/2002");
}

TEST_F(Suche, ListRowsFromRecords) {
  Suche2002bis2003({});
  ASSERT_EQ(doc.Ergebnis.size(), 4u);
  const CPrjDaten& z = *doc.Ergebnis[2];  // P-2003-1
  EXPECT_EQ(z.Bauvorhaben, "Halle 3");    // BAUVOR1 empty: no leading blank
  EXPECT_EQ(z.Aenderung, "05.01.2003");
  EXPECT_EQ(z.KundenNr, "       999");
  EXPECT_EQ(z.KundenName, "Ärztehaus");
  EXPECT_EQ(doc.Ergebnis[3]->Bauvorhaben, "Ölmühle Süd Halle 3");
  EXPECT_EQ(doc.Ergebnis[3]->StatusText, "TARVELIN");
  EXPECT_EQ(doc.Ergebnis[1]->StatusText, "erledigt");
  std::string text;
  const DezimalTrennerSolange komma(",");  // a German desktop
  EXPECT_TRUE(z.GetText(1250, text));
  EXPECT_EQ(text, "650,00");
  EXPECT_TRUE(doc.Ergebnis[0]->GetText(1250, text));
  EXPECT_EQ(text, "1200,00");  // EINGPREEUR 0: the project price
  EXPECT_FALSE(z.GetText(1002, text));
}

TEST_F(Suche, RowEdgeCases) {
  db.Lege(2004, {{"X", "1", "", "", "", "", "Euro", 5, 1234.5}});
  Settings().Pfad = db.root + "/2004";
  RecSet().OeffneDatenbank();
  CSetQebProjekte* set = RecSet().Projekte();
  ASSERT_TRUE(set && set->Top() == 0);
  CPrjDaten z;
  z.LiesDatensatz(*set, true);
  EXPECT_EQ(z.StatusText, "offen");  // unknown status
  EXPECT_EQ(z.Aenderung, "..");       // empty date
  EXPECT_EQ(z.Angebotspreis, 1234.5);
  CPrjDaten a, b;
  a.ProjektNr = "A";
  b.ProjektNr = "B";
  EXPECT_EQ(a.Vergleiche(b), -1);
  EXPECT_EQ(b.Vergleiche(a), 1);
  EXPECT_EQ(a.Vergleiche(a), 0);
}
