// The process-wide DDE server and the functions that start and end it.
//
// Event loop: the server is served from the program's own loop. Watch
// DDEWatchFd() for reading (a QSocketNotifier in the Qt programs, poll() in
// the headless modes) and call DDEHandlePending() when it is readable; all
// handlers run inside that call, on the caller's thread. While a client
// operation waits for its answer it serves the own server the same way, so
// two programs that call each other at once do not lock up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kwxlib/dde/ddeconn.h"
#include "kwxlib/dde/ddestring.h"
#include "kwxlib/dde/ddetopic.h"

class CDDEData;
namespace zv::ipc {
class Server;
struct Event;
struct Reply;
}  // namespace zv::ipc

class CDDESrv : public CDDEObj {
 public:
  CDDESrv();
  ~CDDESrv() override;

  // The service name string.
  virtual const CDDEString& GetService() const;
  // The registered topic of that name; CDDEerrTopic when there is none.
  virtual CDDETopic& FindeTopic(std::string_view name);

  const std::vector<CDDEConn>& GetConversations() const { return m_Conns; }

  // Internal to the start and end functions.
  void AddTopic(std::unique_ptr<CDDETopic> topic);
  bool Listen();
  void Close();
  zv::ipc::Server* Transport() const { return m_pServer.get(); }

 private:
  // What the transport asks of the server (connect, confirm, disconnect,
  // request, poke, execute); every failure is answered as "not processed".
  zv::ipc::Reply DDECallback(const zv::ipc::Event& ev);
  CDDEConn& FindeConn(std::uint64_t handle);

  CDDEString m_Service;
  std::vector<std::unique_ptr<CDDETopic>> m_Topics;
  std::vector<CDDEConn> m_Conns;
  std::unique_ptr<zv::ipc::Server> m_pServer;
};

// Creates the process-wide server once and registers the service; a second
// call does nothing. When the transport cannot start, the server exists
// without a service (it serves nobody, its topics still count for the
// client operations).
void DDEServerStarten();
// Appends a topic with its handlers (not owned; they must outlive the
// server). Does nothing before DDEServerStarten.
void DDETopicAnmelden(std::string_view name, CDDEData* pPoke, CDDEData* pRequest, CDDEData* pExecute);
// The same with a topic class of the program's own.
void DDETopicAnmelden(std::unique_ptr<CDDETopic> topic);
// Ends all conversations, unregisters the service and forgets the server.
// Not to be called from inside a handler.
void DDEServerBeenden();

// The process-wide server, or nullptr.
CDDESrv* DDEServer();
// The descriptor to watch for DDEHandlePending(); -1 while nothing serves.
int DDEWatchFd();
void DDEHandlePending();

// The service name, "KWX_SERV" unless SetzeServiceName changed it. A new
// name is taken only before the server starts, with 1 to 8 letters, digits,
// "_" or "-"; false otherwise.
const std::string& DDEServiceName();
bool SetzeServiceName(std::string_view name);

// Client time-out of each connect and transaction, 4000 ms.
int DDETimeout();
void DDESetTimeout(int ms);

// The socket folder; empty selects the user's default folder. Taken when
// the server starts and at each client operation.
void DDESetSocketDir(std::string dir);
std::string DDESocketDir();
