#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <optional>
#include <vector>

#include "platform/ipc/ipc.h"
#include "platform/system/fehlertext.h"
#include "sockets.h"

namespace zv::ipc {
namespace {

struct Candidate {
  pid_t pid;
  std::string path;
};

// The sockets of `service` in `dir` other than the own one, oldest process
// id first so that the choice among several servers is stable.
std::vector<Candidate> candidates(const std::string& dir, const std::string& fileName, const Options& options) {
  std::vector<Candidate> out;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return out;
  const std::string prefix = fileName + ".";
  const pid_t self = ::getpid();
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    const pid_t pid = static_cast<pid_t>(std::stol(std::string(digits)));
    if (pid <= 0 || pid == self) continue;
    const std::string path = dir + "/" + std::string(name);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != options.peerUid) continue;
    if (path.size() >= sizeof(sockaddr_un::sun_path)) continue;
    out.push_back({pid, path});
  }
  ::closedir(d);
  std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.pid < b.pid; });
  return out;
}

// Waits about `ms` (never beyond the deadline), serving the pump meanwhile.
void pause(int ms, const detail::Deadline& deadline, const WaitPump* pump) {
  const int warte = std::min(ms, deadline.remainingMs());
  if (warte <= 0) return;
  pollfd p{pump ? pump->fd : -1, POLLIN, 0};
  if (::poll(&p, pump && pump->fd >= 0 ? 1 : 0, warte) > 0 && (p.revents & POLLIN) && pump->handle) pump->handle();
}

// Connects the socket; -1 when nobody listens there. A socket whose
// process is gone is removed, so dead servers do not pile up. While the
// server's queue of new connections is full (its peers connecting faster
// than it takes them) the connect is tried again until the deadline.
int connectTo(const Candidate& c, const detail::Deadline& deadline, const WaitPump* pump) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, c.path.c_str(), c.path.size() + 1);
  for (int versuch = 0;; ++versuch) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) throw IpcError(IpcErrc::System, std::string("socket: ") + zv::sys::fehlertext(errno));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) return fd;
    const int err = errno;
    ::close(fd);
    if (err == EAGAIN && deadline.remainingMs() > 0) {
      pause(std::min(1 << std::min(versuch, 5), 20), deadline, pump);
      continue;
    }
    if (err == ECONNREFUSED && ::kill(c.pid, 0) != 0 && errno == ESRCH) ::unlink(c.path.c_str());
    return -1;
  }
}

// A server asked for a conversation that has not answered yet: the
// connect frame is sent, the answer is awaited on `fd`.
struct Wartend {
  int fd = -1;
  pid_t pid = 0;
  std::string buffer;
};

enum class Ausgang {
  Angenommen,  // the server accepted: `wartend` holds the conversation
  Weiter,      // refused, gone, or not to be talked to: the next one
  Wartet,      // no answer within its time: kept in `wartend`
  Wortlos,     // it closed without a word (full of quiet peers): ask again later
};

// Asks one server, within `frist`, for the conversation.
Ausgang frage(const Candidate& c, const std::string& helloBytes, const detail::Deadline& frist, const WaitPump* pump,
              const Options& options, Wartend& wartend, bool& timedOut) {
  // A server that closes the connection without a word has given our place
  // to others (it is full of peers that say nothing): it is asked again,
  // after a short pause, while its time lasts.
  for (int versuch = 0;; ++versuch) {
    if (frist.remainingMs() == 0) return Ausgang::Wortlos;
    const int fd = connectTo(c, frist, pump);
    if (fd < 0) return Ausgang::Weiter;
    pid_t pid = 0;
    uid_t uid = 0;
    // A server of another user, or the own process behind another name,
    // is never talked to.
    if (!detail::peerCredentials(fd, pid, uid) || uid != options.peerUid || pid == ::getpid()) {
      ::close(fd);
      return Ausgang::Weiter;
    }
    std::string buffer;
    bool gesendet = false;
    try {
      detail::sendAll(fd, helloBytes, frist, pump);
      gesendet = true;
      const Frame answer = detail::receiveFrame(fd, buffer, frist, pump);
      if (answer.kind == FrameKind::Accept && buffer.empty()) {
        wartend = {fd, pid, {}};
        return Ausgang::Angenommen;
      }
      ::close(fd);
      return Ausgang::Weiter;
    } catch (const IpcError& e) {
      if (e.code() == IpcErrc::Timeout && gesendet) {
        // Asked, and no answer yet: it may still come while others are
        // asked.
        wartend = {fd, pid, std::move(buffer)};
        return Ausgang::Wartet;
      }
      ::close(fd);
      if (e.code() == IpcErrc::Timeout) {
        timedOut = true;
        return Ausgang::Weiter;
      }
      if (e.code() != IpcErrc::Broken) throw;
      if (!buffer.empty()) return Ausgang::Weiter;
    }
    pause(std::min(1 << std::min(versuch, 5), 20), frist, pump);
  }
}

