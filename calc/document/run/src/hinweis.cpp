// The advice text of a plant that fails its proof of function: which
// conditions failed, built from the numbered info texts of the info table,
// and the fresh analysis of the measures advisor that goes with it.
#include <string>
#include <utility>
#include <vector>

#include "calc/document/run/opti.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/rechnen.h"
#include "calc/plant/umfeld.h"
#include "calc/results/ergebnis.h"
#include "calc/results/nachweis.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/textformat.h"

namespace zv::run {

namespace {

void Haenge(std::string& text, int nummer) { text += CZorvaneDoc::LiesInfoText(nummer); }

// Info text n with the rows of the proof that show the shortfall: the rows
// stand between the text and its closing line of "=".
void HaengeMitZeilen(std::string& text, int nummer, const std::vector<std::string>& zeilen) {
  std::string info = CZorvaneDoc::LiesInfoText(nummer);
  std::string werte;
  for (const std::string& z : zeilen) werte += "\r\n" + z;
  const std::string linie = "\r\n" + std::string(50, '=');
  const auto ende = info.rfind(linie);
  if (ende == std::string::npos)
    info += werte.empty() ? werte : werte.substr(2) + "\r\n";
  else
    info.insert(ende, werte);
  text += info;
}

template <class Liste>
bool EinerAusserhalbDesSystems(const Liste& liste) {
  for (const auto& r : liste)
    if (r && !r->IstSystemQuerschnitt()) return true;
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

  // The cases the advice speaks of, the newest first. A largest-draught
  // companion is no case of its own: its verdict was merged into its base
  // case, as the proof of function shows it.
  std::vector<std::pair<int, const CErgebnis*>> faelle;
  for (int i = kopf.AnzahlErgebnisse() - 1; i >= 0; --i) {
    const CErgebnis* e = kopf.Ergebnisse[static_cast<std::size_t>(i)].get();
    if (e && (e->Fallcode & FALL_MAXZUG) == 0 && (e->Fallcode & maske) != 0) faelle.emplace_back(i, e);
  }
  // A condition's text, given once, with the proof's row of every case
  // that misses it: what fails and by how much. A case whose appliance
  // drives the flue into overpressure has its pressure conditions told by
  // a text of its own (below): neither a stronger draught nor more supply
  // air is the answer there.
  auto zeilen = [&](int b, bool gedrueckt) {
    std::vector<std::string> z;
    for (const auto& [i, e] : faelle)
      if (b == BEDINGUNG_TEMPERATUR || b == BEDINGUNG_MAXZUG || DruecktAbgasEin(D, *e) == gedrueckt)
        for (std::string& r : zv::results::VerfehlteZeilen(kopf, *e, b)) z.push_back(std::move(r));
    return z;
  };
  auto bedingung = [&](int b, int nummer) { HaengeMitZeilen(text, nummer, zeilen(b, false)); };
  bool druck = false, temperatur = false, zuluft = false, maxzug = false, abschnitt = false, geblaese = false;
  for (const auto& [i, e] : faelle) {
    if (DruecktAbgasEin(D, *e)) {
      if (!geblaese) {
        geblaese = true;
        std::vector<std::string> z = zeilen(BEDINGUNG_DRUCK, true);
        for (std::string& r : zeilen(BEDINGUNG_ZULUFT, true)) z.push_back(std::move(r));
        HaengeMitZeilen(text, 29, z);
      }
    } else if (!e->Erfuellt[BEDINGUNG_DRUCK] && !druck) {
      druck = true;
      bedingung(BEDINGUNG_DRUCK, ueberdruck ? 6 : 1);
    }
    if (!e->Erfuellt[BEDINGUNG_TEMPERATUR] && !temperatur) {
      temperatur = true;
      bedingung(BEDINGUNG_TEMPERATUR, ueberdruck ? 13 : 2);
    }
    if (!e->Erfuellt[BEDINGUNG_ZULUFT] && !zuluft && !DruecktAbgasEin(D, *e)) {
      zuluft = true;
      bedingung(BEDINGUNG_ZULUFT, 8);
    }
    // The largest-draught condition: the appliance's permitted draught
    // (or smallest positive pressure) without wind.
    if (!e->Erfuellt[BEDINGUNG_MAXZUG] && !maxzug) {
      maxzug = true;
      bedingung(BEDINGUNG_MAXZUG, ueberdruck ? 28 : 27);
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
    // The sentence that asks to check the sections marked as restricted
    // has nothing to point at: no step of the calculation restricts a
    // value of a section or marks one (a section's state only tells that
    // the case was calculated), and the sketch marks none. So it is not
    // given.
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
    // Each failed condition with the appliances or sections that miss it.
    auto bedingung = [&](int code, int nummer) {
      HaengeMitZeilen(text, nummer, zv::results::VerfehlteZeilenMF(D.SKopf, code));
    };
    // The failed flow condition of all appliances says it all: it replaces
    // what stood before.
    if (!e->PruefeBedingung(0)) {
      text.clear();
      bedingung(0, 16);
    }
    if (!e->PruefeBedingung(2)) bedingung(2, 17);
    if (!e->PruefeBedingung(4)) bedingung(4, 18);
    if (!e->PruefeBedingung(9)) bedingung(9, 19);
    // The largest permitted draught (smallest permitted overpressure) of an
    // appliance, at full and at part load: one text with the rows of both.
    std::vector<std::string> zug;
    for (int code : {16, 17})
      if (!e->PruefeBedingung(code))
        for (std::string& z : zv::results::VerfehlteZeilenMF(D.SKopf, code)) zug.push_back(std::move(z));
    if (!zug.empty()) HaengeMitZeilen(text, D.Aufbau.Ueberdruck() != 0 ? 28 : 27, zug);
    text += e->Text;
  }
  OptiM = std::make_unique<COpti_M>();
  OptiM->Analysiere(&D);
}

}  // namespace zv::run
