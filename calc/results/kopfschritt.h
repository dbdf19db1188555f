// The head step of a single-occupancy case: the last step of the walk in
// flow direction. It turns the flue-gas state that arrives at the outlet
// into the CErgebnis of the case: draught available and required at the
// flue-gas inlet, heat transmission and inner-wall temperature at the
// outlet, limit temperature, and the fulfilled flags of the pressure,
// temperature, supply-air and maximum-draught conditions. Verdicts compare
// rounded values (pressures to 0.01 Pa, temperatures to 0.1 K); equality
// passes.
#pragma once

class CAbgasZustand;
class CSKopf;

namespace zv::results {

// (head, incoming state, case code, case index (-1 starts a run), further
// argument, not used) -> the head's state. Registered with
// SetzeKopfSchritt by RegistriereKopfRechnung. Throws std::invalid_argument
// when a part the step needs is missing or the wall data give no finite
// heat transmission; the calculation run ends then.
CAbgasZustand* EinfachKopfSchritt(CSKopf& kopf, const CAbgasZustand& zustand, int fallcode, int fallindex,
                                  int extra);

}  // namespace zv::results
