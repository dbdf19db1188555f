#include "zugang.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace kwxui::detail {

namespace {

// On Linux the toolkit names a combo box by the entry it shows and leaves
// its label to a relation, which reaches only a label whose buddy the box
// is or the group box right around it: a box in a table of fields ("row,
// column") or under a label of another field's has no label at all, and
// every box reads its value twice. This one reads as every other field: by
// its name (accessibleName, else the label whose buddy it is, else its
// group's title), its entry as its value.
class KombiZugang : public QAccessibleWidget {
 public:
  explicit KombiZugang(QComboBox* k) : QAccessibleWidget(k, QAccessible::ComboBox) {}

  int childCount() const override { return LineEdit() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(Kombi()->view());
    if (index == 1 && LineEdit()) return QAccessible::queryAccessibleInterface(LineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    if (!c) return -1;
    if (c->object() == Kombi()->view()) return 0;
    if (LineEdit() && c->object() == LineEdit()) return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  // An editable box's edit is its focus child (the box is its proxy).
  QAccessibleInterface* focusChild() const override { return LineEdit() ? child(1) : nullptr; }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return LineEdit() ? LineEdit()->text() : Kombi()->currentText();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = Kombi()->view() && Kombi()->view()->isVisible();
    s.editable = Kombi()->isEditable();
    return s;
  }
  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& aktion) override {
    if (aktion != showMenuAction() && aktion != pressAction()) return;
    if (Kombi()->view() && Kombi()->view()->isVisible()) Kombi()->hidePopup();
    else Kombi()->showPopup();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QComboBox* Kombi() const { return static_cast<QComboBox*>(widget()); }
  QLineEdit* LineEdit() const { return Kombi()->isEditable() ? Kombi()->lineEdit() : nullptr; }
};

// A read-only rich text (the proof pane, the terms of use) through the text
// interface. The toolkit hands out the document's characters as they are
// stored, with the marks of every table's frame (U+FDD0, U+FDD1) and the
// paragraph separators, which a screen reader spells out; this one hands
// out its plain text, one character for each of the document's, so that
// offsets, the cursor and the selection stay those of the document.
class LesetextZugang : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit LesetextZugang(QTextEdit* t) : QAccessibleWidget(t, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Feld()->toPlainText();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
  }

  void selection(int index, int* anfang, int* ende) const override {
    *anfang = *ende = 0;
    const QTextCursor c = Feld()->textCursor();
    if (index == 0 && c.hasSelection()) {
      *anfang = c.selectionStart();
      *ende = c.selectionEnd();
    }
  }
  int selectionCount() const override { return Feld()->textCursor().hasSelection() ? 1 : 0; }
  void addSelection(int anfang, int ende) override { setSelection(0, anfang, ende); }
  void removeSelection(int) override {
    QTextCursor c = Feld()->textCursor();
    c.clearSelection();
    Feld()->setTextCursor(c);
  }
  void setSelection(int, int anfang, int ende) override {
    QTextCursor c = Feld()->textCursor();
    c.setPosition(Begrenzt(anfang));
    c.setPosition(Begrenzt(ende), QTextCursor::KeepAnchor);
    Feld()->setTextCursor(c);
  }
  int cursorPosition() const override { return Feld()->textCursor().position(); }
  void setCursorPosition(int position) override {
    QTextCursor c = Feld()->textCursor();
    c.setPosition(Begrenzt(position));
    Feld()->setTextCursor(c);
  }
  QString text(int anfang, int ende) const override {
    const QString t = Feld()->toPlainText();
    anfang = std::clamp(anfang, 0, int(t.size()));
    ende = std::clamp(ende, anfang, int(t.size()));
    return t.mid(anfang, ende - anfang);
  }
  int characterCount() const override { return int(Feld()->toPlainText().size()); }
  QRect characterRect(int offset) const override {
    QTextCursor c(Feld()->document());
    c.setPosition(Begrenzt(offset));
    QRect r = Feld()->cursorRect(c);
    r.moveTopLeft(Feld()->viewport()->mapToGlobal(r.topLeft()));
    return r;
  }
  int offsetAtPoint(const QPoint& punkt) const override {
    return Feld()->cursorForPosition(Feld()->viewport()->mapFromGlobal(punkt)).position();
  }
  void scrollToSubstring(int anfang, int ende) override {
    setSelection(0, anfang, ende);
    Feld()->ensureCursorVisible();
  }
  QString attributes(int offset, int* anfang, int* ende) const override {
    *anfang = *ende = offset;
    return QString();
  }

 private:
  QTextEdit* Feld() const { return static_cast<QTextEdit*>(widget()); }
  // A position within the document (the toolkit asserts on one past it).
  int Begrenzt(int p) const { return std::clamp(p, 0, std::max(0, Feld()->document()->characterCount() - 1)); }
};

QAccessibleInterface* Fabrik(const QString&, QObject* o) {
  if (auto* k = qobject_cast<QComboBox*>(o)) return new KombiZugang(k);
  if (auto* t = qobject_cast<QTextEdit*>(o); t && t->isReadOnly()) return new LesetextZugang(t);
  return nullptr;
}

}  // namespace

void RichteZugaengeEin() {
  // The last one installed is asked first: after the toolkit's own, which
  // the application installs as it starts.
  QAccessible::removeFactory(Fabrik);
  QAccessible::installFactory(Fabrik);
}

void ErsetzeZugang(QWidget* w) {
  auto* k = qobject_cast<QComboBox*>(w);
  auto* t = qobject_cast<QTextEdit*>(w);
  if (!k && !(t && t->isReadOnly())) return;
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
  if (!i || dynamic_cast<KombiZugang*>(i) || dynamic_cast<LesetextZugang*>(i)) return;
  // The toolkit's, made as the control was built (a change of its value
  // asks for it): the next question makes this library's.
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
}

}  // namespace kwxui::detail
