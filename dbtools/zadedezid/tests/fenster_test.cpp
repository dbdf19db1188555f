// The window: the form's controls by id, the conversion started by the
// first showing, the end by itself, the about box; and the program itself
// on a database root named by its settings file.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "dbtools/zadedezid/fenster/zadedezid_fenster.h"
#include "kwxlib/ui/controlid.h"
#include "platform/profile/inifile.h"
#include "platform/system/process.h"
#include "umfeld.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/testbasis/befehle.h"
#include "kwxlib/ui/testbasis/layout.h"

using namespace zadedezid;
using zv::xbase::Access;
using zv::xbase::Table;

namespace {

class Fenster : public zadtest::Umfeld {
 protected:
  template <class W>
  W* Control(QWidget* w, int id) {
    auto* c = qobject_cast<W*>(kwxui::GetDlgItem(w, id));
    EXPECT_NE(c, nullptr) << id;
    return c;
  }
  void Bild(QWidget* w, const char* name) {
    QDir().mkpath(ZV_SHOTS);
    // Every picture of a window is also its layout check, shown as the user sees it.
    EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(w)) << name;
    w->grab().save(QString(ZV_SHOTS) + "/" + name + ".png");
  }
};

}  // namespace

TEST_F(Fenster, FormularVorDemStart) {
  CMainFrame frame(Pfade());
  CZadedezidView* v = frame.View();
  EXPECT_EQ(Control<QLabel>(v, IDC_MELDUNG)->text(), "...");
  EXPECT_EQ(Control<QLabel>(v, IDC_ZAEHLER)->text(), "0 von 0");
  EXPECT_EQ(Control<QProgressBar>(v, IDC_EINZEL)->maximum(), 30);
  auto* weiter = Control<QPushButton>(v, IDC_WEITER);
  EXPECT_EQ(weiter->text(), "&Weiter >>>");
  EXPECT_TRUE(weiter->isHidden());
  // Labels of the bars.
  QStringList texte;
  for (auto* l : v->findChildren<QLabel*>()) texte << l->text();
  EXPECT_TRUE(texte.contains("Einzelstatus"));
  EXPECT_TRUE(texte.contains("Gesamtstatus"));
  // The menu "&?" with the about box.
  ASSERT_EQ(frame.menuBar()->actions().size(), 1);
  QMenu* m = frame.menuBar()->actions()[0]->menu();
  EXPECT_EQ(frame.menuBar()->actions()[0]->text(), "&?");
  ASSERT_EQ(m->actions().size(), 1);
  EXPECT_EQ(m->actions()[0]->text(), QString::fromUtf8("Inf&o über Zadedezid..."));
  EXPECT_EQ(m->actions()[0]->property(kwxui::kIdProperty).toInt(), ID_APP_ABOUT);
  // F1 in the window and in its about box shows each one's own help, which
  // explains each of its fields.
  kwxui::SetzeHilfeOrdner(ZV_SOURCE_ROOT "/data/hilfe/Zadedezid");
  frame.show();
  EXPECT_EQ(kwxui::test::HilfeFehlt(&frame), "");
  EXPECT_EQ(kwxui::test::UnerklaerteFelder(&frame), std::vector<std::string>{});
  bool gesehen = false;
  QTimer::singleShot(0, [&] {
    QWidget* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (kwxui::GetId(w) == IDD_ABOUTBOX && w->isVisible()) box = w;
    // The help opened below changes the list of windows.
    if (QWidget* w = box) {
      gesehen = true;
      Bild(w, "zadedezid_info");
      EXPECT_EQ(kwxui::test::HilfeFehlt(w), "");
      EXPECT_EQ(kwxui::test::UnerklaerteFelder(w), std::vector<std::string>{});
      qobject_cast<QDialog*>(w)->accept();
    }
  });
  m->actions()[0]->trigger();
  EXPECT_TRUE(gesehen);
  kwxui::SetzeHilfeOrdner({});
}

TEST_F(Fenster, KonvertiertBeimErstenZeigenUndEndet) {
  LegeAlteTabelleAn();
  CMainFrame frame(Pfade());
  CZadedezidView* v = frame.View();
  QSignalSpy ende(v, &CZadedezidView::Beenden);
  frame.show();
  ASSERT_TRUE(ende.wait(10000));
  EXPECT_EQ(ende.count(), 1);
  EXPECT_EQ(ende[0][0].toInt(), 0);
  EXPECT_EQ(v->LetztesErgebnis(), Ergebnis::Konvertiert);
  EXPECT_EQ(Control<QLabel>(v, IDC_MELDUNG)->text(),
            QString::fromUtf8("Die Adressdatenbank wird konvertiert.\nDieser Prozess kann einige Zeit dauern.\n"
                              "Bitte Haben Sie einen Moment Geduld!"));
  EXPECT_EQ(Control<QLabel>(v, IDC_ZAEHLER)->text(), "6/6");
  EXPECT_EQ(Control<QProgressBar>(v, IDC_GESAMT)->maximum(), 6);
  EXPECT_EQ(Control<QProgressBar>(v, IDC_GESAMT)->value(), 6);
  EXPECT_EQ(Control<QProgressBar>(v, IDC_EINZEL)->value(), 30);
  EXPECT_FALSE(Control<QPushButton>(v, IDC_WEITER)->isEnabled());
  Bild(&frame, "zadedezid_fertig");
  EXPECT_EQ(Table::open(R("ADRESSE"), Access::ReadOnly)->fieldCount(), 24);
}

