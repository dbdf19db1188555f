// Whole-file reads and atomic saves. A save writes a temporary file in the
// target's folder, flushes it and renames it over the target, so a failed
// save leaves the old file as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zv::sys {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path);

// How far a save waits for the disk. Durable: the new content and the
// folder entry that names it are on the disk when the call returns, so a
// power cut leaves the old or the new file. ContentFirst: the new content
// is on the disk before the rename, which is not waited for: a power cut
// still leaves the old or the new file whole, but may leave the old one
// although the call returned (for a file whose old content is still good,
// such as an input file the results are added to). Fast: the same atomic
// rename without waiting for the disk, for files that only shorten a
// recovery or that a waiting caller reads at once (a crash of the program
// still leaves the old or the new file).
enum class Durability { Durable, ContentFirst, Fast };

// Replaces the file's content atomically: the bytes go to a temporary file
// ".zvsave-<pid>-XXXXXX" in the same folder, which is then renamed over the
// target. Temporaries that an interrupted save of an ended process left in
// that folder are removed first. On failure returns false, leaves any
// existing file untouched and, when `error` is given, says why (German).
bool writeFileAtomic(const std::string& path, std::string_view data, std::string* error = nullptr,
                     Durability durability = Durability::Durable);

// Removes the temporaries of interrupted saves in `dir` whose process has
// ended; returns how many were removed. writeFileAtomic calls it.
int removeStaleSaveTemporaries(const std::string& dir);

// Writes the file's content straight into it (created with mode 0600, cut
// to the new length, never through a symbolic link), without a temporary file and
// without flushing it to the disk: for files that only protect against a
// crash of the program, such as the recovery file before a calculation.
bool writeFileDirect(const std::string& path, std::string_view data, std::string* error = nullptr);

bool fileExists(const std::string& path);

// Joins two path parts with one "/".
std::string joinPath(std::string_view dir, std::string_view name);

}  // namespace zv::sys
