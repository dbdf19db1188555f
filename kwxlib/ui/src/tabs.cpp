#include "kwxlib/ui/tabs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"

namespace {
bool erreichbar(const QWidget* w) {
  return w->isVisibleTo(w->window()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}
}  // namespace

CKWXCtrlTab::CKWXCtrlTab(QWidget* parent) : QTabWidget(parent) { tabBar()->installEventFilter(this); }

QWidget* CKWXCtrlTab::ErstesFeld(QWidget* seite) {
  if (!seite) return nullptr;
  for (QWidget* w : seite->findChildren<QWidget*>())
    if (erreichbar(w) && !qobject_cast<CSteuerTabControl*>(w)) return w;
  return nullptr;
}

QWidget* CKWXCtrlTab::LetztesFeld(QWidget* seite) {
  if (!seite) return nullptr;
  QWidget* letztes = nullptr;
  for (QWidget* w : seite->findChildren<QWidget*>())
    if (erreichbar(w) && !qobject_cast<CSteuerTabControl*>(w)) letztes = w;
  return letztes;
}

// The tab bar is the control's focus proxy, so its focus and clicks are
// watched here.
bool CKWXCtrlTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tabBar()) {
    if (event->type() == QEvent::MouseButtonPress) geklickt_ = true;
    if (event->type() == QEvent::FocusIn) {
      const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
      QTimer::singleShot(0, this, [this, grund] { fokusHinein(grund); });
    }
  }
  return QTabWidget::eventFilter(watched, event);
}

void CKWXCtrlTab::fokusHinein(Qt::FocusReason grund) {
  QWidget* seite = currentWidget();
  const bool vorwaerts = grund != Qt::BacktabFocusReason;
  if (seite) {
    QWidget* ziel = (vorwaerts || geklickt_) ? ErstesFeld(seite) : LetztesFeld(seite);
    if (ziel) ziel->setFocus(grund);
  }
  geklickt_ = false;
}

CSteuerTabControl::CSteuerTabControl(QWidget* seite) : QLineEdit(seite) {
  setFixedSize(0, 0);
  setFocusPolicy(Qt::TabFocus);
}

void CSteuerTabControl::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  QWidget* seite = parentWidget();
  if (!seite) return;
  const QList<QWidget*> kinder = seite->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  std::vector<QWidget*> felder;
  for (QWidget* w : kinder)
    if (w != this && erreichbar(w)) felder.push_back(w);
  if (felder.empty()) return;
  QWidget* erstes = felder.front();
  QWidget* vorher = kwxui::VorherigerFokus();
  if (!vorher || vorher == seite) {
    erstes->setFocus();
    return;
  }
  if (vorher->parentWidget() != seite) {
    if (kinder.value(0) == this) {
      erstes->setFocus();
      return;
    }
    QWidget* eltern = vorher->parentWidget();
    if (!eltern || eltern->parentWidget() != seite) return;
    vorher = eltern;
  }
  auto melde = [this](bool zurueck) {
    QTimer::singleShot(0, this, [this, zurueck] {
      if (zurueck) emit VorigeSeite(this);
      else emit NaechsteSeite(this);
    });
  };
  if (felder.size() > 1) {
    const bool zurueck = vorher == erstes;
    if (Seitenwechsel == 0) focusNextPrevChild(!zurueck);
    else melde(zurueck);
    return;
  }
  // One field only: the keys decide the direction.
  const bool zurueck = event->reason() == Qt::BacktabFocusReason ||
                       (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
  melde(zurueck);
}

CSpinFenster::CSpinFenster(QWidget* parent, const QRect& rechteck, int controlId) : QWidget(parent) {
  setGeometry(rechteck);
  kwxui::SetzeId(this, controlId);
  auto* hoch = new QToolButton(this);
  auto* runter = new QToolButton(this);
  hoch->setArrowType(Qt::UpArrow);
  runter->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {hoch, runter}) {
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  connect(hoch, &QToolButton::clicked, this, [this] { emit Schritt(0); });
  connect(runter, &QToolButton::clicked, this, [this] { emit Schritt(1); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(hoch);
  layout->addWidget(runter);
}

void CSpinFenster::Verbinde(CParsedEdit* edit) {
  connect(this, &CSpinFenster::Schritt, edit, [edit](int richtung) { edit->Blaettern(richtung); });
}

CDcMassstab::CDcMassstab(QPainter& painter) : Logisch(0, 0, 100, 75), painter_(painter), gespeichert_(true) {
  painter_.save();
}

CDcMassstab::CDcMassstab(CDcMassstab& andere) : Logisch(0, 0, 100, 75), painter_(andere.painter_), gespeichert_(false) {}

CDcMassstab::~CDcMassstab() {
  if (gespeichert_) painter_.restore();
}

void CDcMassstab::Verkleinern(int n, bool extraPixel) {
  Logisch.adjust(n, n, -n - (extraPixel ? 1 : 0), -n - (extraPixel ? 1 : 0));
}

void CDcMassstab::Abbilden(int x1, int y1, int x2, int y2) {
  painter_.setWindow(x1, y1, x2 - x1, y2 - y1);
}
