/*
 * Tests the INI store and the settings built on it, by comparing exact bytes, by reading values
 * back and by letting two processes write at once. Parsing and writing are checked on a fixture
 * file and on texts in memory, the file calls on paths in the temporary folder. The settings tests
 * steer the code through environment variables, which belong to the whole process; they set what
 * they need and unset it at the end, so they must not run in parallel threads.
 */
#include "platform/profile/inifile.h"
#include "platform/profile/settings.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/system/files.h"

using namespace zv::profile;

namespace {
// ZV_FIXTURES is a macro that must be defined as a string when this is compiled.
const std::string kFixture = std::string(ZV_FIXTURES) + "/program.ini";

// The process number keeps test runs going on at the same time from using each other's files.
std::string tempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / ("zvini-" + std::to_string(::getpid()) + "-" + name)).string();
}
}  // namespace

TEST(IniFile, ReadsWindows1252WithWindowsRules) {
  const IniFile ini = IniFile::load(kFixture);
  EXPECT_EQ(ini.getString("GLOBAL", "undosize"), "5");
  EXPECT_EQ(ini.getInt("Global", "UndoSize", 0), 5);
  EXPECT_EQ(ini.getString("Global", "Sprache"), "Deutsch");  // trimmed, unquoted
  // Case folding does not turn "ß" into "ss", so "MASSE" misses the section "Maße".
  EXPECT_EQ(ini.getString("MASSE", "x", "def"), "def");
  // Names match without regard to case for umlauts too, not just for ASCII letters.
  EXPECT_EQ(ini.getString("maße", "LÄNGE"), "12,5");
  EXPECT_EQ(ini.getInt("Global", "Fehlt", -7), -7);
  // The value is "12,5"; reading stops at the comma and gives 12.
  EXPECT_EQ(ini.getInt("Maße", "Länge", 3), 12);
  EXPECT_EQ(ini.sectionNames(), (std::vector<std::string>{"Global", "Maße"}));
  EXPECT_EQ(ini.keyNames("Global"), (std::vector<std::string>{"UndoSize", "Sprache"}));
}

TEST(IniFile, UnchangedFileIsWrittenBackByteForByte) {
  const auto original = zv::sys::readFile(kFixture).value();
  EXPECT_EQ(IniFile::fromBytes(original).toBytes(), original);
}

TEST(IniFile, WritesKeepCommentsCodePageAndCrlf) {
  IniFile ini = IniFile::load(kFixture);
  ini.setString("global", "UndoSize", "10");
  // A new key goes below the last line of the section with content, so the blank line before the
  // next header stays where it is.
  ini.setString("Global", "Größe", "Düse");
  ini.setString("Neu", "Schlüssel", "Wert");
  ini.removeKey("Maße", "Länge");
  // The literals are split after \xDF because the following "e" is itself a hex digit and would be
  // read as part of the escape.
  const std::string expected =
      "; Einstellungen\r\n[Global]\r\nUndoSize=10\r\nSprache = \"Deutsch\"  \r\nGr\xF6\xDF" "e=D\xFCse\r\n"
      "\r\n[Ma\xDF" "e]\r\n# keine Zeile\r\n\r\n[Neu]\r\nSchl\xFCssel=Wert\r\n";
  EXPECT_EQ(ini.toBytes(), expected);
}

TEST(IniFile, WholeSections) {
  IniFile ini = IniFile::load(kFixture);
  ini.setSection("Global", {{"A", "1"}, {"B", "zwei"}});
  EXPECT_EQ(ini.section("Global"), (std::vector<Entry>{{"A", "1"}, {"B", "zwei"}}));
  // The name differs in case from the "Maße" in the file and still finds it.
  ini.removeSection("MAßE");
  EXPECT_FALSE(ini.hasSection("Maße"));
  // The blank line that closed "Global" survives both the new entries and the removal of the
  // section after it.
  EXPECT_EQ(ini.toBytes(), "; Einstellungen\r\n[Global]\r\nA=1\r\nB=zwei\r\n\r\n");
}

