// The little-endian binary archive of the plant and quotation files.
//
// Numbers are stored in their natural width, least significant byte first;
// doubles as IEEE 754 binary64. A counted string has a length prefix of one
// byte when the length is below 255; otherwise the byte 0xFF followed by a
// 16-bit length when that is below 0xFFFE; otherwise 0xFF, 0xFFFF and a
// 32-bit length. The bytes follow without terminator, in Windows-1252.
//
// The reader never reads past its data: every read and every count is
// checked against the bytes left, and a failed check throws ArchiveError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <string_view>

namespace zv::archive {

class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ArchiveWriter {
 public:
  void u8(std::uint8_t v);
  void u16(std::uint16_t v);
  void u32(std::uint32_t v);
  void u64(std::uint64_t v);
  void i8(std::int8_t v) { u8(static_cast<std::uint8_t>(v)); }
  void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void i64(std::int64_t v) { u64(static_cast<std::uint64_t>(v)); }
  void f32(float v);
  void f64(double v);

  // A counted string from UTF-8 text, stored in Windows-1252.
  void string(std::string_view utf8);
  // A counted string of bytes stored as they are.
  void rawString(std::string_view bytes);
  // Bytes without any prefix.
  void bytes(std::string_view data);

  const std::string& data() const { return data_; }
  std::size_t size() const { return data_.size(); }
  // Room for `n` bytes, so that a writer of known size grows only once.
  void reserve(std::size_t n) { data_.reserve(n); }
  // Hands the bytes over; the writer is empty afterwards.
  std::string release() { return std::move(data_); }

 private:
  std::string data_;
};

class ArchiveReader {
 public:
  // The reader keeps a view: `data` must outlive it.
  explicit ArchiveReader(std::string_view data) : data_(data) {}

  std::uint8_t u8();
  std::uint16_t u16();
  std::uint32_t u32();
  std::uint64_t u64();
  std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
  std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  std::int64_t i64() { return static_cast<std::int64_t>(u64()); }
  float f32();
  double f64();

  // A counted string, converted from Windows-1252 to UTF-8.
  std::string string();
  // A counted string as stored.
  std::string rawString();
  // `n` bytes without prefix.
  std::string bytes(std::size_t n);

  // Throws unless `count` elements of at least `minElementSize` bytes each
  // can still follow; for counts read from the file before a loop.
  void requireCount(std::uint64_t count, std::size_t minElementSize);

  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return data_.size() - pos_; }
  bool atEnd() const { return pos_ == data_.size(); }

 private:
  void need(std::size_t n) const;

  std::string_view data_;
  std::size_t pos_ = 0;
};

}  // namespace zv::archive
