// Heat generator: model, derived values, curves access, range checks.
#include <gtest/gtest.h>

#include <cmath>

#include "plant_umfeld.h"

namespace {

using plant_test::PlantTest;

class WaermeTest : public PlantTest {
 protected:
  void SetUp() override {
    PlantTest::SetUp();
    g_MaxBelegungen = g_MaxFstJeBelegung = 5;
    aufbau = std::make_unique<CAufBauE>();
    dokument.aufbau = aufbau.get();
    w = std::make_unique<CWaerme>(aufbau.get());
  }
  std::unique_ptr<CAufBauE> aufbau;
  std::unique_ptr<CWaerme> w;
};

TEST_F(WaermeTest, NewObjectStartValues) {
  EXPECT_EQ(w->m_InBetrieb, 1u);
  EXPECT_EQ(w->m_AusDatenbank, 1u);
  EXPECT_EQ(w->m_LetzterFall, -1);
  EXPECT_EQ(w->m_Flagwort, 0);
  EXPECT_EQ(w->m_LuftVerhaeltnis.Status, 2);
  EXPECT_EQ(w->m_TwVL.ControlId, 112);
  EXPECT_EQ(w->m_QnVL.GrenzMeldungId, 23);
  EXPECT_DOUBLE_EQ(w->m_MassenstromVL.Minimum, 0.00001);
  EXPECT_EQ(w->m_Massenstromrechner.m_Modus, 0u);
  CWaerme kopie(aufbau.get());
  EXPECT_TRUE(kopie == *w);  // no uninitialised member makes two new objects differ
  aufbau->m_Ueberdruck.Wert = 1;
  CWaerme ueber(aufbau.get());
  EXPECT_EQ(ueber.m_PwuStattPw, 1u);
}

// The walks reach the heat generator through the component base: kind,
// sketch type and the slots it leaves to the base's defaults.
TEST_F(WaermeTest, IsAComponentOfTheTree) {
  CModul& m = *w;
  EXPECT_EQ(m.GetModulTyp(), MODUL_WAERME);
  EXPECT_STREQ(m.KlassenName(), "CWaerme");
  EXPECT_EQ(m.GetSkizzenTyp(), 5);
  EXPECT_DOUBLE_EQ(m.GetUmgebungsTemp(0), 20.0);
  EXPECT_EQ(m.GetLuftfuehrung(), 0);
  w->m_Flaeche.Wert = 0.0123;
  EXPECT_DOUBLE_EQ(m.GetFlaeche(), 0.0123);
  w->Belegung = 2;  // the occupancy and position the tree searches by
  w->Position = 1;
  CModul* wurzel = nullptr;
  CModul::FuegeEin(wurzel, w.get());
  EXPECT_EQ(wurzel->SucheModul(MODUL_WAERME, 2, 1), w.get());
  EXPECT_EQ(wurzel->SucheModul(MODUL_WAERME, 1, 1), nullptr);
}

TEST_F(WaermeTest, AirValuesAndQueries) {
  aufbau->m_Sonderart.Wert = 1;
  w->m_OeffnungBreite.Wert = 0.6;
  w->m_OeffnungHoehe.Wert = 0.5;
  EXPECT_DOUBLE_EQ(w->FeuerraumMassenstrom(), 0.3 * 0.5 / 3.6);
  w->m_OeffnungBreite.Wert = 0.4;
  EXPECT_DOUBLE_EQ(w->FeuerraumMassenstrom(), 0.2 * 0.6 / 3.6);

  w->SetzeQuerschnitt(0.1, 0, 0, 0, 0.2, 0, 0, 0);
  w->m_Luftanschluss.Wert = 1;
  w->BerechneLuftFlaeche();
  EXPECT_NEAR(w->m_LuftFlaeche.Wert, 3.141592654 / 4.0 * (0.2 * 0.2 - 0.102 * 0.102), 1e-12);
  w->m_Luftanschluss.Wert = 2;
  w->BerechneLuftFlaeche();
  EXPECT_NEAR(w->m_LuftFlaeche.Wert, 3.141592654 / 4.0 * 0.04, 1e-12);

  w->m_MassenstromVL.Wert = 0.01;
  w->m_MassenstromTL.Wert = 0.004;
  w->m_MassenstromEW.Wert = 0.007;
  EXPECT_DOUBLE_EQ(w->GetAbgasmassenstrom(3), 0.004);
  EXPECT_DOUBLE_EQ(w->GetAbgasmassenstrom(1), 0.01);
  w->m_Einstellwert.Wert = 1;
  EXPECT_DOUBLE_EQ(w->GetAbgasmassenstrom(1), 0.007);
  EXPECT_DOUBLE_EQ(w->GetAbgasmassenstrom(8), 0.0);

  w->m_PwVL.Wert = 0.0;
  EXPECT_EQ(w->FehltLeistung(), 1);
  w->m_PwVL.Wert = -5.0;
  w->m_PwTL.Wert = -1.0;
  w->m_Teillast.Wert = 1;
  EXPECT_EQ(w->FehltLeistung(), 0);

  w->m_Brennstoff.Wert = 1;  // fuel number 11
  w->m_Geraeteart.Wert = 1;
  EXPECT_EQ(w->GetGeraeteGruppe(), 1052);
  EXPECT_TRUE(w->IstBrennstoff0Oder10bis13());
  w->m_Brennstoff.Wert = 2;  // fuel number 6
  EXPECT_EQ(w->BrauchtZuluftpruefung(), 0);
  w->m_Brennstoff.Wert = 25;  // not a row of the table: a row of zeros, fuel number 0
  EXPECT_EQ(w->BrauchtZuluftpruefung(), 0);
}

TEST_F(WaermeTest, KaminFoerderdruckDefaults) {
  w->m_MassenstromVL.Wert = 0.1;
  EXPECT_DOUBLE_EQ(w->KaminFoerderdruck(0.0), 0.01 / (0.0314 * 0.0314) / 0.9167 * 0.75);
}

TEST_F(WaermeTest, DynamicLimits) {
  w->m_Teillast.Wert = 1;
  w->m_TwVL.Wert = 0.0;
  w->SetzeGrenzen();
  EXPECT_DOUBLE_EQ(w->m_TwTL.Maximum, 999.0);
  w->m_TwVL.Wert = 150.0;
  w->m_TwTL.Wert = 90.0;
  w->SetzeGrenzen();
  EXPECT_DOUBLE_EQ(w->m_TwTL.Maximum, 150.0);
  EXPECT_DOUBLE_EQ(w->m_TwVL.Minimum, 90.0);
  w->m_Luftanschluss.Wert = 1;
  w->m_Durchmesser.Wert = 0.1;
  w->SetzeGrenzen();
  EXPECT_DOUBLE_EQ(w->m_DurchmesserLuft.Minimum, 0.12);
  EXPECT_DOUBLE_EQ(w->m_CO2VL.Maximum, 11.93);
}

struct FormelFall {
  int zeile;  // fuel row: 1 group 1, 2 group 2, 3 group 3, 0 group 4
  double qn;
  double eta;
  std::uint16_t etaStatus;
  double pw;
  std::uint16_t pwStatus;
};

TEST_F(WaermeTest, DefaultFormulasOfTheStandard) {
  const FormelFall faelle[] = {
      {1, 1000.0, 76.8, 2, 25.5, 1},  // 8.4 lg 1000 + 51.6
      {1, 1000.1, 76.8, 1, 25.5, 1},
      {1, 20.0, Runden(8.4 * std::log10(20.0) + 51.6, 100), 2, Runden(15 * std::log10(20.0), 100), 2},
      {2, 100.0, Runden(4.35 * 2 + 68.65, 100), 2, 30.0, 2},
      {2, 1000.0, Runden(4.35 * 3 + 68.65, 100), 2, 80.0, 2},
      {2, 1500.0, Runden(4.35 * std::log10(1500.0) + 68.65, 100), 2, 80.0, 2},
      {2, 2500.0, 83.0, 1, 80.0, 2},
      {3, 25.0, Runden(std::log10(25.0) + 85.0, 100), 2, Runden(15 * std::log10(25.0), 100), 2},
      {0, 1200.0, 88.0, 2, Runden(38.5 * std::log10(1200.0) - 47.0, 100), 2},
  };
  for (const FormelFall& f : faelle) {
    w->m_Brennstoff.Wert = f.zeile;
    std::uint16_t st = 0;
    EXPECT_DOUBLE_EQ(w->WirkungsgradVorschlag(f.qn, st), f.eta) << f.zeile << " " << f.qn;
    EXPECT_EQ(st, f.etaStatus) << f.zeile << " " << f.qn;
    EXPECT_DOUBLE_EQ(w->FoerderdruckVorschlag(f.qn, st, 0), f.pw) << f.zeile << " " << f.qn;
    EXPECT_EQ(st, f.pwStatus);
  }
  w->m_Brennstoff.Wert = 25;  // group 0: formulas give 0.0
  std::uint16_t st = 0;
  EXPECT_DOUBLE_EQ(w->WirkungsgradVorschlag(10.0, st), 0.0);
  EXPECT_DOUBLE_EQ(w->MassenstromAusLeistung(10.0, 0.0), 0.0);  // no division by a CO2 of 0
}

// An oil boiler of 25 kW typed in with its output only: every other value
// after EN 13384-1 (fuel group 3, FX1 = 9.8, FX2 = 0.107; heating oil EL
// FM1 = 4.85, FM2 = 0.046 in the hand calculation below).
TEST_F(WaermeTest, DerivedValuesOfAnOilBoiler) {
  g_Brennstoffe.Zeilen[3].FX1 = 9.8;
  g_Brennstoffe.Zeilen[3].FX2 = 0.107;
  g_Brennstoffe.Zeilen[3].FM1 = 4.85;
  g_Brennstoffe.Zeilen[3].FM2 = 0.046;
  w->m_Brennstoff.Wert = 3;
  for (CWDouble* v : {&w->m_EtaVL, &w->m_QfVL, &w->m_CO2VL, &w->m_MassenstromVL, &w->m_PwVL}) v->Status = 2;
  w->m_QnVL.Wert = 25.0;
  ASSERT_EQ(w->WertGeaendert(&w->m_QnVL), 1);
  const double eta = Runden(std::log10(25.0) + 85.0, 100);             // 86.40
  const double co2 = Runden(9.8 / (1.0 - 0.107 * std::log10(25.0)), 100);  // 11.52
  const double qf = 25.0 * 100.0 / eta;
  EXPECT_DOUBLE_EQ(w->m_EtaVL.Wert, eta);
  EXPECT_DOUBLE_EQ(w->m_CO2VL.Wert, co2);
  EXPECT_DOUBLE_EQ(w->m_QfVL.Wert, qf);
  EXPECT_DOUBLE_EQ(w->m_MassenstromVL.Wert, Runden((4.85 / co2 + 0.046) * qf / 1000.0, 100000));
  EXPECT_NEAR(w->m_MassenstromVL.Wert, 0.01351, 1e-9);
  EXPECT_DOUBLE_EQ(w->m_PwVL.Wert, Runden(15.0 * std::log10(25.0), 100));
  EXPECT_DOUBLE_EQ(w->m_PwuVL.Wert, -w->m_PwVL.Wert);
  EXPECT_DOUBLE_EQ(w->m_LuftVerhaeltnis.Wert, 0.9);  // group 3
  EXPECT_NEAR(w->GetNennleistungAusMassenstrom(), 25.0, 0.05);

  // An entered heat input wins over the efficiency when the field shows it.
  w->m_QfStattEta = 1;
  w->m_QfVL.Wert = 30.0;
  w->WertGeaendert(&w->m_QfVL);
  w->m_QnVL.Wert = 27.0;
  w->WertGeaendert(&w->m_QnVL);
  EXPECT_DOUBLE_EQ(w->m_QfVL.Wert, 30.0);
  EXPECT_DOUBLE_EQ(w->m_EtaVL.Wert, 90.0);
}

TEST_F(WaermeTest, EntryWithoutTextTriggersNothing) {
  w->m_CO2VL.Wert = 0.0;
  w->m_CO2VL.Status = 2;
  w->m_MassenstromVL.Wert = 0.5;
  EXPECT_EQ(w->WertGeaendert(&w->m_CO2VL), 1);
  EXPECT_EQ(w->m_CO2VL.Status, 2);
  EXPECT_DOUBLE_EQ(w->m_MassenstromVL.Wert, 0.5);
  EXPECT_EQ(w->WertGeaendert(&w->m_DurchmesserLuft), 0);
}

TEST_F(WaermeTest, PartLoadProposalAndSettingValue) {
  w->m_Brennstoff.Wert = 3;
  for (CWDouble* v : {&w->m_EtaVL, &w->m_QfVL, &w->m_CO2VL, &w->m_MassenstromVL, &w->m_PwVL}) v->Status = 2;
  w->m_QnVL.Wert = 25.0;
  w->m_TwVL.Wert = 180.0;
  w->WertGeaendert(&w->m_QnVL);
  w->Teillastvorschlag();
  EXPECT_DOUBLE_EQ(w->m_MassenstromTL.Wert, w->m_MassenstromVL.Wert / 3.0);
  EXPECT_DOUBLE_EQ(w->m_TwTL.Wert, 120.0);
  EXPECT_GT(w->m_QnTL.Wert, 0.0);
  EXPECT_LT(w->m_QnTL.Wert, 25.0);
  // The part-load draught proposal never exceeds the full-load draught.
  w->m_PwVL.Wert = 1.0;
  w->m_QnTL.Wert = 20.0;
  w->Vorschlag(&w->m_PwTL);
  EXPECT_DOUBLE_EQ(w->m_PwTL.Wert, 1.0);
  EXPECT_EQ(w->m_PwTL.Status, 0);
  EXPECT_DOUBLE_EQ(w->m_PwuTL.Wert, -1.0);

  w->m_QnTL.Wert = w->m_QnVL.Wert;
  w->m_TwTL.Wert = 77.0;
  w->m_QnEW.Wert = 10.0;
  w->EinstellwertInterpolieren();
  EXPECT_DOUBLE_EQ(w->m_TwEW.Wert, 77.0);  // equal outputs: the part-load values
  w->m_QnTL.Wert = 5.0;
  w->m_TwTL.Wert = 100.0;
  w->EinstellwertInterpolieren();
  EXPECT_DOUBLE_EQ(w->m_TwEW.Wert, 100.0 + 5.0 * 80.0 / 20.0);
}

TEST_F(WaermeTest, PressureCurveInverseAndTrials) {
  w->m_Kennlinie.m_Satz[1].m_Wert[8].Wert = 13.5;
  w->m_MassenstromVL.Wert = 0.01;
  double m = 0.02;
  ASSERT_TRUE(w->MassenstromZuFoerderdruck(1, 13.5, m));
  EXPECT_DOUBLE_EQ(m, 0.01);
  w->m_Kennlinie.m_Satz[1].m_Wert[6].Wert = 2.0;  // b0 + b2 r^2: the secant method
  m = 0.005;
  ASSERT_TRUE(w->MassenstromZuFoerderdruck(1, 15.5, m));
  EXPECT_NEAR(m, 0.01, 1e-4);
  EXPECT_FALSE(w->MassenstromZuFoerderdruck(2, 10.0, m));  // all part-load coefficients 0

  w->m_Residuen = {3.0, -1.0, 1.0};
  w->m_Versuche = {0.1, 0.2, 0.3};
  EXPECT_EQ(w->IndexKleinsterVersuch(), 1);
  EXPECT_EQ(w->BesterVersuch(1), 1);
  EXPECT_DOUBLE_EQ(w->m_Versuchswert, 0.2);
  EXPECT_TRUE(w->m_Residuen.empty());
  EXPECT_EQ(w->BesterVersuch(0), -1);
}

TEST_F(WaermeTest, RangeCheckMessages) {
  Profil("[WRZ]\r\nQnmax=100\r\n");
  VergissWaermeGrenzen();
  CWaerme h(aufbau.get());
  h.m_QnVL.Wert = 120.0;
  h.m_EtaVL.Wert = 90.0;
  h.m_CO2VL.Wert = 9.0;
  h.m_MassenstromVL.Wert = 0.01;
  h.m_TwVL.Wert = 150.0;
  h.m_PwVL.Wert = 5.0;
  h.m_LuftVerhaeltnis.Wert = 0.9;
  h.m_Durchmesser.Wert = 0.1;
  std::string m;
  EXPECT_EQ(h.PruefeAlleGrenzen(m, nullptr), 1);
  EXPECT_EQ(m, "Nennwärmeleistung:\t\t0.5 <= Qn <=100.0 kW\r\n");

  h.m_QnVL.Wert = 50.0;
  h.m_Teillast.Wert = 1;
  h.m_QnTL.Wert = 20.0;
  h.m_EtaTL.Wert = 90.0;
  h.m_CO2TL.Wert = 9.0;
  h.m_MassenstromTL.Wert = 0.004;
  h.m_TwTL.Wert = 100.0;
  h.m_PwTL.Wert = 2.0;
  EXPECT_EQ(h.PruefeAlleGrenzen(m, nullptr), 0);
  EXPECT_EQ(m, "\r\n");  // the line break before the part-load CO2 message

  h.m_Querschnittsform.Wert = 3;  // oval: no outlet dimension is checked
  h.m_Durchmesser.Wert = 9.0;
  h.m_Luftanschluss.Wert = 1;  // room-air dependent: the air connection is not checked
  h.m_DurchmesserLuft.Wert = 0.0;
  EXPECT_EQ(h.PruefeAlleGrenzen(m, nullptr), 0);

  aufbau->m_Sonderart.Wert = 2;  // exhaust-air system: no CO2 check, no line break
  h.m_CO2VL.Wert = 99.0;
  EXPECT_EQ(h.PruefeAlleGrenzen(m, nullptr), 0);
  EXPECT_EQ(m, "");
  EXPECT_TRUE(meldungen.requests().empty());  // not restrictive: no message box
}

TEST_F(WaermeTest, RestrictiveModeWarnsAboutFormulaLimits) {
  zv::plant::g_Restriktiv = 1;
  w->m_EtaVL.Status = 1;
  w->m_PwVL.Status = 1;
  std::string m;
  w->PruefeAlleGrenzen(m, nullptr);
  ASSERT_EQ(meldungen.requests().size(), 2u);
  EXPECT_EQ(meldungen.requests()[0].text.substr(0, 12), "Wirkungsgrad");
  EXPECT_EQ(meldungen.requests()[1].text.rfind("Notwendiger Förderdruck", 0), 0u);
}

}  // namespace

