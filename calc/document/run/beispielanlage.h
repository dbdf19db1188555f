// The multiple-occupancy example plant that the demo prints and the run's
// tests calculate: a three-storey house, each storey with its own 25 kW oil
// boiler from the default database on a connecting piece of 1 m, the
// chimney 3 m per storey, 200 mm inside, all boilers in one room-air supply.
#pragma once

class CZorvaneDoc;
class CWaerme;
class CRohr;

namespace zv::run {

// A round pipe section as the examples enter it: lengths and sizes in m,
// thermal resistance in m²K/W, roughness in m, and the construction code
// (-1 keeps the section's own); the geometry follows and the section counts
// as entered.
struct Rundrohr {
  double laenge, hoehe, dh, wand, wdw, rauh;
  int bauweise;
};
void SetzeRundrohr(CRohr& r, const Rundrohr& m);

// Builds the plant into `doc` (which becomes the current document), with
// `geschosse` storeys (1 up to the occupancies the structure holds). The
// boilers carry the curves of SetzeOelkesselKennlinien.
void BaueBeispielMehrfamilienhaus(CZorvaneDoc& doc, int geschosse = 3);

// The curves of an oil boiler as the heat generator's dialog of multiple
// occupancy sets them (fuel numbers 6 to 10, appliance kind 0: kind 1),
// with the parameters from the boiler's operating values. Without curves a
// boiler's flue gas would leave at 0 °C in the operating states.
void SetzeOelkesselKennlinien(CWaerme& w);

// The same for any heat generator: its curves of kind `art` with the
// standard coefficients of fuel number `brennstoff`, their parameters from
// its operating values (flue-gas temperatures and draughts).
void SetzeKennlinien(CWaerme& w, int art, unsigned brennstoff);

}  // namespace zv::run
