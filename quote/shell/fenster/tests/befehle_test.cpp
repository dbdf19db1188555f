// The quotation's menu commands in the program as it starts: the enable and
// check rule of every menu entry, commands registered late, the section
// dialogs, the settings in the profile, the archive export with the list of
// recently used files, remarks, supplement and in-place edits, position
// numbers, merging projects, the e-mail and the database notices.
#include <QAccessible>
#include <QAbstractButton>
#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStatusBar>
#include <QToolBar>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTabBar>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/testbasis/befehle.h"
#include "kwxlib/ui/testbasis/namen.h"
#include "platform/profile/inifile.h"
#include "platform/system/files.h"
#include "platform/xbase/table.h"
#include "quote/ansichten/abschnittseite.h"
#include "quote/ansichten/ansichten.h"
#include "quote/ansichten/artikelzeile.h"
#include "quote/ansichten/kwxgrid.h"
#include "quote/ansichten/qebview.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/document/zuletzt.h"
#include "quote/gaeb/gaeb.h"
#include "quote/projects/prj_ablage.h"
#include "quote/projects/prj_datenbank.h"
#include "quote/projects/prj_tabellen.h"
#include "quote/shell/fenster/dialoge.h"
#include "quote/shell/fenster/email.h"
#include "quote/shell/fenster/hauptrahmen.h"
#include "umfeld.h"

namespace {

using namespace qebtest;

void Klick(QWidget* dialog, int id) {
  auto* k = qobject_cast<QAbstractButton*>(kwxui::GetDlgItem(dialog, id));
  ASSERT_NE(k, nullptr) << "Knopf " << id;
  k->click();
}

void Tippe(QWidget* dialog, int id, const QString& text) {
  auto* e = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(dialog, id));
  ASSERT_NE(e, nullptr) << "Feld " << id;
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, text);
}

bool Gemeldet(const Umfeld& u, const std::string& text) {
  for (const auto& m : u.meldungen.requests())
    if (m.text.find(text) != std::string::npos) return true;
  return false;
}

// Section 1 of the quotation holds a chimney: designation, system, three
// lines of which two have a quantity.
void FuelleAbschnitt(CQEBDoc& d, int nr, const std::string& bezeich) {
  CQebAbschnitt& a = *d.Abschnitte.at(static_cast<std::size_t>(nr - 1));
  a.Bezeich.Text = bezeich;
  a.System.Text = "Edelstahl doppelwandig";
  a.SysNr.Wert = 51744;
  a.Durchm.Wert = 130;
  const char* texte[] = {"Grundplatte", "Wandfutter", "Mündungsabschluss"};
  const double mengen[] = {2, 0, 1};
  for (int i = 0; i < 3; ++i) {
    CQebArtikel& z = *a.ArtikelListe.at(static_cast<std::size_t>(i));
    z.ArtNr.Text = "44-1" + std::to_string(i) + "0-130";
    z.Bezeich1.Text = texte[i];
    z.Preis.Wert = z.PreisEuro = 10.0 * (i + 1);
    z.Anzahl.Wert = mengen[i];
  }
  a.GetSumme();
}

CQEBView* Formular(CMainFrame& r) { return qobject_cast<CQEBView*>(r.Ansicht()); }

// The program started through its own start sequence with its start
// question answered; `vorher` prepares the surroundings first.
struct Laufend {
  Umfeld u;
  std::optional<Start> start;
  explicit Laufend(const std::function<void(Umfeld&)>& vorher = {}) {
    if (vorher) vorher(u);
    start.emplace(u, "");
    start->Bereit();
  }
  CQebProgramm& p() { return start->programm; }
  CMainFrame& r() { return *p().Rahmen(); }
  CQEBDoc& d() { return p().Dokument(); }
};

// ------------------------------------------------------ the command table

