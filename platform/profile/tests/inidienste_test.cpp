/*
 * Runs the typed INI reads and writes against a real file in a temporary folder. The fixture
 * writes one file whose values are awkward on purpose: decimal commas, units behind numbers, an
 * empty value and one longer than the read limit. Each test starts from a fresh copy, so writes in
 * one do not reach another. The last test also points XDG_CONFIG_HOME at the folder, to see where
 * a file name without a path ends up.
 */
#include "platform/profile/inidienste.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/system/files.h"

namespace {

namespace fs = std::filesystem;
using namespace zv::profile;

class IniDienste : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string muster = (std::filesystem::temp_directory_path() / "zv_inidienste_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // which holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    ordner = muster;
    datei = ordner + "/werte.ini";
    ASSERT_TRUE(zv::sys::writeFileAtomic(datei,
                                        "[Werte]\r\nKomma=1,5\r\nZweiKomma=1,5,7\r\nPunkt= 2.75 m\r\nText=abc\r\n"
                                        "Zahl= -12x\r\nLeer=\r\nLang=" +
                                            std::string(1100, 'x') + "\r\n"));
  }
  void TearDown() override {
    // With an error code remove_all reports failure without throwing, so cleaning up cannot fail a
    // test.
    std::error_code ec;
    fs::remove_all(ordner, ec);
  }
  std::string ordner, datei;
};

TEST_F(IniDienste, DoubleTakesTheFirstCommaAsPointAndTheLeadingNumber) {
  struct Fall {
    const char* schluessel;
    double vorgabe, erwartet;
  };
  const Fall faelle[] = {
      {"Komma", 0, 1.5},        // "1,5"
      {"ZweiKomma", 0, 1.5},    // "1.5,7": only the first comma changes, the rest is ignored
      {"Punkt", 0, 2.75},       // leading number, unit ignored
      {"Text", 9, 0.0},         // no number: 0, not the default
      {"Fehlt", 2.25, 2.25},    // missing: the default (through its "%f" text)
      {"Fehlt", -0.1234567, -0.123457},  // "%f" keeps six decimals
  };
  for (const Fall& f : faelle) {
    // No case expects this value, so a read that leaves the result untouched shows up.
    double wert = -99;
    IniLeseDouble("Werte", f.schluessel, wert, datei, f.vorgabe);
    EXPECT_DOUBLE_EQ(wert, f.erwartet) << f.schluessel;
  }
}

TEST_F(IniDienste, StringAndIntReadAsTheWindowsCalls) {
  std::string t;
  IniLeseString("werte", "TEXT", t, datei, "v");  // names without case
  EXPECT_EQ(t, "abc");
  IniLeseString("Werte", "Fehlt", t, datei, "vorgabe");
  EXPECT_EQ(t, "vorgabe");
  // An existing key with an empty value gives the empty text, not the default.
  IniLeseString("Werte", "Leer", t, datei, "vorgabe");
  EXPECT_EQ(t, "");
  IniLeseString("Werte", "Lang", t, datei, "");
  // The stored value has 1100 characters and is cut to 1023.
  EXPECT_EQ(t.size(), 1023u);
  IniLeseString("Werte", "Text", t, ordner + "/fehlt.ini", "ohne Datei");
  EXPECT_EQ(t, "ohne Datei");
  int n = 0;
  IniLeseInt("Werte", "Zahl", n, datei, 5);
  EXPECT_EQ(n, -12);
  IniLeseInt("Werte", "Text", n, datei, 5);
  // The key exists but has no leading digits: 0, not the default 5.
  EXPECT_EQ(n, 0);
  IniLeseInt("Werte", "Fehlt", n, datei, 5);
  EXPECT_EQ(n, 5);
}

TEST_F(IniDienste, WritesKeepTheFileAndUseCFormats) {
  ASSERT_TRUE(IniSchreibeInt("Neu", "I", -7, datei));
  ASSERT_TRUE(IniSchreibeDouble("Neu", "D", 1.5, datei));
  ASSERT_TRUE(IniSchreibeString("Werte", "Text", "xyz", datei));
  // The raw bytes are compared, as a read through the same functions would not show line ends or
  // the number format.
  const std::string inhalt = *zv::sys::readFile(datei);
  EXPECT_NE(inhalt.find("Komma=1,5\r\n"), std::string::npos);  // other keys untouched
  EXPECT_NE(inhalt.find("Text=xyz\r\n"), std::string::npos);
  EXPECT_NE(inhalt.find("[Neu]\r\nI=-7\r\nD=1.500000\r\n"), std::string::npos);
  double d = 0;
  IniLeseDouble("Neu", "D", d, datei, 0);
  EXPECT_DOUBLE_EQ(d, 1.5);
  // A folder that does not exist takes no write.
  EXPECT_FALSE(IniSchreibeString("S", "K", "v", ordner + "/fehlt/x.ini"));
}

TEST_F(IniDienste, ABareNameLivesInTheWindowsFolder) {
  const char* vorher = getenv("XDG_CONFIG_HOME");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::string alt = vorher ? vorher : "";
  setenv("XDG_CONFIG_HOME", ordner.c_str(), 1);
  EXPECT_EQ(IniPfad("Anwender.dat"), ordner + "/Anwender.dat");
  // "./" already counts as a folder part, so the path stays as it is.
  EXPECT_EQ(IniPfad("./Anwender.dat"), "./Anwender.dat");
  EXPECT_EQ(IniPfad(datei), datei);
  ASSERT_TRUE(IniSchreibeString("Anwender", "Name1", "Muster", "Anwender.dat"));
  std::string t;
  IniLeseString("Anwender", "Name1", t, ordner + "/Anwender.dat", "");
  EXPECT_EQ(t, "Muster");
  if (vorher) setenv("XDG_CONFIG_HOME", alt.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
