#include "quote/shell/fenster/dialoge.h"

#include <QApplication>
#include <QDateTime>
#include <QFrame>
#include <QStyle>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <filesystem>

#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/controls.h"
#include "platform/system/datadirs.h"
#include "quote/document/qebdoc.h"
#include "quote/shell/startwerte.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
QString U(const std::string& s) { return QString::fromStdString(s); }

using kwxui::MitId;

QGroupBox* BlaueGruppe(QWidget* eltern, int id, const char* text) {
  auto* g = MitId(new QGroupBox(U(text), eltern), id);
  g->setStyleSheet(QStringLiteral("QGroupBox::title { color: rgb(0, 0, 255); }"));
  return g;
}
}  // namespace

// ------------------------------------------------------------- CDlgStart

CDlgStart::CDlgStart(QWidget* eltern) : QWidget(eltern, Qt::SplashScreen | Qt::FramelessWindowHint |
                                                            Qt::WindowStaysOnTopHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  kwxui::SetzeId(this, 996);
  // 303 x 265 dialog units of the template.
  setFixedSize(540, 430);
  if (const QScreen* bildschirm = QGuiApplication::primaryScreen())
    move(bildschirm->geometry().center() - rect().center());
  m_nTimer = startTimer(1000);
}

void CDlgStart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  // The picture of the product line; without it only the texts are drawn.
  const std::string bild = zv::sys::findDataPath("IDB_TARVELIN.png");
  if (!bild.empty()) {
    QPixmap pm(U(bild));
    if (!pm.isNull()) p.drawPixmap(QRect(45, 20, 450, 191), pm);
  }
  p.setBackgroundMode(Qt::TransparentMode);
  QFont gross(QStringLiteral("Sans Serif"));
  gross.setPixelSize(24);
  gross.setItalic(true);
  p.setFont(gross);
  p.drawText(180, 230, QStringLiteral("Q E B"));
  QFont klein(QStringLiteral("Sans Serif"));
  klein.setPixelSize(12);
  p.setFont(klein);
  p.drawText(180, 260, U("Programm zur Erstellung von Angeboten"));
  p.drawText(180, 274, U("über Tarvelin Schornsteinsysteme"));
  const char* adresse[] = {"Tarvelin Schornsteinsysteme", "Hauptsitz", "Werkstraße 1", "00000 Musterstadt",
                           "info@tarvelin.invalid", "www.tarvelin.invalid"};
  int y = 293;
  for (const char* z : adresse) {
    p.drawText(180, y, U(z));
    y += 14;
  }
  p.drawText(10, 382, U("Software für das Anbieten von Abgasanlagen"));
  p.drawText(10, 396, U(qeb::StartbildStempel(__DATE__)));
}

void CDlgStart::timerEvent(QTimerEvent* e) {
  if (e->timerId() != m_nTimer) return;
  ++m_nTicks;
  if (m_nTicks < 2) return;
  killTimer(m_nTimer);
  m_nTimer = 0;
  close();  // deletes itself
}

void CDlgStart::mousePressEvent(QMouseEvent*) { close(); }

void CDlgStart::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // Put back in front when another window takes the activation.
  if (e->type() == QEvent::ActivationChange && !isActiveWindow()) raise();
}

// --------------------------------------------------------- CEinstellungen

CEinstellungen::CEinstellungen(QWidget* eltern, CQEBDoc& doc)
    : CKWXDialog(IDD, eltern, nullptr, KeinPrompt), m_Doc(doc) {
  setWindowTitle(U("Voreinstellungen"));
  Titel = "Voreinstellungen";
  auto* mwst = BlaueGruppe(this, IDC_GRUPPE_MWST, "Mehrwertsteuer");
  m_Mwst = new CParsedEdit(mwst);
  auto* ml = new QHBoxLayout(mwst);
  ml->addWidget(new QLabel(U("Steuersatz"), mwst));
  ml->addWidget(m_Mwst);
  ml->addWidget(new QLabel(U("%"), mwst));
  auto* sonst = BlaueGruppe(this, IDC_GRUPPE_SONST, "Sonstige");
  auto* pfad = MitId(new QPushButton(U("&Datenpfad..."), sonst), IDC_DATENPFAD);
  auto* sl = new QHBoxLayout(sonst);
  sl->addWidget(pfad);
  auto* umrechnung = MitId(new QPushButton(U("Umrechnung"), this), IDC_UMRECHNUNG);
  umrechnung->hide();
  connect(pfad, &QPushButton::clicked, this, [this] { OnDatenpfad(); });
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(ErzeugeKnopf(U("Über&nahme"), kwxui::IDOK));
  knoepfe->addWidget(ErzeugeKnopf(U("A&bbruch"), kwxui::IDCANCEL));
  auto* l = new QVBoxLayout(this);
  l->addWidget(mwst);
  l->addWidget(sonst);
  l->addWidget(umrechnung);
  l->addLayout(knoepfe);
  OrdnerWaehlen = [](QWidget* owner, const std::string& titel) {
    return QFileDialog::getExistingDirectory(owner, U(titel)).toStdString();
  };
}

