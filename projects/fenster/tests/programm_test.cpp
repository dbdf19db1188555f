// VarnPROJEKT as its start builds it, used as a user uses it: a search from
// the form, the result list, and from there "Bearbeiten" with QEB itself
// running and asking its user, the print with the widest page margin read
// back from the PDF, and "Mailen" without a mail program.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "kwxlib/dde/ddesrv.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/testbasis/benutzer.h"
#include "platform/profile/inifile.h"
#include "platform/report/form.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "projects/druck/ergebnismail.h"
#include "projects/druck/ergebnisprint.h"
#include "projects/fenster/anwendung.h"
#include "projects/fenster/hauptfenster.h"
#include "projects/fenster/suchformular.h"
#include "projects/fenster/tests/testapp.h"
#include "projects/model/prj_einstellungen.h"
#include "projects/model/recset.h"
#include "projects/model/suchdokument.h"
#include "projects/model/tests/handelsdb.h"

using namespace varnprj;
using kwxui::test::Benutzer;
using kwxui::test::Warte;

namespace {

template <class T = QWidget>
T* Id(QWidget* w, int id) {
  auto* c = qobject_cast<T*>(kwxui::GetDlgItem(w, id));
  EXPECT_NE(c, nullptr) << "control " << id;
  return c;
}

std::string Lies(const std::string& datei) { return zv::sys::readFile(datei).value_or(""); }

class Programm : public ::testing::Test {
 protected:
  void SetUp() override {
    SorgeFuerApp();
    const char* home = std::getenv("HOME");
    m_Home = home ? std::optional<std::string>(home) : std::nullopt;
    std::filesystem::create_directories(db.dir + "/home");
    ::setenv("HOME", (db.dir + "/home").c_str(), 1);
    // The desktop's helpers as on a desktop without a mail program: a file
    // the print wrote is not opened, a mail finds no program (exit 3).
    const std::string bin = db.dir + "/bin";
    std::filesystem::create_directories(bin);
    for (auto [name, code] : {std::pair{"xdg-open", 0}, {"xdg-email", 3}}) {
      std::ofstream(bin + "/" + name) << "#!/bin/sh\nexit " << code << "\n";
      std::filesystem::permissions(bin + "/" + name, std::filesystem::perms::owner_all);
    }
    const char* pfad = std::getenv("PATH");
    m_Pfad = pfad ? pfad : "/usr/bin:/bin";
    ::setenv("PATH", (bin + ":" + m_Pfad).c_str(), 1);
    // The business year is this year: QEB dates what it saves today.
    const std::string j = Jahr();
    zv::profile::writeProfileString(db.ini, "Datenbank", "Pfad", db.root + "/" + j);
    zv::profile::writeProfileString(db.ini, "Datenbank", "Jahr", j);
    zv::profile::writeProfileString(db.ini, "Datenbank", "Historie", std::to_string(std::stoi(j) - 1) + "," + j);
    db.Lege(std::stoi(j), {
                              {"P-1", "      1000", "Müller Heizungsbau", "Schulzentrum Nord", "Neubau", j + "0305",
                               "Euro", 0, 1234.5, 1100},
                              {"P-2", "      2500", "Özdemir", "Ölmühle Süd", "", j + "0412", "Euro", 1, 5000},
                              {"P-3", "      3000", "Kamin Klein", "Gartenhaus", "", j + "0601", "Euro", 0, 800},
                          });
    ProfilSchreibeInt("Global", "1stemal", 0);
    ProfilSchreibeInt("LUL", "Kopfdruck", 0);
    // The shipped list form beside the program.
    std::filesystem::copy_file(ZV_FORMS "/varnprj.lst", db.dir + "/varnprj.lst");
    DDESetSocketDir(db.dir + "/s");
    ASSERT_TRUE(InitInstance());
    kwx::setMessages(&db.meldungen);
    // The document lives as long as the process: the criteria of a test
    // before go, as with "Neu".
    App().Fenster->View()->NeueSuche();
  }
  void TearDown() override {
    if (qeb) {
      ::kill(static_cast<pid_t>(qeb->processId()), SIGCONT);
      qeb->kill();
      qeb->waitForFinished(5000);
    }
    ExitInstance();
    delete App().Fenster;
    App().Fenster = nullptr;
    RecSet().SchliesseDatenbank();
    DDESetSocketDir({});
    DDESetTimeout(4000);
    m_Home ? (void)::setenv("HOME", m_Home->c_str(), 1) : (void)::unsetenv("HOME");
    ::setenv("PATH", m_Pfad.c_str(), 1);
  }

  static std::string Jahr() { return std::to_string(QDate::currentDate().year()); }