// Every menu entry against its rule in four states of the program: a new
// quotation in the form view, one with a chimney, the same built with an
// older catalogue, and the sketch view.
TEST(QebBefehlstabelle, JederMenueeintragFolgtSeinerRegel) {
  Laufend l;
  CMainFrame& r = l.r();
  CQEBDoc& d = l.d();

  enum Zustand { Neu, Inhalt, Veraltet, Skizze, kZustaende };
  struct Regel {
    int id;
    bool an[kZustaende];
  };
  constexpr bool J = true, N = false;
  const std::vector<Regel> regeln = {
      // print, preview, GAEB, e-mail: the form needs a section with lines
      {32781, {N, J, J, J}}, {32782, {N, J, J, J}}, {32793, {N, J, J, J}}, {57612, {N, J, J, J}},
      // add and copy: form view, two sections, current catalogue data
      {32790, {J, J, N, N}}, {32805, {J, J, N, N}}, {32795, {J, J, N, N}},
      // merge: form view with a section with lines
      {32794, {N, J, J, N}},
      // the line commands of the form view (the description also needs
      // current catalogue data)
      {32799, {J, J, N, N}}, {32800, {J, J, J, N}}, {40003, {J, J, J, N}}, {32801, {J, J, N, N}},
      // deleting the current line: a line with an article, current data
      {40017, {N, J, N, N}},
      // other costs: form view with current catalogue data; the undo of the
      // mixed calculation: none of these quotations has one to undo
      {32788, {J, J, N, N}}, {40012, {N, N, N, N}},
      // the sketch needs a chimney to draw; each view's entry is greyed
      // while that view is shown (switching to it would do nothing)
      {40002, {N, J, J, N}}, {40001, {N, N, N, J}},
      // the default numbering while it is the mode already
      {40007, {N, N, N, N}},
      // the recent files: none yet
      {57616, {N, N, N, N}},
  };
  // Entries nobody handles: the CSV export, the cash-discount text, the CAD
  // import, the match code (no action at the quotation).
  const std::set<int> ohneHandler = {40015, 40014, 32804, 32811};
  // Always enabled.
  const std::set<int> immer = {57600, 57601, 57603, 40006, 40010, 41036, 32808, 57665, 32778, 32779, 32780,
                               32786, 32785, 32791, 32777, 32819, 32784, 11766, 40011, 59392, 59393,
                               32846, 57666, 57668, 57664, 32787};

  // Every entry of the menu is in one of the three lists.
  for (int id : r.MenueBefehle()) {
    const bool bekannt = ohneHandler.count(id) || immer.count(id) ||
                         std::any_of(regeln.begin(), regeln.end(), [id](const Regel& g) { return g.id == id; });
    EXPECT_TRUE(bekannt) << "Menüeintrag " << id << " fehlt in der Tabelle des Tests";
  }

  const char* namen[] = {"neu", "mit Inhalt", "veraltet", "Skizze"};
  for (int z = 0; z < kZustaende; ++z) {
    if (z == Inhalt) FuelleAbschnitt(d, 1, "Schornstein Nord");
    if (z == Veraltet) QebUmgebung().DatenAktuell = false;
    if (z == Skizze) {
      QebUmgebung().DatenAktuell = true;
      ASSERT_TRUE(r.Befehl(CMainFrame::ID_SKIZZE));
    }
    r.Aktualisiere();
    for (const Regel& g : regeln) {
      EXPECT_EQ(r.BefehlAktiv(g.id), g.an[z]) << g.id << " im Zustand " << namen[z];
      ASSERT_NE(r.Aktion(g.id), nullptr) << g.id;
      EXPECT_EQ(r.Aktion(g.id)->isEnabled(), g.an[z]) << g.id << " im Zustand " << namen[z];
    }
    for (int id : ohneHandler) EXPECT_FALSE(r.BefehlAktiv(id)) << id << " im Zustand " << namen[z];
    for (int id : immer) EXPECT_TRUE(r.BefehlAktiv(id)) << id << " im Zustand " << namen[z];
    EXPECT_EQ(r.Aktion(CMainFrame::ID_LISTE)->isChecked(), z != Skizze);
    EXPECT_EQ(r.Aktion(CMainFrame::ID_SKIZZE)->isChecked(), z == Skizze);
  }
  ASSERT_TRUE(r.Befehl(CMainFrame::ID_LISTE));

  // The undo of the mixed calculation is offered while the prices come from
  // one, and only then.
  d.MischkalkulationAktiv = 1;
  r.Aktualisiere();
  EXPECT_TRUE(r.Aktion(40012)->isEnabled());
  ASSERT_TRUE(r.Befehl(40012));
  EXPECT_EQ(d.MischkalkulationAktiv, 0);
  r.Aktualisiere();
  EXPECT_FALSE(r.Aktion(40012)->isEnabled());

  // A disabled command does not run, also when called directly.
  QebUmgebung().DatenAktuell = false;
  const std::size_t vorher = d.Abschnitte.size();
  EXPECT_FALSE(r.Befehl(32790));
  EXPECT_EQ(d.Abschnitte.size(), vorher);
  QebUmgebung().DatenAktuell = true;

  // Position numbering: the check follows the mode.
  d.Positionsmodus = 2;
  r.Aktualisiere();
  EXPECT_TRUE(r.Aktion(40011)->isChecked());
  EXPECT_FALSE(r.Aktion(40007)->isChecked());
}

// What a user can see change after a command: the windows, the widgets of
// the main window (shown, hidden, moved), the focus, the check marks, the
// quotation, the messages and the files under the test's folder.
struct Abdruck {
  std::set<QWidget*> fenster;
  QByteArray widgets, dateien;
  std::vector<bool> haken;
  std::size_t meldungen = 0;
  bool geaendert = false;
  std::size_t abschnitte = 0;
  bool operator==(const Abdruck&) const = default;
};

Abdruck Nimm(Laufend& l) {
  Abdruck a;
  CMainFrame& r = l.r();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->inherits("QMenu") && w->windowType() != Qt::ToolTip) a.fenster.insert(w);
  QCryptographicHash h(QCryptographicHash::Sha1);
  for (QWidget* w : r.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    const QRect g(w->mapTo(&r, QPoint(0, 0)), w->size());
    h.addData(QByteArray::number(reinterpret_cast<quintptr>(w)) + QByteArray::number(g.x()) +
              QByteArray::number(g.y()) + QByteArray::number(g.width()) + QByteArray::number(g.height()));
  }
  h.addData(QByteArray::number(reinterpret_cast<quintptr>(QApplication::focusWidget())));
  h.addData(r.statusBar()->currentMessage().toUtf8());
  // What the window shows (the lines of the grid, the totals, the tabs).
  const QImage bild = r.grab().toImage();
  h.addData(QByteArrayView(reinterpret_cast<const char*>(bild.constBits()), bild.sizeInBytes()));
  a.widgets = h.result();
  QCryptographicHash f(QCryptographicHash::Sha1);
  QDirIterator it(QString::fromStdString(l.u.ordner.string()), QDir::Files, QDirIterator::Subdirectories);
  QStringList namen;
  while (it.hasNext()) namen << it.next();
  namen.sort();
  for (const QString& n : namen) {
    QFile inhalt(n);
    inhalt.open(QIODevice::ReadOnly);
    f.addData(n.toUtf8() + inhalt.readAll() + QByteArray::number(QFileInfo(n).lastModified().toMSecsSinceEpoch()));
  }
  a.dateien = f.result();
  for (int id : r.MenueBefehle())
    if (QAction* e = r.Aktion(id)) a.haken.push_back(e->isChecked());
  a.meldungen = l.u.meldungen.requests().size();
  a.geaendert = l.d().IsModified();
  a.abschnitte = l.d().Abschnitte.size();
  return a;
}

// What the program holds besides its windows: the quotation's sections
// and modified flag, the files, the messages, the main window's picture.
std::string Spur(Laufend& l) {
  const Abdruck a = Nimm(l);
  std::ostringstream s;
  s << a.widgets.toHex().toStdString() << a.dateien.toHex().toStdString() << a.meldungen << a.geaendert << a.abschnitte;
  for (bool h : a.haken) s << h;
  return s.str();
}

