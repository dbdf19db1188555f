// The command line: "AUTO" at the first character, or a quoted tag text
// whose start elements set the job and its values.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "calc/shell/befehlszeile.h"
#include "calc/shell/start.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/profile/inifile.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

using zv::shell::LeseBefehlszeile;
using zv::shell::StartParameter;

// AUTO counts as a start word of its own: it sets Automatik and ends the reading, so the VEZIDEZ
// element behind it leaves neither its flag nor its file names.
TEST(Befehlszeile, AutoNurAmAnfangUndInGrossbuchstaben) {
  const StartParameter a = LeseBefehlszeile("AUTO <VEZIDEZ IN=\"a\" OUT=\"b\"></VEZIDEZ>");
  EXPECT_TRUE(a.Automatik);
  EXPECT_EQ(a.Vezidez, 0);  // the text behind AUTO is ignored
  EXPECT_TRUE(a.EinDatei.empty());

  // The match is exact in case and position. A single leading blank is enough to turn AUTO into
  // ordinary text, and an empty line is no job either.
  EXPECT_FALSE(LeseBefehlszeile("auto").Automatik);
  EXPECT_FALSE(LeseBefehlszeile(" AUTO").Automatik);
  EXPECT_FALSE(LeseBefehlszeile("").Automatik);
  // Lower case "auto": the first character goes, the rest is tag text.
  const StartParameter b = LeseBefehlszeile("a<BERECHNUNG DATEI=\"x.zq1\"></BERECHNUNG>");
  EXPECT_TRUE(b.Berechnung);
}

