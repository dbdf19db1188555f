#include "platform/system/folderstate.h"

#include <sys/stat.h>

namespace zv::sys {
namespace {

// Far more than a tick of the clock the file systems take their times from.
constexpr long long kTickMarginNs = 100'000'000;

long long nanos(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

std::optional<FolderState> of(const struct stat& st) {
  if (!S_ISDIR(st.st_mode)) return std::nullopt;
  return FolderState{st.st_dev, st.st_ino, nanos(st.st_mtim), nanos(st.st_ctim)};
}

}  // namespace

std::optional<FolderState> folderState(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return of(st);
}

std::optional<FolderState> folderState(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return of(st);
}

timespec lookBegins() {
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return t;
}

bool settledBefore(const FolderState& state, const timespec& begun) {
  const long long limit = nanos(begun) - kTickMarginNs;
  return state.modifiedNs < limit && state.changedNs < limit;
}

}  // namespace zv::sys
