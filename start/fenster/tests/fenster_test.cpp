// The start centre's windows driven by their control ids: the main dialog
// with the buttons of its profile and the resubmissions of the trade
// database, the double click that starts QEB with the request, the year
// change through its dialog, and the mail-system information. Screenshots
// go to <build>/start/fenster/screenshots.
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "kwxlib/dde/ddesrv.h"
#include "platform/system/files.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/testbasis/befehle.h"
#include "kwxlib/ui/testbasis/benutzer.h"
#include "kwxlib/ui/testbasis/layout.h"
#include "start/fenster/dlg_infomapi.h"
#include "start/fenster/dlg_jahrwechsel.h"
#include "start/fenster/dlg_varnstart.h"
#include "start/tests/umfeld.h"
#include "start/mapiinfo.h"
#include "start/wiedervorlage.h"

namespace {

using namespace zv::start;
namespace fs = std::filesystem;

std::string Bild(const char* name) {
  QDir().mkpath(QStringLiteral(ZV_START_SHOTS));
  return std::string(ZV_START_SHOTS) + "/" + name;
}

template <class T>
T* Id(QWidget* dlg, int id) {
  return qobject_cast<T*>(kwxui::GetDlgItem(dlg, id));
}

class Fenster : public starttest::Umfeld {
 protected:
  void SetUp() override {
    Umfeld::SetUp();
    DDESetSocketDir(ordner + "/sockets");
    DDESetTimeout(1000);
    SetzeIni("Datenbank", "Root", root);
    SetzeIni("Datenbank", "Pfad", root + "/2009");
    SetzeIni("Datenbank", "Jahr", "2009");
    SetzeProfil("Jahre", "Aktuell", "2009");
    SetzeProfil("Jahre", "Historie", "2008,2009");
    SetzeProfil("Version", "Nr", "1.2");
    SetzeProfil("Version", "Datum", "15.03.2009");
    Skript("qeb");
    SetzeProfil("Buttons", "Anzahl", "3");
    SetzeProfil("Button_1", "Titel", "Angebote erstellen");
    SetzeProfil("Button_1", "Name", "QEB");
    SetzeProfil("Button_1", "Exec", "qeb");
    SetzeProfil("Button_1", "PrgPfad", ordner + "/bin");
    SetzeProfil("Button_1", "WorkPfad", ordner);
    SetzeProfil("Button_2", "Titel", "Berechnung");
    SetzeProfil("Button_3", "Titel", "Kundendaten");
    const std::string heute = HeuteAlsText();
    auto t = ErzeugeTabelle(root + "/2009/QEBPRJ", QebPrjLayout());
    Zeile(*t, "2009 000 17", "Einfamilienhaus Berg", heute);
    Zeile(*t, "2009 000 9", "Mehrfamilienhaus am Markt", "20090102");
    Zeile(*t, "2009 000 30", "noch nicht fällig", "29991231");
  }
  void TearDown() override {
    DDEServerBeenden();
    DDESetSocketDir({});
    DDESetTimeout(4000);
    Umfeld::TearDown();
  }
  KeineFenster fenster;
};

TEST_F(Fenster, MainDialogShowsTheProfilesButtonsAndTheDueProjects) {
  CVarnSTARTDlg dlg(fenster, profil);
  dlg.resize(1000, 620);
  dlg.show();
  QApplication::processEvents();
  const char* const titel[] = {"&1 - Angebote erstellen", "&2 - Berechnung", "&3 - Kundendaten"};
  for (int i = 0; i < 7; ++i) {
    auto* k = Id<QPushButton>(&dlg, 1000 + i);
    ASSERT_TRUE(k) << i;
    EXPECT_EQ(k->isVisible(), i < 3) << i;
    if (i < 3) {
      EXPECT_EQ(k->text().toStdString(), titel[i]);
    }
  }
  EXPECT_TRUE(Id<QPushButton>(&dlg, 1007)->isVisible());
  EXPECT_EQ(Id<QLabel>(&dlg, 1012)->text(), QStringLiteral("2009"));
  EXPECT_TRUE(Id<QLabel>(&dlg, 1019)->text().startsWith(QStringLiteral("Version : 1.2 vom 15.03.2009\n")));
  auto* liste = Id<QTreeWidget>(&dlg, 1017);
  ASSERT_TRUE(liste);
  ASSERT_TRUE(liste->isVisible());
  ASSERT_EQ(liste->topLevelItemCount(), 2);
  EXPECT_EQ(liste->topLevelItem(0)->text(1), QStringLiteral("2009 000 17"));
  EXPECT_EQ(liste->topLevelItem(1)->text(0), QStringLiteral("02.01.2009"));
  EXPECT_EQ(liste->topLevelItem(1)->text(2), QStringLiteral("Mehrfamilienhaus am Markt"));
  EXPECT_TRUE(liste->isColumnHidden(3));
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(&dlg));
  dlg.grab().save(QString::fromStdString(Bild("varnstart.png")));

