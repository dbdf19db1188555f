// The language of the program's texts. The profile's Global/"Sprache"
// names it; its texts are the Qt translation file
// "Tarvelin13384_<Sprache>.qm", looked up like every program file (the
// program folder, then the user's folder of the program). Loaded at start,
// before the windows are built, it translates the string-table texts
// (context "Texte", the text's id as the disambiguation) and every text the
// windows pass through Qt's translation (the menus and the tool bar:
// context "CMainFrame").
//
// Without a language, with German ("DE", "Deutsch", "German", any case) or
// when the file is missing, the program shows its built-in German texts;
// only a named language whose file is missing (or unusable) is reported.
// The name becomes part of a file name: only letters, digits, "_" and "-".
#pragma once

#include <string>

namespace zv::fenster {

struct Sprachwahl {
  bool Fremd = false;      // a translation is in use
  std::string Datei;       // its file
  std::string Meldung;     // why a named language is not used; empty: nothing to say
};

// The translation file of a language (empty for German or an unusable name).
std::string SprachDatei(const std::string& sprache);
// Installs the language's texts in the running application (after a
// previous language is taken out again). The QApplication must exist.
Sprachwahl LadeSprache(const std::string& sprache);

}  // namespace zv::fenster
