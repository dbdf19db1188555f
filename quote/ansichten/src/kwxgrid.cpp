#include "quote/ansichten/kwxgrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>

#include <algorithm>
#include <vector>
#include <cstdlib>

#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/controlid.h"

namespace {
// Guard fields of the row dialogs: never painted.
bool IstWaechter(int id) { return id == 4711 || id == 4712 || id == 4713; }

QRect ScreenGeometrie() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry() : QRect(0, 0, 1024, 768);
}
}  // namespace

// ---------------------------------------------------------------- row editor

CDlgListBox::CDlgListBox(int templateId, CKWXBase* objekt) : CKWXDialog(templateId, nullptr, objekt, Statusleiste) {
  setWindowFlags(Qt::Widget);
  setAutoFillBackground(true);
}

bool CDlgListBox::OhnePreis(void*) const { return false; }

void CDlgListBox::Abmelden() {
  AlleWerteAbmelden();
  Objekt = nullptr;
  WerteAustauschen(false);
}

void CDlgListBox::SetGrid(CKWXGrid* grid) {
  grid_ = grid;
  if (!eingerichtet_) Einrichtung();
}

void CDlgListBox::Einrichtung() {
  eingerichtet_ = true;
  // Hints go to the main window's status bar.
  Einrichten();
  if (Marker) {
    // 15 dialog units: a quarter of the average character width each.
    markerBreite_ = QFontMetrics(font()).averageCharWidth() * 15 / 4;
    const QSize alt = size();
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->move(w->x() + markerBreite_, w->y());
    setFixedSize(alt.width() + markerBreite_, alt.height());
    // The mark of the current row, white on red: only shown, so neither the
    // keyboard nor a screen reader meets it as something to press.
    auto* marker = new QLabel(QStringLiteral("-->"), this);
    marker->setGeometry(0, 0, markerBreite_, alt.height());
    marker->setAlignment(Qt::AlignCenter);
    marker->setFocusPolicy(Qt::NoFocus);
    marker->setAutoFillBackground(true);
    marker->setStyleSheet(QStringLiteral("QLabel { background: rgb(255,0,0); color: white; }"));
    marker->setAccessibleName(QStringLiteral("aktuelle Zeile"));
    kwxui::SetzeId(marker, ID_MARKER);
    marker->show();
  }
  // The sentinels sit at the end of the tab order; focus reaching one of
  // them turns into a row move.
  auto waechter = [this](int id) {
    auto* e = new QLineEdit(this);
    e->setFixedSize(0, 0);
    e->setFocusPolicy(Qt::TabFocus);
    kwxui::SetzeId(e, id);
    e->show();
    return e;
  };
  naechste_ = waechter(ID_NAECHSTE);
  vorige_ = waechter(ID_VORIGE);
}

void CDlgListBox::Skalieren(double fx, double fy) {
  QFont f = font();
  if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * fy);
  setFont(f);
  for (QWidget* c : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QRect r = c->geometry();
    const QRect neu(int(r.left() * fx), int(r.top() * fy), int(r.width() * fx), int(r.height() * fy));
    if (c->minimumSize() == c->maximumSize()) c->setFixedSize(neu.size());  // the sentinels keep no size
    c->setGeometry(neu);
    c->setFont(f);
    c->update();
  }
  markerBreite_ = int(markerBreite_ * fx);
  setFixedSize(int(width() * fx), int(height() * fy));
  if (grid_) grid_->DialogGroesseGeaendert();
}

namespace {
bool IstFeld(const QWidget* w, const QWidget* dialog) {
  return (w->focusPolicy() & Qt::TabFocus) && !IstWaechter(kwxui::GetId(w)) && w->isEnabled() &&
         w->isVisibleTo(dialog) && !(qobject_cast<const QLineEdit*>(w) && w->width() == 0);
}
}  // namespace

QWidget* CDlgListBox::ErstesFeld() const {
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (IstFeld(w, this)) return w;
  return nullptr;
}

QWidget* CDlgListBox::LetztesFeld() const {
  QWidget* letztes = nullptr;
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (IstFeld(w, this)) letztes = w;
  return letztes;
}

void CDlgListBox::childEvent(QChildEvent* event) {
  if (event->added())
    if (auto* w = qobject_cast<QWidget*>(event->child())) w->installEventFilter(this);
  CKWXDialog::childEvent(event);
}

void CDlgListBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  CKWXDialog::keyPressEvent(event);
}

