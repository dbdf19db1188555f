#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <strings.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "platform/ipc/frame.h"
#include "platform/ipc/ipc.h"
#include "platform/ipc/tests/partner.h"

using namespace zv::ipc;
using namespace zv::ipc::test;

namespace {

double secondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

IpcErrc openError(const std::string& dir, const std::string& topic, int timeoutMs,
                  const Options& opts = Options()) {
  try {
    Conversation::open(dir, "KWX_SERV", topic, timeoutMs, nullptr, opts);
  } catch (const IpcError& e) {
    return e.code();
  }
  ADD_FAILURE() << "conversation opened";
  return IpcErrc::System;
}

}  // namespace

TEST(IpcFrame, RoundTripAndPartialInput) {
  Frame f;
  f.kind = FrameKind::Poke;
  f.format = 1;
  f.first = "BERECHNUNGEN";
  f.second = std::string("a\0b\xC3\xA4", 5);
  std::string bytes;
  encodeFrame(f, bytes);
  ASSERT_EQ(bytes.size(), kFrameHeader + 13 + 12 + 5);
  EXPECT_EQ(bytes.substr(0, 4), "ZVI1");

  Frame g;
  std::size_t used = 0;
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_EQ(decodeFrame(std::string_view(bytes).substr(0, n), g, used), DecodeStatus::NeedMore) << n;
  }
  ASSERT_EQ(decodeFrame(bytes + "rest", g, used), DecodeStatus::Ok);
  EXPECT_EQ(used, bytes.size());
  EXPECT_EQ(g.kind, FrameKind::Poke);
  EXPECT_EQ(g.format, 1u);
  EXPECT_EQ(g.first, f.first);
  EXPECT_EQ(g.second, f.second);
}

TEST(IpcFrame, BadFramesAreRejected) {
  auto u32 = [](std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
  };
  auto frame = [&](std::uint32_t bodyLen, char kind, std::uint32_t n1, std::uint32_t n2, std::string tail) {
    const std::size_t cut = std::min<std::size_t>(n1, tail.size());
    return "ZVI1" + u32(bodyLen) + std::string(1, kind) + u32(1) + u32(n1) + tail.substr(0, cut) + u32(n2) +
           tail.substr(cut);
  };
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"wrong magic", "ZVI2" + u32(13) + std::string(13, '\0')},
      {"body over the limit", "ZVI1" + u32(kMaxFrameBody + 1)},
      {"body shorter than its fixed part", "ZVI1" + u32(12) + std::string(12, '\0')},
      {"unknown kind", frame(13, 9, 0, 0, "")},
      {"kind zero", frame(13, 0, 0, 0, "")},
      {"first length past the body", frame(15, 7, 5, 0, "ab")},
      {"second length short of the body", frame(16, 7, 1, 1, "abc")},
      {"second length past the body", frame(15, 7, 1, 5, "ab")},
  };
  for (const Case& c : cases) {
    Frame f;
    std::size_t used = 0;
    EXPECT_EQ(decodeFrame(c.bytes, f, used), DecodeStatus::Bad) << c.name;
  }
}

TEST(IpcPrivateDir, CreatesAndRefusesFoldersOthersCouldUse) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/ipc";
  preparePrivateDir(dir);
  struct stat st;
  ASSERT_EQ(::lstat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  preparePrivateDir(dir);  // existing and fine

  const std::string open = tmp.path() + "/open";
  ::mkdir(open.c_str(), 0700);
  ::chmod(open.c_str(), 0750);
  const std::string link = tmp.path() + "/link";
  ASSERT_EQ(::symlink(dir.c_str(), link.c_str()), 0);
  Options other;
  other.peerUid = ::geteuid() + 1;
  struct {
    std::string dir;
    Options opts;
  } bad[] = {{open, Options()}, {link, Options()}, {dir, other}, {"relative/ipc", Options()}};
  for (const auto& b : bad) {
    try {
      preparePrivateDir(b.dir, b.opts);
      ADD_FAILURE() << b.dir << " accepted";
    } catch (const IpcError& e) {
      EXPECT_EQ(e.code(), IpcErrc::BadDirectory) << b.dir;
    }
  }
  EXPECT_THROW(Server(open, "KWX_SERV", recordingServer()), IpcError);
  EXPECT_THROW(Server(dir, "KWX/SERV", recordingServer()), IpcError);
}

