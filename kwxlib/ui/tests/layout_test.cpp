// The layout check of the window tests finds each kind of fault in a small
// window built to show it, and passes a window whose layout gives every
// control its room; dialogs open at the size their contents ask for.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "kwxlib/core/globals.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/fenstergroesse.h"
#include "kwxlib/ui/kwxdialog.h"
#include "kwxlib/ui/propsheet.h"
#include "kwxlib/ui/testbasis/layout.h"
#include "kwxlib/ui/zellen.h"
#include "testdialog.h"
#include "testseiten.h"

using kwxui::test::LayoutFehler;

namespace {

std::string Alle(const std::vector<std::string>& f) {
  std::string s;
  for (const auto& z : f) s += z + "\n";
  return s;
}

TEST(UiLayoutTest, TheTestScreenIs1280x1024) {
  ASSERT_NE(QApplication::primaryScreen(), nullptr);
  EXPECT_EQ(QApplication::primaryScreen()->geometry().size(), kwxui::test::kBildschirm);
}

// Each window breaks one rule; the fault names the window, the control's
// id and what does not fit.
TEST(UiLayoutTest, EachFaultIsFoundAndNamed) {
  struct Fall {
    const char* was;
    std::function<void(QWidget&)> baue;
    const char* erwartet;
  };
  const Fall faelle[] = {
      {"label cut by a fixed width",
       [](QWidget& w) {
         auto* l = new QLabel(QStringLiteral("Berechnungsempfänger"), &w);
         kwxui::SetzeId(l, 1101);
         l->setGeometry(10, 10, 40, 20);
       },
       "Id 1101 (QLabel \"Berechnungsempfänger\")"},
      {"group squeezed below its rows",
       [](QWidget& w) {
         auto* g = new QGroupBox(QStringLiteral("Feuerungstechnische Daten"), &w);
         kwxui::SetzeId(g, 1102);
         auto* f = new QFormLayout(g);
         for (int i = 0; i < 4; ++i) f->addRow(QStringLiteral("Zeile %1").arg(i), new QLineEdit(g));
         g->setGeometry(10, 10, 300, 40);
       },
       "Id 1102 (QGroupBox"},
      {"edit lower than its minimum",
       [](QWidget& w) {
         auto* e = new QLineEdit(&w);
         kwxui::SetzeId(e, 1103);
         e->setGeometry(10, 10, 200, 5);
       },
       "Id 1103 (QLineEdit): 200×5 kleiner als sein Mindestmaß"},
      {"button narrower than its caption",
       [](QWidget& w) {
         auto* b = new QPushButton(QStringLiteral("In Datenbank"), &w);
         kwxui::SetzeId(b, 1104);
         b->setGeometry(10, 10, 30, 30);
       },
       "Id 1104 (QPushButton \"In Datenbank\"): 30×30 kleiner als seine Beschriftung"},
      {"check box cut",
       [](QWidget& w) {
         auto* c = new QCheckBox(QStringLiteral("Warmbereich berücksichtigen"), &w);
         kwxui::SetzeId(c, 1105);
         c->setGeometry(10, 10, 50, 30);
       },
       "Id 1105 (QCheckBox"},
      {"closed list cutting its chosen entry",
       [](QWidget& w) {
         auto* c = new QComboBox(&w);
         kwxui::SetzeId(c, 1108);
         c->addItems({QStringLiteral("-"), QStringLiteral("Inland-Region (>20km von Küste)")});
         c->setCurrentIndex(1);
         c->setGeometry(10, 10, 90, 24);
       },
       "Id 1108 (QComboBox): 90×24 kleiner als sein gewählter Eintrag"},
      {"control outside the window",
       [](QWidget& w) {
         auto* b = new QPushButton(QStringLiteral("Status"), &w);
         kwxui::SetzeId(b, 1106);
         b->setGeometry(350, 10, 120, 30);
       },
       "Id 1106 (QPushButton \"Status\"): reicht bei 350,10"},
      {"control outside its group",
       [](QWidget& w) {
         auto* g = new QGroupBox(QStringLiteral("G"), &w);
         g->setGeometry(10, 10, 100, 100);
         auto* b = new QPushButton(QStringLiteral("OK"), g);
         kwxui::SetzeId(b, 1107);
         b->setGeometry(60, 40, 90, 30);
       },
       "Id 1107 (QPushButton \"OK\"): reicht bei 60,40"},
  };
  for (const Fall& f : faelle) {
    QWidget w;
    w.setWindowTitle(QStringLiteral("Probe"));
    f.baue(w);
    w.resize(400, 200);
    ASSERT_TRUE(kwxui::test::ZeigeUndPruefe(&w) == false) << f.was;
    const std::string alle = Alle(LayoutFehler(&w));
    EXPECT_NE(alle.find("Fenster \"Probe\" (QWidget): "), std::string::npos) << f.was << "\n" << alle;
    EXPECT_NE(alle.find(f.erwartet), std::string::npos) << f.was << "\n" << alle;
  }
}

// A grid that paints its cells itself, one text per cell.
class Malgitter : public QWidget, public kwxui::GemalteZellen {
 public:
  std::vector<std::pair<QRect, QString>> zellen;
  std::vector<kwxui::GemalteZelle> SichtbareZellen() const override {
    std::vector<kwxui::GemalteZelle> aus;
    for (const auto& [r, t] : zellen) aus.push_back({r, t, font()});
    return aus;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    for (const auto& [r, t] : zellen) p.drawText(r, Qt::AlignLeft, t);
  }
};

QTreeWidget* Artikelliste(QWidget* eltern, int id) {
  auto* l = new QTreeWidget(eltern);
  kwxui::SetzeId(l, id);
  l->setRootIsDecorated(false);
  l->setHeaderLabels({QStringLiteral("Artikelnummer"), QStringLiteral("System")});
  new QTreeWidgetItem(l, {QStringLiteral("44-130-130"), QStringLiteral("Edelstahl doppelwandig, gedämmt")});
  return l;
}

// The faults a window shows in its lists, its Alt keys and its size: each
// window is built to show one, and the fault names what is wrong.
TEST(UiLayoutTest, ListKeyAndStripFaultsAreFoundAndNamed) {
  struct Fall {
    const char* was;
    std::function<std::unique_ptr<QWidget>()> baue;
    const char* erwartet;
  };
  auto fenster = [](auto baue) {
    return [baue]() -> std::unique_ptr<QWidget> {
      auto w = std::make_unique<QDialog>();
      auto* l = new QVBoxLayout(w.get());
      baue(*w, *l);
      return w;
    };
  };
  const Fall faelle[] = {
      {"list column narrower than its title",
       fenster([](QWidget& w, QVBoxLayout& l) {
         auto* liste = Artikelliste(&w, 1151);
         liste->setColumnWidth(0, 30);
         liste->setColumnWidth(1, 260);
         l.addWidget(liste);
       }),
       "Id 1151 (QTreeWidget): Spalte 0 \"Artikelnummer\" ist 30 breit, ihre Überschrift braucht"},
      {"list cell cut",
       fenster([](QWidget& w, QVBoxLayout& l) {
         auto* liste = Artikelliste(&w, 1152);
         liste->header()->setStretchLastSection(false);
         liste->resizeColumnToContents(0);
         liste->setColumnWidth(1, 90);
         liste->setMinimumWidth(500);
         l.addWidget(liste);
       }),
       "Id 1152 (QTreeWidget): Spalte 1 \"System\" ist 90 breit, ihre Zelle \"Edelstahl doppelwandig, gedämmt\" braucht"},
      {"table that must be scrolled sideways",
       fenster([](QWidget& w, QVBoxLayout& l) {
         auto* t = new QTableWidget(2, 6, &w);
         kwxui::SetzeId(t, 1153);
         for (int c = 0; c < 6; ++c) t->setColumnWidth(c, 120);
         t->setFixedWidth(300);
         l.addWidget(t);
       }),
       "Id 1153 (QTableWidget): braucht waagrechtes Rollen"},
      {"painted grid cell cut",
       fenster([](QWidget& w, QVBoxLayout& l) {
         auto* g = new Malgitter;
         kwxui::SetzeId(g, 1002);
         g->setFixedSize(300, 40);
         g->zellen = {{QRect(2, 2, 60, 18), QStringLiteral("Pos")}, {QRect(64, 2, 40, 18), QStringLiteral("Mündungsabschluss")}};
         l.addWidget(g);
         (void)w;
       }),
       "Id 1002 (QWidget): Zelle bei 64,2 ist 40 breit, ihr Text \"Mündungsabschluss\" braucht"},
      {"two buttons on Alt+N",
       fenster([](QWidget& w, QVBoxLayout& l) {
         l.addWidget(kwxui::MitId(new QPushButton(QStringLiteral("Über&nahme"), &w), 1));
         l.addWidget(kwxui::MitId(new QPushButton(QStringLiteral("Artikel &Nr"), &w), 1022));
       }),
       "Alt+N doppelt: Id 1 (QPushButton \"Über&nahme\"), Id 1022 (QPushButton \"Artikel &Nr\")"},
      {"a label's letter on the menu bar's",
       []() -> std::unique_ptr<QWidget> {
         auto w = std::make_unique<QMainWindow>();
         w->menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Neu"));
         auto* mitte = new QWidget;
         auto* l = new QHBoxLayout(mitte);
         auto* label = kwxui::MitId(new QLabel(QStringLiteral("&Durchmesser")), 1191);
         auto* feld = kwxui::MitId(new QComboBox, 1005);
         label->setBuddy(feld);
         l->addWidget(label);
         l->addWidget(feld);
         w->setCentralWidget(mitte);
         return w;
       },
       "Alt+D doppelt: Menü \"Datei\", Id 1191 (QLabel \"&Durchmesser\")"},
      {"a button's letter on a command's Alt key",
       []() -> std::unique_ptr<QWidget> {
         auto w = std::make_unique<QMainWindow>();
         QAction* a = w->menuBar()->addMenu(QStringLiteral("&Eingabe"))->addAction(QStringLiteral("Artik&elergänzung"));
         a->setShortcut(QKeySequence(Qt::ALT | Qt::Key_R));
         w->setCentralWidget(kwxui::MitId(new QPushButton(QStringLiteral("Sonde&rbauteile")), 1027));
         return w;
       },
       "Alt+R doppelt: Id 1027 (QPushButton \"Sonde&rbauteile\"), Befehl \"Artikelergänzung\" (Alt+R)"},
      {"two entries of one menu on one letter",
       []() -> std::unique_ptr<QWidget> {
         auto w = std::make_unique<QMainWindow>();
         QMenu* m = w->menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
         m->addAction(QStringLiteral("&Abschnitt hinzufügen"));
         m->addAction(QStringLiteral("&Aktuellen Artikel löschen"));
         w->setCentralWidget(new QLabel(QStringLiteral("Angebot")));
         return w;
       },
       "Menü \"Bearbeiten\": Buchstabe A doppelt: \"Abschnitt hinzufügen\", \"Aktuellen Artikel löschen\""},
      {"dialog ending in an empty strip",
       []() -> std::unique_ptr<QWidget> {
         auto w = std::make_unique<QDialog>();
         auto* l = new QVBoxLayout(w.get());
         l->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie den Drucker.")));
         l->addWidget(new QPushButton(QStringLiteral("OK")));
         l->addStretch();
         w->setMinimumSize(300, 400);
         return w;
       },
       "endet unten in einem leeren Streifen von"},
  };
  for (const Fall& f : faelle) {
    const std::unique_ptr<QWidget> w = f.baue();
    w->setWindowTitle(QStringLiteral("Probe"));
    ASSERT_TRUE(kwxui::test::ZeigeUndPruefe(w.get()) == false) << f.was;
    const std::string alle = Alle(LayoutFehler(w.get()));
    EXPECT_NE(alle.find("Fenster \"Probe\" ("), std::string::npos) << f.was << "\n" << alle;
    EXPECT_NE(alle.find(f.erwartet), std::string::npos) << f.was << "\n" << alle;
  }
}

// The same kinds of window built right pass: the list's columns fit their
// titles and cells, each Alt key has one owner, the dialog is as large as
// its contents.
TEST(UiLayoutTest, FittingListsAndKeysPass) {
  QMainWindow w;
  w.menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Neu"));
  QAction* a = w.menuBar()->addMenu(QStringLiteral("&Eingabe"))->addAction(QStringLiteral("Artik&elergänzung"));
  a->setShortcut(QKeySequence(Qt::ALT | Qt::Key_R));
  auto* mitte = new QWidget;
  auto* l = new QVBoxLayout(mitte);
  auto* label = new QLabel(QStringLiteral("D&urchmesser"));
  auto* feld = new QComboBox;
  label->setBuddy(feld);
  l->addWidget(label);
  l->addWidget(feld);
  auto* liste = Artikelliste(mitte, 1151);
  for (int c = 0; c < 2; ++c) liste->resizeColumnToContents(c);
  liste->setMinimumWidth(liste->header()->length() + 2 * liste->frameWidth());
  l->addWidget(liste);
  l->addWidget(new QPushButton(QStringLiteral("Sonder&bauteile")));
  w.setCentralWidget(mitte);
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(&w));

