// The advice text of a plant that fails its proof of function: which
// conditions failed, built from the numbered info texts of the info table,
// and the fresh analysis of the measures advisor that goes with it.
#include <string>

#include "calc/document/run/opti.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/rechnen.h"
#include "calc/plant/umfeld.h"
#include "calc/results/ergebnis.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/textformat.h"

namespace zv::run {

namespace {

void Haenge(std::string& text, int nummer) { text += CZorvaneDoc::LiesInfoText(nummer); }

template <class Liste>
bool EinerAusserhalbDesSystems(const Liste& liste) {
  for (const auto& r : liste)
    if (r && !r->IstSystemQuerschnitt()) return true;
  return false;
}

// The mark of case n of a section in either series: the section holds a
// state of that case.
bool MitMarke(const CRohr& r, int n) { return r.HatFall(n, true) != 0 || r.HatFall(n, false) != 0; }

// Sections 0 to `bis` (inclusive) of a list.
template <class Liste>
bool EinerMitMarke(const Liste& liste, int bis, int n) {
  for (int i = 0; i <= bis && i < static_cast<int>(liste.size()); ++i)
    if (liste[static_cast<std::size_t>(i)] && MitMarke(*liste[static_cast<std::size_t>(i)], n)) return true;
  return false;
}

template <class Liste>
bool EinerMitFormstueckWarnung(const Liste& liste) {
  for (const auto& r : liste)
    if (r && r->Formstuecke.Hinweise != 0) return true;
  return false;
}

}  // namespace

void CRechenlauf::Massnahmen(std::string& text) {
  if (D.Mehrfachbelegung)
    HinweisTextMF(text);
  else
    HinweisTextEinfach(text);
}

void CRechenlauf::HinweisTextEinfach(std::string& text) {
  text.clear();
  const CAufBauE& a = D.Aufbau;
  const CSKopf& kopf = D.SKopf;
  const int zusatz = a.m_AbsSchorn.Wert + (a.Aufsatz() != 0 ? 1 : 0);
  const bool nebenluft = a.m_Nebenluft.Wert != 0;
  const bool ueberdruck = a.Strukturcode(1) != 0;
  const bool restriktiv = zv::plant::g_Restriktiv != 0;

  // With a secondary-air device whose variant was calculated, only the
  // variant's cases tell what the plant does.
  bool variante = false;
  int maske = ~0;
  if (nebenluft)
    for (const auto& e : kopf.Ergebnisse)
      if (e && (e->Fallcode & FALL_NEBENLUFT) != 0) {
        variante = true;
        maske = FALL_NEBENLUFT;
        break;
      }

  if (EinerAusserhalbDesSystems(D.VerbListe)) Haenge(text, 14);
  const bool schornFremd = EinerAusserhalbDesSystems(D.SchornListe);
  if (schornFremd) Haenge(text, 15);

  bool druck = false, temperatur = false, zuluft = false, abschnitt = false, eingeschraenkt = false;
  for (int i = kopf.AnzahlErgebnisse() - 1; i >= 0; --i) {
    const CErgebnis* e = kopf.Ergebnisse[static_cast<std::size_t>(i)].get();
    if (!e || (e->Fallcode & maske) == 0) continue;
    if (!e->Erfuellt[BEDINGUNG_DRUCK] && !druck) {
      druck = true;
      Haenge(text, ueberdruck ? 6 : 1);
    }
    if (!e->Erfuellt[BEDINGUNG_TEMPERATUR] && !temperatur) {
      temperatur = true;
      Haenge(text, ueberdruck ? 13 : 2);
    }
    if (!e->Erfuellt[BEDINGUNG_ZULUFT] && !zuluft) {
      zuluft = true;
      Haenge(text, 8);
    }
    if (zusatz > 0 && schornFremd && !abschnitt) {
      for (std::size_t j = 0; j < D.SchornListe.size(); ++j) {
        const CSchorn& s = *D.SchornListe[j];
        // A section without a state of this case has no exit value to
        // compare (its stand-in -1.0 would pass for a cold wall).
        if (!s.HatFall(i, true)) continue;
        const double austritt = s.GetAustrittsWert(i);
        if (austritt >= e->Tg) continue;
        // The info texts come from a table: they are filled, never used as
        // a format of their own.
        text += FormatiereText(CZorvaneDoc::LiesInfoText(a.m_Anordnung.Wert == 0 ? 11 : 12),
                               {static_cast<long long>(j + 2), austritt - e->Tg});
        abschnitt = true;
        break;
      }
    }
    if (restriktiv && !eingeschraenkt &&
        (EinerMitMarke(D.SchornListe, zusatz, i) || EinerMitMarke(D.VerbListe, a.m_AbsVerb.Wert, i))) {
      eingeschraenkt = true;
      Haenge(text, 9);
    }
  }

  if (restriktiv) {
    if (!D.WaermeListe.empty() && D.WaermeListe[0]->m_Uebergang.Hinweise != 0) {
      Haenge(text, 10);
    } else {
      if (EinerMitFormstueckWarnung(D.VerbListe)) Haenge(text, 10);
      if (EinerMitFormstueckWarnung(D.SchornListe)) Haenge(text, 10);
    }
  }
  if (nebenluft && !variante) Haenge(text, 25);
  if (a.m_Waermetauscher.Wert != 0 && (D.WTauscher.TempFehlerVoll != 0 || D.WTauscher.TempFehlerTeil != 0))
    Haenge(text, 26);

  OptiE = std::make_unique<COpti_E>();
  OptiE->Analysiere(&D);
}

void CRechenlauf::HinweisTextMF(std::string& text) {
  text.clear();
  if (ProfilLeseInt("WRZ", "PwuModus", 0) == 0)
    for (const auto& w : D.WaermeListe)
      if (w->m_PwVL.Wert < 0.0 && (w->m_Teillast.Wert == 0 || w->m_PwTL.Wert < 0.0)) {
        Haenge(text, 24);
        break;
      }
  if (const CErgebnis_MF* e = D.SKopf.ErgebnisMF.get()) {
    // The failed flow condition says it all: it replaces what stood before.
    if (!e->PruefeBedingung(0)) text = CZorvaneDoc::LiesInfoText(16);
    if (!e->PruefeBedingung(2)) Haenge(text, 17);
    if (!e->PruefeBedingung(4)) Haenge(text, 18);
    if (!e->PruefeBedingung(9)) Haenge(text, 19);
    text += e->Text;
  }
  OptiM = std::make_unique<COpti_M>();
  OptiM->Analysiere(&D);
}

}  // namespace zv::run
