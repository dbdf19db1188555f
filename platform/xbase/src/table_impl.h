// Internals of a table shared by the engine's translation units.
#pragma once

#include <sys/types.h>

#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/xbase/error.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/schema.h"
#include "platform/xbase/table.h"

namespace zv::xbase {

// Byte offsets of the dBASE table header and of a field descriptor.
namespace hdr {
inline constexpr int Version = 0;
inline constexpr int UpdateYear = 1;  // year - 1900, then month, day
inline constexpr int RecordCount = 4;  // uint32
inline constexpr int HeaderLength = 8;  // uint16
inline constexpr int RecordLength = 10;  // uint16
inline constexpr int LanguageDriver = 29;
inline constexpr int Size = 32;
inline constexpr int FieldName = 0;  // 11 bytes, NUL padded
inline constexpr int FieldType = 11;
inline constexpr int FieldLength = 16;
inline constexpr int FieldDecimals = 17;
inline constexpr int FieldSize = 32;
inline constexpr unsigned char Terminator = 0x0D;
inline constexpr unsigned char EndOfFile = 0x1A;
}  // namespace hdr

// fcntl lock offsets, far beyond any data so that they never overlap a
// region another dBASE program might lock for its own purposes.
namespace lockpos {
inline constexpr off_t Base = off_t(1) << 40;
inline constexpr off_t Open = Base;        // read lock: shared open; write lock: exclusive
inline constexpr off_t Append = Base + 1;  // serialises appends and header updates
inline constexpr off_t FirstRecord = Base + 2;  // record n at FirstRecord + n
inline constexpr off_t RecordSpan = off_t(1) << 33;
inline constexpr off_t Memo = Base;  // on the memo file: its free-block pointer
inline constexpr off_t Journal = Base;  // on the state file
}  // namespace lockpos

struct FieldInfo {
  FieldDef def;
  int offset = 0;  // from the start of the record (byte 0 is the delete flag)
};

// A key expression of the simple kinds, as byte pieces of the record, so
// that building a tag copies bytes instead of interpreting the expression
// per record.
struct KeyPiece {
  enum class Kind {
    Copy,   // field bytes as stored
    Upper,  // field bytes in upper case
    Str,    // STR(numeric field, width, decimals)
    Const,  // a text
  };
  Kind kind = Kind::Copy;
  int offset = 0, length = 0;        // field bytes (Const: length of `bytes`)
  int width = 0, decimals = 0;       // Str
  int fieldDecimals = 0;             // Str: the field's own decimals
  std::string bytes;                 // Const
};

struct KeyPlan {
  std::vector<KeyPiece> pieces;  // a text key: the pieces one after another
  int length = 0;
  bool number = false;  // a numeric key: the numeric field at numOffset
  int numOffset = 0, numLength = 0;
};

// The key bytes of a tag: one flat block, not filled in advance. Large
// ones are mapped with huge pages where the system offers them: a tag of
// 50,000 records holds megabytes, and faulting them in 4 KB at a time
// costs more than building the keys.
class KeyStore {
 public:
  KeyStore() = default;
  ~KeyStore();
  KeyStore(const KeyStore&) = delete;
  KeyStore& operator=(const KeyStore&) = delete;
  void resize(size_t bytes);  // keeps the bytes there are
  void clear() { resize(0); }
  void swap(KeyStore& o) noexcept {
    std::swap(data_, o.data_);
    std::swap(size_, o.size_);
    std::swap(capacity_, o.capacity_);
    std::swap(mapped_, o.mapped_);
  }
  char* data() { return data_; }
  const char* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  char* data_ = nullptr;
  size_t size_ = 0, capacity_ = 0;
  bool mapped_ = false;
};

// A position in a tag: block and place in it.
struct TagPos {
  size_t block = 0, at = 0;
  bool operator==(const TagPos&) const = default;
};

// An index tag. Every record's key is kept in one flat array (keyLength
// bytes per record, whether or not the record is in the tag); the tag's
// order is a list of record numbers sorted by key (equal keys by record
// number), held in blocks of a few hundred, so that a change moves a few
// hundred numbers, not the whole list.
struct TagState {
  TagDef def;
  std::unique_ptr<Expression> key;
  std::unique_ptr<Expression> filter;
  ValueType keyType = ValueType::Text;
  int keyLength = 0;
  bool planned = false;  // `plan` holds the key expression
  KeyPlan plan;

  // The keys live in the table's key store, in a region of this tag's own
  // starting at `offset`, `stride` (the key length) bytes per record.
  KeyStore* store = nullptr;
  size_t stride = 0, offset = 0;
  std::vector<unsigned char> member;   // per record: 1 when in the tag
  std::vector<std::vector<uint32_t>> blocks;
  size_t size = 0;