TEST(IpcConversation, ExecutePokeRequestWithAnotherProcess) {
  TempDir tmp;
  ChildServer child(tmp.sockets(), recordingServer());
  ASSERT_EQ(child.state(), 'R');

  auto conv = Conversation::open(tmp.sockets(), "kwx_serv", "T1", 2000);
  EXPECT_EQ(conv->peerPid(), child.pid());
  EXPECT_TRUE(conv->transact(EventType::Execute, 1, "T1", std::string("AKTIVATE\0", 9), 2000).ok);
  EXPECT_TRUE(conv->transact(EventType::Poke, 1, "T1", "abc", 2000).ok);
  EXPECT_FALSE(conv->transact(EventType::Poke, 2, "T1", "abc", 2000).ok);
  // A request answer of 1 MB crosses many partial writes.
  Reply big = conv->transact(EventType::Request, 1, "big", {}, 2000);
  EXPECT_EQ(big.data.size(), 1u << 20);
  // A poke of 1 MB the other way.
  EXPECT_TRUE(conv->transact(EventType::Poke, 1, "T1", std::string(1 << 20, 'y'), 2000).ok);
  // An exception inside the server's callback is "not processed", and the
  // server stays up.
  EXPECT_FALSE(conv->transact(EventType::Request, 1, "throw", {}, 2000).ok);
  Reply log = conv->transact(EventType::Request, 1, "T1", {}, 2000);
  EXPECT_TRUE(log.ok);
  EXPECT_EQ(log.data, std::string("E[AKTIVATE\0]P[3]P[1048576]", 26));

  // A second conversation while the first is open.
  auto conv2 = Conversation::open(tmp.sockets(), "KWX_SERV", "T1", 2000);
  EXPECT_TRUE(conv2->transact(EventType::Execute, 1, "T1", "x", 2000).ok);
}

TEST(IpcConversation, RefusedTopicOwnProcessAndDeadServer) {
  TempDir tmp;
  {
    // Only the own process serves: it is never a partner.
    Server own(tmp.sockets(), "KWX_SERV", recordingServer());
    EXPECT_EQ(openError(tmp.sockets(), "T1", 500), IpcErrc::NoPartner);
    // Not even under the name of another process (a hard link to the own
    // socket, named after process 1).
    const std::string alias = tmp.sockets() + "/KWX_SERV.1";
    ASSERT_EQ(::link(own.socketPath().c_str(), alias.c_str()), 0);
    EXPECT_EQ(openError(tmp.sockets(), "T1", 500), IpcErrc::NoPartner);
    ::unlink(alias.c_str());
  }
  ChildServer child(tmp.sockets(), recordingServer());
  ASSERT_EQ(child.state(), 'R');
  EXPECT_EQ(openError(tmp.sockets(), "NICHTDA", 500), IpcErrc::NoPartner);
  EXPECT_EQ(openError(tmp.sockets(), "T1", 500, [] {
              Options o;
              o.peerUid = ::geteuid() + 1;  // folder of another user
              return o;
            }()),
            IpcErrc::BadDirectory);

  // A killed server leaves its socket behind; the next client removes it.
  const std::string sock = tmp.sockets() + "/KWX_SERV." + std::to_string(child.pid());
  ASSERT_TRUE(std::filesystem::exists(sock));
  child.kill();
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(openError(tmp.sockets(), "T1", 2000), IpcErrc::NoPartner);
  EXPECT_LT(secondsSince(t0), 1.0);
  EXPECT_FALSE(std::filesystem::exists(sock));
}

