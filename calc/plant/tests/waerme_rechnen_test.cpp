// Heat generator in a calculation run: the flue-gas state of appliances of
// the default database, the pressure balance and the case lists.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "calc/tables/brst_tabelle.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/tabelle.h"
#include "calc/tables/waermedb_tabelle.h"
#include "plant_umfeld.h"
#include "platform/text/codepage.h"

namespace {

using plant_test::PlantTest;

class RechnenTest : public PlantTest {
 protected:
  void SetUp() override {
    PlantTest::SetUp();
    g_MaxBelegungen = g_MaxFstJeBelegung = 5;
    aufbau = std::make_unique<CAufBauE>();
    dokument.aufbau = aufbau.get();
    aufbau->m_Grunddaten.BerechneLuftdruck();
  }
  // The default database of the build, copied, with its fuel table loaded.
  void OeffneStandardDatenbank() {
    for (const auto& e : std::filesystem::directory_iterator(ZV_BINARY_ROOT "/data/db"))
      std::filesystem::copy_file(e.path(), Ordner() + "/" + e.path().filename().string());
    db = std::make_unique<CDatenbank>(ordner);
    db->OeffneDatenbanken();
    db->WaermeDBOeffnen(true);
    ASSERT_EQ(db->m_pBrst->LadeBrennstoffe(0), 0);
    zv::plant::SetzeDatenbank(db.get());
  }
  std::unique_ptr<CWaerme> AusDatenbank(const char* hersteller, const char* typ, int brstnr, double qn) {
    auto w = std::make_unique<CWaerme>(aufbau.get());
    w->m_Hersteller.Text = hersteller;
    w->m_Typ.Text = typ;
    w->m_Baujahr.Text = "";
    w->m_Brennstoff.Wert = BrennstoffIndex(static_cast<std::uint32_t>(brstnr));
    w->m_QnVL.Wert = qn;
    w->SucheInDatenbank();
    return w;
  }
  void TearDown() override {
    zv::plant::SetzeDatenbank(nullptr);
    db.reset();
    PlantTest::TearDown();
  }
  std::unique_ptr<CAufBauE> aufbau;
  std::unique_ptr<CDatenbank> db;
};

// Hand calculation after EN 13384-1 Annex B for a state of t (°C), CO2 (%)
// with the fuel's f_w, f_R (dry column), f_c0..f_c3, R_L = 288 and the
// site's air pressure p_L:
//   sigma(H2O) = 100 / (1 + f_w / sigma(CO2)) + 1.1               (B.6)
//   R          = R_L (1 + f_R sigma(CO2))                           (B.5)
//   c_p        = (1011 + 0.05 t + 0.0003 t^2
//                 + (f_c0 + f_c1 t + f_c2 t^2) sigma(CO2)) / (1 + f_c3 sigma(CO2))   (B.8)
//   rho        = p_L / (R (t + 273.15))                             (B.3)
//   m          = (f_m1 / sigma(CO2) + f_m2) Q_F / 1000              (B.1)
struct Hand {
  double h2o, r, cp, rho;
};
Hand Handrechnung(const CBrennstoffSatz& b, double t, double co2, double pL) {
  Hand h;
  h.h2o = 100.0 / (1.0 + b.FW / co2) + 1.1;
  h.r = 288.0 * (1.0 + b.FR_OK * co2);
  h.cp = (1011.0 + 0.05 * t + 0.0003 * t * t + (b.FC0 + b.FC1 * t + b.FC2 * t * t) * co2) / (1.0 + b.FC3 * co2);
  h.rho = pL / (h.r * (t + 273.15));
  return h;
}

struct Erwartung {
  int lastfall;
  double m, t, co2, pw;  // from the record of the database
};

void PruefeZustand(CWaerme& w, const CAufBauE& aufbau, const Erwartung& e) {
  SCOPED_TRACE(::testing::Message() << w.m_Typ.Text << " Lastfall " << e.lastfall);
  CAbgasZustand* z = w.BerechneModul(nullptr, e.lastfall, e.lastfall == 1 ? -1 : 1, nullptr, 0);
  ASSERT_EQ(z, &w.m_Zustand);
  const CGaswerte& g = z->Gas[1];  // pass 0
  const Hand h = Handrechnung(w.Brennstoffsatz(), e.t, e.co2, aufbau.m_Grunddaten.m_pLAktuell);
  EXPECT_DOUBLE_EQ(z->Massenstrom, e.m);
  EXPECT_DOUBLE_EQ(g.MStrom, e.m);
  EXPECT_DOUBLE_EQ(g.t, e.t);
  EXPECT_DOUBLE_EQ(z->Druck.TAustritt, e.t);
  EXPECT_DOUBLE_EQ(g.CO2, e.co2);
  EXPECT_NEAR(g.H2O, h.h2o, 1e-9);
  EXPECT_NEAR(g.R, h.r, 1e-9);
  EXPECT_NEAR(g.cp, h.cp, 1e-9);
  EXPECT_NEAR(w.m_FaelleA.back()->Get(CStoff::Rho), h.rho, 1e-12);
  EXPECT_DOUBLE_EQ(z->Druck.PErforderlich, e.pw);
  EXPECT_DOUBLE_EQ(z->Druck.PVerluste, e.pw);
  EXPECT_DOUBLE_EQ(z->Luftmassenstrom, e.m * w.m_LuftVerhaeltnis.Wert);
  EXPECT_EQ(z->Abzweig.MitVerbrennung, 1u);
  EXPECT_EQ(z->GueltigA, 1);
  EXPECT_EQ(z->GueltigB, 1);
  EXPECT_EQ(z->Marke, 0);
  EXPECT_EQ(z->Koeffizientenspalte, 1u);
  EXPECT_DOUBLE_EQ(z->Gas[0].FC0, w.Brennstoffsatz().FC0);
}

TEST_F(RechnenTest, GasCondensingBoilerFromTheDefaultDatabase) {
  OeffneStandardDatenbank();
  auto w = AusDatenbank("Orvalen Heiztechnik AG", "Condora 20 K (Gas-Brennwertkessel)", 0, 20.0);
  ASSERT_EQ(w->m_Status, 1u) << (meldungen.requests().empty() ? "" : meldungen.requests()[0].text);
  EXPECT_EQ(w->m_AusDatenbank, 1u);
  EXPECT_EQ(w->m_PwuStattPw, 1u);
  EXPECT_EQ(w->m_Teillast.Wert, 1);
  EXPECT_NEAR(w->m_Flaeche.Wert, 3.141592654 * 0.08 * 0.08 / 4.0, 1e-12);
  EXPECT_EQ(w->m_UnterdruckGrenze.Wert, 0);  // PFMAX 0: the kind has no pressure limit
  // Annex B (B.1) from the record's heat input and CO2: (3.69 / 9.0 + 0.056) * 20.6 / 1000 = 0.0096;
  // the record's flow is the maker's figure.
  EXPECT_NEAR(w->m_MassenstromVL.Wert, (3.69 / 9.0 + 0.056) * 20.6 / 1000.0, 0.00005);
  // Full load: PW -100 Pa (overpressure 100 Pa); part load: PW_TL -20 Pa.
  PruefeZustand(*w, *aufbau, {1, 0.00963, 50.0, 9.0, -100.0});
  PruefeZustand(*w, *aufbau, {2, 0.00242, 35.0, 8.6, -20.0});
  EXPECT_EQ(w->m_LetzterFall, 1);
  // Water vapour of the full-load gas: 100 / (1 + 52 / 9) + 1.1 = 15.854 %.
  EXPECT_NEAR(w->m_FaelleA[0]->Get(CStoff::H2O), 15.854, 0.001);
}

TEST_F(RechnenTest, NaturalDraughtOilBoilerFromTheDefaultDatabase) {
  OeffneStandardDatenbank();
  auto w = AusDatenbank("Orvalen Heiztechnik AG", "Oleon 25 NT (Öl-Niedertemperaturkessel)", 10, 25.0);
  ASSERT_EQ(w->m_Status, 1u);
  EXPECT_EQ(w->m_PwuStattPw, 0u);
  EXPECT_EQ(w->m_Teillast.Wert, 0);
  // (B.1): (4.85 / 12.5 + 0.046) * 27.2 / 1000 = 0.011805 kg/s
  EXPECT_NEAR(w->m_MassenstromVL.Wert, (4.85 / 12.5 + 0.046) * 27.2 / 1000.0, 0.00001);
  PruefeZustand(*w, *aufbau, {1, 0.0118, 160.0, 12.5, 10.0});
  // Without part load a part-load case is the full-load case.
  PruefeZustand(*w, *aufbau, {2, 0.0118, 160.0, 12.5, 10.0});
  EXPECT_EQ(w->m_FaelleA[1]->Fallcode, 1);
  // 100 / (1 + 106 / 12.5) + 1.1 = 11.649 %
  EXPECT_NEAR(w->m_FaelleA[0]->Get(CStoff::H2O), 11.649, 0.001);
}

// The two-stage natural-draught oil boiler (fuel 10: f_m1 4.85, f_m2 0.046,
// f_w 106, f_R 0, f_c0..f_c3 9.9, 0.013, -0.00001, 0.0064), record figures:
//   full load  Q_F 30.1 kW, CO2 13.0 %, t_W 170 degC, m 0.01261 kg/s, P_W 10 Pa
//   part load  Q_F 18.6 kW, CO2 12.0 %, t_W 135 degC, m 0.00837 kg/s, P_W  6 Pa
// Part load by hand:
//   (B.1) m     = (4.85 / 12.0 + 0.046) * 18.6 / 1000        = 0.0083731 kg/s
//   (B.6) H2O   = 100 / (1 + 106 / 12.0) + 1.1                = 11.2695 %
//   (B.5) R     = 288 * (1 + 0 * 12.0)                        = 288 J/(kg K)
//   (B.8) c_p   = (1011 + 0.05*135 + 0.0003*135^2
//                  + (9.9 + 0.013*135 - 0.00001*135^2) * 12.0) / (1 + 0.0064*12.0)
//               = (1023.2175 + 137.673) / 1.0768               = 1078.093 J/(kg K)
//   (B.3) rho   = p_L / (288 * (135 + 273.15))                (site air pressure p_L)
// Full load: m = (4.85 / 13.0 + 0.046) * 30.1 / 1000 = 0.012614 kg/s,
// H2O = 100 / (1 + 106 / 13.0) + 1.1 = 12.0244 %, c_p = 1091.066 J/(kg K).
// The draught need is the record's P_W in both stages.
TEST_F(RechnenTest, TwoStageOilBoilerFromTheDefaultDatabaseAtFullAndPartLoad) {
  OeffneStandardDatenbank();
  auto w = AusDatenbank("Orvalen Heiztechnik AG", "Oleon 28 Duo (Öl-NT-Kessel, zweistufig)", 10, 28.0);
  ASSERT_EQ(w->m_Status, 1u) << (meldungen.requests().empty() ? "" : meldungen.requests()[0].text);
  EXPECT_EQ(w->m_PwuStattPw, 0u);  // natural draught
  ASSERT_EQ(w->m_Teillast.Wert, 1);
  EXPECT_DOUBLE_EQ(w->m_QnTL.Wert / w->m_QnVL.Wert, 0.625);
  // The record's flows are the (B.1) flows to the table's five decimals.
  EXPECT_NEAR(w->m_MassenstromVL.Wert, 0.012614, 0.000005);
  EXPECT_NEAR(w->m_MassenstromTL.Wert, 0.0083731, 0.000005);

  PruefeZustand(*w, *aufbau, {1, 0.01261, 170.0, 13.0, 10.0});
  PruefeZustand(*w, *aufbau, {2, 0.00837, 135.0, 12.0, 6.0});
  ASSERT_EQ(w->m_FaelleA.size(), 2u);
  EXPECT_EQ(w->m_FaelleA[1]->Fallcode, 2);  // a part-load case of its own
  struct Hand {
    int fall;
    double h2o, r, cp;
  } const hand[] = {{0, 12.0244, 288.0, 1091.066}, {1, 11.2695, 288.0, 1078.093}};
  for (const Hand& h : hand) {
    SCOPED_TRACE(h.fall);
    const CRechnen& f = *w->m_FaelleA[h.fall];
    EXPECT_NEAR(f.Get(CStoff::H2O), h.h2o, 0.0001);
    EXPECT_NEAR(f.Get(CStoff::R), h.r, 1e-9);
    EXPECT_NEAR(f.Get(CStoff::Cp), h.cp, 0.001);
  }
  // Part-load density at the site's pressure.
  EXPECT_NEAR(w->m_FaelleA[1]->Get(CStoff::Rho), aufbau->m_Grunddaten.m_pLAktuell / (288.0 * 408.15), 1e-12);
}

TEST_F(RechnenTest, DatabaseSearchMessages) {
  OeffneStandardDatenbank();
  auto w = AusDatenbank("Orvalen Heiztechnik AG\" .OR. .T. .OR. \"", "x", 0, 20.0);
  EXPECT_EQ(w->m_Status, 2u);
  EXPECT_EQ(w->m_AusDatenbank, 0u);
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(meldungen.requests()[0].text.rfind("Folgende Feuerstätte wurde in der Datenbank nicht gefunden:", 0), 0u);
  EXPECT_NE(meldungen.requests()[0].text.find("\n20\n \n"), std::string::npos);
}

TEST_F(RechnenTest, SearchYear) {
  const std::pair<const char*, const char*> faelle[] = {
      {"98", "1998"}, {"07", "2007"}, {"5", "2005"}, {"1999", "1999"}, {"", "20"}, {"50", "1950"}};
  for (auto [ein, aus] : faelle) EXPECT_EQ(CWaerme::SuchJahr(ein), aus) << ein;
}

TEST_F(RechnenTest, PressureBalanceConvergesAtTwoHundredthsOfAPascal) {
  CWaerme w(aufbau.get());
  w.m_MassenstromVL.Wert = 0.01;
  w.m_TwVL.Wert = 120.0;
  w.m_CO2VL.Wert = 9.0;
  w.SetzeQuerschnitt(0.1, 0, 0, 0, 0, 0, 0, 0);
  w.m_Kennlinie.m_Satz[1].m_Wert[6].Wert = 10.0;  // the curve draught is 10 Pa
  for (auto [verfuegbar, erfuellt] : {std::pair<double, unsigned>{10.02, 1u}, {10.03, 0u}}) {
    w.BerechneModul(nullptr, 1, -1, nullptr, 0);
    w.m_Rechenmassenstrom.Wert = 0.01;
    CAbgasZustand ein;
    ein.Druck.PVerfuegbar = verfuegbar;
    ein.Erfuellt = 1;
    CAbgasZustand* z = w.BerechneSchritt(&ein, 1, 0, 0);
    EXPECT_EQ(z->Erfuellt, erfuellt) << verfuegbar;
    EXPECT_DOUBLE_EQ(z->Druck.PErforderlich, 10.0);
    EXPECT_EQ(w.m_FaelleA[0]->WrzInt2, 1);
  }
  // With a flue-gas fan a burner without fan needs 20 Pa more and is fixed.
  w.m_Brennstoff.Wert = 1;
  g_Brennstoffe.Zeilen[1].BRSTNR = 1;
  w.m_Saugzug = 1;
  w.BerechneModul(nullptr, 1, -1, nullptr, 0);
  w.m_Rechenmassenstrom.Wert = 0.01;
  CAbgasZustand ein;
  ein.Druck.PVerfuegbar = 35.0;
  ein.Erfuellt = 1;
  CAbgasZustand* z = w.BerechneSchritt(&ein, 1, 0, 0);
  EXPECT_DOUBLE_EQ(w.m_FaelleA[0]->WrzWert4, 30.0);
  EXPECT_EQ(w.m_Festgelegt, 1u);
  EXPECT_EQ(z->Erfuellt, 1u);
}

// Full load of 0.01 kg/s at 100 °C, 9 % CO2, a 0.1 m outlet and 4 Pa draught.
void GibVolllast(CWaerme& w) {
  w.m_MassenstromVL.Wert = 0.01;
  w.m_TwVL.Wert = 100.0;
  w.m_CO2VL.Wert = 9.0;
  w.SetzeQuerschnitt(0.1, 0, 0, 0, 0, 0, 0, 0);
  w.m_PwVL.Wert = 4.0;
}

TEST_F(RechnenTest, CaseListsKeepTheNewestCase) {
  CWaerme w(aufbau.get());
  GibVolllast(w);
  w.BerechneModul(nullptr, 1, -1, nullptr, 0);
  w.BerechneModul(nullptr, 1, 1, nullptr, 0);
  w.BerechneModul(nullptr, 1, 2, nullptr, 0);
  ASSERT_EQ(w.m_LetzterFall, 2);
  CRechnen* neuester = w.m_FaelleA[2].get();
  w.UebernehmeAlsFall(2);  // as itself: nothing is lost
  EXPECT_EQ(w.m_LetzterFall, 2);
  ASSERT_EQ(w.m_FaelleA.size(), 3u);
  EXPECT_EQ(w.m_FaelleA[2].get(), neuester);
  w.UebernehmeAlsFall(0);
  EXPECT_EQ(w.m_LetzterFall, 1);
  ASSERT_EQ(w.m_FaelleA.size(), 2u);
  EXPECT_EQ(w.m_FaelleA[0].get(), neuester);
  w.VerwerfeLetztenFall();
  EXPECT_EQ(w.m_LetzterFall, 0);
  EXPECT_EQ(w.m_FaelleB.size(), 1u);

  EXPECT_DOUBLE_EQ(w.GetSchnappschussWert(1), 4.0);
  EXPECT_DOUBLE_EQ(w.GetSchnappschussWert(2), 0.0);  // no record matches: 0.0
  double v = -1.0;
  EXPECT_TRUE(w.GetFallWert(0, 0, 4, v));
  EXPECT_DOUBLE_EQ(v, 0.01);
  EXPECT_FALSE(w.GetFallWert(0, 5, 4, v));
  EXPECT_THROW(w.BerechneModul(nullptr, 1, 100000, nullptr, 0), std::out_of_range);
}

// The draught share of the head step: the part of the pressure figure P
// that the surplus d covers, and the rest kept in the case record.
//   full load P = 4 Pa, part load P = 1.5 Pa, set value P = 3 Pa
TEST_F(RechnenTest, DraughtShareCoversThePressureFigureUpToTheSurplus) {
  CWaerme w(aufbau.get());
  GibVolllast(w);
  w.m_PwTL.Wert = 1.5;
  w.BerechneModul(nullptr, 1, -1, nullptr, 0);
  ASSERT_EQ(w.m_FaelleA.size(), 1u);
  w.m_PwEW.Wert = 3.0;  // the step copies the full-load figure while the set value is off
  struct Fall {
    const char* name;
    int code, teillast, einstellwert;
    double d, anteil;
  } faelle[] = {
      {"surplus above P", 1, 0, 0, 6.0, 4.0},
      {"surplus equal to P", 1, 0, 0, 4.0, 4.0},
      {"surplus below P", 1, 0, 0, 2.5, 2.5},
      {"no surplus", 1, 0, 0, 0.0, 0.0},
      {"shortfall", 1, 0, 0, -1.0, 0.0},
      {"part load", 2, 1, 0, 6.0, 1.5},
      {"part-load code without part-load operation", 2, 0, 0, 6.0, 4.0},
      {"set value", 1, 0, 1, 6.0, 3.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    w.m_Teillast.Wert = f.teillast;
    w.m_Einstellwert.Wert = f.einstellwert;
    w.m_FaelleA[0]->Druck3 = -99.0;
    EXPECT_DOUBLE_EQ(w.ZugAnteil(0, f.code, f.d), f.anteil);
    const double p = f.einstellwert ? 3.0 : (f.code == 2 && f.teillast) ? 1.5 : 4.0;
    EXPECT_DOUBLE_EQ(w.m_FaelleA[0]->Druck3, p - f.anteil);
  }
  // A case without a record only answers.
  EXPECT_DOUBLE_EQ(w.ZugAnteil(5, 1, 1.0), 1.0);
  // The mark follows copies (a page's working copy, an undo snapshot).
  w.m_UebertragMarke = 1;
  CWaerme kopie(aufbau.get());
  kopie = w;
  EXPECT_EQ(kopie.m_UebertragMarke, 1);
}

}  // namespace

namespace {

TEST_F(RechnenTest, ImportOfAPlanningDataFile) {
  OeffneStandardDatenbank();
  const std::string pfad = Ordner() + "/planung.txt";
  {
    std::ofstream f(pfad, std::ios::binary);
    f << zv::text::utf8ToCp1252(
        "[Feuerstätte-1]\r\nHersteller=Orvalen Heiztechnik AG\r\nTyp=Oleon 25 NT (Öl-Niedertemperaturkessel)\r\n"
        "Baujahr=22\r\nQN=0\r\nQNMAX=25\r\nQNMIN=8\r\nBrennstoff=Heizöl\r\nBrennerArt=mit Gebläse\r\n");
  }
  CWaerme w(aufbau.get());
  w.m_TwVL.Wert = 999.0;  // nothing of an earlier entry survives
  w.ImportiereText(pfad);
  // "Heizöl" imports as fuel number 6; the boiler's record has fuel number
  // 10, so the search finds nothing and the imported values stay.
  EXPECT_DOUBLE_EQ(w.m_QnVL.Wert, 25.0);
  EXPECT_DOUBLE_EQ(w.m_QnTL.Wert, 8.0);
  EXPECT_DOUBLE_EQ(w.m_TwVL.Wert, 0.0);
  EXPECT_EQ(w.m_Typ.Text, "Oleon 25 NT (Öl-Niedertemperaturkessel)");
  EXPECT_EQ(w.m_AusDatenbank, 0u);
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_NE(meldungen.requests()[0].text.find("\n2022\n"), std::string::npos);
}

TEST_F(RechnenTest, ImportMapsTheFuelNames) {
  struct Fall {
    const char* brennstoff;
    const char* brenner;
    int nummer;
  } const faelle[] = {{"Erdgas", "ohne Gebläse", 1}, {"Stadtgas", "ohne Gebläse", 1}, {"Erdgas", "", 0},
                      {"Flüssiggas/-Luftgemisch", "ohne Gebläse", 5}, {"Flüssiggas/-Luftgemisch", "x", 4},
                      {"Holz", "", 11}, {"Koks", "", 0}};
  for (int i = 0; i < 4; ++i) g_Brennstoffe.Zeilen[i] = plant_test::Gas(i, 4);
  for (int i = 4; i < 12; ++i) g_Brennstoffe.Zeilen[i] = plant_test::Gas(i, 4);
  g_Brennstoffe.Letzte = 11;
  const std::string pfad = Ordner() + "/planung.txt";
  for (const Fall& f : faelle) {
    {
      std::ofstream d(pfad, std::ios::binary | std::ios::trunc);
      d << zv::text::utf8ToCp1252(std::string("[Feuerstätte-1]\r\nBrennstoff=") + f.brennstoff +
                                  "\r\nBrennerArt=" + f.brenner + "\r\n");
    }
    CWaerme w(aufbau.get());
    w.ImportiereText(pfad);
    EXPECT_EQ(w.Brennstoffsatz().BRSTNR, f.nummer) << f.brennstoff << " / " << f.brenner;
  }
}

}  // namespace

namespace {

// Multiple occupancy: the working mass flow moves until the draught of the
// curve (kind 2: Pw = 3.1 r^2) meets the available 10 Pa, so
// m = sqrt(10 / 3.1) * m_ref.
TEST_F(RechnenTest, SecantIterationFindsTheBalancingMassFlow) {
  dokument.mehrfach = true;
  CWaerme w(aufbau.get());
  w.m_Brennstoff.Wert = 0;
  w.m_MassenstromVL.Wert = 0.01;
  w.m_CO2VL.Wert = 9.0;
  w.m_TwVL.Wert = 130.0;
  w.SetzeQuerschnitt(0.1, 0, 0, 0, 0, 0, 0, 0);
  w.m_Kennlinie.m_Art = 2;
  w.m_Kennlinie.SetzeStandardKoeffizienten();
  w.m_Versuchswert = 0.01;
  const double ziel = std::sqrt(10.0 / 3.1) * 0.01;
  unsigned erfuellt = 0;
  int runden = 0;
  for (; runden < 25 && !erfuellt; ++runden) {
    w.BerechneModul(nullptr, 1, runden == 0 ? -1 : 0, nullptr, 0);
    CAbgasZustand ein;
    ein.Druck.PVerfuegbar = 10.0;
    ein.Erfuellt = 1;
    erfuellt = w.BerechneSchritt(&ein, 1, 0, 0)->Erfuellt;
  }
  EXPECT_EQ(erfuellt, 1u);
  EXPECT_LE(runden, 10);
  // Converged means the balance closes to 0.02 Pa (after rounding to 0.01).
  const double rm = w.m_FaelleA[0]->Massenstrom / 0.01;
  EXPECT_LE(std::fabs(10.0 - 3.1 * rm * rm), 0.025);
  EXPECT_NEAR(w.m_FaelleA[0]->Massenstrom, ziel, 0.01 * ziel);
  EXPECT_EQ(w.m_FaelleA[0]->WrzInt2, runden);
  // The working flow sets the temperature of the curve: 15 + 115 / r without persistence.
  const double r = w.m_FaelleA[0]->Massenstrom / 0.01;
  w.BerechneModul(nullptr, 1, 0, nullptr, 0);
  EXPECT_NEAR(w.m_Zustand.Gas[1].t, std::min(15.0 + 115.0 / r, 1500.0), 0.01);
}

}  // namespace

namespace {

// An appliance that is skipped in flow direction marks its newest case as
// out of operation, whichever case the walk names.
TEST_F(RechnenTest, SkippedApplianceMarksItsNewestCase) {
  dokument.mehrfach = true;
  CWaerme w(aufbau.get());
  w.m_MassenstromVL.Wert = 0.01;
  w.m_TwVL.Wert = 120.0;
  w.m_CO2VL.Wert = 9.0;
  w.SetzeQuerschnitt(0.1, 0, 0, 0, 0, 0, 0, 0);
  w.m_Versuchswert = 0.01;
  w.BerechneModul(nullptr, 1, -1, nullptr, 0);
  w.BerechneModul(nullptr, 1, 1, nullptr, 0);
  ASSERT_EQ(w.m_LetzterFall, 1);
  w.m_FaelleA[0]->WrzInt1 = w.m_FaelleA[1]->WrzInt1 = 1;
  w.m_InBetrieb = 0;
  w.m_Uebergehen = 1;
  CAbgasZustand* z = w.BerechneModul(nullptr, 1, 0, nullptr, 0);
  EXPECT_EQ(z->Abzweig.Zustandsmerker, 1u);
  EXPECT_EQ(z->Abzweig.MitVerbrennung, 0u);
  EXPECT_EQ(w.m_FaelleA[1]->WrzInt1, 0);
  EXPECT_EQ(w.m_FaelleA[0]->WrzInt1, 1);
}

// Overpressure appliance (entered draught -50 Pa, curve b0 = -50 Pa): the
// record keeps the required total that the balance closes on, and an
// overflowing structure takes the run's air loss off the appliance's.
TEST_F(RechnenTest, OverpressureBalanceOfTheRecord) {
  struct Fall {
    short ueberstroem;
    double verfuegbar, luftLauf;
    double erforderlich, geraet, luft, residuum;
  } const faelle[] = {
      {0, -80.0, 0.0, -50.0, -50.0, 0.0, -30.0},  // short of the curve: balanced on the curve
      {0, -20.0, 0.0, -20.0, -20.0, 0.0, 0.0},    // the appliance takes up the rest
      {1, -20.0, 5.0, -20.0, -20.0, -5.0, 0.0},   // overflow
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.verfuegbar);
    aufbau->m_Ueberstroem.Wert = f.ueberstroem;
    CWaerme w(aufbau.get());
    w.m_MassenstromVL.Wert = 0.01;
    w.m_TwVL.Wert = 60.0;
    w.m_CO2VL.Wert = 9.0;
    w.SetzeQuerschnitt(0.1, 0, 0, 0, 0, 0, 0, 0);
    w.m_PwuStattPw = 1;
    w.m_PwVL.Wert = -50.0;
    w.m_Kennlinie.m_Satz[1].m_Wert[6].Wert = -50.0;
    w.BerechneModul(nullptr, 1, -1, nullptr, 0);
    w.m_Rechenmassenstrom.Wert = 0.01;
    CAbgasZustand ein;
    ein.Druck.PVerfuegbar = f.verfuegbar;
    ein.Druck.PLuftLauf = f.luftLauf;
    w.BerechneSchritt(&ein, 1, 0, 0);
    const CRechnen& s = *w.m_FaelleA[0];
    EXPECT_DOUBLE_EQ(s.Druck1, f.erforderlich);
    EXPECT_DOUBLE_EQ(s.WrzWert4, f.geraet);
    EXPECT_DOUBLE_EQ(s.DruckBedarfLuft, f.luft);
    ASSERT_FALSE(w.m_Residuen.empty());
    EXPECT_DOUBLE_EQ(w.m_Residuen.back(), f.residuum);
  }
}

// The largest permitted draught as a draught: an appliance at positive
// pressure gives its smallest permitted overpressure, which counts
// negative; without its switch, or with the value 0, it has none at that
// load. The companion case of the largest draught needs it at the outlet.
TEST_F(RechnenTest, GroessterZulaessigerZugAlsZug) {
  struct Fall {
    std::uint32_t ueberdruck;
    short schalter;
    double vl, tl;
    double zugVoll, zugTeil;
    bool hatVoll, hatTeil;
  } const faelle[] = {
      {0, 1, 25.0, 20.0, 25.0, 20.0, true, true},
      {1, 1, 10.0, 8.0, -10.0, -8.0, true, true},
      {0, 0, 25.0, 20.0, 25.0, 20.0, false, false},
      {0, 1, 25.0, 0.0, 25.0, 0.0, true, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << f.ueberdruck << " " << f.schalter << " " << f.tl);
    CWaerme w(aufbau.get());
    w.m_PwuStattPw = f.ueberdruck;
    w.m_UnterdruckGrenze.Wert = f.schalter;
    w.m_UnterdruckMaxVL.Wert = f.vl;
    w.m_UnterdruckMaxTL.Wert = f.tl;
    EXPECT_DOUBLE_EQ(w.GroessterZulaessigerZug(true), f.zugVoll);
    EXPECT_DOUBLE_EQ(w.GroessterZulaessigerZug(false), f.zugTeil);
    EXPECT_EQ(w.HatGroesstenZulaessigenZug(true), f.hatVoll);
    EXPECT_EQ(w.HatGroesstenZulaessigenZug(false), f.hatTeil);
    w.m_MassenstromVL.Wert = 0.01;
    w.m_TwVL.Wert = 60.0;
    w.m_CO2VL.Wert = 9.0;
    w.SetzeQuerschnitt(0.1, 0, 0, 0, 0, 0, 0, 0);
    w.BerechneModul(nullptr, 129, -1, nullptr, 0);
    EXPECT_DOUBLE_EQ(w.m_FaelleA.at(0)->WrzWert4, f.zugVoll);
  }
}

}  // namespace
