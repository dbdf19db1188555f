// A DDE name: service, topic or item. Names compare without regard to case.
#pragma once

#include <string>
#include <string_view>

#include "kwxlib/dde/ddeobj.h"

class CDDEString : public CDDEObj {
 public:
  CDDEString() = default;
  explicit CDDEString(std::string_view text) : m_Text(text) {}

  const std::string& Text() const { return m_Text; }

  bool operator==(const CDDEString& other) const;
  bool operator==(std::string_view text) const;

 private:
  std::string m_Text;
};
