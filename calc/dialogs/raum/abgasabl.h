// "Abluftöffnung" (434), the first page of the flue-gas/exhaust-air unit:
// the cross-section of the exhaust-air connection (round with a diameter,
// square with one side, rectangular with two), the exhaust air's
// temperature and relative humidity, the sum of the unit's fitting
// resistances and the exhaust-air volume flow of the last calculation ("*"
// while the results are not valid).
#pragma once

#include <memory>

#include "calc/dialogs/basis/zvndialog.h"
#include "calc/plant/parts/abgasabluft.h"

class CParsedEdit;
class QComboBox;

namespace zv::dlg {

class CDlgAbgasABL : public CZvnDialog {
 public:
  enum { IDD = 434 };
  // `kopie`: the unit's working copy (its volume-flow text already set).
  CDlgAbgasABL(std::unique_ptr<CAbgasAbluft> kopie, QWidget* eltern = nullptr);

  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  void DialogSchliessen() override;
  CModul* Kopie() const override { return m_Kopie.get(); }

  // The edits follow the shape: diameter, one side, or two sides.
  void FormWechsel();
  CAbgasAbluft& Einheit() { return *m_Kopie; }
  QComboBox* Form() const { return m_Form; }

 private:
  std::unique_ptr<CAbgasAbluft> m_Kopie;
  QComboBox* m_Form;
  CParsedEdit* m_Weite1;
  CParsedEdit* m_Weite2;
  CParsedEdit* m_Temperatur;
  CParsedEdit* m_Feuchte;
  CParsedEdit* m_Zeta;
};

}  // namespace zv::dlg
