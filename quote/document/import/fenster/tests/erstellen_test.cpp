// QEB with its plug-in, started as the real program on the offscreen
// platform: the option sheet over the main window at the import the
// hand-over starts ("AUTO") and at the menu command "Daten von
// Querschnittsberechnung", and the quotation of a chimney built from a
// template (command 32787), all answered as a user answers the windows.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "kwxlib/ui/testbasis/layout.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/propsheet.h"
#include "platform/text/string_table.h"
#include "quote/ansichten/abschnittseite.h"
#include "quote/ansichten/qebview.h"
#include "quote/document/import/anlagenimport.h"
#include "quote/document/import/fenster/erstellen.h"
#include "quote/document/katalog_records.h"
#include "quote/document/qebabschnitt.h"
#include "quote/document/qebartikel.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/projects/handel_ini.h"
#include "quote/shell/fenster/hauptrahmen.h"
#include "quote/shell/fenster/qebprogramm.h"
#include "quote/shell/fenster/tests/umfeld.h"
#include "quote/shell/startwerte.h"

namespace {

namespace fs = std::filesystem;
using Menge = std::map<std::string, double>;

void Bild(QWidget* w, const char* name) {
  fs::create_directories(ZV_SHOTS);
  const QString datei = QStringLiteral(ZV_SHOTS "/") + name + ".png";
  // Every picture of a window is also its layout check, shown as the user sees it.
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(w)) << name;
  EXPECT_TRUE(w->grab().save(datei)) << datei.toStdString();
}

std::string Fixture(const char* name) { return std::string(ZV_PLUGIN_FIXTURES) + "/" + name; }

template <class T = QWidget>
T* Id(QWidget* w, int id) {
  auto* c = qobject_cast<T*>(kwxui::GetDlgItem(w, id));
  EXPECT_NE(c, nullptr) << id;
  return c;
}

// A private profile, trade settings and database root for each test, with
// a folder of the user's files.
struct Umfeld : qebtest::Umfeld {
  Umfeld() : qebtest::Umfeld(true) {}
};

// Answers the program's modal windows as they come, each with its step in
// turn; a step for a window of another kind waits. A step that opens a
// further window clicks later (Spaeter), so that the next step answers it.
class Bediener {
 public:
  Bediener() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // A step that waits for its window lets events run: the timer must
      // not start it again meanwhile.
      if (laeuft_) return;
      QWidget* m = QApplication::activeModalWidget();
      if (!m || schritte_.empty() || !m->isVisible()) return;
      laeuft_ = true;
      const bool fertig = schritte_.front()(m);
      laeuft_ = false;
      if (fertig) schritte_.pop_front();
    });
    timer_.start(30);
  }
  template <class T>
  void Dann(std::function<void(T*)> schritt) {
    schritte_.push_back([schritt](QWidget* w) {
      T* t = qobject_cast<T*>(w);
      if (!t) return false;
      schritt(t);
      return true;
    });
  }
  // Waits until every step ran and the last window is gone.
  bool Fertig(int ms = 20000) {
    return QTest::qWaitFor([this] { return schritte_.empty() && !QApplication::activeModalWidget(); }, ms);
  }

 private:
  QTimer timer_;
  std::deque<std::function<bool(QWidget*)>> schritte_;
  bool laeuft_ = false;
};

