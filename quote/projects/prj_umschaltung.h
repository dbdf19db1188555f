// A change of a project's rows that every reader sees as one step.
//
// A project is spread over six tables and up to three folders. To replace
// it, the new rows are first written hidden (appended as marked deleted, so
// no lookup sees them); then a journal in the year folder names every old
// row to hide and every new row to reveal; then the delete flags are turned
// and the journal removed. A crash (or kill) before the journal stands
// leaves the old project; once it stands, whoever next takes the group lock
// of that year folder turns the remaining flags, so the new project stands.
// Turning a flag is idempotent, so a turn that is itself interrupted is
// finished the same way.
//
// The journal is a small text file ("QEBPRJ.JNL"); a row is named by its
// folder (year folder or root), month folder, table and record number, and
// is turned only while its key still is the project's.
#pragma once

#include <optional>
#include <string>
#include <vector>

class CPrjDatenbank;

struct PrjUmschaltung {
  struct Zeile {
    bool root = false;    // WIEDERVO lies in the root folder, the rest in the year folder
    std::string monat;    // "01" … "12" for PRJABSCH and PRJARTIK in a month folder, else empty
    std::string tabelle;  // QEBPRJ, QEBPRJLI, WIEDERVO, PRJABSCH, PRJARTIK, PRJDRUCK
    long recno = 0;
    bool verbergen = false;  // true: the old row goes; false: the new row appears
    // A row in a folder other programs may hold: when its table cannot be
    // had, it stays (rows there are looked for by nobody).
    bool optional = false;
  };
  std::string projektNr;
  std::vector<Zeile> zeilen;
};

// The journal's path in a year folder.
std::string PrjJournalPfad(const std::string& jahresordner);

// The journal as written and read (tests).
std::string PrjJournalText(const PrjUmschaltung& u);
// Nothing for a text that is not a whole journal or names a table or folder
// outside the project tables.
std::optional<PrjUmschaltung> LiesPrjJournal(const std::string& text);

// Writes the journal, turns the rows, removes the journal. False with the
// reason when the journal could not be written (nothing was turned then)
// or a row could not be turned (the journal then stays for the next lock).
bool SchalteProjektUm(CPrjDatenbank& db, const PrjUmschaltung& u, std::string* fehler = nullptr);

// Under the group lock of `db`: finishes a journal an interrupted save left
// in its year folder. False when it stays unfinished (a table held by
// another program).
bool VollendeUmschaltung(CPrjDatenbank& db);

// The same for the programs that read the project tables of a year folder
// without the quotation program's database object (the project tool, the
// start centre's follow-up list, the customer tool's project lists): each
// calls it before it reads, so that a save killed while it turned its rows
// is finished first and the reader sees the old project or the new one,
// never both or neither. The rows' tables are locked as the quotation
// program locks them, waiting up to `warteMs` for a save that is running.
// False when the journal could not be finished now (a table held longer).
bool VollendePrjUmschaltung(const std::string& root, const std::string& jahresordner, int warteMs = 5000);
