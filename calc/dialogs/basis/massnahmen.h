// CZvnPropPage: the base of the pages of a property sheet of the calculation
// program (the navigation strip, and four commands that close the sheet and
// leave the command for its owner: 40005 calculate, 40006 installation room,
// 40001 basic data, 32777 plant structure). Its three subclasses are the
// pages of the remedial-measures sheet "Maßnahmenkatalog" of a multiple-
// occupancy plant whose calculation failed, one per failed condition; each
// measure of the plant's measures record is a toggle button (a value below 0:
// not offered, released and disabled; 0 offered; 1 chosen).
#pragma once

#include <QRect>

#include <memory>

#include "calc/document/run/opti.h"
#include "kwxlib/ui/buttons.h"
#include "kwxlib/ui/propsheet.h"

class CAufBauE;
class CZorvaneDoc;
namespace zv::run {
class CRechenlauf;
}
class CKWXSkizze;
class CKWXStatic;
class CMehrStatic;
class QGroupBox;
class QLabel;

namespace zv::dlg {

inline constexpr int IDD_MSN_P = 378, IDD_MSN_T = 379, IDD_MSN_W = 380;

class CZvnPropPage : public CKWXPropPage {
  Q_OBJECT
 public:
  CZvnPropPage(int vorlage = 0, int beschriftung = 0, CKWXBase* objekt = nullptr);
  ~CZvnPropPage() override;
  void OnInitDialog() override;
  // 40005, 40006, 40001, 32777: result -1 and the command, then the page
  // closes (values stored, OK to the sheet).
  int OnBefehl(int befehl) override;

  CKWXSkizze* NavWurzel = nullptr;
  int Befehl = 0;

 private:
  CKWXStatic* m_Leiste = nullptr;
};

// A measure: its control, the bitmap prefix, the label.
struct Massnahme {
  int Id;
  const char* Bild;
  const char* Text;
};

// "Druckbedingung nicht erfüllt" (378): the general pressure measures and
// the four of the heat generator chosen on the schematic.
class CPgeMsn_P : public CZvnPropPage {
  Q_OBJECT
 public:
  CPgeMsn_P();
  void OnInitDialog() override;
  void DialogSchliessen() override;
  // A click on the schematic (point in its coordinates).
  void WaehleFeuerstaette(const QPoint& punkt);

  zv::run::COpti_M* Datensatz = nullptr;
  const CAufBauE* Aufbau = nullptr;
  int Werte[4] = {-1, -1, -1, -1};  // damper, insulation, cross section, height
  int Belegung = 1, Position = 1;
  QRect Markierung;
  CMehrStatic* Schema() const { return m_Schema; }
  QGroupBox* FeuerstaettenGruppe() const { return m_Gruppe; }

 private:
  void LadeWerte();
  void SchreibeWerte();
  std::vector<std::vector<int>>* Tabelle(int i);
  CKWXButtonGruppe m_Allgemein[5];
  CKWXButtonGruppe m_Fst[4];
  CMehrStatic* m_Schema = nullptr;
  QGroupBox* m_Gruppe = nullptr;
};

// "Temperaturbedingung nicht erfüllt" (379).
class CPgeMsn_T : public CZvnPropPage {
  Q_OBJECT
 public:
  CPgeMsn_T();
  void OnInitDialog() override;
  zv::run::COpti_M* Datensatz = nullptr;

 private:
  CKWXButtonGruppe m_Knoepfe[5];
};

// "min. Abgasgeschwindigkeit nicht erfüllt" (380).
class CPgeMsn_W : public CZvnPropPage {
  Q_OBJECT
 public:
  CPgeMsn_W();
  void OnInitDialog() override;
  zv::run::COpti_M* Datensatz = nullptr;

 private:
  CKWXButtonGruppe m_Knoepfe[3];
};

// The sheet over a copy of the plant's measures record. Run it; after OK
// the copy holds the choice, `Befehl` a navigation command left by a page.
class CShtMassnahme_MF : public CKWXPropSheet {
  Q_OBJECT
 public:
  CShtMassnahme_MF(const zv::run::COpti_M& datensatz, const CAufBauE& aufbau, QWidget* eltern = nullptr);
  zv::run::COpti_M Kopie;
  int Befehl() const;
  CPgeMsn_P* Druck = nullptr;
  CPgeMsn_T* Temperatur = nullptr;
  CPgeMsn_W* Geschwindigkeit = nullptr;
};

// The sheet for a multiple-occupancy plant whose calculation failed: over a
// copy of the run's measures record (built with the advice text when there
// is none yet); after OK a changed choice goes to the run, which changes the
// plant and posts the next calculation. Returns the navigation command a
// page left (40001 ...), or 0.
int ZeigeMassnahmenMF(QWidget* eltern, CZorvaneDoc& doc, zv::run::CRechenlauf& lauf);

}  // namespace zv::dlg