struct Programm {
  CQebProgramm programm;
  explicit Programm(Umfeld& u, const std::string& befehlszeile) {
    programm.ProfilDatei = (u.ordner / "QEB_tarvelin.INI").string();
    programm.InitInstance(befehlszeile);
  }
  ~Programm() { programm.ExitInstance(); }
  CQEBDoc& Doc() { return programm.Dokument(); }
  CMainFrame& Rahmen() { return *programm.Rahmen(); }
  // The menu entry of a command, as the user picks it.
  void Menue(int id, const QString& text) {
    for (QAction* m : Rahmen().menuBar()->actions())
      if (m->menu())
        for (QAction* a : m->menu()->actions())
          if (a->data().toInt() == id) {
            EXPECT_EQ(a->text(), text);
            ASSERT_TRUE(a->isEnabled()) << text.toStdString();
            a->trigger();
            return;
          }
    ADD_FAILURE() << "kein Menüpunkt " << id;
  }
  std::vector<std::pair<std::string, Menge>> Inhalt() {
    std::vector<std::pair<std::string, Menge>> v;
    for (const auto& a : Doc().Abschnitte) {
      Menge m;
      for (const auto& z : a->ArtikelListe)
        if (z->Anzahl.Wert != 0.0) m[z->ArtNr.Text] += z->Anzahl.Wert;
      if (!m.empty()) v.emplace_back(a->Bezeich.Text, m);
    }
    return v;
  }
};

void WaehleDatei(QFileDialog* d, const std::string& datei) {
  EXPECT_EQ(d->objectName(), QStringLiteral("DateiOeffnen"));
  // Typed into the name field as a user does. A row chosen in the list
  // would win over the field, and the list is filled by a background
  // thread: a selection made there races with it, and the dialog then now
  // and again finds the file missing and opens a warning no step answers.
  if (auto* liste = d->findChild<QAbstractItemView*>(QStringLiteral("listView")))
    liste->selectionModel()->clearSelection();
  auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  name->setText(QString::fromStdString(datei));
  static_cast<QDialog*>(d)->accept();
}

QStringList Seiten(CKWXPropSheet* s) {
  QStringList l;
  for (int i = 0; i < s->Tabs()->count(); ++i) l << s->Tabs()->tabText(i);
  return l;
}

// The page with that title in front, as a click on its tab does.
QWidget* Seite(CKWXPropSheet* s, const QString& titel) {
  for (int i = 0; i < s->Tabs()->count(); ++i)
    if (s->Tabs()->tabText(i) == titel) {
      s->Tabs()->setCurrentIndex(i);
      QApplication::processEvents();
      return s->Tabs()->widget(i);
    }
  ADD_FAILURE() << "keine Seite " << titel.toStdString();
  return s;
}

void Klick(QWidget* w, int id) {
  auto* b = Id<QAbstractButton>(w, id);
  if (b) b->click();
}
// The click after the step, when it opens a window of its own.
void Spaeter(QWidget* w, int id) {
  if (auto* b = Id<QAbstractButton>(w, id)) QTimer::singleShot(0, b, &QAbstractButton::click);
}

void Tippe(QWidget* w, int id, const char* text) {
  auto* e = Id<QLineEdit>(w, id);
  if (!e) return;
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, QString::fromUtf8(text));
}

void Waehle(QWidget* w, int id, const QString& text) {
  auto* c = Id<QComboBox>(w, id);
  if (!c) return;
  const int i = c->findText(text);
  ASSERT_GE(i, 0) << id << " " << text.toStdString();
  c->setCurrentIndex(i);
  emit c->activated(i);
}

QStringList Eintraege(QWidget* w, int id) {
  QStringList l;
  if (auto* c = Id<QComboBox>(w, id))
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
  return l;
}

// ------------------------------------------------------- the option sheet

// Every tab of the sheet readable without scrolling the tab row.
void PruefeReiter(CKWXPropSheet* s) {
  EXPECT_LE(s->Tabs()->tabBar()->sizeHint().width(), s->Tabs()->width()) << Seiten(s).join(", ").toStdString();
}

