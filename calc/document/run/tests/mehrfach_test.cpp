// The multiple-occupancy run: three appliances on one chimney through the
// operating states, the progress and cancel interface, and a plant without
// a solution.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calc/document/run/beispielanlage.h"
#include "calc/document/run/opti.h"
#include "calc/physics/calc_exeption.h"
#include "calc/physics/components/tests/stumpf_teile.h"
#include "calc/physics/rechnen.h"
#include "calc/results/ergebnis.h"
#include "lauf_umfeld.h"
#include "platform/text/string_table.h"

namespace {
using lauf_test::BaueMehrfach;
using lauf_test::LaufTest;

struct Zaehler : zv::run::RechenFortschritt {
  int beginn = 0, schritte = 0, ende = 0, abbrechenNach = -1;
  void Beginne(int) override { ++beginn; }
  void Schritt(int) override { ++schritte; }
  bool Abbrechen() override { return abbrechenNach >= 0 && schritte >= abbrechenNach; }
  void Ende() override { ++ende; }
};

// Three oil boilers without part load: all full load (A), each alone at
// full load (C) and the largest negative pressure at full load (E) are
// computed, the part-load states B, D and F are not. Only the first boiler
// has a largest permitted draught, so only it is checked in state E.
TEST_F(LaufTest, DreiFeuerstaettenDurchAlleBetriebszustaende) {
  CZorvaneDoc doc;
  BaueMehrfach(doc);
  ASSERT_EQ(doc.WaermeListe.size(), 3u);
  CWaerme& begrenzt = *doc.WaermeListe[0];
  begrenzt.m_UnterdruckGrenze.Wert = 1;
  begrenzt.m_UnterdruckMaxVL.Wert = begrenzt.m_UnterdruckMaxTL.Wert = 30.0;
  for (const auto& w : doc.WaermeListe) ASSERT_EQ(w->m_Status, 1u);
  Zaehler fortschritt;
  zv::run::CRechenlauf lauf(doc);
  lauf.SetzeFortschritt(&fortschritt);
  lauf.OnBerechnen();
  EXPECT_EQ(lauf.LetzterFehler, 0);
  EXPECT_EQ(doc.ErgebnisGueltig, 1);
  EXPECT_EQ(fortschritt.beginn, 1);
  EXPECT_EQ(fortschritt.ende, 1);
  EXPECT_GT(fortschritt.schritte, 3);
  ASSERT_TRUE(doc.SKopf.ErgebnisMF);
  const CErgebnis_MF& e = *doc.SKopf.ErgebnisMF;
  for (const auto& w : doc.WaermeListe) {
    SCOPED_TRACE(::testing::Message() << "Feuerstätte " << w->Belegung << "." << w->Position);
    const bool mitGrenze = w.get() == &begrenzt;
    if (!mitGrenze) {
      const CFstErgebnis& c = e.Zustand[ZUSTAND_E].At(w->Belegung - 1, w->Position - 1);
      EXPECT_DOUBLE_EQ(c.Wert[0], -1.0);
      EXPECT_EQ(c.Wert[1], 0.0);
    }
    for (int z : {ZUSTAND_A, ZUSTAND_C, ZUSTAND_E}) {
      if (z == ZUSTAND_E && !mitGrenze) continue;
      const CFstErgebnis& c = e.Zustand[z].At(w->Belegung - 1, w->Position - 1);
      SCOPED_TRACE(z);
      // The needed flow is the appliance's own; the carried flow and the
      // draught at its outlet come from the iterated operating point.
      EXPECT_DOUBLE_EQ(c.Wert[0], w->m_MassenstromVL.Wert);
      EXPECT_GT(c.Wert[1], 0.0);
      for (double x : c.Wert) EXPECT_TRUE(std::isfinite(x));
      EXPECT_EQ(c.Berechnet, 1);
    }
    for (int z : {ZUSTAND_B, ZUSTAND_D, ZUSTAND_F})
      EXPECT_EQ(e.Zustand[z].At(w->Belegung - 1, w->Position - 1).Wert[1], 0.0) << z;
  }
  // Every section carries its product designation (oil: soot-fire class
  // "O", corrosion class "2").
  for (const auto& v : doc.VerbListe) {
    EXPECT_TRUE(v->Kennzeichnung.Verbindungsstueck);
    EXPECT_EQ(v->Kennzeichnung.Korrosionsklasse, "2");
  }
  for (const auto& s : doc.SchornListe) {
    EXPECT_FALSE(s->Kennzeichnung.Verbindungsstueck);
    EXPECT_EQ(s->Kennzeichnung.Russbrandklasse, "O");
    EXPECT_EQ(s->Kennzeichnung.Bezeichnung.Text.rfind("DIN V 18160-1 - T", 0), 0u);
  }
  // A verdict per condition: the overall verdict is the AND of them.
  const bool alle = e.PruefeBedingung(0) && e.PruefeBedingung(2) && e.PruefeBedingung(4) && e.PruefeBedingung(16);
  if (!alle) {
    EXPECT_EQ(doc.SKopf.NachweisErfuellt(), 0);
  }
}

bool Enthaelt(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }

// What the head shows after a real run: the listing's proof table and the
// proof of function show the same states and sections and come to the same
// verdict, and the run info of the proof has a row for every state.
TEST_F(LaufTest, ListeUndNachweisZeigenDieGerechnetenZustaende) {
  ProfilSchreibeString("Global", "Statistik", "1");
  CZorvaneDoc doc;
  BaueMehrfach(doc);
  CWaerme& begrenzt = *doc.WaermeListe[0];
  begrenzt.m_UnterdruckGrenze.Wert = 1;
  begrenzt.m_UnterdruckMaxVL.Wert = begrenzt.m_UnterdruckMaxTL.Wert = 30.0;
  // Left over from an earlier plant: states this one has no part load for.
  doc.SKopf.Zustandsindex[ZUSTAND_B] = doc.SKopf.Zustandsindex[ZUSTAND_D] = 4;
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  const CSKopf& kopf = doc.SKopf;
  ASSERT_TRUE(kopf.ErgebnisMF);
  const CErgebnis_MF& e = *kopf.ErgebnisMF;

  // A, C, E and the temperature condition ran, each in its own slot; the
  // part-load states did not.
  EXPECT_EQ(kopf.Zustandsindex[ZUSTAND_A], 0);
  for (int z : {ZUSTAND_B, ZUSTAND_D, ZUSTAND_F}) EXPECT_EQ(kopf.Zustandsindex[z], -1) << z;
  EXPECT_GT(kopf.Zustandsindex[ZUSTAND_C], kopf.Zustandsindex[ZUSTAND_A]);
  EXPECT_GT(kopf.Zustandsindex[ZUSTAND_E], kopf.Zustandsindex[ZUSTAND_C] + 1);  // three heat generators alone
  EXPECT_GT(kopf.Zustandsindex[6], kopf.Zustandsindex[ZUSTAND_E]);
  ASSERT_EQ(e.Statistik.size(), static_cast<std::size_t>(kopf.Zustandsindex[6] + 1));
  for (const auto& z : e.Statistik) {
    ASSERT_TRUE(z);
    EXPECT_GT(z->Anzahl, 0u);
  }

  // One section record per occupancy, from the temperature condition.
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const CAbschnittsErgebnis& a = e.Abschnitte[static_cast<std::size_t>(k)];
    EXPECT_EQ(a.Marke, 1);
    EXPECT_GT(a.Wert[0], 0.0);  // inner-wall temperature
    EXPECT_GT(a.Wert[1], 0.0);  // limit temperature of an oil flue gas
    EXPECT_GT(a.Wert[2], 0.0);  // velocity at full load
  }
  EXPECT_EQ(e.Abschnitte[3].Marke, 0);