// Every enabled menu entry, tool-bar button and button of the form view,
// with a quotation whose first section holds a chimney in the form view,
// does something a user sees (each in a program of its own); so does every
// enabled control of the windows they open; a disabled command is disabled
// by the rule listed here for that state. "Beenden" closes the window.
TEST(QebBefehlstabelle, KeinToterBefehlImHauptfenster) {
  const std::map<int, const char*> gesperrt = {
      {40001, "the form view is shown already: switching to it does nothing"},
      {57616, "no recently used file yet"},
      {40015, "the CSV export has no handler in this program"},
      {40014, "the cash-discount text has no handler in this program"},
      {32804, "the CAD import has no handler in this program"},
      {32811, "the match code has no action at the quotation"},
      {40007, "the default position numbering is the mode already"},
      {40012, "the prices come from no mixed calculation: nothing to undo"},
  };
  enum Art { Menue, Leiste, Ansicht };
  struct Eintrag {
    int id;
    Art art;
    QString text;
  };
  std::vector<Eintrag> eintraege;
  {
    Laufend l;
    for (int id : l.r().MenueBefehle())
      if (QAction* a = l.r().Aktion(id); a && a->isVisible()) eintraege.push_back({id, Menue, a->text()});
    for (QAction* a : l.r().Werkzeugleiste()->actions())
      if (!a->isSeparator()) eintraege.push_back({a->property(kwxui::kIdProperty).toInt(), Leiste, a->text()});
    for (QPushButton* k : Formular(l.r())->findChildren<QPushButton*>())
      if (k->isVisible()) eintraege.push_back({kwxui::GetId(k), Ansicht, k->text()});
  }
  ASSERT_GT(eintraege.size(), 40u);
  // A blinking text cursor would count as a change of the window.
  const int blinken = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(0);
  Laufend* jetzt = nullptr;
  kwxui::test::DialogRundgang dialoge;
  // Each window the walk reaches, and the main window, show their own help,
  // and that help explains each of the window's fields.
  kwxui::SetzeHilfeOrdner(ZV_SOURCE_ROOT "/data/hilfe/QEB");
  dialoge.Hilfe = true;
  dialoge.HilfeFelder = true;
  // The main window and every window the walk reaches are readable at
  // 1280×1024.
  dialoge.LayoutPruefen = true;

  dialoge.Regeln = {
      {"Projektdaten: 1553", "the quotation has neither recipient nor site: copying one to the other changes nothing"},
      {"Projektdaten: 1554", "the quotation has neither recipient nor site: copying one to the other changes nothing"},
      {"Bemerkungen: 1253", "the quotation has no remark: clearing it changes nothing"},
      {"Fußtext: 1253", "the quotation has no footer text: clearing it changes nothing"},
      {"Ausschreibungstext: 3", "the catalogue holds no system 51744: the tender text has no row to go to"},
      {"Ausschreibungstext: 4", "the catalogue holds no system 51744: no tender text to read"},
      {"Sonstige Kosten: 6", "the surroundings hold no catalogue: the costs have no table to go to"},
  };
  dialoge.Meldungen = [&jetzt] { return jetzt->u.meldungen.requests().size(); };
  dialoge.Zustand = [&jetzt] { return Spur(*jetzt); };
  // The program with the chimney, and the entry's action or button in it.
  auto bereite = [](Laufend& l) {
    FuelleAbschnitt(l.d(), 1, "Schornstein Nord");
    l.d().Zeichnen(0);
    l.d().SetModifiedFlag(false);
    QApplication::processEvents();
    l.r().Aktualisiere();
  };
  auto finde = [](Laufend& l, const Eintrag& e, QAction*& a, QWidget*& w) {
    a = e.art == Ansicht ? nullptr : l.r().Aktion(e.id);
    w = e.art == Leiste && a ? l.r().Werkzeugleiste()->widgetForAction(a) : nullptr;
    if (e.art == Ansicht)
      for (QPushButton* k : Formular(l.r())->findChildren<QPushButton*>())
        if (kwxui::GetId(k) == e.id && k->text() == e.text) w = k;
  };
  {
    Laufend l;
    bereite(l);
    EXPECT_EQ(kwxui::test::HilfeFehlt(l.p().Rahmen()), "");
  }
  // Runs the entry; every window it opens is walked and closed.
  auto laufe = [&dialoge](Laufend& l, QAction* a, QWidget* w, std::vector<QString>& modale) {
    QDialog* letzter = nullptr;
    QTimer schliesser;
    QObject::connect(&schliesser, &QTimer::timeout, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d || !d->isVisible()) return;
      if (d == letzter) return d->done(kwxui::IDCANCEL);
      letzter = d;
      modale.push_back(d->windowTitle());
      dialoge.Besuche(d);
    });
    schliesser.start(15);
    if (w) QTest::mouseClick(w, Qt::LeftButton);
    else a->trigger();
    QTest::qWait(100);
    for (int i = 0; i < 100 && QApplication::activeModalWidget(); ++i) QTest::qWait(20);
    schliesser.stop();
    QList<QPointer<QWidget>> offen;
    for (QWidget* t : QApplication::topLevelWidgets()) offen << t;
    for (const QPointer<QWidget>& t : offen)
      if (t && t != l.p().Rahmen() && t->isVisible() && !t->inherits("QMenu")) {
        if (auto* d = qobject_cast<QDialog*>(t.data())) dialoge.Besuche(d);
        if (t) t->close();
      }
  };
  std::set<int> gesehen;
  for (const Eintrag& e : eintraege) {
    if (e.id == 57665) continue;
    const char* arten[] = {"Menü ", "Knopf ", "Formular "};
    SCOPED_TRACE(testing::Message() << arten[e.art] << e.id << " " << e.text.toStdString());
    std::optional<Laufend> programm;
    programm.emplace();
    Laufend& l = *programm;
    jetzt = &l;
    bereite(l);
    QAction* a = nullptr;
    QWidget* w = nullptr;
    finde(l, e, a, w);
    ASSERT_TRUE(a || w);
    if (!(w ? w->isEnabled() : a->isEnabled())) {
      EXPECT_TRUE(gesperrt.count(e.id)) << "gesperrt ohne Regel";
      gesehen.insert(e.id);
      continue;
    }
    EXPECT_FALSE(e.art != Ansicht && gesperrt.count(e.id)) << "die Regel sperrt es nicht";
    std::vector<QString> modale;
    const Abdruck vorher = Nimm(l);
    laufe(l, a, w, modale);
    // The main window as a screen reader reads it after the command.
    dialoge.Lies(&l.r());
    EXPECT_TRUE(!modale.empty() || !(Nimm(l) == vorher)) << "tut nichts Sichtbares";
    // A control that closed its window early: the command again, in a
    // program of its own, for the controls after it.
    for (int lauf = 0; dialoge.NochEinmal() && lauf < 10; ++lauf) {
      programm.reset();
      programm.emplace();
      jetzt = &*programm;
      bereite(*programm);
      finde(*programm, e, a, w);
      std::vector<QString> wieder;
      if (a || w) laufe(*programm, a, w, wieder);
    }
  }
  QApplication::setCursorFlashTime(blinken);
  for (const auto& [id, regel] : gesperrt) EXPECT_TRUE(gesehen.count(id)) << id << " " << regel;
  const std::vector<std::string> fehler = dialoge.Fehler();
  EXPECT_TRUE(fehler.empty()) << ::testing::PrintToString(fehler);
  if (std::getenv("ZV_RUNDGANG_ZEIGEN"))
    for (const std::string& g : dialoge.Gesehen) std::fprintf(stderr, "RUNDGANG %s\n", g.c_str());
  Laufend l;
  l.r().Aktion(57665)->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(l.r().isVisible());
}