  char* keyPtr(uint32_t rec) const { return store->data() + size_t(rec - 1) * stride + offset; }
  std::string_view keyOf(uint32_t rec) const { return std::string_view(keyPtr(rec), size_t(keyLength)); }
  bool empty() const { return size == 0; }
  TagPos begin() const { return TagPos{}; }
  TagPos end() const { return TagPos{blocks.size(), 0}; }
  uint32_t at(const TagPos& p) const { return blocks[p.block][p.at]; }
  std::string_view keyAt(const TagPos& p) const { return keyOf(at(p)); }
  void next(TagPos& p) const {
    if (++p.at >= blocks[p.block].size()) p = TagPos{p.block + 1, 0};
  }
  bool prev(TagPos& p) const {  // false at the first entry
    if (p.at > 0) {
      --p.at;
      return true;
    }
    if (p.block == 0) return false;
    --p.block;
    p.at = blocks[p.block].size() - 1;
    return true;
  }
  // Order of record `a`'s entry against record `b`'s.
  bool less(uint32_t a, uint32_t b) const;
  // A key (of the entry of `rec`) against a probe of up to keyLength bytes,
  // compared as far as the probe reaches, in the tag's direction (<0, 0, >0).
  int compareProbe(uint32_t rec, std::string_view probe) const { return compareKey(keyOf(rec), probe); }
  int compareKey(std::string_view key, std::string_view probe) const;
  TagPos lowerBoundProbe(std::string_view probe) const;  // first entry not before the probe
  TagPos lowerBound(std::string_view key, uint32_t rec) const;  // first entry not before (key, rec)
  TagPos find(uint32_t rec) const;  // the record's entry; end() when not in the tag
  void insert(uint32_t rec);        // with the key in `keys`
  void erase(uint32_t rec);         // with the key in `keys`
};

// A read-only view of a file's first page: the words read before every
// navigation and seek (the record count, the change counter) then cost no
// system call. Writes through pwrite show in it at once (one page cache).
class HeadView {
 public:
  HeadView() = default;
  ~HeadView() { unmap(); }
  HeadView(const HeadView&) = delete;
  HeadView& operator=(const HeadView&) = delete;
  // Maps the page when the file holds at least `need` bytes; else none.
  void map(int fd, size_t need, off_t knownSize = -1);
  void unmap();
  bool mapped() const { return page_ != nullptr; }
  uint32_t le32(size_t at) const;  // `at` 4-aligned
  uint64_t le64(size_t at) const;  // `at` 8-aligned

 private:
  const unsigned char* page_ = nullptr;
  size_t length_ = 0;
};

struct TableImpl {
  Table* self = nullptr;
  std::string path, alias, dbfPath, dbtPath, zvxPath;
  Access access = Access::Shared;
  int fd = -1, memoFd = -1, journalFd = -1;
  HeadView dbfHead, journalHead;
  bool journalWritable = false;
  bool open = false;
  // The table file's identity, to tell another open of the same file.
  dev_t fileDev = 0;
  ino_t fileIno = 0;

  // header
  unsigned char version = 0;
  int headerLength = 0, recordLength = 0;
  std::vector<FieldInfo> fields;
  // The fields by their stored names: record sets look their columns up by
  // name for every record they read or write.
  std::unordered_map<std::string_view, int> fieldByName;
  std::vector<FieldDef> defs;
  bool dbase4Memo = false;
  int memoBlockSize = 512;
  // Texts are Windows-1252 in memory (record buffer, keys, expressions).
  // A table stored in OEM 850 (named by the code-page byte of its header)
  // has its records translated on the way in and out; `diskRecord` keeps
  // the current record as stored, so that fields nobody changed are
  // written back byte for byte (850 holds characters 1252 lacks).
  bool oem850 = false;
  std::string diskRecord;
  long diskRecno = 0;

  // current record
  long recno = 0;  // 0: none (eof, bof, or a slave without match)
  bool atEof = true, atBof = true;
  std::string record;  // record buffer, recordLength bytes
  bool dirty = false;
  std::map<int, std::string> pendingMemo;  // field -> new memo bytes
  const char* evalRecord = nullptr;  // the record expressions read (normally record.data())

  // index
  std::vector<TagDef> tagDefs;
  std::vector<std::unique_ptr<TagState>> tags;
  KeyStore tagKeys;       // the keys of every tag, a region per tag
  size_t keyStride = 0;   // key bytes of a record over all tags
  long keyCapacity = 0;   // records the regions have room for
  int selected = -1;
  long indexedCount = 0;  // records known to the tags
  uint64_t knownGeneration = 0;
  struct timespec knownMtime {};
  off_t knownSize = -1;

  // locks
  int lockTimeoutMs = 10000;
  std::set<long> lockedRecords;
  bool tableLocked = false;