TEST(IniFile, FileCallsCreateFileAndSection) {
  const std::string f = tempPath("calls.ini");
  ::unlink(f.c_str());
  // Reading a missing file gives the default and does not fail.
  EXPECT_EQ(readProfileString(f, "Datenbank", "Pfad", "C:"), "C:");
  ASSERT_TRUE(writeProfileString(f, "Datenbank", "Pfad", "/daten/2026"));
  ASSERT_TRUE(writeProfileString(f, "User", "Modus", "1"));
  // No blank line comes before the first section of a new file; the second one is set off by one.
  EXPECT_EQ(zv::sys::readFile(f).value(), "[Datenbank]\r\nPfad=/daten/2026\r\n\r\n[User]\r\nModus=1\r\n");
  EXPECT_EQ(readProfileInt(f, "user", "modus", 0), 1);
  ASSERT_TRUE(deleteProfileSection(f, "Datenbank"));
  EXPECT_EQ(readProfileString(f, "Datenbank", "Pfad", "weg"), "weg");
  ::unlink(f.c_str());
}

TEST(IniFile, IntegersAsGetPrivateProfileInt) {
  const IniFile ini = IniFile::fromBytes(
      "[n]\r\na= 42 # Kommentar\r\nb=-7x\r\nc=abc\r\nd=\r\ne=99999999999\r\nf=-99999999999\r\ng=+3\r\n");
  struct Case {
    const char* key;
    int expected;
  } cases[] = {{"a", 42}, {"b", -7}, {"c", 0}, {"d", 0}, {"e", 2147483647}, {"f", -2147483647 - 1}, {"g", 3},
               {"fehlt", 11}};
  // The default 11 may appear only for the missing key: "abc" and the empty value give 0.
  for (const auto& c : cases) EXPECT_EQ(ini.getInt("N", c.key, 11), c.expected) << c.key;
}

TEST(IniFile, DeletingFromAMissingFileCreatesNothing) {
  const std::string f = tempPath("missing.ini");
  ::unlink(f.c_str());
  EXPECT_TRUE(deleteProfileKey(f, "Global", "UndoSize"));
  EXPECT_TRUE(deleteProfileSection(f, "Global"));
  EXPECT_FALSE(zv::sys::fileExists(f));
}

// A settings file that is there but cannot be read is not replaced by a
// profile holding only the keys just set: the write fails and says why.
TEST(IniFile, AFileThatCannotBeReadIsNotOverwritten) {
  // A folder in place of the file: opening it for reading works and only the read fails, so this
  // takes the error path inside the read loop.
  const std::string ordner = tempPath("ordner.ini");
  std::filesystem::remove_all(ordner);
  std::filesystem::create_directory(ordner);
  EXPECT_EQ(IniFile::load(ordner).readError(), EISDIR);
  EXPECT_FALSE(writeProfileString(ordner, "Global", "Jahr", "2027"));
  EXPECT_TRUE(std::filesystem::is_directory(ordner));
  std::filesystem::remove_all(ordner);

  const std::string f = tempPath("gesperrt.ini");
  ASSERT_TRUE(zv::sys::writeFileAtomic(f, "[Global]\r\nJahr=2026\r\nUndoSize=20\r\n"));
  ::chmod(f.c_str(), 0);
  // Only where the permission holds (not for the superuser).
  if (::access(f.c_str(), R_OK) != 0) {
    // load opens the file itself, so the error code must come from the failed open, here EACCES.
    const IniFile ini = IniFile::load(f);
    EXPECT_EQ(ini.readError(), EACCES);
    std::string fehler;
    EXPECT_FALSE(ini.save(f, &fehler));
    EXPECT_NE(fehler.find("wird nicht überschrieben"), std::string::npos) << fehler;
    EXPECT_FALSE(writeProfileString(f, "Global", "Jahr", "2027"));
    ::chmod(f.c_str(), 0600);
    // With the permission back, the old value shows that the refused write left the file alone.
    EXPECT_EQ(readProfileInt(f, "Global", "UndoSize", 0), 20);
  }
  // A missing file is no error, otherwise new profiles could not be created.
  EXPECT_EQ(IniFile::load(tempPath("fehlt.ini")).readError(), 0);
  ::unlink(f.c_str());
}