  QDialog d;
  auto* dl = new QVBoxLayout(&d);
  dl->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie den Drucker.")));
  dl->addWidget(new QPushButton(QStringLiteral("&OK")));
  dl->addWidget(new QPushButton(QStringLiteral("&Abbruch")));
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(&d));

  // A painted picture with a link placed on it fills the window though the
  // link is small.
  QDialog info;
  info.setWindowTitle(QStringLiteral("Info"));
  struct Bild : QWidget {
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::darkRed); }
  };
  auto* bild = new Bild;
  bild->setFixedSize(420, 200);
  auto* link = new QLabel(QStringLiteral("<a href=\"https://www.example.org\">www.example.org</a>"), bild);
  link->move(10, 170);
  auto* il = new QVBoxLayout(&info);
  il->addWidget(bild);
  il->addWidget(new QPushButton(QStringLiteral("&Weiter")), 0, Qt::AlignHCenter);
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(&info));
}

// Fitting a list to its entries: each kind of list, built too narrow for a
// long entry so that the check finds it cut or scrolled, shows all whole
// once fitted, a stretching column keeping its mode.
TEST(UiLayoutTest, ListsFittedToTheirEntriesShowThemWhole) {
  const QString lang = QString::fromUtf8("Verbindungsstück konzentrisch, separate Zuluftleitung mit Bögen");
  struct Fall {
    const char* was;
    std::function<QAbstractItemView*(QWidget&)> baue;
  };
  const Fall faelle[] = {
      {"plain list",
       [&](QWidget& w) {
         auto* l = new QListWidget(&w);
         l->addItems({QStringLiteral("Aachen"), lang});
         return l;
       }},
      {"tree without header, its one column stretched",
       [&](QWidget& w) {
         auto* b = new QTreeWidget(&w);
         b->setHeaderHidden(true);
         auto* oben = new QTreeWidgetItem(b, {QStringLiteral("Anlage")});
         new QTreeWidgetItem(oben, {lang});
         b->expandAll();
         return b;
       }},
      {"tree whose first column stretches",
       [&](QWidget& w) {
         auto* b = new QTreeWidget(&w);
         b->setHeaderLabels({QStringLiteral("Anlage"), QStringLiteral("Eingabe")});
         b->header()->setStretchLastSection(false);
         b->header()->setSectionResizeMode(0, QHeaderView::Stretch);
         new QTreeWidgetItem(b, {lang, QStringLiteral("vollständig")});
         return b;
       }},
      {"table with a column sized by hand",
       [&](QWidget& w) {
         auto* t = new QTableWidget(1, 2, &w);
         t->setHorizontalHeaderLabels({QStringLiteral("Artikelnummer"), QStringLiteral("Bezeichnung")});
         t->setItem(0, 0, new QTableWidgetItem(QStringLiteral("44-130-130")));
         t->setItem(0, 1, new QTableWidgetItem(lang));
         t->setColumnWidth(0, 40);
         return t;
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    QDialog d;
    d.setWindowTitle(QStringLiteral("Liste"));
    auto* l = new QVBoxLayout(&d);
    QAbstractItemView* liste = f.baue(d);
    kwxui::SetzeId(liste, 1062);
    l->addWidget(liste);
    d.resize(160, 200);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_NE(Alle(LayoutFehler(&d)).find("Id 1062"), std::string::npos) << "built too narrow";
    kwxui::ListeNachInhalt(liste);
    QApplication::processEvents();
    EXPECT_EQ(Alle(LayoutFehler(&d)), "");
    if (auto* b = qobject_cast<QTreeView*>(liste); b && !b->header()->stretchLastSection()) {
      EXPECT_EQ(b->header()->sectionResizeMode(0), QHeaderView::Stretch);
    }
  }
}

TEST(UiLayoutTest, WindowLargerThanTheScreenOrOffItFails) {
  QWidget gross;
  gross.setWindowTitle(QStringLiteral("Suchergebnis"));
  gross.setGeometry(0, 0, 1576, 600);
  EXPECT_NE(Alle(kwxui::test::LayoutFehler(&gross)).find("1576×600 größer als der Bildschirm"), std::string::npos);
  gross.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&gross));
  EXPECT_FALSE(kwxui::test::LayoutLesbar(&gross));
  QWidget daneben;
  daneben.setGeometry(1200, 100, 300, 200);
  EXPECT_NE(Alle(kwxui::test::LayoutFehler(&daneben)).find("nicht ganz auf dem Bildschirm"), std::string::npos);
}

