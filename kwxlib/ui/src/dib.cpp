/*
 * Holds a Windows bitmap in memory as its raw header with colour table (header_) and its pixel
 * bytes (bits_), and reads, writes, run-length codes and draws it. The reading methods all end in
 * uebernimm, which checks the sizes before it copies anything; a failure goes through fehlschlag
 * and leaves the object empty. Width, height, depth and compression are decoded from header_ on
 * demand, so that block is the one place to change them. Bild turns the stored rows into a QImage,
 * on which drawing and conversion rest. A bitmap made from measurements has no pixels until
 * ErzeugeSection is called.
 */
#include "kwxlib/ui/dib.h"

#include <QPaintDevice>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstring>

#include "kwxlib/ui/meldung.h"
#include "platform/system/files.h"

namespace {

// Byte offsets of the file header and of the information header.
constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;
constexpr std::size_t kOffType = 0, kOffFileSize = 2, kOffBits = 10;
// Counted from the start of the information header, where both header_ and the info argument of
// uebernimm begin; the offsets above count from the start of the file.
constexpr std::size_t kOffSize = 0, kOffWidth = 4, kOffHeight = 8, kOffPlanes = 12, kOffBitCount = 14,
                      kOffCompression = 16, kOffSizeImage = 20, kOffClrUsed = 32, kOffClrImportant = 36;
// kBitfields is also the highest kind accepted: uebernimm refuses larger numbers.
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3;
constexpr const char* kInvalid = "Invalid bitmap file";

// Put together byte by byte, so neither the alignment of p nor the byte order of the machine
// matters. The bytes 28 00 00 00 give 40.
std::uint32_t le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::uint32_t le32(std::string_view s, std::size_t at) { return le32(reinterpret_cast<const std::uint8_t*>(s.data() + at)); }
std::uint16_t le16(std::string_view s, std::size_t at) { return le16(reinterpret_cast<const std::uint8_t*>(s.data() + at)); }

void put16(std::string& out, std::uint16_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char(v >> 8));
}
void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}
// Overwrites in place and does not grow the block; the four bytes from at on must already exist.
void set32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t((v >> (8 * i)) & 0xFF);
}
void set16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = std::uint8_t(v & 0xFF);
  b[at + 1] = std::uint8_t(v >> 8);
}

// 0 means that this depth has no colour table of its own accord; a header may still name a colour
// count.
int coloursForBits(int bits) {
  switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

// Rows are padded to a multiple of four bytes. Five pixels of 24 bits are 120 bits, (120 + 31) /
// 32 is 4, so the row takes 16 bytes. The 64-bit type keeps a large width from overflowing.
std::uint64_t rowBytes(std::uint64_t width, int bits) { return 4 * ((width * std::uint64_t(bits) + 31) / 32); }

// Unpacks run-length coded rows into one byte per pixel; false when the
// coding runs past the data or the picture.
bool decodeRle(const std::vector<std::uint8_t>& in, bool four, int width, int height,
               std::vector<std::uint8_t>& out) {
  // Pixels the coding jumps over or never reaches keep colour index 0.
  out.assign(std::size_t(width) * height, 0);
  std::size_t i = 0;
  int x = 0, y = 0;
  // Counts x on even outside the picture and drops the pixel there, so an overlong run is cut at
  // the edge and does not spill into the next row.
  auto put = [&](std::uint8_t v) {
    if (x < width && y < height) out[std::size_t(y) * width + x] = v;
    ++x;
  };
  while (i + 1 < in.size()) {
    std::uint8_t n = in[i], c = in[i + 1];
    i += 2;
    if (n > 0) {
      // With four bits a run alternates between the two halves of its byte: n = 3 and c = 0x12
      // give 1, 2, 1.
      for (int k = 0; k < n; ++k) put(four ? ((k & 1) ? c & 0x0F : c >> 4) : c);
    } else if (c == 0) {
      x = 0;
      ++y;
    } else if (c == 1) {
      return true;
    } else if (c == 2) {
      // A jump: the next two bytes move the position across and to later rows without writing
      // pixels.
      if (i + 1 >= in.size()) return false;
      x += in[i];
      y += in[i + 1];
      i += 2;
    } else {
      // Here c is at least 3 and counts literal pixels. Five pixels of four bits need 3 bytes, and
      // since literals are padded to an even length, 4 are consumed.
      std::size_t bytes = four ? (c + 1) / 2 : c;
      if (i + bytes > in.size()) return false;
      for (int k = 0; k < c; ++k) put(four ? ((k & 1) ? in[i + k / 2] & 0x0F : in[i + k / 2] >> 4) : in[i + k]);
      i += bytes + (bytes & 1);
    }
    // y equal to height is allowed, because an end of line after the last row leads there before
    // the end mark is read.
    if (y > height) return false;
  }
  // Data that stops without an end mark is accepted with the pixels decoded so far.
  return true;
}

}  // namespace