void CDlgListBox::wheelEvent(QWheelEvent* event) {
  if (grid_) grid_->Rad(event->angleDelta().y());
  event->accept();
}

bool CDlgListBox::ZeilenSchritt(int schritt) {
  if (!grid_) return false;
  // A value typed into a field that keeps the focus across the rows (it
  // never loses it) counts before the row changes, as leaving it would.
  MeldeGeaenderteWerte();
  // A field that holds no number keeps its row (and its text).
  if (!WerteAustauschen(true)) return false;
  if (schritt == 1) grid_->NaechsteZeile();
  if (schritt == 2) grid_->VorigeZeile();
  if (schritt == 3) grid_->SeiteAb();
  if (schritt == 4) grid_->SeiteAuf();
  QWidget* feld = (schritt == 2 || schritt == 4) ? LetztesFeld() : ErstesFeld();
  if (feld) feld->setFocus(Qt::TabFocusReason);
  if (grid_->ZeileGeaendert) grid_->ZeileGeaendert(grid_->GetAktZeile());
  return true;
}

bool CDlgListBox::AmEnde(bool vor) const {
  return vor ? grid_->GetAktZeile() + 1 >= grid_->GetZeilenAnzahl() : grid_->GetAktZeile() <= 0;
}

bool CDlgListBox::VerlasseGrid(bool vor) {
  // What was typed into the row counts before the focus goes, as a row
  // move would take it; a field that holds no number keeps the focus.
  MeldeGeaenderteWerte();
  if (!WerteAustauschen(true)) return false;
  kwxui::VerlasseBereich(grid_, vor);
  return true;
}

bool CDlgListBox::FeldSchritt(QWidget* von, bool vor) {
  std::vector<QWidget*> felder;
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (IstFeld(w, this)) felder.push_back(w);
  const auto it = std::find(felder.begin(), felder.end(), von);
  if (it == felder.end()) return false;
  if (vor && it + 1 != felder.end()) {
    (*(it + 1))->setFocus(Qt::TabFocusReason);
    return true;
  }
  if (!vor && it != felder.begin()) {
    (*(it - 1))->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  return false;
}

bool CDlgListBox::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (event->type() == QEvent::FocusIn && grid_ && w && (w == naechste_ || w == vorige_)) {
    const bool vor = w == naechste_;
    QWidget* alt = kwxui::VorherigerFokus();
    if (!alt || !isAncestorOf(alt)) {
      // Tab from the controls around the grid ends on a sentinel: it enters
      // the current row, it does not move it.
      if (QWidget* f = vor ? ErstesFeld() : LetztesFeld()) f->setFocus(vor ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    } else if (AmEnde(vor)) {
      VerlasseGrid(vor);
    } else {
      ZeilenSchritt(vor ? 1 : 2);
    }
    return false;
  }
  if (event->type() == QEvent::KeyPress && grid_) {
    auto* k = static_cast<QKeyEvent*>(event);
    // A dropped-down list keeps its own arrow keys.
    auto* combo = qobject_cast<QComboBox*>(watched);
    const bool offen = combo && combo->view() && combo->view()->isVisible();
    const bool umschalt = k->modifiers() & Qt::ShiftModifier;
    int schritt = 0;
    switch (k->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab: {
        const bool vor = k->key() == Qt::Key_Tab && !umschalt;
        // Within the row the fields follow each other; past its ends the
        // row changes.
        if (w && FeldSchritt(w, vor)) return true;
        // Past the last row (before the first) Tab leaves the grid for the
        // controls around it, so that the keyboard can get out of it.
        if (AmEnde(vor)) {
          VerlasseGrid(vor);
          return true;
        }
        schritt = vor ? 1 : 2;
        break;
      }
      case Qt::Key_Down: schritt = (offen || !PfeileWechselnZeile) ? 0 : 1; break;
      case Qt::Key_Up: schritt = (offen || !PfeileWechselnZeile) ? 0 : 2; break;
      case Qt::Key_PageDown: schritt = 3; break;
      case Qt::Key_PageUp: schritt = 4; break;
      default: break;
    }
    if (schritt) {
      ZeilenSchritt(schritt);
      return true;
    }
  }
  return CKWXDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- grid

CKWXGrid::CKWXGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAutoFillBackground(true);
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Window, Qt::white);
  viewport()->setPalette(pal);
}

CKWXGrid::~CKWXGrid() {
  if (dialog_) dialog_->Abbau = true;
  zeilen_.clear();
}

