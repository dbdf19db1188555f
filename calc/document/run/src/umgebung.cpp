// The headless calculation environment: every text and seam a calculation
// needs, registered once for a program or a test.
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/physics/components/texte.h"
#include "calc/physics/devices/umfeld.h"
#include "calc/physics/rechnen.h"
#include "calc/plant/parts/teile_umfeld.h"
#include "calc/plant/supply/rohrteile.h"
#include "calc/plant/supply/umfeld.h"
#include "calc/plant/umfeld.h"
#include "calc/results/kopfumfeld.h"
#include "calc/tables/bindings/tabellen_bindung.h"
#include "calc/tables/brst_tabelle.h"
#include "calc/tables/datenbank.h"
#include "kwxlib/core/strings.h"

namespace zv::run {

bool RichteRechenumgebungEin(CDatenbank& db) {
  kwxRegisterStrings();
  zv::physics::RegistrierePhysikTexte();
  zv::components::RegistriereKomponentenTexte();
  zv::devices::RegistriereGeraeteTexte();
  zv::plant::RegistrierePlantTexte();
  zv::parts::RegistriereTeileTexte();
  zv::supply::RegistriereZuluftTexte();
  zv::supply::RegistriereRohrTeile();
  zv::results::RegistriereErgebnisTexte();
  zv::results::RegistriereKopfRechnung();
  RegistriereWaermeNebenluft();
  RegistriereLaufTexte();
  if (!db.m_pBrst) db.OeffneDatenbanken();
  if (db.m_bFehler != 0 || !db.m_pBrst) return false;
  db.WaermeDBOeffnen(true);
  zv::bindings::RegistriereTabellen(&db);
  zv::plant::SetzeDatenbank(&db);
  zv::plant::RegistriereBrennstoffquelle();
  return db.m_pBrst->LadeBrennstoffe(0) == 0;
}

}  // namespace zv::run