// The windows of the commands whose button of id 3 does the window's own
// work (the tender text's "In DB", the project overview's "Löschen") leave
// no accessible interface behind when they go: a new button at a dead
// one's address would be handed it, and a screen reader's question about
// that button would crash the program.
TEST(QebBefehlstabelle, FensterLassenKeineZugaengeZurueck) {
  for (int befehl : {qgaeb::ID_AUSSCHREIBUNGSTEXT, qgaeb::ID_PROJEKT_OEFFNEN}) {
    SCOPED_TRACE(befehl);
    Laufend l;
    FuelleAbschnitt(l.d(), 1, "Schornstein Nord");
    l.d().Zeichnen(0);
    std::vector<QAccessible::Id> ids;
    BeimNaechstenDialog([&ids](QWidget* w) {
      ids = kwxui::test::Zugaenge(w);
      Klick(w, kwxui::IDCANCEL);
    });
    l.r().Befehl(befehl);
    EXPECT_FALSE(ids.empty());
    EXPECT_EQ(kwxui::test::Verwaiste(ids), std::vector<QAccessible::Id>{});
  }
}

// Every key of the main window belongs to one action only: two on one key
// both wait, and the key does nothing.
TEST(QebBefehlstabelle, JedeTasteHatEinenBefehl) {
  Laufend l;
  std::map<QString, QStringList> belegt;
  for (QAction* a : l.r().findChildren<QAction*>())
    for (const QKeySequence& k : a->shortcuts())
      if (!k.isEmpty()) belegt[k.toString()] << a->text();
  ASSERT_GT(belegt.count(QStringLiteral("Ctrl+N")), 0u);
  for (const auto& [taste, aktionen] : belegt)
    EXPECT_EQ(aktionen.size(), 1) << taste.toStdString() << ": " << aktionen.join(", ").toStdString();
}

// A handler registered after the start (a library loaded late) finds the
// rule in place: the other costs (32788) ask the form view for current
// catalogue data, the undo of the mixed calculation (40012) a mixed
// calculation to undo, and the chimney template (32787) only its handler.
TEST(QebBefehlstabelle, SpaetRegistrierteBefehleBekommenIhreRegel) {
  Laufend l;
  CMainFrame& r = l.r();
  l.d().MischkalkulationAktiv = 1;
  int gelaufen = 0;
  for (int id : {32788, 40012, 32787}) {
    r.EntferneBefehl(id);
    r.Aktualisiere();
    EXPECT_FALSE(r.Aktion(id)->isEnabled()) << id;
    r.SetzeBefehl(id, [&gelaufen] { ++gelaufen; });
    EXPECT_TRUE(r.Aktion(id)->isEnabled()) << id;
  }
  QebUmgebung().DatenAktuell = false;
  r.Aktualisiere();
  EXPECT_FALSE(r.Aktion(32788)->isEnabled());
  EXPECT_FALSE(r.Befehl(32788));
  EXPECT_TRUE(r.Aktion(40012)->isEnabled());
  EXPECT_TRUE(r.Befehl(40012));
  EXPECT_EQ(gelaufen, 1);
  QebUmgebung().DatenAktuell = true;
  r.Aktualisiere();
  EXPECT_TRUE(r.Befehl(32788));
  EXPECT_EQ(gelaufen, 2);
}

// A shortcut follows its rule at the moment it is pressed, not at the last
// idle update (every 250 ms): "Artikelbezeichnung1 ändern" (Alt+1), which
// needs current catalogue data, pressed right after the data became current
// runs, and pressed right after they went stale does not.
TEST(QebBefehlstabelle, TasteFolgtDerRegelBeimDruecken) {
  Laufend l;
  CMainFrame& r = l.r();
  int gelaufen = 0;
  r.SetzeBefehl(32799, [&gelaufen] { ++gelaufen; });
  r.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&r] { return r.isActiveWindow(); }, 15000));
  QWidget* fokus = QApplication::focusWidget();
  ASSERT_NE(fokus, nullptr);
  ASSERT_EQ(fokus->window(), &r);
  QebUmgebung().DatenAktuell = false;
  r.Aktualisiere();
  QebUmgebung().DatenAktuell = true;
  QTest::keyClick(fokus, Qt::Key_1, Qt::AltModifier);
  EXPECT_EQ(gelaufen, 1);
  QebUmgebung().DatenAktuell = false;
  QTest::keyClick(fokus, Qt::Key_1, Qt::AltModifier);
  EXPECT_EQ(gelaufen, 1);
  QebUmgebung().DatenAktuell = true;
}

// ------------------------------------------------------------- sections

