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
#include "kwxlib/core/messages.h"
#include "kwxlib/core/strings.h"

namespace zv::run {

namespace {

// The messages and the document's dialogs of a run that only restores what
// an earlier run showed: nothing is asked or told, no command is posted,
// and no window message is served in between (the command that restores
// runs to its end before the next one).
class Still : public kwx::Messages, public DokumentDialoge {
 public:
  Still() : m_Meldungen(&kwx::messages()), m_Dialoge(&Dialoge()), m_Pumpe(Meldungspumpe()) {
    kwx::setMessages(this);
    SetzeDokumentDialoge(this);
    SetzeMeldungsPumpe(nullptr);
  }
  ~Still() override {
    SetzeMeldungsPumpe(m_Pumpe);
    SetzeDokumentDialoge(m_Dialoge);
    kwx::setMessages(m_Meldungen);
  }
  kwx::Answer messageBox(const std::string&, const std::string&, kwx::Buttons buttons, kwx::Icon) override {
    return kwx::defaultAnswer(buttons);
  }

 private:
  kwx::Messages* m_Meldungen;
  DokumentDialoge* m_Dialoge;
  MeldungsPumpe* m_Pumpe;
};

// A restored undo step's results: the same calculation of the same inputs.
void Nachrechnen(CZorvaneDoc& doc, bool saugerModus) {
  Still still;
  CRechenlauf lauf(doc);
  lauf.Schnappschuss = false;
  lauf.Wiederherstellung = false;
  lauf.SaugerModusVorgabe = saugerModus;
  doc.ErgebnisGueltig = 0;
  lauf.OnBerechnen();
}

}  // namespace

bool RichteRechenumgebungEin(CDatenbank& db) {
  CZorvaneDoc::SetzeNachrechner(Nachrechnen);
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
