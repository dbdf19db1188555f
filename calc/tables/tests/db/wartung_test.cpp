// The maintenance imports with their fixed file names, and the folders the
// profile gives.
#include <gtest/gtest.h>

#include <filesystem>

#include "calc/tables/kleine_tabellen.h"
#include "calc/tables/material_tabelle.h"
#include "calc/tables/plzort_tabelle.h"
#include "calc/tables/herstell_tabelle.h"
#include "calc/tables/waermedb_tabelle.h"
#include "db_fixture.h"
#include "kwxlib/core/globals.h"
#include "platform/profile/inifile.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"

namespace {

class WartungTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    profil = ordner + "/zorvane.ini";
    SetzeProgrammProfil(profil);
  }
  void TearDown() override {
    SetzeProgrammProfil("");
    DbTest::TearDown();
  }
  void Setze(const char* abschnitt, const char* schluessel, const std::string& wert) {
    ASSERT_TRUE(zv::profile::writeProfileString(profil, abschnitt, schluessel, wert));
  }
  std::string profil;
};

TEST_F(WartungTest, GeodeticHeightsFillOnlyUnknownHeights) {
  std::filesystem::create_directory(ordner + "/db");
  std::filesystem::create_directory(ordner + "/import");
  for (const auto& e : std::filesystem::directory_iterator(ZV_BINARY_ROOT "/data/db"))
    std::filesystem::copy_file(e.path(), ordner + "/db/" + e.path().filename().string());
  std::filesystem::copy_file(std::string(ZV_FIXTURES) + "/geoname.txt", ordner + "/import/geoname.txt");
  Setze("Datenbank", "Pfad", ordner + "/db");
  Setze("Datenbank", "ImportPfad", ordner + "/import");
  CDatenbank db;  // folders from the profile
  db.OeffneDatenbanken();
  ASSERT_TRUE(db.m_pPlzOrt->IstOffen());
  zv::xbase::Table& t = *db.m_pPlzOrt->Tabelle();
  t.appendBlank();
  db.m_pPlzOrt->Spalte("PLZ").SetzeText("99998");
  db.m_pPlzOrt->Spalte("ORT").SetzeText("Neuort");
  db.m_pPlzOrt->Spalte("GEOH").SetzeZahl(-99);
  t.flush();
  EXPECT_EQ(db.ImportiereGeoHoehen(), 1);
  EXPECT_EQ(db.m_pPlzOrt->GeoHoeheZuOrt("99998", "Neuort"), 321.0);
  EXPECT_EQ(db.m_pPlzOrt->GeoHoeheZuOrt("80331", "München"), 519.0);  // known: kept
}

TEST_F(WartungTest, TranslationsReplaceDesignationsAndLogTheRest) {
  KopiereStandardDatenbank();
  Setze("Datenbank", "ImportPfad", ordner);
  std::filesystem::copy_file(std::string(ZV_FIXTURES) + "/dbTexte.txt", ordner + "/dbTexte.txt");
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  EXPECT_EQ(db.ImportiereTextUebersetzung(), 2);
  ASSERT_TRUE(db.m_pMaterial->GeheZuMaterial(10));
  EXPECT_EQ(db.m_pMaterial->Spalte("BEZ").Text(), "Beton C25/30");
  EXPECT_EQ(db.m_pSonst->Eintraege("ZETA")[0].first, "Koleno 90°");
  const auto log = zv::sys::readFile(ordner + "/dbTexte.log");
  ASSERT_TRUE(log);
  EXPECT_EQ(zv::text::cp1252ToUtf8(*log), "Nicht gefunden: Keine ZuordnungNicht zugeord.: Gibt es nicht");
}

TEST_F(WartungTest, SharedTablesLieInTheGlobalFolder) {
  std::filesystem::create_directory(ordner + "/global");
  Setze("Global", "GlobalDBPfad", ordner + "/global");
  CDatenbank db(ordner + "/db");
  std::filesystem::create_directory(ordner + "/db");
  db.OeffneDatenbanken();
  for (const char* name : {"ADRESSE", "BEMERKUN", "ZvnAnwender"}) {
    EXPECT_TRUE(zv::xbase::Table::exists(ordner + "/global/" + name)) << name;
    EXPECT_FALSE(zv::xbase::Table::exists(ordner + "/db/" + name)) << name;
  }
  EXPECT_TRUE(zv::xbase::Table::exists(ordner + "/db/BRST"));
}

TEST_F(WartungTest, WithTheCustomerToolTheAddressTableIsNotOpened) {
  Setze("Global", "VarnKunde", "1");
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  EXPECT_EQ(db.m_pAdresse, nullptr);
  EXPECT_FALSE(zv::xbase::Table::exists(ordner + "/ADRESSE"));
  EXPECT_NE(db.m_pBemerkung, nullptr);
}

}  // namespace

namespace {

TEST_F(WartungTest, NewHeatGeneratorDatabaseConvertsOldFuelCodesAndRenewsTheMakers) {
  KopiereStandardDatenbank();
  {
    CDatenbank db(ordner);
    db.OeffneDatenbanken();
    zv::xbase::Table& t = *db.m_pWaermeDB->Tabelle();
    const struct {
      const char* typ;
      int brennstoff, brst;
      bool hand;
    } saetze[] = {{"Alt 8", 8, 99, true}, {"Geliefert", 8, 99, false}, {"Neu", -1, 7, true}};
    for (const auto& s : saetze) {
      t.appendBlank();
      db.m_pWaermeDB->Spalte("HERSTELLER").SetzeText("Brandor Kesselbau GmbH");
      db.m_pWaermeDB->Spalte("TYP").SetzeText(s.typ);
      db.m_pWaermeDB->Spalte("BRENNSTOFF").SetzeZahl(s.brennstoff);
      db.m_pWaermeDB->Spalte("BRST").SetzeZahl(s.brst);
      db.m_pWaermeDB->Spalte("HAND").SetzeLogisch(s.hand);
      t.flush();
    }
  }
  Setze("Datenbank", "WDBNeu", "1");
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  EXPECT_EQ(ProfilLeseInt("Datenbank", "WDBNeu", -1), 0);
  CWaermeDBTabelle& w = *db.m_pWaermeDB;
  const long n = w.AnzahlSaetze();
  std::map<std::string, long> brst;
  for (long r = 1; r <= n; ++r) {
    ASSERT_TRUE(w.GeheZu(r));
    brst[w.Spalte("TYP").Text()] = w.Spalte("BRST").Ganz();
  }
  EXPECT_EQ(brst["Alt 8"], 4);
  EXPECT_EQ(brst["Geliefert"], 99);
  EXPECT_EQ(brst["Neu"], 7);
  // The maker's fuel list now names the converted and the new fuels.
  EXPECT_EQ(db.m_pHerstell->HerstellerNr("Brandor Kesselbau GmbH"), 5002);
  EXPECT_EQ(db.m_pHerstell->Spalte("BRST").Text(), "04;07;11;12;14;15;16;");
}

}  // namespace