TEST(QebAbschnitte, HinzufuegenLoeschenUndKopierenUeberIhreDialoge) {
  Laufend l;
  Umfeld& u = l.u;
  CMainFrame& r = l.r();
  CQEBDoc& d = l.d();
  ASSERT_EQ(d.Abschnitte.size(), 10u);

  // Added: 31 empty lines whatever "Elemente"/"Menge" says, shown at once.
  d.SetModifiedFlag(false);
  ASSERT_TRUE(r.Befehl(32790));
  ASSERT_EQ(d.Abschnitte.size(), 11u);
  EXPECT_EQ(d.Abschnitte.back()->ArtikelListe.size(), 31u);
  EXPECT_EQ(d.AktAbschnitt, d.Abschnitte.back().get());
  EXPECT_EQ(Formular(r)->Reiter()->count(), 11);
  EXPECT_TRUE(d.IsModified());

  // Deleting by a number outside 1 … 11 says so and changes nothing.
  for (const char* nr : {"0", "12"}) {
    BeimNaechstenDialog([nr](QWidget* w) {
      EXPECT_EQ(w->windowTitle(), "Abschnitt löschen");
      EXPECT_FALSE(kwxui::GetDlgItem(w, 1150)->isVisible());
      Klick(w, 1112);
      Tippe(w, 1150, nr);
      Klick(w, kwxui::IDOK);
    });
    ASSERT_TRUE(r.Befehl(32795));
    EXPECT_TRUE(Gemeldet(u, "Ungültiger Abschnitt!")) << nr;
    EXPECT_EQ(d.Abschnitte.size(), 11u);
  }
  // By number: section 3 goes.
  d.Abschnitte[2]->Bezeich.Text = "weg";
  BeimNaechstenDialog([](QWidget* w) {
    Klick(w, 1112);
    Tippe(w, 1150, "3");
    Klick(w, kwxui::IDOK);
  });
  ASSERT_TRUE(r.Befehl(32795));
  ASSERT_EQ(d.Abschnitte.size(), 10u);
  for (const auto& a : d.Abschnitte) EXPECT_NE(a->Bezeich.Text, "weg");
  // Cancelled: nothing deleted, but the quotation counts as changed.
  d.SetModifiedFlag(false);
  BeimNaechstenDialog([](QWidget* w) { Klick(w, kwxui::IDCANCEL); });
  ASSERT_TRUE(r.Befehl(32795));
  EXPECT_EQ(d.Abschnitte.size(), 10u);
  EXPECT_TRUE(d.IsModified());

  // The current section copied into the first empty one.
  FuelleAbschnitt(d, 1, "Haus");
  d.AktAbschnitt = d.Abschnitte[0].get();
  BeimNaechstenDialog([](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Abschnitt kopieren");
    Klick(w, kwxui::IDOK);  // "&aktuellen Abschnitt kopieren" is chosen
  });
  ASSERT_TRUE(r.Befehl(32805));
  EXPECT_EQ(d.Abschnitte[1]->Bezeich.Text, "Haus");
  EXPECT_EQ(d.Abschnitte[1]->AbschnNr.Wert, 2);
  ASSERT_GE(d.Abschnitte[1]->ArtikelListe.size(), 3u);
  EXPECT_EQ(d.Abschnitte[1]->ArtikelListe[2]->Bezeich1.Text, "Mündungsabschluss");
  d.SetModifiedFlag(false);
  BeimNaechstenDialog([](QWidget* w) { Klick(w, kwxui::IDCANCEL); });
  ASSERT_TRUE(r.Befehl(32805));
  EXPECT_TRUE(d.IsModified());
  Bild(&r, "abschnitte");
}

// --------------------------------------------------------------- settings

TEST(QebEinstellungen, OptionenStehenImProfilUndGeltenNachDemNeustart) {
  Umfeld u;
  {
    Start s(u, "");
    s.Bereit();
    CMainFrame& r = *s.programm.Rahmen();
    CQEBDoc& d = s.programm.Dokument();
    d.Landeswaehrung.Text = "DM";
    // Cancelled: the typed rate is undone.
    BeimNaechstenDialog([](QWidget* w) {
      Tippe(w, CEinstellungen::IDC_MWST, "7");
      Klick(w, kwxui::IDCANCEL);
    });
    ASSERT_TRUE(r.Befehl(32784));
    EXPECT_DOUBLE_EQ(d.MwstProz.Wert, 19.0);
    BeimNaechstenDialog([](QWidget* w) {
      Tippe(w, CEinstellungen::IDC_MWST, "16");
      Klick(w, kwxui::IDOK);
    });
    ASSERT_TRUE(r.Befehl(32784));
    EXPECT_DOUBLE_EQ(d.MwstProz.Wert, 16.0);
    EXPECT_EQ(d.Waehrung.Text, "Euro");
    const auto profil = zv::profile::IniFile::load(u.Profil());
    EXPECT_EQ(profil.getString("QEB", "Mwst"), "16.000000");
    EXPECT_EQ(profil.getString("LUL", "PrintDEM"), "1");
    EXPECT_EQ(profil.getString("LUL", "PrintEuro"), "0");
    EXPECT_EQ(profil.getString("QEB", "Waehrung"), "Euro");
    EXPECT_EQ(profil.getString("QEB", "Landeswaehrung"), "DM");
  }
  Start s(u, "");
  EXPECT_DOUBLE_EQ(s.programm.Dokument().MwstProz.Wert, 16.0);

  // The currency key follows the program's country code.
  const std::pair<const char*, const char*> schluessel[] = {
      {"CH", "CHWaehrung"}, {"A", "AWaehrung"}, {"PL", "PLWaehrung"}, {"GB", "GBWaehrung"}, {"D", "Waehrung"}, {"", "Waehrung"}};
  for (auto [land, key] : schluessel) EXPECT_STREQ(CQEBDoc::WaehrungsSchluessel(land), key) << land;
}

// --------------------------------------------- archive export, recent files

