// The tags kept between opens ("NAME.ZVI"), so that a program starting on
// a large table reads its tags instead of building them.
//
// Whether they are current is decided by the records themselves, not by a
// clock or a counter another program may not have bumped: the file carries
// a hash of the table's field list and of the records its keys were taken
// from, and an open uses it only when the records it finds hash alike.
// Records appended since are keyed on top; changes announced later reach
// the tags the usual way (state file).
//
// Layout (this machine's byte order; a file of another is refused by its
// magic):
//   0  "ZVIT", u32 version
//   8  u64 tag list signature
//  16  u64 records N the keys cover
//  24  u64 hash of the field list and of records 1..N as stored
//  32  u32 record length, u32 header length, u32 tags, u32 reserved
//  48  per tag: u32 key length, u32 reserved, u64 entries
//      per tag: N keys of its key length
//      per tag: its entries' record numbers (u32) in order
//  end u64 hash of everything before it
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <bit>
#include <cstring>

#include "platform/xbase/src/table_impl.h"

namespace zv::xbase {

bool xbPreadAll(int fd, void* buf, size_t len, off_t at);

namespace {

constexpr uint32_t kVersion = 1;
constexpr size_t kHead = 48, kTagHead = 16;
constexpr size_t kOrderBlock = 512;  // entries per block of a tag read back
constexpr long kChunkRecords = 2048;

// A fast hash of byte runs (four lanes of multiply and rotate), for telling
// records apart from those a file was made of; not for secrets.
class RunHash {
 public:
  void add(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    total_ += n;
    if (fill_ > 0) {
      const size_t take = std::min(n, sizeof buf_ - fill_);
      std::memcpy(buf_ + fill_, p, take);
      fill_ += take;
      p += take;
      n -= take;
      if (fill_ < sizeof buf_) return;
      block(buf_);
      fill_ = 0;
    }
    for (; n >= sizeof buf_; p += sizeof buf_, n -= sizeof buf_) block(p);
    std::memcpy(buf_, p, n);
    fill_ = n;
  }
  uint64_t finish() {
    unsigned char last[sizeof buf_] = {};
    std::memcpy(last, buf_, fill_);
    block(last);
    uint64_t h = total_;
    for (uint64_t l : lane_) h = mix(h ^ mix(l));
    return h;
  }

