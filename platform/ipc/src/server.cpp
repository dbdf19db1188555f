#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "platform/ipc/ipc.h"
#include "sockets.h"
#include "platform/system/fehlertext.h"

namespace zv::ipc {
namespace {

// Enough for every program of the suite talking at once. The suite's
// clients hold a conversation only for a transaction or two; when all
// places are taken, the conversation that has been quiet longest gives way
// to a newcomer, so that peers which connect and then say nothing cannot
// keep a real client out.
constexpr std::size_t kMaxConversations = 64;
// Connections that have not yet asked for a conversation. They cost a
// socket each and are kept apart from the open conversations, so that
// sockets which say nothing cannot fill the server. When all places are
// taken, every waiting connection is read first (a whole connect frame that
// has arrived is answered, never thrown away), and then the oldest one that
// is still without its frame gives way to the newcomer. Only peers of the
// one user the server accepts get this far, so this bound is also the
// bound of that user.
constexpr std::size_t kMaxWaiting = 32;
// Waiting connections of one process: a program of the suite asks for one
// conversation at a time, so a few are plenty; beyond them the process's
// own oldest waiting one gives way, and a process that keeps reconnecting
// churns only its own places.
constexpr std::size_t kMaxWaitingPerProcess = 4;
// Conversations (open or waiting) of one process; a program of the suite
// holds a few at most.
constexpr std::size_t kMaxPerProcess = 16;
// New connections taken per round: peers that reconnect as fast as they
// are closed must not keep the loop in accept.
constexpr int kMaxAcceptPerRound = 32;
// Bytes read from one connection per round, so that peers sending huge
// frames do not hold the loop while others wait; the rest stays readable.
// Small rounds cost a large frame little (bench/ipc: a 1 MiB poke 2.5 ms
// against 2.0 ms with 64 KiB rounds) and keep a client's answer within a
// few rounds however many peers stream (50 such: 0.03 ms against 0.9 ms).
constexpr std::size_t kMaxReadPerRound = 4 * 1024;
// The kernel's queue of connections not yet accepted: a full queue fails a
// client's connect at once, so it holds more than peers can fill between
// two rounds.
constexpr int kListenBacklog = 256;
constexpr std::size_t kMaxConnectBody = 4096;
// What the unfinished frames of all connections may hold together, counted
// in bytes received (never in what a header announces): a frame whose bytes
// would go beyond it is refused (its connection is closed), so that a few
// peers sending huge frames cannot grow the server without bound. The first
// kFreiJeVerbindung bytes of each frame are not counted, so that whatever
// the others send, a frame of ordinary size always gets through.
constexpr std::size_t kMaxBufferedTotal = 2 * kMaxFrameBody + 2 * kFrameHeader;
constexpr std::size_t kFreiJeVerbindung = 256 * 1024;
constexpr std::uint64_t kListenerId = 0;
constexpr std::uint64_t kTimerId = ~std::uint64_t{0};
using Clock = std::chrono::steady_clock;
// `watched` of a connection taken out of the epoll set altogether.
constexpr std::uint32_t kUnregistered = 0xFFFFFFFFu;

enum class State { AwaitConnect, Open, Closing };

struct Conn {
  std::uint64_t id = 0;
  int fd = -1;
  pid_t peerPid = 0;
  State state = State::AwaitConnect;
  bool busy = false;  // its callback is running
  std::string topic;
  std::string in;
  std::string out;
  std::size_t outAt = 0;
  std::uint32_t watched = 0;
  // Waiting: when the connect frame must be in. Open: when the frame begun
  // must be complete (none while nothing is begun).
  Clock::time_point deadline{};
  bool hasDeadline = false;
  std::size_t counted = 0;  // bytes of the frame begun counted in the shared budget
  Clock::time_point lastActive{};  // last byte received or sent
};

}  // namespace

struct Server::Impl {
  std::string path;
  int listenFd = -1;
  int epollFd = -1;
  int timerFd = -1;
  std::size_t buffered = 0;  // bytes of all frames begun beyond their free share
  Callback callback;
  Options options;
  pid_t self = 0;
  std::uint64_t nextId = 1;
  std::map<std::uint64_t, Conn> conns;

