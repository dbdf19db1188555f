#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <csignal>
#include <cstdlib>
#include <functional>

#include "platform/system/fehlertext.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"

using namespace zv::sys;

namespace {
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zvtestXXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~TempDir() { runProgram("rm", {"-rf", path_}, true); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
}  // namespace

TEST(Files, AtomicWriteReplacesAndKeepsMode) {
  TempDir dir;
  const std::string f = joinPath(dir.path(), "a.txt");
  ASSERT_TRUE(writeFileAtomic(f, "eins"));
  ::chmod(f.c_str(), 0640);
  ASSERT_TRUE(writeFileAtomic(f, std::string("zwei\0drei", 9)));
  EXPECT_EQ(readFile(f).value(), std::string("zwei\0drei", 9));
  struct stat st;
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(Files, FailedWriteLeavesNothingAndSaysWhy) {
  std::string error;
  EXPECT_FALSE(writeFileAtomic("/nonexistent-dir/x.txt", "x", &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.txt"), std::string::npos);
  EXPECT_FALSE(readFile("/nonexistent-dir/x.txt").has_value());
}

// The system's reason stands in German inside the German message, as the
// desktop's language is, never in the C library's English words.
TEST(Files, TheSystemsReasonIsGivenInGerman) {
  TempDir dir;
  const std::string ordner = joinPath(dir.path(), "ordner");
  ASSERT_EQ(::mkdir(ordner.c_str(), 0700), 0);
  struct Fall {
    const char* name;
    std::function<bool(std::string&)> speichern;
    const char* grund;
  };
  const Fall faelle[] = {
      {"save over a folder", [&](std::string& e) { return writeFileAtomic(ordner, "x", &e); }, "Ist ein Ordner"},
      {"save into a missing folder",
       [&](std::string& e) { return writeFileAtomic(joinPath(dir.path(), "fehlt/x.txt"), "x", &e); },
       "Die Datei oder der Ordner ist nicht vorhanden"},
      {"a full disk", [](std::string& e) { return writeFileDirect("/dev/full", "x", &e); },
       "Auf dem Datenträger ist kein Platz mehr frei"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    if (std::string(f.name) == "a full disk" && !fileExists("/dev/full")) continue;
    std::string fehler;
    EXPECT_FALSE(f.speichern(fehler));
    EXPECT_NE(fehler.find(f.grund), std::string::npos) << fehler;
    for (const char* englisch : {"Is a directory", "No such file", "No space left"})
      EXPECT_EQ(fehler.find(englisch), std::string::npos) << fehler;
  }
  const auto r = runProgram(joinPath(dir.path(), "fehlt"), {}, true);
  EXPECT_NE(r.error.find("kann nicht gestartet werden: Die Datei oder der Ordner ist nicht vorhanden"),
            std::string::npos)
      << r.error;
  EXPECT_EQ(fehlertext(EACCES), "Keine Berechtigung");
  EXPECT_EQ(fehlertext(std::make_error_code(std::errc::no_space_on_device)),
            "Auf dem Datenträger ist kein Platz mehr frei");
  EXPECT_EQ(fehlertext(4242), "Systemfehler 4242");
}

// What an interrupted save leaves behind is its temporary; the next save
// into that folder removes those of ended processes and leaves alone the
// temporary of a save still running (it holds it locked) and every file
// that is not one of ours.
TEST(Files, NextSaveRemovesTemporariesOfInterruptedSaves) {
  TempDir dir;
  const pid_t tot = ::fork();
  if (tot == 0) ::_exit(0);
  ASSERT_GT(tot, 0);
  ::waitpid(tot, nullptr, 0);
  const auto lege = [&](const std::string& name) {
    const std::string p = joinPath(dir.path(), name);
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    EXPECT_GE(fd, 0) << p;
    EXPECT_EQ(::write(fd, "halb", 4), 4);
    ::close(fd);
    return p;
  };
  const std::string verwaist = lege(".zvsave-" + std::to_string(tot) + "-a1B2c3");
  const std::string fremd1 = lege(".zvsave-notes");
  const std::string fremd2 = lege("zvsave-" + std::to_string(tot) + "-a1B2c3");
  // A save in progress of a running process: locked.
  const std::string laufend = lege(".zvsave-" + std::to_string(::getppid()) + "-Zz9Yy8");
  int pipefd[2];
  ASSERT_EQ(::pipe(pipefd), 0);
  const pid_t halter = ::fork();
  if (halter == 0) {
    const int fd = ::open(laufend.c_str(), O_RDONLY);
    ::flock(fd, LOCK_EX);
    char c = 1;
    (void)!::write(pipefd[1], &c, 1);
    ::pause();
    ::_exit(0);
  }
  char c;
  ASSERT_EQ(::read(pipefd[0], &c, 1), 1);

  ASSERT_TRUE(writeFileAtomic(joinPath(dir.path(), "Anlage.ZQ1"), "neu"));
  EXPECT_FALSE(fileExists(verwaist));
  EXPECT_TRUE(fileExists(laufend));
  EXPECT_TRUE(fileExists(fremd1));
  EXPECT_TRUE(fileExists(fremd2));
  EXPECT_EQ(readFile(joinPath(dir.path(), "Anlage.ZQ1")).value(), "neu");
  ::kill(halter, SIGKILL);
  ::waitpid(halter, nullptr, 0);
  ::close(pipefd[0]);
  ::close(pipefd[1]);
  // The lighter forms replace the file just as well.
  for (const auto& [d, text] : {std::pair{Durability::ContentFirst, "erst"}, std::pair{Durability::Fast, "schnell"}}) {
    ASSERT_TRUE(writeFileAtomic(joinPath(dir.path(), "Anlage.ZQ1"), text, nullptr, d));
    EXPECT_EQ(readFile(joinPath(dir.path(), "Anlage.ZQ1")).value(), text);
  }
}

TEST(Paths, ConfigFilesGoUnderXdgConfigHome) {
  TempDir dir;
  ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  const std::string d = programConfigDir("VarnKunde");
  EXPECT_EQ(d, dir.path() + "/VarnKunde");
  struct stat st;
  ASSERT_EQ(::stat(d.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A name that tries to leave the folder stays inside it.
  EXPECT_EQ(programConfigDir("../x"), dir.path() + "/.._x");
  // A file missing from the program folder is looked up per user.
  EXPECT_EQ(findProgramFile("VarnKunde", "Anwender.dat"), dir.path() + "/VarnKunde/Anwender.dat");
  ::unsetenv("XDG_CONFIG_HOME");
}

// A program's own files (its profile): one the installation put beside
// the program is read and written there; any other lives in the user's
// folder, and no new file is ever made beside the program, so a program
// run from its build folder leaves that folder as it was.
TEST(Paths, ProgramFilesBesideTheProgramOnlyWhereTheInstallationPutThem) {
  TempDir dir;
  ::setenv("XDG_CONFIG_HOME", (dir.path() + "/config").c_str(), 1);
  const std::string programm = dir.path() + "/bin";
  ASSERT_TRUE(::mkdir(programm.c_str(), 0755) == 0);
  const std::string eigene = dir.path() + "/config/QEB/QEB_tarvelin.INI";
  const std::string neben = programm + "/QEB_tarvelin.INI";
  EXPECT_EQ(findProgramFile("QEB", "QEB_tarvelin.INI", programm), eigene);
  EXPECT_EQ(writableProgramFile("QEB", "QEB_tarvelin.INI", programm), eigene) << "never made beside the program";
  EXPECT_FALSE(sharedInstallation(eigene, programm));
  ASSERT_TRUE(writeFileAtomic(eigene, "[A]\n"));
  EXPECT_FALSE(sharedInstallation(eigene, programm));

  // The installation in one folder ships the profile beside the program.
  ASSERT_TRUE(writeFileAtomic(neben, "[B]\n"));
  EXPECT_EQ(findProgramFile("QEB", "QEB_tarvelin.INI", programm), neben);
  EXPECT_EQ(writableProgramFile("QEB", "QEB_tarvelin.INI", programm), neben);
  EXPECT_TRUE(sharedInstallation(neben, programm));
  EXPECT_TRUE(sharedInstallation(programm + "/../bin/QEB_tarvelin.INI", programm));
  EXPECT_FALSE(sharedInstallation(programm + "/Tarvelin13384.INI", programm)) << "a profile that is not there";
  ::unsetenv("XDG_CONFIG_HOME");
}

// The files a program exchanges with an outside program it starts lie
// beside its profile: in the user's folder, or in the program folder of a
// shared installation; a folder the user may not write, or no profile,
// gives his own folder.
TEST(Paths, ExchangeFilesBesideTheProfile) {
  TempDir dir;
  ::setenv("XDG_CONFIG_HOME", (dir.path() + "/config").c_str(), 1);
  const std::string programm = dir.path() + "/bin";
  ASSERT_TRUE(::mkdir(programm.c_str(), 0755) == 0);
  const std::string eigenes = programConfigDir("Tarvelin13384");
  ASSERT_EQ(eigenes, dir.path() + "/config/Tarvelin13384");
  EXPECT_EQ(exchangeFolder("Tarvelin13384", eigenes + "/Tarvelin13384.INI"), eigenes);
  EXPECT_EQ(exchangeFolder("Tarvelin13384", ""), eigenes);
  EXPECT_EQ(exchangeFolder("Tarvelin13384", programm + "/Tarvelin13384.INI"), programm);
  EXPECT_EQ(exchangeFolder("Tarvelin13384", dir.path() + "/fehlt/Tarvelin13384.INI"), eigenes);
  ASSERT_EQ(::chmod(programm.c_str(), 0555), 0);
  // (root may write anything: the check is for users only)
  if (::access(programm.c_str(), W_OK) != 0) {
    EXPECT_EQ(exchangeFolder("Tarvelin13384", programm + "/Tarvelin13384.INI"), eigenes);
  }
  ::chmod(programm.c_str(), 0755);
  ::unsetenv("XDG_CONFIG_HOME");
}

// The files all programs share: the user's own copy first, then one
// beside the programs; a new file is always the user's.
TEST(Paths, SuiteFilesAreTheUsersOwnOrTheOneBesideThePrograms) {
  TempDir dir;
  ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  const std::string programm = dir.path() + "/bin";
  ASSERT_TRUE(::mkdir(programm.c_str(), 0755) == 0);
  const std::string eigene = dir.path() + "/zorvane/Zv_Suite_Test.ini";
  const std::string neben = programm + "/Zv_Suite_Test.ini";
  EXPECT_EQ(findSuiteFile("Zv_Suite_Test.ini", programm), eigene);
  EXPECT_EQ(writableSuiteFile("Zv_Suite_Test.ini", programm), eigene) << "never made beside the programs";
  ASSERT_TRUE(writeFileAtomic(neben, "[A]\n"));
  EXPECT_EQ(findSuiteFile("Zv_Suite_Test.ini", programm), neben);
  EXPECT_EQ(writableSuiteFile("Zv_Suite_Test.ini", programm), neben);
  ASSERT_TRUE(writeFileAtomic(eigene, "[B]\n"));
  EXPECT_EQ(findSuiteFile("Zv_Suite_Test.ini", programm), eigene);
  EXPECT_EQ(writableSuiteFile("Zv_Suite_Test.ini", programm), eigene);
  ::unsetenv("XDG_CONFIG_HOME");

  // The state folder: under XDG_STATE_HOME, else ~/.local/state; the
  // user's alone.
  ::setenv("XDG_STATE_HOME", (dir.path() + "/zustand").c_str(), 1);
  const std::string zustand = suiteStateDir();
  EXPECT_EQ(zustand, dir.path() + "/zustand/zorvane");
  struct stat st;
  ASSERT_EQ(::stat(zustand.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ::unsetenv("XDG_STATE_HOME");
  const char* home = ::getenv("HOME");
  const std::string alt = home ? home : "";
  const char* daten = ::getenv("XDG_DATA_HOME");
  const std::string altDaten = daten ? daten : "";
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", dir.path().c_str(), 1);
  EXPECT_EQ(suiteStateDir(), dir.path() + "/.local/state/zorvane");
  EXPECT_EQ(suiteDataHome(), dir.path() + "/.local/share/zorvane");
  home ? ::setenv("HOME", alt.c_str(), 1) : ::unsetenv("HOME");
  daten ? ::setenv("XDG_DATA_HOME", altDaten.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

TEST(Paths, TempFilesArePrivate) {
  const std::string dir = privateTempDir();
  ASSERT_FALSE(dir.empty());
  struct stat st;
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  TempFile t = makeTempFile("recover", ".ZQ1");
  ASSERT_GE(t.fd, 0);
  ASSERT_EQ(::fstat(t.fd, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(t.path.substr(t.path.size() - 4), ".ZQ1");
  ::close(t.fd);
  ::unlink(t.path.c_str());
  EXPECT_LT(makeTempFile("../evil").fd, 0);
}

// Without XDG_RUNTIME_DIR the private folder is no predictable name in
// /tmp that another user could create first (and so lock the programs
// out): a folder of unguessable name that every call finds again through
// the link in the user's cache folder, made anew when it is gone or no
// longer private.
TEST(Paths, FallbackFolderCannotBeTakenByAnotherUser) {
  TempDir home;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string altRuntime = runtime ? runtime : "";
  const char* h = std::getenv("HOME");
  const std::string altHome = h ? h : "";
  ::unsetenv("XDG_RUNTIME_DIR");
  ::unsetenv("XDG_CACHE_HOME");
  ::setenv("HOME", home.path().c_str(), 1);

  const std::string dir = privateTempDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_NE(dir, "/tmp/zorvane-" + std::to_string(::getuid()));
  EXPECT_EQ(dir.rfind("/tmp/zorvane-", 0), 0u) << dir;
  EXPECT_EQ(privateTempDir(), dir);
  struct stat st;
  ASSERT_EQ(::lstat(dir.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  TempFile t = makeTempFile("probe");
  EXPECT_GE(t.fd, 0);
  if (t.fd >= 0) ::close(t.fd);

  // Opened to others, or gone: a new folder, and the link follows it.
  ::chmod(dir.c_str(), 0755);
  const std::string zweiter = privateTempDir();
  EXPECT_NE(zweiter, dir);
  ::chmod(dir.c_str(), 0700);
  runProgram("rm", {"-rf", dir}, true);
  runProgram("rm", {"-rf", zweiter}, true);
  const std::string dritter = privateTempDir();
  EXPECT_FALSE(dritter.empty());
  EXPECT_NE(dritter, zweiter);
  runProgram("rm", {"-rf", dritter}, true);
  // A cache folder open to others cannot hold the link.
  ::chmod((home.path() + "/.cache/zorvane").c_str(), 0777);
  EXPECT_EQ(privateTempDir(), "");

  if (!altRuntime.empty()) ::setenv("XDG_RUNTIME_DIR", altRuntime.c_str(), 1);
  if (!altHome.empty()) ::setenv("HOME", altHome.c_str(), 1);
}

TEST(Process, ArgumentsAreNotInterpretedByAShell) {
  TempDir dir;
  const std::string marker = joinPath(dir.path(), "pwned");
  // Were this run through a shell, the argument would create the marker.
  const auto r = runProgram("echo", {"; touch " + marker}, true);
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(fileExists(marker));
  EXPECT_EQ(runProgram("sh", {"-c", "exit 3"}, true).exitCode, 3);
  const auto missing = runProgram("/no/such/program", {}, true);
  EXPECT_FALSE(missing.started);
  EXPECT_FALSE(missing.error.empty());
  EXPECT_EQ(missing.errorCode, ENOENT);
}

// The working folder is the started program's only; one it cannot enter
// fails the start with the system's own reason, not "not found".
TEST(Process, WorkingFolderOfTheStartedProgram) {
  TempDir dir;
  const std::string aus = joinPath(dir.path(), "pwd.txt");
  const std::string vorher = std::filesystem::current_path().string();
  const auto r = runProgram("sh", {"-c", "pwd > " + aus}, true, dir.path());
  ASSERT_TRUE(r.started);
  EXPECT_EQ(readFile(aus).value_or(""), std::filesystem::canonical(dir.path()).string() + "\n");
  EXPECT_EQ(std::filesystem::current_path().string(), vorher);
  const auto ohne = runProgram("sh", {"-c", "true"}, true, joinPath(dir.path(), "fehlt"));
  EXPECT_FALSE(ohne.started);
  EXPECT_EQ(ohne.errorCode, ENOENT);
  const std::string datei = joinPath(dir.path(), "keinordner");
  ASSERT_TRUE(writeFileAtomic(datei, "x"));
  EXPECT_EQ(runProgram("sh", {"-c", "true"}, true, datei).errorCode, ENOTDIR);
}

// The desktop's opener as a script on PATH: how it ends decides what the
// user is told.
TEST(Process, ShowDocumentReportsAnOpenerThatFails) {
  TempDir dir;
  const std::string bin = joinPath(dir.path(), "bin");
  std::filesystem::create_directories(bin);
  const std::string opener = joinPath(bin, "xdg-open");
  const char* altesPath = std::getenv("PATH");
  const std::string path = altesPath ? altesPath : "/usr/bin:/bin";
  ::setenv("PATH", (bin + ":" + path).c_str(), 1);
  const struct {
    const char* skript;
    bool gezeigt;
    int status;
    const char* meldung;
  } faelle[] = {
      {"echo 'xdg-open: no method available for opening x.pdf' >&2; exit 3", false, 3,
       "kein Programm eingerichtet, das diese Art von Datei anzeigt.\n(xdg-open: no method available for opening x.pdf)"},
      {"exit 4", false, 4, "ist fehlgeschlagen."},
      {"exit 0", true, 0, ""},
      // The viewer runs in the opener's place and is still open.
      {"exec sleep 3 >/dev/null 2>&1", true, -1, ""},
  };
  for (const auto& f : faelle) {
    {
      std::ofstream(opener) << "#!/bin/sh\n" << f.skript << "\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const ShowResult r = showDocument(joinPath(dir.path(), "x.pdf"), 1000);
    EXPECT_EQ(r.shown, f.gezeigt) << f.skript;
    EXPECT_EQ(r.exitCode, f.status) << f.skript;
    EXPECT_NE(r.error.find(f.meldung), std::string::npos) << f.skript << ": " << r.error;
    EXPECT_EQ(r.error.empty(), f.gezeigt) << f.skript;
  }
  // No opener at all.
  ::setenv("PATH", dir.path().c_str(), 1);
  const ShowResult ohne = showDocument(joinPath(dir.path(), "x.pdf"), 1000);
  EXPECT_FALSE(ohne.shown);
  EXPECT_NE(ohne.error.find("\"xdg-open\""), std::string::npos) << ohne.error;
  ::setenv("PATH", path.c_str(), 1);
}

// The programs of the suite find each other beside themselves first (an
// installation puts them into one folder), then on the search path; a
// file that is not a program this user may run does not count.
TEST(Process, ASiblingIsFoundBesideTheProgramThenOnThePath) {
  TempDir dir;
  const std::string hier = joinPath(dir.path(), "bin"), pfad = joinPath(dir.path(), "pfad");
  std::filesystem::create_directories(hier);
  std::filesystem::create_directories(pfad);
  auto lege = [](const std::string& datei, mode_t modus) {
    ASSERT_TRUE(writeFileAtomic(datei, "#!/bin/sh\n"));
    ::chmod(datei.c_str(), modus);
  };
  lege(joinPath(hier, "QEB"), 0755);
  lege(joinPath(pfad, "QEB"), 0755);
  lege(joinPath(hier, "VarnKunde"), 0644);  // not runnable: the one on the path
  lege(joinPath(pfad, "VarnKunde"), 0755);
  const char* alt = std::getenv("PATH");
  const std::string altPfad = alt ? alt : "";
  ::setenv("PATH", (":relativ:" + pfad).c_str(), 1);
  EXPECT_EQ(findSuiteProgram("QEB", hier), joinPath(hier, "QEB"));
  EXPECT_EQ(findSuiteProgram("VarnKunde", hier), joinPath(pfad, "VarnKunde"));
  EXPECT_EQ(findSuiteProgram("QEB", joinPath(dir.path(), "leer")), joinPath(pfad, "QEB"));
  EXPECT_EQ(findSuiteProgram("VarnSTART", hier), "");
  EXPECT_EQ(findSuiteProgram(joinPath(hier, "QEB"), "/"), joinPath(hier, "QEB"));
  ::setenv("PATH", altPfad.c_str(), 1);
}

TEST(Process, BeepGoesToTheHandler) {
  int beeps = 0;
  setBeepHandler([&] { ++beeps; });
  beep();
  setBeepHandler(nullptr);
  EXPECT_EQ(beeps, 1);
}
