// Pack interrupted at any moment: a child process packs a table and is
// killed (SIGKILL) after a random time, many times over; afterwards the
// table opens as the old one or the packed one, every record with its own
// memo text, and no temporary file is left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>

#include "platform/text/cformat.h"
#include "platform/xbase/xbase.h"
#include "test_util.h"

using namespace zv::xbase;
using xbtest::ScratchDir;

namespace {

constexpr int kRecords = 600;

// The memo text of record `id`: its length and contents tell records apart.
std::string memoOf(int id) {
  std::string s = zv::text::format("Satz %d:", id);
  while (s.size() < static_cast<size_t>(40 + (id * 37) % 1400)) s += zv::text::format(" Größe %d", id);
  return s;
}

bool deletedInTemplate(int id) { return id % 3 == 0; }

void writeTemplate(const std::string& path) {
  auto t = Table::create(path, {{"ID", 'N', 6, 0}, {"NAME", 'C', 12, 0}, {"TEXT", 'M', 10, 0}});
  for (int id = 1; id <= kRecords; ++id) {
    t->appendBlank();
    t->fieldOrThrow("ID").setInteger(id);
    t->fieldOrThrow("NAME").setText(zv::text::format("N%d", id));
    if (id % 7 != 0) t->fieldOrThrow("TEXT").setMemo(memoOf(id));
    t->setDeleted(deletedInTemplate(id));
  }
}

// Checks the table in `dir` and says which one it is: 0 the old, 1 the
// packed one; -1 with a failure otherwise.
int checkTable(const ScratchDir& dir, const std::string& name) {
  auto t = Table::open(dir.file(name));
  const long count = t->recordCount();
  const long packed = kRecords - kRecords / 3;
  if (count != kRecords && count != packed) {
    ADD_FAILURE() << "record count " << count;
    return -1;
  }
  const bool isNew = count == packed;
  int expected = 0;
  for (bool on = t->top(); on; on = t->skip()) {
    do ++expected;
    while (isNew && deletedInTemplate(expected));
    const long id = t->fieldOrThrow("ID").integer();
    if (id != expected || t->deleted() != (!isNew && deletedInTemplate(expected)) ||
        t->fieldOrThrow("TEXT").memo() != (id % 7 != 0 ? memoOf(static_cast<int>(id)) : "") ||
        t->fieldOrThrow("NAME").text() != zv::text::format("N%ld", id)) {
      ADD_FAILURE() << "record " << t->recno() << " (id " << id << ", expected " << expected << ")";
      return -1;
    }
  }
  return isNew ? 1 : 0;
}

std::set<std::string> filesIn(const ScratchDir& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.insert(e.path().filename().string());
  return names;
}

}  // namespace

