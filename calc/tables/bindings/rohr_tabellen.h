// The look-ups the pipe section makes in the systems and makers tables
// directly: the largest angle of a product system, the maker's name and the
// choice of a system by thermal resistance. They take the registered
// database (tabellen_bindung.h); RegistriereTabellen binds them to the
// section's seam (calc/physics/components/rohr_tabellen.h), through which
// CRohr::GetSystemWert, GetHerstellerName and WaehleSystemNachWiderstand
// reach them.
#pragma once

#include <optional>
#include <string>

class CHerstellTabelle;

namespace zv::bindings {

// Field MAXWINKEL of the BAUART record of a system number when positive;
// -1.0 for a system number below 1, a system not in the table, a maximum
// angle of 0 and when no database is registered.
double SystemMaxWinkel(int sysnr);

// The maker of a number (sought under tag PRIMARY, field HNR; the table's
// tag is selected again afterwards): its NAME, or HERSTELLER when NAME is
// empty; empty when the number is not in the table.
std::string HoleTextZuNummer(CHerstellTabelle& tabelle, long nummer);
// The same over the registered database.
std::string HerstellerName(long nummer);

// Record number of the first construction type of the product filter
// (a BAUART query) whose thermal resistance WDW is greater than `wdw`,
// taken by ascending WDW; none when there is none. An empty filter takes
// every construction type; a filter that is no valid query (reported in
// the engine's error box) finds nothing. The BAUART relation is left
// without query.
std::optional<long> SystemNachWiderstand(const std::string& produktFilter, double wdw);

}  // namespace zv::bindings
