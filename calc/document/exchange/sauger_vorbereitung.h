// What the document works out for the fan page before it opens: the fan's
// case code and the available pressure surplus the fan may use.
#pragma once

#include <optional>

class CZorvaneDoc;
class CSauger;

namespace zv::run {
class CRechenlauf;
}

namespace zv::exchange {

// 1, 2, 4 or 9 from the fuel number of the first heat generator: an open
// fireplace gives 9 for fuel numbers 11 to 16 and 4 otherwise; every other
// plant 1 for fuel numbers 11 to 16 and 2 otherwise. 2 without a heat
// generator.
int SaugerFallcode(const CZorvaneDoc& doc);

// The available pressure surplus P in Pa, to 0.01. `gespeichert` is the
// fan's stored surplus (0 for a fan not yet confirmed). Single occupancy:
// P = the stored surplus or, when 0, Pz - Pze of the last full-load result,
// limited by Pz - Pze of the part-load result when there is one. Multiple
// occupancy: the smallest reserve (available minus required draught) of the
// heat generators' first case records, limited by the stored surplus when
// there is one; the stored surplus while no heat generator has a record.
// With a flue-gas/exhaust-air unit also, at each chimney section of an
// occupancy with exhaust air, the draught less resistance summed over these
// sections minus the section's larger valve loss.
// Nothing when a single-occupancy plant
// has no full-load result yet: the caller calculates first.
std::optional<double> SaugerUeberdruck(const CZorvaneDoc& doc, double gespeichert);

// Before the fan page opens: the document's fan takes its operating point
// from the plant and its results (flue-gas temperature, mass flow and gas
// constant of the reference section, the air pressure, the densities and
// velocities at the reference connecting piece or the first heat
// generator, the flow safety coefficient, the available surplus, the
// occupancy mark, the case code and the reference section's area). A
// single-occupancy plant without a full-load result is calculated first
// through `lauf`. False, with the fan unchanged, when the plant has no
// chimney section or still no full-load result.
bool BereiteSaugerVor(CZorvaneDoc& doc, zv::run::CRechenlauf& lauf);

// The fan page was closed with `ergebnis` (1 = accepted) on the edited
// copy `seite`. Accepted: a changed fan is taken over and the plant marked
// modified; a fan not in use is replaced by a new one and the plant is
// calculated again (command 40005); with a fan in use a single-occupancy
// plant sets the chimney head's draught values back, calculates the fan
// case when "Sauger"/"DIN18160" is on and a heat generator burns a fuel of
// group 1 or 2, and keeps its results valid. Cancelled: a fan never
// confirmed goes out of use and the plant is calculated again. The views
// are redrawn by the caller.
void UebernimmSaugerDialog(CZorvaneDoc& doc, zv::run::CRechenlauf& lauf, const CSauger& seite, int ergebnis);

}  // namespace zv::exchange
