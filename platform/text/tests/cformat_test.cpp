#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace zv::text;

namespace {
// Runs a block under the German locale when the machine has it, so that the
// helpers are shown to ignore the process locale.
class GermanLocale {
 public:
  GermanLocale() {
    const char* old = std::setlocale(LC_ALL, nullptr);
    saved_ = old ? old : "C";
    active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  }
  ~GermanLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  bool active() const { return active_; }

 private:
  std::string saved_;
  bool active_ = false;
};
}  // namespace

TEST(CFormat, IgnoresProcessLocale) {
  GermanLocale de;
  if (de.active()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", 2.5);
    EXPECT_STREQ(buf, "2,5") << "the German locale should use a comma";
  }
  EXPECT_EQ(format("%.2f|%d|%s", 3.14159, 42, "x"), "3.14|42|x");
  EXPECT_DOUBLE_EQ(parseDouble("2.5"), 2.5);
}

TEST(CFormat, LongOutput) {
  const std::string big(1000, 'a');
  EXPECT_EQ(format("%s!", big.c_str()).size(), 1001u);
}

TEST(CFormat, ParseUsesLongestPrefix) {
  struct Case {
    const char* text;
    double value;
    std::size_t used;
  } cases[] = {
      {"  12.5abc", 12.5, 6}, {"abc", 0.0, 0}, {"-3e2", -300.0, 4},
      {"", 0.0, 0},           {"1,5", 1.0, 1},  {"\t.5", 0.5, 3},
      {"5.", 5.0, 2},         {"-.", 0.0, 0},   {"1e", 1.0, 1},
      {"2E+x", 2.0, 1},       {"1e-3*", 0.001, 4},
      // Only decimal numbers: no hexadecimal, infinity or not-a-number.
      {"0x10", 0.0, 1},       {"inf", 0.0, 0},  {"-nan", 0.0, 0},
      {"infinity", 0.0, 0},
  };
  for (const auto& c : cases) {
    std::size_t used = 99;
    EXPECT_DOUBLE_EQ(parseDouble(c.text, &used), c.value) << c.text;
    EXPECT_EQ(used, c.used) << c.text;
  }
  EXPECT_EQ(parseLong(" 42x"), 42);
  EXPECT_EQ(parseLong("99999999999"), 2147483647);
}

TEST(StringTable, LookupAndOverride) {
  static const StringEntry lib[] = {{40, "F1 = Hilfe"}, {90, "(Wert wird vom Programm gesetzt)"}};
  static const StringEntry prog[] = {{40, "F1 = Hilfe, F5 = Maßeinheit"}};
  registerStrings(lib);
  EXPECT_EQ(loadString(90), "(Wert wird vom Programm gesetzt)");
  registerStrings(prog);
  EXPECT_EQ(loadString(40), "F1 = Hilfe, F5 = Maßeinheit");
  EXPECT_EQ(loadString(123456), "");
  EXPECT_FALSE(hasString(123456));
}
