// Small helpers the plant classes share inside this library.
#pragma once

#include <string>

#include "calc/physics/components/ausgabezeile.h"
#include "calc/plant/umfeld.h"

namespace zv::plant::intern {

// Inner cross section by shape: 0 round (d), 1 square (a), 2 rectangle,
// 3 oval (a, b); nothing is written for another shape or a side of 0.
void QuerschnittInnen(double d, double a, double b, int form, double& flaeche, double& umfang, double& dh);
// "RUND", "QUADRAT", "RECHTECK", "OVAL", else an empty text.
std::string QFormText(int form);
// Appends a row numbered "%02d.%d.%d" with the kind.
CAusgabeZeile* NeueZeile(CAusgabeListe& liste, int a, int b, int c, int art);
// "%.4f" into value column zaehler (0 ... 4), then zaehler + 1.
void SetzeWert(int& zaehler, CAusgabeZeile* zeile, double wert);
// Text of a string-table id.
std::string Text(int id);

}  // namespace zv::plant::intern
