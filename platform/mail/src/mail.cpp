#include "platform/mail/mail.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "platform/text/cformat.h"

namespace zv::mail {
namespace {

constexpr char kFolderPrefix[] = "mail-";

bool isAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

bool hasControl(std::string_view s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

std::string base64(std::string_view data, size_t lineLength) {
  static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t col = 0;
  auto put = [&](char c) {
    out += c;
    if (lineLength && ++col == lineLength) {
      out += "\r\n";
      col = 0;
    }
  };
  size_t i = 0;
  for (; i + 2 < data.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(data[i]) << 16 | static_cast<unsigned char>(data[i + 1]) << 8 |
                       static_cast<unsigned char>(data[i + 2]);
    put(table[v >> 18 & 63]);
    put(table[v >> 12 & 63]);
    put(table[v >> 6 & 63]);
    put(table[v & 63]);
  }
  if (i < data.size()) {
    unsigned v = static_cast<unsigned char>(data[i]) << 16;
    if (i + 1 < data.size()) v |= static_cast<unsigned char>(data[i + 1]) << 8;
    put(table[v >> 18 & 63]);
    put(table[v >> 12 & 63]);
    put(i + 1 < data.size() ? table[v >> 6 & 63] : '=');
    put('=');
  }
  if (lineLength && col) out += "\r\n";
  return out;
}

// A header text: as it is when plain printable ASCII, else as encoded
// words (RFC 2047), each at most 75 characters and never splitting a
// UTF-8 character.
std::string encodeWords(std::string_view text) {
  if (isAscii(text) && !hasControl(text) && text.find("=?") == std::string_view::npos) return std::string(text);
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t n = 0;
    // 30 bytes give 40 base64 characters, 52 with the markers, so that a
    // header name or an address still fits on the line.
    while (i + n < text.size() && n < 30) {
      size_t len = 1;
      const unsigned char c = static_cast<unsigned char>(text[i + n]);
      if (c >= 0xF0) len = 4;
      else if (c >= 0xE0) len = 3;
      else if (c >= 0xC0) len = 2;
      if (n + len > 30) break;
      n += len;
    }
    if (n == 0) n = std::min<size_t>(text.size() - i, 1);
    std::string chunk(text.substr(i, n));
    for (char& c : chunk)
      if (c == '\r' || c == '\n') c = ' ';
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + base64(chunk, 0) + "?=";
    i += n;
  }
  return out;
}

std::string mailbox(const std::string& name, const std::string& address) {
  if (name.empty()) return address;
  if (isAscii(name) && !hasControl(name)) {
    std::string quoted = "\"";
    for (char c : name) {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    return quoted + "\" <" + address + ">";
  }
  return encodeWords(name) + " <" + address + ">";
}

std::string mimeTypeOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (ext == "pdf") return "application/pdf";
  if (ext == "rtf") return "application/rtf";
  if (ext == "html" || ext == "htm") return "text/html";
  if (ext == "txt") return "text/plain";
  if (ext == "png") return "image/png";
  if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
  return "application/octet-stream";
}

// filename*= of RFC 2231 for names that are not plain ASCII.
std::string filenameParams(const std::string& name) {
  std::string plain;
  for (char c : name) plain += (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
  if (isAscii(name)) return "filename=\"" + plain + "\"";
  std::string pct;
  for (unsigned char c : name) {
    if (std::isalnum(c) || c == '.' || c == '-' || c == '_') pct += static_cast<char>(c);
    else pct += zv::text::format("%%%02X", c);
  }
  return "filename*=UTF-8''" + pct;
}

std::string boundary() {
  std::random_device rd;
  std::string b = "=_zv_";
  for (int i = 0; i < 3; ++i) b += zv::text::format("%08x", rd());
  return b;  // "=_" cannot occur in base64 text, so no part can contain it
}

std::string rfcDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const long off = local.tm_gmtoff / 60;
  return zv::text::format("%s, %d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[local.tm_wday], local.tm_mday,
                          months[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec,
                          off < 0 ? '-' : '+', std::labs(off) / 60, std::labs(off) % 60);
}

std::string baseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string emlName(const std::string& subject) {
  std::string name;
  for (char c : subject) {
    const unsigned char u = static_cast<unsigned char>(c);
    name += (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
             c == '>' || c == '|')
                ? '_'
                : c;
  }
  while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(0, 1);
  if (name.size() > 80) name.resize(80);
  if (name.empty()) name = "Nachricht";
  return name + ".eml";
}

void removeTree(const std::string& dir) {
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n == "." || n == "..") continue;
      ::unlink(zv::sys::joinPath(dir, n).c_str());
    }
    ::closedir(d);
  }
  ::rmdir(dir.c_str());
}

}  // namespace

