// The load-case series of a single-occupancy plant, the correction pass of
// one case and the secondary-air balance.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/calc_exeption.h"
#include "calc/plant/abgaszustand.h"
#include "calc/results/ergebnis.h"
#include "calc/tables/brennstoffe.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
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

// The top state asks for correction of the two iteration temperatures
// through its mark: bit 1 balance 1, bit 2 balance 2. Residual 1 is the
// combustion-air temperature the walk found against iteration
// temperature 1, residual 2 the ambient air at the outlet against the
// structure's reference temperature (the second outside temperature).
struct Bilanzen {
  bool korrektur = false;
  bool gueltig1 = false, gueltig2 = false;
  double r1 = 0.0, r2 = 0.0;
};
Bilanzen LiesBilanzen(const CAbgasZustand& s, const CZorvaneDoc& d) {
  Bilanzen b;
  b.korrektur = s.Marke != 0;
  b.gueltig1 = (s.Marke & 1) != 0;
  b.gueltig2 = (s.Marke & 2) != 0;
  b.r1 = s.Gas[0].TVerbrennungsluft - d.IterTemp1;
  b.r2 = s.TLuft - d.Aufbau.m_Grunddaten.m_Aussentemperatur[1].Wert;
  return b;
}

}  // namespace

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
  double dp1 = 0.0, dp2 = 0.0;
  // Fixed step and tolerance of the value iteration, shared by both
  // balances (the iteration may widen the tolerance).
  double schritt = 0.01, toleranz = 0.1;
  int n1 = 0, n2 = 0;
  double n = 1.0;
  D.MaxDistance = ProfilDouble("Global", "MaxDistance", ".3");
  D.DinKorrektur = ProfilLeseInt("Global", "DinKorrektur", 1) != 0;
  std::unique_ptr<CCalcExeption> vorige;
  CModul* kopf = D.GetWurzel();
  if (kopf == nullptr) throw KEINE_LOESUNG;
  int runde = 0;
  bool weiter1 = false, weiter2 = false;
  do {
    if (runde > kDinAusNach) D.DinKorrektur = false;
    ++runde;
    try {
      CAbgasZustand* oben = kopf->BerechneKette();
      vorige.reset();
      if (oben == nullptr) throw KEINE_LOESUNG;
      const Bilanzen b = LiesBilanzen(*oben, D);
      if (!b.korrektur) {
        weiter1 = weiter2 = false;
        break;
      }
      bool ab1 = false, ab2 = false;
      weiter1 = kopf->IterationsSchritt(ab1, b.r1, t1, t1p, dp1, b.gueltig1, n1, schritt, toleranz, false);
      if (D.Rechenfehler) break;
      weiter2 = kopf->IterationsSchritt(ab2, b.r2, t2, t2p, dp2, b.gueltig2, n2, schritt, toleranz, false);
      D.IterTemp1 = t1;
      D.IterTemp2 = t2;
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
  if ((runde < kRunden || !(weiter1 || weiter2)) && !D.Rechenfehler && endlich) return true;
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

  // Tree preparation.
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
