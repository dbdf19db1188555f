// The heat-generator pages and their dialogs as the program registers
// them, and the few process-wide settings they share: how a modal dialog
// of the pages is run (tests drive it instead), where the mail of the
// missing-generator report goes, and the user's address block.
#pragma once

#include <functional>
#include <string>

#include "platform/mail/mail.h"

class QDialog;

namespace zv::dlg {

// Registers the page maker of the heat generators with the model
// (zv::plant::SetzeWaermeSeitenFabrik). The windows library calls it once
// at start.
void RegistriereWaermeSeiten();

namespace waerme {

// Runs a modal dialog of the pages and returns its result. The program
// runs QDialog::exec(); tests set their own, which drives the dialog by
// control id and closes it.
using DialogLauf = std::function<int(QDialog&)>;
void SetzeDialogLauf(DialogLauf lauf);  // empty: exec()
int FuehreAus(QDialog& dialog);

// Options of the mail layer for the missing-generator report (tests write
// the .eml into a folder of their own).
zv::mail::SendOptions& MailOptionen();
// The result of the last report sent (tests read the .eml path).
zv::mail::SendResult& LetzteMail();

// The user's own address block, "Anwender.dat" section "Anwender"
// (keys "Name1", "Name2", "Name3", "Strasse", "PLZOrt", "TEL", "FAX",
// "Handy", "eMail", "WWW"), looked up in the program's folders.
struct Anwender {
  std::string name1, name2, name3, strasse, plzOrt, tel, fax, handy, email, www;
};
Anwender LiesAnwender();

// Executable name and version text of the program (the letter's version
// line).
inline constexpr const char* kProgramm = "Tarvelin13384";
inline constexpr const char* kVersion = "1.0.0";

}  // namespace waerme
}  // namespace zv::dlg
