// The option sheet "Optionen" and its five pages on the class library's
// property sheet, and the sheet service a program with windows registers
// for the plug-in (SetOptionenBlatt). Control ids are the widgets' ids.
#pragma once

#include <QCheckBox>
#include <QRadioButton>

#include "DLLs/qebtarvelin/optionen.h"
#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/propsheet.h"

class QButtonGroup;

class CPropPruefoef : public CKWXPropPage {
 public:
  explicit CPropPruefoef(QWidget* parent = nullptr);
  void OnInitDialog() override;
  bool OnKillActive() override;
  int m_nWert = 0;
  QCheckBox* knopf;
};

class CPropBrennstoff : public CKWXPropPage {
 public:
  explicit CPropBrennstoff(QWidget* parent = nullptr);
  void OnInitDialog() override;
  bool OnKillActive() override;
  int m_nWert = 0;
  QButtonGroup* gruppe;
};

class CPropMontage : public CKWXPropPage {
 public:
  explicit CPropMontage(QWidget* parent = nullptr);
  void OnInitDialog() override;
  bool OnKillActive() override;
  int m_nWert = 0;
  QButtonGroup* gruppe;
};

// The wall distance: its range message (133, "Abstand von %.0f bis %.0f mm")
// names the unit itself, so the check says it without the unit that the
// value type appends; the field's check on leaving it and the page's check
// both use it.
class CWAbstand : public CWShort {
 public:
  void PruefeGrenzen(std::string& meldung, std::vector<int>* fehlerIds = nullptr, int* fehler = nullptr) override;
};

class CPropWandabstand : public CKWXPropPage, public CKWXBase {
 public:
  explicit CPropWandabstand(QWidget* parent = nullptr);
  void OnInitDialog() override;
  // CKWXBase: nothing to propose, store or report.
  void Vorschlag(CWerte*) override {}
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte*) override { return 1; }
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  // The wall distance must lie in 50 to 600 mm (message 133).
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;
  // Leaving the page or OK with a distance out of range: the message, and
  // the page stays.
  bool OnKillActive() override;
  CWAbstand m_Wandabstand;
  CWDouble m_FreiesEnde;
  CParsedEdit* abstand;
  CParsedEdit* freiesEnde;
};

class CPropDachdurfuehrung : public CKWXPropPage {
 public:
  explicit CPropDachdurfuehrung(QWidget* parent = nullptr);
  void OnInitDialog() override;
  bool OnKillActive() override;
  int m_nWert = 0;
  QButtonGroup* gruppe;
};

class CDlgOptionen : public CKWXPropSheet {
 public:
  explicit CDlgOptionen(QWidget* eltern = nullptr);
  // Adds the pages the flag word asks for, then runs the sheet.
  int DoModal();
  // Adds the pages without running (the run of DoModal, for tests).
  void SeitenHinzufuegen();
  // The page values as the plug-in reads them after the run.
  COptionenWerte Werte();

  std::uint32_t m_nFlags = 0;
  CPropPruefoef m_Pruefoef;
  CPropBrennstoff m_Brennstoff;
  CPropMontage m_Montage;
  CPropWandabstand m_Wandabstand;
  CPropDachdurfuehrung m_Dach;
};

// The sheet service of a program with windows; the sheet opens over
// `Eltern` (the main window) when one is given.
class CQtOptionenBlatt : public COptionenBlatt {
 public:
  int Zeige(std::uint32_t flags, COptionenWerte& werte) override;
  QWidget* Eltern = nullptr;
};

// Registers the texts of the sheet in the string table (once).
void RegistriereOptionenTexte();
