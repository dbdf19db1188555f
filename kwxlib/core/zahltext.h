// Number texts for filling list rows in one expression. The device, plant
// and pipe-section modules each kept local copies of these small helpers;
// these serve them all.
#pragma once

#include <string>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/werte.h"

// The print text of a value (CWDouble::GetDruckText) as a return value.
inline std::string WertDruckText(CWDouble& wert) {
  std::string text;
  wert.GetDruckText(text);
  return text;
}

inline std::string WertDruckText(double wert) {
  CWDouble w(wert);
  return WertDruckText(w);
}

// A number text written with '.' shown with the local decimal separator.
inline std::string MitDezimalTrenner(std::string text) {
  if (!text.empty() && !DezimalTrenner.empty() && DezimalTrenner[0] != '.') {
    const auto p = text.find('.');
    if (p != std::string::npos) text[p] = DezimalTrenner[0];
  }
  return text;
}
