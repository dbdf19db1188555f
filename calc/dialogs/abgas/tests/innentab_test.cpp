// The inner cross-section table file: rows read, shown and written back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "calc/dialogs/abgas/innentab.h"
#include "calc/dialogs/abgas/versatz.h"
#include "platform/system/files.h"

namespace {

namespace fs = std::filesystem;
using namespace zv::dlg;

std::string Lies(const std::string& pfad) { return zv::sys::readFile(pfad).value_or(""); }

class InnentabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string muster = (std::filesystem::temp_directory_path() / "zv_innentab_XXXXXX").string();
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    ordner = muster;
    datei = ordner + "/INNENTAB.INI";
    fs::copy_file(ZV_FIXTURES "/INNENTAB.INI", datei);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(ordner, fs::perms::owner_all, ec);
    fs::remove_all(ordner, ec);
  }
  std::string ordner, datei;
};

TEST_F(InnentabTest, ZeilenJeFormBisZumErstenLeerenSchluessel) {
  EXPECT_EQ(LeseInnentabZeilen(datei, 'R'), (std::vector<std::string>{"0,200", "0,130", "0,160"}));
  EXPECT_EQ(LeseInnentabZeilen(datei, 'Q'), (std::vector<std::string>{"0,14"}));
  EXPECT_EQ(LeseInnentabZeilen(datei, 'O'), (std::vector<std::string>{"0,14x0,20", "0,12x0,18"}));
  EXPECT_EQ(FormBuchstabe(0), 'R');
  EXPECT_EQ(FormBuchstabe(1), 'Q');
  EXPECT_EQ(FormBuchstabe(3), 'O');
}

TEST_F(InnentabTest, PaareMitTabulatorenAngezeigtUndOhneGeschrieben) {
  EXPECT_EQ(InnentabAnzeige("0,14x0,20"), "0,14\tx\t0,20");
  EXPECT_EQ(InnentabWert("0,14\tx\t0,20"), "0,14x0,20");
  EXPECT_EQ(InnentabAnzeige("0,15"), "0,15");
  double a = 0, b = 7;
  LeseZeilenmasse("0,14\tx\t0,20", a, b);
  EXPECT_DOUBLE_EQ(a, 0.14);
  EXPECT_DOUBLE_EQ(b, 0.20);
  LeseZeilenmasse("0.110", a, b);
  EXPECT_DOUBLE_EQ(a, 0.110);
  EXPECT_DOUBLE_EQ(b, 0.20);  // without "x" the second keeps its value
}

// Read, shown, written back unchanged: the file stays the same byte for
// byte (comment, line ends, the other lists).
TEST_F(InnentabTest, UnveraendertZurueckgeschriebenGleichesByteFuerByte) {
  std::vector<std::string> zeilen;
  for (const auto& z : LeseInnentabZeilen(datei, 'O')) zeilen.push_back(InnentabAnzeige(z));
  ASSERT_TRUE(SchreibeInnentab(datei, 'O', 2, zeilen));
  EXPECT_EQ(Lies(datei), Lies(ZV_FIXTURES "/INNENTAB.INI"));
}

// The dialog lists 0,200, 0,130, 0,160 in text order and writes them in
// that order.
TEST_F(InnentabTest, SortierteZeilenErsetzenDieListe) {
  ASSERT_TRUE(SchreibeInnentab(datei, 'R', 3, {"0,130", "0,160", "0,200"}));
  EXPECT_EQ(Lies(datei), Lies(ZV_FIXTURES "/INNENTAB_sortiert.INI"));
}

TEST_F(InnentabTest, GeloeschteZeileHinterlaesstLeerenSchluessel) {
  ASSERT_TRUE(SchreibeInnentab(datei, 'R', 3, {"0,130", "0,160"}));
  const std::string text = Lies(datei);
  EXPECT_NE(text.find("R1=0,130\r\nR2=0,160\r\nR3=\r\n"), std::string::npos) << text;
  EXPECT_EQ(LeseInnentabZeilen(datei, 'R').size(), 2u);
}

