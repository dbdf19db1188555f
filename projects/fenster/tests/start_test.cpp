// The program's start-up in this process: settings, the project table, the
// main window with the search form, the own topic on the message service;
// the start that ends because a table that must be converted is held by
// another program; numbers of the search form under the desktop's separator.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/tests/desktop_umfeld.h"
#include "kwxlib/dde/dde.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/testbasis/befehle.h"
#include "kwxlib/ui/testbasis/layout.h"
#include "kwxlib/ui/zahlfeld.h"
#include "projects/fenster/anwendung.h"
#include "projects/fenster/hauptfenster.h"
#include "projects/fenster/suchformular.h"
#include "projects/model/qeb_aufruf.h"
#include "projects/model/suchdokument.h"
#include "projects/model/tests/handelsdb.h"
#include "projects/fenster/tests/testapp.h"

using namespace varnprj;

TEST(Start, OpensTableWindowAndTopic) {
  SorgeFuerApp();
  HandelsDb db;
  db.Lege(2003, {{"P1", "      1000", "Müller", "Schule", "", "20030101", "Euro", 0, 10}});
  ProfilSchreibeInt("Global", "1stemal", 0);  // not the first start: no user dialog
  ProfilSchreibeInt("LUL", "Kopfdruck", 0);
  DDESetSocketDir(db.dir + "/s");
  ASSERT_TRUE(InitInstance());
  EXPECT_EQ(Settings().Pfad, db.root + "/2003");
  ASSERT_NE(RecSet().Projekte(), nullptr);
  EXPECT_EQ(RecSet().Projekte()->Tabelle()->recordCount(), 1);
  ASSERT_NE(App().Fenster, nullptr);
  EXPECT_TRUE(App().Fenster->isVisible());
  auto* jahr = qobject_cast<QComboBox*>(kwxui::GetDlgItem(App().Fenster, 1001));
  ASSERT_NE(jahr, nullptr);
  EXPECT_EQ(jahr->currentText(), "2003");
  EXPECT_EQ(App().Doc->Kopfdruck, 0);
  ASSERT_NE(DDEServer(), nullptr);
  EXPECT_NE(DDEWatchFd(), -1);
  ExitInstance();
  delete App().Fenster;
  App().Fenster = nullptr;
  DDESetSocketDir({});
}

// The main window as the start builds it: readable at 1280×1024, and every
// enabled menu entry, tool-bar button and button of its search form does
// something a user sees.
TEST(Start, KeinToterBefehl) {
  SorgeFuerApp();
  HandelsDb db;
  db.Lege(2003, {{"P1", "      1000", "Müller", "Schule", "", "20030101", "Euro", 0, 10},
                 {"P2", "      1001", "Meier", "Rathaus", "", "20030201", "Euro", 0, 20}});
  ProfilSchreibeInt("Global", "1stemal", 0);
  ProfilSchreibeInt("LUL", "Kopfdruck", 0);
  DDESetSocketDir(db.dir + "/s");
  ASSERT_TRUE(InitInstance());
  // The start put the Qt message boxes in; the walk counts what is asked.
  kwx::setMessages(&db.meldungen);
  CMainFrame* f = App().Fenster;
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(f));
  EXPECT_TRUE(kwxui::test::Bildschirmfoto(f, ZV_SHOTS "/varnprojekt_hauptfenster.png"));
  kwxui::test::Rundgang r;
  r.Hauptfenster = f;
  r.Meldungen = [&db] { return db.meldungen.requests().size(); };
  r.Regeln = {{"Beenden", "\"Beenden\" ends the program"}};
  // F1 in each window shows its own help, which explains each of its fields.
  kwxui::SetzeHilfeOrdner(ZV_SOURCE_ROOT "/data/hilfe/VarnPROJEKT");
  r.Hilfe = true;
  r.HilfeFelder = true;
  // A search form with a keyword in it, so that "Neu" has one to clear.
  r.Vorher = [f] {
    auto* schlagwort = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(f->View(), 1012));
    if (schlagwort && schlagwort->text().isEmpty()) schlagwort->setText("Schule");
  };
  // The windows the commands open are readable at 1280×1024 too.
  kwxui::test::DialogRundgang dialoge;
  dialoge.LayoutPruefen = true;
  r.Dialoge = &dialoge;
  EXPECT_TRUE(kwxui::test::KeinToterBefehl(r));
  ExitInstance();
  delete App().Fenster;
  App().Fenster = nullptr;
  DDESetSocketDir({});
}

TEST(Start, TableThatMustBeConvertedButIsHeldEndsTheStart) {
  SorgeFuerApp();
  HandelsDb db;
  const std::string ordner = db.root + "/2003";
  std::filesystem::create_directories(ordner);
  std::vector<zv::xbase::FieldDef> felder;
  for (const auto& f : QebPrjLayout().felder)
    if (f.name != "LZINEP") felder.push_back(f);
  zv::xbase::Table::create(ordner + "/QEBPRJ", felder);
  auto gehalten = zv::xbase::Table::open(ordner + "/QEBPRJ");  // another program has it open
  db.meldungen.scriptAnswer(kwx::Answer::Ok);
  EXPECT_FALSE(InitInstance());
  ASSERT_FALSE(db.meldungen.requests().empty());
  EXPECT_EQ(db.meldungen.requests()[0].text.rfind("Die Datenbank " + ordner + "/QEBPRJ muss konvertiert werden.", 0),
            0u);
  EXPECT_EQ(App().Fenster, nullptr);
}

