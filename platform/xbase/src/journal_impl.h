// Internals of the engine's journals (journal.h) shared with the table code
// and the engine's tests.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/xbase/journal.h"
#include "platform/xbase/schema.h"

namespace zv::xbase {

struct TableImpl;

// A journal as it stands in a file. Table paths are relative to the folder
// of the journal proper (the primary copy); `basis` leads from the folder of
// this copy to that folder ("." in the journal proper).
struct StoredJournal {
  struct Table {
    std::string path;  // "ADRESSE", "03/PRJABSCH", "../WIEDERVO"
    long count = -1;   // records it held when the journal was written (-1: no records added)
  };
  struct Step {
    JournalStep::Kind kind = JournalStep::Kind::Set;
    std::size_t table = 0;
    long record = 0;
    std::string guard;
    std::vector<std::string> guardValues;
    TagDef tag;  // Upsert, Exact
    std::string key;
    std::vector<JournalField> fields, newFields;
    bool change = true;
    std::vector<std::vector<JournalField>> records;
    bool deleted = false, optional = false;
  };
  std::string basis = ".";
  std::vector<Table> tables;
  std::vector<Step> steps;
};

std::string storedJournalText(const StoredJournal& j);
// Nothing for a text that is not a whole journal.
std::optional<StoredJournal> parseStoredJournal(const std::string& text);

// Whether `dir` holds a journal "<name>-XXXXXX.JNL", finished or being
// written (the tests' look at what a change left).
bool journalPending(const std::string& dir, const std::string& name);

// Whether `file` (a name without folder) is a journal's name:
// "<name>-XXXXXX.JNL" with a name of letters, digits and "_".
bool isJournalName(const std::string& file);

// A table file by its identity.
struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
};

// Finishes every journal in `dir` that no running change holds. A journal a
// running change of another program holds is waited for (up to `waitMs`)
// when it names the table `trigger` (the file being read or written), else
// left to that change. Journals this process is writing are its own
// business. Nothing when called while journals are being finished already
// (the tables opened for that look for none).
void finishJournals(const std::string& dir, const FileId* trigger, int waitMs);
// How long a table with that lock time-out waits for a running change.
int journalWaitMs(int lockTimeoutMs);

// True while this thread finishes journals or carries one out.
bool inJournalWork();

// The open tables of this process, for the question whether this process
// holds a table it would have to open for a journal (then it cannot be
// finished now: the locks are this process's own).
void registerTable(TableImpl* t);
void unregisterTable(TableImpl* t);

}  // namespace zv::xbase
