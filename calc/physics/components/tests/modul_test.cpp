// The component tree: insertion, kind codes, finders, the walks, chain
// sums, the value iteration, the shape geometry and the output rows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "calc/physics/components/modul.h"
#include "testumgebung.h"

using komponenten::test::Teil;
namespace mk = modulklasse;

TEST(ModulBaum, JunctionChainIsFilledUntilAHeatGeneratorThenTheSecondChain) {
  Teil kopf(mk::CSKopf), abzweig(mk::CAbzweige), verb(mk::CVerb), waerme(mk::CWaerme), schorn(mk::CSchorn);
  CModul* wurzel = nullptr;
  CModul::FuegeEin(wurzel, &kopf);
  CModul::FuegeEin(wurzel, &abzweig);
  CModul::FuegeEin(wurzel, &verb);
  EXPECT_EQ(abzweig.Bedient, 0);  // a connecting piece does not complete the chain
  CModul::FuegeEin(wurzel, &waerme);
  EXPECT_EQ(abzweig.Bedient, 1);
  CModul::FuegeEin(wurzel, &schorn);
  EXPECT_EQ(wurzel, &kopf);
  EXPECT_EQ(kopf.Zulauf, &abzweig);
  EXPECT_EQ(abzweig.Zulauf, &verb);
  EXPECT_EQ(verb.Zulauf, &waerme);
  EXPECT_EQ(abzweig.Zweig, &schorn);

  kopf.UeberbrueckeAbzweige();
  EXPECT_EQ(kopf.Zulauf, &verb);
  EXPECT_EQ(kopf.Zweig, &schorn);

  kopf.LoeseVerkettung();
  EXPECT_EQ(kopf.Zulauf, nullptr);
  EXPECT_EQ(kopf.Zweig, nullptr);
  EXPECT_EQ(verb.Zulauf, nullptr);
}


// The inserter that resumes its walk builds the very tree that inserting
// each component from the root builds, for the shapes the document builds:
// plain chains, a junction per heat generator, nested junctions, a
// secondary-air device behind a junction, and a junction that the caller
// marks served itself after hanging a branch in.
TEST(ModulBaum, TheResumingInserterBuildsTheSameTree) {
  using K = const ModulKlasse*;
  const std::vector<std::vector<K>> folgen = {
      {&mk::CSKopf, &mk::CSchorn, &mk::CSchorn, &mk::CVerb, &mk::CWaerme},
      {&mk::CSKopf, &mk::CSchorn, &mk::CAbzweige, &mk::CVerb, &mk::CWaerme, &mk::CAbzweige, &mk::CVerb,
       &mk::CWaerme, &mk::CAbzweige, &mk::CWaerme},
      {&mk::CSKopf, &mk::CAbzweige, &mk::CAbzweige, &mk::CVerb, &mk::CWaerme, &mk::CVerb, &mk::CWaerme,
       &mk::CSchorn},
      {&mk::CSKopf, &mk::CSchorn, &mk::CAbzweige, &mk::CNebenLuft, &mk::CVerb, &mk::CWaerme},
      {&mk::CAbzweige, &mk::CVerb, &mk::CVerb, &mk::CAbzweige, &mk::CWaerme, &mk::CWaerme},
  };
  for (std::size_t f = 0; f < folgen.size(); ++f) {
    SCOPED_TRACE(f);
    const auto& folge = folgen[f];
    std::vector<std::unique_ptr<Teil>> a, b;
    for (K k : folge) {
      a.push_back(std::make_unique<Teil>(*k));
      b.push_back(std::make_unique<Teil>(*k));
    }
    CModul* wurzelA = nullptr;
    CModul* wurzelB = nullptr;
    CModul::Einfueger einfuegen(wurzelB);
    for (std::size_t i = 0; i < folge.size(); ++i) {
      CModul::FuegeEin(wurzelA, a[i].get());
      einfuegen(b[i].get());
    }
    const auto index = [](const std::vector<std::unique_ptr<Teil>>& v, const CModul* m) {
      for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == m) return static_cast<int>(i);
      return -1;
    };
    EXPECT_EQ(index(a, wurzelA), index(b, wurzelB));
    for (std::size_t i = 0; i < folge.size(); ++i) {
      EXPECT_EQ(index(a, a[i]->Zulauf), index(b, b[i]->Zulauf)) << i;
      EXPECT_EQ(index(a, a[i]->Zweig), index(b, b[i]->Zweig)) << i;
      EXPECT_EQ(a[i]->Bedient, b[i]->Bedient) << i;
    }
  }

  // A junction hung in with its branch built apart and then marked served,
  // as the occupancies of a multiple occupancy are.
  Teil kopf(mk::CSKopf), schorn1(mk::CSchorn), belegung(mk::CAbzweige), verb(mk::CVerb), waerme(mk::CWaerme),
      schorn2(mk::CSchorn);
  CModul* wurzel = nullptr;
  CModul::Einfueger einfuegen(wurzel);
  einfuegen(&kopf);
  einfuegen(&schorn1);
  einfuegen(&belegung);
  CModul* zweig = nullptr;
  CModul::Einfueger anZweig(zweig);
  anZweig(&verb);
  anZweig(&waerme);
  belegung.Zulauf = zweig;
  belegung.Bedient = 1;
  einfuegen(&schorn2);
  EXPECT_EQ(schorn1.Zulauf, &belegung);
  EXPECT_EQ(belegung.Zulauf, &verb);
  EXPECT_EQ(verb.Zulauf, &waerme);
  EXPECT_EQ(belegung.Zweig, &schorn2);
}

