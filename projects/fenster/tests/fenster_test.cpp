// The windows of the project tool, driven by their control ids on the
// offscreen platform, with a screenshot of each.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "kwxlib/core/zahlen.h"
#include "kwxlib/ui/controlid.h"
#include "platform/report/form.h"
#include "platform/text/codepage.h"
#include "projects/druck/ergebnisprint.h"
#include "projects/fenster/druckdialoge.h"
#include "projects/fenster/hauptfenster.h"
#include "projects/fenster/suchergebnis.h"
#include "projects/fenster/suchformular.h"
#include "projects/fenster/voreinstellungen.h"
#include "projects/model/suchdokument.h"
#include "projects/model/tests/handelsdb.h"
#include "projects/fenster/tests/testapp.h"
#include "kwxlib/ui/testbasis/layout.h"

using namespace varnprj;

namespace {

template <class T>
T* Id(QWidget* w, int id) {
  auto* c = qobject_cast<T*>(kwxui::GetDlgItem(w, id));
  EXPECT_NE(c, nullptr) << "control " << id;
  return c;
}

void Bild(QWidget* w, const std::string& name) {
  std::filesystem::create_directories(ZV_SHOTS);
  // Every picture of a window is also its layout check, shown as the user sees it.
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(w)) << name;
  w->grab().save(QString::fromStdString(std::string(ZV_SHOTS) + "/" + name + ".png"));
}

std::string Lies(const std::string& datei) {
  std::ifstream f(datei);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class Fenster : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SorgeFuerApp(); }
  void SetUp() override {
    db.Lege(2002, {
                      {"P-2002-1", "      1000", "Müller Bau", "Schulzentrum Nord", "", "20020315", "Euro", 0, 1200},
                      {"P-2002-2", "      1500", "Schäfer", "Kindergarten", "", "20021120", "Euro", 1, 300, 250},
                  });
    db.Lege(2003, {
                      {"P-2003-2", "      2500", "Özdemir", "Ölmühle Süd", "Halle 3", "20030310", "Euro", 2, 5000},
                      {"P-2003-1", "       999", "Ärztehaus", "", "Halle 3", "20030305", "Euro", 0, 700, 650},
                  });
    Settings().Bedienung = 1;
  }
  HandelsDb db;
  DezimalTrennerSolange komma{","};  // a German desktop
  CVarnPROJEKTDoc doc;
};

}  // namespace

TEST_F(Fenster, SearchFormListsYearsMonthsAndStatus) {
  CVarnPROJEKTView view(doc);
  view.OnInitialUpdate();
  view.resize(560, 520);
  view.show();
  auto* jahr = Id<QComboBox>(&view, 1001);
  ASSERT_EQ(jahr->count(), 3);
  EXPECT_EQ(jahr->currentText(), "2003");
  EXPECT_EQ(doc.ErsterJahr, 2001);
  EXPECT_EQ(doc.LetzterJahr, 2003);
  EXPECT_EQ(Id<QListWidget>(&view, 1002)->count(), 12);  // not the current year
  auto* status = Id<QComboBox>(&view, 1261);
  ASSERT_EQ(status->count(), 4);
  EXPECT_EQ(status->itemText(3), "TARVELIN");
  EXPECT_EQ(Id<QLabel>(&view, 1069)->text(), "Euro");

  // A month and the period exclude each other.
  Id<QLineEdit>(&view, 1011)->setText("3");
  Id<QListWidget>(&view, 1002)->item(2)->setSelected(true);
  EXPECT_EQ(Id<QLineEdit>(&view, 1011)->text(), "0");
  EXPECT_EQ(view.GewaehlterMonat(), 2);
  QTest::keyClicks(Id<QLineEdit>(&view, 1013), "2");
  EXPECT_EQ(view.GewaehlterMonat(), -1);
  Bild(&view, "suchformular");
}

TEST_F(Fenster, EnterMovesToTheNextFieldAndDoesNotSearch) {
  CVarnPROJEKTView view(doc);
  view.OnInitialUpdate();
  int gezeigt = 0;
  view.ZeigeErgebnis = [&] { ++gezeigt; };
  view.show();
  QApplication::setActiveWindow(&view);
  auto* kunde = Id<QLineEdit>(&view, 1018);
  kunde->setFocus();
  QTest::keyClick(kunde, Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), kunde);
  EXPECT_EQ(gezeigt, 0);
  EXPECT_TRUE(db.meldungen.requests().empty());
}

