// Index tags in memory: built from the tag list, re-keyed record by record
// as records change.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/xbase/src/table_impl.h"

namespace zv::xbase {

namespace {

constexpr size_t kBlock = 512;       // entries per block when a tag is built
constexpr size_t kBlockMax = 2 * kBlock;  // a block this full is split

// Compares the first bytes of a key with a probe of up to that length.
int comparePrefix(std::string_view key, std::string_view probe) {
  const size_t n = std::min(key.size(), probe.size());
  int c = std::memcmp(key.data(), probe.data(), n);
  if (c != 0) return c;
  if (key.size() < probe.size()) return -1;
  return 0;
}

const unsigned char* upperTable() {
  static const auto table = [] {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const std::string u = text::toUpperCp1252(std::string(1, static_cast<char>(b)));
      t[static_cast<size_t>(b)] = static_cast<unsigned char>(u.size() == 1 ? u[0] : b);
    }
    return t;
  }();
  return table.data();
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number field as this engine writes it (right-aligned "%*.*f" with the
// field's decimals): blanks, an optional "-", digits without a leading
// zero, the decimals. Its STR with the same decimals is the field itself,
// padded on the left.
bool canonicalNumber(std::string_view b, int decimals) {
  size_t i = 0;
  while (i < b.size() && b[i] == ' ') ++i;
  bool negative = false;
  if (i < b.size() && b[i] == '-') {
    negative = true;
    ++i;
  }
  const size_t intStart = i;
  while (i < b.size() && isDigit(b[i])) ++i;
  const size_t intDigits = i - intStart;
  if (intDigits == 0 || (intDigits > 1 && b[intStart] == '0')) return false;
  bool nonZero = b[intStart] != '0';
  if (decimals > 0) {
    if (i >= b.size() || b[i] != '.') return false;
    ++i;
    for (int d = 0; d < decimals; ++d, ++i) {
      if (i >= b.size() || !isDigit(b[i])) return false;
      nonZero = nonZero || b[i] != '0';
    }
  }
  if (i != b.size()) return false;
  if (negative && !nonZero) return false;  // "-0.00" is printed as "0.00"
  return intDigits + static_cast<size_t>(decimals) <= 15;
}

// The value of a number field by the C rule, without a copy for the
// common plain form ("  -12.345"): with at most 15 digits the quotient of
// two exact numbers is rounded once, as strtod rounds.
double fieldNumber(std::string_view b) {
  size_t i = 0;
  while (i < b.size() && b[i] == ' ') ++i;
  bool negative = false;
  if (i < b.size() && (b[i] == '-' || b[i] == '+')) negative = b[i++] == '-';
  uint64_t m = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; i < b.size(); ++i) {
    const char c = b[i];
    if (isDigit(c)) {
      m = m * 10 + static_cast<uint64_t>(c - '0');
      ++digits;
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  while (i < b.size() && b[i] == ' ') ++i;
  if (i != b.size() || digits == 0 || digits > 15) return text::parseDouble(b);
  static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double v = static_cast<double>(m) / kPow10[decimals];
  return negative ? -v : v;
}

void evalPlan(const KeyPlan& plan, const char* rec, char* out) {
  const unsigned char* up = upperTable();
  for (const KeyPiece& p : plan.pieces) {
    switch (p.kind) {
      case KeyPiece::Kind::Copy:
        std::memcpy(out, rec + p.offset, static_cast<size_t>(p.length));
        out += p.length;
        break;
      case KeyPiece::Kind::Upper:
        for (int i = 0; i < p.length; ++i)
          *out++ = static_cast<char>(up[static_cast<unsigned char>(rec[p.offset + i])]);
        break;
      case KeyPiece::Kind::Const:
        std::memcpy(out, p.bytes.data(), p.bytes.size());
        out += p.bytes.size();
        break;
      case KeyPiece::Kind::Str: {
        const std::string_view b(rec + p.offset, static_cast<size_t>(p.length));
        if (p.decimals == p.fieldDecimals && p.width >= p.length && canonicalNumber(b, p.decimals)) {
          std::memset(out, ' ', static_cast<size_t>(p.width - p.length));
          std::memcpy(out + (p.width - p.length), b.data(), b.size());
        } else {
          const std::string s = dbaseStr(fieldNumber(b), p.width, p.decimals);
          std::memcpy(out, s.data(), static_cast<size_t>(p.width));
        }
        out += p.width;
        break;
      }
    }
  }
}

}  // namespace

std::string numberKey(double value) {
  std::string out(8, '\0');
  numberKeyInto(value, out.data());
  return out;
}

void numberKeyInto(double value, char* out) {
  if (value == 0.0) value = 0.0;  // -0 sorts with 0
  uint64_t bits = std::bit_cast<uint64_t>(value);
  bits = (bits & 0x8000000000000000ull) ? ~bits : bits | 0x8000000000000000ull;
  for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(bits >> (56 - 8 * i));
}

// --- key storage ------------------------------------------------------------

KeyStore::~KeyStore() { clear(); }

void KeyStore::resize(size_t bytes) {
  if (bytes == 0) {
    if (mapped_) ::munmap(data_, capacity_);
    else std::free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
    mapped_ = false;
    return;
  }
  if (bytes <= capacity_) {
    size_ = bytes;
    return;
  }
  constexpr size_t kHuge = size_t(2) << 20;
  size_t cap = std::max(bytes, capacity_ + capacity_ / 2);
  char* p = nullptr;
  bool mapped = false;
  if (cap >= kHuge) {
    cap = (cap + kHuge - 1) / kHuge * kHuge;
    void* m = ::mmap(nullptr, cap, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m != MAP_FAILED) {
      ::madvise(m, cap, MADV_HUGEPAGE);  // a hint; refused where there are none
      p = static_cast<char*>(m);
      mapped = true;
    }
  }
  if (!p) {
    p = static_cast<char*>(std::malloc(cap));
    if (!p) throw std::bad_alloc();
  }
  if (size_ > 0) std::memcpy(p, data_, size_);
  resize(0);
  data_ = p;
  size_ = bytes;
  capacity_ = cap;
  mapped_ = mapped;
}

// --- the tag's order ----------------------------------------------------

bool TagState::less(uint32_t a, uint32_t b) const {
  const int c = std::memcmp(keyPtr(a), keyPtr(b), size_t(keyLength));
  if (c != 0) return def.descending ? c > 0 : c < 0;
  return a < b;
}

int TagState::compareKey(std::string_view key, std::string_view probe) const {
  const int c = comparePrefix(key, probe);
  return def.descending ? -c : c;
}

namespace {
// The first entry for which `before(entry)` is false, where `before` holds
// for a leading run of the tag's order.
template <typename Before>
TagPos firstNotBefore(const TagState& tag, Before before) {
  const auto& blocks = tag.blocks;
  auto b = std::partition_point(blocks.begin(), blocks.end(),
                                [&](const std::vector<uint32_t>& blk) { return before(blk.back()); });
  if (b == blocks.end()) return tag.end();
  auto at = std::partition_point(b->begin(), b->end(), before);
  return TagPos{static_cast<size_t>(b - blocks.begin()), static_cast<size_t>(at - b->begin())};
}
}  // namespace

TagPos TagState::lowerBoundProbe(std::string_view probe) const {
  return firstNotBefore(*this, [&](uint32_t r) { return compareProbe(r, probe) < 0; });
}

TagPos TagState::lowerBound(std::string_view key, uint32_t rec) const {
  return firstNotBefore(*this, [&](uint32_t r) {
    const int c = std::memcmp(keyOf(r).data(), key.data(), size_t(keyLength));
    if (c != 0) return def.descending ? c > 0 : c < 0;
    return r < rec;
  });
}

TagPos TagState::find(uint32_t rec) const {
  if (rec < 1 || rec > member.size() || !member[rec - 1]) return end();
  const TagPos p = firstNotBefore(*this, [&](uint32_t r) { return less(r, rec); });
  if (p == end() || at(p) != rec) return end();
  return p;
}

void TagState::insert(uint32_t rec) {
  if (blocks.empty()) {
    blocks.push_back({rec});
    size = 1;
    return;
  }
  TagPos p = firstNotBefore(*this, [&](uint32_t r) { return less(r, rec); });
  if (p == end()) p = TagPos{blocks.size() - 1, blocks.back().size()};
  auto& blk = blocks[p.block];
  blk.insert(blk.begin() + static_cast<std::ptrdiff_t>(p.at), rec);
  ++size;
  if (blk.size() >= kBlockMax) {
    std::vector<uint32_t> upper(blk.begin() + static_cast<std::ptrdiff_t>(kBlock), blk.end());
    blk.resize(kBlock);
    blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(p.block) + 1, std::move(upper));
  }
}

void TagState::erase(uint32_t rec) {
  const TagPos p = find(rec);
  if (p == end()) return;
  auto& blk = blocks[p.block];
  blk.erase(blk.begin() + static_cast<std::ptrdiff_t>(p.at));
  --size;
  if (blk.empty()) blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(p.block));
}

// --- keys -----------------------------------------------------------------

void TableImpl::keyInto(TagState& tag, const char* rec, char* out, bool* inTag) {
  if (tag.filter) {
    const char* saved = evalRecord;
    evalRecord = rec;
    *inTag = tag.filter->logical();
    evalRecord = saved;
  } else {
    *inTag = true;
  }
  const size_t len = static_cast<size_t>(tag.keyLength);
  if (!*inTag) {
    std::memset(out, ' ', len);
    return;
  }
  if (tag.planned) {
    if (tag.plan.number) {
      numberKeyInto(fieldNumber(std::string_view(rec + tag.plan.numOffset, size_t(tag.plan.numLength))), out);
    } else {
      evalPlan(tag.plan, rec, out);
    }
    return;
  }
  const char* saved = evalRecord;
  evalRecord = rec;
  struct Restore {
    TableImpl* t;
    const char* p;
    ~Restore() { t->evalRecord = p; }
  } restore{this, saved};
  if (tag.keyType == ValueType::Number) {
    numberKeyInto(tag.key->number(), out);
    return;
  }
  std::string k = tag.key->sortKey();
  k.resize(len, ' ');
  std::memcpy(out, k.data(), len);
}

std::string TableImpl::keyOf(TagState& tag, const char* rec, bool* inTag) {
  std::string k(static_cast<size_t>(tag.keyLength), ' ');
  keyInto(tag, rec, k.data(), inTag);
  if (!*inTag) return {};
  return k;
}

std::string TableImpl::probeKey(const TagState& tag, std::string_view bytes, bool pad) const {
  std::string k(bytes.substr(0, static_cast<size_t>(tag.keyLength)));
  if (pad) k.resize(static_cast<size_t>(tag.keyLength), ' ');
  return k;
}

void TableImpl::buildTags(const std::vector<TagDef>& list, bool build) {
  std::vector<std::unique_ptr<TagState>> built;
  for (const TagDef& d : list) {
    auto t = std::make_unique<TagState>();
    t->def = d;
    t->def.name = normalizedFieldName(d.name);
    if (t->def.name.empty()) fail(ErrorCode::Index, "Ein Index hat keinen Namen.");
    for (const auto& other : built)
      if (other->def.name == t->def.name) fail(ErrorCode::Index, "Der Indexname " + t->def.name + " ist doppelt.");
    t->key = std::make_unique<Expression>(d.expression, *self);
    if (!d.filter.empty()) {
      t->filter = std::make_unique<Expression>(d.filter, *self);
      if (t->filter->type() != ValueType::Logical)
        fail(ErrorCode::Expression, "Der Filter des Index " + t->def.name + " ist kein logischer Ausdruck: " + d.filter);
    }
    t->keyType = t->key->type();
    if (t->keyType == ValueType::Number) {
      t->keyLength = 8;
    } else {
      // The key length is the length of the key of a blank record.
      std::string blank(static_cast<size_t>(recordLength), ' ');
      const char* saved = evalRecord;
      evalRecord = blank.data();
      t->keyLength = static_cast<int>(t->key->sortKey().size());
      evalRecord = saved;
      if (t->keyLength <= 0 || t->keyLength > 240)
        fail(ErrorCode::Index, "Die Schlüssellänge des Index " + t->def.name + " ist ungültig.");
    }
    KeyPlan plan;
    if (t->key->keyPlan(*this, plan) && (plan.number || plan.length == t->keyLength)) {
      t->plan = std::move(plan);
      t->planned = true;
    }
    built.push_back(std::move(t));
  }
  tags = std::move(built);
  tagKeys.clear();
  keyStride = 0;
  keyCapacity = 0;
  for (auto& t : tags) {
    t->store = &tagKeys;
    t->stride = static_cast<size_t>(t->keyLength);
    keyStride += t->stride;
  }
  tagDefs = list;
  selected = -1;
  tagCacheCurrent = false;
  if (build) rebuildAll();
}

void TableImpl::rebuildAll() {
  // Another process may be packing the table right now: a short read then
  // means "look again", not a damaged file.
  for (int attempt = 0;; ++attempt) {
    try {
      rebuildOnce();
      return;
    } catch (const Error& e) {
      if (attempt >= 3 || (e.code() != ErrorCode::Read && e.code() != ErrorCode::Format)) throw;
      ::usleep(20000);
    }
  }
}

namespace {
struct SortScratch {
  struct Item {
    uint64_t head[2];
    uint32_t rec;
  };
  std::vector<Item> items, moved;
};
void sortTag(TagState& t, SortScratch& scratch);
}  // namespace

void TableImpl::rebuildOnce() {
  tagCacheCurrent = false;
  const long count = fileRecordCount();
  tagKeys.clear();
  keyCapacity = 0;
  reserveKeys(count + count / 8 + 64, false);
  for (auto& t : tags) {
    t->member.assign(static_cast<size_t>(count), 0);
    t->blocks.clear();
    t->size = 0;
  }
  indexedCount = count;
  if (tags.empty() || count == 0) return;
  constexpr long kChunk = 2048;
  std::string buf;
  for (long first = 1; first <= count; first += kChunk) {
    const long n = std::min(kChunk, count - first + 1);
    readRecords(first, n, buf);
    for (long i = 0; i < n; ++i) {
      const char* rec = buf.data() + static_cast<size_t>(i) * static_cast<size_t>(recordLength);
      const size_t r = static_cast<size_t>(first + i - 1);
      for (auto& tp : tags) {
        TagState& t = *tp;
        bool in = false;
        keyInto(t, rec, t.keyPtr(static_cast<uint32_t>(r + 1)), &in);
        t.member[r] = in;
      }
    }
  }
  // One pair of sort buffers for every tag: fresh ones per tag would be
  // faulted in page by page each time.
  SortScratch scratch;
  scratch.items.reserve(static_cast<size_t>(count));
  for (auto& tp : tags) sortTag(*tp, scratch);
}

namespace {

// Sorts the records of a tag by key. The keys of a tag mostly differ in a
// few of their bytes ("Hersteller 017", then blanks): only the positions
// where any two keys differ decide the order, so the sort compares the first
// sixteen of those as two numbers, and the rest of the key only on a tie.
void sortTag(TagState& t, SortScratch& scratch) {
  const size_t len = static_cast<size_t>(t.keyLength);
  const size_t count = t.member.size();
  using Item = SortScratch::Item;
  std::vector<Item>& items = scratch.items;
  items.resize(count);
  size_t n = 0;
  // The positions in which any key differs from the first, eight bytes at a
  // time (keys of one tag lie one after another).
  const size_t words = (len + 7) / 8;
  std::vector<uint64_t> differs(words, 0);
  const char* firstKey = nullptr;
  for (size_t r = 0; r < count; ++r) {
    if (!t.member[r]) continue;
    const auto rec = static_cast<uint32_t>(r + 1);
    const char* k = t.keyPtr(rec);
    if (!firstKey) firstKey = k;
    size_t w = 0;
    for (; w + 1 < words || (w < words && len % 8 == 0); ++w) {
      uint64_t a, b;
      std::memcpy(&a, k + 8 * w, 8);
      std::memcpy(&b, firstKey + 8 * w, 8);
      differs[w] |= a ^ b;
    }
    for (size_t i = 8 * w; i < len; ++i)
      differs[w] |= uint64_t(static_cast<unsigned char>(k[i] ^ firstKey[i])) << (8 * (i % 8));
    items[n++].rec = rec;
  }
  items.resize(n);
  std::vector<size_t> positions;
  for (size_t i = 0; i < len && positions.size() < 16; ++i)
    if ((differs[i / 8] >> (8 * (i % 8))) & 0xFF) positions.push_back(i);
  const bool desc = t.def.descending;
  const size_t np = positions.size();
  for (Item& it : items) {
    const char* k = t.keyPtr(it.rec);
    uint64_t h[2] = {0, 0};
    for (size_t j = 0; j < np; ++j) h[j / 8] |= uint64_t(static_cast<unsigned char>(k[positions[j]])) << (56 - 8 * (j % 8));
    it.head[0] = desc ? ~h[0] : h[0];
    it.head[1] = desc ? ~h[1] : h[1];
  }
  // Past the sixteenth differing position the keys are compared as they are.
  const size_t restFrom = positions.size() < 16 ? len : positions.back() + 1;
  if (np <= 8) {
    // Few differing bytes (a maker's number, a year): a radix sort over
    // them, byte by byte from the last; it is stable, so equal keys stay
    // in record order, and these bytes are the whole difference.
    std::vector<Item>& moved = scratch.moved;
    moved.resize(items.size());
    for (size_t j = np; j-- > 0;) {
      const int shift = 56 - 8 * static_cast<int>(j);
      size_t start[257] = {};
      for (const Item& it : items) ++start[((it.head[0] >> shift) & 0xFF) + 1];
      for (int b = 0; b < 256; ++b) start[b + 1] += start[b];
      for (const Item& it : items) moved[start[(it.head[0] >> shift) & 0xFF]++] = it;
      items.swap(moved);
    }
  } else {
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
      if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
      if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
      if (restFrom < len) {
        const int c = std::memcmp(t.keyPtr(a.rec) + restFrom, t.keyPtr(b.rec) + restFrom, len - restFrom);
        if (c != 0) return desc ? c > 0 : c < 0;
      }
      return a.rec < b.rec;
    });
  }
  t.blocks.clear();
  t.blocks.reserve((items.size() + kBlock - 1) / kBlock);
  for (size_t i = 0; i < items.size(); i += kBlock) {
    const size_t end = std::min(items.size(), i + kBlock);
    std::vector<uint32_t> blk(end - i);
    for (size_t j = i; j < end; ++j) blk[j - i] = items[j].rec;
    t.blocks.push_back(std::move(blk));
  }
  t.size = items.size();
}

}  // namespace

