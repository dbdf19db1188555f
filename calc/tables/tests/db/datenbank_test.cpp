#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "calc/tables/adresse_tabelle.h"
#include "calc/tables/bauart_tabelle.h"
#include "calc/tables/brennstoffe.h"
#include "calc/tables/brst_tabelle.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/kleine_tabellen.h"
#include "calc/tables/layouts.h"
#include "calc/tables/material_tabelle.h"
#include "calc/tables/plzort_tabelle.h"
#include "calc/tables/sauger_tabelle.h"
#include "db_fixture.h"
#include "platform/system/files.h"
#include "platform/text/string_table.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"

namespace {

using DatenbankTest = DbTest;

TEST_F(DatenbankTest, DefaultDatabaseOpensWithoutCreatingAnythingAndLoadsTheFuels) {
  KopiereStandardDatenbank();
  const auto vorher = Dateien();
  {
    CDatenbank db(ordner);
    db.OeffneDatenbanken();
    EXPECT_EQ(db.m_bFehler, 0);
    ASSERT_TRUE(db.m_pBrst && db.m_pBrst->IstOffen());
    EXPECT_EQ(db.m_pBrst->LadeBrennstoffe(0), 0);
    EXPECT_EQ(db.LiesWaermeDBVersion(), 33);
  }
  EXPECT_EQ(Dateien(), vorher);
  EXPECT_TRUE(meldungen.requests().empty());
  ASSERT_EQ(g_Brennstoffe.Letzte, 16);
  EXPECT_DOUBLE_EQ(g_Brennstoffe.Zeilen[0].FR_OK, 0.0037);
}

// A database opened on demand (the automatic jobs) opens no table at start;
// each opens at its first use and answers as in a database opened whole. A
// table missing from the folder is created only when it is first used.
TEST_F(DatenbankTest, OnDemandTablesOpenAtFirstUseWithTheSameAnswers) {
  KopiereStandardDatenbank();
  std::filesystem::remove(ordner + "/SAUGER.DBF");
  std::filesystem::remove(ordner + "/SAUGER.ZVX");
  CDatenbank ganz(ordner);
  ganz.OeffneDatenbanken();
  const double wa = ganz.m_pBauart->BauartWA(51744);
  const double hoehe = ganz.m_pPlzOrt->GeoHoeheZuOrt("80331", "München");
  ganz.SchliesseDatenbanken();
  std::filesystem::remove(ordner + "/SAUGER.DBF");
  std::filesystem::remove(ordner + "/SAUGER.ZVX");

  CDatenbank db(ordner);
  db.m_bBeiBedarf = true;
  db.OeffneDatenbanken();
  EXPECT_EQ(db.m_bFehler, 0);
  EXPECT_FALSE(db.m_pBauart.Geoeffnet());
  EXPECT_FALSE(db.m_pPlzOrt.Geoeffnet());
  EXPECT_FALSE(db.m_pWaermeDB.Geoeffnet());
  EXPECT_FALSE(db.m_pSauger.Geoeffnet());
  EXPECT_FALSE(std::filesystem::exists(ordner + "/SAUGER.DBF"));
  EXPECT_GT(wa, 0.0);
  EXPECT_GT(hoehe, 0.0);
  EXPECT_DOUBLE_EQ(db.m_pBauart->BauartWA(51744), wa);
  EXPECT_TRUE(db.m_pBauart.Geoeffnet());
  EXPECT_FALSE(db.m_pPlzOrt.Geoeffnet());
  EXPECT_DOUBLE_EQ(db.m_pPlzOrt->GeoHoeheZuOrt("80331", "München"), hoehe);
  ASSERT_TRUE(db.m_pSauger);
  EXPECT_TRUE(db.m_pSauger->IstOffen());
  EXPECT_TRUE(std::filesystem::exists(ordner + "/SAUGER.DBF"));
  // A place closed on purpose stays closed.
  db.m_pBemerkung.reset();
  EXPECT_FALSE(db.m_pBemerkung);
  EXPECT_EQ(db.m_pBrst->LadeBrennstoffe(0), 0);
  EXPECT_TRUE(meldungen.requests().empty());
}

// The shipped fuel table: fuel number -> row -> display name for every
// appliance kind. Fuel numbers mean the same to every part of the program
// (0, 2, 4 gas with fan; 1, 3, 5 without fan; 6-10 oils; 11-16 solid
// fuels); the rows follow from which fuels a kind offers.
TEST_F(DatenbankTest, ShippedFuelNumbersRowsAndNames) {
  KopiereStandardDatenbank();
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  ASSERT_TRUE(db.m_pBrst && db.m_pBrst->IstOffen());
  struct Zeile {
    int nr, zeile, nameId;
    const char* name;  // the string-table text of nameId
  };
  const struct {
    unsigned variante;
    std::vector<Zeile> zeilen;
  } varianten[] = {
      {0,
       {{0, 0, 164, "Erdgas mit Gebläse"},      {1, 1, 165, "Erdgas ohne Gebläse"},
        {2, 2, 162, "Erdgas H mit Gebläse"},    {3, 3, 163, "Erdgas H ohne Gebläse"},
        {4, 4, 168, "Flüssiggas mit Gebläse"},  {5, 5, 169, "Flüssiggas ohne Gebläse"},
        {6, 6, 10544, "Heizöl EL schwefelarm"}, {7, 7, 167, "Kerosin"},
        {8, 8, 10545, "Heizöl S (Schwefel 2-4 %)"}, {9, 9, 10546, "Heizöl S (Schwefel 1-2 %)"},
        {10, 10, 161, "Heizöl EL"},             {11, 11, 170, "Holz (23,1% Feuchte)"},
        {12, 12, 166, "Holz (33,3% Feuchte)"},  {13, 13, 173, "Pellets"},
        {14, 14, 160, "Koks"},                  {15, 15, 171, "Steinkohle (Anthrazit)"},
        {16, 16, 172, "Braunkohle (Briketts)"}}},
      {1,  // open fireplaces
       {{1, 0, 10537, "Erdgas"}, {3, 1, 10536, "Erdgas H"}, {5, 2, 10539, "Flüssiggas"},
        {11, 3, 10540, "Holz"}, {12, 4, 166, "Holz (33,3% Feuchte)"}, {16, 5, 10542, "Braunkohle (Briketts)"}}},
      {2,  // exhaust-air systems: named like ordinary appliances
       {{0, 0, 164, "Erdgas mit Gebläse"}, {1, 1, 165, "Erdgas ohne Gebläse"}, {2, 2, 162, "Erdgas H mit Gebläse"},
        {3, 3, 163, "Erdgas H ohne Gebläse"}, {4, 4, 168, "Flüssiggas mit Gebläse"},
        {5, 5, 169, "Flüssiggas ohne Gebläse"}, {6, 6, 10544, "Heizöl EL schwefelarm"}}},
      {3,
       {{0, 0, 164, "Erdgas mit Gebläse"}, {1, 1, 165, "Erdgas ohne Gebläse"}, {2, 2, 162, "Erdgas H mit Gebläse"},
        {3, 3, 163, "Erdgas H ohne Gebläse"}, {4, 4, 168, "Flüssiggas mit Gebläse"},
        {5, 5, 169, "Flüssiggas ohne Gebläse"}, {6, 6, 10535, "Heizöl EL"},
        {11, 7, 10540, "Holz"}, {13, 8, 10543, "Pellets"}, {14, 9, 10534, "Koks"},
        {15, 10, 10541, "Steinkohle (Anthrazit)"}, {16, 11, 10542, "Braunkohle (Briketts)"}}},
  };
  for (const auto& v : varianten) {
    ASSERT_EQ(db.m_pBrst->LadeBrennstoffe(v.variante), 0);
    ASSERT_EQ(g_Brennstoffe.Letzte + 1, static_cast<int>(v.zeilen.size())) << "variant " << v.variante;
    for (const Zeile& z : v.zeilen) {
      const CBrennstoffSatz& b = g_Brennstoffe.Zeilen[z.zeile];
      EXPECT_EQ(b.BRSTNR, z.nr) << "variant " << v.variante << ", " << z.name;
      EXPECT_EQ(b.NameId, z.nameId) << "variant " << v.variante << ", " << z.name;
      // The name the heat generator, the report and the plant text show.
      EXPECT_EQ(zv::text::loadString(b.NameId), z.name) << "variant " << v.variante;
      EXPECT_EQ(FindeBrennstoffIndex(static_cast<std::uint32_t>(z.nr)), z.zeile) << z.name;
      // Fuel group and draught-diverter mark follow from the number.
      const int gruppe = z.nr <= 5 ? 4 : z.nr <= 10 ? 3 : z.nr <= 13 ? 1 : 2;
      EXPECT_EQ(b.GRUPPE, gruppe) << z.name;
      EXPECT_EQ(b.ATMO, z.nr <= 5 && z.nr % 2 == 1 ? 1 : 0) << z.name;
      EXPECT_GT(b.FM1, 0.0) << z.name;
      EXPECT_GT(b.CO2max, 10.0) << z.name;
      EXPECT_GT(b.HU, 0.0) << z.name;
    }
    // A list of fuels names each of them apart.
    std::set<std::string> namen;
    for (int i = 0; i <= g_Brennstoffe.Letzte; ++i) namen.insert(zv::text::loadString(g_Brennstoffe.Zeilen[i].NameId));
    EXPECT_EQ(namen.size(), v.zeilen.size()) << "variant " << v.variante;
  }
  // The rows the batch mode uses for its oil appliance rise in sulphur from
  // row 10 (below 1 %) to row 8 (2 to 4 %), and so does the dew-point rise.
  ASSERT_EQ(db.m_pBrst->LadeBrennstoffe(0), 0);
  EXPECT_LT(g_Brennstoffe.Zeilen[10].FS1, g_Brennstoffe.Zeilen[9].FS1);
  EXPECT_LT(g_Brennstoffe.Zeilen[9].FS1, g_Brennstoffe.Zeilen[8].FS1);
  // A kind that does not offer a fuel falls back to row 0 by number.
  ASSERT_EQ(db.m_pBrst->LadeBrennstoffe(1), 0);
  EXPECT_FALSE(FindeBrennstoffIndex(0).has_value());
  EXPECT_EQ(BrennstoffIndex(14), 0);
}

// A damaged table is reported in the engine's error box and left as it is
// (never created anew over the old file); the other tables open.
TEST_F(DatenbankTest, ADamagedTableIsReportedAndKeptAndTheOthersOpen) {
  KopiereStandardDatenbank();
  const std::string sauger = zv::sys::joinPath(ordner, "SAUGER.DBF");
  std::filesystem::resize_file(sauger, 40);  // cut inside the field descriptors
  const auto vorher = Dateien();
  {
    CDatenbank db(ordner);
    db.OeffneDatenbanken();
    ASSERT_TRUE(db.m_pSauger);
    EXPECT_FALSE(db.m_pSauger->IstOffen());
    EXPECT_TRUE(db.m_pPlzOrt->IstOffen());
    EXPECT_TRUE(db.m_pAnwender->IstOffen());  // opened after it
    EXPECT_EQ(db.m_pBrst->LadeBrennstoffe(0), 0);
    EXPECT_EQ(g_Brennstoffe.Letzte, 16);
  }
  ASSERT_FALSE(meldungen.requests().empty());
  EXPECT_EQ(meldungen.requests()[0].caption, zv::xbase::kErrorCaption);
  EXPECT_NE(meldungen.requests()[0].text.find("SAUGER"), std::string::npos);
  EXPECT_EQ(Dateien(), vorher);
}

TEST_F(DatenbankTest, EmptyFolderGetsEveryTableWithItsLayout) {
  {
    CDatenbank db(ordner);
    db.OeffneDatenbanken();
    EXPECT_EQ(db.m_bFehler, 0);
    EXPECT_TRUE(db.m_pAdresse->IndexNeuGebaut());
    EXPECT_EQ(db.m_pBrst->LadeBrennstoffe(0), 0);
    EXPECT_EQ(g_Brennstoffe.Letzte, -1);
  }
  for (const TabellenLayout& l : AlleTabellenLayouts()) {
    if (std::string(l.name) == "KLIMA" || std::string(l.name) == "WrzBTT") continue;  // opened by their users
    const std::string pfad = zv::sys::joinPath(ordner, l.name);
    ASSERT_TRUE(zv::xbase::Table::exists(pfad)) << l.name;
    auto t = zv::xbase::Table::open(pfad);
    ASSERT_EQ(t->fields().size(), l.felder.size()) << l.name;
    for (std::size_t i = 0; i < l.felder.size(); ++i) {
      EXPECT_EQ(t->fields()[i].name, l.felder[i].name) << l.name;
      EXPECT_EQ(t->fields()[i].type, l.felder[i].type) << l.name;
      EXPECT_EQ(t->fields()[i].length, l.felder[i].length) << l.name;
      EXPECT_EQ(t->fields()[i].decimals, l.felder[i].decimals) << l.name;
    }
  }
}

// Programs of the suite that start together on an empty shared folder all
// open every table: the one that creates a table finishes it before the
// others can see it, the others open it.
TEST_F(DatenbankTest, ProgramsStartingTogetherOnAnEmptyFolderAllOpenEveryTable) {
  for (int runde = 0; runde < 8; ++runde) {
    const std::string leer = zv::sys::joinPath(ordner, "runde" + std::to_string(runde));
    std::filesystem::create_directory(leer);
    std::vector<pid_t> kinder;
    for (int k = 0; k < 4; ++k) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        kwx::HeadlessMessages stumm;
        kwx::setMessages(&stumm);
        CDatenbank db(leer);
        db.OeffneDatenbanken();
        ::_exit(db.m_bFehler == 0 && stumm.requests().empty() ? 0 : 1);
      }
      kinder.push_back(pid);
    }
    for (pid_t pid : kinder) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << runde;
    }
  }
}

