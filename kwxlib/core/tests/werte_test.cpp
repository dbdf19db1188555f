#include "kwxlib/core/werte.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kwxlib/core/einheit.h"
#include "kwxlib/core/messages.h"
#include "platform/archive/archive.h"
#include "platform/system/process.h"
#include "platform/text/string_table.h"
#include "testutil.h"

namespace {

CWDouble dezimal(double wert, std::uint16_t rechen, std::uint16_t anzeige, std::uint16_t status = 0) {
  CWDouble w;
  w.SetBeschreibung(1000, 0, 0, 0, KWX_TYP_DEZIMAL, anzeige, rechen, 0, status, 0, 0.0, 0.0);
  w.Wert = wert;
  return w;
}

std::string text(CWerte& w, bool inRechen = false) {
  std::string t;
  w.GetWertText(t, inRechen);
  return t;
}

struct FormatFall {
  const char* name;
  const char* trenner;
  double wert;
  std::uint16_t einheit;
  const char* erwartet;
};

TEST(KwxCWDoubleText, FormatsByUnitAndSeparator) {
  const FormatFall faelle[] = {
      {"Pa drops trailing zero", ".", 2.50, EINHEIT_PA, "2.5"},
      {"Pa with comma", ",", 2.50, EINHEIT_PA, "2,5"},
      {"degrees drop the point", ".", 3.0, EINHEIT_GRAD_C, "3"},
      {"degrees with comma", ",", 3.0, EINHEIT_GRAD_C, "3"},
      {"0xB000 keeps zeros", ".", 3.0, EINHEIT_B000, "3.00"},
      {"0xB000 keeps zeros, comma", ",", 3.0, EINHEIT_B000, "3,00"},
      {"kg/s five decimals", ".", 1.2345678, EINHEIT_KG_S, "1.23457"},
      {"m four decimals", ".", 1.23456, EINHEIT_M, "1.2346"},
      {"at four decimals", ".", 0.00101, EINHEIT_AT, "0.001"},
      {"mbar three decimals", ".", 1.23456, EINHEIT_MBAR, "1.235"},
      {"Inch three decimals", ".", 2.0004, EINHEIT_INCH, "2"},
      {"kW two decimals", ".", 12.345, EINHEIT_KW, "12.35"},
      {"cm two decimals", ".", 0.004, EINHEIT_CM, "0"},
      {"mm one decimal", ".", 12.34, EINHEIT_MM, "12.3"},
      {"percent one decimal", ".", 99.96, EINHEIT_PROZENT, "100"},
      {"Torr one decimal", ".", 7.25, EINHEIT_TORR, "7.2"},
      {"area group %f", ".", 0.1234567, EINHEIT_M2, "0.123457"},
      {"W/mK %f", ".", 1.5, EINHEIT_W_MK, "1.5"},
      {"m3/h %f", ",", 120.0, EINHEIT_M3_H, "120"},
      {"no unit %f", ".", -0.5, EINHEIT_KEINE, "-0.5"},
  };
  for (const auto& f : faelle) {
    GlobaleWerte g(f.trenner);
    CWDouble w = dezimal(f.wert, f.einheit, f.einheit);
    EXPECT_EQ(text(w), f.erwartet) << f.name;
  }
}

TEST(KwxCWDoubleText, ConvertsIntoTheDisplayUnit) {
  GlobaleWerte g;
  CWDouble w = dezimal(100.0, EINHEIT_PA, EINHEIT_MBAR);
  EXPECT_EQ(text(w), "1");
  EXPECT_DOUBLE_EQ(w.AnzeigeWert, 1.0);
  EXPECT_EQ(text(w, true), "100");  // in the calculation unit
  CWDouble t = dezimal(20.0, EINHEIT_GRAD_C, EINHEIT_K);
  EXPECT_EQ(text(t), "293.15");
}

TEST(KwxCWDoubleText, ProgramSetValuesAndResults) {
  GlobaleWerte g(".", 0, 1);
  CWDouble gesetzt = dezimal(12.5, EINHEIT_GRAD_C, EINHEIT_GRAD_C, 2);
  EXPECT_EQ(text(gesetzt), "12.5*");
  CWDouble ergebnis = dezimal(12.5, EINHEIT_GRAD_C, EINHEIT_GRAD_C, KWX_STATUS_ERGEBNIS);
  EXPECT_EQ(text(ergebnis), "12.5*");
  ErgebnisseGueltig = 0;
  EXPECT_EQ(text(ergebnis), "*");
  EXPECT_EQ(text(gesetzt), "12.5*");  // only results hide their number
}

TEST(KwxCWDoubleText, SameUnderAGermanProcessLocale) {
  const char* alt = std::setlocale(LC_ALL, nullptr);
  const std::string gespeichert = alt ? alt : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 not installed";
  {
    GlobaleWerte g(",");
    CWDouble w = dezimal(0.0, EINHEIT_PA, EINHEIT_PA);
    w.SetWertText("2,5");
    EXPECT_DOUBLE_EQ(w.Wert, 2.5);
    EXPECT_EQ(text(w), "2,5");
  }
  std::setlocale(LC_ALL, gespeichert.c_str());
}

TEST(KwxCWDoubleEntry, SeparatorUnitsAndResultsFlag) {
  GlobaleWerte g(",", 0, 1);
  CWDouble w = dezimal(0.0, EINHEIT_PA, EINHEIT_MBAR);
  w.SetWertText("1,5");
  EXPECT_DOUBLE_EQ(w.AnzeigeWert, 1.5);
  EXPECT_NEAR(w.Wert, 150.0, 1e-9);
  EXPECT_EQ(ErgebnisseGueltig, 0);

  ErgebnisseGueltig = 1;
  w.SetWertText("1,5");  // the same number again leaves the results valid
  EXPECT_EQ(ErgebnisseGueltig, 1);

  CWDouble d = dezimal(7.0, EINHEIT_PA, EINHEIT_PA);
  d.SetWertText("abc");
  EXPECT_EQ(d.Wert, 0.0);
  d.SetWertText("  3,25 Pa");
  EXPECT_DOUBLE_EQ(d.Wert, 3.25);
}

TEST(KwxCWShortEntry, TruncatesWithoutSeparatorOrResultsFlag) {
  GlobaleWerte g(",", 0, 1);
  CWShort s;
  s.SetWertText("2,5");
  EXPECT_EQ(s.Wert, 2);
  s.SetWertText("-7.9");
  EXPECT_EQ(s.Wert, -7);
  s.SetWertText("1e12");  // beyond 32 bits: saturated, not undefined
  EXPECT_EQ(s.Wert, 2147483647);
  EXPECT_EQ(ErgebnisseGueltig, 1);
  EXPECT_EQ(text(s), "2147483647");
}

// Range check ---------------------------------------------------------

constexpr int kBereich = 60001;
constexpr int kMindestens = 60002;

class KwxGrenzen : public ::testing::Test {
 protected:
  void SetUp() override {
    static const zv::text::StringEntry texte[] = {
        {kBereich, "Der Wert muss zwischen %.1f und %.1f liegen:"},
        {kMindestens, "Der Wert muss mindestens %.1f betragen:"},
    };
    zv::text::registerStrings(texte);
  }
  static CWDouble mitGrenzen(double wert, double min, double max, std::uint32_t gleichPruefen = 0) {
    CWDouble w;
    w.SetBeschreibung(1201, 0, 0, 0, KWX_TYP_DEZIMAL, EINHEIT_PA, EINHEIT_PA, 0, 0, kBereich, min, max,
                      gleichPruefen);
    w.Wert = wert;
    return w;
  }
  static bool meldet(CWerte& w) {
    std::string m;
    w.PruefeGrenzen(m);
    return !m.empty();
  }
};

TEST_F(KwxGrenzen, ModesWidenOrSwitchOffTheLimits) {
  struct Fall {
    int modus;
    double wert, min, max;
    bool fehler;
  } faelle[] = {
      {0, 1.0, 1, 1000, false},     {0, 1000.0, 1, 1000, false}, {0, 0.999, 1, 1000, true},
      {0, 1000.5, 1, 1000, true},   {1, 0.1, 1, 1000, false},    {1, 10000, 1, 1000, false},
      {1, 0.09, 1, 1000, true},     {1, 10001, 1, 1000, true},   {1, -300, -30, 50, false},
      {1, -301, -30, 50, true},     {0, -31, -30, 50, true},     {1, -5, -50, -10, false},
      {1, -0.9, -50, -10, true},    {2, 1e9, 1, 1000, false},    {2, -1e9, 1, 1000, false},
      {0, 1.0000004, 0, 1, false},  // compared with six decimals
  };
  for (const auto& f : faelle) {
    GlobaleWerte g(".", f.modus);
    CWDouble w = mitGrenzen(f.wert, f.min, f.max);
    EXPECT_EQ(meldet(w), f.fehler) << "mode " << f.modus << " value " << f.wert << " in " << f.min << ".." << f.max;
  }
}

// The check rounds value and limits to six decimals as "%f" writes them,
// and keeps them so: halfway cases, tiny, huge and negative numbers come
// out as the C library's printf and strtod make them.
TEST_F(KwxGrenzen, RoundsToTheSixDecimalsThatPrintfWrites) {
  GlobaleWerte g;
  for (double x : {0.0000005, 0.0000015, 0.0000025, 2.5e-7, 1.0000004, 123.4567895, -0.0000005, -98.7654325,
                   1e300, -1.7976931348623157e308, 4.9e-324, 0.1 + 0.2, 1234567.0000005,
                   // values that already have six decimals or fewer, some of
                   // them where the spacing of doubles nears 10^-6
                   0.13, -1.05, 0.000001, -0.0, 3999999999.999999, 4294967295.000001, 4294967296.5,
                   8589934592.000002}) {
    CWDouble w = mitGrenzen(x, -1e308, 1e308);
    std::string m;
    w.PruefeGrenzen(m);
    char text[400];
    std::snprintf(text, sizeof text, "%f", x);
    const double erwartet = std::strtod(text, nullptr);
    EXPECT_EQ(w.Wert, erwartet) << text;
    EXPECT_EQ(std::signbit(w.Wert), std::signbit(erwartet)) << text;
  }
}

TEST_F(KwxGrenzen, SkipsEqualLimitsResultsAndMessageIdZero) {
  GlobaleWerte g;
  CWDouble ohne = mitGrenzen(1e6, 0, 0);
  EXPECT_FALSE(meldet(ohne));
  CWDouble gleich = mitGrenzen(6, 5, 5, 1);
  EXPECT_TRUE(meldet(gleich));
  gleich.Wert = 5;
  EXPECT_FALSE(meldet(gleich));
  CWDouble ergebnis = mitGrenzen(1e6, 0, 1);
  ergebnis.Status = KWX_STATUS_ERGEBNIS;
  EXPECT_FALSE(meldet(ergebnis));
  CWDouble stumm = mitGrenzen(1e6, 0, 1);
  stumm.GrenzMeldungId = 0;
  EXPECT_FALSE(meldet(stumm));
}

TEST_F(KwxGrenzen, MessageInDisplayUnitWithListAndFlag) {
  GlobaleWerte g;
  CWDouble w = mitGrenzen(50, 100, 1000);
  w.AnzeigeEinheit = EINHEIT_MBAR;
  std::string m;
  std::vector<int> ids;
  int fehler = 0;
  w.PruefeGrenzen(m, &ids, &fehler);
  EXPECT_EQ(m, "Der Wert muss zwischen 1.0 und 10.0 liegen: mbar\r\n");
  EXPECT_EQ(ids, std::vector<int>{1201});
  EXPECT_EQ(fehler, 1);

  CWDouble verkehrt = mitGrenzen(1, 5, 0);  // maximum below minimum: minimum alone
  verkehrt.GrenzMeldungId = kMindestens;
  verkehrt.PruefeGrenzen(m);
  EXPECT_EQ(m, "Der Wert muss mindestens 5.0 betragen: Pa\r\n");
}

TEST_F(KwxGrenzen, WholeNumbers) {
  GlobaleWerte g;
  CWShort s;
  s.SetBeschreibung(1300, 0, 0, 0, KWX_TYP_GANZ, 0, 0, 0, 0, kBereich, 1, 10);
  s.Wert = 11;
  std::string m;
  s.PruefeGrenzen(m);
  EXPECT_EQ(m, "Der Wert muss zwischen 1.0 und 10.0 liegen: ");  // no list: no line end
  std::vector<int> ids;
  int fehler = 0;
  s.PruefeGrenzen(m, &ids, &fehler);
  EXPECT_EQ(m, "Der Wert muss zwischen 1.0 und 10.0 liegen: \r\n");
  EXPECT_EQ(ids, std::vector<int>{1300});
  EXPECT_EQ(fehler, 1);

  GrenzModus = 1;  // 1/10 truncates to 0, 10*10 = 100
  s.Wert = 0;
  s.PruefeGrenzen(m);
  EXPECT_TRUE(m.empty());
  s.Wert = 101;
  s.PruefeGrenzen(m);
  EXPECT_FALSE(m.empty());

  CWString t;
  t.SetBeschreibung(1, 0, 0, 0, KWX_TYP_TEXT, 0, 0, 0, 0, kBereich, 1, 2);
  t.PruefeGrenzen(m);
  EXPECT_TRUE(m.empty());
}

// Print text -------------------------------------------------------------

TEST(KwxDruckText, BlanksKeepColumnsAligned) {
  struct Fall {
    const char* trenner;
    double wert;
    const char* erwartet;
  } faelle[] = {
      {".", 1.5, "1.5   "},   {".", 2.0, "2     "},   {".", 0.0, "0     "},    {".", -1.25, "-1.25  "},
      {".", 12.125, "12.125 "}, {",", 1.5, "1,5   "}, {".", 0.00004, "0.0001"}, {".", 3.33333, "3.3334"},
  };
  for (const auto& f : faelle) {
    GlobaleWerte g(f.trenner);
    CWDouble w = dezimal(f.wert, 0, 0);
    std::string t;
    w.GetDruckText(t);
    EXPECT_EQ(t, f.erwartet) << f.wert;
  }
  GlobaleWerte g;
  CWDouble null = dezimal(0.0, 0, 0);
  std::string t = "x";
  null.GetDruckText(t, true);
  EXPECT_EQ(t, "");
  CWShort s(7);
  s.GetDruckText(t);
  EXPECT_EQ(t, "7     ");
  CWShort s0(0);
  s0.GetDruckText(t, true);
  EXPECT_EQ(t, "");
  CWDouble mbar = dezimal(150.0, EINHEIT_PA, EINHEIT_MBAR);  // printed in the display unit
  mbar.GetDruckText(t);
  EXPECT_EQ(t, "1.5   ");
}

// History ----------------------------------------------------------------

class KwxHistorie : public ::testing::Test {
 protected:
  void SetUp() override { SetzeHistorienTiefe(5); }
  void TearDown() override { SetzeHistorienTiefe(0); }
};

TEST_F(KwxHistorie, PushesOnceAndDropsTheOldest) {
  CWString w;
  ASSERT_EQ(w.Historie.size(), 5u);
  EXPECT_FALSE(w.HatHistorie());
  w.MerkeText("a");
  w.MerkeText("a");
  EXPECT_EQ(w.HistorienCursor, 4);
  EXPECT_EQ(w.Historie[3].Text, "");  // pushed only once
  for (const char* t : {"b", "c", "d", "e", "f"}) w.MerkeText(t);
  std::vector<std::string> inhalt;
  for (const auto& e : w.Historie) inhalt.push_back(e.Text);
  EXPECT_EQ(inhalt, (std::vector<std::string>{"b", "c", "d", "e", "f"}));
  EXPECT_TRUE(w.HatHistorie());
}

TEST_F(KwxHistorie, StepsBackAndBeepsAtTheEnd) {
  int piepser = 0;
  zv::sys::setBeepHandler([&] { ++piepser; });
  CWString w;
  w.MerkeText("alt");
  w.MerkeText("neu");
  std::string t;
  ASSERT_TRUE(w.Rueckgaengig(t));
  EXPECT_EQ(t, "neu");
  ASSERT_TRUE(w.Rueckgaengig(t));
  EXPECT_EQ(t, "alt");
  ASSERT_TRUE(w.Rueckgaengig(t));  // the empty entries before them
  EXPECT_EQ(t, "");
  w.Rueckgaengig(t);
  w.Rueckgaengig(t);
  EXPECT_EQ(piepser, 0);
  EXPECT_FALSE(w.Rueckgaengig(t));
  EXPECT_EQ(piepser, 1);
  EXPECT_FALSE(w.HatHistorie());
  zv::sys::setBeepHandler(nullptr);
}

TEST_F(KwxHistorie, TypedTextIsRememberedOnStore) {
  GlobaleWerte g(",");
  CWDouble w = dezimal(2.5, EINHEIT_PA, EINHEIT_PA);
  w.SetWertText("3");  // not typed: nothing remembered
  EXPECT_FALSE(w.HatHistorie());
  w.Getippt = 1;
  w.SetWertText("4");
  EXPECT_EQ(w.Historie[4].Text, "3");
  EXPECT_EQ(w.Getippt, 0u);
}

TEST_F(KwxHistorie, DialogListsNonEmptyEntriesNewestFirst) {
  CWString w;
  w.MerkeText("eins");
  w.MerkeText("zwei");
  EXPECT_EQ(HistorienZeilen(w), (std::vector<std::string>{"zwei", "eins"}));

  kwx::HeadlessMessages dialoge;
  kwx::setMessages(&dialoge);
  std::string ergebnis;
  dialoge.scriptChoice(1);
  EXPECT_TRUE(WaehleAusHistorie(&w, ergebnis));
  EXPECT_EQ(ergebnis, "eins");
  EXPECT_FALSE(WaehleAusHistorie(&w, ergebnis));  // cancelled
  EXPECT_FALSE(WaehleAusHistorie(nullptr, ergebnis));
  ASSERT_EQ(dialoge.requests().size(), 2u);
  EXPECT_EQ(dialoge.requests()[0].kind, kwx::HeadlessMessages::Kind::History);
  kwx::setMessages(nullptr);
}

TEST_F(KwxHistorie, AssignmentCopiesHistoryButNotTheTypedFlag) {
  CWDouble a = dezimal(1.5, EINHEIT_PA, EINHEIT_MBAR);
  a.MerkeText("x");
  a.Getippt = 1;
  a.AnzeigeWert = 0.015;
  CWDouble b;
  b = a;
  EXPECT_EQ(b.Wert, 1.5);
  EXPECT_EQ(b.AnzeigeWert, 0.015);
  EXPECT_EQ(b.AnzeigeEinheit, EINHEIT_MBAR);
  EXPECT_EQ(b.Historie[4].Text, "x");
  EXPECT_EQ(b.HistorienCursor, 4);
  EXPECT_EQ(b.Getippt, 0u);
}

TEST(KwxHistorienTiefe, ReadFromUndoSizeOnce) {
  TempProfil profil("[Global]\r\nUndoSize=3.9\r\n");
  SetzeHistorienTiefe(-1);
  EXPECT_EQ(HistorienTiefe(), 3);
  CWShort w;
  EXPECT_EQ(w.Historie.size(), 3u);
  SetzeHistorienTiefe(-1);
  {
    TempProfil ohne;
    EXPECT_EQ(HistorienTiefe(), 0);
  }
  SetzeHistorienTiefe(0);
}

// Serialise layout ----------------------------------------------------

std::string hex(const std::string& bytes) {
  static const char* z = "0123456789ABCDEF";
  std::string s;
  for (unsigned char c : bytes) {
    if (!s.empty()) s += ' ';
    s += z[c >> 4];
    s += z[c & 15];
  }
  return s;
}

TEST(KwxSerialize, BytesOfEachValueType) {
  zv::archive::ArchiveWriter ar;
  CWDouble d = dezimal(1.5, EINHEIT_PA, EINHEIT_MBAR, 3);
  d.Serialize(ar);
  EXPECT_EQ(hex(ar.data()), "00 00 00 00 00 00 F8 3F 03 00 01 03 01 00 00 00");

  zv::archive::ArchiveWriter as;
  CWShort s(-2);
  s.Aktiv = 0;
  s.Serialize(as);
  EXPECT_EQ(hex(as.data()), "FE FF FF FF 00 00 00 00 00 00 00 00");

  zv::archive::ArchiveWriter at;
  CWString t("Maß");
  t.Status = 2;
  t.Serialize(at);
  EXPECT_EQ(hex(at.data()), "03 4D 61 DF 02 00 00 00 01 00 00 00");

  zv::archive::ArchiveWriter lang;
  CWString l(std::string(300, 'x'));
  l.Serialize(lang);
  EXPECT_EQ(hex(lang.data().substr(0, 3)), "FF 2C 01");
  EXPECT_EQ(lang.size(), 3u + 300u + 8u);
}

TEST(KwxSerialize, ReadsBackAndLeavesTheValueOnAShortRecord) {
  zv::archive::ArchiveWriter ar;
  CWDouble d = dezimal(-4.25, EINHEIT_PA, EINHEIT_MBAR, 2);
  d.Serialize(ar);
  CWString t("Schornstein Süd");
  t.Serialize(ar);

  CWDouble d2 = dezimal(0, EINHEIT_PA, EINHEIT_PA);
  CWString t2;
  zv::archive::ArchiveReader rd(ar.data());
  d2.Serialize(rd);
  t2.Serialize(rd);
  EXPECT_TRUE(rd.atEnd());
  EXPECT_EQ(d2.Wert, -4.25);
  EXPECT_EQ(d2.Status, 2);
  EXPECT_EQ(d2.AnzeigeEinheit, EINHEIT_MBAR);
  EXPECT_EQ(t2.Text, "Schornstein Süd");

  const std::string kurz = ar.data().substr(0, 13);
  zv::archive::ArchiveReader rk(kurz);
  CWDouble d3 = dezimal(9.0, EINHEIT_PA, EINHEIT_PA);
  EXPECT_THROW(d3.Serialize(rk), zv::archive::ArchiveError);
  EXPECT_EQ(d3.Wert, 9.0);
  EXPECT_EQ(d3.AnzeigeEinheit, EINHEIT_PA);
}

TEST(KwxHinweis, DefaultTextAndProgramSetValues) {
  CWDouble w = dezimal(1, EINHEIT_PA, EINHEIT_PA);
  EXPECT_EQ(w.GetHinweisText(), "F1 = Hilfe");
  w.Status = 2;
  EXPECT_EQ(w.GetHinweisText(), "F1 = Hilfe, (Wert wird vom Programm gesetzt)");
}

TEST(KwxEinheitname, OfTheDisplayUnit) {
  CWDouble w = dezimal(1, EINHEIT_PA, EINHEIT_MBAR);
  EXPECT_EQ(w.GetEinheitName(), "mbar");
  w.AnzeigeEinheit = EINHEIT_M3;
  EXPECT_EQ(w.GetEinheitName(), "");
}

}  // namespace
