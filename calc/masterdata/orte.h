// The places of table PLZORT with their geodetic heights: the maintenance
// dialog 1541 "Orte" (one record at a time, written through at once) and
// the search 1542 "Suche nach Orten/Postleitzahlen" by the first letters of
// a place or the first digits of a postcode.
#pragma once

#include <string>

#include "kwxlib/ui/kwxdialog.h"

class CPlzOrtTabelle;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace zv::masterdata {

class CDlgOrte : public CKWXDialog {
 public:
  CDlgOrte(QWidget* eltern, CPlzOrtTabelle& tabelle);
  // The shown record's values after "&Weiter".
  std::string Plz, Ort, Land, Hoehe;

  void OnInitDialog() override;
  void ZeigeOrt();
  void SchreibeOrt();   // 1057 "Akt&uall"
  void OnNeu();         // 1052
  void OnLoeschen();    // 1053
  void OnZurueck();     // 1054 "&<"
  void OnVor();         // 1055 "&>"
  void OnSuche();       // 1056
  void DialogSchliessen() override;

 private:
  void Lies();
  CPlzOrtTabelle& m_Tabelle;
  QLineEdit* m_Plz;
  QLineEdit* m_Ort;
  QLineEdit* m_Land;
  QLineEdit* m_Hoehe;
  QLabel* m_Unbekannt;
};

class CDlgOrteSearch : public CKWXDialog {
 public:
  CDlgOrteSearch(QWidget* eltern, CPlzOrtTabelle& tabelle);
  long Gewaehlt = 0;           // the chosen record number; 0 none
  bool HoehenWarnung = false;  // set by the caller: warn about places without a height

  void OnInitDialog() override;
  void FuelleListe();
  void UebernehmeAuswahl();
  void DialogSchliessen() override;
  QListWidget* Liste() const { return m_Liste; }

 private:
  void TextGeaendert(const QString& text);
  CPlzOrtTabelle& m_Tabelle;
  QLineEdit* m_Text;
  QListWidget* m_Liste;
  QRadioButton* m_NachPlz;
  QRadioButton* m_NachOrt;
  QLabel* m_Warnung;
  char m_Buchstabe = 0;  // the first letter the list was filled for
};

// A line of the search list: postcode (10) and place (50) columns, or the
// other way round, then the record number as the last word.
std::string OrtZeile(bool nachPlz, const std::string& plz, const std::string& ort, long recno);

}  // namespace zv::masterdata
