/*
 * Keeps a profile in memory as sections of lines, each line with its raw text and, for an entry,
 * its parsed key and value. Bytes come in as Windows-1252, are held as UTF-8 and go out as
 * Windows-1252 again. Queries use the parsed fields while toBytes writes the raw text, so a
 * changed line must change both. Index 0 of sections_ takes what stands before the first header,
 * and the searches by name therefore start at 1. The free functions load the file anew on each
 * call; the writing ones go through updateProfile, which locks, loads, changes and saves in that
 * order.
 */
#include "platform/profile/inifile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <set>

#include "platform/system/fehlertext.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"

namespace zv::profile {
namespace {

// The result is a view into the caller's text and must not outlive it. '\r' is taken off only at
// the end, where a line end can leave one.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// One pair of matching enclosing quotes is removed, as Windows does.
std::string unquote(std::string_view v) {
  // The size check keeps a lone quote from counting as both ends. Only the outermost pair goes:
  // ""a"" gives "a" with its quotes.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v);
}

// A line's length without the '\r' of its line end.
std::size_t lineLength(std::string_view raw) { return raw.size() - (!raw.empty() && raw.back() == '\r' ? 1 : 0); }

// Text after the first ']' is ignored, so "[ Global ] x" names the section "Global". "[]" is
// accepted with an empty name. The output is written only on success.
bool parseHeader(std::string_view line, std::string& name) {
  const std::string_view t = trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  const auto close = t.find(']');
  if (close == std::string_view::npos) return false;
  name = std::string(trim(t.substr(1, close - 1)));
  return true;
}

}  // namespace

// Parses key and value as addLine does, so a value set with enclosing quotes reads without them at
// once, just as it would after a save and a new load.
IniFile::Line IniFile::makeEntry(std::string_view key, std::string_view value) {
  Line l;
  l.text = std::string(key) + "=" + std::string(value);
  l.key = std::string(trim(key));
  l.val = unquote(trim(value));
  l.isEntry = true;
  return l;
}

// Needs at least one element in sections_, because a line that is no header goes to the last one;
// both loaders push the nameless section first.
void IniFile::addLine(std::string_view bytes) {
  if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
  const std::string text = text::cp1252ToUtf8(bytes);
  const std::string_view raw = text;
  std::string name;
  if (parseHeader(raw, name)) {
    sections_.push_back(Section{name, text, {}});
    return;
  }
  // Comments, blank lines and unparsable lines are kept as plain text, so that a save writes them
  // back.
  Line line;
  line.text = text;
  const std::string_view t = trim(raw);
  // The first '=' splits the line, so "a=b=c" has the key "a" and the value "b=c".
  const auto eq = raw.find('=');
  if (eq != std::string_view::npos && !t.empty() && t.front() != ';') {
    line.key = std::string(trim(raw.substr(0, eq)));
    line.val = unquote(trim(raw.substr(eq + 1)));
    // A line such as "=5" has no key: its text stays in the file, but no lookup finds it.
    line.isEntry = !line.key.empty();
  }
  sections_.back().lines.push_back(std::move(line));
}

IniFile IniFile::fromBytes(std::string_view bytes) {
  IniFile ini;
  // One "\r\n" anywhere is enough to keep the default line end; only text whose line ends are all
  // bare '\n' switches to "\n".
  if (bytes.find("\r\n") == std::string_view::npos && bytes.find('\n') != std::string_view::npos) ini.newline_ = "\n";
  ini.sections_.push_back(Section{});
  std::size_t pos = 0, number = 0;
  while (pos < bytes.size()) {
    auto end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view raw = bytes.substr(pos, end - pos);
    // For a last line without '\n' this goes one past the size, which ends the loop.
    pos = end + 1;
    ++number;
    if (lineLength(raw) > kMaxLineBytes)
      ini.longLines_.push_back(number);
    else
      ini.addLine(raw);
  }
  return ini;
}

namespace {

// Guards both the handler and the set of reported paths. As a function-local static it is ready at
// its first use, even during static initialisation.
std::mutex& reportedMutex() {
  static std::mutex m;
  return m;
}

std::function<void(const std::string&)>& longLineHandler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}

// Each file is reported once per process: the programs read their
// profiles anew for every key.
void reportLongLines(const std::string& path, const std::vector<std::size_t>& lines) {
  // The handler is copied under the lock and called after it is released: a handler that loads a
  // profile or sets another handler would otherwise block on the same mutex.
  std::function<void(const std::string&)> handler;
  {
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> lock(reportedMutex());
    // Paths are compared as text, so one file reached by two spellings is reported once for each.
    if (!reported.insert(path).second) return;
    handler = longLineHandler();
  }
  const std::string text = longLineMessage(path, lines);
  if (handler)
    handler(text);
  else
    std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace

// An empty function brings back the output on stderr.
void setLongLineHandler(std::function<void(const std::string&)> handler) {
  std::lock_guard<std::mutex> lock(reportedMutex());
  longLineHandler() = std::move(handler);
}

std::string longLineMessage(const std::string& path, const std::vector<std::size_t>& lines) {
  std::string list;
  // The separator precedes each number but the first: {3, 7} becomes "3, 7".
  for (std::size_t i = 0; i < lines.size(); ++i) list += (i ? ", " : "") + std::to_string(lines[i]);
  const std::string limit = std::to_string(IniFile::kMaxLineBytes);
  if (lines.size() == 1)
    return "In der Einstellungsdatei \"" + path + "\" ist Zeile " + list + " länger als " + limit +
           " Zeichen. Sie wird nicht gelesen und fehlt, wenn die Datei wieder gespeichert wird.";
  return "In der Einstellungsdatei \"" + path + "\" sind die Zeilen " + list + " länger als " + limit +
         " Zeichen. Sie werden nicht gelesen und fehlen, wenn die Datei wieder gespeichert wird.";
}

IniFile IniFile::load(const std::string& path) {
  IniFile ini;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file, or a path through something that is no folder, counts as an empty profile
    // that may be saved; other errors are remembered and make save refuse.
    if (errno != ENOENT && errno != ENOTDIR) ini.readError_ = errno;
    return ini;
  }
  ini.sections_.push_back(Section{});
  // Piece by piece: a line is held only up to the longest one read (and its
  // '\r'), so a line of many megabytes costs one piece of memory, not its
  // size.
  std::string line;
  bool tooLong = false, crlf = false, lf = false, previousCR = false;
  std::size_t number = 0;
  auto endLine = [&] {
    // Skipped lines count too, so the reported numbers match what an editor shows.
    ++number;
    // The check while reading leaves room for a '\r'. A line one byte over the limit without a
    // '\r' passes there and is caught here.
    if (tooLong || lineLength(line) > kMaxLineBytes)
      ini.longLines_.push_back(number);
    else
      ini.addLine(line);
    line.clear();
    tooLong = false;
  };
  char piece[65536];
  for (;;) {
    const ssize_t n = ::read(fd, piece, sizeof piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Unreadable (a folder, a disk error): as a missing file, never half
      // a file that a save would then write back.
      const int fehler = errno;
      ::close(fd);
      // A fresh object drops the lines read so far, and its error code keeps save from writing
      // over the file.
      IniFile leer;
      leer.readError_ = fehler;
      return leer;
    }
    if (n == 0) break;
    std::string_view rest(piece, static_cast<std::size_t>(n));
    while (!rest.empty()) {
      const auto nl = rest.find('\n');
      // Without a '\n' the position is npos, and substr then takes the whole rest of the piece.
      const std::string_view part = rest.substr(0, nl);
      if (!tooLong && line.size() + part.size() > kMaxLineBytes + 1) {
        tooLong = true;
        line.clear();
        line.shrink_to_fit();
      }
      if (!tooLong) line.append(part);
      // An empty part leaves the flag alone: when one piece ends in '\r' and the next starts with
      // '\n', the pair is still seen as "\r\n".
      if (!part.empty()) previousCR = part.back() == '\r';
      if (nl == std::string_view::npos) break;
      lf = true;
      crlf = crlf || previousCR;
      previousCR = false;
      endLine();
      rest.remove_prefix(nl + 1);
    }
  }
  ::close(fd);
  // The last line may lack its '\n'. An overlong one has an empty buffer, hence the test of
  // tooLong.
  if (!line.empty() || tooLong) endLine();
  if (lf && !crlf) ini.newline_ = "\n";
  if (!ini.longLines_.empty()) reportLongLines(path, ini.longLines_);
  return ini;
}

std::string IniFile::toBytes() const {
  std::string out;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    const Section& s = sections_[i];
    // The nameless section at index 0 has no header to write.
    if (i > 0) out += s.header + newline_;
    for (const Line& l : s.lines) out += l.text + newline_;
  }
  return text::utf8ToCp1252(out);
}