// Waits at most `ms` for one of the waiting servers to answer (0: only
// looks), serving the pump meanwhile. A server that refused or closed is
// dropped; the one that accepted is taken out of `wartende` and returned.
std::optional<Wartend> ersteAntwort(std::vector<Wartend>& wartende, int ms, const detail::Deadline& deadline,
                                    const WaitPump* pump) {
  const detail::Deadline frist(std::min(ms, deadline.remainingMs()));
  for (;;) {
    if (wartende.empty()) return std::nullopt;
    std::vector<pollfd> fds;
    for (const Wartend& w : wartende) fds.push_back({w.fd, POLLIN, 0});
    const bool mitPumpe = pump && pump->fd >= 0;
    if (mitPumpe) fds.push_back({pump->fd, POLLIN, 0});
    const int n = ::poll(fds.data(), static_cast<nfds_t>(fds.size()), frist.remainingMs());
    if (n < 0 && errno != EINTR) throw IpcError(IpcErrc::System, std::string("poll: ") + zv::sys::fehlertext(errno));
    if (n <= 0) {
      if (frist.remainingMs() == 0) return std::nullopt;
      continue;
    }
    for (std::size_t i = wartende.size(); i-- > 0;) {
      if (fds[i].revents == 0) continue;
      Wartend& w = wartende[i];
      bool weg = true;
      try {
        // Only what is there: a frame not yet whole is waited for further.
        const Frame answer = detail::receiveFrame(w.fd, w.buffer, detail::Deadline(0), nullptr);
        if (answer.kind == FrameKind::Accept && w.buffer.empty()) {
          Wartend gefunden = std::move(w);
          wartende.erase(wartende.begin() + static_cast<std::ptrdiff_t>(i));
          return gefunden;
        }
      } catch (const IpcError& e) {
        if (e.code() == IpcErrc::Timeout) weg = false;
      }
      if (weg) {
        ::close(w.fd);
        wartende.erase(wartende.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    if (mitPumpe && (fds.back().revents & POLLIN) && pump->handle) pump->handle();
    if (frist.remainingMs() == 0) return std::nullopt;
  }
}

}  // namespace

std::unique_ptr<Conversation> Conversation::open(const std::string& dir, std::string_view service,
                                                 std::string_view topic, int timeoutMs, const WaitPump* pump,
                                                 const Options& options) {
  detail::ClientCallGuard guard;
  const detail::Deadline deadline(timeoutMs);
  const std::string fileName = detail::serviceFileName(service);
  detail::socketPath(dir, fileName);
  preparePrivateDir(dir, options);

  Frame hello;
  hello.kind = FrameKind::Connect;
  hello.first.assign(service);
  hello.second.assign(topic);
  std::string helloBytes;
  encodeFrame(hello, helloBytes);

  // Each server has a short time of its own: one that accepts connections
  // and never answers (stopped in a debugger, hanging) does not keep the
  // client from the one beside it. A server that has not answered in its
  // time is kept waiting and still taken when it answers first; the last
  // one to ask, with none waiting, has the rest of the time.
  std::deque<Candidate> offen;
  for (Candidate& c : candidates(dir, fileName, options)) offen.push_back(std::move(c));
  std::vector<Wartend> wartende;
  struct Schliessen {
    std::vector<Wartend>& w;
    ~Schliessen() {
      for (const Wartend& x : w) ::close(x.fd);
    }
  } schliessen{wartende};
  auto gefunden = [](Wartend w) { return std::unique_ptr<Conversation>(new Conversation(w.fd, w.pid)); };
  bool timedOut = false;
  const int eigeneZeit = std::max(1, options.candidateTimeoutMs);
  while (!offen.empty() && deadline.remainingMs() > 0) {
    const Candidate c = std::move(offen.front());
    offen.pop_front();
    const bool letzter = offen.empty() && wartende.empty();
    const detail::Deadline frist(letzter ? deadline.remainingMs() : std::min(eigeneZeit, deadline.remainingMs()));
    Wartend w;
    switch (frage(c, helloBytes, frist, pump, options, w, timedOut)) {
      case Ausgang::Angenommen: return gefunden(std::move(w));
      case Ausgang::Wartet: wartende.push_back(std::move(w)); break;
      case Ausgang::Wortlos: offen.push_back(c); break;
      case Ausgang::Weiter: break;
    }
    if (auto a = ersteAntwort(wartende, 0, deadline, pump)) return gefunden(std::move(*a));
  }
  if (auto a = ersteAntwort(wartende, deadline.remainingMs(), deadline, pump)) return gefunden(std::move(*a));
  if (timedOut || !wartende.empty() || !offen.empty())
    throw IpcError(IpcErrc::Timeout, "Keine Antwort vom Partner für " + std::string(topic));
  throw IpcError(IpcErrc::NoPartner, "Kein Partner für " + std::string(service) + "/" + std::string(topic));
}

Conversation::~Conversation() {
  if (fd_ >= 0) ::close(fd_);
}

Reply Conversation::transact(EventType type, std::uint32_t format, std::string_view item, std::string_view data,
                             int timeoutMs, const WaitPump* pump) {
  detail::ClientCallGuard guard;
  if (fd_ < 0) throw IpcError(IpcErrc::Broken, "Verbindung bereits geschlossen");
  Frame request;
  switch (type) {
    case EventType::Execute: request.kind = FrameKind::Execute; break;
    case EventType::Poke: request.kind = FrameKind::Poke; break;
    case EventType::Request: request.kind = FrameKind::Request; break;
    default: throw IpcError(IpcErrc::Broken, "Keine Transaktion");
  }
  request.format = format;
  request.first.assign(item);
  if (type != EventType::Request) request.second.assign(data);
  std::string bytes;
  encodeFrame(request, bytes);

  const detail::Deadline deadline(timeoutMs);
  try {
    detail::sendAll(fd_, bytes, deadline, pump);
    std::string buffer;
    Frame answer = detail::receiveFrame(fd_, buffer, deadline, pump);
    if ((answer.kind != FrameKind::Ack && answer.kind != FrameKind::Nack) || !buffer.empty()) {
      throw IpcError(IpcErrc::Broken, "Unerwartete Antwort vom Partner");
    }
    Reply reply;
    reply.ok = answer.kind == FrameKind::Ack;
    reply.data = std::move(answer.second);
    return reply;
  } catch (const IpcError&) {
    // A late answer must not be taken for the answer of a later transaction.
    ::close(fd_);
    fd_ = -1;
    throw;
  }
}

}  // namespace zv::ipc
