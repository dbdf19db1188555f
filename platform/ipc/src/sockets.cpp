#include "sockets.h"
#include "platform/system/fehlertext.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zv::ipc::detail {
namespace {
int g_clientCalls = 0;
}  // namespace

std::string serviceFileName(std::string_view service) {
  if (service.empty() || service.size() > 32) {
    throw IpcError(IpcErrc::BadName, "Ungültiger Dienstname: " + std::string(service));
  }
  std::string name;
  for (const char c : service) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) throw IpcError(IpcErrc::BadName, "Ungültiger Dienstname: " + std::string(service));
    name.push_back((c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return name;
}

std::string socketPath(const std::string& dir, const std::string& name) {
  std::string path = dir + "/" + name;
  if (path.size() >= sizeof(sockaddr_un::sun_path)) {
    throw IpcError(IpcErrc::BadName, "Socket-Pfad zu lang: " + path);
  }
  return path;
}

bool peerCredentials(int fd, pid_t& pid, uid_t& uid) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) return false;
  pid = cred.pid;
  uid = cred.uid;
  return true;
}

int Deadline::remainingMs() const {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

ClientCallGuard::ClientCallGuard() {
  if (g_clientCalls > 0) {
    throw IpcError(IpcErrc::Reentrant, "Ein DDE-Aufruf wartet bereits auf Antwort");
  }
  ++g_clientCalls;
}

ClientCallGuard::~ClientCallGuard() { --g_clientCalls; }

void waitReady(int fd, short events, const Deadline& deadline, const WaitPump* pump) {
  for (;;) {
    pollfd fds[2] = {{fd, events, 0}, {pump ? pump->fd : -1, POLLIN, 0}};
    const int nfds = (pump && pump->fd >= 0) ? 2 : 1;
    const int left = deadline.remainingMs();
    const int n = ::poll(fds, static_cast<nfds_t>(nfds), left);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IpcError(IpcErrc::System, std::string("poll: ") + zv::sys::fehlertext(errno));
    }
    if (n == 0) {
      if (left == 0 || deadline.remainingMs() == 0) throw IpcError(IpcErrc::Timeout, "Zeitüberschreitung");
      continue;
    }
    // The own conversation first: an answer that is there is taken even if
    // the pump has work too.
    if (fds[0].revents != 0) return;
    if (nfds == 2 && (fds[1].revents & POLLIN) && pump->handle) pump->handle();
    if (deadline.remainingMs() == 0) throw IpcError(IpcErrc::Timeout, "Zeitüberschreitung");
  }
}

void sendAll(int fd, std::string_view bytes, const Deadline& deadline, const WaitPump* pump) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      at += static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      waitReady(fd, POLLOUT, deadline, pump);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      throw IpcError(IpcErrc::Broken, "Verbindung unterbrochen");
    }
  }
}

Frame receiveFrame(int fd, std::string& buffer, const Deadline& deadline, const WaitPump* pump) {
  for (;;) {
    Frame frame;
    std::size_t used = 0;
    switch (decodeFrame(buffer, frame, used)) {
      case DecodeStatus::Ok:
        buffer.erase(0, used);
        return frame;
      case DecodeStatus::Bad:
        throw IpcError(IpcErrc::Broken, "Ungültige Nachricht vom Partner");
      case DecodeStatus::NeedMore:
        break;
    }
    char chunk[65536];
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
      buffer.append(chunk, static_cast<std::size_t>(n));
    } else if (n == 0) {
      throw IpcError(IpcErrc::Broken, "Verbindung vom Partner geschlossen");
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      waitReady(fd, POLLIN, deadline, pump);
    } else if (errno != EINTR) {
      throw IpcError(IpcErrc::Broken, "Verbindung unterbrochen");
    }
  }
}

}  // namespace zv::ipc::detail
