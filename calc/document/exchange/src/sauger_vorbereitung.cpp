#include "calc/document/exchange/sauger_vorbereitung.h"

#include <algorithm>

#include "calc/document/zorvanedoc.h"
#include "calc/tables/brennstoffe.h"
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

}  // namespace zv::exchange
