#include "customers/programm/fenster/rahmen.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cstdio>
#include <filesystem>

#include "customers/programm/modell/einstellungen.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/dde/ddesrv.h"
#include "customers/programm/modell/hilfe.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "kwxlib/ui/hilfe.h"

namespace kunde {

// --- About

std::string CAboutDlg::BuildText(const char* datum, const char* zeit) {
  const std::string d = datum;  // "Mmm dd yyyy"
  if (d.size() < 11) return std::string("from ") + d + "   " + zeit;
  return "from " + d.substr(4, 2) + ". " + d.substr(0, 3) + " " + d.substr(d.size() - 4) + "   " + zeit;
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Info über VarnKunde");
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(new QLabel("VarnKunde Version 1.0"));
  auto* datum = new QLabel(QString::fromStdString(BuildText(__DATE__, __TIME__)));
  kwxui::SetzeId(datum, 1254);
  lay->addWidget(datum);
  auto* ok = new QPushButton("OK");
  kwxui::SetzeId(ok, 1);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  lay->addWidget(ok);
}

// --- placement

QRect LiesRechteck(const std::string& r) {
  if (r.size() < 19) return QRect(QPoint(10, 10), QPoint(500, 400));
  auto zahl = [&](size_t pos) { return std::atoi(r.substr(pos, 4).c_str()); };
  return QRect(QPoint(zahl(0), zahl(5)), QPoint(zahl(10), zahl(15)));
}

std::string SchreibeRechteck(const QRect& r) {
  char b[64];
  std::snprintf(b, sizeof b, "%04d %04d %04d %04d", r.left(), r.top(), r.right(), r.bottom());
  return b;
}

// --- main frame

CMainFrame::CMainFrame(CDatenbank& db, CKunde& kunde, const Befehlszeile& bz, CQEBDDE& dde)
    : m_Dde(dde), m_Bz(bz) {
  setWindowTitle("VarnKunde");
  m_pView = new CVarnKundeView(db, kunde, bz, this);
  setCentralWidget(m_pView);
  m_pView->m_Status = [this](const std::string& t) { statusBar()->showMessage(QString::fromStdString(t)); };
  m_pView->m_Beenden = [this] {
    m_bFreigegeben = true;
    QTimer::singleShot(0, this, &QWidget::close);
  };

  QMenu* datei = menuBar()->addMenu("&Datei");
  Neu(datei, 57600, "&Neu\tStrg+N")->setShortcut(QKeySequence("Ctrl+N"));
  Neu(datei, 57603, "S&peichern\tStrg+S")->setShortcut(QKeySequence("Ctrl+S"));
  Neu(datei, 32808, "Seitenrand...");
  Neu(datei, 57607, "&Drucken ...");
  datei->addSeparator();
  connect(Neu(datei, 57665, "&Beenden"), &QAction::triggered, this, &QWidget::close);
  QMenu* ansicht = menuBar()->addMenu("&Ansicht");
  QAction* leiste = Neu(ansicht, 59392, "&Symbolleiste");
  QAction* status = Neu(ansicht, 59393, "S&tatusleiste");
  QMenu* erstellen = menuBar()->addMenu("&Erstellen");
  Neu(erstellen, 35002, "E-mail Liste");
  Neu(erstellen, 35003, "Serienbrief");
  QMenu* programme = menuBar()->addMenu("&Programme");
  connect(Neu(programme, 35001, "zu Angebote wechseln"), &QAction::triggered, this, &CMainFrame::ZuAngebot);
  QMenu* kundeMenu = menuBar()->addMenu("&Kunde");
  Neu(kundeMenu, 35031, "... in die Zwischenablage");
  Neu(kundeMenu, 40001, "Import Pendraxoverlund...");
  QMenu* konf = menuBar()->addMenu("Konfi&guration");
  Neu(konf, 35033, "Länderkennung");
  Neu(konf, 35037, "Zeichensatz ändern");
  QMenu* hilfe = menuBar()->addMenu("&?");
  connect(Neu(hilfe, 57666, "Index"), &QAction::triggered, this, [] { kwxui::ZeigeHilfe(0); });
  connect(Neu(hilfe, 57668, "Hilfe"), &QAction::triggered, this, [] { kwxui::ZeigeHilfe(0x1E145); });
  connect(Neu(hilfe, 57664, "Inf&o über VarnKunde..."), &QAction::triggered, this, [this] {
    CAboutDlg d(this);
    d.exec();
  });

  QToolBar* tb = addToolBar("Symbolleiste");
  tb->setObjectName("Symbolleiste");
  struct { int id; const char* text; } const knoepfe[] = {
      {57600, "Neu"},          {57603, "Speichern"},   {35013, "Löschen"},  {0, nullptr},
      {35030, "Länderkennung"}, {0, nullptr},          {35036, "Zwischenablage"}, {0, nullptr},
      {57607, "Drucken"},      {0, nullptr},           {35004, "Serienbrief"}, {35005, "E-mail Liste"},
      {0, nullptr},            {35009, "Erster Kunde"}, {35008, "Voriger Kunde"}, {35023, "Kundenübersicht"},
      {35007, "Nächster Kunde"}, {35010, "Letzter Kunde"}, {0, nullptr},  {35025, "zu Angebot wechseln"},
      {0, nullptr},            {57664, "Info"}};
  for (const auto& k : knoepfe) {
    if (!k.text) {
      tb->addSeparator();
      continue;
    }
    QAction* a = m_Aktionen.count(k.id) ? m_Aktionen[k.id] : nullptr;
    if (!a) {
      a = new QAction(QString::fromUtf8(k.text), this);
      a->setData(k.id);
      m_Aktionen[k.id] = a;
      if (k.id == 35025) connect(a, &QAction::triggered, this, &CMainFrame::ZuAngebot);
      else if (k.id == 57664) connect(a, &QAction::triggered, m_Aktionen[57664 + 0], &QAction::trigger);
    }
    tb->addAction(a);
  }
  // All captions on one screen's width, none cut.
  if (const QScreen* s = QGuiApplication::primaryScreen()) kwxui::LeisteAufBreite(tb, s->availableGeometry().width() - 16);
  // Commands of the form: the same routine as its buttons.
  const std::map<int, int> formBefehl = {{57600, 57600}, {57603, 57603}, {35013, 35013}, {35031, 35031},
                                         {35036, 35036}, {35009, 1018},  {35010, 1019},  {35008, 1016},
                                         {35007, 1017},  {35023, 1026}};
  for (const auto& [befehl, ziel] : formBefehl)
    connect(m_Aktionen[befehl], &QAction::triggered, this, [this, ziel = ziel] { m_pView->Befehl(ziel); });
  // The dialogs of the other commands are registered on the view; until
  // then those commands are off.
  for (int id : {32808, 57607, 35002, 35003, 35004, 35005, 40001, 35033, 35030, 35037}) {
    QAction* a = m_Aktionen[id];
    a->setEnabled(false);
    connect(a, &QAction::triggered, this, [this, id] { m_pView->Befehl(id); });
  }
  // Command-line mode: printing, mail, serial letters, deleting and the
  // change to QEB are off.
  if (m_Bz.befehlsModus)
    for (int id : {57607, 35001, 35002, 35003, 35004, 35005, 35013, 35025}) m_Aktionen[id]->setEnabled(false);

  statusBar()->showMessage("Bereit");
  leiste->setCheckable(true);
  status->setCheckable(true);
  const bool mitLeiste = ProfilZahl("Window size", "tool", 1) != 0;
  const bool mitStatus = ProfilZahl("Window size", "status", 1) != 0;
  tb->setVisible(mitLeiste);
  statusBar()->setVisible(mitStatus);
  leiste->setChecked(mitLeiste);
  status->setChecked(mitStatus);
  connect(leiste, &QAction::toggled, tb, &QWidget::setVisible);
  connect(status, &QAction::toggled, statusBar(), &QWidget::setVisible);
  setGeometry(LiesRechteck(ProfilText("Window size", "Rect", "")));
  // F1: the help topic of the window (the form's commands have their own).
  auto* hilfe1 = new QAction(this);
  hilfe1->setShortcut(QKeySequence::HelpContents);
  connect(hilfe1, &QAction::triggered, this, [] { kwxui::ZeigeHilfe(131200); });
  addAction(hilfe1);
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::Neu(QMenu* menu, int id, const QString& text) {
  QString t = text;
  QAction* a = menu->addAction(t.section('\t', 0, 0));
  a->setData(id);
  m_Aktionen[id] = a;
  return a;
}

QAction* CMainFrame::Aktion(int befehl) const {
  const auto it = m_Aktionen.find(befehl);
  return it == m_Aktionen.end() ? nullptr : it->second;
}

void CMainFrame::SetzeDialog(int befehl, std::function<void()> dialog) {
  m_pView->SetzeDialog(befehl, std::move(dialog));
  static const int gesperrt[] = {57607, 35001, 35002, 35003, 35004, 35005, 35013, 35025};
  bool aus = false;
  for (int id : gesperrt) aus = aus || (m_Bz.befehlsModus && id == befehl);
  // The toolbar twins of a menu command.
  const std::map<int, int> zwilling = {{35002, 35005}, {35003, 35004}, {35033, 35030}};
  for (int id : {befehl, zwilling.count(befehl) ? zwilling.at(befehl) : 0})
    if (QAction* a = Aktion(id)) a->setEnabled(!aus && !(m_Bz.befehlsModus && (id == 35004 || id == 35005)));
}

void CMainFrame::ZuAngebot() {
  // The number as stored: right-aligned in 10 characters.
  m_pView->WerteHolen();
  const std::string nr = Rechts(Trim(m_pView->Form().Kunde().m_KundenNr.Text));
  // Neither a running QEB nor one to start: the user must learn why
  // nothing opens.
  if (KundeInQebOeffnen(m_Dde, nr) == QebWeg::Fehlgeschlagen)
    kwx::messages().messageBox("Das Angebotsprogramm QEB konnte nicht gestartet werden.", "VarnKunde",
                               kwx::Buttons::Ok, kwx::Icon::Error);
}

void CMainFrame::closeEvent(QCloseEvent* e) {
  if (!m_bFreigegeben) {
    // Closing the window protects the changes as "&Beenden" does.
    if (m_pView->Form().Sicherungsfrage() == Frage::Abgelehnt) {
      e->ignore();
      return;
    }
  }
  SchreibeProfil("Window size", "Rect", SchreibeRechteck(normalGeometry()));
  SchreibeProfil("Window size", "icon", "0");
  SchreibeProfil("Window size", "max", isMaximized() ? "1" : "0");
  SchreibeProfil("Window size", "tool", findChild<QToolBar*>()->isVisible() ? "1" : "0");
  SchreibeProfil("Window size", "status", statusBar()->isVisible() ? "1" : "0");
  e->accept();
}

// --- the application

CVarnKundeApp::CVarnKundeApp() {
  DdeStarten(m_Dde);
  const int fd = DDEWatchFd();
  if (fd >= 0) {
    m_pMelder = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(m_pMelder, &QSocketNotifier::activated, [] { DDEHandlePending(); });
  }
}

CVarnKundeApp::~CVarnKundeApp() {
  m_pRahmen.reset();
  delete m_pMelder;
  DdeBeenden();
}

bool CVarnKundeApp::InitInstance(const std::vector<std::string>& argumente) {
  // The desktop's decimal separator for the discounts and sums shown.
  UebernimmDezimalTrenner();
  // Every help request through the program's mapping of its contexts.
  kwxui::SetzeHilfeProgramm("VarnKunde");
  kwxui::SetzeHilfeAbbildung(HilfeThema);
  kwxui::RichteHilfeTasteEin();
  // The year folder; a failure is no reason not to start.
  if (const std::string jahr = JahresOrdner(); !jahr.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(jahr, ec);
  }
  m_Db.m_RecSet.m_StrukHooks.showStop = [](const std::string& text) {
    kwx::messages().messageBox(text, {}, kwx::Buttons::Ok, kwx::Icon::Error);
  };
  m_Db.m_RecSet.m_StrukHooks.requestQuit = [] { QTimer::singleShot(0, [] { QCoreApplication::quit(); }); };
  if (!m_Db.Oeffnen()) return false;
  SetzeGlobalenModus(BenutzerModus());
  m_Bz = LeseBefehlszeile(BefehlszeilenText(argumente));
  m_pRahmen = std::make_unique<CMainFrame>(m_Db, m_Dokument, m_Bz, m_Dde);
  // Placed at the stored normal position and shown maximised, unless the
  // profile asks for a minimised start.
  if (ProfilZahl("Window size", "icon", 0) != 0)
    m_pRahmen->showMinimized();
  else
    m_pRahmen->showMaximized();
  m_pRahmen->View()->Einrichten();
  return true;
}

void CVarnKundeApp::ExitInstance() {
  m_pRahmen.reset();
  m_Db.Schliessen();
}

}  // namespace kunde
