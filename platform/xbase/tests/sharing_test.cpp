// Several processes on one table: appends at once, changes seen on the next
// read, locks, exclusive opens, a process that dies holding a lock.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "platform/text/cformat.h"
#include "platform/xbase/xbase.h"
#include "test_util.h"

using namespace zv::xbase;
using xbtest::ScratchDir;

namespace {

const std::vector<FieldDef> kFields = {{"WER", 'C', 1}, {"NR", 'N', 6}, {"NAME", 'C', 20}, {"TEXT", 'M', 10}};
const std::vector<TagDef> kTags = {{"PRIMARY", "WER+STR(NR,6)"}, {"KEY_NR", "NR"}};

// Runs `body` in a child process; returns its exit status (0 = all well).
pid_t spawn(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int rc = 1;
    try {
      rc = body();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "child: %s\n", e.what());
    }
    ::_exit(rc);
  }
  return pid;
}

int waitFor(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

}  // namespace

TEST(Sharing, TwoProcessesAppendFiveThousandRecordsEach) {
  ScratchDir dir;
  Table::create(dir.file("SHARED"), kFields, kTags);
  auto writer = [&](const char* who) {
    return [&dir, who]() {
      auto t = Table::open(dir.file("SHARED"));
      t->openIndex(kTags);
      for (int i = 1; i <= 5000; ++i) {
        t->appendBlank();
        t->fieldOrThrow("WER").setText(who);
        t->fieldOrThrow("NR").setInteger(i);
        t->fieldOrThrow("NAME").setText(zv::text::format("%s-%d", who, i));
        if (i % 100 == 0) t->fieldOrThrow("TEXT").setMemo(zv::text::format("Memo %s %d", who, i));
        t->flush();
      }
      // This process's index must hold the other's records too, in order.
      t->selectTag("PRIMARY");
      long n = 0;
      std::string last;
      for (bool on = t->top(); on; on = t->skip()) {
        const std::string key = t->fieldOrThrow("WER").text() + zv::text::format("%6ld", t->fieldOrThrow("NR").integer());
        if (key < last) return 3;
        last = key;
        ++n;
      }
      return n >= 5000 ? 0 : 2;
    };
  };
  auto watcher = Table::open(dir.file("SHARED"));
  watcher->openIndex(kTags);
  const pid_t a = spawn(writer("A"));
  const pid_t b = spawn(writer("B"));
  EXPECT_EQ(waitFor(a), 0);
  EXPECT_EQ(waitFor(b), 0);

  // The watcher, open all the time, takes in every change on its next read.
  EXPECT_EQ(watcher->recordCount(), 10000);
  std::set<std::string> seen;
  watcher->selectTag("PRIMARY");
  std::string last;
  for (bool on = watcher->top(); on; on = watcher->skip()) {
    const std::string who = watcher->fieldOrThrow("WER").text();
    const long nr = watcher->fieldOrThrow("NR").integer();
    ASSERT_EQ(watcher->fieldOrThrow("NAME").text(), zv::text::format("%s-%ld", who.c_str(), nr));
    if (nr % 100 == 0) {
      ASSERT_EQ(watcher->fieldOrThrow("TEXT").memo(), zv::text::format("Memo %s %ld", who.c_str(), nr));
    }
    const std::string key = who + zv::text::format("%6ld", nr);
    ASSERT_LT(last, key);
    last = key;
    seen.insert(key);
  }
  EXPECT_EQ(seen.size(), 10000u);
  // A fresh open builds the same index from the file.
  auto fresh = Table::open(dir.file("SHARED"));
  fresh->openIndex(kTags);
  fresh->selectTag("KEY_NR");
  EXPECT_EQ(fresh->seek(5000.0), SeekResult::Found);
  EXPECT_EQ(fresh->seekNext(5000.0), SeekResult::Found);
  EXPECT_EQ(fresh->seekNext(5000.0), SeekResult::Eof);
}

