// The data handler of a topic, and the client through which a program talks
// to another program's topic.
#pragma once

#include <string>
#include <string_view>

#include "kwxlib/dde/ddeobj.h"

// What became of an execute: the partner took it, answered that it did not
// (refused), no partner could be reached, or no answer came within the
// client time-out. A partner that asks its user before it acts (whether
// its changed document is to be saved) answers only when the user has: its
// silence is not a refusal.
enum class DDEAntwort { Angenommen, Abgelehnt, KeinPartner, KeineAntwort };

class CDDEData : public CDDEObj {
 public:
  // Client operations. Each opens its own conversation and closes it again;
  // the topic must be registered in the own process (DDETopicAnmelden),
  // which cannot connect to itself, so the partner is another program
  // serving the same topic. An empty service means the own service name.
  // Every failure (no server, no partner, refusal, time-out) is quiet.

  // Sends the text that OnData(text, false) leaves.
  virtual void Poke(std::string_view topic, std::string_view service = {});
  // Fetches the partner's text; it arrives at the own topic's poke handler
  // (OnData with bEmpfangen true) before Request returns.
  virtual void Request(std::string_view topic, std::string_view service = {});
  // Nonzero when the partner accepted the command.
  virtual int Execute(std::string_view topic, std::string_view command, std::string_view service = {});
  // The same, telling a refusal from a partner that did not answer in time.
  virtual DDEAntwort Ausfuehren(std::string_view topic, std::string_view command, std::string_view service = {});
  // Why the partner refused the last command of Ausfuehren, in its words for
  // the user (a program busy with something the command would spoil says
  // so); empty when it gave no reason or did not refuse.
  const std::string& Ablehnungsgrund() const { return m_strAblehnungsgrund; }

  // Server side. With bEmpfangen true: a text poked to the topic, or the
  // answer of an own request. With false: fill `text` with what is to be
  // sent. The default answers an empty text and ignores received text.
  virtual void OnData(std::string& text, bool bEmpfangen);
  // An execute command. The default beeps for "Beep!" and ignores the rest.
  virtual void OnExecute(const std::string& command);

 protected:
  std::string m_strAblehnungsgrund;
};
