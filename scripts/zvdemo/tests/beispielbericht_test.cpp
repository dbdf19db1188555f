// The printed reports of the two example plants, read back as a reviewer
// reads them: the demo writes both PDFs, poppler's tools turn them into
// text, and the text must carry what a proof is checked for (letterhead,
// fuel, the chimney section's construction, height, diameter and wall, the
// connecting piece's length and bends, every verdict). The files must be
// archivable PDF/A with the fonts the forms' faces are mapped to, embedded.
//
// The verdicts are checked by their labels and result words, not by their
// numbers, which follow the calculation.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Runs a program with an argument list (no shell) and its standard output
// into `aus`; the exit status, -1 when it could not run.
int Starte(const std::vector<std::string>& argumente, const std::string& aus, const std::vector<std::string>& umgebung = {}) {
  std::vector<char*> argv;
  for (const auto& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env;
  // A variable given replaces the one of the test's own environment.
  for (char** e = environ; *e; ++e) {
    const std::string eintrag = *e;
    bool ersetzt = false;
    for (const auto& u : umgebung) ersetzt = ersetzt || eintrag.rfind(u.substr(0, u.find('=') + 1), 0) == 0;
    if (!ersetzt) env.push_back(eintrag);
  }
  for (const auto& u : umgebung) env.push_back(u);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_addopen(&aktionen, STDOUT_FILENO, aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &aktionen, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&aktionen);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string Lies(const std::string& datei) {
  std::ifstream in(datei, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class BeispielberichtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ordner = fs::temp_directory_path() / ("zv_beispielbericht_" + std::to_string(::getpid()));
    fs::create_directories(ordner);
    fs::create_directories(ordner / "rt");
    fs::permissions(ordner / "rt", fs::perms::owner_all);
    // The demo prints the two examples; its own verdict (status 1 when the
    // single-occupancy proof fails) does not matter here.
    const int rc = Starte({ZV_ZVDEMO, ZV_EXAMPLES "/einfamilienhaus.in", ordner.string()}, (ordner / "demo.txt").string(),
                          {"XDG_RUNTIME_DIR=" + (ordner / "rt").string(), "LC_ALL=C"});
    demoStatus = rc;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(ordner, ec);
  }

  // The report as text, in reading order.
  static std::string Text(const std::string& pdf) {
    const std::string aus = (ordner / (pdf + ".txt")).string();
    EXPECT_EQ(Starte({"pdftotext", "-layout", (ordner / pdf).string(), "-"}, aus), 0);
    return Lies(aus);
  }
  static std::string Ausgabe(const std::vector<std::string>& befehl, const std::string& name) {
    const std::string aus = (ordner / name).string();
    EXPECT_EQ(Starte(befehl, aus), 0) << befehl[0];
    return Lies(aus);
  }

  static fs::path ordner;
  static int demoStatus;
};

fs::path BeispielberichtTest::ordner;
int BeispielberichtTest::demoStatus = -1;

// A label followed on its line by a value (digits, possibly with a
// separator), e.g. "wirksame Höhe   m   8".
bool ZeileMitWert(const std::string& text, const std::string& label) {
  return std::regex_search(text, std::regex(label + "[^\\n]*[0-9]"));
}

TEST_F(BeispielberichtTest, EinfachbelegungZeigtEingabenUndUrteile) {
  ASSERT_TRUE(demoStatus == 0 || demoStatus == 1) << Lies((ordner / "demo.txt").string());
  const std::string t = Text("berechnung.pdf");
  // Letterhead of the user's address block, and the fuel.
  EXPECT_NE(t.find("Beispiel Schornsteintechnik GmbH"), std::string::npos);
  EXPECT_NE(t.find("Musterweg 1, 12345 Musterstadt"), std::string::npos);
  EXPECT_NE(t.find("Erdgas mit Gebläse"), std::string::npos);
  // The chimney section: its construction type, classification, height,
  // diameter and wall; the connecting piece: its length and its bends.
  for (const char* label : {"Bauart", "Klassifizierung", "Querschnittsform"})
    EXPECT_NE(t.find(label), std::string::npos) << label;
  for (const char* label : {"wirksame Höhe", "gestreckte Länge", "- Durchmesser", "Wangendicke",
                            "Wärmedurchlaßwiderstand", "mittlere Rauhigkeit", "Summe Einzelwiderstandszahlen"})
    EXPECT_TRUE(ZeileMitWert(t, label)) << label;
  EXPECT_NE(t.find("EINZELWIDERSTANDSZAHLEN"), std::string::npos);
  EXPECT_TRUE(std::regex_search(t, std::regex("[Bb]ogen[^\\n]*[0-9]"))) << "the connecting piece's bend";
  // Every verdict: the conditions with their result and the conclusion.
  for (const char* bedingung : {"Druckbedingung", "Temperaturbedingung"})
    EXPECT_TRUE(std::regex_search(t, std::regex(std::string(bedingung) + "[^\\n]*(ja|nein)"))) << bedingung;
  EXPECT_NE(t.find("Strömungsgeschwindigkeit"), std::string::npos);
  EXPECT_TRUE(t.find("Die Funktion der Abgasanlage ist nachgewiesen.") != std::string::npos ||
              t.find("Die Funktion der Abgasanlage ist nicht nachgewiesen.") != std::string::npos);
  // Nothing left unfilled in the site line.
  EXPECT_EQ(t.find(", ,"), std::string::npos);
}

TEST_F(BeispielberichtTest, MehrfachbelegungZeigtEingabenUndUrteile) {
  ASSERT_TRUE(demoStatus == 0 || demoStatus == 1);
  const std::string t = Text("berechnung_mehrfach.pdf");
  EXPECT_NE(t.find("Beispiel Schornsteintechnik GmbH"), std::string::npos);
  EXPECT_NE(t.find("Heizöl EL"), std::string::npos);
  for (const char* label : {"wirksame Höhe", "- Durchmesser", "Wangendicke", "Wärmedurchlaßwiderstand"})
    EXPECT_TRUE(ZeileMitWert(t, label)) << label;
  EXPECT_NE(t.find("Bauart"), std::string::npos);
  // The connecting pieces' length and fittings.
  EXPECT_TRUE(ZeileMitWert(t, "gestreckte Länge"));
  EXPECT_NE(t.find("EINZELWIDERSTANDSZAHLEN"), std::string::npos);
  // The verdicts of the proof table and the conclusion, on the summary page
  // and in the listing.
  EXPECT_TRUE(std::regex_search(t, std::regex("Druckbedingung[^\\n]*(ja|nein)")));
  EXPECT_TRUE(std::regex_search(t, std::regex("Temperaturbedingung[^\\n]*(ja|nein|entfällt)")));
  EXPECT_TRUE(std::regex_search(t, std::regex("Feuerstätte 1\\.1[^\\n]*(ja|nein|\\*)")));
  EXPECT_NE(t.find("Funktionstechnische Bewertung"), std::string::npos);
  EXPECT_TRUE(std::regex_search(t, std::regex("Die Bedingungen[^\\n]*(erfüllt|überprüft)")));
}

// The proof pages carry the plant's sketch as the windows draw it: the
// single-occupancy sketch with the head's proof box of every case and the
// value boxes of the sections and of the results, the occupancy sketch
// with its title, the appliances' labels and its verdict.
TEST_F(BeispielberichtTest, NachweisseitenTragenDieSkizze) {
  ASSERT_TRUE(demoStatus == 0 || demoStatus == 1);
  const std::string e = Text("berechnung.pdf");
  for (const char* kasten : {"Volllast/Einstellwert", "Teillast", "Abschnitt 1", "Ergebnis"})
    EXPECT_NE(e.find(kasten), std::string::npos) << kasten;
  EXPECT_TRUE(std::regex_search(e, std::regex("Tiob[^\\n]*[0-9]"))) << "the head's further rows";
  const std::string m = Text("berechnung_mehrfach.pdf");
  EXPECT_NE(m.find("Belegungsskizze"), std::string::npos);
  for (const char* geraet : {"1.1", "2.1", "3.1"}) EXPECT_NE(m.find(geraet), std::string::npos) << geraet;
  EXPECT_NE(m.find("Qn=25.0 kW"), std::string::npos);
  // The occupancy sketch's conclusion agrees with its evaluation block: an
  // unfulfilled condition is never concluded as fulfilled.
  if (std::regex_search(m, std::regex("(Druck|Temperatur)bedingung :\\s*nicht erfüllt"))) {
    EXPECT_EQ(m.find("sind alle erfüllt"), std::string::npos);
  }
}

TEST_F(BeispielberichtTest, PdfIstArchivierbarMitEingebettetenSchriften) {
  ASSERT_TRUE(demoStatus == 0 || demoStatus == 1);
  for (const char* pdf : {"berechnung.pdf", "berechnung_mehrfach.pdf"}) {
    const std::string pfad = (ordner / pdf).string();
    const std::string info = Ausgabe({"pdfinfo", pfad}, std::string(pdf) + ".info");
    // PDF/A-1b: a PDF 1.4 file that says so in its XMP packet, with the
    // title in both the document information and the packet.
    EXPECT_TRUE(std::regex_search(info, std::regex("PDF version: +1\\.4"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Title: +Abgasanlagenberechnung"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Metadata Stream: +yes"))) << info;
    const std::string meta = Ausgabe({"pdfinfo", "-meta", pfad}, std::string(pdf) + ".meta");
    EXPECT_NE(meta.find("<pdfaid:part>1</pdfaid:part>"), std::string::npos) << meta;
    EXPECT_NE(meta.find("<pdfaid:conformance>B</pdfaid:conformance>"), std::string::npos);
    EXPECT_NE(meta.find("<rdf:li xml:lang=\"x-default\">Abgasanlagenberechnung"), std::string::npos);
    // The author is the plant's editor (the firm only when none is named).
    EXPECT_NE(meta.find("<dc:creator><rdf:Seq><rdf:li>M. Mustermann</rdf:li>"), std::string::npos) << meta;
    // Every font is embedded, and the forms' "Arial" is Liberation Sans.
    const std::string fonts = Ausgabe({"pdffonts", pfad}, std::string(pdf) + ".fonts");
    EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
    std::istringstream zeilen(fonts);
    std::string zeile;
    int schriften = 0;
    for (int n = 0; std::getline(zeilen, zeile); ++n) {
      if (n < 2 || zeile.empty()) continue;  // heading and rule
      ++schriften;
      EXPECT_TRUE(std::regex_search(zeile, std::regex(" yes +(yes|no) +(yes|no) +[0-9]+ +[0-9]+$"))) << zeile;
      EXPECT_EQ(zeile.find("Arial"), std::string::npos) << zeile;
    }
    EXPECT_GT(schriften, 0);
  }
}

// Under a German desktop the printed values show "," while the demo's
// result files keep ".".
TEST_F(BeispielberichtTest, DeutscheDezimaltrennungImAusdruck) {
  const fs::path de = ordner / "de";
  fs::create_directories(de);
  const int rc = Starte({ZV_ZVDEMO, ZV_EXAMPLES "/einfamilienhaus.in", de.string()}, (de / "demo.txt").string(),
                        {"XDG_RUNTIME_DIR=" + (ordner / "rt").string(), "LC_ALL=de_DE.UTF-8"});
  ASSERT_TRUE(rc == 0 || rc == 1);
  const std::string aus = (de / "bericht.txt").string();
  ASSERT_EQ(Starte({"pdftotext", "-layout", (de / "berechnung.pdf").string(), "-"}, aus), 0);
  const std::string t = Lies(aus);
  EXPECT_TRUE(std::regex_search(t, std::regex("wirksame Höhe[^\\n]*[0-9],[0-9]|- Durchmesser[^\\n]*[0-9],[0-9]"))) << t;
  EXPECT_FALSE(std::regex_search(t, std::regex("- Durchmesser[^\\n]*[0-9]\\.[0-9]")));
  // The appliances of the multiple-occupancy example share one
  // installation room: its values stand once, in the room's block (its
  // exponent to one place, with the desktop's separator), and the
  // appliances do not repeat them.
  const std::string mf = (de / "mehrfach.txt").string();
  ASSERT_EQ(Starte({"pdftotext", "-layout", (de / "berechnung_mehrfach.pdf").string(), "-"}, mf), 0);
  const std::string m = Lies(mf);
  EXPECT_TRUE(std::regex_search(m, std::regex("AUFSTELLRAUM +Lüftungsverbund\\n"))) << m;
  EXPECT_TRUE(std::regex_search(m, std::regex("notwendiger Förderdruck Zuluft +Pa +4\\nExponent +1,5\\n"))) << m;
  const std::regex raumzeile("notwendiger Förderdruck Zuluft");
  const auto raumzeilen = std::distance(std::sregex_iterator(m.begin(), m.end(), raumzeile), std::sregex_iterator());
  EXPECT_EQ(raumzeilen, 1);
}

// The proof of function of the same run shows "," too, while the plant file
// and the plant text (tag text) beside it hold "." and are, byte for byte,
// those the run on a desktop with "." writes.
TEST_F(BeispielberichtTest, DezimalkommaImNachweisPunktInDenDateien) {
  ASSERT_TRUE(demoStatus == 0 || demoStatus == 1);
  const fs::path de = ordner / "de_dateien";
  fs::create_directories(de);
  const int rc = Starte({ZV_ZVDEMO, ZV_EXAMPLES "/einfamilienhaus.in", de.string()}, (de / "demo.txt").string(),
                        {"XDG_RUNTIME_DIR=" + (ordner / "rt").string(), "LC_ALL=de_DE.UTF-8"});
  ASSERT_TRUE(rc == 0 || rc == 1);
  const std::regex komma("[0-9],[0-9][0-9] Pa"), punkt("[0-9]\\.[0-9][0-9] Pa");
  const std::string nachweis = Lies((de / "funktionsnachweis.html").string());
  EXPECT_TRUE(std::regex_search(nachweis, komma)) << nachweis;
  EXPECT_FALSE(std::regex_search(nachweis, punkt));
  const std::string nachweisPunkt = Lies((ordner / "funktionsnachweis.html").string());
  EXPECT_TRUE(std::regex_search(nachweisPunkt, punkt));
  const std::string pdf = (de / "bericht_dateien.txt").string();
  ASSERT_EQ(Starte({"pdftotext", "-layout", (de / "berechnung.pdf").string(), "-"}, pdf), 0);
  EXPECT_TRUE(std::regex_search(Lies(pdf), komma));
  for (const char* datei : {"einfamilienhaus.ZQ1", "einfamilienhaus.KWQ"}) {
    const std::string unter = Lies((de / datei).string());
    ASSERT_FALSE(unter.empty()) << datei;
    EXPECT_EQ(unter, Lies((ordner / datei).string())) << datei;
  }
  const std::string kwq = Lies((de / "einfamilienhaus.KWQ").string());
  EXPECT_TRUE(std::regex_search(kwq, std::regex("=\"?[0-9]+\\.[0-9]"))) << kwq;
  EXPECT_FALSE(std::regex_search(kwq, std::regex("=\"?[0-9]+,[0-9]"))) << kwq;
}

}  // namespace

namespace {

// The numbers of a text with more decimals than `stellen`.
std::vector<std::string> MehrStellen(const std::string& text, int stellen) {
  std::vector<std::string> zahlen;
  const std::regex zahl("[0-9]+[.,]([0-9]+)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), zahl); it != std::sregex_iterator(); ++it)
    if (static_cast<int>((*it)[1].length()) > stellen) zahlen.push_back(it->str());
  return zahlen;
}

// The lines of a text that match `muster`.
std::vector<std::string> Zeilen(const std::string& text, const std::regex& muster) {
  std::vector<std::string> z;
  std::istringstream in(text);
  for (std::string zeile; std::getline(in, zeile);)
    if (std::regex_search(zeile, muster)) z.push_back(zeile);
  return z;
}

}  // namespace

// What a chimney sweep checks a proof for, in both reports: the project,
// its editor and date on the cover; the chimney's maker and product and
// the appliance's maker and type; the design temperatures and the heat
// output; for the multiple-occupancy plant the occupancy sketch with the
// chimney's own construction and total height (3 + 3 + 6 m) and no raw
// code; no value with more than four decimals, the proof table's mass
// flows and pressures to 0.01 and its temperatures to 0.1.
TEST_F(BeispielberichtTest, NachweisNenntProjektProdukteUndAuslegung) {
  ASSERT_TRUE(demoStatus == 0 || demoStatus == 1);
  const std::regex datum("Datum: [0-3][0-9]\\.[01][0-9]\\.20[0-9][0-9]");
  const std::string e = Text("berechnung.pdf");
  EXPECT_NE(e.find("Projekt: EFH-1"), std::string::npos);
  EXPECT_NE(e.find("Bearbeiter: M. Mustermann"), std::string::npos);
  EXPECT_TRUE(std::regex_search(e, datum));
  EXPECT_NE(e.find("Schornstein: Tarvelin, Tarvelin DW-Edelstahl 25 (doppelwandig, gedämmt)"), std::string::npos) << e;
  EXPECT_NE(e.find("Verbindungsstück: Tarvelin, Tarvelin EW-Edelstahl (einwandig)"), std::string::npos);
  EXPECT_NE(e.find("Wärmeerzeuger: Orvalen Heiztechnik AG, Condora 11 K (Gas-Brennwertkessel)"), std::string::npos);
  EXPECT_NE(e.find("Nennwärmeleistung : 11 kW"), std::string::npos);
  EXPECT_TRUE(std::regex_search(e, std::regex("Nennwärmeleistung +kW +11 +2.2\\n")));
  // The input's outside temperatures: -15 °C for the pressure, 0 °C at
  // the outlet.
  EXPECT_TRUE(std::regex_search(e, std::regex("Außenlufttemperatur +°C +-15\\n"))) << e;
  EXPECT_TRUE(std::regex_search(e, std::regex(" - an der Mündung +°C +-15 ")));
  EXPECT_TRUE(std::regex_search(e, std::regex(" - im Freien +°C +0 ")));
  EXPECT_TRUE(std::regex_search(e, std::regex("Außenluftdruck +Pa +[0-9]+\\.[0-9]{1,2}\\n")));

  const std::string m = Text("berechnung_mehrfach.pdf");
  EXPECT_NE(m.find("Projekt: MFH-3"), std::string::npos);
  EXPECT_NE(m.find("Bearbeiter: M. Mustermann"), std::string::npos);
  EXPECT_TRUE(std::regex_search(m, datum));
  EXPECT_NE(m.find("Schornstein: Tarvelin, Tarvelin DW-Edelstahl 25 (doppelwandig, gedämmt)"), std::string::npos) << m;
  EXPECT_TRUE(std::regex_search(m, std::regex("Hersteller +Orvalen Heiztechnik AG\\nTyp +Oleon 25 NT")));
  EXPECT_TRUE(std::regex_search(m, std::regex("Nennwärmeleistung +kW +25\\n")));
  EXPECT_TRUE(std::regex_search(m, std::regex("Außenlufttemperatur +°C +-?[0-9]+\\n")));
  EXPECT_TRUE(std::regex_search(m, std::regex(" - an der Mündung +°C +-?[0-9]")));
  // The occupancy sketch's description.
  EXPECT_TRUE(std::regex_search(m, std::regex("ges\\.Höhe : 12 m"))) << m;
  EXPECT_TRUE(std::regex_search(m, std::regex("ges\\.Länge : 12 m")));
  EXPECT_TRUE(std::regex_search(m, std::regex("Bauart : Tarvelin DW-Edelstahl")));
  EXPECT_EQ(m.find("10000000"), std::string::npos);
  EXPECT_FALSE(std::regex_search(m, std::regex("Bauart :\\s*\\n")));

  for (const std::string* t : {&e, &m}) EXPECT_TRUE(MehrStellen(*t, 4).empty()) << MehrStellen(*t, 4)[0];
  const auto feuerstaetten = Zeilen(m, std::regex("Feuerstätte [0-9]\\.[0-9] +g/s"));
  ASSERT_GE(feuerstaetten.size(), 3u);
  for (const std::string& z : feuerstaetten) EXPECT_TRUE(MehrStellen(z, 2).empty()) << z;
  const auto drucke = Zeilen(m, std::regex("^ +Pa +-?[0-9]"));
  ASSERT_GE(drucke.size(), 3u);
  for (const std::string& z : drucke) EXPECT_TRUE(MehrStellen(z, 2).empty()) << z;
  const auto abschnitte = Zeilen(m, std::regex("^Abschnitt [0-9] +°C"));
  ASSERT_EQ(abschnitte.size(), 3u);
  for (const std::string& z : abschnitte) EXPECT_TRUE(MehrStellen(z, 1).empty()) << z;
}