CDib::CDib() = default;

// Builds only the header and a black colour table; 8 bits give 40 + 256 * 4 = 1064 bytes. bits_
// stays empty until ErzeugeSection fills it.
CDib::CDib(int width, int height, int bitsPerPixel) {
  colourCount_ = coloursForBits(bitsPerPixel);
  header_.assign(kInfoHeader + std::size_t(colourCount_) * 4, 0);
  set32(header_, kOffSize, kInfoHeader);
  set32(header_, kOffWidth, std::uint32_t(width));
  set32(header_, kOffHeight, std::uint32_t(height));
  set16(header_, kOffPlanes, 1);
  set16(header_, kOffBitCount, std::uint16_t(bitsPerPixel));
  set32(header_, kOffClrUsed, std::uint32_t(colourCount_));
  set32(header_, kOffClrImportant, std::uint32_t(colourCount_));
}

CDib::~CDib() = default;

// Leaves fehler_ alone, so an earlier message lasts until uebernimm succeeds or another failure
// replaces it.
void CDib::Leeren() {
  header_.clear();
  bits_.clear();
  palette_.clear();
  colourCount_ = 0;
  owned_ = true;
}

// Returns false in order that a caller can report, empty the object and leave in one return
// statement.
bool CDib::fehlschlag(const char* message) {
  Leeren();
  fehler_ = message;
  kwxui::ZeigeMeldungsbox(message);
  return false;
}

int CDib::Breite() const { return header_.empty() ? 0 : int(le32(&header_[kOffWidth])); }
int CDib::Hoehe() const {
  if (header_.empty()) return 0;
  // A negative height marks rows stored from top to bottom. Callers get the plain size; Bild and
  // Komprimieren read the sign from header_ themselves.
  int h = int(le32(&header_[kOffHeight]));
  return h < 0 ? -h : h;
}
void CDib::GetGroesse(int& width, int& height) const {
  width = Breite();
  height = Hoehe();
}
int CDib::BitsProPixel() const { return header_.empty() ? 0 : le16(&header_[kOffBitCount]); }
int CDib::Kompression() const { return header_.empty() ? 0 : int(le32(&header_[kOffCompression])); }

std::vector<std::uint32_t> CDib::Farbtabelle() const {
  std::vector<std::uint32_t> table;
  if (header_.empty()) return table;
  // Counted from the end, because the table is the last part of header_. This holds for longer
  // headers and for colour masks lying in between.
  std::size_t at = header_.size() - std::size_t(colourCount_) * 4;
  for (int i = 0; i < colourCount_; ++i, at += 4) table.push_back(le32(&header_[at]) & 0xFFFFFF);
  return table;
}

bool CDib::SetzeFarbe(int index, std::uint32_t rgb) {
  if (index < 0 || index >= colourCount_) return false;
  // Also counted from the end: with 16 colours, index 0 lies 64 bytes before it and index 15 lies
  // 4 bytes before it.
  set32(header_, header_.size() - std::size_t(colourCount_ - index) * 4, rgb & 0xFFFFFF);
  return true;
}

