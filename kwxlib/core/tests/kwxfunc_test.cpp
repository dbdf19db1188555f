#include "kwxlib/core/kwxfunc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kwxlib/core/c2dimarray.h"
#include "kwxlib/core/textformat.h"
#include "testutil.h"

namespace {

TEST(KwxRunden, HalvesAwayFromZero) {
  struct Fall {
    double x, f, erwartet;
  } faelle[] = {
      {2.346, 100, 2.35}, {-2.346, 100, -2.35}, {2.5, 1, 3},    {-2.5, 1, -3},
      {0.0004, 1000, 0},  {1.23449, 1000, 1.234}, {0.1234567, 100000, 0.12346},
      {3e9, 1, 3e9},      // beyond 32 bits: no overflow
      {-1e10, 1000, -1e10},
  };
  for (const auto& f : faelle) EXPECT_DOUBLE_EQ(Runden(f.x, f.f), f.erwartet) << f.x << " / " << f.f;
}

TEST(KwxHelfer, SignKelvinAndText) {
  EXPECT_EQ(VorzeichenVon(-0.1), -1.0);
  EXPECT_EQ(VorzeichenVon(0.0), 0.0);
  EXPECT_EQ(VorzeichenVon(std::nan("")), 0.0);
  EXPECT_EQ(VorzeichenVon(5.0), 1.0);
  EXPECT_DOUBLE_EQ(CelsiusNachKelvin(20), 293.15);
  EXPECT_EQ(TextNachDouble("  12.5abc"), 12.5);
  EXPECT_EQ(TextNachDouble("12,5"), 12.0);
  EXPECT_EQ(TextNachDouble("abc"), 0.0);
  EXPECT_EQ(ErsetzeAnfuehrungszeichen("a \"b\" c"), "a 'b' c");
}

TEST(KwxZahlText, OnlyTheDecimalsItNeeds) {
  struct Fall {
    double x;
    int breite, maxDez;
    const char* erwartet;
  } faelle[] = {
      {2.5, 0, 0, "2.5"},         {3.0, 0, 0, "3"},           {0.1234567, 0, 3, "0.123"},
      {0.1234567, 0, 0, "0.123457"}, {12.0, 8, 2, "      12"}, {-1.25, 6, 0, " -1.25"},
      {1e-7, 0, 0, "0"},
  };
  for (const auto& f : faelle) EXPECT_EQ(ZahlText(f.x, f.breite, f.maxDez), f.erwartet) << f.x;
}

TEST(KwxPfade, DatabaseAndTableFolders) {
  TempProfil profil("[Datenbank]\r\nPfad=/srv/db/\r\nPfad_B=/srv/bauart\r\n");
  EXPECT_EQ(GetDatenbankPfad(), "/srv/db");
  EXPECT_EQ(GetTabellenPfad("KLIMA.DBF", "KLIMA"), "/srv/db/KLIMA.DBF");
  EXPECT_EQ(GetTabellenPfad("BAUART.DBF", "B"), "/srv/bauart/BAUART.DBF");
  DatenbankImProgrammordner = 1;
  EXPECT_EQ(GetDatenbankPfad("B"), GetProgrammPfad());
  DatenbankImProgrammordner = 0;
  EXPECT_FALSE(GetProgrammPfad().empty());
  EXPECT_NE(GetProgrammPfad().back(), '/');
}

TEST(KwxPfade, WithoutDatabaseFolderTheNameAlone) {
  TempProfil profil("[Global]\r\nWithDBPfad=0\r\n[Datenbank]\r\nPfad=/srv/db\r\n");
  EXPECT_EQ(GetTabellenPfad("KLIMA.DBF", "KLIMA"), "KLIMA.DBF");
  EXPECT_EQ(PfadTrenner("/srv/db"), "/");
  EXPECT_EQ(PfadTrenner("/srv/db/"), "");
}

TEST(KwxC2DimArray, RowsMustExist) {
  C2DimArray a;
  a.SetSize(2);
  a.SetzeText(1, 3, "x");
  a.SetzeText(3, 0, "y");  // row 3 of two rows: ignored
  EXPECT_EQ(a.GetSize(), 2);
  EXPECT_EQ(a.GetText(1, 3), "x");
  EXPECT_EQ(a.GetText(1, 2), "");
  EXPECT_EQ(a.GetText(1, 9), "");
  EXPECT_EQ(a.GetText(0, 0), "");
  EXPECT_EQ(a.GetText(3, 0), "");
  EXPECT_EQ(a.Add(), 2);
  a.SetzeText(2, 0, "z");
  EXPECT_EQ(a.GetText(2, 0), "z");
}

TEST(KwxFormatiereText, MatchesConversionsToArguments) {
  EXPECT_EQ(FormatiereText("%d und %s", {5, std::string("x")}), "5 und x");
  EXPECT_EQ(FormatiereText("%.1f bis %.1f", {1, 2.25}), "1.0 bis 2.2");
  EXPECT_EQ(FormatiereText("%d %d", {2.9}), "2 0");          // a missing argument counts as 0
  EXPECT_EQ(FormatiereText("%s", {1.5}), "1.5");             // a number where a text is asked
  EXPECT_EQ(FormatiereText("%s%s%n", {}), "%n");             // unknown conversions stay text
  EXPECT_EQ(FormatiereText("100%% %5.2f|%-4d|", {3.14159, 7}), "100%  3.14|7   |");
  EXPECT_EQ(FormatiereText("%04X", {0x4C2}), "04C2");
}

}  // namespace
