// One step of a range check over all values of an input class: checks the
// value, appends its message and counts it as faulty when it has one. The
// plain input classes build their PruefeAlleGrenzen from this step.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kwxlib/core/werte.h"

inline int PruefeUndSammle(CWerte& wert, std::string& meldungen, std::vector<int>* fehlerIds) {
  std::string m;
  wert.PruefeGrenzen(m, fehlerIds, nullptr);
  if (m.empty()) return 0;
  meldungen += m;
  return 1;
}

// Collected range messages as a person reads them in a message box: the
// tab columns of the string table closed up to single blanks, one message
// a line, or the lines joined by `trenner`; no line break at the end.
std::string LesbareGrenzmeldungen(std::string meldungen, std::string_view trenner = "\n");
