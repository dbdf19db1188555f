// One case through the chain heat generator -> connecting piece -> chimney
// section, in flow direction and against it, checked against the hand
// calculation in fixtures/kette_handrechnung.py (EN 13384-1 equations).
#include <gtest/gtest.h>

#include <cmath>

#include "calc/physics/components/schorn.h"
#include "calc/physics/components/verb.h"
#include "testumgebung.h"

namespace {
using komponenten::test::Teil;
constexpr double kPi = 3.141592654;

void Abschnitt(CRohr& r, const AnlagenStruktur* aufbau, double laenge, double hoehe, double wand, double wdw,
               double rauh) {
  r.Aufbau = aufbau;
  r.QForm.Wert = 0;
  r.Dh.Wert = 0.13;
  r.Laenge.Wert = laenge;
  r.WirksameHoehe.Wert = hoehe;
  r.Wanddicke.Wert = wand;
  r.Waermewiderstand.Wert = wdw;
  r.Rauhigkeit.Wert = rauh;
  r.Bauweise.Wert = 5;
  r.BerechneGeometrie();
}
}  // namespace

TEST(RohrKette, OneCaseInAndAgainstFlowDirectionMatchesTheHandCalculation) {
  komponenten::test::Umgebung u;
  Teil waerme(modulklasse::CWaerme);
  CAbgasZustand& z = waerme.zustand;
  z.Massenstrom = 0.01;
  z.Abzweig.MitVerbrennung = 1;
  z.Brennstoffzeile = 0;
  z.Flaeche = kPi * 0.13 * 0.13 / 4;
  z.TLuft = 15.0;
  for (CGaswerte* w : {&z.Gas[0], &z.Gas[1]}) {
    w->t = 150.0;
    w->R = (1 + 0.0035 * 8.0) * 288.0;
    w->CO2 = 8.0;
    w->H2O = 10.0;
    w->FC0 = 6.3;
    w->FC1 = 0.0027;
    w->FC2 = -0.0000005;
    w->FC3 = 0.0042;
  }

  CVerb verb;
  Abschnitt(verb, &u.aufbau, 1.5, 0.5, 0.001, 0.05, 0.001);
  verb.Formstuecke.Eintrag[0].Art = 40;  // a fitting with a fixed coefficient
  verb.Formstuecke.Eintrag[0].Anzahl.Wert = 1;
  verb.Formstuecke.Eintrag[0].Zeta.Wert = 1.0;
  CSchorn schorn;
  Abschnitt(schorn, &u.aufbau, 8.0, 8.0, 0.05, 0.4, 0.0015);

  CModul* wurzel = nullptr;
  CModul::FuegeEin(wurzel, &schorn);
  CModul::FuegeEin(wurzel, &verb);
  CModul::FuegeEin(wurzel, &waerme);
  ASSERT_EQ(schorn.Zulauf, &verb);
  ASSERT_EQ(verb.Zulauf, &waerme);
  schorn.SummenAbgleich();
  g_Lastfall = 0;
  g_Fallindex = 0;

  CAbgasZustand* aus = schorn.BerechneKette();
  ASSERT_EQ(aus, &schorn.Zustand);
  ASSERT_EQ(verb.LetzterFall, 0);
  ASSERT_EQ(schorn.LetzterFall, 0);
  EXPECT_DOUBLE_EQ(verb.ZetaSumme.Wert, 1.0);
  EXPECT_DOUBLE_EQ(verb.AlphaAussen.Wert, 8.0);
  EXPECT_DOUBLE_EQ(verb.Umgebungstemperatur.Wert, 20.0);

  struct Soll {
    const CRohr& rohr;
    bool reiheA;
    double tm, to, k;
  } soll[] = {
      {verb, true, 140.7244, 131.9008, 2.55082},
      {schorn, true, 110.2854, 91.6508, 1.41635},
      {verb, false, 137.8067, 126.3707, 3.27237},
      {schorn, false, 96.1891, 72.0256, 2.12289},
  };
  for (const Soll& s : soll) {
    const CRechnen& r = *(s.reiheA ? s.rohr.ZustaendeA : s.rohr.ZustaendeB)[0];
    SCOPED_TRACE(std::string(s.rohr.KlassenName()) + (s.reiheA ? " A" : " B"));
    EXPECT_NEAR(r.TempMittel.Wert, s.tm, 0.01);
    EXPECT_NEAR(r.TempAustritt.Wert, s.to, 0.01);
    EXPECT_NEAR(r.Waermedurchgang.Wert, s.k, 0.001);
  }
  // The outlet state of the chimney section carries its exit temperatures.
  EXPECT_NEAR(aus->Gas[0].t, 91.6508, 0.01);
  EXPECT_NEAR(aus->Gas[1].t, 72.0256, 0.01);
  EXPECT_DOUBLE_EQ(aus->Flaeche, schorn.Flaeche.Wert);

  // Against the flow, series B: the pressure terms summed over the chain.
  CAbgasZustand kopf;
  kopf.Abzweig.Durchlauf = 0;
  kopf.RhoLuft = 97000.0 / (288.0 * (15.0 + 273.15));
  CAbgasZustand* t = schorn.Rechenlauf(&kopf, 0);
  ASSERT_NE(t, nullptr);
  const CRechnen& bv = *verb.ZustaendeB[0];
  const CRechnen& bs = *schorn.ZustaendeB[0];
  EXPECT_NEAR(bv.DruckReibung.Wert, 0.54397, 0.001);
  EXPECT_NEAR(bv.DruckGeschwindigkeit.Wert, -0.020468, 0.0005);
  EXPECT_NEAR(bv.DruckRuhe.Wert, 1.82276, 0.005);
  EXPECT_NEAR(bs.DruckReibung.Wert, 0.95453, 0.001);
  EXPECT_NEAR(bs.DruckRuhe.Wert, 22.11403, 0.005);
  // The connecting piece adds its resistance to the required pressure P1,
  // the chimney section its draught to the available pressure P2; the sum of
  // the losses covers the whole chain.
  const double p1 = 1.5 * 0.54397 - 0.020468 - 1.82276;
  const double p2 = 22.11403 - (1.5 * 0.95453 - 0.047075);
  EXPECT_NEAR(t->Druck.PErforderlich, p1, 0.01);
  EXPECT_NEAR(t->Druck.PVerfuegbar, p2, 0.01);
  EXPECT_NEAR(verb.Zustand.Druck.PVerluste, -21.75659, 0.01);
  EXPECT_NEAR(bs.Druck1, p1, 0.01);  // kept with the chimney's newest case
  EXPECT_NEAR(bs.Druck2, p2, 0.01);
}