void TableImpl::reserveKeys(long records, bool keep) {
  if (records <= keyCapacity) return;
  const long cap = std::max(records, keyCapacity + keyCapacity / 2);
  KeyStore fresh;
  fresh.resize(static_cast<size_t>(cap) * keyStride);
  size_t base = 0;
  for (auto& t : tags) {
    if (keep && indexedCount > 0)
      std::memcpy(fresh.data() + base, tagKeys.data() + t->offset, static_cast<size_t>(indexedCount) * t->stride);
    t->offset = base;
    base += static_cast<size_t>(cap) * t->stride;
  }
  tagKeys.swap(fresh);
  keyCapacity = cap;
}

void TableImpl::updateRecord(long n) {
  if (tags.empty() || n < 1 || n > indexedCount) return;
  std::string buf(static_cast<size_t>(recordLength), ' ');
  readRecord(n, buf.data());
  rekey(n, buf.data());
}

void TableImpl::rekey(long n, const char* rec) {
  if (tags.empty() || n < 1 || n > indexedCount) return;
  const uint32_t r = static_cast<uint32_t>(n);
  std::string k;
  for (auto& tp : tags) {
    TagState& t = *tp;
    k.resize(static_cast<size_t>(t.keyLength));
    bool in = false;
    keyInto(t, rec, k.data(), &in);
    const bool was = t.member[r - 1] != 0;
    if (was && in && t.keyOf(r) == k) continue;
    tagCacheCurrent = false;
    if (was) t.erase(r);
    std::memcpy(t.keyPtr(r), k.data(), k.size());
    t.member[r - 1] = in;
    if (in) t.insert(r);
  }
}