TEST(IpcConversation, HungServerTimesOut) {
  TempDir tmp;
  ChildServer child(tmp.sockets(), recordingServer());
  ASSERT_EQ(child.state(), 'R');
  auto conv = Conversation::open(tmp.sockets(), "KWX_SERV", "T1", 2000);
  ::kill(child.pid(), SIGSTOP);

  auto t0 = std::chrono::steady_clock::now();
  try {
    conv->transact(EventType::Request, 1, "T1", {}, 200);
    ADD_FAILURE() << "answered";
  } catch (const IpcError& e) {
    EXPECT_EQ(e.code(), IpcErrc::Timeout);
  }
  EXPECT_GE(secondsSince(t0), 0.19);
  EXPECT_LT(secondsSince(t0), 2.0);
  // The conversation is closed after a time-out, so no late answer is
  // mistaken for a later one.
  EXPECT_THROW(conv->transact(EventType::Request, 1, "T1", {}, 200), IpcError);

  t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(openError(tmp.sockets(), "T1", 200), IpcErrc::Timeout);
  EXPECT_LT(secondsSince(t0), 2.0);
}

// Two servers of the service, the older one stopped (as in a debugger) or
// slow to take up a conversation: a stopped one costs the client its own
// short time, not the whole time-out, and the working one beside it is
// reached; a slow one is still taken when the other never answers.
TEST(IpcConversation, AHungServerDoesNotKeepTheClientFromTheOtherOne) {
  const Callback langsam = [](const Event& ev) -> Reply {
    if (ev.type == EventType::Connect) std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    return {ev.type != EventType::Connect || ev.topic == "T1", {}};
  };
  struct Fall {
    const char* name;
    Callback aelter;     // the server of the lower process id
    bool aelterHaengt;   // else the younger one is stopped
    double hoechstensS;  // the open's time at most (the time-out is 4 s)
  };
  const Fall faelle[] = {
      {"older server stopped, younger one works", recordingServer(), true, 1.5},
      {"older server slow, younger one stopped", langsam, false, 3.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    TempDir tmp;
    ChildServer aelter(tmp.sockets(), f.aelter);
    ChildServer juenger(tmp.sockets(), recordingServer());
    ASSERT_EQ(aelter.state(), 'R');
    ASSERT_EQ(juenger.state(), 'R');
    // The process ids decide the order of asking; after a wrap of the ids
    // the older process would not come first.
    if (aelter.pid() > juenger.pid()) GTEST_SKIP() << "process ids wrapped";
    ChildServer& haengt = f.aelterHaengt ? aelter : juenger;
    ChildServer& antwortet = f.aelterHaengt ? juenger : aelter;
    ::kill(haengt.pid(), SIGSTOP);
    const auto t0 = std::chrono::steady_clock::now();
    std::unique_ptr<Conversation> conv;
    ASSERT_NO_THROW(conv = Conversation::open(tmp.sockets(), "KWX_SERV", "T1", 4000));
    EXPECT_LT(secondsSince(t0), f.hoechstensS);
    EXPECT_EQ(conv->peerPid(), antwortet.pid());
    EXPECT_TRUE(conv->transact(EventType::Execute, 1, "T1", "x", 2000).ok);
  }
}

TEST(IpcConversation, ClientWaitServesOwnServerButRefusesNestedCalls) {
  TempDir tmp;
  // The child, when executed, opens a conversation back to the parent and
  // requests from it before it answers.
  ChildServer child(tmp.sockets(), [dir = tmp.sockets()](const Event& ev) -> Reply {
    if (ev.type == EventType::Connect) return {ev.topic == "T1", {}};
    if (ev.type != EventType::Execute) return {true, {}};
    try {
      auto back = Conversation::open(dir, "KWX_SERV", "T1", 1000);
      return {back->transact(EventType::Request, 1, "T1", {}, 1000).data == "vom Elternprozess", {}};
    } catch (const IpcError&) {
      return {false, {}};
    }
  });
  ASSERT_EQ(child.state(), 'R');

  int nestedCode = -1;
  Server own(tmp.sockets(), "KWX_SERV", [&](const Event& ev) -> Reply {
    if (ev.type == EventType::Connect) return {ev.topic == "T1", {}};
    if (ev.type == EventType::Request) {
      // A client call from inside the wait fails at once.
      try {
        Conversation::open(tmp.sockets(), "KWX_SERV", "T1", 1000);
      } catch (const IpcError& e) {
        nestedCode = static_cast<int>(e.code());
      }
      return {true, "vom Elternprozess"};
    }
    return {true, {}};
  });
  WaitPump pump{own.fd(), [&] { own.handlePending(); }};
  auto conv = Conversation::open(tmp.sockets(), "KWX_SERV", "T1", 2000, &pump);
  EXPECT_TRUE(conv->transact(EventType::Execute, 1, "T1", "HOLEDATEN", 2000, &pump).ok);
  EXPECT_EQ(nestedCode, static_cast<int>(IpcErrc::Reentrant));
}

TEST(IpcConversation, PeerOfAnotherUserIsRefused) {
  TempDir tmp;
  // Injected: the server expects a user id that the client does not have.
  {
    Options other;
    other.peerUid = ::geteuid() + 1;
    ChildServer child(tmp.sockets(), recordingServer(), other);
    ASSERT_EQ(child.state(), 'R');
    EXPECT_EQ(openError(tmp.sockets(), "T1", 500), IpcErrc::NoPartner);
  }

  // Real: as root, a server running as "nobody" refuses root and accepts a
  // second process of "nobody".
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root and a user 'nobody'";
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  auto becomeNobody = [uid, gid] { return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0; };
  const std::string dir = tmp.path() + "/nobody";
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  ASSERT_EQ(::chown(dir.c_str(), uid, gid), 0);
  ::chmod(tmp.path().c_str(), 0711);  // let nobody reach its folder

  ChildServer server(dir, recordingServer(), std::nullopt, becomeNobody);
  if (server.state() == 'S') GTEST_SKIP() << "cannot change to user 'nobody' here";
  ASSERT_EQ(server.state(), 'R');

  Options expectNobody;
  expectNobody.peerUid = uid;
  EXPECT_EQ(openError(dir, "T1", 500, expectNobody), IpcErrc::NoPartner);

  const pid_t pid = ::fork();
  if (pid == 0) {
    if (!becomeNobody()) ::_exit(2);
    try {
      auto conv = Conversation::open(dir, "KWX_SERV", "T1", 1000);
      ::_exit(conv->transact(EventType::Execute, 1, "T1", "x", 1000).ok ? 0 : 3);
    } catch (const IpcError&) {
      ::_exit(4);
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a client of the same user was not served";
}

namespace {

// True when the server closes `fd` within `ms` (reads end of stream).
bool closedWithin(int fd, int ms) {
  const auto start = std::chrono::steady_clock::now();
  char buf[4096];
  for (;;) {
    const int left = ms - static_cast<int>(secondsSince(start) * 1000);
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, left) <= 0) return false;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return true;
  }
}

// A raw connection with an open conversation (the Accept read).
int rawConversation(const std::string& socketPath) {
  const int fd = rawConnect(socketPath);
  if (fd < 0) return -1;
  const std::string c = connectFrame();
  if (::send(fd, c.data(), c.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(c.size())) return -1;
  std::string in;
  char buf[256];
  pollfd p{fd, POLLIN, 0};
  while (in.size() < kFrameHeader + 13 && ::poll(&p, 1, 2000) > 0) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    in.append(buf, static_cast<std::size_t>(n));
  }
  Frame f;
  std::size_t used = 0;
  if (decodeFrame(in, f, used) != DecodeStatus::Ok || f.kind != FrameKind::Accept) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string header(std::uint32_t body) {
  std::string h(8, '\0');
  const std::uint32_t w[2] = {kFrameMagic, body};
  std::memcpy(h.data(), w, 8);
  return h;
}

}  // namespace

// Sockets of the own user that connect and then say nothing, or send a
// frame slowly, are closed when their time is up; while they wait, a real
// client still gets its conversation (the oldest silent one gives way), and
// a frame's memory is bounded: a connection that has not asked for its
// conversation may send no more than a connect frame, and huge unfinished
// frames of several conversations are refused beyond a total.
TEST(IpcServer, SilentSlowAndGreedyPeersCannotLockClientsOut) {
  TempDir tmp;
  Options kurz;
  kurz.connectTimeoutMs = 400;
  kurz.frameTimeoutMs = 600;
  ChildServer child(tmp.sockets(), recordingServer(), kurz);
  ASSERT_EQ(child.state(), 'R');
  const std::string sock = serverSocket(tmp.sockets(), child.pid());

  // 64 silent connections of four other processes of this user.
  std::vector<pid_t> stille;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  for (int p = 0; p < 4; ++p) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      std::vector<int> fds;
      for (int i = 0; i < 16; ++i) fds.push_back(rawConnect(sock));
      (void)!::write(ready[1], "x", 1);
      ::pause();
      ::_exit(0);
    }
    stille.push_back(pid);
  }
  for (int p = 0; p < 4; ++p) {
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
  }
  {
    auto conv = Conversation::open(tmp.sockets(), "KWX_SERV", "T1", 2000);
    EXPECT_TRUE(conv->transact(EventType::Execute, 1, "T1", "x", 2000).ok);
  }
  for (const pid_t pid : stille) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  ::close(ready[0]);
  ::close(ready[1]);

  // One silent connection is closed after the connect time; one that sends
  // half a connect frame, too.
  const int still = rawConnect(sock);
  const int halb = rawConnect(sock);
  const std::string c = connectFrame();
  ASSERT_EQ(::send(halb, c.data(), 10, MSG_NOSIGNAL), 10);
  EXPECT_TRUE(closedWithin(still, 3000));
  EXPECT_TRUE(closedWithin(halb, 3000));
  ::close(still);
  ::close(halb);

  // A frame of an open conversation that stops half-way is dropped after
  // the frame time; an open conversation that is merely idle is not.
  const int idle = rawConversation(sock);
  const int langsam = rawConversation(sock);
  ASSERT_GE(idle, 0);
  ASSERT_GE(langsam, 0);
  const std::string h = header(100000) + std::string(5000, 'p');
  ASSERT_EQ(::send(langsam, h.data(), h.size(), MSG_NOSIGNAL), static_cast<ssize_t>(h.size()));
  EXPECT_TRUE(closedWithin(langsam, 3000));
  EXPECT_FALSE(closedWithin(idle, 200));
  ::close(langsam);
  ::close(idle);

  // Before its conversation a peer may not announce more than a connect
  // frame.
  const int gross = rawConnect(sock);
  const std::string g = header(15u << 20);
  ASSERT_EQ(::send(gross, g.data(), g.size(), MSG_NOSIGNAL), 8);
  EXPECT_TRUE(closedWithin(gross, 300));
  ::close(gross);

  // A header alone reserves nothing: what counts against the server's
  // total is what has arrived. Two conversations send 12 MiB of a 15 MiB
  // frame each, a third is closed as soon as its bytes go beyond the total,
  // and a frame of ordinary size still gets through beside them. (A server
  // with the programs' long frame time, so that none of them is dropped
  // for slowness meanwhile.)
  TempDir tmpLang;
  ChildServer lang(tmpLang.sockets(), recordingServer());
  ASSERT_EQ(lang.state(), 'R');
  std::vector<int> gierig;
  for (int i = 0; i < 3; ++i) {
    const int fd = rawConversation(serverSocket(tmpLang.sockets(), lang.pid()));
    ASSERT_GE(fd, 0);
    gierig.push_back(fd);
  }
  const std::string teil = header(15u << 20) + std::string(12u << 20, 'g');
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(::send(gierig[i], teil.data(), teil.size(), MSG_NOSIGNAL), static_cast<ssize_t>(teil.size()));
  EXPECT_LT(::send(gierig[2], teil.data(), teil.size(), MSG_NOSIGNAL), static_cast<ssize_t>(teil.size()));
  EXPECT_TRUE(closedWithin(gierig[2], 300));
  {
    auto conv = Conversation::open(tmpLang.sockets(), "KWX_SERV", "T1", 2000);
    EXPECT_TRUE(conv->transact(EventType::Poke, 1, "T1", std::string(100000, 'p'), 2000).ok);
  }
  for (const int fd : gierig) ::close(fd);

  // And the server still serves.
  auto conv = Conversation::open(tmp.sockets(), "KWX_SERV", "T1", 2000);
  EXPECT_TRUE(conv->transact(EventType::Execute, 1, "T1", "y", 2000).ok);
}

