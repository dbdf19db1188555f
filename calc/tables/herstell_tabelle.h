// HERSTELL: the makers, with the fuel list of every heat-generator maker.
#pragma once

#include <string>
#include <string_view>

#include "calc/tables/tabelle.h"

class CHerstellTabelle : public CTabelle {
 public:
  explicit CHerstellTabelle(CDatenbank& db);
  int Oeffne(CDatenbank& db);
  void SetFilterHersteller(std::string_view query, std::string_view sort) { SetFilter(query, sort); }
  // Maker number of a name, -1 when there is none.
  int HerstellerNr(std::string_view name);
  // Renews the fuel lists and numbers of the heat-generator makers from
  // WAERMEDB (which must be open); false when it is not.
  bool ErneuereHerstellerBrennstoffe();
  // Adds the makers of WAERMEDB that are missing, then renews the lists.
  bool ErgaenzeHerstellerAusWDB();
};
