#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/mail/mail.h"
#include "platform/system/files.h"

namespace zm = zv::mail;
namespace fs = std::filesystem;

namespace {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "zvmail-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string unbase64(std::string_view s) {
  auto val = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  unsigned buf = 0;
  int bits = 0;
  for (char c : s) {
    const int v = val(c);
    if (v < 0) continue;
    buf = buf << 6 | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>(buf >> bits & 0xFF);
    }
  }
  return out;
}

// Decodes "=?UTF-8?B?...?=" words of a header value.
std::string decodeWords(std::string v) {
  std::string out;
  size_t i = 0;
  while (i < v.size()) {
    const size_t s = v.find("=?UTF-8?B?", i);
    if (s == std::string::npos) {
      out += v.substr(i);
      break;
    }
    std::string between = v.substr(i, s - i);
    if (between.find_first_not_of(" ") != std::string::npos) out += between;
    const size_t e = v.find("?=", s + 10);
    out += unbase64(v.substr(s + 10, e - s - 10));
    i = e + 2;
  }
  return out;
}

struct Part {
  std::map<std::string, std::string> headers;
  std::string body;
};

// Headers (unfolded) and body of a message or part.
Part splitPart(const std::string& text) {
  Part p;
  const size_t end = text.find("\r\n\r\n");
  std::string head = text.substr(0, end);
  p.body = end == std::string::npos ? "" : text.substr(end + 4);
  std::string unfolded;
  for (size_t i = 0; i < head.size(); ++i) {
    if (head.compare(i, 3, "\r\n ") == 0) {
      unfolded += ' ';
      i += 2;
    } else {
      unfolded += head[i];
    }
  }
  size_t start = 0;
  while (start < unfolded.size()) {
    size_t e = unfolded.find("\r\n", start);
    if (e == std::string::npos) e = unfolded.size();
    const std::string line = unfolded.substr(start, e - start);
    const size_t colon = line.find(": ");
    if (colon != std::string::npos) p.headers[line.substr(0, colon)] = line.substr(colon + 2);
    start = e + 2;
  }
  return p;
}

std::string allBytes() {
  std::string s;
  for (int i = 0; i < 256 * 3 + 2; ++i) s += static_cast<char>(i * 7 % 256);
  return s;
}

}  // namespace

