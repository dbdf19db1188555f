// The binding classes behind RegistriereTabellen and what they share.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/physics/components/querschnitte.h"
#include "calc/physics/components/rohr_tabellen.h"
#include "calc/physics/tabellen.h"

class CDatenbank;
namespace zv::xbase {
class Error;
}

namespace zv::bindings {

// The section physics over BAUART, MATERIAL, MATKENNW, QUERSCHN and SONST.
class DatenbankPhysikTabellen : public zv::physics::PhysikTabellen {
 public:
  explicit DatenbankPhysikTabellen(CDatenbank& db) : m_Db(db) {}
  std::vector<zv::physics::KatalogZeile> ZetaKatalog() const override;
  std::optional<zv::physics::MaterialSatz> Material(int matnr) const override;
  std::vector<zv::physics::MaterialKennwert> Kennwerte(int matnr) const override;
  std::optional<zv::physics::BauartSatz> Bauart(long satz) const override;
  std::optional<long> SucheSystem(int sysnr) const override;
  std::optional<long> SucheBauartName(const std::string& name) const override;
  std::optional<double> QuerschnittW1S(int sysnr, double dh) const override;

 private:
  CDatenbank& m_Db;
  // The catalogue as first read, while the database keeps it for a job.
  mutable std::optional<std::vector<zv::physics::KatalogZeile>> m_Katalog;
};

// The product sizes over QUERSCHN.
class DatenbankQuerschnitte : public SystemQuerschnitte {
 public:
  explicit DatenbankQuerschnitte(CDatenbank& db) : m_Db(db) {}
  std::vector<SystemGroesse> Groessen(int sysnr, int qform) const override;
  std::vector<SystemGroesse> SystemGroessen(int sysnr) const override;
  std::optional<SystemGroesse> Suche(int sysnr, int qform, double weite1, double weite2) const override;

 private:
  CDatenbank& m_Db;
};

// The pipe section's direct look-ups over BAUART and HERSTELL of the bound
// database (rohr_tabellen.h of this library).
class DatenbankRohrTabellen : public RohrTabellen {
 public:
  double SystemMaxWinkel(int sysnr) const override;
  std::string HerstellerName(long hersteller) const override;
  std::optional<long> SystemNachWiderstand(const std::string& filter, double wdw) const override;
  bool IstLasSystem(int sysnr) const override;
  long SystemHersteller(int sysnr) const override;
};

// The engine's error box for an error of a direct table call.
void MeldeTabellenFehler(CDatenbank& db, const zv::xbase::Error& fehler);

}  // namespace zv::bindings