namespace {

// `prozesse` other processes of this user open `jeProzess` conversations
// each; with `halbeFrames` every one then begins a frame of 16 MiB and sends
// one byte of it. They hold on until killed.
class StillePartner {
 public:
  StillePartner(const std::string& sock, int prozesse, int jeProzess, bool halbeFrames) {
    int ready[2];
    if (::pipe(ready) != 0) std::abort();
    for (int p = 0; p < prozesse; ++p) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(ready[0]);
        std::vector<int> fds;
        for (int i = 0; i < jeProzess; ++i) {
          const int fd = rawConversation(sock);
          if (fd < 0) continue;
          if (halbeFrames) {
            const std::string h = header(16u << 20) + "x";
            (void)!::send(fd, h.data(), h.size(), MSG_NOSIGNAL);
          }
          fds.push_back(fd);
        }
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
      }
      pids_.push_back(pid);
    }
    ::close(ready[1]);
    for (int p = 0; p < prozesse; ++p) {
      char c;
      if (::read(ready[0], &c, 1) != 1) break;
    }
    ::close(ready[0]);
  }
  ~StillePartner() {
    for (const pid_t pid : pids_) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }

 private:
  std::vector<pid_t> pids_;
};

}  // namespace

// 200 conversations of other processes of the user that begin a frame and
// send no more, or that say nothing at all, do not keep a real client out:
// the server's places go to the newcomer at the cost of the quietest
// conversation, and unfinished frames hold only the bytes that came. The
// server's time-outs are the long ones of the programs, so that nothing
// but the placing lets the client in.
TEST(IpcServer, TwoHundredQuietPeersDoNotKeepAClientOut) {
  for (const bool halbeFrames : {true, false}) {
    SCOPED_TRACE(halbeFrames ? "unfinished frames" : "idle conversations");
    TempDir tmp;
    ChildServer child(tmp.sockets(), recordingServer());
    ASSERT_EQ(child.state(), 'R');
    const StillePartner partner(serverSocket(tmp.sockets(), child.pid()), 20, 10, halbeFrames);
    std::unique_ptr<Conversation> conv;
    ASSERT_NO_THROW(conv = Conversation::open(tmp.sockets(), "KWX_SERV", "T1", 2000));
    EXPECT_TRUE(conv->transact(EventType::Execute, 1, "T1", "da", 2000).ok);
    EXPECT_EQ(conv->transact(EventType::Request, 1, "T1", "", 2000).data, "E[da]");
  }
}

