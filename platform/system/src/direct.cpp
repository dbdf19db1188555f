#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

#include "platform/system/files.h"
#include "platform/system/fehlertext.h"

namespace zv::sys {

bool writeFileDirect(const std::string& path, std::string_view data, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + " \"" + path + "\": " + zv::sys::fehlertext(errno);
    return false;
  };
  // The old content is overwritten in place and then cut to the new length:
  // cheaper than emptying the file first when it is rewritten at about the
  // same size.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return fail("Datei kann nicht geschrieben werden:");
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int saved = errno;
      ::close(fd);
      errno = saved;
      return fail("Fehler beim Schreiben von");
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::ftruncate(fd, static_cast<off_t>(data.size())) != 0) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return fail("Fehler beim Schreiben von");
  }
  if (::close(fd) != 0) return fail("Fehler beim Schreiben von");
  return true;
}

}  // namespace zv::sys