// Checks an information header block and the bits behind it and takes them.
// The colour table is found behind the header's own length, so headers of
// the later, longer kinds are read right too.
bool CDib::uebernimm(std::string_view info, std::string_view rest) {
  if (info.size() < kInfoHeader) return fehlschlag(kInvalid);
  // The length the header states for itself must cover the 40 bytes read below and fit into the
  // block.
  std::uint32_t size = le32(info, kOffSize);
  if (size < kInfoHeader || size > info.size()) return fehlschlag(kInvalid);
  std::int32_t width = std::int32_t(le32(info, kOffWidth));
  std::int32_t height = std::int32_t(le32(info, kOffHeight));
  int bits = le16(info, kOffBitCount);
  std::uint32_t compression = le32(info, kOffCompression);
  std::uint32_t sizeImage = le32(info, kOffSizeImage);
  std::uint32_t clrUsed = le32(info, kOffClrUsed);
  // INT_MIN has no positive counterpart, so Hoehe could not negate it.
  if (width <= 0 || height == 0 || height == INT_MIN || le16(info, kOffPlanes) != 1) return fehlschlag(kInvalid);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return fehlschlag(kInvalid);
  bool rle = compression == kRle8 || compression == kRle4;
  // Run-length coding is tied to its depth, 8 or 4 bits, and masks make sense only with 16 or 32.
  if (compression > kBitfields || (compression == kRle8 && bits != 8) || (compression == kRle4 && bits != 4) ||
      (compression == kBitfields && bits != 16 && bits != 32))
    return fehlschlag(kInvalid);
  if (bits <= 8 && clrUsed > std::uint32_t(1u << bits)) return fehlschlag(kInvalid);
  if (clrUsed > 256) return fehlschlag(kInvalid);
  std::uint64_t colours = clrUsed ? clrUsed : std::uint64_t(coloursForBits(bits));
  // Behind a header of 40 bytes the three colour masks follow as 12 extra bytes; longer headers
  // hold them inside their own length.
  std::uint64_t masks = (compression == kBitfields && size == kInfoHeader) ? 12 : 0;
  // Added up in 64 bits so that a huge stated length cannot wrap round and pass the test. A 4-bit
  // bitmap without a colour count gives 40 + 16 * 4 = 104.
  std::uint64_t tableEnd = std::uint64_t(size) + masks + colours * 4;
  if (tableEnd > info.size()) return fehlschlag(kInvalid);
  std::uint64_t rows = std::uint64_t(height < 0 ? -std::int64_t(height) : height);
  std::uint64_t computed = rows * rowBytes(std::uint64_t(width), bits);
  std::uint64_t imageSize = sizeImage ? sizeImage : computed;
  // The length of coded rows depends on their content and cannot be computed, so here the header
  // has to state it.
  if (rle && sizeImage == 0) return fehlschlag(kInvalid);
  // Uncompressed rows must all be there, or drawing would read past them.
  if (!rle && imageSize < computed) return fehlschlag(kInvalid);
  if (imageSize > rest.size()) return fehlschlag(kInvalid);

  // Copying starts only after the last check. header_ ends exactly with the colour table; bytes a
  // file has between table and pixels are dropped, and Speichern computes a new offset to match.
  header_.assign(info.begin(), info.begin() + std::ptrdiff_t(tableEnd));
  // A colour count given by the bits per pixel is written into the header,
  // so that the header alone always tells where the colour table ends.
  set32(header_, kOffClrUsed, std::uint32_t(colours));
  set32(header_, kOffSizeImage, std::uint32_t(imageSize));
  bits_.assign(rest.begin(), rest.begin() + std::ptrdiff_t(imageSize));
  colourCount_ = int(colours);
  fehler_.clear();
  // Needs header_ and colourCount_ already set, since the table is read from them.
  PaletteAusTabelle();
  return true;
}

bool CDib::LeseBytes(std::string_view file) {
  Leeren();
  if (file.size() < kFileHeader) return fehlschlag("read error 1");
  if (le16(file, kOffType) != 0x4D42) return fehlschlag(kInvalid);
  std::uint32_t offset = le32(file, kOffBits);
  // An offset equal to the file size passes here but leaves no pixel bytes, which uebernimm then
  // refuses.
  if (offset < kFileHeader + kInfoHeader || offset > file.size()) return fehlschlag(kInvalid);
  return uebernimm(file.substr(kFileHeader, offset - kFileHeader), file.substr(offset));
}

bool CDib::LeseDatei(const std::string& path) {
  auto data = zv::sys::readFile(path);
  if (!data) return fehlschlag("read error 1");
  return LeseBytes(*data);
}

// Reads the whole file into memory as LeseDatei does, but an empty file gets its own message.
bool CDib::DateiAbbilden(const std::string& path) {
  Leeren();
  auto data = zv::sys::readFile(path);
  if (!data || data->empty()) return fehlschlag("Empty bitmap file");
  if (!LeseBytes(*data)) return false;
  // Set last, because LeseBytes puts owned_ back to true through Leeren.
  owned_ = false;
  return true;
}

