/*
 * Converts text between UTF-8 and the single-byte code pages Windows-1252 and 850, and counts,
 * cuts, pads, compares and changes the case of text. Code points are the common middle: single
 * bytes become code points through the two tables, and UTF-8 is decoded by nextCodePoint, then
 * mapped or searched in a table and written back. Malformed UTF-8 is handled one byte at a time
 * throughout: the converters put the replacement character for it, case mapping copies it, and
 * counting takes it as one character. The functions share only constant tables, so they can be
 * called in any order.
 */
#include "platform/text/codepage.h"

#include <array>
#include <cstdint>

namespace zv::text {
namespace {

// Unicode code points of the bytes 0x80-0x9F in Windows-1252; the holes hold
// the C1 control of the same value.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Unicode code points of the bytes 0x80-0xFF in code page 850.
constexpr std::array<char32_t, 128> kCp850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

// Uses the shortest form for the value: the lead byte carries the length and the top bits, each
// further byte six bits. U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Lies above 0x10FFFF, the highest value the decoder accepts, so it cannot be mistaken for a
// decoded character.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes one UTF-8 sequence at `pos`, advancing it. A malformed sequence
// consumes one byte and yields kInvalid.
char32_t nextCodePoint(std::string_view s, std::size_t& pos) {
  // Read without a bounds check: the caller must make sure that pos < s.size(), as the loops below
  // do.
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int len = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    // A continuation byte (0x80-0xBF) without a lead byte, or 0xF8 and above, cannot start a
    // sequence.
    ++pos;
    return kInvalid;
  }
  // A sequence cut off by the end of the text gives up its lead byte only; the rest is then looked
  // at afresh. A final E2 82 therefore counts as two malformed bytes.
  if (pos + len > s.size()) {
    ++pos;
    return kInvalid;
  }
  for (int i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) {
      // Stepping over the lead byte alone keeps the byte that did not fit, which may be a valid
      // character of its own.
      ++pos;
      return kInvalid;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms and surrogates are not valid characters.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin is indexed by the sequence length. C0 80 decodes to 0 with length 2, which is below 0x80,
  // and is refused as overlong.
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kInvalid;
  }
  pos += len;
  return cp;
}

// Gives the index in the table, to which the callers add 0x80 to get the byte, or -1 when the code
// page lacks the character.
template <std::size_t N>
int reverseLookup(const std::array<char32_t, N>& table, char32_t cp) {
  for (std::size_t i = 0; i < N; ++i) {
    if (table[i] == cp) return static_cast<int>(i);
  }
  return -1;
}

// Outside 0x80-0x9F a Windows-1252 byte has the same value as its code point, so only these 32
// need the table.
char32_t cp1252CodePoint(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) return kCp1252High[b - 0x80];
  return b;
}

// Upper-case partner of a Latin-1/Windows-1252 code point, or the point itself.
char32_t upperOf(char32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 32;
  // The division sign 0xF7 lies among the letters but has no case. ß (0xDF) lies below the range
  // and stays as it is; ÿ (0xFF) does not follow the distance of 32 and has its own line.
  if ((cp >= 0xE0 && cp <= 0xFE) && cp != 0xF7) return cp - 32;
  if (cp == 0x0161) return 0x0160;  // š
  if (cp == 0x0153) return 0x0152;  // œ
  if (cp == 0x017E) return 0x017D;  // ž
  if (cp == 0x00FF) return 0x0178;  // ÿ
  return cp;
}

// The reverse of upperOf, pair by pair; here the multiplication sign 0xD7 is the one to leave out
// of the letter range.
char32_t lowerOf(char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if ((cp >= 0xC0 && cp <= 0xDE) && cp != 0xD7) return cp + 32;
  if (cp == 0x0160) return 0x0161;
  if (cp == 0x0152) return 0x0153;
  if (cp == 0x017D) return 0x017E;
  if (cp == 0x0178) return 0x00FF;
  return cp;
}

template <typename Map>
std::string mapUtf8(std::string_view utf8, Map map) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    const char32_t cp = nextCodePoint(utf8, pos);
    if (cp == kInvalid) {
      // Malformed bytes are copied unchanged, so a change of case loses nothing of a damaged text.
      out.append(utf8.substr(start, pos - start));
    } else {
      appendUtf8(out, map(cp));
    }
  }
  return out;
}

}  // namespace

namespace {
// The length of the plain ASCII start of `s`, which reads the same in
// every code page of the suite (most texts of tables and files are ASCII
// through and through).
std::size_t asciiPrefix(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}
}  // namespace