// The example plant of one gas boiler: chimney of system 3 (double-wall,
// DN 80, stretched 9.5 m, build-up "AL", a 45° branch), connecting piece
// of system 2 (DN 80, 1 m, one 90° bend). Its pages: the inspection
// opening, assembly, wall distance, roof passage (no fuel page: a plant of
// system 3 without solid fuel).
//   Wall assembly, wall distance 200 mm, roof pitch 16° to 25°:
//   the floor: wall console XK-0475 (DN 80: 200 mm above the 157 of size
//   325, within the 307 of size 475), the support's floor element UF2
//   (250), inspection UI (AL) 445, base plate UF3; the top UP 205 with the
//   roof passage up to 25°, UD2-200 (DN 80), and its rain collar UC-130
//   (outer 80 + 50). Pipe run as on the floor: 9500 - (445 + 250 + 445 + 205) = 8155;
//   8155/995 = 8.2 -> 8 UR1 (rest 195); 195/445 none; 195/205 -> 1 UR3.
//   Brackets floor(2 + (9500 - 4000)/4000) = 3 UW-130, each on a wall
//   spacer for 200 mm (DN 80..200: 101..250 mm) XW-L1.
//   On a telescopic support: UT-08 with UF2-08, no console, no spacer
//   (wall distance 50), no roof passage.
const Menge kWandmontage = {{"UA45-08", 1}, {"UC-130", 1}, {"UD2-200", 1}, {"UF2-08", 1}, {"UF3-08", 1},
                            {"UI-08", 1},   {"UP-08", 1},  {"UR1-08", 8},  {"UR3-08", 1}, {"UW-130", 3},
                            {"XK-0475", 1}, {"XW-L1", 3}};
const Menge kTeleskop = {{"UA45-08", 1}, {"UF2-08", 1}, {"UF3-08", 1}, {"UI-08", 1},  {"UP-08", 1},
                         {"UR1-08", 8},  {"UR3-08", 1}, {"UT-08", 1},  {"UW-130", 3}};
const Menge kVerbindung = {{"DB090-08", 1}, {"DR01-08", 1}};

TEST(Optionenblatt, ImportDerUebergabeUndAusDemMenue) {
  Umfeld u;
  Bediener b;
  QStringList seiten;
  QWidget* eltern = nullptr;
  b.Dann<QFileDialog>([&](QFileDialog* d) { WaehleDatei(d, Fixture("einfamilienhaus.kwq")); });
  b.Dann<CKWXPropSheet>([&](CKWXPropSheet* s) {
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Optionen"));
    eltern = s->parentWidget();
    seiten = Seiten(s);
    PruefeReiter(s);
    Bild(s, "optionen_import");
    Klick(Seite(s, QStringLiteral("Montage")), 1120);  // "Wandmontage"
    Bild(s, "optionen_montage");
    Tippe(Seite(s, QStringLiteral("Wandabstand")), 1015, "200");
    Klick(Seite(s, QStringLiteral("Dachdurchführung")), 1010);  // "16° bis 25°"
    Bild(s, "optionen_dach");
    Klick(s, kwxui::IDOK);
  });
  // "AUTO": the start fetches the plant (32777) as the hand-over from the
  // calculation program does; none runs here, so the plant file is chosen.
  Programm p(u, "AUTO");
  ASSERT_TRUE(b.Fertig());
  EXPECT_EQ(eltern, p.programm.Rahmen());  // over the main window
  EXPECT_EQ(seiten, (QStringList{"Zweite Prüföffnung", "Montage", "Wandabstand", "Dachdurchführung"}));
  auto inhalt = p.Inhalt();
  ASSERT_EQ(inhalt.size(), 2u);
  EXPECT_EQ(inhalt[0].first, "Schornsteinabschnitt 1");
  EXPECT_EQ(inhalt[0].second, kWandmontage);
  EXPECT_EQ(inhalt[1].first, "Verbindungsstück 1.1");
  EXPECT_EQ(inhalt[1].second, kVerbindung);
  EXPECT_EQ(p.Doc().Berechnungsmarke, 1);
  QApplication::processEvents();
  Bild(p.programm.Rahmen(), "nach_import");

  // "Bearbeiten > Daten von Querschnittsberechnung" into the changed
  // quotation: the save question (No), the file, the sheet.
  u.meldungen.scriptAnswer(kwx::Answer::No);
  b.Dann<QFileDialog>([&](QFileDialog* d) { WaehleDatei(d, Fixture("einfamilienhaus.kwq")); });
  b.Dann<CKWXPropSheet>([&](CKWXPropSheet* s) {
    seiten = Seiten(s);
    Klick(Seite(s, QStringLiteral("Montage")), 1003);  // "auf Teleskopstütze"
    Klick(s, kwxui::IDOK);
  });
  p.Menue(32777, QStringLiteral("Daten von &Querschnittsberechnung"));
  ASSERT_TRUE(b.Fertig());
  EXPECT_EQ(seiten.size(), 4);
  inhalt = p.Inhalt();
  ASSERT_EQ(inhalt.size(), 2u);
  EXPECT_EQ(inhalt[0].second, kTeleskop);
  EXPECT_EQ(inhalt[1].second, kVerbindung);

  // The sheet cancelled: nothing is converted, the new quotation the
  // command began stays empty.
  u.meldungen.scriptAnswer(kwx::Answer::No);
  b.Dann<QFileDialog>([&](QFileDialog* d) { WaehleDatei(d, Fixture("mehrfamilienhaus.kwq")); });
  b.Dann<CKWXPropSheet>([&](CKWXPropSheet* s) { s->reject(); });
  p.Menue(32777, QStringLiteral("Daten von &Querschnittsberechnung"));
  ASSERT_TRUE(b.Fertig());
  EXPECT_TRUE(p.Inhalt().empty());
}

