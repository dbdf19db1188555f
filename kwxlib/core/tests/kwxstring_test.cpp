#include "kwxlib/core/kwxstring.h"

#include <gtest/gtest.h>

#include "kwxlib/core/werte.h"

namespace {

TEST(KwxCKWXString, FillPadsRightOrThrowsTheMode) {
  CKWXString s("12");
  s.Fill(5, '0', "R");
  EXPECT_EQ(s, "12000");
  s.Fill(3, '0', 'R');  // longer text stays
  EXPECT_EQ(s, "12000");
  CKWXString u("Maß");
  u.Fill(5, '.', 'R');  // counts characters, not bytes
  EXPECT_EQ(u, "Maß..");
  try {
    s.Fill(8, '0', "L");
    FAIL() << "no exception";
  } catch (char modus) {
    EXPECT_EQ(modus, 'L');
  }
}

TEST(KwxCKWXString, TrimAndControlCharacters) {
  struct Fall {
    const char* text;
    char modus;
    const char* erwartet;
  } faelle[] = {
      {"  ab   ", 'B', "ab"},   {"  ab   ", 'L', "ab   "}, {"  ab   ", 'R', "  ab"},
      {"a b\tc d ", 'B', "a b"}, {" x\r\n", 'R', " x"},    {"  ab  ", 'X', "  ab  "},
      {"     ", 'B', ""},
  };
  for (const auto& f : faelle) {
    CKWXString s(f.text);
    s.Trim(f.modus);
    EXPECT_EQ(s, f.erwartet) << '"' << f.text << "\" " << f.modus;
  }
}

TEST(KwxCKWXString, ReplaceSearchesOnAfterTheInsertedText) {
  CKWXString s("aXa");
  s.Replace("a", "aa");
  EXPECT_EQ(s, "aaXaa");
  s.Replace("", "z");  // nothing to find
  EXPECT_EQ(s, "aaXaa");
  CKWXString t("1;2;3");
  t.Replace(";", "");
  EXPECT_EQ(t, "123");
}

TEST(KwxCKWXString, SplitInsertFind) {
  CKWXString s("A;B;");
  int pos = 0;
  std::string teil;
  EXPECT_TRUE(s.SplitString(pos, ";", teil));
  EXPECT_EQ(teil, "A");
  EXPECT_TRUE(s.SplitString(pos, ';', teil));
  EXPECT_EQ(teil, "B");
  EXPECT_FALSE(s.SplitString(pos, ";", teil));
  EXPECT_EQ(teil, "");

  CKWXString i("ac");
  i.Insert("b", 1);
  i.Insert("<", -5);
  i.Insert(">", 99);
  EXPECT_EQ(i, "<abc>");
  EXPECT_EQ(i.Find2("b", 0), 2);
  EXPECT_EQ(i.Find2("b", 0, 2), -1);
  EXPECT_EQ(i.Find2("c>", 1, -1), 3);
  EXPECT_EQ(i.Find2("x", 0), -1);
}

TEST(KwxCKWXString, CursorLinesAndClasses) {
  CKWXString leer;
  EXPECT_THROW(leer.Get(), CKWXStringPosErr);
  EXPECT_THROW(leer.Backward(), CKWXStringErr);
  EXPECT_TRUE(leer.EoS());

  CKWXString s("a\nb\nc");
  EXPECT_EQ(s.GetLineFromPos(0), 1);
  EXPECT_EQ(s.GetLineFromPos(3), 2);
  s.Forward();
  EXPECT_EQ(s.TellLine(), 1);
  s.Forward();
  EXPECT_EQ(s.Get(), 'b');
  s.Backward();
  EXPECT_EQ(s.TellLine(), 0);
  s.Rewind();
  EXPECT_EQ(s.TellPos(), 0);
  std::string zeile;
  EXPECT_EQ(s.GetLine(zeile, 2), 4);
  EXPECT_EQ(zeile, "c");
  EXPECT_EQ(s.GetLine(zeile, 3), -1);

  EXPECT_EQ(CKWXString::CharClass(0x01), KWX_ZK_STEUER);
  EXPECT_EQ(CKWXString::CharClass('\t'), KWX_ZK_LEER);
  EXPECT_EQ(CKWXString::CharClass('q'), KWX_ZK_BUCHSTABE);
  EXPECT_EQ(CKWXString::CharClass(0xDF), KWX_ZK_BUCHSTABE);  // ß
  EXPECT_EQ(CKWXString::CharClass('7'), KWX_ZK_ZIFFER);
  EXPECT_EQ(CKWXString::CharClass('|'), KWX_ZK_SATZZEICHEN);
  EXPECT_EQ(CKWXString::CharClass('`'), KWX_ZK_ANDERE);
  EXPECT_EQ(CKWXString::CharClass(0xE9), KWX_ZK_ANDERE);  // é
  CKWXString u("Ä€");
  EXPECT_EQ(u.GetClass(), KWX_ZK_BUCHSTABE);
  u.Forward();
  u.Forward();
  EXPECT_EQ(u.GetClass(), KWX_ZK_ANDERE);
}

TEST(KwxCKWXString, MustBeginAndEndWith) {
  struct Fall {
    const char* text;
    void (CKWXString::*op)(char);
    const char* erwartet;
  } faelle[] = {
      {"", &CKWXString::MustBeginWith, "/"},      {"/a", &CKWXString::MustBeginWith, "/a"},
      {"a", &CKWXString::MustBeginWith, "/a"},    {"a", &CKWXString::MustEndWith, "a/"},
      {"a/", &CKWXString::MustEndWith, "a/"},     {"//a", &CKWXString::MustNotBeginWith, "a"},
      {"a//", &CKWXString::MustNotEndWith, "a"},  {"a", &CKWXString::MustNotEndWith, "a"},
  };
  for (const auto& f : faelle) {
    CKWXString s(f.text);
    (s.*f.op)('/');
    EXPECT_EQ(s, f.erwartet) << f.text;
  }
}

TEST(KwxCKWXString, AppendsNumbersWithoutTrailingZeros) {
  CKWXString s;
  s << 2.50 << "|" << 3.0 << "|" << 0.0 << "|" << -12 << "|" << 100.0 << "|" << 0.125;
  CWDouble w(1.75);
  s << std::string("|") << w;
  EXPECT_EQ(s, "2.5|3|0|-12|100|0.125|1.75");
  CKWXString g;
  g << std::string("abc").size() << "/" << -3000000000LL;
  EXPECT_EQ(g, "3/-3000000000");
}

}  // namespace