  // The whole business year searched from the form: the result list opens.
  void Suche() {
    CVarnPROJEKTView* view = App().Fenster->View();
    for (auto [id, text] :
         {std::pair{1011, std::string("1")}, {1013, Jahr()}, {1014, std::string("12")}, {1015, Jahr()}}) {
      QLineEdit* e = Id<QLineEdit>(view, id);
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, QString::fromStdString(text));
    }
    QTest::mouseClick(Id<QPushButton>(view, 1010), Qt::LeftButton);
  }

  std::vector<std::string> Meldungen() const {
    std::vector<std::string> v;
    for (const auto& r : db.meldungen.requests()) v.push_back(r.text);
    return v;
  }

  // QEB itself, with a changed quotation, its user answering after
  // `bedenkzeit` ms; it saved Q-1 before (today); running once it wrote
  // "bereit".
  void StarteQeb(int bedenkzeit) {
    const std::string profil = db.dir + "/qeb-profil.ini";
    std::ofstream(profil) << "[Global]\r\n1stemal=0\r\n";
    qebLog = db.dir + "/qeb.log";
    qeb = std::make_unique<QProcess>();
    qeb->setProcessChannelMode(QProcess::ForwardedChannels);
    qeb->start(ZV_QEB_MIT_FRAGE,
               {QString::fromStdString(profil), QString::fromStdString(db.ini), QString::fromStdString(db.dir + "/s"),
                QString::fromStdString(qebLog), QString::number(bedenkzeit), "Q-1"});
    ASSERT_TRUE(qeb->waitForStarted(10000));
    ASSERT_TRUE(Warte([this] { return Lies(qebLog).find("bereit\n") != std::string::npos; }, 120)) << Lies(qebLog);
  }

  HandelsDb db;
  std::unique_ptr<QProcess> qeb;
  std::string qebLog;

 private:
  std::optional<std::string> m_Home;
  std::string m_Pfad;
};

// The numbers of the projects the result list shows.
std::vector<std::string> Treffer(QWidget* ergebnis) {
  std::vector<std::string> v;
  auto* liste = Id<QTableWidget>(ergebnis, 1000);
  for (int r = 0; r < liste->rowCount(); ++r) v.push_back(liste->item(r, 0)->text().toStdString());
  return v;
}

// The upper bound of the offer sum against the sum the list shows: a
// project whose offer price QEB left at 0 counts with its project price.
TEST_F(Programm, ObergrenzeDerSummeGiltFuerDieProjektsumme) {
  std::vector<std::string> treffer;
  Benutzer benutzer;
  benutzer.Bei("Suchergebnis", [&](QWidget* d) {
    treffer = Treffer(d);
    static_cast<QDialog*>(d)->reject();
  });
  QLineEdit* bis = Id<QLineEdit>(App().Fenster->View(), 1016);
  bis->setFocus();
  bis->selectAll();
  QTest::keyClicks(bis, "1000");
  Suche();
  EXPECT_EQ(benutzer.Offen(), "");
  // P-1: 1234,50 and 1100 (offer price); P-2: 5000 and 0; P-3: 800 and 0.
  EXPECT_EQ(treffer, std::vector<std::string>{"P-3"});
}

