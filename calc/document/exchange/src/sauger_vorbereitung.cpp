#include "calc/document/exchange/sauger_vorbereitung.h"

#include <algorithm>

#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/tables/brennstoffe.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"

namespace zv::exchange {

int SaugerFallcode(const CZorvaneDoc& doc) {
  if (doc.WaermeListe.empty()) return 2;
  const long nr = doc.WaermeListe.front()->Brennstoffsatz().BRSTNR;
  const bool fest = nr >= 11 && nr <= 16;
  if (doc.Aufbau.FeuerstaettenArt() == 1) return fest ? 9 : 4;
  return fest ? 1 : 2;
}

std::optional<double> SaugerUeberdruck(const CZorvaneDoc& doc, double gespeichert) {
  double p = gespeichert;
  const CSKopf& kopf = doc.SKopf;
  auto reserve = [&](int i) {
    const CErgebnis& e = *kopf.Ergebnisse[static_cast<std::size_t>(i)];
    return e.Pz - e.Pze;
  };
  if (doc.Mehrfachbelegung == 0) {
    const int k = kopf.SucheErgebnis(1);
    if (k < 0 || !kopf.Ergebnisse[static_cast<std::size_t>(k)]) return std::nullopt;
    if (p == 0) p = reserve(k);
    const int t = kopf.SucheErgebnis(2);
    if (t >= 0 && kopf.Ergebnisse[static_cast<std::size_t>(t)]) p = std::min(p, reserve(t));
  } else {
    // A fan not yet confirmed has no stored surplus: the first heat
    // generator's reserve stands in for it, so that the surplus can be
    // positive at all; a stored surplus stays the upper bound.
    bool ohneWert = p == 0;
    for (const auto& w : doc.WaermeListe)
      if (!w->m_FaelleA.empty() && w->m_FaelleA.front()) {
        const CRechnen& r = *w->m_FaelleA.front();
        const double reserve = r.Druck2 - r.Druck1;
        p = ohneWert ? reserve : std::min(p, reserve);
        ohneWert = false;
      }
    // With exhaust-air valves the fan must also overcome, at each valved
    // section, its larger valve loss against the draught the valved
    // sections gather up to there.
    if (doc.Aufbau.m_AbgasAbluft.Wert != 0) {
      double s = 0.0;
      for (const auto& r : doc.SchornListe) {
        const int b = r->Belegung - 1;
        if (b < 0 || b >= static_cast<int>(doc.Aufbau.m_AbluftJeBelegung.size()) ||
            doc.Aufbau.m_AbluftJeBelegung[static_cast<std::size_t>(b)].Wert == 0)
          continue;
        const double v = r->AbluftVentile
                             ? std::max(r->AbluftVentile->GetDruckverlust(false), r->AbluftVentile->GetDruckverlust(true))
                             : 0.0;
        double zug = 0.0;
        r->GetErgebnisWert(true, 0, 8, zug);
        s += zug;
        p = ohneWert ? s - v : std::min(p, s - v);
        ohneWert = false;
      }
    }
  }
  return Runden(p, 100.0);
}

namespace {

// A section's per-case value, 0.0 where the case is not stored.
double Wert(const CRohr& r, bool reiheA, int fall, int groesse) {
  double w = 0.0;
  r.GetErgebnisWert(reiheA, fall, groesse, w);
  return w;
}

double Wert(const CWaerme& w, int durchlauf, int fall, int groesse) {
  double v = 0.0;
  w.GetFallWert(durchlauf, fall, groesse, v);
  return v;
}

}  // namespace

bool BereiteSaugerVor(CZorvaneDoc& doc, zv::run::CRechenlauf& lauf) {
  if (doc.SchornListe.empty()) return false;
  CSauger& sauger = doc.Sauger;
  // A confirmed fan in use brings the surplus it was sized for.
  const double gespeichert = sauger.m_Wert1 == 0 && sauger.EingabeStatus == 1 ? sauger.m_Betrieb.P0 : 0.0;
  const bool mehrfach = doc.Mehrfachbelegung != 0;
  const CVerb* verb = doc.VerbListe.empty() ? nullptr : doc.VerbListe.front().get();
  const CSchorn& bezug = mehrfach ? *doc.SchornListe.front() : *doc.SchornListe.back();
  int k = doc.SKopf.SucheErgebnis(1);
  if (!mehrfach && k < 0) {
    lauf.BerechneEinfachbelegung();
    k = doc.SKopf.SucheErgebnis(1);
  }
  const std::optional<double> p = SaugerUeberdruck(doc, gespeichert);
  if (!p) return false;

  sauger.m_Betrieb.pL = doc.Aufbau.m_Grunddaten.Luftdruck();
  double t = 0.0;
  // A section's series A holds the states of the single-occupancy proof
  // (the head's outlet values come from it); the multiple-occupancy run
  // fills series B.
  if (mehrfach) {
    sauger.m_Betrieb.m = Wert(bezug, false, 0, 4);
    t = Wert(bezug, false, 0, 1);
    sauger.m_Betrieb.R = Wert(bezug, false, 0, 5);
  } else {
    t = Wert(bezug, true, k, 1);
    sauger.m_Betrieb.m = Wert(bezug, true, k, 4);
    sauger.m_Betrieb.R = Wert(bezug, true, k, 5);
  }
  sauger.m_TVorschlag = t;
  if (sauger.m_Abgastemperatur.Status != 0) sauger.m_Abgastemperatur.Wert = t;
  if (!mehrfach) {
    // Full load forms the damper's zeta, part load (or the first case) the
    // density of the requirement.
    const int teil = std::max(doc.SKopf.SucheErgebnis(2), 0);
    if (verb) {
      sauger.m_Betrieb.rho1 = Wert(*verb, true, k, 7);
      sauger.m_Betrieb.w1 = Wert(*verb, true, k, 6);
      sauger.m_Betrieb.rho2 = Wert(*verb, true, teil, 7);
    } else if (!doc.WaermeListe.empty()) {
      const CWaerme& w = *doc.WaermeListe.front();
      sauger.m_Betrieb.rho1 = Wert(w, 1, k, 7);
      sauger.m_Betrieb.w1 = Wert(w, 1, k, 6);
      sauger.m_Betrieb.rho2 = Wert(w, 1, teil, 7);
    }
  }
  const bool pruefung = !doc.WaermeListe.empty() && doc.WaermeListe.front()->BrauchtZuluftpruefung() != 0;
  sauger.SetzeArbeitspunkt(doc.Aufbau.m_Grunddaten.SicherheitStroemung(), *p, pruefung, mehrfach ? 1 : 0,
                           SaugerFallcode(doc), bezug.Flaeche.Wert);
  return true;
}

void UebernimmSaugerDialog(CZorvaneDoc& doc, zv::run::CRechenlauf& lauf, const CSauger& seite, int ergebnis) {
  CSauger& sauger = doc.Sauger;
  auto neuRechnen = [&] {
    doc.ErgebnisGueltig = 0;
    Dialoge().PosteBefehl(40005);
  };
  if (ergebnis == 1) {
    if (seite != sauger) {
      sauger = seite;
      doc.SetModifiedFlag(1);
    }
    if (sauger.m_Wert1 != 0) {
      // Accepted without using a fan: the plant is calculated without one.
      sauger = CSauger();
      sauger.EingabeStatus = 0;
      neuRechnen();
    } else if (!doc.Mehrfachbelegung) {
      doc.SKopf.ErgebnisWerteZuruecksetzen();
      sauger.m_DIN18160.Wert = ProfilLeseInt("Sauger", "DIN18160", 0);
      if (doc.Abfrage(12, 0, 0) != 0 && sauger.m_DIN18160.Wert != 0) {
        doc.SauberLauf = 1;
        lauf.BerechneLastfaelle();
        doc.SauberLauf = 0;
      }
      doc.ErgebnisGueltig = 1;
    }
  } else if (sauger.EingabeStatus == 0) {
    sauger.m_Wert1 = 1;
    neuRechnen();
  }
}

}  // namespace zv::exchange