bool IniFile::save(const std::string& path, std::string* error) const {
  if (readError_ != 0) {
    if (error)
      *error = "Die Einstellungsdatei \"" + path + "\" kann nicht gelesen werden (" + sys::fehlertext(readError_) +
               "). Sie wird nicht überschrieben, damit ihre Einstellungen erhalten bleiben.";
    return false;
  }
  return sys::writeFileAtomic(path, toBytes(), error);
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
  // With two sections of the same name the first one answers.
  for (std::size_t i = 1; i < sections_.size(); ++i) {
    if (text::equalsNoCase(sections_[i].name, name)) return &sections_[i];
  }
  return nullptr;
}

// Casting const away is allowed here because this overload is called on a non-const object.
IniFile::Section* IniFile::findSection(std::string_view name) {
  return const_cast<Section*>(static_cast<const IniFile*>(this)->findSection(name));
}

// The reference holds only until sections_ changes size. After loading a missing file sections_ is
// empty, and the nameless section is made here first.
IniFile::Section& IniFile::sectionForWrite(std::string_view name) {
  if (Section* s = findSection(name)) return *s;
  if (sections_.empty()) sections_.push_back(Section{});
  // A new section is set off from what precedes it by one blank line.
  Section& last = sections_.back();
  const bool fileEmpty = sections_.size() == 1 && last.lines.empty();
  if (!fileEmpty && (last.lines.empty() || !trim(last.lines.back().text).empty())) {
    last.lines.push_back(Line{});
  }
  sections_.push_back(Section{std::string(name), "[" + std::string(name) + "]", {}});
  return sections_.back();
}

