#include "kwxlib/ui/meldung.h"

#include "kwxlib/core/messages.h"

namespace kwxui {

void ZeigeMeldungsbox(const std::string& text) {
  kwx::messages().messageBox(text, {}, kwx::Buttons::Ok, kwx::Icon::Error);
}

}  // namespace kwxui
