#include "calc/plant/umfeld.h"

#include "calc/physics/umgebung.h"
#include "calc/plant/aufbau.h"
#include "calc/tables/brennstoffe.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/kleine_tabellen.h"
#include "calc/tables/tabelle.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/relation.h"

namespace zv::plant {
namespace {

PlantAbfrage g_OhneDokument;
PlantAbfrage* g_Abfrage = nullptr;
CDatenbank* g_Datenbank = nullptr;
NebenluftFabrik g_NebenluftFabrik = nullptr;

// The fuel table as the section physics reads it.
class TabellenBrennstoffe : public zv::physics::BrennstoffQuelle {
 public:
  const zv::physics::BrennstoffKennwerte* Zeile(int r) const override {
    if (r < 0 || r > g_Brennstoffe.Letzte || r >= kMaxBrennstoffe) return nullptr;
    const CBrennstoffSatz& s = g_Brennstoffe.Zeilen[r];
    zv::physics::BrennstoffKennwerte& k = m_Puffer[r];
    k.FR_OK = s.FR_OK;
    k.FR_MK = s.FR_MK;
    k.FW = s.FW;
    k.GRUPPE = static_cast<short>(s.GRUPPE);
    k.FS1 = s.FS1;
    k.FS2 = s.FS2;
    return &k;
  }

 private:
  mutable zv::physics::BrennstoffKennwerte m_Puffer[kMaxBrennstoffe];
};
TabellenBrennstoffe g_TabellenBrennstoffe;

}  // namespace

void PlantAbfrage::UebernimmAufbau(CAufBauE& ziel, const CAufBauE& bearbeitet, bool) { ziel = bearbeitet; }

void SetzeAbfrage(PlantAbfrage* abfrage) { g_Abfrage = abfrage; }
PlantAbfrage& Abfrage() { return g_Abfrage ? *g_Abfrage : g_OhneDokument; }

namespace {
WaermeSeitenFabrik* g_WaermeSeiten = nullptr;
}  // namespace
void SetzeWaermeSeitenFabrik(WaermeSeitenFabrik* fabrik) { g_WaermeSeiten = fabrik; }
WaermeSeitenFabrik* Waermeseitenfabrik() { return g_WaermeSeiten; }

void SetzeDatenbank(CDatenbank* db) { g_Datenbank = db; }
CDatenbank* Datenbank() { return g_Datenbank; }

void SetzeNebenluftFabrik(NebenluftFabrik fabrik) { g_NebenluftFabrik = fabrik; }
NebenluftFabrik GetNebenluftFabrik() { return g_NebenluftFabrik; }

void RegistriereBrennstoffquelle() { zv::physics::SetzeBrennstoffQuelle(&g_TabellenBrennstoffe); }

std::optional<std::string> VarianteKonfiguration(const std::string& name) {
#ifdef ZV_TABLES_MIT_DB
  if (!g_Datenbank || !g_Datenbank->m_pVariante || !g_Datenbank->m_pVariante->IstOffen()) return std::nullopt;
  CVarianteTabelle& t = *g_Datenbank->m_pVariante;
  t.SetFilterVariante(zv::xbase::equalsText("VARIANTE", name), "");
  std::optional<std::string> config;
  if (t.Relation() && t.Relation()->top()) config = t.Spalte("CONFIG").Memo();
  t.SetFilterVariante("", "");
  return config;
#else
  (void)name;
  return std::nullopt;
#endif
}

}  // namespace zv::plant
