// Helpers shared by the server and the client side.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

#include "platform/ipc/frame.h"
#include "platform/ipc/ipc.h"

namespace zv::ipc::detail {

// The socket file name of a service: upper case, checked characters.
std::string serviceFileName(std::string_view service);

// "<dir>/<name>" when it fits into a sockaddr_un, else IpcError(BadName).
std::string socketPath(const std::string& dir, const std::string& name);

// The credentials of the process at the other end of a connected socket.
bool peerCredentials(int fd, pid_t& pid, uid_t& uid);

class Deadline {
 public:
  explicit Deadline(int timeoutMs)
      : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs)) {}
  int remainingMs() const;

 private:
  std::chrono::steady_clock::time_point end_;
};

// Marks the time a client call of this process is busy; a second client call
// made meanwhile (from a pump) is refused with IpcError(Reentrant).
class ClientCallGuard {
 public:
  ClientCallGuard();
  ~ClientCallGuard();
  ClientCallGuard(const ClientCallGuard&) = delete;
  ClientCallGuard& operator=(const ClientCallGuard&) = delete;
};

// Waits until `fd` is ready for `events` (POLLIN/POLLOUT), serving the pump
// meanwhile. Throws IpcError(Timeout) when the deadline passes first.
void waitReady(int fd, short events, const Deadline& deadline, const WaitPump* pump);

// Sends all bytes before the deadline. Throws Timeout or Broken.
void sendAll(int fd, std::string_view bytes, const Deadline& deadline, const WaitPump* pump);

// Reads one whole frame before the deadline; `buffer` keeps what was read
// beyond it. Throws Timeout, or Broken on end of stream or a bad frame.
Frame receiveFrame(int fd, std::string& buffer, const Deadline& deadline, const WaitPump* pump);

}  // namespace zv::ipc::detail
