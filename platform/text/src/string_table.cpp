#include "platform/text/string_table.h"

#include <algorithm>
#include <unordered_map>

namespace zv::text {
namespace {

std::unordered_map<int, const char*>& table() {
  static std::unordered_map<int, const char*> t;
  return t;
}

StringTranslator& translator() {
  static StringTranslator t = nullptr;
  return t;
}

}  // namespace

void registerStrings(std::span<const StringEntry> rows) {
  auto& t = table();
  // Room for the texts of a whole program at the first call: growing the
  // table call by call would rehash it each time.
  if (const std::size_t n = t.size() + rows.size(); n > t.bucket_count() * t.max_load_factor())
    t.reserve(std::max<std::size_t>(n, 4096));
  for (const auto& row : rows) t.insert_or_assign(row.id, row.text ? row.text : "");
}

void setStringTranslator(StringTranslator t) { translator() = t; }

std::string loadString(int id) {
  const auto& t = table();
  const auto it = t.find(id);
  if (it == t.end()) return std::string();
  std::string text = it->second;
  if (translator())
    if (std::string uebersetzt = translator()(id, text); !uebersetzt.empty()) return uebersetzt;
  return text;
}

bool hasString(int id) { return table().count(id) != 0; }

}  // namespace zv::text