// Takes a block without a file header, in which the pixels follow the colour table directly. The
// bytes are copied; owned is merely recorded.
bool CDib::UebernehmeSpeicher(std::string_view packed, bool owned) {
  Leeren();
  if (packed.size() < kInfoHeader) return fehlschlag(kInvalid);
  // The block's own header says where the bits begin.
  std::string_view info = packed;
  std::uint32_t size = le32(packed, kOffSize);
  std::uint32_t clrUsed = le32(packed, kOffClrUsed);
  int bits = le16(packed, kOffBitCount);
  std::uint64_t colours = clrUsed ? clrUsed : std::uint64_t(coloursForBits(bits));
  std::uint64_t masks = (le32(packed, kOffCompression) == kBitfields && size == kInfoHeader) ? 12 : 0;
  // Must agree with the sum in uebernimm, or the pixels would be taken from the wrong place. The
  // limit of 256 only bounds this sum; a larger colour count is refused there.
  std::uint64_t tableEnd = std::uint64_t(size) + masks + std::min<std::uint64_t>(colours, 256) * 4;
  if (size < kInfoHeader || tableEnd > packed.size()) return fehlschlag(kInvalid);
  info = packed.substr(0, std::size_t(tableEnd));
  if (!uebernimm(info, packed.substr(std::size_t(tableEnd)))) return false;
  owned_ = owned;
  return true;
}

std::string CDib::Speichern() const {
  std::string out;
  if (header_.empty()) return out;
  // header_ already includes masks and colour table, so the pixels start right behind it: at 54
  // for a plain 24-bit bitmap.
  std::uint32_t offset = std::uint32_t(kFileHeader + header_.size());
  out.reserve(offset + bits_.size());
  put16(out, 0x4D42);
  put32(out, std::uint32_t(offset + bits_.size()));
  put16(out, 0);
  put16(out, 0);
  put32(out, offset);
  out.append(reinterpret_cast<const char*>(header_.data()), header_.size());
  out.append(reinterpret_cast<const char*>(bits_.data()), bits_.size());
  return out;
}

bool CDib::SchreibeDatei(const std::string& path) const {
  // An empty bitmap counts as a failed write and shows the same message; no file is touched.
  if (header_.empty() || !zv::sys::writeFileAtomic(path, Speichern())) {
    kwxui::ZeigeMeldungsbox("write error");
    return false;
  }
  return true;
}

bool CDib::InDateiAbbilden(const std::string& path) {
  if (!SchreibeDatei(path)) return false;
  // Only the mark changes; header and pixels stay in memory and remain usable.
  owned_ = false;
  PaletteAusTabelle();
  return true;
}

void CDib::PaletteAusTabelle() {
  // Without a colour table palette_ keeps what it has, such as the entries made for a device.
  if (colourCount_ == 0) return;
  palette_ = Farbtabelle();
}

// Builds nothing and only tells whether the bitmap lacks a colour table; the overload with a
// device does the filling.
bool CDib::PaletteErzeugen() { return colourCount_ == 0; }

// Fills palette_ for a device of at most 8 bits, and refuses when the bitmap has its own colour
// table. At 8 bits there are 256 places: 2 for black and white, 216 for the cube and 38 greys. At
// 4 bits the cube stops after 14 entries and no grey is added.
bool CDib::PaletteErzeugen(const QPaintDevice& geraet) {
  if (colourCount_ != 0) return false;
  palette_.clear();
  const int tiefe = geraet.depth();
  if (tiefe < 1 || tiefe > 8) return true;  // true colour: no palette needed
  const std::size_t n = std::size_t(1) << tiefe;
  // The device's entries: black and white first, then a colour cube of six
  // steps per primary, then greys, as far as the device has room.
  palette_.push_back(0x000000);
  palette_.push_back(0xFFFFFF);
  for (int r = 0; r < 6 && palette_.size() < n; ++r)
    for (int g = 0; g < 6 && palette_.size() < n; ++g)
      for (int b = 0; b < 6 && palette_.size() < n; ++b)
        palette_.push_back(std::uint32_t(r * 51) << 16 | std::uint32_t(g * 51) << 8 | std::uint32_t(b * 51));
  for (int i = 1; palette_.size() < n; ++i) {
    const std::uint32_t grau = std::uint32_t(i * 255 / 40) & 0xFF;
    palette_.push_back(grau << 16 | grau << 8 | grau);
  }
  palette_.resize(n);
  return true;
}