// Another program writes a record before it announces the change in the
// state file. A reader that comes between the two finds the record's new
// data under its old entry: a walk must still meet the records in key order,
// and a seek must not land on a record whose key no longer matches.
namespace {

const std::vector<FieldDef> kPairFields = {{"WER", 'C', 1}, {"NR", 'N', 6}};
const std::vector<TagDef> kPairTags = {{"PRIMARY", "WER+STR(NR,6)"},
                                       {"KEY_NR", "NR"},
                                       {"NR_AB", "NR", "", false, true},
                                       {"NUR_A", "NR", "WER='A'"}};

// Records 1 to 6: A 10, A 20, A 30, B 40, B 50, B 60.
std::unique_ptr<Table> pairTable(const ScratchDir& dir) {
  {
    auto t = Table::create(dir.file("PAAR"), kPairFields);
    for (int i = 1; i <= 6; ++i) {
      t->appendBlank();
      t->fieldOrThrow("WER").setText(i <= 3 ? "A" : "B");
      t->fieldOrThrow("NR").setInteger(i * 10);
    }
  }
  auto t = Table::open(dir.file("PAAR"));
  t->openIndex(kPairTags);
  return t;
}

// The record as the writer puts it into the file, with no word to the state
// file (that comes after).
void writeUnannounced(const Table& t, long n, const char* wer, long nr) {
  const std::string bytes = zv::text::format(" %s%6ld", wer, nr);
  ASSERT_EQ(bytes.size(), static_cast<size_t>(t.recordLength()));
  const int fd = ::open((t.path() + ".DBF").c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), off_t(t.headerLength()) + off_t(n - 1) * t.recordLength()),
            static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

std::string here(Table& t) {
  return t.fieldOrThrow("WER").text() + zv::text::format("%ld", t.fieldOrThrow("NR").integer());
}

std::string walk(Table& t, bool forward) {
  std::string out;
  for (bool on = forward ? t.top() : t.bottom(); on; on = t.skip(forward ? 1 : -1)) out += here(t) + " ";
  return out;
}

// The walk of one read (Table::walk).
std::string walkInOneRead(Table& t) {
  std::string out;
  t.walk([&] {
    out += here(t) + " ";
    return true;
  });
  return out;
}

// What a seek said, and where it landed (the seek runs first).
std::string landed(Table& t, SeekResult r) {
  return (r == SeekResult::Found ? "Found " : r == SeekResult::After ? "After " : "Eof ") + here(t);
}

}  // namespace

