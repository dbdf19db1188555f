#include "platform/system/files.h"
#include "platform/system/fehlertext.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace zv::sys {

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

bool fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::string joinPath(std::string_view dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  std::string out(dir);
  if (out.back() != '/') out.push_back('/');
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  out.append(name);
  return out;
}

namespace {

constexpr char kSavePrefix[] = ".zvsave-";

// A temporary whose process still runs but that nobody holds locked is old
// enough to be garbage after this long (the process id was taken again).
constexpr std::time_t kStaleAfterSeconds = 600;

// The process id in ".zvsave-<pid>-XXXXXX", or 0 when the name is not one
// of ours.
pid_t savePid(const char* name) {
  const std::size_t n = sizeof kSavePrefix - 1;
  if (std::strncmp(name, kSavePrefix, n) != 0) return 0;
  const char* p = name + n;
  char* end = nullptr;
  errno = 0;
  const long pid = std::strtol(p, &end, 10);
  if (errno != 0 || end == p || *end != '-' || pid <= 0 || pid > 0x3FFFFFFF) return 0;
  if (std::strlen(end + 1) != 6) return 0;
  return static_cast<pid_t>(pid);
}

bool syncFolder(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder the user may write but not read cannot be synced; the rename
  // stands all the same.
  if (fd < 0) return errno == EACCES;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

int removeStaleSaveTemporaries(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return 0;
  const int dfd = ::dirfd(d);
  int removed = 0;
  while (const dirent* e = ::readdir(d)) {
    const pid_t pid = savePid(e->d_name);
    if (pid == 0) continue;
    // A save in progress holds its temporary locked; the lock ends with
    // the process however it ends.
    const int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st;
    bool stale = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      const bool ended = pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
      stale = ended || std::time(nullptr) - st.st_mtime > kStaleAfterSeconds;
    }
    if (stale && ::unlinkat(dfd, e->d_name, 0) == 0) ++removed;
    ::close(fd);
  }
  ::closedir(d);
  return removed;
}

bool writeFileAtomic(const std::string& path, std::string_view data, std::string* error, Durability durability) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + " \"" + path + "\": " + zv::sys::fehlertext(errno);
    return false;
  };
  const auto slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  removeStaleSaveTemporaries(dir);
  std::string tmpl = joinPath(dir, std::string(kSavePrefix) + std::to_string(::getpid()) + "-XXXXXX");
  const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) return fail("Datei kann nicht geschrieben werden:");
  // Held until the file is renamed or removed: the clean-up of a later
  // save leaves a locked temporary alone.
  ::flock(fd, LOCK_EX);

  // Keep the mode of the file being replaced; a new file gets 0644 less umask.
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    ::fchmod(fd, st.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }

  const auto abandon = [&](const char* what) {
    const int saved = errno;
    ::unlink(tmpl.c_str());
    ::close(fd);
    errno = saved;
    return fail(what);
  };
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("Fehler beim Schreiben von");
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (durability != Durability::Fast && ::fsync(fd) != 0) return abandon("Fehler beim Schreiben von");
  if (::close(fd) != 0) {
    const int saved = errno;
    ::unlink(tmpl.c_str());
    errno = saved;
    return fail("Fehler beim Schreiben von");
  }
  if (::rename(tmpl.c_str(), path.c_str()) != 0) {
    const int saved = errno;
    ::unlink(tmpl.c_str());
    errno = saved;
    return fail("Datei kann nicht ersetzt werden:");
  }
  // The rename itself is only durable once the folder is on the disk.
  if (durability == Durability::Durable && !syncFolder(dir)) return fail("Fehler beim Schreiben von");
  return true;
}

}  // namespace zv::sys