void CEinstellungen::OnInitDialog() {
  CKWXDialog::OnInitDialog();
  m_Mwst->SubclassWert(&m_Doc.MwstProz, this);
  WertAnmelden(&m_Doc.MwstProz);
  WerteAustauschen(false);
}

void CEinstellungen::OnDatenpfad() {
  std::string titel = qeb::ProfilLesen("Global", "DatPfad");
  if (titel.empty()) titel = qeb::kTextOrdnerWaehlen;
  const std::string ordner = OrdnerWaehlen ? OrdnerWaehlen(this, titel) : std::string();
  if (ordner.empty()) return;
  qeb::ProfilSchreiben("Global", "DatPfad", ordner);
  std::error_code ec;
  std::filesystem::current_path(ordner, ec);
}

void CEinstellungen::DialogSchliessen() {
  WerteAustauschen(true);
  if (m_Doc.Waehrung.Text.find_first_not_of(' ') == std::string::npos) {
    kwx::messages().messageBox(qeb::kTextWaehrungUngueltig, {}, kwx::Buttons::Ok, kwx::Icon::Warning);
    return;
  }
  CKWXDialog::DialogSchliessen();
}

void CEinstellungen::reject() {
  m_Doc.Waehrung.Text = m_strWaehrung;
  CKWXDialog::reject();
}

// ---------------------------------------------------------- CDlgDbHinweis

CDlgDbHinweis::CDlgDbHinweis(int templateId, const std::string& text)
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  kwxui::SetzeId(this, templateId);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFrameStyle(QFrame::WinPanel | QFrame::Raised);
  auto* l = new QHBoxLayout(this);
  auto* bild = MitId(new QLabel(this), IDC_ICON);
  bild->setPixmap(QApplication::windowIcon().isNull()
                      ? style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32)
                      : QApplication::windowIcon().pixmap(32, 32));
  bild->setAlignment(Qt::AlignTop);
  auto* t = MitId(new QLabel(U(text), this), IDC_TEXT);
  t->setWordWrap(true);
  l->addWidget(bild);
  l->addWidget(t, 1);
  // 187 dialog units wide; the height follows the text (105 or 60 units).
  setFixedWidth(280);
  adjustSize();
  if (const QScreen* bildschirm = QGuiApplication::primaryScreen())
    move(bildschirm->geometry().center() - rect().center());
  show();
  raise();
  // The job runs without the event loop: the notice is drawn now.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CDlgDbHinweis::changeEvent(QEvent* e) {
  QFrame::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && !isActiveWindow()) raise();
}

// ------------------------------------------------------------- CDlgBezirk

CDlgBezirk::CDlgBezirk(QWidget* eltern, const std::string& bezirk) : QDialog(eltern) {
  kwxui::SetzeId(this, IDD);
  setWindowTitle(U("Bezirk"));
  m_Edit = MitId(new QLineEdit(U(bezirk), this), IDC_BEZIRK);
  m_Edit->setMaxLength(3);
  auto* ok = MitId(new QPushButton(U("OK"), this), kwxui::IDOK);
  auto* ab = MitId(new QPushButton(U("Abbrechen"), this), kwxui::IDCANCEL);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(ab, &QPushButton::clicked, this, &QDialog::reject);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(ok);
  knoepfe->addWidget(ab);
  // The question comes at the first start, before anything else of QEB:
  // it says what the district is used for.
  // The example number and the menu path are not broken across lines.
  const std::string nbsp = "\u00a0";
  const std::string jahr = std::to_string(QDate::currentDate().year());
  auto* wozu = MitId(new QLabel(U("Ihr Kehrbezirk steht in jeder Projektnummer, die QEB vorschlägt, hinter dem Jahr "
                                  "(für Bezirk 7 etwa „" + jahr + nbsp + "007" + nbsp + "1“) und gilt für alle "
                                  "Programme der Suite. Bis zu drei Zeichen, kürzere werden mit Nullen aufgefüllt; "
                                  "leer gilt „000“. Ändern können Sie ihn jederzeit unter Bearbeiten" + nbsp + ">" +
                                  nbsp + "Bezirk" + nbsp + "..."),
                                this),
                     IDC_ERKLAERUNG);
  wozu->setWordWrap(true);
  wozu->setMinimumWidth(420);
  auto* l = new QVBoxLayout(this);
  l->addWidget(wozu);
  l->addWidget(new QLabel(U("Kehrbezirk:"), this));
  l->addWidget(m_Edit);
  l->addLayout(knoepfe);
}

std::string CDlgBezirk::Bezirk() const { return m_Edit->text().toStdString(); }

// -------------------------------------------------------------- CAboutDlg

CAboutDlg::CAboutDlg(QWidget* eltern) : QDialog(eltern) {
  kwxui::SetzeId(this, IDD);
  setWindowTitle(U("About QEB"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(new QLabel(U(std::string("QEB Version ") + qeb::kVersion), this));
  l->addWidget(MitId(new QLabel(U(qeb::AboutStempel(__DATE__, __TIME__)), this), IDC_STEMPEL));
  l->addWidget(new QLabel(U("Programm zur Erstellung von Angeboten"), this));
  auto* ok = MitId(new QPushButton(U("OK"), this), kwxui::IDOK);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  l->addWidget(ok, 0, Qt::AlignRight);
}
