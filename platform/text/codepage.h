// Code-page conversion for the files the suite shares with its older
// installations. In memory every text is UTF-8; tables, profiles, archives
// and tag-text files hold Windows-1252, GAEB files and pool records OEM 850.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zv::text {

// Windows-1252 bytes to UTF-8. The five unassigned bytes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 controls of the same number, as Windows does, so
// every byte round-trips.
std::string cp1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252. Characters that the code page cannot hold, and
// malformed UTF-8 sequences, become `replacement`.
std::string utf8ToCp1252(std::string_view utf8, char replacement = '?');

// The same for OEM code page 850 (DOS Latin-1).
std::string cp850ToUtf8(std::string_view bytes);
std::string utf8ToCp850(std::string_view utf8, char replacement = '?');

// Number of characters (code points) of a UTF-8 text. Each malformed byte
// counts as one character, matching what utf8ToCp1252 makes of it.
std::size_t charCount(std::string_view utf8);

// The first `count` characters of a UTF-8 text (all of it when shorter).
std::string leftChars(std::string_view utf8, std::size_t count);

enum class Align { Left, Right };

// Pads with blanks or cuts to exactly `width` characters, as the fixed
// columns of records and printed lists need ("%-50s" counts characters).
// Left alignment pads on the right and cuts the tail; right alignment pads
// on the left and also keeps the leading characters when cutting.
std::string fitWidth(std::string_view utf8, std::size_t width, Align align = Align::Left);

// Upper and lower case of a UTF-8 text for the Latin-1 letters the code
// page holds (ä→Ä, é→É ...); "ß" stays as it is, like the Windows ANSI
// functions leave it.
std::string toUpper(std::string_view utf8);
std::string toLower(std::string_view utf8);

// The same on raw Windows-1252 bytes, for index keys built from table fields.
std::string toUpperCp1252(std::string_view bytes);

// Case-insensitive equality as the Windows profile and table functions
// compare names.
bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace zv::text
