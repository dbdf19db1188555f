// The windows by control and command id: start dialog, splash, main frame
// with its menus and tool bar, and the progress window of a live
// multiple-occupancy run. Each writes its screenshot.
#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTextBrowser>
#include <QScrollBar>
#include <QSplitter>
#include <chrono>

#include "platform/profile/inifile.h"
#include "calc/dialogs/basis/seitenregister.h"
#include "calc/document/run/beispielanlage.h"
#include "calc/plant/waerme.h"
#include "calc/document/zorvanedoc.h"
#include "calc/masterdata/anwender.h"
#include "calc/masterdata/orte.h"
#include "calc/document/anlagenbaum.h"
#include "calc/shell/fenster/anlagenbaum.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/fortschritt.h"
#include "calc/shell/fenster/rahmen.h"
#include "calc/shell/fenster/skizze/nachweisseite.h"
#include "calc/shell/fenster/startbild.h"
#include "calc/shell/fenster/startdialog.h"
#include "fenster_umfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahlen.h"
#include "kwxlib/ui/auswahldialoge.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/fenstergroesse.h"

using namespace zv::fenster;
using kwxui::GetDlgItem;

namespace fenster_test {

TEST_F(FensterTest, StartDialogEndsWithTheCodeOfTheChoice) {
  struct Fall {
    const char* name;
    int knopf;       // radio button to click first, 0 none
    int zeile;       // list row selected before "&Weiter"
    bool escape;
    int ergebnis;
  };
  const Fall faelle[] = {
      {"default is open with Weitere Projekte", 0, 0, false, kStartOeffnen},
      {"new plant", 1015, 0, false, kStartNeu},
      {"recent file", 1012, 1, false, kStartZuletzt},
      {"escape cancels", 0, 0, true, 2},
  };
  const std::vector<std::string> zuletzt = {Pfad("a.zq1"), Pfad("b.zq3")};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CDlgOpen dlg(zuletzt);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto* liste = static_cast<QListWidget*>(GetDlgItem(&dlg, 1011));
    ASSERT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->item(0)->text().toStdString(), "Weitere Projekte...");
    EXPECT_FALSE(GetDlgItem(&dlg, 1016)->isEnabled());  // VarnDIAG not installed
    if (f.knopf) QTest::mouseClick(GetDlgItem(&dlg, f.knopf), Qt::LeftButton);
    liste->setCurrentRow(f.zeile);
    if (f.escape)
      QTest::keyClick(&dlg, Qt::Key_Escape);
    else
      QTest::mouseClick(GetDlgItem(&dlg, kwxui::IDOK), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), f.ergebnis);
    if (f.ergebnis == kStartZuletzt) {
      EXPECT_EQ(ProfilLeseString("Global", "LstPrj", ""), Pfad("a.zq1"));
    }
  }
}

TEST_F(FensterTest, StartDialogEnablesTheListOnlyForAnExistingProject) {
  ProfilSchreibeString("VarnDIAG", "Install", "1");
  CDlgOpen dlg({Pfad("a.zq1")});
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  QWidget* liste = GetDlgItem(&dlg, 1011);
  EXPECT_TRUE(liste->isEnabled());
  EXPECT_TRUE(GetDlgItem(&dlg, 1016)->isEnabled());
  Bild(&dlg, "startdialog");
  QTest::mouseClick(GetDlgItem(&dlg, 1016), Qt::LeftButton);
  EXPECT_FALSE(liste->isEnabled());
  QTest::mouseClick(GetDlgItem(&dlg, 1012), Qt::LeftButton);
  EXPECT_TRUE(liste->isEnabled());
  QTest::mouseClick(GetDlgItem(&dlg, 1016), Qt::LeftButton);
  QTest::mouseClick(GetDlgItem(&dlg, kwxui::IDOK), Qt::LeftButton);
  EXPECT_EQ(dlg.result(), kStartDiagnose);
}