TEST(ModulBaum, KindCodesFollowTheClassAndItsBases) {
  struct Fall {
    const ModulKlasse& klasse;
    int typ;
  } faelle[] = {{mk::CAbzweige, 1}, {mk::CWaerme, 2},     {mk::CNebenLuft, 3}, {mk::CAbgasAbluft, 3},
                {mk::CSchorn, 4},   {mk::CVerb, 5},       {mk::CSKopf, 7},     {mk::CWTauscher, 8},
                {mk::CSauger, 10},  {mk::CHosenSt, -1},   {mk::CUeberStroem, -1}, {mk::CRohr, -1}};
  for (const Fall& f : faelle) {
    Teil t(f.klasse);
    EXPECT_EQ(t.GetModulTyp(), f.typ) << f.klasse.Name;
  }
}

TEST(ModulBaum, FindersAcceptOnlyTheirKindsAndWildcards) {
  Teil schorn(mk::CSchorn), verb(mk::CVerb);
  schorn.SetzeZulauf(&verb);
  verb.Belegung = 2;
  verb.Position = 3;
  EXPECT_EQ(schorn.GetZulauf(5, -1, -1), &verb);
  EXPECT_EQ(schorn.GetZulauf(5, 2, 3), &verb);
  EXPECT_EQ(schorn.GetZulauf(5, 1, -1), nullptr);
  EXPECT_EQ(schorn.GetZulauf(3, -1, -1), nullptr);
  EXPECT_EQ(schorn.GetZweig(5, -1, -1), nullptr);
  EXPECT_EQ(schorn.SucheModul(5, 2, 3), &verb);
  EXPECT_EQ(schorn.SucheModul(5, -1, -1), nullptr);  // the search takes no wildcard
}

TEST(ModulBaum, FlowWalkMixesSecondaryAirIntoTheStateOfTheSecondChain) {
  komponenten::test::Umgebung umgebung;
  std::vector<std::string> folge;
  Teil schorn(mk::CSchorn, &folge, "schorn"), neben(mk::CNebenLuft, &folge, "neben"),
      waerme(mk::CWaerme, &folge, "waerme");
  schorn.Zulauf = &neben;
  schorn.Zweig = &waerme;
  schorn.flaeche = 0.05;
  CAbgasZustand* r = schorn.BerechneKette();
  EXPECT_EQ(r, &schorn.zustand);
  EXPECT_EQ(folge, (std::vector<std::string>{"waerme", "neben", "schorn"}));
  EXPECT_EQ(neben.eingang, &waerme.zustand);
  EXPECT_EQ(schorn.eingang, &neben.zustand);
  EXPECT_DOUBLE_EQ(neben.folgeFlaeche, 0.05);
  EXPECT_DOUBLE_EQ(waerme.folgeFlaeche, 0.05);
}

