// The heat-generator database functions of the pages: the search
// expression and what it finds in the shipped database (a quote and
// ".OR." in an entry find only what they name), the type and maker lists,
// storing an appliance with its duplicate, and the update reminder.
#include <ctime>

#include "calc/dialogs/waerme/waerme_datenbank.h"
#include "calc/plant/aufbau.h"
#include "calc/plant/waerme.h"
#include "calc/tables/brennstoffe.h"
#include "calc/tables/herstell_tabelle.h"
#include "calc/tables/waermedb_tabelle.h"
#include "platform/xbase/relation.h"
#include "platform/xbase/table.h"
#include "waerme_umfeld.h"

namespace {

using namespace zv::dlg::waerme;

// Gives the tests the database of the base fixture and a way to run a search expression against
// it. Most tests build input, call one database function and read the table back by record number
// or filter. Table, filter and current record are shared state, so a test that sets a filter takes
// it off again.
class DatenbankTest : public waerme_test::WaermeTest {
 protected:
  // Dereferences the pointer unchecked, so the base fixture must have opened the heat-generator
  // table.
  CWaermeDBTabelle& Wdb() { return *db->m_pWaermeDB; }
  // The types the query finds.
  std::vector<std::string> Treffer(const std::string& ausdruck) {
    std::vector<std::string> t;
    // The order of the hits is the relation's own, and the tests compare it too. No match leaves
    // the list empty.
    Wdb().SetFilterWaermeDB(ausdruck, {});
    zv::xbase::Relation& r = *Wdb().Relation();
    for (bool ok = r.top(); ok; ok = r.skip()) t.push_back(Wdb().Spalte("TYP").Text());
    // Without this the shared table would stay narrowed to the last search.
    Wdb().SetFilterWaermeDB({}, {});
    return t;
  }
};

// SuchAusdruck writes the corrected output bounds back into the criteria, so each case checks the
// expression and the bounds left behind.
TEST_F(DatenbankTest, SearchExpressionsInTheirFixedForm) {
  struct Fall {
    const char* name;
    SuchKriterien k;
    std::string ausdruck;
    // The bounds expected after the call, not the ones entered.
    double von, bis;
  };
  std::vector<Fall> faelle;
  {
    SuchKriterien k;
    // With qnBis left at 0 the upper bound becomes 24 as well, so only generators of exactly 24
    // are searched.
    k.qnVon = 24;
    faelle.push_back({"lower bound alone searches that output", k,
                      "DELETED()=.F. .and. Qn >= 24.000000 .and. Qn <= 24.000000", 24, 24});
  }
  {
    SuchKriterien k;
    k.qnVon = 40;
    k.qnBis = 20;
    faelle.push_back({"bounds exchanged", k, "DELETED()=.F. .and. Qn >= 20.000000 .and. Qn <= 40.000000", 20, 40});
  }
  {
    SuchKriterien k;
    faelle.push_back({"no output: generators with output", k, "DELETED()=.F. .and. Qn > 0", 0, 0});
  }
  {
    SuchKriterien k;
    k.feuerstaettenArt = 1;
    // The 10 entered here stays in qnVon, but the clause ignores it and asks for Qn = 0.
    k.qnVon = 10;
    faelle.push_back({"open fireplace: output 0 only", k, "DELETED()=.F. .and. Qn = 0", 10, 0});
  }
  {
    SuchKriterien k;
    k.hersteller = "Orvalen Heiztechnik AG";
    k.brennstoffNr = 10;
    k.baujahr = "2022";
    k.brennwert = true;
    faelle.push_back({"every clause in order", k,
                      "DELETED()=.F. .and. Hersteller = 'Orvalen Heiztechnik AG' .and. Brst = 10 .and. Qn > 0 "
                      ".and. Baujahr = '2022' .and. PwuFlag = 1",
                      0, 0});
  }
  {
    SuchKriterien k;
    // The sound key of Pellix is P, 4 for the double l, 2 for the x and a filling 0. The range
    // P420 to P429 leaves the last digit open.
    k.typ = "Pellix";
    faelle.push_back({"similar type: exact text or key range", k,
                      "DELETED()=.F. .and. Qn > 0 .and. (TYP='Pellix' .or. (TYPSOUND>='P420' .and. "
                      "TYPSOUND<='P429'))",
                      0, 0});
  }
  {
    SuchKriterien k;
    k.typ = "Pellix";
    // In this mode the expression does not narrow by type, so the text has to be compared after
    // the query, as TeilDerBezeichnung does.
    k.typModus = 1;
    faelle.push_back({"part of the type: no clause", k, "DELETED()=.F. .and. Qn > 0", 0, 0});
  }
  {
    SuchKriterien k;
    // The quote would end the literal, so the text is split there and the quote is joined in
    // between double quotes: 'O', then "'", then 'Neil'.
    k.hersteller = "O'Neil";
    faelle.push_back({"a quote stays text", k, "DELETED()=.F. .and. Hersteller = 'O'+\"'\"+'Neil' .and. Qn > 0", 0,
                      0});
  }
  // A non-const reference, because the call changes f.k. The bounds may only be checked after
  // SuchAusdruck has run.
  for (Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(SuchAusdruck(f.k), f.ausdruck);
    EXPECT_EQ(f.k.qnVon, f.von);
    EXPECT_EQ(f.k.qnBis, f.bis);
  }
  SuchKriterien leer;
  leer.feuerstaettenArt = 0;
  leer.brennwert = true;
  EXPECT_NE(SuchAusdruck(leer), kNurUngeloeschte);  // only the condensing switch is a criterion
}

TEST_F(DatenbankTest, EnteredQuoteAndOrFindOnlyWhatTheyName) {
  // Every record has output; a year text that tries to close its literal
  // and add ".OR." finds nothing instead of everything.
  SuchKriterien k;
  // Pasted in raw, this would read Baujahr = '2022' .OR. 'x'='x', with the clause's own closing
  // quote completing the last literal.
  k.baujahr = "2022' .OR. 'x'='x";
  EXPECT_TRUE(Treffer(SuchAusdruck(k)).empty());
  SuchKriterien t;
  t.typ = "x' .or. TYP<>'";
  // Mode 0 puts the type into the expression. In mode 1 the text would never reach the query and
  // the case would prove nothing.
  t.typModus = 0;
  EXPECT_TRUE(Treffer(SuchAusdruck(t)).empty());
  SuchKriterien h;
  h.hersteller = "Kessmar Feuerstätten GmbH' .OR. .T. .OR. 'a";
  EXPECT_TRUE(Treffer(SuchAusdruck(h)).empty());
  // The plain entries find their records.
  SuchKriterien j;
  j.baujahr = "2022";
  EXPECT_EQ(Treffer(SuchAusdruck(j)), std::vector<std::string>{"Oleon 25 NT (Öl-Niedertemperaturkessel)"});
  SuchKriterien m;
  m.hersteller = "Kessmar Feuerstätten GmbH";
  m.brennstoffNr = 13;
  EXPECT_EQ(Treffer(SuchAusdruck(m)), (std::vector<std::string>{"Pellix 15 (Pelletkessel)", "Pellix 10 (Pelletkessel)",
                                                                 "Pellix 25 (Pelletkessel)",
                                                                 "Pellix 45 (Pelletkessel)"}));
  SuchKriterien q;
  q.qnVon = 15;
  EXPECT_EQ(Treffer(SuchAusdruck(q)),
            (std::vector<std::string>{"Pellix 15 (Pelletkessel)", "Condora 15 KH (Gas-Brennwertkessel, Erdgas H)",
                                      "Oleon 15 NT-K (Öl-NT-Kessel, Kerosin)"}));
  // Upper and lower case do not matter: "pelletk" matches inside "Pelletkessel".
  EXPECT_TRUE(TeilDerBezeichnung("Pellix 15 (Pelletkessel)", "pelletk"));
  EXPECT_FALSE(TeilDerBezeichnung("Pellix 15", "Flammo"));
}

TEST_F(DatenbankTest, MakerAndTypeListsFollowTheFuel) {
  CHerstellTabelle& h = *db->m_pHerstell;
  auto namen = [](const std::vector<ListenEintrag>& l) {
    std::vector<std::string> t;
    for (const auto& e : l) t.push_back(e.text);
    return t;
  };
  // VONWAS 1 only: the chimney maker is not listed.
  EXPECT_EQ(namen(HerstellerListe(h, -1)),
            (std::vector<std::string>{"Orvalen Heiztechnik AG", "Kessmar Feuerstätten GmbH",
                                      "Brandor Kesselbau GmbH"}));
  // A maker is listed when its BRST field names the fuel; -1 above stands for no restriction by
  // fuel.
  EXPECT_EQ(namen(HerstellerListe(h, 13)), std::vector<std::string>{"Kessmar Feuerstätten GmbH"});
  EXPECT_EQ(namen(HerstellerListe(h, 12)), std::vector<std::string>{"Brandor Kesselbau GmbH"});
  EXPECT_TRUE(HerstellerListe(h, 17).empty());  // no maker lists a fuel beyond the table
  const auto typen = TypListe(Wdb(), "Kessmar Feuerstätten GmbH", 11, false);
  ASSERT_EQ(typen.size(), 5u);  // the stoves, open and room-sealed
  EXPECT_EQ(typen[0].text, "Flammo 8 (Kaminofen)");
  // The entry carries its record number, which must lead back to the record its text came from.
  ASSERT_TRUE(Wdb().GeheZu(typen[0].satz));
  EXPECT_EQ(Wdb().Spalte("TYP").Text(), "Flammo 8 (Kaminofen)");
  EXPECT_TRUE(TypListe(Wdb(), "Kessmar Feuerstätten GmbH", 11, true).empty());  // no fireplace opening
  EXPECT_EQ(LeistungsText(true, 12.0, 24.0), "12.0 - 24.0 kW");
  EXPECT_EQ(LeistungsText(false, 12.0, 24.0), "24.0 kW");
}

// The callback decides whether an existing record is replaced. The test runs the same store twice,
// first declined and then accepted.
TEST_F(DatenbankTest, StoringReplacesTheDuplicateOnlyAfterTheNewRecordStands) {
  CAufBauE aufbau;
  CWaerme w(&aufbau);
  ASSERT_TRUE(Wdb().GeheZu(2));
  w.LadeAusDatenbank(Wdb());
  // Changing only this value leaves the appliance a duplicate of record 2, and the 175 later tells
  // the new record from the old.
  w.m_TwVL.Wert = 175.0;
  const long vorher = Wdb().AnzahlSaetze();
  int gefragt = 0;
  // Declined: nothing changes.
  Speichern s = SpeichereInDatenbank(*db, w, 10, [&](const std::string& typ) {
    ++gefragt;
    EXPECT_EQ(typ, "Oleon 25 NT (Öl-Niedertemperaturkessel)");
    return false;
  });
  EXPECT_EQ(s.ergebnis, Speichern::Ergebnis::Abgebrochen);
  EXPECT_EQ(Wdb().AnzahlSaetze(), vorher);
  // Accepted: the new record is appended, then the old one marked.
  s = SpeichereInDatenbank(*db, w, 10, [&](const std::string&) { return true; });
  ASSERT_EQ(s.ergebnis, Speichern::Ergebnis::Gespeichert);
  EXPECT_TRUE(s.ersetzt);
  EXPECT_EQ(gefragt, 1);
  EXPECT_EQ(s.neuerSatz, vorher + 1);
  // Deleting only sets a mark, so the old record can still be reached under its number until the
  // table is packed.
  ASSERT_TRUE(Wdb().GeheZu(2));
  EXPECT_TRUE(Wdb().Tabelle()->deleted());
  ASSERT_TRUE(Wdb().GeheZu(s.neuerSatz));
  EXPECT_DOUBLE_EQ(Wdb().Spalte("TW").Zahl(), 175.0);
  EXPECT_TRUE(Wdb().Spalte("HAND").Logisch());
  // After packing one record of the pair is left, the new one.
  EXPECT_EQ(SatzNachPacken(Wdb(), s.neuerSatz), vorher);
  db->PackeTabelle(Wdb());
  EXPECT_EQ(Wdb().AnzahlSaetze(), vorher);
  ASSERT_TRUE(Wdb().GeheZu(vorher));
  EXPECT_DOUBLE_EQ(Wdb().Spalte("TW").Zahl(), 175.0);
}

TEST_F(DatenbankTest, NewMakerGetsNumberFromTwoThousandAndKnownMakerTheFuel) {
  CHerstellTabelle& h = *db->m_pHerstell;
  CAufBauE aufbau;
  CWaerme w(&aufbau);
  // The quotes in the name also check that GleichText builds a filter that finds such a maker.
  w.m_Hersteller.Text = "Brennwald 'Kessel' KG";
  w.m_Typ.Text = "BK 24";
  w.m_Baujahr.Text = "2025";
  w.m_QnVL.Wert = 24;
  ASSERT_EQ(SpeichereInDatenbank(*db, w, 6, {}).ergebnis, Speichern::Ergebnis::Gespeichert);
  // The table's largest HNR is 5002, so the new one is 5003.
  h.SetFilterHersteller(GleichText("HERSTELLER", "Brennwald 'Kessel' KG"), {});
  ASSERT_TRUE(h.Relation()->top());
  EXPECT_EQ(h.Spalte("HNR").Ganz(), 5003);
  EXPECT_EQ(h.Spalte("VONWAS").Ganz(), 1);
  // Fuel numbers are stored with two digits, each closed by a semicolon.
  EXPECT_EQ(h.Spalte("BRST").Text(), "06;");
  h.SetFilterHersteller({}, {});
  // A known maker of a new fuel gets it appended.
  w.m_Hersteller.Text = "Kessmar Feuerstätten GmbH";
  ASSERT_EQ(SpeichereInDatenbank(*db, w, 6, {}).ergebnis, Speichern::Ergebnis::Gespeichert);
  h.SetFilterHersteller(GleichText("HERSTELLER", "Kessmar Feuerstätten GmbH"), {});
  ASSERT_TRUE(h.Relation()->top());
  // The new fuel goes to the end; the list is not sorted.
  EXPECT_EQ(h.Spalte("BRST").Text(), "11;13;06;");
  h.SetFilterHersteller({}, {});
  // In a table whose largest number is below 2000 a new maker gets 2000.
  const long n = h.Tabelle()->recordCount();
  for (long r = 1; r <= n; ++r) {
    ASSERT_TRUE(h.GeheZu(r));
    // Record 1 gets 12 and the others their own record number, which keeps the largest far below
    // 2000 in this small table.
    h.Spalte("HNR").SetzeZahl(static_cast<double>(r == 1 ? 12 : r));
    // Writes the changed record before the loop moves to the next.
    h.Tabelle()->flush();
  }
  w.m_Hersteller.Text = "Neumann Öfen";
  ASSERT_EQ(SpeichereInDatenbank(*db, w, 11, {}).ergebnis, Speichern::Ergebnis::Gespeichert);
  h.SetFilterHersteller(GleichText("HERSTELLER", "Neumann Öfen"), {});
  ASSERT_TRUE(h.Relation()->top());
  // The next number would be far smaller, so the lower limit of 2000 applies.
  EXPECT_EQ(h.Spalte("HNR").Ganz(), 2000);
  h.SetFilterHersteller({}, {});
}

TEST_F(DatenbankTest, UpdateReminderAfterFourHundredDays) {
  auto tag = [](int j, int m, int d) {
    std::tm tm{};
    tm.tm_year = j - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    // Noon keeps the date stable if daylight saving shifts the hour; -1 below lets mktime find out
    // whether it applies.
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
  };
  // Days count from the first of the month: 365 to 1 March 2006, 31 more to 1 April and 7 to the
  // 8th make 403.
  EXPECT_TRUE(DatenbankVeraltet("2005/03", tag(2006, 4, 8)));   // 403 days
  EXPECT_FALSE(DatenbankVeraltet("2005/03", tag(2006, 4, 3)));  // 398 days
  EXPECT_TRUE(DatenbankVeraltet("2000/06", tag(2026, 12, 17)));
  // A state that cannot be read as year and month gives no reminder, even at a date where a valid
  // old one does.
  for (const char* falsch : {"200506", "1899/05", "2005/13", "2005/0", "abcd/05", ""})
    EXPECT_FALSE(DatenbankVeraltet(falsch, tag(2026, 12, 17))) << falsch;
  // Without a state in the profile the shipped data's counts.
  EXPECT_EQ(DatenbankStand(), kMitgelieferterStand);
  // Holds only while the shipped state is 2026/05 or later: 1 May 2026 is 396 days back, 1 April
  // already 426.
  EXPECT_FALSE(DatenbankVeraltet(DatenbankStand(), tag(2027, 6, 1)));
  // An entry in the profile takes precedence over the shipped state, so the default had to be
  // checked before this write.
  ProfilSchreibeString("Datenbank", "Stand_W", "2005/03");
  EXPECT_EQ(DatenbankStand(), "2005/03");
}

// Needs no database, hence no fixture. A one-digit month is padded, and text that is not
// year/month comes back unchanged.
TEST(DatenbankStandTest, ReadsMonthFirst) {
  const std::pair<const char*, const char*> faelle[] = {
      {"2005/03", "03/2005"}, {"2026/12", "12/2026"}, {"2005/3", "03/2005"}, {"06/2000", "06/2000"}, {"", ""},
      {"20x5/03", "20x5/03"}};
  for (const auto& [stand, text] : faelle) EXPECT_EQ(StandZumLesen(stand), text) << stand;
}

}  // namespace
