// The type list of the heat-generator page (control 108): every entry is a
// record of the heat-generator table, drawn with its type on the left and
// its output on the right; while the list is open a small yellow popup
// beside it shows the firing data of the highlighted record. The database
// search shows the same popup beside its hit list.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QStyledItemDelegate>

#include <map>
#include <string>

class CWaermeDBTabelle;
class QLabel;

namespace zv::dlg::waerme {

// CDlgWrzInfo (template 131): the popup with fifteen text fields.
class CDlgWrzInfo : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgWrzInfo(QWidget* parent = nullptr);
  // All texts empty, the draught label "Pw".
  void Leere();
  // Fills the texts from the table's current record (a heat generator
  // loaded from it on the document's plant structure).
  void ZeigeWaermeerzeuger(CWaermeDBTabelle& wdb);
  std::string Text(int id) const;
  bool HandErfasst() const;

 private:
  void Setze(int id, const std::string& text);
  std::map<int, QLabel*> felder_;
};

// CComboWrzTyp: item data of every entry is a record number of WAERMEDB.
class CComboWrzTyp : public QComboBox {
  Q_OBJECT
 public:
  explicit CComboWrzTyp(QWidget* parent = nullptr);
  ~CComboWrzTyp() override;
  void SetzeTabelle(CWaermeDBTabelle* wdb) { wdb_ = wdb; }
  CWaermeDBTabelle* Tabelle() const { return wdb_; }
  // Creates the popup (once) and clears it; true when it was created now.
  bool ErstelleInfo();
  CDlgWrzInfo* Info() const { return info_; }
  // The output text of an entry's record ("%.1f - %.1f kW" or "%.1f kW").
  QString LeistungVon(int index) const;
  // Fills the popup from the entry's record and places it beside the list.
  void PlatziereInfo(int index);

  void showPopup() override;
  void hidePopup() override;

 private:
  CWaermeDBTabelle* wdb_ = nullptr;
  CDlgWrzInfo* info_ = nullptr;
};

// Draws an entry: type left, output right, one line, vertically centred.
class WrzTypDelegate : public QStyledItemDelegate {
 public:
  explicit WrzTypDelegate(CComboWrzTyp* combo) : QStyledItemDelegate(combo), combo_(combo) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  CComboWrzTyp* combo_;
};

}  // namespace zv::dlg::waerme