TEST(Sharing, ARecordWrittenButNotYetAnnouncedKeepsTheOrder) {
  struct Case {
    const char* what;
    long rec;
    const char* wer;
    long nr;
    const char* tag;
    std::function<std::string(Table&)> op;
    const char* expect;
  };
  const Case cases[] = {
      // The first entry's record now belongs at the end: the walk meets it there.
      {"walk forward", 1, "B", 99, "KEY_NR", [](Table& t) { return walk(t, true); }, "A20 A30 B40 B50 B60 B99 "},
      // The last record now belongs in front, behind the walk: it is passed.
      {"walk forward past it", 6, "A", 1, "KEY_NR", [](Table& t) { return walk(t, true); }, "A10 A20 A30 B40 B50 "},
      {"walk back", 6, "A", 1, "KEY_NR", [](Table& t) { return walk(t, false); }, "B50 B40 A30 A20 A10 A1 "},
      {"walk descending", 1, "A", 99, "NR_AB", [](Table& t) { return walk(t, true); }, "B60 B50 B40 A30 A20 "},
      {"filter", 2, "B", 20, "NUR_A", [](Table& t) { return walk(t, true); }, "A10 A30 "},
      // A walk of one read sees every record as read before it begins.
      {"walk of one read", 1, "B", 99, "KEY_NR", walkInOneRead, "A20 A30 B40 B50 B60 B99 "},
      {"walk of one read, moved to the front", 6, "A", 1, "KEY_NR", walkInOneRead, "A1 A10 A20 A30 B40 B50 "},
      {"walk of one read, descending", 1, "A", 99, "NR_AB", walkInOneRead, "A99 B60 B50 B40 A30 A20 "},
      {"walk of one read, filter", 2, "B", 20, "NUR_A", walkInOneRead, "A10 A30 "},
      {"top", 1, "B", 99, "KEY_NR", [](Table& t) { return t.top() ? here(t) : "-"; }, "A20"},
      {"bottom", 6, "A", 1, "KEY_NR", [](Table& t) { return t.bottom() ? here(t) : "-"; }, "B50"},
      {"seek number", 2, "A", 45, "KEY_NR", [](Table& t) { return landed(t, t.seek(20.0)); }, "After A30"},
      {"seek partial", 4, "C", 40, "PRIMARY", [](Table& t) { return landed(t, t.seek("B")); }, "Found B50"},
      {"seek whole", 4, "C", 40, "PRIMARY", [](Table& t) { return landed(t, t.seek("B    40", true)); },
       "After B50"},
      {"seek next", 5, "C", 50, "PRIMARY",
       [](Table& t) {
         std::string out = landed(t, t.seek("B")) + " ";  // on B40 before the write below
         writeUnannounced(t, 5, "C", 50);
         return out + landed(t, t.seekNext("B"));
       },
       "Found B40 Found B60"},
      {"relation", 1, "B", 99, "KEY_NR",
       [](Table& t) {
         Relation rel(t);
         std::string out;
         for (bool on = rel.top(); on; on = rel.skip()) out += here(t) + " ";
         return out;
       },
       "A20 A30 B40 B50 B60 B99 "},
      {"relation with a query", 1, "B", 99, "KEY_NR",
       [](Table& t) {
         Relation rel(t);
         rel.setQuery("NR > 15");
         std::string out;
         for (bool on = rel.top(); on; on = rel.skip()) out += here(t) + " ";
         return out;
       },
       "A20 A30 B40 B50 B60 B99 "},
      {"skip back to the first", 1, "B", 99, "KEY_NR",
       [](Table& t) {
         t.go(2);
         const std::string where = t.skip(-1) ? "on " : "bof ";
         return where + here(t);
       },
       "bof A20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    auto t = pairTable(dir);
    t->selectTag(c.tag);
    if (std::string(c.what) != "seek next") writeUnannounced(*t, c.rec, c.wer, c.nr);
    EXPECT_EQ(c.op(*t), c.expect);
    // The announcement, when it comes, finds the record where the reader
    // put it, and every tag agrees with the file.
    auto writer = Table::open(dir.file("PAAR"));
    writer->go(c.rec);
    writer->fieldOrThrow("NR").setInteger(c.nr);
    writer->flush();
    t->selectTag("KEY_NR");
    EXPECT_EQ(walk(*t, true).find(std::string(c.wer) + std::to_string(c.nr) + " ") != std::string::npos, true);
    auto fresh = Table::open(dir.file("PAAR"));
    fresh->openIndex(kPairTags);
    for (const TagDef& tag : kPairTags) {
      t->selectTag(tag.name);
      fresh->selectTag(tag.name);
      EXPECT_EQ(walk(*t, true), walk(*fresh, true)) << tag.name;
    }
  }
}

// A walk goes on from the place of the record as it read it, also when
// another program has changed that record's key since: it stays in key
// order and passes no record (the record is met again at its new place).
TEST(Sharing, AWalkGoesOnFromWhereItsRecordWasRead) {
  ScratchDir dir;
  auto t = pairTable(dir);
  t->selectTag("KEY_NR");
  ASSERT_TRUE(t->top());
  auto other = Table::open(dir.file("PAAR"));
  other->go(1);
  other->fieldOrThrow("NR").setInteger(99);
  other->flush();
  std::string seen = here(*t) + " ";
  while (t->skip()) seen += here(*t) + " ";
  EXPECT_EQ(seen, "A10 A20 A30 B40 B50 B60 A99 ");
  ASSERT_TRUE(t->seek(60.0) == SeekResult::Found);
  other->go(6);
  other->fieldOrThrow("NR").setInteger(5);
  other->flush();
  EXPECT_TRUE(t->skip(-1));
  EXPECT_EQ(here(*t), "B50");
}

// A program that opens the table while another appends finds a whole
// table, never one that looks cut short.
TEST(Sharing, OpeningWhileAnotherProcessAppends) {
  ScratchDir dir;
  Table::create(dir.file("OFFEN"), kPairFields);
  int done[2];
  ASSERT_EQ(::pipe(done), 0);
  const pid_t p = spawn([&dir, &done]() {
    ::close(done[0]);
    auto t = Table::open(dir.file("OFFEN"));
    t->lockTable();  // appends as fast as they come
    for (int i = 1; i <= 20000; ++i) t->appendBlank();
    return 0;
  });
  ::close(done[1]);
  long opens = 0, last = 0;
  std::string failure;
  for (;;) {
    pollfd w{done[0], POLLIN, 0};
    const bool childDone = ::poll(&w, 1, 0) > 0;  // the pipe ends with the child
    try {
      auto t = Table::open(dir.file("OFFEN"), Access::ReadOnly);
      const long n = t->recordCount();
      if (n < last) failure = "fewer records than before";
      last = n;
      ++opens;
    } catch (const Error& e) {
      failure = e.message();
    }
    if (childDone || !failure.empty()) break;
  }
  ::close(done[0]);
  EXPECT_EQ(waitFor(p), 0);
  EXPECT_EQ(failure, "") << "after " << opens << " opens";
  EXPECT_GT(opens, 0);
}

TEST(Sharing, ChangeOfAnotherProcessIsSeenOnTheNextRead) {
  ScratchDir dir;
  {
    auto t = Table::create(dir.file("SEEN"), kFields, kTags);
    for (int i = 1; i <= 3; ++i) {
      t->appendBlank();
      t->fieldOrThrow("WER").setText("A");
      t->fieldOrThrow("NR").setInteger(i * 10);
    }
  }
  auto mine = Table::open(dir.file("SEEN"));
  mine->openIndex(kTags);
  mine->selectTag("KEY_NR");
  ASSERT_EQ(mine->seek(20.0), SeekResult::Found);
  const pid_t p = spawn([&dir]() {
    auto t = Table::open(dir.file("SEEN"));
    t->openIndex(kTags);
    t->go(2);
    t->fieldOrThrow("NR").setInteger(99);
    t->fieldOrThrow("NAME").setText("geändert");
    t->flush();
    t->go(1);
    t->setDeleted();
    t->flush();
    return 0;
  });
  ASSERT_EQ(waitFor(p), 0);
  EXPECT_EQ(mine->seek(20.0), SeekResult::After);  // the key moved away
  EXPECT_EQ(mine->seek(99.0), SeekResult::Found);
  EXPECT_EQ(mine->recno(), 2);
  EXPECT_EQ(mine->fieldOrThrow("NAME").text(), "geändert");
  mine->go(1);
  EXPECT_TRUE(mine->deleted());
}

// A process that holds the table whole announces its changes together when
// it gives the lock back, more than half the state file's slots of them in
// parts (here across the end of the slots). A reader that had every record
// keyed before finds each at its new key.
TEST(Sharing, ChangesOfATableHeldWholeAreSeenAfterItsUnlock) {
  ScratchDir dir;
  constexpr int kRecords = 700;
  {
    auto t = Table::create(dir.file("GANZ"), kFields, kTags);
    for (int i = 1; i <= kRecords; ++i) {
      t->appendBlank();
      t->fieldOrThrow("WER").setText("A");
      t->fieldOrThrow("NR").setInteger(i);
    }
    // Changes one by one, so that the next ones reach the end of the slots.
    for (int i = 1; i <= 300; ++i) {
      t->go(i);
      t->fieldOrThrow("NAME").setText("erst");
      t->flush();
    }
  }
  auto mine = Table::open(dir.file("GANZ"));
  mine->openIndex(kTags);
  mine->selectTag("KEY_NR");
  ASSERT_EQ(mine->seek(1.0), SeekResult::Found);
  const pid_t p = spawn([&dir]() {
    auto t = Table::open(dir.file("GANZ"));
    t->openIndex(kTags);
    t->lockTable();
    for (int i = 1; i <= 600; ++i) {
      t->go(i);
      t->fieldOrThrow("NR").setInteger(100000 + i);
      t->flush();
    }
    t->unlockAll();
    return 0;
  });
  ASSERT_EQ(waitFor(p), 0);
  for (int i : {1, 512, 513, 600}) {
    SCOPED_TRACE(i);
    ASSERT_EQ(mine->seek(100000.0 + i), SeekResult::Found);
    EXPECT_EQ(mine->recno(), i);
  }
  ASSERT_EQ(mine->seek(601.0), SeekResult::Found);
  EXPECT_NE(mine->seek(600.0), SeekResult::Found);
  auto fresh = Table::open(dir.file("GANZ"));
  fresh->openIndex(kTags);
  for (const char* tag : {"KEY_NR", "PRIMARY"}) {
    mine->selectTag(tag);
    fresh->selectTag(tag);
    std::vector<long> a, b;
    for (bool on = mine->top(); on; on = mine->skip()) a.push_back(mine->recno());
    for (bool on = fresh->top(); on; on = fresh->skip()) b.push_back(fresh->recno());
    EXPECT_EQ(a, b) << tag;
  }
}

TEST(Sharing, LocksExclusiveOpensAndADeadHolder) {
  ScratchDir dir;
  Table::create(dir.file("LOCK"), kFields)->appendBlank();
  auto a = Table::open(dir.file("LOCK"));
  auto b = Table::open(dir.file("LOCK"));  // a second open is its own holder
  b->setLockTimeout(50);
  a->lockRecord(1);
  EXPECT_THROW(b->lockRecord(1), Error);
  EXPECT_THROW(b->lockTable(), Error);
  b->go(1);
  b->fieldOrThrow("NAME").setText("x");
  try {
    b->flush();  // the write waits for the record lock and gives up
    ADD_FAILURE() << "written under a foreign lock";
  } catch (const Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::Lock);
    EXPECT_EQ(e.record(), 1);
  }
  EXPECT_THROW(b->go(1), Error);  // the change must go somewhere first
  b->revert();
  EXPECT_FALSE(b->changed());
  b->fieldOrThrow("NAME").setText("x");
  a->unlockAll();
  b->flush();
  a->go(1);
  EXPECT_EQ(a->fieldOrThrow("NAME").text(), "x");

  // Exclusive opens fail while another holder has the table open.
  try {
    Table::open(dir.file("LOCK"), Access::Exclusive);
    ADD_FAILURE() << "opened exclusively";
  } catch (const Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::Exclusive);
  }
  a.reset();
  b.reset();
  {
    auto ex = Table::open(dir.file("LOCK"), Access::Exclusive);
    EXPECT_THROW(Table::open(dir.file("LOCK")), Error);
  }

  // A process that dies holding the table lock leaves it free.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t p = ::fork();
  if (p == 0) {
    try {
      auto t = Table::open(dir.file("LOCK"));
      t->lockTable();
      char c = 'x';
      (void)!::write(ready[1], &c, 1);
      ::pause();
    } catch (...) {
    }
    ::_exit(1);
  }
  ::close(ready[1]);  // a child that fails closes the pipe, so the read ends
  char c;
  const bool childReady = ::read(ready[0], &c, 1) == 1;
  EXPECT_TRUE(childReady);
  auto t = Table::open(dir.file("LOCK"));
  t->setLockTimeout(50);
  if (childReady) {
    EXPECT_THROW(t->lockRecord(1), Error);
  }
  ::kill(p, SIGKILL);
  waitFor(p);
  t->setLockTimeout(2000);
  EXPECT_NO_THROW(t->lockTable());
  ::close(ready[0]);
}

