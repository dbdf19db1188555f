#include "calc/tables/importe.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/system/files.h"

namespace {

std::string Fixture(const char* name) {
  auto t = zv::sys::readFile(std::string(ZV_FIXTURES) + "/" + name);
  EXPECT_TRUE(t.has_value()) << name;
  return t.value_or("");
}

TEST(LiesGeoNameZeile, TakesPostcodePlaceAndHeight) {
  auto g = LiesGeoNameZeile("INSERT INTO geo VALUES (1067,'Dresden',113);");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->plz, "01067");
  EXPECT_EQ(g->ort, "Dresden");
  EXPECT_EQ(g->hoehe, 113.0);
  auto k = LiesGeoNameZeile("(82467,'Garmisch-Partenkirchen',708)");
  ASSERT_TRUE(k);
  EXPECT_EQ(k->ort, "Garmisch-Partenkirchen");
  EXPECT_FALSE(LiesGeoNameZeile("keine Klammer"));
  EXPECT_FALSE(LiesGeoNameZeile("(12345,'Ort')"));
}

TEST(LiesTextUebersetzung, SplitsAtTheFirstSemicolon) {
  auto t = LiesTextUebersetzung("Edelstahl;Nerdjajući čelik;x");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->alt, "Edelstahl");
  EXPECT_FALSE(LiesTextUebersetzung("ohne Trenner"));
}

TEST(LiesPhonexDaten, RecordsKeepTheirOwnFieldsAndEmptyOnes) {
  const auto orte = LiesPhonexDaten(Fixture("phonex data.csv"));
  ASSERT_EQ(orte.size(), 3u);
  EXPECT_EQ(orte[0].ort, "Köln");
  EXPECT_EQ(orte[0].geoh, 53);
  EXPECT_EQ(orte[0].plz, "50667");
  EXPECT_EQ(orte[0].jpg, "koeln.jpg");
  // An empty height stays empty and the postcode keeps its position.
  EXPECT_EQ(orte[1].ort, "Bad Tölz");
  EXPECT_EQ(orte[1].geoh, -99);  // not known
  EXPECT_EQ(orte[1].plz, "83646");
  EXPECT_EQ(orte[1].jpg, "");  // not the picture of the record before
  EXPECT_EQ(orte[2].ort, "St. Peter-Ording");
}

TEST(LiesKlimaGUS, EmptyFieldsKeepTheirPositionAndTheCountryStaysTheCountry) {
  const auto z = LiesKlimaGUS(Fixture("klimaGUS.txt"));
  ASSERT_EQ(z.size(), 3u);
  EXPECT_EQ(z[0].id, 1);
  EXPECT_EQ(z[0].land, "Russland");
  EXPECT_EQ(z[0].region, "Moskau");
  EXPECT_EQ(z[0].stadt, "Moskau");
  EXPECT_EQ(z[0].temperatur, -28.0);
  EXPECT_TRUE(z[0].erlaubt);
  EXPECT_EQ(z[1].region, "");  // empty region: the city stays the city
  EXPECT_EQ(z[1].stadt, "Almaty");
  EXPECT_EQ(z[1].temperatur, -25.5);
  EXPECT_FALSE(z[1].erlaubt);
  EXPECT_EQ(z[2].stadt, "Minsk");
}

TEST(LiesSortimentZeile, KeepsEmptyCellsInPlace) {
  std::string zeile = "Orvalen;Typ 1;2024;Erdgas mit Gebläse;20;;97";
  for (int i = 7; i < kSortimentFelder; ++i) zeile += ";";
  const auto f = LiesSortimentZeile(zeile);
  ASSERT_TRUE(f);
  EXPECT_EQ((*f)[5], "");
  EXPECT_EQ((*f)[6], "97");
  EXPECT_FALSE(LiesSortimentZeile("a;b;c"));
  const std::pair<const char*, int> namen[] = {
      {"Erdgas mit Gebläse", 0},    {"Erdgas ohne Gebläse", 1},         {"Flüssiggas mit Gebläse", 4},
      {"Heizöl EL", 6},             {"Heizöl EL schwefelarm", 6},       {"Heizöl EL Schwefelgehalt < 50 ppm", 6},
      {"Holz (23,1% Feuchte)", 11}, {"Pellets (Wassergehalt 10 %)", 13}, {"Koks", 14}};
  for (auto [name, nr] : namen) EXPECT_EQ(SortimentBrennstoffNr(name), nr) << name;
  EXPECT_FALSE(SortimentBrennstoffNr("Biogas"));
  EXPECT_FALSE(SortimentBrennstoffNr("Erdgas"));  // only the file's exact names
}

}  // namespace
