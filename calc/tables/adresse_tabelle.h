// ADRESSE (addresses under a match code, with the phonetic key of the first
// name line) and BEMERKUN (reusable remarks), in the shared folder.
#pragma once

#include <string>
#include <string_view>

#include "calc/tables/tabelle.h"

class CAdresseTabelle : public CTabelle {
 public:
  explicit CAdresseTabelle(CDatenbank& db);
  int Oeffne(CDatenbank& db);
  void SetFilterAdresse(std::string_view query, std::string_view sort) { SetFilter(query, sort); }
  int m_bIndexNeuAufgebaut = 0;  // 1 after an opening that rebuilt the index
};

class CBemerkungTabelle : public CTabelle {
 public:
  explicit CBemerkungTabelle(CDatenbank& db);
  int Oeffne(CDatenbank& db);
  // The plain remark of a match code, empty when there is none.
  std::string LiesBemerkung(std::string_view match);
};

std::string GetAdressePfad(const CDatenbank& db);
// The remarks are checked and opened in the same file (the older program
// checked the file of key "B" and opened the one of the plain key).
std::string GetBemerkungPfad(const CDatenbank& db);

// Renews the phonetic key of every address.
void ErneuereAdressSoundex(CDatenbank& db);
