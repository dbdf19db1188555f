// The operating-state dialog of multiple occupancy: CDlgDruckVerH (512
// "Druckverhältnisse in der Abgasanlage", command 41043): after a
// calculation with positive-pressure heat generators, per operating state
// and heat generator: negative or positive pressure, in operation,
// shut-off device; one button fits a shut-off device to every heat
// generator (the caller then recalculates). The row of the first-entry
// page, CDlfFSTNachweis (1550), is the page's own
// (calc/dialogs/anlage/belegung_seiten.h).
#pragma once

#include <string>
#include <vector>

#include <QDialog>

class CZorvaneDoc;
class CWaerme;
class QComboBox;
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

}  // namespace zv::fensterdlg
