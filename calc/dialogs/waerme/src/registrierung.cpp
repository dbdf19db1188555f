// The page maker of the heat generators and the settings the pages share.
#include <QDialog>
#include <QWidget>

#include "calc/dialogs/basis/seitenregister.h"
#include "calc/dialogs/waerme/dlg_kennlinien.h"
#include "calc/dialogs/waerme/dlg_waerme.h"
#include "calc/dialogs/waerme/waerme_seiten.h"
#include "calc/plant/umfeld.h"
#include "calc/plant/waerme.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "calc/masterdata/anwender.h"

namespace zv::dlg {

namespace {

class Fabrik : public zv::plant::WaermeSeitenFabrik {
 public:
  EingabeSeite* NeueWaermeSeite(std::unique_ptr<CWaerme> kopie, bool mehrfach, void* eltern) override {
    waerme::CDlgWaerme* seite = mehrfach ? new waerme::CDlgWaermeM(std::move(kopie), nullptr)
                                         : new waerme::CDlgWaerme(std::move(kopie), nullptr);
    if (auto* wirt = static_cast<QWidget*>(eltern)) seite->ErzeugeSeite(102, wirt);
    return seite;
  }
  EingabeSeite* NeueKennlinienSeite(EingabeSeite* hauptseite, void* eltern) override {
    auto* haupt = dynamic_cast<waerme::CDlgWaermeM*>(hauptseite);
    if (haupt == nullptr) return nullptr;
    auto* seite = new waerme::CDlgWrzKennlinien(haupt, nullptr);
    seite->Kurve() = haupt->Waerme().m_Kennlinie;
    if (auto* wirt = static_cast<QWidget*>(eltern)) seite->ErzeugeSeite(346, wirt);
    haupt->SetzeKennlinienSeite(seite);
    return seite;
  }
};

}  // namespace

void RegistriereWaermeSeiten() {
  static Fabrik fabrik;
  zv::plant::SetzeWaermeSeitenFabrik(&fabrik);
  // The master opens a heat generator through its own operation, which asks
  // the page maker above, and hands the pages back to it.
  RegistriereEingabe(Objektart::Waerme,
                     {[](SeitenKontext& k, EingabeSeiten& seiten) {
                        if (auto* w = dynamic_cast<CWaerme*>(k.Modul)) w->OeffneEingabe(seiten, k.Wirt);
                      },
                      [](SeitenKontext& k, EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag e) {
                        if (auto* w = dynamic_cast<CWaerme*>(k.Modul)) w->UebernehmeEingabe(seiten, baum, e);
                        return false;
                      },
                      {}});
}

namespace waerme {

namespace {
DialogLauf& Lauf() {
  static DialogLauf lauf;
  return lauf;
}
}  // namespace

void SetzeDialogLauf(DialogLauf lauf) { Lauf() = std::move(lauf); }
int FuehreAus(QDialog& dialog) { return Lauf() ? Lauf()(dialog) : dialog.exec(); }

zv::mail::SendOptions& MailOptionen() {
  static zv::mail::SendOptions optionen;
  return optionen;
}

zv::mail::SendResult& LetzteMail() {
  static zv::mail::SendResult ergebnis;
  return ergebnis;
}

Anwender LiesAnwender() {
  // The block of this program run; before the program read one, the file.
  zv::masterdata::Anwenderblock b = zv::masterdata::AktuellerAnwender();
  if (b == zv::masterdata::Anwenderblock{}) b = zv::masterdata::LeseAnwenderblock(CZvnPrint::AnwenderDatei());
  return {b.Name1, b.Name2, b.Name3, b.Strasse, b.PLZOrt, b.TEL, b.FAX, b.Handy, b.eMail, b.WWW};
}

}  // namespace waerme
}  // namespace zv::dlg