// An empty optional means that section or key is missing; a key with nothing after '=' gives an
// empty string. getString and getInt use their default only in the first case.
std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
  const Section* s = findSection(section);
  if (!s) return std::nullopt;
  for (const Line& l : s->lines) {
    if (l.isEntry && text::equalsNoCase(l.key, key)) return l.val;
  }
  return std::nullopt;
}

std::string IniFile::getString(std::string_view section, std::string_view key, std::string_view def) const {
  auto v = value(section, key);
  return v ? *v : std::string(def);
}

int IniFile::getInt(std::string_view section, std::string_view key, int def) const {
  const auto v = value(section, key);
  if (!v) return def;
  std::size_t i = 0;
  while (i < v->size() && ((*v)[i] == ' ' || (*v)[i] == '\t')) ++i;
  bool neg = false;
  if (i < v->size() && ((*v)[i] == '-' || (*v)[i] == '+')) neg = (*v)[i++] == '-';
  // Saturated to the 32-bit range, so that a long run of digits cannot
  // turn a large number into a negative one.
  long long n = 0;
  while (i < v->size() && std::isdigit(static_cast<unsigned char>((*v)[i]))) {
    n = n * 10 + ((*v)[i++] - '0');
    // The cap is one above INT_MAX, so that INT_MIN can still be reached: "99999999999" stops at
    // 2147483648 and is clamped to 2147483647, while with a minus it becomes -2147483648.
    if (n > 0x80000000LL) n = 0x80000000LL;
  }
  if (neg) n = -n;
  return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

void IniFile::setString(std::string_view section, std::string_view key, std::string_view value) {
  Section& s = sectionForWrite(section);
  for (Line& l : s.lines) {
    if (l.isEntry && text::equalsNoCase(l.key, key)) {
      l = makeEntry(l.key, value);  // keeps the key's spelling in the file
      return;
    }
  }
  // After the last non-blank line of the section, before the blank lines
  // that separate it from the next one.
  auto it = s.lines.end();
  while (it != s.lines.begin() && trim(std::prev(it)->text).empty()) --it;
  s.lines.insert(it, makeEntry(key, value));
}

void IniFile::removeKey(std::string_view section, std::string_view key) {
  Section* s = findSection(section);
  if (!s) return;
  // Duplicates go as well; otherwise a second entry of that name, hidden until now, would become
  // the value.
  std::erase_if(s->lines, [&](const Line& l) { return l.isEntry && text::equalsNoCase(l.key, key); });
}

// Comments and blank lines inside the section go with it.
void IniFile::removeSection(std::string_view section) {
  for (std::size_t i = 1; i < sections_.size(); ++i) {
    if (text::equalsNoCase(sections_[i].name, section)) {
      sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

bool IniFile::hasSection(std::string_view section) const { return findSection(section) != nullptr; }

std::vector<std::string> IniFile::sectionNames() const {
  std::vector<std::string> out;
  for (std::size_t i = 1; i < sections_.size(); ++i) out.push_back(sections_[i].name);
  return out;
}

std::vector<std::string> IniFile::keyNames(std::string_view section) const {
  std::vector<std::string> out;
  for (const auto& e : this->section(section)) out.push_back(e.first);
  return out;
}

std::vector<Entry> IniFile::section(std::string_view section) const {
  std::vector<Entry> out;
  if (const Section* s = findSection(section)) {
    for (const Line& l : s->lines) {
      if (l.isEntry) out.emplace_back(l.key, l.val);
    }
  }
  return out;
}

void IniFile::setSection(std::string_view section, const std::vector<Entry>& entries) {
  Section& s = sectionForWrite(section);
  // Comments and blank lines at the end stay; the entries are replaced.
  std::vector<Line> kept;
  std::size_t trailing = s.lines.size();
  while (trailing > 0 && trim(s.lines[trailing - 1].text).empty()) --trailing;
  for (std::size_t i = 0; i < trailing; ++i) {
    // Comments between the old entries are gathered above the new ones.
    if (!s.lines[i].isEntry) kept.push_back(s.lines[i]);
  }
  for (const auto& [k, v] : entries) kept.push_back(makeEntry(k, v));
  for (std::size_t i = trailing; i < s.lines.size(); ++i) kept.push_back(s.lines[i]);
  s.lines = std::move(kept);
}

std::string readProfileString(const std::string& file, std::string_view section, std::string_view key,
                              std::string_view def) {
  return IniFile::load(file).getString(section, key, def);
}

int readProfileInt(const std::string& file, std::string_view section, std::string_view key, int def) {
  return IniFile::load(file).getInt(section, key, def);
}

// The callback returns false when nothing needs saving, which counts as success. It must not
// update a file in the same folder itself: that call would open the folder again and wait for the
// lock held here.
bool updateProfile(const std::string& file, const std::function<bool(IniFile&)>& change, std::string* error) {
  // The lock is on the file's folder, which stays the same file while every
  // save puts a new profile in place: a lock on the profile itself would be
  // on a file that a save has just replaced, and a writer waiting for it
  // could be passed again and again. Without a folder to lock the save
  // says why it cannot be made.
  const auto slash = file.rfind('/');
  // "win.ini" locks ".", "/win.ini" locks "/". Writers of different files in one folder wait for
  // each other too.
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : file.substr(0, slash));
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0)
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
  // Loaded only under the lock, so that changes saved by the previous holder are included.
  IniFile ini = IniFile::load(file);
  const bool ok = !change(ini) || ini.save(file, error);
  // Closing the descriptor releases the lock, so it comes after the save.
  if (fd >= 0) ::close(fd);
  return ok;
}

bool writeProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value) {
  return updateProfile(file, [&](IniFile& ini) {
    ini.setString(section, key, value);
    return true;
  });
}

bool deleteProfileKey(const std::string& file, std::string_view section, std::string_view key) {
  // Nothing to delete from a file that does not exist; it is not created.
  if (!sys::fileExists(file)) return true;
  return updateProfile(file, [&](IniFile& ini) {
    ini.removeKey(section, key);
    return true;
  });
}

bool deleteProfileSection(const std::string& file, std::string_view section) {
  if (!sys::fileExists(file)) return true;
  // The callback returns true even if no such section was found, so the file is written back in
  // either case.
  return updateProfile(file, [&](IniFile& ini) {
    ini.removeSection(section);
    return true;
  });
}

}  // namespace zv::profile
