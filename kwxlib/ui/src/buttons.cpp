/*
 * Draws picture buttons, runs groups of them as radio buttons or toggles, and passes the hints of
 * hovered buttons to the dialog. A press by mouse, Space, click or posted event ends in the
 * button's Druecken, which changes the state, lets the group release the others and write the
 * shared selection variable, and then queues the notice signal. A group replaces dialog
 * placeholders with its buttons or makes new ones, and addresses them by the index they got on
 * joining, which also finds their label. The flat button uses the same picture set but belongs to
 * no group.
 */
#include "kwxlib/ui/buttons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QTimerEvent>

#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/dialogbasis.h"
#include "kwxlib/ui/texte.h"

namespace {
// Ids of buttons made at run time: one counter for the process.
int g_naechsteKnopfId = 5000;
}  // namespace

// Appends the letter of the state to a common stem: "Pfeil" asks for "PfeilU", "PfeilD", "PfeilF"
// and "PfeilX". LadeBitmap upper-cases the name, so the case of the stem does not matter.
KwxKnopfBilder KwxKnopfBilder::NachName(const std::string& name) {
  return NachNamen(name + "U", name + "D", name + "F", name + "X");
}

// The order is fixed because the paint code picks by position: 0 normal, 1 pressed, 2 focused, 3
// disabled. A name without a registered picture leaves a null pixmap at its position, and painting
// then falls back to picture 0.
KwxKnopfBilder KwxKnopfBilder::NachNamen(const std::string& u, const std::string& d, const std::string& f,
                                         const std::string& x) {
  KwxKnopfBilder b;
  b.bild = {kwxui::LadeBitmap(u), kwxui::LadeBitmap(d), kwxui::LadeBitmap(f), kwxui::LadeBitmap(x)};
  return b;
}

KwxKnopfBilder KwxKnopfBilder::NachIds(int u, int d, int f, int x) {
  KwxKnopfBilder b;
  b.bild = {kwxui::LadeBitmap(u), kwxui::LadeBitmap(d), kwxui::LadeBitmap(f), kwxui::LadeBitmap(x)};
  return b;
}

// ---- CKWXBitmapButton -----------------------------------------------------

CKWXBitmapButton::CKWXBitmapButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Every other activation of a button (the toolkit's click, its Alt key,
  // a screen reader's press) ends in the toolkit's click: it presses this
  // button as the mouse does. The mouse and Space press it themselves and
  // never reach the click.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (isEnabled()) Druecken();
  });
}

void CKWXBitmapButton::SetzeBilder(const KwxKnopfBilder& bilder) {
  bilder_ = bilder;
  // Whether the caption is drawn: only a button without pictures shows it.
  setProperty("kwxBild", !bilder_.bild[0].isNull());
  // The size hint is the size of picture 0, so the layout has to ask again when the pictures
  // change.
  updateGeometry();
  update();
}

// Sets the look alone: no notice goes out, the group is not told and the selection variable stays
// as it is. Code that has already decided the state uses this instead of Druecken.
void CKWXBitmapButton::SetzeGedrueckt(bool on) {
  Gedrueckt = on;
  update();
}

// A toggle flips; a radio button goes down and stays down when pressed again. The group is called
// after the state has changed, since LoeseAndere reads Gedrueckt to store 1 or 0 for a toggle.
void CKWXBitmapButton::Druecken() {
  Gedrueckt = Umschalter ? !Gedrueckt : true;
  update();
  if (Gruppe) Gruppe->LoeseAndere(this);
  // The flag holds for a single press. It is used up here, so the next press by the user reports
  // again.
  if (KeineMeldung) {
    KeineMeldung = false;
    return;
  }
  // The signal waits for the event loop, so receivers run after the press handler has finished and
  // find the group settled. With the button as context, the call is dropped if the button is
  // destroyed first.
  QTimer::singleShot(0, this, [this] { emit Gedrueckt415(Index, this); });
}

QSize CKWXBitmapButton::sizeHint() const {
  if (!bilder_.bild[0].isNull()) return bilder_.bild[0].size();
  return QSize(32, 32);
}

void CKWXBitmapButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Disabled outranks pressed and pressed outranks focus: a focused button that is down shows
  // picture 1.
  int i = !isEnabled() ? 3 : Gedrueckt ? 1 : hasFocus() ? 2 : 0;
  const QPixmap& bild = !bilder_.bild[std::size_t(i)].isNull() ? bilder_.bild[std::size_t(i)] : bilder_.bild[0];
  if (!bild.isNull()) {
    p.drawPixmap(rect(), bild);
  } else {
    // Without pictures: a plain bevel that shows the pressed state.
    p.fillRect(rect(), Gedrueckt ? QColor(160, 160, 160) : QColor(220, 220, 220));
    p.setPen(Gedrueckt ? Qt::darkGray : Qt::white);
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(isEnabled() ? Qt::black : Qt::gray);
    p.drawText(rect(), Qt::AlignCenter, text());
  }
  if (rahmen_) {
    // The frame blinks: solid for check boxes, dotted for radio buttons.
    p.setPen(QPen(Qt::black, Umschalter ? 2 : 1, Umschalter ? Qt::SolidLine : Qt::DotLine));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
  }
}

void CKWXBitmapButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractButton::mousePressEvent(event);
    return;
  }
  // Handled here alone, so the only notice is the press notice.
  Druecken();
  setFocus(Qt::MouseFocusReason);
}

// The press has already acted, so the release just stops the event from travelling on to the
// parent.
void CKWXBitmapButton::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void CKWXBitmapButton::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Space) {
    if (!LeertasteGehalten) Druecken();  // once per key press
    LeertasteGehalten = true;
    return;
  }
  // Arrow keys walk a radio group and pass over disabled or hidden buttons. In a group of four,
  // Right on index 1 with index 2 disabled presses and focuses index 3. The walk does not wrap;
  // without a candidate the key goes to the base class.
  if (!Umschalter && Gruppe && (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right ||
                                key == Qt::Key_Down)) {
    const int schritt = (key == Qt::Key_Left || key == Qt::Key_Up) ? -1 : 1;
    for (int i = Index + schritt; i >= 0 && i < Gruppe->Anzahl(); i += schritt) {
      CKWXBitmapButton* k = Gruppe->Knopf(i);
      if (k && k->isEnabled() && !k->isHidden()) {
        k->Druecken();
        k->setFocus(Qt::TabFocusReason);
        return;
      }
    }
  }
  QAbstractButton::keyPressEvent(event);
}

// A held Space produces auto-repeat releases too. Taking those as the end of the press would make
// the button press again with each repeat.
void CKWXBitmapButton::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    LeertasteGehalten = false;
    return;
  }
  QAbstractButton::keyReleaseEvent(event);
}

void CKWXBitmapButton::focusInEvent(QFocusEvent* event) {
  QAbstractButton::focusInEvent(event);
  rahmen_ = true;
  // The check keeps a second focus-in from starting another timer, whose id would overwrite the
  // first and leave that one running.
  if (!timer_) timer_ = startTimer(500);
  update();
}

void CKWXBitmapButton::focusOutEvent(QFocusEvent* event) {
  QAbstractButton::focusOutEvent(event);
  if (timer_) killTimer(timer_);
  timer_ = 0;
  rahmen_ = false;
  update();
}

void CKWXBitmapButton::timerEvent(QTimerEvent* event) {
  // Other timers are the toolkit's (the end of an animated click).
  if (event->timerId() != timer_) return QAbstractButton::timerEvent(event);
  rahmen_ = !rahmen_;
  update();
}

namespace {

// A message posted to a button (CKWXButtonGruppe::PostAnKnopf).
class KnopfNachricht : public QEvent {
 public:
  // The number is registered on first use and kept for the process, so the poster and the receiver
  // compare the same type.
  static QEvent::Type Typ() {
    static const int typ = QEvent::registerEventType();
    return QEvent::Type(typ);
  }
  KnopfNachricht(unsigned n, std::intptr_t w, std::intptr_t l) : QEvent(Typ()), Nachricht(n), WParam(w), LParam(l) {}
  unsigned Nachricht;
  std::intptr_t WParam, LParam;
};

constexpr unsigned kKlick = 0x00F5, kZustand = 0x00F3, kFreigabe = 0x000A;

}  // namespace