TEST_F(Fenster, SearchChecksThePeriodThenShowsTheHits) {
  CVarnPROJEKTView view(doc);
  view.OnInitialUpdate();
  int gezeigt = 0;
  view.ZeigeErgebnis = [&] { ++gezeigt; };
  view.show();
  // The form as it opens: no month and no period search the year of the
  // year list, and the period shows it.
  QTest::mouseClick(Id<QPushButton>(&view, 1010), Qt::LeftButton);
  EXPECT_TRUE(db.meldungen.requests().empty()) << db.meldungen.requests().front().text;
  EXPECT_EQ(gezeigt, 1);
  EXPECT_EQ(doc.Pruefergebnis, 1);
  EXPECT_EQ(view.ErsterJahr(), 2003);
  EXPECT_EQ(doc.PeriodeVon, "01.2003");
  EXPECT_EQ(doc.PeriodeBis, "12.2003");
  for (const auto& [id, text] : {std::pair{1011, "1"}, {1013, "2003"}, {1014, "12"}, {1015, "2003"}})
    EXPECT_EQ(Id<QLineEdit>(&view, id)->text(), text);

  // A month out of range: the stop message, then the range of the first
  // faulty field in one line.
  Id<QLineEdit>(&view, 1011)->setText("13");
  QTest::mouseClick(Id<QPushButton>(&view, 1010), Qt::LeftButton);
  ASSERT_EQ(db.meldungen.requests().size(), 2u);
  EXPECT_EQ(db.meldungen.requests()[0].text, "Überprüfen Sie Ihre Eingaben!");
  EXPECT_EQ(db.meldungen.requests()[1].text, "Monat: Wert von 1 bis 12 (F8 = nächste Falscheingabe)");
  EXPECT_EQ(gezeigt, 1);
  EXPECT_EQ(doc.Pruefergebnis, 2);
  gezeigt = 0;

  // Customer numbers reversed, a month chosen: exchanged on the form.
  db.meldungen.clear();
  Id<QLineEdit>(&view, 1018)->setText("2600");
  Id<QLineEdit>(&view, 1006)->setText("2000");
  Id<QListWidget>(&view, 1002)->item(2)->setSelected(true);  // March 2003
  QTest::mouseClick(Id<QPushButton>(&view, 1010), Qt::LeftButton);
  EXPECT_TRUE(db.meldungen.requests().empty());
  EXPECT_EQ(Id<QLineEdit>(&view, 1018)->text(), "2000");
  EXPECT_EQ(Id<QLineEdit>(&view, 1006)->text(), "2600");
  EXPECT_EQ(gezeigt, 1);
  ASSERT_EQ(doc.Ergebnis.size(), 1u);
  EXPECT_EQ(doc.Ergebnis[0]->ProjektNr, "P-2003-2");
  EXPECT_EQ(view.ErsterJahr(), 2003);
  EXPECT_EQ(doc.PeriodeVon, "03.2003");

  // Nothing found.
  Id<QLineEdit>(&view, 1012)->setText("Bahnhof");
  QTest::mouseClick(Id<QPushButton>(&view, 1010), Qt::LeftButton);
  EXPECT_EQ(gezeigt, 1);
  ASSERT_EQ(db.meldungen.requests().size(), 1u);
  EXPECT_EQ(db.meldungen.requests()[0].text, "Zu den angegebenen Kriterien wurde kein Projekt gefunden.");
}

class Ergebnis : public Fenster {
 protected:
  void Suche() {
    view.OnInitialUpdate();
    view.ZeigeErgebnis = [] {};
    Id<QLineEdit>(&view, 1011)->setText("1");
    Id<QLineEdit>(&view, 1013)->setText("2002");
    Id<QLineEdit>(&view, 1014)->setText("12");
    Id<QLineEdit>(&view, 1015)->setText("2003");
    view.SucheProjekte();
    ASSERT_EQ(doc.Ergebnis.size(), 4u);
  }
  std::vector<std::string> Spalte(QTableWidget* g, int c) {
    std::vector<std::string> v;
    for (int r = 0; r < g->rowCount(); ++r) v.push_back(g->item(r, c)->text().toStdString());
    return v;
  }
  CVarnPROJEKTView view{doc};
};

