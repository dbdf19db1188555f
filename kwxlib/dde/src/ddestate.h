// Process-wide state shared by the DDE translation units.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kwxlib/dde/ddesrv.h"
#include "platform/ipc/ipc.h"

namespace kwx_dde {

struct State {
  std::uint32_t instanz = 0;
  std::unique_ptr<CDDESrv> server;
  std::string service = "KWX_SERV";
  int timeoutMs = 4000;
  std::string socketDir;  // empty: the default folder
  zv::ipc::WaitPump pump;
};

State& state();

// The pump that serves the own server while a client waits; nullptr when
// no server runs.
const zv::ipc::WaitPump* waitPump();

}  // namespace kwx_dde
