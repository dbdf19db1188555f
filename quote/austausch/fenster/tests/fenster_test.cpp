// The exchange's seam on Qt: the DDE server served from the event loop, a
// "HOLEDATEN" of a second program running the import command only after
// its transaction, the open-file dialog in the data folder (screenshot),
// and the wait cursor.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "kwxlib/ui/testbasis/layout.h"
#include "kwxlib/dde/ddeconn.h"
#include "kwxlib/dde/ddesrv.h"
#include "kwxlib/ui/uebersetzung.h"
#include "quote/austausch/fenster/austausch_fenster.h"
#include "quote/austausch/themen.h"
#include "quote/document/export/qebapp.h"
#include "quote/document/import/anlagenimport.h"
#include "quote/document/tests/umfeld.h"

using namespace qeb::austausch;

namespace {

// Every picture of a window is also its layout check, shown as the user sees it.
void Bild(QWidget* w, const std::string& name) {
  std::filesystem::create_directories(ZV_SHOTS);
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(w)) << name;
  EXPECT_TRUE(w->grab().save(QString::fromStdString(std::string(ZV_SHOTS) + "/" + name + ".png"))) << name;
}

class Fenster : public qebtest::Umfeld {
 protected:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "quote_austausch_fenster_tests";
    static char* argv[] = {name, nullptr};
    if (!qApp) {
      kwxui::test::BildschirmEinrichten();  // offscreen, one screen of 1280×1024
      new QApplication(argc, argv);
      kwxui::LadeQtUebersetzungen();  // Qt's dialogs in German, as in the program
    }
    qebtest::Umfeld::SetUp();
    doc = std::make_unique<CQEBDoc>();
    app = std::make_unique<CQEBApp>(*doc);
    austausch = std::make_unique<CQebAustausch>(*doc, *app, plugin);
    haupt = std::make_unique<QMainWindow>();
    haupt->resize(800, 600);
    haupt->show();
    fenster = std::make_unique<CAustauschFenster>(haupt.get());
    austausch->SetzeRahmen(fenster.get());
    DDESetSocketDir(sockets.pfad());
  }
  void TearDown() override {
    austausch->Beenden();
    DDESetSocketDir({});
    fenster.reset();
    austausch.reset();
    app.reset();
    doc.reset();
    haupt.reset();
    qebtest::Umfeld::TearDown();
  }

  qebtest::Ordner sockets, daten;
  CTarvelinPlugin plugin;
  std::unique_ptr<QMainWindow> haupt;
  std::unique_ptr<CQEBDoc> doc;
  std::unique_ptr<CQEBApp> app;
  std::unique_ptr<CQebAustausch> austausch;
  std::unique_ptr<CAustauschFenster> fenster;
};

TEST_F(Fenster, HoledatenLaeuftNachDerTransaktionAusDerEreignisschleife) {
  std::vector<int> befehle;
  fenster->Befehl = [&](int id) { befehle.push_back(id); };
  // Posting runs nothing at once: the command waits for the event loop.
  fenster->PostBefehl(kIdDatenLas);
  EXPECT_TRUE(befehle.empty());
  QApplication::processEvents();
  EXPECT_EQ(befehle, std::vector<int>{kIdDatenLas});
  befehle.clear();
  // The second program, forked before the topics exist.
  int los[2], fertig[2];
  ASSERT_EQ(::pipe(los), 0);
  ASSERT_EQ(::pipe(fertig), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    char c;
    if (::read(los[0], &c, 1) != 1) ::_exit(1);
    int ok = 0;
    try {
      CDDEConn conn(DDEServiceName(), kThemaBerechnungen);
      ok = conn.Execute("AKTIVATE") && conn.Execute("HOLEDATEN");
    } catch (const CDDEerr&) {
    }
    (void)!::write(fertig[1], ok ? "1" : "0", 1);
    ::_exit(0);
  }
  ::close(fertig[1]);
  austausch->Starten();
  fenster->ServiereDDE();
  (void)!::write(los[1], "L", 1);
  // Served by the event loop alone.
  char ergebnis = 0;
  QElapsedTimer uhr;
  uhr.start();
  while (uhr.elapsed() < 10000) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    pollfd f{fertig[0], POLLIN, 0};
    if (::poll(&f, 1, 5) > 0) {
      (void)!::read(fertig[0], &ergebnis, 1);
      break;
    }
  }
  ::waitpid(pid, nullptr, 0);
  EXPECT_EQ(ergebnis, '1');
  QApplication::processEvents();
  EXPECT_EQ(befehle, std::vector<int>{kIdDatenVonQuerschnitt});
}