// Opened whole, or on demand (where the structure check waits for the
// table's first use and a job that never reads it leaves it as it is).
TEST_F(DatenbankTest, OlderBauartFileOpensWithTheNewColumnsUnboundOrUpgraded) {
  FeldListe alt(GetBauartFelder().begin(), GetBauartFelder().end() - 4);  // without KLASSI ... GUELTIG
  const std::string pfad = zv::sys::joinPath(ordner, "BAUART");
  for (const bool beiBedarf : {false, true}) {
    SCOPED_TRACE(beiBedarf ? "bei Bedarf" : "ganz");
    {
      auto t = zv::xbase::Table::create(pfad, alt, {}, true);
      t->appendBlank();
      t->fieldOrThrow("BEZEICHNUN").setText("Altbestand");
      t->fieldOrThrow("SYSNR").setNumber(4711);
      t->fieldOrThrow("WA").setNumber(0.0125);
      t->flush();
    }
    CDatenbank db(ordner);
    db.m_bBeiBedarf = beiBedarf;
    db.OeffneDatenbanken();
    if (beiBedarf) {
      EXPECT_EQ(zv::xbase::Table::open(pfad)->fieldCount(), static_cast<int>(alt.size()));
    }
    ASSERT_TRUE(db.m_pBauart->IstOffen());
    EXPECT_EQ(db.m_pBauart->BauartBezeichnung(4711), "Altbestand");
    EXPECT_DOUBLE_EQ(db.m_pBauart->BauartWA(4711), 0.0125);
#ifdef ZV_TABLES_MIT_DBSTRUK
    EXPECT_TRUE(db.m_pBauart->HatFeld("KLASSI"));  // the structure check converted the file
#else
    EXPECT_FALSE(db.m_pBauart->Spalte("KLASSI").Gebunden());
#endif
    EXPECT_EQ(db.m_bFehler, 0);
  }
}