// Every choice of the roof-passage page quotes the passage whose catalogue
// text names the pitch chosen: a flat roof and "3° bis 15°" the one up to
// 15°, each further range the one up to its upper pitch; "keine" none. The
// first sheet also refuses a wall distance of 20 mm with the page's range
// message, which names its unit once.
TEST(Optionenblatt, DachdurchfuehrungFuerDieGewaehlteNeigung) {
  Umfeld u;
  Bediener b;
  const struct {
    int id;
    const char* wahl;
    const char* artikel;  // text of the quoted passage; none for "keine"
  } faelle[] = {{1011, "keine", nullptr},
                {1008, "0°", "Dachdurchführung bis 15°"},
                {1009, "3° bis 15°", "Dachdurchführung bis 15°"},
                {1010, "16° bis 25°", "Dachdurchführung bis 25°"},
                {1012, "26° bis 35°", "Dachdurchführung bis 35°"},
                {1013, "36° bis 45°", "Dachdurchführung bis 45°"}};
  std::string bereich;
  auto waehle = [&](std::size_t i) {
    b.Dann<QFileDialog>([&](QFileDialog* d) { WaehleDatei(d, Fixture("einfamilienhaus.kwq")); });
    b.Dann<CKWXPropSheet>([&, i](CKWXPropSheet* s) {
      if (i == 0) {
        Tippe(Seite(s, QStringLiteral("Wandabstand")), 1015, "20");
        Klick(s, kwxui::IDOK);  // refused: the sheet stays
        if (!u.meldungen.requests().empty()) bereich = u.meldungen.requests().back().text;
        Tippe(Seite(s, QStringLiteral("Wandabstand")), 1015, "50");
      }
      QWidget* seite = Seite(s, QStringLiteral("Dachdurchführung"));
      if (auto* knopf = Id<QAbstractButton>(seite, faelle[i].id)) {
        EXPECT_EQ(knopf->text(), QString::fromUtf8(faelle[i].wahl));
      }
      Klick(seite, faelle[i].id);
      Klick(s, kwxui::IDOK);
    });
  };
  // The passages of the quotation, by their catalogue texts.
  auto durchfuehrungen = [](Programm& p) {
    std::vector<std::string> texte;
    for (const auto& a : p.Doc().Abschnitte)
      for (const auto& z : a->ArtikelListe)
        if (z->ArtNr.Text.rfind("UD", 0) == 0 && z->Anzahl.Wert != 0.0) texte.push_back(z->Bezeich1.Text);
    return texte;
  };
  waehle(0);
  Programm p(u, "AUTO");
  ASSERT_TRUE(b.Fertig());
  EXPECT_EQ(bereich, "Abstand von 50 bis 600 mm");
  for (std::size_t i = 0; i < std::size(faelle); ++i) {
    SCOPED_TRACE(faelle[i].wahl);
    if (i > 0) {
      u.meldungen.scriptAnswer(kwx::Answer::No);  // the quotation before is not saved
      waehle(i);
      p.Menue(32777, QStringLiteral("Daten von &Querschnittsberechnung"));
      ASSERT_TRUE(b.Fertig());
    }
    const auto soll = faelle[i].artikel ? std::vector<std::string>{faelle[i].artikel} : std::vector<std::string>{};
    EXPECT_EQ(durchfuehrungen(p), soll);
  }
}

