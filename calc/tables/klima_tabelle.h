// KLIMA: cities by country and region with their design outside
// temperature, for the cascading climate lists and the climate import.
#pragma once

#include <string>
#include <string_view>

#include "calc/tables/auswahlliste.h"
#include "calc/tables/tabelle.h"

class CKlimaTabelle : public CTabelle {
 public:
  explicit CKlimaTabelle(CDatenbank& db);
  int Oeffne(CDatenbank& db);

  void SetFilterKlima(std::string_view query, std::string_view sort) { SetFilter(query, sort); }
  void FuelleLaender(AuswahlListe& liste, std::string_view land);
  void FuelleRegionen(AuswahlListe& liste, std::string_view land, std::string_view region);
  void FuelleStaedte(AuswahlListe& liste, std::string_view land, std::string_view region,
                     std::string_view stadt);
  // The selected city: temperature, name, record number; true when it may
  // be chosen.
  bool LiesGewaehlteStadt(const AuswahlListe& liste, double& temperatur, std::string& stadt, long& recno);
  void LiesKlimaSatz(long recno, std::string& land, std::string& region, std::string& stadt);
  // Design temperature of a city of a region; false when there is none.
  bool TemperaturZuStadt(std::string_view region, std::string_view stadt, double& temperatur);
  // Replaces the table by "klimaGUS.txt" of `ordner`; the number of lines
  // imported, -1 when the file cannot be read (the table stays as it was).
  int ImportiereKlimaGUS(const std::string& ordner);
};