// A line past the longest one read (a damaged or foreign file) is passed
// over: the settings around it are read, the file is named once in a
// message, and a save writes the file without that line. A line of exactly
// the longest length is read.
TEST(IniFile, OverlongLinesAreNotReadAndNamedOnce) {
  const std::string f = tempPath("lang.ini");
  // "b=" takes two bytes, so the whole line is exactly kMaxLineBytes long.
  const std::string genau = "b=" + std::string(IniFile::kMaxLineBytes - 2, 'x');
  // More than three times the limit, so the line also runs across several reads of the file.
  const std::string text = "[a]\r\nx=1\r\nlang=" + std::string(3 * IniFile::kMaxLineBytes + 17, 'y') + "\r\n" +
                           genau + "\r\n[c]\r\ny=2\r\n";
  ASSERT_TRUE(zv::sys::writeFileAtomic(f, text));
  std::vector<std::string> gemeldet;
  setLongLineHandler([&](const std::string& m) { gemeldet.push_back(m); });
  // Both loaders must agree. Only load reports; fromBytes has no path to name.
  for (const IniFile& ini : {IniFile::load(f), IniFile::fromBytes(text)}) {
    EXPECT_EQ(ini.longLines(), (std::vector<std::size_t>{3}));
    EXPECT_EQ(ini.getString("a", "x"), "1");
    EXPECT_FALSE(ini.value("a", "lang"));
    EXPECT_EQ(ini.getString("a", "b").size(), IniFile::kMaxLineBytes - 2);
    EXPECT_EQ(ini.getString("c", "y"), "2");
  }
  // This loads the file a second time, yet the count below must stay at one message.
  EXPECT_EQ(readProfileString(f, "c", "y"), "2");
  ASSERT_EQ(gemeldet.size(), 1u);
  EXPECT_EQ(gemeldet[0], "In der Einstellungsdatei \"" + f + "\" ist Zeile 3 länger als 65536 Zeichen. Sie wird nicht "
                         "gelesen und fehlt, wenn die Datei wieder gespeichert wird.");
  ASSERT_TRUE(writeProfileString(f, "c", "y", "3"));
  // The overlong line is gone, and its neighbours are unchanged.
  EXPECT_EQ(zv::sys::readFile(f).value(), "[a]\r\nx=1\r\n" + genau + "\r\n[c]\r\ny=3\r\n");
  // The handler refers to the local vector and must be removed before that goes out of scope.
  setLongLineHandler(nullptr);
  ::unlink(f.c_str());
}

TEST(IniFile, LfFilesStayLf) {
  IniFile ini = IniFile::fromBytes("[a]\nx=1\n");
  ini.setString("a", "y", "2");
  EXPECT_EQ(ini.toBytes(), "[a]\nx=1\ny=2\n");
}

TEST(Settings, DecimalSeparatorFromLocaleOrSetting) {
  const std::string dir = tempPath("cfg");
  ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  ::setenv("LC_ALL", "C", 1);
  EXPECT_EQ(decimalSeparator(), ".");
  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  // Checked only where the C library can load this locale, so that the comma comes from the
  // library and not from the list of names.
  if (locale_t loc = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0))) {
    freelocale(loc);
    EXPECT_EQ(decimalSeparator(), ",");
  }
  // The write does not create folders, so this one has to exist first.
  std::filesystem::create_directories(dir);
  // The locale still asks for a comma here, so a "." can come only from the setting.
  ASSERT_TRUE(writeProfileString(winIniFile(), "intl", "sDecimal", "."));
  EXPECT_EQ(decimalSeparator(), ".");
  ::unsetenv("LC_ALL");
  std::filesystem::remove_all(dir);
  ::unsetenv("XDG_CONFIG_HOME");
}

TEST(Settings, DecimalSeparatorByTheLocalesName) {
  const struct {
    const char* name;
    const char* sep;
  } faelle[] = {
      {"de_DE.UTF-8", ","}, {"de_AT.utf8", ","}, {"de_DE@euro", ","}, {"de", ","},     {"fr_CA", ","},
      {"sr_RS@latin", ","}, {"de_CH.UTF-8", "."}, {"it_CH", "."},     {"en_US.UTF-8", "."}, {"en_DK", ","},
      {"C", "."},           {"C.UTF-8", "."},     {"POSIX", "."},     {"", "."},        {"xx_YY", "."},
  };
  // "de" is looked up as "de_DE", while "de_CH" is not in the list and gives a point although the
  // language is the same.
  for (const auto& f : faelle) EXPECT_EQ(decimalSeparatorOfLocaleName(f.name), f.sep) << f.name;
}

