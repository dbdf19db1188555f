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
  }
  return Runden(p, 100.0);
}

}  // namespace zv::exchange
