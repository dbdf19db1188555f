// Base and error classes of the DDE classes.
//
// The programs of the suite talk to each other in conversations: a process
// serves the service "KWX_SERV" with its topics (CDDESrv, CDDETopic), and
// uses the same classes as a client to execute commands on, poke text to,
// or request text from another process serving the same service and topic
// (CDDEData). The transport is platform/ipc (Unix domain sockets in a
// folder that only the user can enter; peers of other users refused).
//
// Texts: every text here (service, topic, item, commands, data) is UTF-8,
// in memory and on the wire. The peers are all programs of this suite, so
// nothing is converted between them; a text that goes into a file keeps
// its code page through the layer that writes the file.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

class CDDEObj {
 public:
  virtual ~CDDEObj() = default;
  // The process's DDE instance id; 0 while no server runs.
  virtual std::uint32_t GetInstanz() const;
};

// Raised by the DDE classes; the class says what failed (only a refusal
// carries a text, its reason).
class CDDEerr : public std::exception {
 public:
  const char* what() const noexcept override { return "DDE-Fehler"; }
};

// Server side: a transaction in a format other than text.
class CDDEerrType : public CDDEerr {
 public:
  const char* what() const noexcept override { return "DDE: Format ist nicht Text"; }
};
// Server side: the conversation is not in the server's list.
class CDDEerrConn : public CDDEerr {
 public:
  const char* what() const noexcept override { return "DDE: Konversation unbekannt"; }
};
// The topic is not registered in this process.
class CDDEerrTopic : public CDDEerr {
 public:
  const char* what() const noexcept override { return "DDE: Thema nicht angemeldet"; }
};
// The topic has no handler for the transaction.
class CDDEerrNoPoke : public CDDEerr {
 public:
  const char* what() const noexcept override { return "DDE: kein Poke-Empfänger"; }
};
class CDDEerrNoRequest : public CDDEerr {
 public:
  const char* what() const noexcept override { return "DDE: kein Request-Empfänger"; }
};
class CDDEerrNoCommand : public CDDEerr {
 public:
  const char* what() const noexcept override { return "DDE: kein Execute-Empfänger"; }
};
// The data of a transaction cannot be read or is empty.
class CDDEerrData : public CDDEerr {
 public:
  const char* what() const noexcept override { return "DDE: keine Daten"; }
};
// Server side: a handler that cannot carry out what it was sent now (the
// program is busy with something the request would spoil) refuses it
// with a reason for the sender's user; the sender receives the reason
// with the refusal.
class CDDEerrAbgelehnt : public CDDEerr {
 public:
  explicit CDDEerrAbgelehnt(std::string grund) : m_Grund(std::move(grund)) {}
  const char* what() const noexcept override { return m_Grund.c_str(); }
  const std::string& Grund() const { return m_Grund; }

 private:
  std::string m_Grund;
};

// Client side (CDDEConn): no other process accepted the conversation.
class CDDEerrNoPartner : public CDDEerr {
 public:
  const char* what() const noexcept override { return "DDE: kein Partner"; }
};
// Client side: the partner did not answer within the time-out.
class CDDEerrTimeout : public CDDEerr {
 public:
  const char* what() const noexcept override { return "DDE: Zeitüberschreitung"; }
};
// Client side: the partner ended the conversation, or a client call was
// made while another one of this process is still waiting.
class CDDEerrBroken : public CDDEerr {
 public:
  const char* what() const noexcept override { return "DDE: Verbindung unterbrochen"; }
};
