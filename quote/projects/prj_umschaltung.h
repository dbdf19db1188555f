// A change of a project's rows that every reader sees as one step.
//
// A project is spread over six tables and up to three folders. To replace
// it, the new rows are first written hidden (appended as marked deleted, so
// no lookup sees them); then one journal of the table engine
// ("QEBPRJ-XXXXXX.JNL", platform/xbase/journal.h) names every old row to
// hide and every new row to reveal; then the delete flags are turned and
// the journal removed. A crash (or kill) before the journal stands leaves
// the old project; once it stands, the table engine turns the remaining
// flags before any program reads or writes those tables again, so the new
// project stands. A row is turned only while its key still is the
// project's.
#pragma once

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

// Writes the journal, turns the rows, removes the journal, through the
// tables `db` has open and holds (the other ones opened for the time).
// False with the reason when the journal could not be written or a table
// could not be had (nothing was turned then).
bool SchalteProjektUm(CPrjDatenbank& db, const PrjUmschaltung& u, std::string* fehler = nullptr);
