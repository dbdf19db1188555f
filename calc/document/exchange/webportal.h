// The web-portal import: a project handed over by the web portal (start tag
// "VORUZIR" with its project id) becomes a single-occupancy plant. The
// portal's library delivers the project as a tag text; every element
// "VORUZIR" of it fills the recipient, the heat generator (by its number in
// the heat-generator table), the installation room, the first connecting
// piece and the first chimney section. The plant is then ready for the
// calculation; the result goes back through the same library (uebergabe.h).
#pragma once

#include <string>

#include "calc/document/exchange/bibliotheken.h"

class CZorvaneDoc;

namespace zv::exchange {

// What the import left for the caller.
struct WebImport {
  // The plant was built and passed the calculation's input check: the
  // caller calculates it (command 40005).
  bool Bereit = false;
  // The portal delivered no project: the program ends without a plant.
  bool KeinProjekt = false;
  // The chimney section's diameter was set to the nominal width of its
  // system nearest to the connecting piece's.
  bool DurchmesserAngepasst = false;
  // German text of every fault (range checks, a heat generator missing in
  // the table, a missing library); empty when Bereit.
  std::string Fehler;
};

// Builds the plant of project `projektId` into `doc` from the portal
// library `lib` over the heat-generator table of the registered database;
// the document keeps the library's "StoppDAO" for its end.
// A heat generator number the table does not hold shows the message box
// "WRZNR = <n> Finde DB nicht" and builds no plant.
WebImport ImportiereWebProjekt(CZorvaneDoc& doc, const WebPortalBibliothek& lib, const std::string& projektId);

// The same from a project text already fetched (the tags of the portal).
WebImport ImportiereWebText(CZorvaneDoc& doc, const std::string& text);

}  // namespace zv::exchange
