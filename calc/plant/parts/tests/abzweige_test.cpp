// The junction: merging two chains in flow direction, handing the state on
// to both chains against the flow, the air-temperature iteration, the plant
// text and the collected heat-generator value.
#include <gtest/gtest.h>

#include <functional>

#include "calc/plant/abgaszustand.h"
#include "calc/plant/parts/abzweige.h"
#include "calc/plant/parts/teile_umfeld.h"
#include "calc/plant/umfeld.h"

namespace {

// A chain as the junction sees it: one component with a fixed answer.
struct Kette : CModul {
  const ModulKlasse* klasse = &modulklasse::CModul;
  CAbgasZustand vorwaerts;              // its state in flow direction
  std::function<void(CAbgasZustand&)> rechne;  // recomputes it (air-temperature iteration)
  CAbgasZustand gesehen;                // the record its walk against the flow received
  CAbgasZustand antwort;
  double pErforderlich = 0.0;
  std::uint32_t erfuellt = 1;
  bool verbraucheZug = false;           // writes into the record it was handed
  int luftfuehrung = 0;
  double wert = 0.0;
  int modus = 0;
  std::string xml;

  const ModulKlasse* GetRuntimeClass() const override { return klasse; }
  CAbgasZustand* BerechneModul(CAbgasZustand*, int, int, CAbgasZustand*, int) override {
    if (rechne) rechne(vorwaerts);
    return &vorwaerts;
  }
  void SetzeFolgeFlaeche(double) override {}
  double GetFlaeche() override { return 0.0; }
  void SetzeLuftwert(double) override {}
  double GetLuftwert() override { return 0.0; }
  int GetEingabeStatus() override { return 1; }
  void SetzeKettensumme(double) override {}
  void AddiereKettensumme(double) override {}
  double GetKettensumme() override { return 0.0; }
  void ResetKettensumme() override {}
  int HatAbzweigFormstueck() override { return 0; }
  int GetLuftfuehrung() override { return luftfuehrung; }
  void GetLuftTemperaturen(int, int, double& ein, double& aus) override {
    ein = 10.0;
    aus = 40.0;
  }
  void GetFallKennwerte(double& m, double& a, double& l, double& ml, int) override {
    m = 0.02;
    a = 0.03;
    l = 4.0;
    ml = 0.015;
  }
  CAbgasZustand* Rechenlauf(CAbgasZustand* s, int) override {
    gesehen = *s;
    if (verbraucheZug) s->Druck.PVerfuegbar = -99.0;
    antwort = *s;
    antwort.Druck.PErforderlich = pErforderlich;
    antwort.Erfuellt = erfuellt;
    return &antwort;
  }
  void SammleErzeugerWert(double& w, int& m, int) override {
    w = wert;
    m = modus;
  }
  void SchreibeXml(std::string& text, int) override { text += xml; }
};

struct Mehrfach : zv::plant::PlantAbfrage {
  bool MehrfachBelegung() const override { return true; }
};

struct Dokument : zv::parts::TeileDokument {
  double t[2] = {0.0, 0.0};
  int gesetzt = 0;
  void SetzeVerbrennungslufttemperatur(bool erster, double wert) override {
    t[erster ? 0 : 1] = wert;
    ++gesetzt;
  }
};

CAbgasZustand Zustand(double m, double t, double co2, double fc0 = 0.4) {
  CAbgasZustand z;
  z.Massenstrom = m;
  z.Luftmassenstrom = m * 0.9;
  for (CGaswerte& g : z.Gas) {
    g.CO2 = co2;
    g.H2O = 8.0;
    g.R = 290.0;
    g.t = t;
    g.cp = 1050.0;
    g.FC0 = fc0;
    g.FC1 = 0.02;
    g.FC2 = 0.003;
    g.FC3 = 0.01;
    g.TVerbrennungsluft = 20.0;
  }
  return z;
}

struct JunctionTest : ::testing::Test {
  Mehrfach mehrfach;
  Dokument dok;
  Kette erste, zweite;
  CAbzweige abzweig;
  void SetUp() override {
    zv::plant::SetzeAbfrage(&mehrfach);
    zv::parts::SetzeTeileDokument(&dok);
    abzweig.Zulauf = &erste;
    abzweig.Zweig = &zweite;
  }
  void TearDown() override {
    zv::plant::SetzeAbfrage(nullptr);
    zv::parts::SetzeTeileDokument(nullptr);
  }
};

TEST_F(JunctionTest, EinzelbelegungReichtDieErsteKetteDurch) {
  zv::plant::SetzeAbfrage(nullptr);
  CAbgasZustand a = Zustand(0.02, 150.0, 9.0), b = Zustand(0.03, 100.0, 7.0);
  CAbgasZustand* r = abzweig.BerechneModul(&a, 1, 0, &b, 0);
  ASSERT_EQ(r, &abzweig.m_Zustand);
  EXPECT_DOUBLE_EQ(r->Massenstrom, 0.02);
  EXPECT_DOUBLE_EQ(r->Gas[1].t, 150.0);
  EXPECT_DOUBLE_EQ(r->Gas[1].CO2, 9.0);
}

TEST_F(JunctionTest, EineKetteOhneMassenstrom) {
  CAbgasZustand a = Zustand(0.0, 150.0, 9.0), b = Zustand(0.03, 100.0, 7.0);
  EXPECT_DOUBLE_EQ(abzweig.BerechneModul(&a, 1, 0, &b, 0)->Gas[1].t, 100.0);  // the second's state
  a = Zustand(0.02, 150.0, 9.0);
  b = Zustand(0.0, 100.0, 7.0);
  const CAbgasZustand* r = abzweig.BerechneModul(&a, 1, 0, &b, 0);
  EXPECT_DOUBLE_EQ(r->Gas[1].t, 150.0);  // the first's
  EXPECT_DOUBLE_EQ(r->Massenstrom, 0.02);
}

TEST_F(JunctionTest, GleicheZustaendeBleibenGleich) {
  CAbgasZustand a = Zustand(0.02, 150.0, 9.0), b = Zustand(0.02, 150.0, 9.0);
  const CAbgasZustand* r = abzweig.BerechneModul(&a, 1, 0, &b, 0);
  EXPECT_DOUBLE_EQ(r->Massenstrom, 0.04);
  EXPECT_DOUBLE_EQ(r->Luftmassenstrom, 0.036);
  EXPECT_EQ(r->Abzweig.MitVerbrennung, 1u);
  const CGaswerte& g = r->Gas[1];
  EXPECT_NEAR(g.CO2, 9.0, 1e-12);
  EXPECT_NEAR(g.H2O, 8.0, 1e-12);
  EXPECT_NEAR(g.R, 290.0, 1e-12);
  EXPECT_NEAR(g.t, 150.0, 1e-12);
  EXPECT_NEAR(g.FC0, 0.4, 1e-12);
  EXPECT_NEAR(g.FC3, 0.01, 1e-12);
  EXPECT_DOUBLE_EQ(g.MStrom, 0.04);  // MStrom 0 counts as the record's mass flow
  EXPECT_DOUBLE_EQ(r->Gas[0].MStrom, 0.04);
}

TEST_F(JunctionTest, MischungNachMassenstromUndWaermekapazitaet) {
  CAbgasZustand a = Zustand(0.01, 100.0, 10.0, 0.2), b = Zustand(0.03, 200.0, 6.0, 0.6);
  b.Gas[1].cp = 1200.0;
  const CGaswerte& g = abzweig.BerechneModul(&a, 1, 0, &b, 0)->Gas[1];
  EXPECT_NEAR(g.t, (200.0 * 1200.0 * 0.03 + 100.0 * 1050.0 * 0.01) / (1200.0 * 0.03 + 1050.0 * 0.01), 1e-9);
  EXPECT_NEAR(g.CO2, (6.0 * 0.03 + 10.0 * 0.01) / 0.04, 1e-9);  // equal R and H2O: by mass flow
  EXPECT_DOUBLE_EQ(g.cp, 1050.0);  // the first chain's
  // Coefficient x CO2 is the weighted mean of coefficient x CO2.
  const double gA = 0.03 / (1.0 + 0.01 * 6.0), gB = 0.01 / (1.0 + 0.01 * 10.0);
  EXPECT_NEAR(g.FC0 * g.CO2, (6.0 * 0.6 * gA + 10.0 * 0.2 * gB) / (gA + gB), 1e-12);
  // The other pass element keeps the first chain's gas values.
  EXPECT_DOUBLE_EQ(abzweig.m_Zustand.Gas[0].t, 100.0);
}

TEST_F(JunctionTest, LuftOhneCO2BehaeltDieKoeffizientenDerErstenKette) {
  CAbgasZustand a = Zustand(0.02, 20.0, 0.0, 0.25), b = Zustand(0.02, 20.0, 0.0, 0.75);
  const CGaswerte& g = abzweig.BerechneModul(&a, 1, 0, &b, 0)->Gas[1];
  EXPECT_DOUBLE_EQ(g.CO2, 0.0);
  EXPECT_DOUBLE_EQ(g.FC0, 0.25);
}

TEST_F(JunctionTest, VerbrennungslufttemperaturNachDerErstenKomponente) {
  CAbgasZustand a = Zustand(0.02, 150.0, 9.0), b = Zustand(0.02, 150.0, 9.0);
  a.Gas[1].TVerbrennungsluft = 5.0;
  b.Gas[1].TVerbrennungsluft = 25.0;
  EXPECT_DOUBLE_EQ(abzweig.BerechneModul(&a, 1, 0, &b, 0)->Gas[0].TVerbrennungsluft, 5.0);
  erste.klasse = &modulklasse::CWaerme;
  EXPECT_DOUBLE_EQ(abzweig.BerechneModul(&a, 1, 0, &b, 0)->Gas[1].TVerbrennungsluft, 25.0);
}

TEST_F(JunctionTest, LufttemperaturIterationImRingspalt) {
  // The first chain's air temperature follows the value the document holds.
  erste.luftfuehrung = 3;
  erste.vorwaerts = Zustand(0.02, 150.0, 9.0);
  erste.rechne = [this](CAbgasZustand& z) { z.Gas[1].TVerbrennungsluft = 0.5 * dok.t[1] + 10.0; };
  CAbgasZustand a = Zustand(0.02, 150.0, 9.0), b = Zustand(0.02, 150.0, 9.0);
  b.Gas[1].TVerbrennungsluft = 30.0;
  const CAbgasZustand* r = abzweig.BerechneModul(&a, 1, 0, &b, 0);
  EXPECT_DOUBLE_EQ(r->Gas[1].TVerbrennungsluft, 30.0);
  EXPECT_NEAR(erste.vorwaerts.Gas[1].TVerbrennungsluft, 30.0, 0.1);
  EXPECT_LE(abzweig.m_Iterationen, 250);

  // A chain that never reaches the target stops after 250 rounds.
  erste.rechne = [](CAbgasZustand& z) { z.Gas[1].TVerbrennungsluft = -500.0; };
  abzweig.BerechneModul(&a, 1, 0, &b, 0);
  EXPECT_EQ(abzweig.m_Iterationen, 250);
}

TEST_F(JunctionTest, SchrittGegenDieStroemung) {
  CAbgasZustand ein;
  ein.Druck.PVerfuegbar = 12.0;
  ein.Druck.PErforderlich = 3.0;
  ein.Druck.PLuftLauf = 2.0;
  ein.Abzweig.WZweig = 4.5;
  ein.Abzweig.RhoZweig = 0.9;
  ein.Erfuellt = 1;
  erste.verbraucheZug = true;
  erste.pErforderlich = 7.5;
  zweite.erfuellt = 0;
  CAbgasZustand* s = abzweig.Rechenlauf(&ein, 0);
  ASSERT_EQ(s, &abzweig.m_Zustand);
  // Each chain starts its own sums.
  EXPECT_DOUBLE_EQ(erste.gesehen.Druck.PErforderlich, 0.0);
  EXPECT_DOUBLE_EQ(erste.gesehen.Druck.PLuftLauf, 0.0);
  EXPECT_EQ(erste.gesehen.Abzweig.Durchgang, 2u);
  EXPECT_EQ(zweite.gesehen.Abzweig.Durchgang, 1u);
  EXPECT_DOUBLE_EQ(erste.gesehen.Abzweig.MassenstromZweig, 0.02);
  EXPECT_DOUBLE_EQ(erste.gesehen.Abzweig.FlaecheZweig, 0.03);
  EXPECT_DOUBLE_EQ(erste.gesehen.Abzweig.LuftWerte[4], 4.0);
  EXPECT_DOUBLE_EQ(erste.gesehen.Abzweig.LuftWerte[6], 0.015);
  // The second chain starts with the draught that reached the junction.
  EXPECT_DOUBLE_EQ(zweite.gesehen.Druck.PVerfuegbar, 12.0);
  EXPECT_DOUBLE_EQ(zweite.gesehen.Abzweig.WZweig, 4.5);
  EXPECT_DOUBLE_EQ(s->Druck.PErforderlich, 7.5);
  EXPECT_EQ(s->Erfuellt, 0u);
  EXPECT_EQ(s->Abzweig.Durchgang, 1u);
}

TEST_F(JunctionTest, PlantextUndErzeugerwert) {
  erste.xml = "<A/>";
  zweite.xml = "<B/>";
  std::string t;
  abzweig.SchreibeXml(t, 1);
  EXPECT_EQ(t, "<A/></ABSCHNITT><B/>");
  zweite.klasse = &modulklasse::CVerb;
  t.clear();
  abzweig.SchreibeXml(t, 1);
  EXPECT_EQ(t, "<A/><B/>");

  erste.wert = 2.0;
  erste.modus = 1;
  zweite.wert = 3.0;
  zweite.modus = 1;
  double w = 0.0;
  int m = 0;
  abzweig.SammleErzeugerWert(w, m, 0);
  EXPECT_DOUBLE_EQ(w, 2.0);
  EXPECT_EQ(m, 1);
  zweite.modus = 2;
  abzweig.SammleErzeugerWert(w, m, 0);
  EXPECT_DOUBLE_EQ(w, 5.0);
  EXPECT_EQ(m, -1);
  EXPECT_FALSE(abzweig.IstAbzweigVerb());
  EXPECT_EQ(abzweig.GetModulTyp(), MODUL_ABZWEIGE);
}

}  // namespace
