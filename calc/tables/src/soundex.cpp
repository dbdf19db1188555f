#include "calc/tables/soundex.h"

#include "platform/text/codepage.h"

namespace {

// Digit of a Windows-1252 upper-case character, or 0 for the characters
// that add nothing (vowels, H, W, Y, digits, blanks, umlauts ...).
char Ziffer(char c) {
  switch (c) {
    case 'B': case 'P': return '1';
    case 'G': case 'K': case 'Q': case 'X': return '2';
    case 'D': case 'T': return '3';
    case 'L': return '4';
    case 'M': case 'N': return '5';
    case 'R': return '6';
    case 'C': case 'Z': case 'S': return '7';
    case 'J': return '8';
    case 'F': case 'V': return '9';
    default: return 0;
  }
}

}  // namespace

std::string BildeSoundex(std::string_view text) {
  if (text.empty()) return {};
  // Work on code-page bytes so that one character is one byte, as the key
  // width of four characters means.
  const std::string s = zv::text::toUpperCp1252(zv::text::utf8ToCp1252(text));
  std::string key(1, s[0]);
  std::size_t i = 1;
  char vorher = 0;  // previous character; none before the second
  while (key.size() < 4) {
    // Repeats are skipped, but never the text's last character.
    while (vorher != 0 && i < s.size() && s[i] == vorher && i + 1 < s.size()) ++i;
    if (i < s.size()) {
      if (char z = Ziffer(s[i])) key += z;
      vorher = s[i];
    } else {
      key += '0';
    }
    ++i;
  }
  return zv::text::cp1252ToUtf8(key);
}
