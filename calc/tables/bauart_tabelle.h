// BAUART: the construction types (chimney and flue systems) by system number.
#pragma once

#include <string>
#include <string_view>

#include "calc/tables/tabelle.h"

class CBauartTabelle : public CTabelle {
 public:
  explicit CBauartTabelle(CDatenbank& db);
  int Oeffne(CDatenbank& db);

  // Lookups by system number (first record in system-number order).
  double BauartWA(int sysnr);
  bool IstLasSystem(int sysnr);
  std::string BauartBezeichnung(int sysnr);
  // Positions on the record of a system number; false when there is none.
  // The columns then read that record.
  bool GeheZuSystem(int sysnr);
  // Sets the relation's query to the designation and goes to its first
  // match; `recno` receives the current record number afterwards.
  bool SucheBauartName(std::string_view bezeichnung, long* recno = nullptr);
  void SetFilterBauart(std::string_view query, std::string_view sort) { SetFilter(query, sort); }
  // Converts the usage mask and category code of older files into the
  // logical usage fields.
  void WandleVerwendung();
};

// File name for the structure check: folder of key "B" and "BAUART".
std::string GetBauartPfad(const CDatenbank& db);
