// Text builders the reports, the RTF result table and the result displays
// share: the one-line plant description, the placeholder substitution of
// templates, the internal-values listing, and the cross-section, zone and
// single-resistance rows of a pipe section's listing.
#pragma once

#include <string>

#include "calc/physics/components/ausgabezeile.h"

class CRohr;
class CWDouble;
class CZeta;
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

// The section's shape and its dimensions. Rows are numbered with the
// chapter and the section's occupancy and position.
void QuerschnittZeilen(int& kapitel, CAusgabeListe& zeilen, CRohr& rohr, int form, CWDouble& dh, CWDouble& seite1,
                       CWDouble& seite2);
// The zones outdoors, cold, warm and installation room, as shares of the
// outer surface or (`laengen`) as developed lengths; the installation-room
// row only with `aufstellraum` (central query 81 for the section).
void BereichsZeilen(int& kapitel, CAusgabeListe& zeilen, CRohr& rohr, bool laengen, bool aufstellraum);
// The fittings with a count, the silencer and the flue-gas damper.
void EinzelwiderstandZeilen(int& kapitel, CAusgabeListe& zeilen, CRohr& rohr, CZeta& zeta);

// Registers the texts of these builders in the string table (once).
void RegistriereListenTexte();

}  // namespace zv::exchange
