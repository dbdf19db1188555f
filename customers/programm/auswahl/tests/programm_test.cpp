// VarnKunde as its main builds it (StarteVarnKunde: the start sequence and
// the real registrations of the dialogs), driven through its main window:
// the overview button and Return in the overview, Page Up and Page Down on
// the form, the pool's "Hinzufügen".
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "customers/programm/auswahl/fenster/auswahl_fenster.h"
#include "customers/programm/auswahl/fenster/registrierung.h"
#include "customers/programm/auswahl/tests/umgebung.h"
#include "customers/programm/auswahl/uebersicht.h"
#include "customers/programm/fenster/rahmen.h"
#include "kwxlib/dde/ddesrv.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/testbasis/befehle.h"

using kunde::test::Umgebung;

namespace {

template <typename T = QWidget>
T* Id(QWidget* w, int id) {
  auto* c = qobject_cast<T*>(kwxui::GetDlgItem(w, id));
  EXPECT_NE(c, nullptr) << id;
  return c;
}

// Runs `was` on the modal dialog as soon as it is shown.
void ImDialog(const std::function<void(QWidget*)>& was) {
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, [t, was] {
    if (QWidget* d = QApplication::activeModalWidget()) {
      t->stop();
      t->deleteLater();
      was(d);
    }
  });
  t->start(10);
}

class Programm : public ::testing::Test {
 protected:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "customers_auswahl_tests";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
    u = std::make_unique<Umgebung>();
    kunde::auswahl::SchreibeSortierung(0);
  }
  void TearDown() override {
    if (prog) prog->ExitInstance();
    prog.reset();
    DDESetSocketDir({});
    u.reset();
  }
  // The program started as main starts it, on the tables as they are now.
  kunde::CMainFrame& Starte() {
    u->db.reset();  // the program's own holder opens them
    DDESetSocketDir(u->dir + "/dde");
    prog = std::make_unique<kunde::CVarnKundeApp>();
    EXPECT_TRUE(kunde::auswahl::StarteVarnKunde(*prog, {}));
    QApplication::processEvents();
    return *prog->Rahmen();
  }
  QWidget* Form() { return prog->Rahmen()->View(); }
  QString Nummer() { return Id<QLineEdit>(Form(), 1043)->text(); }

  std::unique_ptr<Umgebung> u;
  std::unique_ptr<kunde::CVarnKundeApp> prog;
};

// "Kunden&übersicht" is on once the program is up, and Return in the
// overview's search field takes the customer found over: the customers
// marked for deletion stay.
TEST_F(Programm, UebersichtUndReturnUebernimmt) {
  u->Standard();
  Starte();
  auto* knopf = Id<QPushButton>(Form(), 1026);
  ASSERT_TRUE(knopf->isEnabled());
  bool gesehen = false;
  ImDialog([&](QWidget* d) {
    gesehen = d->windowTitle() == "Kundenübersicht";
    auto* liste = Id<QTreeWidget>(d, 1250);
    for (int i = 0; i < liste->topLevelItemCount(); ++i) liste->topLevelItem(i)->setCheckState(0, Qt::Checked);
    auto* such = Id<QLineEdit>(d, 1253);
    such->setFocus();
    QTest::keyClicks(such, "17");
    QTest::keyClick(such, Qt::Key_Return);
    if (d->isVisible()) d->close();  // (would otherwise hang the test)
  });
  knopf->click();
  EXPECT_TRUE(gesehen);
  EXPECT_EQ(Nummer(), "17");
  auto& a = u->Db().Adressen()->Tabelle();
  long lebend = 0;
  for (long r = 1; r <= a.recordCount(); ++r) lebend += a.go(r) && !a.deleted();
  EXPECT_EQ(lebend, 5);
}

