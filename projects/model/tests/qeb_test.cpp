// Opening a project in QEB: the executes on QEB's topic, served here by a
// stand-in QEB in a child process, and the start of QEB with its command
// line when it cannot be reached, recorded by a script.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "handelsdb.h"
#include "kwxlib/dde/dde.h"
#include "platform/profile/inifile.h"
#include "projects/model/prj_einstellungen.h"
#include "projects/model/qeb_aufruf.h"

using namespace varnprj;

namespace {

std::string Lies(const std::string& datei) {
  std::ifstream f(datei);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// QEB serving "FROMVARNPROJEKT": every execute is appended to `log`; a load
// request is refused (the handler fails) when `ablehnen` is set.
class FakeQeb {
 public:
  FakeQeb(const std::string& sockets, const std::string& log, bool ablehnen) {
    int ready[2], ctl[2];
    if (::pipe(ready) != 0 || ::pipe(ctl) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(ctl[1]);
      struct Daten : CDDEData {
        std::string log;
        bool ablehnen = false;
        void OnExecute(const std::string& command) override {
          std::ofstream(log, std::ios::app) << command << "\n";
          if (ablehnen && command.rfind("LOADPRJ", 0) == 0) throw std::runtime_error("kein Projekt");
        }
      } daten;
      daten.log = log;
      daten.ablehnen = ablehnen;
      DDESetSocketDir(sockets);
      DDEServerStarten();
      DDETopicAnmelden(kTopic, &daten, &daten, &daten);
      (void)!::write(ready[1], DDEWatchFd() >= 0 ? "R" : "E", 1);
      for (;;) {
        pollfd fds[2] = {{DDEWatchFd(), POLLIN, 0}, {ctl[0], POLLIN, 0}};
        ::poll(fds, 2, -1);
        if (fds[1].revents) break;
        DDEHandlePending();
      }
      DDEServerBeenden();
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(ctl[0]);
    ctl_ = ctl[1];
    char c = 0;
    ready_ = ::read(ready[0], &c, 1) == 1 && c == 'R';
    ::close(ready[0]);
  }
  ~FakeQeb() {
    ::close(ctl_);
    ::waitpid(pid_, nullptr, 0);
  }
  bool ready() const { return ready_; }

 private:
  pid_t pid_ = -1;
  int ctl_ = -1;
  bool ready_ = false;
};

class QebAufruf : public ::testing::Test {
 protected:
  void SetUp() override {
    sockets = db.dir + "/s";
    DDESetSocketDir(sockets);
    DDESetTimeout(1000);
    // The stand-in for the QEB program: writes its folder and arguments.
    std::filesystem::create_directories(db.dir + "/prg");
    std::filesystem::create_directories(db.dir + "/arbeit");
    skript = db.dir + "/prg/qeb";
    std::ofstream(skript) << "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > \"" << db.dir
                          << "/gestartet.tmp\"\nmv \"" << db.dir << "/gestartet.tmp\" \"" << db.dir
                          << "/gestartet\"\n";
    std::filesystem::permissions(skript, std::filesystem::perms::owner_all);
    ProfilSchreibeString("QEB", "PrgPfad", db.dir + "/prg");
    ProfilSchreibeString("QEB", "Exec", "qeb");
    ProfilSchreibeString("QEB", "WorkPfad", db.dir + "/arbeit");
  }
  void TearDown() override {
    DDEServerBeenden();
    DDESetSocketDir({});
    DDESetTimeout(4000);
  }
  // This program's own server with its topic, started after the stand-in
  // QEB has forked (a child would otherwise inherit it).
  void StarteEigenenServer() {
    DDEServerStarten();
    DDETopicAnmelden(kTopic, &DdeObjekt(), &DdeObjekt(), &DdeObjekt());
  }
  std::string Gestartet() {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(db.dir + "/gestartet") && std::chrono::steady_clock::now() < ende)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return Lies(db.dir + "/gestartet");
  }
  HandelsDb db;
  std::string sockets, skript;
};

}  // namespace

TEST_F(QebAufruf, RequestTextHoldsNumberAndYearInQuotes) {
  EXPECT_EQ(LadeAnfrage("P-2003 / 7", 2003), "LOADPRJ=\"P-2003 / 7\" JAHR=\"2003\"");
  EXPECT_EQ(LadeAnfrage("P\" JAHR=\"1999", 2003), "");
}

TEST_F(QebAufruf, RunningQebGetsActivateThenTheLoadRequest) {
  FakeQeb qeb(sockets, db.dir + "/qeb.log", false);
  ASSERT_TRUE(qeb.ready());
  StarteEigenenServer();
  EXPECT_EQ(OeffneProjektInQEB(DdeObjekt(), "Müller 12", 2002), QebErgebnis::PerDde);
  EXPECT_EQ(Lies(db.dir + "/qeb.log"), "AKTIVATE\nLOADPRJ=\"Müller 12\" JAHR=\"2002\"\n");
  EXPECT_FALSE(std::filesystem::exists(db.dir + "/gestartet"));
}

TEST_F(QebAufruf, QebNotRunningIsStartedWithAutoAndTheRequest) {
  StarteEigenenServer();
  EXPECT_EQ(OeffneProjektInQEB(DdeObjekt(), "P 1", 2003), QebErgebnis::Gestartet);
  EXPECT_EQ(Gestartet(), db.dir + "/arbeit\n[AUTO]\n[LOADPRJ=\"P 1\" JAHR=\"2003\"]\n");
  EXPECT_TRUE(db.meldungen.requests().empty());
}

// No installation writes [QEB] "PrgPfad", "Exec" and "WorkPfad": without
// them the QEB installed beside the program is started, as the other
// programs of the suite find it.
TEST_F(QebAufruf, WithoutTheProfileKeysTheQebBesideTheProgramIsStarted) {
  for (const char* k : {"PrgPfad", "Exec", "WorkPfad"}) zv::profile::deleteProfileKey(ProfilDatei(), "QEB", k);
  std::filesystem::copy_file(skript, ProgrammPfad() + "/QEB");
  StarteEigenenServer();
  EXPECT_EQ(QebProgramm(), ProgrammPfad() + "/QEB");
  EXPECT_EQ(OeffneProjektInQEB(DdeObjekt(), "P 1", 2003), QebErgebnis::Gestartet);
  const std::string aufruf = Gestartet();
  EXPECT_EQ(aufruf.substr(aufruf.find('\n') + 1), "[AUTO]\n[LOADPRJ=\"P 1\" JAHR=\"2003\"]\n");
  EXPECT_TRUE(db.meldungen.requests().empty());
}

TEST_F(QebAufruf, RefusedLoadStartsNoSecondQeb) {
  FakeQeb qeb(sockets, db.dir + "/qeb.log", true);
  ASSERT_TRUE(qeb.ready());
  StarteEigenenServer();
  EXPECT_EQ(OeffneProjektInQEB(DdeObjekt(), "P 1", 2003), QebErgebnis::Abgelehnt);
  ASSERT_EQ(db.meldungen.requests().size(), 1u);
  EXPECT_EQ(db.meldungen.requests()[0].text, "QEB hat das Projekt \"P 1\" nicht geladen.");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(db.dir + "/gestartet"));
}

