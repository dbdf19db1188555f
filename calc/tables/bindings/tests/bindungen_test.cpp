// Every table seam over a private copy of the default database: the shipped
// rows of a real look-up, and the "not found" answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "calc/physics/components/anlage.h"
#include "calc/physics/components/querschnitte.h"
#include "calc/physics/components/schorn.h"
#include "calc/physics/components/texte.h"
#include "calc/physics/rechnen.h"
#include "calc/physics/tabellen.h"
#include "calc/physics/umgebung.h"
#include "calc/physics/wdw.h"
#include "calc/physics/zeta.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/bauart_tabelle.h"
#include "calc/tables/bindings/bauart_datensatz.h"
#include "calc/tables/bindings/rohr_tabellen.h"
#include "calc/tables/bindings/tabellen_bindung.h"
#include "calc/tables/brennstoffe.h"
#include "calc/tables/brst_tabelle.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/herstell_tabelle.h"
#include "calc/tables/material_tabelle.h"
#include "calc/tables/waermedb_tabelle.h"
#include "kwxlib/core/messages.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"
#include "platform/xbase/relation.h"

namespace {

using zv::physics::Tabellen;

class BindungTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string muster = (std::filesystem::temp_directory_path() / "zv_bindings_XXXXXX").string();
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    ordner = muster;
    kwx::setMessages(&meldungen);
    for (const auto& e : std::filesystem::directory_iterator(ZV_BINARY_ROOT "/data/db"))
      std::filesystem::copy_file(e.path(), ordner + "/" + e.path().filename().string());
    db = std::make_unique<CDatenbank>(ordner);
    db->OeffneDatenbanken();
    ASSERT_EQ(db->m_bFehler, 0);
    zv::bindings::RegistriereTabellen(db.get());
  }
  void TearDown() override {
    zv::bindings::RegistriereTabellen(nullptr);
    g_Brennstoffe = CBrennstoffTabelle{};
    db.reset();
    kwx::setMessages(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
  }
  std::string ordner;
  kwx::HeadlessMessages meldungen;
  std::unique_ptr<CDatenbank> db;
};

TEST_F(BindungTest, MaterialByNumberWithItsConductivityRows) {
  const auto wolle = Tabellen().Material(5);
  ASSERT_TRUE(wolle);
  EXPECT_EQ(wolle->BEZ, "Mineralwolle (Rohrschale)");
  EXPECT_FALSE(wolle->LUFT);
  ASSERT_TRUE(Tabellen().Material(8));
  EXPECT_TRUE(Tabellen().Material(8)->LUFT);  // "Luftschicht, ruhend"

  const auto rows = Tabellen().Kennwerte(5);
  const double temp[] = {20, 100, 200, 300, 400}, wlz[] = {0.040, 0.048, 0.065, 0.088, 0.118};
  ASSERT_EQ(rows.size(), 5u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_DOUBLE_EQ(rows[i].TEMP, temp[i]) << i;
    EXPECT_DOUBLE_EQ(rows[i].WLZ, wlz[i]) << i;
  }
  ASSERT_EQ(Tabellen().Kennwerte(1).size(), 1u);
  EXPECT_DOUBLE_EQ(Tabellen().Kennwerte(1)[0].WLZ, 17.0);

  // The wall layers read them through the seam.
  CWdw w;
  ASSERT_EQ(w.SetzeMaterial(1, 5, 0.025), 0);
  EXPECT_EQ(w.Schicht[1].Bezeichnung.Text, "Mineralwolle (Rohrschale)");
  EXPECT_EQ(w.Schicht[1].MitTabelle, 1);
  EXPECT_DOUBLE_EQ(w.Schicht[1].Kennwerte[4][3], 400.0);

  EXPECT_FALSE(Tabellen().Material(999));
  EXPECT_TRUE(Tabellen().Kennwerte(999).empty());
  EXPECT_EQ(w.SetzeMaterial(2, 999, 0.01), 1);
}

