// printf-style formatting and number parsing that always use "." as the
// decimal point, whatever locale the program runs under. The Qt programs set
// the process locale from the environment, so plain snprintf would write ","
// on a German desktop; files and tag texts must not change with it.
#pragma once

#include <string>
#include <string_view>

namespace zv::text {

// snprintf under the "C" locale, returning the whole text.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The run-time text-to-number rule under the "C" locale: leading blanks
// skipped, the longest prefix that is a decimal number used, 0 when none
// (hexadecimal numbers, "inf" and "nan" are no numbers here). `consumed`,
// when given, receives the number of characters used.
double parseDouble(std::string_view text, std::size_t* consumed = nullptr);

// Whole number by the same rule (strtol), saturated to the 32-bit range.
long parseLong(std::string_view text, std::size_t* consumed = nullptr);

}  // namespace zv::text
