// CDlgGrunddaten (template 153): the plant's basic data on a member copy:
// site height, the two constants, the outside air temperatures and the
// ambient temperatures of one of the three sets (per kind of rear
// ventilation), whose rows are relabelled to the set shown.
#pragma once

#include <functional>

#include "calc/dialogs/basis/zvndialog.h"
#include "calc/plant/grunddaten.h"

class CParsedEdit;
class QComboBox;
class QLabel;

namespace zv::dlg {

inline constexpr int IDD_GRUNDDATEN = 153;

class CDlgGrunddaten : public CZvnDialog {
  Q_OBJECT
 public:
  CDlgGrunddaten(const CGrunddaten& grunddaten, QWidget* besitzer = nullptr);

  void OnInitDialog() override;
  CModul* Kopie() const override { return nullptr; }
  // Switches the ambient set shown (0, 1, 2).
  void WechsleSatz(int satz);
  int OnVoreinstellung(CWerte* wert) override;
  int OnAuswahl(CWerte* wert) override;
  void OnCancel() override;
  void DialogSchliessen() override;

  CGrunddaten Arbeitskopie;
  int Satz = 0;
  int VorherigerSatz = 0;
  bool NebenluftVerbergen = false;
  int Pruefergebnis = 1;

  // The place search of the site height (F4): the chosen record number of
  // the place table, 0 for none. The place dialogs register it.
  static std::function<long(QWidget* eltern)>& OrtsSuche();

 private:
  void Beschrifte();
  CParsedEdit* Feld(int id);
  QComboBox* m_Saetze = nullptr;
};

}  // namespace zv::dlg
