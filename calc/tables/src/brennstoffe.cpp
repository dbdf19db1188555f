#include "calc/tables/brennstoffe.h"

#include "platform/text/string_table.h"

CBrennstoffTabelle g_Brennstoffe;

void RegistriereBrennstoffTexte() {
  static const zv::text::StringEntry kNamen[] = {
      {160, "Koks"},
      {161, "Heizöl EL"},
      {162, "Erdgas H mit Gebläse"},
      {163, "Erdgas H ohne Gebläse"},
      {164, "Erdgas mit Gebläse"},
      {165, "Erdgas ohne Gebläse"},
      {166, "Holz (33,3% Feuchte)"},
      {167, "Kerosin"},
      {168, "Flüssiggas mit Gebläse"},
      {169, "Flüssiggas ohne Gebläse"},
      {170, "Holz (23,1% Feuchte)"},
      {171, "Steinkohle (Anthrazit)"},
      {172, "Braunkohle (Briketts)"},
      {173, "Pellets"},
      {10534, "Koks"},
      {10535, "Heizöl EL"},
      {10536, "Erdgas H"},
      {10537, "Erdgas"},
      {10538, "Stadtgas (GSP)"},
      {10539, "Flüssiggas"},
      {10540, "Holz"},
      {10541, "Steinkohle (Anthrazit)"},
      {10542, "Braunkohle (Briketts)"},
      {10543, "Pellets"},
      // The oils of the shipped table that "Heizöl EL" does not name.
      {10544, "Heizöl EL schwefelarm"},
      {10545, "Heizöl S (Schwefel 2-4 %)"},
      {10546, "Heizöl S (Schwefel 1-2 %)"},
  };
  // Once only, so that a table a program registers later still overrides
  // these names.
  static const bool einmal = (zv::text::registerStrings(kNamen), true);
  (void)einmal;
}

int FuelleBrennstoffe(unsigned variante, const std::vector<BrstDatensatz>& saetze) {
  RegistriereBrennstoffTexte();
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

int NeueBrennstoffNr(int code) {
  switch (code) {
    case 0: return 14;                   // coke
    case 1: return 6;                    // heating oil EL
    case 2: case 4: case 6: return 0;    // natural gases and town gas, with fan
    case 3: case 5: case 7: return 1;    // the same without fan
    case 8: return 4;                    // liquid gas with fan
    case 9: return 5;                    // liquid gas without fan
    case 10: return 11;                  // wood
    case 11: return 15;                  // hard coal
    case 12: return 16;                  // lignite briquettes
    case 13: return 13;                  // pellets
    default: return code;
  }
}

int AlteBrennstoffNr(int brstnr) {
  switch (brstnr) {
    case 0: case 2: return 2;
    case 1: case 3: return 3;
    case 4: return 8;
    case 5: return 9;
    case 6: return 1;
    case 11: case 12: return 10;
    case 13: return 13;
    case 14: return 0;
    case 15: return 11;
    case 16: return 12;
    default: return -1;
  }
}
