/*
 * Follows heat-generator records from a filled struct into the table file and back. Geraet
 * supplies a complete record, tests change single members of it, SchreibeWaermeDBSatz stores it,
 * and GeheZu followed by Spalte reads the stored columns. On top of that come the tools that work
 * over the whole table: removal of duplicates, maker lists, refreshed air ratios and the range
 * import. Most tests start from an empty folder, so record numbers follow the order of writing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/tables/herstell_tabelle.h"
#include "calc/tables/importe.h"
#include "calc/tables/soundex.h"
#include "calc/tables/waermedb_tabelle.h"
#include "db_fixture.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"

namespace {

using WaermeDBTest = DbTest;

// Fills a plausible oil appliance whose loads follow from qn: for 25, qf is 27 and qnTL about
// 8.33. Tests that need values too large for the table raise qn alone.
WaermeDBSatz Geraet(std::string hersteller, std::string typ, double qn) {
  WaermeDBSatz s;
  s.brstnr = 10;
  s.hersteller = std::move(hersteller);
  s.typ = std::move(typ);
  s.baujahr = "2025";
  s.qn = qn;
  s.qf = qn * 1.08;
  s.eta = 92.5;
  s.co2 = 12.5;
  s.m = 0.0118;
  s.tw = 160;
  s.pw = 10;
  s.pwu = -10;
  s.teillast = true;
  s.qnTL = qn / 3;
  s.mTL = 0.004;
  s.dhw = 0.13;
  s.beta = 0.9;
  s.cenr = "CE-TEST";
  return s;
}

TEST_F(WaermeDBTest, RecordWrittenFromAHeatGeneratorReadsBack) {
  int nr = 0;
  {
    // The block closes this database at its end, so the values checked below come from a new
    // opening of the file.
    CDatenbank db(ordner);
    db.OeffneDatenbanken();
    ASSERT_TRUE(db.m_pWaermeDB->IstOffen());
    nr = db.m_pWaermeDB->NeueWrzNr();
    EXPECT_EQ(db.m_pWaermeDB->NeueWrzNr(), nr + 1);  // never the same number twice
    ASSERT_EQ(db.m_pWaermeDB->SchreibeWaermeDBSatz(Geraet("Testwerk", "Ölkessel T 25", 25), true), 1);
  }
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  CWaermeDBTabelle& w = *db.m_pWaermeDB;
  ASSERT_EQ(w.AnzahlSaetze(), 1);
  ASSERT_TRUE(w.GeheZu(1));
  EXPECT_EQ(w.Spalte("HERSTELLER").Text(), "Testwerk");
  EXPECT_EQ(w.Spalte("TYP").Text(), "Ölkessel T 25");
  // TYPSOUND is not part of the struct as filled here; the writer derives it from the type name.
  EXPECT_EQ(w.Spalte("TYPSOUND").Text(), BildeSoundex("Ölkessel T 25"));
  EXPECT_EQ(w.Spalte("BRST").Ganz(), 10);
  // The fuel number goes into BRST, while BRENNSTOFF is written as -1.
  EXPECT_EQ(w.Spalte("BRENNSTOFF").Ganz(), -1);
  EXPECT_DOUBLE_EQ(w.Spalte("QN").Zahl(), 25.0);
  EXPECT_DOUBLE_EQ(w.Spalte("ETA").Zahl(), 92.5);
  EXPECT_DOUBLE_EQ(w.Spalte("M").Zahl(), 0.0118);
  EXPECT_EQ(w.Spalte("TLFLAG").Ganz(), 1);
  EXPECT_DOUBLE_EQ(w.Spalte("M_TL").Zahl(), 0.004);
  // HAND takes the second argument of the write call, which was true.
  EXPECT_TRUE(w.Spalte("HAND").Logisch());
  EXPECT_EQ(w.Spalte("CENR").Text(), "CE-TEST");
  EXPECT_GT(w.Spalte("WRZNR").Ganz(), 0);
}

TEST_F(WaermeDBTest, DuplicateRemovalComparesValuesNotQueryText) {
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  CWaermeDBTabelle& w = *db.m_pWaermeDB;
  WaermeDBSatz a = Geraet("O'Brien Kessel", "K 1", 20);
  WaermeDBSatz anders = a;
  anders.teillast = false;  // differs in TLFLAG only: kept
  WaermeDBSatz fremd = Geraet("O", "K 1", 20);  // would match a widened query
  // Record a goes in twice, so exactly one of the four is a duplicate and three must remain.
  for (const auto* s : {&a, &a, &anders, &fremd}) ASSERT_EQ(w.SchreibeWaermeDBSatz(*s, true), 1);
  EXPECT_EQ(w.EntferneDoppelteWaermeDB(ordner), 1);
  EXPECT_EQ(w.AnzahlSaetze(), 3);
  // The report lands in the folder passed to the call and names the maker of the removed record.
  const auto bericht = zv::sys::readFile(ordner + "/wdbdoppel.txt");
  ASSERT_TRUE(bericht);
  EXPECT_NE(bericht->find("O'Brien Kessel"), std::string::npos);
}

TEST_F(WaermeDBTest, MakerFuelListsAndNumbersFromTheHeatGenerators) {
  KopiereStandardDatenbank();
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  ASSERT_EQ(db.m_pWaermeDB->SchreibeWaermeDBSatz(Geraet("Neuwerk", "N 1", 12), true), 1);
  // Reads the heat generators to complete the makers, so the Neuwerk record must be written first.
  ASSERT_TRUE(db.m_pHerstell->ErgaenzeHerstellerAusWDB());
  CHerstellTabelle& h = *db.m_pHerstell;
  const int nr = h.HerstellerNr("Neuwerk");
  EXPECT_GE(nr, 5000);
  // HerstellerNr leaves the table on the maker it found; the column is read from that record. The
  // fuels stand as two digits, each closed by a semicolon.
  EXPECT_EQ(h.Spalte("BRST").Text(), "10;");
  EXPECT_EQ(h.HerstellerNr("Orvalen Heiztechnik AG") >= 5000, true);
  EXPECT_EQ(h.Spalte("BRST").Text(), "00;01;02;03;04;05;06;07;08;09;10;");
  EXPECT_EQ(h.HerstellerNr("Tarvelin Schornsteintechnik GmbH"), 1);  // other makers keep theirs
}

}  // namespace

namespace {

// An older heat-generator file of 52 fields, without DHA, KENNZEICH,
// ERFASSDAT, QST and PST, opens as it is; the missing columns stay unbound
// and a record written from a heat generator leaves them out.
TEST_F(WaermeDBTest, OlderLayoutWithoutTheFiveLaterFieldsOpensAndTakesRecords) {
  FeldListe alt;
  for (const auto& f : GetWaermeDBFelder())
    if (f.name != "DHA" && f.name != "KENNZEICH" && f.name != "ERFASSDAT" && f.name != "QST" && f.name != "PST")
      alt.push_back(f);
  ASSERT_EQ(alt.size(), 52u);
  // The returned table is not kept, so it is closed at the end of this statement, before the
  // database opens the file.
  zv::xbase::Table::create(zv::sys::joinPath(ordner, "WAERMEDB"), alt);
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  CWaermeDBTabelle& w = *db.m_pWaermeDB;
  ASSERT_TRUE(w.IstOffen());
  EXPECT_EQ(w.Tabelle()->fieldCount(), 52);  // never converted by the opener
  for (const char* f : {"DHA", "KENNZEICH", "ERFASSDAT", "QST", "PST"}) EXPECT_FALSE(w.Spalte(f).Gebunden()) << f;
  WaermeDBSatz s = Geraet("Altwerk", "A 1", 18);
  // A value is set on purpose for a column the file lacks. The write must still succeed, and
  // reading the unbound column gives 0.0.
  s.dha = 0.2;
  ASSERT_EQ(w.SchreibeWaermeDBSatz(s, false), 1);
  ASSERT_TRUE(w.GeheZu(1));
  EXPECT_EQ(w.Spalte("TYP").Text(), "A 1");
  EXPECT_EQ(w.Spalte("DHA").Zahl(), 0.0);
}

}  // namespace

namespace {

// The release tools over the table; the heat generator's part comes in as
// a function (here a stand-in that reads the record or the cells).
TEST_F(WaermeDBTest, ReleaseToolsRefreshAirRatiosImportTheRangeAndWriteWrzBtt) {
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  CWaermeDBTabelle& w = *db.m_pWaermeDB;
  for (double qn : {20.0, 35.0}) ASSERT_EQ(w.SchreibeWaermeDBSatz(Geraet("Werk", "T", qn), false), 1);
  // The function is called with the table standing on the record in question. For the second one
  // it gives 35 / 100 = 0.35, replacing the 0.9 from Geraet.
  EXPECT_EQ(w.ErneuereLuftverhaeltnisse([](CWaermeDBTabelle& t) { return t.Spalte("QN").Zahl() / 100.0; }), 2);
  ASSERT_TRUE(w.GeheZu(2));
  EXPECT_DOUBLE_EQ(w.Spalte("BETA").Zahl(), 0.35);

  // Range extension: a short line and a refused line are left out; empty
  // cells reach the heat generator in their places.
  std::string zeile = "Neuwerk;NK 12;2024;Erdgas mit Gebläse;12;;95";
  // Seven cells are written out, with six semicolons; one more for each remaining cell brings the
  // line to exactly kSortimentFelder cells.
  for (int i = 7; i < kSortimentFelder; ++i) zeile += ";";
  const std::string datei = zv::sys::joinPath(ordner, "sortiment.csv");
  ASSERT_TRUE(zv::sys::writeFileAtomic(  // a Windows file: Windows-1252
      datei, zv::text::utf8ToCp1252(zeile + "\r\nzu;kurz\r\n" + "Neuwerk;NX;2024;Biogas" +
                                    std::string(kSortimentFelder - 4, ';') + "\r\n")));
  std::vector<std::vector<std::string>> gesehen;
  auto geraet = [&](const std::vector<std::string>& f) -> std::optional<WaermeDBSatz> {
    gesehen.push_back(f);
    const auto nr = SortimentBrennstoffNr(f[3]);
    // The refusal has to come before std::stod: the Biogas line has an empty f[4], and std::stod
    // throws on an empty text.
    if (!nr) return std::nullopt;
    WaermeDBSatz s = Geraet(f[0], f[1], std::stod(f[4]));
    s.brstnr = *nr;
    return s;
  };
  EXPECT_EQ(w.ImportiereSortimentserweiterung(datei, geraet), 1);
  // Two calls for three lines: the short one is dropped before the function sees it, and the
  // Biogas one is refused by it.
  ASSERT_EQ(gesehen.size(), 2u);
  EXPECT_EQ(gesehen[0][5], "");
  EXPECT_EQ(gesehen[0][6], "95");
  ASSERT_TRUE(w.GeheZu(3));
  EXPECT_EQ(w.Spalte("TYP").Text(), "NK 12");
  EXPECT_EQ(w.Spalte("BRST").Ganz(), 0);
  // A missing file imports nothing and is reported as 0.
  EXPECT_EQ(w.ImportiereSortimentserweiterung(datei + ".fehlt", geraet), 0);

  // A heat generator whose value does not fit leaves no blank record behind.
  EXPECT_EQ(w.SchreibeWaermeDBSatz(Geraet("Werk", "Riese", 1e12), false), 0);
  ASSERT_TRUE(w.GeheZu(4));
  // Record 4 was appended before its value was refused; it keeps its number and is marked deleted.
  EXPECT_TRUE(w.Tabelle()->deleted());

  CWrzBttTabelle wrz(db);
  ASSERT_TRUE(wrz.IstOffen());
  WrzBttSatz k;
  k.geraet = Geraet("Werk", "Kurve 1", 24);
  k.b0 = 1.25;
  k.y2TL = -0.5;
  k.tgb = 42;
  ASSERT_TRUE(wrz.SchreibeWrzBttSatz(k, true));
  ASSERT_TRUE(wrz.SchreibeWrzBttSatz(k, true));
  ASSERT_TRUE(wrz.GeheZu(2));
  EXPECT_DOUBLE_EQ(wrz.Spalte("B0").Zahl(), 1.25);
  EXPECT_DOUBLE_EQ(wrz.Spalte("Y2_TL").Zahl(), -0.5);
  EXPECT_DOUBLE_EQ(wrz.Spalte("TGB").Zahl(), 42.0);
  EXPECT_EQ(wrz.Spalte("BRST").Ganz(), 10);
  EXPECT_TRUE(wrz.Spalte("HAND").Logisch());
  // Two writes of the same struct get consecutive numbers, so the number comes from the writer,
  // not from the struct.
  const long zweite = wrz.Spalte("WRZNR").Ganz();
  ASSERT_TRUE(wrz.GeheZu(1));
  EXPECT_EQ(wrz.Spalte("WRZNR").Ganz() + 1, zweite);
  k.geraet.qn = 1e12;
  // As with the heat-generator table, the failed write is reported and its record left marked as
  // deleted.
  EXPECT_FALSE(wrz.SchreibeWrzBttSatz(k, false));
  ASSERT_TRUE(wrz.GeheZu(3));
  EXPECT_TRUE(wrz.Tabelle()->deleted());
}

}  // namespace
