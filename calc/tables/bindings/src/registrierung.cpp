// One call that binds every table seam to a database.
#include <memory>

#include "calc/physics/components/rohr.h"
#include "calc/physics/umgebung.h"
#include "calc/plant/umfeld.h"
#include "calc/plant/waerme_tabelle.h"
#include "calc/tables/bindings/src/bindung_intern.h"
#include "calc/tables/bindings/tabellen_bindung.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/material_tabelle.h"
#include "calc/tables/waermedb_tabelle.h"

namespace zv::bindings {
namespace {

struct Bindung {
  explicit Bindung(CDatenbank& db) : db(db), physik(db), querschnitte(db) {}
  CDatenbank& db;
  DatenbankPhysikTabellen physik;
  DatenbankQuerschnitte querschnitte;
  DatenbankRohrTabellen rohrTabellen;
};
std::unique_ptr<Bindung> g_Bindung;

}  // namespace

void RegistriereTabellen(CDatenbank* db) {
  // The seams first let go of the old binding, then the new one is made.
  zv::physics::SetzePhysikTabellen(nullptr);
  SetzeSystemQuerschnitte(nullptr);
  SetzeRohrTabellen(nullptr);
  SetzeMaterialSuche(nullptr);
  zv::physics::SetzeBrennstoffQuelle(nullptr);
  zv::plant::SetzeDatenbank(nullptr);
  SetzeWaermeDBRechnung(nullptr);
  g_Bindung.reset();
  if (!db) return;
  g_Bindung = std::make_unique<Bindung>(*db);
  zv::physics::SetzePhysikTabellen(&g_Bindung->physik);
  SetzeSystemQuerschnitte(&g_Bindung->querschnitte);
  SetzeRohrTabellen(&g_Bindung->rohrTabellen);
  SetzeMaterialSuche(&MaterialNummer);
  // The fuel rows of g_Brennstoffe, which the plant layer offers as the
  // physics' fuel source; BRST fills them (CBrstTabelle::LadeBrennstoffe).
  zv::plant::RegistriereBrennstoffquelle();
  // Heat generators (WAERMEDB, WrzBTT), variants and makers.
  zv::plant::SetzeDatenbank(db);
  // The heat generator behind WAERMEDB's release tools (air-ratio refresh,
  // range-extension import).
  SetzeWaermeDBRechnung(&zv::plant::WaermeDBRechnungDerAnlage());
}

CDatenbank* GebundeneDatenbank() { return g_Bindung ? &g_Bindung->db : nullptr; }

int MaterialNummer(const std::string& name) {
  CDatenbank* db = GebundeneDatenbank();
  if (!db || !db->m_pMaterial || !db->m_pMaterial->IstOffen()) return 0;
  CMaterialTabelle& t = *db->m_pMaterial;
  return t.SucheMaterialName(name) ? static_cast<int>(t.Spalte("MATNR").Ganz()) : 0;
}

}  // namespace zv::bindings