// Pack and zap renumber records under every other holder: a record another
// holder has loaded and changed would be written over a different record.
// They wait for the table to themselves, and leave it shared afterwards.
TEST(Sharing, PackAndZapNeedTheTableToThemselves) {
  ScratchDir dir;
  {
    auto t = Table::create(dir.file("PACK"), kFields);
    for (int i = 1; i <= 6; ++i) {
      t->appendBlank();
      t->fieldOrThrow("NR").setInteger(i);
    }
  }
  auto editor = Table::open(dir.file("PACK"));
  editor->go(5);
  editor->fieldOrThrow("NAME").setText("geändert");
  auto packer = Table::open(dir.file("PACK"));
  packer->go(2);
  packer->setDeleted();
  packer->flush();
  for (auto op : {&Table::pack, &Table::zap}) {
    try {
      ((*packer).*op)();
      ADD_FAILURE() << "packed or zapped under another holder";
    } catch (const Error& e) {
      EXPECT_EQ(e.code(), ErrorCode::Exclusive);
    }
  }
  EXPECT_EQ(packer->recordCount(), 6);
  editor->flush();  // lands on its own record
  editor.reset();
  packer->pack();
  std::vector<std::pair<long, std::string>> rows;
  for (bool on = packer->top(); on; on = packer->skip())
    rows.emplace_back(packer->fieldOrThrow("NR").integer(), packer->fieldOrThrow("NAME").text());
  EXPECT_EQ(rows, (std::vector<std::pair<long, std::string>>{{1, ""}, {3, ""}, {4, ""}, {5, "geändert"}, {6, ""}}));
  // Shared again: another program may open it, and then zap waits again.
  auto other = Table::open(dir.file("PACK"));
  EXPECT_EQ(other->recordCount(), 5);
  EXPECT_THROW(packer->zap(), Error);
}

