// The common ground of the flue pages. A page is a CZvnDialog (the page
// base of the input master dialog) that the component's take-over sees as
// one of its pages (the working copy it edits, the page's own choice); the
// small selection dialogs are plain value-bound dialogs (CKWXDialog). Both
// build their controls in code with the ids of the original templates; the
// helpers below make one control with its id.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "calc/dialogs/basis/zvndialog.h"
#include "calc/physics/components/modul.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/kwxdialog.h"

class CMyComboBox;
class CVerbLuft;
class CWerte;
class CParsedEdit;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QShowEvent;
class QResizeEvent;

namespace zv::dlg {

// The fields of a ";"-separated catalogue line (the fitting and outlet
// catalogues of table SONST), an empty line giving one empty field.
std::vector<std::string> Felder(const std::string& zeile);

// What every page and small dialog of this library shares (a dialog base
// `B` with the value binding).
class Steuerelemente {
 public:
  explicit Steuerelemente(CKWXDialog* d) : d_(d) {}
  virtual ~Steuerelemente() = default;

  // Shows, hides, enables a control by id (nothing when it is missing).
  void Zeige(int id, bool an);
  void Aktiviere(int id, bool an);
  void SetzeText(int id, const QString& text);
  QString Text(int id) const;

  // True while OnInitDialog runs (questions stay silent).
  bool Initialisiert() const { return init_; }

 protected:
  CParsedEdit* NeuesEdit(int id, QWidget* eltern = nullptr);
  QLabel* NeuesLabel(int id, const QString& text, QWidget* eltern = nullptr);
  CMyComboBox* NeueCombo(int id, QWidget* eltern = nullptr);
  QGroupBox* NeueGruppe(int id, const QString& text, QWidget* eltern = nullptr);
  QCheckBox* NeueCheckbox(int id, const QString& text, QWidget* eltern = nullptr);
  QRadioButton* NeuerRadio(int id, const QString& text, QWidget* eltern = nullptr);
  // A unit static: filled from the bound value on every load.
  QLabel* NeueEinheit(int id, QWidget* eltern = nullptr);

  // Store, then load: what every handler that changes values brackets
  // itself with. While the set-up runs the controls do not show the values
  // yet, so nothing is stored from them.
  void Speichern() {
    if (!init_) d_->WerteAustauschen(true);
  }
  void Laden() { d_->WerteAustauschen(false); }

  // The shape of an air duct decides what its dimension edit 1251 binds
  // (the diameter when round, else the first width) and whether the second
  // width (1253 to 1255) is shown; the combustion-air and the supply-air
  // line pages share it.
  void WendeLeitungsformAn(CVerbLuft& leitung);
  // Binds a value to the edit of that id (when the page has one) and to the
  // page's value exchange.
  void BindeWert(int id, CWerte* wert);
  // The values every air-duct page shows: length, the dimensions by shape,
  // roughness, temperature and the resistance sum.
  void BindeLeitungswerte(CVerbLuft& leitung);

  // On the first showing: every label with a mnemonic ("&") gets the
  // control to its right as buddy; a label without one loses the mark.
  void VerbindeBeschriftungen();
  // The free-input twin of a combo box lies exactly over its combo box,
  // which keeps its room in the layout while hidden.
  void LegeZwillingeAuf();
  void NachZeigen();

  bool init_ = false;

 private:
  CKWXDialog* d_;
  bool beschriftet_ = false;
};

// A small value-bound dialog of this library (modal).
class CSeitenBasis : public CKWXDialog, public Steuerelemente {
  Q_OBJECT
 public:
  CSeitenBasis(int vorlage, QWidget* parent, CKWXBase* objekt);

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
};

// An input page of a flue component.
class CAbgasSeite : public CZvnDialog, public Steuerelemente {
  Q_OBJECT
 public:
  // `kopie`: the component working copy the take-over reads (may be null
  // for pages that edit only a part of it).
  CAbgasSeite(int vorlage, QWidget* parent, CKWXBase* objekt, CModul* kopie = nullptr);

  CModul* Kopie() const override { return kopie_; }
  int Auswahl() const override { return auswahl_; }
  void SetzeKopie(CModul* k) { kopie_ = k; }
  // The page owns the working copy (the first page of a section).
  void UebernimmKopie(std::unique_ptr<CModul> k) {
    eigene_ = std::move(k);
    kopie_ = eigene_.get();
  }

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  int auswahl_ = -1;

 private:
  CModul* kopie_;
  std::unique_ptr<CModul> eigene_;
};

// The widget with that id below `w`, cast to T (null when missing).
template <class T>
T* Element(const QWidget* w, int id) {
  return dynamic_cast<T*>(kwxui::GetDlgItem(w, id));
}

}  // namespace zv::dlg
