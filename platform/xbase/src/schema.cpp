#include "platform/xbase/schema.h"

#include <cctype>

#include "platform/xbase/table.h"

namespace zv::xbase {

bool isMemoType(char fieldType) {
  return fieldType == type::Memo || fieldType == type::Binary || fieldType == type::General;
}

std::string normalizedFieldName(std::string_view name) {
  std::string n;
  for (char c : name) {
    if (c == ' ') continue;
    n += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return n;
}

}  // namespace zv::xbase
