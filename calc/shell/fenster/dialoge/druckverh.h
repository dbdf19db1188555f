// The operating-state dialogs of multiple occupancy.
//   CDlgDruckVerH (512 "Druckverhältnisse in der Abgasanlage", command
//     41043): after a calculation with positive-pressure heat generators,
//     per operating state and heat generator: negative or positive
//     pressure, in operation, shut-off device; one button fits a shut-off
//     device to every heat generator (the caller then recalculates).
//   CDlfFSTNachweis (row 1550): one row of the first-entry page, the six
//     choices "Norm", "Aus", "-" of one heat generator.
#pragma once

#include <string>
#include <vector>

#include <QDialog>

#include "kwxlib/ui/listdlg.h"

class CZorvaneDoc;
class CWaerme;
class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace zv::fensterdlg {

class CDlgDruckVerH : public QDialog {
  Q_OBJECT
 public:
  enum : int { IDD = 512, IDC_ZUSTAND = 1215, IDC_LISTE = 1707, IDC_INFO = 1706, IDC_EINBAUEN = 1708 };
  CDlgDruckVerH(CZorvaneDoc& doc, QWidget* eltern = nullptr);

  // The case of heat generator `i` (list order) in the state of each alone
  // at full (0) or part load (1): the state's first case counted on over
  // the heat generators that were calculated alone; -1 for one that was
  // not (its switch says "Aus", or it has no part load).
  static int EinzelFall(const CZorvaneDoc& doc, int teil, std::size_t i);

  // Fills the list for the state chosen in 1215.
  void FuelleListe();
  // Button 1708: a closing damper on every heat generator's connecting
  // piece, then the dialog closes with OK.
  void BaueEin();
  bool GeraeteEingebaut = false;

  QComboBox* Zustaende() const { return m_Zustand; }
  QTreeWidget* Liste() const { return m_Liste; }

 private:
  CZorvaneDoc& m_Doc;
  QComboBox* m_Zustand;
  QTreeWidget* m_Liste;
};

class CDlfFSTNachweis : public CListDialog {
  Q_OBJECT
 public:
  enum : int { IDD = 1550, IDC_LABEL = 1218, IDC_ERSTE_WAHL = 1782 };
  CDlfFSTNachweis();
  // The row's label ("%d.%d") and the six switches it shows, in combo
  // order: all at full load, each alone at full load, all at part load,
  // each alone at part load, temperature condition, maximum negative
  // pressure. A change in any combo stores all six.
  void SetzeAuswahl(const std::string& label, int* w1, int* w2, int* w3, int* w4, int* w5, int* w6);
  void GetSortierText(std::string& text) const override { text.clear(); }
  QComboBox* Wahl(int i) const { return m_Wahl[i]; }

 private:
  void Speichere();
  void Zeige();
  std::string m_Label;
  int* m_Werte[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  QLineEdit* m_Edit;
  QComboBox* m_Wahl[6];
};

}  // namespace zv::fensterdlg
