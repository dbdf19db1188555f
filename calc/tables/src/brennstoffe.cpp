#include "calc/tables/brennstoffe.h"


CBrennstoffTabelle g_Brennstoffe;

int FuelleBrennstoffe(unsigned variante, const std::vector<BrstDatensatz>& saetze) {
  g_Brennstoffe = CBrennstoffTabelle{};
  g_Brennstoffe.Letzte = -1;
  if (variante > 3) return 0;
  int uebrig = 0;
  for (const BrstDatensatz& s : saetze) {
    if (s.HatAktiv && !s.Aktiv) continue;
    if (s.Flag[variante] == 0) continue;
    if (g_Brennstoffe.Letzte + 1 >= kMaxBrennstoffe) {
      ++uebrig;
      continue;
    }
    CBrennstoffSatz& z = g_Brennstoffe.Zeilen[++g_Brennstoffe.Letzte];
    z = s.Werte;
    // Variant 2 names its fuels like variant 0.
    z.NameId = variante == 1 ? s.ResId1 : variante == 3 ? s.ResId2 : s.ResId;
  }
  return uebrig;
}

std::optional<int> FindeBrennstoffIndex(std::uint32_t brstnr) {
  for (int i = 0; i <= g_Brennstoffe.Letzte && i < kMaxBrennstoffe; ++i) {
    if (static_cast<std::uint32_t>(g_Brennstoffe.Zeilen[i].BRSTNR) == brstnr) return i;
  }
  return std::nullopt;
}

int BrennstoffIndex(std::uint32_t brstnr) { return FindeBrennstoffIndex(brstnr).value_or(0); }
