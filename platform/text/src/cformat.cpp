#include "platform/text/cformat.h"

#include <locale.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace zv::text {
namespace {

locale_t cLocale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

// Switches the calling thread to the "C" locale for its lifetime.
class CLocaleScope {
 public:
  CLocaleScope() : previous_(uselocale(cLocale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

}  // namespace

std::string format(const char* fmt, ...) {
  CLocaleScope scope;
  char small[256];
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(small, sizeof small, fmt, args);
  va_end(args);
  if (n < 0) {
    va_end(copy);
    return {};
  }
  if (static_cast<std::size_t>(n) < sizeof small) {
    va_end(copy);
    return std::string(small, static_cast<std::size_t>(n));
  }
  std::vector<char> big(static_cast<std::size_t>(n) + 1);
  std::vsnprintf(big.data(), big.size(), fmt, copy);
  va_end(copy);
  return std::string(big.data(), static_cast<std::size_t>(n));
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the decimal number at the start of `s` (after its blanks), or 0.
// Only [sign] digits [. digits] [e [sign] digits] counts: glibc's strtod also
// reads hexadecimal numbers, "inf" and "nan", which texts of the suite never
// mean and which would turn an odd field of a file into a non-finite value.
std::size_t decimalPrefix(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && isDigit(s[j])) {
      while (j < s.size() && isDigit(s[j])) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

double parseDouble(std::string_view text, std::size_t* consumed) {
  const std::size_t n = decimalPrefix(text);
  if (consumed) *consumed = n;
  if (n == 0) return 0.0;
  // from_chars rounds as strtod does and needs neither a copy nor the
  // locale; it takes no blanks and no plus sign in front. A number beyond
  // the range of double is left to strtod, which says what the C library
  // makes of it.
  std::size_t i = 0;
  while (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')) ++i;
  if (text[i] == '+') ++i;
  double v = 0.0;
  const auto [ende, fehler] = std::from_chars(text.data() + i, text.data() + n, v);
  if (fehler == std::errc() && ende == text.data() + n) return v;
  const std::string s(text.substr(0, n));  // strtod needs a terminated text
  return strtod_l(s.c_str(), nullptr, cLocale());
}

long parseLong(std::string_view text, std::size_t* consumed) {
  const std::string s(text);
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(s.c_str(), &end, 10);
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  if (consumed) *consumed = static_cast<std::size_t>(end - s.c_str());
  return v;
}

}  // namespace zv::text
