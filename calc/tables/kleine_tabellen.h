// The small tables: value lists SONST, info texts INFODB, accessories
// ZETAZUB, pictures ZVNPICT, construction variants VARIANTE and the users
// ZVNANWENDER.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/tables/auswahlliste.h"
#include "calc/tables/tabelle.h"

class CSonstTabelle : public CTabelle {
 public:
  explicit CSonstTabelle(CDatenbank& db);
  int Oeffne(CDatenbank& db);
  // BEZ and WERTE of every record of a key, in table order (the fitting
  // catalogue is key "ZETA").
  std::vector<std::pair<std::string, std::string>> Eintraege(std::string_view key);
};

class CInfoDBTabelle : public CTabelle {
 public:
  explicit CInfoDBTabelle(CDatenbank& db);
  int Oeffne(CDatenbank& db);
  std::string LiesInfo(int infoId);
};

class CZetaZubTabelle : public CTabelle {
 public:
  explicit CZetaZubTabelle(CDatenbank& db);
  int Oeffne(CDatenbank& db);
  void SetFilterZetaZub(std::string_view query, std::string_view sort) { SetFilter(query, sort); }
  void ZubehoerDruckOderZeta(double& druck, double& zeta, int& art, long recno);
  void ZubehoerZeta(double& zetaOffen, double& zetaZu, long recno);
  void ZubehoerZetaGanz(int& erster, int& zweiter, long recno);
  void FuelleZubehoerHersteller(AuswahlListe& liste, std::string_view hersteller, int typ);
  void FuelleZubehoerTypen(AuswahlListe& liste, std::string_view hersteller, std::string_view bez, int typ);
};

class CBildTabelle : public CTabelle {
 public:
  explicit CBildTabelle(CDatenbank& db);
  int Oeffne(CDatenbank& db);
  // The bytes of a picture (an enhanced metafile), nothing when the number
  // is not in the table.
  std::optional<std::string> LadeBild(int picid);
};

class CVarianteTabelle : public CTabelle {
 public:
  explicit CVarianteTabelle(CDatenbank& db);
  int Oeffne(CDatenbank& db);
  void SetFilterVariante(std::string_view query, std::string_view sort) { SetFilter(query, sort); }
};

class CAnwenderTabelle : public CTabelle {
 public:
  explicit CAnwenderTabelle(CDatenbank& db);
  int Oeffne(CDatenbank& db);
};

std::string GetAnwenderPfad(const CDatenbank& db);
