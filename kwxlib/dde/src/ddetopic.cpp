#include "kwxlib/dde/ddetopic.h"

#include "kwxlib/dde/ddedata.h"
#include "platform/text/codepage.h"

bool CDDEString::operator==(const CDDEString& other) const { return zv::text::equalsNoCase(m_Text, other.m_Text); }

bool CDDEString::operator==(std::string_view text) const { return zv::text::equalsNoCase(m_Text, text); }

namespace {
// The data as the text it holds: up to its terminating zero, or all of it.
std::string textOf(std::string_view data) {
  const auto end = data.find('\0');
  return std::string(end == std::string_view::npos ? data : data.substr(0, end));
}
}  // namespace

void CDDETopic::OnPoke(std::string_view data) {
  if (!m_pPoke) throw CDDEerrNoPoke();
  if (data.empty()) throw CDDEerrData();
  std::string text = textOf(data);
  m_pPoke->OnData(text, true);
}

std::string CDDETopic::OnRequest() {
  if (!m_pRequest) throw CDDEerrNoRequest();
  std::string text;
  m_pRequest->OnData(text, false);
  text.push_back('\0');
  return text;
}

void CDDETopic::OnExecute(std::string_view data) {
  if (!m_pExecute) throw CDDEerrNoCommand();
  if (data.empty()) throw CDDEerrData();
  m_pExecute->OnExecute(textOf(data));
}
