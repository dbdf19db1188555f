// Table: open, create, navigation, seek, append, delete flag, pack, zap, locks.
#include "platform/xbase/table.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/xbase/src/journal_impl.h"
#include "platform/xbase/src/table_impl.h"
#include "platform/system/fehlertext.h"

namespace zv::xbase {

bool xbPreadAll(int fd, void* buf, size_t len, off_t at);
bool xbPwriteAll(int fd, const void* buf, size_t len, off_t at);
off_t xbFileSize(int fd);
bool xbValidField(const FieldDef& f, std::string* why);

namespace {

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && text::equalsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

// Splits "dir/NAME[.DBF]" into folder and name without extension.
void splitPath(const std::string& path, std::string& dir, std::string& name) {
  std::string p = path;
  if (endsWithNoCase(p, ".dbf")) p.resize(p.size() - 4);
  const size_t slash = p.rfind('/');
  dir = slash == std::string::npos ? std::string(".") : p.substr(0, slash == 0 ? 1 : slash);
  name = slash == std::string::npos ? p : p.substr(slash + 1);
}

// The file "dir/name.ext" by a case-insensitive match of name and extension;
// the exact spelling first.
std::string findNoCase(const std::string& dir, const std::string& file) {
  const std::string exact = dir + "/" + file;
  struct stat st {};
  if (::stat(exact.c_str(), &st) == 0) return exact;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return {};
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (text::equalsNoCase(e->d_name, file)) {
      found = dir + "/" + e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

// Keeps the case of the table file's extension for its companions.
std::string companion(const std::string& dbfPath, const char* upperExt) {
  std::string base = dbfPath.substr(0, dbfPath.size() - 4);
  const bool lower = dbfPath.size() >= 3 && std::islower(static_cast<unsigned char>(dbfPath.back()));
  std::string ext = upperExt;
  if (lower) ext = text::toLower(ext);
  return base + ext;
}

// An exclusive flock on the folder for the time of a table creation or
// rewrite (none where the file system refuses locks on folders: creation
// then goes ahead unserialised, as before). A thread that holds it already
// (a creation opening its new table) does not lock again: a second flock
// of its own would wait for ever.
class FolderLock {
 public:
  explicit FolderLock(const std::string& dir) {
    if (std::find(held().begin(), held().end(), dir) != held().end()) return;
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      ::close(fd_);
      fd_ = -1;
    }
    if (fd_ >= 0) held().push_back(dir_ = dir);
  }
  ~FolderLock() {
    if (fd_ < 0) return;
    held().erase(std::find(held().begin(), held().end(), dir_));
    ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  static std::vector<std::string>& held() {
    thread_local std::vector<std::string> folders;
    return folders;
  }
  int fd_ = -1;
  std::string dir_;
};

// Pack, zap and header changes write the table anew beside the old one and
// rename it into place, so that a crash at any moment leaves either the old
// table or the new one, never a mixture. With its memo file there are two
// files to replace, and two renames are not one step; so:
//   1. the new memo file is written as "NAME.DBT.neu", the new table as
//      "NAME.DBF.tmp", both synced to disk;
//   2. "NAME.DBF.tmp" is renamed to "NAME.DBF.neu": from here on the new
//      table is complete and wins;
//   3. "NAME.DBT.neu" is renamed over the memo file, "NAME.DBF.neu" over
//      the table.
// A program that finds "NAME.DBF.neu" when it opens the table finishes step
// 3 (the writer died after step 2); files of step 1 without it are the
// remains of a writer that died earlier, and are removed. The writer holds
// the folder lock through all of it, and an opener looks at these files only
// under the folder lock, so no opener ever takes a rewrite in progress for
// an interrupted one.
constexpr const char* kNewSuffix = ".neu";
constexpr const char* kTmpSuffix = ".tmp";

bool present(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

void syncFolder(const std::string& dir) {
  const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d < 0) return;
  ::fsync(d);
  ::close(d);
}

std::string folderOf(const std::string& file) {
  const size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string(".") : file.substr(0, slash == 0 ? 1 : slash);
}

// The memo file beside a table file, by any case of name and extension
// (other programs on Linux write "name.dbt").
std::string memoFileOf(const std::string& dbfPath) {
  const std::string dir = folderOf(dbfPath);
  const std::string file = dbfPath.substr(dir.size() + 1);
  return findNoCase(dir, file.substr(0, file.size() - 4) + ".DBT");
}

// Finishes or clears away an interrupted rewrite of the table `dbfPath`.
// Call without the folder lock; takes it only when there is something to do.
void recoverRewrite(const std::string& dir, const std::string& dbfPath) {
  const std::string committed = dbfPath + kNewSuffix;
  const std::string unfinished = dbfPath + kTmpSuffix;
  const std::string stem = dbfPath.substr(0, dbfPath.size() - 4);
  // A look at the likely names first: an open costs a few stat calls, not
  // a read of the folder.
  if (!present(committed) && !present(unfinished) && !present(stem + ".DBT" + kNewSuffix) &&
      !present(stem + ".dbt" + kNewSuffix))
    return;
  const FolderLock lock(dir);
  const std::string memo = memoFileOf(dbfPath);
  const std::string memoNew = (memo.empty() ? stem + ".DBT" : memo) + kNewSuffix;
  if (present(committed)) {
    if (present(memoNew)) ::rename(memoNew.c_str(), memo.empty() ? memoNew.substr(0, memoNew.size() - 4).c_str() : memo.c_str());
    ::rename(committed.c_str(), dbfPath.c_str());
  } else {
    ::unlink(memoNew.c_str());
  }
  ::unlink(unfinished.c_str());
  syncFolder(dir);
}

// Tables replaced by finished ones made elsewhere (replaceTables), several
// at once: their files are first copied beside the targets under names no
// reader acts on (".NAME.DBF.wechsel"), then a list of what goes where is
// written as ".zvx-wechsel" (under a name of its own, then renamed: from
// here on the new tables win), then the files are renamed into place and
// the list goes. All of it under the folder lock. A program that opens a
// table of the folder finds the list only under the folder lock: then the
// writer died after its list stood, and the renames are finished; staged
// files without a list are the remains of a writer that died earlier, and
// are removed.
constexpr const char* kSwitchList = ".zvx-wechsel";
constexpr const char* kStagedSuffix = ".wechsel";

std::string switchHex(const std::string& s) { return hexWord(s); }

// A file name of the folder, as the list names it.
std::optional<std::string> switchUnhex(const std::string& h) {
  auto s = fromHexWord(h);
  if (!s || s->empty() || s->find('/') != std::string::npos || *s == "." || *s == "..") return std::nullopt;
  return s;
}

struct SwitchList {
  std::vector<std::pair<std::string, std::string>> moves;  // staged → target, file names in the folder
  std::vector<std::string> drops;                          // files that no longer fit the new tables
};

std::string switchText(const SwitchList& l) {
  std::string t = "ZVX-WECHSEL 1\n";
  for (const auto& [from, to] : l.moves) t += "R " + switchHex(from) + " " + switchHex(to) + "\n";
  for (const auto& d : l.drops) t += "D " + switchHex(d) + "\n";
  return t + "ENDE\n";
}

std::optional<SwitchList> parseSwitch(const std::string& text) {
  SwitchList l;
  size_t at = 0;
  bool head = false;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) return std::nullopt;
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!head) {
      if (line != "ZVX-WECHSEL 1") return std::nullopt;
      head = true;
      continue;
    }
    if (line == "ENDE") return at == text.size() ? std::optional<SwitchList>(l) : std::nullopt;
    if (line.size() > 2 && line[0] == 'R' && line[1] == ' ') {
      const size_t sp = line.find(' ', 2);
      if (sp == std::string::npos) return std::nullopt;
      auto from = switchUnhex(line.substr(2, sp - 2)), to = switchUnhex(line.substr(sp + 1));
      if (!from || !to) return std::nullopt;
      l.moves.emplace_back(*from, *to);
    } else if (line.size() > 2 && line[0] == 'D' && line[1] == ' ') {
      auto d = switchUnhex(line.substr(2));
      if (!d) return std::nullopt;
      l.drops.push_back(*d);
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string readWholeFile(const std::string& path) {
  std::string s;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return s;
  char buf[4096];
  for (;;) {
    const ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    s.append(buf, static_cast<size_t>(r));
    if (s.size() > (size_t(1) << 20)) break;
  }
  ::close(fd);
  return s;
}

// The renames of a switch list, under the folder lock: each staged file
// still there goes in place of its target (files first that another
// replaces, so that a table file never stands beside the old memo file).
// A rename that fails leaves the list for the next open to finish.
void carryOutSwitch(const std::string& dir, const SwitchList& l) {
  for (const std::string& d : l.drops) ::unlink((dir + "/" + d).c_str());
  bool whole = true;
  for (const auto& [from, to] : l.moves) {
    const std::string staged = dir + "/" + from;
    if (present(staged) && ::rename(staged.c_str(), (dir + "/" + to).c_str()) != 0) whole = false;
  }
  syncFolder(dir);
  if (!whole) return;
  ::unlink((dir + "/" + kSwitchList).c_str());
  syncFolder(dir);
}

// Finishes a switch whose writer died after its list stood, or clears away
// the staged files of one that died before (`dbfPath`'s own). Call under
// the folder lock.
void recoverSwitchLocked(const std::string& dir, const std::string& dbfPath) {
  const std::string list = dir + "/" + kSwitchList;
  if (present(list)) {
    const auto l = parseSwitch(readWholeFile(list));
    if (l) carryOutSwitch(dir, *l);
    else ::unlink(list.c_str());  // never written whole: renamed into place only whole
    return;
  }
  if (dbfPath.empty()) return;
  const std::string file = dbfPath.substr(dir.size() + 1);
  const std::string stem = file.substr(0, file.size() - 4);
  for (const std::string& ext : {std::string(".DBF"), std::string(".DBT"), std::string(".dbf"), std::string(".dbt")})
    ::unlink((dir + "/." + stem + ext + kStagedSuffix).c_str());
}

// A look at the likely names first: an open costs a few stat calls.
void recoverSwitch(const std::string& dir, const std::string& dbfPath) {
  const std::string file = dbfPath.substr(dir.size() + 1);
  const std::string stem = file.substr(0, file.size() - 4);
  if (!present(dir + "/" + kSwitchList) && !present(dir + "/." + file + kStagedSuffix) &&
      !present(dir + "/." + stem + ".DBT" + kStagedSuffix) && !present(dir + "/." + stem + ".dbt" + kStagedSuffix))
    return;
  const FolderLock lock(dir);
  recoverSwitchLocked(dir, dbfPath);
}

int createBeside(const std::string& path, mode_t mode) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd >= 0) ::fchmod(fd, mode & 07777);
  return fd;
}

bool writeWhole(int fd, const std::string& bytes) {
  return xbPwriteAll(fd, bytes.data(), bytes.size(), 0) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
         ::fdatasync(fd) == 0;
}

}  // namespace

uint64_t tagSignature(const std::vector<TagDef>& tags) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::string_view s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xFF) * 1099511628211ull;
  };
  for (const TagDef& t : tags) {
    mix(normalizedFieldName(t.name));
    mix(t.expression);
    mix(t.filter);
    mix(t.unique ? "U" : "-");
    mix(t.descending ? "D" : "A");
  }
  return h == 0 ? 1 : h;
}