  ~Impl() {
    for (auto& [id, c] : conns) ::close(c.fd);
    if (listenFd >= 0) ::close(listenFd);
    if (timerFd >= 0) ::close(timerFd);
    if (epollFd >= 0) ::close(epollFd);
    // A child forked from the program that ends without exec must not take
    // the parent's socket name with it.
    if (!path.empty() && ::getpid() == self) ::unlink(path.c_str());
  }

  void watch(Conn& c) {
    const bool sending = c.outAt < c.out.size();
    std::uint32_t want = c.busy || sending ? 0u : std::uint32_t(EPOLLIN);
    if (sending) want |= EPOLLOUT;
    if (want == c.watched) return;
    epoll_event ev{};
    ev.events = want;
    ev.data.u64 = c.id;
    ::epoll_ctl(epollFd, c.watched == kUnregistered ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, c.fd, &ev);
    c.watched = want;
  }

  // A hang-up is reported even for a connection that asks for no events; a
  // busy one leaves the set until its callback returns, so that a pump
  // running meanwhile does not spin on it.
  void park(Conn& c) {
    if (c.watched == kUnregistered) return;
    ::epoll_ctl(epollFd, EPOLL_CTL_DEL, c.fd, nullptr);
    c.watched = kUnregistered;
  }

  Reply call(const Event& ev) {
    try {
      return callback(ev);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "IPC: Fehler bei der Bearbeitung: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "IPC: unbekannter Fehler bei der Bearbeitung\n");
    }
    return Reply{};
  }

  void drop(std::uint64_t id, bool notify) {
    auto it = conns.find(id);
    if (it == conns.end()) return;
    const bool wasOpen = it->second.state == State::Open;
    buffered -= std::min(buffered, it->second.counted);
    ::epoll_ctl(epollFd, EPOLL_CTL_DEL, it->second.fd, nullptr);
    ::close(it->second.fd);
    conns.erase(it);
    if (wasOpen && notify) {
      Event ev;
      ev.type = EventType::Disconnect;
      ev.conversation = id;
      call(ev);
    }
  }

  static const std::string& refuseFrame() {
    static const std::string bytes = [] {
      Frame f;
      f.kind = FrameKind::Refuse;
      std::string out;
      encodeFrame(f, out);
      return out;
    }();
    return bytes;
  }

  // Takes at most kMaxAcceptPerRound new connections; the rest stay in the
  // kernel's queue, and the listening socket readable, for the next round.
  void acceptAll() {
    for (int n = 0; n < kMaxAcceptPerRound; ++n) {
      const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) return;  // EAGAIN, or an error that the next round retries
      pid_t pid = 0;
      uid_t uid = 0;
      // Peers of other users and the own process are refused before a
      // single byte of theirs is read, and are told so: a client asks again
      // only a server that closed without a word, for want of room.
      if (!detail::peerCredentials(fd, pid, uid) || uid != options.peerUid || pid == self) {
        (void)!::send(fd, refuseFrame().data(), refuseFrame().size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::close(fd);
        continue;
      }
      if (!makeRoom(pid)) {
        ::close(fd);
        continue;
      }
      const std::uint64_t id = nextId++;
      Conn& c = conns[id];
      c.id = id;
      c.fd = fd;
      c.peerPid = pid;
      c.lastActive = Clock::now();
      c.deadline = Clock::now() + std::chrono::milliseconds(options.connectTimeoutMs);
      c.hasDeadline = true;
      epoll_event ev{};
      ev.events = EPOLLIN;
      ev.data.u64 = id;
      if (::epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &ev) != 0) {
        ::close(fd);
        conns.erase(id);
        continue;
      }
      c.watched = EPOLLIN;
    }
  }