// The type comparison is what makes the static_cast valid. A press request is dropped while the
// button is disabled; setting the state or enabling goes past Druecken and so sends no notice.
// Other message numbers are swallowed and count as handled.
bool CKWXBitmapButton::event(QEvent* e) {
  if (e->type() != KnopfNachricht::Typ()) return QAbstractButton::event(e);
  const auto* n = static_cast<const KnopfNachricht*>(e);
  switch (n->Nachricht) {
    case kKlick:
      if (isEnabled()) Druecken();
      break;
    case kZustand:
      SetzeGedrueckt(n->WParam != 0);
      break;
    case kFreigabe:
      setEnabled(n->WParam != 0);
      break;
    default:
      break;
  }
  return true;
}

// ---- CKWXButtonGruppe -----------------------------------------------------

CKWXButtonGruppe::~CKWXButtonGruppe() {
  // An entry may already be null, as the checks in the loops below allow for; deleting null does
  // nothing.
  for (auto& k : knoepfe_) delete k.data();
}

CKWXBitmapButton* CKWXButtonGruppe::Knopf(int index) const {
  return index >= 0 && index < Anzahl() ? knoepfe_[std::size_t(index)].data() : nullptr;
}

// The index is taken before the button is appended, so it equals the button's position. Buttons
// and labels grow together, which lets one index serve both lists. The first selection variable
// handed in becomes the group's; later ones do not replace it.
int CKWXButtonGruppe::aufnehmen(CKWXBitmapButton* knopf, bool toggle, int* auswahl) {
  knopf->Gruppe = this;
  knopf->Index = Anzahl();
  knopf->Umschalter = toggle;
  knoepfe_.emplace_back(knopf);
  labels_.emplace_back();
  if (!Auswahl && auswahl) Auswahl = auswahl;
  return knopf->Index;
}

// Puts a button in the place of the dialog's placeholder, taking over its geometry, focus policy,
// id and tab position. The placeholder's caption serves as the stem of the picture names. Returns
// false when the dialog has no control with that id.
bool CKWXButtonGruppe::NeuerKnopf(QWidget* dialog, int controlId, bool toggle, int* auswahl) {
  QWidget* platzhalter = kwxui::GetDlgItem(dialog, controlId);
  if (!platzhalter) return false;
  auto* knopf = new CKWXBitmapButton(platzhalter->parentWidget());
  knopf->setGeometry(platzhalter->geometry());
  knopf->setFocusPolicy(platzhalter->focusPolicy());
  const std::string caption = kwxui::FensterText(platzhalter);
  knopf->setText(QString::fromStdString(caption));
  knopf->SetzeBilder(KwxKnopfBilder::NachName(caption));
  kwxui::SetzeId(knopf, controlId);
  // Stacking order is child order, so the button now comes directly before the placeholder.
  // GetDlgItem, which takes the first child with the id, then finds the button although the
  // placeholder lives on until its deferred deletion.
  knopf->stackUnder(platzhalter);
  QWidget::setTabOrder(platzhalter, knopf);
  // The label that followed the placeholder follows the button.
  QLabel* label = nullptr;
  const QObjectList& geschwister = platzhalter->parentWidget()->children();
  int pos = geschwister.indexOf(platzhalter);
  if (pos >= 0 && pos + 1 < geschwister.size()) label = qobject_cast<QLabel*>(geschwister[pos + 1]);
  platzhalter->hide();
  platzhalter->deleteLater();
  int index = aufnehmen(knopf, toggle, auswahl);
  SetzeBeschriftung(index, label);
  knopf->show();
  if (!toggle && (knopf->focusPolicy() & Qt::TabFocus)) TabstopFolgtAuswahl = true;
  // The caller's own variable gives the start value, else the group's, else 0. A toggle is
  // disabled by a negative value and pressed by another nonzero one; a radio button is pressed
  // when the value is its index, so 2 presses the third button. SetzeGedrueckt keeps this silent.
  int wert = auswahl ? *auswahl : (Auswahl ? *Auswahl : 0);
  if (toggle) {
    if (wert < 0) {
      knopf->setEnabled(false);
      if (label) label->setEnabled(false);
    } else {
      knopf->SetzeGedrueckt(wert != 0);
    }
  } else if (wert == index) {
    knopf->SetzeGedrueckt(true);
  }
  return true;
}

// Makes a radio button with a fresh id from the process-wide counter. Returns its index, or -1
// without a dialog.
int CKWXButtonGruppe::ErzeugeKnopf(QWidget* dialog, const QRect& rechteck) {
  if (!dialog) return -1;
  auto* knopf = new CKWXBitmapButton(dialog);
  knopf->setGeometry(rechteck);
  kwxui::SetzeId(knopf, g_naechsteKnopfId++);
  knopf->show();
  return aufnehmen(knopf, false, nullptr);
}

