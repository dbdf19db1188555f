// MATERIAL (materials by number and name with usage flags) and MATKENNW
// (their characteristic values by temperature and layer thickness).
#pragma once

#include <string>
#include <string_view>

#include "calc/tables/auswahlliste.h"
#include "calc/tables/tabelle.h"

class CMaterialTabelle : public CTabelle {
 public:
  // `ordner`: a folder that replaces the one of key "M".
  explicit CMaterialTabelle(CDatenbank& db, std::string ordner = {});
  int Oeffne(CDatenbank& db, const std::string& ordner = {});

  bool SucheMaterialName(std::string_view name);
  // Positions on the material of a number; false when there is none.
  bool GeheZuMaterial(int matnr);
  // Entries with the names of the materials that suit the usage mask
  // (65535: all), item data the negated material number.
  void FuelleMaterialCombo(AuswahlListe& liste, int maske, bool behalten, bool mitStrich);
  void SetFilterMaterial(std::string_view query, std::string_view sort) { SetFilter(query, sort); }
  // Adds the material "Fibersilikat" (number 62) unless it is there already.
  bool ErgaenzeFibersilikat();
};

class CMatKennwTabelle : public CTabelle {
 public:
  explicit CMatKennwTabelle(CDatenbank& db, std::string ordner = {});
  int Oeffne(CDatenbank& db, const std::string& ordner = {});
  // Sort first, then query, as the wall calculation expects.
  void SetFilterMatKennw(std::string_view query, std::string_view sort);
};

int RundeGanzzahl(double x);
