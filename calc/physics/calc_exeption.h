// The error object of a section calculation that cannot go on; the plant
// document's calculation run catches it and reports it. The component base
// and every section calculation throw this one type.
#pragma once

#include <cstdint>
#include <string>

class CCalcExeption {
 public:
  double Werte[4] = {0, 0, 0, 0};    // state values of the failed step
  bool Flags[3] = {false, false, false};  // conditions; the third: iteration limit reached
  std::int32_t Nummer = 0;
  std::string Modul;                 // "%s(%d.%d)": class name, occupancy, position
  double Weiterer = 0.0;
  bool WeitereFlag = false;
};
