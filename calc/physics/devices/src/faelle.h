// The per-case result lists of the devices: case index 0xFFFF starts a
// run afresh, a higher index appends entries up to it, and the newest entry
// can be dropped or kept as an earlier case. Shared by the devices' sources.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zv::devices::detail {

// The newest case index a device can reach: cases are counted in 16 bits,
// and 0xFFFF is the restart, so a stored index above 0x7FFF is damage.
inline constexpr std::int32_t kMaxFallIndex = 0x7FFF;

// True when a stored newest case index can be one a calculation wrote.
inline bool GueltigerFallIndex(std::int32_t letzter) { return letzter >= -1 && letzter <= kMaxFallIndex; }

// True when the index restarts the case list (0xFFFF, or -1 as 32 bits).
inline bool IstNeustart(int fallindex) { return static_cast<std::int16_t>(fallindex) == -1; }

// The entry of the case after the bookkeeping of a calculation step. A
// jump of more than one case appends every missing entry, so entry k
// always exists; an index not above the newest reuses entry k itself.
template <class T, class Neu>
T& FallEintrag(std::vector<std::unique_ptr<T>>& liste, std::int32_t& letzter, int fallindex, Neu neu) {
  const int k = static_cast<std::int16_t>(fallindex);
  if (k == -1) {
    liste.clear();
    letzter = 0;
    liste.push_back(neu());
    return *liste[0];
  }
  if (k < 0) throw std::invalid_argument("Fallindex außerhalb der Ergebnisliste");
  if (k > letzter) letzter = k;
  while (static_cast<std::int32_t>(liste.size()) <= letzter) liste.push_back(neu());
  return *liste[static_cast<std::size_t>(k)];
}

// Drops the newest entry.
template <class T>
void VerwerfeLetzten(std::vector<std::unique_ptr<T>>& liste, std::int32_t& letzter) {
  if (letzter < 0 || static_cast<std::int32_t>(liste.size()) <= letzter) return;
  liste.erase(liste.begin() + letzter);
  --letzter;
}

// Keeps the newest entry as case n: entry n is replaced by the newest one,
// whose slot goes. With n equal to the newest index the newest entry
// already is case n and stays.
template <class T>
void UebernehmeAls(std::vector<std::unique_ptr<T>>& liste, std::int32_t& letzter, int n) {
  if (n < 0) throw std::invalid_argument("Fallindex außerhalb der Ergebnisliste");
  if (letzter < 0 || static_cast<std::int32_t>(liste.size()) <= letzter || n >= letzter) return;
  liste[static_cast<std::size_t>(n)] = std::move(liste[static_cast<std::size_t>(letzter)]);
  liste.erase(liste.begin() + letzter);
  --letzter;
}

}  // namespace zv::devices::detail
