// One row of the listings shown on screen and printed, and the list that
// owns the rows. The results module formats and prints them; the components
// only append rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CAusgabeZeile {
 public:
  std::string Bezeichnung;  // label
  std::string Wert[5];      // value columns 1 to 5
  std::string Einheit;
  std::string Nummer;       // number text "%02d.%d.%d"
  std::int32_t Art = 0;     // row kind
};

using CAusgabeListe = std::vector<std::unique_ptr<CAusgabeZeile>>;
