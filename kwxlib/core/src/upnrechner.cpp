#include "kwxlib/core/upnrechner.h"

#include <cmath>

#include "kwxlib/core/kwxfunc.h"
#include "platform/text/codepage.h"

void CUPNRechner::SetFormel(const std::string& formel) {
  formel_ = formel;
  ergebnis_ = 0.0;
}

void CUPNRechner::Push(double wert) { stapel_.push_back(wert); }

double CUPNRechner::Pop() {
  if (stapel_.empty()) return 0.0;
  const double w = stapel_.back();
  stapel_.pop_back();
  return w;
}

double CUPNRechner::GetErgebnis() {
  std::string_view rest(formel_);
  // Only tokens followed by "," count; an empty token ends the evaluation.
  for (;;) {
    const auto komma = rest.find(',');
    if (komma == std::string_view::npos || komma == 0) break;
    const std::string token = zv::text::toUpper(rest.substr(0, komma));
    rest.remove_prefix(komma + 1);
    if (token == "+") {
      const double a = Pop(), b = Pop();
      Push(b + a);
    } else if (token == "-") {
      const double a = Pop(), b = Pop();
      Push(b - a);
    } else if (token == "*") {
      const double a = Pop(), b = Pop();
      Push(b * a);
    } else if (token == "/") {
      const double a = Pop(), b = Pop();
      Push(b / a);
    } else if (token == "COS") {
      Push(std::cos(Pop() * 3.14 / 180.0));
    } else {
      Push(TextNachDouble(token));
    }
  }
  ergebnis_ = Pop();
  return ergebnis_;
}
