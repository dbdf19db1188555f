// The proof view's page: the body rewrite keeps the page head and the
// opening division and replaces the previous tables.
#include <gtest/gtest.h>

#include "calc/shell/fenster/skizze/nachweisseite.h"

using namespace zv::skizze;

TEST(NachweisSeite, BodyRewriteReplacesThePreviousTables) {
  // First paint: no table yet, cut at the closing division.
  std::string k = NeuerKoerper(KoerperGelesen(NachweisLeererKoerper()), "<table><tr><td>A</td></tr></table>");
  EXPECT_EQ(k, "<DIV style=\"margin:3px;\"><table><tr><td>A</td></tr></table></div>");
  // Every further paint replaces what the one before inserted.
  k = NeuerKoerper(KoerperGelesen(k), "<table><tr><td class=\"OK\">B</td></tr></table>");
  EXPECT_EQ(k, "<DIV style=\"margin:3px;\"><table><tr><td class=\"OK\">B</td></tr></table></div>");
  k = NeuerKoerper(KoerperGelesen(k), "<p>nicht berechnet</p>");
  EXPECT_EQ(k, "<DIV style=\"margin:3px;\"><p>nicht berechnet</p></div>");
  // A body with neither tag is kept whole.
  EXPECT_EQ(NeuerKoerper("<P>x</P>", "<table></table>"), "<P>x</P><table></table></div>");
  // The attribute texts keep their case; only tag names are read back in
  // capitals.
  EXPECT_EQ(KoerperGelesen("<td class=\"erfuellt\">ja</td>"), "<TD class=\"erfuellt\">ja</TD>");
}

TEST(NachweisSeite, TemplateCarriesTheStyleRules) {
  const std::string s = NachweisVorlage();
  for (const char* teil : {"<title>TITEL HIER</title>", "charset=utf-8", "background-color: #999999",
                           ".erfuellt { background-color: #2d7100", ".NOK { background-color: #c70000",
                           ".NOKINFO", ".std { text-align: right; width: 80px; }", "<DIV style=\"margin:3px;\"></DIV>"})
    EXPECT_NE(s.find(teil), std::string::npos) << teil;
}
