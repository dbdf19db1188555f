#include "kwxlib/ui/hilfe.h"

#include <QCoreApplication>

#include "kwxlib/core/messages.h"
#include "kwxlib/ui/texte.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"

namespace kwxui {
namespace {
std::string& ordner() {
  static std::string o;
  return o;
}
}  // namespace

void SetzeHilfeOrdner(const std::string& o) { ordner() = o; }

std::string HilfeOrdner() {
  if (!ordner().empty()) return ordner();
  std::string program = QCoreApplication::applicationName().toStdString();
  if (program.empty()) program = "zorvane";
  return zv::sys::findProgramFile(program, "hilfe");
}

std::string HilfeSeite(int helpId) {
  if (helpId <= 0) return {};
  std::string page = zv::sys::joinPath(HilfeOrdner(), std::to_string(helpId) + ".html");
  return zv::sys::fileExists(page) ? page : std::string();
}

void ZeigeHilfe(int helpId) {
  std::string page = HilfeSeite(helpId);
  if (page.empty() || !zv::sys::openDocument(page))
    kwx::messages().messageBox(kKeineHilfe, {}, kwx::Buttons::Ok, kwx::Icon::Information);
}

}  // namespace kwxui