TEST_F(QebAufruf, NumberWithQuoteIsNotSentAndMissingProgramIsReported) {
  EXPECT_EQ(OeffneProjektInQEB(DdeObjekt(), "A\"B", 2003), QebErgebnis::UngueltigeNummer);
  ProfilSchreibeString("QEB", "PrgPfad", "");
  ProfilSchreibeString("QEB", "Exec", "gibtesnicht");
  ProfilSchreibeString("QEB", "WorkPfad", "");
  EXPECT_FALSE(StarteQEB("AUTO"));
  ASSERT_EQ(db.meldungen.requests().size(), 2u);
  EXPECT_EQ(db.meldungen.requests()[1].text.substr(0, 49), "Modul \"QEB\" kann nicht gestartet werden (Fehler 2");
  // The message names the system's reason: a program file that may not be
  // run is EACCES (0xD), not "not found".
  std::filesystem::permissions(skript, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ProfilSchreibeString("QEB", "PrgPfad", db.dir + "/prg");
  ProfilSchreibeString("QEB", "Exec", "qeb");
  EXPECT_FALSE(StarteQEB("AUTO"));
  ASSERT_EQ(db.meldungen.requests().size(), 3u);
  EXPECT_EQ(db.meldungen.requests()[2].text.substr(0, 49), "Modul \"QEB\" kann nicht gestartet werden (Fehler D");
}