TEST_F(BindungTest, RowsOfOneTemperatureByThickness) {
  CMatKennwTabelle& t = *db->m_pMatKennw;
  for (double dicke : {0.05, 0.02}) {
    t.Tabelle()->appendBlank();
    t.Spalte("MATNR").SetzeZahl(9);
    t.Spalte("WLZ").SetzeZahl(0.07 + dicke);
    t.Spalte("TEMP").SetzeZahl(100);
    t.Spalte("SDICKE").SetzeZahl(dicke);
    ASSERT_TRUE(t.Schreibe());
  }
  const auto rows = Tabellen().Kennwerte(9);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_DOUBLE_EQ(rows[0].TEMP, 20);
  EXPECT_DOUBLE_EQ(rows[1].SDICKE, 0.02);
  EXPECT_DOUBLE_EQ(rows[2].SDICKE, 0.05);
  EXPECT_DOUBLE_EQ(rows[3].TEMP, 200);
}

TEST_F(BindungTest, MaterialNumberByName) {
  EXPECT_EQ(zv::bindings::MaterialNummer("Kalziumsilikat-Platte"), 9);
  EXPECT_EQ(zv::bindings::MaterialNummer("Kalziumsilikat"), 0);
  EXPECT_EQ(zv::bindings::MaterialNummer(""), 0);
}

TEST_F(BindungTest, ConstructionTypeBySystemNumber) {
  const struct {
    int sysnr;
    long satz;
    double wdw;
    int s[5];
    double w[5];
  } faelle[] = {
      {51722, 1, 0.0, {1, 0, 0, 0, 0}, {0.0006, 0, 0, 0, 0}},
      {51744, 2, 0.43, {1, 5, 1, 0, 0}, {0.0006, 0.025, 0.0006, 0, 0}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.sysnr);
    const auto satz = Tabellen().SucheSystem(f.sysnr);
    ASSERT_TRUE(satz);
    EXPECT_EQ(*satz, f.satz);
    const auto b = Tabellen().Bauart(*satz);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->SYSNR, f.sysnr);
    EXPECT_EQ(b->BEZEICHNUN.rfind("Tarvelin ", 0), 0u);
    EXPECT_DOUBLE_EQ(b->WDW, f.wdw);
    EXPECT_DOUBLE_EQ(b->RAUHIGKEIT, 0.001);
    ASSERT_TRUE(b->RSCHACHT);
    EXPECT_DOUBLE_EQ(*b->RSCHACHT, 0.001);
    ASSERT_TRUE(b->WDWCALC);
    EXPECT_FALSE(*b->WDWCALC);
    EXPECT_FALSE(b->LAS_HL);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(b->S[i], f.s[i]) << i;
      EXPECT_DOUBLE_EQ(b->W[i], f.w[i]) << i;
    }
  }
  EXPECT_EQ(Tabellen().SucheBauartName("Tarvelin KeraPlus 40 (Keramik, gedämmt, Mantelstein)"), 3);

  // The wall layers take a whole system wall.
  CWdw w;
  double r1 = 0, r2 = 0, r3 = 0;
  ASSERT_TRUE(w.LadeSystemSchicht(51744, 0, r1, r2, r3, 0));
  EXPECT_EQ(w.Schicht[0].Systemnummer, 51744);
  EXPECT_DOUBLE_EQ(w.Schicht[0].Dicke.Wert, 0.0262);
  EXPECT_DOUBLE_EQ(r1, 0.001);

  EXPECT_FALSE(Tabellen().SucheSystem(12345));
  EXPECT_FALSE(Tabellen().Bauart(0));
  EXPECT_FALSE(Tabellen().Bauart(99));
  EXPECT_FALSE(Tabellen().SucheBauartName("Tarvelin' .or. 'x"));
  EXPECT_FALSE(w.LadeSystemSchicht(12345, 0, r1, r2, r3, 0));
}

