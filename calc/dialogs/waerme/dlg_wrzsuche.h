// CdlgWrzSuche (template 487): "Suche nach Feuerstätten". The user
// searches the heat-generator table by fuel, maker, rated output, year of
// entry and type, sees the hits with an info popup of the highlighted
// record, may delete records entered by hand, and takes one over.
#pragma once

#include <string>

#include "kwxlib/core/werte.h"
#include "kwxlib/ui/kwxdialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace zv::dlg::waerme {

class CDlgWrzInfo;

class CdlgWrzSuche : public CKWXDialog {
  Q_OBJECT
 public:
  explicit CdlgWrzSuche(QWidget* parent = nullptr);
  ~CdlgWrzSuche() override;

  // Set by the caller before the dialog runs.
  int VorgabeBrennstoff = -1;
  std::string VorgabeHersteller;
  // The record taken over; 0 = none. Valid after the dialog ended (a
  // number that packing the table moved is corrected).
  long GewaehlterSatz = 0;

  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  void DialogSchliessen() override;
  void done(int r) override;

  void FuelleHerstellerListe();
  void OnSuchen();
  void OnLoeschen();
  void OnAuswahlGeaendert();

  // The expression of the last search (tests read it).
  const std::string& LetzterAusdruck() const { return ausdruck_; }
  QTreeWidget* Liste() const { return liste_; }
  CDlgWrzInfo* Info() const { return info_; }

 private:
  int BrennstoffNr() const;
  CWDouble von_, bis_;
  CWString jahr_, typ_;
  int brennstoffIndex_ = 0;
  QComboBox* brennstoff_ = nullptr;
  QComboBox* hersteller_ = nullptr;
  QRadioButton* aehnlich_ = nullptr;
  QRadioButton* teil_ = nullptr;
  QCheckBox* brennwert_ = nullptr;
  QTreeWidget* liste_ = nullptr;
  QLineEdit* anzahl_ = nullptr;
  QPushButton* loeschen_ = nullptr;
  CDlgWrzInfo* info_ = nullptr;
  bool geloescht_ = false;
  std::string ausdruck_;
};

}  // namespace zv::dlg::waerme
