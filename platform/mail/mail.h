// Sending a message through the desktop's mail program.
//
// The message (recipients, subject, text, attachments) is handed to
// "xdg-email", which opens the user's mail program with a new message to
// check and send. Where no mail program can be started, the message is
// written as an .eml file (RFC 5322, MIME multipart, attachments in
// base64) that any mail program opens as a draft.
//
// Attachments are files. Callers that write them for the message only
// (a report export, a copy of the document) put them into an
// AttachmentFolder: a private folder (mode 0700) whose files keep the names
// the recipient is to see. The folder is removed with its files when the
// object ends; after a hand-over to the mail program, which reads the files
// later, it is kept and removed by a later purgeStaleAttachmentFolders().
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv::mail {

struct Recipient {
  enum class Kind { To, Cc, Bcc };
  std::string name;
  std::string address;  // plain address, "name@example.org"
  Kind kind = Kind::To;
};

struct Attachment {
  std::string path;      // the file to send
  std::string fileName;  // name shown to the recipient; empty: the file's own
};

struct Message {
  std::string from;  // optional sender address
  std::vector<Recipient> recipients;
  std::string subject;
  std::string text;
  std::vector<Attachment> attachments;
  bool receiptRequested = false;  // needs a sender address to be honoured
};

// Whether an address is safe and plausible: local@domain, no blanks, no
// control characters, not starting with "-".
bool isValidAddress(std::string_view address);

// The message as an RFC 5322 text with CRLF line ends. Attachments are
// read from their files; an unreadable one makes it fail with `error`.
std::optional<std::string> composeEml(const Message& message, std::string* error = nullptr);

struct SendOptions {
  std::string mailProgram = "xdg-email";  // empty: always write an .eml file
  std::string emlFolder;                  // where the .eml goes; empty: $HOME
};

struct SendResult {
  enum class Kind { HandedOver, WrittenAsEml, Failed };
  Kind kind = Kind::Failed;
  std::string emlPath;  // WrittenAsEml
  std::string error;    // Failed: German text
};

// Hands the message to the mail program, or writes it as an .eml file
// (named by the subject) when the program cannot be started or reports
// that it has no mail program to open.
SendResult send(const Message& message, const SendOptions& options = {});

// What the programs tell the user when no mail program took the message
// (Kind::WrittenAsEml): that none is set up, and the file the message was
// written to, which the user opens or sends himself.
std::string emlNotice(const std::string& emlPath);

class AttachmentFolder {
 public:
  // Creates the folder in the user's private temporary folder.
  static std::optional<AttachmentFolder> create(std::string* error = nullptr);
  AttachmentFolder(AttachmentFolder&& other) noexcept;
  AttachmentFolder& operator=(AttachmentFolder&&) = delete;
  ~AttachmentFolder();

  const std::string& path() const { return path_; }
  // The path for a file of that name in the folder; nothing when the name
  // is empty, ".", "..", or holds "/" or a control character.
  std::optional<std::string> filePath(std::string_view name) const;
  // Leaves the folder for a later purge (the mail program still reads it).
  void keep() { keep_ = true; }

 private:
  explicit AttachmentFolder(std::string path) : path_(std::move(path)) {}
  std::string path_;
  bool keep_ = false;
};

// Removes attachment folders older than `maxAgeSeconds`.
void purgeStaleAttachmentFolders(long maxAgeSeconds = 24L * 3600);

}  // namespace zv::mail