// A tool bar too narrow for its buttons hides some behind its arrow, and a
// tool button squeezed below its caption draws it cut.
TEST(UiLayoutTest, ToolBarButtonsMustShowTheirWholeCaption) {
  QMainWindow w;
  auto* leiste = w.addToolBar(QStringLiteral("Leiste"));
  leiste->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  for (const char* t : {"Speichern", "Ergebnis", "Optimieren", "Rückgängig", "Wiederherstellen"})
    leiste->addAction(QString::fromUtf8(t));
  w.setCentralWidget(new QWidget);
  w.resize(1000, 300);
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(&w));
  w.resize(160, 300);
  QApplication::processEvents();
  EXPECT_NE(Alle(kwxui::test::LayoutFehler(&w)).find("zu schmal für alle Knöpfe"), std::string::npos)
      << Alle(kwxui::test::LayoutFehler(&w));
}

TEST(UiLayoutTest, TheTestDialogAndSheetPass) {
  testui::TestModell modell;
  testui::TestDialog dlg(&modell);
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(&dlg));
  testui::TestSheet sheet(&modell);
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(&sheet));
}

TEST(UiLayoutTest, OpeningSizeFromContentsWithinTheScreen) {
  const QSize frei(1272, 992);
  struct Fall {
    QSize hinweis, mindest, bisher, gemerkt, erwartet;
  } faelle[] = {
      {{900, 700}, {600, 500}, {902, 559}, {}, {902, 700}},     // grows to what its layouts ask for
      {{900, 700}, {600, 500}, {100, 100}, {1000, 800}, {1000, 800}},  // the user's size
      {{900, 700}, {600, 500}, {100, 100}, {300, 300}, {600, 500}},    // but never below the minimum
      {{1576, 600}, {1576, 400}, {400, 300}, {}, {1272, 600}},         // never wider than the screen
      {{800, 1400}, {700, 1300}, {400, 300}, {}, {800, 992}},          // a tall page scrolls instead
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(kwxui::Oeffnungsgroesse(f.hinweis, f.mindest, f.bisher, f.gemerkt, frei), f.erwartet)
        << f.hinweis.width() << "x" << f.hinweis.height();
}

// A 1280×1024 desktop with a 30 px panel below: a window the window
// manager framed after it was shown still lies within the free area, cut to
// it where it has become larger, never below its least size.
TEST(UiLayoutTest, FramedWindowIsFittedToTheFreeArea) {
  const QRect frei(0, 0, 1280, 994);
  struct Fall {
    QRect rahmen;
    QSize mindest;
    QRect erwartet;
  } faelle[] = {
      // Reckoned without the frame: 4 px of borders, 27 px of title bar.
      {{0, 0, 1284, 1021}, {604, 527}, {0, 0, 1280, 994}},
      {{100, 50, 900, 959}, {604, 527}, {100, 35, 900, 959}},    // 15 px below: moved up
      {{0, 0, 1284, 1021}, {700, 1000}, {0, 0, 1280, 1000}},     // not below its least size
      {{-50, 10, 300, 200}, {100, 100}, {0, 10, 300, 200}},      // off the left edge
      {{200, 100, 800, 600}, {100, 100}, {200, 100, 800, 600}},  // fits: stays
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(kwxui::ImFreienPlatz(f.rahmen, f.mindest, frei), f.erwartet) << f.rahmen.x() << "," << f.rahmen.y();
}

// A page area within its room: a page that scrolls one way gets the bar's
// room the other way, so that a tall page never scrolls sideways.
TEST(UiLayoutTest, ScrollingAreaLeavesRoomForTheBarAcross) {
  const QSize platz(1000, 900), leisten(15, 16);
  struct Fall {
    QSize inhalt, erwartet;
  } faelle[] = {
      {{700, 500}, {700, 500}},     // fits
      {{700, 1400}, {715, 900}},    // scrolls upright: the bar's width beside it
      {{1200, 500}, {1000, 516}},   // scrolls sideways: the bar's height below it
      {{990, 1400}, {1000, 900}},   // the upright bar's width makes it scroll sideways too
      {{1200, 890}, {1000, 900}},   // and the lying bar's height upright
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(kwxui::Rollflaeche(f.inhalt, platz, leisten), f.erwartet) << f.inhalt.width() << "x" << f.inhalt.height();
}

// A dialog built with a small fixed size opens at its layout's size hint,
// and comes back in the size the user left it in.
class UiFenstergroesseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    profil = QDir::tempPath().toStdString() + "/kwxlib_ui_groesse_" +
             std::to_string(QCoreApplication::applicationPid()) + ".ini";
    std::remove(profil.c_str());
    SetzeProgrammProfil(profil);
  }
  void TearDown() override {
    SetzeProgrammProfil({});
    std::remove(profil.c_str());
  }
  std::string profil;
};

class VolleGruppe : public CKWXDialog {
 public:
  VolleGruppe() : CKWXDialog(4711, nullptr, nullptr, KeinPrompt) {
    auto* g = new QGroupBox(QStringLiteral("Umgebungslufttemperaturen"), this);
    auto* f = new QFormLayout(g);
    for (int i = 0; i < 12; ++i) f->addRow(QStringLiteral("Temperatur im Monat %1:").arg(i + 1), new QLineEdit(g));
    auto* l = new QVBoxLayout(this);
    l->addWidget(g);
    resize(200, 80);
  }
};

TEST_F(UiFenstergroesseTest, DialogOpensAtItsContentsAndRemembersTheUsersSize) {
  QSize geoeffnet;
  {
    VolleGruppe d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_GE(d.width(), d.sizeHint().width());
    EXPECT_GE(d.height(), d.sizeHint().height());
    EXPECT_TRUE(kwxui::test::LayoutLesbar(&d));
    geoeffnet = d.size();
    d.hide();
  }
  EXPECT_EQ(ProfilLeseString("Fenstergroessen", "Dialog4711", ""), "") << "an unchanged size is not remembered";
  {
    VolleGruppe d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.size(), geoeffnet);
    d.resize(geoeffnet + QSize(150, 60));  // the user widens it
    QApplication::processEvents();
    d.hide();
  }
  VolleGruppe d;
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.size(), geoeffnet + QSize(150, 60));
}

