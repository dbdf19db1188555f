#include <gtest/gtest.h>

#include "calc/tables/adresse_tabelle.h"
#include "calc/tables/bauart_tabelle.h"
#include "calc/tables/brennstoffe.h"
#include "calc/tables/brst_tabelle.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/kleine_tabellen.h"
#include "calc/tables/layouts.h"
#include "calc/tables/material_tabelle.h"
#include "db_fixture.h"
#include "platform/system/files.h"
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
  // The rows the batch mode addresses by number: gas, liquid gas, solid
  // fuels, heating oils by sulphur content.
  ASSERT_GE(g_Brennstoffe.Letzte, 10);
  const struct {
    int zeile, gruppe, nameId;
  } erwartet[] = {{0, 4, 164}, {2, 4, 168}, {4, 1, 170}, {6, 2, 160}, {8, 3, 161}, {9, 3, 161}, {10, 3, 161}};
  for (const auto& e : erwartet) {
    const CBrennstoffSatz& z = g_Brennstoffe.Zeilen[e.zeile];
    EXPECT_EQ(z.BRSTNR, e.zeile);
    EXPECT_EQ(z.GRUPPE, e.gruppe) << e.zeile;
    EXPECT_EQ(z.NameId, e.nameId) << e.zeile;
    EXPECT_GT(z.FM1, 0.0);
    EXPECT_GT(z.CO2max, 10.0);
  }
  EXPECT_DOUBLE_EQ(g_Brennstoffe.Zeilen[0].FR_OK, 0.0037);
  EXPECT_EQ(BrennstoffIndex(10), 10);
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

TEST_F(DatenbankTest, OlderBauartFileOpensWithTheNewColumnsUnboundOrUpgraded) {
  FeldListe alt(GetBauartFelder().begin(), GetBauartFelder().end() - 4);  // without KLASSI ... GUELTIG
  {
    auto t = zv::xbase::Table::create(zv::sys::joinPath(ordner, "BAUART"), alt);
    t->appendBlank();
    t->fieldOrThrow("BEZEICHNUN").setText("Altbestand");
    t->fieldOrThrow("SYSNR").setNumber(4711);
    t->fieldOrThrow("WA").setNumber(0.0125);
    t->flush();
  }
  CDatenbank db(ordner);
  db.OeffneDatenbanken();
  ASSERT_TRUE(db.m_pBauart->IstOffen());
  EXPECT_EQ(db.m_pBauart->BauartBezeichnung(4711), "Altbestand");
  EXPECT_DOUBLE_EQ(db.m_pBauart->BauartWA(4711), 0.0125);
#ifdef ZV_TABLES_MIT_DBSTRUK
  EXPECT_TRUE(db.m_pBauart->HatFeld("KLASSI"));  // the structure check converted the file
#else
  EXPECT_FALSE(db.m_pBauart->Spalte("KLASSI").Gebunden());
#endif
}

TEST_F(DatenbankTest, HeatGeneratorVersionWordIsReadAndStamped) {
  CDatenbank db(ordner);
  EXPECT_EQ(db.LiesWaermeDBVersion(), -1);  // no file yet
  db.OeffneDatenbanken();
  EXPECT_NE(db.LiesWaermeDBVersion(), 33);
  CDatenbank zweite(ordner);
  EXPECT_TRUE(zweite.StempleWaermeDBVersion());
  CDatenbank dritte(ordner);
  EXPECT_EQ(dritte.LiesWaermeDBVersion(), 33);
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