// --- current record -----------------------------------------------------

void TableImpl::blankRecord() {
  record.assign(static_cast<size_t>(recordLength), ' ');
  evalRecord = record.data();
  dirty = false;
  pendingMemo.clear();
}

void TableImpl::setEof() {
  recno = 0;
  atEof = true;
  atBof = false;
  blankRecord();
}

void TableImpl::setBof() {
  atBof = true;
  atEof = false;
}

void TableImpl::load(long n) {
  record.resize(static_cast<size_t>(recordLength));
  if (oem850) {
    readRecords(n, 1, diskRecord, true);
    diskRecno = n;
  }
  readRecord(n, record.data());
  evalRecord = record.data();
  recno = n;
  atEof = atBof = false;
  dirty = false;
  pendingMemo.clear();
}

bool TableImpl::fitsEntry(TagState& tag, uint32_t rec) { return fitsEntry(tag, rec, record.data()); }

bool TableImpl::fitsEntry(TagState& tag, uint32_t rec, const char* bytes) {
  keyScratch.resize(static_cast<size_t>(tag.keyLength));
  bool in = false;
  keyInto(tag, bytes, keyScratch.data(), &in);
  if (in && std::memcmp(keyScratch.data(), tag.keyPtr(rec), keyScratch.size()) == 0) return true;
  rekey(static_cast<long>(rec), bytes);
  return false;
}

void TableImpl::show(long n, std::string_view bytes) {
  record.assign(bytes);
  evalRecord = record.data();
  diskRecno = 0;
  recno = n;
  atEof = atBof = false;
  dirty = false;
  pendingMemo.clear();
}

bool TableImpl::loadEntry(TagState& tag, const TagPos& pos) {
  const uint32_t rec = tag.at(pos);
  load(static_cast<long>(rec));
  return fitsEntry(tag, rec) || ++repositions > kMaxRepositions;
}

void TableImpl::flushCurrent() {
  if (!dirty || recno <= 0) {
    dirty = false;
    return;
  }
  if (access == Access::ReadOnly) fail(ErrorCode::Write, "Die Tabelle ist nur zum Lesen geöffnet.", recno);
  // A change another program was killed in is finished before this write.
  checkJournals();
  // A record of a run of appends that is not in the file yet is seen by
  // nobody else: it needs no lock, and it shows by the header count once
  // written, without an announcement.
  const bool unseen = appendRun && recno > heldBase;
  // Such a record is keyed with the others of the run when the tags are
  // next used (a positioning, the end of the run): sorted in together
  // instead of each one sought into every tag. Without a state file the
  // next look would not key it, so it is keyed now.
  const bool keyLater = unseen && journalFd >= 0;
  const bool autoLock = !tableLocked && !lockedRecords.count(recno) && !unseen;
  if (autoLock) lockWait(fd, lockpos::FirstRecord + recno, 1, true, "Der Datensatz", recno);
  struct Unlock {
    TableImpl* t;
    bool on;
    long n;
    ~Unlock() {
      if (on) t->unlock(t->fd, lockpos::FirstRecord + n, 1);
    }
  } guard{this, autoLock, recno};
  for (auto& [f, bytes] : pendingMemo) {
    const long block = writeMemo(bytes);
    std::string digits = block > 0 ? text::format("%10ld", block) : std::string(10, ' ');
    std::memcpy(record.data() + fields[static_cast<size_t>(f)].offset, digits.data(), 10);
  }
  pendingMemo.clear();
  writeRecord(recno, record.data());
  stampDate();
  dirty = false;
  // The file now holds the record as it is in memory (a table in OEM 850
  // holds it translated, and is keyed from what it holds).
  if (keyLater && recno > indexedCount) {
    // with the run, see above
  } else if (recno > indexedCount) addNewRecords(recno, oem850 ? nullptr : record.data());  // keyed as written
  else if (oem850) updateRecord(recno);
  else rekey(recno, record.data());
  if (!unseen) journalChange(recno);
}

void TableImpl::replaceFiles(const std::string& records, const std::string* memoFile, const HeaderPatch& patch) {
  appendedCount = 0;
  const std::string dir = folderOf(dbfPath);
  const long count = static_cast<long>(records.size() / static_cast<size_t>(recordLength));
  std::string image(static_cast<size_t>(headerLength), '\0');
  if (!xbPreadAll(fd, image.data(), image.size(), 0)) fail(ErrorCode::Read, "Der Tabellenkopf ist nicht lesbar.");
  // The old header as it is, with the new count and date (and the patch).
  std::time_t now = std::time(nullptr);
  std::tm tm {};
  localtime_r(&now, &tm);
  image[hdr::UpdateYear] = static_cast<char>(tm.tm_year % 256);
  image[hdr::UpdateYear + 1] = static_cast<char>(tm.tm_mon + 1);
  image[hdr::UpdateYear + 2] = static_cast<char>(tm.tm_mday);
  for (int i = 0; i < 4; ++i) image[static_cast<size_t>(hdr::RecordCount + i)] = static_cast<char>(uint32_t(count) >> (8 * i));
  if (!patch.bytes.empty()) image.replace(static_cast<size_t>(patch.offset), patch.bytes.size(), patch.bytes);
  image += records;
  image += static_cast<char>(hdr::EndOfFile);

  struct stat st {};
  const mode_t mode = ::fstat(fd, &st) == 0 ? st.st_mode : 0644;
  const FolderLock lock(dir);
  const std::string memoNew = dbtPath + kNewSuffix, tmp = dbfPath + kTmpSuffix, committed = dbfPath + kNewSuffix;
  int newMemoFd = -1, newFd = -1;
  struct Cleanup {
    int& memo;
    int& table;
    std::string memoPath, tablePath;
    bool armed = true;
    ~Cleanup() {
      if (memo >= 0) ::close(memo);
      if (table >= 0) ::close(table);
      if (!armed) return;
      ::unlink(memoPath.c_str());
      ::unlink(tablePath.c_str());
    }
  } cleanup{newMemoFd, newFd, memoFile ? memoNew : std::string(), tmp};
  auto failWrite = [&](const char* what) {
    fail(ErrorCode::Write, std::string(what) + zv::sys::fehlertext(errno));
  };
  if (memoFile) {
    newMemoFd = createBeside(memoNew, mode);
    if (newMemoFd < 0 || !writeWhole(newMemoFd, *memoFile)) failWrite("Die neue Memodatei kann nicht geschrieben werden: ");
  }
  newFd = createBeside(tmp, mode);
  if (newFd < 0 || !writeWhole(newFd, image)) failWrite("Die neue Tabelle kann nicht geschrieben werden: ");
  // The new table is ours alone until every rename is done; the locks this
  // open holds move with it.
  if (!tryLock(newFd, lockpos::Open, 1, true) ||
      (tableLocked && !tryLock(newFd, lockpos::Append, lockpos::RecordSpan, true)))
    failWrite("Die neue Tabelle kann nicht gesperrt werden: ");
  for (long n : lockedRecords) tryLock(newFd, lockpos::FirstRecord + n, 1, true);
  if (::rename(tmp.c_str(), committed.c_str()) != 0) failWrite("Die neue Tabelle kann nicht umbenannt werden: ");
  cleanup.armed = false;  // from here on the new table stands
  syncFolder(dir);
  if (memoFile && ::rename(memoNew.c_str(), dbtPath.c_str()) != 0)
    failWrite("Die neue Memodatei kann nicht umbenannt werden: ");
  if (::rename(committed.c_str(), dbfPath.c_str()) != 0) failWrite("Die neue Tabelle kann nicht umbenannt werden: ");
  syncFolder(dir);

  dbfHead.unmap();
  ::close(fd);
  fd = newFd;
  newFd = -1;
  dbfHead.map(fd, hdr::Size);
  dropHeld(count);  // the new file was written from records the held ones lay over
  if (memoFile) {
    ::close(memoFd);
    memoFd = newMemoFd;
    newMemoFd = -1;
  }
  stampedDay = tm.tm_year * 400 + tm.tm_yday;
  journalChange(0);
  if (::fstat(fd, &st) == 0) {
    knownMtime = st.st_mtim;
    knownSize = st.st_size;
    // The open now stands on the new file. The old file's number is free
    // again, and a table made later may get it: kept here, that table would
    // pass for this one (another open of this process holding it), and the
    // journals would leave it alone.
    fileDev = st.st_dev;
    fileIno = st.st_ino;
  }
  rebuildAll();
}