TEST(Mail, EmlParsesBackWithHeadersBoundaryAndAttachmentBytes) {
  TempDir dir;
  const std::string bytes = allBytes();
  ASSERT_TRUE(zv::sys::writeFileAtomic(dir.file("x.bin"), bytes));
  ASSERT_TRUE(zv::sys::writeFileAtomic(dir.file("b.pdf"), "%PDF-1.4\n"));
  zm::Message m;
  m.recipients = {{"Jörg Müller", "joerg@example.org", zm::Recipient::Kind::To},
                  {"Büro \"Nord\"", "nord@example.org", zm::Recipient::Kind::Cc},
                  {"Plain \"Name\"", "plain@example.org", zm::Recipient::Kind::To}};
  m.subject = "Berechnung Schornstein Müller – Projekt 4711 mit einem recht langen Betreff, der gefaltet wird";
  m.text = "Guten Tag,\nanbei die Berechnung.\nÄÖÜ äöü ß\n";
  m.attachments = {{dir.file("b.pdf"), "Anlage 4711.PDF"}, {dir.file("x.bin"), "Größe.ZQ1"}};
  std::string error;
  const auto eml = zm::composeEml(m, &error);
  ASSERT_TRUE(eml) << error;
  // CRLF only, lines within the RFC limit.
  for (size_t i = 0; i < eml->size(); ++i)
    if ((*eml)[i] == '\n') {
      ASSERT_TRUE(i > 0 && (*eml)[i - 1] == '\r') << "bare LF at " << i;
    }
  size_t lineStart = 0;
  for (size_t e = eml->find("\r\n"); e != std::string::npos; e = eml->find("\r\n", lineStart = e + 2))
    EXPECT_LE(e - lineStart, 78u);
  for (unsigned char c : *eml) EXPECT_LT(c, 0x80);  // all 7-bit

  const Part msg = splitPart(*eml);
  EXPECT_EQ(msg.headers.at("MIME-Version"), "1.0");
  EXPECT_EQ(decodeWords(msg.headers.at("Subject")), m.subject);
  const std::string to = msg.headers.at("To");
  EXPECT_NE(decodeWords(to).find("Jörg Müller <joerg@example.org>"), std::string::npos) << to;
  EXPECT_NE(to.find("\"Plain \\\"Name\\\"\" <plain@example.org>"), std::string::npos) << to;
  EXPECT_NE(decodeWords(msg.headers.at("Cc")).find("nord@example.org"), std::string::npos);
  EXPECT_TRUE(msg.headers.count("Date"));
  const std::string ct = msg.headers.at("Content-Type");
  ASSERT_EQ(ct.rfind("multipart/mixed; boundary=\"", 0), 0u);
  const std::string boundary = ct.substr(27, ct.size() - 28);
  ASSERT_FALSE(boundary.empty());

  std::vector<Part> parts;
  const std::string delim = "--" + boundary;
  size_t at = msg.body.find(delim + "\r\n");
  while (at != std::string::npos) {
    const size_t start = at + delim.size() + 2;
    const size_t next = msg.body.find("\r\n" + delim, start);
    ASSERT_NE(next, std::string::npos);
    parts.push_back(splitPart(msg.body.substr(start, next - start + 2)));
    at = msg.body.compare(next + 2 + delim.size(), 2, "--") == 0 ? std::string::npos : next + 2;
  }
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].headers.at("Content-Type"), "text/plain; charset=UTF-8");
  EXPECT_EQ(unbase64(parts[0].body), m.text);
  EXPECT_EQ(parts[1].headers.at("Content-Type"), "application/pdf");
  EXPECT_EQ(parts[1].headers.at("Content-Disposition"), "attachment; filename=\"Anlage 4711.PDF\"");
  EXPECT_EQ(unbase64(parts[1].body), "%PDF-1.4\n");
  EXPECT_EQ(parts[2].headers.at("Content-Disposition"), "attachment; filename*=UTF-8''Gr%C3%B6%C3%9Fe.ZQ1");
  EXPECT_EQ(unbase64(parts[2].body), bytes);
}

TEST(Mail, RejectsUnsafeAddressesAndMissingAttachments) {
  for (const char* bad : {"", "-x@example.org", "a b@example.org", "a@example.org\r\nBcc: x@y.z", "nobody",
                          "@example.org", "a@", "a@b@c", "<a@b.c>", "a@.b"})
    EXPECT_FALSE(zm::isValidAddress(bad)) << bad;
  for (const char* good : {"a@b.c", "first.last+tag@example.co.uk"}) EXPECT_TRUE(zm::isValidAddress(good)) << good;
  zm::Message m;
  m.recipients = {{"", "--help@x.org", zm::Recipient::Kind::To}};
  EXPECT_EQ(zm::send(m, {"", "/tmp"}).kind, zm::SendResult::Kind::Failed);
  m.recipients.clear();
  m.attachments = {{"/nicht/da.pdf", ""}};
  std::string error;
  EXPECT_FALSE(zm::composeEml(m, &error));
  EXPECT_NE(error.find("/nicht/da.pdf"), std::string::npos);
  // Header injection through the subject stays inside one encoded header.
  m.attachments.clear();
  m.subject = "Hallo\r\nBcc: evil@example.org";
  const auto eml = zm::composeEml(m);
  ASSERT_TRUE(eml);
  EXPECT_EQ(eml->find("\r\nBcc:"), std::string::npos);
}

