// Dialog 102 driven by its control ids: the texts and colours, a run by
// button 1003 with its log and progress, a cancel by a second press while
// the run goes, the automatic mode, and the program started with its window.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "../../tests/bestand.h"
#include "dbtools/fennivar/fenster/dlg_waermedb_einspielen.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/testbasis/befehle.h"
#include "kwxlib/ui/testbasis/benutzer.h"
#include "kwxlib/ui/testbasis/layout.h"

using fnvtest::Bestand;
using zv::fennivar::CDlgWaermeDBEinspielen;
using zv::fennivar::CWaermeDBEinspielung;
using zv::fennivar::LeseBefehlszeile;
namespace fs = std::filesystem;

namespace {

template <class T>
T* Id(QWidget& dlg, int id) {
  return qobject_cast<T*>(kwxui::GetDlgItem(&dlg, id));
}

struct Meldungen {
  kwx::HeadlessMessages m;
  Meldungen() { kwx::setMessages(&m); }
  ~Meldungen() { kwx::setMessages(nullptr); }
};

void Bild(QWidget& w, const char* name) {
  fs::create_directories(ZV_SHOTS);
  // Every picture of a window is also its layout check, shown as the user sees it.
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(&w)) << name;
  EXPECT_TRUE(w.grab().save(QString(ZV_SHOTS) + "/" + name));
}

QStringList Log(QWidget& dlg) {
  QStringList z;
  auto* l = Id<QListWidget>(dlg, 1000);
  for (int i = 0; i < l->count(); ++i) z << l->item(i)->text();
  return z;
}

}  // namespace

