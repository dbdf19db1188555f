#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "kwxlib/dde/dde.h"
#include "platform/ipc/ipc.h"
#include "platform/system/process.h"

namespace {

// A handler that writes down what reaches it; a request is answered with
// `answer`, or with the log when `answer` is empty.
class LogData : public CDDEData {
 public:
  std::string log;
  std::string answer;
  std::vector<std::string> received;
  std::function<void(const std::string&)> onCommand;

  void OnData(std::string& text, bool bEmpfangen) override {
    if (bEmpfangen) {
      received.push_back(text);
      log += "P[" + text + "]";
    } else {
      text = answer.empty() ? log : answer;
    }
  }
  void OnExecute(const std::string& command) override {
    log += "E[" + command + "]";
    if (onCommand) onCommand(command);
    CDDEData::OnExecute(command);
  }
};

// A topic class of a program's own, answering requests itself.
class EigenTopic : public CDDETopic {
 public:
  EigenTopic() : CDDETopic("EIGEN", nullptr, nullptr, nullptr) {}
  std::string OnRequest() override { return std::string("eigene Antwort\0", 15); }
};

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zvddeXXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string sockets() const { return path_ + "/s"; }

 private:
  std::string path_;
};

// Another program: starts the DDE server in a child process, registers
// "BERECHNUNGEN" (all three handlers), "NURPOKE" (a poke handler only) and
// its own topic class "EIGEN", and serves them from a poll loop until the
// parent lets it go. The system beep is written to the log as "BEEP".
// `setup` runs first in the child, with its handler.
class OtherProgram {
 public:
  explicit OtherProgram(const std::string& dir, std::function<void(LogData&)> setup = nullptr) {
    int ready[2], ctl[2];
    if (::pipe(ready) != 0 || ::pipe(ctl) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(ctl[1]);
      LogData data;
      if (setup) setup(data);
      zv::sys::setBeepHandler([&data] { data.log += "BEEP"; });
      DDESetSocketDir(dir);
      DDEServerStarten();
      DDETopicAnmelden("BERECHNUNGEN", &data, &data, &data);
      DDETopicAnmelden("NURPOKE", &data, nullptr, nullptr);
      DDETopicAnmelden(std::make_unique<EigenTopic>());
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
  ~OtherProgram() {
    if (pid_ <= 0) return;
    ::close(ctl_);
    ::kill(pid_, SIGCONT);
    ::waitpid(pid_, nullptr, 0);
  }
  bool ready() const { return ready_; }
  pid_t pid() const { return pid_; }
  void kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    ::close(ctl_);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int ctl_ = -1;
  bool ready_ = false;
};

double secondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// This process as a program of the suite: its own server with the same
// topics, as the programs register the topic they send on.
class Dde : public ::testing::Test {
 protected:
  void SetUp() override {
    DDESetSocketDir(tmp.sockets());
    DDESetTimeout(1000);
  }
  void TearDown() override {
    DDEServerBeenden();
    DDESetSocketDir({});
    DDESetTimeout(4000);
  }
  void startOwnServer() {
    DDEServerStarten();
    DDETopicAnmelden("BERECHNUNGEN", &own, &own, &own);
    DDETopicAnmelden("NURPOKE", &own, &own, &own);
    DDETopicAnmelden("FEHLT", &own, &own, &own);
    DDETopicAnmelden("EIGEN", &own, &own, &own);
  }
  // What the other program has logged so far, fetched by a request.
  std::string otherLog() {
    own.received.clear();
    own.Request("BERECHNUNGEN");
    return own.received.size() == 1 ? own.received[0] : "<keine Antwort>";
  }

  TempDir tmp;
  LogData own;
};

}  // namespace

TEST_F(Dde, ExecutePokeAndRequestBetweenTwoPrograms) {
  OtherProgram other(tmp.sockets());
  ASSERT_TRUE(other.ready());
  startOwnServer();
  EXPECT_NE(own.GetInstanz(), 0u);

  EXPECT_NE(own.Execute("BERECHNUNGEN", "AKTIVATE"), 0);
  EXPECT_NE(own.Execute("berechnungen", "Beep!", "kwx_serv"), 0);  // names without regard to case
  own.answer = "<ABGASANLAGE FORMAT=0></ABGASANLAGE> Größe";
  own.Poke("BERECHNUNGEN");
  own.answer.clear();
  // The request answer reaches the own topic's poke handler.
  EXPECT_EQ(otherLog(), "E[AKTIVATE]E[Beep!]BEEPP[<ABGASANLAGE FORMAT=0></ABGASANLAGE> Größe]");
  EXPECT_EQ(own.log, "P[" + own.received[0] + "]");

  // A topic class of the program's own.
  own.received.clear();
  own.Request("EIGEN");
  EXPECT_EQ(own.received, std::vector<std::string>{"eigene Antwort"});

  // The conversation class itself: the answer carries its terminator, and
  // the server keeps a record of the open conversation.
  CDDEConn conn("KWX_SERV", "BERECHNUNGEN");
  EXPECT_TRUE(conn.IsConfirmed());
  EXPECT_TRUE(conn.Execute("HOLEDATEN"));
  const std::string answer = conn.Request();
  ASSERT_FALSE(answer.empty());
  EXPECT_EQ(answer.back(), '\0');
  EXPECT_NE(answer.find("E[HOLEDATEN]"), std::string::npos);
}

TEST_F(Dde, TopicsTheProgramsDoNotServe) {
  OtherProgram other(tmp.sockets());
  ASSERT_TRUE(other.ready());

  // No own server yet: no topic of its own, so nothing can be sent.
  EXPECT_EQ(own.Execute("BERECHNUNGEN", "AKTIVATE"), 0);
  startOwnServer();

  // A topic the own program never registered fails before any traffic.
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(own.Execute("UNBEKANNT", "AKTIVATE"), 0);
  EXPECT_LT(secondsSince(t0), 0.5);

  // Registered here but not served by the other program: refused.
  EXPECT_EQ(own.Execute("FEHLT", "AKTIVATE"), 0);
  EXPECT_THROW(CDDEConn("KWX_SERV", "FEHLT"), CDDEerrNoPartner);
  // Another service name: nobody serves it.
  EXPECT_EQ(own.Execute("BERECHNUNGEN", "AKTIVATE", "ANDERER"), 0);

  // A topic without execute and request handlers: not processed; its poke
  // handler works.
  EXPECT_EQ(own.Execute("NURPOKE", "AKTIVATE"), 0);
  own.Request("NURPOKE");
  EXPECT_TRUE(own.received.empty());
  own.answer = "nur";
  own.Poke("NURPOKE");
  own.answer.clear();
  EXPECT_EQ(otherLog(), "P[nur]");
}

TEST_F(Dde, MalformedTransactionsAreNotProcessed) {
  OtherProgram other(tmp.sockets());
  ASSERT_TRUE(other.ready());
  startOwnServer();
  // Transactions that the DDE client never sends, through the transport.
  auto conv = zv::ipc::Conversation::open(tmp.sockets(), "KWX_SERV", "BERECHNUNGEN", 1000);
  using zv::ipc::EventType;
  EXPECT_FALSE(conv->transact(EventType::Poke, 2, "BERECHNUNGEN", "bitmap", 1000).ok);  // not text
  EXPECT_FALSE(conv->transact(EventType::Request, 13, "BERECHNUNGEN", {}, 1000).ok);    // not text
  EXPECT_FALSE(conv->transact(EventType::Execute, 1, "BERECHNUNGEN", {}, 1000).ok);     // empty
  EXPECT_FALSE(conv->transact(EventType::Poke, 1, "BERECHNUNGEN", {}, 1000).ok);        // empty
  // A command without terminator is still the same command.
  EXPECT_TRUE(conv->transact(EventType::Execute, 7, "BERECHNUNGEN", "OHNENULL", 1000).ok);
  EXPECT_EQ(otherLog(), "E[OHNENULL]");
}

TEST_F(Dde, OwnProcessIsNeverThePartner) {
  startOwnServer();
  EXPECT_EQ(own.Execute("BERECHNUNGEN", "Beep!"), 0);
  EXPECT_EQ(own.log, "");
  EXPECT_THROW(CDDEConn("KWX_SERV", "BERECHNUNGEN"), CDDEerrNoPartner);
}

TEST_F(Dde, DeadAndHungServersFailWithinTheTimeout) {
  DDESetTimeout(300);
  OtherProgram other(tmp.sockets());
  ASSERT_TRUE(other.ready());
  startOwnServer();

  ::kill(other.pid(), SIGSTOP);
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(own.Execute("BERECHNUNGEN", "AKTIVATE"), 0);
  EXPECT_LT(secondsSince(t0), 2.0);
  t0 = std::chrono::steady_clock::now();
  EXPECT_THROW(CDDEConn("KWX_SERV", "BERECHNUNGEN"), CDDEerrTimeout);
  EXPECT_GE(secondsSince(t0), 0.29);
  EXPECT_LT(secondsSince(t0), 2.0);

  other.kill();
  t0 = std::chrono::steady_clock::now();
  own.Request("BERECHNUNGEN");
  EXPECT_TRUE(own.received.empty());
  EXPECT_THROW(CDDEConn("KWX_SERV", "BERECHNUNGEN"), CDDEerrNoPartner);
  EXPECT_LT(secondsSince(t0), 0.5);
}

// What became of an execute, as the hand-overs tell it apart: taken,
// refused by the handler, no answer within the time-out (the partner busy
// with its user), no partner at all.
TEST_F(Dde, ExecuteTellsARefusalFromAPartnerThatDoesNotAnswerInTime) {
  DDESetTimeout(300);
  OtherProgram other(tmp.sockets(), [](LogData& d) {
    d.onCommand = [](const std::string& c) {
      if (c == "NEIN") throw CDDEerrData();
      if (c == "LANGSAM") ::usleep(900 * 1000);
    };
  });
  ASSERT_TRUE(other.ready());
  EXPECT_EQ(own.Ausfuehren("BERECHNUNGEN", "AKTIVATE"), DDEAntwort::KeinPartner);  // no own topic yet
  startOwnServer();
  EXPECT_EQ(own.Ausfuehren("BERECHNUNGEN", "AKTIVATE"), DDEAntwort::Angenommen);
  EXPECT_EQ(own.Ausfuehren("BERECHNUNGEN", "NEIN"), DDEAntwort::Abgelehnt);
  EXPECT_EQ(own.Ausfuehren("FEHLT", "AKTIVATE"), DDEAntwort::KeinPartner);
  EXPECT_EQ(own.Ausfuehren("BERECHNUNGEN", "LANGSAM"), DDEAntwort::KeineAntwort);
  EXPECT_EQ(own.Execute("BERECHNUNGEN", "LANGSAM"), 0);  // the plain execute: not taken
  other.kill();
  EXPECT_EQ(own.Ausfuehren("BERECHNUNGEN", "AKTIVATE"), DDEAntwort::KeinPartner);
}

TEST_F(Dde, PartnerMayCallBackWhileTheExecuteWaits) {
  // The other program answers "HOLEDATEN" only after it has requested the
  // plant from this program, inside its execute handler.
  OtherProgram other(tmp.sockets(), [](LogData& data) {
    data.onCommand = [&data](const std::string& command) {
      if (command == "HOLEDATEN") data.Request("BERECHNUNGEN");
    };
  });
  ASSERT_TRUE(other.ready());
  startOwnServer();
  own.answer = "<ABGASANLAGE FORMAT=0></ABGASANLAGE>";
  EXPECT_NE(own.Execute("BERECHNUNGEN", "HOLEDATEN"), 0);
  own.answer.clear();
  EXPECT_EQ(otherLog(), "E[HOLEDATEN]P[<ABGASANLAGE FORMAT=0></ABGASANLAGE>]");
}

TEST_F(Dde, ServerLifecycleAndServiceName) {
  EXPECT_EQ(DDEServiceName(), "KWX_SERV");
  EXPECT_FALSE(SetzeServiceName("ZU_LANGER"));  // more than 8 characters
  EXPECT_FALSE(SetzeServiceName(""));
  EXPECT_FALSE(SetzeServiceName("A/B"));
  EXPECT_EQ(own.GetInstanz(), 0u);
  EXPECT_EQ(DDEWatchFd(), -1);

  startOwnServer();
  const int fd = DDEWatchFd();
  EXPECT_GE(fd, 0);
  DDEServerStarten();  // a second start changes nothing
  EXPECT_EQ(DDEWatchFd(), fd);
  EXPECT_FALSE(SetzeServiceName("KWX_TEST"));  // not while running
  EXPECT_EQ(DDEServer()->GetService(), "kwx_serv");
  EXPECT_EQ(DDEServer()->FindeTopic("berechnungen").Text(), "BERECHNUNGEN");
  EXPECT_THROW(DDEServer()->FindeTopic("UNBEKANNT"), CDDEerrTopic);
  DDEServerBeenden();
  EXPECT_EQ(DDEServer(), nullptr);
  EXPECT_EQ(own.GetInstanz(), 0u);
  DDEServerBeenden();  // nothing left to end

  // A server whose socket folder cannot be used exists without a service.
  DDESetSocketDir("/proc/kein-ordner");
  DDEServerStarten();
  ASSERT_NE(DDEServer(), nullptr);
  EXPECT_EQ(DDEWatchFd(), -1);
  EXPECT_EQ(own.GetInstanz(), 0u);
  DDEServerBeenden();

  // Another service name, taken before the start.
  DDESetSocketDir(tmp.sockets());
  ASSERT_TRUE(SetzeServiceName("KWX_TEST"));
  startOwnServer();
  EXPECT_EQ(DDEServer()->GetService().Text(), "KWX_TEST");
  EXPECT_TRUE(std::filesystem::exists(tmp.sockets() + "/KWX_TEST." + std::to_string(::getpid())));
  DDEServerBeenden();
  EXPECT_TRUE(SetzeServiceName("KWX_SERV"));
}

TEST_F(Dde, DefaultHandlerBeepsOnlyForBeep) {
  int beeps = 0;
  zv::sys::setBeepHandler([&] { ++beeps; });
  CDDEData plain;
  CDDETopic topic("BERECHNUNGEN", &plain, &plain, &plain);
  topic.OnExecute(std::string("Beep!\0", 6));
  topic.OnExecute("beep!");
  topic.OnExecute("AKTIVATE");
  EXPECT_EQ(beeps, 1);
  // The default answers an empty text and ignores what it receives.
  EXPECT_EQ(topic.OnRequest(), std::string(1, '\0'));
  topic.OnPoke("egal");
  EXPECT_THROW(topic.OnPoke({}), CDDEerrData);
  CDDETopic bare("LEER", nullptr, nullptr, nullptr);
  EXPECT_THROW(bare.OnPoke("x"), CDDEerrNoPoke);
  EXPECT_THROW(bare.OnRequest(), CDDEerrNoRequest);
  EXPECT_THROW(bare.OnExecute("x"), CDDEerrNoCommand);
  zv::sys::setBeepHandler(nullptr);
}
