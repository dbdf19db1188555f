// The plant's flue-gas state record under the one name this module uses,
// so that the record's home can move without touching the classes here.
#pragma once

#include "calc/plant/abgaszustand.h"

namespace zv::supply {
using Zustand = ::CAbgasZustand;
using Gaswerte = ::CGaswerte;
}  // namespace zv::supply