// A German desktop on a system where the German locale was never generated
// (LOCPATH names a folder without locales, so the C library finds none).
TEST(Settings, DecimalSeparatorOfALocaleNotGenerated) {
  const std::string dir = tempPath("ohne-locales");
  std::filesystem::create_directories(dir + "/cfg");
  ::setenv("XDG_CONFIG_HOME", (dir + "/cfg").c_str(), 1);
  ::setenv("LOCPATH", dir.c_str(), 1);
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_NUMERIC");
  ::setenv("LANG", "de_DE.UTF-8", 1);
  // Makes sure the C library really finds no locale; otherwise the checks below would not reach
  // the lookup by name.
  EXPECT_EQ(newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0)), static_cast<locale_t>(0));
  EXPECT_EQ(decimalSeparator(), ",");
  // LC_NUMERIC comes before LANG, LC_ALL before both.
  ::setenv("LC_NUMERIC", "en_GB.UTF-8", 1);
  EXPECT_EQ(decimalSeparator(), ".");
  ::setenv("LC_ALL", "de_AT.UTF-8", 1);
  EXPECT_EQ(decimalSeparator(), ",");
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_NUMERIC");
  ::unsetenv("LANG");
  ::unsetenv("LOCPATH");
  ::unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(dir);
}

// A key's folders are made when a program asks for it, as the registry
// makes a key that is opened: the first save of a program's settings finds
// its folder.
TEST(Settings, RegistryKeysBecomeFiles) {
  const std::string cfg = tempPath("cfg");
  // Leftovers of an earlier run would make the check for newly made folders pass without proof.
  std::filesystem::remove_all(cfg);
  ::setenv("XDG_CONFIG_HOME", cfg.c_str(), 1);
  EXPECT_EQ(registryFile("Software\\Varn\\VarnKunde"), cfg + "/registry/Software/Varn/VarnKunde.ini");
  EXPECT_TRUE(std::filesystem::is_directory(cfg + "/registry/Software/Varn"));
  // Masks out the owner's bits; nothing may remain for group and others.
  EXPECT_EQ(std::filesystem::status(cfg + "/registry/Software/Varn").permissions() & std::filesystem::perms::all &
                ~std::filesystem::perms::owner_all,
            std::filesystem::perms::none);
  EXPECT_TRUE(writeProfileString(registryFile("Software\\Varn\\VarnKunde"), "Global", "LastNr", "7"));
  // Both ".." parts are dropped and the rest stays below the registry folder.
  EXPECT_EQ(registryFile("..\\..\\etc\\passwd"), cfg + "/registry/etc/passwd.ini");
  ::unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(cfg);
}

// Two programs write keys into one file at the same time, each a process
// of its own (as QEB and VarnSTART write "VarnHANDEL.ini"): every key of
// both is in the file afterwards, and a key one of them removes is gone.
TEST(IniFile, TwoProgramsWritingOneFileKeepEachOthersKeys) {
  const std::string dir = tempPath("zwei");
  std::filesystem::create_directories(dir);
  const std::string file = dir + "/VarnHANDEL.ini";
  // An entry from before the children start, to see that neither of them loses it.
  ASSERT_TRUE(zv::profile::writeProfileString(file, "Datenbank", "Root", "/daten"));
  constexpr int kSchluessel = 100;
  pid_t kinder[2];
  for (int p = 0; p < 2; ++p) {
    kinder[p] = ::fork();
    if (kinder[p] == 0) {
      bool ok = true;
      // The call stands before "&& ok", so the writes go on after a failure and ok still remembers
      // it.
      for (int i = 0; i < kSchluessel; ++i)
        ok = zv::profile::writeProfileString(file, "Programm" + std::to_string(p), "K" + std::to_string(i),
                                             std::to_string(i)) && ok;
      ok = zv::profile::deleteProfileKey(file, "Programm" + std::to_string(p), "K0") && ok;
      ::_exit(ok ? 0 : 1);
    }
    ASSERT_GT(kinder[p], 0);
  }
  for (pid_t k : kinder) {
    // The children cannot report through the test framework, so their exit code tells whether all
    // their writes succeeded.
    int status = -1;
    ::waitpid(k, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Loaded only after both children have ended, so this is the final state.
  const auto ini = zv::profile::IniFile::load(file);
  int fehlen = 0;
  // Counting starts at 1 because each child deleted its "K0" at the end, which leaves 99 keys for
  // each of the two.
  for (int p = 0; p < 2; ++p)
    for (int i = 1; i < kSchluessel; ++i)
      fehlen += ini.getString("Programm" + std::to_string(p), "K" + std::to_string(i)) != std::to_string(i);
  EXPECT_EQ(fehlen, 0) << "von " << 2 * (kSchluessel - 1) << " Schlüsseln";
  EXPECT_FALSE(ini.value("Programm0", "K0"));
  EXPECT_FALSE(ini.value("Programm1", "K0"));
  EXPECT_EQ(ini.getString("Datenbank", "Root"), "/daten");
  std::filesystem::remove_all(dir);
}
