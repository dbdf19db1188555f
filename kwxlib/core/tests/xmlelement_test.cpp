#include "kwxlib/core/xmlelement.h"

#include <gtest/gtest.h>

#include "kwxlib/core/kwxfunc.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"

namespace {

TEST(KwxCXmlElement, PassesOverTheWordBeforeTheTag) {
  const std::string zeile = "AUTO <PRINT DATEI=\"/home/anna/Meine Anlagen/Haus 1.zq1\" FORMAT=2>";
  CXmlElement e;
  int pos = 0;
  ASSERT_TRUE(e.LeseTag(zeile, pos));
  EXPECT_EQ(e.GetName(), "PRINT");
  EXPECT_FALSE(e.IstEndeTag());
  std::string datei;
  EXPECT_TRUE(e.LeseAttribut("DATEI", datei));
  EXPECT_EQ(datei, "/home/anna/Meine Anlagen/Haus 1.zq1");
  EXPECT_EQ(e.LeseAttributInt("FORMAT", -1), 2);
  EXPECT_EQ(pos, static_cast<int>(zeile.size()));
  EXPECT_FALSE(e.LeseTag(zeile, pos));  // no further tag
}

TEST(KwxCXmlElement, CaseBlanksAndClosingTags) {
  const std::string text = "< abgasanlage  datei = \"a\tb\nc\" >< / ABGASANLAGE >";
  CXmlElement e;
  int pos = 0;
  ASSERT_TRUE(e.LeseTag(text, pos));
  EXPECT_EQ(e.GetName(), "ABGASANLAGE");
  EXPECT_EQ(e.GetStartPos(), 2);
  std::string v = "unverändert";
  EXPECT_FALSE(e.LeseAttribut("FEHLT", v));
  EXPECT_EQ(v, "unverändert");
  e.LeseAttribut("DATEI", v);
  EXPECT_EQ(v, "a\tb\nc");
  ASSERT_TRUE(e.LeseTag(text, pos));
  EXPECT_TRUE(e.IstEndeTag());
  EXPECT_EQ(e.GetName(), "ABGASANLAGE");
  EXPECT_TRUE(e.Attribute().empty());
}

TEST(KwxCXmlElement, TypedAttributes) {
  CXmlElement e;
  int pos = 0;
  ASSERT_TRUE(e.LeseTag("<T A=0x10 B=12abc C=abc D=0x1F E=-7 F=2.5e3 G=x2 H=0xZ>", pos));
  EXPECT_EQ(e.LeseAttributInt("a", 99), 16);
  EXPECT_EQ(e.LeseAttributInt("B", 99), 12);
  EXPECT_EQ(e.LeseAttributInt("C", 99), 99);
  EXPECT_EQ(e.LeseAttributInt("D", 99), 31);
  EXPECT_EQ(e.LeseAttributInt("E", 99), -7);
  EXPECT_EQ(e.LeseAttributInt("H", 99), 0);  // "0x" without digits: the "%d" reading gives 0
  EXPECT_EQ(e.LeseAttributInt("FEHLT", 99), 99);
  EXPECT_DOUBLE_EQ(e.LeseAttributDouble("F", 0), 2500.0);
  EXPECT_DOUBLE_EQ(e.LeseAttributDouble("G", -1.5), -1.5);
  EXPECT_DOUBLE_EQ(e.LeseAttributDouble("FEHLT", 4.0), 4.0);
}

TEST(KwxCXmlElement, BareAttributesAndDuplicates) {
  CXmlElement e;
  int pos = 0;
  ASSERT_TRUE(e.LeseTag("<T A=1 B C=\"\" A=2>", pos));
  ASSERT_EQ(e.Attribute().size(), 4u);
  EXPECT_EQ(e.Attribute()[1], (CXmlElement::Attribut{"B", ""}));  // no value of its own: empty
  EXPECT_TRUE(e.HatAttribut("b"));
  EXPECT_EQ(e.LeseAttributInt("A", 0), 1);  // the first of that name
  std::string c = "x";
  EXPECT_TRUE(e.LeseAttribut("C", c));
  EXPECT_EQ(c, "");
}

TEST(KwxCXmlElement, MalformedInputGivesFalse) {
  struct Fall {
    const char* text;
    std::size_t attribute;
  } faelle[] = {
      {"<T A=1 B=2", 2},        // cut off: the attributes read so far
      {"<T A=\"offen", 0},      // quote not closed
      {"<T A=\"x\x01y\">", 0},  // end-of-text byte inside a quote
      {"<T A=1 \"x\">", 1},     // a quote where a name belongs
      {"<T A=1 / >", 1},
      {"kein Tag", 0},
      {"", 0},
  };
  for (const auto& f : faelle) {
    CXmlElement e;
    int pos = 0;
    EXPECT_FALSE(e.LeseTag(f.text, pos)) << f.text;
    EXPECT_EQ(e.Attribute().size(), f.attribute) << f.text;
  }
  CXmlElement e;
  int pos = 0;
  EXPECT_TRUE(e.LeseTag("<>", pos));  // an empty name is still a tag
  EXPECT_EQ(e.GetName(), "");
}

TEST(KwxCXmlElement, SearchRestoresThePositionOnAMiss) {
  const std::string text = "<A X=1><B></B></A>";
  CXmlElement e;
  int pos = 0;
  EXPECT_FALSE(e.SucheTag(text, pos, "B", false));
  EXPECT_EQ(pos, 0);
  EXPECT_TRUE(e.PruefeTag(text, pos, "A", false));
  EXPECT_EQ(pos, 0);
  EXPECT_TRUE(e.SucheTag(text, pos, "A", false));
  EXPECT_EQ(pos, 7);
  EXPECT_FALSE(e.SucheTag(text, pos, "B", true));
  EXPECT_TRUE(e.SucheTag(text, pos, "B", false));
  EXPECT_TRUE(e.SucheTag(text, pos, "B", true));
  e.Zuruecksetzen();
  EXPECT_EQ(e.GetName(), "");
  EXPECT_FALSE(e.IstEndeTag());
}

// The writers produce the plant text of the fixture byte for byte (the
// file holds Windows-1252), and the reader walks it back.
TEST(KwxCXmlElement, WritesAndReadsThePlantTextOfTheFixture) {
  const auto datei = zv::sys::readFile(std::string(ZV_FIXTURES) + "/anlage.txt");
  ASSERT_TRUE(datei.has_value());
  const std::string erwartet = zv::text::cp1252ToUtf8(*datei);

  std::string text, attr;
  CXmlElement w;
  CXmlElement::SchreibeAttributInt(attr, "FORMAT", 2);
  CXmlElement::SchreibeAttribut(attr, "ERZEUGER", "Zorvane 6.27");
  w.SetzeName("ABGASANLAGE" + attr);
  w.SchreibeTag(text, 0);
  attr.clear();
  CXmlElement::SchreibeAttributInt(attr, "POS", 1);
  CXmlElement::SchreibeAttributDouble(attr, "WA", 0.25);
  CXmlElement::SchreibeAttribut(attr, "NAME", "Schornstein \"Süd\"");  // quotes become apostrophes
  w.SetzeName("ABSCHNITT" + attr);
  w.SchreibeTag(text, 1);
  w.SetzeName("ABSCHNITT", true);
  w.SchreibeTag(text, 1);
  w.SetzeName("ABGASANLAGE", true);
  w.SchreibeTag(text, 0);
  EXPECT_EQ(text, erwartet);

  CXmlElement r;
  int pos = 0;
  ASSERT_TRUE(r.SucheTag(text, pos, "ABGASANLAGE", false));
  EXPECT_EQ(r.LeseAttributInt("FORMAT", 0), 2);
  ASSERT_TRUE(r.SucheTag(text, pos, "ABSCHNITT", false));
  std::string name;
  r.LeseAttribut("NAME", name);
  EXPECT_EQ(name, "Schornstein 'Süd'");
  EXPECT_DOUBLE_EQ(r.LeseAttributDouble("WA", 0), 0.25);
  ASSERT_TRUE(r.SucheTag(text, pos, "ABSCHNITT", true));
  ASSERT_TRUE(r.SucheTag(text, pos, "ABGASANLAGE", true));

  std::string start;
  w.SetzeName("ZORVANE");
  w.GetStartTag(start);
  EXPECT_EQ(start, "<ZORVANE>");
  CXmlElement::HaengeAn(start, "X=1");
  EXPECT_EQ(start, "<ZORVANE> X=1");
}

}  // namespace
