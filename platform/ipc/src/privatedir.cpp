#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/ipc/ipc.h"
#include "platform/system/paths.h"
#include "platform/system/fehlertext.h"

namespace zv::ipc {

Options::Options() : peerUid(::geteuid()) {}

std::string defaultSocketDir() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return std::string(runtime) + "/zorvane-ipc";
  // Never a name in /tmp that someone else could take first: a folder of
  // unpredictable name, found again through a link in the user's cache.
  return zv::sys::privateSessionDir("zorvane-ipc");
}

void preparePrivateDir(const std::string& dir, const Options& options) {
  if (dir.empty() || dir[0] != '/') {
    throw IpcError(IpcErrc::BadDirectory, "Socket-Verzeichnis ist kein absoluter Pfad: " + dir);
  }
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    throw IpcError(IpcErrc::BadDirectory,
                   "Socket-Verzeichnis kann nicht angelegt werden: " + dir + ": " + zv::sys::fehlertext(errno));
  }
  // lstat, so that a link planted under the name is refused, not followed.
  struct stat st;
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    throw IpcError(IpcErrc::BadDirectory, "Socket-Verzeichnis ist kein Verzeichnis: " + dir);
  }
  if (st.st_uid != options.peerUid) {
    throw IpcError(IpcErrc::BadDirectory, "Socket-Verzeichnis gehört einem anderen Benutzer: " + dir);
  }
  if ((st.st_mode & 077) != 0) {
    throw IpcError(IpcErrc::BadDirectory, "Socket-Verzeichnis ist für andere zugänglich: " + dir);
  }
}

}  // namespace zv::ipc
