// CDlgOpen: the start dialog (1547). Three choices in one radio group: a
// new plant (1015), the diagnostics program (1016, only when it is
// installed) and an existing project (1012) from the recent-file list 1011,
// whose first entry "Weitere Projekte..." opens the file dialog. Results:
// 1015, 1016, 1011 (the path written to Global/"LstPrj"), 1012, 2.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class QRadioButton;

namespace zv::fenster {

class CDlgOpen : public QDialog {
 public:
  CDlgOpen(const std::vector<std::string>& zuletzt, QWidget* eltern = nullptr);
  int Auswahl() const { return m_nAuswahl; }
  QListWidget* Liste() const { return m_lstProjekte; }
  // "&Weiter" and the double click in the list.
  void OnOK();
  // "Abbruch", the close box and Escape end the dialog with 2.
  void reject() override { done(2); }
  // The name a recent file shows: relative to `ordner` when inside it,
  // shortened to 30 characters keeping at least the file name.
  static std::string Anzeigename(const std::string& pfad, const std::string& ordner);

 private:
  void OnAuswahl();
  int m_nAuswahl = 2;
  QListWidget* m_lstProjekte;
  QRadioButton* m_Knopf[3];
  std::vector<std::string> m_Pfade;
};

}  // namespace zv::fenster