  // --- file level (dbf_file.cpp)
  [[noreturn]] void fail(ErrorCode code, const std::string& text, long rec = 0,
                         const std::string& field = {}) const;
  off_t readHeader();  // the file's size as it was taken after the header
  long fileRecordCount() const;  // from the header on disk
  long appendedCount = 0;  // the count of the header after this table's last append
  void readRecord(long n, char* into) const;  // in memory's code page
  // Records [first, first+count): in memory's code page, or `raw` as stored.
  void readRecords(long first, long count, std::string& into, bool raw = false) const;
  void readRecords(long first, long count, char* into, bool raw = false) const;
  void checkCodePage(unsigned char id);  // byte 29: known, or refused
  void writeRecord(long n, const char* from);
  void writeHeaderCount(long count);
  void stampDate();  // the date of the last update, once a day per table
  int stampedDay = -1;
  // Writes held back while this table is locked whole (Table::holdWrites):
  // the records as they are to be stored, by number, and the count the
  // header is to get (0 while nothing was appended). Reads see them; the
  // file gets them in runs of neighbouring records when they are written
  // out. Nobody else writes the file meanwhile, so records read from it
  // are read ahead in blocks.
  bool holding = false;
  std::map<long, std::string> held;  // changed records the file holds already
  // The records appended meanwhile (heldBase + 1 up to heldCount), one
  // after another as the file is to get them, so that they go to it in one
  // write with no copy a record.
  std::string heldTail;
  char* tailRecord(long n) {
    const size_t rl = static_cast<size_t>(recordLength);
    if (n <= heldBase || static_cast<size_t>(n - heldBase) * rl > heldTail.size()) return nullptr;
    return heldTail.data() + static_cast<size_t>(n - heldBase - 1) * rl;
  }
  const char* tailRecord(long n) const { return const_cast<TableImpl*>(this)->tailRecord(n); }
  long heldCount = 0;
  long heldBase = 0;  // the records the file held when holding began
  // A run of appends (Table::beginAppends): only the append lock is held,
  // so only the records beyond heldBase are held back; records up to it are
  // read and written in the file as at any other time.
  bool appendRun = false;
  bool heldHere(long n) const { return holding && !(appendRun && n <= heldBase); }
  // Writes the held records out once they make up a run of this size.
  static constexpr size_t kAppendRunBytes = 256 * 1024;
  mutable long aheadFirst = 0;
  mutable std::string ahead;
  void writeOutHeld();  // writes the held records and count; holding goes on
  void endHolding();    // writes them and stops holding
  // The file was written anew from records that include the held ones.
  void dropHeld(long count);
  std::string readMemo(const char* rec, int field) const;  // as stored
  // A memo text in memory's code page (binary memos as stored).
  std::string memoText(const char* rec, int field) const;
  std::string memoToUtf8(std::string_view stored) const;
  std::string memoFromUtf8(std::string_view utf8) const;
  std::string memoBytesAt(long block) const;
  long writeMemo(const std::string& bytes);
  // The blocks of one memo text as stored (length header or end marks,
  // padded to whole blocks).
  std::string memoImage(const std::string& bytes) const;
  // A memo file without memos, with the header of this one.
  std::string emptyMemoFile() const;
  // Appends a memo to a memo file image; its block number (0: empty text).
  long appendMemo(std::string& file, const std::string& bytes) const;
  long fieldMemoBlock(const char* rec, int field) const;

  // Writes the table anew with `records` (raw, whole records) and, when
  // given, the memo file `memoFile`, beside the old files, and renames them
  // into place (crash-safe; see table.cpp). The header stays as it was but
  // for the count, the date and `patch`. Then rebuilds the tags.
  struct HeaderPatch {
    int offset = 0;
    std::string bytes;
  };
  void replaceFiles(const std::string& records, const std::string* memoFile, const HeaderPatch& patch);

  // --- locks and the state file (locks.cpp)
  bool tryLock(int onFd, off_t start, off_t len, bool write) const;
  void lockWait(int onFd, off_t start, off_t len, bool write, const char* what, long rec = 0);
  void unlock(int onFd, off_t start, off_t len) const;
  void openJournal(bool create);
  uint64_t journalGeneration() const;
  // Records a change (a record number, or 0 for "everything changed") and
  // applies the changes of others that came before it.
  void journalChange(long changedRecord);
  // The changes held back while the table is locked whole, announced now.
  void publishChanges();
  void announce(const std::vector<uint32_t>& records);
  std::vector<uint32_t> pendingChanges;
  // Takes in what other processes changed since the last call.
  void sync();
  uint64_t storedTagSignature() const;
  void storeTagSignature(uint64_t sig);
  // A change with a journal (journal.h) tells every open of its tables to
  // look for it: a "look" in the state file, no record changed.
  void announceLook();
  // Finishes the journals of the table's folder when the table changed
  // since the last look (or was never looked at): before every read, write
  // and whole-table lock.
  void checkJournals();
  uint64_t scannedGeneration = 0;
  struct timespec scannedMtime {};
  off_t scannedSize = -1;

