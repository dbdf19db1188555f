// The main window as a user drives it: the input master opened on the heat
// generator while its database terms are still to be answered, a second
// component asked for meanwhile, both closed again, and the program ended.
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "calc/dialogs/basis/master.h"
#include "calc/dialogs/abgas/geometrie.h"
#include "calc/dialogs/abgas/muendung.h"
#include "calc/dialogs/abgas/querschnittdialoge.h"
#include "calc/dialogs/abgas/zuluft.h"
#include "calc/dialogs/raum/raumverbund.h"
#include "calc/dialogs/raum/sauger.h"
#include "calc/dialogs/waerme/dlg_waerme.h"
#include "calc/dialogs/waerme/dlg_wrzdbinfo.h"
#include "calc/dialogs/anlage/anlage.h"
#include "calc/physics/components/rohrteile.h"
#include "calc/physics/components/schorn.h"
#include "calc/plant/aufbau.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "calc/document/zorvanedoc.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/rahmen.h"
#include "fenster_umfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/prompt.h"
#include "kwxlib/ui/testbasis/befehle.h"
#include "kwxlib/ui/testbasis/benutzer.h"
#include "platform/report/report_job.h"

using namespace fenster_test;
using namespace zv::fenster;
using zv::dlg::CZvnMasterDLG;

namespace {

// Top-level windows a user would see besides the main frame.
QStringList OffeneFenster(QWidget* haupt) {
  QStringList t;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != haupt && w->isVisible() && !w->inherits("QMenu") && !(w->windowFlags() & Qt::ToolTip))
      t << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
  return t;
}

class BedienungTest : public FensterTest {
 protected:
  CZvnMasterDLG* Master(CPlanDokument* d) {
    CSplitterFrame* r = RahmenVon(app->HauptRahmen()->FensterVon(d));
    return r ? r->Anlage()->m_Master : nullptr;
  }
  // The master `befehl` opens, walked by "Weiter" up to its first page of
  // type `Seite`; null when it does not open or never gets there.
  template <class Seite>
  CZvnMasterDLG* MasterBisZurSeite(CPlanDokument* d, int befehl) {
    Befehl(befehl);
    CZvnMasterDLG* m = Master(d);
    if (!m || !Warte([m] { return m->isVisible() && m->AktuelleSeite(); })) return nullptr;
    for (int i = 0; i < 30 && !dynamic_cast<Seite*>(m->AktuelleSeite()); ++i) {
      m->OnNaechsteSeite(false);
      QApplication::processEvents();
    }
    return dynamic_cast<Seite*>(m->AktuelleSeite()) ? m : nullptr;
  }
  // The program started, its main window maximized and active, for a user
  // who works by keys alone.
  void StarteFuerDieTastatur() {
    Starte();
    app->HauptRahmen()->showMaximized();
    app->HauptRahmen()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->HauptRahmen()));
  }
  // A key as the user types it: to the focused widget, or to the active
  // window when none has the focus.
  static void Taste(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QWidget* f = QApplication::focusWidget();
    if (!f) f = QApplication::activeWindow();
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f, k, mod);
    QApplication::processEvents();
  }
  // The menu action as a menu click (or an assistive tool) triggers it,
  // whatever the enabled state the menu showed last.
  void Ausloesen(int id) {
    QAction* a = app->HauptRahmen()->Aktion(id);
    ASSERT_NE(a, nullptr) << id;
    a->trigger();
  }
};

// First start: the heat generator's page asks for the database terms once
// it stands in the master. While that question is open the main window's
// "Verbindungsstück..." (as an assistive tool can still trigger it) waits;
// answered, the page is usable, the connecting piece follows, Escape closes
// the master, no window stays, and the program ends cleanly. Before, the
// command switched the master beneath the question and deleted the heat
// generator's page, and with it the question's dialog, a local of the
// page's set-up, which was then destroyed a second time.
TEST_F(BedienungTest, WaermeerzeugerMitNutzungsbedingungenUndZweiterKomponente) {
  ProfilSchreibeString("WRZ", "Haftung", "0");
  CPlanDokument* d = Beispiel();
  ASSERT_NE(d, nullptr);
  ASSERT_FALSE(d->Doc().VerbListe.empty());
  QString frage;
  zv::dlg::Objektart artUnterDerFrage = zv::dlg::Objektart::Keine;
  BeiDialog([&](QWidget* w) {
    frage = w->windowTitle();
    QTest::keyClick(w, Qt::Key_Escape);  // the terms want an answer
    EXPECT_TRUE(w->isVisible());
    Ausloesen(32780);
    QApplication::processEvents();
    if (CZvnMasterDLG* m = Master(d)) artUnterDerFrage = m->AktuelleArt();
    if (auto* ja = qobject_cast<QPushButton*>(kwxui::GetDlgItem(w, 1776))) ja->click();
  });
  Ausloesen(32771);
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(Warte([&] { return !frage.isEmpty() && !QApplication::activeModalWidget(); }));
  EXPECT_EQ(frage, QStringLiteral("Info Wärmeerzeugerdatenbank"));
  EXPECT_EQ(artUnterDerFrage, zv::dlg::Objektart::Waerme);
  EXPECT_EQ(ProfilLeseInt("WRZ", "Haftung", 0), 1);
  EXPECT_TRUE(m->isVisible());
  EXPECT_NE(dynamic_cast<zv::dlg::waerme::CDlgWaerme*>(m->AktuelleSeite()), nullptr);
  Bild(m, "bedienung/waermeerzeuger_nach_nutzungsbedingungen");

  Ausloesen(32780);
  QApplication::processEvents();
  EXPECT_EQ(m->AktuelleArt(), zv::dlg::Objektart::Verb);
  QTest::keyClick(m, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(m->isVisible());
  EXPECT_TRUE(OffeneFenster(app->HauptRahmen()).isEmpty()) << OffeneFenster(app->HauptRahmen()).join(", ").toStdString();
  app->ExitInstance();
  app.reset();
  QApplication::processEvents();
}

// The master closed by "Abbruch" while the terms question is still open
// (an assistive tool reaches its buttons): the page takes the question
// along, no window stays, the terms stay to be asked, and the program ends
// cleanly. Answered, "Abbruch" and Escape each close the master.
TEST_F(BedienungTest, WaermeerzeugerSchliesstMitAbbruchUndEscape) {
  ProfilSchreibeString("WRZ", "Haftung", "0");
  CPlanDokument* d = Beispiel();
  ASSERT_NE(d, nullptr);
  bool gefragt = false;
  BeiDialog([&](QWidget*) {
    gefragt = true;
    if (CZvnMasterDLG* m = Master(d))
      qobject_cast<QPushButton*>(kwxui::GetDlgItem(m, kwxui::IDCANCEL))->click();
  });
  Ausloesen(32771);
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(Warte([&] { return gefragt && !QApplication::activeModalWidget(); }));
  QApplication::processEvents();
  EXPECT_FALSE(m->isVisible());
  EXPECT_TRUE(OffeneFenster(app->HauptRahmen()).isEmpty()) << OffeneFenster(app->HauptRahmen()).join(", ").toStdString();
  EXPECT_EQ(ProfilLeseInt("WRZ", "Haftung", 0), 0);

  ProfilSchreibeString("WRZ", "Haftung", "1");
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Abbruch");
    Ausloesen(32771);
    QApplication::processEvents();
    ASSERT_TRUE(m->isVisible());
    EXPECT_EQ(m->AktuelleArt(), zv::dlg::Objektart::Waerme);
    if (!escape) Bild(m, "bedienung/waermeerzeuger");
    if (escape) QTest::keyClick(m, Qt::Key_Escape);
    else qobject_cast<QPushButton*>(kwxui::GetDlgItem(m, kwxui::IDCANCEL))->click();
    QApplication::processEvents();
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(m->AktuellesObjekt(), nullptr);
    EXPECT_TRUE(OffeneFenster(app->HauptRahmen()).isEmpty());
  }
  app->ExitInstance();
  app.reset();
  QApplication::processEvents();
}

