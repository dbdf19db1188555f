// Convergence of the multiple-occupancy states: a plant with a solution
// meets its tolerance in every state; an appliance out of operation that is
// short of draught even at its smallest flow fails its state alone, which
// the proof shows, with a message naming it; a plant without a solution
// says so and leaves its results invalid; and the demo's three-boiler
// plant keeps its numbers.
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/physics/rechnen.h"
#include "calc/physics/stoff.h"
#include "calc/physics/umgebung.h"
#include "calc/physics/zeta.h"
#include "calc/results/ergebnis.h"
#include "bench/calc_run/anlagen.h"
#include "lauf_umfeld.h"
#include "kwxlib/core/zahltext.h"
#include "platform/text/cformat.h"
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
// into the chimney exists, flue gas would flow back into the room. It is
// held at its smallest flow and that state alone fails, while the plant is
// calculated: the proof and the listing show the state's case without a
// solution and do not hold, and a message names the boiler with both
// draughts (in the local decimal separator).
TEST_F(LaufTest, RuhendeFeuerstaetteOhneZugScheitertMitMeldung) {
  struct Trenner {
    std::string alt = DezimalTrenner;
    ~Trenner() { DezimalTrenner = alt; }
  } trenner;
  DezimalTrenner = ",";
  CZorvaneDoc doc;
  BaueMehrfach(doc);
  CSchorn& oben = *doc.SchornListe.back();
  oben.Laenge.Wert = oben.WirksameHoehe.Wert = 1.0;
  oben.BerechneGeometrie();
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  EXPECT_EQ(lauf.LetzterFehler, 0);
  EXPECT_TRUE(lauf.Fehlzustaende.empty());
  // With the second boiler alone the top one gets 1.6 Pa against 1.7 Pa
  // even without flow: short as well, by less than 0.1 Pa.
  ASSERT_EQ(lauf.Zugmaengel.size(), 2u);
  const std::string& f = lauf.Zugmaengel.back();
  EXPECT_EQ(lauf.Zugmaengel.front().rfind("Druckbedingung : Wrz.: 2.1 Volllast: Feuerstätte 3.1 außer Betrieb", 0), 0u);
  EXPECT_EQ(f.rfind("Druckbedingung : Wrz.: 1.1 Volllast: Feuerstätte 3.1 außer Betrieb: Der Zug an ihrem "
                    "Abgasstutzen (",
                    0),
            0u)
      << f;
  EXPECT_TRUE(Enthaelt(f, " Pa) reicht auch ohne Abgasstrom nicht für den Bedarf von ")) << f;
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
  const CRechnen& gehalten = *oben3->m_FaelleA[static_cast<std::size_t>(slot)];
  EXPECT_LE(gehalten.Massenstrom, CWaerme::kKleinsterStrom);
  EXPECT_LT(gehalten.Druck2, gehalten.Druck1);  // the draught it gets, short of what it needs
  for (const double p : {gehalten.Druck2, gehalten.Druck1}) {
    const std::string zahl = MitDezimalTrenner(zv::text::format("%.1f Pa", p));
    EXPECT_TRUE(Enthaelt(f, zahl)) << f << " / " << zahl;
  }
  EXPECT_FALSE(lauf.AlleStufenFrei(slot, 0));
  EXPECT_TRUE(lauf.AlleStufenFrei(doc.SKopf.Zustandsindex[ZUSTAND_A], 0));
  EXPECT_LT(lauf.AeussereRunden, 100);
  ASSERT_EQ(Meldungen().size(), 1u);
  EXPECT_EQ(Meldungen().back().rfind("Die Bedingungen sind nicht alle erfüllt.", 0), 0u);
  EXPECT_TRUE(Enthaelt(Meldungen().back(), f));

  // The running boiler's cell of each such state is no result, the other
  // states keep theirs.
  const CErgebnis_MF& e = *doc.SKopf.ErgebnisMF;
  EXPECT_EQ(e.Zustand[ZUSTAND_C].At(0, 0).Berechnet, 0);
  EXPECT_EQ(e.Zustand[ZUSTAND_C].At(1, 0).Berechnet, 0);
  for (int b = 0; b < 3; ++b) EXPECT_EQ(e.Zustand[ZUSTAND_A].At(b, 0).Berechnet, 1) << b;
  std::string html;
  doc.SKopf.GetNachweisHtml(html);
  const auto block = html.find("Druckbedingung : Einzelbetrieb, Volllast");
  ASSERT_NE(block, std::string::npos);
  EXPECT_NE(html.find("Feuerstätte 1.1</td><td colspan=\"2\" class=\"NOKINFO\">keine rechnerische Lösung!", block),
            std::string::npos);
  EXPECT_TRUE(Enthaelt(html.substr(0, html.find("<table width")), "nicht erfüllt"));
  CAusgabeListe zeilen;
  int abschnitt = 0;
  doc.SKopf.DatenZeilen(abschnitt, 0, zeilen);
  bool stern = false, fussnote = false;
  for (const auto& z : zeilen) {
    stern = stern || (z->Bezeichnung.rfind("Feuerstätte 1.1", 0) == 0 && z->Wert[3] == "*");
    fussnote = fussnote || Enthaelt(z->Bezeichnung, "ist eine Berechnung nach EN 13384 Teil 2 nicht möglich");
  }
  EXPECT_TRUE(stern);
  EXPECT_TRUE(fussnote);
  EXPECT_EQ(doc.SKopf.NachweisErfuellt(), 0);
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
// below 4 W/(m²K), which warms the inner wall by 1 to 7 K. Since each
// chimney section's entrance term takes the length from the chimney's
// entry (6 and 12 m for the upper two sections instead of their own 3 and
// 6 m) their inner heat transfer is 4 to 6 % lower: the flue gas stays
// warmer, the bottom boiler gets 0.07 Pa more draught at full load, and the
// top section's inner wall in the temperature condition is 0.8 K cooler
// (its flue gas is, at 35 g/s, the only one above the floor of 4 W/(m²K)).
// Since the balances close within 0.02 Pa (before: 0.1 Pa) the flows lie
// closer to their balanced flows: 0.07 to 0.25 % more for the lower two
// boilers, the needed draughts up to 0.1 Pa higher. Since all flows move
// together and every balance of a state closes within 0.005 Pa (before:
// residuals up to 0.021 Pa) they moved again, by at most 0.12 % (the top boiler alone, whose residual had
// been 0.016 Pa), the needed draughts by at most 0.018 Pa. Since each state
// alone starts from the flows of the one before with the two boilers that
// change places swapping theirs, the top two boilers alone end elsewhere
// within that band: their flows by 0.006 %, their needed draughts by
// 0.0023 Pa (the largest residual of the states alone went from 0.0041 to
// 0.0016 Pa).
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
      {ZUSTAND_A, 0, 0.0197249630, 33.0604986, 27.9427006, 6.27917169},
      {ZUSTAND_A, 1, 0.0161492368, 23.9187023, 18.7300956, 6.27917169},
      {ZUSTAND_A, 2, 0.0119408751, 15.5363507, 10.2401966, 6.27917169},
      {ZUSTAND_C, 0, 0.0165765234, 21.8773775, 19.7343527, 3.47420277},
      {ZUSTAND_C, 1, 0.0129817096, 13.8281616, 12.1031876, 3.13236173},
      {ZUSTAND_C, 2, 0.0102589285, 8.5640527, 7.5585761, 2.47585280},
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
  const double tiob[] = {83.1698487, 83.7349022, 74.2009215};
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

namespace {

using lauf_test::BaueKaminoefen;
using lauf_test::LaufTest;

// The residuals (Pa: the draught available at each appliance's inlet less
// what it needs at its flow) at the flows `m`, with the appliances `laeuft`
// in operation, at full load: one walk with the flow and one against it,
// in the case `slot` after the run's last (the walks
// calculate the newest case of every component).
std::vector<double> Reste(CZorvaneDoc& doc, zv::run::CRechenlauf& lauf, int slot, const std::vector<int>& laeuft,
                          const std::vector<double>& m) {
  for (std::size_t k = 0; k < doc.WaermeListe.size(); ++k) {
    CWaerme& w = *doc.WaermeListe[k];
    w.m_InBetrieb = laeuft[k];
    w.m_Versuchswert = m[k];
    w.LoescheFallWert(slot);
  }
  // The pressure conditions' pass (the temperature condition, run last,
  // leaves the other).
  doc.LaufWert = 0;
  doc.Aufbau.m_Grunddaten.SetzeBerechnungsfall(0);
  g_Lastfall = 1;
  g_Fallindex = static_cast<std::uint16_t>(slot);
  CModul& kopf = *doc.GetWurzel();
  kopf.BerechneKetteMitMeldungen(0);
  lauf.RaumSummen(slot, 1);
  // The walk of the iteration (the single pass skips the appliances out of
  // operation); the records keep the balance at these flows, whatever
  // step each appliance takes from there.
  kopf.Rechenlauf(nullptr, 0);
  std::vector<double> r;
  for (const auto& w : doc.WaermeListe) {
    const CRechnen& f = *w->m_FaelleA.at(static_cast<std::size_t>(slot));
    r.push_back(f.Druck2 - f.Druck1);
  }
  return r;
}

// How far every appliance's flow in a case at full load lies from its
// balanced flow: its residual at the result over the residual's slope by
// its own flow, the others held (a second walk with its flow 0.1 % higher),
// as a share of its flow (out of operation: of its full-load flow, since
// the air it passes is small and barely fixed by its balance). An
// appliance held short of draught has no balance and is left out.
double GroessterAbstand(CZorvaneDoc& doc, zv::run::CRechenlauf& lauf, int slot, const std::vector<int>& laeuft) {
  std::vector<double> m, vorher;
  std::vector<bool> gehalten;
  int neu = 0;
  for (const auto& w : doc.WaermeListe) {
    const CRechnen& f = *w->m_FaelleA.at(static_cast<std::size_t>(slot));
    m.push_back(f.Massenstrom);
    vorher.push_back(f.Druck2 - f.Druck1);
    gehalten.push_back(f.WrzInt3 != 0);
    neu = std::max(neu, w->m_LetzterFall + 1);
  }
  const std::vector<double> r0 = Reste(doc, lauf, neu, laeuft, m);
  double groesster = 0.0;
  for (std::size_t k = 0; k < m.size(); ++k) {
    const CWaerme& w = *doc.WaermeListe[k];
    SCOPED_TRACE(::testing::Message() << "Fall " << slot << ", Feuerstätte " << w.Belegung << "." << w.Position
                                      << ": " << m[k] * 1000.0 << " g/s, Rest " << r0[k] << " Pa");
    // The walk gives back the residual the run left.
    EXPECT_NEAR(r0[k], vorher[k], 1e-6);
    if (gehalten[k]) continue;
    const double bezug = laeuft[k] ? m[k] : std::max(m[k], w.m_MassenstromVL.Wert);
    std::vector<double> mehr = m;
    mehr[k] += 1e-3 * bezug;
    const double steigung = (Reste(doc, lauf, neu, laeuft, mehr)[k] - r0[k]) / (mehr[k] - m[k]);
    const double abstand = std::fabs(r0[k] / steigung) / bezug;
    EXPECT_LE(abstand, 0.005) << (laeuft[k] ? "in Betrieb" : "außer Betrieb");
    groesster = std::max(groesster, abstand);
  }
  return groesster;
}

void BaueOeloefen(CZorvaneDoc& doc) {
  BaueKaminoefen(doc, 0.0);
  // Oil stoves of 6 kW: 4.6 g/s at 250 °C, CO2 10 %, 10 Pa; no part load.
  for (auto& w : doc.WaermeListe) {
    w->m_Typ.Text = "Ölofen 6";
    w->m_Brennstoff.Wert = BrennstoffIndex(10u);
    w->m_QnVL.Wert = 6.0;
    w->m_MassenstromVL.Wert = 0.0046;
    w->m_TwVL.Wert = 250.0;
    w->m_CO2VL.Wert = 10.0;
    w->m_PwVL.Wert = 10.0;
    w->m_Teillast.Wert = 0;
    zv::run::SetzeKennlinien(*w, 0, 10u);
  }
}

// Every appliance's flow, in the state of all at full load and in each
// state alone, lies within 0.5 % of the flow that closes its balance: the
// two-boiler example, three wood stoves, three oil stoves and the five
// boilers of the benchmark. (Within 0.1 Pa alone the stoves' flows stood
// up to 1.2 % off: their draught barely answers their flow.)
TEST_F(LaufTest, JederFlussLiegtAmAusgleich) {
  struct Anlage {
    const char* name;
    void (*baue)(CZorvaneDoc&);
  };
  const Anlage anlagen[] = {
      {"zwei Kessel", [](CZorvaneDoc& d) { zv::run::BaueBeispielMehrfamilienhaus(d, 2); }},
      {"drei Kaminöfen", [](CZorvaneDoc& d) { BaueKaminoefen(d, 0.0); }},
      {"drei Ölöfen", BaueOeloefen},
      {"fünf Kessel", [](CZorvaneDoc& d) { zv_bench::BaueMehrfach(d, 5, true); }},
  };
  for (const Anlage& a : anlagen) {
    SCOPED_TRACE(a.name);
    CZorvaneDoc doc;
    a.baue(doc);
    doc.SetModifiedFlag(1);
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    const std::size_t n = doc.WaermeListe.size();
    EXPECT_LE(GroessterAbstand(doc, lauf, doc.SKopf.Zustandsindex[ZUSTAND_A], std::vector<int>(n, 1)), 0.005);
    for (std::size_t k = 0; k < n; ++k) {
      std::vector<int> laeuft(n, 0);
      laeuft[k] = 1;
      EXPECT_LE(GroessterAbstand(doc, lauf, doc.SKopf.Zustandsindex[ZUSTAND_C] + static_cast<int>(k), laeuft), 0.005)
          << "allein " << k;
    }
  }
}

}  // namespace

namespace {

using lauf_test::LaufTest;

// Twenty boilers with their curves (the benchmark's plant), each alone: an
// appliance out of operation is held at its smallest flow only where the
// draught at its outlet really falls short of its need; every other balance
// closes. (Moved each by its own secant, the boilers of the lowest three
// storeys were held in the state of boiler 8.2 alone with 4.9 Pa of
// draught against a need of 0.8 Pa, and that state's proof failed; it has
// a balance with every one of them passing about 4.7 g/s of air.)
TEST_F(LaufTest, ZwanzigKesselAlleinHaltenNurBeiZugmangel) {
  ProfilSchreibeString("Global", "Belegung", "10");
  CZorvaneDoc doc;
  zv_bench::BaueMehrfach(doc, 20, true);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  const int erster = doc.SKopf.Zustandsindex[ZUSTAND_C];
  ASSERT_GE(erster, 0);
  int gehalten = 0;
  for (std::size_t k = 0; k < doc.WaermeListe.size(); ++k) {
    const std::size_t slot = static_cast<std::size_t>(erster) + k;
    SCOPED_TRACE(::testing::Message() << "allein " << doc.WaermeListe[k]->Belegung << "."
                                      << doc.WaermeListe[k]->Position);
    for (const auto& w : doc.WaermeListe) {
      const CRechnen& f = *w->m_FaelleA.at(slot);
      const double rest = f.Druck2 - f.Druck1;
      SCOPED_TRACE(::testing::Message() << w->Belegung << "." << w->Position << ": " << rest << " Pa");
      if (f.WrzInt3 != 0) {
        ++gehalten;
        EXPECT_LT(rest, 0.0);
        EXPECT_EQ(f.WrzInt1, 0);
      } else {
        EXPECT_TRUE(CWaerme::BilanzErfuellt(rest));
      }
    }
  }
  // The top storey's boilers lack draught while one of the lower seven
  // storeys' runs alone.
  EXPECT_GT(gehalten, 0);
  EXPECT_EQ(lauf.Zugmaengel.size(), 14u);
}

// Twenty boilers without their curves on one chimney (the benchmark's
// plant): no state has a solution. The loops stop once their balances no
// longer come closer, and the run still says which state failed and why,
// with the rounds its loop took, below the bound.
TEST_F(LaufTest, ZwanzigKesselOhneLoesungNennenDenZustand) {
  ProfilSchreibeString("Global", "Belegung", "10");
  CZorvaneDoc doc;
  zv_bench::BaueMehrfach(doc, 20, false);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  EXPECT_EQ(doc.ErgebnisGueltig, 0);
  EXPECT_EQ(lauf.LetzterFehler, zv::run::KEINE_LOESUNG);
  ASSERT_FALSE(lauf.Fehlzustaende.empty());
  const std::string kopf = zv::text::loadString(10067) + ": Die Betriebspunkte der Feuerstätten stimmen nach ";
  const std::string& f = lauf.Fehlzustaende.front();
  ASSERT_EQ(f.rfind(kopf, 0), 0u) << f;
  const int runden = std::stoi(f.substr(kopf.size()));
  EXPECT_GT(runden, 0);
  EXPECT_LT(runden, doc.MaxIteration);
  ASSERT_FALSE(Meldungen().empty());
  EXPECT_EQ(Meldungen().back().rfind(zv::text::loadString(10876), 0), 0u);
  EXPECT_TRUE(Enthaelt(Meldungen().back(), f));
}

}  // namespace
