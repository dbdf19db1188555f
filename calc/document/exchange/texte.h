// Text builders the reports, the RTF result table and the result displays
// share: the one-line plant description, the placeholder substitution of
// templates and the internal-values listing. (The cross-section, zone and
// single-resistance rows of a pipe section belong to the section: CRohr.)
#pragma once

#include <string>

#include "calc/physics/components/ausgabezeile.h"

class CZorvaneDoc;

namespace zv::exchange {

// Flags: 1 the pressure part, 2 the location-and-operation part, 3 both.
std::string AnlagenArtText(const CZorvaneDoc& doc, int flags);

// Replaces the first "@name@" of `vorlage` by `wert` (case-sensitive); the
// value is inserted as it stands, never read as a format.
std::string ErsetzePlatzhalter(std::string name, std::string wert, std::string vorlage);

// Raises `kapitel` by one and appends the legend of the calculated
// operating states and the internal values of all components, five state
// columns per block.
void InterneWerteZeilen(CZorvaneDoc& doc, CAusgabeListe& zeilen, int& kapitel);

// Registers the texts of these builders in the string table (once).
void RegistriereListenTexte();

}  // namespace zv::exchange