  // The double click: no quotation program answers, so the button entry
  // "QEB" is started with the request.
  liste->setCurrentItem(liste->topLevelItem(1));
  dlg.OnDblclkWiedervorlage(liste->topLevelItem(1));
  EXPECT_EQ(Aufruf(), ordner + "\n1\nAUTO LOADPRJ=\"2009 000 9\" JAHR=\"\"\n");

  // The first button starts the same program without an argument.
  fs::remove(aufruf);
  QTest::mouseClick(Id<QPushButton>(&dlg, 1000), Qt::LeftButton);
  EXPECT_EQ(Aufruf(), ordner + "\n0\n");

  QTest::mouseClick(Id<QPushButton>(&dlg, 1007), Qt::LeftButton);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(Fenster, WithoutButtonsAndResubmissionsOnlyTheEndButtonRemains) {
  SetzeProfil("Buttons", "Anzahl", "0");
  SetzeIni("Datenbank", "Pfad", root + "/2010");
  CVarnSTARTDlg dlg(fenster, profil);
  dlg.show();
  QApplication::processEvents();
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(Id<QPushButton>(&dlg, 1000 + i)->isVisible()) << i;
  EXPECT_TRUE(Id<QPushButton>(&dlg, 1007)->isVisible());
  EXPECT_FALSE(Id<QTreeWidget>(&dlg, 1017)->isVisible());
  EXPECT_TRUE(meldungen.requests().empty());
}

#ifdef ZV_QEB_MIT_FRAGE
// A project due today double-clicked while QEB asks its user whether to save its
// changed quotation: QEB answers only after the message service's
// time-out, and that is no refusal. VarnSTART says that QEB waits for an
// answer and starts no second QEB; QEB loads the project once its user
// answered.
TEST_F(Fenster, WiedervorlageWaehrendQebFragtIstKeineAblehnung) {
  // This business year: QEB dates what it saves today.
  const std::string jahr = std::to_string(QDate::currentDate().year());
  SetzeIni("Datenbank", "Pfad", root + "/" + jahr);
  SetzeIni("Datenbank", "Jahr", jahr);
  SetzeProfil("Jahre", "Aktuell", jahr);
  SetzeProfil("Jahre", "Historie", "2009," + jahr);
  ErzeugeTabelle(root + "/" + jahr + "/QEBPRJ", QebPrjLayout());
  const std::string qebProfil = ordner + "/qeb-profil.ini";
  std::ofstream(qebProfil) << "[Global]\r\n1stemal=0\r\n";
  const std::string log = ordner + "/qeb.log";
  auto lies = [&log] { return zv::sys::readFile(log).value_or(""); };
  QProcess qeb;
  QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
  umgebung.insert("HOME", QString::fromStdString(ordner));
  umgebung.insert("XDG_DATA_HOME", QString::fromStdString(ordner + "/data"));
  qeb.setProcessEnvironment(umgebung);
  qeb.setProcessChannelMode(QProcess::ForwardedChannels);
  qeb.start(ZV_QEB_MIT_FRAGE, {QString::fromStdString(qebProfil), QString::fromStdString(ini),
                               QString::fromStdString(ordner + "/sockets"), QString::fromStdString(log), "3000",
                               "Q-1"});
  ASSERT_TRUE(qeb.waitForStarted(10000));
  auto warte = [&](const std::string& zeile, int sekunden) {
    return kwxui::test::Warte([&] { return lies().find(zeile) != std::string::npos; }, sekunden);
  };
  ASSERT_TRUE(warte("bereit\n", 120)) << lies();

  CVarnSTARTDlg dlg(fenster, profil);
  dlg.show();
  QApplication::processEvents();
  // QEB saved "Q-1" to be seen again today.
  QTreeWidget* liste = Id<QTreeWidget>(&dlg, 1017);
  const auto q1 = liste->findItems("Q-1", Qt::MatchExactly, 1);
  ASSERT_EQ(q1.size(), 1);
  const QRect zeile = liste->visualItemRect(q1.front());
  // The view takes a double click on the row it was pressed on.
  QTest::mousePress(liste->viewport(), Qt::LeftButton, {}, zeile.center());
  QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, zeile.center());
  ASSERT_EQ(meldungen.requests().size(), 1u) << lies() << Aufruf(0);
  EXPECT_EQ(meldungen.requests()[0].text,
            "QEB wartet auf eine Antwort, etwa ob das geänderte Angebot gespeichert werden soll.\n"
            "Beantworten Sie die Frage in QEB; danach lädt QEB das Projekt \"Q-1\".");
  EXPECT_TRUE(warte("nein\ngeladen Q-1\n", 60)) << lies();
  EXPECT_NE(lies().find("frage: "), std::string::npos) << lies();
  EXPECT_EQ(Aufruf(0), "");  // no second QEB
  qeb.kill();
  qeb.waitForFinished(5000);
}
#endif