// --- Table ------------------------------------------------------------------

Table::Table(std::unique_ptr<TableImpl> impl) : impl_(std::move(impl)) { impl_->self = this; }

Table::~Table() {
  try {
    close();
  } catch (...) {
  }
}

bool Table::exists(const std::string& path) {
  std::string dir, name;
  splitPath(path, dir, name);
  return !findNoCase(dir, name + ".DBF").empty();
}

std::unique_ptr<Table> Table::open(const std::string& path, Access access) {
  std::string dir, name;
  splitPath(path, dir, name);
  auto impl = std::make_unique<TableImpl>();
  impl->access = access;
  impl->path = dir + "/" + name;
  impl->alias = normalizedFieldName(name);
  impl->dbfPath = findNoCase(dir, name + ".DBF");
  if (impl->dbfPath.empty())
    throw Error(ErrorCode::Open, "Die Tabelle ist nicht vorhanden.", impl->path + ".DBF");
  std::unique_ptr<Table> table(new Table(std::move(impl)));
  TableImpl& t = *table->impl_;
  // A change another program was killed in is finished before the table is
  // had: the engine's own opens that finish it need the table whole, which
  // this open would stand in the way of (a pack; an exclusive open).
  {
    struct stat named {};
    if (::stat(t.dbfPath.c_str(), &named) == 0) {
      const FileId id{named.st_dev, named.st_ino};
      finishJournals(dir, &id, journalWaitMs(t.lockTimeoutMs));
    }
  }
  // A pack elsewhere may rename a new table over this one between our open
  // and our lock: then the lock is on a file that is no longer the table,
  // and we open again.
  for (int attempt = 0;; ++attempt) {
    recoverSwitch(dir, t.dbfPath);
    recoverRewrite(dir, t.dbfPath);
    t.fd = ::open(t.dbfPath.c_str(), (access == Access::ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (t.fd < 0 && access == Access::Shared && (errno == EACCES || errno == EROFS)) {
      // A table the user may only read (an installed reference table): open
      // it for reading; writes then report that it is read-only.
      t.fd = ::open(t.dbfPath.c_str(), O_RDONLY | O_CLOEXEC);
      if (t.fd >= 0) t.access = access = Access::ReadOnly;
    }
    if (t.fd < 0) t.fail(ErrorCode::Open, std::string("Die Tabelle kann nicht geöffnet werden: ") + zv::sys::fehlertext(errno));
    if (!t.tryLock(t.fd, lockpos::Open, 1, access == Access::Exclusive)) {
      ::close(t.fd);
      t.fd = -1;
      if (access == Access::Exclusive)
        t.fail(ErrorCode::Exclusive, "Die Tabelle ist noch von einem anderen Programm geöffnet.");
      t.fail(ErrorCode::Exclusive, "Die Tabelle ist von einem anderen Programm exklusiv geöffnet.");
    }
    struct stat held {}, named {};
    if (attempt >= 20 || ::fstat(t.fd, &held) != 0 || ::stat(t.dbfPath.c_str(), &named) != 0 ||
        (held.st_ino == named.st_ino && held.st_dev == named.st_dev))
      break;
    ::close(t.fd);
    t.fd = -1;
  }
  t.open = true;
  t.dbfHead.map(t.fd, hdr::Size, t.readHeader());
  if (std::any_of(t.defs.begin(), t.defs.end(), [](const FieldDef& f) { return isMemoType(f.type); })) {
    std::string dbt = memoFileOf(t.dbfPath);
    if (dbt.empty()) t.fail(ErrorCode::Memo, "Die Memodatei (.DBT) der Tabelle fehlt.");
    t.dbtPath = dbt;
    t.memoFd = ::open(dbt.c_str(), (access == Access::ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (t.memoFd < 0) t.fail(ErrorCode::Memo, std::string("Die Memodatei kann nicht geöffnet werden: ") + zv::sys::fehlertext(errno));
    unsigned char h[32] = {};
    if (xbFileSize(t.memoFd) < 32 || !xbPreadAll(t.memoFd, h, 32, 0))
      t.fail(ErrorCode::Memo, "Der Kopf der Memodatei ist beschädigt.");
    t.memoBlockSize = 512;
    if (t.dbase4Memo) {
      const int bs = h[20] | h[21] << 8;
      if (bs != 0) t.memoBlockSize = bs;
      if (t.memoBlockSize < 32 || t.memoBlockSize > 65536)
        t.fail(ErrorCode::Memo, "Die Blockgröße der Memodatei ist ungültig.");
    }
  }
  t.zvxPath = companion(t.dbfPath, ".ZVX");
  t.cachePath = companion(t.dbfPath, ".ZVI");
  t.openJournal(false);
  t.indexedCount = t.fileRecordCount();
  struct stat id {};
  if (::fstat(t.fd, &id) == 0) {
    t.fileDev = id.st_dev;
    t.fileIno = id.st_ino;
  }
  // Without a state file the changes of others show by the file's size and
  // time of change, taken from here on.
  struct stat st {};
  if (t.journalFd < 0 && ::fstat(t.fd, &st) == 0) {
    t.knownMtime = st.st_mtim;
    t.knownSize = st.st_size;
  }
  t.blankRecord();
  registerTable(&t);
  // A change another program was killed in is finished before the first
  // read (top() looks again only when the table changed since).
  t.checkJournals();
  table->top();
  return table;
}

std::unique_ptr<Table> Table::create(const std::string& path, const std::vector<FieldDef>& fieldList,
                                     const std::vector<TagDef>& tags, bool overwrite) {
  std::string dir, name;
  splitPath(path, dir, name);
  const std::string base = dir + "/" + name;
  std::vector<FieldDef> list;
  bool memo = false;
  for (FieldDef f : fieldList) {
    if (f.name.empty()) break;  // the end entry of a static layout
    f.name = normalizedFieldName(f.name);
    f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(f.type)));
    if (isMemoType(f.type)) {
      f.length = 10;
      memo = true;
    }
    if (f.type == type::Date) f.length = 8;
    if (f.type == type::Logical) f.length = 1;
    if (f.type != type::Numeric && f.type != type::Float) f.decimals = 0;
    std::string why;
    if (f.name.size() > 10) throw Error(ErrorCode::Field, "Der Feldname ist länger als 10 Zeichen.", base + ".DBF", 0, f.name);
    if (!xbValidField(f, &why)) throw Error(ErrorCode::Field, why + ".", base + ".DBF", 0, f.name);
    for (const FieldDef& o : list)
      if (o.name == f.name) throw Error(ErrorCode::Field, "Der Feldname ist doppelt.", base + ".DBF", 0, f.name);
    list.push_back(f);
  }
  if (list.empty()) throw Error(ErrorCode::Create, "Die Feldliste ist leer.", base + ".DBF");
  if (list.size() > 255) throw Error(ErrorCode::Create, "Die Tabelle hat zu viele Felder.", base + ".DBF");

  // Programs that create tables in one folder take turns, so that two of
  // them creating the same missing table do not write into each other's
  // files: the second finds the table and gets "bereits vorhanden".
  const FolderLock creating(dir);
  recoverSwitchLocked(dir, {});
  std::string existing = findNoCase(dir, name + ".DBF");
  const std::string dbfPath = existing.empty() ? base + ".DBF" : existing;
  if (!existing.empty() && !overwrite)
    throw Error(ErrorCode::Create, "Die Tabelle ist bereits vorhanden.", dbfPath);

  const int headerLength = hdr::Size + hdr::FieldSize * static_cast<int>(list.size()) + 1;
  int recordLength = 1;
  for (const FieldDef& f : list) recordLength += f.length;
  if (recordLength > 65535) throw Error(ErrorCode::Create, "Die Datensätze wären zu lang.", dbfPath);
  std::string head(static_cast<size_t>(headerLength) + 1, '\0');
  auto* h = reinterpret_cast<unsigned char*>(head.data());
  h[hdr::Version] = memo ? 0x83 : 0x03;
  h[hdr::HeaderLength] = static_cast<unsigned char>(headerLength & 0xFF);
  h[hdr::HeaderLength + 1] = static_cast<unsigned char>(headerLength >> 8);
  h[hdr::RecordLength] = static_cast<unsigned char>(recordLength & 0xFF);
  h[hdr::RecordLength + 1] = static_cast<unsigned char>(recordLength >> 8);
  h[hdr::LanguageDriver] = 0x03;  // Windows ANSI (code page 1252)
  int pos = hdr::Size;
  for (const FieldDef& f : list) {
    std::memcpy(h + pos + hdr::FieldName, f.name.data(), f.name.size());
    h[pos + hdr::FieldType] = static_cast<unsigned char>(f.type);
    h[pos + hdr::FieldLength] = static_cast<unsigned char>(f.length);
    h[pos + hdr::FieldDecimals] = static_cast<unsigned char>(f.decimals);
    pos += hdr::FieldSize;
  }
  h[pos] = hdr::Terminator;
  h[pos + 1] = hdr::EndOfFile;

  // Replacing a table that another program has open would pull the file
  // away under its feet: refuse while anyone holds it.
  int guardFd = -1;
  if (!existing.empty()) {
    guardFd = ::open(existing.c_str(), O_RDWR | O_CLOEXEC);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = lockpos::Open;
    fl.l_len = 1;
    if (guardFd >= 0 && ::fcntl(guardFd, F_OFD_SETLK, &fl) != 0) {
      ::close(guardFd);
      throw Error(ErrorCode::Exclusive, "Die Tabelle ist noch von einem anderen Programm geöffnet.", existing);
    }
  }
  struct CloseGuard {
    int fd;
    ~CloseGuard() {
      if (fd >= 0) ::close(fd);
    }
  } closeGuard{guardFd};

  // The remains of an interrupted rewrite of an earlier table of the name
  // belong to that table (no rewrite runs now: it would hold the folder lock).
  const std::string dbtPath = companion(dbfPath, ".DBT");
  const std::string oldDbt = findNoCase(dir, name + ".DBT");
  for (const std::string& stray : {dbfPath + kNewSuffix, dbfPath + kTmpSuffix, dbtPath + kNewSuffix,
                                   oldDbt.empty() ? std::string() : oldDbt + kNewSuffix})
    if (!stray.empty()) ::unlink(stray.c_str());

  // The memo file first: it is complete before the table can be opened.
  if (memo) {
    int mfd = ::open(dbtPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    std::string mh(512, '\0');
    mh[0] = 1;
    mh[16] = 0x03;
    const bool mok = mfd >= 0 && xbPwriteAll(mfd, mh.data(), mh.size(), 0);
    if (mfd >= 0) ::close(mfd);
    if (!mok) throw Error(ErrorCode::Create, "Die Memodatei kann nicht angelegt werden.", dbtPath);
  } else if (overwrite) {
    // the table no longer has memo fields
    if (!oldDbt.empty()) ::unlink(oldDbt.c_str());
  }
  // A state file of an earlier table of that name carries that table's tag
  // list and changes. It is reset in place, not removed: a program that
  // opened the new table a moment ago may already work with it. Only a file
  // that is no state file at all is removed, so that a fresh one is made.
  const std::string oldZvx = findNoCase(dir, name + ".ZVX");
  if (!oldZvx.empty()) {
    char magic[4] = {};
    const int zfd = ::open(oldZvx.c_str(), O_RDONLY | O_CLOEXEC);
    const bool ours = zfd >= 0 && xbPreadAll(zfd, magic, 4, 0) && std::memcmp(magic, "ZVXJ", 4) == 0;
    if (zfd >= 0) ::close(zfd);
    if (!ours) ::unlink(oldZvx.c_str());
  }

  // A new table appears whole: its header is written under a name of its
  // own and then linked to the table's name, which fails when another
  // program created the table in the meantime. So no program ever opens a
  // table whose header is still being written.
  std::string tmpPath;
  int fd = -1;
  if (overwrite) {
    fd = ::open(dbfPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } else {
    static unsigned counter = 0;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
      tmpPath = dbfPath + text::format(".neu%ld.%u", static_cast<long>(::getpid()), ++counter);
      fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 && errno != EEXIST) break;
    }
  }
  if (fd < 0)
    throw Error(ErrorCode::Create, std::string("Die Tabelle kann nicht angelegt werden: ") + zv::sys::fehlertext(errno), dbfPath);
  const bool ok = xbPwriteAll(fd, head.data(), head.size(), 0);
  ::close(fd);
  if (!overwrite) {
    const int linked = ok ? ::link(tmpPath.c_str(), dbfPath.c_str()) : -1;
    const int linkErrno = errno;
    ::unlink(tmpPath.c_str());
    if (ok && linked != 0) {
      if (linkErrno == EEXIST) throw Error(ErrorCode::Create, "Die Tabelle ist bereits vorhanden.", dbfPath);
      throw Error(ErrorCode::Create, std::string("Die Tabelle kann nicht angelegt werden: ") + zv::sys::fehlertext(linkErrno),
                  dbfPath);
    }
  }
  if (!ok) throw Error(ErrorCode::Create, "Die Tabelle konnte nicht geschrieben werden.", dbfPath);
  if (closeGuard.fd >= 0) {
    ::close(closeGuard.fd);
    closeGuard.fd = -1;
  }
  auto table = open(dbfPath, Access::Shared);
  TableImpl& t = *table->impl_;
  t.writeHeaderCount(0);
  if (!oldZvx.empty() && t.journalFd >= 0) {
    t.storeTagSignature(0);  // no index built for this table yet
    t.journalChange(0);      // every other holder builds its tags anew
  }
  if (!tags.empty()) table->openIndex(tags);
  return table;
}

void Table::close() {
  TableImpl& t = *impl_;
  if (!t.open) return;
  struct Closer {
    TableImpl& t;
    ~Closer() {
      try {
        t.publishChanges();
      } catch (...) {
        // the state file's lock not had in time: the changes stay
        // unannounced, as those of a program that ends before it could
      }
      if (t.fd >= 0) ::close(t.fd);
      if (t.memoFd >= 0) ::close(t.memoFd);
      if (t.journalFd >= 0) ::close(t.journalFd);
      t.dbfHead.unmap();
      t.journalHead.unmap();
      t.fd = t.memoFd = t.journalFd = -1;
      t.open = false;
      unregisterTable(&t);
      t.tags.clear();
      t.lockedRecords.clear();
      t.tableLocked = false;
      t.holding = t.appendRun = false;
      t.dropHeld(0);
    }
  } closer{t};
  t.flushCurrent();
  t.endHolding();
  t.storeTagCache();
}

namespace {
TableImpl& live(const std::unique_ptr<TableImpl>& impl) {
  if (!impl->open) throw Error(ErrorCode::NotOpen, "Die Tabelle ist nicht geöffnet.", impl->path);
  return *impl;
}
}  // namespace

const std::string& Table::path() const { return impl_->path; }
const std::string& Table::alias() const { return impl_->alias; }
Access Table::access() const { return impl_->access; }
int Table::fieldCount() const { return static_cast<int>(impl_->fields.size()); }
const std::vector<FieldDef>& Table::fields() const { return impl_->defs; }
bool Table::hasMemo() const { return impl_->memoFd >= 0; }
int Table::recordLength() const { return impl_->recordLength; }
int Table::headerLength() const { return impl_->headerLength; }

Field Table::field(int index) {
  if (index < 0 || index >= fieldCount())
    impl_->fail(ErrorCode::Field, text::format("Feldnummer %d gibt es nicht.", index));
  return Field(this, index);
}

int Table::fieldIndex(std::string_view name) const {
  // The programs name their columns as the layouts spell them: the stored
  // spelling is tried first, without building the normalized one (record
  // sets look their columns up for every row they read or write).
  const auto& by = impl_->fieldByName;
  if (auto it = by.find(name); it != by.end()) return it->second;
  const std::string n = normalizedFieldName(name);
  if (auto it = by.find(n); it != by.end()) return it->second;
  return -1;
}

std::optional<Field> Table::field(std::string_view name) {
  const int i = fieldIndex(name);
  if (i < 0) return std::nullopt;
  return Field(this, i);
}

Field Table::fieldOrThrow(std::string_view name) {
  const int i = fieldIndex(name);
  if (i < 0) impl_->fail(ErrorCode::Field, "Das Feld gibt es in der Tabelle nicht.", 0, std::string(name));
  return Field(this, i);
}

// --- tags -------------------------------------------------------------------

bool Table::openIndex(const std::vector<TagDef>& tags) {
  TableImpl& t = live(impl_);
  t.flushCurrent();
  t.sync();
  t.buildTags(tags, false);
  // The tags as another open left them, when they fit the table as it is
  // now; else built from the records.
  if (!t.loadTagCache()) t.rebuildAll();
  const uint64_t sig = tagSignature(tags);
  const bool rebuilt = t.journalFd < 0 || t.storedTagSignature() != sig;
  if (rebuilt) t.storeTagSignature(sig);
  return rebuilt;
}

void Table::reindex() {
  TableImpl& t = live(impl_);
  t.flushCurrent();
  t.rebuildAll();
}

const std::vector<TagDef>& Table::tagDefs() const { return impl_->tagDefs; }
int Table::tagCount() const { return static_cast<int>(impl_->tags.size()); }

std::optional<Tag> Table::tag(std::string_view name) const {
  const std::string n = normalizedFieldName(name);
  for (size_t i = 0; i < impl_->tags.size(); ++i)
    if (impl_->tags[i]->def.name == n) return Tag(this, static_cast<int>(i));
  return std::nullopt;
}

void Table::select(std::optional<Tag> tag) {
  if (tag && (tag->table_ != this || tag->index_ >= tagCount()))
    impl_->fail(ErrorCode::Index, "Der Index gehört nicht zu dieser Tabelle.");
  impl_->selected = tag ? tag->index_ : -1;
}

void Table::selectTag(std::string_view name) {
  if (name.empty()) {
    impl_->selected = -1;
    return;
  }
  auto t = tag(name);
  if (!t) impl_->fail(ErrorCode::Index, "Den Index " + std::string(name) + " gibt es nicht.");
  impl_->selected = t->index_;
}

std::optional<Tag> Table::selectedTag() const {
  if (impl_->selected < 0) return std::nullopt;
  return Tag(this, impl_->selected);
}

std::string Table::currentKey(const Tag& tag) {
  TableImpl& t = live(impl_);
  bool in = false;
  return t.keyOf(*t.tags.at(static_cast<size_t>(tag.index())), t.record.data(), &in);
}

const TagDef& Tag::def() const { return table_->impl().tags.at(static_cast<size_t>(index_))->def; }
const std::string& Tag::name() const { return def().name; }
int Tag::keyLength() const { return table_->impl().tags.at(static_cast<size_t>(index_))->keyLength; }
bool Tag::numericKey() const {
  return table_->impl().tags.at(static_cast<size_t>(index_))->keyType == ValueType::Number;
}

// --- navigation -------------------------------------------------------------

namespace {

bool isFirstOfRun(const TagState& tag, TagPos p) {
  if (!tag.def.unique) return true;
  const uint32_t r = tag.at(p);
  if (!tag.prev(p)) return true;
  return tag.keyAt(p) != tag.keyOf(r);
}

TagPos nextVisible(const TagState& tag, TagPos p) {
  const std::string_view k = tag.keyAt(p);
  tag.next(p);
  if (tag.def.unique)
    while (p != tag.end() && tag.keyAt(p) == k) tag.next(p);
  return p;
}

// false when there is nothing before `p`.
bool prevVisible(const TagState& tag, TagPos& p) {
  if (p == tag.end()) {
    if (tag.empty()) return false;
    p = TagPos{tag.blocks.size() - 1, tag.blocks.back().size() - 1};
  } else if (!tag.prev(p)) {
    return false;
  }
  if (tag.def.unique)
    while (!isFirstOfRun(tag, p)) tag.prev(p);
  return true;
}

void prepare(TableImpl& t) {
  t.flushCurrent();
  t.sync();
  t.repositions = 0;
}

// Where a skip or a seekNext starts: the current record with its key as it
// was read. A walk goes on from that place even when another program has
// changed the record since and its entry has moved: the walk stays in key
// order and passes no record (it meets the changed record again at its new
// place).
struct Start {
  long recno = 0;
  bool atEof = false;
  bool inTag = false;  // the record as read belongs to the tag
  std::string key;
};

Start startOf(TableImpl& t, TagState& tag) {
  Start s;
  s.recno = t.recno;
  s.atEof = t.atEof;
  if (s.recno > 0) s.key = t.keyOf(tag, t.record.data(), &s.inTag);
  return s;
}

struct Place {
  TagPos it;
  bool onEntry = false;  // `it` stands for the start itself; else it is the first entry after it
};

Place placeOf(const TagState& tag, const Start& s) {
  Place p;
  if (s.recno > 0) {
    if (!s.inTag) {
      // A record the filter leaves out has no key; an empty key sorts below
      // every key: before the first entry ascending, after the last
      // descending.
      p.it = tag.def.descending ? tag.end() : tag.begin();
      return p;
    }
    const auto rec = static_cast<uint32_t>(s.recno);
    p.it = tag.lowerBound(s.key, rec);
    p.onEntry = p.it != tag.end() && tag.at(p.it) == rec && tag.keyAt(p.it) == s.key;
    // Among the hidden duplicates of a unique tag the start stands for the
    // visible first of its key.
    if (p.it != tag.end() && !isFirstOfRun(tag, p.it)) {
      while (!isFirstOfRun(tag, p.it)) tag.prev(p.it);
      p.onEntry = true;
    }
  } else if (s.atEof) {
    p.it = tag.end();
    p.onEntry = true;  // stepping back from the end lands on the last entry
  } else {
    p.it = tag.begin();
  }
  return p;
}

}  // namespace

long Table::recordCount() {
  TableImpl& t = live(impl_);
  return t.fileRecordCount();
}

long Table::deletedCount() {
  TableImpl& t = live(impl_);
  t.flushCurrent();
  const long count = t.fileRecordCount();
  const size_t rl = static_cast<size_t>(t.recordLength);
  long deleted = 0;
  std::string block;
  constexpr long kBlock = 512;
  for (long first = 1; first <= count; first += kBlock) {
    const long n = std::min(kBlock, count - first + 1);
    t.readRecords(first, n, block, true);
    for (long i = 0; i < n; ++i) deleted += block[static_cast<size_t>(i) * rl] == '*';
  }
  return deleted;
}

long Table::recno() const { return impl_->recno; }
bool Table::eof() const { return impl_->atEof; }
bool Table::bof() const { return impl_->atBof; }

bool Table::go(long n) {
  TableImpl& t = live(impl_);
  prepare(t);
  if (n < 1 || n > t.fileRecordCount()) {
    t.setEof();
    return false;
  }
  t.load(n);
  return true;
}

bool Table::top() {
  TableImpl& t = live(impl_);
  prepare(t);
  if (t.selected >= 0) {
    TagState& tag = *t.tags[static_cast<size_t>(t.selected)];
    for (;;) {
      if (tag.empty()) {
        t.setEof();
        t.atBof = true;
        return false;
      }
      if (t.loadEntry(tag, tag.begin())) return true;
    }
  }
  if (t.fileRecordCount() == 0) {
    t.setEof();
    t.atBof = true;
    return false;
  }
  t.load(1);
  return true;
}

bool Table::bottom() {
  TableImpl& t = live(impl_);
  prepare(t);
  if (t.selected >= 0) {
    TagState& tag = *t.tags[static_cast<size_t>(t.selected)];
    for (;;) {
      TagPos it = tag.end();
      if (!prevVisible(tag, it)) {
        t.setEof();
        t.atBof = true;
        return false;
      }
      if (t.loadEntry(tag, it)) return true;
    }
  }
  const long count = t.fileRecordCount();
  if (count == 0) {
    t.setEof();
    t.atBof = true;
    return false;
  }
  t.load(count);
  return true;
}

bool Table::skip(long count) {
  TableImpl& t = live(impl_);
  prepare(t);
  if (count == 0) {
    if (t.recno > 0) t.load(t.recno);
    return t.recno > 0;
  }
  if (t.selected < 0) {
    const long total = t.fileRecordCount();
    long from = t.recno;
    if (from == 0) from = t.atEof ? total + 1 : 0;
    const long to = from + count;
    if (to > total) {
      t.setEof();
      return false;
    }
    if (to < 1) {
      if (total == 0) {
        t.setEof();
        t.atBof = true;
        return false;
      }
      t.load(1);
      t.setBof();
      return false;
    }
    t.load(to);
    return true;
  }
  TagState& tag = *t.tags[static_cast<size_t>(t.selected)];
  const Start start = startOf(t, tag);
  for (;;) {
    const Place place = placeOf(tag, start);
    TagPos it = place.it;
    if (count > 0) {
      long steps = count;
      if (!place.onEntry && it != tag.end()) --steps;  // the first step lands on `it` itself
      while (steps > 0 && it != tag.end()) {
        it = nextVisible(tag, it);
        --steps;
      }
      if (it == tag.end()) {
        t.setEof();
        return false;
      }
      if (t.loadEntry(tag, it)) return true;
      continue;
    }
    long steps = -count;
    bool before = false;  // ran past the first entry
    while (steps > 0 && !before) {
      before = !prevVisible(tag, it);
      --steps;
    }
    if (before) {
      if (tag.empty()) {
        t.setEof();
        t.atBof = true;
        return false;
      }
      if (!t.loadEntry(tag, tag.begin())) continue;
      t.setBof();
      return false;
    }
    if (t.loadEntry(tag, it)) return true;
  }
}

// The rows of a table read in one run.
struct Rows::Data {
  // Row i at i * length: the delete flag, then the fields held (a whole
  // record when every field is held). The block is neither cleared first
  // nor faulted in 4 KB at a time.
  KeyStore bytes;
  size_t length = 0;
  std::vector<uint32_t> recnos;
  std::vector<FieldInfo> fields;  // every field of the table, its offset in a row
  std::vector<char> held;         // per field: the rows hold it
  std::string path;
  const char* row(size_t i) const {
    if (i >= recnos.size()) throw std::out_of_range("Rows: keine solche Zeile");
    return bytes.data() + i * length;
  }
  const FieldInfo& field(size_t i, int f) const {
    if (f < 0 || static_cast<size_t>(f) >= fields.size() || !held[static_cast<size_t>(f)])
      throw Error(ErrorCode::Field, "Das Feld ist in der Liste nicht enthalten.", path, recnos.at(i));
    const FieldInfo& fi = fields[static_cast<size_t>(f)];
    if (isMemoType(fi.def.type))
      throw Error(ErrorCode::Field, "Memofelder sind in der Liste nicht enthalten.", path, recnos.at(i), fi.def.name);
    return fi;
  }
};

Rows::Rows() = default;
Rows::~Rows() = default;
Rows::Rows(Rows&&) noexcept = default;
Rows& Rows::operator=(Rows&&) noexcept = default;
size_t Rows::size() const { return d_ ? d_->recnos.size() : 0; }
long Rows::recno(size_t row) const { return static_cast<long>(d_->recnos.at(row)); }
bool Rows::deleted(size_t row) const { return d_->row(row)[0] == '*'; }

std::string_view Rows::bytes(size_t row, int field) const {
  const char* r = d_->row(row);
  const FieldInfo& fi = d_->field(row, field);
  return std::string_view(r + fi.offset, static_cast<size_t>(fi.def.length));
}

std::string Rows::text(size_t row, int field) const {
  const char* r = d_->row(row);
  return fieldText(d_->field(row, field), r);
}

Rows Table::rows(const std::vector<int>& fields, bool withDeleted) {
  TableImpl& t = live(impl_);
  prepare(t);
  auto d = std::make_unique<Rows::Data>();
  const long count = t.fileRecordCount();
  const size_t rl = static_cast<size_t>(t.recordLength);
  d->path = t.path;
  d->fields = t.fields;
  d->held.assign(t.fields.size(), fields.empty());
  // The pieces of a record a row holds (from, length): the delete flag,
  // then the fields asked for.
  std::vector<std::pair<size_t, size_t>> pieces;
  const bool whole = fields.empty();
  d->length = rl;
  if (whole) pieces.emplace_back(0, rl);
  else {
    pieces.emplace_back(0, 1);
    size_t at = 1;
    for (int f : fields) {
      if (f < 0 || static_cast<size_t>(f) >= t.fields.size()) t.fail(ErrorCode::Field, "Das Feld gibt es nicht.");
      const FieldInfo& fi = t.fields[static_cast<size_t>(f)];
      pieces.emplace_back(static_cast<size_t>(fi.offset), static_cast<size_t>(fi.def.length));
      d->fields[static_cast<size_t>(f)].offset = static_cast<int>(at);
      d->held[static_cast<size_t>(f)] = 1;
      at += static_cast<size_t>(fi.def.length);
    }
    d->length = at;
  }
  const size_t len = d->length;
  TagState* tag = t.selected >= 0 ? t.tags[static_cast<size_t>(t.selected)].get() : nullptr;
  for (int round = 0;; ++round) {
    // The order first: each record's place in it (the records of the tag
    // that are seen, deleted ones too), so that each row goes straight to
    // its place as its record passes.
    d->recnos.clear();
    std::vector<int32_t> place;
    if (tag) {
      place.assign(static_cast<size_t>(count), -1);
      for (TagPos it = tag->begin(); it != tag->end(); it = nextVisible(*tag, it)) {
        const uint32_t rec = tag->at(it);
        if (rec > static_cast<uint32_t>(count)) continue;
        place[rec - 1] = static_cast<int32_t>(d->recnos.size());
        d->recnos.push_back(rec);
      }
    } else {
      d->recnos.resize(static_cast<size_t>(count));
      for (long r = 1; r <= count; ++r) d->recnos[static_cast<size_t>(r - 1)] = static_cast<uint32_t>(r);
    }
    d->bytes.resize(d->recnos.size() * len);
    // The records in record order, read in runs that stay in the cache
    // while they are taken apart. Every record a tag holds is checked
    // against its entry as it passes: one another program has written but
    // not yet announced is re-keyed from what was read (as a positioning
    // does), and the order is taken again.
    bool moved = false;
    constexpr long kRun = 2048;  // records a read: about 1 MB of addresses
    std::string run;
    for (long first = 1; first <= count; first += kRun) {
      const long n = std::min(kRun, count - first + 1);
      const bool direct = whole && !tag;
      char* into = d->bytes.data() + static_cast<size_t>(first - 1) * len;
      if (!direct) {
        run.resize(static_cast<size_t>(n) * rl);
        into = run.data();
      }
      t.readRecords(first, n, into);
      if (direct) continue;
      for (long k = 0; k < n; ++k) {
        const char* rec = into + static_cast<size_t>(k) * rl;
        const long r = first + k;
        if (tag && static_cast<size_t>(r) <= tag->member.size() && tag->member[static_cast<size_t>(r - 1)] &&
            !t.fitsEntry(*tag, static_cast<uint32_t>(r), rec))
          moved = true;
        const int32_t at = tag ? place[static_cast<size_t>(r - 1)] : static_cast<int32_t>(r - 1);
        // After a record that moved the order is taken again (the rest is
        // only checked), unless the bound is reached: then the records go
        // where their entries were, as a positioning takes them then.
        if ((moved && round < TableImpl::kMaxRepositions) || at < 0) continue;
        char* out = d->bytes.data() + static_cast<size_t>(at) * len;
        for (const auto& [from, length] : pieces) {
          std::memcpy(out, rec + from, length);
          out += length;
        }
      }
    }
    if (!moved || round >= TableImpl::kMaxRepositions) break;
  }
  if (!withDeleted) {
    // The deleted rows out, the others moved up in their order.
    size_t to = 0;
    for (size_t i = 0; i < d->recnos.size(); ++i) {
      const char* row = d->bytes.data() + i * len;
      if (row[0] == '*') continue;
      if (to != i) {
        std::memmove(d->bytes.data() + to * len, row, len);
        d->recnos[to] = d->recnos[i];
      }
      ++to;
    }
    d->recnos.resize(to);
    d->bytes.resize(to * len);
  }
  Rows r;
  r.d_ = std::move(d);
  return r;
}

void Table::walk(const std::function<bool()>& visit) {
  TableImpl& t = live(impl_);
  const Rows all = rows();
  for (size_t i = 0; i < all.size(); ++i) {
    const long n = all.recno(i);
    t.show(n, std::string_view(all.d_->row(i), all.d_->length));
    // Stopped: the record made current as a positioning makes it (in a
    // table in OEM 850 with the bytes as stored, for a write that may
    // follow).
    if (!visit()) return t.load(n);
  }
  t.setEof();
}

namespace {

SeekResult seekProbe(TableImpl& t, TagState& tag, const std::string& probe) {
  for (;;) {
    const TagPos it = tag.lowerBoundProbe(probe);
    if (it == tag.end()) {
      t.setEof();
      return SeekResult::Eof;
    }
    if (t.loadEntry(tag, it)) return tag.compareProbe(tag.at(it), probe) == 0 ? SeekResult::Found : SeekResult::After;
  }
}

TagState& selectedTagState(TableImpl& t) {
  if (t.selected < 0) t.fail(ErrorCode::Index, "Für die Suche ist kein Index gewählt.");
  return *t.tags[static_cast<size_t>(t.selected)];
}

}  // namespace

namespace {
// The probe keys of seek and seekNext: a text key is parsed for a number
// tag; a number key needs a number tag.
std::string textProbe(const TableImpl& t, const TagState& tag, std::string_view utf8Key, bool exact) {
  if (tag.keyType == ValueType::Number) return numberKey(text::parseDouble(utf8Key));
  return t.probeKey(tag, text::utf8ToCp1252(utf8Key), exact);
}

std::string numberProbe(const TableImpl& t, const TagState& tag, double key) {
  if (tag.keyType != ValueType::Number)
    t.fail(ErrorCode::Index, "Der Index " + tag.def.name + " hat keinen numerischen Schlüssel.");
  return numberKey(key);
}
}  // namespace

SeekResult Table::seek(std::string_view utf8Key, bool exact) {
  TableImpl& t = live(impl_);
  prepare(t);
  TagState& tag = selectedTagState(t);
  return seekProbe(t, tag, textProbe(t, tag, utf8Key, exact));
}

SeekResult Table::seek(double key) {
  TableImpl& t = live(impl_);
  prepare(t);
  TagState& tag = selectedTagState(t);
  return seekProbe(t, tag, numberProbe(t, tag, key));
}

namespace {
SeekResult seekNextProbe(TableImpl& t, TagState& tag, const std::string& probe) {
  const Start start = startOf(t, tag);
  if (start.recno <= 0 || !start.inTag || tag.compareKey(start.key, probe) != 0) return seekProbe(t, tag, probe);
  for (;;) {
    const Place place = placeOf(tag, start);
    const TagPos n = place.onEntry ? nextVisible(tag, place.it) : place.it;
    if (n == tag.end()) {
      t.setEof();
      return SeekResult::Eof;
    }
    if (t.loadEntry(tag, n)) return tag.compareProbe(tag.at(n), probe) == 0 ? SeekResult::Found : SeekResult::After;
  }
}
}  // namespace

SeekResult Table::seekNext(std::string_view utf8Key) {
  TableImpl& t = live(impl_);
  prepare(t);
  TagState& tag = selectedTagState(t);
  return seekNextProbe(t, tag, textProbe(t, tag, utf8Key, false));
}

SeekResult Table::seekNext(double key) {
  TableImpl& t = live(impl_);
  prepare(t);
  TagState& tag = selectedTagState(t);
  return seekNextProbe(t, tag, numberProbe(t, tag, key));
}

// --- records ----------------------------------------------------------------

namespace {

// Holds the table lock for one whole-table operation (pack, zap) unless the
// caller holds it already, and gives it back on every way out.
class WholeTableLock {
 public:
  WholeTableLock(Table& table, bool needed) : table_(table), on_(needed) {
    if (on_) table_.lockTable();
  }
  ~WholeTableLock() {
    if (!on_) return;
    try {
      table_.unlockAll();
    } catch (...) {
      // a failed unlock in unwinding must not hide the first error
    }
  }
  WholeTableLock(const WholeTableLock&) = delete;
  WholeTableLock& operator=(const WholeTableLock&) = delete;

 private:
  Table& table_;
  bool on_;
};

// Pack and zap renumber or remove records under every other open of the
// table: a record another program has loaded and then writes back would land
// on a different record. So they need the table to themselves, as dBASE's
// PACK and ZAP do: the shared open lock is turned into the exclusive one
// for the time (refused while anyone else has the table open) and back.
class SoleUser {
 public:
  SoleUser(TableImpl& t, const char* what) : t_(t), on_(t.access != Access::Exclusive) {
    if (on_ && !t_.tryLock(t_.fd, lockpos::Open, 1, true))
      t_.fail(ErrorCode::Exclusive, std::string("Die Tabelle kann nicht ") + what +
                                        " werden, solange ein anderes Programm sie geöffnet hat.");
  }
  ~SoleUser() {
    if (on_) t_.tryLock(t_.fd, lockpos::Open, 1, false);  // back to the shared open
  }
  SoleUser(const SoleUser&) = delete;
  SoleUser& operator=(const SoleUser&) = delete;

 private:
  TableImpl& t_;
  bool on_;
};

}  // namespace

void Table::appendBlank(bool deleted) {
  TableImpl& t = live(impl_);
  if (t.access == Access::ReadOnly) t.fail(ErrorCode::Write, "Die Tabelle ist nur zum Lesen geöffnet.");
  t.flushCurrent();
  t.checkJournals();
  const bool autoLock = !t.tableLocked && !t.appendRun;
  if (autoLock) t.lockWait(t.fd, lockpos::Append, 1, true, "Die Tabelle");
  struct Unlock {
    TableImpl& t;
    bool on;
    ~Unlock() {
      if (on) t.unlock(t.fd, lockpos::Append, 1);
    }
  } guard{t, autoLock};
  // Records other programs appended are keyed now; the new one is keyed
  // when it is written with its values (or, left blank, by the next look
  // at the table), not first as a blank record and then again.
  // A run of appends writes what it holds once that makes a run.
  if (t.appendRun && t.held.size() * static_cast<size_t>(t.recordLength) + t.heldTail.size() >= TableImpl::kAppendRunBytes)
    t.writeOutHeld();
  // In a run nobody else appends, and the run's own records are keyed
  // together later.
  if (!t.appendRun || t.journalFd < 0) t.addNewRecords();
  const long n = t.fileRecordCount() + 1;
  const size_t rl = static_cast<size_t>(t.recordLength);
  if (t.holding) {
    // Held behind the others appended meanwhile (n is the next of them).
    const size_t at = t.heldTail.size();
    t.heldTail.append(rl, ' ');
    if (deleted) t.heldTail[at] = '*';
    t.heldCount = n;
    t.appendedCount = n;
    t.show(n, std::string_view(t.heldTail).substr(at, rl));
    if (t.oem850) {
      t.diskRecord = t.record;
      t.diskRecno = n;
    }
    return;
  }
  // The blank record and the end mark behind it in one write; blanks and
  // the delete mark read the same in every code page.
  std::string blank(rl + 1, ' ');
  if (deleted) blank[0] = '*';
  blank.back() = static_cast<char>(hdr::EndOfFile);
  {
    if (!xbPwriteAll(t.fd, blank.data(), blank.size(), off_t(t.headerLength) + off_t(n - 1) * t.recordLength))
      t.fail(ErrorCode::Write, std::string("Der Datensatz konnte nicht geschrieben werden: ") + zv::sys::fehlertext(errno), n);
    blank.pop_back();
    t.writeHeaderCount(n);
  }
  t.appendedCount = n;
  // Other programs find an appended record by the count in the header (a
  // look at the table takes in every record beyond those it knows); the
  // record is announced in the state file when it is written with values.
  if (t.journalFd < 0) t.journalChange(n);
  // The new record is current as written, without reading it back.
  t.show(n, blank);
  if (t.oem850) {
    t.diskRecord = blank;
    t.diskRecno = n;
  }
}

void Table::flush() { live(impl_).flushCurrent(); }
bool Table::changed() const { return impl_->dirty; }

void Table::revert() {
  TableImpl& t = live(impl_);
  t.dirty = false;
  t.pendingMemo.clear();
  if (t.recno > 0) t.load(t.recno);
}

bool Table::deleted() const { return impl_->recno > 0 && impl_->record[0] == '*'; }

void Table::setDeleted(bool del) {
  TableImpl& t = live(impl_);
  if (t.recno <= 0) t.fail(ErrorCode::Record, "Es ist kein Datensatz gewählt.");
  t.record[0] = del ? '*' : ' ';
  t.dirty = true;
}

void Table::pack() {
  TableImpl& t = live(impl_);
  if (t.access == Access::ReadOnly) t.fail(ErrorCode::Write, "Die Tabelle ist nur zum Lesen geöffnet.");
  t.flushCurrent();
  t.checkJournals();
  const SoleUser sole(t, "gepackt");
  const WholeTableLock guard(*this, !t.tableLocked);
  const long count = t.fileRecordCount();
  std::string all;
  t.readRecords(1, count, all, true);
  std::vector<int> memoFields;
  for (size_t f = 0; f < t.fields.size(); ++f)
    if (isMemoType(t.fields[f].def.type)) memoFields.push_back(static_cast<int>(f));
  std::string kept;
  std::string memoFile = t.memoFd >= 0 ? t.emptyMemoFile() : std::string();
  const size_t rl = static_cast<size_t>(t.recordLength);
  for (long r = 0; r < count; ++r) {
    const char* rec = all.data() + static_cast<size_t>(r) * rl;
    if (rec[0] == '*') continue;
    kept.append(rec, rl);
    t.recno = r + 1;  // for the error text of a damaged memo
    char* to = kept.data() + kept.size() - rl;
    for (int f : memoFields) {
      const long block = t.appendMemo(memoFile, t.readMemo(rec, f));
      const std::string digits = block > 0 ? text::format("%10ld", block) : std::string(10, ' ');
      std::memcpy(to + t.fields[static_cast<size_t>(f)].offset, digits.data(), 10);
    }
  }
  t.recno = 0;
  t.replaceFiles(kept, t.memoFd >= 0 ? &memoFile : nullptr, {});
  t.setEof();
  if (!kept.empty()) t.load(1);
}

void Table::zap() {
  TableImpl& t = live(impl_);
  if (t.access == Access::ReadOnly) t.fail(ErrorCode::Write, "Die Tabelle ist nur zum Lesen geöffnet.");
  t.flushCurrent();
  t.checkJournals();
  const SoleUser sole(t, "geleert");
  const WholeTableLock guard(*this, !t.tableLocked);
  const std::string memoFile = t.memoFd >= 0 ? t.emptyMemoFile() : std::string();
  t.replaceFiles({}, t.memoFd >= 0 ? &memoFile : nullptr, {});
  t.setEof();
  t.atBof = true;
}

void Table::setReservedBytes(int offset, std::string_view bytes) {
  TableImpl& t = live(impl_);
  // 12-27 and 30-31 are free; 28 and 29 carry the index flag and the code page.
  const int endAt = offset + static_cast<int>(bytes.size());
  if (bytes.empty() || !((offset >= 12 && endAt <= 28) || (offset >= 30 && endAt <= hdr::Size)))
    t.fail(ErrorCode::Write, "Diese Bytes des Tabellenkopfs sind nicht frei.");
  if (t.access == Access::ReadOnly) t.fail(ErrorCode::Write, "Die Tabelle ist nur zum Lesen geöffnet.");
  t.flushCurrent();
  t.checkJournals();
  const SoleUser sole(t, "geändert");
  const WholeTableLock guard(*this, !t.tableLocked);
  const long count = t.fileRecordCount();
  std::string all;
  t.readRecords(1, count, all, true);
  const long at = t.recno;
  t.replaceFiles(all, nullptr, {offset, std::string(bytes)});
  t.setEof();
  if (at > 0) t.load(at);
}

Table::Date Table::lastUpdate() {
  TableImpl& t = live(impl_);
  unsigned char b[3];
  if (!xbPreadAll(t.fd, b, 3, hdr::UpdateYear)) t.fail(ErrorCode::Read, "Der Tabellenkopf ist nicht lesbar.");
  return Date{1900 + b[0], b[1], b[2]};
}

// --- locks ------------------------------------------------------------------

void Table::setLockTimeout(int ms) { impl_->lockTimeoutMs = std::max(0, ms); }

void Table::lockRecord(long n) {
  TableImpl& t = live(impl_);
  if (t.tableLocked || t.lockedRecords.count(n)) return;
  t.lockWait(t.fd, lockpos::FirstRecord + n, 1, true, "Der Datensatz", n);
  t.lockedRecords.insert(n);
}

void Table::unlockRecord(long n) {
  TableImpl& t = live(impl_);
  if (n == t.recno) t.flushCurrent();
  if (!t.lockedRecords.erase(n) || t.tableLocked) return;
  t.unlock(t.fd, lockpos::FirstRecord + n, 1);
}

void Table::lockTable() {
  TableImpl& t = live(impl_);
  if (t.tableLocked) return;
  // A run of appends goes on as writes held under the table lock.
  if (t.appendRun) {
    t.flushCurrent();
    t.writeOutHeld();
    t.appendRun = t.holding = false;
  }
  // Before the lock: a journal of these tables needs them whole, and this
  // open's lock would keep its own program from finishing it.
  t.checkJournals();
  t.lockWait(t.fd, lockpos::Append, lockpos::RecordSpan, true, "Die Tabelle");
  t.tableLocked = true;
}

bool Table::holdWrites() {
  TableImpl& t = live(impl_);
  if (!t.tableLocked || t.access == Access::ReadOnly) return false;
  if (t.holding) return true;
  t.flushCurrent();
  t.heldBase = t.fileRecordCount();
  t.holding = true;
  return true;
}

void Table::beginAppends() {
  TableImpl& t = live(impl_);
  if (t.access == Access::ReadOnly) t.fail(ErrorCode::Write, "Die Tabelle ist nur zum Lesen geöffnet.");
  if (t.tableLocked || t.holding) return;
  t.flushCurrent();
  t.checkJournals();
  t.lockWait(t.fd, lockpos::Append, 1, true, "Die Tabelle");
  // What others appended before the run is taken in; from here on nobody
  // else appends.
  try {
    t.addNewRecords();
    t.heldBase = t.fileRecordCount();
  } catch (...) {
    t.unlock(t.fd, lockpos::Append, 1);
    throw;
  }
  t.appendRun = true;
  t.holding = true;
}

void Table::endAppends() {
  TableImpl& t = live(impl_);
  if (!t.appendRun) return;
  struct Unlock {
    TableImpl& t;
    ~Unlock() {
      t.holding = t.appendRun = false;
      t.dropHeld(t.heldBase);
      t.unlock(t.fd, lockpos::Append, 1);
    }
  } unlock{t};
  t.flushCurrent();
  t.writeOutHeld();
  t.addNewRecords();  // the run's records into the tags
}

void Table::writeHeld() {
  TableImpl& t = live(impl_);
  if (!t.holding) return;
  t.flushCurrent();
  t.endHolding();
}

void Table::unlockAll() {
  TableImpl& t = live(impl_);
  // The locks go even when a held write fails (its error is thrown on).
  struct Unlock {
    TableImpl& t;
    ~Unlock() {
      t.holding = t.appendRun = false;
      t.unlock(t.fd, lockpos::Append, lockpos::RecordSpan);
      t.lockedRecords.clear();
      t.tableLocked = false;
    }
  } unlock{t};
  t.flushCurrent();
  // What others are told of is in the file first.
  t.writeOutHeld();
  t.publishChanges();
}

bool Table::recordLocked(long n) const { return impl_->tableLocked || impl_->lockedRecords.count(n) > 0; }

// --- replacing tables --------------------------------------------------------

namespace {

// Copies a file whole and to the disk; false with errno on failure.
bool copyDurably(const std::string& from, const std::string& to, mode_t mode) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out < 0) {
    const int e = errno;
    ::close(in);
    errno = e;
    return false;
  }
  ::fchmod(out, mode & 07777);
  bool ok = true;
  char buf[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t r = ::pread(in, buf, sizeof buf, at);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      ok = false;
      break;
    }
    if (r == 0) break;
    if (!xbPwriteAll(out, buf, static_cast<size_t>(r), at)) {
      ok = false;
      break;
    }
    at += r;
  }
  const int e = errno;
  ok = ok && ::fsync(out) == 0;
  ::close(in);
  ::close(out);
  errno = ok ? 0 : e;
  return ok;
}

}  // namespace

