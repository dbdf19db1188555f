// CCustComboBox: the drawn pick list of the input pages. An entry is a text
// that may carry an icon ("text;|n"), a bitmap ("text;@453" or a bitmap
// name) or a heading mark ("@Heading") and a hidden part after the first
// ";". The value binding sees only the visible part: LeseText gives the
// selected entry up to its first ";", SetzeText selects the entry whose
// visible part equals the text. Typing a letter selects the next entry whose
// visible text starts with it.
#pragma once

#include <QStyledItemDelegate>

#include <string>
#include <vector>

#include "kwxlib/ui/controls.h"

namespace zv::dlg {

class CCustComboBox : public CMyComboBox {
  Q_OBJECT
 public:
  explicit CCustComboBox(QWidget* parent = nullptr);

  // Appends an entry; its index.
  int NeuerEintrag(const std::string& text);
  std::string LeseText() const override;
  void SetzeText(int, const std::string& text) override;
  // The first entry after `start` whose text begins with `text`, selected;
  // -1 when none or when the text is empty.
  int SucheAbEintrag(int start, const std::string& text);
  std::string GetEintragText(int index) const override;

  // The visible part of an entry (up to the first ";").
  static std::string Sichtbar(const std::string& eintrag);
  // What a row shows in front: 0 nothing, 1 icon, 2 bitmap, 3 heading.
  struct Darstellung {
    int Art = 0;
    int Nummer = 0;       // icon resource or bitmap number
    std::string Name;     // bitmap name when not a number
    std::string Text;     // the text drawn
    int TextAb = 0;       // x where the text starts
  };
  static Darstellung Zerlege(const std::string& eintrag);
  // Icons 1 to 15 are these resources; any other number is the resource.
  static int IconRessource(int n);

  int Zeilenhoehe = 32;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<std::string> m_Eintraege;
};

// Draws the entries of a CCustComboBox.
class CCustDelegate : public QStyledItemDelegate {
 public:
  explicit CCustDelegate(CCustComboBox* box) : QStyledItemDelegate(box), m_Box(box) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  CCustComboBox* m_Box;
};

}  // namespace zv::dlg
