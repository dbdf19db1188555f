#include "kwxlib/ui/fenstergroesse.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <cstdio>

#include "kwxlib/core/globals.h"

namespace kwxui {

namespace {

constexpr const char* kSektion = "Fenstergroessen";

QSize Gemerkt(const QString& schluessel) {
  if (schluessel.isEmpty()) return {};
  const std::string t = ProfilLeseString(kSektion, schluessel.toStdString(), "");
  int b = 0, h = 0;
  if (std::sscanf(t.c_str(), "%d %d", &b, &h) != 2 || b <= 0 || h <= 0 || b > 100000 || h > 100000) return {};
  return {b, h};
}

void Merke(const QString& schluessel, QSize s) {
  if (schluessel.isEmpty() || !s.isValid()) return;
  char t[32];
  std::snprintf(t, sizeof t, "%d %d", s.width(), s.height());
  ProfilSchreibeString(kSektion, schluessel.toStdString(), t);
}

// The frame's share of the window: known once it was shown, else the usual
// title bar and border of a desktop.
QSize Rahmen(const QWidget* w) {
  const QSize d = w->frameGeometry().size() - w->geometry().size();
  if (w->isVisible() || d.width() > 0 || d.height() > 0) return d;
  return {8, 32};
}

class Groessenwaechter : public QObject {
 public:
  Groessenwaechter(QWidget* fenster, const QString& schluessel)
      : QObject(fenster), m_Fenster(fenster), m_Schluessel(schluessel) {}

  // A size the program itself gave the window is no choice of the user's.
  void EigeneGroesse(QSize s) { m_Geoeffnet = s; }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != m_Fenster || !m_Fenster->isWindow()) return false;
    switch (e->type()) {
      case QEvent::Show: {
        if (m_Offen) break;
        m_Offen = true;
        const QSize s = Oeffnungsgroesse(m_Fenster->sizeHint(), m_Fenster->minimumSizeHint(), m_Fenster->size(),
                                         Gemerkt(m_Schluessel), FreierPlatz(m_Fenster));
        m_Geoeffnet = s;
        m_Hinweis = m_Fenster->sizeHint();
        m_Fenster->resize(s);
        // The window places itself while it is shown; it must end on the screen.
        QPointer<QWidget> f = m_Fenster;
        QTimer::singleShot(0, m_Fenster, [f] {
          if (f) AufDenBildschirm(f);
        });
        break;
      }
      case QEvent::Hide:
        if (m_Offen && !e->spontaneous()) {
          m_Offen = false;
          if (m_Fenster->size() != m_Geoeffnet) Merke(m_Schluessel, m_Fenster->size());
        }
        break;
      case QEvent::LayoutRequest: {
        // Contents that grew while the window is open (a longer entry
        // chosen, a page filled) make the window grow with them, never
        // shrink; a hint that did not grow leaves the user's size alone.
        if (!m_Offen || m_Wachsen) break;
        m_Wachsen = true;
        QPointer<QWidget> f = m_Fenster;
        QTimer::singleShot(0, m_Fenster, [this, f] {
          if (!f) return;
          m_Wachsen = false;
          const QSize h = f->sizeHint();
          if ((h.width() > m_Hinweis.width() && h.width() > f->width()) ||
              (h.height() > m_Hinweis.height() && h.height() > f->height()))
            WachseMitInhalt(f);
          m_Hinweis = h;
        });
        break;
      }
      default: break;
    }
    return false;
  }

 private:
  QWidget* m_Fenster;
  QString m_Schluessel;
  QSize m_Geoeffnet;
  QSize m_Hinweis;
  bool m_Offen = false;
  bool m_Wachsen = false;
};

}  // namespace

QSize Oeffnungsgroesse(QSize hinweis, QSize mindest, QSize bisher, QSize gemerkt, QSize frei) {
  QSize s = gemerkt.isValid() ? gemerkt : bisher.expandedTo(hinweis);
  s = s.expandedTo(mindest);
  if (frei.isValid()) s = s.boundedTo(frei);
  return s.expandedTo(QSize(1, 1));
}

QSize FreierPlatz(const QWidget* fenster) {
  const QScreen* s = fenster && fenster->screen() ? fenster->screen() : QApplication::primaryScreen();
  if (!s) return {};
  return s->availableGeometry().size() - Rahmen(fenster);
}

void AufDenBildschirm(QWidget* fenster) {
  if (!fenster || !fenster->isWindow()) return;
  const QScreen* s = fenster->screen() ? fenster->screen() : QApplication::primaryScreen();
  if (!s) return;
  const QRect frei = s->availableGeometry();
  const QRect r = fenster->frameGeometry();
  QPoint p = r.topLeft();
  if (r.right() > frei.right()) p.rx() -= r.right() - frei.right();
  if (r.bottom() > frei.bottom()) p.ry() -= r.bottom() - frei.bottom();
  if (p.x() < frei.left()) p.setX(frei.left());
  if (p.y() < frei.top()) p.setY(frei.top());
  if (p != r.topLeft()) fenster->move(p);
}

void WachseMitInhalt(QWidget* fenster) {
  if (!fenster || !fenster->isWindow()) return;
  if (QLayout* l = fenster->layout()) l->activate();
  const QSize soll = fenster->size().expandedTo(fenster->sizeHint()).boundedTo(FreierPlatz(fenster));
  if (soll.width() >= fenster->width() && soll.height() >= fenster->height()) {
    fenster->resize(soll);
    for (QObject* c : fenster->children())
      if (auto* w = dynamic_cast<Groessenwaechter*>(c)) w->EigeneGroesse(fenster->size());
  }
  AufDenBildschirm(fenster);
}

void LeisteAufBreite(QToolBar* leiste, int breite) {
  if (!leiste) return;
  auto gesamt = [leiste] {
    int b = 2 * leiste->style()->pixelMetric(QStyle::PM_ToolBarHandleExtent) + 8;
    for (QAction* a : leiste->actions())
      if (QWidget* w = leiste->widgetForAction(a)) b += w->sizeHint().width() + 1;
    return b;
  };
  QFont f = leiste->font();
  while (gesamt() > breite && f.pointSizeF() > 6.5) {
    f.setPointSizeF(f.pointSizeF() - 0.5);
    leiste->setFont(f);
    for (QAction* a : leiste->actions())
      if (QWidget* w = leiste->widgetForAction(a)) w->setFont(f);
  }
}

void GroesseAusInhalt(QWidget* fenster, const QString& schluessel) {
  if (!fenster) return;
  for (QObject* c : fenster->children())
    if (dynamic_cast<Groessenwaechter*>(c)) return;  // once per window
  fenster->installEventFilter(new Groessenwaechter(fenster, schluessel));
}

}  // namespace kwxui
