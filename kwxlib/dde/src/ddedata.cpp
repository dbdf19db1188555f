#include "kwxlib/dde/ddedata.h"

#include "kwxlib/dde/ddeconn.h"
#include "kwxlib/dde/ddesrv.h"
#include "platform/system/process.h"

namespace {

// The own topic of that name; a program talks only on topics it serves.
CDDETopic& ownTopic(std::string_view topic) {
  CDDESrv* srv = DDEServer();
  if (!srv) throw CDDEerrTopic();
  return srv->FindeTopic(topic);
}

std::string_view serviceOr(std::string_view service) { return service.empty() ? DDEServiceName() : service; }

}  // namespace

void CDDEData::Poke(std::string_view topic, std::string_view service) {
  try {
    std::string text;
    OnData(text, false);
    const CDDETopic& t = ownTopic(topic);
    CDDEConn conn(serviceOr(service), t.Text());
    conn.Poke(text);
  } catch (const CDDEerr&) {
    // The outcome of a poke is not reported.
  }
}

void CDDEData::Request(std::string_view topic, std::string_view service) {
  try {
    CDDETopic& t = ownTopic(topic);
    CDDEConn conn(serviceOr(service), t.Text());
    const std::string answer = conn.Request();
    // The answer goes to the own topic's poke handler, as a poke would.
    t.OnPoke(answer);
  } catch (const CDDEerr&) {
    // No partner, no answer: the handler is not called.
  }
}

int CDDEData::Execute(std::string_view topic, std::string_view command, std::string_view service) {
  return Ausfuehren(topic, command, service) == DDEAntwort::Angenommen ? 1 : 0;
}

DDEAntwort CDDEData::Ausfuehren(std::string_view topic, std::string_view command, std::string_view service) {
  m_strAblehnungsgrund.clear();
  try {
    const CDDETopic& t = ownTopic(topic);
    CDDEConn conn(serviceOr(service), t.Text());
    return conn.Execute(command, &m_strAblehnungsgrund) ? DDEAntwort::Angenommen : DDEAntwort::Abgelehnt;
  } catch (const CDDEerrTimeout&) {
    return DDEAntwort::KeineAntwort;
  } catch (const CDDEerrBroken&) {
    // The partner ended the conversation before it answered.
    return DDEAntwort::Abgelehnt;
  } catch (const CDDEerr&) {
    return DDEAntwort::KeinPartner;
  }
}

void CDDEData::OnData(std::string& text, bool bEmpfangen) {
  if (!bEmpfangen) text.clear();
}

void CDDEData::OnExecute(const std::string& command) {
  if (command == "Beep!") zv::sys::beep();
}
