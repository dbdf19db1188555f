// The page maker of the heat generators and the settings the pages share.
#include <QDialog>
#include <QWidget>

#include "calc/dialogs/waerme/dlg_kennlinien.h"
#include "calc/dialogs/waerme/dlg_waerme.h"
#include "calc/dialogs/waerme/waerme_seiten.h"
#include "calc/plant/umfeld.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "platform/profile/inifile.h"

namespace zv::dlg {

namespace {

class Fabrik : public zv::plant::WaermeSeitenFabrik {
 public:
  zv::plant::WaermeSeite* NeueWaermeSeite(std::unique_ptr<CWaerme> kopie, bool mehrfach, void* eltern) override {
    auto* parent = static_cast<QWidget*>(eltern);
    if (mehrfach) return new waerme::CDlgWaermeM(std::move(kopie), parent);
    return new waerme::CDlgWaerme(std::move(kopie), parent);
  }
  EingabeSeite* NeueKennlinienSeite(zv::plant::WaermeSeite* hauptseite, void* eltern) override {
    auto* haupt = dynamic_cast<waerme::CDlgWaermeM*>(hauptseite);
    if (haupt == nullptr) return nullptr;
    auto* seite = new waerme::CDlgWrzKennlinien(haupt, static_cast<QWidget*>(eltern));
    seite->Kurve() = haupt->Waerme().m_Kennlinie;
    haupt->SetzeKennlinienSeite(seite);
    return seite;
  }
};

}  // namespace

void RegistriereWaermeSeiten() {
  static Fabrik fabrik;
  zv::plant::SetzeWaermeSeitenFabrik(&fabrik);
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
  const std::string& datei = CZvnPrint::AnwenderDatei();
  auto lies = [&](const char* schluessel) {
    std::string t = zv::profile::readProfileString(datei, "Anwender", schluessel, "");
    if (t.size() > 49) t.resize(49);
    return t;
  };
  return {lies("Name1"), lies("Name2"), lies("Name3"), lies("Strasse"), lies("PLZOrt"),
          lies("TEL"),   lies("FAX"),   lies("Handy"), lies("eMail"),   lies("WWW")};
}

}  // namespace waerme
}  // namespace zv::dlg