TEST(QebArchiv, ExportStehtInDerListeUndOeffnetSichWieder) {
  fs::path daten;
  Laufend l([&daten](Umfeld& u) {
    daten = u.ordner / "daten";
    fs::create_directories(daten);
    qeb::ProfilSchreiben("Global", "DatPfad", daten.string());
  });
  Umfeld& u = l.u;
  CMainFrame& r = l.r();
  CQEBDoc& d = l.d();
  FuelleAbschnitt(d, 1, "Haus");
  const std::string datei = (daten / "A-123.qeb").string();
  std::string vorschlag;
  l.p().DateiSpeichernDialog = [&](QWidget*, const std::string& v) {
    vorschlag = v;
    return datei;
  };
  ASSERT_TRUE(r.Befehl(40006));
  EXPECT_EQ(vorschlag, (daten / "unbenann.qeb").string());  // the title ends in ".qeb" already
  ASSERT_TRUE(fs::exists(datei));
  EXPECT_EQ(QebZuletztBenutzt(), std::vector<std::string>{datei});
  EXPECT_EQ(zv::profile::IniFile::load(u.Profil()).getString("Global", "LstPrj"), datei);
  r.ZuletztMenueNeu();
  EXPECT_EQ(r.Aktion(CMainFrame::ID_ZULETZT)->text().toStdString(), "&1 " + datei);
  EXPECT_TRUE(r.Aktion(CMainFrame::ID_ZULETZT)->isEnabled());

  // Changed and opened again from the list: the exported state is back.
  d.Abschnitte[0]->Bezeich.Text = "geändert";
  d.SetModifiedFlag(true);
  u.meldungen.scriptAnswer(kwx::Answer::No);  // the changes are not saved
  ASSERT_TRUE(r.Befehl(CMainFrame::ID_ZULETZT));
  EXPECT_EQ(d.Abschnitte[0]->Bezeich.Text, "Haus");
  EXPECT_EQ(d.GetPathName(), datei);

  // A file that is gone leaves the list.
  fs::remove(datei);
  ASSERT_TRUE(r.Befehl(CMainFrame::ID_ZULETZT));
  EXPECT_TRUE(QebZuletztBenutzt().empty());
  r.ZuletztMenueNeu();
  EXPECT_EQ(r.Aktion(CMainFrame::ID_ZULETZT)->text(), "Letzte Datei");
  EXPECT_FALSE(r.Aktion(CMainFrame::ID_ZULETZT)->isEnabled());
}

// ------------------------------------------------------ remarks, texts

TEST(QebBemerkungen, DialogUndStandardtextDerBemerkungstabelle) {
  Laufend l;
  CMainFrame& r = l.r();
  CQEBDoc& d = l.d();
  d.SetModifiedFlag(false);
  BeimNaechstenDialog([](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Bemerkungen");
    auto* text = qobject_cast<QPlainTextEdit*>(kwxui::GetDlgItem(w, 1110));
    ASSERT_NE(text, nullptr);
    text->setPlainText("Zufahrt über den Hof.");
    Klick(w, kwxui::IDOK);
  });
  ASSERT_TRUE(r.Befehl(32780));
  EXPECT_EQ(d.Bemerkung.Text, "Zufahrt über den Hof.");
  EXPECT_EQ(d.BemerkungKopie.Text, "Zufahrt über den Hof.");
  EXPECT_TRUE(d.IsModified());

  // The print options take the standard text of the remark table.
  g_PrjDatenbank.OeffneBemerkungen(true);
  ASSERT_TRUE(g_PrjDatenbank.m_pBemerkungen && g_PrjDatenbank.m_pBemerkungen->IstOffen());
  CTabBemerkung& t = *g_PrjDatenbank.m_pBemerkungen;
  ASSERT_EQ(t.AppendBlank(), 0);
  t.SetWert("MATCH", "std_angebo");
  t.SetMemo("BEMERKUNG", "Wir danken für Ihre Anfrage.");
  t.Flush();
  g_PrjDatenbank.OeffneBemerkungen(false);
  ASSERT_TRUE(qansicht::Umgebung().Standardtext);
  EXPECT_EQ(qansicht::Umgebung().Standardtext("std_angebo"), "Wir danken für Ihre Anfrage.");
  EXPECT_EQ(qansicht::Umgebung().Standardtext("std_aussch"), "");
}

// --------------------------------------- supplement and in-place edits

TEST(QebZeilenbefehle, ErgaenzungPreisUndBezeichnungDerAktuellenZeile) {
  Laufend l;
  CMainFrame& r = l.r();
  CQEBDoc& d = l.d();
  FuelleAbschnitt(d, 1, "Haus");
  d.Zeichnen(0);
  CKWXGrid* grid = Formular(r)->Seite()->Grid();
  ASSERT_GT(grid->GetZeilenAnzahl(), 2);
  grid->SetAktZeile(2);
  CListDlgArtikel* zeile = Formular(r)->Seite()->ZeilenDialog();
  ASSERT_NE(zeile, nullptr);
  CQebArtikel* a = zeile->Artikel();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Bezeich1.Text, "Mündungsabschluss");

  d.SetModifiedFlag(false);
  BeimNaechstenDialog([](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Artikelergänzung");
    EXPECT_EQ(qobject_cast<QLabel*>(kwxui::GetDlgItem(w, 1008))->text(), "Mündungsabschluss");
    // The article's name above the field is no label: the field reads as
    // what it holds.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(kwxui::GetDlgItem(w, 1009))->text(QAccessible::Name),
              QStringLiteral("Ergänzung"));
    Tippe(w, 1009, "Farbe nach Wahl");
    Klick(w, kwxui::IDOK);
  });
  ASSERT_TRUE(r.Befehl(40003));
  EXPECT_EQ(a->Bezeich2.Text, "Farbe nach Wahl");
  EXPECT_EQ(grid->GetAktZeile(), 2);
  EXPECT_TRUE(d.IsModified());

  // Price in place: the list price starts as the price, the price field
  // has the focus and takes input.
  r.activateWindow();
  d.SetModifiedFlag(false);
  ASSERT_TRUE(r.Befehl(32800));
  EXPECT_DOUBLE_EQ(a->Listenpreis.Wert, 30.0);
  EXPECT_TRUE(d.PreisEditAktiv);
  EXPECT_TRUE(d.IsModified());
  QWidget* fokus = r.focusWidget();
  ASSERT_NE(fokus, nullptr);
  EXPECT_TRUE(kwxui::GetId(fokus) == 1302 || kwxui::GetId(fokus) == 1011) << kwxui::GetId(fokus);
  ASSERT_TRUE(r.Befehl(32799));
  fokus = r.focusWidget();
  ASSERT_NE(fokus, nullptr);
  EXPECT_TRUE(kwxui::GetId(fokus) == 1301 || kwxui::GetId(fokus) == 1008) << kwxui::GetId(fokus);
  EXPECT_FALSE(qobject_cast<QLineEdit*>(fokus)->isReadOnly());
}

// ------------------------------------------------------- position numbers

