// VarnKunde as its main builds it (StarteVarnKunde: the start sequence and
// the real registrations of the dialogs), driven through its main window:
// the overview button and Return in the overview, Page Up and Page Down on
// the form, the pool's "Hinzufügen".
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <functional>

#include "customers/programm/auswahl/fenster/auswahl_fenster.h"
#include "customers/programm/auswahl/fenster/registrierung.h"
#include "customers/programm/auswahl/tests/umgebung.h"
#include "customers/programm/auswahl/uebersicht.h"
#include "customers/programm/fenster/rahmen.h"
#include "customers/programm/fenster/seiten.h"
#include "quote/document/katalog_tabellen.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/projects/prj_tabellen.h"
#include "kwxlib/dde/ddesrv.h"
#include "kwxlib/ui/auswahldialoge.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/hilfe.h"
#include "kwxlib/ui/testbasis/befehle.h"
#include "kwxlib/ui/testbasis/benutzer.h"
#include "platform/system/files.h"
#include "platform/system/process.h"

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
    auto* liste = Id<QTreeView>(d, 1250)->model();
    for (int i = 0; i < liste->rowCount(); ++i) liste->setData(liste->index(i, 0), Qt::Checked, Qt::CheckStateRole);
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

// "&Löschen" of the overview asks first, naming how many customers carry
// the mark: "Nein" deletes nothing and leaves the marks, "Ja" deletes them.
TEST_F(Programm, UebersichtLoeschenFragtErst) {
  u->Standard();
  Starte();
  auto lebend = [this] {
    auto& a = u->Db().Adressen()->Tabelle();
    long n = 0;
    for (long r = 1; r <= a.recordCount(); ++r) n += a.go(r) && !a.deleted();
    return n;
  };
  std::vector<std::string> fragen;
  long nachNein = -1;
  int markenNachNein = -1;
  ImDialog([&](QWidget* d) {
    auto* liste = Id<QTreeView>(d, 1250)->model();
    auto* loeschen = Id<QPushButton>(d, 1021);
    liste->setData(liste->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    liste->setData(liste->index(2, 0), Qt::Checked, Qt::CheckStateRole);
    u->meldungen.scriptAnswer(kwx::Answer::No);
    loeschen->click();
    nachNein = lebend();
    markenNachNein = 0;
    for (int i = 0; i < liste->rowCount(); ++i)
      markenNachNein += liste->index(i, 0).data(Qt::CheckStateRole) == Qt::Checked;
    u->meldungen.scriptAnswer(kwx::Answer::Yes);
    loeschen->click();
    for (const auto& r : u->meldungen.requests())
      if (r.text.find("gelöscht") != std::string::npos) fragen.push_back(r.text);
    d->close();
  });
  Id<QPushButton>(Form(), 1026)->click();
  EXPECT_EQ(nachNein, 5);
  EXPECT_EQ(markenNachNein, 2);
  const std::string frage =
      "Sollen die 2 mit Löschmarke versehenen Kunden gelöscht werden?\n\nIhre Ansprechpartner, Kontakte und "
      "Rabatte werden mit gelöscht.";
  EXPECT_EQ(fragen, (std::vector<std::string>{frage, frage}));
  EXPECT_EQ(lebend(), 3);
}

// Page Down and Page Up step through the customers as ">>>" and "<<<" do,
// from any field of the form.
// A number typed and the menu bar taken with Alt asks nothing while the
// menu has the keyboard (the question ran inside the menu bar's key
// handling, and answering it crashed the program); leaving the field for
// the next one asks, as the entry is still unchecked.
TEST_F(Programm, NummerWirdNichtBeimMenueGeprueft) {
  u->Standard();
  Starte();
  auto* nummer = Id<QLineEdit>(Form(), 1043);
  nummer->setFocus(Qt::OtherFocusReason);
  nummer->setText("4711");
  nummer->setModified(true);
  auto gefragt = [this] {
    int n = 0;
    for (const std::string& t : u->Meldungen()) n += t.find("'4711' nicht vorhanden") != std::string::npos;
    return n;
  };
  for (auto grund : {Qt::MenuBarFocusReason, Qt::PopupFocusReason}) {
    QFocusEvent weg(QEvent::FocusOut, grund);
    QApplication::sendEvent(nummer, &weg);
    QFocusEvent zurueck(QEvent::FocusIn, grund);
    QApplication::sendEvent(nummer, &zurueck);
  }
  EXPECT_EQ(gefragt(), 0);
  EXPECT_TRUE(nummer->isModified());
  u->meldungen.scriptAnswer(kwx::Answer::No);
  QFocusEvent weiter(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(nummer, &weiter);
  EXPECT_EQ(gefragt(), 1);
}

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

// "Letzter Datensatz erreicht!" in the program's own message box, closed
// with Return: Page Up then steps back at once, with no click into a field
// first.
TEST_F(Programm, BildAufNachLetztemDatensatz) {
  u->Standard();
  auto& rahmen = Starte();
  rahmen.show();
  rahmen.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&rahmen));
  kwxui::QtMeldungen echt;
  kwx::setMessages(&echt);
  auto* name = Id<QLineEdit>(Form(), 1004);
  name->setFocus();
  for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  ASSERT_EQ(Nummer(), "42");
  QString box;
  ImDialog([&box](QWidget* d) {
    if (auto* m = qobject_cast<QMessageBox*>(d)) box = m->text();
    QTest::keyClick(d, Qt::Key_Return);
  });
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  EXPECT_EQ(box, "Letzter Datensatz erreicht!");
  EXPECT_EQ(Nummer(), "42");
  QTest::qWait(50);
  // The key goes where the keyboard is: the focus of the active window.
  QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
  ASSERT_NE(ziel, nullptr);
  QTest::keyClick(ziel, Qt::Key_PageUp);
  EXPECT_EQ(Nummer(), "23");
  kwx::setMessages(&u->meldungen);
}