// The reminder of an old database also comes when the heat generator's
// page is taken back, while the master switches to the next component.
// Another component asked of the master meanwhile (as the sketch or the
// plant tree would) is refused; the switch then ends on the component it
// began with.
TEST_F(BedienungTest, MasterNimmtWaehrendDesWechselsKeineAndereKomponente) {
  ProfilSchreibeString("Datenbank", "Anzeige_W", "0");
  ProfilSchreibeString("Datenbank", "Stand_W", "2000/06");
  CPlanDokument* d = Beispiel();
  ASSERT_NE(d, nullptr);
  int erinnert = 0;
  auto schliesse = [&](QWidget* w) {
    ++erinnert;
    QTest::keyClick(w, Qt::Key_Escape);
  };
  BeiDialog(schliesse);
  Ausloesen(32771);
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(Warte([&] { return erinnert == 1 && !QApplication::activeModalWidget(); }));
  bool abgelehnt = false;
  BeiDialog([&](QWidget* w) {
    abgelehnt = !m->ZeigeBefehl(32785);
    schliesse(w);
  });
  zv::dlg::waerme::CDlgWaerme::ErinnerungGezeigt() = false;
  Ausloesen(32780);
  ASSERT_TRUE(Warte([&] { return erinnert == 2 && !QApplication::activeModalWidget(); }));
  QApplication::processEvents();
  EXPECT_TRUE(abgelehnt);
  EXPECT_EQ(m->AktuelleArt(), zv::dlg::Objektart::Verb);
  EXPECT_TRUE(m->isVisible());
  QTest::keyClick(m, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(OffeneFenster(app->HauptRahmen()).isEmpty());
}

// A screen reader presses the master's "Abbruch" past the reminder that
// waits in the heat generator's take-over ("Weiter"): the change ends
// first, with the page's values taken, then the master closes.
TEST_F(BedienungTest, AbbruchWaehrendDesWechselsWartetAufIhn) {
  ProfilSchreibeString("WRZ", "Haftung", "1");
  ProfilSchreibeString("Datenbank", "Anzeige_W", "0");
  ProfilSchreibeString("Datenbank", "Stand_W", "2000/06");
  CPlanDokument* d = Beispiel();
  ASSERT_NE(d, nullptr);
  int erinnert = 0;
  BeiDialog([&](QWidget* w) {
    ++erinnert;
    QTest::keyClick(w, Qt::Key_Escape);
  });
  Ausloesen(32771);
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(Warte([&] { return erinnert == 1 && !QApplication::activeModalWidget(); }));
  EXPECT_EQ(m->AktuelleArt(), zv::dlg::Objektart::Waerme);
  // Once a run: the reminder of the take-over is asked for anew.
  zv::dlg::waerme::CDlgWaerme::ErinnerungGezeigt() = false;
  BeiDialog([&](QWidget* w) {
    ++erinnert;
    auto* abbruch = kwxui::GetDlgItem(m, kwxui::IDCANCEL);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(abbruch);
    ASSERT_TRUE(a && a->actionInterface());
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press is a click animated over a moment.
    QTest::qWait(300);
    EXPECT_TRUE(m->isVisible());  // the change is still under way
    QTest::keyClick(w, Qt::Key_Return);
  });
  qobject_cast<QPushButton*>(kwxui::GetDlgItem(m, kwxui::IDOK))->click();
  ASSERT_TRUE(Warte([&] { return erinnert == 2 && !QApplication::activeModalWidget() && !m->isVisible(); }));
  EXPECT_EQ(m->AktuellesObjekt(), nullptr);
  EXPECT_TRUE(OffeneFenster(app->HauptRahmen()).isEmpty());
  // The master works on: the next component opens as ever.
  Ausloesen(32780);
  QApplication::processEvents();
  EXPECT_TRUE(m->isVisible());
  EXPECT_EQ(m->AktuelleArt(), zv::dlg::Objektart::Verb);
  QTest::keyClick(m, Qt::Key_Escape);
  QApplication::processEvents();
}

// The inputs of the devices are offered while the plant has the device:
// the secondary-air device (in single occupancy) and the heat exchanger
// open their pages in the master once the structure has them.
TEST_F(BedienungTest, GeraeteBefehleFolgenDemAufbau) {
  CPlanDokument* d = Beispiel();
  ASSERT_NE(d, nullptr);
  struct Fall {
    int befehl;
    zv::dlg::Objektart art;
    std::function<void(CAufBauE&)> einbauen;
  };
  const Fall faelle[] = {
      {40004, zv::dlg::Objektart::Nebenluft,
       [](CAufBauE& a) {
         a.m_Nebenluft.Wert = 1;
         a.m_NebenluftOrt.Wert = 1;
       }},
      {41538, zv::dlg::Objektart::WTauscher, [](CAufBauE& a) { a.m_Waermetauscher.Wert = 1; }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.befehl);
    EXPECT_FALSE(Aktiv(f.befehl));
    CAufBauE neu = d->Doc().Aufbau;
    f.einbauen(neu);
    d->Doc().SetzeAktuell();
    d->Doc().UebernimmAufbau(neu, 1, true);
    ASSERT_TRUE(Aktiv(f.befehl));
    Befehl(f.befehl);
    CZvnMasterDLG* m = Master(d);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->AktuelleArt(), f.art);
    QTest::keyClick(m, Qt::Key_Escape);
    QApplication::processEvents();
  }
}