TEST(QebPositionsnummern, FreieEingabeUndZurueckZurVorgabe) {
  Laufend l;
  CMainFrame& r = l.r();
  CQEBDoc& d = l.d();
  FuelleAbschnitt(d, 1, "Haus");
  FuelleAbschnitt(d, 2, "Garage");
  ASSERT_TRUE(r.Befehl(40011));
  EXPECT_EQ(d.Positionsmodus, 2);
  EXPECT_EQ(d.Abschnitte[0]->ArtikelListe[0]->PosNr.ControlId, 1310);
  d.Abschnitte[0]->ArtikelListe[0]->PosNr.Text = "A.1";
  ASSERT_TRUE(r.Befehl(40007));
  EXPECT_EQ(d.Positionsmodus, 0);
  r.Aktualisiere();
  EXPECT_TRUE(r.Aktion(40007)->isChecked());
  // Counted per section over the lines with a quantity; the others "0".
  for (int i : {0, 1}) {
    const auto& l = d.Abschnitte[static_cast<std::size_t>(i)]->ArtikelListe;
    EXPECT_EQ(l[0]->PosNr.Text, "1");
    EXPECT_EQ(l[1]->PosNr.Text, "0");
    EXPECT_EQ(l[2]->PosNr.Text, "2");
    EXPECT_EQ(l[0]->PosNr.ControlId, 1024);
  }
}

// ------------------------------------------------------------------ merge

TEST(QebZusammenfassen, ZweitesProjektKommtHinterDieGefuelltenAbschnitte) {
  Laufend l;
  Umfeld& u = l.u;
  CMainFrame& r = l.r();
  CQEBDoc& d = l.d();
  d.Projekt.Text(CQebProjekt::NUMMER) = "P-2";
  FuelleAbschnitt(d, 1, "Garage");
  d.SetModifiedFlag(true);
  ASSERT_TRUE(SaveProjekt(d));
  ASSERT_TRUE(r.Befehl(57600));  // a new quotation
  d.Projekt.Text(CQebProjekt::NUMMER) = "P-1";
  FuelleAbschnitt(d, 1, "Haus");

  u.meldungen.scriptAnswer(kwx::Answer::No);  // P-1 is not saved first
  BeimNaechstenDialog([](QWidget* w) {
    auto* liste = qobject_cast<QTableWidget*>(kwxui::GetDlgItem(w, 1000));
    ASSERT_NE(liste, nullptr);
    for (int z = 0; z < liste->rowCount(); ++z)
      for (int c = 0; c < liste->columnCount(); ++c)
        if (liste->item(z, c) && liste->item(z, c)->text() == "P-2") liste->setCurrentCell(z, 0);
    Klick(w, kwxui::IDOK);
  });
  ASSERT_TRUE(r.Befehl(32794));
  ASSERT_GE(d.Abschnitte.size(), 2u);
  EXPECT_EQ(d.Abschnitte[0]->Bezeich.Text, "Haus");
  EXPECT_EQ(d.Abschnitte[1]->Bezeich.Text, "Garage");
  EXPECT_EQ(d.Zusammenfuehren, 0);
  EXPECT_TRUE(d.IsModified());
}

// ----------------------------------------------------------------- e-mail

std::string LiesEml(const fs::path& ordner) {
  if (!fs::is_directory(ordner)) return {};
  for (const auto& e : fs::directory_iterator(ordner))
    if (e.path().extension() == ".eml") return zv::sys::readFile(e.path().string()).value_or("");
  return {};
}

TEST(QebEMail, NamenUndBerechnungsbefehl) {
  const std::pair<const char*, const char*> titel[] = {
      {"A-123.qeb", "A-123"}, {"A-123.QEB", "A-123"}, {"Projekt 1.2", "Projekt 1"}, {"Haus", "Haus"}, {"a.b.qeb", "a"}};
  for (auto [ein, aus] : titel) EXPECT_EQ(QebMailTitel(ein), aus) << ein;
  EXPECT_EQ(QebBerechnungsBefehl("/tmp/x", "A_din.pdf", "A-1"),
            "\"<ZORVANE FORMAT=1 ERZEUGER=\"QEB\"><PRINT FORMAT=\"PDF\" DATEI=\"/tmp/x/A_din.pdf\" "
            "PROJEKT=\"A-1\"></ZORVANE>\"");
  // A double quote or an angle bracket would add attributes of its own.
  EXPECT_EQ(QebBerechnungsBefehl("/tmp/x", "A_din.pdf", "A\" DATEI=\"/etc/x"), "");
  EXPECT_EQ(QebBerechnungsBefehl("/tmp/x", "A_din.pdf", "A><PRINT"), "");
}

