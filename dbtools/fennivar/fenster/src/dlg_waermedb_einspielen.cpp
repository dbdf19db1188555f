/*
 * Shows a table installation in a modal dialog and lets the user start and cancel it. Construction
 * writes the settings mark and builds the controls, Einrichten then has to find the tables, and
 * the first showing starts an automatic run. A run keeps OnDurchfuehren busy until it ends;
 * meanwhile the installation reports through Protokoll, Fortschritt and Knopftext. Fortschritt
 * also handles waiting input, so a second press arrives as a nested OnDurchfuehren. The outcome
 * kept in letzter_ becomes the exit status in LaufMitDialog, which LaufMitLieferungsWahl repeats
 * while the chosen folder lacks a delivered table.
 */
#include "dbtools/fennivar/fenster/dlg_waermedb_einspielen.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>

#include "kwxlib/core/messages.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/controlid.h"

namespace zv::fennivar {

namespace {

const QColor kRot(255, 0, 0);
const QColor kBlau(0, 0, 255);
const QColor kDunkelblau(0, 0, 128);

// Labels and group titles draw with WindowText, lists with Text and buttons with ButtonText;
// setting all three lets one helper serve each kind of control.
void Textfarbe(QWidget* w, const QColor& farbe) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, farbe);
  p.setColor(QPalette::Text, farbe);
  p.setColor(QPalette::ButtonText, farbe);
  w->setPalette(p);
}

// A group box whose title (and only its title) has the colour.
QGroupBox* Gruppe(const QString& titel, int id, const QColor& farbe, QWidget* eltern) {
  auto* g = new QGroupBox(titel, eltern);
  kwxui::SetzeId(g, id);
  // Children inherit this palette, so a control in the group that needs another colour must get
  // its own Textfarbe call, as the black folder label does.
  Textfarbe(g, farbe);
  return g;
}

}  // namespace

// The fixed size counts a dialog unit as 1.5 pixels across and 1.625 down: 150 × 1.5 = 225, and 14
// × 1.625 = 22.75, rounded to 23.
CFortschrittsBalken::CFortschrittsBalken(QWidget* eltern) : QFrame(eltern) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  // 150 by 14 dialog units.
  setFixedSize(225, 23);
}

void CFortschrittsBalken::Setze(long anzahl, long gesamt) {
  anzahl_ = anzahl;
  gesamt_ = gesamt;
  // Paints at once; update() would only queue the painting until events are next handled, which
  // during a run is the next Fortschritt.
  repaint();
}

void CFortschrittsBalken::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  QPainter p(this);
  const QRect innen = contentsRect();
  // The limit keeps the fill inside the frame should the count run past the total.
  const int breite = std::min(innen.width(), FortschrittBreite(innen.width(), anzahl_, gesamt_));
  if (breite > 0) p.fillRect(QRect(innen.left(), innen.top(), breite, innen.height()), kDunkelblau);
}