// ------------------------------------------------- chimney from a template

TEST(Schornsteinvorlage, VorlagenText) {
  EXPECT_EQ(SchornsteinVorlage(3, 130, 1.5, 1, 160, 12),
            "<SCHORNTEMPLATE><VERBIND  SYSTEM=3 DURCHM=130 LAENGE=1.500000><SCHORN SYSTEM=1 DURCHM=160 "
            "LAENGE=12.000000></SCHORNTEMPLATE>");
  CTarvelinPlugin ohne;
  CErstellen dlg(nullptr, ohne);
  EXPECT_EQ(dlg.VorlagenText(),
            "<SCHORNTEMPLATE><VERBIND  SYSTEM=-1 DURCHM=0 LAENGE=0.000000><SCHORN SYSTEM=-1 DURCHM=0 "
            "LAENGE=0.000000></SCHORNTEMPLATE>");  // nothing chosen
}

// A separator entry ("@") reached with the arrow keys is passed over in
// the direction of the movement.
TEST(Schornsteinvorlage, TrennerWerdenUebersprungen) {
  std::vector<CSystem> systeme(3);
  const char* namen[][2] = {{"Tarvelin", "Erstes"}, {"@", "-----"}, {"Tarvelin", "Zweites"}};
  for (int i = 0; i < 3; ++i) {
    systeme[i].SysNr = i + 1;
    systeme[i].Hersteller = namen[i][0];
    systeme[i].Name = namen[i][1];
    systeme[i].Durchmesser = "150|200";
  }
  CTarvelinPlugin ohne;
  CErstellen dlg(nullptr, ohne);
  dlg.Systeme = &systeme;
  dlg.show();
  QApplication::processEvents();
  auto* box = Id<QComboBox>(&dlg, CErstellen::IDC_SCHORN_SYSTEM);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->currentIndex(), -1);  // nothing chosen at the start
  EXPECT_EQ(Eintraege(&dlg, CErstellen::IDC_SCHORN_DURCHM), (QStringList{"150", "200"}));
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(dlg.SchornSystem.Text, "Tarvelin Erstes");
  EXPECT_EQ(dlg.SchornSysNr, 1);
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(box->currentIndex(), 2);
  EXPECT_EQ(dlg.SchornSystem.Text, "Tarvelin Zweites");
  EXPECT_EQ(dlg.SchornSysNr, 3);
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(dlg.SchornSysNr, 1);
}