// Every key of the main window with a plant open belongs to one action
// only (two on one key both wait, and the key does nothing); Strg+W opens
// the heat generator.
TEST_F(BedienungTest, JedeTasteHatEinenBefehl) {
  CPlanDokument* d = Beispiel();
  ASSERT_NE(d, nullptr);
  std::map<QString, QStringList> belegt;
  for (QAction* a : app->HauptRahmen()->findChildren<QAction*>())
    for (const QKeySequence& k : a->shortcuts())
      if (!k.isEmpty()) belegt[k.toString()] << a->text();
  for (const auto& [taste, aktionen] : belegt)
    EXPECT_EQ(aktionen.size(), 1) << taste.toStdString() << ": " << aktionen.join(", ").toStdString();
  app->HauptRahmen()->activateWindow();
  QApplication::setActiveWindow(app->HauptRahmen());
  QApplication::processEvents();
  QTest::keyClick(app->HauptRahmen(), Qt::Key_W, Qt::ControlModifier);
  QApplication::processEvents();
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->isVisible());
  EXPECT_EQ(m->AktuelleArt(), zv::dlg::Objektart::Waerme);
}

// Two plants open: Ctrl+F6 takes the next plant window, Ctrl+Shift+F6 the
// one before, as the keyboard alone reaches a plant the mouse would click.
TEST_F(BedienungTest, StrgF6WechseltDasAnlagenfenster) {
  CPlanDokument* einfach = Beispiel();
  ASSERT_NE(einfach, nullptr);
  CPlanDokument* mehrfach = app->OeffneDokument(MehrfachDatei(false));
  ASSERT_NE(mehrfach, nullptr);
  CMainFrame* rahmen = app->HauptRahmen();
  rahmen->activateWindow();
  QApplication::setActiveWindow(rahmen);
  QApplication::processEvents();
  ASSERT_EQ(rahmen->AktivesDokument(), mehrfach);
  const struct {
    Qt::KeyboardModifiers tasten;
    CPlanDokument* danach;
  } schritte[] = {{Qt::ControlModifier, einfach},
                  {Qt::ControlModifier, mehrfach},
                  {Qt::ControlModifier | Qt::ShiftModifier, einfach}};
  for (const auto& s : schritte) {
    QTest::keyClick(rahmen, Qt::Key_F6, s.tasten);
    QApplication::processEvents();
    EXPECT_EQ(rahmen->AktivesDokument(), s.danach);
  }
}

// What a user can see change after a command: the windows, the widgets of
// the main window (shown, hidden, moved), the check marks, the plants and
// their state, the messages, the file dialogs and the files of the folder.
struct Abdruck {
  std::set<QWidget*> fenster;
  QByteArray widgets, dateien;
  std::vector<bool> haken;
  std::size_t meldungen = 0;
  int dateiwahl = 0;
  std::vector<std::tuple<CPlanDokument*, bool, int, std::string>> plaene;
  CPlanDokument* aktiv = nullptr;
  bool operator==(const Abdruck&) const = default;
};

