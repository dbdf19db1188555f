/*
 * Takes semicolon-separated text through to table files and checks both ends. The splitter runs
 * alone on a string, the writer fills a table by column name, and the postcode import reads a
 * copied fixture file through an open database. The table tests work in the private folder of the
 * fixture and look at stored values through freshly positioned records.
 */
#include "calc/tables/csv_import.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "calc/tables/layouts.h"
#include "calc/tables/plzort_tabelle.h"
#include "db_fixture.h"
#include "platform/system/files.h"
#include "platform/xbase/table.h"

namespace {

TEST(LiesCsv, QuotedFieldsMayHoldSeparatorsQuotesAndLineBreaks) {
  // Three rows remain of this text, as the empty line yields none. The closing semicolon of the
  // second row still makes an empty third field.
  const auto z = LiesCsv("A;B;C\r\n\"x;y\";\"sagt \"\"ja\"\"\";\r\n\n\"zwei\nZeilen\";;3");
  ASSERT_EQ(z.size(), 3u);
  EXPECT_EQ(z[1], (std::vector<std::string>{"x;y", "sagt \"ja\"", ""}));
  EXPECT_EQ(z[2], (std::vector<std::string>{"zwei\nZeilen", "", "3"}));
  // A quote that is never closed would swallow the rest of the file.
  EXPECT_THROW(LiesCsv("A;B\r\n\"offen;2\r\n3;4\r\n"), std::runtime_error);
}

using CsvTabelleTest = DbTest;

TEST_F(CsvTabelleTest, WritesTheRowsIntoTheLayoutAndRejectsUnknownColumns) {
  const TabellenLayout& l = *FindeTabellenLayout("MATERIAL");
  const std::string pfad = ordner + "/MATERIAL";
  EXPECT_EQ(SchreibeTabelleAusCsv(l, "MATNR;BEZ;WAND\n7;\"Ziegel; alt\";T\n8;Luft;\n", pfad), 2);
  auto t = zv::xbase::Table::open(pfad);
  ASSERT_TRUE(t->go(1));
  EXPECT_EQ(t->fieldOrThrow("BEZ").text(), "Ziegel; alt");
  EXPECT_EQ(t->fieldOrThrow("MATNR").integer(), 7);
  EXPECT_TRUE(t->fieldOrThrow("WAND").boolean());
  ASSERT_TRUE(t->go(2));
  EXPECT_FALSE(t->fieldOrThrow("WAND").boolean());
  // Closes the table before the same path is written again.
  t.reset();
  EXPECT_THROW(SchreibeTabelleAusCsv(l, "MATNR;FARBE\n1;rot\n", pfad), std::runtime_error);
  // A row with fewer cells than the header is refused, not padded.
  EXPECT_THROW(SchreibeTabelleAusCsv(l, "MATNR;BEZ\n1\n", pfad), std::runtime_error);
}

TEST_F(CsvTabelleTest, PlaceImportAppendsEachRecordWithItsOwnFields) {
  ASSERT_TRUE(std::filesystem::copy_file(std::string(ZV_FIXTURES) + "/phonex data.csv", ordner + "/phonex data.csv"));
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  EXPECT_EQ(db.m_pPlzOrt->ImportierePhonexDaten(), 3);
  EXPECT_EQ(db.m_pPlzOrt->GeoHoeheZuOrt("50667", "Köln"), 53.0);
  EXPECT_EQ(db.m_pPlzOrt->GeoHoeheZuOrt("83646", "Bad Tölz"), kHoeheUnbekannt);
  EXPECT_EQ(db.m_pPlzOrt->TrageGeoHoeheNachOrtEin("Bad Tölz", 658), 1);
  ASSERT_TRUE(db.m_pPlzOrt->GeheZu(2));
  EXPECT_EQ(db.m_pPlzOrt->Spalte("JPG").Text(), "");
}

}  // namespace