bool isValidAddress(std::string_view a) {
  if (a.empty() || a.size() > 254 || a.front() == '-' || hasControl(a)) return false;
  const size_t at = a.find('@');
  if (at == std::string_view::npos || a.find('@', at + 1) != std::string_view::npos || at == 0 || at + 1 >= a.size()) return false;
  for (char c : a)
    if (c == ' ' || c == '<' || c == '>' || c == ',' || c == ';' || c == '"' || c == '(' || c == ')' || c == '\\')
      return false;
  const std::string_view domain = a.substr(at + 1);
  return domain.front() != '.' && domain.back() != '.';
}

std::optional<std::string> composeEml(const Message& m, std::string* error) {
  for (const Recipient& r : m.recipients)
    if (!isValidAddress(r.address)) {
      if (error) *error = "Die E-Mail-Adresse \"" + r.address + "\" ist ungültig.";
      return std::nullopt;
    }
  if (!m.from.empty() && !isValidAddress(m.from)) {
    if (error) *error = "Die E-Mail-Adresse \"" + m.from + "\" ist ungültig.";
    return std::nullopt;
  }
  std::string out;
  out += "MIME-Version: 1.0\r\n";
  out += "Date: " + rfcDate() + "\r\n";
  if (!m.from.empty()) out += "From: " + m.from + "\r\n";
  for (Recipient::Kind kind : {Recipient::Kind::To, Recipient::Kind::Cc, Recipient::Kind::Bcc}) {
    std::string list;
    for (const Recipient& r : m.recipients)
      if (r.kind == kind) list += (list.empty() ? "" : ",\r\n ") + mailbox(r.name, r.address);
    if (list.empty()) continue;
    out += std::string(kind == Recipient::Kind::To ? "To: " : kind == Recipient::Kind::Cc ? "Cc: " : "Bcc: ") +
           list + "\r\n";
  }
  out += "Subject: " + encodeWords(m.subject) + "\r\n";
  if (m.receiptRequested && !m.from.empty()) out += "Disposition-Notification-To: " + m.from + "\r\n";
  out += "X-Unsent: 1\r\n";
  const std::string b = boundary();
  out += "Content-Type: multipart/mixed; boundary=\"" + b + "\"\r\n\r\n";
  out += "This is a multi-part message in MIME format.\r\n";
  out += "--" + b + "\r\n";
  out += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
  out += base64(m.text, 76);
  for (const Attachment& a : m.attachments) {
    const auto data = zv::sys::readFile(a.path);
    if (!data) {
      if (error) *error = "Der Anhang \"" + a.path + "\" kann nicht gelesen werden.";
      return std::nullopt;
    }
    const std::string name = a.fileName.empty() ? baseName(a.path) : a.fileName;
    out += "--" + b + "\r\n";
    out += "Content-Type: " + mimeTypeOf(name) + "\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; " + filenameParams(name) + "\r\n\r\n";
    out += base64(*data, 76);
  }
  out += "--" + b + "--\r\n";
  return out;
}

