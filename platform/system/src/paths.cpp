#include "platform/system/paths.h"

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

std::string programDir() {
  std::string buf(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return ".";
  buf.resize(static_cast<std::size_t>(n));
  const auto slash = buf.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : buf.substr(0, slash));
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

std::string findProgramFile(std::string_view program, std::string_view name) {
  const std::string inProgram = joinPath(programDir(), name);
  if (fileExists(inProgram)) return inProgram;
  return joinPath(programConfigDir(program), name);
}

std::string writableProgramFile(std::string_view program, std::string_view name) {
  const std::string inProgram = joinPath(programDir(), name);
  if (fileExists(inProgram) ? ::access(inProgram.c_str(), W_OK) == 0
                            : ::access(programDir().c_str(), W_OK) == 0) {
    return inProgram;
  }
  return joinPath(programConfigDir(program), name);
}

std::string privateTempDir() {
  std::string dir;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime == '/') {
    dir = joinPath(runtime, "zorvane");
  } else {
    dir = "/tmp/zorvane-" + std::to_string(::getuid());
  }
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st;
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      (st.st_mode & 077) != 0) {
    return {};
  }
  return dir;
}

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
