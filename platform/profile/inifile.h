// INI files with the semantics of the Windows private-profile functions:
// section and key names compared without case, values trimmed of blanks and
// of one pair of enclosing quotes, defaults for what is missing. Comments,
// blank lines and lines that are not "key=value" are kept as they are when
// the file is written back. On disk the text is Windows-1252 and the line
// ends stay as the file had them (CRLF for new files).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zv::profile {

using Entry = std::pair<std::string, std::string>;  // key, value

class IniFile {
 public:
  IniFile() = default;

  // The longest line read, in bytes of the file. No setting of the suite
  // comes near it; a longer line (a damaged or foreign file) is not read,
  // so that it cannot cost its size many times over at every read, and it
  // is gone when the file is saved again. load() says so once per file.
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;

  // Parses bytes in Windows-1252.
  static IniFile fromBytes(std::string_view bytes);
  // Reads a file; a missing or unreadable file gives an empty profile. The
  // file is read piece by piece: a line past kMaxLineBytes is passed over
  // without being held, and reported (setLongLineHandler).
  static IniFile load(const std::string& path);

  // The system's error number when the file exists but could not be read
  // (0 when it was read or is missing). Such a profile is not saved: it
  // would replace every setting the file holds with the few just set.
  int readError() const { return readError_; }

  // The numbers (from 1) of the lines that were too long to be read.
  const std::vector<std::size_t>& longLines() const { return longLines_; }

  std::string toBytes() const;
  // Atomic save; false when the file could not be written, or when this
  // profile stands for a file that could not be read (readError()).
  bool save(const std::string& path, std::string* error = nullptr) const;

  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  std::string getString(std::string_view section, std::string_view key, std::string_view def = {}) const;
  // GetPrivateProfileInt: leading blanks, an optional sign and decimal
  // digits; a missing key gives the default, a key without digits 0.
  int getInt(std::string_view section, std::string_view key, int def) const;

  // Creates the section and key as needed.
  void setString(std::string_view section, std::string_view key, std::string_view value);
  void removeKey(std::string_view section, std::string_view key);
  void removeSection(std::string_view section);

  bool hasSection(std::string_view section) const;
  std::vector<std::string> sectionNames() const;
  std::vector<std::string> keyNames(std::string_view section) const;
  // The "key=value" entries of a section in file order.
  std::vector<Entry> section(std::string_view section) const;
  // Replaces the whole content of a section (creating it when missing).
  void setSection(std::string_view section, const std::vector<Entry>& entries);

 private:
  struct Line {
    std::string text;  // UTF-8, as in the file, without the line end
    std::string key;   // trimmed key for "key=value" lines, else empty
    std::string val;   // trimmed and unquoted value
    bool isEntry = false;
  };
  struct Section {
    std::string name;         // empty for the lines before the first header
    std::string header;       // the header line as in the file
    std::vector<Line> lines;  // lines after the header
  };

  // One line of the file in Windows-1252, without its line end.
  void addLine(std::string_view raw);

  Section* findSection(std::string_view name);
  const Section* findSection(std::string_view name) const;
  Section& sectionForWrite(std::string_view name);
  static Line makeEntry(std::string_view key, std::string_view value);

  std::vector<Section> sections_;  // sections_[0] holds the lines before any header
  std::string newline_ = "\r\n";
  std::vector<std::size_t> longLines_;
  int readError_ = 0;
};

// Changes an INI file that other programs may write at the same time: under
// a lock (on the file's folder), the file is read anew, `change` edits it as it is now
// and, when it says so (true), it is saved atomically before the lock goes.
// So two programs writing one file keep each other's keys. False when the
// file could not be written (`error` says why, in German).
bool updateProfile(const std::string& file, const std::function<bool(IniFile&)>& change,
                   std::string* error = nullptr);

// Who hears of a file with lines too long to be read: a German message
// naming the file and the lines, once per file and process. The programs
// with windows show it; without a handler it goes to standard error.
void setLongLineHandler(std::function<void(const std::string&)> handler);
// The message for `path` and its long lines.
std::string longLineMessage(const std::string& path, const std::vector<std::size_t>& lines);

// Windows-style calls that read and write the file on every call, as the
// programs use their profiles: each write is saved at once, through
// updateProfile.
std::string readProfileString(const std::string& file, std::string_view section, std::string_view key,
                              std::string_view def = {});
int readProfileInt(const std::string& file, std::string_view section, std::string_view key, int def);
bool writeProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value);
bool deleteProfileKey(const std::string& file, std::string_view section, std::string_view key);
bool deleteProfileSection(const std::string& file, std::string_view section);

}  // namespace zv::profile
