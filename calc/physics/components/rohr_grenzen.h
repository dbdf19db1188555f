// The limit set a pipe section reads from its profile section on first
// use. The chimney section and the connecting piece keep one each; they
// read the same keys and differ only in the section name and three
// defaults, so one reader serves both.
#pragma once

#include <cstdint>

class CKWXBase;

struct RohrGrenzen {
  double Lmin = 0, Lmax = 0, Hmin = 0, Hmax = 0, Dhmin = 0, Dhmax = 0, Wdwmax = 0, Wamin = 0, Wamax = 0,
         Rmin = 0, Rmax = 0, R_VOR = -1.0;
  std::uint16_t Einheit[10] = {};  // display units of ids 1036, 1039, 1196, 1043, 1044, 1051, 1047, 1088, 1198, 1089

  // Reads the limits from `sektion` and the display units through `basis`;
  // lmax, hmin and hmax are the defaults that differ between section kinds.
  void Lese(CKWXBase& basis, const char* sektion, const char* lmax, const char* hmin, const char* hmax);
  // The stored display unit of a control id, metres for an id not in the set.
  std::uint16_t EinheitVon(int controlId) const;
};