  CAusgabeListe zeilen;
  int abschnitt = 0;
  doc.SKopf.DatenZeilen(abschnitt, 0, zeilen);
  std::string liste;
  for (const auto& z : zeilen) liste += z->Bezeichnung + "|" + z->Wert[0] + "\n";
  std::string html;
  doc.SKopf.GetNachweisHtml(html);
  const struct {
    const char *liste, *html;
    bool gezeigt;
  } zustaende[] = {
      {"Alle Feuerstätten bei max. Leistung", "Druckbedingung : alle Wrz. Volllast", true},
      {"Einzelbetrieb mit max. Leistung", "Druckbedingung : Einzelbetrieb, Volllast", true},
      {"Größter zulässiger Unterdruck", "Druckbedingung : max. Unterdruck, Volllast", true},
      {"Alle Feuerstätten bei min. Leistung", "Druckbedingung : alle Wrz. Teillast", false},
      {"Einzelbetrieb mit min. Leistung", "Druckbedingung : Einzelbetrieb, Teillast", false},
      {"Abschnitt 3", "Belegung 3", true},
  };
  for (const auto& z : zustaende) {
    EXPECT_EQ(Enthaelt(liste, z.liste), z.gezeigt) << z.liste;
    EXPECT_EQ(Enthaelt(html, z.html), z.gezeigt) << z.html;
  }
  EXPECT_TRUE(Enthaelt(html, "Iterationen"));
  const bool listeErfuellt = Enthaelt(liste, "Teil 2 sind alle erfüllt !");
  EXPECT_NE(listeErfuellt, Enthaelt(liste, "Teil 2 sind NICHT erfüllt !"));
  EXPECT_EQ(listeErfuellt, !Enthaelt(html, "nicht erfüllt"));
  EXPECT_EQ(listeErfuellt, doc.SKopf.NachweisErfuellt() == 1);
}

// A plant file loaded since this plant was built may have set smaller
// occupancy maxima for the process; the result and the advice of this plant
// still hold all its occupancies.
TEST_F(LaufTest, ErgebnisFolgtDerEigenenStrukturNichtDenProzessMaxima) {
  CZorvaneDoc doc;
  BaueMehrfach(doc);
  struct Maxima {
    int b = g_MaxBelegungen, f = g_MaxFstJeBelegung;
    ~Maxima() {
      g_MaxBelegungen = b;
      g_MaxFstJeBelegung = f;
    }
  } gemerkt;
  g_MaxBelegungen = g_MaxFstJeBelegung = 1;
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  const CErgebnis_MF& e = *doc.SKopf.ErgebnisMF;
  ASSERT_EQ(e.Belegungen(), doc.Aufbau.Belegungsgrenze());
  for (const auto& w : doc.WaermeListe)
    EXPECT_DOUBLE_EQ(e.Zustand[ZUSTAND_A].At(w->Belegung - 1, w->Position - 1).Wert[0], w->m_MassenstromVL.Wert)
        << w->Belegung;
  EXPECT_EQ(e.Abschnitte[2].Marke, 1);
  zv::run::COpti_M rat;
  rat.Analysiere(&doc);
  EXPECT_EQ(rat.I.size(), static_cast<std::size_t>(doc.Aufbau.Belegungsgrenze()));
}

