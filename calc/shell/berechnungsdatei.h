// The calculation exchange file of start element BERECHNUNG: an archive of
// the main objects of a single-occupancy plant, in this order: format
// version, two texts (not used), remark, structure, installation room,
// heat generator, connecting piece, chimney section, project data, chimney
// head. Each object is read in the layout of the file's version.
#pragma once

#include <string>

class CZorvaneDoc;

namespace zv::shell {

// Takes the objects of the exchange file over into `doc` (a new plant): the
// structure codes, the room's supply values, the heat generator's identity
// with the database look-up, the quick data of the connecting piece and the
// chimney section. False with `fehler` when the file does not read whole.
bool ImportiereBerechnungsdatei(CZorvaneDoc& doc, const std::string& daten, std::string& fehler);

// The exchange file of a single-occupancy plant (what another program hands
// over), in the current version.
std::string SchreibeBerechnungsdatei(CZorvaneDoc& doc);

}  // namespace zv::shell