// A customer stored without a salutation is shown without one (not with
// the list's first entry) and keeps none when saved; one with "Frau" shows
// it; a new customer gets "Firma".
TEST_F(Programm, LeereAnredeBleibtLeer) {
  u->Standard();
  // The stored salutation of a customer, set before when `neu` is given.
  auto anrede = [this](const std::string& nr, const char* neu = nullptr) {
    auto& a = u->Db().Adressen()->Tabelle();
    for (long r = 1; r <= a.recordCount(); ++r)
      if (a.go(r) && a.fieldOrThrow("KUNDENNR").text() == Umgebung::K10(nr)) {
        if (neu) {
          a.fieldOrThrow("ANREDE").setText(neu);
          a.flush();
        }
        std::string t = a.fieldOrThrow("ANREDE").text();
        return t.substr(0, t.find_last_not_of(' ') + 1);
      }
    return std::string("(kein Kunde)");
  };
  anrede("5", "Frau");
  Starte();
  auto* liste = Id<QComboBox>(Form(), 1023);
  ASSERT_EQ(Nummer(), "1");
  EXPECT_EQ(liste->currentText(), "");
  auto* name = Id<QLineEdit>(Form(), 1004);
  name->setFocus();
  QTest::keyClick(name, Qt::Key_PageDown);
  ASSERT_EQ(Nummer(), "5");
  EXPECT_EQ(liste->currentText(), "Frau");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  ASSERT_EQ(Nummer(), "17");
  EXPECT_EQ(liste->currentText(), "");
  // Saved with a change of its name: still no salutation.
  auto* name2 = Id<QLineEdit>(Form(), 1005);
  name2->setFocus();
  QTest::keyClicks(name2, "Kamine");
  Id<QPushButton>(Form(), 1020)->click();
  prog->ExitInstance();
  prog.reset();
  u->db.reset();
  EXPECT_EQ(anrede("17"), "");
  EXPECT_EQ(anrede("5"), "Frau");
  u->db.reset();
  Starte();
  Id<QPushButton>(Form(), 1024)->click();  // "&Neu"
  EXPECT_EQ(Id<QComboBox>(Form(), 1023)->currentText(), "Firma");
}