TEST_F(Ergebnis, ListSortAndJump) {
  Suche();
  CDlgSuchergebnis dlg(view);
  dlg.resize(1000, 520);
  dlg.show();
  auto* grid = Id<QTableWidget>(&dlg, 1000);
  ASSERT_EQ(grid->rowCount(), 4);
  EXPECT_EQ(grid->horizontalHeaderItem(7)->text(), "letzte Änderung");
  EXPECT_EQ(Spalte(grid, 0), (std::vector<std::string>{"P-2002-1", "P-2002-2", "P-2003-1", "P-2003-2"}));
  EXPECT_EQ(grid->item(3, 3)->text(), "Ölmühle Süd Halle 3");
  EXPECT_EQ(grid->item(2, 5)->text(), "650,00");
  EXPECT_EQ(grid->item(3, 6)->text(), "TARVELIN");
  EXPECT_EQ(Id<QLabel>(&dlg, 1069)->text(), "Euro");
  EXPECT_EQ(dlg.AktuelleZeile(), 0);
  Bild(&dlg, "suchergebnis");

  // Customer number: leading blanks do not count, case does not count.
  QTest::mouseClick(Id<QRadioButton>(&dlg, 1030), Qt::LeftButton);
  QTest::keyClicks(Id<QLineEdit>(&dlg, 1033), "999");
  EXPECT_EQ(dlg.AktuelleZeile(), 2);
  QTest::mouseClick(Id<QRadioButton>(&dlg, 1031), Qt::LeftButton);
  EXPECT_EQ(Id<QLineEdit>(&dlg, 1033)->text(), "");  // cleared by the re-sort
  Id<QLineEdit>(&dlg, 1033)->setText("özd");
  EXPECT_EQ(grid->item(dlg.AktuelleZeile(), 0)->text(), "P-2003-2");
  EXPECT_TRUE(db.meldungen.requests().empty());
  Id<QLineEdit>(&dlg, 1033)->setText("özdemirXYZ");  // longer than any name
  EXPECT_FALSE(db.meldungen.requests().empty());
  EXPECT_EQ(db.meldungen.requests().back().text,
            "Es konnte kein entsprechendes Projekt\nin der Liste gefunden werden.");

  // Re-sorting by building project runs the query again per year.
  QTest::mouseClick(Id<QRadioButton>(&dlg, 1026), Qt::LeftButton);
  EXPECT_EQ(Spalte(grid, 0), (std::vector<std::string>{"P-2002-2", "P-2002-1", "P-2003-1", "P-2003-2"}));
  EXPECT_EQ(dlg.AktuelleZeile(), 0);
}

TEST_F(Ergebnis, PrintCommandsAskTheOptionsFirst) {
  Suche();
  CDlgSuchergebnis dlg(view);
  bool ok = false;
  std::vector<int> modi;
  dlg.FrageDruckoptionen = [&] { return ok; };
  dlg.Drucken = [&](int m) { modi.push_back(m); };
  QTest::mouseClick(Id<QPushButton>(&dlg, 1028), Qt::LeftButton);
  EXPECT_TRUE(modi.empty());  // cancelled: nothing printed
  ok = true;
  QTest::mouseClick(Id<QPushButton>(&dlg, 1028), Qt::LeftButton);
  QTest::mouseClick(Id<QPushButton>(&dlg, 1027), Qt::LeftButton);
  EXPECT_EQ(modi, (std::vector<int>{5, 4}));
  // The mail asks the same first; cancelled, it writes and sends nothing.
  ok = false;
  int gefragt = 0;
  dlg.FrageDruckoptionen = [&] { return ++gefragt, false; };
  QTest::mouseClick(Id<QPushButton>(&dlg, 1029), Qt::LeftButton);
  EXPECT_EQ(gefragt, 1);
  EXPECT_TRUE(db.meldungen.requests().empty());
}

TEST_F(Ergebnis, EditOpensTheProjectInQebOfItsYearFolder) {
  Suche();
  // QEB is not running: it is started with the request (stand-in script).
  const std::string skript = db.dir + "/qeb";
  std::ofstream(skript) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << db.dir << "/args.tmp\"\nmv \"" << db.dir
                        << "/args.tmp\" \"" << db.dir << "/args\"\n";
  std::filesystem::permissions(skript, std::filesystem::perms::owner_all);
  ProfilSchreibeString("QEB", "PrgPfad", db.dir);
  ProfilSchreibeString("QEB", "Exec", "qeb");
  CDlgSuchergebnis dlg(view);
  // P-2002-2 was last changed in 2002 and lies in the table of 2002.
  Id<QTableWidget>(&dlg, 1000)->selectRow(1);
  QTest::mouseClick(Id<QPushButton>(&dlg, 1019), Qt::LeftButton);
  const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(db.dir + "/args") && std::chrono::steady_clock::now() < ende)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(Lies(db.dir + "/args"), "AUTO\nLOADPRJ=\"P-2002-2\" JAHR=\"2002\"\n");
}

