// The heat generator as a record of the heat-generator table WAERMEDB: the
// record a heat generator is stored as, and the two calculations the
// table's release tools ask of the plant layer (the air ratio of a record,
// the heat generator of a range-extension line). The table bindings
// register the two calculations with the table layer
// (SetzeWaermeDBRechnung); the dialogs store a heat generator through
// SchreibeInWaermeDB.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/tables/waermedb_tabelle.h"

class CWaerme;

namespace zv::plant {

// The values of `w` as WAERMEDB stores them: the fuel number of its fuel
// row, full-load and part-load values with their states, outlet and air
// connection, fireplace opening, texts, flags, air ratio and the
// negative-pressure limit.
WaermeDBSatz WaermeDBSatzAus(const CWaerme& w);

// Appends `w` to the heat-generator table of the registered database
// (SetzeDatenbank), with a new heat-generator number when `neueNummer`.
// 1 when appended and written; 0 when no such table is open or the write
// failed.
int SchreibeInWaermeDB(const CWaerme& w, bool neueNummer);

// The air ratio of the table's current record: a heat generator on a
// structure of its own is filled from the record, the structure's special
// kind is an open fireplace (1) when the record has a fireplace opening
// (FEU_BR * FEU_H > 0) and no nominal output, else ordinary (0), and the
// ratio is computed (CWaerme::BerechneLuftVerhaeltnis).
double LuftverhaeltnisAusSatz(CWaermeDBTabelle& tabelle);

// The heat generator of one range-extension line (the 21 cells of
// LiesSortimentZeile), with its air ratio and range check, as a record.
// Numbers go through each value's text input in its display unit, the mass
// flows in g/s and the outlet diameter in m; the fuel name through
// SortimentBrennstoffNr (an unknown name keeps the new heat generator's
// fuel row); PWU is -PW and the overpressure flag is set when PW is
// negative; a part-load output above 0 sets the part-load flag; an air
// connection diameter above 0 sets the air connection. Nothing for a line
// of fewer cells.
std::optional<WaermeDBSatz> GeraetAusSortimentZeile(const std::vector<std::string>& felder);

// The two calculations above, for SetzeWaermeDBRechnung.
const WaermeDBRechnung& WaermeDBRechnungDerAnlage();

}  // namespace zv::plant
