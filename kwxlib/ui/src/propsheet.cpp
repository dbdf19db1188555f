#include "kwxlib/ui/propsheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "kwxlib/core/kwxbase.h"
#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/texte.h"

namespace {
bool istEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }
}  // namespace

// ---- CKWXPropertyPage -----------------------------------------------------

CKWXPropertyPage::CKWXPropertyPage(int templateId, QWidget* parent, CKWXBase* objekt, int promptModus, int captionId)
    : QWidget(parent), CKWXDialogBasis(this, objekt, promptModus), templateId_(templateId), captionId_(captionId) {}

std::string CKWXPropertyPage::Beschriftung() const { return kwxui::Text(captionId_); }

CKWXPropSheet* CKWXPropertyPage::Sheet() const {
  for (QWidget* p = parentWidget(); p; p = p->parentWidget())
    if (auto* s = qobject_cast<CKWXPropSheet*>(p)) return s;
  return nullptr;
}

void CKWXPropertyPage::OnInitDialog() { Einrichten(); }

void CKWXPropertyPage::showEvent(QShowEvent* event) {
  if (!eingerichtet_) {
    eingerichtet_ = true;
    OnInitDialog();
  }
  QWidget::showEvent(event);
}

void CKWXPropertyPage::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter p(this);
  ZeichneKopf(p);
}

void CKWXPropertyPage::keyPressEvent(QKeyEvent* event) {
  if (istEnter(event)) {
    AltBeiEnter = event->modifiers() & Qt::AltModifier;
    OnOK();
    AltBeiEnter = false;
    return;
  }
  QWidget::keyPressEvent(event);
}

void CKWXPropertyPage::DialogSchliessen() {
  WerteAustauschen(true);
  if (CKWXPropSheet* s = Sheet()) QTimer::singleShot(0, s, [s] { s->OnOK(); });
}

int CKWXPropertyPage::OnSchliessen(int ergebnis) {
  Ergebnis = ergebnis;
  SchliessParameter2 = ergebnis;
  SchliessParameter3 = -1;
  QTimer::singleShot(0, this, [this] { OnOK(); });
  return 1;
}

int CKWXPropertyPage::OnSchliessenOK(std::intptr_t p1, std::intptr_t p2) {
  SchliessParameter1 = p1;
  SchliessParameter2 = p2;
  QTimer::singleShot(0, this, [this] { OnOK(); });
  return 1;
}

bool CKWXPropertyPage::OnKillActive() {
  if (!WerteAustauschen(true)) return false;
  if (!Objekt) return true;
  MeldeGeaenderteWerte();
  LoescheFehler();
  Objekt->PruefeAlleGrenzen(Meldungen, &FehlerIds);
  FarbenAktualisieren();
  return true;
}

// ---- CKWXPropPage ---------------------------------------------------------

CKWXPropPage::CKWXPropPage(int templateId, int captionId, CKWXBase* objekt, QWidget* parent)
    : CKWXPropertyPage(templateId, parent, objekt, EigenerPrompt, captionId) {}

void CKWXPropPage::OnInitDialog() {
  CKWXPropertyPage::OnInitDialog();
  // Every command of a control sets the page's Apply state.
  for (auto* e : findChildren<QLineEdit*>())
    connect(e, &QLineEdit::textEdited, this, [this] { SetModified(true); });
  for (auto* b : findChildren<QAbstractButton*>())
    connect(b, &QAbstractButton::clicked, this, [this] { SetModified(true); });
  for (auto* c : findChildren<QComboBox*>())
    connect(c, &QComboBox::activated, this, [this] { SetModified(true); });
}