TEST_F(FensterTest, SplashClosesAfterTenTicksOrOnAClickAndIsShownOnce) {
  EXPECT_EQ(VersionsZeile("6.27", 12, "Apr 16 2013"), "( V. 6.27 / 12  vom 16. Apr 2013 )");
  EXPECT_EQ(VersionsZeile("6.27", 12, "Apr  6 2013"), "( V. 6.27 / 12  vom  6. Apr 2013 )");
  // The compiler's English months read in German.
  for (const auto& [englisch, deutsch] : {std::pair{"Mar", "Mär"}, {"May", "Mai"}, {"Oct", "Okt"}, {"Dec", "Dez"}})
    EXPECT_EQ(VersionsZeile("6.27", 12, std::string(englisch) + " 16 2013"),
              std::string("( V. 6.27 / 12  vom 16. ") + deutsch + " 2013 )");
  Starte();
  app->ZeigeStartbild();
  CDlgEroeffnen* bild = app->Startbild();
  ASSERT_NE(bild, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(bild));
  Bild(bild, "startbild");
  app->ZeigeStartbild();
  EXPECT_EQ(app->Startbild(), bild);  // brought to the top, no second one
  for (int i = 0; i < 9; ++i) bild->Tick();
  EXPECT_TRUE(bild->isVisible());
  bild->Tick();
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(app->Startbild(), nullptr);

  app->ZeigeStartbild();
  bild = app->Startbild();
  ASSERT_NE(bild, nullptr);
  QTest::mouseClick(bild, Qt::LeftButton);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(app->Startbild(), nullptr);
}

// A message that comes up while the start picture is on the screen (the
// recovery question of a start after a crash) belongs to no picture: the
// picture gives way, the message stays until it is answered.
TEST_F(FensterTest, MeldungUeberDemStartbildBleibtBisZurAntwort) {
  Starte();
  app->ZeigeStartbild();
  ASSERT_NE(app->Startbild(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(app->Startbild()));
  kwxui::RegistriereQtMeldungen();
  std::vector<std::string> gesehen;
  QTimer beobachter;
  QObject::connect(&beobachter, &QTimer::timeout, [&] {
    // What the picture did on the message's showing has run by now.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        const bool darunter = app->Startbild() && app->Startbild()->isVisible();
        gesehen.push_back(box->text().toStdString() + (darunter ? " unter dem Startbild" : ""));
        for (QAbstractButton* k : box->buttons())
          if (k->text() == "&Nein") k->click();
      }
  });
  beobachter.start(50);
  const kwx::Answer antwort = kwx::messages().messageBox("Laden?", "Tarvelin 13384", kwx::Buttons::YesNo, kwx::Icon::Question);
  beobachter.stop();
  kwx::setMessages(&Meldungen());
  EXPECT_EQ(antwort, kwx::Answer::No);
  EXPECT_EQ(gesehen, std::vector<std::string>{"Laden?"});
  // The picture closes after the message.
  EXPECT_TRUE(QTest::qWaitFor([&] { return app->Startbild() == nullptr; }, 2000));
}

TEST_F(FensterTest, ToolBarShowsItsButtonsInTableOrderWithTheHandOverOnlyWhenSetUp) {
  EXPECT_EQ(Knopfbreite(1024, true), 49);
  EXPECT_EQ(Knopfbreite(1024, false), 53);
  // QEB in the folder the profile names for it ("Pfad"); without a value
  // of "QEB" the hand-over is offered when the program file is there.
  const std::string qebOrdner = Pfad("qeb_ordner");
  std::filesystem::create_directories(qebOrdner);
  ProfilSchreibeString("QEB", "Pfad", qebOrdner);
  struct Fall {
    const char* wert;  // nullptr: no "QEB" value in the profile
    bool installiert, qeb;
  };
  for (const Fall f : {Fall{"0", true, false}, Fall{"1", false, true}, Fall{nullptr, false, false},
                       Fall{nullptr, true, true}}) {
    const bool qeb = f.qeb;
    SCOPED_TRACE(std::string(f.wert ? f.wert : "-") + (f.installiert ? " installiert" : ""));
    if (f.wert)
      ProfilSchreibeString("QEB", "QEB", f.wert);
    else
      zv::profile::deleteProfileKey(ProgrammProfil(), "QEB", "QEB");
    std::error_code ec;
    std::filesystem::remove(qebOrdner + "/QEB", ec);
    if (f.installiert) {
      std::fclose(std::fopen((qebOrdner + "/QEB").c_str(), "w"));
      std::filesystem::permissions(qebOrdner + "/QEB", std::filesystem::perms::owner_all);
    }
    Starte();
    std::vector<std::string> texte;
    for (QAction* a : app->HauptRahmen()->Werkzeugleiste()->actions())
      if (!a->isSeparator()) texte.push_back(a->text().toStdString());
    ASSERT_EQ(texte.size(), qeb ? 18u : 17u);
    EXPECT_EQ(texte.front(), "Neu");
    EXPECT_EQ(texte.back(), qeb ? "Angebot" : "Hilfe");
    EXPECT_EQ(app->HauptRahmen()->Knopf(40005) != nullptr, true);
    EXPECT_EQ(kwxui::GetId(app->HauptRahmen()->Knopf(40005)), 40005);
  }
}

