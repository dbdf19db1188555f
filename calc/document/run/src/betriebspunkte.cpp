#include "calc/document/run/src/betriebspunkte.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "calc/document/zorvanedoc.h"
#include "calc/physics/rechnen.h"
#include "calc/plant/supply/aufraum.h"

namespace zv::run {

namespace {

// Solves a x = b for the n x n matrix a (row-major, overwritten) by
// Gaussian elimination with partial pivoting; false when it is singular.
bool Loese(std::vector<double> a, std::vector<double>& b) {
  const std::size_t n = b.size();
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t p = k;
    for (std::size_t i = k + 1; i < n; ++i)
      if (std::fabs(a[i * n + k]) > std::fabs(a[p * n + k])) p = i;
    if (!(std::fabs(a[p * n + k]) > 0.0)) return false;
    if (p != k) {
      for (std::size_t j = 0; j < n; ++j) std::swap(a[k * n + j], a[p * n + j]);
      std::swap(b[k], b[p]);
    }
    for (std::size_t i = k + 1; i < n; ++i) {
      const double f = a[i * n + k] / a[k * n + k];
      if (f == 0.0) continue;
      for (std::size_t j = k; j < n; ++j) a[i * n + j] -= f * a[k * n + j];
      b[i] -= f * b[k];
    }
  }
  for (std::size_t k = n; k-- > 0;) {
    double s = b[k];
    for (std::size_t j = k + 1; j < n; ++j) s -= a[k * n + j] * b[j];
    b[k] = s / a[k * n + k];
    if (!std::isfinite(b[k])) return false;
  }
  return true;
}

// The record of a pipe section's newest case in the series the walks use,
// when it carries a flow.
const CRechnen* Satz(const CRohr& r, bool reiheA) {
  const auto& reihe = reiheA ? r.ZustaendeA : r.ZustaendeB;
  const int n = r.LetzterFall;
  const CRechnen* s = n >= 0 && n < static_cast<int>(reihe.size()) ? reihe[static_cast<std::size_t>(n)].get() : nullptr;
  return s && s->Massenstrom > 0.0 ? s : nullptr;
}

// How the friction of a record changes with its flow: it grows with the
// square of the flow (weighted by the flow safety coefficient, as in the
// pressure sum).
double Reibung(const CRechnen* s, double se) {
  if (!s || !(s->Massenstrom > 0.0)) return 0.0;
  const double p = se * s->DruckReibung.Wert;
  return std::isfinite(p) && p > 0.0 ? 2.0 * p / s->Massenstrom : 0.0;
}

// The dynamic pressure of a record's flow (Pa).
double Staudruck(const CRechnen& s) {
  const double w = s.Get(CStoff::W);
  const double p = s.Get(CStoff::Rho) * w * w / 2.0;
  return std::isfinite(p) ? p : 0.0;
}

}  // namespace

void Betriebspunkte::Neu() {
  m_J.clear();
  m_Offen.clear();
  m_HatPunkt = false;
  m_Halbiert = 0;
  m_Anteil = 1.0;
}

void Betriebspunkte::BaueWege() {
  m_StrukturOffen.clear();
  m_Rohre.clear();
  m_Wege.assign(D.WaermeListe.size(), {});
  m_Eigene.assign(D.WaermeListe.size(), 0);
  std::vector<CModul*> stapel;
  // The tree runs from the head upstream; each appliance is a leaf below
  // the sections its flue gas passes.
  const auto gehe = [&](auto& selbst, CModul* m) -> void {
    if (m == nullptr) return;
    stapel.push_back(m);
    if (m->IsKindOf(modulklasse::CRohr) &&
        std::find(m_Rohre.begin(), m_Rohre.end(), static_cast<CRohr*>(m)) == m_Rohre.end())
      m_Rohre.push_back(static_cast<CRohr*>(m));
    if (m->IsKindOf(modulklasse::CWaerme)) {
      std::size_t i = 0;
      while (i < D.WaermeListe.size() && D.WaermeListe[i].get() != m) ++i;
      if (i < D.WaermeListe.size()) {
        std::vector<std::size_t>& weg = m_Wege[i];
        bool allein = true;
        for (std::size_t k = stapel.size(); k-- > 0;) {
          CModul* x = stapel[k];
          if (x->IsKindOf(modulklasse::CAbzweige)) allein = false;
          if (!x->IsKindOf(modulklasse::CRohr)) continue;
          const auto r = std::find(m_Rohre.begin(), m_Rohre.end(), static_cast<CRohr*>(x));
          weg.insert(weg.begin(), static_cast<std::size_t>(r - m_Rohre.begin()));
          if (allein) ++m_Eigene[i];
        }
      }
    }
    selbst(selbst, m->Zulauf);
    selbst(selbst, m->Zweig);
    stapel.pop_back();
  };
  gehe(gehe, D.GetWurzel());
  m_WegeGebaut = true;
}