CDlgWaermeDBEinspielen::CDlgWaermeDBEinspielen(const Auftrag& auftrag, QWidget* eltern) : QDialog(eltern) {
  // F1: the help of dialog 102.
  kwxui::RichteHilfeTasteEin();
  kwxui::SetzeHilfeKontext(this, 0x20000 + 102);
  // The mark for the calculation program comes first, whatever follows.
  const bool markeFehlt = !auftrag.iniDatei.empty() && !MarkiereNeueWdb(auftrag);
  // The installation keeps a reference to this dialog, whose controls do not exist yet, so no step
  // may run before the constructor is through.
  einspielung_ = std::make_unique<CWaermeDBEinspielung>(auftrag, *this);

  kwxui::SetzeId(this, 102);
  setWindowTitle(auftrag.nurIndex ? "Wärmeerzeugerdatenbank: Index aufbauen" : "Neue Wärmeerzeugerdaten");
  // Light grey with black text, as the program's dialogs have always been.
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  setAutoFillBackground(true);

  auto* haupt = new QVBoxLayout(this);

  auto* protokollGruppe = Gruppe("Protokoll", 1005, kRot, this);
  auto* pl = new QVBoxLayout(protokollGruppe);
  protokoll_ = new QListWidget(protokollGruppe);
  kwxui::SetzeId(protokoll_, 1000);
  Textfarbe(protokoll_, kRot);
  protokoll_->setMinimumHeight(110);
  pl->addWidget(protokoll_);
  haupt->addWidget(protokollGruppe, 1);

  auto* ordnerGruppe = Gruppe("Wärmeerzeugerdaten in", 1006, kBlau, this);
  auto* ol = new QVBoxLayout(ordnerGruppe);
  verzeichnis_ = new QLabel(QString::fromStdString(einspielung_->VerzeichnisText()), ordnerGruppe);
  kwxui::SetzeId(verzeichnis_, 1001);
  Textfarbe(verzeichnis_, Qt::black);
  verzeichnis_->setWordWrap(true);
  ol->addWidget(verzeichnis_);
  haupt->addWidget(ordnerGruppe);

  auto* laufGruppe = Gruppe("Wärmeerzeugerdaten einspielen", 1007, kBlau, this);
  auto* ll = new QHBoxLayout(laufGruppe);
  durchfuehren_ = new QPushButton("Durchführen", laufGruppe);
  kwxui::SetzeId(durchfuehren_, 1003);
  // Otherwise Enter would press this button while it has the focus; now Enter goes to the default
  // button "Beenden".
  durchfuehren_->setAutoDefault(false);
  Textfarbe(durchfuehren_, Qt::black);
  ll->addWidget(durchfuehren_);
  ll->addStretch(1);
  auto* balkenSpalte = new QVBoxLayout;
  balken_ = new CFortschrittsBalken(laufGruppe);
  kwxui::SetzeId(balken_, 1008);
  prozent_ = new QLabel(laufGruppe);
  kwxui::SetzeId(prozent_, 1009);
  prozent_->setAlignment(Qt::AlignCenter);
  Textfarbe(prozent_, kDunkelblau);
  balkenSpalte->addWidget(balken_);
  balkenSpalte->addWidget(prozent_);
  ll->addLayout(balkenSpalte);
  haupt->addWidget(laufGruppe);

  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch(1);
  beenden_ = new QPushButton("Beenden", this);
  kwxui::SetzeId(beenden_, kwxui::IDOK);
  beenden_->setDefault(true);
  Textfarbe(beenden_, Qt::black);
  knoepfe->addWidget(beenden_);
  haupt->addLayout(knoepfe);

  // Every control in the normal weight of the dialog's font.
  QFont schrift = font();
  schrift.setBold(false);
  schrift.setWeight(QFont::Normal);
  setFont(schrift);
  // Reaches nested controls too, but only those that already exist, so controls must be created
  // above this loop.
  for (QWidget* w : findChildren<QWidget*>()) w->setFont(schrift);

  // The failure is known before the controls are built, but can be logged only now that protokoll_
  // exists.
  if (markeFehlt) Protokoll("In die Einstellungsdatei " + auftrag.iniDatei + " kann nicht geschrieben werden.");

  // 297 by 167 dialog units.
  resize(446, 330);

  connect(durchfuehren_, &QPushButton::clicked, this, [this] { OnDurchfuehren(); });
  connect(beenden_, &QPushButton::clicked, this, [this] { OnBeenden(); });
}

CDlgWaermeDBEinspielen::~CDlgWaermeDBEinspielen() = default;

bool CDlgWaermeDBEinspielen::Einrichten() {
  const std::string fehlt = einspielung_->FehlendeDatei();
  if (!fehlt.empty()) {
    kwx::messages().messageBox(einspielung_->FehlendeDateiText(fehlt), "Fennivar", kwx::Buttons::Ok,
                               kwx::Icon::Error);
    return false;
  }
  if (einspielung_->GetAuftrag().automatik) beenden_->hide();
  return true;
}

// Closing the dialog without a run gives 0, because letzter_ starts as Erfolg; after several runs
// the last one decides. lieferungFehlt is written only when the set-up fails, so the caller must
// initialise it.
int LaufMitDialog(const Auftrag& auftrag, bool* lieferungFehlt) {
  CDlgWaermeDBEinspielen dlg(auftrag);
  if (!dlg.Einrichten()) {
    if (lieferungFehlt) *lieferungFehlt = dlg.Einspielung().FehltInDerLieferung();
    return 1;
  }
  dlg.exec();
  return dlg.LetzterAusgang() == CWaermeDBEinspielung::Ausgang::Erfolg ? 0 : 1;
}

