// The printer and page settings of the quotation forms, kept in profile
// section "LuL": the two printers that the print commands 40039/40040 use
// (their names and printer files), and the top and left page margin, which
// is the offset of the four main forms.
#pragma once

#include <string>
#include <vector>

#include "platform/report/report_job.h"

class CQEBDoc;

namespace qdruck {

// The four main forms ("LUL" keys Formular1, FormularAus, FormularBest,
// FormularSkiz; without the key the form the print takes: qeb.LST,
// qebaus.lst, qebbe.lst, qebskizz.lst).
std::vector<std::string> Hauptformulare();

// The printer file of printer 1 or 2: the temporary folder, "QEB" and
// "_PRT_1.prt" or "_PRT_2.prt".
std::string DruckerDatei(int nr);
// The name shown for printer 1 or 2: "LuL"/"DruckerN", else "Drucker N".
std::string DruckerName(int nr);
// Binds printer 1 or 2 to the chosen printer: its name into "LuL"/"DruckerN",
// the printer into the printer file of each main form and into the printer
// file of printer N. The forms are opened as for a print (design mode
// opens the designer first).
void DruckerDefinieren(int nr, const zv::report::PrinterSettings& drucker, CQEBDoc& doc);

// Page margins in cm, 0 to 2.0.
struct Seitenraender {
  double oben = 0, links = 0;
};
inline constexpr double kRandMax = 2.0;
// The margins as the dialog shows them: "RandOben"/"RandLinks" when set and
// not 0, else the offset of the first main form; both 0 without that form.
Seitenraender LeseSeitenraender();
// Checks and stores the margins. A margin out of range: false with the
// message text in `meldung` (and the field: 1 top, 2 left in `feld`),
// nothing written. Otherwise writes "RandOben"/"RandLinks" as "%.3f" and
// sets the offset of every main form; a form without name adds the message
// "Fehler beim Schreiben …" with its name to `meldungen` (shown by the
// caller), the other forms are still written.
bool SchreibeSeitenraender(const Seitenraender& r, std::string* meldung, int* feld,
                           std::vector<std::string>* meldungen);

}  // namespace qdruck
