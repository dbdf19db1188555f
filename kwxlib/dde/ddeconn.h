// One conversation. On the server side it is the record of a connected
// client; on the client side it is an open conversation with another
// process, closed when the object dies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kwxlib/dde/ddestring.h"

namespace zv::ipc {
class Conversation;
}

class CDDEConn : public CDDEObj {
 public:
  // Server side: the record of a confirmed conversation.
  CDDEConn(std::uint64_t handle, const CDDEString& topic, bool sameInstance);

  // Client side: connects to another process serving (service, topic),
  // waiting at most the client time-out. Throws CDDEerrNoPartner,
  // CDDEerrTimeout or CDDEerrBroken.
  CDDEConn(std::string_view service, std::string_view topic);

  CDDEConn(CDDEConn&&) noexcept;
  CDDEConn& operator=(CDDEConn&&) noexcept;
  ~CDDEConn() override;

  // Client transactions, each waiting at most the client time-out (throwing
  // CDDEerrTimeout, or CDDEerrBroken when the partner is gone). The item is
  // the topic name.
  // Sends the command with its terminating zero; true when accepted. A
  // partner that refused it with a reason leaves that in `grund`.
  bool Execute(std::string_view command, std::string* grund = nullptr);
  // Sends the text bytes in text format; true when processed.
  bool Poke(std::string_view text);
  // The partner's answer as sent (text with its terminating zero); throws
  // CDDEerrData when the partner did not process the request.
  std::string Request();

  std::uint64_t GetHandle() const { return m_Handle; }
  const CDDEString& GetTopic() const { return m_Topic; }
  bool IsConfirmed() const { return m_bConfirmed; }
  bool IsSameInstance() const { return m_bSameInstance; }

  bool operator==(const CDDEConn& other) const { return m_Handle == other.m_Handle; }

 private:
  std::uint64_t m_Handle = 0;
  CDDEString m_Topic;
  bool m_bConfirmed = false;
  bool m_bSameInstance = false;
  std::unique_ptr<zv::ipc::Conversation> m_pConv;
};