TEST(Mail, HandsOverToTheMailProgramWithAnArgumentList) {
  TempDir dir;
  const std::string log = dir.file("args.txt");
  const std::string fake = dir.file("fake-email");
  ASSERT_TRUE(zv::sys::writeFileAtomic(fake, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + log +
                                                 "'\nexit ${FAKE_EXIT:-0}\n"));
  ::chmod(fake.c_str(), 0700);
  zm::Message m;
  m.recipients = {{"Kunde", "kunde@example.org", zm::Recipient::Kind::To},
                  {"", "kopie@example.org", zm::Recipient::Kind::Cc}};
  m.subject = "Berechnung $(touch " + dir.file("pwned") + ")";
  m.text = "Text; `id`";
  m.attachments = {{dir.file("a b.pdf"), ""}};
  const zm::SendResult r = zm::send(m, {fake, dir.path()});
  ASSERT_EQ(r.kind, zm::SendResult::Kind::HandedOver) << r.error;
  EXPECT_EQ(zv::sys::readFile(log).value_or(""),
            "--utf8\n--cc\nkopie@example.org\n--subject\n" + m.subject + "\n--body\n" + m.text + "\n--attach\n" +
                dir.file("a b.pdf") + "\nkunde@example.org\n");
  EXPECT_FALSE(fs::exists(dir.file("pwned")));

  // No mail program (exit 3) or none on the system: an .eml file instead.
  ::setenv("FAKE_EXIT", "3", 1);
  zm::Message plain;
  plain.subject = "Projekt 4711/A";
  const zm::SendResult r3 = zm::send(plain, {fake, dir.path()});
  ::unsetenv("FAKE_EXIT");
  ASSERT_EQ(r3.kind, zm::SendResult::Kind::WrittenAsEml) << r3.error;
  EXPECT_EQ(r3.emlPath, dir.file("Projekt 4711_A.eml"));
  const zm::SendResult r4 = zm::send(plain, {"zv-kein-mailprogramm", dir.path()});
  ASSERT_EQ(r4.kind, zm::SendResult::Kind::WrittenAsEml);
  EXPECT_EQ(r4.emlPath, dir.file("Projekt 4711_A (2).eml"));  // the first is not overwritten
  EXPECT_TRUE(fs::exists(r3.emlPath));

  // Another failure of the hand-over is reported, not taken for success.
  ::setenv("FAKE_EXIT", "2", 1);
  const zm::SendResult r2 = zm::send(plain, {fake, dir.path()});
  ::unsetenv("FAKE_EXIT");
  EXPECT_EQ(r2.kind, zm::SendResult::Kind::Failed);
  EXPECT_NE(r2.error.find("Nachricht senden"), std::string::npos);
}

TEST(Mail, AttachmentFoldersArePrivateAndRemoved) {
  std::string folderPath, keptPath;
  {
    auto folder = zm::AttachmentFolder::create();
    ASSERT_TRUE(folder);
    folderPath = folder->path();
    struct stat st {};
    ASSERT_EQ(::stat(folderPath.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\nb"}) EXPECT_FALSE(folder->filePath(bad)) << bad;
    const auto p = folder->filePath("Anlage 4711.PDF");
    ASSERT_TRUE(p);
    ASSERT_TRUE(zv::sys::writeFileAtomic(*p, "x"));
  }
  EXPECT_FALSE(fs::exists(folderPath));
  {
    auto folder = zm::AttachmentFolder::create();
    ASSERT_TRUE(folder);
    keptPath = folder->path();
    ASSERT_TRUE(zv::sys::writeFileAtomic(*folder->filePath("a.pdf"), "x"));
    folder->keep();
  }
  ASSERT_TRUE(fs::exists(keptPath));
  zm::purgeStaleAttachmentFolders();
  EXPECT_TRUE(fs::exists(keptPath));  // still fresh: the mail program may read it
  const struct utimbuf old {1000000000, 1000000000};
  ASSERT_EQ(::utime(keptPath.c_str(), &old), 0);
  zm::purgeStaleAttachmentFolders();
  EXPECT_FALSE(fs::exists(keptPath));
}
