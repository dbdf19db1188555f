// CDlgCalcMassenstrom (template 535, "Ermitteln Abgasmassenstrom"): the
// steam boiler's data (steam amount, efficiency, temperatures, air, calorific
// value) on a copy of the heat generator's mass-flow calculator, which
// derives fuel amount, outputs and volume flows on every change. "Übernahme"
// ends with 1 (the caller copies the calculator back), "Abbrechen" with 2;
// "Zwischenablage" copies the dialog's rows as text.
#pragma once

#include <string>

#include "calc/plant/massenstromrechner.h"
#include "kwxlib/ui/kwxdialog.h"

namespace zv::dlg {

inline constexpr int IDD_MASSENSTROM = 535;

class CDlgCalcMassenstrom : public CKWXDialog {
  Q_OBJECT
 public:
  explicit CDlgCalcMassenstrom(QWidget* eltern = nullptr);
  void OnInitDialog() override;
  // The rows as the clipboard receives them.
  std::string ZwischenablageText() const;
  void InZwischenablage();

  CCalcMassenstrom Rechner;
};

}  // namespace zv::dlg