TEST_F(BindungTest, CrossSectionsBySystemAndShape) {
  const SystemQuerschnitte* q = GetSystemQuerschnitte();
  ASSERT_NE(q, nullptr);
  const auto g = q->Groessen(51744, 0);
  ASSERT_EQ(g.size(), 8u);
  EXPECT_DOUBLE_EQ(g.front().Weite1, 0.080);
  EXPECT_DOUBLE_EQ(g.back().Weite1, 0.300);
  for (std::size_t i = 1; i < g.size(); ++i) EXPECT_LT(g[i - 1].Weite1, g[i].Weite1);
  EXPECT_DOUBLE_EQ(g[3].W1S, 0.202);  // 0.15 m

  const auto kasten = q->SystemGroessen(51800);
  ASSERT_EQ(kasten.size(), 6u);
  EXPECT_EQ(kasten[0].QFormS, 1);
  EXPECT_DOUBLE_EQ(kasten[0].Weite1, 0.120);
  EXPECT_DOUBLE_EQ(kasten[5].W1S, 0.500);

  const auto s = q->Suche(51744, 0, 0.15, 0.0);
  ASSERT_TRUE(s);
  EXPECT_DOUBLE_EQ(s->W1S, 0.202);
  EXPECT_DOUBLE_EQ(s->WAS, 0.0006);
  ASSERT_TRUE(Tabellen().QuerschnittW1S(51744, 0.15));
  EXPECT_DOUBLE_EQ(*Tabellen().QuerschnittW1S(51744, 0.15), 0.202);

  EXPECT_TRUE(q->Groessen(51744, 1).empty());
  EXPECT_TRUE(q->SystemGroessen(12345).empty());
  EXPECT_FALSE(q->Suche(51744, 0, 0.16, 0.0));
  EXPECT_FALSE(Tabellen().QuerschnittW1S(12345, 0.15));
}

TEST_F(BindungTest, FuelRowByNumber) {
  ASSERT_EQ(db->m_pBrst->LadeBrennstoffe(0), 0);
  const struct {
    int brstnr;
    short gruppe;
  } faelle[] = {{0, 4}, {6, 3}, {11, 1}, {14, 2}, {16, 2}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.brstnr);
    const int r = BrennstoffIndex(f.brstnr);
    EXPECT_EQ(r, f.brstnr);  // ordinary appliances: row = fuel number
    const auto& k = zv::physics::Brennstoff(r);
    EXPECT_EQ(k.GRUPPE, f.gruppe);
    EXPECT_DOUBLE_EQ(k.FW, g_Brennstoffe.Zeilen[r].FW);
    EXPECT_DOUBLE_EQ(k.FR_OK, g_Brennstoffe.Zeilen[r].FR_OK);
    EXPECT_GT(k.FW, 0.0);
  }
  EXPECT_THROW(zv::physics::Brennstoff(17), zv::physics::PhysikFehler);

  // Open fireplaces: wood of 23.1 % moisture is row 3.
  ASSERT_EQ(db->m_pBrst->LadeBrennstoffe(1), 0);
  EXPECT_EQ(zv::physics::Brennstoff(BrennstoffIndex(11)).GRUPPE, 1);
  EXPECT_THROW(zv::physics::Brennstoff(6), zv::physics::PhysikFehler);
}

TEST_F(BindungTest, FittingCatalogue) {
  const auto katalog = Tabellen().ZetaKatalog();
  ASSERT_EQ(katalog.size(), 12u);  // eight fittings, two outlet designs, one inlet design, the supply opening
  EXPECT_EQ(katalog[0].BEZ, "Segmentbogen 90°");
  EXPECT_EQ(katalog[0].WERTE, "223;23;0;0.40;90.0");
  EXPECT_EQ(katalog[3].BEZ, "Reinigungsöffnung");

  zv::physics::RegistrierePhysikTexte();
  CZeta z;
  const int n = z.FuegeWiderstandEin(23, 90.0, 0, 0xFFFF, 2, "");
  ASSERT_GE(n, 0);
  EXPECT_EQ(z.Eintrag[n].Art, 23);
  // The tee the batch mode puts at the chimney inlet, at its own angle.
  const int t = z.FuegeWiderstandEin(12, 45.0, 0, 0xFFFF, 1, "");
  ASSERT_GE(t, 0);
  EXPECT_EQ(z.Eintrag[t].Art, 12);
  EXPECT_DOUBLE_EQ(z.Eintrag[t].Winkel.Wert, 45.0);
  EXPECT_EQ(z.FuegeWiderstandEin(99, 90.0, 0, 0xFFFF, 1, ""), -1);
}