// The command in the program: the save question first (Cancel keeps the
// quotation), then the dialog over the new quotation, the height limit of
// system 1, the cancelled and the confirmed option sheet.
//   Connecting piece VOLDIRAN (system 1) DN 180, 1 m; chimney VOLDIRAN DN
//   180, 6.5 m, the sheet's values as they stand:
//   Chimney: branch VA90 330, floor VF 250, inspection VI 330, top VP 150:
//   6500 - 1060 = 5440; 5440/666 = 8.2 -> 8 VR1 (rest 112); 112/331 = 0.34
//   none; 112/166 = 0.67 -> 1 VR3. Brackets floor(1 + 4500/4000) = 2 VW;
//   silicone 6.5 × 75 / 310 = 1.57 -> 2 XL-1.
//   Connector: 1000/666 = 1.5 -> 2 VR1; same system and diameter: no
//   transition, no reducer.
TEST(Schornsteinvorlage, ImProgramm) {
  Umfeld u;
  Bediener b;
  b.Dann<QDialog>([](QDialog* d) { d->reject(); });  // the start question
  Programm p(u, "");
  ASSERT_TRUE(b.Fertig());
  CQEBDoc& doc = p.Doc();
  ASSERT_FALSE(doc.Abschnitte.empty());
  doc.Abschnitte.front()->Bezeich.Text = "Eigene Arbeit";
  doc.SetModifiedFlag(true);
  u.meldungen.scriptAnswer(kwx::Answer::Cancel);
  p.Menue(32787, QStringLiteral("Schornstein &erstellen..."));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(doc.Abschnitte.front()->Bezeich.Text, "Eigene Arbeit");
  EXPECT_TRUE(doc.IsModified());
  EXPECT_FALSE(QebUmgebung().VorlageAktiv);

  // A system the catalogue does not know (its diameters come from SYSTEMS).
  CSystem fremd;
  fremd.SysNr = 99;
  fremd.Hersteller = "Fremd";
  fremd.Name = "Anderes";
  fremd.Durchmesser = "100|200";
  doc.SystemListe.push_back(fremd);
  auto* ansicht = qobject_cast<CQEBView*>(p.Rahmen().Ansicht());
  ASSERT_NE(ansicht, nullptr);
  ansicht->UebersichtUmschalten();  // the overview on: off during the dialog, on again after it
  ASSERT_TRUE(ansicht->Uebersicht());
  const QString voldiran = QStringLiteral("Tarvelin VOLDIRAN Edelstahl doppelwandig, Dämmung 50 mm");
  auto hoehe = [] { return zv::text::loadString(IDS_ERSTELLEN_AUFBAUHOEHE); };
  QStringList seiten;
  int meldungen = 0;
  b.Dann<CErstellen>([&](CErstellen* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Schornstein erstellen"));
    EXPECT_EQ(d->parentWidget(), p.programm.Rahmen());
    meldungen = int(u.meldungen.requests().size());  // the save questions so far
    EXPECT_FALSE(ansicht->Uebersicht());
    EXPECT_FALSE(ansicht->Seite()->isVisible());  // the sections page hidden meanwhile
    EXPECT_EQ(ansicht->HilfeId, CErstellen::HILFE_ID);
    EXPECT_TRUE(QebUmgebung().VorlageAktiv);
    // System 4 serves for chimneys only.
    EXPECT_EQ(Eintraege(d, CErstellen::IDC_VERB_SYSTEM).size(), 4);
    EXPECT_EQ(Eintraege(d, CErstellen::IDC_SCHORN_SYSTEM).size(), 5);
    EXPECT_EQ(Id<QComboBox>(d, CErstellen::IDC_SCHORN_SYSTEM)->currentIndex(), -1);
    EXPECT_EQ(Id<QLabel>(d, CErstellen::IDC_SCHORN_EINHEIT)->text(), QStringLiteral("m"));
    Bild(d, "vorlage_leer");
    Waehle(d, CErstellen::IDC_SCHORN_SYSTEM, QStringLiteral("Fremd Anderes"));
    EXPECT_TRUE(Eintraege(d, CErstellen::IDC_SCHORN_DURCHM).isEmpty());
    EXPECT_EQ(d->SchornSysNr, 99);
    Waehle(d, CErstellen::IDC_SCHORN_SYSTEM, voldiran);
    EXPECT_EQ(d->SchornSysNr, 1);
    EXPECT_EQ(Eintraege(d, CErstellen::IDC_SCHORN_DURCHM).front(), QStringLiteral("140"));
    Waehle(d, CErstellen::IDC_SCHORN_DURCHM, QStringLiteral("250"));
    Tippe(d, CErstellen::IDC_SCHORN_LAENGE, "19.5");
    Waehle(d, CErstellen::IDC_VERB_SYSTEM, voldiran);
    Waehle(d, CErstellen::IDC_VERB_DURCHM, QStringLiteral("180"));
    Tippe(d, CErstellen::IDC_VERB_LAENGE, "1");
    Bild(d, "vorlage_ausgefuellt");
    Spaeter(d, kwxui::IDOK);
  });
  // DN 250 above 19.1 m, then any diameter above 20 m: refused, the
  // dialog stays with its values; DN 200 at 19.5 m goes on to the sheet.
  b.Dann<CErstellen>([&](CErstellen* d) {
    ASSERT_EQ(u.meldungen.requests().size(), std::size_t(meldungen + 1));
    EXPECT_EQ(u.meldungen.requests().back().text, hoehe());
    EXPECT_DOUBLE_EQ(d->SchornLaenge.Wert, 19.5);
    ++meldungen;
    Waehle(d, CErstellen::IDC_SCHORN_DURCHM, QStringLiteral("200"));
    Tippe(d, CErstellen::IDC_SCHORN_LAENGE, "20.5");
    Spaeter(d, kwxui::IDOK);
  });
  b.Dann<CErstellen>([&](CErstellen* d) {
    ASSERT_EQ(u.meldungen.requests().size(), std::size_t(meldungen + 1));
    EXPECT_EQ(u.meldungen.requests().back().text, hoehe());
    ++meldungen;
    Tippe(d, CErstellen::IDC_SCHORN_LAENGE, "19.5");
    Spaeter(d, kwxui::IDOK);
  });
  b.Dann<CKWXPropSheet>([&](CKWXPropSheet* s) { s->reject(); });  // cancelled: the dialog stays
  b.Dann<CErstellen>([&](CErstellen* d) {
    EXPECT_EQ(u.meldungen.requests().size(), std::size_t(meldungen));
    EXPECT_TRUE(p.Inhalt().empty());  // nothing built
    Waehle(d, CErstellen::IDC_SCHORN_DURCHM, QStringLiteral("180"));
    Tippe(d, CErstellen::IDC_SCHORN_LAENGE, "6.5");
    Spaeter(d, kwxui::IDOK);
  });
  b.Dann<CKWXPropSheet>([&](CKWXPropSheet* s) {
    seiten = Seiten(s);
    PruefeReiter(s);
    Bild(s, "vorlage_optionen");
    Klick(s, kwxui::IDOK);
  });
  u.meldungen.scriptAnswer(kwx::Answer::No);  // the save question of the changed quotation
  p.Menue(32787, QStringLiteral("Schornstein &erstellen..."));
  ASSERT_TRUE(b.Fertig());
  EXPECT_EQ(seiten, (QStringList{"Zweite Prüföffnung", "Brennstoffart", "Montage", "Wandabstand",
                                 "Dachdurchführung"}));
  const auto inhalt = p.Inhalt();
  const std::vector<std::pair<std::string, Menge>> soll = {
      {"Schornsteinabschnitt1",
       {{"VA90-18", 1}, {"VF-18", 1}, {"VI-18", 1}, {"VP-18", 1}, {"VR1-18", 8}, {"VR3-18", 1}, {"VW-18", 2},
        {"XL-1", 2}}},
      {"Verbindungsstück", {{"VR1-18", 2}}}};
  EXPECT_EQ(inhalt, soll);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_FALSE(QebUmgebung().VorlageAktiv);
  EXPECT_EQ(doc.Projekt.Text(CQebProjekt::NUMMER), "2026 007 ");
  EXPECT_EQ(doc.GetPathName(), (u.ordner / "daten" / "2026 007 .QEB").string());
  EXPECT_TRUE(ansicht->Uebersicht());
  EXPECT_TRUE(ansicht->Seite()->isVisible());
  EXPECT_EQ(ansicht->HilfeId, CQEBView::HILFE_ID);
  QApplication::processEvents();
  Bild(p.programm.Rahmen(), "vorlage_angebot");
}

}  // namespace

int main(int argc, char** argv) {
  kwxui::test::BildschirmEinrichten();  // offscreen, one screen of 1280×1024
  kwxui::test::EigeneLaufzeit("qeb_vorlage_rt");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