class KeinToterBefehl : public BedienungTest {
 protected:
  void SetUp() override {
    BedienungTest::SetUp();
    // What the windows' controls write beside the program (the printer
    // set-up) goes to the test's folder, with the report's forms.
    programmordner = CZvnPrint::Programmordner();
    for (const char* f : {"zvn1.LST", "zvn_MF2.LST"})
      QFile::copy(QStringLiteral(ZV_SOURCE_ROOT "/data/forms/") + f, QString::fromStdString(Pfad(f)));
    CZvnPrint::Programmordner() = ordner;
    datei = EinfachDatei(true);
    Starte();
    schliesser = new QTimer;
    QObject::connect(schliesser, &QTimer::timeout, [this] { SchliesseModal(); });
    schliesser->start(15);
    dialoge.Meldungen = [this] { return Meldungen().requests().size(); };
    dialoge.Zustand = [this] { return Spur(); };
    // Each window the walk reaches shows its own help on F1.
    dialoge.Hilfe = true;
    // ... and its help explains each of its fields with the unit it shows.
    dialoge.HilfeFelder = true;
    // The main window and every window the walk reaches are readable at
    // 1280×1024.
    dialoge.LayoutPruefen = true;
  }
  void TearDown() override {
    delete schliesser;
    BedienungTest::TearDown();
    CZvnPrint::Programmordner() = programmordner;
    zv::report::setDefaultPrinter({});
  }
  // A modal dialog is recorded, its controls walked, and closed; one that
  // ignores cancel is ended at the next tick.
  void SchliesseModal() {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d || !d->isVisible()) return;
    if (d == letzterModal) {
      d->done(kwxui::IDCANCEL);
      return;
    }
    letzterModal = d;
    modale.push_back(d->windowTitle());
    dialoge.Besuche(d);
  }
  // Exactly the calculated example open, active and unchanged (or no plant).
  void Zuruecksetzen() {
    for (int i = 0; i < 3 && QApplication::activeModalWidget(); ++i) QTest::qWait(20);
    // Closing one window may delete others: each is looked at once more.
    const auto schliesseFenster = [this] {
      QList<QPointer<QWidget>> offen;
      for (QWidget* w : QApplication::topLevelWidgets()) offen << w;
      for (const QPointer<QWidget>& w : offen)
        if (w && w != app->HauptRahmen() && w->isVisible() && !w->inherits("QMenu")) w->close();
      QApplication::processEvents();
    };
    schliesseFenster();
    while (!app->Dokumente().empty()) {
      CPlanDokument* d = app->Dokumente().front();
      if (d->Doc().IsModified()) Meldungen().scriptAnswer(kwx::Answer::No);
      ASSERT_TRUE(app->SchliesseDokument(d));
      QApplication::processEvents();
    }
    if (mitAnlage) {
      ASSERT_NE(app->OeffneDokument(datei), nullptr);
    }
    QApplication::processEvents();
    // The result information the plant's fresh results open by themselves:
    // each command starts from the plant window alone.
    schliesseFenster();
    app->AktualisiereBefehle();
  }
  // Every menu item and tool-bar button of the state Zuruecksetzen makes:
  // an enabled one must change what a user sees, a greyed one must be in
  // `gesperrt` (with its rule), and every rule there must grey its entry.
  void Gehe(const std::map<int, const char*>& gesperrt, const std::map<std::string, std::string>& dialogregeln) {
    dialoge.Regeln = dialogregeln;
    dialoge.Fluechtig = {"Berechne..."};
    Zuruecksetzen();
    EXPECT_EQ(kwxui::test::HilfeFehlt(app->HauptRahmen()), "");
    std::set<int> gesehen;
    std::vector<std::pair<int, QString>> eintraege;
    for (QAction* t : app->HauptRahmen()->menuBar()->actions())
      if (t->menu())
        for (QAction* e : t->menu()->actions())
          if (!e->isSeparator() && !e->menu() && e->isVisible())
            eintraege.emplace_back(e->property(kwxui::kIdProperty).toInt(), e->text());
    // A button the bar has no room for is in its extension menu.
    for (const Knopf& k : Knopftabelle())
      if (auto* b = k.Id ? qobject_cast<QToolButton*>(app->HauptRahmen()->Knopf(k.Id)) : nullptr;
          b && b->defaultAction() && b->defaultAction()->isVisible())
        eintraege.emplace_back(-k.Id, QString::fromUtf8(k.Text));
    for (const auto& [signiert, text] : eintraege) {
      const int id = signiert < 0 ? -signiert : signiert;
      if (id == 57665) continue;
      SCOPED_TRACE(testing::Message() << (signiert < 0 ? "Knopf " : "Menü ") << id << " " << text.toStdString());
      Zuruecksetzen();
      QAction* a = app->HauptRahmen()->Aktion(id);
      ASSERT_NE(a, nullptr);
      auto* knopf = signiert < 0 ? qobject_cast<QToolButton*>(app->HauptRahmen()->Knopf(id)) : nullptr;
      const bool an = knopf ? knopf->defaultAction()->isEnabled() : a->isEnabled();
      if (!an) {
        EXPECT_TRUE(gesperrt.count(id)) << "gesperrt ohne Regel";
        gesehen.insert(id);
        continue;
      }
      EXPECT_FALSE(gesperrt.count(id)) << "die Regel sperrt es nicht";
      const auto ausloesen = [&] {
        if (knopf && knopf->isVisible()) QTest::mouseClick(knopf, Qt::LeftButton);
        else if (knopf) knopf->defaultAction()->trigger();
        else a->trigger();
      };
      EXPECT_TRUE(TutEtwas(ausloesen)) << "tut nichts Sichtbares";
      // A control that closed its window early: the command again, from the
      // same state, for the controls after it.
      for (int lauf = 0; dialoge.NochEinmal() && lauf < 10; ++lauf) {
        Zuruecksetzen();
        a = app->HauptRahmen()->Aktion(id);
        knopf = signiert < 0 ? qobject_cast<QToolButton*>(app->HauptRahmen()->Knopf(id)) : nullptr;
        TutEtwas(ausloesen);
      }
    }
    for (const auto& [id, regel] : gesperrt) EXPECT_TRUE(gesehen.count(id)) << id << " " << regel;
    const std::vector<std::string> fehler = dialoge.Fehler();
    EXPECT_TRUE(fehler.empty()) << ::testing::PrintToString(fehler);
    if (std::getenv("ZV_RUNDGANG_ZEIGEN"))
      for (const std::string& g : dialoge.Gesehen) std::fprintf(stderr, "RUNDGANG %s\n", g.c_str());
    // "Beenden" closes the main window.
    Zuruecksetzen();
    app->HauptRahmen()->Aktion(57665)->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(app->HauptRahmen()->isVisible());
  }
  bool mitAnlage = true;
  Abdruck Nimm() {
    Abdruck a;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !w->inherits("QMenu") && w->windowType() != Qt::ToolTip) a.fenster.insert(w);
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (QWidget* w : app->HauptRahmen()->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      const QRect g(w->mapTo(app->HauptRahmen(), QPoint(0, 0)), w->size());
      h.addData(QByteArray::number(reinterpret_cast<quintptr>(w)) + QByteArray::number(g.x()) +
                QByteArray::number(g.y()) + QByteArray::number(g.width()) + QByteArray::number(g.height()));
    }
    h.addData(app->HauptRahmen()->statusBar()->currentMessage().toUtf8());
    a.widgets = h.result();
    QCryptographicHash f(QCryptographicHash::Sha1);
    for (const QFileInfo& i : QDir(QString::fromStdString(ordner)).entryInfoList(QDir::Files, QDir::Name)) {
      QFile inhalt(i.filePath());
      inhalt.open(QIODevice::ReadOnly);
      f.addData(i.fileName().toUtf8() + inhalt.readAll() + QByteArray::number(i.lastModified().toMSecsSinceEpoch()));
    }
    a.dateien = f.result();
    for (QAction* t : app->HauptRahmen()->menuBar()->actions())
      if (t->menu())
        for (QAction* e : t->menu()->actions()) a.haken.push_back(e->isChecked());
    a.meldungen = Meldungen().requests().size();
    a.dateiwahl = wahl.Aufrufe;
    for (CPlanDokument* d : app->Dokumente())
      a.plaene.emplace_back(d, d->Doc().IsModified() != 0, d->Doc().ErgebnisGueltig, d->Titel());
    a.aktiv = app->AktivesDokument();
    return a;
  }
  // What the program holds besides its windows, for the walk of the
  // windows the commands open.
  std::string Spur() {
    const Abdruck a = Nimm();
    std::string s = a.widgets.toHex().toStdString() + a.dateien.toHex().toStdString();
    for (bool h : a.haken) s += h ? '1' : '0';
    for (const auto& [d, geaendert, gueltig, titel] : a.plaene)
      s += titel + (geaendert ? "*" : "") + std::to_string(gueltig);
    return s + std::to_string(a.dateiwahl);
  }
  // Runs `ausloesen` and tells whether anything a user sees changed.
  bool TutEtwas(const std::function<void()>& ausloesen) {
    const Abdruck vorher = Nimm();
    const std::size_t modal = modale.size();
    letzterModal = nullptr;
    ausloesen();
    for (int i = 0; i < 10; ++i) QTest::qWait(10);
    Warte([] { return QApplication::activeModalWidget() == nullptr; });
    // The main window as a screen reader reads it after the command.
    dialoge.Lies(app->HauptRahmen());
    const bool etwas = modale.size() > modal || !(Nimm() == vorher);
    // The windows it left open (the plant's master) are walked too.
    QList<QPointer<QDialog>> offen;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && !vorher.fenster.count(d)) offen << d;
    for (const QPointer<QDialog>& d : offen)
      if (d) dialoge.Besuche(d);
    return etwas;
  }

  std::string datei;
  QTimer* schliesser = nullptr;
  QDialog* letzterModal = nullptr;
  std::vector<QString> modale;
  kwxui::test::DialogRundgang dialoge;
  std::string programmordner;
};