int CKWXButtonGruppe::ErzeugeKnopf(QWidget* dialog, const QRect& rechteck, const KwxKnopfBilder& bilder) {
  int index = ErzeugeKnopf(dialog, rechteck);
  if (index >= 0) LadeBitmaps(index, bilder);
  return index;
}

bool CKWXButtonGruppe::LadeBitmaps(int index, const KwxKnopfBilder& bilder) {
  CKWXBitmapButton* k = Knopf(index);
  if (!k) return false;
  k->SetzeBilder(bilder);
  return true;
}

// Presses by program: the selection variable is updated as for a user's press, but no notice is
// sent. When the tab stop follows the selection, the pressed button alone keeps it and the others
// take focus by click. Returns -1 for an index without a button.
int CKWXButtonGruppe::Druecken(int index, bool mitFokus) {
  CKWXBitmapButton* k = Knopf(index);
  if (!k) return -1;
  k->KeineMeldung = true;
  k->Druecken();
  if (TabstopFolgtAuswahl)
    for (auto& b : knoepfe_)
      if (b) b->setFocusPolicy(b == k ? Qt::StrongFocus : Qt::ClickFocus);
  if (mitFokus) k->setFocus(Qt::TabFocusReason);
  return index;
}

// Returns 1 once the message is queued and 0 when there is no such button. The event queue owns
// the event and deletes it after delivery.
int CKWXButtonGruppe::PostAnKnopf(int index, unsigned nachricht, std::intptr_t wParam, std::intptr_t lParam) {
  CKWXBitmapButton* k = Knopf(index);
  if (!k) return 0;
  QCoreApplication::postEvent(k, new KnopfNachricht(nachricht, wParam, lParam));
  return 1;
}

// Releases the other buttons and stores the result: 1 or 0 for a toggle, the index for a radio
// button. With a null button it releases the whole group and leaves the variable alone.
void CKWXButtonGruppe::LoeseAndere(CKWXBitmapButton* knopf) {
  for (auto& b : knoepfe_)
    if (b && b != knopf && b->Gedrueckt) b->SetzeGedrueckt(false);
  if (!Auswahl || !knopf) return;
  if (knopf->Umschalter) *Auswahl = knopf->Gedrueckt ? 1 : 0;
  else *Auswahl = knopf->Index;
}

int CKWXButtonGruppe::GetGedrueckt() const {
  for (std::size_t i = 0; i < knoepfe_.size(); ++i)
    if (knoepfe_[i] && knoepfe_[i]->Gedrueckt) return int(i);
  return -1;
}

bool CKWXButtonGruppe::Enthaelt(const CKWXBitmapButton* knopf) const {
  for (const auto& b : knoepfe_)
    if (b == knopf) return true;
  return false;
}

void CKWXButtonGruppe::SetzeBeschriftung(int index, QLabel* label) {
  if (index < 0 || index >= Anzahl()) return;
  labels_[std::size_t(index)] = label;
  // The button's caption names its pictures; a screen reader says what the
  // button stands for, the text of its label, and the label's Alt key
  // presses it.
  if (CKWXBitmapButton* k = Knopf(index); k && label) {
    if (!label->buddy()) label->setBuddy(k);
    QString text = label->text();
    // A doubled "&" stands for a real one and is parked as \x01 while the Alt key marks are
    // removed: "&Rot && Blau" becomes "Rot & Blau".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    k->setAccessibleName(text);
  }
}

QLabel* CKWXButtonGruppe::Beschriftung(int index) const {
  return index >= 0 && index < Anzahl() ? labels_[std::size_t(index)].data() : nullptr;
}

bool CKWXButtonGruppe::Zeigen(int index, bool zeigen) {
  CKWXBitmapButton* k = Knopf(index);
  if (!k) return false;
  k->setVisible(zeigen);
  if (QLabel* l = Beschriftung(index)) l->setVisible(zeigen);
  return true;
}

// Disabling also releases the button, and for a toggle sets the selection variable to 0. Enabling
// again does not bring the earlier state back.
bool CKWXButtonGruppe::SetAktiv(int index, bool on) {
  CKWXBitmapButton* k = Knopf(index);
  if (!k) return false;
  k->setEnabled(on);
  if (QLabel* l = Beschriftung(index)) l->setEnabled(on);
  if (!on) {
    k->SetzeGedrueckt(false);
    if (k->Umschalter && Auswahl) *Auswahl = 0;
  }
  return true;
}

