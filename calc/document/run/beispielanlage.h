// The multiple-occupancy example plant that the demo prints and the run's
// tests calculate: a three-storey house, each storey with its own 25 kW oil
// boiler from the default database on a connecting piece of 1 m, the
// chimney 3 m per storey, 200 mm inside, all boilers in one room-air supply.
// And a concentric air-flue plant of one condensing boiler.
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

// A concentric air-flue system in a shaft (the combustion air in the annular
// gap around the flue pipe, a concentric connecting piece, wet operation) on
// the gas condensing boiler "Condora 20 K" of the default database, with the
// boiler's flows, temperatures and fan pressures as given here: one boiler
// in positive pressure, or with `belegungen` above 1 one boiler per storey
// on a chimney section of `hoehe` each (multiple occupancy, negative
// pressure). The wall of every section: the shipped
// concentric system 51900 spread over the layers as the input page does
// (`Produkt`), the same product standing whole in the first layer as an
// import brings it (`ProduktGanz`, the outer duct entered by hand), or a
// fixed wall of 2 mm PP (1/Lambda 0.009 m2 K/W) with the outer duct of
// 0.6 mm steel entered by hand (`Fest`).
struct LuftAbgasAnlage {
  enum class Wand { Produkt, ProduktGanz, Fest };
  double hoehe = 8.0;  // chimney section, m
  double dh = 0.080;   // flue pipe, m
  double dhS = 0.125;  // outer duct entered by hand, m
  double verb = 1.0;   // connecting piece, m
  double dhVerb = 0.0;  // its flue pipe when other than the chimney's, m
  Wand wand = Wand::Produkt;
  int belegungen = 1;
  double m = 0.00963, tw = 50.0, pw = -100.0, co2 = 9.0;       // full load
  double mTL = 0.00242, twTL = 35.0, pwTL = -20.0, co2TL = 8.6;  // part load
};
void BaueBeispielLuftAbgas(CZorvaneDoc& doc, const LuftAbgasAnlage& anlage = {});

}  // namespace zv::run