CKWXGrid* CKWXGrid::CreateAtControl(int controlId, QWidget* parent) {
  QWidget* platzhalter = kwxui::GetDlgItem(parent, controlId);
  if (!platzhalter) return nullptr;
  QWidget* eltern = platzhalter->parentWidget();
  auto* grid = new CKWXGrid(eltern);
  grid->setGeometry(platzhalter->geometry());
  kwxui::SetzeId(grid, controlId);
  grid->stackUnder(platzhalter);
  delete platzhalter;
  grid->show();
  return grid;
}

void CKWXGrid::SetListDlg(CDlgListBox* dialog, int sichtbar) {
  dialog_.reset(dialog);
  sichtbar_ = sichtbar;
  if (dialog) {
    dialog->setParent(viewport());
    dialog->setWindowFlags(Qt::Widget);
    dialog->SetGrid(this);
    dialog->hide();
  }
  BereichAnpassen();
}

int CKWXGrid::AddZeileMit(void* zeile, std::function<int(int, std::string&)> wert) {
  zeilen_.push_back({zeile, std::move(wert)});
  BereichAnpassen();
  return int(zeilen_.size()) - 1;
}

void CKWXGrid::AllesLeeren() {
  aktuell_ = -1;
  zeilen_.clear();
  if (dialog_) dialog_->Leeren();
  BereichAnpassen();
  viewport()->update();
}

void* CKWXGrid::Zeile(int index) const {
  return index >= 0 && index < int(zeilen_.size()) ? zeilen_[std::size_t(index)].objekt : nullptr;
}

int CKWXGrid::SetAktZeile(int index) {
  const int alt = aktuell_;
  aktuell_ = index;
  viewport()->update();
  if (index <= alt) ZeileObenZeigen();
  else ZeileUntenZeigen();
  LegeDialogAuf();
  return index;
}

bool CKWXGrid::WerteAustauschen(bool speichern) { return dialog_ ? dialog_->WerteAustauschen(speichern) : false; }

int CKWXGrid::Zeilenhoehe() const {
  if (!dialog_) return 0;
  return std::max(1, dialog_->height());
}

int CKWXGrid::Scrollposition() const { return verticalScrollBar()->value(); }
int CKWXGrid::Scrollmaximum() const { return verticalScrollBar()->maximum(); }

void CKWXGrid::SetzeScroll(int pos) {
  verticalScrollBar()->setValue(pos);
  LegeDialogAuf();
  viewport()->update();
}

void CKWXGrid::HoeheAnpassen() {
  if (!dialog_) return;
  const int h = Zeilenhoehe();
  const int rahmen = frameWidth();
  const int n = std::min(sichtbar_, GetZeilenAnzahl());
  int breite = width();
  // The first sizing also widens the window by its frame, so that the row
  // dialog fits inside it beside the scroll bar.
  if (ersteGroesse_) {
    breite = std::max(breite, dialog_->width() + verticalScrollBar()->sizeHint().width() + 2 * rahmen);
    ersteGroesse_ = false;
  }
  resize(breite, h * n + 2 * rahmen);
  if (sichtbar_ > GetZeilenAnzahl() && parentWidget()) parentWidget()->update();
}

void CKWXGrid::DialogGroesseGeaendert() {
  ersteGroesse_ = true;
  BereichAnpassen();
  viewport()->update();
}

void CKWXGrid::BereichAnpassen() {
  HoeheAnpassen();
  const int h = Zeilenhoehe();
  const int client = height() - 2 * frameWidth();
  verticalScrollBar()->setRange(0, std::max(0, h * GetZeilenAnzahl() - client));
  verticalScrollBar()->setSingleStep(std::max(1, h));
  verticalScrollBar()->setPageStep(std::max(1, h * sichtbar_));
  LegeDialogAuf();
}

int CKWXGrid::ZeileUntenZeigen() {
  const int h = Zeilenhoehe();
  const int client = viewport()->height();
  const int ziel = std::max(0, (aktuell_ + 1) * h - client);
  if (ziel >= Scrollposition()) SetzeScroll(ziel);
  return ziel;
}

int CKWXGrid::ZeileObenZeigen() {
  const int h = Zeilenhoehe();
  const int client = viewport()->height();
  const int ziel = (aktuell_ - sichtbar_) * h + client;
  if (ziel < Scrollposition() + h) SetzeScroll(ziel);
  return ziel;
}

