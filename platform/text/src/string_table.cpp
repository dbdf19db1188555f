#include "platform/text/string_table.h"

#include <unordered_map>

namespace zv::text {
namespace {

std::unordered_map<int, std::string>& table() {
  static std::unordered_map<int, std::string> t;
  return t;
}

StringTranslator& translator() {
  static StringTranslator t = nullptr;
  return t;
}

}  // namespace

void registerStrings(std::span<const StringEntry> rows) {
  auto& t = table();
  for (const auto& row : rows) t[row.id] = row.text ? row.text : "";
}

void setStringTranslator(StringTranslator t) { translator() = t; }

std::string loadString(int id) {
  const auto& t = table();
  const auto it = t.find(id);
  if (it == t.end()) return std::string();
  if (translator())
    if (std::string uebersetzt = translator()(id, it->second); !uebersetzt.empty()) return uebersetzt;
  return it->second;
}

bool hasString(int id) { return table().count(id) != 0; }

}  // namespace zv::text