TEST_F(FensterTest, MainFrameMenusFollowThePlantWindows) {
  Starte();
  CMainFrame* rahmen = app->HauptRahmen();
  EXPECT_EQ(rahmen->MenuRessource(), 128);
  std::vector<std::string> titel;
  for (QAction* a : rahmen->menuBar()->actions()) titel.push_back(a->text().toStdString());
  EXPECT_EQ(titel, (std::vector<std::string>{"&Datei", "&Bearbeiten", "&Ansicht", "&?"}));
  EXPECT_EQ(rahmen->Aktion(41536)->text().toStdString(), "A&nwender...");
  // Without a plant: no document command is enabled; the chimney database
  // is always greyed.
  for (int id : {57602, 57603, 57604, 40005, 40018, 40019, 41025}) EXPECT_FALSE(Aktiv(id)) << id;
  EXPECT_TRUE(Aktiv(57600));
  ASSERT_EQ(rahmen->StatusFelder().size(), 4u);
  EXPECT_EQ(rahmen->StatusFelder()[1]->text().toStdString(), "UF");
  Bild(rahmen, "hauptrahmen_leer");

  KlickeKnopf(57600);
  ASSERT_EQ(app->Dokumente().size(), 1u);
  EXPECT_EQ(rahmen->MenuRessource(), 129);
  EXPECT_EQ(rahmen->menuBar()->actions().size(), 8);
  EXPECT_EQ(rahmen->Aktion(41536)->text().toStdString(), "&Legende");
  EXPECT_TRUE(Aktiv(40005));
  EXPECT_FALSE(Aktiv(41025));
  // The buttons of inputs that have no window here are greyed; those of
  // the input pages follow the pages registered (the structure and the
  // basic data always are).
  // The remark has its dialog.
  EXPECT_TRUE(rahmen->Knopf(40007)->isEnabled());
  for (int id : {32777, 40001}) EXPECT_TRUE(rahmen->Knopf(id)->isEnabled()) << id;
  for (int id : {40003, 40006, 32783})
    EXPECT_EQ(rahmen->Knopf(id)->isEnabled(), zv::dlg::KannOeffnen(zv::dlg::ArtDesBefehls(id))) << id;
  // A new plant has no secondary-air device: its button has nothing to show.
  EXPECT_FALSE(rahmen->Knopf(40004)->isEnabled());
  // Calculate, optimise and print have their windows.
  for (int id : {40005, 40014, 40041}) EXPECT_TRUE(rahmen->Knopf(id)->isEnabled()) << id;
  // Print and preview need valid results.
  EXPECT_FALSE(Aktiv(40009));
  EXPECT_FALSE(Aktiv(40010));
  // The installation room has its page, the room-air compound its dialog.
  EXPECT_TRUE(rahmen->Knopf(40006)->isEnabled());
  EXPECT_TRUE(Aktiv(41039));
  EXPECT_TRUE(rahmen->Bereich()->activeSubWindow()->isMaximized());
}