TEST_F(DatenbankTest, HeatGeneratorVersionWordIsReadAndStamped) {
  CDatenbank db(ordner);
  EXPECT_EQ(db.LiesWaermeDBVersion(), -1);  // no file yet
  db.OeffneDatenbanken();
  EXPECT_NE(db.LiesWaermeDBVersion(), 33);
  {
    // The table is written anew with the word: not while others have it open.
    CDatenbank zweite(ordner);
    zweite.OeffneDatenbanken();
    EXPECT_FALSE(zweite.StempleWaermeDBVersion());
  }
  EXPECT_TRUE(db.StempleWaermeDBVersion());  // through its own open table
  CDatenbank dritte(ordner);
  EXPECT_EQ(dritte.LiesWaermeDBVersion(), 33);
  // The file name is found without regard to case, as the tables are.
  std::filesystem::rename(zv::sys::joinPath(ordner, "WAERMEDB.DBF"), zv::sys::joinPath(ordner, "waermedb.dbf"));
  CDatenbank vierte(ordner);
  EXPECT_EQ(vierte.LiesWaermeDBVersion(), 33);
}

TEST_F(DatenbankTest, AppendingAnotherTableCopiesFieldsByName) {
  {
    FeldListe andere = {{"BEZ", 'C', 30, 0}, {"EXTRA", 'C', 5, 0}, {"KEY", 'C', 5, 0}};
    auto t = zv::xbase::Table::create(zv::sys::joinPath(ordner, "SONSTALT"), andere);
    t->appendBlank();
    t->fieldOrThrow("KEY").setText("ZETA");
    t->fieldOrThrow("EXTRA").setText("xxxxx");
    t->fieldOrThrow("BEZ").setText("Bogen 60°");
    t->flush();
  }
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  ASSERT_TRUE(db.HaengeTabelleAn(*db.m_pSonst, "SONSTALT"));
  const auto e = db.m_pSonst->Eintraege("ZETA");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].first, "Bogen 60°");
}