// Writes held while the table is locked whole: this open reads them at
// once (by record, by tag, in bulk), another open only once they are
// written out, and the files then hold what writes made one by one leave.
TEST(Sharing, HeldWritesShowHereAndLeaveTheFileOfPlainWrites) {
  ScratchDir dir;
  for (const char* name : {"PLAIN", "HELD"}) {
    auto t = Table::create(dir.file(name), kFields, kTags);
    for (int i = 1; i <= 3; ++i) {
      t->appendBlank();
      t->fieldOrThrow("WER").setText("A");
      t->fieldOrThrow("NR").setInteger(i);
      t->fieldOrThrow("NAME").setText(zv::text::format("alt %d", i));
    }
    t->flush();
  }
  // The same changes on both: two appends (one hidden, one with a memo),
  // a changed record and a deleted one.
  auto aendere = [](Table& t) {
    t.appendBlank(true);
    t.fieldOrThrow("WER").setText("B");
    t.fieldOrThrow("NR").setInteger(4);
    t.appendBlank();
    t.fieldOrThrow("WER").setText("B");
    t.fieldOrThrow("NR").setInteger(5);
    t.fieldOrThrow("TEXT").setMemo("Größe");
    t.go(2);
    t.fieldOrThrow("NAME").setText("neu");
    t.go(3);
    t.setDeleted();
    t.go(4);
    t.setDeleted(false);
    t.flush();
  };
  auto plain = Table::open(dir.file("PLAIN"));
  plain->openIndex(kTags);
  EXPECT_FALSE(plain->holdWrites());  // not locked whole: written at once
  aendere(*plain);
  plain.reset();

  auto held = Table::open(dir.file("HELD"));
  held->openIndex(kTags);
  auto other = Table::open(dir.file("HELD"));
  other->openIndex(kTags);
  held->lockTable();
  ASSERT_TRUE(held->holdWrites());
  aendere(*held);
  EXPECT_EQ(held->recordCount(), 5);
  EXPECT_EQ(held->deletedCount(), 1);
  held->selectTag("PRIMARY");
  ASSERT_EQ(held->seek("B     5"), SeekResult::Found);
  EXPECT_EQ(held->fieldOrThrow("TEXT").memo(), "Größe");
  held->go(2);
  EXPECT_EQ(held->fieldOrThrow("NAME").text(), "neu");

  EXPECT_EQ(other->recordCount(), 3);
  other->go(2);
  EXPECT_EQ(other->fieldOrThrow("NAME").text(), "alt 2");
  other->go(3);
  EXPECT_FALSE(other->deleted());

  held->writeHeld();
  EXPECT_EQ(other->recordCount(), 5);
  other->go(3);
  EXPECT_TRUE(other->deleted());
  held->unlockAll();
  other->selectTag("PRIMARY");
  ASSERT_EQ(other->seek("B     4"), SeekResult::Found);
  EXPECT_FALSE(other->deleted());
  other.reset();
  held.reset();
  EXPECT_EQ(xbtest::slurp(dir.file("HELD.DBF")), xbtest::slurp(dir.file("PLAIN.DBF")));
  EXPECT_EQ(xbtest::slurp(dir.file("HELD.DBT")), xbtest::slurp(dir.file("PLAIN.DBT")));
}

