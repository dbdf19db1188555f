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

// Replaces the file's content atomically. On failure returns false, leaves
// any existing file untouched and, when `error` is given, says why (German).
bool writeFileAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);

bool fileExists(const std::string& path);

// Joins two path parts with one "/".
std::string joinPath(std::string_view dir, std::string_view name);

}  // namespace zv::sys