TEST_F(LaufTest, AbbruchLaesstDieErgebnisseUngueltig) {
  CZorvaneDoc doc;
  BaueMehrfach(doc);
  Zaehler fortschritt;
  fortschritt.abbrechenNach = 2;
  zv::run::CRechenlauf lauf(doc);
  lauf.SetzeFortschritt(&fortschritt);
  lauf.OnBerechnen();
  EXPECT_EQ(lauf.LetzterFehler, zv::run::ABBRUCH_BENUTZER);
  EXPECT_EQ(doc.ErgebnisGueltig, 0);
  EXPECT_EQ(doc.Abbruch, 0);
  EXPECT_EQ(fortschritt.ende, 1);
  EXPECT_TRUE(Meldungen().empty());  // the user's own abort is not reported
  // The plant calculates again once nobody cancels.
  fortschritt.abbrechenNach = -1;
  lauf.OnBerechnen();
  EXPECT_EQ(doc.ErgebnisGueltig, 1);
}

// Without a largest permitted draught no companion state runs; with every
// heat generator switched off in every state no state runs at all, which
// is no result.
TEST_F(LaufTest, ZustaendeOhneLaufendeFeuerstaette) {
  CZorvaneDoc doc;
  BaueMehrfach(doc);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  for (const auto& w : doc.WaermeListe) {
    const CFstErgebnis& c = doc.SKopf.ErgebnisMF->Zustand[ZUSTAND_E].At(w->Belegung - 1, w->Position - 1);
    EXPECT_EQ(c.Wert[0], 0.0);
    EXPECT_EQ(c.Wert[1], 0.0);
  }
  EXPECT_TRUE(doc.SKopf.ErgebnisMF->PruefeBedingung(16));

  CAufBauE& a = doc.Aufbau;
  for (CWShortTabelle* m : {&a.m_FstAlleVolllast, &a.m_FstAlleTeillast, &a.m_FstEinzelVolllast,
                            &a.m_FstEinzelTeillast, &a.m_FstTemperatur, &a.m_FstUnterdruck})
    for (int z = 0; z < m->Zeilen(); ++z)
      for (int s = 0; s < m->Spalten(); ++s) m->At(z, s).Wert = 1;
  doc.SetModifiedFlag(1);
  lauf.OnBerechnen();
  EXPECT_EQ(lauf.LetzterFehler, zv::run::KEINE_LOESUNG);
  EXPECT_EQ(doc.ErgebnisGueltig, 0);
  for (int z = 0; z < 7; ++z) EXPECT_EQ(doc.SKopf.Zustandsindex[z], -1) << z;
  ASSERT_FALSE(Meldungen().empty());
  EXPECT_EQ(Meldungen().back(), zv::text::loadString(10876));
}

TEST_F(LaufTest, MehrfachbelegungOhneLoesungMeldetEsUndBleibtBenutzbar) {
  CZorvaneDoc doc;
  BaueMehrfach(doc);
  for (auto& s : doc.SchornListe) {
    s->Dh.Wert = 0.0;
    s->BerechneGeometrie();
  }
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  EXPECT_EQ(lauf.LetzterFehler, zv::run::KEINE_LOESUNG);
  EXPECT_EQ(doc.ErgebnisGueltig, 0);
  ASSERT_FALSE(Meldungen().empty());
  EXPECT_EQ(Meldungen().back(), zv::text::loadString(10876));
  for (auto& s : doc.SchornListe) {
    s->Dh.Wert = 0.2;
    s->BerechneGeometrie();
  }
  doc.SetModifiedFlag(1);
  lauf.OnBerechnen();
  EXPECT_EQ(lauf.LetzterFehler, 0);
  EXPECT_EQ(doc.ErgebnisGueltig, 1);
}

}  // namespace