// A desktop with one window of the quotation program.
class EinFenster : public CFensterDienst {
 public:
  std::optional<FensterId> Suche(std::string_view name) override {
    if (name == "QEB") return FensterId{9};
    return std::nullopt;
  }
  bool Existiert(FensterId f) override { return f == 9; }
  void NachVorn(FensterId f) override { vorn.push_back(f); }
  void Schliessen(FensterId f) override { geschlossen.push_back(f); }
  std::vector<FensterId> vorn, geschlossen;
};

TEST_F(Fenster, ClosingTheWindowAsksTheButtonsProgramsToClose) {
  EinFenster desktop;
  {
    CVarnSTARTDlg dlg(desktop, profil);
    dlg.show();
    QTest::mouseClick(Id<QPushButton>(&dlg, 1000), Qt::LeftButton);
    EXPECT_EQ(desktop.vorn, std::vector<FensterId>{9}) << "running already: to the front";
    EXPECT_EQ(Aufruf(300), "");
    EXPECT_TRUE(desktop.geschlossen.empty());
  }
  EXPECT_EQ(desktop.geschlossen, std::vector<FensterId>{9});
}

TEST_F(Fenster, TheYearChangeThroughTheDialog) {
  CVarnSTARTDlg dlg(fenster, profil);
  dlg.show();
  QApplication::processEvents();
  bool gesehen = false;
  // The modal year dialog: "Neues Jahr", a picture, "Aktivieren".
  QTimer::singleShot(0, [&] {
    auto* j = dynamic_cast<CDlgJahrwechsel*>(QApplication::activeModalWidget());
    ASSERT_TRUE(j);
    gesehen = true;
    auto* liste = Id<QListWidget>(j, 1014);
    EXPECT_EQ(liste->currentItem()->text(), QStringLiteral("2009"));
    QTest::mouseClick(Id<QPushButton>(j, 1015), Qt::LeftButton);
    EXPECT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->currentItem()->text(), QStringLiteral("2010"));
    EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(j));
    j->grab().save(QString::fromStdString(Bild("jahreswechsel.png")));
    QTest::mouseClick(Id<QPushButton>(j, kwxui::IDOK), Qt::LeftButton);
  });
  QTest::mouseClick(Id<QPushButton>(&dlg, 1013), Qt::LeftButton);
  ASSERT_TRUE(gesehen);
  EXPECT_EQ(Id<QLabel>(&dlg, 1012)->text(), QStringLiteral("2010"));
  EXPECT_EQ(zv::profile::readProfileString(ini, "Datenbank", "Pfad"), root + "/2010");
  EXPECT_EQ(zv::profile::readProfileString(ini, "Datenbank", "Jahr"), "2010");
  EXPECT_EQ(zv::profile::readProfileString(ini, "Datenbank", "Historie"), "2008,2009,2010");
  EXPECT_TRUE(fs::is_directory(root + "/2010"));
  // The list now shows the new (empty) year.
  EXPECT_FALSE(Id<QTreeWidget>(&dlg, 1017)->isVisible());
  ASSERT_EQ(meldungen.requests().size(), 1u);
  // It names the programs of the suite that hold the year's tables.
  EXPECT_EQ(meldungen.requests()[0].text,
            "Sie haben einen Jahreswechsel durchgeführt.\nDamit QEB, VarnKunde und VarnPROJEKT den Jahreswechsel "
            "berücksichtigen können, müssen diese Programme neu gestartet werden.");
}