int LaufMitLieferungsWahl() {
  // Where the folder dialog opens: the user's home (a delivery comes on a
  // stick or as a download), later the folder chosen last.
  const char* home = std::getenv("HOME");
  std::string start = home ? home : "/";
  for (;;) {
    const auto lieferung =
        kwx::messages().chooseFolder("Ordner der gelieferten Wärmeerzeugerdatenbank wählen", start);
    if (!lieferung) return 0;  // nothing chosen, nothing installed
    // The message said what is missing: a folder without the delivery is
    // chosen again; without the calculation program's database there is
    // nothing to install into.
    bool lieferungFehlt = false;
    const int status = LaufMitDialog(AuftragFuerLieferung(*lieferung), &lieferungFehlt);
    // Another folder helps only when the delivery was missing; a finished dialog or a missing
    // installed table ends the loop with its status.
    if (!lieferungFehlt) return status;
    start = *lieferung;
  }
}

void CDlgWaermeDBEinspielen::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A window can be shown more than once; the flag keeps a later showing from starting the
  // automatic run again.
  if (ersteAnzeige_) {
    ersteAnzeige_ = false;
    // The automatic run starts once the dialog is on the screen.
    if (einspielung_->GetAuftrag().automatik) QTimer::singleShot(0, this, [this] { OnDurchfuehren(); });
  }
}

void CDlgWaermeDBEinspielen::OnDurchfuehren() {
  // Must be read before Durchfuehren, which changes it. Only a call that starts a run counts in
  // imLauf_.
  const bool cancel = einspielung_->Laeuft();
  if (!cancel) ++imLauf_;
  const auto ausgang = einspielung_->Durchfuehren();
  // The cancelled run is still on the stack below this call; it records the outcome and lowers
  // imLauf_ itself once its step has stopped.
  if (cancel) {
    // In automatic mode the cancel also ends the program.
    if (einspielung_->GetAuftrag().automatik) QTimer::singleShot(0, this, [this] { OnBeenden(); });
    return;
  }
  --imLauf_;
  letzter_ = ausgang;
  if (ausgang != CWaermeDBEinspielung::Ausgang::Erfolg) return;  // the dialog stays open
  if (einspielung_->GetAuftrag().automatik)
    accept();
  else
    kwx::messages().messageBox(einspielung_->EndText(), "Fennivar", kwx::Buttons::Ok, kwx::Icon::Information);
}

void CDlgWaermeDBEinspielen::OnBeenden() {
  // Laeuft() stays true after a run that ended by itself, so the first press then only resets the
  // run button and the second closes the dialog.
  if (einspielung_->Laeuft()) {
    OnDurchfuehren();
    return;
  }
  accept();
}

void CDlgWaermeDBEinspielen::reject() {
  // imLauf_ tells a run still on the stack from one that has ended with Laeuft() still true: the
  // first is cancelled and the dialog stays, the second lets Escape close at once.
  if (imLauf_ > 0 && einspielung_->Laeuft()) {
    OnDurchfuehren();
    return;
  }
  QDialog::reject();
}

void CDlgWaermeDBEinspielen::Protokoll(const std::string& zeile) {
  protokoll_->addItem(QString::fromStdString(zeile));
  protokoll_->scrollToBottom();
}

void CDlgWaermeDBEinspielen::Fortschritt(long anzahl, long gesamt) {
  // What waits for the dialog: repaints, and a press of 1003 that cancels.
  QApplication::processEvents();
  // Count 2 of 3 shows "66 %", as the division drops the remainder. The bar repaints immediately,
  // the label when events are next handled.
  balken_->Setze(anzahl, gesamt);
  prozent_->setText(QString::fromStdString(FortschrittText(anzahl, gesamt)));
}

void CDlgWaermeDBEinspielen::Knopftext(const std::string& text) {
  durchfuehren_->setText(QString::fromStdString(text));
}

}  // namespace zv::fennivar
