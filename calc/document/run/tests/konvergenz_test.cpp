// Convergence of the multiple-occupancy states: a plant with a solution
// meets its tolerance in every state; an appliance out of operation that is
// short of draught even at its smallest flow fails its state with a message
// naming it; a plant without a solution says so and leaves its results
// invalid; and the demo's three-boiler plant keeps its numbers.
#include <cmath>
#include <string>

#include "calc/physics/rechnen.h"
#include "calc/physics/stoff.h"
#include "calc/physics/umgebung.h"
#include "calc/physics/zeta.h"
#include "calc/results/ergebnis.h"
#include "lauf_umfeld.h"
#include "platform/text/string_table.h"

namespace {
using lauf_test::BaueMehrfach;
using lauf_test::LaufTest;

bool Enthaelt(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }

// The demo's multiple-occupancy plant as scripts/zvdemo builds it: the
// example plant with an insulated chimney of 250 mm carried 6 m above the
// top storey's inlet.
void BaueDemoanlage(CZorvaneDoc& doc) {
  BaueMehrfach(doc);
  for (auto& s : doc.SchornListe) {
    s->Waermewiderstand.Wert = 0.4;
    s->Dh.Wert = 0.25;
    s->BerechneGeometrie();
  }
  CSchorn& oben = *doc.SchornListe.back();
  oben.Laenge.Wert = 6.0;
  oben.WirksameHoehe.Wert = 6.0;
}

// Every state of both plants ends its loops by their end test: no state is
// reported failed, and every record of every computed cell met its
// tolerance within the bound (a record at its bound is no result).
TEST_F(LaufTest, AnlageMitLoesungKonvergiertInJedemZustand) {
  for (bool demo : {false, true}) {
    SCOPED_TRACE(demo ? "Demoanlage" : "Beispielanlage");
    CZorvaneDoc doc;
    if (demo) {
      BaueDemoanlage(doc);
    } else {
      BaueMehrfach(doc);
    }
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    EXPECT_EQ(lauf.LetzterFehler, 0);
    EXPECT_TRUE(lauf.Fehlzustaende.empty());
    EXPECT_GT(lauf.AeussereRunden, 0);
    const CErgebnis_MF& e = *doc.SKopf.ErgebnisMF;
    for (int z : {ZUSTAND_A, ZUSTAND_C, ZUSTAND_E})
      for (const auto& w : doc.WaermeListe) {
        const CFstErgebnis& c = e.Zustand[z].At(w->Belegung - 1, w->Position - 1);
        if (c.Wert[0] >= 0.0) {
          EXPECT_EQ(c.Berechnet, 1) << z << " " << w->Belegung;
        }
      }
    for (const auto& w : doc.WaermeListe)
      for (const auto& f : w->m_FaelleA) {
        EXPECT_EQ(f->WrzInt3, 0);
        EXPECT_LT(f->WrzInt2, doc.MaxIteration);
      }
  }
}

// With a top chimney section of only 1 m, the top boiler, out of
// operation while the first one runs alone, gets less draught at its inlet
// than its room's air-side loss even at zero flow: no balance with a flow
// into the chimney exists. It is held at its smallest flow, the loop ends,
// and the state fails with a message that names the boiler and the reason.
TEST_F(LaufTest, RuhendeFeuerstaetteOhneZugScheitertMitMeldung) {
  CZorvaneDoc doc;
  BaueMehrfach(doc);
  CSchorn& oben = *doc.SchornListe.back();
  oben.Laenge.Wert = oben.WirksameHoehe.Wert = 1.0;
  oben.BerechneGeometrie();
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  EXPECT_EQ(doc.ErgebnisGueltig, 0);
  EXPECT_EQ(lauf.LetzterFehler, zv::run::KEINE_LOESUNG);
  ASSERT_FALSE(lauf.Fehlzustaende.empty());
  const std::string& f = lauf.Fehlzustaende.front();
  EXPECT_EQ(f.rfind("Druckbedingung : Wrz.: 1.1 Volllast: Feuerstätte 3.1 außer Betrieb: Der Zug an ihrem "
                    "Abgasstutzen (",
                    0),
            0u)
      << f;
  EXPECT_TRUE(Enthaelt(f, "reicht auch ohne Abgasstrom nicht")) << f;
  // Held, not iterated to the bound: in the case of "1.1 alone" the top
  // boiler ended at its smallest flow, its record marked, and the whole run
  // took a few dozen rounds.
  const CWaerme* oben3 = nullptr;
  for (const auto& w : doc.WaermeListe)
    if (w->Belegung == 3) oben3 = w.get();
  ASSERT_NE(oben3, nullptr);
  int slot = -1;
  for (std::size_t k = 0; k < oben3->m_FaelleA.size(); ++k)
    if (oben3->m_FaelleA[k]->WrzInt3 != 0) slot = static_cast<int>(k);
  ASSERT_GE(slot, 0);
  EXPECT_LE(oben3->m_FaelleA[static_cast<std::size_t>(slot)]->Massenstrom, CWaerme::kKleinsterStrom);
  EXPECT_FALSE(lauf.AlleStufenFrei(slot, 0));
  EXPECT_TRUE(lauf.AlleStufenFrei(doc.SKopf.Zustandsindex[ZUSTAND_A], 0));
  EXPECT_LT(lauf.AeussereRunden, 100);
  // One message: the text of a calculation without solution, then the
  // failed states.
  ASSERT_EQ(Meldungen().size(), 1u);
  EXPECT_EQ(Meldungen().back().rfind(zv::text::loadString(10876), 0), 0u);
  EXPECT_TRUE(Enthaelt(Meldungen().back(), f));
  // The running boiler's cell of that state is no result: another
  // appliance of its case did not find its balance.
  const CErgebnis_MF& e = *doc.SKopf.ErgebnisMF;
  EXPECT_EQ(e.Zustand[ZUSTAND_C].At(0, 0).Berechnet, 0);
}

// Without curves the boilers' flue gas would leave at 0 °C: no state has a
// solution. The run says so, names the states, and the results stay
// invalid; the plant calculates again once it is mended.
TEST_F(LaufTest, AnlageOhneLoesungMeldetEsUndLaesstDieErgebnisseUngueltig) {
  CZorvaneDoc doc;
  BaueMehrfach(doc);
  for (auto& w : doc.WaermeListe) w->m_Kennlinie = CWRZKennlinie();
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  EXPECT_EQ(doc.ErgebnisGueltig, 0);
  EXPECT_FALSE(lauf.ErgebnisseVorhanden);
  EXPECT_EQ(lauf.LetzterFehler, zv::run::KEINE_LOESUNG);
  ASSERT_FALSE(lauf.Fehlzustaende.empty());
  EXPECT_EQ(lauf.Fehlzustaende.front().rfind(zv::text::loadString(10067) + ": ", 0), 0u);
  ASSERT_FALSE(Meldungen().empty());
  EXPECT_EQ(Meldungen().back().rfind(zv::text::loadString(10876), 0), 0u);

  for (auto& w : doc.WaermeListe) zv::run::SetzeOelkesselKennlinien(*w);
  doc.SetModifiedFlag(1);
  lauf.OnBerechnen();
  EXPECT_EQ(doc.ErgebnisGueltig, 1);
  EXPECT_TRUE(lauf.Fehlzustaende.empty());
}

// The demo's plant converges in every state and keeps these numbers:
// carried flow, draught at the outlet, needed draught and room pressure of
// all boilers at full load (A) and of each alone (C), and the sections'
// inner-wall temperature of the temperature condition. They were taken
// when the section formulas learnt that the plant has multiple occupancy:
// since then the tees' loss is the junction formulas' alone (before, the
// single-occupancy tee coefficient was added on top, about 0.4 Pa less
// draught at the top boiler) and the inner heat transfer does not fall
// below 4 W/(m²K), which warms the inner wall by 1 to 7 K.
TEST_F(LaufTest, DemoanlageBehaeltIhreErgebnisse) {
  CZorvaneDoc doc;
  BaueDemoanlage(doc);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  const CErgebnis_MF& e = *doc.SKopf.ErgebnisMF;
  struct Zelle {
    int zustand, belegung;
    double m, pz, bedarf, pb;
  } zellen[] = {
      {ZUSTAND_A, 0, 0.0196944893, 32.990713, 27.8564283, 6.25845882},
      {ZUSTAND_A, 1, 0.0160928909, 23.8480612, 18.5996221, 6.25845882},
      {ZUSTAND_A, 2, 0.0119224862, 15.4779511, 10.2086813, 6.25845882},
      {ZUSTAND_C, 0, 0.0165310326, 21.8508426, 19.6261878, 3.45614653},
      {ZUSTAND_C, 1, 0.0129698677, 13.8055093, 12.0811167, 3.13942086},
      {ZUSTAND_C, 2, 0.0102709531, 8.5796566, 7.57630549, 2.47221234},
  };
  for (const Zelle& z : zellen) {
    SCOPED_TRACE(::testing::Message() << z.zustand << " " << z.belegung);
    const CFstErgebnis& c = e.Zustand[z.zustand].At(z.belegung, 0);
    EXPECT_EQ(c.Berechnet, 1);
    EXPECT_NEAR(c.Wert[1], z.m, 1e-8);
    EXPECT_NEAR(c.Wert[2], z.pz, 1e-6);
    EXPECT_NEAR(c.Wert[3], z.bedarf, 1e-6);
    EXPECT_NEAR(c.Wert[4], z.pb, 1e-6);
  }
  const double tiob[] = {83.1698487, 83.7349022, 74.9999274};
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(e.Abschnitte[static_cast<std::size_t>(k)].Wert[0], tiob[k], 1e-6) << k;
}

// The section formulas ask the plant whether it has multiple occupancy; the
// document answers for the plant it holds. In a multiple-occupancy plant a
// tee of a chimney section carries no coefficient of its own (the junction
// formulas account for its loss) and, while the standard's correction is
// on, the inner heat transfer is at least 4 W/(m²K); a single-occupancy
// plant keeps the tee's coefficient.
TEST_F(LaufTest, AbschnittsformelnSehenDieMehrfachbelegung) {
  CZorvaneDoc doc;
  BaueDemoanlage(doc);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  EXPECT_TRUE(zv::physics::Anlage().MehrfachBelegung());
  CZeta tee;
  const int n = tee.FuegeWiderstandEin(CZeta::Abzweig, 90.0, 0, 0xFFFFFFFFu, 1, "T-Stück");
  ASSERT_GE(n, 0);
  tee.Eintrag[n].Art = CZeta::Abzweig;
  tee.BerechneAlle(0.05, 0.02, 0.05, 0.01, 0.02, 0);
  EXPECT_EQ(tee.Eintrag[n].Zeta.Wert, 0.0);

  CStoff s;
  s.DinKorrektur = true;
  s.Set(CStoff::Nu, 1.0);
  s.Set(CStoff::Lambda, 0.03);
  s.BerechneWaermeuebergang(0.25);  // 1 · 0.03 / 0.25 = 0.12 W/(m²K), raised to the floor
  EXPECT_EQ(s.Get(CStoff::AlphaI), 4.0);

  zv::physics::SetzeAnlagenabfrage(nullptr);  // no plant: single-occupancy formulas
  s.BerechneWaermeuebergang(0.25);
  EXPECT_NEAR(s.Get(CStoff::AlphaI), 0.12, 1e-12);
  tee.BerechneAlle(0.05, 0.02, 0.05, 0.01, 0.02, 0);
  EXPECT_GT(tee.Eintrag[n].Zeta.Wert, 0.0);
}

}  // namespace
