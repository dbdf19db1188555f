/*
 * Works out which measures could cure a failed chimney calculation, applies the chosen ones to the
 * document and starts the next run. COpti_E serves single and COpti_M multiple occupancy, both
 * with the same flag states: -1 is not offered, 0 is offered and 1 is what Anwenden acts on.
 * Analysiere must run first, since it resets the flags and stores the document pointer that
 * Anwenden works through. CRechenlauf::UebernimmMassnahmen keeps a copy of the selection, applies
 * it and posts command 40005 for a plain calculation or 40014 for a cross-section optimisation.
 * The latter sets the optimisation marks in the document before it calculates.
 */
#include "calc/document/run/opti.h"

#include <cmath>
#include <cstdint>

#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/results/ergebnis.h"
#include "calc/tables/brennstoffe.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "platform/text/string_table.h"

namespace zv::run {

namespace {

constexpr int kFittingEintritt = 12;
constexpr int kMaterialKopfwand = 36;

// The last result (from the end of the list) whose case code shares a bit
// with the mask, or -1. A largest-draught companion is not a case of its
// own here: its verdict was merged into its base case, and it carries no
// temperature condition, so taking it would hide the base case's failures.
int LetztesErgebnis(const CSKopf& kopf, int maske) {
  for (int i = kopf.AnzahlErgebnisse() - 1; i >= 0; --i) {
    const auto& e = kopf.Ergebnisse[static_cast<std::size_t>(i)];
    // Empty entries in the result list are passed over, so a returned index can be dereferenced
    // without a further null check.
    if (e && (e->Fallcode & FALL_MAXZUG) == 0 && (e->Fallcode & maske) != 0) return i;
  }
  return -1;
}

// The chimney head gets an insulating layer in the cold area and outdoors.
void DaemmeKopf(CZorvaneDoc& d) {
  d.SKopf.Verkleidung.Wert = VERKLEIDUNG_FREI_KALT;
  d.SKopf.MitSchichten = 1;
  CWdw::SetzeSchichtMaterial(d.SKopf.Schichten.Schicht[0], kMaterialKopfwand, 0.03);
  d.SKopf.EingabeStatus = 1;
}

// The fan's use mark (its first value, 1 in a new fan) stays set while no
// fan is in use.
bool KeinSauger(const CZorvaneDoc& d) { return d.Sauger.m_Wert1 != 0; }

// The first heat generator pushes its flue gas with its own fan (an
// overpressure at full load): no flue-gas fan is offered for it.
bool EigenesGeblaese(const CZorvaneDoc& d) { return !d.WaermeListe.empty() && d.WaermeListe[0]->m_PwVL.Wert < 0.0; }

bool Einsatzrohr(const CRohr& r) { return r.WanddickeInnenrohr.Wert > 0.0; }

// Measure 8 / T4: another construction or an insulated liner.
bool BauartMassnahme(const CZorvaneDoc& d) {
  if (d.Aufbau.GetSystemStufe() == 0) return true;
  if (d.SchornListe.empty()) return false;
  const CSchorn& s = *d.SchornListe[0];
  // Only the first chimney piece decides. With a thermal resistance of 0.5, an inner wall of 0.001
  // and no insulation this is true; an insulation thickness of 0.02 makes it false.
  return s.Waermewiderstand.Wert < 0.65 && Einsatzrohr(s) && s.Daemmdicke.Wert == 0.0;
}

void AlleSchornWand(CZorvaneDoc& d) {
  // Pieces marked as Aufsatz keep their values; only the chimney pieces proper get the annular gap
  // default.
  for (auto& s : d.SchornListe)
    if (!s->Aufsatz) s->SetzeRingspaltVorgabe();
}

}  // namespace

// ---- Single occupancy ----

bool COpti_E::operator==(const COpti_E& o) const {
  // Documents are compared by address, not by content. UebernimmMassnahmen uses this to recognise
  // a selection it has already applied.
  if (m_Doc != o.m_Doc) return false;
  for (int i = 0; i < ANZAHL; ++i)
    if (Flag[i] != o.Flag[i]) return false;
  return true;
}

void COpti_E::Analysiere(CZorvaneDoc* doc) {
  for (int& f : Flag) f = -1;
  m_Doc = doc;
  if (!doc) return;
  // With Nebenluft set, bit 8 joins both masks (9 and 10), so both passes may pick the same
  // result. That does no harm, because the rules only ever lower a flag to 0 and never take an
  // offer back. A measure is therefore offered as soon as one of the two cases needs it.
  const int nebenluft = doc->Aufbau.m_Nebenluft.Wert != 0 ? 8 : 0;
  for (int maske : {1 | nebenluft, 2 | nebenluft}) {
    const int i = LetztesErgebnis(doc->SKopf, maske);
    if (i < 0) continue;
    Druckregeln(i);
    Temperaturregeln(i);
  }
}

// The index must come from LetztesErgebnis, as neither the range nor the pointer is checked here.
// A failed pressure condition or a failed supply air condition is enough to get past the first
// return.
void COpti_E::Druckregeln(int index) {
  CZorvaneDoc& d = *m_Doc;
  const CErgebnis& e = *d.SKopf.Ergebnisse[static_cast<std::size_t>(index)];
  if (e.Erfuellt[BEDINGUNG_DRUCK] && e.Erfuellt[BEDINGUNG_ZULUFT]) return;
  const CAufBauE& a = d.Aufbau;
  if (a.m_Hosenstueck.Wert == 0 && a.m_AbsSchorn.Wert == 0 && !d.Mehrfachbelegung &&
      !(a.m_AbsVerb.Wert > 0 && a.Strukturcode(1) != 0))
    Flag[QUERSCHNITT] = 0;
  if (a.m_AbsVerb.Wert >= 0 && !d.SchornListe.empty()) {
    const CZeta& z = d.SchornListe[0]->Formstuecke;
    for (int k = 0; k < 4; ++k)
      if (z.Eintrag[k].Art == kFittingEintritt) {
        // The first inlet fitting found settles the matter, even if its value is low. A zeta of
        // 1.3 offers the measure, exactly 1.2 does not.
        if (z.Eintrag[k].Zeta.Wert > 1.2) Flag[EINTRITT] = 0;
        break;
      }
  }
  if (!d.SchornListe.empty() && d.SchornListe[0]->Rauhigkeit.Wert > 0.0015) Flag[SANIERUNG_DRUCK] = 0;
  // Supply air cannot help a case whose appliance drives the flue into
  // overpressure.
  if (a.m_Zuluft.Wert == 0 && !DruecktAbgasEin(d, e)) Flag[ZULUFT] = 0;
  if (KeinSauger(d) && !EigenesGeblaese(d)) Flag[SAUGER] = 0;
}

void COpti_E::Temperaturregeln(int index) {
  CZorvaneDoc& d = *m_Doc;
  const CErgebnis& e = *d.SKopf.Ergebnisse[static_cast<std::size_t>(index)];
  if (e.Erfuellt[BEDINGUNG_TEMPERATUR]) return;
  const CAufBauE& a = d.Aufbau;
  // FEUCHT and KONDENSATION depend on opposite values of Strukturcode(2), so one result does not
  // offer both.
  if (a.Strukturcode(2) == 0) Flag[FEUCHT] = 0;
  if (a.m_AbsVerb.Wert >= 0 && !d.VerbListe.empty() && d.VerbListe[0]->Waermewiderstand.Wert < 0.12)
    Flag[ISOLIERUNG_VERB] = 0;
  // Secondary air uses up draught, so it needs a met pressure condition and a reserve of at least
  // 5.0. Pz 20 against Pze 14 leaves 6 and is offered; 12 against 8 leaves 4 and is not.
  if (e.Erfuellt[BEDINGUNG_DRUCK] && a.Strukturcode(1) == 0 && a.m_Nebenluft.Wert == 0 && a.m_Zuluft.Wert == 0 &&
      e.Pz - e.Pze >= 5.0)
    Flag[NEBENLUFT] = 0;
  // m_AbsSchorn serves as an index into the chimney list here, hence the check against both ends
  // before the access.
  const int abs = a.m_AbsSchorn.Wert;
  if (abs >= 0 && abs < static_cast<int>(d.SchornListe.size()) &&
      d.SchornListe[static_cast<std::size_t>(abs)]->Laenge2.Wert > 0.0)
    Flag[ISOLIERUNG_KALT] = 0;
  if (BauartMassnahme(d)) Flag[BAUART] = 0;
  if (a.GetSystemStufe() == 0) Flag[SANIERUNG_TEMPERATUR] = 0;
  if (a.Strukturcode(2) != 0 && d.Abfrage(40, 0, 0) == 0) Flag[KONDENSATION] = 0;
}

void COpti_E::Anwenden() {
  // The inlet piece is split off first, so that the later loop over all connecting pieces also
  // insulates the new one.
  if (!m_Doc) return;
  CZorvaneDoc& d = *m_Doc;
  if (Flag[EINTRITT] == 1 && d.Aufbau.m_AbsVerb.Wert < 2) {
    // A new piece at the chimney inlet takes the inlet away from the old one.
    CAufBauE neu = d.Aufbau;
    neu.m_AbsVerb.Wert = neu.m_AbsVerb.Wert + 1;
    d.UebernimmAufbau(neu, 1, true);
    // The size is read after UebernimmAufbau because the last entry is treated as the new piece
    // and the one before it as the old.
    const std::size_t n = d.VerbListe.size();
    if (n >= 2) {
      CVerb& oben = *d.VerbListe[n - 1];
      CVerb& unten = *d.VerbListe[n - 2];
      // The copy mode is global and governs pipe assignment, so it is widened for this one copy
      // and then put back for other callers.
      const unsigned modus = g_RohrKopiermodus;
      g_RohrKopiermodus = ROHR_KOPIE_ALLES;
      oben = unten;
      g_RohrKopiermodus = modus;
      // The old piece keeps its fittings and its effective height. The new one starts with fresh
      // fittings and height 0, otherwise the copy would count both twice.
      oben.Formstuecke = CZeta(true);
      oben.WirksameHoehe.Wert = 0.0;
      const double l = unten.Laenge.Wert;
      // The total length stays the same. A piece of 2.0 becomes 1.7 and 0.3, while one of 0.5
      // becomes two of 0.25, so neither part can end up with a negative length.
      if (l > 0.6) {
        oben.Laenge.Wert = 0.3;
        unten.Laenge.Wert = l - 0.3;
      } else {
        oben.Laenge.Wert = unten.Laenge.Wert = l * 0.5;
      }
      // The new piece takes the chimney's cross-section, which moves the change of section from
      // the chimney inlet to the joint between the two connecting pieces. BerechneGeometrie
      // follows once shape, diameter and sides are all set.
      if (!d.SchornListe.empty()) {
        const CSchorn& s = *d.SchornListe[0];
        oben.QForm.Wert = s.QForm.Wert;
        oben.Dh.Wert = s.Dh.Wert;
        oben.SeiteA.Wert = s.SeiteA.Wert;
        oben.SeiteB.Wert = s.SeiteB.Wert;
      }
      oben.BerechneGeometrie();
    }
  }
  if (Flag[SANIERUNG_DRUCK] == 1) d.SaniereSchornstein();
  if (Flag[ZULUFT] == 1) d.AufRaum.SetzeVerbrennungsluftleitung();
  if (Flag[FEUCHT] == 1) d.Aufbau.m_Feucht.Wert = 1;
  if (Flag[ISOLIERUNG_VERB] == 1)
    for (auto& v : d.VerbListe) v->SetzeRingspaltVorgabe();
  if (Flag[NEBENLUFT] == 1) {
    // The structure is changed on a copy and handed over whole, so UebernimmAufbau can still see
    // the old state in the document.
    CAufBauE neu = d.Aufbau;
    neu.m_Nebenluft.Wert = 1;
    neu.m_NebenluftOrt.Wert = 4;
    d.UebernimmAufbau(neu, 1, true);
    d.NebenLuft.EingabeStatus = 1;
  }
  if (Flag[ISOLIERUNG_KALT] == 1) DaemmeKopf(d);
  if (Flag[SANIERUNG_TEMPERATUR] == 1) d.SaniereSchornstein();
  if (Flag[BAUART] == 1) AlleSchornWand(d);
  if (Flag[KONDENSATION] == 1) d.Abfrage(41, 1, 0);
}

// ---- Multiple occupancy ----

void COpti_M::Analysiere(CZorvaneDoc* doc) {
  for (int& f : Flag) f = -1;
  m_Doc = doc;
  // The advice tables follow this plant's structure, not the maxima of the
  // file loaded last.
  const int belegungen = doc ? doc->Aufbau.Belegungsgrenze() : g_MaxBelegungen;
  const int fst = doc ? doc->Aufbau.m_FstAlleVolllast.Spalten() : g_MaxFstJeBelegung;
  // Each table has at least one row and one column, even when the plant or the globals give 0.
  const int zeilen = belegungen > 0 ? belegungen : 1;
  const int spalten = fst > 0 ? fst : 1;
  for (auto* t : {&I, &Q, &H, &K}) t->assign(static_cast<std::size_t>(zeilen), std::vector<int>(static_cast<std::size_t>(spalten), -1));
  if (!doc || !doc->SKopf.ErgebnisMF) return;
  CZorvaneDoc& d = *doc;
  const CErgebnis_MF& e = *d.SKopf.ErgebnisMF;
  // Belegung and Position count from 1, the tables from 0. A generator outside the table yields
  // nullptr, which each caller tests before writing.
  auto zelle = [&](std::vector<std::vector<int>>& t, const CWaerme& w) -> int* {
    const int z = w.Belegung - 1, s = w.Position - 1;
    if (z < 0 || s < 0 || z >= zeilen || s >= spalten) return nullptr;
    return &t[static_cast<std::size_t>(z)][static_cast<std::size_t>(s)];
  };
  bool einerFehlt = false, brennstoff05 = false;
  for (const auto& w : d.WaermeListe) {
    bool fehlt = false;
    for (int z = 0; z < 4; ++z) {
      const int r = w->Belegung - 1, c = w->Position - 1;
      // A state whose table has no cell for this generator is skipped and does not count as a
      // failure.
      if (r < 0 || c < 0 || r >= e.Zustand[z].Zeilen() || c >= e.Zustand[z].Spalten()) continue;
      const CFstErgebnis& f = e.Zustand[z].At(r, c);
      if (f.Wert[1] < f.Wert[0] || f.Wert[2] < f.Wert[4]) fehlt = true;
    }
    if (!fehlt) continue;
    einerFehlt = true;
    const int brst = w->Brennstoffsatz().BRSTNR;
    if (brst >= 0 && brst <= 5) brennstoff05 = true;
    const double m = w->m_MassenstromVL.Wert;
    // Guide diameter from the mass flow: the area is 0.24 * m^0.7, turned into a circle's diameter
    // and rounded to two decimals. For m = 0.02 the area is about 0.0155 and the diameter 0.14. A
    // piece of 0.18 is then offered a new diameter, one of 0.15 is not.
    const double d0 = std::round(std::sqrt(std::pow(m, 0.7) * 0.24 * 4.0 / 3.141592654) * 100.0) / 100.0;
    for (const auto& v : d.VerbListe) {
      if (v->Belegung != w->Belegung || v->Position != w->Position) continue;
      if (v->Waermewiderstand.Wert < 0.12)
        if (int* p = zelle(I, *w)) *p = 0;
      // The length test guards the division. An effective height of 0.4 over a length of 1.0 gives
      // 0.4 and offers the measure.
      if (v->Laenge.Wert > 0.0 && v->WirksameHoehe.Wert / v->Laenge.Wert < 0.5)
        if (int* p = zelle(H, *w)) *p = 0;
      if (std::fabs(d0 - v->Dh.Wert) > 0.02)
        if (int* p = zelle(Q, *w)) *p = 0;
    }
  }
  // One failing generator with a fuel number from 0 to 5 is enough to offer the flap to all
  // generators in that range, including those that pass, provided their connecting piece has no
  // flap selected.
  if (brennstoff05) {
    for (const auto& w : d.WaermeListe) {
      const int brst = w->Brennstoffsatz().BRSTNR;
      if (brst < 0 || brst > 5) continue;
      for (const auto& v : d.VerbListe)
        if (v->Belegung == w->Belegung && v->Position == w->Position && v->Formstuecke.KlappeAuswahl.Wert == 0)
          if (int* p = zelle(K, *w)) *p = 0;
    }
  }
  if (einerFehlt) {
    Flag[P1] = Flag[P2] = Flag[P3] = 0;
    if (d.Aufbau.Aufsatz() == 0) Flag[P4] = 0;
    if (KeinSauger(d)) Flag[P5] = 0;
  }
  // Only the section records the result holds are read.
  bool temperatur = false, geschwindigkeit = false;
  for (const CAbschnittsErgebnis& a : e.Abschnitte) {
    if (a.Wert[0] < a.Wert[1]) temperatur = true;
    if (a.Wert[2] < a.Wert[3]) geschwindigkeit = true;
  }
  if (temperatur) {
    if (d.Aufbau.Strukturcode(2) == 0) Flag[T1] = 0;
    // The first poorly insulated piece decides alone: if it already has an air gap, T2 stays
    // closed whatever the later pieces look like.
    for (const auto& v : d.VerbListe)
      if (v->Waermewiderstand.Wert < 0.12) {
        if (v->IstRingspaltLuft() == 0) Flag[T2] = 0;
        break;
      }
    if (!d.SchornListe.empty() && d.SchornListe[0]->Laenge2.Wert > 0.0) Flag[T3] = 0;
    if (BauartMassnahme(d)) Flag[T4] = 0;
    if (d.Aufbau.GetSystemStufe() == 0) Flag[T5] = 0;
  }
  if (geschwindigkeit) {
    Flag[W1] = 0;
    if (KeinSauger(d)) Flag[W3] = 0;
    if (!d.SchornListe.empty() && d.SchornListe[0]->Rauhigkeit.Wert > 0.0015) Flag[W2] = 0;
  }
}

bool COpti_M::operator==(const COpti_M& o) const {
  if (m_Doc != o.m_Doc) return false;
  for (int i = 0; i < ANZAHL; ++i)
    if (Flag[i] != o.Flag[i]) return false;
  // Two selections with equal flags still differ if a single table cell differs.
  return I == o.I && Q == o.Q && H == o.H && K == o.K;
}

void COpti_M::Anwenden() {
  if (!m_Doc) return;
  CZorvaneDoc& d = *m_Doc;
  if (Flag[P2] == 1) d.SaniereSchornstein();
  if (Flag[P3] == 1) AlleSchornWand(d);
  if (Flag[P4] == 1) {
    CAufBauE neu = d.Aufbau;
    neu.m_Aufsatz.Wert = 1;
    d.UebernimmAufbauMF(neu, 1);
    // The new structure must be taken over before this search, and only the first Aufsatz piece
    // found is initialised.
    for (auto& s : d.SchornListe)
      if (s->Aufsatz) {
        s->InitAufsatz();
        break;
      }
  }
  // A piece counts as chosen only if its cell holds 1; a merely offered cell (0) or a position
  // outside the table leaves it alone.
  auto gewaehlt = [](const std::vector<std::vector<int>>& t, const CVerb& v) {
    const int z = v.Belegung - 1, s = v.Position - 1;
    return z >= 0 && s >= 0 && z < static_cast<int>(t.size()) && s < static_cast<int>(t[static_cast<std::size_t>(z)].size()) &&
           t[static_cast<std::size_t>(z)][static_cast<std::size_t>(s)] == 1;
  };
  for (auto& v : d.VerbListe) {
    bool geaendert = false;
    if (gewaehlt(I, *v)) {
      v->SetzeRingspaltVorgabe();
      geaendert = true;
    }
    if (gewaehlt(K, *v)) {
      v->SetzeAbgasklappe();
      geaendert = true;
    }
    if (gewaehlt(H, *v)) {
      v->BegrenzeAnteil();
      geaendert = true;
    }
    // The diameter set here is the piece's own connection diameter, not the guide value from
    // Analysiere. Without one the piece keeps its section.
    if (gewaehlt(Q, *v) && v->AnschlussDurchmesser > 0.0) {
      v->QForm.Wert = 0;
      v->Dh.Wert = v->AnschlussDurchmesser;
      v->BerechneGeometrie();
      geaendert = true;
    }
    if (geaendert) v->Gruppe = 0;
  }
  if (Flag[T1] == 1) d.Aufbau.m_Feucht.Wert = 1;
  // Unlike table I, which picks single pieces, T2 insulates all connecting pieces.
  if (Flag[T2] == 1)
    for (auto& v : d.VerbListe) v->SetzeRingspaltVorgabe();
  if (Flag[T3] == 1) DaemmeKopf(d);
  if (Flag[T5] == 1) d.SaniereSchornstein();
  if (Flag[T4] == 1) AlleSchornWand(d);
  if (Flag[W2] == 1) d.SaniereSchornstein();
}

// ---- Commands ----

bool CRechenlauf::OnBefehl(int befehl) {
  if (befehl == 40005) {
    OnBerechnen();
    return true;
  }
  // The command counts as handled even if the user declines the optimisation.
  if (befehl == 40014) {
    OnQuerschnittOptimieren(D, *this);
    return true;
  }
  return D.OnBefehl(befehl);
}

// ---- The choice of the catalogue and of the sheet ----

bool CRechenlauf::UebernimmMassnahmen(const COpti_E& auswahl) {
  // An unchanged selection returns before anything is applied, as a second Anwenden would, for
  // example, split the inlet piece again.
  if (OptiE && *OptiE == auswahl) return false;
  OptiE = std::make_unique<COpti_E>(auswahl);
  OptiE->Anwenden();
  D.SetModifiedFlag(1);
  if (OptiE->Flag[COpti_E::KONDENSATION] == 1) ProfilSchreibeString("Kondensation", "Kondensat", "1");
  Dialoge().PosteBefehl(OptiE->Flag[COpti_E::QUERSCHNITT] == 1 ? 40014 : 40005);
  return true;
}

bool CRechenlauf::UebernimmMassnahmen(const COpti_M& auswahl) {
  if (OptiM && *OptiM == auswahl) return false;
  OptiM = std::make_unique<COpti_M>(auswahl);
  OptiM->Anwenden();
  D.SetModifiedFlag(1);
  const bool optimieren = OptiM->Flag[COpti_M::P1] == 1 || OptiM->Flag[COpti_M::W1] == 1;
  Dialoge().PosteBefehl(optimieren ? 40014 : 40005);
  return true;
}

// True only for single occupancy with a failed pressure or supply air condition, where both the
// appliance value and Pz are negative. The part-load value counts only if the case is a part-load
// case and part load is switched on. For example, -10 at full load with Pz -5 gives true, with Pz
// 5 false.
bool DruecktAbgasEin(const CZorvaneDoc& doc, const CErgebnis& e) {
  if (doc.Mehrfachbelegung || doc.Aufbau.Strukturcode(1) != 0 || doc.WaermeListe.empty()) return false;
  if (e.Erfuellt[BEDINGUNG_DRUCK] && e.Erfuellt[BEDINGUNG_ZULUFT]) return false;
  const CWaerme& w = *doc.WaermeListe[0];
  const bool teillast = (e.Fallcode & FALL_TEILLAST) != 0 && w.m_Teillast.Wert != 0;
  return (teillast ? w.m_PwTL.Wert : w.m_PwVL.Wert) < 0.0 && e.Pz < 0.0;
}

// ---- Command 40014 ----

bool OnQuerschnittOptimieren(CZorvaneDoc& d, CRechenlauf& lauf) {
  const CAufBauE& a = d.Aufbau;
  std::vector<CRohr*> folge;
  const bool imSchorn = a.m_Hosenstueck.Wert == 2;
  // Builds the run of pieces in flow order. Connecting pieces are included only for a single plant
  // with a nonzero Strukturcode(1); the last of them is then also compared with the first chimney
  // piece.
  if (a.Strukturcode(1) == 0 || d.Mehrfachbelegung) {
    for (std::size_t i = imSchorn ? 1 : 0; i < d.SchornListe.size(); ++i) folge.push_back(d.SchornListe[i].get());
  } else {
    for (std::size_t i = a.m_Hosenstueck.Wert == 1 ? 1 : 0; i < d.VerbListe.size(); ++i)
      folge.push_back(d.VerbListe[i].get());
    for (auto& s : d.SchornListe) folge.push_back(s.get());
  }
  bool verschieden = false;
  // Each piece is compared exactly with its predecessor, so even a tiny difference counts. A run
  // of no or one piece never raises the question.
  for (std::size_t i = 1; i < folge.size(); ++i) {
    const CRohr& x = *folge[i - 1];
    const CRohr& y = *folge[i];
    if (x.QForm.Wert != y.QForm.Wert || x.Dh.Wert != y.Dh.Wert || x.SeiteA.Wert != y.SeiteA.Wert ||
        x.SeiteB.Wert != y.SeiteB.Wert)
      verschieden = true;
  }
  // The box appears only when sections differ. Any answer but Yes leaves before the document has
  // been touched.
  if (verschieden && kwx::messages().messageBox(zv::text::loadString(10375), {}, kwx::Buttons::YesNo,
                                                kwx::Icon::Question) != kwx::Answer::Yes)
    return false;
  // The starting section comes from the second chimney piece if the Hosenstueck sits in the
  // chimney without the extra setting. If that piece does not exist, the previous starting values
  // stay.
  const std::size_t ref = imSchorn && a.m_HosenstueckZusatz.Wert == 0 ? 1 : 0;
  if (ref < d.SchornListe.size()) {
    const CSchorn& s = *d.SchornListe[ref];
    d.OptiQuerschnittForm = s.QForm.Wert;
    d.OptiQuerschnitt[0] = s.Dh.Wert;
    d.OptiQuerschnitt[1] = s.SeiteA.Wert;
    d.OptiQuerschnitt[2] = s.SeiteB.Wert;
  }
  d.SetModifiedFlag(1);
  d.Optimieren = 1;
  d.OptiStopp = 0;
  // An optimisation keeps no undo snapshot of its own.
  d.UndoAktiv = 0;
  lauf.OnBerechnen();
  return true;
}

}  // namespace zv::run