void CKWXButtonGruppe::SetAlleAktiv(bool on) {
  for (int i = 0; i < Anzahl(); ++i) SetAktiv(i, on);
}

// Carries the variable over to a toggle at index 0, for callers that changed it directly. A
// negative value is normalised to -1 and disables the button. Otherwise the button is pressed just
// when its state differs: with 1 in the variable and the button up it goes down, and a second call
// does nothing.
void CKWXButtonGruppe::SyncErsterKnopf() {
  CKWXBitmapButton* k = Knopf(0);
  if (!k || !k->Umschalter || !Auswahl) return;
  if (*Auswahl >= 0) {
    k->setEnabled(true);
    if (QLabel* l = Beschriftung(0)) l->setEnabled(true);
    if (k->Gedrueckt != (*Auswahl != 0)) k->Druecken();  // with its notice
  } else {
    *Auswahl = -1;
    k->SetzeGedrueckt(false);
    k->setEnabled(false);
    if (QLabel* l = Beschriftung(0)) l->setEnabled(false);
  }
}

// ---- CKWXFlatButton -------------------------------------------------------

CKWXFlatButton::CKWXFlatButton(QWidget* parent) : QAbstractButton(parent) { setAttribute(Qt::WA_Hover); }

// A state whose picture is missing falls through to the next test, down to picture 0. Being held
// down comes first, then focus or hover, then disabled.
int CKWXFlatButton::BildIndex() const {
  if (isDown() && !bilder_.bild[1].isNull()) return 1;
  if ((hasFocus() || schwebend_) && !bilder_.bild[2].isNull()) return 2;
  if (!isEnabled() && !bilder_.bild[3].isNull()) return 3;
  return 0;
}

void CKWXFlatButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPixmap& bild = bilder_.bild[std::size_t(BildIndex())];
  if (bild.isNull()) return;
  // ANDed with the background: the picture's white parts let it through.
  p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  p.drawPixmap(0, 0, bild);
}

void CKWXFlatButton::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  schwebend_ = true;
  // Remembered while the mouse enters, before a click can move the focus, so that FokusZurueck can
  // return it.
  fokusVorher_ = QApplication::focusWidget();
  update();
}

void CKWXFlatButton::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  schwebend_ = false;
  update();
}

void CKWXFlatButton::FokusZurueck() {
  if (fokusVorher_) fokusVorher_->setFocus();
  schwebend_ = false;
  update();
}

// ---- hint buttons ---------------------------------------------------------

namespace {
// Entering sends the text with code 3, leaving sends code 0 without a text. A hint id of 0, or a
// button outside a dialog, stays silent.
void zeigeHinweis(QWidget* knopf, int hinweisId, bool drin) {
  CKWXDialogBasis* d = DialogVon(knopf);
  if (!d || hinweisId == 0) return;
  if (drin) {
    std::string text = kwxui::Text(hinweisId);
    d->OnMeldung(3, &text);
  } else {
    d->OnMeldung(0, nullptr);  // the hint line shows its previous text again
  }
}
}  // namespace

bool CTibBitButton::Verbinden(int controlId, int hinweisId, QWidget*) {
  kwxui::SetzeId(this, controlId);
  HinweisId = hinweisId;
  return true;
}
void CTibBitButton::enterEvent(QEnterEvent* event) {
  zeigeHinweis(this, HinweisId, true);
  CKWXBitmapButton::enterEvent(event);
}
void CTibBitButton::leaveEvent(QEvent* event) {
  zeigeHinweis(this, HinweisId, false);
  CKWXBitmapButton::leaveEvent(event);
}

bool CTibButton::Verbinden(int controlId, int hinweisId, QWidget*) {
  kwxui::SetzeId(this, controlId);
  HinweisId = hinweisId;
  return true;
}
void CTibButton::enterEvent(QEnterEvent* event) {
  zeigeHinweis(this, HinweisId, true);
  QPushButton::enterEvent(event);
}
void CTibButton::leaveEvent(QEvent* event) {
  zeigeHinweis(this, HinweisId, false);
  QPushButton::leaveEvent(event);
}
