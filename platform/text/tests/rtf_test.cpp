// The remark's rich text: what the dialog formats survives a write and a
// read, RTF of other writers is read for its text and formats, and a plain
// text of an older plant stays readable.
#include "platform/text/rtf.h"

#include <gtest/gtest.h>

using namespace zv::text::rtf;

TEST(Rtf, FormateUeberstehenSchreibenUndLesen) {
  Dokument d;
  Absatz a;
  a.laeufe.push_back(Lauf{"Sehr geehrter Herr Müller, "});
  Lauf fett{"bitte {beachten}"};
  fett.fett = true;
  fett.halbpunkte = 28;
  a.laeufe.push_back(fett);
  Lauf kursiv{"\tC:\\Pfad – ok →"};
  kursiv.kursiv = true;
  kursiv.unterstrichen = true;
  kursiv.schrift = "Courier New";
  a.laeufe.push_back(kursiv);
  d.absaetze.push_back(a);
  d.absaetze.push_back(Absatz{});  // an empty paragraph in between
  d.absaetze.push_back(Absatz{{Lauf{"Letzte Zeile €"}}});
  const std::string rtf = Schreibe(d);
  EXPECT_TRUE(IstRtf(rtf));
  EXPECT_NE(rtf.find("M\\'fcller"), std::string::npos);  // Windows-1252 escape
  EXPECT_NE(rtf.find("\\'96"), std::string::npos);     // the dash is in the code page
  EXPECT_NE(rtf.find("\\u8594?"), std::string::npos);   // the arrow is not
  EXPECT_EQ(Lies(rtf), d);
  EXPECT_EQ(KlarText(rtf), "Sehr geehrter Herr Müller, bitte {beachten}\tC:\\Pfad – ok →\r\n\r\nLetzte Zeile €");
}

TEST(Rtf, FremdesRtfWirdGelesen) {
  // As a word processor writes it: colour table, style sheet, generator,
  // \uN with its replacement, toggles with 0, a font without group.
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
      "{\\f1\\froman\\fprq2 Times New Roman;}}{\\colortbl ;\\red255\\green0\\blue0;}"
      "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\\pard\\f0\\fs20 Ein \\b fetter\\b0  und "
      "\\i\\f1\\fs24 kursiver\\i0\\f0\\fs20  Text \\u8364?\\par\r\n\\ul Zweite\\ulnone\\par\r\n}";
  const Dokument d = Lies(rtf);
  ASSERT_EQ(d.absaetze.size(), 2u);
  const auto& l = d.absaetze[0].laeufe;
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0].text, "Ein ");
  EXPECT_EQ(l[1].text, "fetter");
  EXPECT_TRUE(l[1].fett);
  EXPECT_EQ(l[3].text, "kursiver");
  EXPECT_EQ(l[3].schrift, "Times New Roman");
  EXPECT_EQ(l[3].halbpunkte, 24);
  EXPECT_TRUE(l[3].kursiv);
  EXPECT_EQ(l[4].text, " Text €");
  EXPECT_EQ(l[4].schrift, "Arial");
  EXPECT_TRUE(d.absaetze[1].laeufe[0].unterstrichen);
  EXPECT_EQ(KlarText(rtf), "Ein fetter und kursiver Text €\r\nZweite");
}

TEST(Rtf, KlarerTextBleibtLesbar) {
  const std::string alt = "Erste Zeile\r\nZweite Zeile";
  EXPECT_FALSE(IstRtf(alt));
  EXPECT_EQ(KlarText(alt), alt);
  const Dokument d = Lies(alt);
  ASSERT_EQ(d.absaetze.size(), 2u);
  EXPECT_EQ(d.absaetze[1].laeufe[0].text, "Zweite Zeile");
  EXPECT_EQ(d.absaetze[1].laeufe[0].halbpunkte, 20);  // Arial 10 pt
  EXPECT_EQ(KlarText(AusKlarText(alt)), alt);
  EXPECT_EQ(KlarText(""), "");
  EXPECT_EQ(KlarText(AusKlarText("")), "");
}