TEST(ModulBaum, PumpingWalkHandsBothChainsAndPumpsOncePerComponent) {
  komponenten::test::Umgebung umgebung;
  struct Zaehler : MeldungsPumpe {
    int n = 0;
    void PumpeEineMeldung() override { ++n; }
  } pumpe;
  SetzeMeldungsPumpe(&pumpe);
  Teil oben(mk::CSchorn), zulauf(mk::CVerb), zweig(mk::CVerb);
  oben.Zulauf = &zulauf;
  oben.Zweig = &zweig;
  oben.BerechneKetteMitMeldungen(1);
  SetzeMeldungsPumpe(nullptr);
  EXPECT_EQ(pumpe.n, 3);
  EXPECT_EQ(oben.eingang, &zulauf.zustand);
  EXPECT_EQ(oben.zweigEingang, &zweig.zustand);
}

TEST(ModulBaum, WalkAgainstFlowCombinesFlagsAndPressures) {
  komponenten::test::Umgebung umgebung;
  Teil oben(mk::CSKopf), zulauf(mk::CVerb), zweig(mk::CVerb);
  oben.Zulauf = &zulauf;
  oben.Zweig = &zweig;
  oben.druck = 1.0;
  oben.term = 1.0;
  zulauf.druck = 2.0;
  zulauf.term = 5.0;
  zweig.druck = 4.0;
  zweig.term = 7.0;
  zweig.erfuellt = 0;
  CAbgasZustand start;
  CAbgasZustand* t = oben.Rechenlauf(&start, 0);
  EXPECT_EQ(t, &oben.zustand);
  EXPECT_EQ(t->Erfuellt, 0);
  EXPECT_DOUBLE_EQ(t->Druck.PErforderlich, 7.0);   // the chain walked last, from the first one's 1 + 2: + 4
  EXPECT_DOUBLE_EQ(t->Druck.PLuft, 12.0);  // upstream's 5 taken, second's 7 added

  // A component without a state hands back a copy of the incoming state.
  Teil leer(mk::CVerb);
  leer.schritt = false;
  start.Druck.PErforderlich = 9.0;
  CAbgasZustand* kopie = leer.Rechenlauf(&start, 0);
  ASSERT_NE(kopie, nullptr);
  EXPECT_NE(kopie, &start);
  EXPECT_DOUBLE_EQ(kopie->Druck.PErforderlich, 9.0);
}

TEST(ModulBaum, ChainSumsCoverRunsOfOneClass) {
  Teil oben(mk::CSchorn), unten(mk::CSchorn), verb(mk::CVerb), ganzUnten(mk::CSchorn);
  oben.Zulauf = &unten;
  unten.Zulauf = &verb;
  verb.Zulauf = &ganzUnten;
  oben.eigen = 3;
  unten.eigen = 4;
  verb.eigen = 1;
  ganzUnten.eigen = 2;
  oben.SummenAbgleich();
  EXPECT_DOUBLE_EQ(oben.summe, 7);
  EXPECT_DOUBLE_EQ(unten.summe, 7);
  EXPECT_DOUBLE_EQ(verb.summe, 1);  // a connecting piece breaks the run
  EXPECT_DOUBLE_EQ(ganzUnten.summe, 2);
}

TEST(ModulBaum, TeeMarkGoesToTheUpstreamNeighbour) {
  Teil oben(mk::CSchorn), unten(mk::CVerb);
  oben.Zulauf = &unten;
  oben.tee = 1;
  oben.VerteileAbzweigMerkmal(0);
  EXPECT_EQ(oben.AbzweigMerkmal, 0);
  EXPECT_EQ(unten.AbzweigMerkmal, 1);
}

