#include "platform/xbase/quote.h"

#include "platform/text/codepage.h"

namespace zv::xbase {

// Runs without an apostrophe go between apostrophes, runs of apostrophes
// between double quotes, joined by "+". Both kinds of literal end only at
// their own delimiter, so no character of the text can end one early.
std::string quote(std::string_view utf8) {
  if (utf8.empty()) return "''";
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const bool apostrophes = utf8[i] == '\'';
    size_t j = i;
    while (j < utf8.size() && (utf8[j] == '\'') == apostrophes) ++j;
    if (!out.empty()) out += '+';
    const char delim = apostrophes ? '"' : '\'';
    out += delim;
    out.append(utf8.substr(i, j - i));
    out += delim;
    i = j;
  }
  return out;
}

std::string quotePadded(std::string_view utf8, std::size_t width) {
  return quote(zv::text::fitWidth(utf8, width));
}

std::string equalsText(std::string_view fieldName, std::string_view utf8) {
  return std::string(fieldName) + "=" + quote(utf8);
}

}  // namespace zv::xbase