void Betriebspunkte::Jacobi(const std::vector<CWaerme*>& offen) {
  if (!m_WegeGebaut) BaueWege();
  const std::size_t n = offen.size(), rohre = m_Rohre.size();
  m_J.assign(n * n, 0.0);
  const auto J = [&](std::size_t i, std::size_t j) -> double& { return m_J[i * n + j]; };
  const bool reiheA = D.SKopf.ZweiterFall != 0;
  const double se = D.Aufbau.m_Grunddaten.SicherheitStroemung();
  // Every open appliance's path, and which open appliances pass each pipe
  // (the same from round to round while the same appliances are open).
  if (offen != m_StrukturOffen) {
    m_StrukturOffen = offen;
    m_OffeneWege.assign(n, nullptr);
    m_OffeneEigene.assign(n, 0);
    m_Nutzer.assign(rohre, {});
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t k = 0;
      while (k < D.WaermeListe.size() && D.WaermeListe[k].get() != offen[i]) ++k;
      if (k >= m_Wege.size()) continue;
      m_OffeneWege[i] = &m_Wege[k];
      m_OffeneEigene[i] = m_Eigene[k];
      for (std::size_t r : m_Wege[k]) m_Nutzer[r].push_back(i);
    }
  }
  const std::vector<const std::vector<std::size_t>*>& wege = m_OffeneWege;
  const std::vector<std::size_t>& eigene = m_OffeneEigene;
  const std::vector<std::vector<std::size_t>>& nutzer = m_Nutzer;
  std::vector<const CRechnen*>& satz = m_Saetze;
  satz.resize(rohre);
  for (std::size_t r = 0; r < rohre; ++r) satz[r] = Satz(*m_Rohre[r], reiheA);

  // More flow through a pipe costs friction at every appliance whose flue
  // gas passes it.
  for (std::size_t r = 0; r < rohre; ++r) {
    const double a = Reibung(satz[r], se);
    if (a != 0.0)
      for (std::size_t i : nutzer[r])
        for (std::size_t j : nutzer[r]) J(i, j) -= a;
  }
  // A record's velocity change is the dynamic pressure of the flow it passes
  // into (the pipe above it on the path; for the appliance's own record its
  // first connecting piece) less its own: more flow above costs draught,
  // more flow through the record itself gives some back.
  for (std::size_t i = 0; i < n; ++i) {
    if (!wege[i]) continue;
    const std::vector<std::size_t>& weg = *wege[i];
    for (std::size_t q = 1; q <= weg.size(); ++q) {
      const CRechnen* unter = q < weg.size() ? satz[weg[q]] : offen[i]->OffenerSatz();
      const CRechnen* ober = satz[weg[q - 1]];
      if (!unter || !ober || !(unter->Massenstrom > 0.0)) continue;
      const double pg = unter->DruckGeschwindigkeit.Wert;
      if (!std::isfinite(pg) || pg == 0.0) continue;
      const double f = pg > 0.0 ? se : 1.0;
      const double eigen = Staudruck(*unter);
      for (std::size_t j : nutzer[weg[q - 1]]) J(i, j) -= 2.0 * f * (pg + eigen) / ober->Massenstrom;
      if (q == weg.size())
        J(i, i) += 2.0 * f * eigen / unter->Massenstrom;
      else
        for (std::size_t j : nutzer[weg[q]]) J(i, j) += 2.0 * f * eigen / unter->Massenstrom;
    }
  }
  // The flue gas (or the cold air) an appliance brings warms (or cools) the
  // chimney sections above its entry, which gives (or takes) draught at
  // every appliance whose flue gas passes them; and more flow through a
  // section cools it less. The change of temperature runs up the chimney,
  // diluted where other flows join and fading as the flue gas cools.
  for (std::size_t j = 0; j < n; ++j) {
    if (!wege[j]) continue;
    const std::vector<std::size_t>& weg = *wege[j];
    // The flue gas joins others at the temperature its own pipes leave it
    // at (its own without a connecting piece).
    double t = offen[j]->OffenerSatz() ? offen[j]->OffenerSatz()->TempAustritt.Wert : 0.0;
    const std::size_t erstesEigenes = weg.size() - std::min(eigene[j], weg.size());
    if (erstesEigenes < weg.size() && satz[weg[erstesEigenes]]) t = satz[weg[erstesEigenes]]->TempAustritt.Wert;
    // From the entry into the chimney upwards (the path runs from the head
    // down): the change at the exit of the section below, K per kg/s, its
    // flow and its exit temperature.
    std::size_t ein = weg.size();
    for (std::size_t k = weg.size(); k-- > 0;)
      if (!m_Rohre[weg[k]]->IstVerbindungsstueck) {
        ein = k;
        break;
      }
    double dAus = 0.0, mVorher = 0.0, tVorher = 0.0;
    for (std::size_t k = ein + 1; k-- > 0;) {
      if (k >= weg.size()) continue;
      const CRohr& r = *m_Rohre[weg[k]];
      const CRechnen* s = satz[weg[k]];
      if (r.IstVerbindungsstueck || !s) continue;
      const double m = s->Massenstrom, kz = s->Abkuehlzahl.Wert, tu = r.Umgebungstemperatur.Wert;
      // Where flows join, the mixture takes the appliance's share of the
      // flow at the temperature it arrives with.
      const double dEin = k == ein ? (t - s->TempEintritt.Wert) / m
                                   : (dAus * mVorher + tVorher - s->TempEintritt.Wert) / m;
      // Along the section the change fades as e^-K; more flow lowers K.
      double mittel = 1.0, aus = 1.0, kuehlMittel = 0.0, kuehlAus = 0.0;
      if (kz > 1e-9) {
        const double e = std::exp(-kz), dT = s->TempEintritt.Wert - tu;
        mittel = (1.0 - e) / kz;
        aus = e;
        kuehlMittel = dT * (1.0 - e * (1.0 + kz)) / (kz * m);
        kuehlAus = dT * e * kz / m;
      }
      const double dMittel = dEin * mittel + kuehlMittel;
      dAus = dEin * aus + kuehlAus;
      mVorher = m;
      tVorher = s->TempAustritt.Wert;
      const double b = (r.WirksameHoehe.Wert + r.LUES.Wert) * 9.81 * s->Get(CStoff::Rho) * dMittel /
                       (s->TempMittel.Wert + 273.15);
      if (std::isfinite(b))
        for (std::size_t i : nutzer[weg[k]]) J(i, j) += b;
    }
  }
  // A room's air supply loses more with every appliance's flow through it
  // (its pressure scales with the summed flow to the room's exponent).
  for (const auto& raum : D.RaumListeMF) {
    if (!raum || !(raum->SummeFall > 0.0)) continue;
    const double c = raum->Exponent.Wert * raum->FoerderdruckFall / raum->SummeFall;
    if (!std::isfinite(c) || c <= 0.0) continue;
    std::vector<std::size_t> wer;
    for (std::size_t i = 0; i < n; ++i)
      if (offen[i]->m_Aufstellraum == &raum->Daten()) wer.push_back(i);
    for (std::size_t i : wer)
      for (std::size_t j : wer) J(i, j) -= c;
  }
  // Its own curve and outlet: an appliance that carries more needs more. A
  // balance that does not answer its own flow at all would make the step
  // singular: it answers at least 0.01 Pa per g/s.
  for (std::size_t i = 0; i < n; ++i) {
    const double d = offen[i]->KennlinienSteigung() + Reibung(offen[i]->OffenerSatz(), se);
    J(i, i) -= std::isfinite(d) ? d : 0.0;
    J(i, i) = std::min(J(i, i), -kKleinsteSteigung);
  }
}