TEST(DlgWaermeDBEinspielen, LaufMitKnopf) {
  Bestand b;
  b.Alles();
  Meldungen meldungen;
  CDlgWaermeDBEinspielen dlg(LeseBefehlszeile(">S\"" + b.Quelle() + "\" >T\"" + b.Ziel() + "\""));
  ASSERT_TRUE(dlg.Einrichten());
  dlg.show();
  EXPECT_EQ(dlg.windowTitle(), "Neue Wärmeerzeugerdaten");
  EXPECT_EQ(Id<QGroupBox>(dlg, 1005)->title(), "Protokoll");
  EXPECT_EQ(Id<QGroupBox>(dlg, 1006)->title(), "Wärmeerzeugerdaten in");
  EXPECT_EQ(Id<QGroupBox>(dlg, 1007)->title(), "Wärmeerzeugerdaten einspielen");
  EXPECT_EQ(Id<QGroupBox>(dlg, 1005)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(Id<QGroupBox>(dlg, 1006)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(Id<QLabel>(dlg, 1009)->palette().color(QPalette::WindowText), QColor(0, 0, 128));
  EXPECT_EQ(dlg.palette().color(QPalette::Window), QColor(192, 192, 192));
  // ">S" given: the folder field names the installed heat-generator table.
  EXPECT_EQ(Id<QLabel>(dlg, 1001)->text().toStdString(), b.Ziel() + "/WAERMEDB");
  auto* beenden = Id<QPushButton>(dlg, kwxui::IDOK);
  EXPECT_EQ(beenden->text(), "Beenden");
  EXPECT_TRUE(beenden->isVisible());
  EXPECT_TRUE(beenden->isDefault());
  EXPECT_FALSE(Id<QGroupBox>(dlg, 1005)->font().bold());
  auto* knopf = Id<QPushButton>(dlg, 1003);
  EXPECT_EQ(knopf->text(), "Durchführen");

  QTest::mouseClick(knopf, Qt::LeftButton);
  EXPECT_EQ(dlg.LetzterAusgang(), CWaermeDBEinspielung::Ausgang::Erfolg);
  ASSERT_EQ(meldungen.m.requests().size(), 1u);
  EXPECT_EQ(meldungen.m.requests()[0].text, "Datenbank wurde erfolgreich eingespielt !");
  EXPECT_TRUE(dlg.isVisible());  // without AUTO the dialog stays open
  const QStringList log = Log(dlg);
  EXPECT_EQ(log.front(), "Starte Datenübernahme...");
  EXPECT_EQ(log.back(), "Index Hersteller-Daten neu aufbaut");
  // The last step went through all three installed manufacturers.
  EXPECT_EQ(Id<QLabel>(dlg, 1009)->text(), "100 %");
  EXPECT_EQ(static_cast<zv::fennivar::CFortschrittsBalken*>(kwxui::GetDlgItem(&dlg, 1008))->Anzahl(), 3);
  Bild(dlg, "fennivar_einspielen.png");

  // A run that ended by itself leaves the button reading "Abbrechen": the
  // next press only says so and restores it.
  EXPECT_EQ(knopf->text(), "Abbrechen");
  QTest::mouseClick(beenden, Qt::LeftButton);
  EXPECT_EQ(Log(dlg).back(), "Datenübernahme abbrechen...");
  EXPECT_EQ(knopf->text(), "Durchführen");
  EXPECT_TRUE(dlg.isVisible());
  QTest::mouseClick(beenden, Qt::LeftButton);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(DlgWaermeDBEinspielen, ZweiterDruckBrichtAb) {
  Bestand b;
  b.Alles();
  const std::string wdbVorher = fnvtest::Lies(b.Ziel() + "/WAERMEDB.DBF");
  Meldungen meldungen;
  CDlgWaermeDBEinspielen dlg(LeseBefehlszeile(">S\"" + b.Quelle() + "\" >T\"" + b.Ziel() + "\""));
  ASSERT_TRUE(dlg.Einrichten());
  dlg.show();
  auto* knopf = Id<QPushButton>(dlg, 1003);
  // The second press waits in the event queue; the run takes it in at its
  // first progress display.
  QTimer::singleShot(0, knopf, [knopf] { QTest::mouseClick(knopf, Qt::LeftButton); });
  QTest::mouseClick(knopf, Qt::LeftButton);
  EXPECT_EQ(dlg.LetzterAusgang(), CWaermeDBEinspielung::Ausgang::Fehlschlag);
  const QStringList log = Log(dlg);
  EXPECT_TRUE(log.contains("Datenübernahme abbrechen..."));
  EXPECT_EQ(log.back(), "Datenübernahme abgebrochen");
  EXPECT_EQ(knopf->text(), "Durchführen");
  EXPECT_TRUE(meldungen.m.requests().empty());
  EXPECT_EQ(fnvtest::Lies(b.Ziel() + "/WAERMEDB.DBF"), wdbVorher);
  EXPECT_TRUE(dlg.isVisible());
}

TEST(DlgWaermeDBEinspielen, AutomatikUndIndexUndFehlendeDatei) {
  Meldungen meldungen;
  {
    // AUTO: "Beenden" hidden, the run starts when the dialog shows, and
    // success closes it without a message.
    Bestand b;
    b.Alles();
    CDlgWaermeDBEinspielen dlg(LeseBefehlszeile(b.Befehl()));
    ASSERT_TRUE(dlg.Einrichten());
    QTimer::singleShot(10000, &dlg, [&dlg] { dlg.reject(); });  // guard only
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_FALSE(Id<QPushButton>(dlg, kwxui::IDOK)->isVisible());
    EXPECT_EQ(dlg.LetzterAusgang(), CWaermeDBEinspielung::Ausgang::Erfolg);
    EXPECT_TRUE(meldungen.m.requests().empty());
    EXPECT_TRUE(fs::exists(b.Ziel() + "/WAERMEDB.DBF.OLD"));
  }
  {
    // Index only: its own title. ">T" without ">S": the folder field shows
    // the current directory.
    Bestand b;
    CDlgWaermeDBEinspielen dlg(LeseBefehlszeile("AUTO BUILDINDEX >T\"" + b.Ziel() + "\" HERST"));
    b.Herst(b.Ziel() + "/HERSTELL", false);
    EXPECT_EQ(dlg.windowTitle(), "Wärmeerzeugerdatenbank: Index aufbauen");
    CDlgWaermeDBEinspielen ohneQuelle(LeseBefehlszeile(">T\"" + b.Ziel() + "\" HERST"));
    EXPECT_EQ(Id<QLabel>(ohneQuelle, 1001)->text().toStdString(), fs::current_path().string());
  }
  {
    // A missing file: the message, and the dialog does not open.
    Bestand b;
    meldungen.m.clear();
    CDlgWaermeDBEinspielen dlg(LeseBefehlszeile(b.Befehl()));
    EXPECT_FALSE(dlg.Einrichten());
    ASSERT_EQ(meldungen.m.requests().size(), 1u);
    EXPECT_EQ(meldungen.m.requests()[0].icon, kwx::Icon::Error);
    EXPECT_NE(meldungen.m.requests()[0].text.find(b.Quelle() + "/WAERMEDB.DBF"), std::string::npos);
  }
}

TEST(DlgWaermeDBEinspielen, ProgrammMitFensterLaeuftAutomatisch) {
  // The program with a display loads its windowed part, runs by itself and
  // ends with status 0 after success.
  Bestand b;
  b.Alles();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string programm = ZV_FENNIVAR;
    std::string zeile = b.Befehl();
    char* argv[] = {programm.data(), zeile.data(), nullptr};
    ::execv(programm.c_str(), argv);
    ::_exit(127);
  }
  int st = 0;
  ::waitpid(pid, &st, 0);
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0);
  EXPECT_TRUE(fs::exists(b.Ziel() + "/WAERMEDB.DBF.OLD"));
  EXPECT_TRUE(fs::exists(b.Ziel() + "/HERSTELL.DBF.OLD"));
}

// Fennivar from its menu entry (no command line): the folder dialog asks
// for the delivery; a folder without it says what is missing and asks
// again; the delivery's folder is installed into the calculation
// program's database folder; cancelling the question installs nothing.
TEST(DlgWaermeDBEinspielen, VomMenueWirdDieLieferungGewaehlt) {
  Bestand b;
  b.Alles();
  // The calculation program's database: the user's copy of the tables.
  const char* alt = std::getenv("XDG_DATA_HOME");
  const std::string vorher = alt ? alt : "";
  fs::create_directories(b.Wurzel() + "/daten/zorvane");
  fs::create_directory_symlink(b.Ziel(), b.Wurzel() + "/daten/zorvane/db");
  ::setenv("XDG_DATA_HOME", (b.Wurzel() + "/daten").c_str(), 1);
  fs::create_directories(b.Wurzel() + "/leer");
  Meldungen meldungen;
  meldungen.m.scriptText(b.Wurzel() + "/leer");
  meldungen.m.scriptText(b.Quelle());
  kwxui::test::Beim<CDlgWaermeDBEinspielen>([](CDlgWaermeDBEinspielen& dlg) {
    EXPECT_TRUE(Id<QPushButton>(dlg, kwxui::IDOK)->isVisible());  // no AUTO: the user runs it
    QTest::mouseClick(Id<QPushButton>(dlg, 1003), Qt::LeftButton);
    dlg.OnBeenden();  // the finished run's button back to "Durchführen"
    dlg.OnBeenden();
  });
  EXPECT_EQ(zv::fennivar::LaufMitLieferungsWahl(), 0);
  const auto& r = meldungen.m.requests();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].kind, kwx::HeadlessMessages::Kind::Folder);
  EXPECT_EQ(r[0].text, "Ordner der gelieferten Wärmeerzeugerdatenbank wählen");
  EXPECT_EQ(r[1].text, "Installation kann nicht durchgeführt werden.\nDie Datei " + b.Wurzel() +
                           "/leer/WAERMEDB.DBF wurde nicht gefunden.\n\nWählen Sie den Ordner, in dem die Dateien der "
                           "Lieferung liegen (WAERMEDB.DBF und herstell.DBF mit ihren .MDX- und .DBT-Dateien).");
  EXPECT_EQ(r[2].kind, kwx::HeadlessMessages::Kind::Folder);
  EXPECT_EQ(r[2].choices, (std::vector<std::string>{b.Wurzel() + "/leer"}));  // opens where the last one was
  EXPECT_EQ(r[3].text, "Datenbank wurde erfolgreich eingespielt !");
  EXPECT_TRUE(fs::exists(b.Ziel() + "/WAERMEDB.DBF.OLD"));
  EXPECT_NE(fnvtest::Lies(b.Ziel() + "/WAERMEDB.DBF").find("Neuwerk"), std::string::npos);

  // Cancelled: nothing asked further, nothing installed.
  meldungen.m.clear();
  fs::remove(b.Ziel() + "/WAERMEDB.DBF.OLD");
  EXPECT_EQ(zv::fennivar::LaufMitLieferungsWahl(), 0);
  EXPECT_EQ(meldungen.m.requests().size(), 1u);
  EXPECT_FALSE(fs::exists(b.Ziel() + "/WAERMEDB.DBF.OLD"));
  if (alt) ::setenv("XDG_DATA_HOME", vorher.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
}

