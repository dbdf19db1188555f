// A change of records in several tables of one folder that every later open
// sees whole: the records as they were, or as saved, never a mixture.
//
// The whole change is first written as a journal file beside the tables
// (written under a name of its own, flushed to the disk and renamed into
// place, so it is there whole or not at all); then it is carried into the
// tables, and the journal goes. Each step of a journal says what records
// are to hold, not what to do to them, so carrying it out once more changes
// nothing further:
//  - Setzen: the record of this number gets these fields, while its guard
//    field still holds one of the given values (otherwise the table was
//    packed in between, and the record is left alone);
//  - Einfuegen: the first live record of this key in this tag gets these
//    fields (when `aendern`), or, when there is none, a record with them
//    (and the `neu` fields) is added;
//  - Genau: the live records of this key become exactly these: those that
//    already are one of them stay, the others are deleted, missing ones are
//    added (none given: the key's records are deleted);
//  - Packen: the table's deleted records leave the file, for readers that
//    do not look at the delete mark. The journal stands until the pack is
//    done; while another program has the table open the pack cannot be
//    done, and the journal waits for a later open, as for a table that is
//    not open.
// A record is added deleted, filled and only then revealed, so no reader
// that heeds the delete mark meets it blank or half filled. A save killed
// before its journal stands has changed nothing; one killed later is
// finished by the next program that opens the tables and calls
// VollendeSatzJournale (the new state). A save killed while it filled a
// record it added leaves that record deleted behind; readers that pass
// over no deleted record (the catalogue's lookups) would see it. So the
// journal keeps how many records each table it adds to held when it was
// written, and carrying it out again fills such a leftover (a deleted
// record beyond that count) before it adds one: once the journal is done,
// no record of it is left half made. It does so only while this program
// holds the whole table: every writer of such a table writes under that
// lock (the catalogue's maintenance does), so no other program is filling
// a record there at the time.
//
// The writer holds a lock on its journal until it is gone, so a journal of
// a save still running in another program is never carried out twice; one
// whose program ended (killed) is free.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zv::xbase {
class Table;
}

// A field and its value as text: numbers as written by "%.*f" or any text
// strtod reads, logicals "T" or "F", dates "YYYYMMDD", memos their text.
struct JournalFeld {
  std::string name, wert;
};

struct JournalSchritt {
  enum class Art { Setzen, Einfuegen, Genau, Packen };
  Art art = Art::Setzen;
  std::string tabelle;  // the table's name in the journal's folder
  // Setzen: the record and its guard.
  long satz = 0;
  std::string wache;
  std::vector<std::string> wachWerte;
  // Einfuegen, Genau: the tag and the whole key sought in it.
  std::string tag, schluessel;
  // Setzen, Einfuegen: the fields; Einfuegen also `neu`, the fields only a
  // record it adds takes (a creation date).
  std::vector<JournalFeld> felder, neu;
  bool aendern = true;
  // Genau: the records of the key, each by its fields.
  std::vector<std::vector<JournalFeld>> saetze;
};

// How many records a table held when the journal was written.
struct JournalBestand {
  std::string tabelle;
  long saetze = 0;
};

struct SatzJournal {
  std::vector<JournalSchritt> schritte;
  // Written by SchreibeSatzJournal for every table a step adds to; a
  // journal of an older program has none (it adds records anew).
  std::vector<JournalBestand> bestand;
};

// The program's open table of that name (with its index tags), or null
// when it has none open: the journal then waits for a later open.
using SatzTabellen = std::function<zv::xbase::Table*(const std::string& tabelle)>;

// The journal as stored, and read back (nothing for a text that is not a
// whole journal, or names a table or field that is no plain name).
std::string SatzJournalText(const SatzJournal& j);
std::optional<SatzJournal> LiesSatzJournal(const std::string& text);

// Writes the journal "<ordner>/<name>-XXXXXX.JNL", carries it out and
// removes it. False, with the reason, when the journal could not be
// written (nothing changed then), a table is not open or cannot be packed
// now (the journal stays for the next open), or the engine refused a value
// (the error's message; the journal is dropped, as a refused write of a
// record is).
bool SchreibeSatzJournal(const std::string& ordner, const std::string& name, const SatzJournal& j,
                         const SatzTabellen& tabellen, std::string* fehler = nullptr);

// Carries out every journal "<name>-*.JNL" in the folder that no running
// program holds, and removes it; removes what a save killed while writing
// its journal left. A journal a running save holds is that save's own: it
// is waited for up to `warteMs` (so that a reader reads after that save,
// not between its steps) and otherwise left to it. False when one had to
// stay (a table not open).
bool VollendeSatzJournale(const std::string& ordner, const std::string& name, const SatzTabellen& tabellen,
                          int warteMs = 0);

// Whether the folder holds a journal of that name (finished or not).
bool HatSatzJournal(const std::string& ordner, const std::string& name);
