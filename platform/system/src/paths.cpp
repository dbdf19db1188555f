#include "platform/system/paths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/system/files.h"

namespace zv::sys {
namespace {

bool makeDirs(const std::string& path, mode_t mode) {
  if (path.empty()) return false;
  // Mostly there already: one look instead of a try at every level.
  struct stat da;
  if (::stat(path.c_str(), &da) == 0) return S_ISDIR(da.st_mode);
  std::string partial;
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    partial = path.substr(0, pos);
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) return false;
  }
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Program names become folder names; anything that could leave the folder
// is replaced.
std::string safeName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    out.push_back((c == '/' || c == '\0') ? '_' : c);
  }
  if (out.empty() || out == "." || out == "..") out = "_";
  return out;
}

}  // namespace

namespace {
std::string& handedOverDir() {
  static std::string folder;
  return folder;
}
}  // namespace

void setProgramDir(std::string folder) { handedOverDir() = std::move(folder); }

bool makeFolders(const std::string& path) { return makeDirs(path, 0700); }

std::string programDir() {
  if (!handedOverDir().empty()) return handedOverDir();
  // The folder the program was started from, asked once: the start asks
  // for it several times (profile, database, forms, the windowed part).
  static const std::string ordner = [] {
    std::string buf(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return std::string(".");
    buf.resize(static_cast<std::size_t>(n));
    const auto slash = buf.rfind('/');
    return slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : buf.substr(0, slash));
  }();
  return ordner;
}

std::string configHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  return joinPath(home && *home ? home : "/tmp", ".config");
}

std::string programConfigDir(std::string_view program) {
  const std::string dir = joinPath(configHome(), safeName(program));
  makeDirs(dir, 0700);
  return dir;
}

namespace {

bool writable(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

}  // namespace

std::string findProgramFile(std::string_view program, std::string_view name, const std::string& programFolder) {
  const std::string inProgram = joinPath(programFolder, name);
  if (fileExists(inProgram)) return inProgram;
  return joinPath(programConfigDir(program), name);
}

std::string writableProgramFile(std::string_view program, std::string_view name, const std::string& programFolder) {
  const std::string inProgram = joinPath(programFolder, name);
  if (fileExists(inProgram) && writable(inProgram)) return inProgram;
  return joinPath(programConfigDir(program), name);
}

bool sharedInstallation(const std::string& profile, const std::string& programFolder) {
  if (profile.empty() || !fileExists(profile)) return false;
  const auto slash = profile.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : profile.substr(0, slash));
  struct stat a, b;
  return ::stat(folder.c_str(), &a) == 0 && ::stat(programFolder.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

std::string exchangeFolder(std::string_view program, const std::string& profile) {
  const auto slash = profile.rfind('/');
  if (slash != std::string::npos) {
    const std::string folder = slash == 0 ? "/" : profile.substr(0, slash);
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && writable(folder)) return folder;
  }
  return programConfigDir(program);
}

std::string findSuiteFile(std::string_view name, const std::string& programFolder) {
  const std::string eigene = joinPath(programConfigDir("zorvane"), name);
  if (fileExists(eigene)) return eigene;
  const std::string inProgram = joinPath(programFolder, name);
  if (fileExists(inProgram)) return inProgram;
  return eigene;
}

std::string writableSuiteFile(std::string_view name, const std::string& programFolder) {
  const std::string eigene = joinPath(programConfigDir("zorvane"), name);
  if (fileExists(eigene)) return eigene;
  const std::string inProgram = joinPath(programFolder, name);
  if (fileExists(inProgram) && writable(inProgram)) return inProgram;
  return eigene;
}

std::string suiteDataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return joinPath(xdg, "zorvane");
  const char* home = std::getenv("HOME");
  return joinPath(joinPath(home && *home ? home : "/tmp", ".local/share"), "zorvane");
}

std::string suiteStateDir() {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  std::string basis;
  if (xdg && *xdg == '/') {
    basis = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') return {};
    basis = joinPath(home, ".local/state");
  }
  const std::string dir = joinPath(basis, "zorvane");
  if (!makeDirs(dir, 0700)) return {};
  // Only the user may enter it: a folder of someone else's is refused.
  struct stat st;
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
  if ((st.st_mode & 077) != 0) ::chmod(dir.c_str(), 0700);
  return dir;
}

