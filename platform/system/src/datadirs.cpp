#include "platform/system/datadirs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/system/files.h"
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

// Adds to `copy` what `shipped` holds and it lacks, folder by folder, and
// makes the user's files writable (installed files are read-only, and so
// were the copies of older versions). Every program start that opens its
// data comes here: both folders are read once with the system's own
// directory calls (the library's directory walk builds a path object for
// every name), the copy's files looked at once each, and only what is
// missing is copied.
bool completeCopy(const std::string& shipped, const std::string& copy) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(copy, ec);
  if (ec) return false;
  const auto names = [](const std::string& dir, std::map<std::string, bool>& out) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return false;
    const int fd = ::dirfd(d);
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
      if (!completeCopy(from, to)) return false;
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
  return completeCopy(found, copy) ? copy : std::string();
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