TEST_F(Fenster, PrintOptionsStoreTheLetterheadFlag) {
  doc.Kopfdruck = 1;
  {
    CDlgDrkOptionen dlg(doc);
    dlg.show();
    Bild(&dlg, "druckoptionen");
    auto* kopf = Id<QCheckBox>(&dlg, 1208);
    EXPECT_TRUE(kopf->isChecked());
    EXPECT_FALSE(Id<QCheckBox>(&dlg, 1020)->isVisible());
    kopf->setChecked(false);
    QTest::mouseClick(Id<QPushButton>(&dlg, 2), Qt::LeftButton);  // cancelled: nothing stored
  }
  EXPECT_EQ(doc.Kopfdruck, 1);
  EXPECT_EQ(ProfilLeseInt("LUL", "Kopfdruck", 7), 7);
  CDlgDrkOptionen dlg(doc);
  Id<QCheckBox>(&dlg, 1208)->setChecked(false);
  QTest::mouseClick(Id<QPushButton>(&dlg, 1), Qt::LeftButton);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(doc.Kopfdruck, 0);
  EXPECT_EQ(ProfilLeseInt("lul", "Kopfdruck", 7), 0);  // section names without case
}

TEST_F(Fenster, PageMarginsAreWrittenIntoTheForm) {
  {  // No form anywhere: 0 shown, OK cannot write.
    CDlgFormularKonf dlg;
    EXPECT_EQ(Id<QLineEdit>(&dlg, 1227)->text(), "0,00");
    QTest::mouseClick(Id<QPushButton>(&dlg, 1), Qt::LeftButton);
    ASSERT_EQ(db.meldungen.requests().size(), 1u);
    EXPECT_EQ(db.meldungen.requests()[0].text, "Fehler beim Schreiben der Seitenrandinformationen !");
  }
  {  // Out of the box: the shipped form the list prints with, read-only,
     // gets the margins in the user's own copy, which the print then uses.
    const std::string geliefert = db.dir + "/data/zorvane/varnprj.lst";
    std::filesystem::create_directories(db.dir + "/data/zorvane");
    std::filesystem::copy_file(ZV_FORMS "/varnprj.lst", geliefert);
    ASSERT_TRUE(zv::report::setFormOffsets(geliefert, 0, 5));
    ::chmod(geliefert.c_str(), 0444);
    db.meldungen.clear();
    CDlgFormularKonf dlg;
    EXPECT_EQ(Id<QLineEdit>(&dlg, 1227)->text(), "0,50");
    Id<QLineEdit>(&dlg, 1227)->setText("1,5");
    QTest::mouseClick(Id<QPushButton>(&dlg, 1), Qt::LeftButton);
    EXPECT_TRUE(db.meldungen.requests().empty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // (Also for root, who could write the shipped form.)
    const std::string eigen = db.dir + "/config/VarnPROJEKT/varnprj.lst";
    EXPECT_EQ(CErgebnisPrint::Formular(), eigen);
    const auto f = zv::report::loadForm(eigen);
    ASSERT_TRUE(f);
    EXPECT_DOUBLE_EQ(f->offsetY, 15.0);
    const auto unberuehrt = zv::report::loadForm(geliefert);
    ASSERT_TRUE(unberuehrt);
    EXPECT_DOUBLE_EQ(unberuehrt->offsetY, 5.0);
    ::chmod(geliefert.c_str(), 0644);
    std::filesystem::remove(geliefert);
  }
  db.meldungen.clear();
  const std::string form = db.dir + "/varnprj.lst";
  std::filesystem::copy_file(ZV_FORMS "/varnprj.lst", form);
  ASSERT_TRUE(zv::report::setFormOffsets(form, 0, 15));
  ProfilSchreibeString("LuL", "Formular1", form);
  CDlgFormularKonf dlg;
  dlg.show();
  Bild(&dlg, "seitenrand");
  EXPECT_EQ(Id<QLineEdit>(&dlg, 1227)->text(), "1,50");
  EXPECT_EQ(Id<QLabel>(&dlg, 1206)->text(), "cm");
  Id<QLineEdit>(&dlg, 1226)->setText("2,01");
  db.meldungen.clear();
  QTest::mouseClick(Id<QPushButton>(&dlg, 1), Qt::LeftButton);
  ASSERT_EQ(db.meldungen.requests().size(), 1u);
  EXPECT_EQ(db.meldungen.requests()[0].text, "Rand:    zwischen  0,0 und  2,0");
  EXPECT_NE(dlg.result(), QDialog::Accepted);
  Id<QLineEdit>(&dlg, 1226)->setText("2,0");
  Id<QLineEdit>(&dlg, 1227)->setText("1,25");
  QTest::mouseClick(Id<QPushButton>(&dlg, 1), Qt::LeftButton);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  const auto f = zv::report::loadForm(form);
  ASSERT_TRUE(f);
  EXPECT_DOUBLE_EQ(f->offsetY, 12.5);
  EXPECT_DOUBLE_EQ(f->offsetX, 20.0);
  EXPECT_TRUE(std::filesystem::exists(db.dir + "/varnprj.ls"));  // the previous form
}

TEST_F(Fenster, CurrencyPresets) {
  {
    CVarnPROJEKTDoc euro;
    CDlgVoreinstell dlg(euro);
    dlg.show();
    EXPECT_TRUE(Id<QRadioButton>(&dlg, 1080)->isChecked());
    EXPECT_FALSE(Id<QLineEdit>(&dlg, 1069)->isVisible());
    QTest::mouseClick(Id<QRadioButton>(&dlg, 1079), Qt::LeftButton);
    EXPECT_TRUE(Id<QLineEdit>(&dlg, 1069)->isVisible());
    EXPECT_EQ(Id<QLineEdit>(&dlg, 1069)->text(), "");
    QTest::keyClicks(Id<QLineEdit>(&dlg, 1069), "CHF");
    QTest::mouseClick(Id<QPushButton>(&dlg, 1), Qt::LeftButton);
    euro.NachVoreinstellungen(true, dlg.Waehrungswahl() == 1, "Euro");
    EXPECT_EQ(euro.Waehrung, "CHF");
    EXPECT_EQ(zv::profile::readProfileString(QebIniDatei(), "QEB", "Waehrung", ""), "CHF");
  }
  CVarnPROJEKTDoc land;
  land.Waehrung = "CHF";
  CDlgVoreinstell dlg(land);
  dlg.show();
  Bild(&dlg, "voreinstellungen");
  Id<QRadioButton>(&dlg, 1080)->click();
  EXPECT_FALSE(Id<QLineEdit>(&dlg, 1069)->isVisible());
  Id<QRadioButton>(&dlg, 1079)->click();
  EXPECT_EQ(Id<QLineEdit>(&dlg, 1069)->text(), "CHF");
}

TEST(Hauptfenster, RectangleTextAtItsFourPositions) {
  struct Fall {
    std::string text;
    std::array<int, 4> r;
  };
  const Fall faelle[] = {
      {"", {10, 10, 505, 555}},
      {SchreibeRechteck(10, 20, 800, 600), {10, 20, 800, 600}},
      {SchreibeRechteck(-999, -8, -7, 12345), {-999, -8, -7, 12345}},
      {SchreibeRechteck(-1920, 0, 10, 20), {-1920, 0, 10, 20}},  // first three within thirteen characters
      {"0010", {10, 0, 0, 0}},                                  // too short: the rest 0
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(LiesRechteck(f.text), f.r);
  }
  EXPECT_EQ(SchreibeRechteck(-5, 10, 505, 555), "-005 0010 0505 0555");
}

TEST_F(Fenster, MainFrameKeepsItsBarsInTheProfile) {
  {
    CMainFrame frame(doc);
    frame.View()->OnInitialUpdate();
    frame.ActivateFrame();
    EXPECT_TRUE(frame.isMaximized() || frame.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(frame.Werkzeugleiste()->isVisible());
    frame.resize(900, 640);
    Bild(&frame, "hauptfenster");
    frame.statusBar()->hide();
    frame.SpeichereFenster();
  }
  EXPECT_EQ(ProfilLeseInt("Window size", "status", 1), 0);
  EXPECT_EQ(ProfilLeseString("Window size", "Rect").size(), 19u);
  CMainFrame frame(doc);
  frame.ActivateFrame();
  EXPECT_FALSE(frame.statusBar()->isVisible());
  EXPECT_TRUE(frame.Werkzeugleiste()->isVisible());
}

TEST_F(Fenster, UserCommandRunsTheUserDialogOverTheStoredUsers) {
  CMainFrame frame(doc);
  std::string titel;
  QTimer::singleShot(0, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      titel = w->windowTitle().toStdString();
      static_cast<QDialog*>(w)->reject();
    }
  });
  frame.OnAnwender();
  EXPECT_FALSE(titel.empty());
  // The stored users' table of the root folder, created when missing.
  bool gefunden = false;
  for (const auto& e : std::filesystem::directory_iterator(db.root))
    gefunden |= zv::text::toUpper(e.path().filename().string()) == "ZVNANWENDER.DBF";
  EXPECT_TRUE(gefunden);
}
