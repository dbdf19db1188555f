// The catalogues of remedial measures for a plant that fails its proof of
// function. CDlgMassnahmeE (375 "Maßnahmenkatalog", single occupancy):
// the twelve measures of the advisor as toggle picture buttons, greyed
// where the analysis did not offer the measure. The caller copies the
// document's advisor into the dialog before and takes the choice back
// after "&Lösung" (OnMassnahmen in befehle.h).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "calc/document/run/opti.h"
#include "kwxlib/ui/kwxdialog.h"
#include "kwxlib/ui/propsheet.h"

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

class CAufBauE;
class CKWXPropertyPage;

namespace zv::fensterdlg {

// The three measure pages of the multiple-occupancy sheet (378 pressure,
// 379 temperature, 380 velocity) come from the input-page library: it
// registers a maker that builds them over the sheet's advisor copy, the
// plant structure and the help topic. Without one the sheet cannot be
// shown and command 41028 stays greyed for multiple occupancy.
using MassnahmenSeiten = std::function<std::array<CKWXPropertyPage*, 3>(zv::run::COpti_M* opti, CAufBauE* aufbau,
                                                                        int hilfe)>;
void SetzeMassnahmenSeiten(MassnahmenSeiten macher);
bool HatMassnahmenSeiten();

// CShtMassnahme_MF: the modal sheet of remedial measures for multiple
// occupancy over its own copy of the advisor; OK reads "&Lösung", there is
// no apply button, help topic 239.
class CShtMassnahme_MF : public CKWXPropSheet {
  Q_OBJECT
 public:
  CShtMassnahme_MF(const std::string& titel, QWidget* eltern = nullptr, int ersteSeite = 0);
  int DoModal();
  zv::run::COpti_M Opti;
  CAufBauE* Aufbau = nullptr;
  int HilfeThema = 239;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace zv::fensterdlg