// The keys of the main window without a menu item: F6 and Ctrl+Tab move
// between the proof and the plant tree, F1 is the input help; and the print
// button's drop-down (menu 436) names the printers once they are set.
TEST_F(FensterTest, TastenUndDruckerauswahlDesHauptfensters) {
  const std::string einfach = EinfachDatei(true);
  Starte();
  CMainFrame* rahmen = app->HauptRahmen();
  struct Fall {
    int id;
    const char* tasten;
  } faelle[] = {{57680, "F6; Ctrl+Tab; Ctrl+Shift+Tab"}, {57681, "Shift+F6"}, {32773, "F1; Shift+F1"},
                {57634, "Ctrl+Ins"}, {57637, "Shift+Ins"}, {57635, "Shift+Del"}, {57643, "Alt+Backspace"},
                {40005, "Ctrl+E"}};
  for (const Fall& f : faelle) {
    ASSERT_NE(rahmen->Aktion(f.id), nullptr) << f.id;
    EXPECT_EQ(QKeySequence::listToString(rahmen->Aktion(f.id)->shortcuts()).toStdString(), f.tasten) << f.id;
  }

  ASSERT_NE(app->OeffneDokument(einfach), nullptr);
  rahmen->activateWindow();
  QApplication::processEvents();
  CSplitterFrame* r = RahmenVon(rahmen->Bereich()->activeSubWindow());
  ASSERT_NE(r, nullptr);
  r->Anlage()->Baum()->setFocus();
  QApplication::processEvents();
  Befehl(57680);
  EXPECT_EQ(QApplication::focusWidget(), r->Funk()->Browser());
  Befehl(57681);
  EXPECT_EQ(QApplication::focusWidget(), r->Anlage()->Baum());

  // The drop-down lists the printers defined and then their definition;
  // one not yet defined has no item.
  auto* knopf = qobject_cast<QToolButton*>(rahmen->Knopf(40041));
  ASSERT_NE(knopf, nullptr);
  QMenu* menue = knopf->menu();
  ASSERT_NE(menue, nullptr);
  EXPECT_EQ(kwxui::GetId(menue), 436);
  auto angeboten = [menue] {
    QMetaObject::invokeMethod(menue, "aboutToShow");
    std::vector<std::string> t;
    for (QAction* a : menue->actions())
      if (a->isVisible()) t.push_back(a->isSeparator() ? "---" : a->text().toStdString());
    return t;
  };
  EXPECT_EQ(angeboten(), std::vector<std::string>{"D&rucker definieren..."});
  EXPECT_TRUE(rahmen->Aktion(41036)->isEnabled());
  ProfilSchreibeString("LuL", "Drucker2", "Büro");
  EXPECT_EQ(angeboten(), (std::vector<std::string>{"Büro", "---", "D&rucker definieren..."}));
  EXPECT_EQ(menue->actions()[1]->property(kwxui::kIdProperty).toInt(), 40040);
  EXPECT_TRUE(menue->actions()[1]->isEnabled());
  ProfilSchreibeString("LuL", "Drucker1", "Labor");
  EXPECT_EQ(angeboten(), (std::vector<std::string>{"Labor", "Büro", "---", "D&rucker definieren..."}));
  menue->popup(knopf->mapToGlobal(QPoint(0, knopf->height())));
  QApplication::processEvents();
  Bild(menue, "druckerauswahl");
  menue->hide();
}

// The breeches-piece position and the pressure conditions are the plant
// document's commands: their menu items follow what the document says.
TEST_F(FensterTest, DocumentCommandsAskThePlant) {
  const std::string einfach = EinfachDatei(true);
  Starte();
  ASSERT_NE(app->OeffneDokument(einfach), nullptr);
  CZorvaneDoc& doc = app->AktivesDokument()->Doc();
  for (const int hosenstueck : {0, 1}) {
    SCOPED_TRACE(hosenstueck);
    doc.Aufbau.m_Hosenstueck.Wert = hosenstueck;
    app->AktualisiereBefehle();
    EXPECT_EQ(Aktiv(41027), doc.Befehlszustand(41027) == 1);
    EXPECT_EQ(Aktiv(41027), hosenstueck == 1);
    EXPECT_EQ(Aktiv(41043), doc.Befehlszustand(41043) == 1);
  }
}

TEST_F(FensterTest, MainFrameShowsOpenPlantsOfBothOccupancies) {
  const std::string einfach = EinfachDatei(true);
  const std::string mehrfach = MehrfachDatei(true);
  Starte();
  ASSERT_NE(app->OeffneDokument(einfach), nullptr);
  QApplication::processEvents();
  CSplitterFrame* r = RahmenVon(app->HauptRahmen()->Bereich()->activeSubWindow());
  ASSERT_NE(r, nullptr);
  // The plant tree begins with the data items and lists the components.
  ASSERT_GT(r->Anlage()->Baum()->topLevelItemCount(), 4);
  EXPECT_EQ(r->Anlage()->Baum()->topLevelItem(0)->text(0).toStdString(), "Projektdaten");
  EXPECT_EQ(r->Anlage()->Baum()->topLevelItem(1)->text(0).toStdString(), "Aufbau Feuerungsanlage");
  EXPECT_FALSE(r->Funk()->Browser()->toPlainText().isEmpty());
  // The proof pane takes a quarter of the area.
  const int breite = app->HauptRahmen()->Bereich()->width();
  EXPECT_NEAR(r->Teiler()->sizes()[0], breite / 4, 12);
  Bild(app->HauptRahmen(), "hauptrahmen_einfach");

  ASSERT_NE(app->OeffneDokument(mehrfach), nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(app->AktivesDokument()->IstMehrfach());
  Bild(app->HauptRahmen(), "hauptrahmen_mehrfach");
}

// Counts the paintings of the widgets it watches.
class ZaehltBilder : public QObject {
 public:
  int anzahl = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++anzahl;
    return false;
  }
};

