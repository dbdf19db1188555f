#include "platform/archive/archive.h"

#include <gtest/gtest.h>

using namespace zv::archive;

namespace {
std::string hex(const std::string& s) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}
}  // namespace

TEST(Archive, WritesNumbersLittleEndian) {
  ArchiveWriter w;
  w.u8(0x12);
  w.i16(-2);
  w.u32(0x01020304);
  w.f64(1.5);
  w.i32(-1);
  EXPECT_EQ(hex(w.data()), "12" "FEFF" "04030201" "000000000000F83F" "FFFFFFFF");
}

TEST(Archive, CountedStringPrefixes) {
  struct Case {
    std::size_t length;
    std::string prefix;
  } cases[] = {
      {0, "00"},
      {254, "FE"},
      {255, "FFFF00"},
      {0xFFFD, "FFFDFF"},
      {0xFFFE, "FFFFFFFEFF0000"},
      {70000, "FFFFFF70110100"},
  };
  for (const auto& c : cases) {
    ArchiveWriter w;
    w.rawString(std::string(c.length, 'x'));
    ASSERT_EQ(w.size(), c.prefix.size() / 2 + c.length) << c.length;
    EXPECT_EQ(hex(w.data().substr(0, c.prefix.size() / 2)), c.prefix) << c.length;
    ArchiveReader r(w.data());
    EXPECT_EQ(r.rawString().size(), c.length);
    EXPECT_TRUE(r.atEnd());
  }
}

TEST(Archive, StringsAreWindows1252OnDisk) {
  ArchiveWriter w;
  w.string("Größe");
  EXPECT_EQ(hex(w.data()), "05" "4772F6DF65");
  ArchiveReader r(w.data());
  EXPECT_EQ(r.string(), "Größe");
}

TEST(Archive, ReadsHandMadeBytes) {
  const std::string bytes("\x03\x00\x00\x00" "\x02" "ab" "\x00\x00\x00\x00\x00\x00\x59\x40", 15);
  ArchiveReader r(bytes);
  EXPECT_EQ(r.u32(), 3u);
  EXPECT_EQ(r.string(), "ab");
  EXPECT_DOUBLE_EQ(r.f64(), 100.0);
  EXPECT_TRUE(r.atEnd());
}

TEST(Archive, TruncatedDataIsRefused) {
  ArchiveWriter w;
  w.u32(7);
  w.string("Schornstein");
  const std::string full = w.data();
  // Every cut of the record must throw, never read past the end.
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    const std::string part = full.substr(0, cut);
    ArchiveReader r(part);
    EXPECT_THROW(
        {
          r.u32();
          r.string();
        },
        ArchiveError)
        << "cut at " << cut;
  }
}

TEST(Archive, ImplausibleCountIsRefused) {
  ArchiveWriter w;
  w.u32(1000000);
  w.f64(1.0);
  ArchiveReader r(w.data());
  const auto n = r.u32();
  EXPECT_THROW(r.requireCount(n, 8), ArchiveError);
  EXPECT_NO_THROW(r.requireCount(1, 8));
  // A string whose 32-bit length points far past the end.
  const std::string bad("\xFF\xFF\xFF\xFF\xFF\xFF\x7F" "abc", 10);
  ArchiveReader r2(bad);
  EXPECT_THROW(r2.rawString(), ArchiveError);
}