std::string cp1252ToUtf8(std::string_view bytes) {
  const std::size_t ascii = asciiPrefix(bytes);
  if (ascii == bytes.size()) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  out.append(bytes.substr(0, ascii));
  for (const char c : bytes.substr(ascii)) {
    // Each byte has a code point, so this direction needs no replacement. The holes of the table
    // survive the way there and back: 0x81 becomes U+0081 and utf8ToCp1252 finds it again at index
    // 1.
    appendUtf8(out, cp1252CodePoint(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string utf8ToCp1252(std::string_view utf8, char replacement) {
  const std::size_t ascii = asciiPrefix(utf8);
  if (ascii == utf8.size()) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  out.append(utf8.substr(0, ascii));
  std::size_t pos = ascii;
  while (pos < utf8.size()) {
    const char32_t cp = nextCodePoint(utf8, pos);
    if (cp == kInvalid) {
      out.push_back(replacement);
    } else if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out.push_back(static_cast<char>(cp));
    } else {
      // Also reached by U+0080-U+009F, of which the table knows just the holes; U+0080 itself is
      // replaced, as byte 0x80 stands for the euro sign (index 0).
      const int i = reverseLookup(kCp1252High, cp);
      out.push_back(i >= 0 ? static_cast<char>(0x80 + i) : replacement);
    }
  }
  return out;
}

std::string cp850ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // Code page 850 shares only the ASCII half with Unicode, so the whole upper half goes through
    // the table: byte 0x81 is ü (U+00FC).
    appendUtf8(out, b < 0x80 ? char32_t{b} : kCp850High[b - 0x80]);
  }
  return out;
}

std::string utf8ToCp850(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = nextCodePoint(utf8, pos);
    if (cp == kInvalid) {
      out.push_back(replacement);
    } else if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else {
      const int i = reverseLookup(kCp850High, cp);
      out.push_back(i >= 0 ? static_cast<char>(0x80 + i) : replacement);
    }
  }
  return out;
}

// Counts code points, not bytes or display columns: a combining accent counts separately.
std::size_t charCount(std::string_view utf8) {
  std::size_t n = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    nextCodePoint(utf8, pos);
    ++n;
  }
  return n;
}

// Moves by whole code points, so a multi-byte character is not cut in two; a count beyond the end
// gives the whole text.
std::string leftChars(std::string_view utf8, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < count && pos < utf8.size(); ++n) {
    nextCodePoint(utf8, pos);
  }
  return std::string(utf8.substr(0, pos));
}

std::string fitWidth(std::string_view utf8, std::size_t width, Align align) {
  const std::size_t n = charCount(utf8);
  // A text that is too long loses its end under either alignment.
  if (n >= width) return leftChars(utf8, width);
  // Padding is measured in characters: "Maß" has four bytes but three characters and gets two
  // blanks for a width of 5.
  const std::string pad(width - n, ' ');
  return align == Align::Left ? std::string(utf8) + pad : pad + std::string(utf8);
}

std::string toUpper(std::string_view utf8) { return mapUtf8(utf8, upperOf); }
std::string toLower(std::string_view utf8) { return mapUtf8(utf8, lowerOf); }

std::string toUpperCp1252(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out) {
    // The upper-case partner may lie in the table's range: ÿ (0xFF) becomes U+0178, found at index
    // 31, and so byte 0x9F. The length stays the same, since one byte replaces one byte.
    const char32_t up = upperOf(cp1252CodePoint(static_cast<unsigned char>(c)));
    if (up < 0x80 || (up >= 0xA0 && up <= 0xFF)) {
      c = static_cast<char>(up);
    } else {
      const int i = reverseLookup(kCp1252High, up);
      if (i >= 0) c = static_cast<char>(0x80 + i);
    }
  }
  return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    // Different byte lengths can still be equal for case pairs of unequal
    // UTF-8 length (ÿ/Ÿ); compare the upper-case forms. Two texts without
    // such letters (plain ASCII, as column and key names) cannot be.
    const auto ascii = [](std::string_view t) {
      for (const char c : t)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
      return true;
    };
    if (ascii(a) && ascii(b)) return false;
    return toUpper(a) == toUpper(b);
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    // From here on a byte need not be a character, so both texts are folded as a whole. A
    // difference in the ASCII part before it has already returned false.
    if (ca >= 0x80 || cb >= 0x80) return toUpper(a) == toUpper(b);
    if (upperOf(ca) != upperOf(cb)) return false;
  }
  return true;
}

}  // namespace zv::text