// Page Down and Page Up step through the customers as ">>>" and "<<<" do,
// from any field of the form.
TEST_F(Programm, BildTastenBlaettern) {
  u->Standard();
  Starte();
  ASSERT_EQ(Nummer(), "1");
  auto* name = Id<QLineEdit>(Form(), 1004);
  name->setFocus();
  QTest::keyClick(name, Qt::Key_PageDown);
  EXPECT_EQ(Nummer(), "5");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  EXPECT_EQ(Nummer(), "17");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
  EXPECT_EQ(Nummer(), "5");
  EXPECT_EQ(Id<QLineEdit>(Form(), 1004)->text(), "Zürich Ofen");
}

// "Hinzufügen" of the pool group has work only for a valid customer
// number: off on an empty table, on for the customer shown; it adds the
// customer once and says so in the status line.
TEST_F(Programm, PoolHinzufuegen) {
  {
    auto& rahmen = Starte();
    EXPECT_FALSE(Id<QPushButton>(rahmen.View(), 1171)->isEnabled());
    EXPECT_TRUE(Id<QPushButton>(rahmen.View(), 1172)->isEnabled());
    prog->ExitInstance();
    prog.reset();
  }
  u->Standard();
  auto& rahmen = Starte();
  auto* dazu = Id<QPushButton>(rahmen.View(), 1171);
  ASSERT_TRUE(dazu->isEnabled());
  dazu->click();
  EXPECT_EQ(rahmen.statusBar()->currentMessage(), "Der Kunde wurde in den Pool aufgenommen.");
  EXPECT_EQ(u->PoolNummern(), std::vector<std::string>{"1"});
  dazu->click();
  EXPECT_EQ(rahmen.statusBar()->currentMessage(), "Der Kunde ist bereits im Pool.");
  EXPECT_EQ(u->PoolNummern().size(), 1u);
  // A number with a blank inside is no customer number.
  auto* nummer = Id<QLineEdit>(rahmen.View(), 1043);
  nummer->setText("4 2");
  EXPECT_FALSE(dazu->isEnabled());
  nummer->setText("42");
  EXPECT_TRUE(dazu->isEnabled());
}

}  // namespace

namespace {

// Every enabled menu entry, tool-bar button and push button of the main
// window and its form does something a user sees; none is left without its
// handler by the start sequence main runs.
TEST_F(Programm, KeinToterBefehl) {
  u->Standard();
  auto& rahmen = Starte();
  rahmen.show();
  QApplication::processEvents();
  kwxui::test::Rundgang r;
  r.Hauptfenster = &rahmen;
  r.Ansichten = {Form()};
  r.Meldungen = [this] { return u->meldungen.requests().size(); };
  // Each command starts from the second customer shown, so that paging
  // either way has somewhere to go.
  r.Vorher = [this] {
    for (int id : {1018, 1017})
      if (auto* k = Id<QPushButton>(Form(), id); k && k->isEnabled()) k->click();
  };
  r.Regeln = {
      {"57665", "\"Beenden\" ends the program (the program's own start test)"},
      {"1050", "\"&Beenden\" ends the program (the program's own start test)"},
      {"35025", "the tool bar's \"zu Angebot wechseln\" runs the routine of the menu's 35001, walked there"},
  };
  kwxui::test::DialogRundgang dialoge;
  dialoge.Regeln = {
      {"Kundenübersicht: 1021", "no customer carries a deletion mark: nothing to delete"},
      {"Kundenübersicht: 1252", "no customer carries a deletion mark: no mark to remove"},
  };
  r.Dialoge = &dialoge;
  std::vector<std::string> gesehen;
  const std::vector<std::string> tot = kwxui::test::ToteBefehle(r, &gesehen);
  EXPECT_TRUE(tot.empty()) << ::testing::PrintToString(tot);
  // The overview is on once main's start registered it, and opens.
  const auto kommt = [&gesehen](const std::string& anfang) {
    for (const std::string& g : gesehen)
      if (g.rfind(anfang, 0) == 0) return g;
    return std::string();
  };
  EXPECT_NE(kommt("Knopf \"Kundenübersicht\" (1026):").find("Fenster \"Kundenübersicht\""), std::string::npos)
      << ::testing::PrintToString(gesehen);
}

}  // namespace