  // Whether a new connection of process `pid` may be taken: within the
  // limit of its process, and with a waiting place free, of its process and
  // in all. When the places are taken, the waiting connections are read
  // first: a connect frame that has come is answered, and its connection
  // leaves the waiting ones. Only then does the oldest connection still
  // without its frame (of the process, or of all) give way to the newcomer.
  bool makeRoom(pid_t pid) {
    std::size_t ofProcess = 0;
    for (const auto& [id, c] : conns) ofProcess += c.peerPid == pid ? 1 : 0;
    if (ofProcess >= kMaxPerProcess) return false;
    return placeForWaiting(kMaxWaitingPerProcess, &pid) && placeForWaiting(kMaxWaiting, nullptr);
  }

  // The waiting connections of process `*pid` (of all without one), oldest
  // first (ids grow with time); one that is busy cannot be closed.
  std::vector<std::uint64_t> waitingOf(const pid_t* pid) const {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, c] : conns)
      if (c.state == State::AwaitConnect && !c.busy && (!pid || c.peerPid == *pid)) ids.push_back(id);
    return ids;
  }

  std::size_t countWaiting(const pid_t* pid) const {
    std::size_t n = 0;
    for (const auto& [id, c] : conns) n += c.state == State::AwaitConnect && (!pid || c.peerPid == *pid) ? 1 : 0;
    return n;
  }

  bool placeForWaiting(std::size_t limit, const pid_t* pid) {
    if (countWaiting(pid) < limit) return true;
    for (const std::uint64_t id : waitingOf(pid)) readFrom(id, 1);
    if (countWaiting(pid) < limit) return true;
    const std::vector<std::uint64_t> ids = waitingOf(pid);
    if (ids.empty()) return false;
    drop(ids.front(), false);
    return true;
  }

  // Whether one more conversation may open: when every place is taken, the
  // conversation quiet for the longest time (no callback running) is closed
  // to make one. A frame it has sent whole is taken first; the conversation
  // is then no longer quiet, and the next quietest is looked at.
  bool placeForConversation() {
    for (int versuch = 0; versuch < 8; ++versuch) {
      std::size_t open = 0;
      std::uint64_t quietest = 0;
      Clock::time_point since = Clock::time_point::max();
      for (const auto& [id, c] : conns) {
        if (c.state == State::AwaitConnect) continue;
        ++open;
        if (!c.busy && c.lastActive < since) {
          since = c.lastActive;
          quietest = id;
        }
      }
      if (open < kMaxConversations) return true;
      if (quietest == 0) return false;
      const std::size_t vorher = conns.count(quietest) ? conns.at(quietest).in.size() : 0;
      readFrom(quietest, 1);
      auto it = conns.find(quietest);
      // Gone, or something came: look again.
      if (it == conns.end() || it->second.lastActive != since || it->second.in.size() != vorher) continue;
      drop(quietest, true);
      return true;
    }
    return false;
  }

  // Closes the connections whose time is up and sets the timer to the
  // next deadline.
  void checkDeadlines() {
    const auto now = Clock::now();
    std::vector<std::uint64_t> late;
    Clock::time_point next = Clock::time_point::max();
    for (const auto& [id, c] : conns) {
      if (!c.hasDeadline || c.busy) continue;
      if (c.deadline <= now)
        late.push_back(id);
      else
        next = std::min(next, c.deadline);
    }
    for (const std::uint64_t id : late) drop(id, true);
    itimerspec t{};
    if (next != Clock::time_point::max()) {
      const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(next - now).count();
      t.it_value.tv_sec = static_cast<time_t>(ns / 1000000000);
      t.it_value.tv_nsec = static_cast<long>(ns % 1000000000);
      if (t.it_value.tv_sec == 0 && t.it_value.tv_nsec == 0) t.it_value.tv_nsec = 1;
    }
    ::timerfd_settime(timerFd, 0, &t, nullptr);
  }

  // Sends what is queued; false when the connection was dropped.
  bool flush(std::uint64_t id) {
    auto it = conns.find(id);
    if (it == conns.end()) return false;
    Conn& c = it->second;
    while (c.outAt < c.out.size()) {
      const ssize_t n = ::send(c.fd, c.out.data() + c.outAt, c.out.size() - c.outAt, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        c.outAt += static_cast<std::size_t>(n);
        c.lastActive = Clock::now();
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // An answer the peer does not take in time ends the conversation.
        if (!c.hasDeadline) {
          c.deadline = Clock::now() + std::chrono::milliseconds(options.frameTimeoutMs);
          c.hasDeadline = true;
        }
        watch(c);
        return true;
      } else {
        drop(id, true);
        return false;
      }
    }
    std::string().swap(c.out);
    c.outAt = 0;
    if (c.in.empty() && c.state != State::AwaitConnect) c.hasDeadline = false;
    if (c.state == State::Closing && !c.busy) {
      drop(id, true);
      return false;
    }
    watch(c);
    return true;
  }

  void queue(Conn& c, FrameKind kind, std::string data = {}) {
    Frame f;
    f.kind = kind;
    f.format = 0;
    f.second = std::move(data);
    try {
      encodeFrame(f, c.out);
    } catch (const IpcError&) {
      // An answer too big to send: the client hears "not processed".
      Frame nack;
      nack.kind = FrameKind::Nack;
      encodeFrame(nack, c.out);
    }
  }

  // Handles one frame; false when the connection is gone afterwards.
  bool dispatch(std::uint64_t id, const FrameView& frame) {
    Conn* c = &conns.at(id);
    if (c->state == State::AwaitConnect) {
      if (frame.kind != FrameKind::Connect) {
        drop(id, false);
        return false;
      }
      Event ev;
      ev.type = EventType::Connect;
      ev.format = frame.format;
      ev.service = frame.first;
      ev.topic = frame.second;
      ev.peerPid = c->peerPid;
      c->busy = true;
      watch(*c);
      const Reply r = call(ev);
      auto it = conns.find(id);
      if (it == conns.end()) return false;
      c = &it->second;
      c->busy = false;
      const bool platz = r.ok && c->state != State::Closing && placeForConversation();
      it = conns.find(id);
      if (it == conns.end()) return false;
      c = &it->second;
      if (!platz) {
        queue(*c, FrameKind::Refuse);
        c->state = State::Closing;
        return flush(id);
      }
      c->state = State::Open;
      c->topic.assign(frame.second);
      queue(*c, FrameKind::Accept);
      if (!flush(id)) return false;
      Event confirm;
      confirm.type = EventType::ConnectConfirm;
      confirm.conversation = id;
      confirm.topic = frame.second;
      confirm.peerPid = c->peerPid;
      call(confirm);
      return conns.count(id) != 0;
    }

    Event ev;
    switch (frame.kind) {
      case FrameKind::Execute: ev.type = EventType::Execute; break;
      case FrameKind::Poke: ev.type = EventType::Poke; break;
      case FrameKind::Request: ev.type = EventType::Request; break;
      default:
        drop(id, true);
        return false;
    }
    ev.format = frame.format;
    ev.conversation = id;
    ev.item = frame.first;
    ev.data = frame.second;
    ev.peerPid = c->peerPid;
    c->busy = true;
    watch(*c);
    // The event sees a copy of the topic, not the record that nested
    // handling may touch.
    const std::string topic = c->topic;
    ev.topic = topic;
    Reply r = call(ev);
    auto it = conns.find(id);
    if (it == conns.end()) return false;
    c = &it->second;
    c->busy = false;
    // The answer of a request, or the reason of a refusal.
    const bool mitDaten = ev.type == EventType::Request || !r.ok;
    queue(*c, r.ok ? FrameKind::Ack : FrameKind::Nack, mitDaten ? std::move(r.data) : std::string());
    return flush(id);
  }

  static constexpr std::size_t kTooBig = ~std::size_t{0};

  // How many more bytes the frame begun in `in` needs (the header first);
  // kTooBig when the header announces a frame this connection may not send.
  std::size_t wanted(const Conn& c) const {
    if (c.in.size() < kFrameHeader) return kFrameHeader - c.in.size();
    std::uint32_t body = 0;
    for (int i = 0; i < 4; ++i) body |= std::uint32_t(static_cast<unsigned char>(c.in[4 + i])) << (8 * i);
    const std::size_t limit = c.state == State::AwaitConnect ? kMaxConnectBody : kMaxFrameBody;
    if (body > limit) return kTooBig;
    const std::size_t total = kFrameHeader + body;
    return c.in.size() < total ? total - c.in.size() : 0;
  }

  enum class Got { Partial, Frame, End, Bad };

  // Reads no further than the end of the frame begun, so a connection never
  // holds more than one frame; what follows waits in the socket. At most
  // `budget` bytes (counted down): the rest of a long frame is read in later
  // rounds, while the others get their turn.
  Got readFrame(Conn& c, std::size_t& budget) {
    char chunk[65536];
    for (;;) {
      const std::size_t want = wanted(c);
      if (want == kTooBig) return Got::Bad;
      if (want == 0) return Got::Frame;
      if (budget == 0) return Got::Partial;
      const ssize_t n = ::recv(c.fd, chunk, std::min({want, sizeof chunk, budget}), MSG_DONTWAIT);
      if (n > 0) {
        budget -= static_cast<std::size_t>(n);
        c.lastActive = Clock::now();
        if (c.in.empty() && c.state == State::Open) {
          c.deadline = Clock::now() + std::chrono::milliseconds(options.frameTimeoutMs);
          c.hasDeadline = true;
        }
        const std::size_t vorher = c.in.size();
        // Bytes beyond the frame's free share count against what all
        // connections together may hold.
        const std::size_t danach = vorher + static_cast<std::size_t>(n);
        const std::size_t zuZaehlen = danach > kFreiJeVerbindung ? danach - kFreiJeVerbindung : 0;
        if (zuZaehlen > c.counted) {
          if (buffered + (zuZaehlen - c.counted) > kMaxBufferedTotal) return Got::Bad;
          buffered += zuZaehlen - c.counted;
          c.counted = zuZaehlen;
        }
        c.in.append(chunk, static_cast<std::size_t>(n));
        // The header is judged as soon as its magic is in.
        if (vorher < 4 && c.in.size() >= 4) {
          FrameView probe;
          std::size_t used = 0;
          if (decodeFrameView(c.in, probe, used) == DecodeStatus::Bad) return Got::Bad;
        }
      } else if (n == 0) {
        return Got::End;
      } else if (errno == EINTR) {
        continue;
      } else {
        return errno == EAGAIN || errno == EWOULDBLOCK ? Got::Partial : Got::End;
      }
    }
  }

  // A few frames and at most kMaxReadPerRound bytes per round, so that one
  // busy peer cannot starve the others; the rest stays readable for the
  // next round. No further frame is taken while an answer still waits to be
  // sent: a peer that does not read its answers stops being read.
  void readFrom(std::uint64_t id, int frames = 16) {
    std::size_t budget = kMaxReadPerRound;
    for (int round = 0; round < frames; ++round) {
      auto it = conns.find(id);
      if (it == conns.end() || it->second.busy || it->second.state == State::Closing) return;
      Conn& c = it->second;
      if (c.outAt < c.out.size()) return;
      switch (readFrame(c, budget)) {
        case Got::Partial:
          return;
        case Got::Bad:
        case Got::End:
          drop(id, true);
          return;
        case Got::Frame:
          processBuffered(id);
          break;
      }
    }
  }

  // The frame is handed on where it was read: its bytes move out of the
  // connection, and the event points into them, so that a large frame is
  // never copied.
  void processBuffered(std::uint64_t id) {
    for (;;) {
      auto it = conns.find(id);
      if (it == conns.end() || it->second.busy || it->second.state == State::Closing) return;
      FrameView frame;
      std::size_t used = 0;
      const DecodeStatus st = decodeFrameView(it->second.in, frame, used);
      if (st == DecodeStatus::NeedMore) return;
      if (st == DecodeStatus::Bad) {
        drop(id, true);
        return;
      }
      Conn& c = it->second;
      buffered -= std::min(buffered, c.counted);
      c.counted = 0;
      std::string rahmen = std::move(c.in);
      c.in = rahmen.substr(used);
      if (c.in.empty()) {
        std::string().swap(c.in);
        c.hasDeadline = false;
      }
      decodeFrameView(rahmen, frame, used);
      if (!dispatch(id, frame)) return;
    }
  }
};

