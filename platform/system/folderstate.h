// A folder as it stands: its identity and its times of change. A file that
// comes into a folder or leaves it (created, renamed, removed) changes the
// folder's times, so a folder that still stands as it did holds the same
// names. Those who list a folder and act on what they found can remember
// it so and spare the next listing while it stands unchanged.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>

namespace zv::sys {

struct FolderState {
  dev_t dev = 0;
  ino_t ino = 0;
  long long modifiedNs = 0, changedNs = 0;
  bool operator==(const FolderState&) const = default;
};

// The folder's state now; none when it cannot be looked at or is no folder.
std::optional<FolderState> folderState(const std::string& path);
// The same for a folder already open (a descriptor of it).
std::optional<FolderState> folderState(int fd);

// The time a look at a folder begins, to be taken before its state.
timespec lookBegins();

// Whether a state taken at the beginning of a look may stand for what the
// look found. A folder's times come from a clock that advances in ticks:
// a change made in the tick of the folder's last change, after the look,
// would leave the same times behind. A folder that last changed well
// before the look began cannot meet that.
bool settledBefore(const FolderState& state, const timespec& begun);

}  // namespace zv::sys