// What is held is never lost: a pack takes it in, unlocking and closing
// write it out.
TEST(Sharing, HeldWritesReachTheFileByPackUnlockAndClose) {
  ScratchDir dir;
  Table::create(dir.file("T"), kFields, kTags);
  auto names = [&] {
    auto t = Table::open(dir.file("T"));
    std::vector<std::string> v;
    for (bool on = t->top(); on; on = t->skip())
      v.push_back(t->fieldOrThrow("NAME").text() + (t->deleted() ? "*" : ""));
    return v;
  };
  auto append = [](Table& t, const char* name, bool hidden) {
    t.appendBlank(hidden);
    t.fieldOrThrow("NAME").setText(name);
  };
  {
    auto t = Table::open(dir.file("T"));
    t->lockTable();
    ASSERT_TRUE(t->holdWrites());
    append(*t, "eins", false);
    append(*t, "zwei", true);
    append(*t, "drei", false);
    t->pack();
    EXPECT_EQ(names(), (std::vector<std::string>{"eins", "drei"}));
    append(*t, "vier", false);
    t->unlockAll();
    EXPECT_EQ(names(), (std::vector<std::string>{"eins", "drei", "vier"}));
    t->lockTable();
    ASSERT_TRUE(t->holdWrites());
    t->go(1);
    t->setDeleted();
    append(*t, "fünf", false);
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"eins*", "drei", "vier", "fünf"}));
}

