// The pipe section's look-ups in the systems and makers tables.
#include "calc/physics/components/rohr_tabellen.h"

#include "calc/physics/components/rohr.h"

namespace {
const RohrTabellen* g_Tabellen = nullptr;
}  // namespace

const RohrTabellen* GetRohrTabellen() { return g_Tabellen; }
void SetzeRohrTabellen(const RohrTabellen* tabellen) { g_Tabellen = tabellen; }

double CRohr::GetSystemWert() const {
  const int sysnr = GetSystemNr();
  if (sysnr < 1 || g_Tabellen == nullptr) return -1.0;
  return g_Tabellen->SystemMaxWinkel(sysnr);
}

void CRohr::GetHerstellerName(std::string& text) const {
  text = g_Tabellen != nullptr ? g_Tabellen->HerstellerName(Hersteller) : std::string();
}

void CRohr::WaehleSystemNachWiderstand() {
  if (GetSystemNr() < 1 || Luftfuehrung != 0 || g_Tabellen == nullptr) return;
  std::string filter;
  // Without an air duct the filter is the section's own, not the shaft's.
  GetProduktFilter(filter, false, Hersteller, -1);
  const std::optional<long> satz = g_Tabellen->SystemNachWiderstand(filter, Waermewiderstand.Wert);
  if (!satz) return;
  Schichten.UebernehmeSystemSchicht(0, *satz, Rauhigkeit.Wert, RauhigkeitAussen.Wert, RauhigkeitSchacht.Wert, 0);
}