// A list whose entries are filled in while the dialog is open.
class KurzeListe : public CKWXDialog {
 public:
  KurzeListe() : CKWXDialog(4712, nullptr, nullptr, KeinPrompt) {
    liste = new CMyComboBox(this);
    kwxui::SetzeId(liste, 1201);
    liste->setMinimumWidth(120);  // as the input pages give their lists
    liste->addItems({QStringLiteral("-"), QStringLiteral("Tarvelin DW-Edelstahl 25 (doppelwandig, gedämmt) im Schacht aus Leichtbeton, hinterlüftet")});
    auto* f = new QFormLayout(this);
    f->addRow(QStringLiteral("Typ/Bezeichnung"), liste);
  }
  CMyComboBox* liste;
};

TEST_F(UiFenstergroesseTest, ChoosingALongerEntryWidensTheOpenDialog) {
  KurzeListe d;
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  const int vorher = d.width();
  // An entry filled in later, longer than the dialog is wide.
  d.liste->addItem(d.liste->itemText(1) + QStringLiteral(", mit Reinigungsöffnung im Dachgeschoss"));
  d.liste->setCurrentIndex(2);
  QTest::qWait(50);
  EXPECT_GT(d.width(), vorher);
  EXPECT_TRUE(kwxui::test::LayoutLesbar(&d));
  d.liste->setCurrentIndex(0);  // a shorter one keeps the size
  const int breit = d.width();
  QTest::qWait(50);
  EXPECT_EQ(d.width(), breit);
}

}  // namespace
