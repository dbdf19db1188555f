#include "projects/fenster/hauptfenster.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "calc/masterdata/anwender.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/kleine_tabellen.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/controlid.h"
#include "projects/fenster/suchformular.h"
#include "projects/fenster/voreinstellungen.h"
#include "projects/model/prj_einstellungen.h"
#include "projects/model/suchdokument.h"

namespace varnprj {

std::array<int, 4> LiesRechteck(const std::string& text) {
  if (text.empty()) return {10, 10, 505, 555};
  std::array<int, 4> r{};
  const std::size_t pos[4] = {0, 5, 10, 15};
  for (int i = 0; i < 4; ++i)
    r[i] = pos[i] < text.size() ? static_cast<int>(std::strtol(text.c_str() + pos[i], nullptr, 10)) : 0;
  return r;
}

std::string SchreibeRechteck(int links, int oben, int rechts, int unten) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d %04d %04d %04d", links, oben, rechts, unten);
  return buf;
}

CMainFrame::CMainFrame(CVarnPROJEKTDoc& doc) : m_Doc(doc) {
  setWindowTitle("VarnPROJEKT");
  // F1: the main window's resource help context (0x20080), which the
  // program's mapping turns into its topic.
  kwxui::SetzeHilfeKontext(this, 0x20080);
  m_pView = new CVarnPROJEKTView(doc, this);
  setCentralWidget(m_pView);

  auto* neu = new QAction(style()->standardIcon(QStyle::SP_FileIcon), "&Neu", this);
  neu->setShortcut(QKeySequence::New);
  neu->setStatusTip("Neues Suchformular");
  connect(neu, &QAction::triggered, this, [this] { m_pView->NeueSuche(); });
  auto* beenden = new QAction("&Beenden", this);
  connect(beenden, &QAction::triggered, this, &QWidget::close);
  auto* anwender = new QAction("A&nwender...", this);
  connect(anwender, &QAction::triggered, this, [this] { OnAnwender(); });
  auto* optionen = new QAction("&Optionen ...", this);
  connect(optionen, &QAction::triggered, this, [this] {
    OnOptionen(m_Doc, this);
    m_pView->WerteInControls();
  });
  auto* info = new QAction(style()->standardIcon(QStyle::SP_MessageBoxInformation), "Inf&o über VarnPROJEKT...", this);
  connect(info, &QAction::triggered, this, [this] { OnAppAbout(); });

  auto* datei = menuBar()->addMenu("&Datei");
  datei->addAction(neu);
  datei->addSeparator();
  datei->addAction(beenden);
  menuBar()->addMenu("&Bearbeiten")->addAction(anwender);
  menuBar()->addMenu("&Voreinstellungen")->addAction(optionen);
  auto* ansicht = menuBar()->addMenu("&Ansicht");

  m_pTool = addToolBar("Symbolleiste");
  m_pTool->setObjectName("Symbolleiste");
  m_pTool->addAction(neu);
  m_pTool->addSeparator();
  m_pTool->addAction(info);
  auto* toolSchalter = m_pTool->toggleViewAction();
  toolSchalter->setText("&Symbolleiste");
  ansicht->addAction(toolSchalter);
  auto* statusSchalter = new QAction("S&tatusleiste", this);
  statusSchalter->setCheckable(true);
  statusSchalter->setChecked(true);
  connect(statusSchalter, &QAction::toggled, statusBar(), &QWidget::setVisible);
  ansicht->addAction(statusSchalter);
  menuBar()->addMenu("&?")->addAction(info);
  statusBar()->showMessage("Bereit");
}

void CMainFrame::ActivateFrame() {
  if (!m_bErsteAktivierung) {
    showMaximized();
    return;
  }
  m_bErsteAktivierung = false;
  const auto r = LiesRechteck(ProfilLeseString("Window size", "Rect"));
  setGeometry(r[0], r[1], r[2] - r[0], r[3] - r[1]);  // the normal rectangle
  m_pTool->setVisible(ProfilLeseInt("Window size", "tool", 1) != 0);
  statusBar()->setVisible(ProfilLeseInt("Window size", "status", 1) != 0);
  showMaximized();
}

void CMainFrame::SpeichereFenster() {
  const QRect g = frameGeometry();
  ProfilSchreibeString("Window size", "Rect", SchreibeRechteck(g.left(), g.top(), g.right() + 1, g.bottom() + 1));
  ProfilSchreibeInt("Window size", "tool", m_pTool->isVisible() ? 1 : 0);
  ProfilSchreibeInt("Window size", "status", statusBar()->isVisible() ? 1 : 0);
}

void CMainFrame::closeEvent(QCloseEvent* ereignis) {
  SpeichereFenster();
  QMainWindow::closeEvent(ereignis);
}

void CMainFrame::OnAppAbout() {
  QMessageBox box(QMessageBox::Information, QString::fromUtf8("Info über VarnPROJEKT"), "VarnPROJEKT Version 1.0",
                  QMessageBox::Ok, this);
  box.exec();
}

void CMainFrame::OnAnwender() {
  Anwenderblock& a = Settings().Anwender;
  // The stored users (table ZVNANWENDER of the trade database's root),
  // which the dialog's two user buttons work on.
  std::unique_ptr<CDatenbank> db;
  std::unique_ptr<CAnwenderTabelle> benutzer;
  if (!Settings().Root.empty()) {
    db = std::make_unique<CDatenbank>(Settings().Root);
    benutzer = std::make_unique<CAnwenderTabelle>(*db);
  }
  zv::masterdata::CDlgAnwender dlg(this, AnwenderDatei(), benutzer.get());
  // What this program does not keep of the block (the third name line, the
  // tax numbers) comes from the file, so that the dialog writes it back.
  dlg.Block = zv::masterdata::LeseAnwenderblock(AnwenderDatei());
  dlg.Block.Name1 = a.Name1;
  dlg.Block.Name2 = a.Name2;
  dlg.Block.Strasse = a.Strasse;
  dlg.Block.PLZOrt = a.PLZOrt;
  dlg.Block.TEL = a.TEL;
  dlg.Block.FAX = a.FAX;
  dlg.Block.Handy = a.Handy;
  dlg.Block.eMail = a.eMail;
  dlg.Block.WWW = a.WWW;
  if (dlg.exec() == 1) {
    const auto& b = dlg.Block;
    a = {b.Name1, b.Name2, b.Strasse, b.PLZOrt, b.TEL, b.FAX, b.eMail, b.WWW, b.Handy};
  }
}

}  // namespace varnprj