void TableImpl::addNewRecords(long ownRecord, const char* own) {
  const long count = fileRecordCount();
  if (count < indexedCount) {
    rebuildAll();
    return;
  }
  if (count == indexedCount) return;
  if (tags.empty()) {
    indexedCount = count;
    return;
  }
  // Many at once (a run of appends, another program's import): the tags
  // built anew sort them in faster than each is sought into every tag.
  if (count - indexedCount > std::max(4096L, indexedCount / 4)) {
    rebuildAll();
    return;
  }
  tagCacheCurrent = false;
  std::string buf;
  const long first = indexedCount + 1;
  if (own && ownRecord == count && first == count) buf.assign(own, static_cast<size_t>(recordLength));
  else readRecords(first, count - indexedCount, buf);
  reserveKeys(count, true);
  for (auto& t : tags) {
    t->member.resize(static_cast<size_t>(count), 0);
  }
  for (long r = first; r <= count; ++r) {
    const char* rec = buf.data() + static_cast<size_t>(r - first) * static_cast<size_t>(recordLength);
    for (auto& tp : tags) {
      TagState& t = *tp;
      bool in = false;
      keyInto(t, rec, t.keyPtr(static_cast<uint32_t>(r)), &in);
      t.member[static_cast<size_t>(r - 1)] = in;
      if (in) t.insert(static_cast<uint32_t>(r));
    }
  }
  indexedCount = count;
}

}  // namespace zv::xbase
