// Conversations between the suite's programs over Unix domain sockets.
//
// A process serves a service (a short name such as "KWX_SERV") through a
// Server: a listening socket "<SERVICE>.<pid>" in a socket folder that only
// the user can enter. Another process opens a Conversation on a service and
// a topic: it tries the servers of that service one after the other, skips
// its own process, and takes the first that accepts the topic. On an open
// conversation it sends transactions (execute, poke, request) and waits for
// each answer with a time-out.
//
// Safety: the socket folder must be a real folder owned by the expected user
// with no access for group or others (mode 0700); both sides check the
// peer's user id with SO_PEERCRED and drop a peer of any other user; a
// server refuses a connection from its own process. Every length read from
// a socket is bounded (see frame.h).
//
// Event loop: the Server exposes one file descriptor that becomes readable
// whenever something is pending (a new connection, a message, room to send);
// the program watches it (QSocketNotifier, or poll() in a headless mode) and
// then calls handlePending(), which never blocks. While a client waits for
// an answer it can keep serving its own Server through a WaitPump, so two
// programs that call each other at the same moment do not lock up. A client
// call made from inside such a pump fails at once (Reentrant): one client
// transaction at a time per process.
//
// Texts: service, topic and item names and all data are UTF-8 or raw bytes
// as the caller hands them in; nothing is converted on the way.
//
// The descriptors are opened close-on-exec. After fork() only the process
// that created a Server or Conversation may use it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zv::ipc {

enum class IpcErrc {
  BadDirectory,  // socket folder missing, not private, or not the user's
  BadName,       // service name unusable as a socket name, or path too long
  NoPartner,     // no other process accepted the conversation
  Timeout,       // no answer within the time-out
  Broken,        // the partner closed the conversation or sent garbage
  Reentrant,     // a client call while another one of this process waits
  System,        // a system call failed
};

class IpcError : public std::runtime_error {
 public:
  IpcError(IpcErrc code, const std::string& what) : std::runtime_error(what), code_(code) {}
  IpcErrc code() const { return code_; }

 private:
  IpcErrc code_;
};

struct Options {
  // The only user id accepted as peer; a client also wants the socket
  // folder to belong to it (a server's folder is always its own). Defaults
  // to the effective user id of this process.
  uid_t peerUid;
  // Server: a new connection must ask for its conversation within
  // connectTimeoutMs; a frame once begun must arrive whole, and an answer
  // be taken by the peer, within frameTimeoutMs. A slower local peer is
  // stuck or hostile and is dropped.
  int connectTimeoutMs = 5000;
  int frameTimeoutMs = 10000;
  // Client: how long one server may take to take up a conversation before
  // the next server of the service is tried. A program stopped in a
  // debugger or hanging still accepts connections but never answers; it
  // costs this long, not the whole time-out, and a server that is only
  // slow is still taken when it answers before the whole time-out ends.
  int candidateTimeoutMs = 500;
  Options();
};

// $XDG_RUNTIME_DIR/zorvane-ipc when XDG_RUNTIME_DIR is an absolute path
// (the folder is not created here). Without it, the private folder of
// zv::sys::privateSessionDir("zorvane-ipc"): made in /tmp under an
// unpredictable name and found by every program of the user through a link
// in the user's cache folder, so another user cannot block the service by
// taking a predictable name first. Empty when no such folder can be had.
std::string defaultSocketDir();

// Creates `dir` with mode 0700 when it is missing and checks it: a folder
// (not a link), owned by options.peerUid, no rights for group or others.
// Throws IpcError(BadDirectory) otherwise.
void preparePrivateDir(const std::string& dir, const Options& options = Options());

// What a server is asked to decide or to do.
enum class EventType { Connect, ConnectConfirm, Disconnect, Execute, Poke, Request };

struct Event {
  EventType type = EventType::Connect;
  std::uint32_t format = 0;       // the format code sent by the client
  std::uint64_t conversation = 0; // 0 for Connect (no conversation yet)
  std::string_view topic;         // Connect, ConnectConfirm, transactions
  std::string_view service;       // Connect only
  std::string_view item;          // transactions
  std::string_view data;          // Execute and Poke
  pid_t peerPid = 0;
};

struct Reply {
  bool ok = false;   // Connect: accepted; transactions: processed
  std::string data;  // Request: the answer; a transaction not processed: its reason (may be empty)
};

// Called on the thread that calls handlePending(). An exception that leaves
// the callback is caught and answered as "not processed" (refused for a
// Connect).
using Callback = std::function<Reply(const Event&)>;

class Server {
 public:
  // Prepares `dir` (preparePrivateDir) and listens on "<dir>/<SERVICE>.<pid>"
  // (the service in upper case; letters, digits, "_" and "-", 1 to 32
  // characters). Throws IpcError.
  Server(const std::string& dir, std::string_view service, Callback callback,
         const Options& options = Options());
  ~Server();  // closes every conversation without callbacks, removes the socket
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Readable when handlePending() has something to do.
  int fd() const;
  // Accepts, reads, dispatches and sends whatever is pending; never blocks.
  // May be called again from inside the callback (through a WaitPump); the
  // conversation being handled is left alone until its callback returns.
  void handlePending();
  // Ends every conversation (each one reported as Disconnect).
  void closeAll();

  const std::string& socketPath() const;
  std::size_t conversationCount() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Something to serve while a client waits: `fd` is polled with the
// conversation, and `handle` is called whenever it is readable.
struct WaitPump {
  int fd = -1;
  std::function<void()> handle;
};

class Conversation {
 public:
  // Opens a conversation on (service, topic) with another process that
  // serves `service` in `dir`. The servers are asked oldest process first,
  // each for at most options.candidateTimeoutMs (the last one left for the
  // rest of the time); one that has not answered by then is kept waiting
  // while the others are asked, and the first to accept is taken. The whole
  // search takes at most timeoutMs. Throws IpcError: NoPartner when no
  // server accepted (Timeout when one of them did not answer in time),
  // BadDirectory, BadName, Reentrant.
  static std::unique_ptr<Conversation> open(const std::string& dir, std::string_view service,
                                            std::string_view topic, int timeoutMs,
                                            const WaitPump* pump = nullptr,
                                            const Options& options = Options());
  ~Conversation();
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;

  // Sends one transaction (Execute, Poke or Request) and waits at most
  // timeoutMs for its answer. Returns the answer (ok false when the partner
  // did not process it). Throws IpcError: Timeout, Broken, Reentrant.
  // After a Timeout or Broken the conversation is closed.
  Reply transact(EventType type, std::uint32_t format, std::string_view item,
                 std::string_view data, int timeoutMs, const WaitPump* pump = nullptr);

  pid_t peerPid() const { return peerPid_; }

 private:
  Conversation(int fd, pid_t peerPid) : fd_(fd), peerPid_(peerPid) {}
  int fd_;
  pid_t peerPid_;
};

}  // namespace zv::ipc