// The catalogue is kept up while the calculation program's window stays
// open: there every look-up reads it as it is now. An automatic job reads
// it once and keeps it for its run.
TEST_F(BindungTest, FittingCatalogueKeptOnlyForAJob) {
  for (const bool job : {false, true}) {
    SCOPED_TRACE(job ? "job" : "window");
    db->m_bKatalogHalten = job;
    zv::bindings::RegistriereTabellen(db.get());
    const std::string vorher = Tabellen().ZetaKatalog().at(0).WERTE;
    {
      // Another program changes the first fitting's values meanwhile.
      auto sonst = zv::xbase::Table::open(ordner + "/SONST");
      ASSERT_TRUE(sonst->go(1));
      ASSERT_EQ(sonst->fieldOrThrow("WERTE").memo(), vorher);
      sonst->fieldOrThrow("WERTE").setMemo(job ? "223;23;0;0.60;90.0" : "223;23;0;0.55;90.0");
      sonst->flush();
    }
    EXPECT_EQ(Tabellen().ZetaKatalog().at(0).WERTE, job ? vorher : "223;23;0;0.55;90.0");
  }
}

TEST_F(BindungTest, PlantPartsSeeTheDatabase) {
  EXPECT_EQ(zv::plant::Datenbank(), db.get());
  EXPECT_FALSE(zv::plant::VarianteKonfiguration("gibt es nicht"));
  zv::bindings::RegistriereTabellen(nullptr);
  EXPECT_EQ(zv::plant::Datenbank(), nullptr);
  EXPECT_FALSE(Tabellen().Material(5));
  EXPECT_EQ(GetSystemQuerschnitte(), nullptr);
  EXPECT_EQ(zv::bindings::MaterialNummer("Aluminium"), 0);
  EXPECT_EQ(zv::bindings::SystemMaxWinkel(51722), -1.0);
}

TEST_F(BindungTest, LargestAngleOfASystem) {
  EXPECT_DOUBLE_EQ(zv::bindings::SystemMaxWinkel(51722), 45.0);
  EXPECT_DOUBLE_EQ(zv::bindings::SystemMaxWinkel(51800), -1.0);  // MAXWINKEL 0
  EXPECT_DOUBLE_EQ(zv::bindings::SystemMaxWinkel(12345), -1.0);
  EXPECT_DOUBLE_EQ(zv::bindings::SystemMaxWinkel(-1), -1.0);
}

TEST_F(BindungTest, MakerNameByNumber) {
  EXPECT_EQ(zv::bindings::HerstellerName(1), "Tarvelin");
  EXPECT_EQ(zv::bindings::HerstellerName(5001), "Kessmar Feuerstätten GmbH");
  EXPECT_EQ(zv::bindings::HerstellerName(42), "");
  CHerstellTabelle& h = *db->m_pHerstell;
  ASSERT_TRUE(h.GeheZu(1));
  h.Spalte("NAME").SetzeText("");
  ASSERT_TRUE(h.Schreibe());
  h.Tabelle()->selectTag("KEY_V");
  EXPECT_EQ(zv::bindings::HoleTextZuNummer(h, 1), "Tarvelin Schornsteintechnik GmbH");
  EXPECT_EQ(h.Tabelle()->selectedTag()->name(), "KEY_V");
  EXPECT_EQ(zv::bindings::HoleTextZuNummer(h, 42), "");
}

