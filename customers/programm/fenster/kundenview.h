// CVarnKundeView: the customer form, the only view of VarnKunde. One
// customer of the address table at a time (the document's CKunde), with
// the navigation, save, new, delete and end buttons, the take-over buttons
// of the command-line modes, the pool group and the tab control 1000 with
// one page at a time below. The rules behind the buttons are CKundenForm
// (modell/formular.h); the view moves the control texts into the customer
// object and back, puts the focus and runs the pages.
//
// Dialogs of the tool that open from the form (overview, pool list, print,
// mail list, serial letter, country, character set, margins, import) are
// registered with SetzeDialog (the overview with SetzeUebersicht), before or
// after the form is set up; a command without its dialog is disabled.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "customers/programm/fenster/seiten.h"
#include "customers/programm/modell/formular.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabBar;
class QVBoxLayout;
class QGroupBox;

namespace kunde {

class CVarnKundeView : public QWidget, public FormAnsicht {
  Q_OBJECT
 public:
  CVarnKundeView(CDatenbank& db, CKunde& kunde, const Befehlszeile& bz, QWidget* parent = nullptr);
  ~CVarnKundeView() override;

  // The set-up when the form is first shown: lists, tabs, the first load.
  void Einrichten();

  CKundenForm& Form() { return m_Form; }
  CKundenSeite* Seite() const { return m_pSeite; }
  int AktuellerTab() const { return m_nTab; }
  void TabWaehlen(int tab);

  // A command of the form (the button and menu ids).
  void Befehl(int id);
  bool BefehlAktiv(int id) const;
  // Registers the dialog of a command (see above).
  void SetzeDialog(int befehl, std::function<void()> dialog);
  // Registers the overview dialog: it returns the chosen number, or nothing
  // for "Abbrechen". "Kunden&übersicht" comes on with it.
  void SetzeUebersicht(std::function<std::optional<std::string>()> dialog);
  bool HatUebersicht() const { return static_cast<bool>(m_Uebersicht); }
  // The main window's status line.
  std::function<void(const std::string&)> m_Status;
  std::function<void()> m_Beenden;

  // FormAnsicht
  void WerteHolen() override;
  void WerteZeigen() override;
  void Fokus(int controlId) override;
  void NummerLabel(const std::string& text) override;
  void LoeschenAktiv(bool an) override;
  void Fortschritt(int prozent) override;
  void Statuszeile(const std::string& text) override;
  void SeiteNeu() override;
  void SeiteSpeichern() override;
  void Beenden() override;
  void AnredeWaehlen(const std::string& text) override;
  void SchluesselWaehlen(const std::string& key) override;
  void OrteZeigen(const std::vector<std::string>& orte) override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  // True (once) when the field whose entry ends lost the focus to a menu;
  // the field is then checked when it loses the focus otherwise.
  bool ZumMenue(QLineEdit* feld);

 private:
  struct Bindung {
    QWidget* w;
    CWString* wert;
  };
  QLineEdit* Edit(int id, int laenge, CWString& wert);
  void SeiteErzeugen(int tab);
  // "Hinzufügen" (1171) has work only for a valid customer number; the
  // pool group is off altogether in the fetch mode.
  void PoolKnopfAktualisieren();

  CKundenForm m_Form;
  const Befehlszeile& m_Bz;
  std::vector<Bindung> m_Bindungen;
  std::map<int, std::function<void()>> m_Dialoge;
  std::function<std::optional<std::string>()> m_Uebersicht;
  QComboBox *m_pSchluessel, *m_pAnrede, *m_pOrt;
  QLabel* m_pNummerLabel;
  QProgressBar* m_pFortschritt;
  QLabel* m_pSpeichertText;
  QGroupBox* m_pPool;
  QTabBar* m_pTabs;
  QVBoxLayout* m_pSeitenPlatz;
  CKundenSeite* m_pSeite = nullptr;
  int m_nTab = -1;
  bool m_bZeigen = false;
  // The last field's focus went to the menu bar or a menu; read and
  // cleared by ZumMenue() in the field's end-of-entry handler.
  bool m_bFokusZumMenue = false;
  QLineEdit* m_pUngeprueft = nullptr;
};

}  // namespace kunde