TEST_F(FensterTest, ProgressWindowIsLiveDuringTheMultipleOccupancyRunAndCancels) {
  {
    const DezimalTrennerSolange komma(",");
    EXPECT_EQ(GroessenText(0, 0.2, 0, 0), "rund : 0,200 m");
    EXPECT_EQ(GroessenText(2, 0, 0.2, 0.3), "rechteckig : 0,200 x 0,300 m");
    EXPECT_EQ(GroessenText(3, 0, 0.25, 0.125), "oval : 0,250 x 0,125 m");
    EXPECT_EQ(GroessenText(7, 0, 0, 0), "");
  }

  // A run that lasts: the three boilers without their curves, so that no
  // state finds a solution and each walks its rounds up to the cap.
  Starte();
  const std::string lang = Pfad("ohne_kennlinien.zq3");
  {
    CZorvaneDoc doc;
    zv::run::BaueBeispielMehrfamilienhaus(doc);
    for (auto& w : doc.WaermeListe) w->m_Kennlinie = CWRZKennlinie();
    std::string fehler;
    ASSERT_TRUE(doc.OnSaveDocument(lang, &fehler)) << fehler;
  }
  std::chrono::steady_clock::duration ganz{};
  for (const bool abbrechen : {false, true}) {
    SCOPED_TRACE(abbrechen);
    Starte();
    ProfilSchreibeString("Global", "MaxIteration", "2000");
    // A loop whose balances stop coming closer gives up after 10 rounds;
    // 1000 tries of every state keep the run without a solution long.
    ProfilSchreibeString("Global", "IterationMax", "1000");
    ASSERT_NE(app->OeffneDokument(lang), nullptr);
    // The window seen from inside the run: it opens once the run has taken
    // 50 ms, and its steps and walks dispatch the timers then and at most
    // every 50 ms after. Its bar is drawn no more often: a bar painted at
    // every step cost more than the steps.
    // A pass counts once, however often it fires the observing timer.
    int aufrufe = 0;
    std::chrono::steady_clock::time_point zuletzt{};
    bool geschossen = false;
    ZaehltBilder bilder;
    QTimer beobachter;
    QObject::connect(&beobachter, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = dynamic_cast<CDlgBStatusMF*>(w);
        if (!f || !f->isVisible()) continue;
        const auto jetzt = std::chrono::steady_clock::now();
        if (jetzt - zuletzt > std::chrono::milliseconds(20)) ++aufrufe;
        zuletzt = jetzt;
        if (auto* balken = f->findChild<QProgressBar*>()) balken->installEventFilter(&bilder);
        if (!geschossen) {
          Bild(f, "fortschritt_mehrfach");
          geschossen = true;
        }
        if (abbrechen) QTest::mouseClick(GetDlgItem(f, kwxui::IDCANCEL), Qt::LeftButton);
      }
    });
    beobachter.start(0);
    const auto beginn = std::chrono::steady_clock::now();
    Befehl(40005);
    const auto dauer = std::chrono::steady_clock::now() - beginn;
    beobachter.stop();
    EXPECT_GT(aufrufe, 0);
    EXPECT_LE(aufrufe, 2 + static_cast<int>(dauer / std::chrono::milliseconds(50)));
    EXPECT_LE(bilder.anzahl, 2 + static_cast<int>(dauer / std::chrono::milliseconds(50)));
    // Without a solution the run ends without results, a cancel well before
    // the run would have ended by itself.
    EXPECT_EQ(app->AktivesDokument()->Doc().ErgebnisGueltig, 0);
    if (abbrechen) {
      EXPECT_LT(dauer, ganz / 2);
    } else {
      ganz = dauer;
    }
    // The window is gone with the run.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = dynamic_cast<CDlgBStatusMF*>(w)) {
        EXPECT_FALSE(f->isVisible());
      }
  }
  // A short run (the plant with its curves) calculates as before, whether
  // or not it lasted long enough to open its window, and leaves none.
  ASSERT_NE(app->OeffneDokument(MehrfachDatei(false)), nullptr);
  Befehl(40005);
  EXPECT_EQ(app->AktivesDokument()->Doc().ErgebnisGueltig, 1);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = dynamic_cast<CDlgBStatusMF*>(w)) {
      EXPECT_FALSE(f->isVisible());
    }
}