// The controls of the project data that do nothing with the example's
// empty project and the plant's stored variants.
std::map<std::string, std::string> Projektregeln(const std::string& fenster) {
  return {
      {fenster + ": 1553", "recipient and site are empty: copying one to the other changes nothing"},
      {fenster + ": 1554", "recipient and site are empty: copying one to the other changes nothing"},
      {fenster + ": 1537", "no stored variant is chosen: nothing to delete"},
  };
}
std::map<std::string, std::string> MitAnlageRegeln(const std::string& feuerstaette) {
  std::map<std::string, std::string> r = Projektregeln("Projektdaten");
  r.merge(Projektregeln("Aufbau Feuerungsanlage"));
  r[feuerstaette + ": 1645"] = "the maker is typed, not one of the list: no maker's information to show";
  r["Bemerkungen: 1718"] = "the remark is empty: clearing it changes nothing";
  return r;
}

// Every enabled menu item and tool-bar button of the main window with the
// calculated example plant does something a user sees, and so does every
// control of the windows they open; a disabled one is disabled by the rule
// listed here for this plant. "Beenden" comes last.
TEST_F(KeinToterBefehl, HauptfensterMitBerechneterAnlage) {
  std::map<std::string, std::string> dialogregeln = MitAnlageRegeln("Feuerstätte");
  dialogregeln["Verbindungsstück: 1645"] = "the maker is typed, not one of the list: no maker's information to show";
  Gehe({
      {40005, "the results belong to the inputs and no input page is open: calculating does nothing"},
      {40004, "the plant has no secondary-air device"},
      {41538, "the structure's heat-exchanger place is 0"},
      {41035, "the plant has no flue-gas/exhaust-air unit"},
      {41027, "the plant has no breeches piece"},
      {40018, "nothing to undo since the plant was opened"},
      {40019, "nothing to redo"},
      {41033, "the fan's first switch is set and \"Sauger\"/\"Aktiv\" is off"},
      {41041, "no data-entry form named in the profile"},
      {41045, "no data-entry form named in the profile"},
  }, dialogregeln);
}

// The calculated example of three boilers on one chimney.
TEST_F(KeinToterBefehl, HauptfensterMitMehrfachbelegung) {
  datei = MehrfachDatei(true);
  std::map<std::string, std::string> dialogregeln = MitAnlageRegeln("Feuerstätte (3.1) (Belegung 3, Position 1)");
  dialogregeln["Berechne...: 2"] =
      "cancelling the running calculation takes effect at its next step, after the walk has looked";
  dialogregeln["Oberflächentemperatur: 1215"] = "the plant's sections have the same name: another one reads alike";
  dialogregeln["Feuerstätte (3.1) (Belegung 3, Position 1): 1587"] =
      "the draught program is another program: its exchange file goes beside the program, out of the test's reach";
  dialogregeln["Oberflächentemperatur: 1"] =
      "the section chosen has no surface temperature to calculate: the page stays open without a message";
  Gehe({
      {40005, "the results belong to the inputs and no input page is open: calculating does nothing"},
      {40004, "multiple occupancy: no secondary-air device"},
      {41538, "the structure's heat-exchanger place is 0"},
      {41035, "multiple occupancy: no flue-gas/exhaust-air unit"},
      {41027, "the plant has no breeches piece"},
      {40018, "nothing to undo since the plant was opened"},
      {40019, "nothing to redo"},
      {41033, "the fan's first switch is set and \"Sauger\"/\"Aktiv\" is off"},
      {41041, "no data-entry form named in the profile"},
      {41045, "no data-entry form named in the profile"},
  }, dialogregeln);
}

// The same without a plant window (menu 128): the tool bar's plant
// commands are greyed.
TEST_F(KeinToterBefehl, HauptfensterOhneAnlage) {
  mitAnlage = false;
  const char* ohne = "no plant window is open";
  std::map<int, const char*> gesperrt;
  for (int id : {57603, 40005, 40014, 40006, 40001, 32777, 32783, 40007, 40004, 40003, 40041, 40018, 40019, 57612})
    gesperrt[id] = ohne;
  Gehe(gesperrt, Projektregeln("Projektdaten"));
}

}  // namespace