// Nothing to convert: the program says why, and what it is for where the
// user may have started it by mistake, changes nothing and ends.
TEST_F(Fenster, OhneAltenAufbauSagtEsWarumUndEndet) {
  struct Fall {
    const char* name;
    void (*tabelle)(const std::string& adresse);
    const char* text;  // in the message
    bool wozu;         // the message says what the program is for
    int code;
  };
  const Fall faelle[] = {
      {"current layout",
       [](const std::string& a) {
         const auto& l = kunde::AdresseLayout();
         Table::create(a, l.felder, l.tags)->close();
       },
       "hat schon den Aufbau der Kundenverwaltung.\nEs ist nichts umzustellen.", false, 0},
      {"no address table", [](const std::string&) {}, "gibt es keine Adresstabelle (ADRESSE.DBF)", true, 0},
      {"unreadable table", [](const std::string& a) { std::ofstream(a + ".DBF") << "keine Tabelle"; },
       "kann nicht gelesen werden.\nEs wird nichts umgestellt.", true, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::filesystem::remove(R("ADRESSE.DBF"));
    f.tabelle(R("ADRESSE"));
    const std::string vorher = zadtest::Lies(R("ADRESSE.DBF"));
    meldungen.clear();
    CMainFrame frame(Pfade());
    QSignalSpy ende(frame.View(), &CZadedezidView::Beenden);
    frame.show();
    ASSERT_TRUE(ende.wait(5000));
    EXPECT_EQ(ende[0][0].toInt(), f.code);
    EXPECT_FALSE(frame.View()->KonvertierungNoetig());
    ASSERT_EQ(meldungen.requests().size(), 1u);
    const std::string& text = meldungen.requests()[0].text;
    EXPECT_NE(text.find(f.text), std::string::npos) << text;
    EXPECT_EQ(text.find("Kundenverwaltung VarnKunde um") != std::string::npos, f.wozu) << text;
    EXPECT_EQ(Control<QLabel>(frame.View(), IDC_ZAEHLER)->text(), "0/0");
    EXPECT_EQ(zadtest::Lies(R("ADRESSE.DBF")), vorher);
    EXPECT_FALSE(std::filesystem::exists(R("ADRESSE.DBF.OLD")));
    EXPECT_FALSE(Table::exists(R("APADR")));
  }
}

TEST_F(Fenster, GescheiterteKonvertierungEndetMitFehler) {
  LegeAlteTabelleAn();
  auto anderes = Table::open(R("ADRESSE"), Access::Shared);
  CMainFrame frame(Pfade());
  QSignalSpy ende(frame.View(), &CZadedezidView::Beenden);
  frame.show();
  ASSERT_TRUE(ende.wait(5000));
  EXPECT_EQ(ende[0][0].toInt(), 1);
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_NE(meldungen.requests()[0].text.find("muss konvertiert werden"), std::string::npos);
}

// The program as the user starts it on a German desktop: the database root
// from the settings file, no questions, and it ends by itself.
TEST_F(Fenster, ProgrammKonvertiertUndEndetVonSelbst) {
  LegeAlteTabelleAn();
  const std::string config = root + "/config";
  std::filesystem::create_directories(config + "/zorvane");
  zv::profile::writeProfileString(config + "/zorvane/VarnHANDEL.ini", "Datenbank", "Root", root);
  ASSERT_FALSE(std::filesystem::exists(std::filesystem::path(ZV_ZADEDEZID).parent_path() / "VarnHANDEL.ini"));
  const std::string env = "XDG_CONFIG_HOME=" + config;
  auto lauf = [&] {
    return zv::sys::runProgram("/usr/bin/env", {env, "QT_QPA_PLATFORM=offscreen", "LC_ALL=de_DE.UTF-8", ZV_ZADEDEZID},
                               true);
  };
  auto r = lauf();
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Table::open(R("ADRESSE"), Access::ReadOnly)->fieldCount(), 24);
  EXPECT_EQ(Table::open(R("APADR"), Access::ReadOnly)->recordCount(), 2);
  // A second start finds the new layout, says so in its message (read off
  // the window and answered by the installation checks' probe) and ends.
  const std::string vorher = zadtest::Lies(R("ADRESSE.DBF"));
  const std::string sonde = root + "/sonde.txt";
  r = zv::sys::runProgram("/usr/bin/env", {env, "QT_QPA_PLATFORM=offscreen", "LC_ALL=de_DE.UTF-8",
                                           "LD_PRELOAD=" ZV_SONDE, "ZV_SONDE=" + sonde, "ZV_SONDE_ABBRECHEN=1",
                                           ZV_ZADEDEZID},
                          true);
  EXPECT_EQ(r.exitCode, 0);
  const std::string fenster = zadtest::Lies(sonde + ".abgebrochen");
  EXPECT_NE(fenster.find("Information \"Die Adresstabelle " + R("ADRESSE.DBF") + " hat schon den Aufbau"),
            std::string::npos)
      << fenster;
  EXPECT_EQ(zadtest::Lies(R("ADRESSE.DBF")), vorher);
  EXPECT_EQ(Table::open(R("APADR"), Access::ReadOnly)->recordCount(), 2);
}
