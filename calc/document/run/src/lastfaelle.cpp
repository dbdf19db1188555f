// The load-case series of a single-occupancy plant, the correction pass of
// one case and the secondary-air balance.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/calc_exeption.h"
#include "calc/physics/components/rohr.h"
#include "calc/plant/abgaszustand.h"
#include "calc/results/ergebnis.h"
#include "calc/tables/brennstoffe.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/textformat.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

namespace zv::run {

namespace {

constexpr int kKeineSichereLoesung = 57350;
constexpr int kRunden = 250;
constexpr int kDinAusNach = 175;

double ProfilDouble(const char* sektion, const char* schluessel, const char* vorgabe) {
  const double wert = zv::text::parseDouble(ProfilLeseString(sektion, schluessel, vorgabe));
  return std::isfinite(wert) ? wert : zv::text::parseDouble(vorgabe);
}

int Vorzeichen(double x) { return x < 0.0 ? -1 : (x > 0.0 ? 1 : 0); }

constexpr int kLuftbilanzOffen = 10887;
// The air at the terminal may miss the outside air by this much, K.
constexpr double kLuftbilanzGrenze = 0.5;

// The record of case `fall` (-1: the newest) of a section in one series,
// or null where the section computed none in that case (with several
// appliances: no flue gas flows through it in the state).
const CRechnen* GerechneterFall(const CRohr& r, int fall, bool reiheA) {
  const int n = fall < 0 ? r.LetzterFall : fall;
  if (!r.HatFall(n, reiheA)) return nullptr;
  const CRechnen& s = *(reiheA ? r.ZustaendeA : r.ZustaendeB)[static_cast<std::size_t>(n)];
  return s.Massenstrom > 0.0 ? &s : nullptr;
}

// The coupled annular gaps of the flue path from the chimney head down
// (across the junctions along the chimney) that computed case `fall`.
std::vector<CRohr*> GekoppelteSpalte(CModul* kopf, int fall, bool reiheA) {
  std::vector<CRohr*> spalte;
  for (CModul* m = kopf != nullptr ? kopf->Zulauf : nullptr; m != nullptr; m = m->Zulauf)
    if (m->IsKindOf(modulklasse::CRohr)) {
      auto* r = static_cast<CRohr*>(m);
      if (r->LuftVonObenGeloest() && r->LetzterFall >= 0 && GerechneterFall(*r, fall, reiheA) != nullptr)
        spalte.push_back(r);
    }
  return spalte;
}

// The air balance of the case in one series: the air enters the topmost
// coupled gap from outside, and at every joint between two gaps the lower
// one took at its top the air the upper one delivers at its bottom. The
// largest miss in K, 0 without a coupled gap; `muendung` and `ziel` receive
// the air at the terminal and the outside air it should be.
double Luftbilanzfehler(const std::vector<CRohr*>& spalte, int fall, bool reiheA, const CAbgasZustand& oben,
                        double& muendung, double& ziel) {
  double fehler = 0.0;
  for (std::size_t i = 0; i < spalte.size(); ++i) {
    const CRechnen& s = *GerechneterFall(*spalte[i], fall, reiheA);
    double soll = 0.0;
    if (i == 0) {
      muendung = s.LuftTempAustritt.Wert;
      soll = ziel = spalte[i]->LuftAnMuendung(reiheA, oben);
    } else {
      soll = GerechneterFall(*spalte[i - 1], fall, reiheA)->LuftTempEintritt.Wert;
    }
    const double d = std::fabs(s.LuftTempAustritt.Wert - soll);
    fehler = std::isfinite(d) ? std::max(fehler, d) : 1e300;
  }
  return fehler;
}

}  // namespace

bool CRechenlauf::LuftbilanzGeschlossen(int fall, bool reiheA, const CAbgasZustand* oben) {
  m_Luftbilanztext.clear();
  const std::vector<CRohr*> spalte = GekoppelteSpalte(D.GetWurzel(), fall, reiheA);
  if (spalte.empty()) return true;
  double muendung = 0.0, ziel = 0.0;
  if (Luftbilanzfehler(spalte, fall, reiheA, oben != nullptr ? *oben : spalte[0]->Zustand, muendung, ziel) <=
      kLuftbilanzGrenze)
    return true;
  m_Luftbilanztext = FormatiereText(zv::text::loadString(kLuftbilanzOffen),
                                    {zv::text::loadString(reiheA ? 10034 : 10033), muendung, ziel});
  return false;
}

bool CRechenlauf::LuftpfadOffen(const CAbgasZustand& oben) { return (oben.Marke & CRohr::kLuftpfadOffen) != 0; }

void CRechenlauf::StarteLuftpfad() {
  m_Luftbilanztext.clear();
  for (auto& s : D.SchornListe) s->LoescheLuftpfad();
  for (auto& v : D.VerbListe) v->LoescheLuftpfad();
  for (auto& w : D.WaermeListe) w->LoescheLuftVomSpalt();
}

bool CRechenlauf::KorrigiereStarttemperaturen(int* zaehler, CCalcExeption& e, bool* weiter1, bool* weiter2,
                                              double t, double d, const CCalcExeption* p, bool zweig1) {
  e.Weiterer = t;
  if (e.Flags[1]) {  // abort: moving the temperatures cannot help
    D.IterTemp1 = 0.0;
    D.IterTemp2 = 15.0;
    return false;
  }
  double& ziel = zweig1 ? D.IterTemp1 : D.IterTemp2;
  bool halbiert = false;
  if (p != nullptr && p->Flags[0] == e.Flags[0] && Vorzeichen(p->Werte[0]) != Vorzeichen(e.Werte[0])) {
    ziel = (p->Weiterer + e.Weiterer) * 0.5;
    halbiert = true;
  } else {
    ziel = e.Werte[0] >= 0.0 ? t - d : t + d;
  }
  if (D.IterTemp1 > 100.0) D.IterTemp1 = 15.0;
  if (D.IterTemp2 > 100.0) D.IterTemp2 = 15.0;
  *zaehler = 0;
  *weiter1 = *weiter2 = true;
  return halbiert;
}

bool CRechenlauf::KorrekturLauf() {
  double t1 = D.IterTemp1, t1p = D.IterTemp1, t2 = D.IterTemp2, t2p = D.IterTemp2;
  int n1 = 0, n2 = 0;
  double n = 1.0;
  D.MaxDistance = ProfilDouble("Global", "MaxDistance", ".3");
  D.DinKorrektur = ProfilLeseInt("Global", "DinKorrektur", 1) != 0;
  std::unique_ptr<CCalcExeption> vorige;
  CAbgasZustand letzter;
  bool gerechnet = false;  // the last walk went through
  CModul* kopf = D.GetWurzel();
  if (kopf == nullptr) throw KEINE_LOESUNG;
  int runde = 0;
  bool weiter1 = false, weiter2 = false;
  do {
    if (runde > kDinAusNach) D.DinKorrektur = false;
    ++runde;
    gerechnet = false;
    try {
      CAbgasZustand* oben = kopf->BerechneKette();
      vorige.reset();
      if (oben == nullptr) throw KEINE_LOESUNG;
      // Each coupled annular gap hands the air it delivers at its bottom
      // down the air path and marks the top state (bit 1 the temperature
      // series, bit 2 the pressure series) while the part below took other
      // air: the walk goes on until the air path from the terminal to the
      // appliance agrees in both series.
      weiter1 = (oben->Marke & 1) != 0;
      weiter2 = (oben->Marke & 2) != 0;
      letzter = *oben;
      gerechnet = true;
      if (!weiter1 && !weiter2) break;
    } catch (CCalcExeption& e) {
      const bool zweig1 = e.Flags[0];
      int* zaehler = zweig1 ? &n1 : &n2;
      KorrigiereStarttemperaturen(zaehler, e, &weiter1, &weiter2, zweig1 ? t1p : t2p, 5.0 / n, vorige.get(),
                                  zweig1);
      n += 1.0;
      if (n > 20.0) n = 1.0;
      if (zweig1) {
        t1 = t1p = D.IterTemp1;
        D.IterTemp2 = t2;
        if (n2 == 0) t2p = t2;
      } else {
        t2 = t2p = D.IterTemp2;
        D.IterTemp1 = t1;
        if (n1 == 0) t1p = t1;
      }
      if (vorige)
        vorige.reset();
      else
        vorige = std::make_unique<CCalcExeption>(e);
      if (D.MaxDistance < 9000.0)
        D.MaxDistance *= 2.0;
      else
        D.DinKorrektur = false;
      if (e.Flags[1]) D.DinKorrektur = false;
    }
  } while ((weiter1 || weiter2) && !D.Rechenfehler && runde < kRunden);
  D.SKopf.SetzeStatistik(D.SKopf.AktFall, D.DinKorrektur ? 1 : 0, runde, D.MaxDistance);
  // A case is computed only when its result is a number everywhere.
  bool endlich = D.SKopf.AktFall >= 0 && D.SKopf.AktFall < D.SKopf.AnzahlErgebnisse();
  if (endlich) {
    const CErgebnis& e = *D.SKopf.Ergebnisse[static_cast<std::size_t>(D.SKopf.AktFall)];
    for (double x : {e.Pz, e.Pze, e.Tiob, e.Tg, e.PZuluft, e.KWert, e.Tob})
      if (!std::isfinite(x)) endlich = false;
  }
  const bool geschlossen = gerechnet && !(weiter1 || weiter2);
  if (geschlossen && !D.Rechenfehler && endlich) {
    // A case whose air does not enter the terminal at the outside air is no
    // proof of an air-flue system, however the walk ended.
    for (const bool reiheA : {true, false}) {
      if (LuftbilanzGeschlossen(-1, reiheA, &letzter)) continue;
      D.Rechenfehler = 1;
      kwx::messages().messageBox(m_Luftbilanztext, {}, kwx::Buttons::Ok, kwx::Icon::Warning);
      return false;
    }
    return true;
  }
  D.Rechenfehler = 1;
  kwx::messages().messageBox(zv::text::loadString(kKeineSichereLoesung), {}, kwx::Buttons::Ok,
                             kwx::Icon::Warning);
  return false;
}

bool CRechenlauf::NebenluftAbgleich(CModul& komponente, int art, int basisFall) {
  CSKopf& kopf = D.SKopf;
  CModul* wurzel = D.GetWurzel();
  const int vorher = static_cast<int>(g_Fallindex) - 1;
  if (wurzel == nullptr || vorher < 0 || vorher >= kopf.AnzahlErgebnisse() ||
      kopf.Ergebnisse[static_cast<std::size_t>(vorher)]->Pz < kopf.Ergebnisse[static_cast<std::size_t>(vorher)]->Pze) {
    --g_Fallindex;
    return false;
  }
  const std::uint16_t code = g_Lastfall;
  g_Lastfall = static_cast<std::uint16_t>(code & ~8u);
  CAbgasZustand* s = wurzel->BerechneKette();
  const double p0 = s ? s->Massenstrom : 0.0;
  g_Lastfall = code;
  auto aktuell = [&]() -> CErgebnis& { return *kopf.Ergebnisse[static_cast<std::size_t>(kopf.AktFall)]; };
  double pzPrev = aktuell().Pz, pzePrev = aktuell().Pze;
  double v = p0;
  for (int k = 1;; ++k) {
    CAbgasZustand* z = wurzel->BerechneKette();
    CErgebnis& e = aktuell();
    const double pz = e.Pz, pze = e.Pze;
    if (std::fabs(std::round((pz - pze) * 100.0) / 100.0) <= 0.01) {
      e.Pz = e.Pze;
      break;
    }
    if (k >= 50) break;
    const double x = z ? z->NebenluftMassenstrom : komponente.GetLuftwert();
    const double nenner = (pz - pze) - pzPrev + pzePrev;
    // Two steps with the same draught surplus give no secant: the balance
    // keeps the value it has.
    if (nenner == 0.0 || !std::isfinite(nenner)) break;
    const double neu = v - ((x + p0) - v) * (pzPrev - pzePrev) / nenner - p0;
    if (!std::isfinite(neu)) break;
    if (neu <= 0.0) {
      komponente.SetzeLuftwert(0.0);
      break;
    }
    komponente.SetzeLuftwert(neu);
    v = x + p0;
    pzPrev = pz;
    pzePrev = pze;
  }
  if (komponente.GetLuftwert() > 0.0) {
    if (art == 2 || art == 3) {
      wurzel->AlleAlsFallUebernehmen(basisFall);
      --g_Fallindex;
    }
  } else {
    wurzel->AlleLetztenVerwerfen();
    --g_Fallindex;
  }
  return true;
}

void CRechenlauf::BerechneLastfaelle() {
  if (D.MaxDistance == 0.0) D.MaxDistance = ProfilDouble("Global", "MaxDistance", ".3");
  D.Rechenfehler = 0;
  CAufBauE& a = D.Aufbau;
  CGrunddaten& g = a.m_Grunddaten;
  const double ta = g.GetUmgebungsTemperatur(3, a.Feucht() != 0, *reinterpret_cast<double*>(D.Abfrage(68, 0, 0)));
  const double tb = g.m_Aussentemperatur[1].Wert;

  // Secondary-air kind and component.
  int art = 0;
  CModul* komponente = nullptr;
  bool kategorie135 = false;
  for (std::size_t i = 0; i < D.WaermeListe.size(); ++i) {
    const int kat = static_cast<int>(D.Abfrage(0, static_cast<std::intptr_t>(i), 0));
    if (kat == 1 || kat == 3 || kat == 5) kategorie135 = true;
  }
  if (a.m_AbgasAbluft.Wert != 0) {
    art = 2;
    komponente = &D.AbgasAbluft;
  } else if (kategorie135 && a.m_Nebenluft.Wert == 0 && a.m_Hosenstueck.Wert == 0 &&
             ProfilLeseInt("Wrz", "StroemSicherung", 1) != 0) {
    // The draught diverter is the first heat generator's own part: the heat
    // generator balances its secondary air inside its own step of the
    // walk, so the series has no balance of its own to run for it.
    art = 0;
  } else {
    art = a.m_Nebenluft.Wert;
    komponente = &D.NebenLuft;
  }
  if (art != 0 && komponente != nullptr && !D.SchornListe.empty())
    komponente->SetzeLuftwert(D.SchornListe[0]->GetLuftwert());

  // Tree preparation. The air paths of the annular gaps start anew: no
  // section has handed air down in this run yet.
  StarteLuftpfad();
  if (CModul* w = D.GetWurzel()) w->UeberbrueckeAbzweige();
  D.AbzweigListe.clear();
  g.BerechneLuftdruck();
  if (CModul* w = D.GetWurzel()) w->SummenAbgleich();
  g.SetzeBerechnungsfall(0);

  if (D.WaermeListe.empty()) throw KEINE_LOESUNG;
  CWaerme& erster = *D.WaermeListe[0];
  D.IterTemp1 = MittelLufttemperatur(erster.m_TwVL.Wert, ta);
  D.IterTemp2 = MittelLufttemperatur(erster.m_TwVL.Wert, tb);

  // Case header of the head.
  {
    int abs = a.m_AbsSchorn.Wert + (a.Aufsatz() != 0 ? 1 : 0);
    if (abs >= 0 && abs < static_cast<int>(D.SchornListe.size())) {
      D.SKopf.Flaeche = D.SchornListe[static_cast<std::size_t>(abs)]->Flaeche.Wert;
      D.SKopf.Form = D.SchornListe[static_cast<std::size_t>(abs)]->QForm.Wert;
    }
    D.SKopf.Reserve = -1.0;
  }

  auto fertig = [&]() {
    D.SKopf.FasseErgebnisseZusammen();
    D.MaxDistance = 0.0;
  };
  g_Lastfall = D.SauberLauf ? 65 : 1;
  g_Fallindex = 0xFFFF;
  if (!KorrekturLauf()) return;
  g_Fallindex = 0;
  if (D.SauberLauf) {
    fertig();
    return;
  }
  // A heat generator with a largest permitted draught has a companion of
  // each case: the same load in the third ambient case, without wind
  // pressure, checked against that draught.
  const bool begleiter = erster.m_UnterdruckGrenze.Wert != 0;
  auto begleitfall = [&](double tw, int code) {
    g.SetzeBerechnungsfall(2);
    D.IterTemp1 = MittelLufttemperatur(tw, ta);
    D.IterTemp2 = MittelLufttemperatur(tw, tb);
    ++g_Fallindex;
    g_Lastfall = static_cast<std::uint16_t>(code);
    return KorrekturLauf();
  };
  if (begleiter && !begleitfall(erster.m_TwVL.Wert, 129)) return;
  bool teillast = true;
  for (int i = 0; i <= a.m_AnzWrz.Wert && i < static_cast<int>(D.WaermeListe.size()); ++i) {
    const CWaerme& w = *D.WaermeListe[static_cast<std::size_t>(i)];
    if (w.m_Teillast.Wert == 0 || w.m_Kennlinie.m_Art > 0) teillast = false;
  }
  int teillastFall = -1;
  if (teillast) {
    g.SetzeBerechnungsfall(0);
    D.IterTemp1 = MittelLufttemperatur(erster.m_TwTL.Wert, ta);
    D.IterTemp2 = MittelLufttemperatur(erster.m_TwTL.Wert, tb);
    ++g_Fallindex;
    teillastFall = g_Fallindex;
    g_Lastfall = 2;
    if (!KorrekturLauf()) return;
    if (begleiter && !begleitfall(erster.m_TwTL.Wert, 130)) return;
  }
  if (art != 0 && komponente != nullptr) {
    auto abgleich = [&](int ambient, int code, int basis) {
      g.SetzeBerechnungsfall(ambient);
      ++g_Fallindex;
      g_Lastfall = static_cast<std::uint16_t>(code);
      NebenluftAbgleich(*komponente, art, basis);
    };
    abgleich(1, 9, 0);
    if (begleiter) abgleich(2, 137, 0);
    if (teillastFall >= 0) {
      abgleich(1, 10, teillastFall);
      if (begleiter) abgleich(2, 138, teillastFall);
    }
  }
  g.SetzeBerechnungsfall(0);
  D.SKopf.FasseErgebnisseZusammen();
  BildeKennzeichnungen();
  D.MaxDistance = 0.0;
}

}  // namespace zv::run
