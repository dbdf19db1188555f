#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/system/datadirs.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace fs = std::filesystem;
using namespace zv::sys;

namespace {

// Sets an environment variable for the life of the object.
class Env {
 public:
  Env(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    ::setenv(name, value.c_str(), 1);
  }
  ~Env() { had_ ? (void)::setenv(name_, old_.c_str(), 1) : (void)::unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

struct Scratch {
  Scratch() {
    std::string tmpl = (fs::temp_directory_path() / "zvdataXXXXXX").string();
    root = ::mkdtemp(tmpl.data());
  }
  ~Scratch() { fs::remove_all(root); }
  void put(const std::string& rel, const std::string& text = "x") {
    fs::create_directories(fs::path(root + "/" + rel).parent_path());
    ASSERT_TRUE(writeFileAtomic(root + "/" + rel, text));
  }
  std::string root;
};

}  // namespace

TEST(DataDirs, ProgramFolderThenPrefixThenXdgFolders) {
  Env home("XDG_DATA_HOME", "/home/planer/.local/share");
  // A relative entry is no base directory and is skipped.
  Env dirs("XDG_DATA_DIRS", "/opt/share:relativ:/usr/share");
  const std::string program = programDir();
  const std::string prefix = program.substr(0, program.rfind('/'));
  const std::vector<std::string> expected{program, prefix + "/share/zorvane", "/home/planer/.local/share/zorvane",
                                          "/opt/share/zorvane", "/usr/share/zorvane"};
  EXPECT_EQ(dataDirs(), expected);
}

TEST(DataDirs, TheFirstFolderThatHoldsTheNameWins) {
  Scratch s;
  Env home("XDG_DATA_HOME", s.root + "/home");
  Env dirs("XDG_DATA_DIRS", s.root + "/sys1:" + s.root + "/sys2");
  EXPECT_EQ(findDataPath("zvn1.LST"), "");
  s.put("sys2/zorvane/zvn1.LST");
  EXPECT_EQ(findDataPath("zvn1.LST"), s.root + "/sys2/zorvane/zvn1.LST");
  s.put("home/zorvane/zvn1.LST");
  EXPECT_EQ(findDataPath("zvn1.LST"), s.root + "/home/zorvane/zvn1.LST");
  EXPECT_EQ(userDataFolder("fehlt"), "");
}

// A user who may not write the installed database works in a copy of it in
// his own data folder; the copy is made once and his changes stay.
TEST(DataDirs, AnInstalledDatabaseIsCopiedForTheUser) {
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root and a user 'nobody'";
  Scratch s;
  s.put("sys/zorvane/db/SCHORN.DBF", "installiert");
  ::chmod((s.root + "/sys/zorvane/db/SCHORN.DBF").c_str(), 0444);
  ::chmod((s.root + "/sys/zorvane/db").c_str(), 0555);
  fs::create_directories(s.root + "/home");
  ASSERT_EQ(::chown((s.root + "/home").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  ::chmod(s.root.c_str(), 0755);

  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(10);
    ::setenv("XDG_DATA_HOME", (s.root + "/home").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (s.root + "/sys").c_str(), 1);
    const std::string kopie = s.root + "/home/zorvane/db";
    if (userDataFolder("db") != kopie) ::_exit(11);
    if (readFile(kopie + "/SCHORN.DBF").value_or("") != "installiert") ::_exit(12);
    if (!writeFileAtomic(kopie + "/SCHORN.DBF", "geaendert")) ::_exit(13);
    if (userDataFolder("db") != kopie) ::_exit(14);
    if (readFile(kopie + "/SCHORN.DBF").value_or("") != "geaendert") ::_exit(15);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "step that failed in the child";
  ::chmod((s.root + "/sys/zorvane/db").c_str(), 0755);
}

// A shipped form the user changes: found beside the program, then in the
// user's own copy, then where it is shipped; a shipped file the user may
// not write is copied once and changed in the copy, which is then found.
TEST(DataDirs, EditableFileIsChangedInTheUsersCopy) {
  Scratch s;
  Env data("XDG_DATA_HOME", s.root + "/data");
  Env config("XDG_CONFIG_HOME", s.root + "/config");
  Env dirs("XDG_DATA_DIRS", s.root + "/nirgends");
  const std::string beside = s.root + "/bin";
  fs::create_directories(beside);
  EXPECT_EQ(findEditableFile(beside, "VarnKunde", "liste.LST"), "");
  EXPECT_EQ(editableFileForWriting(beside, "VarnKunde", "liste.LST"), "");

  s.put("data/zorvane/liste.LST", "geliefert");
  const std::string shipped = s.root + "/data/zorvane/liste.LST";
  EXPECT_EQ(findEditableFile(beside, "VarnKunde", "liste.LST"), shipped);
  ::chmod(shipped.c_str(), 0444);
  // The steps of a user who may not write the shipped file; 0 when all
  // hold, else the number of the step that failed.
  const std::string copy = s.root + "/config/VarnKunde/liste.LST";
  auto schritte = [&]() -> int {
    if (editableFileForWriting(beside, "VarnKunde", "liste.LST") != copy) return 1;
    if (readFile(copy).value_or("") != "geliefert") return 2;
    if (::access(copy.c_str(), W_OK) != 0) return 3;
    if (!writeFileAtomic(copy, "geaendert")) return 4;
    if (findEditableFile(beside, "VarnKunde", "liste.LST") != copy) return 5;
    // A second change keeps the user's copy as it is.
    if (editableFileForWriting(beside, "VarnKunde", "liste.LST") != copy) return 6;
    if (readFile(copy).value_or("") != "geaendert") return 7;
    return 0;
  };
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0) {
    EXPECT_EQ(schritte(), 0) << "step that failed";
  } else if (nobody) {
    // Root may write anything: the steps run as "nobody", who owns his
    // folders but not the shipped ones.
    for (const char* d : {"", "/config", "/config/VarnKunde", "/bin"}) {
      fs::create_directories(s.root + d);
      ASSERT_EQ(::chown((s.root + d).c_str(), nobody->pw_uid, nobody->pw_gid), 0) << d;
    }
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(10);
      ::_exit(schritte());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "step that failed in the child";
  }
  ::chmod(shipped.c_str(), 0644);

  // A form beside the program is the installation's: the user's copy
  // comes first, and changes never reach the program folder; a shared
  // installation changes it where it is.
  s.put("bin/liste.LST", "daneben");
  if (fs::exists(copy)) {
    EXPECT_EQ(findEditableFile(beside, "VarnKunde", "liste.LST"), copy);
    EXPECT_EQ(editableFileForWriting(beside, "VarnKunde", "liste.LST"), copy);
  }
  fs::remove(copy);
  EXPECT_EQ(findEditableFile(beside, "VarnKunde", "liste.LST"), beside + "/liste.LST");
  EXPECT_EQ(editableFileForWriting(beside, "VarnKunde", "liste.LST"), copy);
  EXPECT_EQ(readFile(copy).value_or(""), "daneben");
  EXPECT_EQ(readFile(beside + "/liste.LST").value_or(""), "daneben");
  EXPECT_EQ(findEditableFile(beside, "VarnKunde", "liste.LST", true), beside + "/liste.LST");
  EXPECT_EQ(editableFileForWriting(beside, "VarnKunde", "liste.LST", true), beside + "/liste.LST");
}

// Every user works in his own copy of the shipped database, also where he
// could write the shipped one (a build folder, an installation in his own
// folder): one user's changes never reach another's. A shared installation
// works in the shipped tables themselves.
TEST(DataDirs, EveryUserWorksInHisOwnCopyUnlessTheInstallationShares) {
  Scratch s;
  Env home("XDG_DATA_HOME", s.root + "/home");
  Env dirs("XDG_DATA_DIRS", s.root + "/sys");
  s.put("sys/zorvane/db/SCHORN.DBF", "geliefert");
  const std::string kopie = s.root + "/home/zorvane/db";
  EXPECT_EQ(userDataFolder("db"), kopie);
  EXPECT_EQ(readFile(kopie + "/SCHORN.DBF").value_or(""), "geliefert");
  ASSERT_TRUE(writeFileAtomic(kopie + "/SCHORN.DBF", "geaendert"));
  // A table shipped later joins the copy; the changed one stays.
  s.put("sys/zorvane/db/BAUART.DBF", "neu");
  EXPECT_EQ(userDataFolder("db"), kopie);
  EXPECT_EQ(readFile(kopie + "/SCHORN.DBF").value_or(""), "geaendert");
  EXPECT_EQ(readFile(kopie + "/BAUART.DBF").value_or(""), "neu");
  EXPECT_EQ(readFile(s.root + "/sys/zorvane/db/SCHORN.DBF").value_or(""), "geliefert");
  // A copy an older version left read-only, in a folder of its own too,
  // becomes writable; a folder shipped later joins with its files.
  ::chmod((kopie + "/BAUART.DBF").c_str(), 0444);
  s.put("sys/zorvane/db/orte/ORTE.DBF", "orte");
  EXPECT_EQ(userDataFolder("db"), kopie);
  EXPECT_NE(fs::status(kopie + "/BAUART.DBF").permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(readFile(kopie + "/BAUART.DBF").value_or(""), "neu");
  EXPECT_EQ(readFile(kopie + "/orte/ORTE.DBF").value_or(""), "orte");
  EXPECT_EQ(userDataFolder("db", true), s.root + "/sys/zorvane/db");
}

// A start whose copy and shipped folders stand as at the last complete look
// lists neither; whatever comes or goes in either folder afterwards makes
// the next start look again: a table the user removed from the copy comes
// back, one shipped later joins, and the user's own changes stay.
TEST(DataDirs, TheLastLookOverTheCopyHoldsUntilAFolderChanges) {
  Scratch s;
  Env home("XDG_DATA_HOME", s.root + "/home");
  Env dirs("XDG_DATA_DIRS", s.root + "/sys");
  s.put("sys/zorvane/db/SCHORN.DBF", "geliefert");
  s.put("sys/zorvane/db/orte/ORTE.DBF", "orte");
  const std::string kopie = s.root + "/home/zorvane/db", aufzeichnung = s.root + "/home/zorvane/.db.abgleich";
  ASSERT_EQ(userDataFolder("db"), kopie);
  // A look is recorded only for folders that last changed some time before
  // it, so that a change in the same tick of the file system's clock cannot
  // go unseen.
  EXPECT_FALSE(fs::exists(aufzeichnung));
  ::usleep(150000);
  ASSERT_EQ(userDataFolder("db"), kopie);
  ASSERT_TRUE(fs::exists(aufzeichnung));
  ASSERT_TRUE(writeFileAtomic(kopie + "/SCHORN.DBF", "geaendert"));
  fs::remove(kopie + "/orte/ORTE.DBF");
  s.put("sys/zorvane/db/BAUART.DBF", "neu");
  EXPECT_EQ(userDataFolder("db"), kopie);
  EXPECT_EQ(readFile(kopie + "/SCHORN.DBF").value_or(""), "geaendert");
  EXPECT_EQ(readFile(kopie + "/orte/ORTE.DBF").value_or(""), "orte");
  EXPECT_EQ(readFile(kopie + "/BAUART.DBF").value_or(""), "neu");
}
