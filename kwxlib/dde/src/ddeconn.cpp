#include "kwxlib/dde/ddeconn.h"

#include "kwxlib/dde/ddesrv.h"
#include "platform/ipc/ipc.h"
#include "ddestate.h"

namespace {

constexpr std::uint32_t kFormatText = 1;

// Client conversations get handles of their own, apart from the server's.
std::uint64_t nextClientHandle() {
  static std::uint64_t next = 1;
  return (std::uint64_t{1} << 63) | next++;
}

[[noreturn]] void raise(const zv::ipc::IpcError& e) {
  switch (e.code()) {
    case zv::ipc::IpcErrc::Timeout: throw CDDEerrTimeout();
    case zv::ipc::IpcErrc::Broken:
    case zv::ipc::IpcErrc::Reentrant: throw CDDEerrBroken();
    default: throw CDDEerrNoPartner();
  }
}

}  // namespace

CDDEConn::CDDEConn(std::uint64_t handle, const CDDEString& topic, bool sameInstance)
    : m_Handle(handle), m_Topic(topic), m_bConfirmed(true), m_bSameInstance(sameInstance) {}

CDDEConn::CDDEConn(std::string_view service, std::string_view topic)
    : m_Handle(nextClientHandle()), m_Topic(topic) {
  try {
    m_pConv = zv::ipc::Conversation::open(DDESocketDir(), service, topic, DDETimeout(), kwx_dde::waitPump());
  } catch (const zv::ipc::IpcError& e) {
    raise(e);
  }
  m_bConfirmed = true;
}

CDDEConn::CDDEConn(CDDEConn&&) noexcept = default;
CDDEConn& CDDEConn::operator=(CDDEConn&&) noexcept = default;
CDDEConn::~CDDEConn() = default;

namespace {
zv::ipc::Reply transact(zv::ipc::Conversation* conv, zv::ipc::EventType type, const std::string& item,
                        std::string_view data) {
  if (!conv) throw CDDEerrConn();
  try {
    return conv->transact(type, kFormatText, item, data, DDETimeout(), kwx_dde::waitPump());
  } catch (const zv::ipc::IpcError& e) {
    raise(e);
  }
}
}  // namespace

bool CDDEConn::Execute(std::string_view command, std::string* grund) {
  std::string data(command);
  data.push_back('\0');
  zv::ipc::Reply r = transact(m_pConv.get(), zv::ipc::EventType::Execute, m_Topic.Text(), data);
  if (grund) *grund = r.ok ? std::string() : std::move(r.data);
  return r.ok;
}

bool CDDEConn::Poke(std::string_view text) {
  return transact(m_pConv.get(), zv::ipc::EventType::Poke, m_Topic.Text(), text).ok;
}

std::string CDDEConn::Request() {
  zv::ipc::Reply r = transact(m_pConv.get(), zv::ipc::EventType::Request, m_Topic.Text(), {});
  if (!r.ok) throw CDDEerrData();
  return std::move(r.data);
}
