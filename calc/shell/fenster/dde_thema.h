// CZorvaneDDE: what the program's topic "BERECHNUNGEN" answers. A request
// gets the active plant's tag text (element "ABGASANLAGE"), or
// "<ABGASANLAGE FORMAT=0></ABGASANLAGE>" without a plant; a poke changes
// nothing; an execute keeps the library's behaviour ("Beep!" beeps). The
// message service answers only processes of the same user (platform/ipc).
// The same object is the client of the hand-over to QEB.
#pragma once

#include <string>

#include "kwxlib/dde/ddedata.h"

class QSocketNotifier;

namespace zv::fenster {

class CZorvaneApp;

inline constexpr const char* kThema = "BERECHNUNGEN";
inline constexpr const char* kLeereAnlage = "<ABGASANLAGE FORMAT=0></ABGASANLAGE>";

class CZorvaneDDE : public CDDEData {
 public:
  explicit CZorvaneDDE(CZorvaneApp& app);
  ~CZorvaneDDE() override;
  void OnData(std::string& text, bool bEmpfangen) override;
  // Starts the process's server, registers the topic and serves it from
  // the Qt event loop.
  void Starten();
  void Beenden();

 private:
  CZorvaneApp& m_App;
  QSocketNotifier* m_Melder = nullptr;
};

}  // namespace zv::fenster
