// The miscellaneous lists editor 1537: the display texts of five reference
// tables corrected in place (SONST, MATERIAL, BAUART, INFODB, ZETAZUB), one
// text per record, and records deleted; "OK" packs the five tables. The
// plant view runs it on its right button while profile "Global"/"Translate"
// is not 0.
#pragma once

#include <string>

#include <QDialog>

class CDatenbank;
class CTabelle;
class QListWidget;
class QObject;
class QPlainTextEdit;
class QRadioButton;

namespace zv::masterdata {

class CDlgSonstBearb : public QDialog {
 public:
  CDlgSonstBearb(QWidget* eltern, CDatenbank& db);
  int Gruppe = 0;  // 0 Sonstiges, 1 Material, 2 Bauart, 3 Info-Texte, 4 Zusätze

  void OnTabelleGewaehlt(int gruppe);
  void OnAuswahl();
  void OnUebernahme();  // 1538
  void OnLoeschen();    // 3
  void accept() override;  // "OK": pack, rebuild the indexes, close
  QListWidget* Liste() const { return m_Liste; }
  QPlainTextEdit* Text() const { return m_Text; }

 private:
  CTabelle* Tabelle(int gruppe) const;
  const char* Feld(int gruppe) const;
  CDatenbank& m_Db;
  QListWidget* m_Liste;
  QPlainTextEdit* m_Text;
};

// The view's right button: the editor first when "Global"/"Translate" is
// set; true when it ran.
bool SonstigesBeiRechtsklick(QWidget* eltern, CDatenbank* db);
// An event filter for a view: the right button released runs
// SonstigesBeiRechtsklick over the database of the calculation, then the
// event goes on to the view. Owned by `eltern`.
QObject* RechtsklickFilter(QWidget* eltern);

}  // namespace zv::masterdata