// A write that fails leaves the old file whole (not a file whose old keys
// were already emptied).
TEST_F(InnentabTest, FehlgeschlagenesSchreibenLaesstAlteDateiStehen) {
  fs::permissions(ordner, fs::perms::owner_read | fs::perms::owner_exec);
  if (std::ofstream(ordner + "/probe").good()) GTEST_SKIP() << "the folder stays writable (root)";
  EXPECT_FALSE(SchreibeInnentab(datei, 'R', 3, {"0,100"}));
  fs::permissions(ordner, fs::perms::owner_all);
  EXPECT_EQ(Lies(datei), Lies(ZV_FIXTURES "/INNENTAB.INI"));
}

// ---- offset of two knees ----

struct VersatzFall {
  const char* name;
  Versatz ein;
  VersatzErgebnis ergebnis;
  double alpha, v, l, h, L, H;
};

// Hand calculation of the first row: l = v / sin 30° = 1.0 / 0.5 = 2.0;
// h = l cos 30° = 2.0 * 0.866025 = 1.732 -> 1.73; in mode 1 (height given)
// L = H - h + l = 5.0 - 1.73 + 2.0 = 5.27.
// Second row, mode 2 (length given), l = 2.0 and h = 1.6 ticked:
// alpha = acos(1.6 / 2.0) = 36.87° -> 36.9; v = 2.0 sin 36.87° = 1.2;
// H = L + h - l = 6.0 + 1.6 - 2.0 = 5.6.
TEST(Versatz, Faelle) {
  const VersatzFall faelle[] = {
      {"alpha und v, Hoehe vorgegeben", {1, {true, true, false, false}, 30, 1.0, 0, 0, 0, 5.0}, VersatzOk, 30.0, 1.0,
       2.0, 1.73, 5.27, 5.0},
      {"l und h, Laenge vorgegeben", {2, {false, false, true, true}, 0, 0, 2.0, 1.6, 6.0, 0}, VersatzOk, 36.9, 1.2, 2.0,
       1.6, 6.0, 5.6},
      {"drei Felder", {1, {true, true, true, false}, 30, 1, 2, 0, 0, 5}, VersatzZuVieleFelder, 30, 1, 2, 0, 0, 5},
      // v larger than l: asin of a ratio above 1 has no angle.
      {"v groesser l", {1, {false, true, true, false}, 0, 3.0, 2.0, 0, 0, 5}, VersatzUnschluessig, 0, 3.0, 2.0, 0, 0,
       5},
      // L would equal l: l = v / sin 90° = 5.27, L = 5.27 - 0 + 5.27 > l but
      // H = 5.27 is not above h = 0 ... a section lower than its offset:
      // alpha 30, v 3.0 -> l 6.0, h 5.2; H = 5.0 is not above h.
      {"Versatz hoeher als der Abschnitt", {1, {true, true, false, false}, 30, 3.0, 0, 0, 0, 5.0},
       VersatzUnschluessig, 30, 3.0, 0, 0, 5.0 - 5.2 + 6.0, 5.0},
  };
  for (const auto& f : faelle) {
    Versatz v = f.ein;
    EXPECT_EQ(ErmittleVersatz(v), f.ergebnis) << f.name;
    if (f.ergebnis == VersatzZuVieleFelder) continue;
    EXPECT_NEAR(v.Alpha, f.alpha, 1e-9) << f.name;
    EXPECT_NEAR(v.V, f.v, 1e-9) << f.name;
    EXPECT_NEAR(v.L, f.l, 1e-9) << f.name;
    EXPECT_NEAR(v.H, f.h, 1e-9) << f.name;
    EXPECT_NEAR(v.HGes, f.H, 1e-9) << f.name;
    if (f.ergebnis == VersatzOk) {
      EXPECT_NEAR(v.LGes, f.L, 1e-9) << f.name;
    }
  }
}

}  // namespace
