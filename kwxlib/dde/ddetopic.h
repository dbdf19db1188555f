// A registered topic with its handlers (not owned; one object may serve
// all three). The server hands it the raw data of a transaction.
#pragma once

#include <string>
#include <string_view>

#include "kwxlib/dde/ddestring.h"

class CDDEData;

class CDDETopic : public CDDEString {
 public:
  CDDETopic(std::string_view name, CDDEData* pPoke, CDDEData* pRequest, CDDEData* pExecute)
      : CDDEString(name), m_pPoke(pPoke), m_pRequest(pRequest), m_pExecute(pExecute) {}

  // The text of `data` (up to a terminating zero) to the poke handler.
  // CDDEerrNoPoke without one, CDDEerrData for empty data.
  virtual void OnPoke(std::string_view data);
  // The request handler's text with its terminating zero.
  // CDDEerrNoRequest without one.
  virtual std::string OnRequest();
  // The command text to the execute handler. CDDEerrNoCommand without one,
  // CDDEerrData for empty data.
  virtual void OnExecute(std::string_view data);

 private:
  CDDEData* m_pPoke;
  CDDEData* m_pRequest;
  CDDEData* m_pExecute;
};
