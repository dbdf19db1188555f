// The file layer: header parsing with every length checked, record reads
// and writes, memo blocks.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/xbase/src/table_impl.h"
#include "platform/system/fehlertext.h"

namespace zv::xbase {

namespace {

uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

bool preadAll(int fd, void* buf, size_t len, off_t at) {
  auto* p = static_cast<char*>(buf);
  while (len > 0) {
    ssize_t r = ::pread(fd, p, len, at);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    len -= static_cast<size_t>(r);
    at += r;
  }
  return true;
}

// Up to `len` bytes at `at`: fewer at the file's end; -1 on an error.
ssize_t preadSome(int fd, void* buf, size_t len, off_t at) {
  auto* p = static_cast<char*>(buf);
  size_t done = 0;
  while (done < len) {
    const ssize_t r = ::pread(fd, p + done, len - done, at + static_cast<off_t>(done));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    done += static_cast<size_t>(r);
  }
  return static_cast<ssize_t>(done);
}

bool pwriteAll(int fd, const void* buf, size_t len, off_t at) {
  auto* p = static_cast<const char*>(buf);
  while (len > 0) {
    ssize_t r = ::pwrite(fd, p, len, at);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    len -= static_cast<size_t>(r);
    at += r;
  }
  return true;
}

off_t fileSize(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -1;
  return st.st_size;
}

// What counts as a valid field: a known type with the length dBASE allows
// for it. Memo fields are 10 wide (dBASE) or 4 (binary block numbers of
// later writers, which this engine does not read).
bool validField(const FieldDef& f, std::string* why) {
  switch (f.type) {
    case type::Character:
      if (f.length < 1 || f.length > 254) { *why = "Länge eines Textfelds ungültig"; return false; }
      return true;
    case type::Numeric:
    case type::Float:
      if (f.length < 1 || f.length > 20 || f.decimals < 0 || (f.decimals > 0 && f.decimals > f.length - 2)) {
        *why = "Länge oder Nachkommastellen eines Zahlenfelds ungültig";
        return false;
      }
      return true;
    case type::Date:
      if (f.length != 8) { *why = "Datumsfeld nicht 8 Zeichen lang"; return false; }
      return true;
    case type::Logical:
      if (f.length != 1) { *why = "Logisches Feld nicht 1 Zeichen lang"; return false; }
      return true;
    case type::Memo:
    case type::Binary:
    case type::General:
      if (f.length != 10) { *why = "Memofeld nicht 10 Zeichen lang"; return false; }
      return true;
    default:
      *why = std::string("Feldtyp '") + f.type + "' wird nicht unterstützt";
      return false;
  }
}

// Byte maps between OEM 850 (on disk) and Windows-1252 (in memory), built
// from the code-page tables; a character the other page lacks becomes "?".
struct ByteMaps {
  unsigned char toAnsi[256], toOem[256];
  ByteMaps() {
    for (int b = 0; b < 256; ++b) {
      const std::string one(1, static_cast<char>(b));
      const std::string a = text::utf8ToCp1252(text::cp850ToUtf8(one));
      const std::string o = text::utf8ToCp850(text::cp1252ToUtf8(one));
      toAnsi[b] = static_cast<unsigned char>(a.size() == 1 ? a[0] : '?');
      toOem[b] = static_cast<unsigned char>(o.size() == 1 ? o[0] : '?');
    }
  }
};
const ByteMaps& byteMaps() {
  static const ByteMaps maps;
  return maps;
}

void translate(char* p, size_t n, const unsigned char* map) {
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<char>(map[static_cast<unsigned char>(p[i])]);
}

// The code pages the header's language-driver byte names, as far as the
// message to the user needs them.
const char* codePageName(unsigned char id) {
  switch (id) {
    case 0x01: case 0x09: case 0x0B: case 0x0D: case 0x0F: case 0x11: case 0x15: case 0x18: case 0x19: case 0x1B:
      return "DOS 437";
    case 0x1F: case 0x22: case 0x23: case 0x40: case 0x64: return "DOS 852 (Osteuropa)";
    case 0x08: case 0x17: case 0x66: return "DOS 865 (Nordisch)";
    case 0x26: case 0x65: return "DOS 866 (Kyrillisch)";
    case 0xC8: return "Windows-1250 (Osteuropa)";
    case 0xC9: return "Windows-1251 (Kyrillisch)";
    case 0xCA: return "Windows-1254 (Türkisch)";
    case 0xCB: return "Windows-1253 (Griechisch)";
    case 0x7D: return "Windows-1255 (Hebräisch)";
    case 0x7E: return "Windows-1256 (Arabisch)";
    case 0x04: case 0x96: case 0x97: case 0x98: return "Macintosh";
    case 0x13: case 0x7B: return "Japanisch (Shift-JIS)";
    case 0x4D: case 0x7A: return "Chinesisch (GBK)";
    case 0x4F: case 0x78: return "Chinesisch (Big 5)";
    case 0x4E: case 0x79: return "Koreanisch";
    case 0x50: case 0x7C: return "Thai";
    case 0xF0: return "UTF-8";
    default: return "unbekannt";
  }
}

}  // namespace

void TableImpl::fail(ErrorCode code, const std::string& text, long rec, const std::string& field) const {
  throw Error(code, text, dbfPath.empty() ? path : dbfPath, rec, field);
}

off_t TableImpl::readHeader() {
  // The header before the size: another program appending writes its
  // record before it counts it in the header, so a size taken after the
  // count always holds the records counted. (Taken the other way round, an
  // append in between makes a whole table look cut short.) The field list
  // mostly comes with the first read.
  std::string head(4096, '\0');
  const ssize_t got = preadSome(fd, head.data(), head.size(), 0);
  if (got < static_cast<ssize_t>(hdr::Size))
    fail(ErrorCode::Format, "Die Datei ist keine dBASE-Tabelle (Kopf zu kurz).");
  unsigned char h[hdr::Size];
  std::memcpy(h, head.data(), sizeof h);
  const off_t size = fileSize(fd);
  version = h[hdr::Version];
  switch (version) {
    case 0x03: case 0x83: dbase4Memo = false; break;
    case 0x8B: case 0xCB: dbase4Memo = true; break;
    default:
      fail(ErrorCode::Format, text::format("Die Datei ist keine dBASE-Tabelle (Kennung 0x%02X).", version));
  }
  checkCodePage(h[hdr::LanguageDriver]);
  headerLength = le16(h + hdr::HeaderLength);
  recordLength = le16(h + hdr::RecordLength);
  if (headerLength < hdr::Size + 1 || headerLength > size)
    fail(ErrorCode::Format, text::format("Die Kopflänge %d der Tabelle ist ungültig.", headerLength));
  if (headerLength > got) {
    head.resize(static_cast<size_t>(headerLength));
    if (!preadAll(fd, head.data() + got, head.size() - static_cast<size_t>(got), got))
      fail(ErrorCode::Read, "Der Tabellenkopf ist nicht lesbar.");
  }

  fields.clear();
  fieldByName.clear();
  defs.clear();
  int offset = 1;
  int pos = hdr::Size;
  for (;;) {
    if (pos >= headerLength) fail(ErrorCode::Format, "Der Tabellenkopf hat kein Ende der Feldliste.");
    if (static_cast<unsigned char>(head[static_cast<size_t>(pos)]) == hdr::Terminator) break;
    if (pos + hdr::FieldSize > headerLength)
      fail(ErrorCode::Format, "Eine Feldbeschreibung reicht über die Kopflänge hinaus.");
    const auto* d = reinterpret_cast<const unsigned char*>(head.data() + pos);
    FieldInfo fi;
    size_t nameLen = 0;
    while (nameLen < 11 && d[hdr::FieldName + nameLen] != 0) ++nameLen;
    fi.def.name = normalizedFieldName(std::string_view(reinterpret_cast<const char*>(d), nameLen));
    fi.def.type = static_cast<char>(std::toupper(d[hdr::FieldType]));
    fi.def.length = d[hdr::FieldLength];
    fi.def.decimals = d[hdr::FieldDecimals];
    if (fi.def.type != type::Numeric && fi.def.type != type::Float) fi.def.decimals = 0;
    std::string why;
    if (fi.def.name.empty()) fail(ErrorCode::Format, "Ein Feld der Tabelle hat keinen Namen.");
    if (!validField(fi.def, &why)) fail(ErrorCode::Format, why + ".", 0, fi.def.name);
    fi.offset = offset;
    offset += fi.def.length;
    defs.push_back(fi.def);
    fields.push_back(std::move(fi));
    pos += hdr::FieldSize;
  }
  // Once the list stands (the names do not move any more); the first of
  // two fields of one name wins, as in a walk over the list.
  for (size_t i = 0; i < fields.size(); ++i) fieldByName.emplace(fields[i].def.name, static_cast<int>(i));
  if (fields.empty()) fail(ErrorCode::Format, "Die Tabelle hat keine Felder.");
  if (offset != recordLength)
    fail(ErrorCode::Format, text::format("Die Satzlänge %d passt nicht zu den Feldern (%d).", recordLength, offset));
  const long count = static_cast<long>(le32(h + hdr::RecordCount));
  if (off_t(headerLength) + off_t(count) * recordLength > size)
    fail(ErrorCode::Format,
         text::format("Die Tabelle ist abgeschnitten: %ld Datensätze angegeben, die Datei ist zu kurz.", count));
  return size;
}

// Byte 29 names the code page of the texts. The engine reads and writes
// Windows-1252 (its own tables, and tables with no code page named) and OEM
// 850; a table in any other code page is refused rather than shown as
// garbage and written back in a mixture of two code pages.
void TableImpl::checkCodePage(unsigned char id) {
  switch (id) {
    case 0x00: case 0x03: case 0x57: case 0x58: case 0x59:
      oem850 = false;
      return;
    case 0x02: case 0x0A: case 0x0E: case 0x10: case 0x12: case 0x14: case 0x16: case 0x1A: case 0x1D: case 0x25:
    case 0x37:
      oem850 = true;
      return;
    default:
      fail(ErrorCode::Format,
           text::format("Die Tabelle ist im Zeichensatz %s gespeichert (Kennung 0x%02X im Tabellenkopf). Das "
                        "Programm liest nur Tabellen in Windows-1252 (ANSI) und DOS 850; bitte speichern Sie die "
                        "Tabelle in einem dieser Zeichensätze.",
                        codePageName(id), id));
  }
}

void HeadView::map(int fd, size_t need, off_t known) {
  unmap();
  const off_t size = known >= 0 ? known : fileSize(fd);
  if (size < static_cast<off_t>(need)) return;
  const long page = ::sysconf(_SC_PAGESIZE);
  length_ = page > 0 ? static_cast<size_t>(page) : 4096;
  void* p = ::mmap(nullptr, length_, PROT_READ, MAP_SHARED, fd, 0);
  page_ = p == MAP_FAILED ? nullptr : static_cast<const unsigned char*>(p);
}

void HeadView::unmap() {
  if (page_) ::munmap(const_cast<unsigned char*>(page_), length_);
  page_ = nullptr;
}

uint32_t HeadView::le32(size_t at) const {
  const uint32_t v = __atomic_load_n(reinterpret_cast<const uint32_t*>(page_ + at), __ATOMIC_ACQUIRE);
  return std::endian::native == std::endian::little ? v : __builtin_bswap32(v);
}

uint64_t HeadView::le64(size_t at) const {
  const uint64_t v = __atomic_load_n(reinterpret_cast<const uint64_t*>(page_ + at), __ATOMIC_ACQUIRE);
  return std::endian::native == std::endian::little ? v : __builtin_bswap64(v);
}

long TableImpl::fileRecordCount() const {
  // Appends held back count before the header says so.
  if (heldCount > 0) return heldCount;
  long count = 0;
  if (dbfHead.mapped()) {
    count = static_cast<long>(dbfHead.le32(hdr::RecordCount));
  } else {
    unsigned char b[4];
    if (!preadAll(fd, b, 4, hdr::RecordCount)) fail(ErrorCode::Read, "Der Tabellenkopf ist nicht lesbar.");
    count = static_cast<long>(le32(b));
  }
  // A count beyond the file's end means a damaged header or a truncated
  // file; never read past the data that is there. Records known already
  // were checked when they came, and those this table appended itself are
  // there (a file cut short since makes reads fail).
  if (count <= indexedCount || count == appendedCount) return count;
  const off_t size = fileSize(fd);
  const long fit = recordLength > 0 ? static_cast<long>((size - headerLength) / recordLength) : 0;
  if (count > fit) fail(ErrorCode::Format, "Die Tabelle ist abgeschnitten.");
  return count;
}

void TableImpl::readRecord(long n, char* into) const {
  const size_t rl = static_cast<size_t>(recordLength);
  if (heldHere(n)) {
    if (const char* tail = tailRecord(n)) {
      std::memcpy(into, tail, rl);
    } else if (auto it = held.find(n); it != held.end()) {
      std::memcpy(into, it->second.data(), rl);
    } else {
      // A walk over the table (the switch of a save turns hundreds of
      // neighbouring records) reads a block once instead of each record.
      const long have = static_cast<long>(ahead.size() / rl);
      if (n < aheadFirst || n >= aheadFirst + have) {
        constexpr size_t kAhead = 64 * 1024;
        const long want = std::min(std::max(1L, static_cast<long>(kAhead / rl)), heldBase - n + 1);
        if (want < 1) fail(ErrorCode::Read, "Der Datensatz ist nicht lesbar (Datei abgeschnitten?).", n);
        ahead.resize(static_cast<size_t>(want) * rl);
        const off_t at = off_t(headerLength) + off_t(n - 1) * recordLength;
        if (!preadAll(fd, ahead.data(), ahead.size(), at)) {
          ahead.clear();
          fail(ErrorCode::Read, "Der Datensatz ist nicht lesbar (Datei abgeschnitten?).", n);
        }
        aheadFirst = n;
      }
      std::memcpy(into, ahead.data() + static_cast<size_t>(n - aheadFirst) * rl, rl);
    }
    if (oem850) translate(into, rl, byteMaps().toAnsi);
    return;
  }
  const off_t at = off_t(headerLength) + off_t(n - 1) * recordLength;
  if (!preadAll(fd, into, rl, at)) fail(ErrorCode::Read, "Der Datensatz ist nicht lesbar (Datei abgeschnitten?).", n);
  if (oem850) translate(into, rl, byteMaps().toAnsi);
}

void TableImpl::readRecords(long first, long count, std::string& into, bool raw) const {
  into.resize(static_cast<size_t>(count) * static_cast<size_t>(recordLength));
  readRecords(first, count, into.data(), raw);
}

void TableImpl::readRecords(long first, long count, char* into, bool raw) const {
  const size_t rl = static_cast<size_t>(recordLength);
  if (count == 0) return;
  // Held appends lie beyond what the file holds; held changes lie over it.
  const long fromFile = holding ? std::clamp(heldBase - first + 1, 0L, count) : count;
  const off_t at = off_t(headerLength) + off_t(first - 1) * recordLength;
  if (fromFile > 0 && !preadAll(fd, into, static_cast<size_t>(fromFile) * rl, at))
    fail(ErrorCode::Read, "Die Datensätze sind nicht lesbar (Datei abgeschnitten?).", first);
  if (holding) {
    for (auto it = held.lower_bound(first); it != held.end() && it->first < first + count; ++it)
      std::memcpy(into + static_cast<size_t>(it->first - first) * rl, it->second.data(), rl);
    const long from = std::max(first, heldBase + 1);
    const long to = std::min(first + count, heldBase + 1 + static_cast<long>(heldTail.size() / rl));
    if (from < to)
      std::memcpy(into + static_cast<size_t>(from - first) * rl, tailRecord(from), static_cast<size_t>(to - from) * rl);
  }
  if (oem850 && !raw) translate(into, static_cast<size_t>(count) * rl, byteMaps().toAnsi);
}

void TableImpl::writeRecord(long n, const char* from) {
  const off_t at = off_t(headerLength) + off_t(n - 1) * recordLength;
  std::string stored;
  if (oem850) {
    // Each field as it was stored unless it changed; changed fields in 850.
    stored.assign(from, static_cast<size_t>(recordLength));
    translate(stored.data(), stored.size(), byteMaps().toOem);
    if (diskRecno == n && diskRecord.size() == stored.size()) {
      std::string before = diskRecord;
      translate(before.data(), before.size(), byteMaps().toAnsi);
      for (const FieldInfo& fi : fields) {
        const size_t o = static_cast<size_t>(fi.offset), len = static_cast<size_t>(fi.def.length);
        if (before.compare(o, len, from + o, len) == 0) stored.replace(o, len, diskRecord, o, len);
      }
    }
    from = stored.data();
  }
  if (char* tail = heldHere(n) ? tailRecord(n) : nullptr) std::memcpy(tail, from, static_cast<size_t>(recordLength));
  else if (heldHere(n)) held[n].assign(from, static_cast<size_t>(recordLength));
  else if (!pwriteAll(fd, from, static_cast<size_t>(recordLength), at))
    fail(ErrorCode::Write, std::string("Der Datensatz konnte nicht geschrieben werden: ") + zv::sys::fehlertext(errno), n);
  if (oem850) {
    diskRecord = stored;
    diskRecno = n;
  }
}

// Only the date of the last update and the record count are written; the
// rest of the header (the reserved bytes among it) stays as it was.
void TableImpl::writeHeaderCount(long count) {
  unsigned char b[7];
  std::time_t now = std::time(nullptr);
  std::tm tm {};
  localtime_r(&now, &tm);
  b[0] = static_cast<unsigned char>(tm.tm_year % 256);
  b[1] = static_cast<unsigned char>(tm.tm_mon + 1);
  b[2] = static_cast<unsigned char>(tm.tm_mday);
  put32(b + 3, static_cast<uint32_t>(count));
  if (!pwriteAll(fd, b, sizeof b, hdr::UpdateYear))
    fail(ErrorCode::Write, std::string("Der Tabellenkopf konnte nicht geschrieben werden: ") + zv::sys::fehlertext(errno));
  stampedDay = tm.tm_year * 400 + tm.tm_yday;
}

void TableImpl::stampDate() {
  if (holding) return;  // stamped when the held records are written out
  std::time_t now = std::time(nullptr);
  std::tm tm {};
  localtime_r(&now, &tm);
  const int day = tm.tm_year * 400 + tm.tm_yday;
  if (day == stampedDay) return;
  unsigned char b[3] = {static_cast<unsigned char>(tm.tm_year % 256), static_cast<unsigned char>(tm.tm_mon + 1),
                        static_cast<unsigned char>(tm.tm_mday)};
  if (pwriteAll(fd, b, sizeof b, hdr::UpdateYear)) stampedDay = day;
}

void TableImpl::writeOutHeld() {
  ahead.clear();
  if (held.empty() && heldCount == 0) return;
  std::map<long, std::string> records;
  records.swap(held);
  std::string tail;
  tail.swap(heldTail);
  const long count = heldCount, base = heldBase;
  heldCount = 0;
  heldBase = std::max(base, count);
  const size_t rl = static_cast<size_t>(recordLength);
  // The writes below go to the file itself.
  struct Direct {
    bool& on;
    bool was;
    ~Direct() { on = was; }
  } direct{holding, holding};
  holding = false;
  try {
    // Neighbouring records in one write each; the run that ends with the
    // last appended record carries the end mark behind it. The records
    // first, then the count that lets readers see the appended ones.
    std::string run;
    long first = 0, last = 0;
    auto put = [&] {
      if (run.empty()) return;
      if (last == count && count > base) run += static_cast<char>(hdr::EndOfFile);
      if (!pwriteAll(fd, run.data(), run.size(), off_t(headerLength) + off_t(first - 1) * recordLength))
        fail(ErrorCode::Write, std::string("Der Datensatz konnte nicht geschrieben werden: ") + zv::sys::fehlertext(errno),
             first);
      run.clear();
    };
    run.reserve(std::min(records.size(), size_t(1024)) * rl + 1);
    for (const auto& [n, bytes] : records) {
      if (!run.empty() && n != last + 1) put();
      if (run.empty()) first = n;
      run += bytes;
      last = n;
    }
    put();
    if (!tail.empty()) {
      // The appended records in one write, with the end mark behind them.
      tail += static_cast<char>(hdr::EndOfFile);
      first = base + 1;
      if (!pwriteAll(fd, tail.data(), tail.size(), off_t(headerLength) + off_t(base) * recordLength))
        fail(ErrorCode::Write, std::string("Der Datensatz konnte nicht geschrieben werden: ") + zv::sys::fehlertext(errno),
             first);
      tail.pop_back();
    }
    if (count > base) writeHeaderCount(count);
    else if (!records.empty()) stampDate();
    // Its room is used again for the next run.
    tail.clear();
    heldTail.swap(tail);
  } catch (const Error&) {
    // What this table knows of records the file did not get is dropped:
    // the tags are built anew from the file.
    heldBase = base;
    appendedCount = 0;
    if (recno > base) setEof();
    try {
      rebuildAll();
    } catch (const Error&) {
    }
    throw;
  }
  // Without a state file our own writes are told apart from others' by the
  // file's size and time of change, as they are now.
  if (journalFd < 0) journalChange(0);
}

void TableImpl::endHolding() {
  writeOutHeld();
  holding = false;
}

void TableImpl::dropHeld(long count) {
  held.clear();
  heldTail.clear();
  ahead.clear();
  heldCount = 0;
  heldBase = count;
}

long TableImpl::fieldMemoBlock(const char* rec, int field) const {
  std::string_view v = fieldBytes(*this, rec, field);
  long block = 0;
  bool digits = false;
  for (char c : v) {
    if (c == ' ' || c == '\0') {
      if (digits) break;
      continue;
    }
    if (c < '0' || c > '9') fail(ErrorCode::Memo, "Der Memoverweis ist keine Zahl.", recno, fields[size_t(field)].def.name);
    digits = true;
    block = block * 10 + (c - '0');
    if (block > 0x7FFFFFFF) fail(ErrorCode::Memo, "Der Memoverweis ist zu groß.", recno, fields[size_t(field)].def.name);
  }
  return block;
}

std::string TableImpl::memoBytesAt(long block) const {
  if (block <= 0) return {};
  if (memoFd < 0) fail(ErrorCode::Memo, "Die Memodatei fehlt.");
  const off_t at = off_t(block) * memoBlockSize;
  // The memo's first block or so in one read; the file's end shows as a
  // short read, so most memos cost one read and no look at the file's size.
  char buf[4096];
  ssize_t got = preadSome(memoFd, buf, sizeof buf, at);
  if (got < 0) fail(ErrorCode::Memo, "Der Memoblock ist nicht lesbar.", recno);
  if (got == 0) fail(ErrorCode::Memo, text::format("Der Memoverweis %ld zeigt hinter das Ende der Memodatei.", block), recno);
  if (dbase4Memo) {
    if (got < 8) fail(ErrorCode::Memo, "Der Memoblock ist abgeschnitten.", recno);
    const auto* h = reinterpret_cast<const unsigned char*>(buf);
    if (h[0] != 0xFF || h[1] != 0xFF || h[2] != 0x08 || h[3] != 0x00)
      fail(ErrorCode::Memo, "Der Memoblock hat keine gültige Kennung.", recno);
    const uint32_t len = le32(h + 4);
    if (len < 8) fail(ErrorCode::Memo, "Die Länge des Memoblocks ist ungültig.", recno);
    if (len <= static_cast<size_t>(got)) return std::string(buf + 8, len - 8);
    // Longer than what came: a length beyond the file's end is refused
    // before anything of that size is made.
    if (at + off_t(len) > fileSize(memoFd)) fail(ErrorCode::Memo, "Die Länge des Memoblocks ist ungültig.", recno);
    std::string out(buf + 8, static_cast<size_t>(got) - 8);
    out.resize(len - 8);
    if (!preadAll(memoFd, out.data() + (got - 8), out.size() - static_cast<size_t>(got - 8), at + got))
      fail(ErrorCode::Memo, "Der Memoblock ist nicht lesbar.", recno);
    return out;
  }
  // dBASE III: the text runs to two end-of-file marks (older writers put
  // one), or to the end of the file.
  std::string out;
  off_t pos = at;
  while (got > 0) {
    const size_t before = out.size();
    out.append(buf, static_cast<size_t>(got));
    const size_t from = before > 0 ? before - 1 : 0;
    const size_t end = out.find('\x1A', from);
    if (end != std::string::npos) {
      out.resize(end);
      return out;
    }
    pos += got;
    got = preadSome(memoFd, buf, sizeof buf, pos);
    if (got < 0) fail(ErrorCode::Memo, "Der Memoblock ist nicht lesbar.", recno);
  }
  return out;
}

std::string TableImpl::readMemo(const char* rec, int field) const {
  return memoBytesAt(fieldMemoBlock(rec, field));
}

std::string TableImpl::memoText(const char* rec, int field) const {
  std::string m = readMemo(rec, field);
  if (oem850 && fields[static_cast<size_t>(field)].def.type == type::Memo)
    translate(m.data(), m.size(), byteMaps().toAnsi);
  return m;
}

std::string TableImpl::memoToUtf8(std::string_view stored) const {
  return oem850 ? text::cp850ToUtf8(stored) : text::cp1252ToUtf8(stored);
}

std::string TableImpl::memoFromUtf8(std::string_view utf8) const {
  return oem850 ? text::utf8ToCp850(utf8) : text::utf8ToCp1252(utf8);
}

// Appends the memo at the file's next free block, under the memo lock, so
// that memos written by several processes at once never overlap.
long TableImpl::writeMemo(const std::string& bytes) {
  if (bytes.empty()) return 0;
  if (memoFd < 0) fail(ErrorCode::Memo, "Die Memodatei fehlt.");
  if (access == Access::ReadOnly) fail(ErrorCode::Write, "Die Tabelle ist nur zum Lesen geöffnet.");
  const_cast<TableImpl*>(this)->lockWait(memoFd, lockpos::Memo, 1, true, "Memodatei");
  struct Unlock {
    const TableImpl* t;
    ~Unlock() { t->unlock(t->memoFd, lockpos::Memo, 1); }
  } guard{this};
  unsigned char h[4];
  if (!preadAll(memoFd, h, 4, 0)) fail(ErrorCode::Memo, "Der Kopf der Memodatei ist nicht lesbar.");
  const long headerBlocks = (512 + memoBlockSize - 1) / memoBlockSize;
  // The next memo goes to the end of the file, whatever the pointer says: a
  // pointer below the end (a damaged header) would overwrite memos in use,
  // one beyond it would leave a hole of any size (four changed header bytes
  // made a memo file of hundreds of gigabytes that pack then read through).
  const off_t size = fileSize(memoFd);
  const long endBlock = static_cast<long>((size + memoBlockSize - 1) / memoBlockSize);
  const long next = std::max(endBlock, headerBlocks);
  const std::string data = memoImage(bytes);
  const long blocks = static_cast<long>(data.size() / size_t(memoBlockSize));
  if (!pwriteAll(memoFd, data.data(), data.size(), off_t(next) * memoBlockSize))
    fail(ErrorCode::Memo, std::string("Der Memotext konnte nicht geschrieben werden: ") + zv::sys::fehlertext(errno));
  put32(h, static_cast<uint32_t>(next + blocks));
  if (!pwriteAll(memoFd, h, 4, 0)) fail(ErrorCode::Memo, "Der Kopf der Memodatei konnte nicht geschrieben werden.");
  return next;
}

std::string TableImpl::memoImage(const std::string& bytes) const {
  std::string data;
  if (dbase4Memo) {
    unsigned char mh[8] = {0xFF, 0xFF, 0x08, 0x00, 0, 0, 0, 0};
    put32(mh + 4, static_cast<uint32_t>(bytes.size() + 8));
    data.assign(reinterpret_cast<char*>(mh), 8);
    data += bytes;
  } else {
    data = bytes;
    data += "\x1A\x1A";
  }
  const size_t blocks = (data.size() + size_t(memoBlockSize) - 1) / size_t(memoBlockSize);
  data.resize(blocks * static_cast<size_t>(memoBlockSize), '\0');
  return data;
}

std::string TableImpl::emptyMemoFile() const {
  // The header of the memo file as it is (dBASE IV keeps its block size
  // and more there), with the free-block pointer after the header.
  std::string head(512, '\0');
  if (memoFd >= 0) preadAll(memoFd, head.data(), head.size(), 0);
  auto* h = reinterpret_cast<unsigned char*>(head.data());
  const long headerBlocks = (512 + memoBlockSize - 1) / memoBlockSize;
  if (!dbase4Memo) {
    head.assign(512, '\0');
    h[16] = 0x03;
  }
  put32(h, static_cast<uint32_t>(headerBlocks));
  head.resize(static_cast<size_t>(headerBlocks) * static_cast<size_t>(memoBlockSize), '\0');
  return head;
}

long TableImpl::appendMemo(std::string& file, const std::string& bytes) const {
  if (bytes.empty()) return 0;
  const long block = static_cast<long>(file.size() / size_t(memoBlockSize));
  file += memoImage(bytes);
  put32(reinterpret_cast<unsigned char*>(file.data()), static_cast<uint32_t>(file.size() / size_t(memoBlockSize)));
  return block;
}

// Exposed for the table code: raw helpers with the same checks.
bool xbPreadAll(int fd, void* buf, size_t len, off_t at) { return preadAll(fd, buf, len, at); }
bool xbPwriteAll(int fd, const void* buf, size_t len, off_t at) { return pwriteAll(fd, buf, len, at); }
off_t xbFileSize(int fd) { return fileSize(fd); }
bool xbValidField(const FieldDef& f, std::string* why) { return validField(f, why); }

}  // namespace zv::xbase