TEST_F(Fenster, DateidialogImDatenordner) {
  const std::string datei = daten.datei("haus.kwq");
  std::ofstream(datei) << "<ABGASANLAGE>";
  fenster->Wartecursor(true);
  bool ohneWartecursor = false;
  // A message the dialog raises over itself (a name it cannot find) is
  // noted and closed, and then the dialog: a wrong answer fails the test
  // instead of waiting for a user who never comes.
  QStringList meldungen;
  QTimer waechter;
  QObject::connect(&waechter, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(m)) {
      meldungen << box->text();
      box->reject();
    } else if (auto* dlg = qobject_cast<QFileDialog*>(m); dlg && !meldungen.isEmpty()) {
      dlg->reject();
    }
  });
  waechter.start(50);
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    ohneWartecursor = QApplication::overrideCursor() == nullptr;
    EXPECT_EQ(dlg->directory().absolutePath().toStdString(), std::filesystem::canonical(daten.pfad()).string());
    EXPECT_EQ(dlg->nameFilters(), QStringList{"Tarvelin Querschnittsberechnug (*.kwq)"});
    Bild(dlg, "dateidialog_kwq");
    // The shown dialog has given its name field the focus, and selectFile
    // leaves a focused field's text alone (it is the user's typing): the
    // name is typed into the field, as the user does.
    auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(datei));
    QMetaObject::invokeMethod(dlg, "accept", Qt::DirectConnection);
  });
  const auto pfad = fenster->DateiOeffnen(daten.pfad(), "*.kwq", "Tarvelin Querschnittsberechnug (*.kwq) | *.kwq||",
                                          "KWQ");
  waechter.stop();
  EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(" | ").toStdString();
  ASSERT_TRUE(pfad);
  EXPECT_EQ(std::filesystem::canonical(*pfad), std::filesystem::canonical(datei));
  EXPECT_TRUE(ohneWartecursor);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  fenster->Wartecursor(false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Cancelled: nothing.
  QTimer::singleShot(0, [] {
    if (auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dlg->reject();
  });
  EXPECT_FALSE(fenster->DateiOeffnen(daten.pfad(), "*.zvn", "LAS (*.zvn) | *.zvn||", "ZVN"));
}

// A data folder deep below a long home folder (some 110 to 130
// characters, which the screen's width still holds): the dialog opens wide
// enough for the whole path in its "Suchen in" box.
TEST_F(Fenster, DateidialogZeigtDenGanzenOrdnerpfad) {
  std::string ordner = daten.pfad();
  while (ordner.size() < 105) ordner += "/Angebote und Berechnungen";
  std::filesystem::create_directories(ordner);
  QString gezeigt;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    if (auto* box = dlg->findChild<QComboBox*>(QStringLiteral("lookInCombo"))) gezeigt = box->currentText();
    Bild(dlg, "dateidialog_langer_ordner");
    dlg->reject();
  });
  EXPECT_FALSE(fenster->DateiOeffnen(ordner, "*.kwq", "Tarvelin Querschnittsberechnug (*.kwq) | *.kwq||", "KWQ"));
  EXPECT_EQ(gezeigt.toStdString(), std::filesystem::canonical(ordner).string());
}

TEST_F(Fenster, HaekenDesRahmens) {
  std::vector<std::string> log;
  fenster->AnsichtFormular = [&] { log.push_back("40001"); };
  bool uebersicht = true;
  fenster->IstUebersicht = [&] { return uebersicht; };
  fenster->Umschalten = [&] { uebersicht = !uebersicht; };
  fenster->FormularAnsicht();
  EXPECT_TRUE(fenster->UebersichtAktiv());
  fenster->UebersichtUmschalten();
  EXPECT_FALSE(fenster->UebersichtAktiv());
  EXPECT_EQ(log, std::vector<std::string>{"40001"});
  // Without a hook for the new document the document's own new quotation.
  doc->NeuerAbschnitt();
  doc->SetModifiedFlag(false);
  EXPECT_TRUE(fenster->NeuesDokument());
  EXPECT_FALSE(doc->IsModified());
}

}  // namespace
