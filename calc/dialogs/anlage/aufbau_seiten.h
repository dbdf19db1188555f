// The structure pages of the plant, all on one shared working copy of the
// structure that the structure's opener hands to every page:
// - CDlgAufbau (490, "Aufbau Abgasanlage"): operating mode, combustion-air
//   supply, position, arrangement tree (the system kind code), sections,
//   attachment, flue-gas/exhaust-air plant, overflow opening and the named
//   variants of the variant table;
// - CDlgKomponenten (505, "Komponenten Feuerungsanlage"): kind of heat
//   generator, connecting piece, heat exchanger, breeches piece and the
//   secondary-air device with its position;
// - CDlgVariante (504): the name a variant is saved under.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

#include "calc/dialogs/basis/zvndialog.h"
#include "calc/plant/aufbau.h"

class CMyComboBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zv::dlg {

class CCustComboBox;

inline constexpr int IDD_AUFBAU = 490, IDD_KOMPONENTEN = 505, IDD_VARIANTE = 504;

// The arrangement trees: one row per item, a group (kind code 0) or a
// selectable item with its kind code.
struct Anordnung {
  int TextId;
  int Code;    // 0 for a group
  int Bild;    // index into the tree's image list
  bool Gruppe; // a top item (a group, or selectable itself when it has no children)
};
const std::vector<Anordnung>& RaumluftunabhaengigeAnordnungen();
const std::vector<Anordnung>& RaumluftabhaengigeAnordnungen();

class CDlgVariante : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgVariante(QWidget* eltern = nullptr);
  void accept() override;
  QLineEdit* Feld() const { return m_Feld; }
  std::string Name;

 private:
  QLineEdit* m_Feld;
};

class CDlgAufbau : public CZvnDialog {
  Q_OBJECT
 public:
  CDlgAufbau(QWidget* besitzer, CAufBauE* kopie);
  ~CDlgAufbau() override;

  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  int OnVoreinstellung(CWerte* wert) override;
  void OnCancel() override;

  void BaueBaum(bool raumluftunabhaengig);
  void ZuluftGeaendert();
  void BaumAuswahl(QTreeWidgetItem* item);
  void LoescheVariante();
  void LadeVarianten();
  void WendeVarianteAn();
  void SpeichereVariante();
  void EntferneVariante();
  void UeberstroemZeile();

  QTreeWidget* Baum() const { return m_Baum; }
  CMyComboBox* Varianten() const { return m_Variante; }

  // The name question of "save variant" (a hook for the tests; the dialog
  // 504 by default). Empty optional: cancelled.
  static std::function<bool(QWidget*, std::string&)>& FrageName();

 private:
  CAufBauE* m_Kopie;
  CMyComboBox* m_Variante = nullptr;
  CCustComboBox* m_Bild[4] = {};
  QTreeWidget* m_Baum = nullptr;
  QTreeWidgetItem* m_Letztes = nullptr;
  bool m_Laden = false;
  bool m_BaumBau = false;
  bool m_TabelleGeaendert = false;
};

class CDlgKomponenten : public CZvnDialog {
  Q_OBJECT
 public:
  CDlgKomponenten(QWidget* besitzer, CAufBauE* kopie);

  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  void OnCancel() override;
  // Fills 1683, 1679 and 1680 by the rules of the connecting piece.
  void BaueListen();
  void Gezeigt();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  CAufBauE* m_Kopie;
  int m_Index[3] = {-1, -1, -1};
};

}  // namespace zv::dlg