  // --- index (index.cpp)
  // Sets up the tags of `defs` and, with `build`, builds them from the records.
  void buildTags(const std::vector<TagDef>& defs, bool build = true);
  // The tags kept between opens in "NAME.ZVI" (tables of some size only):
  // the keys and the order of every tag with a hash of the table's field
  // list and records they were taken from. An open uses them only when the
  // records hash alike now (whoever wrote the table meanwhile, however);
  // records appended since are keyed on top. loadTagCache: false when the
  // file is missing, damaged, of another tag list or of other records.
  // storeTagCache (at close): checks every record against its keys first
  // (re-keying what changed unannounced) and writes the file anew beside
  // the old one, renamed into place; nothing when it is current. Failures
  // are passed over: the next open builds its tags.
  bool loadTagCache();
  void storeTagCache() noexcept;
  std::string cachePath;
  bool tagCacheCurrent = false;  // the file holds the tags as they are here
  static constexpr long kTagCacheMinRecords = 1000;
  void rebuildAll();
  void rebuildOnce();
  // Room for the keys of `records` records; `keep` keeps the keys of the
  // records indexed so far.
  void reserveKeys(long records, bool keep);
  void updateRecord(long n);  // re-keys record n in every tag, as the file holds it
  void rekey(long n, const char* rec);  // re-keys record n in every tag from `rec`
  // Records beyond indexedCount; `own`, when given, holds record `ownRecord`
  // as this table has just written it (it is not read back).
  void addNewRecords(long ownRecord = 0, const char* own = nullptr);
  std::string keyOf(TagState& tag, const char* rec, bool* inTag);
  void keyInto(TagState& tag, const char* rec, char* out, bool* inTag);
  std::string probeKey(const TagState& tag, std::string_view bytes, bool pad) const;

  // --- current record helpers (table.cpp)
  void flushCurrent();
  void load(long n);
  void setEof();
  void setBof();
  void blankRecord();  // no record: blank buffer
  // Makes the record of a tag entry current. Another program writes a
  // record first and announces the change in the state file after, so a
  // record read in between may carry a key its entry does not show yet.
  // Such a record is re-keyed from what was read (the announcement, when it
  // comes, finds it in place) and false is returned: the caller positions
  // again. After kMaxRepositions of these in one navigation the record is
  // taken as it is, so that a record changing all the time cannot hold a
  // reader up.
  bool loadEntry(TagState& tag, const TagPos& pos);
  // The current record against its entry in `tag`: true when it fits; else
  // re-keyed as above.
  bool fitsEntry(TagState& tag, uint32_t rec);
  bool fitsEntry(TagState& tag, uint32_t rec, const char* bytes);  // record `rec` as `bytes` holds it
  // Makes record n current from its bytes read already (in memory's code
  // page), for reading only.
  void show(long n, std::string_view bytes);
  static constexpr int kMaxRepositions = 64;
  int repositions = 0;  // in the navigation under way
  std::string keyScratch;
};

// Bytes as "x" and two hexadecimal digits each (never empty, so a word of
// the engine's small text files always stands), and back (nothing for a
// text that is not one).
std::string hexWord(std::string_view bytes);
std::optional<std::string> fromHexWord(std::string_view word);

// A signature of a tag list (names, expressions, filters, flags).
uint64_t tagSignature(const std::vector<TagDef>& tags);

// Encodes a number so that its bytes sort like the numbers.
std::string numberKey(double value);
void numberKeyInto(double value, char* out);

// STR(value, len, dec) as dBASE formats it ("*" when it does not fit).
std::string dbaseStr(double value, int len, int dec);

// 10^dec, exact for the decimals a field can have.
double powerOfTen(int dec);

// The text of m / 10^dec with `dec` decimals, as printf's "%.*f" writes
// it, for a whole number m below 1e15 and dec up to 15; in `buf`.
using ScaledDigits = std::array<char, 40>;
std::string_view scaledDigits(double m, int dec, ScaledDigits& buf);

// Windows-1252 lower case (the upper case is in platform/text).
std::string toLowerCp1252(std::string_view bytes);

// Field bytes of record `rec` for field `f`.
inline std::string_view fieldBytes(const TableImpl& t, const char* rec, int f) {
  const FieldInfo& fi = t.fields[static_cast<size_t>(f)];
  return std::string_view(rec + fi.offset, static_cast<size_t>(fi.def.length));
}

// The text of a field that is no memo, as Field::text() gives it, from
// the record's bytes (in memory's code page).
std::string fieldText(const FieldInfo& fi, const char* rec);

}  // namespace zv::xbase
