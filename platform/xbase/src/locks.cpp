// fcntl locks and the index state file.
//
// The locks are open-file-description locks (F_OFD_SETLK): they belong to
// the open table, not to the process, so closing another descriptor of the
// same file does not drop them, and the kernel removes them when the
// process ends, however it ends.
//
// The state file "NAME.ZVX" (little endian):
//   0  "ZVXJ"           magic
//   4  u32 version      1
//   8  u64 generation   counts every change of the table
//  16  u64 tag list     signature of the tag list the index was last built with
//  24  u32 capacity     journal slots
//  28  u32 reserved
//  32  slots            u64 generation, u32 record (0 = everything), u32 reserved
// Generation g is kept in slot g % capacity. A process that finds the
// generation moved on re-keys the records named in the slots since its own
// generation, or builds its tags anew when the slots were overwritten.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/xbase/src/journal_impl.h"
#include "platform/xbase/src/table_impl.h"
#include "platform/system/fehlertext.h"

namespace zv::xbase {

bool xbPreadAll(int fd, void* buf, size_t len, off_t at);
bool xbPwriteAll(int fd, const void* buf, size_t len, off_t at);

namespace {
constexpr uint32_t kCapacity = 1024;
constexpr off_t kGeneration = 8;
constexpr off_t kSignature = 16;
constexpr off_t kSlots = 32;
constexpr size_t kSlotSize = 16;
// The record number of a look (announceLook): beyond every table, so that
// re-keying passes over it.
constexpr uint32_t kLookRecord = 0xFFFFFFFFu;

uint64_t get64(const unsigned char* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return v;
}
void put64(unsigned char* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
}  // namespace

bool TableImpl::tryLock(int onFd, off_t start, off_t len, bool write) const {
  struct flock fl {};
  fl.l_type = write ? F_WRLCK : F_RDLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = len;
  fl.l_pid = 0;
  for (;;) {
    if (::fcntl(onFd, F_OFD_SETLK, &fl) == 0) return true;
    if (errno == EINTR) continue;
    return false;
  }
}

void TableImpl::lockWait(int onFd, off_t start, off_t len, bool write, const char* what, long rec) {
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + std::chrono::milliseconds(lockTimeoutMs);
  int pause = 1;
  while (!tryLock(onFd, start, len, write)) {
    if (errno != EAGAIN && errno != EACCES)
      fail(ErrorCode::Lock, std::string("Sperre nicht möglich: ") + zv::sys::fehlertext(errno), rec);
    if (clock::now() >= deadline)
      fail(ErrorCode::Lock, std::string(what) + " ist von einem anderen Programm gesperrt.", rec);
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    pause = std::min(pause * 2, 20);
  }
}

void TableImpl::unlock(int onFd, off_t start, off_t len) const {
  struct flock fl {};
  fl.l_type = F_UNLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = len;
  fl.l_pid = 0;
  ::fcntl(onFd, F_OFD_SETLK, &fl);
}

void TableImpl::openJournal(bool create) {
  const bool writable = access != Access::ReadOnly;
  int flags = writable ? O_RDWR : O_RDONLY;
  journalFd = ::open(zvxPath.c_str(), flags | O_CLOEXEC);
  if (journalFd < 0 && writable && errno == EACCES) {
    // Another user's state file that we may not write: still read it, so
    // that the changes of others show here.
    journalFd = ::open(zvxPath.c_str(), O_RDONLY | O_CLOEXEC);
  } else if (journalFd < 0 && writable && (create || errno == ENOENT)) {
    journalFd = ::open(zvxPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (journalFd >= 0) {
      // Fill it under the lock unless another process did so meanwhile.
      lockWait(journalFd, lockpos::Journal, 1, true, "Die Indexdatei");
      struct stat st {};
      if (::fstat(journalFd, &st) == 0 && st.st_size < kSlots) {
        std::string blank(kSlots + kCapacity * kSlotSize, '\0');
        auto* p = reinterpret_cast<unsigned char*>(blank.data());
        std::memcpy(p, "ZVXJ", 4);
        p[4] = 1;
        put64(p + kGeneration, 1);
        p[24] = static_cast<unsigned char>(kCapacity & 0xFF);
        p[25] = static_cast<unsigned char>(kCapacity >> 8);
        xbPwriteAll(journalFd, blank.data(), blank.size(), 0);
      }
      unlock(journalFd, lockpos::Journal, 1);
    }
  }
  journalWritable = journalFd >= 0 && writable && (::fcntl(journalFd, F_GETFL) & O_ACCMODE) == O_RDWR;
  if (journalFd >= 0) {
    unsigned char head[8];
    if (!xbPreadAll(journalFd, head, 8, 0) || std::memcmp(head, "ZVXJ", 4) != 0) {
      // Not ours or damaged: do without it (changes then show by the file's
      // size and time of change).
      ::close(journalFd);
      journalFd = -1;
    }
  }
  if (journalFd >= 0) journalHead.map(journalFd, kSlots);
  knownGeneration = journalGeneration();
}

uint64_t TableImpl::journalGeneration() const {
  if (journalFd < 0) return 0;
  if (journalHead.mapped()) return journalHead.le64(kGeneration);
  unsigned char b[8];
  if (!xbPreadAll(journalFd, b, 8, kGeneration)) return 0;
  return get64(b);
}

uint64_t TableImpl::storedTagSignature() const {
  if (journalFd < 0) return 0;
  unsigned char b[8];
  if (!xbPreadAll(journalFd, b, 8, kSignature)) return 0;
  return get64(b);
}

void TableImpl::storeTagSignature(uint64_t sig) {
  if (journalFd < 0 || !journalWritable) return;
  unsigned char b[8];
  put64(b, sig);
  xbPwriteAll(journalFd, b, 8, kSignature);
}

void TableImpl::journalChange(long changedRecord) {
  if (journalFd >= 0 && !journalWritable) {
    sync();  // our own change cannot be announced; at least take in the others'
    return;
  }
  if (journalFd < 0) {
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
      knownMtime = st.st_mtim;
      knownSize = st.st_size;
    }
    return;
  }
  // While this table is held whole no other program writes it, nor its
  // state file: the records it changes are announced together when it gives
  // the lock back (a save of hundreds of records takes the state file's
  // lock once instead of once per record).
  if (tableLocked && changedRecord > 0) {
    pendingChanges.push_back(static_cast<uint32_t>(changedRecord));
    if (pendingChanges.size() >= kCapacity / 2) {
      writeOutHeld();  // others read what they are told of
      publishChanges();
    }
    return;
  }
  publishChanges();
  announce({static_cast<uint32_t>(changedRecord)});
}

void TableImpl::publishChanges() {
  if (pendingChanges.empty() || journalFd < 0 || !journalWritable) {
    pendingChanges.clear();
    return;
  }
  std::vector<uint32_t> records;
  records.swap(pendingChanges);
  announce(records);
}

void TableImpl::announce(const std::vector<uint32_t>& records) {
  if (records.empty()) return;
  lockWait(journalFd, lockpos::Journal, 1, true, "Die Indexdatei");
  // The generation as the state file holds it now: the mapped first page
  // shows every write at once, without a read.
  const uint64_t gen = journalGeneration();
  // More records than slots: "everything changed".
  const std::vector<uint32_t> zero{0};
  const std::vector<uint32_t>& recs = records.size() > kCapacity - 1 ? zero : records;
  // The slots first, in runs of neighbouring slots, then the generation
  // that makes them count.
  uint64_t g = gen;
  std::string run;
  off_t runAt = 0;
  for (size_t i = 0; i < recs.size(); ++i) {
    ++g;
    const off_t at = kSlots + off_t(g % kCapacity) * off_t(kSlotSize);
    if (run.empty()) runAt = at;
    unsigned char slot[kSlotSize] = {};
    put64(slot, g);
    std::memcpy(slot + 8, &recs[i], 4);
    run.append(reinterpret_cast<const char*>(slot), kSlotSize);
    if (i + 1 == recs.size() || (g + 1) % kCapacity == 0) {
      xbPwriteAll(journalFd, run.data(), run.size(), runAt);
      run.clear();
    }
  }
  unsigned char b[8];
  put64(b, g);
  xbPwriteAll(journalFd, b, 8, kGeneration);
  unlock(journalFd, lockpos::Journal, 1);
  if (gen != knownGeneration) {
    // Others changed the table between our last look and this change:
    // take theirs in first, then skip our own.
    sync();
  }
  if (knownGeneration == gen) {
    knownGeneration = g;
    // Our own change: nothing new to look for.
    if (scannedGeneration == gen) scannedGeneration = g;
  }
}

void TableImpl::announceLook() {
  if (journalFd < 0 || !journalWritable) return;
  announce({kLookRecord});
}

void TableImpl::checkJournals() {
  if (!open || inJournalWork()) return;
  if (journalFd >= 0) {
    const uint64_t gen = journalGeneration();
    if (gen == scannedGeneration) return;
    scannedGeneration = gen;
  } else {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return;
    if (st.st_size == scannedSize && st.st_mtim.tv_sec == scannedMtime.tv_sec &&
        st.st_mtim.tv_nsec == scannedMtime.tv_nsec)
      return;
    scannedSize = st.st_size;
    scannedMtime = st.st_mtim;
  }
  const std::string dir = dbfPath.substr(0, std::max<size_t>(dbfPath.rfind('/'), 1));
  const FileId id{fileDev, fileIno};
  finishJournals(dir, &id, journalWaitMs(lockTimeoutMs));
}

void TableImpl::sync() {
  if (!open) return;
  checkJournals();
  if (journalFd >= 0) {
    const uint64_t gen = journalGeneration();
    if (gen != knownGeneration) {
      bool full = gen < knownGeneration || gen - knownGeneration > kCapacity - 1;
      std::vector<long> changed;
      for (uint64_t g = knownGeneration + 1; !full && g <= gen; ++g) {
        unsigned char slot[kSlotSize];
        if (!xbPreadAll(journalFd, slot, kSlotSize, kSlots + off_t(g % kCapacity) * off_t(kSlotSize)) ||
            get64(slot) != g) {
          full = true;
          break;
        }
        uint32_t r;
        std::memcpy(&r, slot + 8, 4);
        if (r == 0) full = true;
        else changed.push_back(static_cast<long>(r));
      }
      knownGeneration = gen;
      if (full) {
        rebuildAll();
      } else {
        addNewRecords();
        for (long r : changed)
          if (r <= indexedCount) updateRecord(r);
      }
    } else {
      addNewRecords();
    }
    return;
  }
  // Without a state file: watch the file itself.
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  if (st.st_size != knownSize || st.st_mtim.tv_sec != knownMtime.tv_sec ||
      st.st_mtim.tv_nsec != knownMtime.tv_nsec) {
    knownSize = st.st_size;
    knownMtime = st.st_mtim;
    rebuildAll();
  }
}

}  // namespace zv::xbase
