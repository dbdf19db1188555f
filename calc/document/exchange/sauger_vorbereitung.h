// What the document works out for the fan page before it opens: the fan's
// case code and the available pressure surplus the fan may use.
#pragma once

#include <optional>

class CZorvaneDoc;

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

}  // namespace zv::exchange