// Every command refreshes the views; a proof that reads as before is left
// as the user scrolled it, a changed one is shown anew from its top.
TEST_F(FensterTest, EinUnveraenderterNachweisBleibtWoErGescrolltWurde) {
  Starte();
  ASSERT_NE(app->OeffneDokument(MehrfachDatei(false)), nullptr);
  Befehl(40005);
  CSplitterFrame* r = RahmenVon(app->HauptRahmen()->Bereich()->activeSubWindow());
  ASSERT_NE(r, nullptr);
  QScrollBar* bar = r->Funk()->Browser()->verticalScrollBar();
  // A low window: the proof does not fit.
  app->HauptRahmen()->Bereich()->activeSubWindow()->resize(800, 150);
  QCoreApplication::processEvents();
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  r->Aktualisiere();  // the same results again
  EXPECT_EQ(bar->value(), bar->maximum());
  // A connecting pipe 20 cm longer: other figures.
  CRohr& rohr = *app->AktivesDokument()->Doc().VerbListe.front();
  rohr.Laenge.Wert += 0.2;
  rohr.WirksameHoehe.Wert += 0.2;
  rohr.BerechneGeometrie();
  app->AktivesDokument()->Doc().ErgebnisGueltig = 0;
  Befehl(40005);
  EXPECT_LT(bar->value(), bar->maximum());
}

// The proof pane after the calculation command shows what the page it
// keeps reads as: its document is the one the general HTML reader builds
// from that page (its own reader of the proof's tables stands in for it),
// and looks the same. The note of a plant not calculated before.
TEST_F(FensterTest, DerNachweisZeigtWasSeineSeiteSagt) {
  Starte();
  for (const std::string& datei : {MehrfachDatei(false), EinfachDatei(false)}) {
    SCOPED_TRACE(datei);
    ASSERT_NE(app->OeffneDokument(datei), nullptr);
    CSplitterFrame* r = RahmenVon(app->HauptRahmen()->Bereich()->activeSubWindow());
    ASSERT_NE(r, nullptr);
    QTextBrowser* pane = r->Funk()->Browser();
    auto wieSeineSeite = [&] {
      // In the pane's font (its text goes without shaping).
      QTextDocument allgemein;
      allgemein.setDefaultFont(pane->document()->defaultFont());
      allgemein.setHtml(QString::fromStdString(zv::skizze::NachweisSeite(r->Funk()->Koerper())));
      EXPECT_EQ(pane->document()->toHtml().toStdString(), allgemein.toHtml().toStdString());
      // Both drawn at the pane's width.
      auto bild = [breite = pane->viewport()->width()](const QTextDocument& d) {
        std::unique_ptr<QTextDocument> k(d.clone());
        k->setTextWidth(breite);
        QImage b(breite, static_cast<int>(k->size().height()), QImage::Format_ARGB32);
        b.fill(Qt::white);
        QPainter p(&b);
        k->drawContents(&p);
        return b;
      };
      EXPECT_TRUE(bild(allgemein) == bild(*pane->document()));
    };
    // Before the command: the note, or the summary without verdicts.
    wieSeineSeite();
    Befehl(40005);
    QCoreApplication::processEvents();
    ASSERT_EQ(app->AktivesDokument()->Doc().ErgebnisGueltig, 1);
    EXPECT_EQ(pane->toPlainText().indexOf("nicht berechnet"), -1);
    EXPECT_NE(pane->toPlainText().indexOf("erfüllt"), -1);
    wieSeineSeite();
    app->AktivesDokument()->Doc().SetModifiedFlag(false);
    ASSERT_TRUE(app->SchliesseDokument(app->AktivesDokument()));
  }
}