TEST(ModulBaum, DiameterProposalFromTheConnectionAreas) {
  Teil kopf(mk::CSKopf), abzweig(mk::CAbzweige), v1(mk::CVerb), v2(mk::CVerb), w1(mk::CWaerme), w2(mk::CWaerme);
  kopf.Zulauf = &abzweig;
  abzweig.Zulauf = &v1;
  abzweig.Zweig = &v2;
  v1.Zulauf = &w1;
  v2.Zulauf = &w2;
  v1.anschluss = v2.anschluss = 0.01;
  double d = 0;
  kopf.VorschlagDurchmesser(&d);
  EXPECT_DOUBLE_EQ(d, 0.143);
}

TEST(ModulBaum, CollectingSkipsJunctionsAndRepeatsOfAGroup) {
  Teil kopf(mk::CSKopf), abzweig(mk::CAbzweige), a(mk::CSchorn), b(mk::CSchorn), c(mk::CVerb);
  kopf.Zulauf = &abzweig;
  abzweig.Zulauf = &a;
  abzweig.Zweig = &b;
  a.Zulauf = &c;
  a.Gruppe = b.Gruppe = c.Gruppe = 5;
  std::vector<CModul*> liste;
  kopf.SammleModule(liste);
  EXPECT_EQ(liste, (std::vector<CModul*>{&b, &c, &kopf}));
}

TEST(ModulBaum, SketchItemsNeedTheLibrary) {
  Teil oben(mk::CSchorn), unten(mk::CVerb);
  oben.Zulauf = &unten;
  EXPECT_EQ(oben.SkizzeAufbauen(), 0);
  static std::vector<std::string> aufrufe;
  aufrufe.clear();
  SetzeSkizzenBibliothek([](const char* k, int, int, int typ, std::intptr_t zweig, std::intptr_t zulauf) -> std::intptr_t {
    aufrufe.push_back(std::string(k) + "," + std::to_string(typ) + "," + std::to_string(zweig) + "," +
                      std::to_string(zulauf));
    return static_cast<std::intptr_t>(aufrufe.size());
  });
  EXPECT_EQ(oben.SkizzeAufbauen(), 2);
  SetzeSkizzenBibliothek(nullptr);
  EXPECT_EQ(aufrufe, (std::vector<std::string>{"CVerb,-1,0,0", "CSchorn,-1,0,1"}));
}

TEST(ModulIteration, StepsSecantsAndLimits) {
  Teil m(mk::CRohr);
  bool abgebrochen = true;
  double x = 100, xp = 0, dp = 0, g = 0.1;
  int n = 0;
  // First step: fixed step against the sign of the residual.
  EXPECT_TRUE(m.IterationsSchritt(abgebrochen, 5.0, x, xp, dp, true, n, 10.0, g, false));
  EXPECT_FALSE(abgebrochen);
  EXPECT_DOUBLE_EQ(x, 90.0);
  EXPECT_DOUBLE_EQ(xp, 100.0);
  EXPECT_EQ(n, 1);
  // Converged.
  EXPECT_FALSE(m.IterationsSchritt(abgebrochen, 0.05, x, xp, dp, true, n, 10.0, g, false));

  // After 25 trials the best value comes back with a tolerance 0.01 above its residual.
  Teil b(mk::CRohr);
  x = 10;
  n = 0;
  g = 0.0;
  for (int i = 0; i < 25; ++i) {
    const double d = i == 7 ? 0.5 : 3.0 + i;
    b.IterationsSchritt(abgebrochen, d, x, xp, dp, true, n, 1.0, g, false);
    if (n == 0) n = 1;  // keep the history growing
  }
  const double best = b.BesterWert;
  EXPECT_TRUE(b.IterationsSchritt(abgebrochen, 99.0, x, xp, dp, true, n, 1.0, g, false));
  EXPECT_DOUBLE_EQ(x, best);
  EXPECT_DOUBLE_EQ(g, 0.51);
  EXPECT_EQ(n, 0);

  // 250 steps: aborted.
  Teil c(mk::CRohr);
  x = 10;
  n = 0;
  c.IterationsSchritt(abgebrochen, 1.0, x, xp, dp, true, n, 1.0, g, false);
  n = 250;
  c.Iterationen.resize(1);
  EXPECT_FALSE(c.IterationsSchritt(abgebrochen, 2.0, x, xp, dp, true, n, 1.0, g = 0.0, false));
  EXPECT_TRUE(abgebrochen);

  // An invalid trial is only scaled.
  Teil u(mk::CRohr);
  x = 2000;
  n = 3;
  dp = 7.0;
  u.Iterationen.resize(1);
  EXPECT_TRUE(u.IterationsSchritt(abgebrochen, 1.0, x, xp, dp, false, n, 1.0, g, false));
  EXPECT_DOUBLE_EQ(x, 0.0);  // above 1000 after scaling
  EXPECT_EQ(n, 0);
}

