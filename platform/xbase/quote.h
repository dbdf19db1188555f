// Texts inside query and filter expressions. The expression language has no
// escape character, so a text that holds a quote would end its literal early
// and the rest would become expression code. Every caller that puts a text
// from outside (a name, a user entry, a record value) into an expression
// passes it through quote(); the result is an expression that yields exactly
// the text, whatever characters it holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zv::xbase {

// 'O''Brien' is no dBASE literal; quote("O'Brien") gives "'O'+\"'\"+'Brien'".
// Plain texts give a plain literal: quote("Berlin") is "'Berlin'".
std::string quote(std::string_view utf8);

// The text padded with blanks or cut to `width` characters first, as the
// queries against fixed-width fields need ("HERSTELLER='%-50s'").
std::string quotePadded(std::string_view utf8, std::size_t width);

// "NAME=" + quote(value): the common equality condition.
std::string equalsText(std::string_view fieldName, std::string_view utf8);

}  // namespace zv::xbase
