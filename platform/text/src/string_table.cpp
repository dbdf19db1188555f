#include "platform/text/string_table.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace zv::text {
namespace {

// The rows by id, one for each id, and the rows registered since the last
// look-up in their order. A program registers some thousand texts at every
// start and an automatic job looks up a few dozen: the rows are taken in as
// they come and put in order once, at the first look-up after them.
struct Table {
  std::mutex lock;
  std::vector<StringEntry> sorted, added;
};

Table& table() {
  static Table t;
  return t;
}

StringTranslator& translator() {
  static StringTranslator t = nullptr;
  return t;
}

// The text of `id` (nullptr when there is none); the caller holds the lock.
const char* find(Table& t, int id) {
  const auto at = [&t](int wanted) {
    return std::lower_bound(t.sorted.begin(), t.sorted.end(), wanted,
                            [](const StringEntry& e, int w) { return e.id < w; });
  };
  if (!t.added.empty() && t.added.size() <= 16) {
    // A few rows (a window adding the texts it misses one by one) go into
    // their places.
    for (const StringEntry& row : t.added) {
      const auto it = at(row.id);
      if (it != t.sorted.end() && it->id == row.id) it->text = row.text;
      else t.sorted.insert(it, row);
    }
    t.added.clear();
  } else if (!t.added.empty()) {
    const auto byId = [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; };
    std::stable_sort(t.added.begin(), t.added.end(), byId);
    // Of an id registered more than once the last row counts, over the
    // rows registered before.
    std::vector<StringEntry> merged;
    merged.reserve(t.sorted.size() + t.added.size());
    auto old = t.sorted.begin();
    for (std::size_t i = 0; i < t.added.size(); ++i) {
      const StringEntry& row = t.added[i];
      if (i + 1 < t.added.size() && t.added[i + 1].id == row.id) continue;
      for (; old != t.sorted.end() && old->id < row.id; ++old) merged.push_back(*old);
      if (old != t.sorted.end() && old->id == row.id) ++old;
      merged.push_back(row);
    }
    merged.insert(merged.end(), old, t.sorted.end());
    t.sorted = std::move(merged);
    t.added.clear();
  }
  const auto it = at(id);
  return it != t.sorted.end() && it->id == id ? it->text : nullptr;
}

}  // namespace

void registerStrings(std::span<const StringEntry> rows) {
  Table& t = table();
  const std::lock_guard<std::mutex> g(t.lock);
  t.added.reserve(t.added.size() + rows.size());
  for (const auto& row : rows) t.added.push_back({row.id, row.text ? row.text : ""});
}

void setStringTranslator(StringTranslator t) { translator() = t; }

std::string loadString(int id) {
  std::string text;
  {
    Table& t = table();
    const std::lock_guard<std::mutex> g(t.lock);
    const char* found = find(t, id);
    if (!found) return std::string();
    text = found;
  }
  if (translator())
    if (std::string uebersetzt = translator()(id, text); !uebersetzt.empty()) return uebersetzt;
  return text;
}

bool hasString(int id) {
  Table& t = table();
  const std::lock_guard<std::mutex> g(t.lock);
  return find(t, id) != nullptr;
}

}  // namespace zv::text
