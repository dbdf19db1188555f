// INI files with the semantics of the Windows private-profile functions:
// section and key names compared without case, values trimmed of blanks and
// of one pair of enclosing quotes, defaults for what is missing. Comments,
// blank lines and lines that are not "key=value" are kept as they are when
// the file is written back. On disk the text is Windows-1252 and the line
// ends stay as the file had them (CRLF for new files).
#pragma once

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

  // Parses bytes in Windows-1252.
  static IniFile fromBytes(std::string_view bytes);
  // Reads a file; a missing or unreadable file gives an empty profile.
  static IniFile load(const std::string& path);

  std::string toBytes() const;
  // Atomic save; false when the file could not be written.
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

  Section* findSection(std::string_view name);
  const Section* findSection(std::string_view name) const;
  Section& sectionForWrite(std::string_view name);
  static Line makeEntry(std::string_view key, std::string_view value);

  std::vector<Section> sections_;  // sections_[0] holds the lines before any header
  std::string newline_ = "\r\n";
};

// Changes an INI file that other programs may write at the same time: under
// a lock (on the file's folder), the file is read anew, `change` edits it as it is now
// and, when it says so (true), it is saved atomically before the lock goes.
// So two programs writing one file keep each other's keys. False when the
// file could not be written (`error` says why, in German).
bool updateProfile(const std::string& file, const std::function<bool(IniFile&)>& change,
                   std::string* error = nullptr);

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
