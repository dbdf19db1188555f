#include "platform/archive/archive.h"

#include <bit>
#include <cstring>

#include "platform/text/codepage.h"

namespace zv::archive {

namespace {
// The bytes of a value little-endian first, appended in one go: a plant
// file is some hundred thousand of them.
template <typename T>
void putLittle(std::string& out, T v) {
  char b[sizeof(T)];
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(b, &v, sizeof(T));
  } else {
    for (std::size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<char>(static_cast<std::uint64_t>(v) >> (8 * i) & 0xFF);
  }
  out.append(b, sizeof(T));
}
}  // namespace

void ArchiveWriter::u8(std::uint8_t v) { data_.push_back(static_cast<char>(v)); }
void ArchiveWriter::u16(std::uint16_t v) { putLittle(data_, v); }
void ArchiveWriter::u32(std::uint32_t v) { putLittle(data_, v); }
void ArchiveWriter::u64(std::uint64_t v) { putLittle(data_, v); }
void ArchiveWriter::f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
void ArchiveWriter::f64(double v) { u64(std::bit_cast<std::uint64_t>(v)); }

void ArchiveWriter::string(std::string_view utf8) { rawString(text::utf8ToCp1252(utf8)); }

void ArchiveWriter::rawString(std::string_view bytes) {
  const std::size_t n = bytes.size();
  if (n < 0xFF) {
    u8(static_cast<std::uint8_t>(n));
  } else if (n < 0xFFFE) {
    u8(0xFF);
    u16(static_cast<std::uint16_t>(n));
  } else {
    if (n > 0xFFFFFFFFu) throw ArchiveError("Text zu lang für das Archiv");
    u8(0xFF);
    u16(0xFFFF);
    u32(static_cast<std::uint32_t>(n));
  }
  data_.append(bytes);
}

void ArchiveWriter::bytes(std::string_view data) { data_.append(data); }

void ArchiveReader::need(std::size_t n) const {
  if (n > remaining()) {
    throw ArchiveError("Unerwartetes Dateiende: " + std::to_string(n) + " Byte verlangt an Stelle " +
                       std::to_string(pos_) + ", nur " + std::to_string(remaining()) + " vorhanden");
  }
}

namespace {
template <typename T>
T getLittle(std::string_view data, std::size_t pos) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    v |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[pos + i])) << (8 * i);
  }
  return static_cast<T>(v);
}
}  // namespace

std::uint8_t ArchiveReader::u8() {
  need(1);
  return static_cast<std::uint8_t>(data_[pos_++]);
}

std::uint16_t ArchiveReader::u16() {
  need(2);
  const auto v = getLittle<std::uint16_t>(data_, pos_);
  pos_ += 2;
  return v;
}

std::uint32_t ArchiveReader::u32() {
  need(4);
  const auto v = getLittle<std::uint32_t>(data_, pos_);
  pos_ += 4;
  return v;
}

std::uint64_t ArchiveReader::u64() {
  need(8);
  const auto v = getLittle<std::uint64_t>(data_, pos_);
  pos_ += 8;
  return v;
}

float ArchiveReader::f32() { return std::bit_cast<float>(u32()); }
double ArchiveReader::f64() { return std::bit_cast<double>(u64()); }

std::string ArchiveReader::rawString() {
  std::uint64_t n = u8();
  if (n == 0xFF) {
    n = u16();
    if (n == 0xFFFF) n = u32();
  }
  return bytes(static_cast<std::size_t>(n));
}

std::string ArchiveReader::string() { return text::cp1252ToUtf8(rawString()); }

std::string ArchiveReader::bytes(std::size_t n) {
  need(n);
  std::string out(data_.substr(pos_, n));
  pos_ += n;
  return out;
}

void ArchiveReader::requireCount(std::uint64_t count, std::size_t minElementSize) {
  const std::size_t unit = minElementSize == 0 ? 1 : minElementSize;
  if (count > remaining() / unit) {
    throw ArchiveError("Ungültige Anzahl " + std::to_string(count) + " an Stelle " + std::to_string(pos_));
  }
}

}  // namespace zv::archive
