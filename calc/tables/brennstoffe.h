// The process-wide fuel table: the active fuel records of one fuel variant,
// copied from table BRST, at most 30 rows. Every flue-gas formula and every
// heat generator reads its fuel from here by row index; a fuel number
// (BRSTNR) becomes a row index through BrennstoffIndex.
//
// Fuel numbers are fixed by the program, the rows are not: 0, 2, 4 gases
// burnt with fan, 1, 3, 5 the same gases without fan (draught diverter),
// 6 to 10 heating oils, 11 to 16 solid fuels (11, 12 wood, 13 pellets,
// 14 coke, 15, 16 coal). A variant that offers only some fuels has fewer
// rows, so row and number part; data/README.md lists the shipped table.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// One fuel row; copied as a whole, also into the flue-gas state records.
struct CBrennstoffSatz {
  double CO2max = 0.0;
  double FM1 = 0.0;
  double FM2 = 0.0;
  double FR_OK = 0.0;
  double FR_MK = 0.0;
  double FC0 = 0.0;
  double FC1 = 0.0;
  double FC2 = 0.0;
  double FC3 = 0.0;
  double FW = 0.0;
  std::uint16_t GRUPPE = 0;
  double FX1 = 0.0;
  double FX2 = 0.0;
  double FX3 = 0.0;
  double FS1 = 0.0;
  double FS2 = 0.0;
  std::int32_t NameId = 0;  // string-table id of the display name
  std::int32_t ATMO = 0;
  std::int32_t BRSTNR = 0;
  double HU = 0.0;
};

inline constexpr int kMaxBrennstoffe = 30;

struct CBrennstoffTabelle {
  std::int16_t Letzte = -1;  // index of the last filled row; -1 = empty
  CBrennstoffSatz Zeilen[kMaxBrennstoffe];
};

extern CBrennstoffTabelle g_Brennstoffe;

// One record of BRST as the loader reads it (the columns it uses).
struct BrstDatensatz {
  bool HatAktiv = true;  // the table has the field AKTIV
  bool Aktiv = true;
  int Flag[4] = {0, 0, 0, 0};  // FLAG_A, FLAG_O, FLAG_L, FLAG_B
  int ResId = 0, ResId1 = 0, ResId2 = 0;
  CBrennstoffSatz Werte;  // every coefficient; NameId is chosen by variant
};

// Fills g_Brennstoffe from records in ascending fuel-number order with the
// records of `variante` (0 ordinary firing appliances, 1 open fireplaces,
// 2 exhaust-air systems, 3 the fourth kind). Loading stops after 30 rows:
// the array holds no more. Returns the number of qualifying records that
// did not fit (0 normally).
int FuelleBrennstoffe(unsigned variante, const std::vector<BrstDatensatz>& saetze);

// Row index of a fuel number; 0 when the table is empty or holds no such
// fuel (the row the callers then use). Callers that must not fall back to
// another fuel ask FindeBrennstoffIndex.
int BrennstoffIndex(std::uint32_t brstnr);

// Row index of a fuel number, or nothing when no loaded row has it.
std::optional<int> FindeBrennstoffIndex(std::uint32_t brstnr);

// Fuel number of an old fuel code, as heat generators stored them in plant
// files before version 68 and in the column BRENNSTOFF of WAERMEDB; a code
// the table does not know is returned unchanged.
int NeueBrennstoffNr(int alterCode);
// Old fuel code of a fuel number; -1 for the fuels that had none (the
// oils 7 to 10 and every number above 16).
int AlteBrennstoffNr(int brstnr);

// Registers the fuels' display names in the string table (once): the names
// under ids 160 to 173 and the short names under 10534 to 10543 that the
// records of BRST name in RESID, RESID1 and RESID2. FuelleBrennstoffe calls
// it, so every loaded row has its name.
void RegistriereBrennstoffTexte();
