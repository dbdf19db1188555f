#include "kwxlib/ui/bedienung.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "kwxlib/core/globals.h"

namespace kwxui {
namespace {
bool g_enterAlsTab = false;
std::function<void(int)>& befehlsziel() {
  static std::function<void(int)> z;
  return z;
}
QMap<int, QPixmap>& bitmaps() {
  static QMap<int, QPixmap> m;
  return m;
}
QPointer<QWidget>& vorher() {
  static QPointer<QWidget> w;
  return w;
}
}  // namespace

bool EnterAlsTab() { return g_enterAlsTab; }
void SetzeEnterAlsTab(bool on) { g_enterAlsTab = on; }
void LeseBedienung() { g_enterAlsTab = ProfilLeseInt("Global", "Bedienung", 0) != 0; }

void SetzeBefehlsziel(std::function<void(int)> ziel) { befehlsziel() = std::move(ziel); }
void SendeBefehl(int befehl) {
  if (befehlsziel()) befehlsziel()(befehl);
}

void RegistriereBitmap(int id, const QPixmap& bild) { bitmaps()[id] = bild; }
QPixmap LadeBitmap(int id) { return bitmaps().value(id); }

namespace {
QMap<QString, QPixmap>& benannteBitmaps() {
  static QMap<QString, QPixmap> m;
  return m;
}
}  // namespace

void RegistriereBitmap(const std::string& name, const QPixmap& bild) {
  benannteBitmaps()[QString::fromStdString(name).toUpper()] = bild;
}
QPixmap LadeBitmap(const std::string& name) { return benannteBitmaps().value(QString::fromStdString(name).toUpper()); }

QWidget* VorherigerFokus() { return vorher().data(); }

namespace {
// Notes the widget that loses the focus. Focus-out reaches it before the
// new widget's focus-in, so a focus-in handler sees where the focus came
// from (the focusChanged signal would come too late).
class FokusVerfolger : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut)
      if (auto* w = qobject_cast<QWidget*>(watched)) vorher() = w;
    return false;
  }
};
}  // namespace

void VerfolgeFokus() {
  static FokusVerfolger* verfolger = nullptr;
  if (verfolger || !qApp) return;
  verfolger = new FokusVerfolger;
  verfolger->setParent(qApp);
  qApp->installEventFilter(verfolger);
}

void FokusZurueck(QWidget* control) {
  if (!control || !control->isVisible()) return;
  control->window()->activateWindow();
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
  // Platforms that activate later (offscreen) would leave the focus unset.
  QApplication::setActiveWindow(control->window());
#endif
  control->setFocus(Qt::OtherFocusReason);
}

QWidget* ErstesInLesefolge(const QList<QWidget*>& felder) {
  QWidget* erstes = nullptr;
  QRect lage;
  for (QWidget* w : felder) {
    if (!w) continue;
    const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    // A field wholly above comes first; fields that share a row go by their
    // left edge, so that a box a few pixels lower beside a label still
    // counts as the same row.
    const bool darueber = r.bottom() < lage.top();
    const bool selbeZeile = r.top() <= lage.bottom() && lage.top() <= r.bottom();
    if (!erstes || darueber || (selbeZeile && r.left() < lage.left())) {
      erstes = w;
      lage = r;
    }
  }
  return erstes;
}

void VerlasseBereich(QWidget* bereich, bool vorwaerts) {
  QWidget* w = bereich;
  // The chain is a ring; a bound keeps a broken one from holding us.
  for (int schritt = 0; schritt < 10000; ++schritt) {
    w = vorwaerts ? w->nextInFocusChain() : w->previousInFocusChain();
    if (!w || w == bereich) return;
    if (bereich->isAncestorOf(w) || w->window() != bereich->window()) continue;
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisible()) continue;
    w->setFocus(vorwaerts ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return;
  }
}

std::string FensterText(const QWidget* w) {
  QString t;
  if (auto* e = qobject_cast<const QLineEdit*>(w)) t = e->text();
  else if (auto* c = qobject_cast<const QComboBox*>(w)) t = c->currentText();
  else if (auto* b = qobject_cast<const QAbstractButton*>(w)) t = b->text();
  else if (auto* l = qobject_cast<const QLabel*>(w)) t = l->text();
  else if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) t = p->toPlainText();
  else if (auto* x = qobject_cast<const QTextEdit*>(w)) t = x->toPlainText();
  else if (auto* g = qobject_cast<const QGroupBox*>(w)) t = g->title();
  else if (w) t = w->windowTitle();
  return t.toStdString();
}

void SetzeFensterText(QWidget* w, const std::string& text) {
  QString t = QString::fromStdString(text);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(t);
  else if (auto* c = qobject_cast<QComboBox*>(w)) {
    if (c->isEditable()) c->setEditText(t);
    else c->setCurrentIndex(c->findText(t));
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
  else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(t);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(t);
  else if (auto* x = qobject_cast<QTextEdit*>(w)) x->setPlainText(t);
  else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(t);
  else if (w) w->setWindowTitle(t);
}

}  // namespace kwxui