void replaceTables(const std::vector<TableSwap>& swaps, const std::vector<std::string>& dropExtensions) {
  if (swaps.empty()) return;
  std::string dir;
  SwitchList list;
  std::vector<std::pair<std::string, std::string>> copies;  // source file → staged path
  auto fail = [](const std::string& text, const std::string& table) { throw Error(ErrorCode::Write, text, table); };
  for (const TableSwap& sw : swaps) {
    std::string fromDir, fromName, toDir, toName;
    splitPath(sw.from, fromDir, fromName);
    splitPath(sw.to, toDir, toName);
    if (dir.empty()) dir = toDir;
    if (toDir != dir) fail("Die Tabellen liegen nicht in einem Ordner.", sw.to);
    const std::string fromDbf = findNoCase(fromDir, fromName + ".DBF");
    if (fromDbf.empty()) throw Error(ErrorCode::Open, "Die neue Tabelle ist nicht vorhanden.", sw.from + ".DBF");
    const std::string toDbf = findNoCase(dir, toName + ".DBF");
    const std::string target = toDbf.empty() ? toName + ".DBF" : toDbf.substr(dir.size() + 1);
    const std::string stem = target.substr(0, target.size() - 4);
    const std::string fromDbt = memoFileOf(fromDbf);
    if (!fromDbt.empty()) {
      const std::string toDbt = findNoCase(dir, toName + ".DBT");
      const std::string memoTarget = toDbt.empty() ? companion(dir + "/" + target, ".DBT").substr(dir.size() + 1)
                                                   : toDbt.substr(dir.size() + 1);
      copies.emplace_back(fromDbt, "." + memoTarget + kStagedSuffix);
      list.moves.emplace_back("." + memoTarget + kStagedSuffix, memoTarget);
    }
    copies.emplace_back(fromDbf, "." + target + kStagedSuffix);
    list.moves.emplace_back("." + target + kStagedSuffix, target);
    for (const std::string& ext : dropExtensions) {
      const std::string d = findNoCase(dir, stem + ext);
      if (!d.empty()) list.drops.push_back(d.substr(dir.size() + 1));
    }
  }
  const FolderLock lock(dir);
  recoverSwitchLocked(dir, {});
  struct Cleanup {
    const std::string& dir;
    const std::vector<std::pair<std::string, std::string>>& copies;
    bool armed = true;
    ~Cleanup() {
      if (!armed) return;
      for (const auto& c : copies) ::unlink((dir + "/" + c.second).c_str());
      ::unlink((dir + "/" + kSwitchList + kNewSuffix).c_str());
    }
  } cleanup{dir, copies};
  for (size_t i = 0; i < copies.size(); ++i) {
    const auto& [from, staged] = copies[i];
    // The target's mode (a shared database folder's), else the new file's.
    struct stat st {};
    const std::string target = dir + "/" + list.moves[i].second;
    const mode_t mode = ::stat(target.c_str(), &st) == 0 || ::stat(from.c_str(), &st) == 0 ? st.st_mode : 0644;
    if (!copyDurably(from, dir + "/" + staged, mode))
      fail(std::string("Die neue Tabelle kann nicht kopiert werden: ") + zv::sys::fehlertext(errno), from);
  }
  // The list: from here on the new tables stand.
  const std::string tmp = dir + "/" + kSwitchList + kNewSuffix;
  const int fd = createBeside(tmp, 0644);
  if (fd < 0 || !writeWhole(fd, switchText(list))) {
    if (fd >= 0) ::close(fd);
    fail(std::string("Die Liste des Tabellenwechsels kann nicht geschrieben werden: ") + zv::sys::fehlertext(errno), dir);
  }
  ::close(fd);
  if (::rename(tmp.c_str(), (dir + "/" + kSwitchList).c_str()) != 0)
    fail(std::string("Die Liste des Tabellenwechsels kann nicht geschrieben werden: ") + zv::sys::fehlertext(errno), dir);
  cleanup.armed = false;
  syncFolder(dir);
  carryOutSwitch(dir, list);
}

}  // namespace zv::xbase