namespace {

// The profile bounds the rounds. One operating-point round of one outer
// round per state cannot bring the operating points together: every loop
// ends at its bound, so the run reports that it found no solution, with
// fewer steps, the failed states named, and the results invalid.
TEST_F(LaufTest, IterationsgrenzenAusDemProfil) {
  int schritteStandard = 0;
  {
    CZorvaneDoc doc;
    BaueMehrfach(doc);
    Zaehler f;
    zv::run::CRechenlauf lauf(doc);
    lauf.SetzeFortschritt(&f);
    lauf.OnBerechnen();
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    schritteStandard = f.schritte;
  }
  ProfilSchreibeString("Global", "IterationMax", "1");
  ProfilSchreibeString("Global", "MaxIteration", "1");
  CZorvaneDoc doc;
  BaueMehrfach(doc);
  Zaehler f;
  zv::run::CRechenlauf lauf(doc);
  lauf.SetzeFortschritt(&f);
  lauf.OnBerechnen();
  EXPECT_EQ(doc.IterationMax, 1);
  EXPECT_EQ(doc.MaxIteration, 1);
  EXPECT_EQ(doc.ErgebnisGueltig, 0);
  EXPECT_EQ(lauf.LetzterFehler, zv::run::KEINE_LOESUNG);
  EXPECT_LT(f.schritte, schritteStandard);
  ASSERT_FALSE(lauf.Fehlzustaende.empty());
  EXPECT_EQ(lauf.Fehlzustaende.front(), zv::text::loadString(10067) +
                                           ": Die Betriebspunkte der Feuerstätten stimmen nach 1 Runden nicht überein.");
  ASSERT_FALSE(Meldungen().empty());
  EXPECT_EQ(Meldungen().back().rfind(zv::text::loadString(10876), 0), 0u);
  // A record of a loop at its bound is no result.
  const CErgebnis_MF& e = *doc.SKopf.ErgebnisMF;
  for (const auto& w : doc.WaermeListe) EXPECT_EQ(e.Zustand[ZUSTAND_A].At(w->Belegung - 1, w->Position - 1).Berechnet, 0);
}

// The bound decides per state. With as many outer rounds as the state with
// all boilers at full load takes, that state agrees in its last round and
// its cells count, and one round fewer makes them no result; a boiler alone
// that needs more rounds ends at the bound, and only its own cell is no
// result.
TEST_F(LaufTest, GrenzeTrifftNurDenZustandDerSieErreicht) {
  ProfilSchreibeString("Global", "IterationMax", "1");
  std::vector<unsigned> runden;
  int alleSlot = -1, einzelSlot = -1;
  {
    CZorvaneDoc doc;
    BaueMehrfach(doc);
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    for (const auto& s : doc.SKopf.ErgebnisMF->Statistik) runden.push_back(s ? s->Anzahl : 0u);
    alleSlot = doc.SKopf.Zustandsindex[ZUSTAND_A];
    einzelSlot = doc.SKopf.Zustandsindex[ZUSTAND_C];
  }
  ASSERT_GE(alleSlot, 0);
  ASSERT_GE(einzelSlot, 0);
  const std::size_t n = 3;  // one state alone per boiler, in list order
  ASSERT_GE(runden.size(), static_cast<std::size_t>(einzelSlot) + n);
  const unsigned alle = runden[static_cast<std::size_t>(alleSlot)];
  ASSERT_GT(alle, 1u);
  unsigned einzelnMax = 0;
  for (std::size_t i = 0; i < n; ++i) einzelnMax = std::max(einzelnMax, runden[static_cast<std::size_t>(einzelSlot) + i]);
  ASSERT_GT(einzelnMax, 1u);
  // The bound at the state of all boilers, one round below it, and one
  // round below the slowest boiler alone.
  for (const unsigned grenze : {alle, alle - 1, einzelnMax - 1}) {
    SCOPED_TRACE(::testing::Message() << "MaxIteration " << grenze);
    ProfilSchreibeString("Global", "MaxIteration", std::to_string(grenze));
    CZorvaneDoc doc;
    BaueMehrfach(doc);
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    const CErgebnis_MF& e = *doc.SKopf.ErgebnisMF;
    int gekappt = grenze < alle ? 1 : 0;
    for (std::size_t i = 0; i < n; ++i) {
      const CWaerme& w = *doc.WaermeListe[i];
      SCOPED_TRACE(::testing::Message() << "Feuerstätte " << w.Belegung << "." << w.Position);
      EXPECT_EQ(e.Zustand[ZUSTAND_A].At(w.Belegung - 1, w.Position - 1).Berechnet, grenze < alle ? 0 : 1);
      const bool ueber = runden[static_cast<std::size_t>(einzelSlot) + i] > grenze;
      gekappt += ueber ? 1 : 0;
      EXPECT_EQ(e.Zustand[ZUSTAND_C].At(w.Belegung - 1, w.Position - 1).Berechnet, ueber ? 0 : 1);
    }
    EXPECT_EQ(static_cast<int>(lauf.Fehlzustaende.size()), gekappt);
    EXPECT_EQ(doc.ErgebnisGueltig, gekappt > 0 ? 0 : 1);
  }
}

// Burners with and without fan on one chimney: "No" opens the heat
// generator where the difference was found, "Yes" calculates.
TEST_F(LaufTest, GemischteBrennerartenFragen) {
  CZorvaneDoc doc;
  BaueMehrfach(doc);
  CWaerme& gas = *doc.WaermeListe[0];
  gas.m_Typ.Text = "Condora 20 K (Gas-Brennwertkessel)";
  gas.m_Brennstoff.Wert = BrennstoffIndex(0u);
  gas.m_QnVL.Wert = 20.0;
  gas.SucheInDatenbank();
  ASSERT_NE(gas.BrauchtZuluftpruefung(), doc.WaermeListe.back()->BrauchtZuluftpruefung());
  zv::run::CRechenlauf lauf(doc);
  meldungen.scriptAnswer(kwx::Answer::No);
  lauf.OnBerechnen();
  EXPECT_EQ(doc.ErgebnisGueltig, 0);
  ASSERT_FALSE(dialoge.befehle.empty());
  EXPECT_EQ(dialoge.befehle.back(), 32771);
  EXPECT_EQ(doc.EditWaerme, 0);
  meldungen.scriptAnswer(kwx::Answer::Yes);
  lauf.OnBerechnen();
  EXPECT_EQ(doc.ErgebnisGueltig, 1);
}

}  // namespace

namespace {


// Progress steps per state text.
struct Zustandsschritte : zv::run::RechenFortschritt {
  std::vector<std::pair<std::string, int>> zustaende;
  void Text(const std::string& t) override { zustaende.emplace_back(t, 0); }
  void Schritt(int) override {
    if (!zustaende.empty()) ++zustaende.back().second;
  }
};

// With their curves the three boilers find a common operating point at
// full load: one correction loop of the state suffices, it ends well below
// "MaxIteration" outer rounds, and every boiler's pressure balance closes
// within 0.1 Pa. (Without curves the flue gas would leave at 0 °C, the
// chimney would have no draught and the state could not agree.)
TEST_F(LaufTest, DreiFeuerstaettenMitKennlinienFindenIhrenBetriebspunkt) {
  ProfilSchreibeString("Global", "IterationMax", "1");
  CZorvaneDoc doc;
  BaueMehrfach(doc);
  for (auto& w : doc.WaermeListe) zv::run::SetzeOelkesselKennlinien(*w);
  Zustandsschritte fortschritt;
  zv::run::CRechenlauf lauf(doc);
  lauf.SetzeFortschritt(&fortschritt);
  lauf.OnBerechnen();
  ASSERT_EQ(lauf.LetzterFehler, 0);
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  ASSERT_FALSE(fortschritt.zustaende.empty());
  EXPECT_EQ(fortschritt.zustaende.front().first, zv::text::loadString(10067));
  // Every inner and every outer round advances the progress by one; a loop
  // that ran into its bound would have taken 1000 steps.
  EXPECT_LT(fortschritt.zustaende.front().second, 2 * 50);
  const CErgebnis_MF& e = *doc.SKopf.ErgebnisMF;
  for (const auto& w : doc.WaermeListe) {
    SCOPED_TRACE(::testing::Message() << "Feuerstätte " << w->Belegung << "." << w->Position);
    ASSERT_FALSE(w->m_FaelleA.empty());
    const CRechnen& fall = *w->m_FaelleA.front();
    EXPECT_EQ(fall.WrzInt3, 0);  // the loop did not end on its bound
    EXPECT_LE(std::fabs(fall.Druck2 - fall.Druck1), 0.105);
    EXPECT_GT(fall.Massenstrom, 0.0);
    const CFstErgebnis& c = e.Zustand[ZUSTAND_A].At(w->Belegung - 1, w->Position - 1);
    EXPECT_EQ(c.Berechnet, 1);
    EXPECT_GT(c.Wert[2], 0.0);  // the chimney gives draught at the outlet
  }
}

}  // namespace