void CKWXPropPage::keyPressEvent(QKeyEvent* event) {
  if (istEnter(event) && kwxui::EnterAlsTab()) {
    if (QWidget* fokus = QApplication::focusWidget())
      QCoreApplication::postEvent(fokus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    return;
  }
  CKWXPropertyPage::keyPressEvent(event);
}

// ---- CKWXPropSheet --------------------------------------------------------

CKWXPropSheet::CKWXPropSheet(int captionId, QWidget* parent, int ersteSeite) : QDialog(parent) {
  (void)ersteSeite;  // DoModal opens on the remembered start page instead
  aufbauen(QString::fromStdString(kwxui::Text(captionId)));
}

CKWXPropSheet::CKWXPropSheet(const std::string& caption, QWidget* parent, int ersteSeite) : QDialog(parent) {
  (void)ersteSeite;
  aufbauen(QString::fromStdString(caption));
}

void CKWXPropSheet::aufbauen(const QString& caption) {
  setWindowTitle(caption);
  kwxui::RichteHilfeTasteEin();
  // The sheet opens at least at the size of its largest page.
  kwxui::GroesseAusInhalt(this, QStringLiteral("Blatt ") + caption);
  tabs_ = new QTabWidget(this);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  abbrechen_ = new QPushButton(QStringLiteral("Abbrechen"), this);
  uebernehmen_ = new QPushButton(QStringLiteral("Ü&bernehmen"), this);
  hilfe_ = new QPushButton(QStringLiteral("Hilfe"), this);
  kwxui::SetzeId(ok_, kwxui::IDOK);
  kwxui::SetzeId(abbrechen_, kwxui::IDCANCEL);
  kwxui::SetzeId(uebernehmen_, ID_APPLY);
  kwxui::SetzeId(hilfe_, kwxui::ID_HILFE);
  ok_->setDefault(true);
  for (QPushButton* b : {abbrechen_, uebernehmen_, hilfe_}) b->setAutoDefault(false);
  connect(ok_, &QPushButton::clicked, this, &CKWXPropSheet::OnOK);
  connect(abbrechen_, &QPushButton::clicked, this, &QDialog::reject);
  connect(hilfe_, &QPushButton::clicked, this, &CKWXPropSheet::OnHilfe);
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int neu) {
    if (wechselSperre_) return;
    CKWXPropertyPage* alt = GetPage(letzteSeite_);
    if (alt && neu != letzteSeite_ && !alt->OnKillActive()) {
      // The page with a faulty input cannot be left.
      wechselSperre_ = true;
      tabs_->setCurrentIndex(letzteSeite_);
      wechselSperre_ = false;
      return;
    }
    letzteSeite_ = neu;
  });
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  for (QPushButton* b : {ok_, abbrechen_, uebernehmen_, hilfe_}) knoepfe->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_, 1);
  layout->addLayout(knoepfe);
  SetzeSchaltflaechen();
}

void CKWXPropSheet::AddPage(CKWXPropertyPage* seite) {
  tabs_->addTab(seite, QString::fromStdString(seite->Beschriftung()));
  if (letzteSeite_ < 0) letzteSeite_ = tabs_->currentIndex();
}

int CKWXPropSheet::GetPageCount() const { return tabs_->count(); }
CKWXPropertyPage* CKWXPropSheet::GetPage(int index) const {
  return index >= 0 ? dynamic_cast<CKWXPropertyPage*>(tabs_->widget(index)) : nullptr;
}
CKWXPropertyPage* CKWXPropSheet::GetActivePage() const { return GetPage(tabs_->currentIndex()); }
int CKWXPropSheet::GetActiveIndex() const { return tabs_->currentIndex(); }

bool CKWXPropSheet::SetActivePage(int index) {
  if (index < 0 || index >= tabs_->count()) return false;
  tabs_->setCurrentIndex(index);
  return tabs_->currentIndex() == index;
}

void CKWXPropSheet::SetzeSchaltflaechen() {
  uebernehmen_->hide();
  ok_->setText(QString::fromStdString(kwxui::Text(kwxui::IDS_WEITER)));
  abbrechen_->setText(QString::fromStdString(kwxui::Text(kwxui::IDS_ABBRECHEN)));
  hilfe_->setText(QString::fromStdString(kwxui::Text(kwxui::IDS_HILFE_KNOPF)));
}

int CKWXPropSheet::DoModal() {
  wechselSperre_ = true;
  if (StartSeite >= 0 && StartSeite < tabs_->count()) tabs_->setCurrentIndex(StartSeite);
  letzteSeite_ = tabs_->currentIndex();
  wechselSperre_ = false;
  return exec();
}

void CKWXPropSheet::OnOK() {
  CKWXPropertyPage* aktiv = GetActivePage();
  if (aktiv && !aktiv->OnKillActive()) return;
  StartSeite = aktiv ? tabs_->currentIndex() : 0;
  done(kwxui::IDOK);
}

void CKWXPropSheet::OnHilfe() { kwxui::ZeigeHilfe(HilfeId); }

void CKWXPropSheet::keyPressEvent(QKeyEvent* event) {
  if (istEnter(event)) {
    QWidget* fokus = QApplication::focusWidget();
    auto* knopf = qobject_cast<QPushButton*>(fokus);
    const bool sheetKnopf = knopf && (knopf == ok_ || knopf == abbrechen_ || knopf == uebernehmen_ || knopf == hilfe_);
    if (sheetKnopf) {
      knopf->click();
      return;
    }
    if (kwxui::EnterAlsTab()) return;  // swallowed
    OnOK();
    return;
  }
  QDialog::keyPressEvent(event);
}