// A client is served while hostile peers of the user are at work: peers
// that connect and say nothing and reconnect at once when closed (24 and 40
// of them, each its own process), and 200 sockets of every kind at once
// (silent, reconnecting, half connect frames, frames of the largest size
// sent as fast as the server takes them). The server keeps the programs'
// long time-outs, so only its placing and its reading let the client in.
// Each request opens a conversation and executes a command with the
// programs' client time-out; the run is bounded, and what it does not reach
// counts as not served.
TEST(IpcServer, ClientIsServedAmongHostilePeers) {
  struct Fall {
    const char* name;
    std::vector<Stoerung> stoerer;
  };
  const Fall faelle[] = {
      {"24 reconnecting silent peers", {{Stoerart::Wiederkehrend, 24, 1}}},
      {"40 reconnecting silent peers", {{Stoerart::Wiederkehrend, 40, 1}}},
      {"200 peers of every kind",
       {{Stoerart::Still, 10, 5},
        {Stoerart::Wiederkehrend, 25, 2},
        {Stoerart::HalberFrame, 10, 5},
        {Stoerart::RiesenFrame, 10, 5}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    TempDir tmp;
    ChildServer child(tmp.sockets(), recordingServer());
    ASSERT_EQ(child.state(), 'R');
    const FeindlichePartner partner(serverSocket(tmp.sockets(), child.pid()), f.stoerer);
    constexpr int kAnfragen = 25;
    int bedient = 0;
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    for (int i = 0; i < kAnfragen && std::chrono::steady_clock::now() < ende; ++i) {
      try {
        auto conv = Conversation::open(tmp.sockets(), "KWX_SERV", "T1", 4000);
        bedient += conv->transact(EventType::Execute, 1, "T1", "x", 4000).ok ? 1 : 0;
      } catch (const IpcError&) {
      }
    }
    EXPECT_EQ(bedient, kAnfragen);
  }
}

// Without XDG_RUNTIME_DIR the socket folder is not a name in /tmp that
// another user can take first: with "/tmp/zorvane-ipc-<uid>" planted by
// someone else, server and client still find one private folder.
TEST(IpcPrivateDir, FallbackCannotBeBlockedByAnotherUser) {
  TempDir tmp;
  const std::string geplant = "/tmp/zorvane-ipc-" + std::to_string(::geteuid());
  bool gepflanzt = false;
  if (!std::filesystem::exists(geplant)) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() == 0 && nobody) {
      gepflanzt = ::mkdir(geplant.c_str(), 0700) == 0 && ::chown(geplant.c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
    } else {
      gepflanzt = ::symlink("/", geplant.c_str()) == 0;
    }
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string altRuntime = runtime ? runtime : "";
  const char* home = std::getenv("HOME");
  const std::string altHome = home ? home : "";
  ::unsetenv("XDG_RUNTIME_DIR");
  ::unsetenv("XDG_CACHE_HOME");
  ::setenv("HOME", tmp.path().c_str(), 1);

  const std::string dir = defaultSocketDir();
  std::string serverState;
  {
    ChildServer child(dir, recordingServer());
    serverState = std::string(1, child.state());
    if (child.state() == 'R') {
      EXPECT_EQ(defaultSocketDir(), dir);
      auto conv = Conversation::open(defaultSocketDir(), "KWX_SERV", "T1", 2000);
      EXPECT_TRUE(conv->transact(EventType::Execute, 1, "T1", "x", 2000).ok);
    }
  }
  EXPECT_EQ(serverState, "R") << dir;
  EXPECT_NE(dir, geplant);
  struct stat st;
  ASSERT_EQ(::lstat(dir.c_str(), &st), 0) << dir;
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_uid, ::geteuid());
  EXPECT_EQ(st.st_mode & 077, 0u);
  // A folder removed meanwhile (a reboot empties /tmp) is made anew.
  std::filesystem::remove_all(dir);
  const std::string neu = defaultSocketDir();
  EXPECT_NE(neu, dir);
  EXPECT_EQ(::lstat(neu.c_str(), &st), 0);

  std::filesystem::remove_all(neu);
  if (gepflanzt) std::filesystem::remove_all(geplant);
  if (!altRuntime.empty()) ::setenv("XDG_RUNTIME_DIR", altRuntime.c_str(), 1);
  if (!altHome.empty()) ::setenv("HOME", altHome.c_str(), 1);
}
