// What every reader of the numbered listings shares about a row: the row
// kinds and the chapter of a row. The row itself (CAusgabeZeile) and its
// list live with the component base, which appends rows through
// NeueAusgabeZeile and SetzeAusgabeWert; the reports, the RTF table and the
// result displays read them with the helpers here.
#pragma once

#include <string>

#include "calc/physics/components/ausgabezeile.h"

// Row kinds (CAusgabeZeile::Art).
enum AusgabeArt : int {
  AUSGABE_WERT = 0,         // label, unit and up to five values
  AUSGABE_TEXT = 1,         // label and one text in value 1
  AUSGABE_UEBERSCHRIFT = 2, // a sub-heading in the label
  AUSGABE_HINWEIS = 3,      // a note line in the label
  AUSGABE_LEER = 4,         // an empty row after a sub-heading
};

namespace zv::results {

// The clause number "%02d.%d.%d": chapter, then occupancy and position of a
// component (0 and 0 for plant-wide blocks).
std::string AusgabeNummer(int kapitel, int belegung, int position);

// The chapter of a row: the first two characters of its clause number
// (chapters above 99 give three digits, and readers compare two).
std::string KapitelKennung(const CAusgabeZeile& zeile);

// True when `zeile` opens a new chapter after `vorige` (null: the first
// row); a report then takes the row's label as the chapter heading.
bool BeginntKapitel(const CAusgabeZeile* vorige, const CAusgabeZeile& zeile);

// Deletes every row of the list and empties it.
inline void LoescheZeilen(CAusgabeListe& liste) { liste.clear(); }

}  // namespace zv::results