Server::Server(const std::string& dir, std::string_view service, Callback callback, const Options& options)
    : impl_(std::make_unique<Impl>()) {
  const std::string name = detail::serviceFileName(service);
  // The folder the server listens in is always its own; options.peerUid
  // only says whom it talks to.
  preparePrivateDir(dir);
  impl_->callback = std::move(callback);
  impl_->options = options;
  impl_->self = ::getpid();
  const std::string path = detail::socketPath(dir, name + "." + std::to_string(impl_->self));

  impl_->epollFd = ::epoll_create1(EPOLL_CLOEXEC);
  impl_->listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  impl_->timerFd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (impl_->epollFd < 0 || impl_->listenFd < 0 || impl_->timerFd < 0) {
    throw IpcError(IpcErrc::System, std::string("socket: ") + zv::sys::fehlertext(errno));
  }
  // A file of this name can only be left over from an earlier process with
  // the same id, since it carries ours.
  ::unlink(path.c_str());
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  const mode_t oldMask = ::umask(077);
  const int bound = ::bind(impl_->listenFd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
  ::umask(oldMask);
  if (bound != 0) throw IpcError(IpcErrc::System, "bind " + path + ": " + zv::sys::fehlertext(errno));
  impl_->path = path;
  if (::listen(impl_->listenFd, kListenBacklog) != 0) throw IpcError(IpcErrc::System, std::string("listen: ") + zv::sys::fehlertext(errno));
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = kListenerId;
  if (::epoll_ctl(impl_->epollFd, EPOLL_CTL_ADD, impl_->listenFd, &ev) != 0) {
    throw IpcError(IpcErrc::System, std::string("epoll: ") + zv::sys::fehlertext(errno));
  }
  // The time-outs make the server's descriptor readable too.
  epoll_event tev{};
  tev.events = EPOLLIN;
  tev.data.u64 = kTimerId;
  if (::epoll_ctl(impl_->epollFd, EPOLL_CTL_ADD, impl_->timerFd, &tev) != 0) {
    throw IpcError(IpcErrc::System, std::string("epoll: ") + zv::sys::fehlertext(errno));
  }
}

Server::~Server() = default;

int Server::fd() const { return impl_->epollFd; }

const std::string& Server::socketPath() const { return impl_->path; }

std::size_t Server::conversationCount() const {
  std::size_t n = 0;
  for (const auto& [id, c] : impl_->conns) n += c.state == State::Open ? 1 : 0;
  return n;
}

void Server::handlePending() {
  epoll_event events[32];
  const int n = ::epoll_wait(impl_->epollFd, events, 32, 0);
  for (int i = 0; i < n; ++i) {
    const std::uint64_t id = events[i].data.u64;
    if (id == kListenerId) {
      impl_->acceptAll();
      continue;
    }
    if (id == kTimerId) {
      std::uint64_t ticks;
      (void)!::read(impl_->timerFd, &ticks, sizeof ticks);
      continue;
    }
    auto it = impl_->conns.find(id);
    if (it == impl_->conns.end()) continue;
    if (it->second.busy) {
      impl_->park(it->second);
      continue;
    }
    if (events[i].events & EPOLLOUT) {
      if (!impl_->flush(id)) continue;
    }
    if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) impl_->readFrom(id);
  }
  impl_->checkDeadlines();
}

void Server::closeAll() {
  std::vector<std::uint64_t> ids;
  for (const auto& [id, c] : impl_->conns) ids.push_back(id);
  for (const std::uint64_t id : ids) {
    auto it = impl_->conns.find(id);
    if (it == impl_->conns.end()) continue;
    if (it->second.busy) {
      // Its callback is still running further up the stack; it is closed
      // as soon as its answer is sent.
      it->second.state = State::Closing;
      continue;
    }
    impl_->drop(id, true);
  }
}

}  // namespace zv::ipc