// With hintergrund the image keeps its entries beyond the palette, without it the table shrinks to
// the palette's length. For 256 entries and a palette of 16, the result has 256 with the first 16
// replaced, or just 16.
bool CDib::PaletteSetzen(QImage& ziel, bool hintergrund) const {
  if (palette_.empty()) return false;
  if (ziel.format() != QImage::Format_Indexed8 && ziel.format() != QImage::Format_Mono &&
      ziel.format() != QImage::Format_MonoLSB)
    return true;  // a true-colour image draws every colour as it is
  QList<QRgb> tabelle = ziel.colorTable();
  const int n = hintergrund ? std::max<int>(tabelle.size(), int(palette_.size())) : int(palette_.size());
  tabelle.resize(n);
  for (std::size_t i = 0; i < palette_.size() && int(i) < n; ++i) {
    const std::uint32_t c = palette_[i];
    tabelle[int(i)] = qRgb(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
  }
  ziel.setColorTable(tabelle);
  return true;
}

// Works once, on a bitmap that has a header and no pixels yet, and fills them with zeros. The
// image returned is a rendering of its own: painting on it does not change bits_.
QImage CDib::ErzeugeSection() {
  if (header_.empty() || !bits_.empty()) return {};
  const int w = Breite(), h = Hoehe(), bits = BitsProPixel();
  bits_.assign(std::size_t(rowBytes(std::uint64_t(w < 0 ? 0 : w), bits)) * std::size_t(h < 0 ? 0 : h), 0);
  return Bild();
}

QImage CDib::ErzeugeBitmap() const {
  if (header_.empty() || bits_.empty()) return {};
  return Bild().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Converts bits_ between plain rows and run-length coding, for 4 and 8 bits only. A bitmap already
// in the wanted state is left alone and reported as success.
bool CDib::Komprimieren(bool komprimieren) {
  const int bits = BitsProPixel();
  if (header_.empty() || (bits != 4 && bits != 8)) return false;
  const std::uint32_t kompression = std::uint32_t(Kompression());
  const std::uint32_t rle = bits == 8 ? kRle8 : kRle4;
  if (komprimieren == (kompression == rle)) return true;  // already so
  const int w = Breite(), h = Hoehe();
  const std::size_t stride = std::size_t(rowBytes(std::uint64_t(w), bits));
  // Unlike fehlschlag this keeps the bitmap, so a refused conversion leaves it as it was.
  auto fehler = [this] {
    fehler_ = "Unable to compress this DIB";
    kwxui::ZeigeMeldungsbox(fehler_);
    return false;
  };
  if (komprimieren && (w <= 0 || h <= 0)) {
    fehler_ = "Driver can't do compression";
    kwxui::ZeigeMeldungsbox(fehler_);
    return false;
  }
  if (komprimieren) {
    // Run-length coding is defined for bottom-up bitmaps only.
    if (std::int32_t(le32(&header_[kOffHeight])) < 0 || kompression != kRgb || bits_.size() < stride * std::size_t(h))
      return fehler();
    std::vector<std::uint8_t> out;
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* row = bits_.data() + std::size_t(y) * stride;
      auto pixel = [&](int x) -> std::uint8_t {
        return bits == 8 ? row[x] : std::uint8_t((x & 1) ? row[x / 2] & 0x0F : row[x / 2] >> 4);
      };
      // Writes runs only, never literals, with at most 255 pixels since the count is one byte. The
      // 8-bit row 7 7 7 9 becomes 03 07 01 09; a row without repeats takes two bytes per pixel and
      // so grows.
      for (int x = 0; x < w;) {
        const std::uint8_t p = pixel(x);
        int n = 1;
        while (x + n < w && n < 255 && pixel(x + n) == p) ++n;
        out.push_back(std::uint8_t(n));
        // With four bits the colour goes into both halves, since a run alternates between them: 5
        // becomes 0x55.
        out.push_back(bits == 8 ? p : std::uint8_t(p << 4 | p));
        x += n;
      }
      out.push_back(0);
      out.push_back(y + 1 < h ? 0 : 1);  // end of line, end of bitmap
    }
    bits_ = std::move(out);
  } else {
    std::vector<std::uint8_t> pixels;
    if (!decodeRle(bits_, kompression == kRle4, w, h, pixels)) return fehler();
    // Has to start at zero, because 4-bit pixels are joined into their shared byte with an or; the
    // padding stays zero as well.
    std::vector<std::uint8_t> out(stride * std::size_t(h), 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint8_t p = pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)];
        std::uint8_t* row = out.data() + std::size_t(y) * stride;
        if (bits == 8) row[x] = p;
        else row[x / 2] |= std::uint8_t((x & 1) ? p & 0x0F : p << 4);
      }
    bits_ = std::move(out);
  }
  // The header changes only after the last point of failure, so it keeps describing the bytes in
  // bits_.
  set32(header_, kOffCompression, komprimieren ? rle : kRgb);
  set32(header_, kOffSizeImage, std::uint32_t(bits_.size()));
  return true;
}