TEST_F(BindungTest, SystemByThermalResistance) {
  const struct {
    const char* filter;
    double wdw;
    long satz;  // 0: none
  } faelle[] = {
      {"HERSTELLER=1 .and. SCHORN=.T.", 0.3, 2},  // 51744, 0.43
      {"HERSTELLER=1 .and. SCHORN=.T.", 0.5, 3},  // 51800, 0.82
      {"HERSTELLER=1 .and. SCHORN=.T.", 0.9, 0},
      {"HERSTELLER=2 .and. SCHORN=.T.", 0.0, 10},  // 51850, the brick shaft, 0.142
      {"HERSTELLER=99 .and. SCHORN=.T.", 0.0, 0},
      {"", 0.0, 6},  // 51910, the plastic pipe, 0.009
      // The whole filter holds, not only its last alternative (51722 has
      // SCHORN F but a resistance of 0; 51801, 0.54, is the largest with F).
      {"SCHORN=.F. .or. HERSTELLER=99", 0.6, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.filter) + " " + std::to_string(f.wdw));
    const auto satz = zv::bindings::SystemNachWiderstand(f.filter, f.wdw);
    EXPECT_EQ(satz.value_or(0), f.satz);
  }
  EXPECT_TRUE(meldungen.requests().empty());
  // A filter over a field the table lacks is reported and takes nothing.
  EXPECT_FALSE(zv::bindings::SystemNachWiderstand("GIBTESNICHT=.T.", 0.0));
  EXPECT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(db->m_pBauart->Relation()->query(), "");
}

TEST_F(BindungTest, ChimneySectionTakesTheNextSystemByResistance) {
  zv::physics::RegistrierePhysikTexte();
  zv::components::RegistriereKomponentenTexte();
  CSchorn s;
  std::string name = "alt";
  EXPECT_DOUBLE_EQ(s.GetSystemWert(), -1.0);  // no product system
  s.WaehleSystemNachWiderstand();
  EXPECT_EQ(s.GetSystemNr(), -1);
  double r1 = 0, r2 = 0, r3 = 0;
  ASSERT_TRUE(s.Schichten.LadeSystemSchicht(51744, 0, r1, r2, r3, 0));
  s.Hersteller = 1;
  EXPECT_DOUBLE_EQ(s.GetSystemWert(), 45.0);
  s.GetHerstellerName(name);
  EXPECT_EQ(name, "Tarvelin");
  s.Hersteller = 999;
  s.GetHerstellerName(name);
  EXPECT_EQ(name, "");
  s.Hersteller = 1;
  s.Waermewiderstand.Wert = 0.5;
  s.Rauhigkeit.Wert = 0.0;
  s.WaehleSystemNachWiderstand();
  EXPECT_EQ(s.GetSystemNr(), 51800);
  EXPECT_DOUBLE_EQ(s.Rauhigkeit.Wert, 0.0015);
  EXPECT_DOUBLE_EQ(s.RauhigkeitAussen.Wert, 0.002);
  s.Waermewiderstand.Wert = 0.9;
  s.WaehleSystemNachWiderstand();
  EXPECT_EQ(s.GetSystemNr(), 51800);
  // With an air duct the system stays.
  s.Waermewiderstand.Wert = 0.3;
  s.Luftfuehrung = 1;
  s.WaehleSystemNachWiderstand();
  EXPECT_EQ(s.GetSystemNr(), 51800);
  // Without a database the seam is empty and nothing is looked up.
  zv::bindings::RegistriereTabellen(nullptr);
  EXPECT_DOUBLE_EQ(s.GetSystemWert(), -1.0);
  s.GetHerstellerName(name);
  EXPECT_EQ(name, "");
}

// A plant structure of one arrangement code, every digit of the mask
// compared.
struct Anordnung : AnlagenStruktur {
  int art = 0;
  bool PasstSystemArt(int maske) const override {
    for (int stelle = 0; stelle < 8; ++stelle) {
      const int m = (maske >> (4 * stelle)) & 0xF;
      if (m != 0 && m != ((art >> (4 * stelle)) & 0xF)) return false;
    }
    return true;
  }
  const RohrGrunddaten* Grunddaten() const override { return nullptr; }
};

