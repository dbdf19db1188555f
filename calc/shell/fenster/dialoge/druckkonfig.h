// The print settings of the calculation report: CDlgFormularKonf (163
// "Ausdruck konfigurieren", command 40011) with the page offsets of the
// report form and nine switches of profile section "LuL", and
// CDlgDruckerDEF (437 "Drucker definieren", command 41036), which names
// "Drucker 1" and "Drucker 2" and stores each in its printer file.
#pragma once

#include <optional>
#include <string>

#include <QDialog>

#include "kwxlib/core/werte.h"
#include "kwxlib/ui/kwxdialog.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class CParsedEdit;

namespace zv::fensterdlg {

// The report form of the plant's occupancy: "LuL"/"Formular1_MF" (default
// zvn_MF2.LST) or "LuL"/"Formular1" (default zvn1.LST).
std::string BerichtsFormular(bool mehrfach);

// The form's offsets in cm (left, top); 0 when it has none or cannot be
// read. The form keeps them in mm.
void LeseFormularRaender(const std::string& formular, double& links, double& oben);

class CDlgFormularKonf : public CKWXDialog {
  Q_OBJECT
 public:
  enum : int {
    IDD = 163,
    IDC_OBEN = 1039, IDC_LINKS = 1040, IDC_KOPF = 1041, IDC_ABSENDER = 1042, IDC_GEBAEUDE = 1043,
    IDC_KURZ = 1292, IDC_STANDARD = 1293, IDC_DETAIL = 1433, IDC_FARBE = 1502,
    IDC_HRST_WRZ = 1741, IDC_HRST_VERB = 1009, IDC_HRST_SCHORN = 1010,
  };
  CDlgFormularKonf(QWidget* eltern, bool mehrfach);

  void OnInitDialog() override;
  void DialogSchliessen() override;

  CWDouble Oben, Links;  // cm
  std::string Formular;  // the form file; empty: none
  int Kopfdruck = 1, Absenderdruck = 1, Gebaeude = 1, FormArt = 1, Detail = 0, Farbe = 0, HrstWrz = 1,
      HrstVerb = 1, HrstSchorn = 1;

 private:
  void Lade();
  void Speichere();
  void KurzRegel();
  void Formularwahl();
  bool m_Mehrfach;
  CParsedEdit *m_Oben, *m_Links;
  QCheckBox *m_Kopf, *m_Absender, *m_Gebaeude, *m_Detail, *m_Farbe, *m_Wrz, *m_Verb, *m_Schorn;
  QRadioButton *m_Kurz, *m_Standard;
};

class CDlgDruckerDEF : public QDialog {
  Q_OBJECT
 public:
  enum : int { IDD = 437, IDC_NAME1 = 1595, IDC_DEFINIEREN1 = 1596, IDC_NAME2 = 1597, IDC_DEFINIEREN2 = 1598 };
  CDlgDruckerDEF(QWidget* eltern, bool mehrfach);

  // "Definieren..." of printer 1 or 2.
  void Definiere(int nummer);
  std::string Drucker1, Drucker2;
  // The message of the last definition that failed; empty when none did.
  std::string Fehler;

 protected:
  // The system's printer set-up: the chosen printer's name, nothing when
  // cancelled. Tests answer it.
  virtual std::optional<std::string> WaehleDrucker(const std::string& bisher);

 private:
  void Zeige();
  bool m_Mehrfach;
  QLabel *m_Name1, *m_Name2;
};

}  // namespace zv::fensterdlg
