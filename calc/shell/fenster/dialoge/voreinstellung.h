// CDlgVoreinstellung (295 "Allgemeine Voreinstellungen", command 40015): the
// program-wide calculation presets as check boxes and option buttons,
// stored in the program profile where the calculation reads them, and the
// choice of the data folder.
//
// The calculation kind is forced to restrictive on every opening and its
// other option is greyed, so the input-limit group, the condensation heat
// and the gas-constant interpolation are greyed and cleared as the
// restriction rule says: confirming always stores "Tuev" 1, "Grenzen" 0,
// "Kondensat" 0 and "R" 0. The program offers only the restrictive kind.
#pragma once

#include <optional>
#include <string>

#include "kwxlib/ui/kwxdialog.h"

class QCheckBox;
class QRadioButton;

namespace zv::fensterdlg {

class CDlgVoreinstellung : public CKWXDialog {
  Q_OBJECT
 public:
  enum : int {
    IDD = 295,
    IDC_KEINE = 1330, IDC_RESTRIKTIV = 1331,
    IDC_STANDARD = 1332, IDC_ERWEITERT = 1333, IDC_OHNE_GRENZEN = 1334,
    IDC_KONDENSAT = 1455, IDC_GASKONSTANTE = 1459, IDC_HOSE = 1482, IDC_STROEMSICHERUNG = 1715,
    IDC_SCHICHTEN = 1721, IDC_DIN18160 = 1554, IDC_PWU = 1556, IDC_RINGSPALT = 1557, IDC_EN13384A3 = 1558,
    IDC_DATENPFAD = 1436, IDC_GRUPPE_GRENZEN = 1311,
  };
  explicit CDlgVoreinstellung(QWidget* eltern = nullptr);

  void OnInitDialog() override;
  void DialogSchliessen() override;

  // The restriction rule (option buttons 1330 and 1331).
  void Beschraenke();
  // Button 1436: the folder picker; a chosen folder is stored at once.
  void OnDatenpfad();

  // The values held while the dialog is open.
  int Berechnungsart = 1;  // 0 no restrictions, 1 restrictive
  int Grenzen = 0;         // 0 standard, 1 extended, 2 none
  int Gaskonstante = 0, Schichten = 1, Hose = 1, Kondensat = 0, StroemSicherung = 1, Din18160 = 0, PwuModus = 0,
      RsVariante = 1, En13384A3 = 0;

 protected:
  // The folder picker; tests answer it.
  virtual std::optional<std::string> WaehleOrdner(const std::string& titel);

 private:
  void Lade();
  void Speichere();
  QRadioButton* m_Art[2];
  QRadioButton* m_Grenze[3];
  QCheckBox *m_Gas, *m_Schichten, *m_Hose, *m_Kondensat, *m_Stroem, *m_Din, *m_Pwu, *m_Rs, *m_A3;
};

}  // namespace zv::fensterdlg
