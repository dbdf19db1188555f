#include "kwxlib/ui/fenstergroesse.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QListView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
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

// The screen's free area (without the desktop's panels) of a window.
QRect Frei(const QWidget* w) {
  const QScreen* s = w->screen() ? w->screen() : QApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect();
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
        m_Rahmen = Rahmen(m_Fenster);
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
      case QEvent::Move:
      case QEvent::Resize: {
        // The window manager frames a window after it is shown: its size
        // was reckoned with a frame it did not have yet. With the frame
        // now known the window must still lie within the free area; so
        // must a window that grew (a list widened to its entries).
        if (!m_Offen) break;
        if (Rahmen(m_Fenster) == m_Rahmen &&
            (e->type() == QEvent::Move || Frei(m_Fenster).contains(m_Fenster->frameGeometry())))
          break;
        m_Rahmen = Rahmen(m_Fenster);
        QPointer<QWidget> f = m_Fenster;
        QTimer::singleShot(0, m_Fenster, [f] {
          if (f) AufDenBildschirm(f);
        });
        break;
      }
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
  QSize m_Rahmen;
  bool m_Offen = false;
  bool m_Wachsen = false;
};

}  // namespace

QSize Rahmen(const QWidget* w) {
  const QSize d = w->frameGeometry().size() - w->geometry().size();
  if (w->isVisible() || d.width() > 0 || d.height() > 0) return d;
  return {8, 32};
}

QRect ImFreienPlatz(QRect rahmen, QSize mindest, QRect frei) {
  if (!frei.isValid()) return rahmen;
  rahmen.setSize(rahmen.size().boundedTo(frei.size()).expandedTo(mindest));
  QPoint p = rahmen.topLeft();
  if (rahmen.right() > frei.right()) p.rx() -= rahmen.right() - frei.right();
  if (rahmen.bottom() > frei.bottom()) p.ry() -= rahmen.bottom() - frei.bottom();
  if (p.x() < frei.left()) p.setX(frei.left());
  if (p.y() < frei.top()) p.setY(frei.top());
  rahmen.moveTopLeft(p);
  return rahmen;
}

QSize Rollflaeche(QSize inhalt, QSize platz, QSize leisten) {
  QSize s = inhalt;
  // A bar one way takes room the other way, which may make that way scroll
  // too: looked at twice.
  bool hoch = false, quer = false;
  for (int i = 0; i < 2; ++i) {
    if (!hoch && s.height() > platz.height()) {
      hoch = true;
      s.rwidth() += leisten.width();
    }
    if (!quer && s.width() > platz.width()) {
      quer = true;
      s.rheight() += leisten.height();
    }
  }
  return s.boundedTo(platz);
}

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
  const QRect r = fenster->frameGeometry();
  const QSize rahmen = r.size() - fenster->size();
  const QRect soll = ImFreienPlatz(r, fenster->minimumSize() + rahmen, Frei(fenster));
  if (soll.size() != r.size()) fenster->resize(soll.size() - rahmen);
  if (soll.topLeft() != r.topLeft()) fenster->move(soll.topLeft());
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

void LeisteAufBreite(QToolBar* leiste, int breite, int mindestKnopf) {
  if (!leiste) return;
  // The bar's own measure, with its handle, margins and spacing and every
  // button's least width, is what its window has to give it.
  auto gesamt = [leiste, mindestKnopf] {
    if (mindestKnopf > 0)
      for (QAction* a : leiste->actions())
        if (auto* w = qobject_cast<QToolButton*>(leiste->widgetForAction(a)))
          w->setMinimumWidth(std::max(mindestKnopf, w->sizeHint().width()));
    if (QLayout* l = leiste->layout()) l->invalidate();
    return leiste->sizeHint().width();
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

void ListeNachInhalt(QAbstractItemView* liste) {
  if (!liste) return;
  int breite = 0;
  QHeaderView* kopf = nullptr;
  if (auto* b = qobject_cast<QTreeView*>(liste)) kopf = b->header();
  else if (auto* t = qobject_cast<QTableView*>(liste)) kopf = t->horizontalHeader();
  if (kopf) {
    // Each column as wide as the wider of its width so far, its title and
    // its texts. A column in stretch mode keeps its mode: the list leaves it
    // room for its title and texts. The last column stretching over the
    // rest never gets narrower than the width it was given, so that width
    // is set without the stretch.
    const bool dehntLetzte = kopf->stretchLastSection();
    kopf->setStretchLastSection(false);
    for (int i = 0; i < kopf->count(); ++i) {
      if (kopf->isSectionHidden(i)) continue;
      const int noetig = std::max(liste->sizeHintForColumn(i), kopf->isHidden() ? 0 : kopf->sectionSizeHint(i));
      if (kopf->sectionResizeMode(i) == QHeaderView::Stretch) {
        breite += noetig;
      } else {
        if (kopf->sectionResizeMode(i) == QHeaderView::Interactive || kopf->sectionResizeMode(i) == QHeaderView::Fixed)
          kopf->resizeSection(i, std::max(kopf->sectionSize(i), noetig));
        breite += kopf->sectionSize(i);
      }
    }
    kopf->setStretchLastSection(dehntLetzte);
    if (auto* t = qobject_cast<QTableView*>(liste); t && t->verticalHeader()->isVisible())
      breite += t->verticalHeader()->width();
  } else {
    breite = liste->sizeHintForColumn(0);
  }
  breite += 2 * liste->frameWidth() + liste->verticalScrollBar()->sizeHint().width();
  // Within the screen; beyond it the list scrolls.
  if (const QScreen* s = liste->screen()) breite = std::min(breite, s->availableGeometry().width() - 40);
  liste->setMinimumWidth(std::max(liste->minimumWidth(), breite));
}

}  // namespace kwxui
