// The common ground of the flue pages: a value-bound dialog (CKWXDialog)
// that sits as a child page in the master dialog's page area or runs alone,
// and that the component's take-over sees as one of its pages (the working
// copy it edits, the page's own choice). The pages build their controls in
// code with the ids of the original templates; the helpers below make one
// control with its id.
#pragma once

#include <QString>

#include "calc/physics/components/modul.h"
#include "kwxlib/ui/kwxdialog.h"

class CMyComboBox;
class CParsedEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace zv::dlg {

// The controls and the set-up flag every page and small dialog shares.
class CSeitenBasis : public CKWXDialog {
  Q_OBJECT
 public:
  CSeitenBasis(int vorlage, QWidget* parent, CKWXBase* objekt);

  // True while OnInitDialog runs (questions stay silent, proposals apart).
  bool Initialisiert() const { return init_; }

  // Shows, hides, enables a control by id (nothing when it is missing).
  void Zeige(int id, bool an);
  void Aktiviere(int id, bool an);
  void SetzeText(int id, const QString& text);
  QString Text(int id) const;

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
  // itself with.
  void Speichern() { WerteAustauschen(true); }
  void Laden() { WerteAustauschen(false); }

  // On the first showing: every label with a mnemonic ("&") gets the
  // control to its right as buddy, so the letter shows underlined and
  // Alt+letter reaches the control; a label without one shows its text
  // without the mark.
  void showEvent(QShowEvent* e) override;
  void VerbindeBeschriftungen();
  // The free-input twin of a combo box lies exactly over its combo box,
  // which keeps its room in the layout while hidden.
  void resizeEvent(QResizeEvent* e) override;
  void LegeZwillingeAuf();

  bool init_ = false;

 private:
  bool beschriftet_ = false;
};

// A page that a component's take-over reads.
class CAbgasSeite : public CSeitenBasis, public EingabeSeite {
  Q_OBJECT
 public:
  // `kopie`: the component working copy the take-over reads (may be null
  // for pages that edit only a part of it).
  CAbgasSeite(int vorlage, QWidget* parent, CKWXBase* objekt, CModul* kopie = nullptr)
      : CSeitenBasis(vorlage, parent, objekt), kopie_(kopie) {}

  CModul* Kopie() const override { return kopie_; }
  int Auswahl() const override { return auswahl_; }
  void SetzeKopie(CModul* k) { kopie_ = k; }

 protected:
  int auswahl_ = -1;

 private:
  CModul* kopie_;
};

// The widget with that id below `w`, cast to T (null when missing).
template <class T>
T* Element(const QWidget* w, int id);

}  // namespace zv::dlg

#include "kwxlib/ui/controlid.h"
template <class T>
T* zv::dlg::Element(const QWidget* w, int id) {
  return dynamic_cast<T*>(kwxui::GetDlgItem(w, id));
}
