// Numbers as a person types and reads them, under "," and under ".".
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/werte.h"
#include "kwxlib/core/zahlen.h"
#include "platform/profile/settings.h"
#include "testutil.h"

namespace {

struct Fall {
  const char* name;
  const char* text;
  ZahlArt art;
  char trenner;
  bool gueltig;
  double wert;  // when valid
};

// The desktop's separator first, then the other one where it cannot be a
// thousands mark; everything else is refused, never shortened.
const Fall kFaelle[] = {
    {"comma under comma", "0,0045", ZahlArt::Dezimal, ',', true, 0.0045},
    {"point under comma, no thousands", "0.0045", ZahlArt::Dezimal, ',', true, 0.0045},
    {"point under comma, one decimal", "2.5", ZahlArt::Dezimal, ',', true, 2.5},
    {"point under comma, four digits before", "1234.567", ZahlArt::Dezimal, ',', true, 1234.567},
    {"point under comma, may be thousands", "1.234", ZahlArt::Dezimal, ',', false, 0},
    {"point under comma, thousands and comma", "1.234,5", ZahlArt::Dezimal, ',', false, 0},
    {"point under point", "0.0045", ZahlArt::Dezimal, '.', true, 0.0045},
    {"comma under point, no thousands", "0,0045", ZahlArt::Dezimal, '.', true, 0.0045},
    {"comma under point, diameter", "0,08", ZahlArt::Dezimal, '.', true, 0.08},
    {"comma under point, may be thousands", "12,345", ZahlArt::Dezimal, '.', false, 0},
    {"comma after point under point", "1.234,5", ZahlArt::Dezimal, '.', false, 0},
    {"letters after digits", "12abc", ZahlArt::Dezimal, ',', false, 0},
    {"empty", "", ZahlArt::Dezimal, ',', false, 0},
    {"blanks only", "   ", ZahlArt::Dezimal, '.', false, 0},
    {"minus alone", "-", ZahlArt::Dezimal, ',', false, 0},
    {"separator alone", ",", ZahlArt::Dezimal, ',', false, 0},
    {"blanks and program mark", " 12,5* ", ZahlArt::Dezimal, ',', true, 12.5},
    {"leading separator", ",5", ZahlArt::Dezimal, ',', true, 0.5},
    {"trailing separator", "5,", ZahlArt::Dezimal, ',', true, 5.0},
    {"negative decimal", "-3,25", ZahlArt::Dezimal, ',', true, -3.25},
    {"negative where none may be", "-3,25", ZahlArt::DezimalPositiv, ',', false, 0},
    {"minus inside", "3-2", ZahlArt::Dezimal, ',', false, 0},
    {"exponent is no entry", "1e5", ZahlArt::Dezimal, '.', false, 0},
    {"whole number", "-42", ZahlArt::Ganz, ',', true, -42},
    {"separator in a whole number", "2,5", ZahlArt::Ganz, ',', false, 0},
    {"whole number beyond 32 bits", "9999999999", ZahlArt::GanzPositiv, ',', false, 0},
};

TEST(DezimalkommaLeseZahlEingabe, TableOfTypedTexts) {
  for (const Fall& f : kFaelle) {
    const ZahlEingabe e = LeseZahlEingabe(f.text, f.art, f.trenner);
    EXPECT_EQ(e.Gueltig, f.gueltig) << f.name << ": \"" << f.text << "\" " << e.Meldung;
    if (f.gueltig) {
      EXPECT_DOUBLE_EQ(e.Wert, f.wert) << f.name;
      EXPECT_TRUE(e.Meldung.empty()) << f.name;
    } else {
      // The hint line says what is wrong; it names the text as typed.
      EXPECT_FALSE(e.Meldung.empty()) << f.name;
      if (*f.text && f.text[0] != ' ') {
        EXPECT_NE(e.Meldung.find(f.text), std::string::npos) << f.name << ": " << e.Meldung;
      }
    }
  }
}

TEST(DezimalkommaLeseZahlEingabe, MessagesNameTheSeparator) {
  EXPECT_EQ(LeseZahlEingabe("1.234", ZahlArt::Dezimal, ',').Meldung,
            "„1.234“ ist nicht eindeutig: das Dezimalzeichen ist „,“, Tausendertrennzeichen gibt es nicht.");
  EXPECT_EQ(LeseZahlEingabe("12abc", ZahlArt::Dezimal, ',').Meldung, "„12abc“ ist keine Zahl.");
  EXPECT_EQ(LeseZahlEingabe("", ZahlArt::Dezimal, ',').Meldung, "Bitte eine Zahl eingeben.");
}

// A number is taken as it was typed or refused: digits below the smallest
// normal double would be read as 0 or as a shadow of themselves. A refusal
// quotes at most 40 characters of the text, whole characters.
TEST(DezimalkommaLeseZahlEingabe, RefusesWhatTheReadingCannotHoldAndCutsWholeCharacters) {
  const std::string nullen(330, '0');
  for (const std::string& text : {"0," + nullen + "1", "-0," + nullen + "7", "0," + std::string(310, '0') + "1"}) {
    const ZahlEingabe e = LeseZahlEingabe(text, ZahlArt::Dezimal, ',');
    EXPECT_FALSE(e.Gueltig) << text.size() << " Zeichen, gelesen als " << e.Wert;
    EXPECT_NE(e.Meldung.find("liegt zu nahe an 0."), std::string::npos) << e.Meldung;
  }
  const ZahlEingabe klein = LeseZahlEingabe("0," + std::string(300, '0') + "1", ZahlArt::Dezimal, ',');
  EXPECT_TRUE(klein.Gueltig) << klein.Meldung;
  EXPECT_DOUBLE_EQ(klein.Wert, 1e-301);
  const ZahlEingabe null = LeseZahlEingabe("0," + nullen, ZahlArt::Dezimal, ',');
  EXPECT_TRUE(null.Gueltig);
  EXPECT_EQ(null.Wert, 0.0);

  const std::string lang = std::string(39, 'x') + "\xC3\xA4\xC3\xB6\xC3\xBC";  // 39 x, then "äöü"
  const ZahlEingabe e = LeseZahlEingabe(lang, ZahlArt::Dezimal, ',');
  EXPECT_EQ(e.Meldung, "„" + std::string(39, 'x') + "\xC3\xA4…“ ist keine Zahl.");
}

TEST(DezimalkommaValueTexts, EntryAndDisplayFollowTheSeparator) {
  GlobaleWerte g(",");
  CWDouble d;  // no unit: shown with as many decimals as it has
  d.SetWertText("0.0045");  // the other separator, not a thousands mark
  EXPECT_DOUBLE_EQ(d.Wert, 0.0045);
  d.SetWertText("0,08");
  EXPECT_DOUBLE_EQ(d.Wert, 0.08);
  std::string t;
  d.GetWertText(t);
  EXPECT_EQ(t, "0,08");
  EXPECT_EQ(ZahlAnzeige(1447.714, 2), "1447,71");
  EXPECT_EQ(ZahlAnzeige(-0.5, 0), "-0");  // rounded as printf rounds (to even)
  EXPECT_EQ(MitDezimalTrenner("61.05 Pa"), "61,05 Pa");
  {
    DezimalPunkt punkt;  // a file writer
    d.GetWertText(t);
    EXPECT_EQ(t, "0.08");
    EXPECT_EQ(ZahlAnzeige(0.5, 1), "0.5");
  }
  EXPECT_EQ(DezimalZeichen(), ',');
}

// What a start takes: the locale's separator unless WIN.INI overrides it,
// and the C run time's own number format stays "C" afterwards.
TEST(DezimalkommaStart, TakesTheDesktopsSeparatorAndKeepsTheCRuntimeNeutral) {
  GlobaleWerte g(".");
  const char* alteLocale = std::setlocale(LC_ALL, nullptr);
  const std::string locale = alteLocale ? alteLocale : "C";
  const std::filesystem::path ordner = std::filesystem::temp_directory_path() / ("zahlen_" + std::to_string(getpid()));
  std::filesystem::create_directories(ordner);
  const char* altesXdg = std::getenv("XDG_CONFIG_HOME");
  const std::string xdg = altesXdg ? altesXdg : "";
  const char* altesLcAll = std::getenv("LC_ALL");
  const std::string lcAll = altesLcAll ? altesLcAll : "";
  ::setenv("XDG_CONFIG_HOME", ordner.c_str(), 1);
  if (locale_t loc = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0))) {
    freelocale(loc);
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    std::setlocale(LC_ALL, "");  // as a GUI library does
    UebernimmDezimalTrenner();
    EXPECT_EQ(DezimalTrenner, ",");
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%.2f", 1.5);
    EXPECT_STREQ(puffer, "1.50");
    EXPECT_DOUBLE_EQ(std::strtod("0.08", nullptr), 0.08);
  }
  std::ofstream(ordner / "win.ini") << "[intl]\r\nsDecimal=.\r\n";
  UebernimmDezimalTrenner();
  EXPECT_EQ(DezimalTrenner, ".");
  std::setlocale(LC_ALL, locale.c_str());
  if (altesLcAll) ::setenv("LC_ALL", lcAll.c_str(), 1);
  else ::unsetenv("LC_ALL");
  if (altesXdg) ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(ordner);
}

}  // namespace