TEST_F(DatenbankTest, TranslationReplacesTheFirstMatchAndQuotesAreSearchedAsText) {
  KopiereStandardDatenbank();
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  EXPECT_TRUE(db.ErsetzeFeldText(*db.m_pMaterial, "Normalbeton", "Beton C25/30", "BEZ"));
  EXPECT_FALSE(db.ErsetzeFeldText(*db.m_pMaterial, "Beton' .or. 'x", "kaputt", "BEZ"));
  ASSERT_TRUE(db.m_pMaterial->GeheZuMaterial(10));
  EXPECT_EQ(db.m_pMaterial->Spalte("BEZ").Text(), "Beton C25/30");
  ASSERT_TRUE(db.m_pMaterial->GeheZuMaterial(1));
  EXPECT_EQ(db.m_pMaterial->Spalte("BEZ").Text(), "Edelstahl 1.4404");
}

TEST_F(DatenbankTest, RemarksAreFoundByMatchCode) {
  {
    auto t = zv::xbase::Table::create(zv::sys::joinPath(ordner, "BEMERKUN"), GetBemerkungFelder());
    for (const char* m : {"O'NEIL", "STANDARD"}) {
      t->appendBlank();
      t->fieldOrThrow("MATCH").setText(m);
      t->fieldOrThrow("BEMERKUNG").setMemo(std::string("Text ") + m);
      t->flush();
    }
  }
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  EXPECT_EQ(db.m_pBemerkung->LiesBemerkung("STANDARD"), "Text STANDARD");
  EXPECT_EQ(db.m_pBemerkung->LiesBemerkung("O'NEIL"), "Text O'NEIL");
  EXPECT_EQ(db.m_pBemerkung->LiesBemerkung("FEHLT"), "");
}

}  // namespace
