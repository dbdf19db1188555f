// The engine's journals: the stored form, carrying one out, writing one
// (commitJournal) and finishing those a killed change left (finishJournals,
// called by the tables themselves).
#include "platform/xbase/journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "platform/system/fehlertext.h"
#include "platform/system/folderstate.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/src/journal_impl.h"
#include "platform/xbase/src/table_impl.h"
#include "platform/xbase/table.h"

namespace fs = std::filesystem;

namespace zv::xbase {

namespace {

constexpr const char* kHead = "ZVJOURNAL 1";
constexpr const char* kEnd = "ENDE";
constexpr const char* kSuffix = ".JNL";
constexpr const char* kUnfinished = ".neu";
// How long a reader waits for a change another program is writing, and for
// the tables of a journal it finishes.
constexpr int kWaitMs = 5000;

// --- the text

std::string hex(const std::string& s) { return hexWord(s); }
std::optional<std::string> unhex(const std::string& h) { return fromHexWord(h); }

// Tag and field names: letters, digits and "_", as dBASE names are.
bool plainName(const std::string& n) {
  if (n.empty() || n.size() > 32) return false;
  for (char c : n)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// A relative path of folder names ("..", or names without "/" and NUL).
bool relativePath(const std::string& p) {
  if (p.empty() || p[0] == '/' || p.find('\0') != std::string::npos) return false;
  std::size_t a = 0;
  while (a <= p.size()) {
    const std::size_t e = std::min(p.find('/', a), p.size());
    const std::string part = p.substr(a, e - a);
    if (part.empty() || part == ".") return p == ".";
    a = e + 1;
  }
  return true;
}

void fieldLines(std::string& t, const char* kind, const std::vector<JournalField>& fields) {
  for (const auto& f : fields) t += std::string(kind) + " " + f.name + " " + hex(f.value) + "\n";
}

const char* kindWord(JournalStep::Kind k) {
  switch (k) {
    case JournalStep::Kind::Set: return "SETZEN";
    case JournalStep::Kind::Upsert: return "EINFUEGEN";
    case JournalStep::Kind::Exact: return "GENAU";
    case JournalStep::Kind::Mark: return "MARKE";
    case JournalStep::Kind::Pack: return "PACKEN";
  }
  return "";
}

// --- carrying it out

bool isNumber(char type) { return type == 'N' || type == 'F'; }
bool isTrue(const std::string& w) { return !w.empty() && std::strchr("TtYyJj", w[0]) != nullptr; }

std::string withoutTrailingBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Whether the field holds the value (as the field would store it).
bool holds(const Field& f, const std::string& value) {
  const char type = f.type();
  if (isNumber(type)) {
    const double a = f.number(), b = std::strtod(value.c_str(), nullptr);
    return std::fabs(a - b) <= 0.5 * std::pow(10.0, -f.decimals());
  }
  if (type == 'L') return f.boolean() == isTrue(value);
  if (isMemoType(type)) return f.memo() == value;
  return f.text() == withoutTrailingBlanks(text::leftChars(value, static_cast<std::size_t>(f.length())));
}

void put(Field f, const std::string& value) {
  if (holds(f, value)) return;
  const char type = f.type();
  if (isNumber(type))
    f.setNumber(std::strtod(value.c_str(), nullptr));
  else if (type == 'L')
    f.setBoolean(isTrue(value));
  else if (isMemoType(type))
    f.setMemo(value);
  else
    f.setText(value);
}

bool matches(Table& t, const std::vector<JournalField>& fields) {
  for (const auto& f : fields)
    if (!holds(t.fieldOrThrow(f.name), f.value)) return false;
  return true;
}

void write(Table& t, const std::vector<JournalField>& fields) {
  for (const auto& f : fields) put(t.fieldOrThrow(f.name), f.value);
}

bool guarded(Table& t, const std::string& guard, const std::vector<std::string>& values) {
  if (guard.empty()) return true;
  for (const auto& v : values)
    if (holds(t.fieldOrThrow(guard), v)) return true;
  return false;
}

// Whether this program holds the whole table (lockTable): no record
// number is ever locked alone as 0, so only the table lock answers yes.
bool wholeHeld(const Table& t) { return t.recordLocked(0); }

// A deleted record beyond `count`: one this change added and did not
// finish before it was killed. 0 when there is none, or when another
// program might be filling it (the table is not held whole).
long leftover(Table& t, long count) {
  if (count < 0 || !wholeHeld(t)) return 0;
  const long n = t.recordCount();
  for (long r = count + 1; r <= n; ++r)
    if (t.go(r) && t.deleted()) return r;
  return 0;
}

// Adds a record: deleted first, filled, flushed, then revealed. A leftover
// of this change's killed run is taken instead of a new one, emptied first.
void add(Table& t, long count, const std::vector<JournalField>& fields, const std::vector<JournalField>& extra = {}) {
  if (const long r = leftover(t, count)) {
    t.go(r);
    for (int i = 0; i < t.fieldCount(); ++i)
      if (!t.field(i).isEmpty()) t.field(i).clear();
  } else {
    t.appendBlank(true);
  }
  write(t, fields);
  write(t, extra);
  t.flush();
  t.setDeleted(false);
  t.flush();
}

// The live records of the whole key in the tag.
std::vector<long> liveRecords(Table& t, const std::string& tag, const std::string& key) {
  std::vector<long> r;
  t.selectTag(tag);
  if (t.seek(key, true) != SeekResult::Found) return r;
  const auto selected = t.selectedTag();
  const std::string k = t.currentKey(*selected);
  do {
    if (t.currentKey(*selected) != k) break;
    if (!t.deleted()) r.push_back(t.recno());
  } while (t.skip());
  return r;
}

void runStep(Table& t, const StoredJournal::Step& s, long count) {
  switch (s.kind) {
    case JournalStep::Kind::Set:
      if (!t.go(s.record) || t.deleted() || !guarded(t, s.guard, s.guardValues)) return;
      write(t, s.fields);
      t.flush();
      return;
    case JournalStep::Kind::Mark:
      if (!t.go(s.record) || !guarded(t, s.guard, s.guardValues) || t.deleted() == s.deleted) return;
      t.setDeleted(s.deleted);
      t.flush();
      return;
    case JournalStep::Kind::Upsert: {
      const auto there = liveRecords(t, s.tag.name, s.key);
      if (there.empty()) {
        add(t, count, s.fields, s.newFields);
      } else if (s.change) {
        t.go(there.front());
        write(t, s.fields);
        t.flush();
      }
      return;
    }
    case JournalStep::Kind::Exact: {
      std::vector<long> there = liveRecords(t, s.tag.name, s.key);
      std::vector<const std::vector<JournalField>*> missing;
      for (const auto& wanted : s.records) {
        bool found = false;
        for (auto it = there.begin(); it != there.end(); ++it) {
          t.go(*it);
          if (matches(t, wanted)) {
            there.erase(it);
            found = true;
            break;
          }
        }
        if (!found) missing.push_back(&wanted);
      }
      for (long r : there) {
        t.go(r);
        t.setDeleted(true);
        t.flush();
      }
      for (const auto* wanted : missing) add(t, count, *wanted);
      return;
    }
    case JournalStep::Kind::Pack:
      t.pack();
      return;
  }
}

enum class Outcome { Done, PacksWait, Failed };

// Carries out the steps through `tables` (one per stored table; null: not
// to be had, which only an optional mark may meet). A pack another
// program's open stands in the way of is left for later; its steps come
// back in `packs`.
Outcome run(const StoredJournal& j, const std::vector<Table*>& tables, std::vector<StoredJournal::Step>& packs,
            std::string* error) {
  // The changed records of a table held whole go to its file together,
  // before the journal goes.
  std::vector<Table*> holding;
  for (Table* t : tables)
    if (t && std::find(holding.begin(), holding.end(), t) == holding.end() && t->holdWrites()) holding.push_back(t);
  Outcome out = Outcome::Done;
  for (const auto& s : j.steps) {
    Table* t = tables[s.table];
    if (!t) continue;
    const auto before = t->selectedTag();
    try {
      if (s.kind == JournalStep::Kind::Pack) {
        // A pack rewrites the files: what is held goes first.
        t->writeHeld();
        try {
          t->pack();
        } catch (const Error& e) {
          if (e.code() != ErrorCode::Exclusive) throw;
          packs.push_back(s);
          out = Outcome::PacksWait;
        }
        t->holdWrites();
      } else {
        runStep(*t, s, j.tables[s.table].count);
      }
      t->select(before);
    } catch (const Error& e) {
      try {
        t->revert();
        t->select(before);
      } catch (const Error&) {
      }
      if (error) *error = e.message();
      out = Outcome::Failed;
      break;
    }
  }
  for (Table* t : holding) {
    try {
      t->writeHeld();
    } catch (const Error& e) {
      if (error && out != Outcome::Failed) *error = e.message();
      out = Outcome::Failed;
    }
  }
  return out;
}

// --- files

bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t n = text.size();
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

std::optional<std::string> readAll(int fd) {
  std::string s;
  char buf[8192];
  off_t at = 0;
  for (;;) {
    const ssize_t r = ::pread(fd, buf, sizeof buf, at);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return std::nullopt;
    if (r == 0) return s;
    s.append(buf, static_cast<std::size_t>(r));
    at += r;
    // A journal names records, not data: anything this large is none.
    if (s.size() > (std::size_t(64) << 20)) return std::nullopt;
  }
}

void syncFolder(const std::string& dir) {
  const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d < 0) return;
  ::fsync(d);
  ::close(d);
}

// A lock on the whole file, held by this open until it is closed.
bool lockWhole(int fd) {
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

// `listed` (when given) tells whether the folder could be read.
std::vector<std::string> filesIn(const std::string& dir, bool* listed = nullptr) {
  std::vector<std::string> d;
  DIR* h = ::opendir(dir.c_str());
  if (listed) *listed = h != nullptr;
  if (!h) return d;
  while (const dirent* e = ::readdir(h)) d.emplace_back(e->d_name);
  ::closedir(h);
  return d;
}

std::string normalFolder(const std::string& dir) {
  std::error_code ec;
  fs::path p = fs::absolute(dir.empty() ? fs::path(".") : fs::path(dir), ec).lexically_normal();
  std::string s = p.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string folderOfPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string nameOfPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string relative(const std::string& to, const std::string& from) {
  const fs::path r = fs::path(to).lexically_relative(fs::path(from));
  return r.empty() ? std::string(".") : r.string();
}

bool sameFolder(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// --- what this process holds

std::mutex& registryLock() {
  static std::mutex m;
  return m;
}

std::vector<TableImpl*>& openTables() {
  static std::vector<TableImpl*> t;
  return t;
}

// Journals this process is writing: carried out by their writer alone.
std::set<std::string>& ownJournals() {
  static std::set<std::string> s;
  return s;
}

thread_local int journalDepth = 0;

struct DepthGuard {
  DepthGuard() { ++journalDepth; }
  ~DepthGuard() { --journalDepth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

// Whether another open of this process holds the table `self` is open on:
// its locks are this process's own, and a second open of ours could not
// take the table whole.
bool heldHere(const TableImpl* self) {
  const std::lock_guard<std::mutex> g(registryLock());
  for (const TableImpl* t : openTables()) {
    if (t == self || !t->open || t->fileDev != self->fileDev || t->fileIno != self->fileIno) continue;
    if (t->tableLocked || !t->lockedRecords.empty() || t->access == Access::Exclusive) return true;
  }
  return false;
}

// The tables of a journal, opened by the engine for the time of carrying it
// out and held whole: none when one cannot be had now (held by this process
// or, beyond the wait, by another program; only readable here).
struct OwnTables {
  std::vector<std::unique_ptr<Table>> opened;
  ~OwnTables() {
    for (auto& t : opened) {
      try {
        t->unlockAll();
        t->close();
      } catch (const Error&) {
      }
    }
  }
  // The tags the steps seek in, built on a table the engine opened.
  static std::vector<TagDef> tagsFor(const StoredJournal& j, std::size_t table) {
    std::vector<TagDef> tags;
    for (const auto& s : j.steps) {
      if (s.table != table || (s.kind != JournalStep::Kind::Upsert && s.kind != JournalStep::Kind::Exact)) continue;
      if (std::none_of(tags.begin(), tags.end(), [&](const TagDef& t) { return t.name == s.tag.name; })) {
        TagDef d = s.tag;
        d.unique = false;  // every record of the key, also those a unique tag leaves out
        tags.push_back(d);
      }
    }
    return tags;
  }
  Table* open(const std::string& path, const std::vector<TagDef>& tags, int waitMs, std::string* why) {
    std::unique_ptr<Table> t;
    try {
      t = Table::open(path, Access::Shared);
    } catch (const Error& e) {
      if (why) *why = e.message();
      return nullptr;
    }
    if (t->access() != Access::Shared || heldHere(&t->impl())) {
      if (why) *why = "Die Tabelle " + path + " ist durch ein anderes Programm belegt.";
      return nullptr;
    }
    try {
      t->setLockTimeout(waitMs);
      t->lockTable();
      if (!tags.empty()) {
        // Only this open's tags: the index state the programs rely on
        // stays as their own opens left it.
        t->impl().buildTags(tags);
      }
    } catch (const Error& e) {
      if (why) *why = e.code() == ErrorCode::Lock ? "Die Tabelle " + path + " ist durch ein anderes Programm belegt."
                                                   : e.message();
      try {
        t->unlockAll();
      } catch (const Error&) {
      }
      return nullptr;
    }
    opened.push_back(std::move(t));
    return opened.back().get();
  }
};

bool onlyOptionalMarks(const StoredJournal& j, std::size_t table) {
  for (const auto& s : j.steps)
    if (s.table == table && !(s.kind == JournalStep::Kind::Mark && s.optional)) return false;
  return true;
}

// The stored journal's text for the copy in `copyFolder` of a journal
// whose primary lies in `primary`.
std::string copyText(StoredJournal j, const std::string& primary, const std::string& copyFolder) {
  j.basis = relative(primary, copyFolder);
  return storedJournalText(j);
}

// The folders other than the primary's that hold a table of the journal.
std::vector<std::string> copyFolders(const StoredJournal& j, const std::string& primary) {
  std::vector<std::string> out;
  for (const auto& t : j.tables) {
    const std::string f = normalFolder(folderOfPath(primary + "/" + t.path));
    if (f != primary && std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
  }
  return out;
}

void removeJournal(const StoredJournal& j, const std::string& primary, const std::string& file) {
  // The copies first: a copy without its journal is a leftover anyone may
  // remove, a journal without a copy one that never changed anything. (The
  // copies only point to the journal: their removal waits for no disk.)
  for (const std::string& f : copyFolders(j, primary)) ::unlink((f + "/" + file).c_str());
  ::unlink((primary + "/" + file).c_str());
  syncFolder(primary);
}

std::string unfinishedName(const std::string& file) {
  return "." + file.substr(0, file.size() - std::strlen(kSuffix)) + kUnfinished;
}

// A journal file about to be written: ".<name>-XXXXXX.neu" in its folder,
// made and locked before the tables are told to look (so that whoever
// looks finds it, or the journal it becomes), renamed to its name once it
// holds the whole text. Its descriptor keeps the lock until the journal
// is gone.
struct Placement {
  std::string dir, file;
  int fd = -1;
};

// Makes the locked file of `p`; false (errno EEXIST when the name is taken)
// when it cannot be made.
bool beginPlacement(Placement& p, std::string* why) {
  const std::string tmp = p.dir + "/" + unfinishedName(p.file);
  struct stat st {};
  if (::lstat((p.dir + "/" + p.file).c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  p.fd = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (p.fd < 0) {
    const int e = errno;
    if (why) *why = "Im Ordner " + p.dir + " kann nicht geschrieben werden: " + zv::sys::fehlertext(e);
    errno = e;
    return false;
  }
  // Readable and lockable by every user who may open the tables: another
  // user's program must be able to finish the change of one that was killed.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(p.fd, 0666 & ~mask);
  if (!lockWhole(p.fd)) {
    const int e = errno;
    if (why) *why = "Die Datei " + tmp + " kann nicht gesperrt werden: " + zv::sys::fehlertext(e);
    ::unlink(tmp.c_str());
    ::close(p.fd);
    p.fd = -1;
    errno = e;
    return false;
  }
  return true;
}

bool completePlacement(const Placement& p, const std::string& text, bool sync, std::string* why) {
  const std::string tmp = p.dir + "/" + unfinishedName(p.file);
  if (writeAll(p.fd, text) && (!sync || ::fsync(p.fd) == 0) && ::rename(tmp.c_str(), (p.dir + "/" + p.file).c_str()) == 0)
    return true;
  if (why) *why = "Die Datei " + p.dir + "/" + p.file + " kann nicht geschrieben werden: " + zv::sys::fehlertext(errno);
  return false;
}

void dropPlacement(Placement& p) {
  if (p.fd < 0) return;
  ::unlink((p.dir + "/" + unfinishedName(p.file)).c_str());
  ::unlink((p.dir + "/" + p.file).c_str());
  ::close(p.fd);
  p.fd = -1;
}

// ".<name>-XXXXXX.neu": the journal `<name>-XXXXXX.JNL` being written.
std::optional<std::string> journalOfUnfinished(const std::string& file) {
  const std::size_t n = std::strlen(kUnfinished);
  if (file.size() < 2 + 8 + n || file[0] != '.' || file.compare(file.size() - n, n, kUnfinished) != 0)
    return std::nullopt;
  const std::string j = file.substr(1, file.size() - 1 - n) + kSuffix;
  if (!isJournalName(j)) return std::nullopt;
  return j;
}

// A journal file being written: while its writer holds it, it is waited
// for (up to `waitMs`) until it stands under its name; one nobody holds
// was left by a writer killed before its journal stood, which changed
// nothing, and goes. True when the journal now stands.
bool awaitUnfinished(const std::string& dir, const std::string& file, int waitMs) {
  const std::string path = dir + "/" + file;
  for (int waited = 0;; waited += 2) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;  // renamed: the journal stands
    const bool free = lockWhole(fd);
    if (free) ::unlink(path.c_str());
    ::close(fd);
    if (free || waited >= waitMs) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Finishes the journal `file` whose copy stands in `dir`; `waitMs` for a
// change another program is running.
void finishOne(const std::string& dir, const std::string& file, int waitMs) {
  {
    const std::lock_guard<std::mutex> g(registryLock());
    if (ownJournals().count(file)) return;
  }
  const std::string copyPath = dir + "/" + file;
  std::optional<StoredJournal> copy;
  {
    const int cfd = ::open(copyPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (cfd < 0) return;
    const auto text = readAll(cfd);
    ::close(cfd);
    if (text) copy = parseStoredJournal(*text);
  }
  // Not whole: never one of ours (they stand only whole). Left alone.
  if (!copy) return;
  const std::string primary = normalFolder(dir + "/" + copy->basis);
  const std::string primaryPath = primary + "/" + file;
  const int fd = ::open(primaryPath.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    // The journal is gone and this copy was left: nothing to finish.
    if (errno == ENOENT && copy->basis != ".") ::unlink(copyPath.c_str());
    return;
  }
  struct Close {
    int fd;
    ~Close() { ::close(fd); }
  } closer{fd};
  bool free = lockWhole(fd);
  for (int waited = 0; !free && waited < waitMs; waited += 10) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    free = lockWhole(fd);
  }
  if (!free) return;  // the running change's own
  struct stat st {};
  // The change that held it removed it by now.
  if (::fstat(fd, &st) != 0 || st.st_nlink == 0) return;
  const auto text = readAll(fd);
  const auto j = text ? parseStoredJournal(*text) : std::nullopt;
  if (!j || j->basis != ".") return;
  // Every folder it writes into holds its copy; without one it was cut off
  // before it changed anything (or is no change of ours): it goes.
  for (const std::string& f : copyFolders(*j, primary)) {
    const int c = ::open((f + "/" + file).c_str(), O_RDONLY | O_CLOEXEC);
    const auto ct = c >= 0 ? readAll(c) : std::nullopt;
    if (c >= 0) ::close(c);
    const auto cj = ct ? parseStoredJournal(*ct) : std::nullopt;
    if (!cj || !sameFolder(f + "/" + cj->basis, primary)) {
      removeJournal(*j, primary, file);
      return;
    }
  }
  OwnTables own;
  std::vector<Table*> tables(j->tables.size(), nullptr);
  for (std::size_t i = 0; i < j->tables.size(); ++i) {
    const bool optional = onlyOptionalMarks(*j, i);
    tables[i] = own.open(primary + "/" + j->tables[i].path, OwnTables::tagsFor(*j, i), optional ? 0 : kWaitMs, nullptr);
    // A table that cannot be had now: the journal waits for a later look.
    if (!tables[i] && !optional) return;
  }
  std::vector<StoredJournal::Step> packs;
  const Outcome out = run(*j, tables, packs, nullptr);
  if (out == Outcome::PacksWait) {
    // What is left is the packs: the journal keeps only them, so that a
    // later look does not carry the records over what was changed since.
    StoredJournal rest = *j;
    rest.steps = packs;
    const std::string tmp = primary + "/." + file.substr(0, file.size() - std::strlen(kSuffix)) + kUnfinished;
    const int t = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (t >= 0) {
      const bool ok = writeAll(t, storedJournalText(rest)) && ::fsync(t) == 0;
      ::close(t);
      if (ok) ::rename(tmp.c_str(), primaryPath.c_str());
      else ::unlink(tmp.c_str());
    }
    return;
  }
  removeJournal(*j, primary, file);
}

}  // namespace

// --- stored form

std::string storedJournalText(const StoredJournal& j) {
  std::string t = std::string(kHead) + "\nBASIS " + hex(j.basis) + "\n";
  for (const auto& tab : j.tables) t += "TABELLE " + hex(tab.path) + " " + std::to_string(tab.count) + "\n";
  for (const auto& s : j.steps) {
    const std::string head = std::string(kindWord(s.kind)) + " " + std::to_string(s.table);
    switch (s.kind) {
      case JournalStep::Kind::Set:
        t += head + " " + std::to_string(s.record) + " " + (s.guard.empty() ? "-" : s.guard) + " " +
             std::to_string(s.guardValues.size());
        for (const auto& w : s.guardValues) t += " " + hex(w);
        t += "\n";
        fieldLines(t, "F", s.fields);
        break;
      case JournalStep::Kind::Mark:
        // One line a record: a project names hundreds.
        t += head + " " + std::to_string(s.record) + " " + s.guard + " " + hex(s.guardValues.empty() ? "" : s.guardValues[0]) +
             (s.deleted ? " 1" : " 0") + (s.optional ? " 1\n" : " 0\n");
        continue;
      case JournalStep::Kind::Upsert:
      case JournalStep::Kind::Exact:
        t += head + " " + s.tag.name + " " + hex(s.tag.expression) + " " + hex(s.tag.filter) + " " + hex(s.key);
        if (s.kind == JournalStep::Kind::Upsert) {
          t += s.change ? " 1\n" : " 0\n";
          fieldLines(t, "F", s.fields);
          fieldLines(t, "N", s.newFields);
        } else {
          t += "\n";
          for (const auto& r : s.records) {
            t += "R\n";
            fieldLines(t, "F", r);
          }
        }
        break;
      case JournalStep::Kind::Pack:
        t += head + "\n";
        break;
    }
    t += ".\n";
  }
  return t + kEnd + "\n";
}

std::optional<StoredJournal> parseStoredJournal(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHead) return std::nullopt;
  StoredJournal j;
  {
    if (!std::getline(in, line)) return std::nullopt;
    std::istringstream b(line);
    std::string word, h, more;
    if (!(b >> word >> h) || word != "BASIS" || (b >> more)) return std::nullopt;
    const auto basis = unhex(h);
    if (!basis || !relativePath(*basis)) return std::nullopt;
    j.basis = *basis;
  }
  while (std::getline(in, line)) {
    if (line == kEnd) {
      // Nothing may follow the end.
      std::string rest;
      while (std::getline(in, rest))
        if (!rest.empty()) return std::nullopt;
      if (j.tables.empty()) return std::nullopt;
      return j;
    }
    std::istringstream k(line);
    std::string word, more;
    k >> word;
    if (word == "TABELLE") {
      // Only before the first step.
      std::string h;
      StoredJournal::Table tab;
      if (!j.steps.empty() || !(k >> h >> tab.count) || tab.count < -1 || (k >> more)) return std::nullopt;
      const auto p = unhex(h);
      if (!p || !relativePath(*p) || *p == "." || !plainName(nameOfPath(*p))) return std::nullopt;
      tab.path = *p;
      j.tables.push_back(std::move(tab));
      continue;
    }
    StoredJournal::Step s;
    long table = -1;
    if (!(k >> table) || table < 0 || static_cast<std::size_t>(table) >= j.tables.size()) return std::nullopt;
    s.table = static_cast<std::size_t>(table);
    if (word == "MARKE") {
      s.kind = JournalStep::Kind::Mark;
      std::string h;
      int del = 0, opt = 0;
      if (!(k >> s.record >> s.guard >> h >> del >> opt) || s.record <= 0 || !plainName(s.guard) ||
          (del != 0 && del != 1) || (opt != 0 && opt != 1) || (k >> more))
        return std::nullopt;
      const auto v = unhex(h);
      if (!v) return std::nullopt;
      s.guardValues = {*v};
      s.deleted = del == 1;
      s.optional = opt == 1;
      j.steps.push_back(std::move(s));
      continue;
    }
    if (word == "SETZEN") {
      std::size_t n = 0;
      if (!(k >> s.record >> s.guard >> n) || s.record <= 0 || n > 64) return std::nullopt;
      if (s.guard == "-") s.guard.clear();
      else if (!plainName(s.guard)) return std::nullopt;
      for (std::size_t i = 0; i < n; ++i) {
        std::string h;
        if (!(k >> h)) return std::nullopt;
        auto w = unhex(h);
        if (!w) return std::nullopt;
        s.guardValues.push_back(*w);
      }
    } else if (word == "EINFUEGEN" || word == "GENAU") {
      s.kind = word == "GENAU" ? JournalStep::Kind::Exact : JournalStep::Kind::Upsert;
      std::string expr, filter, key;
      if (!(k >> s.tag.name >> expr >> filter >> key) || !plainName(s.tag.name)) return std::nullopt;
      const auto e = unhex(expr), f = unhex(filter), kk = unhex(key);
      if (!e || !f || !kk || e->empty()) return std::nullopt;
      s.tag.expression = *e;
      s.tag.filter = *f;
      s.key = *kk;
      if (s.kind == JournalStep::Kind::Upsert) {
        std::string a;
        if (!(k >> a) || (a != "0" && a != "1")) return std::nullopt;
        s.change = a == "1";
      }
    } else if (word == "PACKEN") {
      s.kind = JournalStep::Kind::Pack;
    } else {
      return std::nullopt;
    }
    if (k >> more) return std::nullopt;
    // The fields, up to the step's end.
    for (;;) {
      if (!std::getline(in, line)) return std::nullopt;
      if (line == ".") break;
      if (line == "R" && s.kind == JournalStep::Kind::Exact) {
        s.records.emplace_back();
        continue;
      }
      std::istringstream f(line);
      std::string what, name, h;
      if (!(f >> what >> name >> h) || !plainName(name) || (f >> more)) return std::nullopt;
      auto w = unhex(h);
      if (!w) return std::nullopt;
      if (what == "F" && s.kind == JournalStep::Kind::Exact && !s.records.empty())
        s.records.back().push_back({name, *w});
      else if (what == "F" && (s.kind == JournalStep::Kind::Set || s.kind == JournalStep::Kind::Upsert))
        s.fields.push_back({name, *w});
      else if (what == "N" && s.kind == JournalStep::Kind::Upsert)
        s.newFields.push_back({name, *w});
      else
        return std::nullopt;
    }
    j.steps.push_back(std::move(s));
  }
  return std::nullopt;  // no end: not whole
}

bool isJournalName(const std::string& file) {
  const std::size_t n = std::strlen(kSuffix);
  if (file.size() < n + 8 || file.compare(file.size() - n, n, kSuffix) != 0) return false;
  const std::size_t dash = file.size() - n - 7;
  if (file[dash] != '-') return false;
  for (std::size_t i = dash + 1; i < file.size() - n; ++i)
    if (!std::isalnum(static_cast<unsigned char>(file[i]))) return false;
  return plainName(file.substr(0, dash));
}

std::string hexWord(std::string_view bytes) {
  static const char* const digits = "0123456789abcdef";
  std::string h = "x";
  for (unsigned char c : bytes) {
    h += digits[c >> 4];
    h += digits[c & 15];
  }
  return h;
}

std::optional<std::string> fromHexWord(std::string_view h) {
  if (h.empty() || h[0] != 'x' || h.size() % 2 != 1) return std::nullopt;
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string s;
  for (std::size_t i = 1; i < h.size(); i += 2) {
    const int a = value(h[i]), b = value(h[i + 1]);
    if (a < 0 || b < 0) return std::nullopt;
    s += static_cast<char>(a * 16 + b);
  }
  return s;
}

bool journalPending(const std::string& dir, const std::string& name) {
  for (const std::string& f : filesIn(dir)) {
    const auto unfinished = journalOfUnfinished(f);
    const std::string j = unfinished ? *unfinished : f;
    if (isJournalName(j) && j.rfind(name + "-", 0) == 0) return true;
  }
  return false;
}

// --- registry

void registerTable(TableImpl* t) {
  const std::lock_guard<std::mutex> g(registryLock());
  openTables().push_back(t);
}

void unregisterTable(TableImpl* t) {
  const std::lock_guard<std::mutex> g(registryLock());
  auto& v = openTables();
  v.erase(std::remove(v.begin(), v.end(), t), v.end());
}

bool inJournalWork() { return journalDepth > 0; }

// --- finishing

namespace {

// The folders this process looked over and found without any journal, as
// they stood just before the look (zv::sys::FolderState). A journal comes
// into a folder as a new file, which changes the folder's times: while a
// folder still stands as it did, it holds no journal, and a table opened in
// it needs no new look (a batch job opens three tables in one folder; a
// program that runs for days looks again as soon as anyone placed a journal
// there). A folder that had not settled when the look began is not
// remembered.
std::map<std::string, zv::sys::FolderState>& quietFolders() {
  static std::map<std::string, zv::sys::FolderState> m;
  return m;
}

bool standsAsLookedAt(const std::string& dir, const zv::sys::FolderState& now) {
  const std::lock_guard<std::mutex> g(registryLock());
  const auto it = quietFolders().find(dir);
  return it != quietFolders().end() && it->second == now;
}

void rememberLook(const std::string& dir, const std::optional<zv::sys::FolderState>& before, const timespec& begun,
                  bool quiet) {
  const std::lock_guard<std::mutex> g(registryLock());
  if (quiet && before && zv::sys::settledBefore(*before, begun)) quietFolders()[dir] = *before;
  else quietFolders().erase(dir);
}

}  // namespace

void finishJournals(const std::string& dir, const FileId* trigger, int waitMs) {
  if (journalDepth > 0) return;
  const DepthGuard depth;
  const timespec begun = zv::sys::lookBegins();
  const auto before = zv::sys::folderState(dir);
  if (before && standsAsLookedAt(dir, *before)) return;
  std::vector<std::string> files;
  bool listed = false, any = false;
  for (const std::string& file : filesIn(dir, &listed)) {
    if (const auto j = journalOfUnfinished(file)) {
      any = true;
      // A change is placing its journal: it is waited for when a table is
      // being read (the journal may name it), then taken as it stands.
      if (awaitUnfinished(dir, file, trigger ? waitMs : 0)) files.push_back(*j);
    } else if (isJournalName(file)) {
      any = true;
      files.push_back(file);
    }
  }
  rememberLook(dir, before, begun, listed && !any);
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  for (const std::string& file : files) {
    // A journal that names the table being read is waited for: the reader
    // reads after that change, not between its steps.
    int wait = 0;
    if (trigger) {
      const int cfd = ::open((dir + "/" + file).c_str(), O_RDONLY | O_CLOEXEC);
      const auto text = cfd >= 0 ? readAll(cfd) : std::nullopt;
      if (cfd >= 0) ::close(cfd);
      const auto copy = text ? parseStoredJournal(*text) : std::nullopt;
      if (copy) {
        const std::string primary = normalFolder(dir + "/" + copy->basis);
        for (const auto& t : copy->tables) {
          const std::string path = primary + "/" + t.path;
          const std::string folder = folderOfPath(path), name = nameOfPath(path);
          for (const std::string& f : filesIn(folder)) {
            if (!text::equalsNoCase(f, name + ".DBF")) continue;
            struct stat st {};
            if (::stat((folder + "/" + f).c_str(), &st) == 0 && st.st_dev == trigger->dev && st.st_ino == trigger->ino)
              wait = waitMs;
          }
        }
      }
    }
    finishOne(dir, file, wait);
  }
}

int journalWaitMs(int lockTimeoutMs) { return std::min(lockTimeoutMs, kWaitMs); }

// --- writing

bool commitJournal(const Journal& journal, const std::vector<Table*>& callerTables, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!plainName(journal.name)) return fail("Der Name des Journals ist ungültig.");
  if (journal.steps.empty()) return true;
  // A change another program was killed in lies before this one: finished
  // first, it cannot later write its older records over these.
  {
    std::vector<std::string> folders;
    for (const JournalStep& s : journal.steps) {
      const std::string f = normalFolder(folderOfPath(s.table));
      if (std::find(folders.begin(), folders.end(), f) == folders.end()) folders.push_back(f);
    }
    for (const std::string& f : folders) finishJournals(f, nullptr, 0);
  }
  const DepthGuard depth;

  // The tables, in the order the steps name them: the caller's by path,
  // the others opened for the time.
  StoredJournal j;
  std::vector<std::string> paths;  // normalised, without extension
  std::vector<Table*> tables;
  OwnTables own;
  auto normalTable = [](const std::string& p) {
    return normalFolder(folderOfPath(p)) + "/" + nameOfPath(p);
  };
  const std::string primary = normalFolder(folderOfPath(journal.steps.front().table));
  for (const JournalStep& step : journal.steps) {
    const std::string p = normalTable(step.table);
    if (!plainName(nameOfPath(p))) return fail("Der Tabellenname " + step.table + " ist ungültig.");
    if (std::find(paths.begin(), paths.end(), p) != paths.end()) continue;
    Table* t = nullptr;
    for (Table* c : callerTables)
      if (c && normalTable(c->path()) == p) t = c;
    paths.push_back(p);
    tables.push_back(t);
  }
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (tables[i]) continue;
    bool optional = true, keyed = false;
    for (const JournalStep& s : journal.steps) {
      if (normalTable(s.table) != paths[i]) continue;
      optional = optional && s.kind == JournalStep::Kind::Mark && s.optional;
      keyed = keyed || s.kind == JournalStep::Kind::Upsert || s.kind == JournalStep::Kind::Exact;
    }
    if (keyed) return fail("Die Tabelle " + paths[i] + " ist nicht geöffnet.");
    std::string why;
    tables[i] = own.open(paths[i], {}, optional ? 0 : kWaitMs, &why);
    if (!tables[i] && !optional) return fail(why);
  }

  // The records a journal names are in the files before it.
  for (Table* t : tables) {
    if (!t) continue;
    try {
      t->writeHeld();
    } catch (const Error& e) {
      return fail(e.message());
    }
  }
  for (std::size_t i = 0; i < paths.size(); ++i) j.tables.push_back({relative(paths[i], primary), -1});
  for (const JournalStep& step : journal.steps) {
    StoredJournal::Step s;
    s.kind = step.kind;
    s.table = static_cast<std::size_t>(std::find(paths.begin(), paths.end(), normalTable(step.table)) - paths.begin());
    s.record = step.record;
    s.guard = step.guard;
    s.guardValues = step.guardValues;
    s.key = step.key;
    s.fields = step.fields;
    s.newFields = step.newFields;
    s.change = step.change;
    s.records = step.records;
    s.deleted = step.deleted;
    s.optional = step.optional;
    Table* t = tables[s.table];
    if (s.kind == JournalStep::Kind::Mark && (!plainName(s.guard) || s.guardValues.size() != 1 || s.record <= 0))
      return fail("Ein Schritt des Journals ist ungültig.");
    if (s.kind == JournalStep::Kind::Upsert || s.kind == JournalStep::Kind::Exact) {
      const auto tag = t ? t->tag(step.tag) : std::nullopt;
      if (!tag) return fail("Den Index " + step.tag + " gibt es in der Tabelle " + paths[s.table] + " nicht.");
      s.tag = tag->def();
      // How many records a table that gets records holds now: what lies
      // beyond that and is deleted when the journal is carried out again
      // was left by this change.
      if (j.tables[s.table].count < 0) {
        try {
          j.tables[s.table].count = t->recordCount();
        } catch (const Error& e) {
          return fail(e.message());
        }
      }
    }
    j.steps.push_back(std::move(s));
  }

  // The journal and its copies in the other folders, each under the same
  // random name, held until it is gone. Their files are made (and locked)
  // before the tables are told to look, and filled after: whoever looks
  // meets the journal, or the file it is becoming, and waits for it.
  std::vector<std::string> folders{primary};
  for (const std::string& f : copyFolders(j, primary)) folders.push_back(f);
  std::vector<Placement> places;
  struct Release {
    std::vector<Placement>& p;
    ~Release() {
      for (auto& x : p)
        if (x.fd >= 0) ::close(x.fd);
    }
  } release{places};
  std::string file, why;
  for (int attempt = 0; attempt < 20 && file.empty(); ++attempt) {
    std::string pattern = primary + "/." + journal.name + "-XXXXXX" + kUnfinished;
    const int probe = ::mkostemps(pattern.data(), static_cast<int>(std::strlen(kUnfinished)), O_CLOEXEC);
    if (probe < 0) return fail("Im Ordner " + primary + " kann nicht geschrieben werden: " + zv::sys::fehlertext(errno));
    ::close(probe);
    ::unlink(pattern.c_str());
    const std::string tmpName = nameOfPath(pattern);
    const std::string candidate = tmpName.substr(1, tmpName.size() - 1 - std::strlen(kUnfinished)) + kSuffix;
    {
      const std::lock_guard<std::mutex> g(registryLock());
      ownJournals().insert(candidate);
    }
    bool made = true;
    int e = 0;
    for (const std::string& f : folders) {
      places.push_back({f, candidate, -1});
      if (!beginPlacement(places.back(), &why)) {
        e = errno;
        made = false;
        break;
      }
    }
    if (made) {
      file = candidate;
      break;
    }
    for (auto& x : places) dropPlacement(x);
    places.clear();
    {
      const std::lock_guard<std::mutex> g(registryLock());
      ownJournals().erase(candidate);
    }
    // A name taken there: another; a folder not to be written: nothing changed.
    if (e != EEXIST) return fail(why);
  }
  if (file.empty()) return fail(why);
  struct Forget {
    std::string file;
    ~Forget() {
      const std::lock_guard<std::mutex> g(registryLock());
      ownJournals().erase(file);
    }
  } forget{file};

  // Every program that has one of the tables open looks at it again before
  // it reads or writes it, and so meets this journal.
  for (Table* t : tables)
    if (t) t->impl().announceLook();
  // The journal whole, flushed, under its name; then its copies.
  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::string text = i == 0 ? storedJournalText(j) : copyText(j, primary, places[i].dir);
    if (!completePlacement(places[i], text, i == 0, &why)) {
      // Nothing changed yet: the journal goes whole.
      for (auto& x : places) dropPlacement(x);
      return fail(why);
    }
  }
  syncFolder(primary);

  std::vector<StoredJournal::Step> packs;
  std::string stepError;
  const Outcome out = run(j, tables, packs, &stepError);
  if (out == Outcome::PacksWait) {
    StoredJournal rest = j;
    rest.steps = packs;
    const std::string tmp = primary + "/." + file.substr(0, file.size() - std::strlen(kSuffix)) + kUnfinished;
    const int t = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = t >= 0 && writeAll(t, storedJournalText(rest)) && ::fsync(t) == 0;
    if (t >= 0) ::close(t);
    if (ok) ok = ::rename(tmp.c_str(), (primary + "/" + file).c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return true;
  }
  removeJournal(j, primary, file);
  if (out == Outcome::Failed) return fail(stepError);
  return true;
}

}  // namespace zv::xbase