QImage CDib::Bild() const {
  if (header_.empty()) return {};
  const int w = Breite(), h = Hoehe(), bits = BitsProPixel();
  const bool topDown = std::int32_t(le32(&header_[kOffHeight])) < 0;
  const std::uint32_t compression = std::uint32_t(Kompression());
  const std::size_t stride = std::size_t(rowBytes(std::uint64_t(w), bits));
  // Maps a picture row to its stored row. With three rows stored bottom-up, row 0 is read from row
  // 2; stored top-down, it is row 0 itself.
  auto rowOf = [&](int y) -> std::size_t { return std::size_t(topDown ? y : h - 1 - y); };
  std::vector<std::uint32_t> table = Farbtabelle();
  auto colour = [&](unsigned index) -> QRgb {
    // An index beyond the colour table is drawn black.
    std::uint32_t c = index < table.size() ? table[index] : 0;
    return qRgb(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
  };
  QImage image(w, h, QImage::Format_RGB32);
  if (compression == kRle8 || compression == kRle4) {
    std::vector<std::uint8_t> pixels;
    if (!decodeRle(bits_, compression == kRle4, w, h, pixels)) return {};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image.setPixel(x, y, colour(pixels[rowOf(y) * std::size_t(w) + std::size_t(x)]));
    return image;
  }
  // Masks for red, green and blue when the header brings none: five bits each at 16 bits per
  // pixel, eight each at 32.
  std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  if (compression == kBitfields) {
    std::size_t at = le32(&header_[kOffSize]) == kInfoHeader ? kInfoHeader : kOffClrImportant + 4;
    for (int i = 0; i < 3; ++i) masks[i] = le32(&header_[at + 4 * std::size_t(i)]);
  }
  // Moves the masked bits down and stretches them to 0 to 255: in a 5-bit channel 31 gives 255 and
  // 16 gives 131. An empty mask has to leave early, as the search for its lowest bit would not
  // end.
  auto channel = [](std::uint32_t v, std::uint32_t mask) -> int {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    std::uint32_t m = mask >> shift;
    return int(((v >> shift) & m) * 255 / m);
  };
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = bits_.data() + rowOf(y) * stride;
    for (int x = 0; x < w; ++x) {
      QRgb c;
      switch (bits) {
        // The leftmost pixel sits in the highest bit, so x = 0 shifts by 7 and x = 7 by 0.
        case 1: c = colour((row[x / 8] >> (7 - x % 8)) & 1); break;
        case 4: c = colour((x & 1) ? row[x / 2] & 0x0F : row[x / 2] >> 4); break;
        case 8: c = colour(row[x]); break;
        case 16: {
          std::uint32_t v = le16(row + 2 * x);
          c = qRgb(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
          break;
        }
        // The three bytes are stored as blue, green, red, hence the reversed order.
        case 24: c = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
        default: {
          std::uint32_t v = le32(row + 4 * x);
          c = qRgb(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
        }
      }
      image.setPixel(x, y, c);
    }
  }
  return image;
}

// Scales the picture to the given rectangle. An empty or undecodable bitmap returns false before
// the painter is touched, and the painter's composition mode is put back afterwards.
bool CDib::Ausgeben(QPainter& painter, int x, int y, int width, int height) const {
  if (header_.empty()) return false;
  QImage image = Bild();
  if (image.isNull()) return false;
  QPainter::CompositionMode old = painter.compositionMode();
  // The AND raster operation lets the white parts show the background.
  if (rop_ == Rop::Und) painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  painter.drawImage(QRect(x, y, width, height), image);
  painter.setCompositionMode(old);
  return true;
}
