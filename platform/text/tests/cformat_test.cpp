#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// The reading is the C library's to the last bit, also where rounding is
// close, far out in the exponent and beyond the range of double.
TEST(CFormat, ParseRoundsAsTheCLibrary) {
  const char* const texte[] = {
      "0.1", "+2.5", "  -0", "0.30000000000000004", "9007199254740993", "1.7976931348623157e308",
      "1.7976931348623159e308", "1e400", "-1e400", "4.9e-324", "2.4703282292062328e-324", "1e-400",
      "2.2250738585072011e-308", "123456789012345678901234567890", "0.000000000000000000000000000001234",
      "   003.1400", "7.", ".0625e+2"};
  for (const char* t : texte) {
    const double erwartet = std::strtod(t, nullptr);
    const double v = parseDouble(t);
    EXPECT_EQ(std::memcmp(&v, &erwartet, sizeof v), 0) << t << ": " << v << " statt " << erwartet;
  }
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
  // Several tables before the next look-up: the last one for an id counts,
  // the ids of the others stay.
  static const StringEntry erst[] = {{41, "erst"}, {42, "zwei"}, {90, "erst"}};
  static const StringEntry dann[] = {{90, "dann"}, {41, "dann"}};
  registerStrings(erst);
  registerStrings(dann);
  EXPECT_EQ(loadString(41), "dann");
  EXPECT_EQ(loadString(42), "zwei");
  EXPECT_EQ(loadString(90), "dann");
  EXPECT_EQ(loadString(40), "F1 = Hilfe, F5 = Maßeinheit");
  // A program's whole table at once, over the earlier ones.
  static std::vector<StringEntry> viele;
  for (int id = 1000; id < 1020; ++id) viele.push_back({id, "viele"});
  viele.push_back({1005, "letzte"});
  viele.push_back({42, "ueber"});
  registerStrings(viele);
  EXPECT_EQ(loadString(1005), "letzte");
  EXPECT_EQ(loadString(1019), "viele");
  EXPECT_EQ(loadString(42), "ueber");
  EXPECT_EQ(loadString(41), "dann");
  EXPECT_FALSE(hasString(1020));
}
