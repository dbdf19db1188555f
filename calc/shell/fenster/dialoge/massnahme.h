// The catalogues of remedial measures for a plant that fails its proof of
// function. CDlgMassnahmeE (375 "Maßnahmenkatalog", single occupancy):
// the twelve measures of the advisor as toggle picture buttons, greyed
// where the analysis did not offer the measure. The caller copies the
// document's advisor into the dialog before and takes the choice back
// after "&Lösung" (OnMassnahmen in befehle.h). The multiple-occupancy
// sheet with its pages belongs to the input pages (calc/dialogs/basis).
#pragma once

#include <memory>

#include "calc/document/run/opti.h"
#include "kwxlib/ui/kwxdialog.h"

class CKWXButtonGruppe;

namespace zv::fensterdlg {

// The button pictures of the catalogue ("OPTIM_U", "OPTIM_D", "OPTIM_X" ...),
// drawn once and registered by name.
void RegistriereMassnahmenBilder();

class CDlgMassnahmeE : public CKWXDialog {
  Q_OBJECT
 public:
  enum : int { IDD = 375 };
  explicit CDlgMassnahmeE(QWidget* eltern = nullptr);
  ~CDlgMassnahmeE() override;

  void OnInitDialog() override;
  // "&Lösung": the pressed state of every offered button becomes its flag.
  void DialogSchliessen() override;

  // The working copy of the advisor.
  zv::run::COpti_E Opti;

  // The control ids of the twelve buttons in the order of their rows, with
  // the measure flag each is bound to.
  struct Knopf {
    int Id;
    const char* Stamm;
    const char* Text;
    int Massnahme;
  };
  static const Knopf kKnoepfe[12];

 private:
  std::unique_ptr<CKWXButtonGruppe> m_Gruppen[12];
};

}  // namespace zv::fensterdlg

