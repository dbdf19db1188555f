// The first-entry pages of the plant structure, on the same shared working
// copy as the structure pages:
// - CPInitBeleg (542, "Belegungstabelle"): the number of occupancies and,
//   per occupancy, the heat generators, their connection ("Kaskade",
//   "Sammler") and the exhaust-air valve; it switches the document between
//   single and multiple occupancy at once and shows the pages' tree items
//   of the kind of plant;
// - PInitGruppe (362, "Gruppierungen"), PInitAnzVerb (1545, sections per
//   connecting piece), PInitFSTBerech (1549, how each heat generator takes
//   part in the six calculation cases): multiple occupancy only.
// Each row writes its choice straight into the copy's tables.
#pragma once

#include <QPointer>

#include "calc/dialogs/basis/schema.h"
#include "calc/dialogs/basis/zvndialog.h"
#include "calc/plant/aufbau.h"
#include "kwxlib/ui/listdlg.h"

class CMehrStatic;
class CMyButton;
class CMyComboBox;
class QComboBox;
class QLabel;
class QPainter;

namespace zv::dlg {

inline constexpr int IDD_BELEGUNG = 542, IDD_GRUPPE = 362, IDD_ANZVERB = 1545, IDD_FSTBERECH = 1549;


// One occupancy row (template 543).
class CDlgBelegung : public CListDialog {
  Q_OBJECT
 public:
  explicit CDlgBelegung(QWidget* seite) : CListDialog(), m_Seite(seite) {}
  void OnInitDialog() override;
  void SetzeZeile(int index, CWShort* fst, CWShort* anschluss, CWShort* abluft, int abgasAbluft);
  int Zeile = 0;
  int MaxFst = 0;
  CWShort* Fst = nullptr;
  CWShort* Anschluss = nullptr;
  CWShort* Abluft = nullptr;

 private:
  void FuelleListen();
  QPointer<QWidget> m_Seite;
  bool m_Verbreitert = false;
};

// A grouping or section-count row (template 547).
class CDlgGruppe : public CListDialog {
  Q_OBJECT
 public:
  explicit CDlgGruppe(bool abschnitte);
  void SetzeZeile(const std::string& label, CWShort* wert);
  bool Abschnitte;
  CWShort* Wert = nullptr;
};

// A calculation-case row (template 1550): the label ("%d.%d") and six
// lists "Norm", "Aus", "-" (1782 to 1787) bound to the six calculation-case
// switches of one heat generator, in list order: all at full load, each
// alone at full load, all at part load, each alone at part load, the
// temperature condition, the maximum negative pressure. The lists are
// exchanged only when all six switches are given; a change in any list
// stores all six.
class CDlfFSTNachweis : public CListDialog {
  Q_OBJECT
 public:
  CDlfFSTNachweis();
  void SetzeZeile(const std::string& label, CWShort* faelle[6]);
  CWShort* Faelle[6] = {};

 private:
  bool AlleGesetzt() const;
  void Speichere();
};

// The base of the four pages: the copy, the row list and the schematic.
class CInitSeite : public CZvnDialog {
  Q_OBJECT
 public:
  CInitSeite(int vorlage, QWidget* besitzer, CAufBauE* kopie);
  CListDlg* Liste() const { return m_Liste; }
  CMehrStatic* Schema() const { return m_Schema; }
  int Schemamodus = 0;

 protected:
  void LeereListe();
  void showEvent(QShowEvent* e) override;
  virtual void FuelleListe() {}
  CAufBauE* m_Kopie;
  CListDlg* m_Liste = nullptr;
  CMehrStatic* m_Schema = nullptr;
};

class CPInitBeleg : public CInitSeite {
  Q_OBJECT
 public:
  CPInitBeleg(QWidget* besitzer, CAufBauE* kopie);
  void OnInitDialog() override;
  void BaumErgaenzen(AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) override;
  void FuelleListe() override;
  void OnAnzahlBelegungen();
  void AktualisiereBelegungsart();
  void OnCancel() override;
  QComboBox* Anzahl() const { return m_Anzahl; }

 private:
  QComboBox* m_Anzahl = nullptr;
};

class PInitGruppe : public CInitSeite {
  Q_OBJECT
 public:
  PInitGruppe(QWidget* besitzer, CAufBauE* kopie);
  void OnInitDialog() override;
  void FuelleListe() override;
  void OnCancel() override;
  CWShort Art;

 private:
  QComboBox* m_Art = nullptr;
};

class PInitAnzVerb : public CInitSeite {
  Q_OBJECT
 public:
  PInitAnzVerb(QWidget* besitzer, CAufBauE* kopie);
  void FuelleListe() override;
};

class PInitFSTBerech : public CInitSeite {
  Q_OBJECT
 public:
  PInitFSTBerech(QWidget* besitzer, CAufBauE* kopie);
  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  void FuelleListe() override;
  std::string Erklaerung;
};

}  // namespace zv::dlg