// The text of a PDF the program printed.
std::string PdfText(const std::string& pdf) {
  const std::string txt = pdf + ".txt";
  const auto r = zv::sys::runProgram("pdftotext", {"-layout", "-enc", "UTF-8", pdf, txt}, true);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  return zv::sys::readFile(txt).value_or("");
}

// "Seitenrand..." with the widest margin it takes (2,0 cm left and top),
// then "Drucken ..." into a PDF: the customer list and the form of the
// customer shown move right and down and narrow with it, so the titles at
// the right edge and every column are on the paper.
TEST_F(Programm, DruckMitBreitestemRandZeigtJedeSpalte) {
  u->Standard();
  u->NeuesProjekt("1", "P-100", 1000, 1234.5, 1200, 0, "20260304", "Kamin Süd");
  // The shipped forms as the user's own copies, which the margin changes.
  for (auto [schluessel, f] : {std::pair{"Formular1", "kundenliste.LST"}, {"Formular2", "kundenblatt.LST"}}) {
    std::filesystem::copy_file(std::string(ZV_FORMS) + "/" + f, u->dir + "/" + f);
    zv::profile::IniSchreibeString("LuL", schluessel, u->dir + "/" + f, u->profil);
  }
  // The desktop's opener of the written file does nothing here.
  std::filesystem::create_directories(u->dir + "/bin");
  std::ofstream(u->dir + "/bin/xdg-open") << "#!/bin/sh\nexit 0\n";
  std::filesystem::permissions(u->dir + "/bin/xdg-open", std::filesystem::perms::owner_all);
  struct Pfad {
    std::string alt = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    ~Pfad() { ::setenv("PATH", alt.c_str(), 1); }
  } pfad;
  ::setenv("PATH", (u->dir + "/bin:" + pfad.alt).c_str(), 1);
  auto& rahmen = Starte();
  rahmen.show();
  kwxui::test::Benutzer benutzer;
  benutzer.Bei("Seitenrand", [](QWidget* d) {
    for (int id : {1227, 1226}) {
      auto* e = Id<QLineEdit>(d, id);
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, "2,0");
    }
    Id<QPushButton>(d, kwxui::IDOK)->click();
  });
  rahmen.Aktion(32808)->trigger();
  ASSERT_EQ(benutzer.Offen(), "");
  for (const auto& [kriterium, pdf] : {std::pair{1125, u->dir + "/liste.pdf"}, {1138, u->dir + "/blatt.pdf"}}) {
    benutzer.Bei("Festlegung der zu druckenden Daten", [kriterium = kriterium](QWidget* d) {
                Id<QRadioButton>(d, kriterium)->click();
                Id<QPushButton>(d, 1127)->click();  // "&Weiter >>"
              })
        .Bei("VarnKUNDE", [pdf = pdf](QWidget* d) {
          auto* ziel = d->findChild<QComboBox*>();
          ziel->setCurrentIndex(ziel->findText("PDF-Datei"));
          d->findChild<QLineEdit*>()->setText(QString::fromStdString(pdf));
          d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
    rahmen.Aktion(57607)->trigger();
    ASSERT_EQ(benutzer.Offen(), "") << ::testing::PrintToString(u->Texte());
  }
  EXPECT_EQ(u->Texte(), std::vector<std::string>{});
  const std::string liste = PdfText(u->dir + "/liste.pdf");
  for (const char* t : {"Kundenliste", "Seite 1 von", "Müller Bau", "Hauptstr. 1", "80331", "München",
                        "Berliner O'Kamin", "Zürich Ofen"})
    EXPECT_NE(liste.find(t), std::string::npos) << t << "\n" << liste;
  const std::string blatt = PdfText(u->dir + "/blatt.pdf");
  for (const char* t : {"Kundenblatt", "Seite 1 von", "Müller Bau", "Hauptstr. 1", "info@mueller.example"})
    EXPECT_NE(blatt.find(t), std::string::npos) << t << "\n" << blatt;
}

#ifdef ZV_QEB_MIT_FRAGE
// "zu Angebote wechseln" while QEB runs but does not answer (busy, here
// stopped): no refusal is claimed and no second QEB started; the user is
// told that QEB may be waiting for an answer.
TEST_F(Programm, ZuAngebotWaehrendQebNichtAntwortet) {
  u->Standard();
  // The stand-in a start of QEB would run: it notes that it ran.
  const std::string gestartet = u->dir + "/gestartet";
  std::ofstream(u->dir + "/qeb-start") << "#!/bin/sh\ntouch '" << gestartet << "'\n";
  std::filesystem::permissions(u->dir + "/qeb-start", std::filesystem::perms::owner_all);
  zv::profile::IniSchreibeString("QEB", "Pfad", u->dir + "/", u->profil);
  zv::profile::IniSchreibeString("QEB", "Programm", "qeb-start", u->profil);
  const std::string log = u->dir + "/qeb.log";
  std::ofstream(u->dir + "/qeb-profil.ini") << "[Global]\r\n1stemal=0\r\n";
  QProcess qeb;
  QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
  umgebung.insert("HOME", QString::fromStdString(u->dir));
  qeb.setProcessEnvironment(umgebung);
  qeb.setProcessChannelMode(QProcess::ForwardedChannels);
  qeb.start(ZV_QEB_MIT_FRAGE, {QString::fromStdString(u->dir + "/qeb-profil.ini"), QString::fromStdString(u->ini),
                               QString::fromStdString(u->dir + "/dde"), QString::fromStdString(log), "1000", "Q-1"});
  ASSERT_TRUE(qeb.waitForStarted(10000));
  const bool bereit = kwxui::test::Warte(
      [&log] { return zv::sys::readFile(log).value_or("").find("bereit\n") != std::string::npos; }, 120);
  ::kill(static_cast<pid_t>(qeb.processId()), SIGSTOP);
  struct Ende {
    QProcess& p;
    ~Ende() {
      ::kill(static_cast<pid_t>(p.processId()), SIGCONT);
      p.kill();
      p.waitForFinished(5000);
      DDESetTimeout(4000);
    }
  } ende{qeb};
  ASSERT_TRUE(bereit) << zv::sys::readFile(log).value_or("");
  DDESetTimeout(500);
  auto& rahmen = Starte();
  u->meldungen.clear();
  rahmen.Aktion(35001)->trigger();
  std::vector<std::string> gesagt;
  for (const auto& r : u->meldungen.requests()) gesagt.push_back(r.text);
  EXPECT_EQ(gesagt, std::vector<std::string>{"QEB antwortet nicht; es wartet vielleicht auf eine Antwort.\n"
                                             "Der Kunde \"1\" wurde nicht übergeben. Versuchen Sie es danach "
                                             "noch einmal."});
  QTest::qWait(300);
  EXPECT_FALSE(std::filesystem::exists(gestartet));
}
#endif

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

// A new customer on a fresh trade database, as a user of the suite meets
// it: the discounts page lists the goods groups of the catalogue (the
// user's QEB copy of it, in the data folder), takes "10 %" for one of them
// and stores it with the customer, and a quotation of QEB for the customer
// gives its lines of that group the 10 %.
TEST_F(Programm, NeuerKundeBekommtRabattAufEineWarengruppeDesKatalogs) {
  const std::string katalog = u->dir + "/data/zorvane/katalog";
  std::filesystem::create_directories(katalog);
  for (const auto& e : std::filesystem::directory_iterator(ZV_KATALOG))
    std::filesystem::copy_file(e.path(), katalog + "/" + e.path().filename().string());
  auto& rahmen = Starte();
  auto* view = rahmen.View();
  Id<QPushButton>(view, 1024)->click();  // "&Neu"
  const std::string nr = Nummer().toStdString();
  // Name, street, postcode and place: what a customer must have to be saved.
  for (auto [id, text] : {std::pair{1004, "Neubau GmbH"}, {1006, "Ringstr. 4"}, {1007, "80331"}, {1008, "Muenchen"}}) {
    QWidget* w = kwxui::GetDlgItem(view, id);
    ASSERT_NE(w, nullptr) << id;
    if (auto* c = qobject_cast<QComboBox*>(w)) w = c->lineEdit();
    w->setFocus();
    QTest::keyClicks(w, text);
  }
  auto* reiter = view->findChild<QTabBar*>();
  ASSERT_NE(reiter, nullptr);
  for (int i = 0; i < reiter->count(); ++i)
    if (reiter->tabText(i).remove('&') == "Rabatte") reiter->setCurrentIndex(i);
  auto* seite = dynamic_cast<kunde::CDlgRabatteSicht*>(view->Seite());
  ASSERT_NE(seite, nullptr);
  EXPECT_EQ(Id<QLabel>(seite, 1071)->text(), "Rabatt");
  QTableWidget* g = seite->Gitter();
  std::vector<std::pair<QString, QString>> gruppen;
  for (int i = 0; i < g->rowCount(); ++i) gruppen.emplace_back(g->item(i, 0)->text(), g->item(i, 2)->text());
  EXPECT_EQ(gruppen, (std::vector<std::pair<QString, QString>>{{"R01", "VOLDIRAN Edelstahl"},
                                                               {"R02", "DOVEN_TRAS Edelstahl"},
                                                               {"R03", "UWT Edelstahl"},
                                                               {"R04", "MURVELAN"}}));
  g->setCurrentCell(2, 1);
  g->editItem(g->item(2, 1));
  QApplication::processEvents();
  auto* editor = g->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, "10 %");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  Id<QPushButton>(view, 1020)->click();  // "&Speichern"
  prog->ExitInstance();
  prog.reset();

  // QEB reads the discount as its start opens the table, and applies it to
  // the lines of the group's system (3, UWT) of the customer's quotation.
  CSetRabatt rabatte(u->root + "/RABATT");
  EXPECT_DOUBLE_EQ(rabatte.GetRabatt(nr, "R03"), 10.0);
  EXPECT_DOUBLE_EQ(rabatte.GetRabatt(nr, "R02"), 0.0);
  CDaBa kat;
  kat.SetOrdner(katalog);
  ASSERT_EQ(kat.Open(), 0);
  QebUmgebung().Katalog = &kat;
  QebUmgebung().Rabatte = &rabatte;
  {
    QebUmgebung().Profil.setString("Abschnitte", "Anzahl", "0");
    CQEBDoc doc;
    doc.OnNewDocument();
    doc.Projekt.Text(CQebProjekt::KUNDENNR) = nr;
    doc.Abschnitte.push_back(std::make_unique<CQebAbschnitt>());
    doc.Abschnitte.back()->SysNr.Wert = 3;  // as a section of the system is set up
    doc.Abschnitte.back()->Search(3, 150);
    ASSERT_FALSE(doc.Abschnitte.back()->ArtikelListe.empty());
    CQebArtikel& z = *doc.Abschnitte.back()->ArtikelListe.front();
    z.Anzahl.Wert = 1;
    doc.BerechneGesamt();
    EXPECT_DOUBLE_EQ(z.Rabatt.Wert, 10.0);
  }
  QebUmgebung() = CQebUmgebung{};
}

}  // namespace

namespace {

// Every enabled menu entry, tool-bar button and push button of the main
// window and its form does something a user sees; none is left without its
// handler by the start sequence main runs. Every window walked is readable
// at 1280×1024 (the layout check).
TEST_F(Programm, KeinToterBefehl) {
  u->Standard();
  // A match code of the field's full ten characters: the overview shows it whole.
  u->NeuerKunde({"99", "KUNDE00099", "Kunde mit langem Matchcode", "", "Weg 1", "50667", "Köln", "", "", "D", "HA", "",
                 ""});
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
  dialoge.LayoutPruefen = true;
  dialoge.Regeln = {
      {"Kundenübersicht: 1021", "no customer carries a deletion mark: nothing to delete"},
      {"Kundenübersicht: 1252", "no customer carries a deletion mark: no mark to remove"},
  };
  r.Dialoge = &dialoge;
  // F1 in each window shows its own help, which explains each of its fields.
  kwxui::SetzeHilfeOrdner(ZV_SOURCE_ROOT "/data/hilfe/VarnKunde");
  r.Hilfe = true;
  r.HilfeFelder = true;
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
