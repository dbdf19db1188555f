#include "kwxlib/ui/kwxdialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "kwxlib/ui/fenstergroesse.h"

void VerbindeKnopf(CKWXDialogBasis* dialog, QPushButton* knopf, int id) {
  kwxui::SetzeId(knopf, id);
  switch (id) {
    case kwxui::IDOK: QObject::connect(knopf, &QPushButton::clicked, knopf, [dialog] { dialog->OnOK(); }); break;
    case kwxui::IDCANCEL:
      QObject::connect(knopf, &QPushButton::clicked, knopf, [dialog] {
        if (auto* d = dynamic_cast<QDialog*>(dialog->Fenster())) d->reject();
      });
      break;
    case kwxui::IDABORT: QObject::connect(knopf, &QPushButton::clicked, knopf, [dialog] { dialog->OnAbbruch(); }); break;
    case kwxui::ID_HILFE:
    case ID_HILFE: QObject::connect(knopf, &QPushButton::clicked, knopf, [dialog] { dialog->OnHilfe(); }); break;
    default: break;
  }
}

CKWXDialog::CKWXDialog(int templateId, QWidget* parent, CKWXBase* objekt, int promptModus)
    : QDialog(parent), CKWXDialogBasis(this, objekt, promptModus), templateId_(templateId) {
  // Opened as a window, the dialog takes the size its contents ask for, or
  // the one the user gave it; as a page it is sized by its host.
  kwxui::GroesseAusInhalt(this, templateId ? QStringLiteral("Dialog%1").arg(templateId) : QString());
}

CKWXDialog::CKWXDialog() : QDialog(nullptr), CKWXDialogBasis(this, nullptr, KeinPrompt) {
  kwxui::GroesseAusInhalt(this, QString());
}

QPushButton* CKWXDialog::ErzeugeKnopf(const QString& text, int id) {
  QPushButton* knopf = ErzeugeEigenenKnopf(text, id);
  VerbindeKnopf(this, knopf, id);
  return knopf;
}

QPushButton* CKWXDialog::ErzeugeEigenenKnopf(const QString& text, int id) {
  auto* knopf = new QPushButton(text, this);
  // Enter on a focused button presses that button, as dialogs do.
  knopf->setAutoDefault(true);
  kwxui::SetzeId(knopf, id);
  return knopf;
}

void CKWXDialog::OnInitDialog() {
  Zentrieren();
  Einrichten();
}

void CKWXDialog::Zentrieren() {
  QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  QRect ueber = owner ? owner->frameGeometry()
                      : (QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect());
  if (ueber.isValid()) move(ueber.center() - rect().center());
  kwxui::AufDenBildschirm(this);
}

void CKWXDialog::showEvent(QShowEvent* event) {
  if (!eingerichtet_) {
    eingerichtet_ = true;
    OnInitDialog();
  }
  QDialog::showEvent(event);
}

void CKWXDialog::DialogSchliessen() {
  if (!WerteAustauschen(true)) return;
  done(Ergebnis);
}

void CKWXDialog::done(int r) {
  Ergebnis = r;
  QDialog::done(r);
}

void CKWXDialog::reject() { done(kwxui::IDCANCEL); }

void CKWXDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      AltBeiEnter = event->modifiers() & Qt::AltModifier;
      OnOK();
      AltBeiEnter = false;
      return;
    default: QDialog::keyPressEvent(event);
  }
}

void CKWXDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter p(this);
  ZeichneKopf(p);
}
