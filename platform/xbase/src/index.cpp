// Index tags in memory: built from the tag list, re-keyed record by record
// as records change.
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/text/codepage.h"
#include "platform/xbase/src/table_impl.h"

namespace zv::xbase {

namespace {

// Compares the first bytes of a key with a probe of that length.
int comparePrefix(const std::string& key, std::string_view probe) {
  const size_t n = std::min(key.size(), probe.size());
  int c = std::memcmp(key.data(), probe.data(), n);
  if (c != 0) return c;
  if (key.size() < probe.size()) return -1;
  return 0;
}

}  // namespace

bool TagLess::operator()(const TagEntry& a, const TagEntry& b) const {
  const int c = a.first.compare(b.first);
  if (c != 0) return descending ? c > 0 : c < 0;
  return a.second < b.second;
}
bool TagLess::operator()(const TagEntry& a, const KeyProbe& b) const {
  const int c = comparePrefix(a.first, b.key);
  return descending ? c > 0 : c < 0;
}
bool TagLess::operator()(const KeyProbe& a, const TagEntry& b) const {
  const int c = comparePrefix(b.first, a.key);
  return descending ? c < 0 : c > 0;
}

std::string numberKey(double value) {
  if (value == 0.0) value = 0.0;  // -0 sorts with 0
  uint64_t bits = std::bit_cast<uint64_t>(value);
  bits = (bits & 0x8000000000000000ull) ? ~bits : bits | 0x8000000000000000ull;
  std::string out(8, '\0');
  for (int i = 0; i < 8; ++i) out[static_cast<size_t>(i)] = static_cast<char>(bits >> (56 - 8 * i));
  return out;
}

std::string TableImpl::keyOf(TagState& tag, const char* rec, bool* inTag) {
  const char* saved = evalRecord;
  evalRecord = rec;
  struct Restore {
    TableImpl* t;
    const char* p;
    ~Restore() { t->evalRecord = p; }
  } restore{this, saved};
  *inTag = !tag.filter || tag.filter->logical();
  if (!*inTag) return {};
  if (tag.keyType == ValueType::Number) return numberKey(tag.key->number());
  std::string k = tag.key->sortKey();
  k.resize(static_cast<size_t>(tag.keyLength), ' ');
  return k;
}

std::string TableImpl::probeKey(const TagState& tag, std::string_view bytes, bool pad) const {
  std::string k(bytes.substr(0, static_cast<size_t>(tag.keyLength)));
  if (pad) k.resize(static_cast<size_t>(tag.keyLength), ' ');
  return k;
}

void TableImpl::buildTags(const std::vector<TagDef>& list) {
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
    t->entries = TagSet(TagLess{d.descending});
    built.push_back(std::move(t));
  }
  tags = std::move(built);
  tagDefs = list;
  selected = -1;
  rebuildAll();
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

void TableImpl::rebuildOnce() {
  const long count = fileRecordCount();
  for (auto& t : tags) {
    t->entries.clear();
    t->where.assign(static_cast<size_t>(count), t->entries.end());
  }
  indexedCount = count;
  if (tags.empty() || count == 0) return;
  std::vector<std::vector<TagEntry>> lists(tags.size());
  for (auto& l : lists) l.reserve(static_cast<size_t>(count));
  constexpr long kChunk = 2048;
  std::string buf;
  for (long first = 1; first <= count; first += kChunk) {
    const long n = std::min(kChunk, count - first + 1);
    readRecords(first, n, buf);
    for (long i = 0; i < n; ++i) {
      const char* rec = buf.data() + static_cast<size_t>(i) * static_cast<size_t>(recordLength);
      for (size_t t = 0; t < tags.size(); ++t) {
        bool in = false;
        std::string k = keyOf(*tags[t], rec, &in);
        if (in) lists[t].emplace_back(std::move(k), static_cast<uint32_t>(first + i));
      }
    }
  }
  for (size_t t = 0; t < tags.size(); ++t) {
    TagState& tag = *tags[t];
    std::sort(lists[t].begin(), lists[t].end(), tag.entries.key_comp());
    for (auto& e : lists[t]) {
      const uint32_t r = e.second;
      auto it = tag.entries.emplace_hint(tag.entries.end(), std::move(e));
      tag.where[r - 1] = it;
    }
  }
}

void TableImpl::updateRecord(long n) {
  if (tags.empty() || n < 1 || n > indexedCount) return;
  std::string buf(static_cast<size_t>(recordLength), ' ');
  readRecord(n, buf.data());
  for (auto& t : tags) {
    auto& slot = t->where[static_cast<size_t>(n - 1)];
    bool in = false;
    std::string k = keyOf(*t, buf.data(), &in);
    if (slot != t->entries.end()) {
      if (in && slot->first == k) continue;
      t->entries.erase(slot);
      slot = t->entries.end();
    }
    if (in) slot = t->entries.emplace(std::move(k), static_cast<uint32_t>(n)).first;
  }
}

void TableImpl::addNewRecords() {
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
  std::string buf;
  const long first = indexedCount + 1;
  readRecords(first, count - indexedCount, buf);
  for (auto& t : tags) t->where.resize(static_cast<size_t>(count), t->entries.end());
  for (long r = first; r <= count; ++r) {
    const char* rec = buf.data() + static_cast<size_t>(r - first) * static_cast<size_t>(recordLength);
    for (auto& t : tags) {
      bool in = false;
      std::string k = keyOf(*t, rec, &in);
      if (in) t->where[static_cast<size_t>(r - 1)] = t->entries.emplace(std::move(k), static_cast<uint32_t>(r)).first;
    }
  }
  indexedCount = count;
}

}  // namespace zv::xbase
