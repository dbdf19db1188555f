// The result hand-over of the automatic start modes: the proof rows sent to
// the web portal, the ".JER" file with the plant tag text and the start of
// the quotation program, the warnings towards the calling program and the
// batch result lines appended to the batch input file:
//   R <tab> name <tab> value CR LF     one result value
//   * <tab> WARNING <tab> text CR LF   one line of a message
//   i <tab> lieferbar <tab> 0          closing line of a failed run
// Identifiers from outside (the project id of the web portal, a customer
// number that becomes a file name) are checked before they name a file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calc/document/exchange/bibliotheken.h"

class CZorvaneDoc;

namespace zv::exchange {

// How the program was started for the hand-over.
struct Uebergabe {
  bool Stapel = false;          // batch mode (start tag "VEZIDEZ")
  std::string InDatei;          // its IN file
  std::string OutDatei;         // its OUT file
  std::string ProjektId;        // web-portal mode: PROJEKTID of the start tag
  std::string ProgrammOrdner;   // where QEB and the ".JER" file live
  std::vector<std::string> Befehlszeile;  // the program's own arguments, handed to QEB in batch mode
  bool QebStarten = true;       // batch mode: QEB is started after the result lines
  const WebPortalBibliothek* Portal = nullptr;  // null: not loaded
};

// One proof row of the chimney head: its number counted from 0, the label
// (the first row of each load case carries "@" and a suffix), value, unit.
struct ErgebnisZeile {
  int Nummer = 0;
  std::string Label, Wert, Einheit;
};
// Delivers the next row; false after the last.
using ErgebnisZeilenQuelle = std::function<bool(ErgebnisZeile&)>;

// What a hand-over step left for the caller to report (German), besides
// the messages it sent to the calling program.
struct UebergabeStatus {
  bool QebGestartet = false;
  std::string Hinweis;
  // The result could not be handed over (batch: the IN file exists but
  // cannot be written); Hinweis says why. The caller must not report success.
  bool Fehlgeschlagen = false;
};

// A project id names a file and goes onto QEB's command line: 1 to 64
// characters of letters, digits, "_", "-" and ".", not starting with ".".
bool IstGueltigeProjektId(const std::string& id);

// A plant file name from a project or customer number of outside origin:
// separators, control characters and leading dots are dropped, so the name
// stays inside `ordner`; an empty name becomes "Unbenann".
std::string PlanDateiname(const std::string& ordner, const std::string& nummer, bool mehrfach);

// Sends the proof rows through "WriteErgebnis": a group head row "00",
// "10", ... ("Volllast", then "Teillast") at every "@" label, then each row.
// A missing export sends nothing; a call answering 0 ends the transfer.
void SchreibeErgebnisZeilen(const Uebergabe& u, const ErgebnisZeilenQuelle& zeilen);

// Reports a message to the calling program: in batch mode the OUT file
// gets its lines as warnings and the closing line; otherwise the portal
// gets a row "00". False when nothing could be written.
bool MeldeWarnung(const Uebergabe& u, const std::string& meldung);

// Writes the ".JER" file (program folder, project id, ".JER") with the
// plant tag text and starts QEB with the tag VORUZIR when it is installed,
// waiting for its end; the file is deleted afterwards. Without QEB the file
// stays for it and the start is skipped with a note. An invalid project id
// writes nothing.
UebergabeStatus UebergebeAnQEB(CZorvaneDoc& doc, const Uebergabe& u);

// The values of the batch result that do not live in the plant.
struct StapelWerte {
  double Abgastemperaturen[4] = {0, 0, 0, 0};  // BRST1_TWVL, BRST1_TWTL, BRST2_TWVL, BRST2_TWTL
};

// The batch result: without a fulfilled proof the warning "Es wurde keine
// rechnerische Lösung gefunden."; else the five result lines appended to
// the IN file (which must exist) and, with QebStarten, QEB started with the
// program's own arguments. An IN file that exists but cannot be written is a failure:
// the warning goes to OUT and the status says Fehlgeschlagen.
UebergabeStatus SchreibeStapelErgebnis(CZorvaneDoc& doc, const Uebergabe& u, const StapelWerte& werte);

// The web-portal hand-over after a calculation: the plant to
// "WriteBerechnug", the rows, the ".JER" file and QEB; clears the
// modified flag. Batch mode runs the batch result instead.
UebergabeStatus ErgebnisUebergeben(CZorvaneDoc& doc, const Uebergabe& u, const ErgebnisZeilenQuelle& zeilen,
                                   const StapelWerte& werte);

}  // namespace zv::exchange