TEST_F(Fenster, NewYearThenCancelWritesNothingButADeletionStays) {
  SetzeProfil("Jahre", "Historie", "2007,2008,2009");
  fs::create_directories(root + "/2007");
  std::ofstream(root + "/2007/QEBPRJ.DBF") << "x";
  const auto iniVorher = zv::sys::readFile(ini);
  CDlgJahrwechsel j(profil, "2009");
  j.show();
  QTest::mouseClick(Id<QPushButton>(&j, 1015), Qt::LeftButton);
  EXPECT_EQ(Id<QListWidget>(&j, 1014)->count(), 4);
  EXPECT_EQ(zv::sys::readFile(ini), iniVorher);

  // "Löschen" on 2007 with "Yes": gone at once, also after "Abbrechen".
  Id<QListWidget>(&j, 1014)->setCurrentRow(0);
  meldungen.scriptAnswer(kwx::Answer::Yes);
  QTest::mouseClick(Id<QPushButton>(&j, 1021), Qt::LeftButton);
  EXPECT_FALSE(fs::exists(root + "/2007"));
  EXPECT_EQ(Id<QListWidget>(&j, 1014)->count(), 3);
  QTest::mouseClick(Id<QPushButton>(&j, kwxui::IDCANCEL), Qt::LeftButton);
  EXPECT_EQ(j.result(), QDialog::Rejected);
  // The history lost 2007 but not the unsaved new year.
  EXPECT_EQ(zv::profile::readProfileString(profil, "Jahre", "Historie"), "2008,2009,2010");
  EXPECT_EQ(zv::profile::readProfileString(ini, "Datenbank", "Jahr"), "2009");
}

TEST_F(Fenster, MailInformationIsShownAndOnTheClipboard) {
  VersionsBlock b;
  b.Uebersetzungen.push_back({0x0407, 0x04E4, {{"ProductName", "xdg-utils"}, {"FileVersion", "1.1.3"}}});
  const std::string text = BaueMapiInfo("Post", b);
  CDlgInfoMapi dlg(text, nullptr);
  dlg.show();
  QApplication::processEvents();
  auto* feld = Id<QPlainTextEdit>(&dlg, 1020);
  ASSERT_TRUE(feld);
  EXPECT_TRUE(feld->isReadOnly());
  EXPECT_TRUE(feld->toPlainText().startsWith(QStringLiteral("Standard Emailprogramm : Post\n---")));
  EXPECT_TRUE(feld->toPlainText().endsWith(QStringLiteral("FileVersion : 1.1.3")));
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), text);
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(&dlg));
  dlg.grab().save(QString::fromStdString(Bild("mapi.png")));
  CAboutDlg about;
  about.show();
  QApplication::processEvents();
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(&about));
  about.grab().save(QString::fromStdString(Bild("info.png")));
}

}  // namespace

namespace {

// Every button and menu entry of the start centre does something a user
// sees: its program starts, a window opens or a message is shown.
TEST_F(Fenster, KeinToterBefehl) {
  CVarnSTARTDlg dlg(fenster, profil);
  dlg.show();
  QApplication::processEvents();
  kwxui::test::Rundgang r;
  r.Hauptfenster = &dlg;
  r.Meldungen = [this] { return meldungen.requests().size(); };
  // A started program writes its call; it is removed for the next one.
  r.Zustand = [this] {
    const std::string a = Aufruf(300);
    std::remove(aufruf.c_str());
    return a;
  };
  r.Regeln = {{"1007", "\"&0 - Ende\" ends the start centre"}};
  // The start centre and the windows it opens are readable at 1280×1024.
  kwxui::test::DialogRundgang dialoge;
  dialoge.LayoutPruefen = true;
  r.Dialoge = &dialoge;
  // F1 in each window shows its own help, which explains each of its fields.
  kwxui::SetzeHilfeOrdner(ZV_SOURCE_ROOT "/data/hilfe/VarnSTART");
  r.Hilfe = true;
  r.HilfeFelder = true;
  EXPECT_TRUE(kwxui::test::KeinToterBefehl(r));
}

}  // namespace
