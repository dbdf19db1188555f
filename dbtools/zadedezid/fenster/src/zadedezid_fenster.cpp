#include "dbtools/zadedezid/fenster/zadedezid_fenster.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/anzeige.h"
#include "kwxlib/ui/auswahldialoge.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/texte.h"
#include "kwxlib/ui/uebersetzung.h"
#include "quote/projects/handel_ini.h"

namespace zadedezid {

namespace {

// How often the conversion's bars are brought to the screen, in ms.
constexpr int kAnzeigeMs = 200;

// Dialog units of the form in pixels of the window's font.
QSize Dlu(const QWidget* w, int x, int y) {
  const QFontMetrics fm(w->font());
  return {x * fm.averageCharWidth() / 4, y * fm.height() / 8};
}

}  // namespace

CZadedezidView::CZadedezidView(Pfade pfade, QWidget* parent) : QWidget(parent), m_Pfade(std::move(pfade)) {
  kwxui::SetzeId(this, IDD_ZADEDEZID_FORM);
  m_strMeldung = QStringLiteral("...");
  m_strZaehler = QStringLiteral("0 von 0");

  auto* haupt = new QVBoxLayout(this);
  m_pMeldung = new QLabel(m_strMeldung, this);
  m_pMeldung->setAlignment(Qt::AlignCenter);
  m_pMeldung->setWordWrap(true);
  m_pMeldung->setMinimumSize(Dlu(this, 295, 32));
  kwxui::SetzeId(m_pMeldung, IDC_MELDUNG);
  haupt->addWidget(m_pMeldung);

  auto* raster = new QGridLayout;
  auto balken = [&](const QString& text, int id, int max) {
    auto* l = new QLabel(text, this);
    auto* b = new QProgressBar(this);
    b->setRange(0, max);
    b->setValue(0);
    b->setTextVisible(false);
    kwxui::SetzeId(b, id);
    l->setBuddy(b);
    const int zeile = raster->rowCount();
    raster->addWidget(l, zeile, 0);
    raster->addWidget(b, zeile, 1);
    return b;
  };
  m_pEinzel = balken(QStringLiteral("Einzelstatus"), IDC_EINZEL, 30);
  m_pGesamt = balken(QStringLiteral("Gesamtstatus"), IDC_GESAMT, 0);
  raster->setColumnStretch(1, 1);
  haupt->addLayout(raster);

  auto* unten = new QHBoxLayout;
  m_pZaehler = new QLabel(m_strZaehler, this);
  kwxui::SetzeId(m_pZaehler, IDC_ZAEHLER);
  unten->addWidget(m_pZaehler, 1);
  m_pWeiter = new QPushButton(QStringLiteral("&Weiter >>>"), this);
  kwxui::SetzeId(m_pWeiter, IDC_WEITER);
  m_pWeiter->setVisible(false);
  connect(m_pWeiter, &QPushButton::clicked, this, &CZadedezidView::OnWeiter);
  unten->addWidget(m_pWeiter);
  haupt->addLayout(unten);

  setMinimumSize(Dlu(this, 320, 126));
}

void CZadedezidView::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (m_bGezeigt) return;
  m_bGezeigt = true;
  // After the window is on screen, as the form's first update.
  QTimer::singleShot(0, this, &CZadedezidView::OnInitialUpdate);
}

void CZadedezidView::ZeigeTexte() {
  m_pMeldung->setText(m_strMeldung);
  m_pZaehler->setText(m_strZaehler);
}

void CZadedezidView::OnInitialUpdate() {
  const CDBStrukt strukt(m_Pfade);
  const CDBStrukt::Befund befund = strukt.Pruefe();
  m_bKonvertierungNoetig = befund == CDBStrukt::Befund::Alt;
  m_strZaehler = QStringLiteral("0/0");
  ZeigeTexte();
  if (m_bKonvertierungNoetig) {
    OnWeiter();
    return;
  }
  // Started from the menu with nothing to convert, the program says so
  // instead of ending without a word.
  kwx::messages().messageBox(strukt.NichtsZuTunText(befund), "Zadedezid", kwx::Buttons::Ok,
                             befund == CDBStrukt::Befund::Unlesbar ? kwx::Icon::Warning : kwx::Icon::Information);
  emit Beenden(befund == CDBStrukt::Befund::Unlesbar ? 1 : 0);
}