// The plant tree after a command reads as the plant does, item for item;
// a command that leaves it as it was keeps its items and the one the user
// chose, and a changed input status shows at the next refresh.
TEST_F(FensterTest, DerAnlagenbaumBleibtWennErGleichBleibt) {
  Starte();
  ASSERT_NE(app->OeffneDokument(MehrfachDatei(false)), nullptr);
  CSplitterFrame* r = RahmenVon(app->HauptRahmen()->Bereich()->activeSubWindow());
  ASSERT_NE(r, nullptr);
  QTreeWidget* baum = r->Anlage()->Baum();
  const auto inhalt = [](QTreeWidget& b) {
    std::string s;
    for (QTreeWidgetItemIterator it(&b); *it; ++it) {
      int tiefe = 0;
      for (const QTreeWidgetItem* e = (*it)->parent(); e; e = e->parent()) ++tiefe;
      s += std::to_string(tiefe) + " " + (*it)->text(0).toStdString() + " | " + (*it)->text(1).toStdString() + " " +
           std::to_string((*it)->data(0, Qt::UserRole).toInt()) + "\n";
    }
    return s;
  };
  const auto wieDieAnlage = [&] {
    QTreeWidget frisch;
    frisch.setColumnCount(2);
    QtAnlagenBaum f(frisch);
    FuelleAnlagenBaum(app->AktivesDokument()->Doc(), f);
    return inhalt(frisch);
  };
  ASSERT_GT(baum->topLevelItemCount(), 3);
  QTreeWidgetItem* gewaehlt = baum->topLevelItem(2);
  baum->setCurrentItem(gewaehlt);
  Befehl(40005);
  ASSERT_EQ(app->AktivesDokument()->Doc().ErgebnisGueltig, 1);
  EXPECT_EQ(inhalt(*baum), wieDieAnlage());
  EXPECT_EQ(baum->currentItem(), gewaehlt);
  // The tree stands expanded after a refresh, even where the user closed
  // a branch and nothing else changed.
  QTreeWidgetItem* zweig = nullptr;
  for (QTreeWidgetItemIterator it(baum); *it && !zweig; ++it)
    if ((*it)->childCount() > 0) zweig = *it;
  ASSERT_NE(zweig, nullptr);
  zweig->setExpanded(false);
  r->Aktualisiere();
  EXPECT_TRUE(zweig->isExpanded());
  // A chimney section no longer entered.
  const auto offen = [&] {
    const std::string t = inhalt(*baum);
    int n = 0;
    for (auto p = t.find("nicht erfasst"); p != std::string::npos; p = t.find("nicht erfasst", p + 1)) ++n;
    return n;
  };
  const int vorher = offen();
  app->AktivesDokument()->Doc().SchornListe.front()->EingabeStatus = 0;
  r->Aktualisiere();
  EXPECT_EQ(inhalt(*baum), wieDieAnlage());
  EXPECT_GT(offen(), vorher);
}

// The plant tree's columns fit its texts after every command: with the
// same texts they stand as a fresh fitting leaves them, and a status column
// the user narrowed comes back to its texts at the next refresh.
TEST_F(FensterTest, DerAnlagenbaumPasstNachJedemBefehlZuSeinenTexten) {
  Starte();
  ASSERT_NE(app->OeffneDokument(MehrfachDatei(false)), nullptr);
  CSplitterFrame* r = RahmenVon(app->HauptRahmen()->Bereich()->activeSubWindow());
  ASSERT_NE(r, nullptr);
  QTreeWidget* baum = r->Anlage()->Baum();
  QHeaderView* kopf = baum->header();
  Befehl(40005);
  QCoreApplication::processEvents();
  r->Aktualisiere();
  const int spalte = kopf->sectionSize(1), mindestens = baum->minimumWidth();
  kwxui::ListeNachInhalt(baum);
  EXPECT_EQ(kopf->sectionSize(1), spalte);
  EXPECT_EQ(baum->minimumWidth(), mindestens);
  kopf->resizeSection(1, 5);
  kwxui::ListeNachInhalt(baum);
  const int gepasst = kopf->sectionSize(1);
  EXPECT_GT(gepasst, 5);
  kopf->resizeSection(1, 5);
  r->Aktualisiere();
  EXPECT_EQ(kopf->sectionSize(1), gepasst);
}

