#include "calc/tables/soundex.h"

#include <gtest/gtest.h>

namespace {

TEST(BildeSoundex, KeysOfTheDocumentedNames) {
  const struct {
    const char* name;
    const char* key;
  } faelle[] = {
      {"Meier", "M600"},     // vowels add nothing, "0" fills up
      {"Schmidt", "S753"},   // the initial S is no previous character for C
      {"Lloyd", "L430"},     // the second L is not skipped
      {"Pfeiffer", "P996"},  // the repeated F is skipped
      {"Bass", "B770"},      // the last character is never skipped
      {"X", "X000"},
      {"meier", "M600"},     // upper case first
      {"Öztürk", "Ö736"},    // the first character stays whatever it is
  };
  for (const auto& f : faelle) EXPECT_EQ(BildeSoundex(f.name), f.key) << f.name;
}

TEST(BildeSoundex, EmptyTextGivesEmptyKey) { EXPECT_EQ(BildeSoundex(""), ""); }

}  // namespace