int CKWXGrid::NaechsteZeile() {
  if (aktuell_ + 1 < GetZeilenAnzahl()) {
    ++aktuell_;
    viewport()->update();
    ZeileUntenZeigen();
    ZeileUntenZeigen();
    LegeDialogAuf();
    if (dialog_) dialog_->setFocus();
  }
  letzterSchritt_ = false;
  return 1;
}

int CKWXGrid::VorigeZeile() {
  if (aktuell_ - 1 >= 0) {
    --aktuell_;
    viewport()->update();
    ZeileObenZeigen();
    ZeileObenZeigen();
    LegeDialogAuf();
  }
  if (dialog_) dialog_->setFocus();
  letzterSchritt_ = true;
  return 1;
}

int CKWXGrid::SeiteAb() {
  const int neu = std::min(aktuell_ + sichtbar_, GetZeilenAnzahl() - 1);
  if (neu < 0) return 1;
  aktuell_ = neu;
  viewport()->update();
  ZeileUntenZeigen();
  ZeileUntenZeigen();
  LegeDialogAuf();
  if (dialog_) dialog_->setFocus();
  return 1;
}

int CKWXGrid::SeiteAuf() {
  if (GetZeilenAnzahl() == 0) return 1;
  aktuell_ = std::max(0, aktuell_ - sichtbar_);
  viewport()->update();
  ZeileObenZeigen();
  ZeileObenZeigen();
  LegeDialogAuf();
  if (dialog_) dialog_->setFocus();
  return 1;
}

QColor CKWXGrid::Hintergrund(int zeile) const {
  if (zeile == aktuell_) return aktuelleFarbe_;
  return zeile % 2 == 0 ? gerade_ : ungerade_;
}

bool CKWXGrid::RechtsBuendig(int id) {
  static constexpr int ids[] = {1005, 1006, 1010, 1011, 1021, 1023, 1024, 1025, 1026, 1032, 1092, 1302, 1310};
  return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

int CKWXGrid::ZeileBei(int y) const {
  const int h = Zeilenhoehe();
  if (h <= 0 || y + Scrollposition() < 0) return -1;
  const int zeile = (y + Scrollposition()) / h;
  return zeile < GetZeilenAnzahl() ? zeile : -1;
}

void CKWXGrid::LegeDialogAuf() {
  if (!dialog_) return;
  if (aktuell_ < 0 || aktuell_ >= GetZeilenAnzahl()) {
    dialog_->hide();
    return;
  }
  const int y = aktuell_ * Zeilenhoehe() - Scrollposition();
  dialog_->move(0, y);
  dialog_->BindeZeile(zeilen_[std::size_t(aktuell_)].objekt);
  dialog_->show();
}

void CKWXGrid::MeldeZeile() {
  if (ZeileGeaendert) ZeileGeaendert(aktuell_);
}

QFont CKWXGrid::Zellenschrift() const {
  QFont schrift = dialog_ ? dialog_->font() : font();
  const QRect screen = ScreenGeometrie();
  if (screen.height() != 768 && schrift.pixelSize() > 0)
    schrift.setPixelSize(std::max(1, int(screen.height() / 768.0 / 1.1 * schrift.pixelSize())));
  return schrift;
}

std::vector<CKWXGrid::Zelle> CKWXGrid::ZellenDerZeile(int r) const {
  std::vector<Zelle> aus;
  if (!dialog_ || r < 0 || r >= GetZeilenAnzahl()) return aus;
  const int y = r * Zeilenhoehe() - Scrollposition();
  const QList<QWidget*> zellen = dialog_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  const Eintrag& e = zeilen_[std::size_t(r)];
  // The price cell of a row without a price is marked, unless the row is
  // blank (no text in any of its text cells).
  bool inhalt = false;
  for (QWidget* c : zellen) {
    const int id = kwxui::GetId(c);
    std::string text;
    const bool textzelle = (qobject_cast<QLabel*>(c) || qobject_cast<QLineEdit*>(c)) && c->isVisibleTo(dialog_.get());
    if (textzelle && !IstWaechter(id) && !RechtsBuendig(id) && e.wert && e.wert(id, text))
      inhalt = inhalt || !text.empty();
  }
  const bool ohnePreis = inhalt && dialog_->OhnePreis(e.objekt);
  for (QWidget* c : zellen) {
    const int id = kwxui::GetId(c);
    if (IstWaechter(id) || !c->isVisibleTo(dialog_.get())) continue;
    Zelle z;
    z.rahmen = c->geometry().translated(0, y);
    z.ohnePreis = ohnePreis && id == 1011;
    std::string text;
    if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QLabel*>(c) ||
        qobject_cast<QTextEdit*>(c)) {
      if (e.wert) e.wert(id, text);
      z.text = QString::fromStdString(text);
      z.innen = z.rahmen.adjusted(2, 2, -2, 0);
      z.ausrichtung = (RechtsBuendig(id) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
    } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
      // A switch cell: the button's caption in red while the row's value
      // for it is a non-zero number.
      if (e.wert) e.wert(id, text);
      if (std::atoi(text.c_str()) != 0) {
        z.text = b->text().remove('&');
        z.schalter = true;
        z.innen = z.rahmen.adjusted(2, 0, -5, 0);
        z.ausrichtung = Qt::AlignRight | Qt::AlignVCenter;
      }
    }
    aus.push_back(z);
  }
  return aus;
}