// The cross-section optimisation (40014) from the menu tries the sizes of
// the plant's system; in multiple occupancy window 376 lists each size
// tried and waits after each for "&Weiter" while 1496 is checked; a cancel
// ends the wait, says "Warte auf Abbruch..." and lets the run end.
TEST_F(FensterTest, OptimierungVomMenueUndIhrFortschrittsfenster) {
  const std::string einfach = EinfachDatei(true);
  Starte();
  ASSERT_NE(app->OeffneDokument(einfach), nullptr);
  EXPECT_TRUE(Aktiv(40014));
  Befehl(40014);
  EXPECT_FALSE(app->AktivesDokument()->Lauf().OptiSchritteE.empty());

  CDlgBStatusMF f(376, app->HauptRahmen());
  f.show();
  CErgebnis_MF variante;
  int wartet = 0;
  QTimer beobachter;
  QObject::connect(&beobachter, &QTimer::timeout, [&] {
    if (!f.Wartet()) return;
    EXPECT_TRUE(GetDlgItem(&f, 1498)->isVisible());
    EXPECT_TRUE(GetDlgItem(&f, 1500)->isVisible());
    if (++wartet == 1) {
      Bild(&f, "fortschritt_optimierung");
      QTest::mouseClick(GetDlgItem(&f, 1498), Qt::LeftButton);
    } else {
      QTest::mouseClick(GetDlgItem(&f, kwxui::IDCANCEL), Qt::LeftButton);
    }
  });
  beobachter.start(0);
  f.Variante(variante);  // waits until "Weiter"
  f.Variante(variante);  // waits until cancel
  EXPECT_EQ(wartet, 2);
  EXPECT_FALSE(GetDlgItem(&f, 1498)->isVisible());
  EXPECT_TRUE(f.Abbrechen());
  f.ZeigeIteration("Druckbedingung", true, 0, 0.2, 0, 0);
  EXPECT_EQ(f.TextFeld()->text().toStdString(), "Warte auf Abbruch...");
  // After the cancel, and with 1496 cleared, the sizes are listed without
  // a stop.
  f.Variante(variante);
  qobject_cast<QCheckBox*>(GetDlgItem(&f, 1496))->setChecked(false);
  f.Variante(variante);
  EXPECT_EQ(wartet, 2);
  EXPECT_EQ(qobject_cast<QListWidget*>(GetDlgItem(&f, 1495))->count(), 4);
}

// The first start of an installation asks for the user's address before
// the start dialog (the key is 0 already while the dialog is open); what
// is entered becomes the file the reports read. Neither question lies
// under the start picture, which gives way to them. The menu opens the
// same dialog, and the places.
TEST_F(FensterTest, ErsterStartFragtNachDerAnwenderadresse) {
  ProfilSchreibeString("Global", "AnwenderDAT", Pfad("Anwender.dat"));
  ProfilSchreibeString("Global", "1stemal", "1");
  std::vector<std::string> reihenfolge;
  auto startbild = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && dynamic_cast<CDlgEroeffnen*>(w)) return std::string(" unter dem Startbild");
    return std::string();
  };
  QTimer beobachter;
  QObject::connect(&beobachter, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      if (auto* a = dynamic_cast<zv::masterdata::CDlgAnwender*>(w)) {
        reihenfolge.push_back("Anwender " + std::to_string(ProfilLeseInt("Global", "1stemal", 1)) + startbild());
        qobject_cast<QLineEdit*>(GetDlgItem(a, 1038))->setText("Kaminbau Test");
        QTest::mouseClick(GetDlgItem(a, kwxui::IDOK), Qt::LeftButton);
      } else if (auto* o = dynamic_cast<CDlgOpen*>(w)) {
        reihenfolge.push_back("Start" + startbild());
        o->reject();
      }
    }
  });
  beobachter.start(0);
  Starte(true);
  beobachter.stop();
  EXPECT_EQ(reihenfolge, (std::vector<std::string>{"Anwender 0", "Start"}));
  EXPECT_EQ(zv::masterdata::LeseAnwenderblock(Pfad("Anwender.dat")).Name1, "Kaminbau Test");
  EXPECT_EQ(zv::masterdata::AktuellerAnwender().Name1, "Kaminbau Test");

  // No second time; the menu items are there with and without a plant.
  Starte();
  EXPECT_TRUE(Aktiv(41536));
  EXPECT_TRUE(Aktiv(41537));
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* o = dynamic_cast<zv::masterdata::CDlgOrte*>(w)) o->reject();
  });
  Befehl(41537);
  KlickeKnopf(57600);
  EXPECT_TRUE(Aktiv(41536));  // now the legend of the proof
  EXPECT_TRUE(Aktiv(40008));
}

TEST(Hilfe, KontextWirdZumThema) {
  struct Fall {
    unsigned kontext;
    bool mehrfach;
    int thema;
  };
  const Fall faelle[] = {
      {0x20081, true, 229}, {0x20081, false, 221},  // the plant window by its occupancy
      {0x19C45, false, 42},                         // calculate
      {0x19C52, false, 40}, {0x19C53, false, 40},   // undo, redo
      {0x1E112, false, 24},                         // a recent file
      {0x19C4C, false, 1},                          // not in the table and no topic
      {5, false, 5},                                // a topic itself
      {183, false, 1}, {0, false, 1},               // no topics
  };
  for (const Fall& f : faelle) EXPECT_EQ(CZorvaneApp::HilfeThema(f.kontext, f.mehrfach), f.thema) << f.kontext;
}

}  // namespace fenster_test