namespace {

// The start size dialog of the optimisation: answers with `dh` or cancels.
struct Startgroesse : lauf_test::Aufzeichnung {
  bool ok = true;
  double groesse = 0.16;
  double vorschlag = -1.0;
  bool FrageStartquerschnitt(double flaeche, const CSchorn&, double& dh, double& a, double& b) override {
    vorschlag = flaeche;
    if (!ok) return false;
    dh = groesse;
    a = b = 0.0;
    return true;
  }
};

// The optimisation of multiple occupancy calculates every size of the table
// from the start size upwards, keeps one variant per size and leaves the
// chimney at the largest size; a cancelled start size calculates nothing
// and leaves the results invalid; a cancel during the passes lets the pass
// finish and keeps its result.
TEST_F(LaufTest, QuerschnittOptimierungMehrfachbelegung) {
  CRohr::LadeInnentabellen(ZV_FIXTURES "/INNENTAB.INI");  // round sizes 0.13 ... 0.25
  Startgroesse start;
  SetzeDokumentDialoge(&start);
  {
    CZorvaneDoc doc;
    BaueMehrfach(doc);
    // The proposal is 0.24 m^0.7 of the summed flows (the full-load flows
    // while the set-value flows are not computed yet).
    double m = 0.0;
    for (const auto& w : doc.WaermeListe)
      m += w->m_MassenstromEW.Wert > 0.0 ? w->m_MassenstromEW.Wert : w->m_MassenstromVL.Wert;
    zv::run::CRechenlauf lauf(doc);
    ASSERT_TRUE(zv::run::OnQuerschnittOptimieren(doc, lauf));
    EXPECT_EQ(lauf.LetzterFehler, 0);
    EXPECT_EQ(doc.ErgebnisGueltig, 1);
    EXPECT_EQ(doc.Optimieren, 0);
    EXPECT_NEAR(start.vorschlag, 0.24 * std::pow(m, 0.7), 1e-12);
    const double groessen[] = {0.16, 0.18, 0.2, 0.25};
    ASSERT_EQ(lauf.OptiSchritteMF.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(lauf.OptiSchritteMF[i]->Masse[0], groessen[i]) << i;
    for (const auto& s : doc.SchornListe) EXPECT_DOUBLE_EQ(s->Dh.Wert, 0.25);
    EXPECT_DOUBLE_EQ(doc.SKopf.ErgebnisMF->Masse[0], 0.25);
  }
  {
    CZorvaneDoc doc;
    BaueMehrfach(doc);
    start.ok = false;
    zv::run::CRechenlauf lauf(doc);
    ASSERT_TRUE(zv::run::OnQuerschnittOptimieren(doc, lauf));
    EXPECT_EQ(doc.ErgebnisGueltig, 0);
    EXPECT_EQ(doc.Optimieren, 0);
    EXPECT_TRUE(lauf.OptiSchritteMF.empty());
    EXPECT_TRUE(Meldungen().empty());
    for (const auto& s : doc.SchornListe) EXPECT_DOUBLE_EQ(s->Dh.Wert, 0.2);
    start.ok = true;
  }
  {
    CZorvaneDoc doc;
    BaueMehrfach(doc);
    Zaehler fortschritt;
    fortschritt.abbrechenNach = 1;
    // Started at the plant's own size, whose states all have a solution.
    start.groesse = 0.2;
    zv::run::CRechenlauf lauf(doc);
    lauf.SetzeFortschritt(&fortschritt);
    ASSERT_TRUE(zv::run::OnQuerschnittOptimieren(doc, lauf));
    EXPECT_EQ(lauf.LetzterFehler, 0);
    EXPECT_EQ(doc.ErgebnisGueltig, 1);
    EXPECT_EQ(doc.OptiStopp, 1);
    EXPECT_TRUE(lauf.OptiSchritteMF.empty());
    EXPECT_DOUBLE_EQ(doc.SKopf.ErgebnisMF->Masse[0], 0.2);
  }
  SetzeDokumentDialoge(&dialoge);
  CRohr::LadeInnentabellen();
}

}  // namespace

namespace {

// A head whose walk never gets through: every step raises the calculation
// exception, so the inner loop of the correction can only end at its bound.
class ScheiterndeKette : public komponenten::test::StumpfModul {
 public:
  CAbgasZustand* BerechneModul(CAbgasZustand*, int, int, CAbgasZustand*, int) override {
    CCalcExeption e;
    e.Werte[0] = 1.0;
    throw e;
  }
};

// An inner loop stops after 500 rounds and the case counts as failed, also
// when "MaxIteration" allows more.
TEST_F(LaufTest, InnereSchleifeEndetNach500RundenAlsFehlschlag) {
  CZorvaneDoc doc;
  BaueMehrfach(doc);
  ScheiterndeKette kopf;
  doc.Wurzel = &kopf;
  doc.MaxIteration = 2000;
  Zaehler fortschritt;
  zv::run::CRechenlauf lauf(doc);
  lauf.SetzeFortschritt(&fortschritt);
  EXPECT_FALSE(lauf.KorrekturSchleife(0, false, false));
  EXPECT_EQ(fortschritt.schritte, 500);
  EXPECT_TRUE(std::isfinite(doc.IterTemp2));
  doc.Wurzel = nullptr;
}

}  // namespace

namespace {

// The start flows of the states alone, read at the first step after each
// state text: the first running heat generator starts at its own flow, each
// later one at the flow of the one running before (scaled by their nominal
// flows), which in turn takes the air the one now running passed there; one
// shut by a closing device starts at (almost) nothing, the others at a
// share of the flow in the first state alone, later at the flow they had in
// the state before.
struct Startfluesse : zv::run::RechenFortschritt {
  CZorvaneDoc* doc = nullptr;
  bool neu = false;
  std::string text;
  std::vector<std::pair<std::string, std::vector<double>>> staende;
  void Text(const std::string& t) override {
    text = t;
    neu = true;
  }
  void Schritt(int) override {
    if (!neu) return;
    neu = false;
    std::vector<double> m;
    for (const auto& w : doc->WaermeListe) m.push_back(w->m_Rechenmassenstrom.Wert);
    staende.emplace_back(text, m);
  }
};

void PruefeStartfluesse(bool absperrung) {
  CZorvaneDoc doc;
  BaueMehrfach(doc);
  CWaerme& zweiter = *doc.WaermeListe[1];
  const CWaerme* zu = absperrung ? &zweiter : nullptr;
  if (absperrung) {
    for (auto& v : doc.VerbListe)
      if (v->Zulauf == &zweiter) {
        v->Formstuecke.KlappeAuswahl.Wert = 2;
        v->Formstuecke.KlappeZu.Wert = 1000.0;
      }
    ASSERT_NE(doc.Abfrage(63, reinterpret_cast<std::intptr_t>(static_cast<CModul*>(&zweiter)), 0), 0);
  }
  int getauscht = 0;
  Startfluesse f;
  f.doc = &doc;
  zv::run::CRechenlauf lauf(doc);
  lauf.SetzeFortschritt(&f);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  double q = 0.0, m = 0.0;
  for (const auto& w : doc.WaermeListe) {
    q += w->m_QnVL.Wert;
    m += w->m_MassenstromVL.Wert;
  }
  const std::size_t n = doc.WaermeListe.size();
  const int ersterSlot = doc.SKopf.Zustandsindex[ZUSTAND_C];
  ASSERT_GE(ersterSlot, 0);
  int einzeln = 0;
  for (const auto& [text, fluss] : f.staende) {
    if (text.find("Wrz.:") == std::string::npos) continue;
    // The states alone run in list order, one slot each.
    const int k = einzeln++;
    SCOPED_TRACE(text);
    // The flow appliance `a` had in the state alone before (it met its
    // balances and held nobody).
    const auto vorher = [&](std::size_t a) {
      const CRechnen& f = *doc.WaermeListe[a]->m_FaelleA.at(static_cast<std::size_t>(ersterSlot + k - 1));
      EXPECT_EQ(f.WrzInt3, 0);
      return f.Massenstrom;
    };
    const std::size_t laeuft = static_cast<std::size_t>(k);
    ASSERT_NE(text.find(std::to_string(doc.WaermeListe[laeuft]->Belegung) + "." +
                        std::to_string(doc.WaermeListe[laeuft]->Position)),
              std::string::npos);
    for (std::size_t j = 0; j < n; ++j) {
      const CWaerme& w = *doc.WaermeListe[j];
      if (j == laeuft) {
        // The first from its own flow, each later one from the flow of the
        // one running before, in the ratio of their nominal flows.
        const double nenn = w.m_MassenstromVL.Wert;
        EXPECT_DOUBLE_EQ(fluss[j], k == 0 ? nenn : vorher(j - 1) * nenn / doc.WaermeListe[j - 1]->m_MassenstromVL.Wert);
      } else if (&w == zu) {
        EXPECT_DOUBLE_EQ(fluss[j], 1e-9);
      } else if (k > 0 && j + 1 == laeuft && vorher(laeuft) > 0.0) {
        // The one that ran before: the air the one now running passed there
        // (behind its closing device it passed none: a share, as below).
        EXPECT_DOUBLE_EQ(fluss[j], vorher(laeuft));
        ++getauscht;
      } else if (k > 0 && j + 1 != laeuft) {
        // Out of operation in the state before too: the flow it had there.
        EXPECT_DOUBLE_EQ(fluss[j], vorher(j));
      } else {
        EXPECT_DOUBLE_EQ(fluss[j], std::min(w.m_QnVL.Wert * m / q * static_cast<double>(j + 1) / n,
                                            w.m_MassenstromVL.Wert * 0.5));
      }
    }
  }
  EXPECT_EQ(einzeln, 3);
  EXPECT_EQ(getauscht, absperrung ? 0 : 2);
}

TEST_F(LaufTest, StartflussDerEinzelzustaende) {
  for (const bool absperrung : {true, false}) {
    SCOPED_TRACE(absperrung ? "mit Absperrung" : "ohne");
    PruefeStartfluesse(absperrung);
  }
}

}  // namespace

namespace {

using lauf_test::LaufTest;

// After the state of all heat generators at full load every chimney section
// fed through a junction keeps the supply-air draught that the rooms of its
// heat generators asked for in that state: the room pressure the result
// shows for the state.
TEST_F(LaufTest, AbschnitteBehaltenDenZuluftbedarfIhrerFeuerstaetten) {
  CZorvaneDoc doc;
  lauf_test::BaueMehrfach(doc);
  for (auto& w : doc.WaermeListe) zv::run::SetzeOelkesselKennlinien(*w);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  ASSERT_TRUE(doc.SKopf.ErgebnisMF);
  const CBetriebszustand& a = doc.SKopf.ErgebnisMF->Zustand[ZUSTAND_A];
  int gesammelt = 0;
  for (auto& s : doc.SchornListe) {
    ASSERT_TRUE(s->Zulauf);
    if (!s->Zulauf->IsKindOf(modulklasse::CAbzweige)) continue;
    const double pb = a.At(s->Belegung - 1, 0).Wert[4];
    EXPECT_GT(pb, 0.0);
    EXPECT_NEAR(s->Fall(false, 0).DruckBedarfLuft, pb, 1e-9) << s->Belegung;
    ++gesammelt;
  }
  EXPECT_EQ(gesammelt, 3);
}

}  // namespace

namespace {

using lauf_test::LaufTest;

// A head whose walk asks for the correction of the second iteration
// temperature; its residual falls with it, with a ripple of 0.04 K that no
// step can make vanish. The walk against the flow finds the operating
// points agreed.
class RippelKopf : public komponenten::test::StumpfModul {
 public:
  CZorvaneDoc* doc = nullptr;
  int walks = 0;
  static double Rest(double t) { return 30.0 - 0.8 * t + 0.04 * std::cos(300.0 * t); }
  CAbgasZustand* BerechneModul(CAbgasZustand*, int, int, CAbgasZustand*, int) override {
    ++walks;
    oben = CAbgasZustand();
    oben.Marke = 2;
    oben.TLuft = doc->Aufbau.m_Grunddaten.m_Aussentemperatur[1].Wert + Rest(doc->IterTemp2);
    return &oben;
  }
  CAbgasZustand* Rechenlauf(CAbgasZustand*, int) override {
    unten = CAbgasZustand();
    unten.Erfuellt = 1;
    return &unten;
  }