namespace {

TEST_F(WaermeTest, FuelOutsideTheFormulasGivesNoNonNumbers) {
  w->m_Brennstoff.Wert = 25;  // no such row: every coefficient 0
  for (CWDouble* v : {&w->m_EtaVL, &w->m_QfVL, &w->m_CO2VL, &w->m_MassenstromVL, &w->m_PwVL}) v->Status = 2;
  w->m_QnVL.Wert = 10.0;
  w->m_QnTL.Wert = 4.0;
  w->WertGeaendert(&w->m_QnVL);
  for (const CWDouble* v : {&w->m_EtaVL, &w->m_QfVL, &w->m_CO2VL, &w->m_MassenstromVL, &w->m_PwVL, &w->m_QfTL,
                            &w->m_MassenstromTL})
    EXPECT_TRUE(std::isfinite(v->Wert));
  w->m_MassenstromVL.Wert = 0.01;
  w->m_AllesNeu.Wert = 1;
  w->WertGeaendert(&w->m_MassenstromVL);
  EXPECT_TRUE(std::isfinite(w->m_QnVL.Wert));
  EXPECT_DOUBLE_EQ(w->GetNennleistungAusMassenstrom(), 0.0);
  w->m_Kennlinie.m_Satz[1].m_Wert[4].Wert = 5.0;
  w->m_Kennlinie.m_Satz[1].m_Wert[5].Wert = -1.0;
  EXPECT_TRUE(std::isfinite(w->GetKennlinienWert(1, 0, 0.01, 0.0)));  // reference flow 0
}

TEST_F(WaermeTest, InfoLinesOnlyForACompleteAppliance) {
  int pos = 0;
  std::string n, v, e;
  EXPECT_EQ(w->GetAnzeigeZeile(pos, n, v, e, 0, false), 0);  // not checked: nothing
  w->m_Status = 1;
  w->m_Hersteller.Text = "Orvalen";
  w->m_QnVL.Wert = 20.0;
  int zeilen = 0;
  std::vector<std::string> namen;
  while (w->GetAnzeigeZeile(pos, n, v, e, 0, false)) {
    ++zeilen;
    namen.push_back(n);
  }
  EXPECT_EQ(zeilen, 5);  // without a case record the lines end after line 4
  EXPECT_EQ(namen[0], "Orvalen");
  EXPECT_EQ(namen[3], "Qn");
  EXPECT_EQ(namen[4], "Tw");
}

}  // namespace
