// The program binary itself: the batch run on the example IN file and the
// calculation of a plant file, each judged by exit status and files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calc/document/zorvanedoc.h"
#include "platform/system/process.h"

namespace {

namespace fs = std::filesystem;

std::string Lies(const std::string& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class ProgrammTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char muster[] = "/tmp/zv_prog_XXXXXX";
    ASSERT_NE(mkdtemp(muster), nullptr);
    ordner = muster;
    // The program's profile goes to a private configuration folder.
    setenv("XDG_CONFIG_HOME", (ordner + "/config").c_str(), 1);
    // And its recovery file to a private runtime folder.
    fs::create_directories(ordner + "/laufzeit");
    fs::permissions(ordner + "/laufzeit", fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (ordner + "/laufzeit").c_str(), 1);
    setenv("XDG_STATE_HOME", (ordner + "/zustand").c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(ordner, ec);
  }
  int Starte(const std::string& tagText) {
    const auto r = zv::sys::runProgram(ZV_TARVELIN, {tagText}, true);
    EXPECT_TRUE(r.started) << r.error;
    return r.exitCode;
  }
  std::string ordner;
};

// The shipped example fails the temperature condition at part load (the
// wall at the outlet below 0 °C, calc/shell/tests/fixtures/
// muendung_handrechnung.py): the batch finds no solution, says so in OUT,
// ends with status 1 and appends nothing.
TEST_F(ProgrammTest, StapellaufAufDemBeispiel) {
  const std::string in = ordner + "/einfamilienhaus.in", out = ordner + "/einfamilienhaus.out";
  fs::copy_file(ZV_EXAMPLES "/einfamilienhaus.in", in);
  const std::string vorher = Lies(in);
  EXPECT_EQ(Starte("\"<VEZIDEZ IN=\"" + in + "\" OUT=\"" + out + "\"></VEZIDEZ>\""), 1);
  // The whole OUT file, byte for byte (Windows-1252, CRLF between lines).
  EXPECT_EQ(Lies(out), "*\tWARNING\tEs wurde keine rechnerische L\xF6sung gefunden.\r\ni\tlieferbar\t0");
  EXPECT_EQ(Lies(in), vorher);
}

// Values that are no numbers, on a German desktop: the program names each
// key with its value in OUT and on standard error, ends with status 1 and
// appends nothing.
TEST_F(ProgrammTest, StapellaufMitWertenOhneZahl) {
  const std::string in = ordner + "/einfamilienhaus.in", out = ordner + "/einfamilienhaus.out",
                    fehler = ordner + "/stderr.txt";
  std::string text = Lies(ZV_EXAMPLES "/einfamilienhaus.in");
  for (const auto& [alt, neu] : {std::pair<std::string, std::string>{"BRST1_MassVL\t0.0045", "BRST1_MassVL\t0,0045"},
                                 {"BRST1_TWVL\t65", "BRST1_TWVL\tneun"}}) {
    const std::size_t i = text.find(alt);
    ASSERT_NE(i, std::string::npos);
    text.replace(i, alt.size(), neu);
  }
  {
    std::ofstream f(in, std::ios::binary);
    f << text;
  }
  const std::string tag = "\"<VEZIDEZ IN=\"" + in + "\" OUT=\"" + out + "\"></VEZIDEZ>\"";
  const auto r = zv::sys::runProgram("/usr/bin/env", {"LC_ALL=de_DE.UTF-8", "/bin/sh", "-c", "exec \"$0\" \"$1\" 2>\"$2\"",
                                                      ZV_TARVELIN, tag, fehler},
                                     true);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.exitCode, 1);
  const std::string zahl = "Der Wert \xE2\x80\x9E" "0,0045\xE2\x80\x9C von BRST1_MassVL ist keine Zahl";
  const std::string neun = "Der Wert \xE2\x80\x9Eneun\xE2\x80\x9C von BRST1_TWVL ist keine Zahl.";
  const std::string err = Lies(fehler);
  EXPECT_NE(err.find(zahl), std::string::npos) << err;
  EXPECT_NE(err.find(neun), std::string::npos) << err;
  const std::string o = Lies(out);
  EXPECT_NE(o.find("*\tWARNING\tDer Wert \x84" "0,0045\x93 von BRST1_MassVL ist keine Zahl"), std::string::npos) << o;
  EXPECT_NE(o.find("*\tWARNING\tDer Wert \x84neun\x93 von BRST1_TWVL ist keine Zahl.\r\n"), std::string::npos) << o;
  EXPECT_TRUE(o.ends_with("i\tlieferbar\t0")) << o;
  EXPECT_EQ(Lies(in), text);
}