 private:
  CAbgasZustand oben, unten;
};

// The correction loop accepts the temperature within 0.1 K after a few walks
// instead of running its trials out.
TEST_F(LaufTest, KorrekturSchleifeEndetInnerhalbDerToleranz) {
  CZorvaneDoc doc;
  BaueMehrfach(doc);
  RippelKopf kopf;
  kopf.doc = &doc;
  doc.Wurzel = &kopf;
  zv::run::CRechenlauf lauf(doc);
  const bool ok = lauf.KorrekturSchleife(0, false, false);
  doc.Wurzel = nullptr;
  EXPECT_TRUE(ok);
  EXPECT_LE(std::fabs(RippelKopf::Rest(doc.IterTemp2)), 0.1);
  EXPECT_LT(kopf.walks, 10);
}

}  // namespace

namespace {

using lauf_test::LaufTest;

// The example house with two storeys: two oil boilers of 25 kW with their
// curves in one room-air supply, each on a connecting piece of 1 m (0.5 m
// high, 130 mm), the chimney two sections of 3 m (200 mm inside, 115 mm
// wall, 0.12 m²K/W, roughness 5 mm), outside 15 °C, 93 344.08 Pa.
// The upper chimney section and the upper boiler at full load of both,
// worked by hand from the section's inlet (T_e = 118.560 °C, ṁ = 22.521 g/s:
// 13.976 g/s from below and 8.545 g/s of the upper boiler) with the Nusselt
// length from the chimney's entry, L = 3 + 3 = 6 m:
//   T_m = 105.967 °C (fixed point of T_m = t_u + (T_e − t_u)(1 − e^−K)/K)
//   ρ = p_L/(R T_m) = 93344.08/(288 · 379.117) = 0.85491 kg/m³
//   w = ṁ/(A ρ) = 0.022521/(0.031416 · 0.85491) = 0.83854 m/s
//   η = 1.5e−5 + 4.7e−8 T_m − 2e−11 T_m² = 1.97559e−5 Pa s
//   Re = w D ρ/η = 7257.4
//   c_p = (1011 + 0.05 T_m + 0.0003 T_m² + (9.9 + 0.013 T_m − 1e−5 T_m²) · 12.5)
//         /(1 + 0.0064 · 12.5) = 1073.36 J/(kg K)       (CO2 12.5 %)
//   λ = 0.0223 + 6.5e−5 T_m = 0.029188 W/(m K),  Pr = η c_p/λ = 0.72651
//   ψ = 0.057391 (Colebrook, r = 5 mm),  ψ_glatt = 0.033673 (r = 0)
//   Nu = (ψ/ψ_glatt)^0.67 · 0.0214 (Re^0.8 − 100) Pr^0.4 (1 + (D/L)^0.67)
//      = 33.425 (with L = 3 m, the section alone: 35.26, α_i 5.15)
//   α_i = Nu λ/D = 33.425 · 0.029188/0.2 = 4.878 W/(m²K)
//   k = 1/(1/α_i + S_H (1/Λ + D/(D_ha α_a)))
//     = 1/(1/4.878 + 0.5 (0.12 + 0.2/(0.43 · 8))) = 3.4006 W/(m²K)
//   K = k U L/(ṁ c_p) = 3.4006 · 0.62832 · 3/(0.022521 · 1073.36) = 0.26516
//   T_o = t_u + (T_e − t_u) e^−K = 15 + 103.560 · 0.76708 = 94.439 °C
//   P_H = (ρ_L − ρ) g H = (1.124801 − 0.854910) · 9.81 · 3 = 7.9428 Pa
//   P_R = ψ H/D · ρ w²/2 = 0.057391 · 15 · 0.85491 · 0.83854²/2 = 0.25874 Pa
//   P_Z = P_H − S_E P_R = 7.9428 − 1.5 · 0.25874 = 7.5547 Pa at the upper tee
//   The upper boiler's draught after the room-air supply for both boilers
//   (P_B 3.7289 Pa) and its connecting piece with the tee (−1.4185 Pa, it
//   gives more draught than it loses), its balance closed within 0.0001 Pa:
//   P_W = 7.5547 − 3.7289 + 1.4185 = 5.2443 Pa; on its curve
//   P_W = 10 Pa · (ṁ/11.8 g/s)²:  ṁ₂ = 11.8 · √(5.2443/10) = 8.545 g/s.
//   (When each boiler moved its own flow, the loop stopped at a residual
//   of 0.006 Pa here and 0.015 Pa at the lower boiler: 8.542 g/s.)
// The lower section keeps the floor: its formula gives Nu 20.88, α_i 3.16,
// which the correction raises to 4.0 W/(m²K).
TEST_F(LaufTest, ZweiKesselWieVonHandGerechnet) {
  CZorvaneDoc doc;
  zv::run::BaueBeispielMehrfamilienhaus(doc, 2);
  doc.SetModifiedFlag(1);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(lauf.LetzterFehler, 0);
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  ASSERT_EQ(doc.SchornListe.size(), 2u);
  const int slot = doc.SKopf.Zustandsindex[ZUSTAND_A];
  ASSERT_GE(slot, 0);
  CSchorn& unten = *doc.SchornListe[0];
  CSchorn& oben = *doc.SchornListe[1];
  EXPECT_DOUBLE_EQ(unten.GetKettensumme(), 3.0);
  EXPECT_DOUBLE_EQ(oben.GetKettensumme(), 6.0);

  CRechnen& r = oben.Fall(false, slot);
  EXPECT_NEAR(r.TempEintritt.Wert, 118.560, 0.005);
  EXPECT_NEAR(r.Massenstrom * 1000.0, 22.521, 0.002);
  EXPECT_NEAR(r.Get(CStoff::Nu), 33.425, 0.005);
  EXPECT_NEAR(r.Get(CStoff::AlphaI), 4.878, 0.001);
  EXPECT_NEAR(r.TempAustritt.Wert, 94.439, 0.003);
  EXPECT_DOUBLE_EQ(unten.Fall(false, slot).Get(CStoff::AlphaI), 4.0);

  const CFstErgebnis& zwei = doc.SKopf.ErgebnisMF->Zustand[ZUSTAND_A].At(1, 0);
  EXPECT_NEAR(zwei.Wert[2], 7.555, 0.002);      // draught at the tee
  EXPECT_NEAR(zwei.Wert[4], 3.729, 0.001);      // room-air supply
  EXPECT_NEAR(zwei.Wert[1] * 1000.0, 8.545, 0.002);
}

}  // namespace

namespace {

using lauf_test::BaueMehrfach;
using lauf_test::LaufTest;

// What the proof shows of a multiple-occupancy run: every cell of the
// states all at full load, each alone and of the largest draught (flow,
// draught, needed draught, room pressure) and the sections' inner wall.
std::vector<double> Nachweiswerte(const CZorvaneDoc& doc) {
  std::vector<double> w;
  const CErgebnis_MF& e = *doc.SKopf.ErgebnisMF;
  for (int z : {ZUSTAND_A, ZUSTAND_C, ZUSTAND_E})
    for (int b = 0; b < 3; ++b)
      for (int k = 1; k <= 4; ++k) w.push_back(e.Zustand[z].At(b, 0).Wert[k]);
  for (const auto& a : e.Abschnitte) w.push_back(a.Wert[0]);
  return w;
}

// The calculation stores the plant's inputs once: the recovery file holds
// the plant as the command found it, without the records of its cases, and
// calculates to the same proof; undo and redo bring back each calculation
// with exactly the proof it had.
TEST_F(LaufTest, UndoUndWiederherstellungsdateiHaltenDieEingaben) {
  CZorvaneDoc doc;
  BaueMehrfach(doc);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  const std::vector<double> erster = Nachweiswerte(doc);
  CSchorn& oben = *doc.SchornListe.back();
  const double hoehe = oben.Laenge.Wert;
  oben.Laenge.Wert = oben.WirksameHoehe.Wert = hoehe + 1.0;
  doc.SetModifiedFlag(1);
  doc.ErgebnisGueltig = 0;
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  const std::vector<double> zweiter = Nachweiswerte(doc);
  ASSERT_NE(erster, zweiter);

  CZorvaneDoc wh;
  ASSERT_TRUE(wh.LadeWiederherstellung());
  EXPECT_EQ(wh.SchornListe.back()->Laenge.Wert, hoehe + 1.0);
  EXPECT_EQ(wh.ErgebnisGueltig, 0);
  for (const auto& s : wh.SchornListe) EXPECT_TRUE(s->ZustaendeA.empty() && s->ZustaendeB.empty());
  for (const auto& w : wh.WaermeListe) EXPECT_TRUE(w->m_FaelleA.empty() && w->m_FaelleB.empty());
  wh.SetzeAktuell();
  zv::run::CRechenlauf nochmal(wh);
  nochmal.Wiederherstellung = false;
  nochmal.OnBerechnen();
  ASSERT_EQ(wh.ErgebnisGueltig, 1);
  EXPECT_EQ(Nachweiswerte(wh), zweiter);

  doc.SetzeAktuell();
  ASSERT_TRUE(doc.KannRueckgaengig());
  doc.OnRueckgaengig();
  EXPECT_EQ(doc.SchornListe.back()->Laenge.Wert, hoehe);
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  EXPECT_EQ(Nachweiswerte(doc), erster);
  ASSERT_TRUE(doc.KannWiederherstellen());
  doc.OnWiederherstellen();
  EXPECT_EQ(doc.SchornListe.back()->Laenge.Wert, hoehe + 1.0);
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  EXPECT_EQ(Nachweiswerte(doc), zweiter);
}

}  // namespace