TEST(ModulIteration, SecantDamping) {
  // Slope 750: halved step with damping; negative slopes undamped.
  EXPECT_DOUBLE_EQ(SekantenSchritt(750.0, 1.0, 0.0, 0.0, false), 0.0);
  EXPECT_DOUBLE_EQ(SekantenSchritt(750.0, 1.0, 0.0, 0.0, true), 0.5);
  EXPECT_DOUBLE_EQ(SekantenSchritt(1500.0, 1.0, 0.0, 0.0, true), 0.7);
  EXPECT_DOUBLE_EQ(SekantenSchritt(-750.0, 1.0, 0.0, 0.0, true), 0.0);
}

TEST(ModulQuerschnitt, GeometryByShape) {
  double a = 0, u = 0, dh = 0, ua = 0, dha = 0;
  BerechneQuerschnitt(0, 0.2, 0.3, 0.01, 2, &a, &u, &dh, &ua, &dha);
  EXPECT_NEAR(a, 0.06, 1e-12);
  EXPECT_NEAR(u, 1.0, 1e-12);
  EXPECT_NEAR(dh, 0.24, 1e-12);
  EXPECT_NEAR(ua, 1.08, 1e-12);
  EXPECT_NEAR(dha, 4 * 0.22 * 0.32 / 1.08, 1e-12);
  BerechneQuerschnitt(0.2, 0, 0, 0.01, 0, &a, &u, &dh, &ua, &dha);
  EXPECT_NEAR(a, 3.141592654 * 0.01, 1e-12);
  EXPECT_NEAR(dha, 0.22, 1e-12);
  // A rectangle with a side of 0 and unknown shapes write nothing.
  a = -1;
  BerechneQuerschnitt(0, 0.2, 0, 0.01, 2, &a, &u, &dh, &ua, &dha);
  BerechneQuerschnitt(0.2, 0.2, 0.2, 0.01, 4, &a, &u, &dh, &ua, &dha);
  EXPECT_EQ(a, -1);
  EXPECT_STREQ(GetQFormText(3), "OVAL");
  EXPECT_STREQ(GetQFormText(7), "OVAL");
  EXPECT_STREQ(GetQFormText(0), "RUND");
}

TEST(ModulAusgabe, RowsAndValuesAndTheFailureText) {
  CAusgabeListe liste;
  CAusgabeZeile* z = NeueAusgabeZeile(liste, 3, 1, 12, 2);
  EXPECT_EQ(z->Nummer, "03.1.12");
  EXPECT_EQ(z->Art, 2);
  int zaehler = 0;
  for (int i = 0; i < 6; ++i) SetzeAusgabeWert(zaehler, z, 1.0 / 3 + i);
  EXPECT_EQ(zaehler, 6);
  EXPECT_EQ(z->Wert[0], "0.3333");
  EXPECT_EQ(z->Wert[4], "4.3333");
  EXPECT_EQ(WaehleKoeffizientenSpalte(true, 50, 60), 2);
  EXPECT_EQ(WaehleKoeffizientenSpalte(false, 50, 60), 1);

  Teil t(mk::CSchorn);
  t.Belegung = 2;
  t.Position = 1;
  const CCalcExeption e = RechenFehler(t);
  EXPECT_EQ(e.Modul, "CSchorn(2.1)");
  EXPECT_EQ(e.Nummer, 0);
}
