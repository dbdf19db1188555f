// Field and tag lists: the layout a program hands to the engine to create a
// table, build its index tags or check a stored structure.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zv::xbase {

// Field types the engine reads and writes. "B" and "G" (binary and general
// memo) are read and copied like "M", byte for byte.
namespace type {
inline constexpr char Character = 'C';
inline constexpr char Numeric = 'N';
inline constexpr char Float = 'F';
inline constexpr char Date = 'D';      // 8 bytes "YYYYMMDD", blanks when empty
inline constexpr char Logical = 'L';   // "T", "F", "?" or blank
inline constexpr char Memo = 'M';      // 10-byte block number into the .DBT
inline constexpr char Binary = 'B';
inline constexpr char General = 'G';
}  // namespace type

struct FieldDef {
  FieldDef() = default;
  FieldDef(std::string name_, char type_, int length_, int decimals_ = 0)
      : name(std::move(name_)), type(type_), length(length_), decimals(decimals_) {}

  std::string name;   // up to 10 characters, stored upper case
  char type = type::Character;
  int length = 0;     // memo fields are always stored 10 wide
  int decimals = 0;
};

struct TagDef {
  TagDef() = default;
  TagDef(std::string name_, std::string expression_, std::string filter_ = {}, bool unique_ = false,
         bool descending_ = false)
      : name(std::move(name_)),
        expression(std::move(expression_)),
        filter(std::move(filter_)),
        unique(unique_),
        descending(descending_) {}

  std::string name;        // up to 10 characters
  std::string expression;  // dBASE key expression, e.g. "HERSTELLER+STR(BRST)"
  std::string filter;      // empty: every record; else a logical expression
  bool unique = false;     // a record whose key is already present is left out
  bool descending = false;
};

// True when the field type keeps its contents in the memo file.
bool isMemoType(char fieldType);

}  // namespace zv::xbase
