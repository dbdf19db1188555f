// The room library's registration with the page register, and the two
// pages the plant view opens beside the plant: the room-air compound
// "Verbrennungsluftverbund" and (sauger.h) the fan page.
#pragma once

#include <functional>

class CZorvaneDoc;
class QWidget;

namespace zv::dlg {

// Registers the installation-room pages of single and multiple occupancy
// (opener and take-back) and the page maker of the flue-gas/exhaust-air
// unit's first page (template 434). Called once by the windows library.
void RegistriereRaumSeiten();

// The room-air compound of the plant in its dialog, over the compound the
// document prepares from its heat generators; OK takes the working copy
// back into the plant (marked modified). True when the plant took it.
bool OeffneRaumVerbund(CZorvaneDoc& doc, QWidget* ansicht);

}  // namespace zv::dlg