TEST(QebEMail, ArchivMitBerechnungAnDenKunden) {
  Laufend l;
  Umfeld& u = l.u;
  CMainFrame& r = l.r();
  CQEBDoc& d = l.d();
  // The calculation program stands in as a script that writes the PDF the
  // command names and keeps its argument.
  const fs::path rechner = u.ordner / "rechner.sh";
  const fs::path argument = u.ordner / "argument.txt";
  std::ofstream(rechner) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << argument.string()
                         << "'\nd=$(printf '%s' \"$1\" | sed -n 's/.*DATEI=\"\\([^\"]*\\)\".*/\\1/p')\n"
                            "printf '%%PDF-1.4\\n%%%%EOF\\n' > \"$d\"\n";
  fs::permissions(rechner, fs::perms::owner_all);
  l.p().MailOptionen.Senden.mailProgram.clear();  // always an .eml file
  l.p().MailOptionen.Senden.emlFolder = (u.ordner / "eml").string();
  l.p().MailOptionen.Berechnungsprogramm = rechner.string();
  fs::create_directories(u.ordner / "eml");

  FuelleAbschnitt(d, 1, "Haus");
  d.SetPathNameIntern((u.ordner / "A-123.qeb").string());
  d.Projekt.Text(CQebProjekt::NUMMER) = "A-123";
  d.Projekt.Text(CQebProjekt::ENAME1) = "Bauherr Müller";
  d.Projekt.Text(CQebProjekt::EEMAIL) = "mueller@example.org";
  d.Berechnungsmarke = 1;
  BeimNaechstenDialog([](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Format");
    Klick(w, 1248);  // "QEB"
    Klick(w, kwxui::IDOK);
  });
  ASSERT_TRUE(r.Befehl(57612));
  const std::string eml = LiesEml(u.ordner / "eml");
  ASSERT_FALSE(eml.empty()) << ::testing::PrintToString(u.meldungen.requests().size());
  // Without a mail program the user is told, as by every program of the
  // suite, where the message was written.
  ASSERT_FALSE(u.meldungen.requests().empty());
  EXPECT_EQ(u.meldungen.requests().back().text,
            zv::mail::emlNotice(fs::directory_iterator(u.ordner / "eml")->path().string()));
  EXPECT_NE(eml.find("A-123_qeb.qeb"), std::string::npos);
  EXPECT_NE(eml.find("A-123_din.pdf"), std::string::npos);
  EXPECT_NE(eml.find("mueller@example.org"), std::string::npos);
  const std::string arg = zv::sys::readFile(argument.string()).value_or("");
  EXPECT_EQ(arg.rfind("\"<ZORVANE FORMAT=1 ERZEUGER=\"QEB\"><PRINT FORMAT=\"PDF\" DATEI=\"", 0), 0u) << arg;
  EXPECT_NE(arg.find("/A-123_din.pdf\" PROJEKT=\"A-123\"></ZORVANE>\""), std::string::npos) << arg;

  // Without a calculation and a customer address: one file, no recipient,
  // the calculation program is not asked.
  fs::remove_all(u.ordner / "eml");
  fs::create_directories(u.ordner / "eml");
  fs::remove(argument);
  d.Berechnungsmarke = 0;
  d.Projekt.Text(CQebProjekt::EEMAIL).clear();
  BeimNaechstenDialog([](QWidget* w) {
    Klick(w, 1248);
    Klick(w, kwxui::IDOK);
  });
  ASSERT_TRUE(r.Befehl(57612));
  const std::string ohne = LiesEml(u.ordner / "eml");
  ASSERT_FALSE(ohne.empty());
  EXPECT_NE(ohne.find("A-123_qeb.qeb"), std::string::npos);
  EXPECT_EQ(ohne.find("A-123_din.pdf"), std::string::npos);
  EXPECT_EQ(ohne.find("\nTo:"), std::string::npos);
  EXPECT_FALSE(fs::exists(argument));

  // Cancelling the format dialog writes nothing.
  fs::remove_all(u.ordner / "eml");
  fs::create_directories(u.ordner / "eml");
  BeimNaechstenDialog([](QWidget* w) { Klick(w, kwxui::IDCANCEL); });
  ASSERT_TRUE(r.Befehl(57612));
  EXPECT_TRUE(LiesEml(u.ordner / "eml").empty());

  // Without the calculation program: its message, nothing written.
  l.p().MailOptionen.Berechnungsprogramm = (u.ordner / "fehlt").string();
  ASSERT_TRUE(r.Befehl(57612));
  EXPECT_TRUE(Gemeldet(u, "Kann EN-Modul nicht initalisieren !"));
  EXPECT_TRUE(LiesEml(u.ordner / "eml").empty());
}

// ------------------------------------------------------- database notices

TEST(QebHinweise, ReorganisationZeigtIhrenHinweisSolangeSieLaeuft) {
  Laufend l;
  CMainFrame& r = l.r();
  ASSERT_TRUE(g_PrjDatenbank.Hinweis);
  // The program's own notice, watched while the job runs.
  const auto echt = g_PrjDatenbank.Hinweis;
  std::vector<std::string> gesehen;
  g_PrjDatenbank.Hinweis = [&](const std::string& text) {
    echt(text);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* h = dynamic_cast<CDlgDbHinweis*>(w); h && h->isVisible()) {
        gesehen.push_back(std::to_string(kwxui::GetId(h)) + ":" +
                          qobject_cast<QLabel*>(kwxui::GetDlgItem(h, 1260))->text().toStdString());
        EXPECT_TRUE(h->windowFlags() & Qt::WindowStaysOnTopHint);
        Bild(h, "hinweis_reorganisation");
      }
  };
  ASSERT_TRUE(r.Befehl(CMainFrame::ID_REORGANISIEREN));
  ASSERT_EQ(gesehen.size(), 1u);
  EXPECT_EQ(gesehen[0],
            "30388:Die Projektdatenbanken werden reorganisiert.\n\nDieser Vorgang kann einige Minuten in Anspruch "
            "nehmen.");
  // After the job no notice is left.
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(dynamic_cast<CDlgDbHinweis*>(w) && w->isVisible());
  g_PrjDatenbank.Hinweis = echt;
}

// A discount table of an older layout is converted while the program starts,
// and the first start takes the follow-ups over into their new table: the
// update notice stands during each job and is gone once the main window
// shows. The next start finds nothing to do and shows none.
TEST(QebHinweise, StrukturumbauBeimStartZeigtDenUpdateHinweis) {
  struct Beobachter : QObject {
    std::vector<std::string> gesehen;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Show)
        if (auto* h = dynamic_cast<CDlgDbHinweis*>(o))
          gesehen.push_back(std::to_string(kwxui::GetId(h)) + ":" +
                            qobject_cast<QLabel*>(kwxui::GetDlgItem(h, CDlgDbHinweis::IDC_TEXT))->text().toStdString());
      return false;
    }
  } beobachter;
  qApp->installEventFilter(&beobachter);
  Laufend l([](Umfeld& u) {
    zv::xbase::Table::create((u.ordner / "root" / "RABATT").string(), {{"KUNDENNR", 'C', 10}});
  });
  const std::string update =
      "30386:QEB hat eine veraltete Datenbankstruktur mindestens einer Projektdatei entdeckt.\n\nDas Aktualisieren "
      "kann einige Minuten in Anspruch nehmen.\n\nStarten Sie in dieser Zeit keine Programme, welche auf die "
      "gleichen Datenbanken zugreift.";
  EXPECT_EQ(beobachter.gesehen, (std::vector<std::string>{update, update}));
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(dynamic_cast<CDlgDbHinweis*>(w) && w->isVisible());
  // The converted table has the current layout.
  EXPECT_GT(zv::xbase::Table::open((l.u.ordner / "root" / "RABATT").string(), zv::xbase::Access::ReadOnly)
                ->fields()
                .size(),
            1u);

  beobachter.gesehen.clear();
  l.start.reset();
  l.start.emplace(l.u, "");
  l.start->Bereit();
  qApp->removeEventFilter(&beobachter);
  EXPECT_TRUE(beobachter.gesehen.empty());
}

}  // namespace
