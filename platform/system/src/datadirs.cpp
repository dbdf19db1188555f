#include "platform/system/datadirs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/system/files.h"
#include "platform/system/folderstate.h"
#include "platform/system/paths.h"

namespace zv::sys {
namespace {

constexpr std::string_view kSuite = "zorvane";

std::string dataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  return joinPath(home && *home ? home : "/tmp", ".local/share");
}

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

std::vector<std::string> dataDirs() {
  const std::string program = programDir();
  std::vector<std::string> dirs{program};
  const auto slash = program.rfind('/');
  if (slash != std::string::npos) {
    dirs.push_back(joinPath(joinPath(program.substr(0, slash), "share"), kSuite));
  }
  dirs.push_back(joinPath(dataHome(), kSuite));
  const char* xdgDirs = std::getenv("XDG_DATA_DIRS");
  std::string_view list = (xdgDirs && *xdgDirs) ? xdgDirs : "/usr/local/share:/usr/share";
  while (!list.empty()) {
    const auto colon = list.find(':');
    const std::string_view dir = list.substr(0, colon);
    // Relative entries are not valid base directories; they would make the
    // search depend on the working folder.
    if (!dir.empty() && dir.front() == '/') dirs.push_back(joinPath(dir, kSuite));
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return dirs;
}

std::string findDataPath(std::string_view name) {
  for (const std::string& dir : dataDirs()) {
    const std::string path = joinPath(dir, name);
    if (exists(path)) return path;
  }
  return {};
}

namespace {

// A folder as it stood when it was read.
struct SeenFolder {
  std::string path;
  FolderState state;
};

// Adds to `copy` what `shipped` holds and it lacks, folder by folder, and
// makes the user's files writable (installed files are read-only, and so
// were the copies of older versions). A program start comes here unless
// its last look still holds (lookStillHolds): both folders are read once
// with the system's own directory calls (the library's directory walk
// builds a path object for every name), the copy's files looked at once
// each, and only what is missing is copied. `seen` gets every folder as it
// stood just before it was read.
bool completeCopy(const std::string& shipped, const std::string& copy, std::vector<SeenFolder>& seen) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(copy, ec);
  if (ec) return false;
  const auto names = [&seen](const std::string& dir, std::map<std::string, bool>& out) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return false;
    const int fd = ::dirfd(d);
    const auto state = folderState(fd);
    if (!state) {
      ::closedir(d);
      return false;
    }
    seen.push_back({dir, *state});
    while (const dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n == "." || n == "..") continue;
      bool folder = e->d_type == DT_DIR;
      if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
        struct stat st {};
        folder = ::fstatat(fd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
      }
      out.emplace(n, folder);
    }
    ::closedir(d);
    return true;
  };
  std::map<std::string, bool> have, offered;
  if (!names(copy, have) || !names(shipped, offered)) return false;
  // The copy's files are looked at by name within its folder: each look
  // then walks no path from the root.
  struct Folder {
    int fd;
    ~Folder() {
      if (fd >= 0) ::close(fd);
    }
  } into{::open(copy.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  for (const auto& [name, folder] : offered) {
    const std::string from = joinPath(shipped, name), to = joinPath(copy, name);
    if (folder) {
      if (!completeCopy(from, to, seen)) return false;
      continue;
    }
    struct stat st {};
    if (have.count(name) == 0) {
      fs::copy_file(from, to, fs::copy_options::skip_existing, ec);
      if (ec) return false;
    } else if ((into.fd >= 0 ? ::fstatat(into.fd, name.c_str(), &st, 0) : ::stat(to.c_str(), &st)) == 0 &&
               (st.st_mode & S_IWUSR) != 0) {
      continue;
    }
    fs::permissions(to, fs::perms::owner_write, fs::perm_options::add, ec);
    if (ec) return false;
  }
  return true;
}

// The last complete look over a copy is recorded beside it: every folder
// of the shipped data and of the copy as it stood (FolderState). While
// every folder still stands so, the copy still holds all that was shipped
// and nothing needs to be listed. A look whose folders had not settled when
// it began is not recorded.
std::string folderLine(const std::string& path, const FolderState& f) {
  char b[160];
  std::snprintf(b, sizeof b, "\t%" PRIuMAX "\t%" PRIuMAX "\t%lld\t%lld\n", static_cast<uintmax_t>(f.dev),
                static_cast<uintmax_t>(f.ino), f.modifiedNs, f.changedNs);
  return path + b;
}

std::string lookRecordPath(const std::string& copy) {
  const auto slash = copy.rfind('/');
  return copy.substr(0, slash + 1) + "." + copy.substr(slash + 1) + ".abgleich";
}

// Whether the recorded look over `copy` from `shipped` still holds.
bool lookStillHolds(const std::string& shipped, const std::string& copy) {
  const int fd = ::open(lookRecordPath(copy).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0 && text.size() < 65536;) text.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  // The copy first, then the shipped folder: the same pair as asked for.
  std::size_t at = 0, lines = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;
    const std::string line = text.substr(at, end + 1 - at);
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return false;
    const std::string path = line.substr(0, tab);
    if ((lines == 0 && path != copy) || (lines == 1 && path != shipped)) return false;
    const auto now = folderState(path);
    if (!now || folderLine(path, *now) != line) return false;
    at = end + 1;
    ++lines;
  }
  return lines >= 2;
}

void recordLook(const std::string& copy, const std::vector<SeenFolder>& seen, const timespec& begun) {
  std::string text;
  for (const SeenFolder& f : seen) {
    if (f.path.find_first_of("\t\n") != std::string::npos || !settledBefore(f.state, begun)) return;
    text += folderLine(f.path, f.state);
  }
  writeFileAtomic(lookRecordPath(copy), text, nullptr, Durability::Fast);
}

}  // namespace

std::string userDataFolder(std::string_view name, bool shared) {
  namespace fs = std::filesystem;
  const std::string own = joinPath(dataHome(), kSuite);
  const std::string copy = joinPath(own, name);
  // The shipped folder: the first in the search order that is not the
  // user's own.
  std::string found;
  for (const std::string& dir : dataDirs()) {
    std::error_code ec;
    if (fs::equivalent(dir, own, ec)) continue;
    const std::string path = joinPath(dir, name);
    if (exists(path)) {
      found = path;
      break;
    }
  }
  if (found.empty()) return exists(copy) ? copy : std::string();
  if (shared && ::access(found.c_str(), W_OK) == 0) return found;
  if (lookStillHolds(found, copy)) return copy;
  const timespec begun = lookBegins();
  std::vector<SeenFolder> seen;
  if (!completeCopy(found, copy, seen)) return {};
  recordLook(copy, seen, begun);
  return copy;
}

std::string findEditableFile(const std::string& folder, std::string_view program, std::string_view name,
                             bool shared) {
  const std::string beside = joinPath(folder, name);
  if (shared && fileExists(beside)) return beside;
  const std::string own = joinPath(programConfigDir(program), name);
  if (fileExists(own)) return own;
  if (fileExists(beside)) return beside;
  return findDataPath(name);
}

std::string editableFileForWriting(const std::string& folder, std::string_view program, std::string_view name,
                                   bool shared) {
  const std::string found = findEditableFile(folder, program, name, shared);
  const std::string own = joinPath(programConfigDir(program), name);
  if (found.empty() || found == own) return found;
  if (shared && ::access(found.c_str(), W_OK) == 0) return found;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::copy_file(found, own, fs::copy_options::skip_existing, ec);
  if (ec) return {};
  fs::permissions(own, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  return own;
}

}  // namespace zv::sys