// "Drucken" with the widest page margin the dialog takes (2,0 cm left and
// top) into a PDF: the landscape list moves right and down and narrows with
// it, so the title at the right edge and every column, the last one too,
// are on the paper.
TEST_F(Programm, DruckMitBreitestemRandZeigtJedeSpalte) {
  const std::string pdf = db.dir + "/liste.pdf";
  const QString weiter = QString::fromUtf8("Was soll gedruckt werden ?");
  Benutzer benutzer;
  benutzer.Bei("Suchergebnis", [](QWidget* d) { QTest::mouseClick(Id<QPushButton>(d, 1027), Qt::LeftButton); })
      .Bei(weiter, [](QWidget* d) { QTest::mouseClick(Id<QPushButton>(d, 1205), Qt::LeftButton); })
      .Bei("Seitenrand",
           [](QWidget* d) {
             for (int id : {1227, 1226}) {
               QLineEdit* e = Id<QLineEdit>(d, id);
               e->setFocus();
               e->selectAll();
               QTest::keyClicks(e, "2,0");
             }
             QTest::mouseClick(Id<QPushButton>(d, 1), Qt::LeftButton);
           })
      .Bei(weiter, [](QWidget* d) { QTest::mouseClick(Id<QPushButton>(d, 1), Qt::LeftButton); })
      .Bei(QString::fromUtf8("Druckparameter auswählen"),
           [pdf](QWidget* d) {
             auto* ziel = d->findChild<QComboBox*>();
             ziel->setCurrentIndex(ziel->findText("PDF-Datei"));
             d->findChild<QLineEdit*>()->setText(QString::fromStdString(pdf));
             d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
           })
      .Bei("Suchergebnis", [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
  Suche();
  EXPECT_EQ(benutzer.Offen(), "");
  EXPECT_TRUE(Meldungen().empty()) << ::testing::PrintToString(Meldungen());
  const auto form = zv::report::loadForm(CErgebnisPrint::Formular());
  ASSERT_TRUE(form);
  EXPECT_DOUBLE_EQ(form->offsetX, 20.0);
  EXPECT_DOUBLE_EQ(form->offsetY, 20.0);
  const auto r = zv::sys::runProgram("pdftotext", {"-layout", "-enc", "UTF-8", pdf, pdf + ".txt"}, true);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  const std::string text = Lies(pdf + ".txt");
  // The page as a picture, to look at.
  std::filesystem::create_directories(ZV_SHOTS);
  zv::sys::runProgram("pdftoppm", {"-png", "-r", "60", "-singlefile", pdf, ZV_SHOTS "/projektstatistik_rand"}, true);
  for (const char* t : {"Projektstatistik",
                        "Projektnr.",
                        "Kundennr.",
                        "Kundenname1",
                        "Bauvorhaben",
                        "Projektpreis",
                        "Angeb.-Preis",
                        "Währ.",
                        "Status",
                        "letzte",
                        "Änderung",
                        "P-1",
                        "Müller Heizungsbau",
                        "Schulzentrum Nord Neubau",
                        "1100",
                        "erledigt",
                        "05.03.",
                        "12.04.",
                        "01.06.",
                        "Seite 1 von 1"})
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

// "Mailen" on a desktop without a mail program: the list goes into a
// message file in the home folder, and the user is told where it is.
TEST_F(Programm, MailenOhneMailprogrammSagtWoDieNachrichtIst) {
  Benutzer benutzer;
  benutzer.Bei("Suchergebnis", [](QWidget* d) { QTest::mouseClick(Id<QPushButton>(d, 1029), Qt::LeftButton); })
      .Bei(QString::fromUtf8("Was soll gedruckt werden ?"),
           [](QWidget* d) { QTest::mouseClick(Id<QPushButton>(d, 1), Qt::LeftButton); })
      .Bei("Suchergebnis", [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
  Suche();
  EXPECT_EQ(benutzer.Offen(), "");
  const std::string eml = db.dir + "/home/Nachricht.eml";
  EXPECT_EQ(Meldungen(), std::vector<std::string>{"Es ist kein Mailprogramm eingerichtet.\nDie Nachricht wurde in " +
                                                  eml + " geschrieben."});
  EXPECT_NE(Lies(eml).find(kAnhangName), std::string::npos);
}

#ifdef ZV_QEB_MIT_FRAGE
// "Bearbeiten" while QEB asks its user whether to save the changed
// quotation: QEB answers later than the message service waits, and that is
// no refusal. VarnPROJEKT says that QEB waits for an answer and starts no
// second QEB; QEB loads the project once its user answered. With the
// question answered, the next "Bearbeiten" goes through without a word.
TEST_F(Programm, BearbeitenWaehrendQebFragtIstKeineAblehnung) {
  DDESetTimeout(1500);
  StarteQeb(4000);
  std::vector<std::string> gesagt, danach{"(nicht erreicht)"};
  Benutzer benutzer;
  benutzer.Bei("Suchergebnis", [&](QWidget* d) {
    const std::vector<std::string> t = Treffer(d);
    Id<QTableWidget>(d, 1000)->selectRow(int(std::find(t.begin(), t.end(), "Q-1") - t.begin()));
    QTest::mouseClick(Id<QPushButton>(d, 1019), Qt::LeftButton);
    gesagt = Meldungen();
    // The user answers QEB's question; then edits again.
    if (Warte([this] { return Lies(qebLog).find("geladen Q-1") != std::string::npos; }, 60)) {
      db.meldungen.clear();
      QTest::mouseClick(Id<QPushButton>(d, 1019), Qt::LeftButton);
      danach = Meldungen();
    }
    static_cast<QDialog*>(d)->reject();
  });
  Suche();
  EXPECT_EQ(benutzer.Offen(), "");
  EXPECT_EQ(gesagt, (std::vector<std::string>{
                        "QEB wartet auf eine Antwort, etwa ob das geänderte Angebot gespeichert werden soll.\n"
                        "Beantworten Sie die Frage in QEB; danach lädt QEB das Projekt \"Q-1\"."}));
  EXPECT_EQ(danach, std::vector<std::string>{});
  const std::string log = Lies(qebLog);
  EXPECT_NE(log.find("frage: "), std::string::npos) << log;
  EXPECT_NE(log.find("nein\ngeladen Q-1\n"), std::string::npos) << log;
}
#endif

}  // namespace
