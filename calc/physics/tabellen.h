// The reference tables as the section physics reads them: the fitting
// catalogue (SONST rows with key "ZETA"), the materials (MATERIAL, MATKENNW),
// the construction types and product systems (BAUART) and the cross sections
// of the product systems (QUERSCHN).
//
// A seam: the reference-table layer implements it over its xBase tables and
// registers it at start; tags, relations and the reselection of the previous
// tag stay inside that layer. Without a registered source the tables are
// empty: nothing is found.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zv::physics {

struct KatalogZeile {
  std::string BEZ;    // designation
  std::string WERTE;  // "mask;kind;angle dependent;value 1;value 2"
};

struct MaterialSatz {
  std::string BEZ;
  bool LUFT = false;  // field LUFT is 'T'
};

// One row of MATKENNW of a material.
struct MaterialKennwert {
  double SDICKE = 0.0;  // thickness, m
  double WDW = 0.0;     // thermal resistance
  double WLZ = 0.0;     // thermal conductivity
  double TEMP = 0.0;    // temperature, degrees C
};

// The fields of a BAUART record that the wall layers read.
struct BauartSatz {
  std::string BEZEICHNUN;
  double WA = 0.0;
  double WDW = 0.0;
  double RAUHIGKEIT = 0.0;
  double RAUSEN = 0.0;
  std::optional<double> RSCHACHT;  // absent in older tables
  int S[5] = {0, 0, 0, 0, 0};      // materials S1 ... S5
  double W[5] = {0, 0, 0, 0, 0};   // thicknesses W1 ... W5, m
  int SYSNR = 0;
  bool LAS_HL = false;
  std::optional<bool> WDWCALC;     // absent in older tables
};

class PhysikTabellen {
 public:
  virtual ~PhysikTabellen() = default;
  // The "ZETA" rows of SONST in table order.
  virtual std::vector<KatalogZeile> ZetaKatalog() const { return {}; }
  // The material by number.
  virtual std::optional<MaterialSatz> Material(int matnr) const { (void)matnr; return std::nullopt; }
  // The MATKENNW rows of a material, by ascending TEMP and then SDICKE.
  virtual std::vector<MaterialKennwert> Kennwerte(int matnr) const { (void)matnr; return {}; }
  // BAUART record by record number.
  virtual std::optional<BauartSatz> Bauart(long satz) const { (void)satz; return std::nullopt; }
  // Record number of a product system (tag KEY_SYS).
  virtual std::optional<long> SucheSystem(int sysnr) const { (void)sysnr; return std::nullopt; }
  // Record number of a designation (BEZEICHNUN).
  virtual std::optional<long> SucheBauartName(const std::string& name) const { (void)name; return std::nullopt; }
  // W1_S of the QUERSCHN row with key "%5d%2d%5.3f%5.3f" of (sysnr, 0, dh, 0.0).
  virtual std::optional<double> QuerschnittW1S(int sysnr, double dh) const {
    (void)sysnr;
    (void)dh;
    return std::nullopt;
  }
};

void SetzePhysikTabellen(const PhysikTabellen* tabellen);
const PhysikTabellen& Tabellen();

}  // namespace zv::physics
