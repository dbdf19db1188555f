// PLZORT: places by postcode with country and geodetic height.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "calc/tables/auswahlliste.h"
#include "calc/tables/tabelle.h"

// Height of a place that is not known.
inline constexpr double kHoeheUnbekannt = -99.0;

class CPlzOrtTabelle : public CTabelle {
 public:
  explicit CPlzOrtTabelle(CDatenbank& db);
  int Oeffne(CDatenbank& db);

  // Lists the places of a postcode; fills `ort` with the first when it was
  // empty (then 1).
  int FuelleOrteZuPlz(std::string_view plz, std::string& ort, AuswahlListe& liste);
  // Height of the place of that postcode and exact name, -99 when unknown.
  // `land` receives its country; the place id goes to `ortId` (the plant
  // stores it) when the table has pictures.
  double GeoHoeheZuOrt(std::string_view plz, std::string_view ort, std::string* land = nullptr,
                       long* ortId = nullptr);
  // Stores a height where it is still unknown; true when the place exists.
  bool TrageGeoHoeheEin(std::string_view plz, std::string_view ort, double hoehe);
  // The same by place name alone (the first place of that name with an
  // unknown height); 1 when a height was entered.
  int TrageGeoHoeheNachOrtEin(std::string_view ort, double hoehe);
  void LiesOrtJpgLiefer(long id, std::string& jpg, std::string& liefer);
  // Imports "phonex data.csv" of the places' folder; the number of places.
  int ImportierePhonexDaten();

 private:
  bool SuchePlzOrt(std::string_view plz, std::string_view ort);
};
