// Message boxes of the library's own windows. The texts go through the
// model's message interface, so a program shows them with its registered
// implementation (Qt message boxes) and the tests can record them.
#pragma once

#include <string>

namespace kwxui {

// An error or notice with an OK button.
void ZeigeMeldungsbox(const std::string& text);

}  // namespace kwxui