namespace {

// The dialog as the program's entry builds it (the command line read, then
// set up): every enabled button does something a user sees.
TEST(DlgWaermeDBEinspielen, KeinToterBefehl) {
  Bestand b;
  b.Alles();
  Meldungen meldungen;
  CDlgWaermeDBEinspielen dlg(LeseBefehlszeile(">S\"" + b.Quelle() + "\" >T\"" + b.Ziel() + "\""));
  ASSERT_TRUE(dlg.Einrichten());
  dlg.show();
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(&dlg));
  kwxui::test::Rundgang r;
  r.Hauptfenster = &dlg;
  r.Meldungen = [&meldungen] { return meldungen.m.requests().size(); };
  r.Regeln = {{"1", "\"Beenden\" ends the program"}};
  // F1 in each window shows its own help, which explains each of its fields.
  kwxui::SetzeHilfeOrdner(ZV_SOURCE_ROOT "/data/hilfe/Fennivar");
  r.Hilfe = true;
  r.HilfeFelder = true;
  // The windows the buttons open are readable at 1280×1024 too.
  kwxui::test::DialogRundgang dialoge;
  dialoge.LayoutPruefen = true;
  r.Dialoge = &dialoge;
  EXPECT_TRUE(kwxui::test::KeinToterBefehl(r));
}

}  // namespace