TEST_F(BindungTest, AnnularGapReferenceOutsideTheGapArrangementsChoosesASystem) {
  zv::physics::RegistrierePhysikTexte();
  zv::components::RegistriereKomponentenTexte();
  Anordnung aufbau;
  CSchorn s;
  s.Aufbau = &aufbau;
  double r1 = 0, r2 = 0, r3 = 0;
  ASSERT_TRUE(s.Schichten.LadeSystemSchicht(51744, 0, r1, r2, r3, 0));
  s.Hersteller = 1;
  s.Waermewiderstand.Wert = 0.5;
  // An annular-gap arrangement sets the insulation, not the system.
  aufbau.art = 0x110;
  s.SetzeRingspaltVorgabe();
  EXPECT_EQ(s.GetSystemNr(), 51744);
  aufbau.art = 0x200;
  const double daemm = s.Daemmdicke.Wert;
  s.SetzeRingspaltVorgabe();
  EXPECT_EQ(s.GetSystemNr(), 51800);
  EXPECT_DOUBLE_EQ(s.Daemmdicke.Wert, daemm);
}

TEST_F(BindungTest, ProductTestReadsTheCurrentConstructionType) {
  zv::physics::RegistrierePhysikTexte();
  zv::components::RegistriereKomponentenTexte();
  CBauartTabelle& b = *db->m_pBauart;
  const zv::bindings::BauartTabellenSatz satz(b);
  CSchorn s;
  ASSERT_TRUE(b.GeheZuSystem(51722));  // SCHORN F
  EXPECT_TRUE(satz.HatFeld("SHFT_NH"));
  EXPECT_TRUE(satz.Logisch("VERB"));
  EXPECT_FALSE(s.PasstProduktsatz(satz));
  ASSERT_TRUE(b.GeheZuSystem(51900));  // the air-flue system
  EXPECT_TRUE(satz.Logisch("LAS_HL"));
  EXPECT_TRUE(s.PasstProduktsatz(satz));
  s.Luftfuehrung = 1;
  EXPECT_TRUE(s.PasstProduktsatz(satz));  // EROHR, no SHFT_NH
  EXPECT_FALSE(satz.HatFeld("GIBTESNICHT"));
  EXPECT_FALSE(satz.Logisch("GIBTESNICHT"));
}

// WAERMEDB's release tools reach the plant layer's heat generator through
// the registration, and do nothing once it is gone.
TEST_F(BindungTest, HeatGeneratorReleaseToolsUseTheRegisteredHeatGenerator) {
  ASSERT_EQ(db->m_pBrst->LadeBrennstoffe(0), 0);
  db->WaermeDBOeffnen(true);
  CWaermeDBTabelle& t = *db->m_pWaermeDB;
  ASSERT_TRUE(t.IstOffen() && t.GeheZu(3));  // the wood stove, ratio 1.32
  t.Spalte("BETA").SetzeZahl(0.0);
  t.Tabelle()->flush();
  EXPECT_EQ(t.ErneuereLuftverhaeltnisse(), t.AnzahlSaetze());
  ASSERT_TRUE(t.GeheZu(3));
  EXPECT_DOUBLE_EQ(t.Spalte("BETA").Zahl(), 1.32);

  const std::string datei = ordner + "/sortiment.csv";
  ASSERT_TRUE(zv::sys::writeFileAtomic(
      datei, zv::text::utf8ToCp1252("Neuwerk;NK 12;2024;Erdgas mit Gebläse;12;12.4;96.8;9.0;5.6;50;-60;0;0;0;0;0;0;0;0;"
                                    "0.08;0\r\n")));
  const long vorher = t.AnzahlSaetze();
  EXPECT_EQ(t.ImportiereSortimentserweiterung(datei), 1);
  ASSERT_TRUE(t.GeheZu(vorher + 1));
  EXPECT_EQ(t.Spalte("TYP").Text(), "NK 12");
  EXPECT_DOUBLE_EQ(t.Spalte("M").Zahl(), 0.0056);
  EXPECT_DOUBLE_EQ(t.Spalte("PWU").Zahl(), 60.0);

  zv::bindings::RegistriereTabellen(nullptr);
  EXPECT_EQ(t.ErneuereLuftverhaeltnisse(), 0);
  EXPECT_EQ(t.ImportiereSortimentserweiterung(datei), 0);
  EXPECT_EQ(t.AnzahlSaetze(), vorher + 1);
}

}  // namespace
