// A change of records in several tables that every reader sees whole: the
// records as they were, or as saved, never a mixture.
//
// The engine owns its journals. A change is first written as a journal file
// beside its tables ("<name>-XXXXXX.JNL", written under a name of its own,
// flushed and renamed into place, so it stands whole or not at all); then it
// is carried into the tables, and the journal goes. Every table finishes a
// journal that names it before it is read or written: when it is opened,
// when another program changed it since the last look (the writer touches
// the state file of every table its journal names before it changes a
// record, so a program that had the tables open already notices), before a
// record is written and before the table is locked whole. No program has to
// remember recovery.
//
// A journal whose tables lie in several folders stands in each of them
// under the same name: the copy in the first table's folder is the journal,
// the others say where it is. A journal is carried out only when every
// folder it writes into holds its copy, so a file that names tables
// elsewhere cannot make a program write there.
//
// Each step says what records are to hold, not what to do to them, so
// carrying it out once more changes nothing further:
//  - Set: the record of this number gets these fields, while its guard
//    field still holds one of the given values (otherwise the table was
//    packed in between, and the record is left alone);
//  - Upsert: the first live record of this key in this tag gets these
//    fields (when `change`), or, when there is none, a record with them
//    (and the `newFields`) is added;
//  - Exact: the live records of this key become exactly these: those that
//    already are one of them stay, the others are deleted, missing ones are
//    added (none given: the key's records are deleted);
//  - Mark: the record of this number is deleted or revealed (`deleted`),
//    while its guard field holds the given value; an `optional` mark is
//    left when its table cannot be had (a table nobody looks in);
//  - Pack: the table's deleted records leave the file, for readers that do
//    not look at the delete mark. A pack needs the table to itself: while
//    another program has it open the journal keeps only its packs, for a
//    later look.
// A record is added deleted, filled and only then revealed, so no reader
// that heeds the delete mark meets it blank or half filled. A change killed
// while it filled a record it added leaves that record deleted behind; the
// journal keeps how many records each table it adds to held when it was
// written, and carrying it out again fills such a leftover (a deleted
// record beyond that count) before it adds one, while the table is held
// whole.
//
// The writer holds a lock on its journal until it is gone, so the journal
// of a change still running in another program is waited for (a reader
// reads after that change, not between its steps) and never carried out
// twice; one whose program ended (killed) is free.
#pragma once

#include <string>
#include <vector>

namespace zv::xbase {

class Table;

// A field and its value as text: numbers as written by "%.*f" or any text
// strtod reads, logicals "T" or "F", dates "YYYYMMDD", memos their text.
struct JournalField {
  std::string name, value;
};

struct JournalStep {
  enum class Kind { Set, Upsert, Exact, Mark, Pack };
  Kind kind = Kind::Set;
  // The table: its path as Table::path() gives it (folder and name).
  std::string table;
  // Set, Mark: the record and its guard (Mark: guardValues holds one value).
  long record = 0;
  std::string guard;
  std::vector<std::string> guardValues;
  // Upsert, Exact: a tag of the open table and the whole key sought in it.
  std::string tag, key;
  // Set, Upsert: the fields; Upsert also `newFields`, the fields only a
  // record it adds takes (a creation date).
  std::vector<JournalField> fields, newFields;
  bool change = true;
  // Exact: the records of the key, each by its fields.
  std::vector<std::vector<JournalField>> records;
  // Mark
  bool deleted = false;
  bool optional = false;
};

struct Journal {
  std::string name;  // letters, digits and "_": the journal file's name
  std::vector<JournalStep> steps;
};

// Writes the journal, carries it out and removes it. `tables` are the
// caller's open tables: a step's table is found among them by its path
// (they may be held locked); any other table a step names is opened for the
// time and held whole. Upsert and Exact need their table among `tables`
// (the tag comes from it). False, with the reason in German, when the
// journal could not be written (nothing changed then), a table could not be
// had (nothing changed; the journal is dropped) or the engine refused a
// value (the journal is dropped, as a refused write of a record is). A pack
// that must wait for the others leaves the journal with its packs and is
// no failure.
bool commitJournal(const Journal& journal, const std::vector<Table*>& tables, std::string* error = nullptr);

// The journal file as stored (its primary copy) and read back (tests):
// nothing for a text that is not a whole journal.
std::string journalText(const Journal& journal, const std::string& folder);
bool journalTextValid(const std::string& text);

}  // namespace zv::xbase