// A new plant by keyboard: the connecting piece and the chimney open in
// the first layer's empty type box, where their input begins (not in the
// thickness that is faulty only because no type is chosen yet). Shift+Tab
// leaves the page past the master's buttons to the plant tree, on into the
// page's last field; in the tree the arrows walk the components as clicks
// would, and the focus stays in the tree meanwhile.
TEST_F(BedienungTest, NeueAnlageImEingabemasterMitDerTastatur) {
  Starte();
  app->HauptRahmen()->showMaximized();
  QApplication::processEvents();
  Befehl(57600);
  QApplication::processEvents();
  CPlanDokument* d = app->HauptRahmen()->AktivesDokument();
  ASSERT_NE(d, nullptr);
  for (int befehl : {32780, 32785}) {
    SCOPED_TRACE(befehl);
    Ausloesen(befehl);
    CZvnMasterDLG* m = Master(d);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(Warte([&] { return m->isVisible() && QApplication::focusWidget(); }));
    QApplication::processEvents();
    zv::dlg::CZvnDialog* s = m->AktuelleSeite();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), kwxui::GetDlgItem(s, 1083));
    QTest::keyClick(m, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(m->isVisible());
  }

  Ausloesen(32780);
  CZvnMasterDLG* m = Master(d);
  ASSERT_TRUE(Warte([&] { return m->isVisible() && QApplication::focusWidget(); }));
  QApplication::processEvents();
  QTreeWidget* baum = m->Baum();
  auto taste = [](Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f, k, mod);
    QApplication::processEvents();
  };
  auto imFeldDerSeite = [&] {
    QWidget* f = QApplication::focusWidget();
    return f && m->AktuelleSeite()->isAncestorOf(f) && f->isVisible() && f->width() > 0 &&
           f != static_cast<QWidget*>(m->AktuelleSeite()->SteuerTab());
  };
  taste(Qt::Key_Tab, Qt::ShiftModifier);
  taste(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_TRUE(baum->hasFocus()) << "Shift+Tab from the type box reaches the plant tree";
  taste(Qt::Key_Tab);
  EXPECT_TRUE(imFeldDerSeite()) << "Tab from the tree enters the page";
  taste(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_TRUE(baum->hasFocus());
  // Backwards past the master's buttons into the page's last field, a field
  // the user sees, not a hidden stop.
  for (int i = 0; i < 6 && !imFeldDerSeite(); ++i) taste(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(imFeldDerSeite());
  EXPECT_EQ(m->AktuelleArt(), zv::dlg::Objektart::Verb);
  for (int i = 0; i < 12 && !baum->hasFocus(); ++i) taste(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_TRUE(baum->hasFocus());
  taste(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), kwxui::GetDlgItem(m, kwxui::IDCANCEL));
  taste(Qt::Key_Tab);
  ASSERT_TRUE(baum->hasFocus()) << "Tab past the buttons reaches the tree";

  // The arrows: every step selects as a click does, the tree keeps the focus.
  const QTreeWidgetItem* vorher = m->AktuellesObjekt();
  std::set<zv::dlg::Objektart> arten{m->AktuelleArt()};
  for (int i = 0; i < 30 && m->AktuellesObjekt() == vorher; ++i) taste(Qt::Key_Down);
  EXPECT_NE(m->AktuellesObjekt(), vorher);
  EXPECT_EQ(baum->currentItem() ? (baum->currentItem()->parent() ? baum->currentItem()->parent() : baum->currentItem())
                                : nullptr,
            m->AktuellesObjekt());
  EXPECT_TRUE(baum->hasFocus());
  ASSERT_NE(m->AktuelleSeite(), nullptr);
  EXPECT_TRUE(m->AktuelleSeite()->isVisible());
  arten.insert(m->AktuelleArt());
  EXPECT_EQ(arten.size(), 2u);
  // Up walks back to the connecting piece.
  for (int i = 0; i < 30 && m->AktuelleArt() != zv::dlg::Objektart::Verb; ++i) taste(Qt::Key_Up);
  EXPECT_EQ(m->AktuelleArt(), zv::dlg::Objektart::Verb);
  EXPECT_TRUE(baum->hasFocus());
  QTest::keyClick(m, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(m->isVisible());
}

namespace {

// F1 on the field in front of `fenster` shows `seite` (by its file name),
// and that page explains each field the window shows. Several pages of the
// master share a window title: the page F1 shows is the one read.
void PruefeHilfe(QWidget* fenster, const char* seite) {
  ASSERT_NE(fenster, nullptr);
  SCOPED_TRACE(fenster->windowTitle().toStdString());
  QWidget* fokus = QApplication::focusWidget();
  QTest::keyClick(fokus && (fokus == fenster || fenster->isAncestorOf(fokus)) ? fokus : fenster, Qt::Key_F1);
  QApplication::processEvents();
  const QString gezeigt = QString::fromStdString(kwxui::GezeigteSeite());
  kwxui::SchliesseHilfe();
  EXPECT_EQ(QFileInfo(gezeigt).fileName().toStdString(), seite);
  QFile text(gezeigt);
  ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << gezeigt.toStdString();
  for (const std::string& f : kwxui::test::UnerklaerteFelder(fenster, QString::fromUtf8(text.readAll())))
    ADD_FAILURE() << f;
}

}  // namespace

// The windows of the devices and the error list show a page of their own
// on F1 (not the overview, not another window's page), and that page
// explains every field the window shows with the unit beside it: the
// device pages in the master (opened by their menu command once the
// structure has the device), the fan page beside the plant view.
TEST_F(BedienungTest, GeraeteFensterZeigenIhreEigeneHilfe) {
  Starte();
  // The fan page beside the plant view, while the fan is in use.
  ProfilSchreibeString("Sauger", "Aktiv", "1");
  CPlanDokument* d = app->OeffneDokument(EinfachDatei(true));
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(Aktiv(41033));
  Befehl(41033);
  zv::dlg::CDlgSauger* sauger = zv::dlg::OffeneSaugerSeite(d->Doc());
  ASSERT_NE(sauger, nullptr);
  PruefeHilfe(sauger, "rauchsauger.md");
  sauger->reject();
  QApplication::processEvents();

  struct Fall {
    int befehl;
    const char* seite;
    std::function<void(CAufBauE&)> einbauen;
  };
  const Fall faelle[] = {
      {41035, "abgas_abluft.md", [](CAufBauE& a) { a.m_AbgasAbluft.Wert = 1; }},
      {40004, "nebenluft.md",
       [](CAufBauE& a) {
         a.m_Nebenluft.Wert = 1;
         a.m_NebenluftOrt.Wert = 4;
       }},
      {41538, "waermetauscher.md", [](CAufBauE& a) { a.m_Waermetauscher.Wert = 1; }},
  };
  const CAufBauE vorher = d->Doc().Aufbau;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.befehl);
    CAufBauE neu = vorher;
    f.einbauen(neu);
    d->Doc().SetzeAktuell();
    d->Doc().UebernimmAufbau(neu, 1, true);
    ASSERT_TRUE(Aktiv(f.befehl));
    Befehl(f.befehl);
    CZvnMasterDLG* m = Master(d);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(Warte([m] { return m->isVisible() && m->AktuelleSeite(); }));
    PruefeHilfe(m, f.seite);
    QTest::keyClick(m, Qt::Key_Escape);
    QApplication::processEvents();
  }

  // The error list a page's check shows, over the main window.
  {
    CZeigFehler liste(app->HauptRahmen());
    liste.SetzeText("Abgastemperatur: Wert von 20,0 bis 999,0\n");
    liste.show();
    QApplication::processEvents();
    PruefeHilfe(&liste, "eingabefehler.md");
  }
}

// The exhaust-air valves: a page of a chimney section of multiple
// occupancy while the plant has an exhaust-air system with valves in that
// occupancy.
TEST_F(BedienungTest, AbluftventileZeigenIhreEigeneHilfe) {
  Starte();
  CPlanDokument* d = app->OeffneDokument(MehrfachDatei(true));
  ASSERT_NE(d, nullptr);
  CAufBauE neu = d->Doc().Aufbau;
  neu.m_AbgasAbluft.Wert = 1;
  neu.m_AbluftJeBelegung.at(0).Wert = 1;
  d->Doc().SetzeAktuell();
  d->Doc().UebernimmAufbau(neu, 1, true);
  // "Weiter" walks the section's pages up to the valves.
  CZvnMasterDLG* m = MasterBisZurSeite<zv::dlg::CDlgAbluftventil>(d, 32785);
  ASSERT_NE(m, nullptr);
  PruefeHilfe(m, "abluftventil.md");
  QTest::keyClick(m, Qt::Key_Escape);
  QApplication::processEvents();
}

// The overflow opening of an air-flue chimney section: a page of the
// section in the master, whose title is the section's; F1 shows the
// opening's own page, not the section's.
TEST_F(BedienungTest, UeberstroemoeffnungZeigtIhreEigeneHilfe) {
  Starte();
  CPlanDokument* d = app->OeffneDokument(EinfachDatei(true));
  ASSERT_NE(d, nullptr);
  CSchorn& s = *d->Doc().SchornListe.at(0);
  s.HatUeberstroem = 1;
  s.Ueberstroem = TeileFabrik()->NeuesUeberStroem();
  CZvnMasterDLG* m = MasterBisZurSeite<zv::dlg::CDlgUeberStroem>(d, 32785);
  ASSERT_NE(m, nullptr);
  PruefeHilfe(m, "ueberstroem.md");
  QTest::keyClick(m, Qt::Key_Escape);
  QApplication::processEvents();
}

// The supply-air duct of a room, opened by the "..." of its supply air in
// the room-air compound of a calculated plant, and the choice of a
// roughness F4 opens from it.
TEST_F(BedienungTest, ZuluftleitungUndRauhigkeitZeigenIhreEigeneHilfe) {
  Starte();
  CPlanDokument* d = app->OeffneDokument(EinfachDatei(true));
  ASSERT_NE(d, nullptr);
  bool gesehen = false;
  kwxui::test::BeimNaechstenDialog<zv::dlg::CDlgRaumVerbund>([&gesehen](zv::dlg::CDlgRaumVerbund* verbund) {
    kwxui::test::BeimNaechstenDialog<zv::dlg::CDlgZuluftLeitung>([&gesehen](zv::dlg::CDlgZuluftLeitung* zuluft) {
      gesehen = true;
      PruefeHilfe(zuluft, "zuluft.md");
      // F4 in its roughness opens the choice of an inner-shell material.
      bool auswahl = false;
      kwxui::test::BeimNaechstenDialog<zv::dlg::CDlgRauhAus>([&auswahl](zv::dlg::CDlgRauhAus* rauh) {
        auswahl = true;
        PruefeHilfe(rauh, "rauhigkeit.md");
        rauh->reject();
      });
      QWidget* rauhigkeit = kwxui::GetDlgItem(zuluft, 1256);
      ASSERT_NE(rauhigkeit, nullptr);
      rauhigkeit->setFocus();
      QTest::keyClick(rauhigkeit, Qt::Key_F4);
      EXPECT_TRUE(Warte([&auswahl] { return auswahl; }));
      zuluft->reject();
    });
    auto* knopf = qobject_cast<QPushButton*>(kwxui::GetDlgItem(verbund, 1539));
    ASSERT_NE(knopf, nullptr);
    ASSERT_TRUE(knopf->isEnabled());
    knopf->click();
    verbund->reject();
  });
  Befehl(41039);
  EXPECT_TRUE(gesehen);
}

// The list of inner sizes F4 opens in the diameter of the connecting
// piece's geometry, and the new row of the cross-section table its "Hinzufügen..."
// opens: each shows its own page, not the section's.
TEST_F(BedienungTest, InnenmasseUndNeueZeileZeigenIhreEigeneHilfe) {
  Starte();
  CPlanDokument* d = app->OeffneDokument(EinfachDatei(true));
  ASSERT_NE(d, nullptr);
  CZvnMasterDLG* m = MasterBisZurSeite<zv::dlg::CDlgGeomet>(d, 32780);
  ASSERT_NE(m, nullptr);
  int gesehen = 0;
  kwxui::test::BeimNaechstenDialog<zv::dlg::CDlgInnenAus>([&gesehen](zv::dlg::CDlgInnenAus* liste) {
    ++gesehen;
    PruefeHilfe(liste, "innenmasse.md");
    // The new row "Hinzufügen..." opens where the section has no product
    // system (the example's pieces have one), over the list.
    zv::dlg::CDlgInnTHin zeile(liste);
    zeile.Form = "O*";  // rectangular, with the wall thickness: every field
    zeile.show();
    QApplication::processEvents();
    PruefeHilfe(&zeile, "querschnitt_ergaenzen.md");
    ++gesehen;
    zeile.reject();
    liste->reject();
  });
  QWidget* durchmesser = kwxui::GetDlgItem(m->AktuelleSeite(), 1039);
  ASSERT_NE(durchmesser, nullptr);
  durchmesser->setFocus();
  QTest::keyClick(durchmesser, Qt::Key_F4);
  EXPECT_TRUE(Warte([&gesehen] { return gesehen == 2; }));
  QTest::keyClick(m, Qt::Key_Escape);
  QApplication::processEvents();
}

// The notice on the outlet: where the program offers it, it comes up by
// itself over the outlet page of the master; F1 shows its own page, not
// the outlet's.
TEST_F(BedienungTest, HinweisMuendungZeigtSeineEigeneHilfe) {
  Starte();
  ProfilSchreibeString("MUENDUNG", "Info", "1");
  CPlanDokument* d = app->OeffneDokument(EinfachDatei(true));
  ASSERT_NE(d, nullptr);
  bool gesehen = false;
  kwxui::test::BeimNaechstenDialog<zv::dlg::DlgInfoMuendung>([&gesehen](zv::dlg::DlgInfoMuendung* info) {
    gesehen = true;
    PruefeHilfe(info, "muendung_info.md");
    info->reject();
  });
  Befehl(32783);
  CZvnMasterDLG* m = Master(d);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(Warte([m] { return m->isVisible() && m->AktuelleSeite(); }));
  for (int i = 0; i < 40 && !gesehen; ++i) {
    m->OnNaechsteSeite(false);
    QApplication::processEvents();
  }
  EXPECT_TRUE(gesehen);
  QTest::keyClick(m, Qt::Key_Escape);
  QApplication::processEvents();
}

// The trial's task by keys alone, through the main window the program's
// start builds: Ctrl+N makes a new plant and opens the input master,
// Alt+W ("Weiter") walks its pages; on "Feuerstätte" the values go in by
// their labels' Alt keys, on the connecting piece and the chimney Down
// chooses the first layer's type in the box the page opens in, and the
// length, height and diameter follow by their Alt keys. "Weiter" past the
// last page calculates, and the plant window shows the proof with its two
// verdicts.
TEST_F(BedienungTest, NeueAnlageBisZumNachweisMitDerTastatur) {
  ASSERT_NO_FATAL_FAILURE(StarteFuerDieTastatur());
  const auto taste = [](Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) { Taste(k, mod); };
  // A field by its label's Alt key, its text replaced by `wert`.
  auto tippe = [&](Qt::Key alt, const char* wert) {
    taste(alt, Qt::AltModifier);
    taste(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(wert));
    QApplication::processEvents();
  };
  taste(Qt::Key_N, Qt::ControlModifier);
  CPlanDokument* d = app->HauptRahmen()->AktivesDokument();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(Warte([&] { return Master(d) && Master(d)->isVisible(); }));
  CZvnMasterDLG* m = Master(d);
  // The pages change after the key has returned: each step waits for the
  // next page (or the calculation's end) to stand.
  auto stand = [&] {
    return m->windowTitle() + QString::number(m->AktuellerSeitenIndex()) + QString::number(m->isVisible()) +
           QString::number(Fragen().size());
  };
  auto weiter = [&] {
    const QString vorher = stand();
    taste(Qt::Key_W, Qt::AltModifier);
    Warte([&] { return stand() != vorher && QApplication::focusWidget(); });
  };
  auto bis = [&](const char* titel) {
    for (int i = 0; i < 30 && m->windowTitle() != QString::fromUtf8(titel); ++i) weiter();
    return m->windowTitle() == QString::fromUtf8(titel);
  };
  ASSERT_TRUE(bis("Feuerstätte"));
  tippe(Qt::Key_N, "20");      // Nennwärmeleistung, kW
  tippe(Qt::Key_G, "92");      // Wirkungsgrad, %
  tippe(Qt::Key_2, "8");       // CO2, %
  tippe(Qt::Key_M, "0,0095");  // Abgasmassenstrom, kg/s
  tippe(Qt::Key_T, "120");     // Abgastemperatur, °C
  tippe(Qt::Key_E, "1,5");     // Verhältnis Luft-/Abgasmenge
  tippe(Qt::Key_D, "0,13");    // Durchmesser, m
  for (const char* teil : {"Verbindungsstück", "Abgasanlage senkrecht"}) {
    SCOPED_TRACE(teil);
    ASSERT_TRUE(bis(teil));
    auto* typ = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(typ, nullptr) << "the page opens in the first layer's type";
    taste(Qt::Key_Down);
    EXPECT_FALSE(typ->currentText().trimmed().isEmpty());
    weiter();
    const bool senkrecht = std::string(teil) != "Verbindungsstück";
    tippe(Qt::Key_L, senkrecht ? "8" : "1,5");  // gestreckte Länge, m
    tippe(Qt::Key_H, senkrecht ? "8" : "0,5");  // wirksame Höhe, m
    tippe(Qt::Key_D, "0,13");                   // Durchmesser, m
  }
  for (int i = 0; i < 20 && m->isVisible() && Fragen().empty(); ++i) weiter();
  EXPECT_TRUE(Fragen().empty()) << Fragen().back();
  ASSERT_FALSE(m->isVisible());
  ASSERT_TRUE(Warte([&] { return d->Doc().ErgebnisGueltig == 1; }));
  CSplitterFrame* r = RahmenVon(app->HauptRahmen()->FensterVon(d));
  ASSERT_NE(r, nullptr);
  const std::string nachweis = r->Funk()->Koerper();
  for (const char* bedingung : {"Druckbedingung", "Temperaturbedingung"}) {
    const std::regex zelle(std::string("<td>") + bedingung + "</td><td class=\"[a-z]+\">((nicht )?erfüllt)</td>");
    EXPECT_TRUE(std::regex_search(nachweis, zelle)) << bedingung << "\n" << nachweis;
  }
  EXPECT_FALSE(r->Anlage()->Ergebnis()->text().trimmed().isEmpty());
}

// A new plant opens its master in the project data's first field, whatever
// the platform activates first. "Weiter" and "Zurück" by their Alt keys
// work from the plant tree too, also after the arrows have walked it, and
// each page change puts the focus into the new page where its input
// begins, as the buttons do; before, the tree kept the focus.
TEST_F(BedienungTest, MasterTastenAusDemAnlagenbaum) {
  ASSERT_NO_FATAL_FAILURE(StarteFuerDieTastatur());
  const auto taste = [](Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) { Taste(k, mod); };
  taste(Qt::Key_N, Qt::ControlModifier);
  CPlanDokument* d = app->HauptRahmen()->AktivesDokument();
  ASSERT_NE(d, nullptr);
  // The first focus the active master has, not where it moves later.
  ASSERT_TRUE(Warte([&] {
    CZvnMasterDLG* m = Master(d);
    return m && m->isVisible() && m->AktuelleSeite() && m->isActiveWindow() && QApplication::focusWidget();
  }));
  CZvnMasterDLG* m = Master(d);
  QTreeWidget* baum = m->Baum();
  QWidget* projektNr = kwxui::GetDlgItem(m->AktuelleSeite(), 1203);
  ASSERT_NE(projektNr, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), projektNr) << QApplication::focusWidget()->metaObject()->className();

  auto inDenBaum = [&] {
    for (int i = 0; i < 40 && !baum->hasFocus(); ++i) taste(Qt::Key_Tab, Qt::ShiftModifier);
    return baum->hasFocus();
  };
  auto seite = [&] { return m->windowTitle() + QString::number(m->AktuellerSeitenIndex()); };
  // A key of the master pressed in the tree: the page changes and the
  // focus goes into the new page (where its input begins: the first field,
  // or the first open one of a page still faulty), not back to the tree.
  auto ausDemBaum = [&](Qt::Key k) {
    const QString vorher = seite();
    taste(k, Qt::AltModifier);
    EXPECT_TRUE(Warte([&] {
      QWidget* f = QApplication::focusWidget();
      zv::dlg::CZvnDialog* s = m->AktuelleSeite();
      return seite() != vorher && f && s && s->isAncestorOf(f) && f->isVisible() &&
             f != static_cast<QWidget*>(s->SteuerTab());
    })) << vorher.toStdString() << " -> " << seite().toStdString() << ", focus in the tree: " << baum->hasFocus();
  };
  ASSERT_TRUE(inDenBaum());
  ausDemBaum(Qt::Key_W);
  ASSERT_TRUE(inDenBaum());
  ausDemBaum(Qt::Key_Z);
  // After the arrows: the page follows the tree, the tree keeps the focus,
  // and Alt+W still moves on, from a page item as from a component.
  for (int schritte : {1, 3, 6}) {
    SCOPED_TRACE(schritte);
    ASSERT_TRUE(inDenBaum());
    for (int i = 0; i < schritte; ++i) taste(Qt::Key_Down);
    ASSERT_TRUE(baum->hasFocus());
    ausDemBaum(Qt::Key_W);
  }
  ASSERT_TRUE(inDenBaum());
  taste(Qt::Key_Up);
  ausDemBaum(Qt::Key_Z);
  taste(Qt::Key_Escape);
  EXPECT_TRUE(Warte([&] { return !m->isVisible(); }));
}
