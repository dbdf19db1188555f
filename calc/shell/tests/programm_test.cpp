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
    std::string muster = (fs::temp_directory_path() / "zv_prog_XXXXXX").string();
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    ordner = muster;
    // The program's profile goes to a private configuration folder, the
    // user's copy of the database to a private data folder.
    setenv("HOME", (ordner + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (ordner + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (ordner + "/daten").c_str(), 1);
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
  for (const auto& [alt, neu] : {std::pair<std::string, std::string>{"BRST1_MassVL\t0.00528", "BRST1_MassVL\t0,00528"},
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
  const std::string zahl = "Der Wert \xE2\x80\x9E" "0,00528\xE2\x80\x9C von BRST1_MassVL ist keine Zahl";
  const std::string neun = "Der Wert \xE2\x80\x9Eneun\xE2\x80\x9C von BRST1_TWVL ist keine Zahl.";
  const std::string err = Lies(fehler);
  EXPECT_NE(err.find(zahl), std::string::npos) << err;
  EXPECT_NE(err.find(neun), std::string::npos) << err;
  const std::string o = Lies(out);
  EXPECT_NE(o.find("*\tWARNING\tDer Wert \x84" "0,00528\x93 von BRST1_MassVL ist keine Zahl"), std::string::npos) << o;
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
    for (const auto& [alt, neu] : {std::pair<std::string, std::string>{"_MassTL\t0.00105", "_MassTL\t0.00528"},
                                   {"_TWTL\t35", "_TWTL\t65"}}) {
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

// From the shipped examples to a printed proof, as a user types it in a
// folder of their own: relative names are those of the working folder, the
// batch stores the plant it calculated (ANLAGE), and the print job finds it
// there by its name without a plant folder in the profile. The plant of a
// failed proof is stored all the same, so that its report shows why.
TEST_F(ProgrammTest, VomBeispielZumAusdruckImArbeitsordner) {
  const std::string arbeit = ordner + "/arbeit";
  fs::create_directories(arbeit);
  for (const char* b : {"gaskessel.in", "einfamilienhaus.in"}) fs::copy_file(std::string(ZV_EXAMPLES "/") + b, arbeit + "/" + b);
  auto starte = [&](const std::string& tag) {
    const auto r = zv::sys::runProgram(ZV_TARVELIN, {tag}, true, arbeit);
    EXPECT_TRUE(r.started) << r.error;
    return r.exitCode;
  };
  EXPECT_EQ(starte("\"<VEZIDEZ IN=\"gaskessel.in\" OUT=\"gaskessel.out\" ANLAGE=\"gaskessel\"></VEZIDEZ>\""), 0);
  EXPECT_NE(Lies(arbeit + "/gaskessel.in").find("\r\nR\tsH\t8.000\r\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(arbeit + "/gaskessel.out"));  // no warnings
  EXPECT_EQ(starte("\"<VEZIDEZ IN=\"einfamilienhaus.in\" OUT=\"einfamilienhaus.out\" "
                   "ANLAGE=\"einfamilienhaus.ZQ1\"></VEZIDEZ>\""),
            1);
  EXPECT_TRUE(Lies(arbeit + "/einfamilienhaus.out").ends_with("i\tlieferbar\t0"));
  for (const char* anlage : {"gaskessel", "einfamilienhaus"}) {
    SCOPED_TRACE(anlage);
    CZorvaneDoc doc;
    std::string fehler;
    ASSERT_TRUE(doc.OnOpenDocument(arbeit + "/" + anlage + ".ZQ1", &fehler)) << fehler;
    EXPECT_EQ(doc.ErgebnisGueltig, 1);
    const std::string pdf = std::string(anlage) + ".pdf";
    EXPECT_EQ(starte("\"<PRINT PROJEKT=\"" + std::string(anlage) + "\" DATEI=\"" + pdf + "\" FORMAT=\"PDF\"></PRINT>\""), 0);
    EXPECT_EQ(Lies(arbeit + "/" + pdf).rfind("%PDF-", 0), 0u);
  }
  // Nothing went to the program's folder.
  for (const char* name : {"gaskessel.out", "gaskessel.ZQ1", "gaskessel.pdf"})
    EXPECT_FALSE(fs::exists(fs::path(ZV_TARVELIN).parent_path() / name)) << name;
  // A plant that is not in the working folder is named with the folders
  // searched.
  const std::string fehlt = ordner + "/fehlt.txt";
  const auto r = zv::sys::runProgram("/bin/sh", {"-c", "cd \"$0\" && exec \"$1\" \"$2\" 2>\"$3\"", arbeit, ZV_TARVELIN,
                                                 "\"<PRINT PROJEKT=\"weg\" DATEI=\"weg.pdf\" FORMAT=\"PDF\"></PRINT>\"", fehlt},
                                     true);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(Lies(fehlt).find("Die Berechnung weg wurde in den Ordnern " + arbeit), std::string::npos) << Lies(fehlt);
}

TEST_F(ProgrammTest, FehlschlaegeMitStatusUngleichNull) {
  // The interactive start without a display to open its windows on, as
  // the first start of a user.
  {
    const std::string qpa = getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "";
    const std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(Starte("\"<ZORVANE></ZORVANE>\""), 3);
    // It says so before it makes anything for the user: no copy of the
    // database, no folders in his home.
    EXPECT_FALSE(fs::exists(ordner + "/daten")) << "der Start ohne Anzeige hat die Datenbank kopiert";
    EXPECT_FALSE(fs::exists(ordner + "/config"));
    if (!qpa.empty()) setenv("QT_QPA_PLATFORM", qpa.c_str(), 1);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  }
  // An IN file that is missing: status 2 and the warning in OUT.
  const std::string out = ordner + "/aus.txt";
  EXPECT_EQ(Starte("\"<VEZIDEZ IN=\"" + ordner + "/fehlt.in\" OUT=\"" + out + "\"></VEZIDEZ>\""), 2);
  EXPECT_TRUE(Lies(out).ends_with("i\tlieferbar\t0"));
  // The modes that need outside libraries.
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
  // The start from a CD keeps its tables beside the program: it runs from
  // a program folder of its own, not from the build tree's.
  const std::string programm = ordner + "/cd";
  fs::create_directories(programm);
  const fs::path gebaut(ZV_TARVELIN);
  const auto lege = [&](const fs::path& datei) {
    std::error_code ec;
    fs::create_hard_link(datei, programm / datei.filename(), ec);
    if (ec) fs::copy_file(datei, programm / datei.filename());
  };
  lege(gebaut);
  // The statically linked program without the one it hands its windows
  // and prints to says so (a build linked dynamically has only the one).
  const fs::path voll = gebaut.parent_path() / "Tarvelin13384.voll";
  if (fs::exists(voll)) {
    const std::string fehler = ordner + "/fehler.txt";
    const auto r = zv::sys::runProgram("/bin/sh", {"-c", "exec \"$0\" /p \"$1\" 2>\"$2\"", programm + "/Tarvelin13384",
                                                   kaputt, fehler},
                                       true);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(Lies(fehler).find("Tarvelin13384.voll) kann nicht gestartet werden"), std::string::npos) << Lies(fehler);
    lege(voll);
  }
  lege(gebaut.parent_path() / "libTarvelin13384_fenster.so");
  const auto r = zv::sys::runProgram(programm + "/Tarvelin13384", {"-CDSTART", "/p", kaputt}, true);
  EXPECT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.exitCode, 1);
  if (!qpa.empty()) setenv("QT_QPA_PLATFORM", qpa.c_str(), 1);
}

// The batch mode, the plant-file calculation and the online-service import
// need no window: the program itself links no GUI library; the windowed
// part is a library of its own that it loads only for the windows and the
// print mode. Linked statically, the program needs no library at all, and
// the one linked dynamically beside it, which loads the windowed part,
// links no GUI library either.
TEST_F(ProgrammTest, OhneFensterWerdenKeineGuiBibliothekenGeladen) {
  const fs::path voll = fs::path(ZV_TARVELIN).parent_path() / "Tarvelin13384.voll";
  for (const fs::path& programm : {fs::path(ZV_TARVELIN), voll}) {
    if (programm == voll && !fs::exists(voll)) continue;
    std::FILE* p = ::popen(("ldd " + programm.string()).c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string ausgabe;
    char puffer[512];
    while (std::fgets(puffer, sizeof puffer, p)) ausgabe += puffer;
    ASSERT_EQ(::pclose(p), 0) << ausgabe;
    EXPECT_EQ(ausgabe.find("libQt6"), std::string::npos) << programm << ": " << ausgabe;
    if (programm != voll && fs::exists(voll)) {
      EXPECT_NE(ausgabe.find("statically linked"), std::string::npos) << ausgabe;
    }
  }
  EXPECT_TRUE(fs::exists(fs::path(ZV_TARVELIN).parent_path() / "libTarvelin13384_fenster.so"));
  // Nor does the static one hold a loader of libraries of its own: the
  // windowed part and the web portal are the dynamically linked one's.
  if (fs::exists(voll)) {
    std::FILE* p = ::popen(("nm -C " + std::string(ZV_TARVELIN)).c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string symbole;
    char puffer[512];
    while (std::fgets(puffer, sizeof puffer, p)) symbole += puffer;
    ::pclose(p);
    ASSERT_NE(symbole.find("zv::shell::FuehreAus"), std::string::npos);
    for (const char* lader : {"zv::sys::StarteFensterteil", "zv::exchange::AussenBibliothek::Lade",
                              "zv::exchange::LadeWebPortal"})
      EXPECT_EQ(symbole.find(lader), std::string::npos) << lader;
  }
}

// Installed, the dynamically linked program lies in the suite's library
// folder beside the windowed part, out of the command path. The static
// program hands its print to it there, and it goes on in the program's
// folder: it finds the plant the user keeps there and the forms of
// share/zorvane beside bin/.
TEST_F(ProgrammTest, UebergabeAnDenZwillingImBibliotheksordner) {
  const fs::path gebaut(ZV_TARVELIN);
  const fs::path voll = gebaut.parent_path() / "Tarvelin13384.voll";
  if (!fs::exists(voll)) GTEST_SKIP() << "linked dynamically: no twin";
  const fs::path wurzel = fs::path(ordner) / "installiert";
  const fs::path bin = wurzel / "bin";
  const fs::path bibliothek = (bin / ZV_PRIVAT_RELATIV).lexically_normal();
  const fs::path daten = wurzel / "share" / "zorvane";
  fs::create_directories(bin);
  fs::create_directories(bibliothek);
  fs::create_directories(daten);
  fs::copy_file(gebaut, bin / "Tarvelin13384");
  fs::copy_file(voll, bibliothek / "Tarvelin13384.voll");
  fs::copy_file(gebaut.parent_path() / "libTarvelin13384_fenster.so", bibliothek / "libTarvelin13384_fenster.so");
  for (const auto& e : fs::directory_iterator(ZV_SOURCE_ROOT "/data/forms"))
    fs::copy_file(e.path(), daten / e.path().filename());
  fs::create_directory_symlink(ZV_BINARY_ROOT "/data/db", daten / "db");
  // The plant, calculated by the static program itself (no window, no
  // hand-over), beside the program.
  fs::copy_file(fs::path(ZV_EXAMPLES) / "gaskessel.in", bin / "gaskessel.in");
  const auto stapel = zv::sys::runProgram(
      (bin / "Tarvelin13384").string(),
      {"\"<VEZIDEZ IN=\"" + (bin / "gaskessel.in").string() + "\" OUT=\"" + (bin / "gaskessel.out").string() +
       "\" ANLAGE=\"" + (bin / "gaskessel.ZQ1").string() + "\"></VEZIDEZ>\""},
      true);
  ASSERT_EQ(stapel.exitCode, 0);
  ASSERT_TRUE(fs::exists(bin / "gaskessel.ZQ1"));
  // Printed from another folder: only a program that goes on in bin/ finds
  // the plant there.
  const fs::path arbeit = fs::path(ordner) / "anderswo";
  fs::create_directories(arbeit);
  const std::string pdf = (arbeit / "gaskessel.pdf").string();
  const auto druck = zv::sys::runProgram(
      (bin / "Tarvelin13384").string(),
      {"\"<PRINT PROJEKT=\"gaskessel\" DATEI=\"" + pdf + "\" FORMAT=\"PDF\"></PRINT>\""}, true, arbeit.string());
  EXPECT_EQ(druck.exitCode, 0) << druck.error;
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_FALSE(fs::exists(bin / "Tarvelin13384.voll"));
}

}  // namespace
