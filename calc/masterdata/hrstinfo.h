// 486 "Info über Hersteller": the address block of a manufacturer of table
// HERSTELL and the user's own note about it (memo INFO), stored on OK.
#pragma once

#include <string>

#include <QDialog>

class CHerstellTabelle;
class QLabel;
class QPlainTextEdit;

namespace zv::masterdata {

// The address block as the dialog shows it, lines joined by "\n\r".
std::string HerstellerAdresse(CHerstellTabelle& tabelle);

class CDlgHrstInfo : public QDialog {
 public:
  CDlgHrstInfo(QWidget* eltern, CHerstellTabelle& tabelle, long recno);
  void accept() override;  // "OK": the note into INFO, written through
  QLabel* Adresse() const { return m_Adresse; }
  QPlainTextEdit* Notiz() const { return m_Notiz; }

 private:
  CHerstellTabelle& m_Tabelle;
  long m_Recno;
  QLabel* m_Adresse;
  QPlainTextEdit* m_Notiz;
};

}  // namespace zv::masterdata