// One process appends a run while another reads, changes an older record
// and appends: the reader meets every record of the run it sees whole, its
// change does not wait for the run, its append waits for the run's end and
// follows it.
TEST(Sharing, ARunOfAppendsBesideAReaderAndAWriter) {
  constexpr int kBefore = 10, kHalf = 15000;
  ScratchDir dir;
  {
    auto t = Table::create(dir.file("LAUF"), kFields, kTags);
    for (int i = 1; i <= kBefore; ++i) {
      t->appendBlank();
      t->fieldOrThrow("WER").setText("V");
      t->fieldOrThrow("NR").setInteger(i);
      t->fieldOrThrow("NAME").setText(zv::text::format("V-%d", i));
    }
  }
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t appender = spawn([&]() {
    ::close(go[1]);
    auto t = Table::open(dir.file("LAUF"));
    t->openIndex(kTags);
    t->beginAppends();
    for (int i = 1; i <= 2 * kHalf; ++i) {
      if (i == kHalf + 1) {
        char c;
        if (::read(go[0], &c, 1) != 1) return 4;  // the other side has looked
      }
      t->appendBlank();
      t->fieldOrThrow("WER").setText("L");
      t->fieldOrThrow("NR").setInteger(i);
      t->fieldOrThrow("NAME").setText(zv::text::format("L-%d", i));
      if (i % 1000 == 0) t->fieldOrThrow("TEXT").setMemo(zv::text::format("Memo %d", i));
    }
    t->endAppends();
    return 0;
  });
  ::close(go[0]);
  auto other = Table::open(dir.file("LAUF"));
  other->openIndex(kTags);
  other->selectTag("PRIMARY");
  // Wait until part of the run is in the file.
  for (int i = 0; i < 2000 && other->recordCount() <= kBefore + kHalf / 2; ++i) ::usleep(2000);
  const long seen = other->recordCount();
  ASSERT_GT(seen, kBefore);
  ASSERT_LE(seen, kBefore + kHalf);
  long n = 0;
  for (bool on = other->top(); on; on = other->skip(), ++n) {
    const std::string wer = other->fieldOrThrow("WER").text();
    const long nr = other->fieldOrThrow("NR").integer();
    ASSERT_EQ(other->fieldOrThrow("NAME").text(), zv::text::format("%s-%ld", wer.c_str(), nr));
    if (wer == "L" && nr % 1000 == 0) {
      ASSERT_EQ(other->fieldOrThrow("TEXT").memo(), zv::text::format("Memo %ld", nr));
    }
    ASSERT_EQ(other->recno(), wer == "V" ? nr : kBefore + nr);
  }
  EXPECT_EQ(n, seen);
  // An older record changes while the run goes on.
  other->setLockTimeout(2000);
  ASSERT_TRUE(other->go(3));
  other->fieldOrThrow("NAME").setText("V-3 neu");
  EXPECT_NO_THROW(other->flush());
  // An append waits for the run.
  other->setLockTimeout(50);
  try {
    other->appendBlank();
    ADD_FAILURE() << "append during another program's run";
  } catch (const Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::Lock);
  }
  ASSERT_EQ(::write(go[1], "x", 1), 1);
  other->setLockTimeout(20000);
  other->appendBlank();
  other->fieldOrThrow("WER").setText("N");
  other->fieldOrThrow("NR").setInteger(1);
  other->flush();
  ::close(go[1]);
  EXPECT_EQ(waitFor(appender), 0);
  EXPECT_EQ(other->recno(), kBefore + 2 * kHalf + 1);
  auto fresh = Table::open(dir.file("LAUF"));
  fresh->openIndex(kTags);
  ASSERT_TRUE(fresh->go(3));
  EXPECT_EQ(fresh->fieldOrThrow("NAME").text(), "V-3 neu");
  for (Table* t : {other.get(), fresh.get()}) {
    t->selectTag("PRIMARY");
    std::set<std::string> keys;
    for (bool on = t->top(); on; on = t->skip()) keys.insert(t->fieldOrThrow("WER").text() + t->fieldOrThrow("NR").text());
    EXPECT_EQ(keys.size(), static_cast<size_t>(kBefore + 2 * kHalf + 1));
  }
}