// The sum of the started tool's search form typed on a German desktop and
// on one with "." (the start takes the desktop's separator each time; the
// second start finds the profile the first one wrote): taken, or kept as
// typed and marked with the reason under the criteria, and no search runs.
TEST(DezimalkommaProjekte, SummeImSuchformular) {
  if (!zv_test::DesktopUmfeld::GibtEs("de_DE.UTF-8")) GTEST_SKIP() << "no German locale on this system";
  SorgeFuerApp();
  HandelsDb db;
  db.Lege(2003, {{"P1", "      1000", "Müller", "Schule", "", "20030101", "Euro", 0, 10}});
  ProfilSchreibeInt("Global", "1stemal", 0);
  ProfilSchreibeInt("LUL", "Kopfdruck", 0);
  DDESetSocketDir(db.dir + "/s");
  struct Fall {
    const char* text;
    bool genommen;
    double wert;
  };
  // An empty sum is no limit (0).
  const Fall faelle[] = {
      {"0,0045", true, 0.0045}, {"0.0045", true, 0.0045}, {"1.234,5", false, 0}, {"12abc", false, 0}, {"", true, 0},
  };
  for (const char* locale : {"de_DE.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    const bool komma = locale[0] != 'C';
    zv_test::DesktopUmfeld desktop(locale, db.dir + "/config");
    ASSERT_TRUE(InitInstance());
    EXPECT_EQ(DezimalTrenner, komma ? "," : ".");
    EXPECT_EQ(Settings().Dezimal, DezimalTrenner);
    CVarnPROJEKTView* view = App().Fenster->View();
    // The search as it opens covers the year of the list and finds the
    // project; its result window is not what this test looks at.
    view->ZeigeErgebnis = [] {};
    auto* summe = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(view, 1009));
    ASSERT_NE(summe, nullptr);
    EXPECT_EQ(summe->text().toStdString(), komma ? "0,00" : "0.00");
    for (const Fall& f : faelle) {
      SCOPED_TRACE(f.text);
      App().Doc->Kriterien.SummeVon = 7.0;
      App().Doc->Ergebnis.clear();
      summe->setFocus();
      summe->selectAll();
      QTest::keyClick(summe, Qt::Key_Backspace);
      QTest::keyClicks(summe, QString::fromUtf8(f.text));
      const std::size_t fragen = db.meldungen.requests().size();
      QTest::mouseClick(qobject_cast<QPushButton*>(kwxui::GetDlgItem(view, 1010)), Qt::LeftButton);
      if (f.genommen) {
        EXPECT_DOUBLE_EQ(App().Doc->Kriterien.SummeVon, f.wert);
        EXPECT_FALSE(kwxui::ZahlFeldFalsch(summe));
      } else {
        EXPECT_DOUBLE_EQ(App().Doc->Kriterien.SummeVon, 7.0);
        EXPECT_EQ(summe->text().toStdString(), f.text);
        EXPECT_TRUE(kwxui::ZahlFeldFalsch(summe));
        EXPECT_EQ(db.meldungen.requests().size(), fragen);  // no search, no period check
        // The reason stands whole under the criteria, wrapped within the
        // window, and goes as soon as the field holds a number again.
        auto* hinweis = view->findChild<QLabel*>("Hinweis");
        ASSERT_NE(hinweis, nullptr);
        const std::string grund = LeseZahlEingabe(f.text, ZahlArt::DezimalPositiv).Meldung;
        EXPECT_EQ(hinweis->text().toStdString(), grund);
        QApplication::processEvents();
        EXPECT_TRUE(hinweis->isVisible());
        const QRect platz(0, 0, hinweis->contentsRect().width(), 10000);
        EXPECT_LE(hinweis->fontMetrics().boundingRect(platz, Qt::TextWordWrap, hinweis->text()).height(),
                  hinweis->contentsRect().height());
        EXPECT_LE(hinweis->geometry().right(), view->width());
        if (komma && f.text == std::string("1.234,5")) {
          EXPECT_TRUE(kwxui::test::Bildschirmfoto(App().Fenster, ZV_SHOTS "/varnprojekt_summenhinweis.png"));
        }
        summe->selectAll();
        QTest::keyClicks(summe, komma ? "1234,5" : "1234.5");
        EXPECT_FALSE(kwxui::ZahlFeldFalsch(summe));
        EXPECT_TRUE(hinweis->text().isEmpty());
        EXPECT_FALSE(hinweis->isVisible());
      }
    }
    ExitInstance();
    delete App().Fenster;
    App().Fenster = nullptr;
    RecSet().SchliesseDatenbank();
  }
  DDESetSocketDir({});
}
