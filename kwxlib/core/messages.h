// The service through which model code talks to the user: message boxes,
// simple questions and the two small choice dialogs of the library (input
// history, display unit). Model code never includes Qt; the program's user
// interface registers its implementation at start, the batch modes and the
// tests use HeadlessMessages, which records what was asked and answers as
// scripted.
#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kwx {

// Button sets, in the order of the Windows message-box styles.
// YesNoDefaultNo: "Ja" and "Nein" with "Nein" as the default, for a
// question that deletes (Enter keeps the data).
enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel, YesNoDefaultNo };
enum class Icon { None, Error, Question, Warning, Information };
// The pressed button; the numbers are those the ported code compares with.
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The button a set answers with when the user just confirms (its first).
Answer defaultAnswer(Buttons buttons);

class Messages {
 public:
  virtual ~Messages() = default;

  // A message box: text, caption (empty = the program's name), button set
  // and icon; returns the pressed button.
  virtual Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                            Icon icon) = 0;

  // A line of text asked for; nothing when the user cancels.
  virtual std::optional<std::string> askText(const std::string& prompt, const std::string& caption,
                                             const std::string& initial);

  // A folder chosen in the desktop's folder dialog, which opens at
  // `start`; nothing when the user cancels.
  virtual std::optional<std::string> chooseFolder(const std::string& caption, const std::string& start);

  // History dialog "Historie": `entries` newest first; the chosen entry, or
  // nothing for "Abbruch".
  virtual std::optional<std::string> chooseHistoryEntry(const std::vector<std::string>& entries);

  // Unit choice dialog "Auswahl Maßeinheit": the unit names of one group
  // and the line selected at opening; the chosen line index, or nothing.
  virtual std::optional<int> chooseUnit(const std::vector<std::string>& names, int selected);

  // The name of a file to write, chosen in the save dialog of the desktop:
  // caption, the proposed path, the filter ("PDF-Dateien (*.pdf)");
  // nothing when the user cancels.
  virtual std::optional<std::string> chooseSaveFile(const std::string& caption, const std::string& proposal,
                                                    const std::string& filter);

  // True when nobody can answer (a batch job): a caller that would ask a
  // question follows its rule instead and says what it did in a message
  // box with OK alone, which such a service only records or logs.
  virtual bool unattended() const { return false; }

  // Convenience forms.
  void info(const std::string& text, const std::string& caption = {});
  void error(const std::string& text, const std::string& caption = {});
  bool askYesNo(const std::string& text, const std::string& caption = {});
};

// The registered service; a process-wide HeadlessMessages until a program
// registers its own. The service is not owned: it must outlive its use.
Messages& messages();
// Registers a service; nullptr goes back to the built-in headless one.
void setMessages(Messages* service);

// While an object of this class lives, message boxes are answered with
// their default button and shown to nobody: a check that warns as its page
// would runs silently (a loaded file's, an input report's).
class OhneMeldungsfenster : public Messages {
 public:
  OhneMeldungsfenster() : m_Vorher(&messages()) { setMessages(this); }
  ~OhneMeldungsfenster() override { setMessages(m_Vorher); }
  OhneMeldungsfenster(const OhneMeldungsfenster&) = delete;
  OhneMeldungsfenster& operator=(const OhneMeldungsfenster&) = delete;
  Answer messageBox(const std::string&, const std::string&, Buttons buttons, Icon) override {
    return defaultAnswer(buttons);
  }

 private:
  Messages* m_Vorher;
};

// Records every request and answers from scripted queues; when a queue is
// empty a message box gets its default button, and the text and choice
// dialogs are cancelled. With an echo stream, message texts are written
// there too (the batch modes pass std::cerr).
class HeadlessMessages : public Messages {
 public:
  enum class Kind { MessageBox, Text, History, Unit, Folder, SaveFile };
  struct Request {
    Kind kind;
    std::string text;     // message or prompt
    std::string caption;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    std::vector<std::string> choices;  // history entries or unit names
    int selected = -1;                 // unit dialog: line selected at opening
  };

  Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                    Icon icon) override;
  std::optional<std::string> askText(const std::string& prompt, const std::string& caption,
                                     const std::string& initial) override;
  std::optional<std::string> chooseFolder(const std::string& caption, const std::string& start) override;
  std::optional<std::string> chooseHistoryEntry(const std::vector<std::string>& entries) override;
  std::optional<int> chooseUnit(const std::vector<std::string>& names, int selected) override;
  // Recorded with the caption as text and the proposal as its one choice.
  std::optional<std::string> chooseSaveFile(const std::string& caption, const std::string& proposal,
                                            const std::string& filter) override;

  void scriptAnswer(Answer answer) { answers_.push_back(answer); }
  // For the text and the folder questions, in the order they are asked.
  void scriptText(std::optional<std::string> text) { texts_.push_back(std::move(text)); }
  // For the history dialog: the index of the entry chosen, or nothing.
  void scriptChoice(std::optional<int> index) { choices_.push_back(index); }
  // For the save dialog: the path chosen, or nothing (cancelled, also when
  // none is scripted).
  void scriptFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }

  const std::vector<Request>& requests() const { return requests_; }
  void clear();
  void setEcho(std::ostream* echo) { echo_ = echo; }
  // A batch job: nobody answers (see Messages::unattended). Scripted
  // answers stand for a user, so a test leaves this off.
  void setUnattended(bool unattended) { unattended_ = unattended; }
  bool unattended() const override { return unattended_; }

 private:
  std::vector<Request> requests_;
  std::deque<Answer> answers_;
  std::deque<std::optional<std::string>> texts_;
  std::deque<std::optional<int>> choices_;
  std::deque<std::optional<std::string>> files_;
  std::ostream* echo_ = nullptr;
  bool unattended_ = false;
};

}  // namespace kwx