// The example with a part load like its full load meets every condition:
// five result lines, in their order, three decimals each.
TEST_F(ProgrammTest, StapellaufMitNachgewiesenerAnlage) {
  const std::string in = ordner + "/einfamilienhaus.in", out = ordner + "/einfamilienhaus.out";
  std::string vorher = Lies(ZV_EXAMPLES "/einfamilienhaus.in");
  for (const char* g : {"BRST1", "BRST2"}) {
    for (const auto& [alt, neu] : {std::pair<std::string, std::string>{"_MassTL\t0.0012", "_MassTL\t0.0045"},
                                   {"_TWTL\t40", "_TWTL\t65"}}) {
      const std::size_t i = vorher.find(std::string(g) + alt);
      ASSERT_NE(i, std::string::npos);
      vorher.replace(i + std::string(g).size(), alt.size(), neu);
    }
  }
  {
    std::ofstream f(in, std::ios::binary);
    f << vorher;
  }
  EXPECT_EQ(Starte("\"<VEZIDEZ IN=\"" + in + "\" OUT=\"" + out + "\"></VEZIDEZ>\""), 0);
  EXPECT_FALSE(fs::exists(out));  // no warnings
  const std::string text = Lies(in);
  ASSERT_EQ(text.rfind(vorher, 0), 0u);
  const std::string r = text.substr(vorher.size());
  std::istringstream zeilen(r);
  const char* namen[] = {"VERB_Temp", "dDhcalc", "dDicke", "sDha", "sH"};
  std::string zeile;
  for (const char* name : namen) {
    ASSERT_TRUE(std::getline(zeilen, zeile)) << r;
    EXPECT_EQ(zeile.rfind(std::string("R\t") + name + "\t", 0), 0u) << zeile;
    EXPECT_EQ(zeile.back(), '\r');
    EXPECT_EQ(zeile[zeile.size() - 5], '.') << zeile;
  }
  EXPECT_FALSE(std::getline(zeilen, zeile));
  // And byte for byte the lines the program has always appended for this
  // plant: the highest flue-gas temperature, the chimney's inner diameter,
  // wall thickness, outer diameter and height.
  EXPECT_EQ(r, "R\tVERB_Temp\t65.000\r\nR\tdDhcalc\t0.080\r\nR\tdDicke\t0.026\r\nR\tsDha\t0.132\r\nR\tsH\t8.000\r\n");
  // A job without a window has nothing to recover: no recovery file is
  // left for the next start to offer, and the user's state folder is not
  // even made.
  EXPECT_FALSE(fs::exists(ordner + "/zustand")) << "Zustandsordner angelegt";
}

TEST_F(ProgrammTest, FehlschlaegeMitStatusUngleichNull) {
  // An IN file that is missing: status 2 and the warning in OUT.
  const std::string out = ordner + "/aus.txt";
  EXPECT_EQ(Starte("\"<VEZIDEZ IN=\"" + ordner + "/fehlt.in\" OUT=\"" + out + "\"></VEZIDEZ>\""), 2);
  EXPECT_TRUE(Lies(out).ends_with("i\tlieferbar\t0"));
  // The interactive start without a display to open its windows on, and
  // the modes that need outside libraries.
  {
    const std::string qpa = getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "";
    const std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(Starte("\"<ZORVANE></ZORVANE>\""), 3);
    if (!qpa.empty()) setenv("QT_QPA_PLATFORM", qpa.c_str(), 1);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  }
  EXPECT_EQ(Starte("\"<VORUZIR PROJEKTID=\"P1\"></VORUZIR>\""), 3);
  EXPECT_EQ(Starte("AUTO"), 3);
  // A project id that would lead a file out of the program folder.
  EXPECT_EQ(Starte("\"<VORUZIR PROJEKTID=\"../x\"></VORUZIR>\""), 2);
  // A print project that names a folder is refused before any file is touched.
  EXPECT_EQ(Starte("\"<PRINT PROJEKT=\"../etc/x\" DATEI=\"" + ordner + "/b.pdf\"></PRINT>\""), 2);
  EXPECT_FALSE(fs::exists(ordner + "/b.pdf"));
  // A calculation file that does not exist.
  EXPECT_EQ(Starte("\"<BERECHNUNG DATEI=\"" + ordner + "/fehlt.zq1\"></BERECHNUNG>\""), 2);
}

// The desktop's print commands end without a window, also where there is
// no display: a file that is not there, and one that is no plant.
TEST_F(ProgrammTest, DruckbefehleDesDesktopsOhneFenster) {
  const std::string qpa = getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "";
  unsetenv("QT_QPA_PLATFORM");
  const std::string kaputt = ordner + "/kaputt.zq1";
  std::ofstream(kaputt) << "keine Anlage";
  auto starte = [](const std::vector<std::string>& a) {
    const auto r = zv::sys::runProgram(ZV_TARVELIN, a, true);
    EXPECT_TRUE(r.started) << r.error;
    return r.exitCode;
  };
  EXPECT_EQ(starte({"/p", ordner + "/fehlt.zq1"}), 2);
  EXPECT_EQ(starte({"/pt", kaputt, "Drucker"}), 1);
  EXPECT_EQ(starte({"-CDSTART", "/p", kaputt}), 1);
  if (!qpa.empty()) setenv("QT_QPA_PLATFORM", qpa.c_str(), 1);
}

// The batch mode, the plant-file calculation and the online-service import
// need no window: the program itself links no GUI library; the windowed
// part is a library of its own that it loads only for the windows and the
// print mode.
TEST_F(ProgrammTest, OhneFensterWerdenKeineGuiBibliothekenGeladen) {
  std::FILE* p = ::popen(("ldd " + std::string(ZV_TARVELIN)).c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string ausgabe;
  char puffer[512];
  while (std::fgets(puffer, sizeof puffer, p)) ausgabe += puffer;
  ASSERT_EQ(::pclose(p), 0) << ausgabe;
  EXPECT_EQ(ausgabe.find("libQt6"), std::string::npos) << ausgabe;
  EXPECT_TRUE(fs::exists(fs::path(ZV_TARVELIN).parent_path() / "libTarvelin13384_fenster.so"));
}

}  // namespace
