// The multiple-occupancy run: the operating states of all heat generators,
// of each one alone, of the largest negative pressure and of the
// temperature condition, each iterating the operating points of the heat
// generators with the correction loop, and the collection of the results
// into the chimney head's multiple-occupancy result.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "calc/document/run/rechenlauf.h"
#include "calc/document/run/src/betriebspunkte.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/calc_exeption.h"
#include "calc/physics/rechnen.h"
#include "calc/plant/abgaszustand.h"
#include "calc/plant/supply/rohrteile.h"
#include "calc/plant/supply/ueberstroem.h"
#include "calc/results/ergebnis.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahltext.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

namespace zv::run {

namespace {

// An inner loop never runs longer than this, whatever "MaxIteration" says.
constexpr int kInnenGrenze = 500;

// Outer rounds in which the largest residual of the appliances' balances
// did not fall below 95 % of its best so far: the operating points are
// not coming together, and further rounds up to "MaxIteration" only cost
// time (a plant without a solution took seconds). The state fails as at
// its round limit. The step of all appliances together comes closer in
// every round where a solution exists, or halves back within a few.
constexpr int kRundenOhneFortschritt = 10;

// The largest residual (Pa) of the balances of the appliances in operation
// in a slot; 0 when none holds a record of it.
double GroessterRest(const CZorvaneDoc& d, int slot) {
  double rest = 0.0;
  if (slot < 0) return rest;
  for (const auto& w : d.WaermeListe) {
    if (!w->m_InBetrieb || slot >= static_cast<int>(w->m_FaelleA.size())) continue;
    const CRechnen* r = w->m_FaelleA[static_cast<std::size_t>(slot)].get();
    if (r && std::isfinite(r->Druck2 - r->Druck1)) rest = std::max(rest, std::fabs(r->Druck2 - r->Druck1));
  }
  return rest;
}

constexpr const char* kZugmangelKopf =
    "Die Bedingungen sind nicht alle erfüllt. Für diese Betriebszustände gibt es keine rechnerische Lösung:\n";

double ProfilDouble(const char* sektion, const char* schluessel, const char* vorgabe) {
  const double wert = zv::text::parseDouble(ProfilLeseString(sektion, schluessel, vorgabe));
  return std::isfinite(wert) ? wert : zv::text::parseDouble(vorgabe);
}

// The matrices of the structure, in the order of the states.
const CWShortTabelle& Matrix(const CAufBauE& a, int n) {
  switch (n) {
    case 0: return a.m_FstAlleVolllast;
    case 1: return a.m_FstAlleTeillast;
    case 2: return a.m_FstEinzelVolllast;
    case 3: return a.m_FstEinzelTeillast;
    case 4: return a.m_FstTemperatur;
    default: return a.m_FstUnterdruck;
  }
}

int Zelle(const CAufBauE& a, int matrix, const CWaerme& w) {
  const CWShortTabelle& m = Matrix(a, matrix);
  const int z = w.Belegung - 1, s = w.Position - 1;
  if (z < 0 || s < 0 || z >= m.Zeilen() || s >= m.Spalten()) return 0;
  return m.At(z, s).Wert;
}

bool MitTeillast(const CWaerme& w) { return w.m_Teillast.Wert != 0 && w.m_Kennlinie.m_Art <= 0; }

// The entrance term of the inner heat transfer (Nusselt) takes the length
// of the flue from its entry. The chain sums give it for a run of
// sections that follow each other directly; in multiple occupancy a
// junction stands below every section that an occupancy feeds, which ends
// the run at each section's own length. Each chimney section therefore
// takes the length from the chimney's lowest inlet up to its own exit.
// (The sections of the list run from the bottom up.) Connecting pieces
// keep their chain sums: their flue starts at the appliance.
void LaengenAbEintritt(CZorvaneDoc& d) {
  double laenge = 0.0;
  for (auto& s : d.SchornListe) {
    if (!s) continue;
    laenge += s->Laenge.Wert + s->LUES.Wert;
    s->SetzeKettensumme(laenge);
  }
}

void Starte(CWaerme& w, double m) {
  w.m_Versuchswert = m;
  w.m_Rechenmassenstrom.Wert = m;
  w.m_MassenstromAlt = 0.0;
  w.m_ZugFehlt = 0;
}

}  // namespace

// A cancel of the progress service becomes the document's abort request;
// any request ends the run by its value.
void CRechenlauf::PruefeAbbruch() {
  // During a size optimisation a cancel lets the pass finish and ends the
  // optimisation with the sizes tried so far.
  if (D.Abbruch == 0 && !D.OptiStopp && m_Fortschritt && m_Fortschritt->Abbrechen()) {
    if (D.Optimieren)
      D.OptiStopp = 1;
    else
      D.Abbruch = ABBRUCH_BENUTZER;
  }
  if (D.Abbruch != 0) throw static_cast<int>(D.Abbruch);
}

void CRechenlauf::ZeigeText(int id, int belegung, int position) {
  std::string t = zv::text::loadString(id);
  // The text is a template, never a format: only its "%d.%d" is filled.
  if (const auto p = t.find("%d.%d"); p != std::string::npos)
    t.replace(p, 5, std::to_string(belegung) + "." + std::to_string(position));
  // A failed state is reported under this text.
  m_Zustandstext = t;
  if (m_Fortschritt) m_Fortschritt->Text(t);
}

bool CRechenlauf::AlleStufenFrei(int slot, int liste) const {
  if (slot < 0) return true;
  for (const auto& w : D.WaermeListe) {
    const auto& faelle = liste == 0 ? w->m_FaelleA : w->m_FaelleB;
    if (slot < static_cast<int>(faelle.size()) && faelle[static_cast<std::size_t>(slot)] &&
        faelle[static_cast<std::size_t>(slot)]->WrzInt3 != 0)
      return false;
  }
  return true;
}

void CRechenlauf::NotiereFehlzustand() {
  // The operating points may agree while the air path does not close.
  if (!m_Luftbilanztext.empty()) {
    Fehlzustaende.push_back(m_Zustandstext + ": " + m_Luftbilanztext);
    return;
  }
  Fehlzustaende.push_back(m_Zustandstext + ": " +
                          zv::text::format("Die Betriebspunkte der Feuerstätten stimmen nach %d Runden nicht überein",
                                           m_RundenBisAbbruch > 0 ? m_RundenBisAbbruch : std::max(1, D.MaxIteration)) +
                          ".");
}

std::string CRechenlauf::ZugmangelText() const {
  std::string grund;
  const auto pa = [](double p) { return MitDezimalTrenner(zv::text::format("%.1f", p)); };
  for (const auto& w : D.WaermeListe) {
    if (!w->m_ZugFehlt) continue;
    if (!grund.empty()) grund += "; ";
    grund += zv::text::format("Feuerstätte %d.%d außer Betrieb: Der Zug an ihrem Abgasstutzen (", w->Belegung,
                              w->Position) +
             pa(w->m_ZugFehltVerfuegbar) + " Pa) reicht auch ohne Abgasstrom nicht für den Bedarf von " +
             pa(w->m_ZugFehltBedarf) + " Pa, Abgas würde in den Aufstellraum zurückströmen";
  }
  return m_Zustandstext + ": " + grund + ".";
}

bool CRechenlauf::SchleifeEingehalten(int slot) const {
  return slot >= 0 && slot < static_cast<int>(m_SchleifeOk.size()) && m_SchleifeOk[static_cast<std::size_t>(slot)];
}

// The head keeps the slot of every state: its listing, proof of function and
// exchange texts show a state only when its index is set.
void CRechenlauf::MerkeSlot(int zustand, int slot) {
  m_Slot[zustand] = slot;
  D.SKopf.Zustandsindex[zustand] = slot;
}

int CRechenlauf::NaechsterSlot() {
  g_Fallindex = g_Fallindex == 0xFFFF ? 0 : static_cast<std::uint16_t>(g_Fallindex + 1);
  return g_Fallindex;
}

bool CRechenlauf::SchalteErzeuger(int matrix) {
  bool keiner = true;
  for (auto& w : D.WaermeListe) {
    w->m_InBetrieb = Zelle(D.Aufbau, matrix, *w) == 0 ? 1 : 0;
    if (w->m_InBetrieb) keiner = false;
  }
  return keiner;
}

bool CRechenlauf::KorrekturSchleife(int slot, bool einzel, bool zweig1) {
  CModul* kopf = D.GetWurzel();
  if (kopf == nullptr) throw KEINE_LOESUNG;
  D.MaxDistance = ProfilDouble("Global", "MaxDistance", ".3");
  D.DinKorrektur = ProfilLeseInt("Global", "DinKorrektur", 1) != 0;
  const int maxIter = std::max(1, D.MaxIteration);
  const int innenGrenze = std::min(maxIter, kInnenGrenze);
  for (auto& w : D.WaermeListe) w->SetzeFallMarke(0, slot);
  // Iterating, the walks against the flow only evaluate the appliances'
  // balances, and one step moves all their flows together; the single pass
  // lets each appliance settle its own.
  struct Gemeinsam {
    CZorvaneDoc& d;
    Gemeinsam(CZorvaneDoc& doc, bool an) : d(doc) {
      for (auto& w : d.WaermeListe) w->m_SchrittVonAussen = an;
    }
    ~Gemeinsam() {
      for (auto& w : d.WaermeListe) {
        w->m_SchrittVonAussen = false;
        w->VerwerfeSchritt();
      }
    }
  } gemeinsam(D, !einzel);
  Betriebspunkte punkte(D);
  std::vector<double> verlauf;
  int o = 0;
  bool einig = false;
  bool gescheitert = false;
  double besterRest = -1.0;
  int ohneFortschritt = 0;
  m_RundenBisAbbruch = 0;
  do {
    kopf->Iterationen.clear();
    if (o > maxIter / 2 && D.DinKorrektur) D.DinKorrektur = false;
    PruefeAbbruch();
    double n = 1.0;
    int i = 0, zaehler = 0;
    bool weiter = true, erster = true;
    double t = zweig1 ? D.IterTemp1 : D.IterTemp2;
    // The first trial moves by 1e-6; temperatures agree within 0.1 K (the
    // step may widen the tolerance when it stalls).
    double tp = t, dp = 0.0, g = 0.1;
    std::unique_ptr<CCalcExeption> vorige;
    do {
      PruefeAbbruch();
      if (m_Fortschritt) m_Fortschritt->Schritt(++m_Schritte);
      ++i;
      t = zweig1 ? D.IterTemp1 : D.IterTemp2;
      CAbgasZustand* oben = nullptr;
      try {
        oben = kopf->BerechneKetteMitMeldungen(0);
        vorige.reset();
      } catch (CCalcExeption& e) {
        bool w2 = weiter;
        KorrigiereStarttemperaturen(&zaehler, e, &weiter, &w2, t, 5.0 / n, vorige.get(), zweig1);
        n += 1.0;
        if (n > 20.0) n = 1.0;
        erster = true;
        vorige = std::make_unique<CCalcExeption>(e);
        if (D.MaxDistance < 9000.0)
          D.MaxDistance *= 2.0;
        else
          D.DinKorrektur = false;
        if (e.Flags[1]) D.DinKorrektur = false;
        if (i >= innenGrenze) {
          vorige.reset();
          break;
        }
        continue;
      }
      if (oben == nullptr || oben->Marke == 0) break;
      // An annular gap handed down other air than the part below took:
      // walk again with the air as handed down.
      if (LuftpfadOffen(*oben)) continue;
      try {
        bool ab = false;
        const double r = zweig1 ? oben->Gas[0].TVerbrennungsluft - D.IterTemp1
                                : oben->TLuft - D.Aufbau.m_Grunddaten.m_Aussentemperatur[1].Wert;
        weiter = kopf->IterationsSchritt(ab, r, t, tp, dp, (oben->Marke & (zweig1 ? 1 : 2)) != 0, zaehler, 1e-6,
                                         g, erster);
        if (zaehler > 15) erster = false;
        (zweig1 ? D.IterTemp1 : D.IterTemp2) = t;
      } catch (CCalcExeption& e) {
        bool w2 = weiter;
        KorrigiereStarttemperaturen(&zaehler, e, &weiter, &w2, t, 5.0 / i, nullptr, zweig1);
        if (D.MaxDistance < 7.0) D.MaxDistance += 0.1;
      }
    } while (weiter && !D.Rechenfehler && i < innenGrenze);
    // An inner loop that ran into its bound has not converged, also when
    // "MaxIteration" is set above the bound.
    if (i >= innenGrenze) {
      gescheitert = true;
      break;
    }
    verlauf.push_back(zweig1 ? D.IterTemp1 : D.IterTemp2);
    g_Fallindex = static_cast<std::uint16_t>(slot);
    RaumSummen(slot, g_Lastfall);
    for (auto& w : D.WaermeListe) w->VerwerfeSchritt();
    CAbgasZustand* unten = kopf->Rechenlauf(nullptr, einzel ? 1 : 0);
    g_Fallindex = static_cast<std::uint16_t>(slot);
    // The walk evaluated the balances; the flows move together.
    const bool bilanzen = einzel || punkte.Schritt();
    einig = unten != nullptr && unten->Erfuellt != 0 && bilanzen;
    if (m_Fortschritt) m_Fortschritt->Schritt(++m_Schritte);
    ++o;
    ++AeussereRunden;
    if (!einig && !einzel) {
      const double rest = GroessterRest(D, slot);
      if (besterRest < 0.0 || rest < 0.95 * besterRest) {
        besterRest = besterRest < 0.0 ? rest : std::min(rest, besterRest);
        ohneFortschritt = 0;
      } else if (++ohneFortschritt >= kRundenOhneFortschritt) {
        gescheitert = true;
        m_RundenBisAbbruch = o;
        break;
      }
    }
  } while (o < maxIter && !einig && !einzel);
  // One statistic row per slot; the slots of a pass are taken one after the
  // other, so the row of this slot exists or is the next one.
  if (CErgebnis_MF* mf = D.SKopf.ErgebnisMF.get(); mf && slot >= 0 && slot <= static_cast<int>(mf->Statistik.size()))
    D.SKopf.SetzeStatistik(slot, D.DinKorrektur ? 1 : 0, o, D.MaxDistance);
  // The collection asks the slot's last loop, not the records: a record's
  // step count starts again with every round, and its mark goes with the
  // next step of the slot.
  const bool eingehalten = !gescheitert && (einig || einzel || o < maxIter) && LuftbilanzDesZustands(slot, zweig1);
  if (slot >= 0) {
    if (static_cast<std::size_t>(slot) >= m_SchleifeOk.size()) m_SchleifeOk.resize(static_cast<std::size_t>(slot) + 1, 0);
    m_SchleifeOk[static_cast<std::size_t>(slot)] = eingehalten ? 1 : 0;
  }
  if (eingehalten) return true;
  // The branch temperature becomes the mean of the best trials.
  double summe = 0.0;
  int anzahl = 0;
  for (auto& w : D.WaermeListe) {
    const int k = w->IndexKleinsterVersuch();
    if (k >= 0 && k < static_cast<int>(verlauf.size())) {
      summe += verlauf[static_cast<std::size_t>(k)];
      ++anzahl;
    }
  }
  if (anzahl > 0) (zweig1 ? D.IterTemp1 : D.IterTemp2) = summe / anzahl;
  for (auto& w : D.WaermeListe) w->SetzeFallMarke(1, slot);
  return false;
}

void CRechenlauf::RaumSummen(int slot, int code) {
  if (D.RaumListeMF.empty()) return;
  auto summiere = [&](CAufRaum_MF& raum, auto gehoertDazu) {
    raum.SummeEinstellwert = raum.SummeFall = 0.0;
    for (const auto& w : D.WaermeListe) {
      if (!gehoertDazu(*w)) continue;
      w->AddiereMassenstroeme(slot, code, raum.SummeEinstellwert, raum.SummeFall);
      // A room without any flow at the set value has no scaling.
      if (raum.SummeEinstellwert > 0.0) raum.SkaliereWert();
    }
  };
  if (D.GemeinsamerRaum) {
    CAufRaum_MF* raum = D.RaumListeMF[0].get();
    if (!raum) return;
    raum->SummeEinstellwert = raum->SummeFall = 0.0;
    for (const auto& w : D.WaermeListe) w->AddiereMassenstroeme(slot, code, raum->SummeEinstellwert, raum->SummeFall);
    // One room for all: its supply (an opening, a compound, a figure, a
    // duct sized for the summed flows) gives the record its pressure; an
    // air-flue system takes its air from the flue.
    if (D.Aufbau.m_Zuluft.Wert == 0) {
      CAbgasZustand z;
      z.Massenstrom = z.Luftmassenstrom = raum->SummeEinstellwert;
      raum->Foerderdruck.Wert = D.AufRaum.GetDruckverlust(z, &D.Aufbau);
      raum->Foerderdruck.Status = 2;
      const int art = D.AufRaum.Zuluftart.Wert;
      raum->Exponent.Wert = art == 0 || art == 3 ? 2.0 : 1.5;
    }
    if (raum->SummeEinstellwert > 0.0) raum->SkaliereWert();
    return;
  }
  for (auto& raum : D.RaumListeMF) {
    if (!raum) continue;
    const int nummer = static_cast<int>(raum->RaumNummer);
    summiere(*raum, [&](const CWaerme& w) { return w.m_Aufstellraum && w.m_Aufstellraum->RaumNummer() == nummer; });
  }
}

namespace {

// What the rounds of a state do beyond the correction loop. With a fan in
// use the operating points are first moved by a single pass of the loop
// (the pre-pass); the best trials of earlier rounds are taken before a
// round starts again.
enum class Vorlauf { ErsteRunde, JedeRunde };
enum class Versuch {
  Nie,
  AbRunde1,           // rounds 1 and later, with or without a fan
  AbRunde1MitSauger,  // rounds 1 and later, only with a fan
  MitSauger,          // every round with a fan
};
enum class Start {
  ErsteNachVorlauf,   // first section's opening, after a converged pre-pass
  ErsteOhneVersuch,   // first section's opening when its best trial finds none
  LetzteMitSchalter,  // last section's opening, with the structure's switch
};

struct Rundenregel {
  Vorlauf vorlauf;
  Versuch erzeuger;  // best trials of the heat generators
  Versuch oeffnung;  // best trials of the overflow opening
  int last;          // load of the heat generators' next operating value
  Start start;       // which opening gets a start value, and when
  int teiler;        // divisor of the opening's start value
  bool alle;         // the fixed operating point of the structure rules out the fan
};

// Indexed by CRechenlauf::Zustandsart.
constexpr Rundenregel kRundenregeln[] = {
    {Vorlauf::ErsteRunde, Versuch::AbRunde1, Versuch::AbRunde1, 1, Start::ErsteNachVorlauf, 2, true},
    {Vorlauf::JedeRunde, Versuch::Nie, Versuch::Nie, 2, Start::ErsteNachVorlauf, 2, true},
    {Vorlauf::ErsteRunde, Versuch::AbRunde1MitSauger, Versuch::MitSauger, 1, Start::ErsteOhneVersuch, 1, false},
    {Vorlauf::ErsteRunde, Versuch::AbRunde1MitSauger, Versuch::Nie, 2, Start::LetzteMitSchalter, 1, false},
    {Vorlauf::ErsteRunde, Versuch::AbRunde1, Versuch::AbRunde1, 1, Start::ErsteNachVorlauf, 1, false},
    {Vorlauf::JedeRunde, Versuch::Nie, Versuch::Nie, 1, Start::ErsteNachVorlauf, 1, false},
};

bool NimmtVersuch(Versuch v, int runde, bool sauger) {
  switch (v) {
    case Versuch::AbRunde1: return runde > 0;
    case Versuch::AbRunde1MitSauger: return runde > 0 && sauger;
    case Versuch::MitSauger: return sauger;
    default: return false;
  }
}

CUeberStroem* OeffnungVon(CSchorn& s) {
  if (!s.HatUeberstroem) return nullptr;
  auto* m = dynamic_cast<zv::supply::UeberStroemModul*>(s.Ueberstroem.get());
  return m ? &m->Oeffnung : nullptr;
}

CUeberStroem* ErsteOeffnung(CZorvaneDoc& d) {
  for (auto& s : d.SchornListe)
    if (CUeberStroem* o = s ? OeffnungVon(*s) : nullptr) return o;
  return nullptr;
}

CUeberStroem* LetzteOeffnung(CZorvaneDoc& d) {
  return d.SchornListe.empty() || !d.SchornListe.back() ? nullptr : OeffnungVon(*d.SchornListe.back());
}

}  // namespace

void CRechenlauf::StarteUeberstroemung() {
  if (D.Aufbau.m_Ueberstroem.Wert == 0 || D.SchornListe.empty()) return;
  CUeberStroem* o = LetzteOeffnung(D);
  if (!o) return;
  double s = 0.0;
  for (const auto& w : D.WaermeListe) s += w->m_MassenstromVL.Wert;
  // The flow the first section's area carries by the sizing rule
  // A = 0.24 m^0.7, less the plant's full-load flow.
  const double a = D.SchornListe.front()->Flaeche.Wert;
  const double wert = std::fabs(std::pow(std::max(a, 0.0) / 0.24, 1.0 / 0.7) - s);
  if (std::isfinite(wert)) o->Startwert = wert;
}

bool CRechenlauf::SaugerBedingung(bool alle) const {
  const CAufBauE& a = D.Aufbau;
  if (D.Sauger.m_Wert1 != 0) return false;
  if (a.Strukturcode(1) != 0 && ProfilLeseInt("WRZ", "PwuModus", 0) == 0) return false;
  return !(alle && a.m_OhneIteration.Wert != 0);
}

void CRechenlauf::PruefeGasdruck(int slot) {
  Gasdruck g;
  GasdruckGrenze(slot, g.Flag, g.Druck, g.Grenze, g.Belegung, g.Position);
  g.Gelaufen = true;
  m_Gasdruck = g;
}

// The rounds of one state over the operating points.
bool CRechenlauf::Runden(Zustandsart art, int slot, bool einzel) {
  const Rundenregel& regel = kRundenregeln[art];
  const bool zweig1 = art == TEMPERATUR;
  // The first state starts the case lists anew before each of its loops.
  const bool neueListe = art == ALLE_VOLL;
  const bool sauger = SaugerBedingung(regel.alle);
  const bool gasanlage = art == ALLE_VOLL && D.Aufbau.Strukturcode(1) != 0 && D.Aufbau.PasstSystemArt(0x20000030);
  const bool gasNachLauf = gasanlage && ProfilLeseInt("WRZ", "PwuModus", 0) == 0;
  const int runden = std::max(1, D.IterationMax);
  bool ok = false;
  for (auto& w : D.WaermeListe) w->m_ZugFehlt = 0;
  // Each state's air path starts from the outside air at the terminal.
  StarteLuftpfad();
  for (int r = 0; r < runden; ++r) {
    if (sauger && (regel.vorlauf == Vorlauf::JedeRunde || r == 0)) {
      if (neueListe) g_Fallindex = 0xFFFF;
      if (KorrekturSchleife(slot, true, zweig1)) {
        if (gasanlage) PruefeGasdruck(slot);
        for (auto& w : D.WaermeListe) w->NaechsterIterationswert(regel.last, slot);
        if (regel.start == Start::ErsteNachVorlauf)
          if (CUeberStroem* o = ErsteOeffnung(D)) o->SetzeStartMassenstrom(regel.teiler, slot);
        if (CModul* kopf = D.GetWurzel()) kopf->AlleLetztenVerwerfen();
      }
    }
    if (NimmtVersuch(regel.erzeuger, r, sauger))
      for (auto& w : D.WaermeListe) w->BesterVersuch(1);
    if (NimmtVersuch(regel.oeffnung, r, sauger))
      if (CUeberStroem* o = ErsteOeffnung(D))
        if (o->BesterVersuch(true) < 0 && regel.start == Start::ErsteOhneVersuch)
          o->SetzeStartMassenstrom(regel.teiler, slot);
    // The current value of the opening is -1.0 only when it has none; the
    // first round always starts the opening anew.
    if (regel.start == Start::LetzteMitSchalter && sauger && D.Aufbau.m_Ueberstroem.Wert != 0)
      if (CUeberStroem* o = LetzteOeffnung(D); o && (r == 0 || o->GetMassenstrom() == -1.0))
        o->SetzeStartMassenstrom(regel.teiler, slot);
    if (neueListe) g_Fallindex = 0xFFFF;
    ok = KorrekturSchleife(slot, einzel, zweig1);
    if (gasNachLauf) PruefeGasdruck(slot);
    // A heat generator short of draught at its smallest flow stays so in
    // every further round.
    bool zugFehlt = false;
    for (const auto& w : D.WaermeListe) zugFehlt = zugFehlt || w->m_ZugFehlt != 0;
    if (zugFehlt) {
      // In a state alone the running appliance's cell shows the case
      // without a solution, and the proof fails with it. The other states
      // show no cell of an appliance out of operation: there the run has
      // no solution.
      if (art == EINZELN_VOLL || art == EINZELN_TEIL)
        Zugmaengel.push_back(ZugmangelText());
      else
        Fehlzustaende.push_back(ZugmangelText());
      for (auto& w : D.WaermeListe) w->LoescheFallWert(slot);
      return false;
    }
    for (auto& w : D.WaermeListe) w->LoescheFallWert(slot);
    if (ok) break;
  }
  if (!ok) NotiereFehlzustand();
  return ok;
}

bool CRechenlauf::ZustandAlle(int code, bool einzel) {
  const int matrix = code == 1 ? 0 : 1;
  if (SchalteErzeuger(matrix)) return false;
  ZeigeText(code == 1 ? 10067 : 10069);
  D.Aufbau.m_Grunddaten.SetzeBerechnungsfall(0);
  g_Lastfall = static_cast<std::uint16_t>(code);
  const int slot = code == 1 ? 0 : NaechsterSlot();
  MerkeSlot(matrix, slot);
  for (auto& w : D.WaermeListe)
    Starte(*w, code == 1 ? w->m_MassenstromVL.Wert : (MitTeillast(*w) ? w->m_MassenstromTL.Wert
                                                                       : w->GetAbgasmassenstrom(1)));
  const bool ok = Runden(code == 1 ? ALLE_VOLL : ALLE_TEIL, slot, einzel);
  if (code == 1) {
    g_Fallindex = 0;
    // Each chimney section keeps the supply-air draught its heat generators'
    // rooms ask for; an air-flue system takes its air from the shaft.
    if (D.Aufbau.m_Zuluft.Wert == 0)
      for (auto& s : D.SchornListe) {
        double wert = 0.0;
        int raum = 0;
        if (s && s->HatFall(slot, false)) s->SammleErzeugerWert(wert, raum, slot);
      }
  }
  return ok;
}

double CRechenlauf::FlussImZustand(int slot, int j) const {
  if (slot < 0 || !SchleifeEingehalten(slot)) return 0.0;
  const CWaerme& a = *D.WaermeListe[static_cast<std::size_t>(j)];
  if (slot >= static_cast<int>(a.m_FaelleA.size()) || !a.m_FaelleA[static_cast<std::size_t>(slot)]) return 0.0;
  const CRechnen& f = *a.m_FaelleA[static_cast<std::size_t>(slot)];
  return std::isfinite(f.Massenstrom) ? f.Massenstrom : 0.0;
}

bool CRechenlauf::ZustandEinzeln(int code, bool einzel) {
  const int matrix = code == 1 ? 2 : 3;
  auto& slots = m_EinzelSlots[code == 1 ? 0 : 1];
  slots.assign(D.WaermeListe.size(), -1);
  for (auto& w : D.WaermeListe) w->m_InBetrieb = 0;
  double q = 0.0, m = 0.0;
  for (auto& w : D.WaermeListe) {
    q += w->m_QnVL.Wert;
    m += w->m_MassenstromVL.Wert;
  }
  const int n = static_cast<int>(D.WaermeListe.size());
  bool alle = true, vorherOk = true, erster = true;
  D.Aufbau.m_Grunddaten.SetzeBerechnungsfall(0);
  g_Lastfall = static_cast<std::uint16_t>(code);
  for (int i = 0; i < n; ++i) {
    CWaerme& w = *D.WaermeListe[static_cast<std::size_t>(i)];
    if (code == 2 && !MitTeillast(w)) continue;
    ZeigeText(code == 1 ? 10071 : 10073, w.Belegung, w.Position);
    if (Zelle(D.Aufbau, matrix, w) != 0) continue;
    const int slot = NaechsterSlot();
    if (m_Slot[matrix] < 0) MerkeSlot(matrix, slot);
    slots[static_cast<std::size_t>(i)] = slot;
    w.m_InBetrieb = 1;
    if (erster || !vorherOk)
      D.IterTemp2 = MittelLufttemperatur(code == 1 ? w.m_TwVL.Wert : w.m_TwTL.Wert,
                                         D.Aufbau.m_Grunddaten.m_Aussentemperatur[1].Wert);
    erster = false;
    // The states alone differ little from each other: the one before left
    // every flow at its balance, and from one to the next two appliances
    // swap their parts. The one now running takes over the flow of the one
    // that ran before (in the ratio of their nominal flows), that one the
    // air this one passed, and every other appliance out of operation
    // keeps its flow.
    int vorgaenger = -1;
    for (int k = i - 1; k >= 0 && vorgaenger < 0; --k)
      if (slots[static_cast<std::size_t>(k)] >= 0) vorgaenger = k;
    const int vorher = vorgaenger >= 0 ? slots[static_cast<std::size_t>(vorgaenger)] : -1;
    const auto nennfluss = [&](const CWaerme& a) { return code == 1 ? a.m_MassenstromVL.Wert : a.m_MassenstromTL.Wert; };
    for (int j = 0; j < n; ++j) {
      CWaerme& a = *D.WaermeListe[static_cast<std::size_t>(j)];
      if (&a == &w) {
        const double lief = vorgaenger >= 0 ? FlussImZustand(vorher, vorgaenger) : 0.0;
        const double nennVorher = vorgaenger >= 0 ? nennfluss(*D.WaermeListe[static_cast<std::size_t>(vorgaenger)]) : 0.0;
        Starte(a, lief > 0.0 && nennVorher > 0.0 ? lief * nennfluss(a) / nennVorher : nennfluss(a));
        continue;
      }
      // A heat generator whose connecting piece is shut by a closing device
      // carries (almost) nothing; without any nominal output there is no
      // share to distribute.
      if (D.Abfrage(63, reinterpret_cast<std::intptr_t>(static_cast<CModul*>(&a)), 0) != 0 || q <= 0.0) {
        Starte(a, 1e-9);
        continue;
      }
      if (const double fluss = FlussImZustand(vorher, j == vorgaenger ? i : j); fluss > 0.0) {
        Starte(a, fluss);
        continue;
      }
      const double eigen = code == 2 && MitTeillast(a) ? a.m_MassenstromTL.Wert : a.m_MassenstromVL.Wert;
      const double anteil = a.m_QnVL.Wert * m / q * (j + 1) / n;
      Starte(a, std::min(anteil, eigen * 0.5));
    }
    StarteUeberstroemung();
    vorherOk = Runden(code == 1 ? EINZELN_VOLL : EINZELN_TEIL, slot, einzel);
    alle = alle && vorherOk;
    w.m_InBetrieb = 0;
  }
  return alle;
}

bool CRechenlauf::ZustandTemperatur(bool einzel, bool vorher) {
  if (SchalteErzeuger(4)) return false;
  ZeigeText(10034);
  double q = 0.0, m = 0.0;
  for (auto& w : D.WaermeListe) {
    const int art = w->GetGeraeteGruppe();
    w->m_InBetrieb = (art == 5 || art == 8) ? 0 : 1;
    q += w->m_QnVL.Wert;
    m += MitTeillast(*w) ? w->m_MassenstromTL.Wert : w->m_MassenstromVL.Wert;
  }
  for (auto& w : D.WaermeListe)
    Starte(*w, !w->m_InBetrieb ? (q > 0.0 ? w->m_QnVL.Wert * m / q : 1e-9)
                               : (MitTeillast(*w) ? w->m_MassenstromTL.Wert : w->m_MassenstromVL.Wert));
  D.Aufbau.m_Grunddaten.SetzeBerechnungsfall(0);
  g_Lastfall = 2;
  const int slot = NaechsterSlot();
  MerkeSlot(6, slot);
  if (!vorher && !D.WaermeListe.empty()) {
    const CWaerme& w = *D.WaermeListe[0];
    D.IterTemp1 = MittelLufttemperatur(MitTeillast(w) ? w.m_TwTL.Wert : w.m_TwVL.Wert,
                                       D.Aufbau.m_Grunddaten.m_Aussentemperatur[0].Wert);
  } else {
    D.IterTemp1 = D.IterTemp2;
  }
  D.LaufWert = 1;
  return Runden(TEMPERATUR, slot, einzel);
}

bool CRechenlauf::ZustandMaxUnterdruck(int code, bool einzel) {
  if (SchalteErzeuger(5)) return false;
  ZeigeText(code == 1 ? 10931 : 10932);
  CWDouble& se = D.Aufbau.m_Grunddaten.m_Se;
  CWDouble& sh = D.Aufbau.m_Grunddaten.m_Sh;
  const CWDouble seAlt = se, shAlt = sh;
  se.Wert = sh.Wert = 1.0;
  se.Status = sh.Status = 0;
  for (auto& w : D.WaermeListe) {
    w->m_InBetrieb = 1;
    Starte(*w, code == 1 ? w->m_MassenstromVL.Wert : (MitTeillast(*w) ? w->m_MassenstromTL.Wert
                                                                       : w->m_MassenstromVL.Wert));
  }
  D.Aufbau.m_Grunddaten.SetzeBerechnungsfall(2);
  g_Lastfall = static_cast<std::uint16_t>(code);
  const int slot = NaechsterSlot();
  MerkeSlot(code == 1 ? 4 : 5, slot);
  bool ok = false;
  try {
    ok = Runden(MAX_UNTERDRUCK, slot, einzel);
  } catch (...) {
    se = seAlt;
    sh = shAlt;
    throw;
  }
  g_Lastfall = static_cast<std::uint16_t>(code | 128);
  se = seAlt;
  sh = shAlt;
  D.Aufbau.m_Grunddaten.BerechneLuftdruck();
  return ok;
}

void CRechenlauf::GasdruckGrenze(int slot, int& flag, double& druck, double& grenze, int& belegung,
                                 int& position) {
  const CWaerme* best = nullptr;
  for (const auto& w : D.WaermeListe)
    if (!best || w->m_PwuVL.Wert < best->m_PwuVL.Wert) best = w.get();
  flag = 1;
  grenze = ProfilDouble("Global", "DVGWPmax", "50.0");
  druck = 0.0;
  belegung = position = 0;
  if (!best) return;
  if (slot >= 0 && slot < static_cast<int>(best->m_FaelleA.size()) && best->m_FaelleA[static_cast<std::size_t>(slot)])
    druck = -best->m_FaelleA[static_cast<std::size_t>(slot)]->Druck1;
  belegung = best->Belegung;
  position = best->Position;
}

void CRechenlauf::SammleErgebnisse(bool einzel) {
  CSKopf& kopf = D.SKopf;
  // The tables must hold every occupancy and appliance of this plant; the
  // statistic rows of the pass are kept.
  const CAufBauE& aufbau = D.Aufbau;
  if (!kopf.ErgebnisMF || kopf.ErgebnisMF->Belegungen() != aufbau.Belegungsgrenze() ||
      kopf.ErgebnisMF->Zustand[0].Spalten() != aufbau.m_FstAlleVolllast.Spalten()) {
    auto neu = std::make_unique<CErgebnis_MF>(aufbau.Belegungsgrenze(), aufbau.m_FstAlleVolllast.Spalten());
    if (kopf.ErgebnisMF) neu->Statistik = std::move(kopf.ErgebnisMF->Statistik);
    kopf.ErgebnisMF = std::move(neu);
  }
  CErgebnis_MF& e = *kopf.ErgebnisMF;
  e.Initialisiere();
  auto zelle = [&](int zustand, const CWaerme& w) -> CFstErgebnis* {
    const int z = w.Belegung - 1, s = w.Position - 1;
    if (z < 0 || s < 0 || z >= e.Zustand[zustand].Zeilen() || s >= e.Zustand[zustand].Spalten()) return nullptr;
    return &e.Zustand[zustand].At(z, s);
  };
  // False when the heat generator holds no record of the slot.
  auto eintragen = [&](int zustand, const CWaerme& w, int slot, bool einzeln) {
    CFstErgebnis* c = zelle(zustand, w);
    if (!c) return false;
    if (slot < 0 || slot >= static_cast<int>(w.m_FaelleA.size()) || !w.m_FaelleA[static_cast<std::size_t>(slot)]) {
      c->Wert[0] = -1.0;
      return false;
    }
    const CRechnen& r = *w.m_FaelleA[static_cast<std::size_t>(slot)];
    const double werte[5] = {r.WrzWert1, r.Massenstrom, r.Druck2, r.WrzWert4, r.DruckBedarfLuft};
    for (int k = 0; k < 5; ++k) c->Wert[k] = std::isfinite(werte[k]) ? werte[k] : 0.0;
    bool endlich = true;
    for (double x : werte) endlich = endlich && std::isfinite(x);
    // A record of a loop that ended without meeting its tolerance, or
    // whose appliance was held short of draught, is no result; in a state
    // alone neither may any other appliance's record of the case be marked.
    const bool erfuellt = SchleifeEingehalten(slot) && r.WrzInt3 == 0 && (!einzeln || AlleStufenFrei(slot, 0));
    c->Berechnet = endlich && erfuellt ? 1 : 0;
    return true;
  };
  for (std::size_t i = 0; i < D.WaermeListe.size(); ++i) {
    const CWaerme& w = *D.WaermeListe[i];
    if (m_Slot[0] >= 0) eintragen(ZUSTAND_A, w, m_Slot[0], false);
    if (m_Slot[1] >= 0) eintragen(ZUSTAND_B, w, m_Slot[1], false);
    if (m_Slot[2] >= 0 && Zelle(D.Aufbau, 2, w) == 0) eintragen(ZUSTAND_C, w, m_EinzelSlots[0][i], true);
    if (m_Slot[3] >= 0 && Zelle(D.Aufbau, 3, w) == 0) eintragen(ZUSTAND_D, w, m_EinzelSlots[1][i], true);
    // The states of the largest draught check the draught at each
    // appliance's outlet at its operating point (value 3) against its
    // largest permitted draught at that load (value 2), both as draughts.
    // An appliance without one is not checked: its needed flow -1.0 keeps
    // it out of the checks, and the proof says why.
    for (int z : {ZUSTAND_E, ZUSTAND_F}) {
      const int slot = m_Slot[z == ZUSTAND_E ? 4 : 5];
      CFstErgebnis* c = zelle(z, w);
      if (slot < 0 || !c) continue;
      // In the part-load state an appliance without a part-load column runs
      // at full load (or at its set value) and keeps its full-load limit.
      const bool voll = z == ZUSTAND_E || w.m_Teillast.Wert == 0 || w.m_Einstellwert.Wert != 0;
      if (!w.HatGroesstenZulaessigenZug(voll)) {
        *c = CFstErgebnis();
        c->Wert[0] = -1.0;
        continue;
      }
      if (!eintragen(z, w, slot, false)) continue;
      c->Wert[2] = w.GroessterZulaessigerZug(voll);
      // Without iteration the flow is not balanced against the chimney, so
      // the appliance's own draught at that flow is not what it gets: the
      // draught at its outlet is the available draught less the needs of
      // its connecting piece and air supply (the record's draught plus the
      // pressure left over). With iteration both agree within tolerance.
      if (einzel) {
        const CRechnen& r = *w.m_FaelleA[static_cast<std::size_t>(slot)];
        const double zug = r.WrzWert4 + (r.Druck2 - r.Druck1);
        c->Wert[3] = std::isfinite(zug) ? zug : 0.0;
      }
    }
  }
  // The section records, one per occupancy: the temperature condition's
  // inner-wall and limit temperatures (-999.0 when that state did not run)
  // and the velocities of all heat generators at full load.
  auto endlich = [](double x) { return std::isfinite(x) ? x : 0.0; };
  for (const auto& s : D.SchornListe) {
    if (!s || s->Belegung == 0) continue;
    int index = 0;
    double tiob = 0.0, tg = 0.0, frei1 = 0.0, frei2 = 0.0, w = 0.0, wmin = 0.0;
    s->GetGeschwWerte(m_Slot[0], index, w, wmin);
    const int k = s->Belegung - 1;
    if (k < 0 || k >= static_cast<int>(e.Abschnitte.size())) continue;
    CAbschnittsErgebnis& a = e.Abschnitte[static_cast<std::size_t>(k)];
    if (D.LaufWert == 0) {
      a.Wert[0] = a.Wert[1] = kTiobEntfaellt;
    } else {
      s->GetDruckWerte(m_Slot[6], index, tiob, tg, frei1, frei2);
      a.Wert[0] = endlich(tiob);
      a.Wert[1] = endlich(tg);
      a.Wert[4] = endlich(frei1);
      a.Wert[5] = endlich(frei2);
    }
    a.Wert[2] = endlich(w);
    a.Wert[3] = endlich(wmin);
    a.Marke = 1;
  }
}

void CRechenlauf::BerechneMehrfachbelegung() {
  CAufBauE& a = D.Aufbau;
  if (D.WaermeListe.empty()) throw KEINE_LOESUNG;
  D.MaxIteration = ProfilLeseInt("Global", "MaxIteration", 500);
  D.IterationMax = ProfilLeseInt("Global", "IterationMax", 5);
  const double ta = a.m_Grunddaten.m_Aussentemperatur[0].Wert;
  const double tb = a.m_Grunddaten.m_Aussentemperatur[1].Wert;
  const CWaerme& letzter = *D.WaermeListe.back();
  const bool ringspalt = !D.SchornListe.empty() && D.SchornListe.back()->Luftfuehrung == 3;
  D.IterTemp1 = ringspalt ? MittelLufttemperatur(letzter.m_TwVL.Wert, ta) : ta;
  D.IterTemp2 = ringspalt ? MittelLufttemperatur(letzter.m_TwVL.Wert, tb) : tb;
  const bool einzel = a.m_OhneIteration.Wert != 0 ||
                      (a.Strukturcode(1) != 0 && ProfilLeseInt("WRZ", "PwuModus", 0) == 0);
  // With a flue-gas/exhaust-air unit, or when the user chose the fan
  // measure of the advisor, the fan carries the plant: only the states of
  // all heat generators and the temperature condition apply.
  const bool saugerModus = a.m_AbgasAbluft.Wert != 0 || SaugerModusVorgabe ||
                           (OptiM && (OptiM->Flag[COpti_M::P5] == 1 || OptiM->Flag[COpti_M::W3] == 1));
  SaugerModusGelaufen = saugerModus;
  D.OptiStopp = 0;
  AeussereRunden = 0;
  Fehlzustaende.clear();
  Zugmaengel.clear();
  // The overflow opening starts from the flow the chimney's area would
  // carry beyond the plant's own.
  StarteUeberstroemung();
  // A run that computes no pass must not show the states of an earlier one.
  for (int k = 0; k < 7; ++k) m_Slot[k] = D.SKopf.Zustandsindex[k] = -1;
  OptiSchritteMF.clear();
  m_OptiGemerkt = false;
  // The first optimisation step asks for the start size; a cancel there
  // computes nothing.
  bool weiter = true;
  if (D.Optimieren) weiter = OptimierungsSchritt() == 1;
  // As in single occupancy: the heat generators run with their fan mark,
  // and the fan counts as in use; without fan mode no fan is carried.
  for (auto& w : D.WaermeListe) w->m_Saugzug = saugerModus ? 1 : 0;
  if (saugerModus) {
    D.Optimieren = 0;
    D.Sauger.m_Wert1 = 0;
  } else {
    D.Sauger = CSauger();
  }
  a.m_Grunddaten.BerechneLuftdruck();
  if (CModul* w = D.GetWurzel()) w->SummenAbgleich();
  LaengenAbEintritt(D);
  m_Schritte = 0;
  if (m_Fortschritt) m_Fortschritt->Beginne(static_cast<int>(D.WaermeListe.size()) * 4 + 4);

  bool gerechnet = false;
  while (weiter && !D.OptiStopp) {
    Durchgang(einzel, saugerModus, ta, tb);
    gerechnet = true;
    if (!D.Optimieren || D.OptiStopp) break;
    // One variant per size tried.
    auto variante = std::make_unique<CErgebnis_MF>();
    variante->KopiereVon(*D.SKopf.ErgebnisMF);
    OptiSchritteMF.push_back(std::move(variante));
    if (m_Fortschritt) m_Fortschritt->Variante(*OptiSchritteMF.back());
    if (D.OptiStopp) break;
    weiter = OptimierungsSchritt() == 1;
  }
  if (m_Fortschritt) m_Fortschritt->Ende();
  D.Optimieren = 0;
  // The chosen measures were taken; the next advice text analyses anew.
  OptiM.reset();
  if (gerechnet) BildeKennzeichnungen();
  // Results are valid only when a pass was computed: a cancelled start
  // size or an empty size table leaves the plant uncalculated.
  if (!gerechnet) {
    D.ErgebnisGueltig = 0;
    ErgebnisseVorhanden = false;
    return;
  }
  if (saugerModus) Dialoge().PosteBefehl(41033);
  // A state whose loop ended without meeting its tolerance is no proof:
  // the run has no solution and says which states failed and why.
  if (!Fehlzustaende.empty()) {
    D.ErgebnisGueltig = 0;
    ErgebnisseVorhanden = false;
    LetzterFehler = KEINE_LOESUNG;
    std::string text = zv::text::loadString(10876) + "\n";
    for (const auto& f : Fehlzustaende) text += "\n" + f;
    for (const auto& f : Zugmaengel) text += "\n" + f;
    kwx::messages().messageBox(text, {}, kwx::Buttons::Ok, kwx::Icon::Warning);
    return;
  }
  D.ErgebnisGueltig = 1;
  ErgebnisseVorhanden = true;
  // A state alone in which an appliance out of operation lacks draught is
  // calculated: the proof shows the case without a solution and fails. The
  // proof has no row for the idle appliance, so the message names it with
  // its draughts.
  if (!Zugmaengel.empty()) {
    std::string text = kZugmangelKopf;
    for (const auto& f : Zugmaengel) text += "\n" + f;
    kwx::messages().messageBox(text, {}, kwx::Buttons::Ok, kwx::Icon::Warning);
  }
}

void CRechenlauf::Durchgang(bool einzel, bool saugerModus, double ta, double tb) {
  const CWaerme& letzter = *D.WaermeListe.back();
  for (auto& w : D.WaermeListe) {
    w->m_InBetrieb = 1;
    Starte(*w, w->m_MassenstromVL.Wert);
  }
  Fehlzustaende.clear();
  Zugmaengel.clear();
  m_SchleifeOk.clear();
  int teillast = 0;
  bool begleiter = false;
  for (const auto& w : D.WaermeListe) {
    if (MitTeillast(*w)) ++teillast;
    if (w->HatGroesstenZulaessigenZug(true) || w->HatGroesstenZulaessigenZug(false)) begleiter = true;
  }
  for (int k = 0; k < 7; ++k) m_Slot[k] = D.SKopf.Zustandsindex[k] = -1;
  D.LaufWert = 0;
  m_Gasdruck = Gasdruck();
  g_Fallindex = 0xFFFF;
  D.SKopf.Flaeche = D.SchornListe.empty() ? 0.0 : D.SchornListe[0]->Flaeche.Wert;
  D.SKopf.Form = D.SchornListe.empty() ? 0 : D.SchornListe[0]->QForm.Wert;
  D.VerknuepfeRaeume();

  bool r = ZustandAlle(1, einzel);
  const double t2Voll = D.IterTemp2;
  double t2Teil = t2Voll;
  if (teillast > 0) {
    D.IterTemp1 = MittelLufttemperatur(letzter.m_TwTL.Wert, ta);
    D.IterTemp2 = MittelLufttemperatur(letzter.m_TwTL.Wert, tb);
    r = ZustandAlle(2, einzel);
    t2Teil = D.IterTemp2;
  }
  if (!einzel && !saugerModus) {
    D.IterTemp2 = t2Voll;
    r = ZustandEinzeln(1, einzel);
    if (teillast > 0) {
      D.IterTemp2 = t2Teil;
      r = ZustandEinzeln(2, einzel);
    }
  }
  // The largest permitted draught is checked only where a heat generator
  // has one.
  if (!saugerModus && begleiter) {
    r = ZustandMaxUnterdruck(1, einzel);
    if (teillast > 0) r = ZustandMaxUnterdruck(2, einzel);
  }
  ZustandTemperatur(einzel, r);
  // A plant in which no state had a heat generator to run has no result.
  bool gerechnet = false;
  for (int s : m_Slot) gerechnet = gerechnet || s >= 0;
  if (!gerechnet) throw KEINE_LOESUNG;
  SammleErgebnisse(einzel);
  // Gas-pressure check of the full-load state (positive-pressure gas plants).
  if (m_Gasdruck.Gelaufen) {
    CErgebnis_MF& e = *D.SKopf.ErgebnisMF;
    e.DvgwGilt = m_Gasdruck.Flag;
    e.DvgwDruck = std::isfinite(m_Gasdruck.Druck) ? m_Gasdruck.Druck : 0.0;
    e.DvgwMaximum = m_Gasdruck.Grenze;
    e.DvgwBelegung = m_Gasdruck.Belegung;
    e.DvgwFeuerstaette = m_Gasdruck.Position;
  }
  if (!D.SchornListe.empty()) {
    CErgebnis_MF& e = *D.SKopf.ErgebnisMF;
    const CSchorn& s0 = *D.SchornListe[0];
    e.Form = s0.QForm.Wert;
    e.Masse[0] = s0.Dh.Wert;
    e.Masse[1] = s0.SeiteA.Wert;
    e.Masse[2] = s0.SeiteB.Wert;
    e.Text.clear();
  }
}

// The sizes of the chimney's product system, from the start size the user
// gives upwards. 1: a new size stands in every chimney section; 0: the
// optimisation ends (the sections keep the last size that passed).
int CRechenlauf::OptimierungsSchritt() {
  if (D.SchornListe.empty()) return 0;
  CSchorn& erster = *D.SchornListe[0];
  double d = 0.0, a = 0.0, b = 0.0;
  if (!m_OptiGemerkt) {
    const CSchorn& oben = *D.SchornListe.back();
    m_OptiForm = oben.QForm.Wert;
    m_OptiMass[0] = oben.Dh.Wert;
    m_OptiMass[1] = oben.SeiteA.Wert;
    m_OptiMass[2] = oben.SeiteB.Wert;
    m_OptiGemerkt = true;
    double m = 0.0;
    // Before the first walk the flow at the set value is not known yet: the
    // full-load flow stands in for it.
    for (const auto& w : D.WaermeListe)
      m += w->m_MassenstromEW.Wert > 0.0 ? w->m_MassenstromEW.Wert : w->m_MassenstromVL.Wert;
    const double vorschlag = 0.24 * std::pow(std::max(m, 0.0), 0.7);
    if (!Dialoge().FrageStartquerschnitt(vorschlag, oben, d, a, b)) {
      D.Optimieren = 0;
      return 0;
    }
  } else {
    d = m_OptiMass[0];
    a = m_OptiMass[1];
    b = m_OptiMass[2];
    erster.SucheQuerschnitt(0, m_OptiForm, &d, &b, &a, false);
    if (d == m_OptiMass[0] && a == m_OptiMass[1] && b == m_OptiMass[2]) return 0;  // no larger size
  }
  if (d == 0.0 && a == 0.0 && b == 0.0) {
    kwx::messages().messageBox(zv::text::loadString(10376), {}, kwx::Buttons::Ok, kwx::Icon::Warning);
    return 0;
  }
  auto setze = [&](CSchorn& s, double dd, double aa, double bb) {
    s.QForm.Wert = m_OptiForm;
    s.Dh.Wert = dd;
    s.SeiteA.Wert = aa;
    s.SeiteB.Wert = bb;
    s.BerechneGeometrie();
  };
  for (auto& s : D.SchornListe) {
    setze(*s, d, a, b);
    if (!s->PruefeLuftspalt()) {
      // A size that fails the product test is not calculated.
      for (auto& z : D.SchornListe) setze(*z, m_OptiMass[0], m_OptiMass[1], m_OptiMass[2]);
      m_OptiMass[0] = d;
      m_OptiMass[1] = a;
      m_OptiMass[2] = b;
      return 0;
    }
  }
  m_OptiMass[0] = d;
  m_OptiMass[1] = a;
  m_OptiMass[2] = b;
  return 1;
}

}  // namespace zv::run