std::vector<kwxui::GemalteZelle> CKWXGrid::SichtbareZellen() const {
  std::vector<kwxui::GemalteZelle> aus;
  if (!dialog_) return aus;
  const QFont schrift = Zellenschrift();
  const int h = Zeilenhoehe();
  for (int r = 0; r < GetZeilenAnzahl(); ++r) {
    const int y = r * h - Scrollposition();
    if (y + h < 0 || y > viewport()->height()) continue;
    for (const Zelle& z : ZellenDerZeile(r))
      if (!z.text.isEmpty()) aus.push_back({z.innen.translated(viewport()->pos()), z.text, schrift});
  }
  return aus;
}

void CKWXGrid::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  if (!dialog_) return;
  p.setFont(Zellenschrift());
  if (aktuell_ < 0) dialog_->hide();
  const int h = Zeilenhoehe();
  for (int r = 0; r < GetZeilenAnzahl(); ++r) {
    const int y = r * h - Scrollposition();
    if (y + h < 0 || y > viewport()->height()) continue;
    if (r == aktuell_) continue;  // the live dialog lies there
    const QColor hg = Hintergrund(r);
    p.fillRect(QRect(0, y, dialog_->width(), h), hg);
    for (const Zelle& z : ZellenDerZeile(r)) {
      p.setPen(QColor(128, 128, 128));
      p.setBrush(z.ohnePreis ? ohnePreis_ : hg);
      p.drawRect(z.rahmen.adjusted(0, 0, -1, -1));
      if (z.text.isEmpty()) continue;
      p.setPen(z.schalter ? Qt::red : Qt::black);
      p.drawText(z.innen, z.ausrichtung, z.text);
    }
  }
  if (GetZeilenAnzahl() == 0 && parentWidget() && parentWidget() != window()) {
    // Nothing to show: the row dialog's owner hides the grid's frame.
    dialog_->hide();
  }
}

void CKWXGrid::mousePressEvent(QMouseEvent* event) {
  if (!dialog_) return;
  if (!dialog_->WerteAustauschen(true)) return;  // a field holds no number: the row stays
  const int p = Scrollposition();
  const int h = Zeilenhoehe();
  const int zeile = ZeileBei(int(event->position().y()));
  // A click below the last row chooses nothing (the row would not exist).
  if (zeile < 0) {
    setFocus();
    return;
  }
  SetAktZeile(zeile);
  if (zeile * h < viewport()->height()) SetzeScroll(p - p % h);
  else SetzeScroll(p + p % h);
  viewport()->update();
  MeldeZeile();
  dialog_->setFocus();
}

void CKWXGrid::wheelEvent(QWheelEvent* event) {
  Rad(event->angleDelta().y());
  event->accept();
}

void CKWXGrid::Rad(int delta) {
  if (delta == 0) return;
  const int n = QApplication::wheelScrollLines();
  const int h = Zeilenhoehe();
  if (n >= 0) {
    for (int i = 0; i < n; ++i) SetzeScroll(Scrollposition() + (delta > 0 ? -h : h));
  } else {
    SetzeScroll(Scrollposition() + (delta > 0 ? -1 : 1) * sichtbar_ * h);
  }
}

void CKWXGrid::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  if (dialog_ && dialog_->isVisible())
    if (QWidget* f = dialog_->ErstesFeld()) f->setFocus();
}

void CKWXGrid::scrollContentsBy(int, int) {
  LegeDialogAuf();
  viewport()->update();
}

void CKWXGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (dialog_) {
    const int h = Zeilenhoehe();
    verticalScrollBar()->setRange(0, std::max(0, h * GetZeilenAnzahl() - viewport()->height()));
  }
}
