// BRST: the fuel coefficients, loaded into the fuel table g_Brennstoffe.
#pragma once

#include "calc/tables/tabelle.h"

class CBrstTabelle : public CTabelle {
 public:
  explicit CBrstTabelle(CDatenbank& db);
  int Oeffne(CDatenbank& db);
  // Fills g_Brennstoffe with the active records of a fuel variant (0 to 3)
  // in ascending fuel-number order. 0 when the table could be read; else
  // the engine's error number (the fuel table then stays empty).
  int LadeBrennstoffe(unsigned variante);
};
