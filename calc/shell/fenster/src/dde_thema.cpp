/*
 * Offers the active plant as text under a DDE topic. Starten brings up the server, registers this
 * object for the topic and lets a Qt notifier on the server's descriptor run DDEHandlePending from
 * the event loop; Beenden undoes this.
 */
#include "calc/shell/fenster/dde_thema.h"

#include <QSocketNotifier>

#include "calc/document/exchange/anlagentext.h"
#include "calc/document/zorvanedoc.h"
#include "calc/shell/fenster/app.h"
#include "calc/shell/fenster/dokument.h"
#include "kwxlib/dde/ddesrv.h"

namespace zv::fenster {

CZorvaneDDE::CZorvaneDDE(CZorvaneApp& app) : m_App(app) {}

CZorvaneDDE::~CZorvaneDDE() { Beenden(); }

void CZorvaneDDE::OnData(std::string& text, bool bEmpfangen) {
  // A poke changes nothing.
  if (bEmpfangen) return;
  // Without a main frame the active document isn't even asked for; either gap answers with
  // kLeereAnlage.
  CPlanDokument* doc = m_App.HauptRahmen() ? m_App.AktivesDokument() : nullptr;
  if (!doc) {
    text = kLeereAnlage;
    return;
  }
  doc->SetzeAktuell();
  text.clear();
  zv::exchange::SchreibeAnlagenText(doc->Doc(), text);
}

void CZorvaneDDE::Starten() {
  DDEServerStarten();
  DDETopicAnmelden(kThema, this, this, this);
  const int fd = DDEWatchFd();
  // A repeated Starten keeps the notifier it already has.
  if (fd >= 0 && !m_Melder) {
    m_Melder = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(m_Melder, &QSocketNotifier::activated, [] { DDEHandlePending(); });
  }
}

void CZorvaneDDE::Beenden() {
  delete m_Melder;
  m_Melder = nullptr;
  if (DDEServer()) DDEServerBeenden();
}

}  // namespace zv::fenster