 private:
  static uint64_t mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    return x ^ (x >> 33);
  }
  void block(const unsigned char* p) {
    static constexpr uint64_t kMul[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                                         0x27D4EB2F165667C5ull};
    for (int i = 0; i < 4; ++i) {
      uint64_t w;
      std::memcpy(&w, p + 8 * i, 8);
      lane_[i] = std::rotl((lane_[i] ^ w) * kMul[i], 31);
    }
  }
  uint64_t lane_[4] = {1, 2, 3, 4};
  uint64_t total_ = 0;
  unsigned char buf_[32] = {};
  size_t fill_ = 0;
};

uint32_t get32(const unsigned char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint64_t get64(const unsigned char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
void put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
void put64(std::string& s, uint64_t v) { s.append(reinterpret_cast<const char*>(&v), 8); }

// A file written in pieces through one buffer, hashed as it goes.
class HashedWriter {
 public:
  explicit HashedWriter(int fd) : fd_(fd) {}
  void add(const void* data, size_t n) {
    hash_.add(data, n);
    const auto* p = static_cast<const char*>(data);
    while (n > 0 && ok_) {
      const size_t take = std::min(n, kBuffer - buf_.size());
      buf_.append(p, take);
      p += take;
      n -= take;
      if (buf_.size() == kBuffer) flush();
    }
  }
  bool finish() {
    const uint64_t h = hash_.finish();
    buf_.append(reinterpret_cast<const char*>(&h), 8);
    flush();
    return ok_;
  }

 private:
  static constexpr size_t kBuffer = 1 << 20;
  void flush() {
    size_t at = 0;
    while (ok_ && at < buf_.size()) {
      const ssize_t w = ::write(fd_, buf_.data() + at, buf_.size() - at);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) ok_ = false;
      else at += static_cast<size_t>(w);
    }
    buf_.clear();
  }
  int fd_;
  bool ok_ = true;
  std::string buf_;
  RunHash hash_;
};

}  // namespace

bool TableImpl::loadTagCache() {
  if (tags.empty() || oem850) return false;
  const long count = fileRecordCount();
  if (count < kTagCacheMinRecords) return false;
  const int cf = ::open(cachePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (cf < 0) return false;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{cf};
  struct stat st {};
  if (::fstat(cf, &st) != 0) return false;
  const size_t headSize = kHead + tags.size() * kTagHead;
  std::string head(headSize, '\0');
  if (!xbPreadAll(cf, head.data(), head.size(), 0)) return false;
  const auto* h = reinterpret_cast<const unsigned char*>(head.data());
  if (std::memcmp(h, "ZVIT", 4) != 0 || get32(h + 4) != kVersion || get64(h + 8) != tagSignature(tagDefs) ||
      get32(h + 32) != uint32_t(recordLength) || get32(h + 36) != uint32_t(headerLength) ||
      get32(h + 40) != tags.size())
    return false;
  const uint64_t records = get64(h + 16);
  if (records == 0 || records > uint64_t(count)) return false;
  const long n = static_cast<long>(records);
  uint64_t expected = headSize + 8;
  for (size_t i = 0; i < tags.size(); ++i) {
    const unsigned char* th = h + kHead + i * kTagHead;
    const uint64_t entries = get64(th + 8);
    if (get32(th) != uint32_t(tags[i]->keyLength) || entries > records) return false;
    expected += records * uint64_t(tags[i]->keyLength) + entries * 4;
  }
  if (uint64_t(st.st_size) != expected) return false;

  // The records as they are now against those the keys were taken from.
  RunHash content;
  {
    std::string fieldList(static_cast<size_t>(headerLength - hdr::Size), '\0');
    if (!xbPreadAll(fd, fieldList.data(), fieldList.size(), hdr::Size)) return false;
    content.add(fieldList.data(), fieldList.size());
    std::string buf;
    for (long first = 1; first <= n; first += kChunkRecords) {
      readRecords(first, std::min(kChunkRecords, n - first + 1), buf, true);
      content.add(buf.data(), buf.size());
    }
  }
  if (content.finish() != get64(h + 24)) return false;

  // Keys and order straight into the tags; the file's own hash last.
  RunHash body;
  body.add(head.data(), head.size());
  tagKeys.clear();
  keyCapacity = 0;
  indexedCount = 0;
  reserveKeys(count + count / 8 + 64, false);
  off_t at = static_cast<off_t>(headSize);
  bool ok = true;
  for (auto& t : tags) {
    const size_t bytes = size_t(n) * t->stride;
    char* into = tagKeys.data() + t->offset;
    ok = ok && xbPreadAll(cf, into, bytes, at);
    body.add(into, bytes);
    at += static_cast<off_t>(bytes);
  }
  std::vector<uint32_t> order;
  for (size_t i = 0; ok && i < tags.size(); ++i) {
    TagState& t = *tags[i];
    order.resize(get64(h + kHead + i * kTagHead + 8));
    ok = xbPreadAll(cf, order.data(), order.size() * 4, at);
    body.add(order.data(), order.size() * 4);
    at += static_cast<off_t>(order.size() * 4);
    t.member.assign(static_cast<size_t>(n), 0);
    t.blocks.clear();
    for (size_t j = 0; ok && j < order.size(); j += kOrderBlock) {
      const size_t end = std::min(order.size(), j + kOrderBlock);
      t.blocks.emplace_back(order.begin() + static_cast<std::ptrdiff_t>(j), order.begin() + static_cast<std::ptrdiff_t>(end));
    }
    t.size = order.size();
    for (uint32_t r : order) {
      if (r < 1 || r > records || t.member[r - 1]) ok = false;
      if (!ok) break;
      t.member[r - 1] = 1;
    }
  }
  unsigned char tail[8];
  if (!ok || !xbPreadAll(cf, tail, 8, at) || get64(tail) != body.finish()) {
    for (auto& t : tags) {
      t->blocks.clear();
      t->member.clear();
      t->size = 0;
    }
    return false;
  }
  indexedCount = n;
  tagCacheCurrent = true;
  addNewRecords();  // appended since
  return true;
}

void TableImpl::storeTagCache() noexcept {
  try {
    if (tags.empty() || oem850 || tagCacheCurrent || access == Access::ReadOnly ||
        indexedCount < kTagCacheMinRecords)
      return;
    const long n = indexedCount;
    // Every record against its keys: one another program wrote without a
    // word in the state file yet is re-keyed here, so the file holds the
    // keys of the records it hashes.
    RunHash content;
    std::string fieldList(static_cast<size_t>(headerLength - hdr::Size), '\0');
    if (!xbPreadAll(fd, fieldList.data(), fieldList.size(), hdr::Size)) return;
    content.add(fieldList.data(), fieldList.size());
    std::string buf, key;
    const size_t rl = static_cast<size_t>(recordLength);
    for (long first = 1; first <= n; first += kChunkRecords) {
      const long k = std::min(kChunkRecords, n - first + 1);
      readRecords(first, k, buf, true);
      content.add(buf.data(), buf.size());
      for (long i = 0; i < k; ++i) {
        const char* rec = buf.data() + static_cast<size_t>(i) * rl;
        const auto r = static_cast<uint32_t>(first + i);
        for (auto& t : tags) {
          key.resize(t->stride);
          bool in = false;
          keyInto(*t, rec, key.data(), &in);
          if (in != (t->member[r - 1] != 0) || (in && std::memcmp(key.data(), t->keyPtr(r), key.size()) != 0)) {
            rekey(r, rec);
            break;
          }
        }
      }
    }
    std::string head = "ZVIT";
    put32(head, kVersion);
    put64(head, tagSignature(tagDefs));
    put64(head, static_cast<uint64_t>(n));
    put64(head, content.finish());
    put32(head, static_cast<uint32_t>(recordLength));
    put32(head, static_cast<uint32_t>(headerLength));
    put32(head, static_cast<uint32_t>(tags.size()));
    put32(head, 0);
    for (auto& t : tags) {
      put32(head, static_cast<uint32_t>(t->keyLength));
      put32(head, 0);
      put64(head, t->size);
    }
    // Written beside the old file and renamed over it: an open reads the
    // old file or the new one, and two programs closing at once leave one
    // of their files, each whole.
    std::string tmp = cachePath + ".XXXXXX";
    const int out = ::mkstemp(tmp.data());
    if (out < 0) return;
    HashedWriter w(out);
    w.add(head.data(), head.size());
    for (auto& t : tags) w.add(tagKeys.data() + t->offset, size_t(n) * t->stride);
    for (auto& t : tags)
      for (const auto& blk : t->blocks) w.add(blk.data(), blk.size() * 4);
    const bool written = w.finish();
    if (::close(out) != 0 || !written || ::rename(tmp.c_str(), cachePath.c_str()) != 0) {
      ::unlink(tmp.c_str());
      return;
    }
    tagCacheCurrent = true;
  } catch (...) {
    // the next open builds its tags
  }
}

}  // namespace zv::xbase