void Betriebspunkte::EigeneSchritte(const std::vector<CWaerme*>& offen) {
  for (CWaerme* w : offen) w->NimmEigenenSchritt();
  m_HatPunkt = false;
}

bool Betriebspunkte::Schritt() {
  std::vector<CWaerme*> offen;
  for (auto& w : D.WaermeListe)
    if (w->SchrittOffen()) offen.push_back(w.get());
  std::size_t n = offen.size();
  if (n == 0) {
    Neu();
    return true;
  }
  std::vector<double> x(n), r(n);
  double norm = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = offen[i]->OffenerMassenstrom();
    r[i] = offen[i]->OffenesResiduum();
    norm += r[i] * r[i];
  }
  norm = std::sqrt(norm);
  bool eingehalten = true, jederFuerSich = true;
  for (std::size_t i = 0; i < n; ++i) {
    eingehalten = eingehalten && std::fabs(r[i]) <= kToleranz;
    jederFuerSich = jederFuerSich && CWaerme::BilanzErfuellt(r[i]);
  }
  // Where the walks no longer come closer (the branch temperature or the
  // air path moves each walk a little), the balances as each appliance's
  // own step takes them do.
  const bool ohneFortschritt = m_HatPunkt && offen == m_Offen && !(norm < m_Norm);
  if (eingehalten || (jederFuerSich && ohneFortschritt)) {
    for (CWaerme* w : offen) w->BehalteSchritt();
    Neu();
    return true;
  }
  // An appliance out of operation at its smallest flow and still short of
  // draught cannot go lower: it stays there (and is held there should the
  // next walk find it short again), and the others step without it.
  std::size_t frei = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!offen[i]->m_InBetrieb && r[i] < 0.0 && x[i] <= CWaerme::kKleinsterStrom) {
      offen[i]->NimmSchritt(CWaerme::kKleinsterStrom);
      continue;
    }
    offen[frei] = offen[i];
    x[frei] = x[i];
    r[frei] = r[i];
    ++frei;
  }
  if (frei == 0) return false;
  if (frei < n) {
    n = frei;
    offen.resize(n);
    x.resize(n);
    r.resize(n);
    norm = 0.0;
    for (const double v : r) norm += v * v;
    norm = std::sqrt(norm);
  }
  // Another set of open appliances (one held short of draught, one fixed)
  // starts the search anew.
  if (offen != m_Offen) {
    m_Offen = offen;
    m_HatPunkt = false;
  }
  // A step that left the balances further off is halved back towards the
  // point it came from; the Jacobian of that point still holds.
  if (m_HatPunkt && !(norm < m_Norm)) {
    if (m_Halbiert < kHalbierungen) {
      ++m_Halbiert;
      m_Anteil *= 0.5;
      for (std::size_t i = 0; i < n; ++i) offen[i]->NimmSchritt(m_X[i] + m_Anteil * m_Delta[i]);
      return false;
    }
    // Newton's direction does not help here: the appliances' own secants
    // from the point just evaluated.
    EigeneSchritte(offen);
    return false;
  }
  Jacobi(offen);
  std::vector<double> delta(n);
  for (std::size_t i = 0; i < n; ++i) delta[i] = -r[i];
  const bool geloest = Loese(m_J, delta);
  if (!geloest) {
    EigeneSchritte(offen);
    return false;
  }
  m_X = x;
  m_Delta.assign(n, 0.0);
  m_Norm = norm;
  m_Anteil = 1.0;
  m_Halbiert = 0;
  m_HatPunkt = true;
  for (std::size_t i = 0; i < n; ++i) {
    // A step of at most doubling the flow, and in operation of at most
    // halving it: far from the balance Newton's step may overshoot. An
    // appliance out of operation may go straight to the smallest flow: it
    // either balances there or is short of draught (and held).
    const double m = x[i];
    double ziel = m + delta[i];
    if (m > 0.0) ziel = std::min(ziel, 2.0 * m + 1e-4);
    if (m > 0.0 && offen[i]->m_InBetrieb) ziel = std::max(ziel, 0.5 * m);
    m_Delta[i] = ziel - m;
    offen[i]->NimmSchritt(ziel);
  }
  return false;
}

}  // namespace zv::run