// Runs a table of command lines through LeseBefehlszeile. Each row brings its own check, because
// the start elements fill different fields of StartParameter; a new element needs one more row and
// no change to the loop.
TEST(Befehlszeile, JedesStartelement) {
  struct Fall {
    const char* name;
    const char* text;
    // A plain function pointer, so the lambdas in the table must stay without captures; they see
    // nothing but the parsed parameters.
    void (*pruefe)(const StartParameter&);
  };
  const Fall faelle[] = {
      {"ZORVANE alone starts interactively", "\"<ZORVANE FORMAT=1 ERZEUGER=\"QEB\"></ZORVANE>\"",
       [](const StartParameter& p) {
         EXPECT_FALSE(p.Automatik);
         EXPECT_FALSE(p.FensterVersteckt);
       }},
      {"PRINT", "\"<PRINT PROJEKT=\"Haus 1\" DATEI=\"/tmp/b.pdf\" FORMAT=\"PDF\"></PRINT>\"",
       [](const StartParameter& p) {
         EXPECT_TRUE(p.Automatik && p.Drucken && p.FensterVersteckt);
         EXPECT_EQ(p.Projekt, "Haus 1");
         EXPECT_EQ(p.Datei, "/tmp/b.pdf");
         EXPECT_EQ(p.Format, "PDF");
       }},
      {"BERECHNUNG", "\"<BERECHNUNG DATEI=\"/tmp/a.zq1\"></BERECHNUNG>\"",
       [](const StartParameter& p) {
         EXPECT_TRUE(p.Automatik && p.Berechnung);
         // Unlike PRINT, a BERECHNUNG job is automatic but does not ask for a hidden window.
         EXPECT_FALSE(p.FensterVersteckt);
         EXPECT_EQ(p.Datei, "/tmp/a.zq1");
       }},
      {"ULVARO without trailing separator",
       "\"<ULVARO DATENPFAD=\"C:\\daten\" ABGASANLAGENID=0x10 BERECHNUNGID=7></ULVARO>\"",
       [](const StartParameter& p) {
         EXPECT_TRUE(p.Automatik && p.Ulvaro);
         // The path comes in as C:\daten and leaves with a separator at its end, so that a file
         // name can be appended directly.
         EXPECT_EQ(p.DatenPfad, "C:\\daten\\");
         // The id is read with its base prefix: 0x10 gives 16, while the plain 7 below stays
         // decimal.
         EXPECT_EQ(p.AnlagenId, 16);
         EXPECT_EQ(p.BerechnungId, 7);
       }},
      {"ULVARO with trailing separator", "\"<ULVARO DATENPFAD=\"/srv/daten/\"></ULVARO>\"",
       [](const StartParameter& p) {
         // A separator that is already there is not doubled. The ids missing from this element
         // stay 0.
         EXPECT_EQ(p.DatenPfad, "/srv/daten/");
         EXPECT_EQ(p.AnlagenId, 0);
         EXPECT_EQ(p.BerechnungId, 0);
       }},
      {"VORUZIR", "\"<VORUZIR FORMAT=1 PROJEKTID=\"P-4711\"></VORUZIR>\"",
       [](const StartParameter& p) {
         EXPECT_TRUE(p.Automatik && p.VoruZir);
         EXPECT_EQ(p.Projekt, "P-4711");
       }},
      {"VEZIDEZ hidden", "\"<VEZIDEZ IN=\"ein.txt\" OUT=\"aus.txt\"></VEZIDEZ>\"",
       [](const StartParameter& p) {
         EXPECT_TRUE(p.Automatik && p.FensterVersteckt);
         EXPECT_EQ(p.Vezidez, 1);
         EXPECT_EQ(p.EinDatei, "ein.txt");
         EXPECT_EQ(p.AusDatei, "aus.txt");
         EXPECT_EQ(p.Debug, 0);
         EXPECT_TRUE(p.AnlageDatei.empty());
       }},
      {"VEZIDEZ with a plant file", "\"<VEZIDEZ IN=\"e\" OUT=\"a\" ANLAGE=\"haus.ZQ1\"></VEZIDEZ>\"",
       [](const StartParameter& p) { EXPECT_EQ(p.AnlageDatei, "haus.ZQ1"); }},
      {"VEZIDEZ DEBUG shows the window", "\"<VEZIDEZ IN=\"e\" OUT=\"a\" DEBUG=1></VEZIDEZ>\"",
       [](const StartParameter& p) {
         EXPECT_EQ(p.Debug, 1);
         // DEBUG=1 reverses the hidden window that the same element gets without it.
         EXPECT_FALSE(p.FensterVersteckt);
       }},
      {"without quotes the first element is lost", "<VEZIDEZ IN=\"e\" OUT=\"a\"></VEZIDEZ>",
       [](const StartParameter& p) {
         // The first character is dropped whatever it is. Without the opening quote that is the
         // "<", so what remains begins with "VEZIDEZ IN=" and holds no start element.
         EXPECT_FALSE(p.Automatik);
         EXPECT_EQ(p.Vezidez, 0);
       }},
      {"reading stops at the first closing tag",
       "\"<PRINT PROJEKT=\"A\" DATEI=\"x\"></PRINT><VEZIDEZ IN=\"e\" OUT=\"a\"></VEZIDEZ>\"",
       [](const StartParameter& p) {
         EXPECT_TRUE(p.Drucken);
         EXPECT_EQ(p.Vezidez, 0);
       }},
      {"later elements overwrite", "\"<PRINT DATEI=\"erst\"><BERECHNUNG DATEI=\"dann\"></BERECHNUNG>\"",
       [](const StartParameter& p) {
         // No closing tag stands between the two elements, so both flags end up set while the
         // shared field Datei keeps the last value. FuehreAus asks for Drucken before Berechnung,
         // so such a line would run the print job with "dann" as its target.
         EXPECT_TRUE(p.Drucken && p.Berechnung);
         EXPECT_EQ(p.Datei, "dann");
       }},
      {"unknown elements are skipped", "\"<ANDERES X=1><VORUZIR PROJEKTID=\"7\"></VORUZIR>\"",
       [](const StartParameter& p) {
         EXPECT_TRUE(p.VoruZir);
         EXPECT_EQ(p.Projekt, "7");
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    f.pruefe(LeseBefehlszeile(f.text));
  }
}

TEST(Befehlszeile, ArgumenteMitLeerzeichenVerbunden) {
  const char* argv[] = {"Tarvelin13384", "\"<VEZIDEZ", "IN=\"a\"", "OUT=\"b\"></VEZIDEZ>\""};
  // The shell has split the text at its blanks. Joining puts one blank between the parts and
  // leaves out argv[0], the program name; otherwise the dropped first character would be the "T"
  // of that name and not the quote.
  const auto text = zv::shell::BefehlszeileAusArgumenten(4, argv);
  EXPECT_EQ(text, "\"<VEZIDEZ IN=\"a\" OUT=\"b\"></VEZIDEZ>\"");
  EXPECT_EQ(LeseBefehlszeile(text).EinDatei, "a");
}

// The desktop's file commands and the switch CDSTART, parameter by
// parameter: CDSTART goes wherever it stands and in any case; a file name
// opens, "/p" prints it, "/pt" prints it on the printer named after it; a
// start element's tag text is no file name.
TEST(Befehlszeile, DateibefehleDesDesktopsUndCdstart) {
  using S = StartParameter::Shell;
  struct Fall {
    // The arguments without the program name, which the loop puts in front.
    std::vector<const char*> argumente;
    bool cdStart;
    S befehl;
    const char* datei;
    const char* drucker;
  } faelle[] = {
      {{"/CDSTART"}, true, S::Keiner, "", ""},
      {{"-cdstart", "anlage.zq1"}, true, S::Oeffnen, "anlage.zq1", ""},
      {{"anlage.zq1", "/CdStart"}, true, S::Oeffnen, "anlage.zq1", ""},
      {{"CDSTART"}, false, S::Oeffnen, "CDSTART", ""},  // no switch: a file of that name
      {{"/p", "anlage.zq1"}, false, S::Drucken, "anlage.zq1", ""},
      {{"/PT", "anlage.zq3", "Büro", "treiber", "port"}, false, S::DruckenAuf, "anlage.zq3", "Büro"},
      {{"/pt", "anlage.zq3"}, false, S::Keiner, "", ""},  // print-to without a printer
      {{"/dde"}, false, S::Keiner, "", ""},
      {{"/p", "/home/a/anlage.zq1"}, false, S::Drucken, "/home/a/anlage.zq1", ""},  // a path, no switch
      {{"/home/a/anlage.zq1", "-CDSTART"}, true, S::Oeffnen, "/home/a/anlage.zq1", ""},
      {{"\"<BERECHNUNG DATEI=\"x.zq1\"></BERECHNUNG>\"", "/cdstart"}, true, S::Keiner, "", ""},
  };
  for (const Fall& f : faelle) {
    std::vector<const char*> argv{"Tarvelin13384"};
    argv.insert(argv.end(), f.argumente.begin(), f.argumente.end());
    // argv[1] exists because every row has at least one argument. Rows that begin with the same
    // switch share this trace text.
    SCOPED_TRACE(argv[1]);
    const StartParameter p = zv::shell::LeseArgumente(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(p.CDStart, f.cdStart);
    EXPECT_EQ(p.ShellBefehl, f.befehl);
    EXPECT_EQ(p.ShellDatei, f.datei);
    EXPECT_EQ(p.ShellDrucker, f.drucker);
    // Derived from the expected command: the two print commands hide the window, opening a file or
    // having no command does not.
    EXPECT_EQ(p.FensterVersteckt, f.befehl == S::Drucken || f.befehl == S::DruckenAuf);
  }
  // With a start element the tag text holds the job; a file is not opened.
  const char* argv[] = {"Tarvelin13384", "\"<BERECHNUNG DATEI=\"x.zq1\"></BERECHNUNG>\"", "b.zq1"};
  EXPECT_EQ(zv::shell::LeseArgumente(3, argv).ShellBefehl, S::Keiner);
}

// CDSTART: the tables and the user's address block of the program folder;
// without it the profile names the address file.
TEST(Befehlszeile, CdstartNimmtDenProgrammordner) {
  std::string muster = (std::filesystem::temp_directory_path() / "zv_cd_XXXXXX").string();
  // mkdtemp replaces the six X in place, so it needs the writable buffer of the string; from here
  // on muster holds the real folder name.
  ASSERT_NE(mkdtemp(muster.data()), nullptr);
  const std::string ini = std::string(muster) + "/t.ini";
  // Must come before the first profile access: the entry written below then lands in the temporary
  // file and not in the user's own profile.
  SetzeProgrammProfil(ini);
  StartParameter p;
  zv::shell::Umgebung u;
  u.DatenbankOrdner = "/anderswo";
  zv::shell::RichteOrdnerEin(p, u);
  // Without CDStart, RichteOrdnerEin returns at once and leaves the folder as the caller set it.
  EXPECT_EQ(u.DatenbankOrdner, "/anderswo");
  ProfilSchreibeString("Global", "AnwenderDAT", std::string(muster) + "/eigene.dat");
  // The entry has a folder part, so AnwenderDatei returns it unchanged and does not look it up as
  // a program file.
  EXPECT_EQ(zv::shell::AnwenderDatei(p), std::string(muster) + "/eigene.dat");

  p.CDStart = true;
  zv::shell::RichteOrdnerEin(p, u);
  // The flag is global and is set before GetDatenbankPfad is asked, which is why that function and
  // the environment both answer the program folder.
  EXPECT_EQ(DatenbankImProgrammordner, 1);
  EXPECT_EQ(u.DatenbankOrdner, GetProgrammPfad());
  EXPECT_EQ(GetDatenbankPfad(), GetProgrammPfad());
  // The AnwenderDAT entry is still in the profile, but with CDStart it is not read.
  EXPECT_EQ(zv::shell::AnwenderDatei(p), zv::sys::joinPath(zv::sys::programDir(), "Anwender.dat"));
  // Flag and profile are state of the whole process; left as they are, they would change the
  // folders seen by tests that run later.
  DatenbankImProgrammordner = 0;
  SetzeProgrammProfil("");
  std::filesystem::remove_all(muster);
}

}  // namespace

// The language file chooses the profile; a value that is no plain word is
// not used.
TEST(Profil, SprachdateiWaehltDasProfil) {
  std::string muster = (std::filesystem::temp_directory_path() / "zv_lng_XXXXXX").string();
  ASSERT_NE(mkdtemp(muster.data()), nullptr);
  const std::string ordner = muster;
  const char* alt = getenv("XDG_CONFIG_HOME");
  // The text is copied because setenv may invalidate what getenv returned. Afterwards alt serves
  // just to tell whether the variable was set.
  const std::string vorher = alt ? alt : "";
  // Has to precede findProgramFile, so that the look-up can lead into the temporary folder.
  setenv("XDG_CONFIG_HOME", ordner.c_str(), 1);
  const std::string lng = zv::sys::findProgramFile("Tarvelin13384", "ZvnLng.ini");
  // rfind with position 0 tests for a prefix. If the look-up ends outside the temporary folder,
  // the test stops before it would write Sprache into that other file.
  if (lng.rfind(ordner, 0) != 0) GTEST_SKIP() << "a ZvnLng.ini beside the test program";
  // No language file exists yet, so the language stays empty and the name gets no suffix.
  EXPECT_EQ(std::filesystem::path(zv::shell::ProfilDatei()).filename(), "Tarvelin13384.INI");
  struct Fall {
    const char* sprache;
    const char* profil;
  };
  // "EN" becomes the suffix "_EN"; an empty value gives the plain name; "../x" fails at its first
  // dot, is cleared as a whole and gives the plain name too.
  for (const Fall& f : {Fall{"EN", "Tarvelin13384_EN.INI"}, Fall{"", "Tarvelin13384.INI"},
                        Fall{"../x", "Tarvelin13384.INI"}}) {
    std::filesystem::create_directories(std::filesystem::path(lng).parent_path());
    ASSERT_TRUE(zv::profile::writeProfileString(lng, "Global", "Sprache", f.sprache));
    // Compares the file name alone, since the folder depends on where the look-up ends.
    EXPECT_EQ(std::filesystem::path(zv::shell::ProfilDatei()).filename(), f.profil) << f.sprache;
  }
  // A variable that was unset is removed again, because an empty value is not the same as none.
  if (alt)
    setenv("XDG_CONFIG_HOME", vorher.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(ordner);
}
