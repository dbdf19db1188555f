// The single-occupancy run: fan mode, the optional cross-section
// optimisation over the sizes of the chimney's product system, and the
// results-valid flag at its end.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "calc/document/run/opti.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/results/ergebnis.h"
#include "kwxlib/core/messages.h"
#include "platform/text/string_table.h"

namespace zv::run {

namespace {

struct Groesse {
  double d = 0.0, a = 0.0, b = 0.0;
};

Groesse GroesseVon(const CRohr& r) { return {r.Dh.Wert, r.SeiteA.Wert, r.SeiteB.Wert}; }

void SetzeGroesse(CRohr& r, int form, const Groesse& g) {
  r.QForm.Wert = form;
  r.Dh.Wert = g.d;
  r.SeiteA.Wert = g.a;
  r.SeiteB.Wert = g.b;
  r.BerechneGeometrie();
}

// The table has no larger size when the next one equals the previous one.
bool Gleich(int form, const Groesse& x, const Groesse& y) {
  if (form == 0) return x.d == y.d;
  if (form == 1) return x.a == y.a;
  return x.a == y.a && x.b == y.b;
}

}  // namespace

void CRechenlauf::BerechneEinfachbelegung() {
  CAufBauE& a = D.Aufbau;
  // Fan mode: the user chose the fan measure of the advisor. The fan then
  // counts as in use and the plant is not optimised; a calculation without
  // the fan measure never carries a fan.
  const bool saugerModus = (OptiE && OptiE->Flag[COpti_E::SAUGER] == 1) || SaugerModusVorgabe;
  SaugerModusGelaufen = saugerModus;
  for (auto& w : D.WaermeListe) w->m_Saugzug = saugerModus ? 1 : 0;
  if (saugerModus) {
    D.Optimieren = 0;
    D.Sauger.m_Wert1 = 0;
  } else {
    D.Sauger = CSauger();
  }

  const int letzter = a.m_AbsSchorn.Wert + (a.Aufsatz() != 0 ? 1 : 0);
  const int s = (a.m_Hosenstueck.Wert == 2 && a.m_HosenstueckZusatz.Wert == 0) ? 1 : 0;
  const bool mitVerb = a.Strukturcode(1) != 0 && !D.VerbListe.empty() && a.m_Hosenstueck.Wert != 2;
  const std::size_t verbAb = a.m_Hosenstueck.Wert == 1 ? 1 : 0;
  const int anzahl = static_cast<int>(D.SchornListe.size());

  if (D.Optimieren && (s >= anzahl || s > letzter)) D.Optimieren = 0;  // nothing to optimise
  int form = 0;
  auto verbTeile = [&](const Groesse& g, bool& ok) {
    if (!mitVerb) return;
    for (std::size_t i = verbAb; i < D.VerbListe.size(); ++i) {
      SetzeGroesse(*D.VerbListe[i], form, g);
      if (!D.VerbListe[i]->PruefeLuftspalt()) ok = false;
    }
  };
  if (D.Optimieren) {
    CSchorn& erster = *D.SchornListe[static_cast<std::size_t>(s)];
    form = erster.QForm.Wert;
    Groesse g;
    erster.SucheQuerschnitt(0, form, &g.d, &g.b, &g.a, false);
    if (g.d == 0.0 && g.a == 0.0 && g.b == 0.0) {
      kwx::messages().messageBox(zv::text::loadString(10376), {}, kwx::Buttons::Ok, kwx::Icon::Warning);
      D.Optimieren = 0;
    } else {
      bool ok = true;
      for (int j = s; j < anzahl; ++j) {
        SetzeGroesse(*D.SchornListe[static_cast<std::size_t>(j)], form, g);
        if (!D.SchornListe[static_cast<std::size_t>(j)]->PruefeLuftspalt()) ok = false;
      }
      verbTeile(g, ok);
      if (!ok) D.Optimieren = 0;
    }
  }

  for (;;) {
    BerechneLastfaelle();
    if (!D.Optimieren || D.Rechenfehler) break;
    bool ende = false;
    CSchorn& sj = *D.SchornListe[static_cast<std::size_t>(s)];
    const Groesse vorher = GroesseVon(sj);
    // One step per size tried, with the result records of the series.
    auto schritt = std::make_unique<OptiSchrittE>();
    for (const auto& e : D.SKopf.Ergebnisse) {
      if (!e) continue;
      auto kopie = std::make_unique<CErgebnis>();
      kopie->KopiereVon(*e);
      schritt->Ergebnisse.push_back(std::move(kopie));
    }
    schritt->Dh = sj.Dh.Wert;
    schritt->SeiteA = sj.SeiteA.Wert;
    schritt->SeiteB = sj.SeiteB.Wert;
    schritt->Flaeche = sj.Flaeche.Wert;
    schritt->Umfang = sj.Umfang.Wert;
    schritt->Form = sj.QForm.Wert;
    OptiSchritteE.push_back(std::move(schritt));
    ErgebnisseVorhanden = true;
    if (D.SKopf.NachweisErfuellt() && Automatisch) break;
    if (m_Fortschritt && m_Fortschritt->Abbrechen()) {
      D.OptiStopp = 1;
      break;
    }
    Groesse neu = vorher;
    sj.SucheQuerschnitt(0, form, &neu.d, &neu.b, &neu.a, false);
    if (Gleich(form, neu, vorher)) break;
    for (int j = s; j <= letzter && j < anzahl && !ende; ++j) {
      CSchorn& r = *D.SchornListe[static_cast<std::size_t>(j)];
      SetzeGroesse(r, form, neu);
      bool ok = r.PruefeLuftspalt();
      verbTeile(neu, ok);
      if (!ok) {
        // A size that fails the product test is not kept.
        SetzeGroesse(r, form, vorher);
        r.PruefeLuftspalt();
        bool egal = true;
        verbTeile(vorher, egal);
        ende = true;
      }
    }
    if (ende) break;
  }
  // The measures were taken: the advisor offers nothing until it analyses
  // the new results.
  if (OptiE)
    for (int& f : OptiE->Flag) f = -1;
  if (D.Rechenfehler) {
    D.ErgebnisGueltig = 0;
    ErgebnisseVorhanden = false;
  } else {
    D.ErgebnisGueltig = 1;
    ErgebnisseVorhanden = true;
  }
  // The fan input follows a fan calculation.
  if (saugerModus) Dialoge().PosteBefehl(41033);
}

}  // namespace zv::run