void CZadedezidView::OnWeiter() {
  if (m_bLaeuft) return;
  if (!m_pRecSet) m_pRecSet = std::make_unique<CRecSet>(m_Pfade);
  if (!m_pRecSet->AlteTabelleDa() || !m_bKonvertierungNoetig) {
    emit Beenden(0);
    return;
  }
  m_strMeldung = QString::fromUtf8(
      "Die Adressdatenbank wird konvertiert.\nDieser Prozess kann einige Zeit dauern.\nBitte Haben Sie einen "
      "Moment Geduld!");
  m_pWeiter->setEnabled(false);
  ZeigeTexte();

  // The bars and the counter follow the records a few times a second, at
  // the first and at the last record: painting them with an event pass for
  // every step of every record took far longer than copying the records.
  Fortschritt f;
  int einzel = 0;
  long zuletzt = 0, alle = 0;
  QElapsedTimer seit;
  auto zeige = [&] {
    m_pEinzel->setValue(einzel);
    if (zuletzt > 0) {
      m_strZaehler = QString::number(zuletzt) + QLatin1Char('/') + QString::number(alle);
      ZeigeTexte();
    }
    m_pGesamt->setValue(static_cast<int>(std::min<long>(zuletzt, INT32_MAX)));
    // The bars and texts reach the screen while the records are copied;
    // the user's input waits until the conversion is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    seit.restart();
  };
  f.Einzel = [&einzel](int n) { einzel = n; };
  f.Gesamt = [&, this](long fertig, long gesamt) {
    zuletzt = fertig;
    alle = gesamt;
    if (fertig == 0) m_pGesamt->setRange(0, static_cast<int>(std::min<long>(gesamt, INT32_MAX)));
    if (fertig == 0 || fertig == gesamt || seit.elapsed() >= kAnzeigeMs) zeige();
  };
  m_bLaeuft = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  seit.start();
  m_Ergebnis = m_pRecSet->Konvertiere(f);
  zeige();  // the state the conversion ended in
  QApplication::restoreOverrideCursor();
  m_bLaeuft = false;
  m_pRecSet.reset();  // closes the tables
  emit Beenden(m_Ergebnis == Ergebnis::Fehler || m_Ergebnis == Ergebnis::Gesperrt ? 1 : 0);
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  kwxui::SetzeId(this, IDD_ABOUTBOX);
  setWindowTitle(QString::fromUtf8("Info über Zadedezid"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(new QLabel(QStringLiteral("Zadedezid Version 1.0"), this));
  l->addWidget(new QLabel(QString::fromUtf8("Umstellung der Adresstabelle der Handelsdatenbank"), this));
  auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  kwxui::SetzeId(knoepfe->button(QDialogButtonBox::Ok), kwxui::IDOK);
  connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
  l->addWidget(knoepfe);
}

CMainFrame::CMainFrame(Pfade pfade, QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Zadedezid"));
  // F1: the help of the conversion form, the window's one view.
  kwxui::RichteHilfeTasteEin();
  kwxui::SetzeHilfeKontext(this, 0x20000 + IDD_ZADEDEZID_FORM);
  m_pView = new CZadedezidView(std::move(pfade), this);
  setCentralWidget(m_pView);
  QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&?"));
  QAction* info = hilfe->addAction(QString::fromUtf8("Inf&o über Zadedezid..."));
  info->setProperty(kwxui::kIdProperty, ID_APP_ABOUT);
  connect(info, &QAction::triggered, this, &CMainFrame::OnAppAbout);
  // The frame fits the form.
  adjustSize();
  setFixedSize(sizeHint());
}

void CMainFrame::OnAppAbout() {
  CAboutDlg dlg(this);
  dlg.exec();
}

void CMainFrame::closeEvent(QCloseEvent* e) {
  // A conversion half done is never left by closing the window.
  if (m_pView->Laeuft()) {
    e->ignore();
    return;
  }
  QMainWindow::closeEvent(e);
}

int ZadedezidMain(int argc, char** argv) {
  if (!kwxui::PruefeAnzeige("Zadedezid", 3)) return 3;
  QApplication app(argc, argv);
  kwxui::AnzeigeGeoeffnet();
  QApplication::setApplicationName(QStringLiteral("Zadedezid"));
  kwxui::LadeQtUebersetzungen();
  kwxui::RegistriereTexte();
  kwxui::RegistriereQtMeldungen();
  UebernimmDezimalTrenner();
  // The first start of the suite gets a trade database of its own.
  if (std::string meldung; !RichteHandelsdatenbankEin(&meldung))
    kwx::messages().messageBox(meldung, "Zadedezid", kwx::Buttons::Ok, kwx::Icon::Warning);
  CMainFrame frame(Pfade::AusEinstellungen());
  QObject::connect(frame.View(), &CZadedezidView::Beenden, &app,
                   [](int code) { QTimer::singleShot(0, [code] { QCoreApplication::exit(code); }); });
  frame.show();
  return app.exec();
}

}  // namespace zadedezid
