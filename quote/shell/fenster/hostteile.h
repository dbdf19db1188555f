// Where the program takes in the libraries that live beside the shell: the
// views (quote/ansichten), printing (quote/druck), GAEB and the project
// dialogs (quote/gaeb) and the exchange with the other programs
// (quote/austausch). Each offers an entry header; this file and its source
// are the one place that includes them, creates their objects, registers
// their seams and routes their commands.
#pragma once

#include <memory>

class CDDEData;
class CMainFrame;
class CQebProgramm;
struct QebHostTeile;
struct QebHostTeileLoescher {
  void operator()(QebHostTeile* t) const;
};
using QebHostTeilePtr = std::unique_ptr<QebHostTeile, QebHostTeileLoescher>;

QebHostTeilePtr HostTeileErzeugen(CQebProgramm& programm);
// Views, commands and seams of the libraries in the frame.
void HostRahmenVerdrahten(QebHostTeile& teile, CQebProgramm& programm, CMainFrame& rahmen);
// The DDE topics: "BERECHNUNGEN" with the plant handler, and the topics of
// the exchange library.
void HostDdeAnmelden(QebHostTeile& teile, CQebProgramm& programm, CDDEData* berechnungen);
void HostDdeBeenden(QebHostTeile& teile);
// After a project load at start: the active view shows the loaded values.
void HostAnsichtZeigen(QebHostTeile& teile, CQebProgramm& programm);
// Ordering-system mode at the end of the start.
void HostTolvStart(QebHostTeile& teile, CQebProgramm& programm);
