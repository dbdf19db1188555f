// The "if" expressions of form objects and table lines:
//   FktNW = 1          InfoFlag <> "0"        Page > 1
//   Bemerk = "1" and not Kopfdruck            (RaumLuft = 1 or Sauger = 1)
// Names are variables and fields (fields first); a bare name is true when
// its text is not empty and not "0". Two operands that both read as numbers
// compare as numbers, others as texts. An unknown name reads as "".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zv::report {

using NameLookup = std::function<std::optional<std::string>(std::string_view name)>;

class Condition {
 public:
  struct Node;
  // Parses an expression; nothing (with a German message) when malformed.
  static std::shared_ptr<const Condition> parse(std::string_view text, std::string* error);
  bool evaluate(const NameLookup& lookup) const;
  ~Condition();
  Condition();

 private:
  std::unique_ptr<Node> root_;
};

// True when a condition is absent or holds.
inline bool holds(const std::shared_ptr<const Condition>& c, const NameLookup& lookup) {
  return !c || c->evaluate(lookup);
}

}  // namespace zv::report
