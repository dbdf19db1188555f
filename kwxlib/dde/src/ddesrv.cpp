#include "kwxlib/dde/ddesrv.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "kwxlib/dde/ddedata.h"
#include "platform/ipc/ipc.h"
#include "ddestate.h"

namespace kwx_dde {

State& state() {
  static State s;
  return s;
}

const zv::ipc::WaitPump* waitPump() {
  State& s = state();
  return (s.server && s.server->Transport()) ? &s.pump : nullptr;
}

}  // namespace kwx_dde

using kwx_dde::state;

namespace {
// Clipboard format code of text.
constexpr std::uint32_t kFormatText = 1;
}  // namespace

std::uint32_t CDDEObj::GetInstanz() const { return state().instanz; }

CDDESrv::CDDESrv() : m_Service(state().service) {}

CDDESrv::~CDDESrv() = default;

const CDDEString& CDDESrv::GetService() const { return m_Service; }

CDDETopic& CDDESrv::FindeTopic(std::string_view name) {
  for (auto& t : m_Topics) {
    if (*t == name) return *t;
  }
  throw CDDEerrTopic();
}

CDDEConn& CDDESrv::FindeConn(std::uint64_t handle) {
  for (auto& c : m_Conns) {
    if (c.GetHandle() == handle) return c;
  }
  throw CDDEerrConn();
}

void CDDESrv::AddTopic(std::unique_ptr<CDDETopic> topic) { m_Topics.push_back(std::move(topic)); }

bool CDDESrv::Listen() {
  try {
    m_pServer = std::make_unique<zv::ipc::Server>(DDESocketDir(), m_Service.Text(),
                                                  [this](const zv::ipc::Event& ev) { return DDECallback(ev); });
    return true;
  } catch (const zv::ipc::IpcError& e) {
    std::fprintf(stderr, "DDE: Dienst %s nicht angemeldet: %s\n", m_Service.Text().c_str(), e.what());
    return false;
  }
}

void CDDESrv::Close() {
  if (m_pServer) m_pServer->closeAll();
  m_pServer.reset();
  m_Conns.clear();
  m_Topics.clear();
}

zv::ipc::Reply CDDESrv::DDECallback(const zv::ipc::Event& ev) {
  using zv::ipc::EventType;
  zv::ipc::Reply reply;
  try {
    switch (ev.type) {
      case EventType::Connect:
        reply.ok = m_Service == ev.service &&
                   std::any_of(m_Topics.begin(), m_Topics.end(), [&](const auto& t) { return *t == ev.topic; });
        break;
      case EventType::ConnectConfirm: {
        CDDEConn conn(ev.conversation, CDDEString(ev.topic), ev.peerPid == ::getpid());
        m_Conns.push_back(std::move(conn));
        reply.ok = true;
        break;
      }
      case EventType::Disconnect: {
        CDDEConn& conn = FindeConn(ev.conversation);
        m_Conns.erase(std::find(m_Conns.begin(), m_Conns.end(), conn));
        reply.ok = true;
        break;
      }
      case EventType::Request:
        if (ev.format != kFormatText) throw CDDEerrType();
        FindeConn(ev.conversation);
        reply.data = FindeTopic(ev.topic).OnRequest();
        reply.ok = true;
        break;
      case EventType::Poke:
        if (ev.format != kFormatText) throw CDDEerrType();
        FindeConn(ev.conversation);
        FindeTopic(ev.topic).OnPoke(ev.data);
        reply.ok = true;
        break;
      case EventType::Execute:
        FindeConn(ev.conversation);
        FindeTopic(ev.topic).OnExecute(ev.data);
        reply.ok = true;
        break;
    }
  } catch (const CDDEerrAbgelehnt& e) {
    // Refused for now: the partner gets the reason to show its user.
    reply = zv::ipc::Reply{};
    reply.data = e.Grund();
  } catch (const CDDEerr&) {
    // Not processed; the partner sees the failure, the user sees nothing.
    reply = zv::ipc::Reply{};
  }
  return reply;
}

void DDEServerStarten() {
  kwx_dde::State& s = state();
  if (s.server) return;
  s.server = std::make_unique<CDDESrv>();
  if (s.server->Listen()) {
    s.instanz = static_cast<std::uint32_t>(::getpid());
    s.pump.fd = s.server->Transport()->fd();
    s.pump.handle = [] { DDEHandlePending(); };
  }
}

void DDETopicAnmelden(std::string_view name, CDDEData* pPoke, CDDEData* pRequest, CDDEData* pExecute) {
  DDETopicAnmelden(std::make_unique<CDDETopic>(name, pPoke, pRequest, pExecute));
}

void DDETopicAnmelden(std::unique_ptr<CDDETopic> topic) {
  if (state().server) state().server->AddTopic(std::move(topic));
}

void DDEServerBeenden() {
  kwx_dde::State& s = state();
  if (!s.server) return;
  s.server->Close();
  s.server.reset();
  s.instanz = 0;
  s.pump = zv::ipc::WaitPump{};
}

CDDESrv* DDEServer() { return state().server.get(); }

int DDEWatchFd() {
  const CDDESrv* srv = state().server.get();
  return (srv && srv->Transport()) ? srv->Transport()->fd() : -1;
}

void DDEHandlePending() {
  CDDESrv* srv = state().server.get();
  if (srv && srv->Transport()) srv->Transport()->handlePending();
}

const std::string& DDEServiceName() { return state().service; }

bool SetzeServiceName(std::string_view name) {
  if (state().server || name.empty() || name.size() > 8) return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  state().service.assign(name);
  return true;
}

int DDETimeout() { return state().timeoutMs; }

void DDESetTimeout(int ms) { state().timeoutMs = ms < 0 ? 0 : ms; }

void DDESetSocketDir(std::string dir) { state().socketDir = std::move(dir); }

std::string DDESocketDir() {
  const std::string& dir = state().socketDir;
  return dir.empty() ? zv::ipc::defaultSocketDir() : dir;
}