namespace {

bool plainName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// A real folder (not a link) of this user that no one else may enter.
bool isPrivateDir(const std::string& dir) {
  struct stat st;
  return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

// A folder only this user can write, made when missing. No other user may
// be able to replace a folder on the way: each belongs to the user or to
// root, and one that others may write must be sticky (as /tmp is), where
// only an entry's owner can rename it.
bool ownedFolder(const std::string& dir) {
  if (dir.empty() || dir[0] != '/') return false;
  if (!makeDirs(dir, 0700)) return false;
  if (!isPrivateDir(dir)) return false;
  std::string up = dir;
  for (;;) {
    const auto slash = up.rfind('/');
    if (slash == std::string::npos) break;
    up = slash == 0 ? "/" : up.substr(0, slash);
    struct stat st;
    if (::stat(up.c_str(), &st) != 0) return false;
    if (((st.st_mode & 022) != 0 && (st.st_mode & S_ISVTX) == 0) || (st.st_uid != 0 && st.st_uid != ::geteuid()))
      return false;
    if (up == "/") break;
  }
  return true;
}

std::string cacheHome() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return joinPath(home, ".cache");
  return {};
}

std::string hostName() {
  char buf[256] = {};
  if (::gethostname(buf, sizeof buf - 1) != 0 || buf[0] == '\0') return "localhost";
  std::string h(buf);
  for (char& c : h)
    if (c == '/') c = '_';
  return h;
}

// The /tmp folder that the link names, when it still is this user's
// private folder (a reboot empties /tmp; anyone may have put something
// else under the name since).
std::string linkedDir(const std::string& link, std::string_view name) {
  std::string buf(4096, '\0');
  const ssize_t n = ::readlink(link.c_str(), buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  buf.resize(static_cast<std::size_t>(n));
  const std::string prefix = "/tmp/" + std::string(name) + "-" + std::to_string(::geteuid()) + "-";
  if (buf.compare(0, prefix.size(), prefix) != 0 || buf.find('/', prefix.size()) != std::string::npos) return {};
  return isPrivateDir(buf) ? buf : std::string();
}

std::string fallbackSessionDir(std::string_view name) {
  const std::string cache = cacheHome();
  if (cache.empty()) return {};
  const std::string own = joinPath(cache, "zorvane");
  if (!ownedFolder(own)) return {};
  const std::string link = joinPath(own, std::string(name) + "@" + hostName());
  std::string dir = linkedDir(link, name);
  if (!dir.empty()) return dir;

  // Two programs starting at once must agree on one folder.
  const std::string lockPath = joinPath(own, ".lock");
  const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0) return {};
  ::flock(lock, LOCK_EX);
  dir = linkedDir(link, name);
  if (dir.empty()) {
    std::string tmpl = "/tmp/" + std::string(name) + "-" + std::to_string(::geteuid()) + "-XXXXXX";
    if (::mkdtemp(tmpl.data()) != nullptr && isPrivateDir(tmpl)) {
      const std::string next = link + ".neu";
      ::unlink(next.c_str());
      if (::symlink(tmpl.c_str(), next.c_str()) == 0 && ::rename(next.c_str(), link.c_str()) == 0) {
        dir = tmpl;
      } else {
        ::unlink(next.c_str());
        ::rmdir(tmpl.c_str());
      }
    }
  }
  ::flock(lock, LOCK_UN);
  ::close(lock);
  return dir;
}

}  // namespace

std::string privateSessionDir(std::string_view name) {
  if (!plainName(name)) return {};
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime == '/') {
    const std::string dir = joinPath(runtime, name);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return isPrivateDir(dir) ? dir : std::string();
  }
  return fallbackSessionDir(name);
}

std::string privateTempDir() { return privateSessionDir("zorvane"); }

TempFile makeTempFile(std::string_view prefix, std::string_view suffix) {
  TempFile out;
  const std::string dir = privateTempDir();
  if (dir.empty()) return out;
  for (const char c : std::string(prefix) + std::string(suffix)) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return out;
  }
  std::string path = joinPath(dir, std::string(prefix) + "XXXXXX" + std::string(suffix));
  const mode_t old = ::umask(077);
  const int fd = ::mkstemps(path.data(), static_cast<int>(suffix.size()));
  ::umask(old);
  if (fd < 0) return out;
  ::fchmod(fd, 0600);
  out.path = path;
  out.fd = fd;
  return out;
}

}  // namespace zv::sys
