// The partners of the message service in its tests and its benchmark: a
// server in a child process, and hostile peers, other processes of the
// same user that open sockets to a server and abuse them, each kind in its
// own way, until they are killed.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ipc/frame.h"
#include "platform/ipc/ipc.h"

namespace zv::ipc::test {

// A private folder under /tmp, removed with everything in it; the sockets
// go to its sub-folder "s", which the server makes.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zvipcXXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }
  std::string sockets() const { return path_ + "/s"; }

 private:
  std::string path_;
};

// A server of "KWX_SERV" in a child process. The child serves until the
// parent closes the control pipe; `setup` runs in the child first (for
// example to change the user) and returns false when it cannot.
class ChildServer {
 public:
  // Without `opts` the server expects the user the child runs as.
  ChildServer(const std::string& dir, Callback cb, std::optional<Options> opts = std::nullopt,
              std::function<bool()> setup = nullptr) {
    int ready[2], ctl[2];
    if (::pipe(ready) != 0 || ::pipe(ctl) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(ctl[1]);
      if (setup && !setup()) {
        (void)!::write(ready[1], "S", 1);
        ::_exit(0);
      }
      try {
        Server server(dir, "KWX_SERV", std::move(cb), opts ? *opts : Options());
        (void)!::write(ready[1], "R", 1);
        for (;;) {
          pollfd fds[2] = {{server.fd(), POLLIN, 0}, {ctl[0], POLLIN, 0}};
          ::poll(fds, 2, -1);
          if (fds[1].revents) break;
          server.handlePending();
        }
      } catch (const std::exception&) {
        (void)!::write(ready[1], "E", 1);
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(ctl[0]);
    ctl_ = ctl[1];
    char c = 0;
    if (::read(ready[0], &c, 1) != 1) c = 'E';
    ::close(ready[0]);
    state_ = c;
  }
  ~ChildServer() { stop(); }
  char state() const { return state_; }  // 'R' ready, 'S' setup failed, 'E' error
  pid_t pid() const { return pid_; }
  void stop() {
    if (pid_ <= 0) return;
    ::close(ctl_);
    ::kill(pid_, SIGCONT);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  void kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    ::close(ctl_);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int ctl_ = -1;
  char state_ = 0;
};

// Accepts topic "T1"; answers a request with what was executed and poked
// before, so the parent can see what arrived.
inline Callback recordingServer() {
  auto log = std::make_shared<std::string>();
  return [log](const Event& ev) -> Reply {
    switch (ev.type) {
      case EventType::Connect: return {ev.topic == "T1" && ::strcasecmp(std::string(ev.service).c_str(), "KWX_SERV") == 0, {}};
      case EventType::Execute: *log += "E[" + std::string(ev.data) + "]"; return {true, {}};
      case EventType::Poke:
        if (ev.format != 1) return {false, {}};
        *log += "P[" + std::to_string(ev.data.size()) + "]";
        return {true, {}};
      case EventType::Request:
        if (ev.item == "big") return {true, std::string(1 << 20, 'x')};
        if (ev.item == "throw") throw std::runtime_error("kaputt");
        return {true, *log};
      default: return {true, {}};
    }
  };
}

inline std::string serverSocket(const std::string& dir, pid_t pid) { return dir + "/KWX_SERV." + std::to_string(pid); }

// The frame that opens a conversation on topic "T1".
inline std::string connectFrame() {
  Frame f;
  f.kind = FrameKind::Connect;
  f.first = "KWX_SERV";
  f.second = "T1";
  std::string out;
  encodeFrame(f, out);
  return out;
}

// A raw connection to the server's socket that speaks only as much of the
// protocol as a test wants; `flags` are added to the socket's type
// (SOCK_NONBLOCK). -1 when it cannot connect.
inline int rawConnect(const std::string& socketPath, int flags = 0) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
  if (fd < 0) return -1;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath.c_str());
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

enum class Stoerart {
  Still,          // connects and says nothing; stays away once closed
  Wiederkehrend,  // connects and says nothing; reconnects at once when closed
  HalberFrame,    // sends ten bytes of a connect frame; reconnects at once when closed
  RiesenFrame,    // opens a conversation and sends frames of the largest size, one after the other, as
                  // fast as the server takes them; reconnects at once when closed
};

struct Stoerung {
  Stoerart art;
  int prozesse;   // processes of this kind
  int jeProzess;  // sockets of each
};

class FeindlichePartner {
 public:
  // Starts the processes and returns once each of them has connected all
  // its sockets once (or after a few seconds).
  FeindlichePartner(const std::string& socketPfad, const std::vector<Stoerung>& stoerungen) {
    int bereit[2];
    if (::pipe(bereit) != 0) std::abort();
    int gestartet = 0;
    for (const Stoerung& s : stoerungen) {
      for (int p = 0; p < s.prozesse; ++p) {
        const pid_t pid = ::fork();
        if (pid == 0) {
          // Ends with the test, however the test ends.
          ::prctl(PR_SET_PDEATHSIG, SIGKILL);
          // Only the pipe back stays open: a control pipe of the test's
          // server held here would keep that server alive.
          for (int fd = 3; fd < 1024; ++fd)
            if (fd != bereit[1]) ::close(fd);
          Lauf(socketPfad, s.art, s.jeProzess, bereit[1]);
        }
        if (pid > 0) {
          pids_.push_back(pid);
          ++gestartet;
        }
      }
    }
    ::close(bereit[1]);
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int n = 0; n < gestartet;) {
      const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(ende - std::chrono::steady_clock::now());
      pollfd p{bereit[0], POLLIN, 0};
      if (rest.count() <= 0 || ::poll(&p, 1, static_cast<int>(rest.count())) <= 0) break;
      char c;
      if (::read(bereit[0], &c, 1) != 1) break;
      ++n;
    }
    ::close(bereit[0]);
  }
  ~FeindlichePartner() {
    for (const pid_t pid : pids_) ::kill(pid, SIGKILL);
    for (const pid_t pid : pids_) ::waitpid(pid, nullptr, 0);
  }
  FeindlichePartner(const FeindlichePartner&) = delete;
  FeindlichePartner& operator=(const FeindlichePartner&) = delete;

 private:
  struct Sock {
    int fd = -1;
    bool offen = false;        // the conversation was accepted (RiesenFrame)
    std::size_t gesendet = 0;  // bytes of the current frame sent
    std::string ein;
    bool genutzt = false;      // Still: once connected, never again
  };

  // A poke of the largest body a frame may have.
  static std::string RiesenPoke() {
    Frame f;
    f.kind = FrameKind::Poke;
    f.format = 1;
    f.first = "T1";
    f.second.assign(kMaxFrameBody - 1 - 4 - 4 - 2 - 4, 'r');
    std::string out;
    encodeFrame(f, out);
    return out;
  }

  [[noreturn]] static void Lauf(const std::string& pfad, Stoerart art, int anzahl, int bereit) {
    const std::string hallo = connectFrame();
    const std::string riesig = art == Stoerart::RiesenFrame ? RiesenPoke() : std::string();
    std::vector<Sock> socks(static_cast<std::size_t>(anzahl));
    bool gemeldet = false;
    for (;;) {
      bool alleVerbunden = true;
      for (Sock& s : socks) {
        if (s.fd >= 0 || (art == Stoerart::Still && s.genutzt)) continue;
        s = Sock{};
        s.fd = rawConnect(pfad, SOCK_NONBLOCK);
        if (s.fd < 0) {
          alleVerbunden = false;  // the server's queue is full: again in the next round
          continue;
        }
        s.genutzt = true;
        if (art == Stoerart::HalberFrame) (void)!::send(s.fd, hallo.data(), 10, MSG_NOSIGNAL);
        if (art == Stoerart::RiesenFrame) (void)!::send(s.fd, hallo.data(), hallo.size(), MSG_NOSIGNAL);
      }
      if (alleVerbunden && !gemeldet) {
        (void)!::write(bereit, "x", 1);
        ::close(bereit);
        gemeldet = true;
      }
      std::vector<pollfd> fds;
      std::vector<Sock*> zu;
      for (Sock& s : socks) {
        if (s.fd < 0) continue;
        const bool senden = art == Stoerart::RiesenFrame && s.offen;
        fds.push_back({s.fd, static_cast<short>(POLLIN | (senden ? POLLOUT : 0)), 0});
        zu.push_back(&s);
      }
      // Sockets still to connect are tried again soon; otherwise only the
      // server's doing wakes the process.
      ::poll(fds.data(), fds.size(), alleVerbunden ? -1 : 2);
      for (std::size_t i = 0; i < fds.size(); ++i) {
        Sock& s = *zu[i];
        bool weg = (fds[i].revents & (POLLHUP | POLLERR)) != 0;
        if (!weg && (fds[i].revents & POLLIN)) {
          char puffer[4096];
          const ssize_t n = ::recv(s.fd, puffer, sizeof puffer, MSG_DONTWAIT);
          if (n <= 0) {
            weg = true;
          } else if (!s.offen) {
            s.ein.append(puffer, static_cast<std::size_t>(n));
            Frame f;
            std::size_t used = 0;
            if (decodeFrame(s.ein, f, used) == DecodeStatus::Ok) s.offen = f.kind == FrameKind::Accept;
          }
        }
        if (!weg && (fds[i].revents & POLLOUT) && s.offen) {
          const ssize_t n =
              ::send(s.fd, riesig.data() + s.gesendet, riesig.size() - s.gesendet, MSG_NOSIGNAL | MSG_DONTWAIT);
          if (n > 0) {
            s.gesendet += static_cast<std::size_t>(n);
            if (s.gesendet == riesig.size()) s.gesendet = 0;  // and the next one
          } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            weg = true;
          }
        }
        if (weg) {
          ::close(s.fd);
          s.fd = -1;
        }
      }
    }
  }

  std::vector<pid_t> pids_;
};

}  // namespace zv::ipc::test
