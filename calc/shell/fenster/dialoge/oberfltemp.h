// The surface-temperature check of one flue-path section (command 41037).
//   CDlgOberFlTemp (453): a page beside the plant view on a working copy of
//     the plant's check. The user chooses a chimney section or connecting
//     piece and one of its calculated cases; the check takes the section's
//     outer heat transfer and ambient temperature and the case's inlet
//     temperature, gets a copy of the section and is recalculated whenever
//     a value changes. The inlet temperature, ambient temperature, outer
//     heat transfer and the wall layers 2 to 5 can be changed; layer 1 is
//     the section's own wall with its thermal resistance. The surface
//     temperature is shown with one decimal. "&Bemerkung..." (1633) edits
//     the check's remark. Its tab "Verlauf" is CDlgDiagOberFlTemp.
//   CDlgDiagOberFlTemp (454): the surface temperature over the inlet
//     temperature from 50 to 500 °C with the 85 °C line and the operating
//     point, drawn on a copy of the check.
//
// Control ids of 453: 1600 the tabs, 1215 section, 1216 case, 1101 inlet
// temperature, 1102 ambient temperature, 1103 outer heat transfer; per
// layer n = 0..4: 1110+n name, 1120+n thickness, 1130+n conductivity,
// 1140+n thermal resistance; 1150 inner heat transfer, 1151 heat
// transmission, 1152 surface temperature, 1153 message line; 1633 remark,
// 1 "&Weiter", 2 "Abbruch".
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "calc/physics/devices/oberfltemp.h"

class CRohr;
class CZorvaneDoc;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace zv::skizze {
class CWndDiagOberFLTemo;
}

namespace zv::fensterdlg {

class CDlgDiagOberFlTemp : public QWidget {
 public:
  enum : int { IDD = 454, IDC_DIAGRAMM = 1544 };
  CDlgDiagOberFlTemp(const COberflTemp& pruefung, QWidget* eltern);
  // The diagram draws a new copy of the check.
  void Setze(const COberflTemp& pruefung);
  zv::skizze::CWndDiagOberFLTemo* Diagramm() const { return m_Diagramm; }

 private:
  zv::skizze::CWndDiagOberFLTemo* m_Diagramm;
};

class CDlgOberFlTemp : public QDialog {
 public:
  enum : int {
    IDD = 453,
    IDC_TABS = 1600,
    IDC_ABSCHNITT = 1215,
    IDC_FALL = 1216,
    IDC_TE = 1101,
    IDC_TU = 1102,
    IDC_ALPHA_A = 1103,
    IDC_NAME = 1110,
    IDC_DICKE = 1120,
    IDC_LAMBDA = 1130,
    IDC_R = 1140,
    IDC_ALPHA_I = 1150,
    IDC_K = 1151,
    IDC_TO = 1152,
    IDC_MELDUNG = 1153,
    IDC_BEMERKUNG = 1633
  };
  // `pruefung` the plant's check, copied; the sections and cases are the
  // plant's calculated ones.
  CDlgOberFlTemp(const CZorvaneDoc& doc, const COberflTemp& pruefung, QWidget* eltern = nullptr);
  ~CDlgOberFlTemp() override;

  // The section `i` of the list (chimney sections first, then connecting
  // pieces) and its case `fall`: the check is filled from them anew.
  void WaehleAbschnitt(int i);
  void WaehleFall(int fall);
  // The controls into the check, the check calculated, the results shown.
  // False (and the reason in the message line) when it cannot be
  // calculated.
  bool Berechne();
  // 1633: the remark dialog on the check's remark.
  void OnBemerkung();
  void accept() override;

  COberflTemp Pruefung;  // the working copy
  int Abschnitte() const { return static_cast<int>(m_Abschnitte.size()); }
  CDlgDiagOberFlTemp* Verlauf() const { return m_Verlauf; }

  // The remark dialog (default: the program's "Bemerkungen"); true when
  // the remark changed.
  using BemerkungsDialog = std::function<bool(QWidget* eltern, std::string& rtf)>;
  static void SetzeBemerkungsDialog(BemerkungsDialog dialog);

 private:
  void FuelleFaelle();
  void Fuelle();        // the check from the chosen section and case
  void ZeigeWerte();    // the check into the controls
  void LiesWerte();     // the controls into the check
  const CRohr* Gewaehlt() const;

  const CZorvaneDoc& m_Doc;
  std::vector<const CRohr*> m_Abschnitte;
  QTabWidget* m_Tabs;
  QComboBox* m_Abschnitt;
  QComboBox* m_Fall;
  QLineEdit* m_Te;
  QLineEdit* m_Tu;
  QLineEdit* m_AlphaA;
  QLineEdit* m_Name[5];
  QLineEdit* m_Dicke[5];
  QLineEdit* m_Lambda[5];
  QLineEdit* m_R[5];
  QLabel* m_AlphaI;
  QLabel* m_K;
  QLabel* m_TO;
  QLabel* m_Meldung;
  CDlgDiagOberFlTemp* m_Verlauf;
  bool m_Laden = false;
};

// Command 41037 is offered while the plant's results are valid and a
// section holds a calculated case.
bool KannOberflTemp(const CZorvaneDoc& doc);
// 41037: the page beside the plant view `ansicht` on a copy of the plant's
// check. When it closes with "&Weiter" the document takes the copy back
// (and is modified when the check differs); "Abbruch" keeps the plant as
// it was. `fertig` runs after the take-over. Null when the command is not
// offered.
CDlgOberFlTemp* OeffneOberflTempSeite(CZorvaneDoc& doc, QWidget* ansicht, std::function<void()> fertig);
CDlgOberFlTemp* OffeneOberflTempSeite(const CZorvaneDoc& doc);
// The document asks the open page to go before it changes the plant: -1
// (calculation) and -3 (undo, redo) take the page over as accepted, -4
// (loading) as cancelled; the page closes.
void SchliesseOberflTempSeite(CZorvaneDoc& doc, int code);

}  // namespace zv::fensterdlg
