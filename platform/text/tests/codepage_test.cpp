#include "platform/text/codepage.h"

#include <gtest/gtest.h>

using namespace zv::text;

TEST(Codepage, Cp1252RoundTripsEveryByte) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Codepage, Cp850RoundTripsEveryByte) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(utf8ToCp850(cp850ToUtf8(all)), all);
}

TEST(Codepage, KnownCharacters) {
  struct Case {
    const char* utf8;
    const char* cp1252;
    const char* cp850;
  } cases[] = {
      {"Maßeinheit", "Ma\xDF" "einheit", "Ma\xE1" "einheit"},
      {"Rückgängig", "R\xFC" "ckg\xE4ngig", "R\x81" "ckg\x84ngig"},
      {"ÄÖÜ", "\xC4\xD6\xDC", "\x8E\x99\x9A"},
      {"€ 10", "\x80 10", "? 10"},  // no euro sign in code page 850
      {"m²", "m\xB2", "m\xFD"},
      {"°C", "\xB0" "C", "\xF8" "C"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
    EXPECT_EQ(utf8ToCp850(c.utf8), c.cp850) << c.utf8;
    EXPECT_EQ(cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
  }
}

TEST(Codepage, UnmappableAndMalformedBecomeReplacement) {
  EXPECT_EQ(utf8ToCp1252("a\xE2\x82"), "a??");       // cut sequence: one per byte
  EXPECT_EQ(utf8ToCp1252("\xC0\xAF"), "??");         // overlong
  EXPECT_EQ(utf8ToCp1252("中"), "?");                 // outside the page
  EXPECT_EQ(utf8ToCp1252("中", '_'), "_");
}

TEST(Codepage, WidthsCountCharacters) {
  EXPECT_EQ(charCount("Größe"), 5u);
  EXPECT_EQ(fitWidth("Größe", 7), "Größe  ");
  EXPECT_EQ(fitWidth("Größe", 7, Align::Right), "  Größe");
  EXPECT_EQ(fitWidth("Größenangabe", 4), "Größ");
  EXPECT_EQ(fitWidth("", 3), "   ");
  // The padded text is exactly the width in the code page too.
  EXPECT_EQ(utf8ToCp1252(fitWidth("Düse", 10)).size(), 10u);
}

TEST(Codepage, CaseFolding) {
  EXPECT_EQ(toUpper("straße äöü é"), "STRAßE ÄÖÜ É");
  EXPECT_EQ(toLower("ÄÖÜ ABC"), "äöü abc");
  EXPECT_EQ(toUpperCp1252("m\xFC" "ller \x9A"), "M\xDC" "LLER \x8A");
  EXPECT_TRUE(equalsNoCase("Global", "GLOBAL"));
  EXPECT_TRUE(equalsNoCase("Größe", "GRÖSSE") == false);
  EXPECT_TRUE(equalsNoCase("größe", "GRÖßE"));
  EXPECT_FALSE(equalsNoCase("Global", "Globa"));
}
