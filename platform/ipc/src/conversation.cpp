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
#include <vector>

#include "platform/ipc/ipc.h"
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
    if (fd < 0) throw IpcError(IpcErrc::System, std::string("socket: ") + std::strerror(errno));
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

  bool timedOut = false;
  for (const Candidate& c : candidates(dir, fileName, options)) {
    // A server that closes the connection without a word has given our
    // place to others (it is full of peers that say nothing): it is asked
    // again, after a short pause, while the time lasts.
    for (int versuch = 0;; ++versuch) {
      if (deadline.remainingMs() == 0) {
        timedOut = true;
        break;
      }
      const int fd = connectTo(c, deadline, pump);
      if (fd < 0) break;
      pid_t pid = 0;
      uid_t uid = 0;
      // A server of another user, or the own process behind another name,
      // is never talked to.
      if (!detail::peerCredentials(fd, pid, uid) || uid != options.peerUid || pid == ::getpid()) {
        ::close(fd);
        break;
      }
      std::string buffer;
      bool wortlos = false;
      try {
        detail::sendAll(fd, helloBytes, deadline, pump);
        const Frame answer = detail::receiveFrame(fd, buffer, deadline, pump);
        if (answer.kind == FrameKind::Accept && buffer.empty()) {
          return std::unique_ptr<Conversation>(new Conversation(fd, pid));
        }
      } catch (const IpcError& e) {
        if (e.code() == IpcErrc::Timeout) timedOut = true;
        if (e.code() != IpcErrc::Timeout && e.code() != IpcErrc::Broken) {
          ::close(fd);
          throw;
        }
        wortlos = e.code() == IpcErrc::Broken && buffer.empty();
      }
      ::close(fd);
      if (!wortlos) break;
      pause(std::min(1 << std::min(versuch, 5), 20), deadline, pump);
    }
  }
  if (timedOut) throw IpcError(IpcErrc::Timeout, "Keine Antwort vom Partner für " + std::string(topic));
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