SendResult send(const Message& m, const SendOptions& options) {
  SendResult result;
  for (const Recipient& r : m.recipients)
    if (!isValidAddress(r.address)) {
      result.error = "Die E-Mail-Adresse \"" + r.address + "\" ist ungültig.";
      return result;
    }
  if (!options.mailProgram.empty()) {
    std::vector<std::string> args = {"--utf8"};
    for (const Recipient& r : m.recipients) {
      if (r.kind == Recipient::Kind::Cc) args.insert(args.end(), {"--cc", r.address});
      if (r.kind == Recipient::Kind::Bcc) args.insert(args.end(), {"--bcc", r.address});
    }
    if (!m.subject.empty()) args.insert(args.end(), {"--subject", m.subject});
    if (!m.text.empty()) args.insert(args.end(), {"--body", m.text});
    for (const Attachment& a : m.attachments) args.insert(args.end(), {"--attach", a.path});
    for (const Recipient& r : m.recipients)
      if (r.kind == Recipient::Kind::To) args.push_back(r.address);
    const zv::sys::RunResult run = zv::sys::runProgram(options.mailProgram, args, true);
    if (run.started && run.exitCode == 0) {
      result.kind = SendResult::Kind::HandedOver;
      return result;
    }
    // 3: no mail program found, 4: it could not be opened; others are real
    // errors of the hand-over.
    if (run.started && run.exitCode != 3 && run.exitCode != 4) {
      result.error = "Fehler bei \"Nachricht senden\" (" + options.mailProgram + ": " +
                     std::to_string(run.exitCode) + ").";
      return result;
    }
  }
  auto text = composeEml(m, &result.error);
  if (!text) return result;
  std::string folder = options.emlFolder;
  if (folder.empty()) {
    const char* home = std::getenv("HOME");
    folder = home && *home ? home : ".";
  }
  std::string path = zv::sys::joinPath(folder, emlName(m.subject));
  for (int n = 2; zv::sys::fileExists(path) && n < 1000; ++n)
    path = zv::sys::joinPath(folder, emlName(m.subject + " (" + std::to_string(n) + ")"));
  if (!zv::sys::writeFileAtomic(path, *text, &result.error)) return result;
  result.kind = SendResult::Kind::WrittenAsEml;
  result.emlPath = path;
  return result;
}

std::string emlNotice(const std::string& emlPath) {
  return "Es ist kein Mailprogramm eingerichtet.\nDie Nachricht wurde in " + emlPath + " geschrieben.";
}

std::optional<AttachmentFolder> AttachmentFolder::create(std::string* error) {
  const std::string base = zv::sys::privateTempDir();
  if (base.empty()) {
    if (error) *error = "Es gibt keinen privaten Ordner für temporäre Dateien.";
    return std::nullopt;
  }
  std::string tmpl = zv::sys::joinPath(base, std::string(kFolderPrefix) + "XXXXXX");
  if (!::mkdtemp(tmpl.data())) {
    if (error) *error = "Der Ordner für die Anhänge kann nicht angelegt werden.";
    return std::nullopt;
  }
  return AttachmentFolder(tmpl);
}

AttachmentFolder::AttachmentFolder(AttachmentFolder&& other) noexcept
    : path_(std::move(other.path_)), keep_(other.keep_) {
  other.path_.clear();
}

AttachmentFolder::~AttachmentFolder() {
  if (!path_.empty() && !keep_) removeTree(path_);
}

std::optional<std::string> AttachmentFolder::filePath(std::string_view name) const {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos || hasControl(name))
    return std::nullopt;
  return zv::sys::joinPath(path_, name);
}

void purgeStaleAttachmentFolders(long maxAgeSeconds) {
  const std::string base = zv::sys::privateTempDir();
  if (base.empty()) return;
  DIR* d = ::opendir(base.c_str());
  if (!d) return;
  const std::time_t now = std::time(nullptr);
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n.rfind(kFolderPrefix, 0) != 0) continue;
    const std::string p = zv::sys::joinPath(base, n);
    struct stat st {};
    if (::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
        now - st.st_mtime > maxAgeSeconds)
      stale.push_back(p);
  }
  ::closedir(d);
  for (const std::string& p : stale) removeTree(p);
}

}  // namespace zv::mail
