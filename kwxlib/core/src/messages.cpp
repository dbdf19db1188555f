#include "kwxlib/core/messages.h"

#include <ostream>

namespace kwx {

Answer defaultAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
      return Answer::Ok;
    case Buttons::AbortRetryIgnore:
      return Answer::Abort;
    case Buttons::YesNoCancel:
    case Buttons::YesNo:
      return Answer::Yes;
    case Buttons::RetryCancel:
      return Answer::Retry;
    case Buttons::YesNoDefaultNo:
      return Answer::No;
  }
  return Answer::Ok;
}

std::optional<std::string> Messages::askText(const std::string&, const std::string&, const std::string&) {
  return std::nullopt;
}

std::optional<std::string> Messages::chooseFolder(const std::string&, const std::string&) { return std::nullopt; }

std::optional<std::string> Messages::chooseHistoryEntry(const std::vector<std::string>&) { return std::nullopt; }

std::optional<int> Messages::chooseUnit(const std::vector<std::string>&, int) { return std::nullopt; }

std::optional<std::string> Messages::chooseSaveFile(const std::string&, const std::string&, const std::string&) {
  return std::nullopt;
}

void Messages::info(const std::string& text, const std::string& caption) {
  messageBox(text, caption, Buttons::Ok, Icon::Information);
}

void Messages::error(const std::string& text, const std::string& caption) {
  messageBox(text, caption, Buttons::Ok, Icon::Error);
}

bool Messages::askYesNo(const std::string& text, const std::string& caption) {
  return messageBox(text, caption, Buttons::YesNo, Icon::Question) == Answer::Yes;
}

namespace {

Messages*& registered() {
  static Messages* service = nullptr;
  return service;
}

}  // namespace

Messages& messages() {
  static HeadlessMessages fallback;
  Messages* service = registered();
  return service ? *service : fallback;
}

void setMessages(Messages* service) { registered() = service; }

Answer HeadlessMessages::messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                                    Icon icon) {
  requests_.push_back({Kind::MessageBox, text, caption, buttons, icon, {}, -1});
  if (echo_) *echo_ << (caption.empty() ? std::string() : caption + ": ") << text << '\n';
  if (answers_.empty()) return defaultAnswer(buttons);
  const Answer a = answers_.front();
  answers_.pop_front();
  return a;
}

std::optional<std::string> HeadlessMessages::askText(const std::string& prompt, const std::string& caption,
                                                     const std::string& initial) {
  requests_.push_back({Kind::Text, prompt, caption, Buttons::OkCancel, Icon::None, {initial}, -1});
  if (texts_.empty()) return std::nullopt;
  auto t = texts_.front();
  texts_.pop_front();
  return t;
}

std::optional<std::string> HeadlessMessages::chooseFolder(const std::string& caption, const std::string& start) {
  requests_.push_back({Kind::Folder, caption, caption, Buttons::OkCancel, Icon::None, {start}, -1});
  if (texts_.empty()) return std::nullopt;
  auto t = texts_.front();
  texts_.pop_front();
  return t;
}

std::optional<std::string> HeadlessMessages::chooseHistoryEntry(const std::vector<std::string>& entries) {
  requests_.push_back({Kind::History, {}, {}, Buttons::OkCancel, Icon::None, entries, entries.empty() ? -1 : 0});
  if (choices_.empty()) return std::nullopt;
  const auto c = choices_.front();
  choices_.pop_front();
  if (!c || *c < 0 || *c >= static_cast<int>(entries.size())) return std::nullopt;
  return entries[static_cast<std::size_t>(*c)];
}

std::optional<int> HeadlessMessages::chooseUnit(const std::vector<std::string>& names, int selected) {
  requests_.push_back({Kind::Unit, {}, {}, Buttons::OkCancel, Icon::None, names, selected});
  if (choices_.empty()) return std::nullopt;
  const auto c = choices_.front();
  choices_.pop_front();
  if (!c || *c < 0 || *c >= static_cast<int>(names.size())) return std::nullopt;
  return c;
}

std::optional<std::string> HeadlessMessages::chooseSaveFile(const std::string& caption, const std::string& proposal,
                                                           const std::string&) {
  requests_.push_back({Kind::SaveFile, caption, {}, Buttons::OkCancel, Icon::None, {proposal}, 0});
  if (files_.empty()) return std::nullopt;
  auto f = files_.front();
  files_.pop_front();
  return f;
}

void HeadlessMessages::clear() {
  requests_.clear();
  answers_.clear();
  texts_.clear();
  choices_.clear();
  files_.clear();
}

}  // namespace kwx
