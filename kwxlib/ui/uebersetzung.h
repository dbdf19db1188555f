// Qt's own texts in German.
//
// The suite's interface is German whatever the desktop's language, so the
// buttons and dialogs Qt draws itself ("OK", "Abbrechen", the file dialog)
// must be German too. Debian ships Qt's translations
// (qt6-translations-l10n); a program loads them once its QApplication
// exists.
#pragma once

namespace kwxui {

// Installs the German translations of Qt's own texts in the running
// application. Answers false, and leaves Qt's English texts, when the
// translation files are not installed.
bool LadeQtUebersetzungen();

}  // namespace kwxui