TEST(Crash, PackKilledAtRandomMomentsLeavesTheOldOrTheNewTable) {
  ScratchDir tmpl;
  writeTemplate(tmpl.file("VORLAGE"));
  const std::string dbf = xbtest::slurp(tmpl.file("VORLAGE.DBF"));
  const std::string dbt = xbtest::slurp(tmpl.file("VORLAGE.DBT"));

  // How long a child takes from fork to the end of its pack, to spread the
  // kills over that time.
  using clock = std::chrono::steady_clock;
  auto packInChild = [](const std::string& path) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      try {
        Table::open(path)->pack();
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    return pid;
  };
  long spanUs = 0;
  for (int i = 0; i < 3; ++i) {
    ScratchDir d;
    xbtest::spit(d.file("T.DBF"), dbf);
    xbtest::spit(d.file("T.DBT"), dbt);
    const auto start = clock::now();
    int status = 0;
    ::waitpid(packInChild(d.file("T")), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    spanUs = std::max<long>(spanUs, std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - start).count());
  }

  std::mt19937 rng(20261217);
  int outcomes[2] = {0, 0};
  const auto deadline = clock::now() + std::chrono::seconds(15);
  int run = 0;
  for (; run < 120 && clock::now() < deadline; ++run) {
    ScratchDir d;
    xbtest::spit(d.file("T.DBF"), dbf);
    xbtest::spit(d.file("T.DBT"), dbt);
    const pid_t pid = packInChild(d.file("T"));
    ::usleep(static_cast<useconds_t>(rng() % static_cast<unsigned>(spanUs + 1)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    SCOPED_TRACE(zv::text::format("run %d", run));
    const int which = checkTable(d, "T");
    if (which < 0) break;
    ++outcomes[which];
    EXPECT_EQ(filesIn(d), (std::set<std::string>{"T.DBF", "T.DBT", "T.ZVX"}));
    if (run % 10 != 0) continue;
    // And the table goes on: pack again, append with a memo.
    auto t = Table::open(d.file("T"));
    t->pack();
    t->appendBlank();
    t->fieldOrThrow("TEXT").setMemo("danach");
    t->flush();
    EXPECT_EQ(t->fieldOrThrow("TEXT").memo(), "danach");
  }
  std::printf("%d runs: %d old, %d packed\n", run, outcomes[0], outcomes[1]);
  EXPECT_EQ(outcomes[0] + outcomes[1], run);
}

// The two moments a rewrite can be cut off at, laid out by hand: after the
// new table was complete (the next open finishes the renames) and before
// (its remains are cleared away).
TEST(Crash, AnInterruptedRewriteIsFinishedOrClearedAwayByTheNextOpen) {
  ScratchDir tmpl;
  writeTemplate(tmpl.file("T"));
  const std::string oldDbf = xbtest::slurp(tmpl.file("T.DBF")), oldDbt = xbtest::slurp(tmpl.file("T.DBT"));
  Table::open(tmpl.file("T"))->pack();
  const std::string newDbf = xbtest::slurp(tmpl.file("T.DBF")), newDbt = xbtest::slurp(tmpl.file("T.DBT"));
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, const std::string*>> files;
    int expected;
  };
  const std::vector<Case> cases = {
      {"committed, memo not yet renamed",
       {{"T.DBF", &oldDbf}, {"T.DBT", &oldDbt}, {"T.DBF.neu", &newDbf}, {"T.DBT.neu", &newDbt}}, 1},
      {"committed, memo renamed", {{"T.DBF", &oldDbf}, {"T.DBT", &newDbt}, {"T.DBF.neu", &newDbf}}, 1},
      {"new files still being written",
       {{"T.DBF", &oldDbf}, {"T.DBT", &oldDbt}, {"T.DBF.tmp", &newDbf}, {"T.DBT.neu", &newDbt}}, 0},
      {"lower-case names of another program",
       {{"t.dbf", &oldDbf}, {"t.dbt", &oldDbt}, {"t.dbf.neu", &newDbf}, {"t.dbt.neu", &newDbt}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir d;
    std::set<std::string> finalNames;
    for (const auto& [name, bytes] : c.files) {
      xbtest::spit(d.file(name), *bytes);
      if (name.size() == 5) finalNames.insert(name);
    }
    const std::string table = c.files[0].first.substr(0, 1);
    EXPECT_EQ(checkTable(d, table), c.expected);
    finalNames.insert(table + (table == "t" ? ".zvx" : ".ZVX"));
    EXPECT_EQ(filesIn(d), finalNames);
  }
  // Leftovers of an earlier table of the name do not hold up a new one.
  ScratchDir d;
  xbtest::spit(d.file("N.DBF.tmp"), newDbf);
  xbtest::spit(d.file("N.dbt.neu"), newDbt);
  auto t = Table::create(d.file("N"), {{"TEXT", 'M', 10, 0}});
  t->appendBlank();
  t->fieldOrThrow("TEXT").setMemo("neu");
  t->pack();
  EXPECT_EQ(t->fieldOrThrow("TEXT").memo(), "neu");
}

// A run of appends killed at random moments: the table opens whole, with
// the records it had and a prefix of the run, every record with its own
// values and memo, and the next append goes on after that prefix.
TEST(Crash, RunOfAppendsKilledAtRandomMomentsLeavesAPrefixOfIt) {
  constexpr int kBefore = 50, kRun = 20000;  // some 900 KB: a few runs
  ScratchDir tmpl;
  const std::vector<FieldDef> fields = {{"ID", 'N', 6, 0}, {"NAME", 'C', 30, 0}, {"TEXT", 'M', 10, 0}};
  const std::vector<TagDef> tags = {{"NAME", "NAME"}, {"ID", "ID"}};
  auto fill = [](Table& t, int id) {
    t.fieldOrThrow("ID").setInteger(id);
    t.fieldOrThrow("NAME").setText(zv::text::format("Name %d äö", id));
    if (id % 50 == 0) t.fieldOrThrow("TEXT").setMemo(memoOf(id));
  };
  {
    auto t = Table::create(tmpl.file("T"), fields, tags);
    for (int id = 1; id <= kBefore; ++id) {
      t->appendBlank();
      fill(*t, id);
    }
  }
  const std::string dbf = xbtest::slurp(tmpl.file("T.DBF")), dbt = xbtest::slurp(tmpl.file("T.DBT")),
                    zvx = xbtest::slurp(tmpl.file("T.ZVX"));
  auto seed = [&](const ScratchDir& d) {
    xbtest::spit(d.file("T.DBF"), dbf);
    xbtest::spit(d.file("T.DBT"), dbt);
    xbtest::spit(d.file("T.ZVX"), zvx);
  };
  auto appendInChild = [&](const std::string& path) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      try {
        auto t = Table::open(path);
        t->openIndex(tags);
        t->beginAppends();
        for (int id = kBefore + 1; id <= kBefore + kRun; ++id) {
          t->appendBlank();
          fill(*t, id);
        }
        t->endAppends();
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    return pid;
  };
  using clock = std::chrono::steady_clock;
  long spanUs = 0;
  {
    ScratchDir d;
    seed(d);
    const auto start = clock::now();
    int status = 0;
    ::waitpid(appendInChild(d.file("T")), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    spanUs = std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - start).count();
  }
  std::mt19937 rng(20261228);
  std::set<long> counts;
  const auto deadline = clock::now() + std::chrono::seconds(15);
  for (int run = 0; run < 40 && clock::now() < deadline; ++run) {
    SCOPED_TRACE(zv::text::format("run %d", run));
    ScratchDir d;
    seed(d);
    const pid_t pid = appendInChild(d.file("T"));
    ::usleep(static_cast<useconds_t>(rng() % static_cast<unsigned>(spanUs + 1)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    auto t = Table::open(d.file("T"));
    t->openIndex(tags);
    const long count = t->recordCount();
    ASSERT_GE(count, kBefore);
    ASSERT_LE(count, kBefore + kRun);
    counts.insert(count);
    for (long n = 1; n <= count; ++n) {
      ASSERT_TRUE(t->go(n));
      ASSERT_FALSE(t->deleted()) << n;
      ASSERT_EQ(t->fieldOrThrow("ID").integer(), n);
      ASSERT_EQ(t->fieldOrThrow("NAME").text(), zv::text::format("Name %ld äö", n));
      ASSERT_EQ(t->fieldOrThrow("TEXT").memo(), n % 50 == 0 ? memoOf(static_cast<int>(n)) : "");
    }
    // The next append follows the prefix, and the index holds them all.
    t->appendBlank();
    fill(*t, static_cast<int>(count + 1));
    t->flush();
    t.reset();
    auto u = Table::open(d.file("T"));
    u->openIndex(tags);
    u->selectTag("ID");
    long expected = 0;
    for (bool on = u->top(); on; on = u->skip()) ASSERT_EQ(u->fieldOrThrow("ID").integer(), ++expected);
    ASSERT_EQ(expected, count + 1);
  }
  // The kills met the run at more than one place.
  std::printf("%zu different prefixes\n", counts.size());
  EXPECT_GT(counts.size(), 2u);
}
