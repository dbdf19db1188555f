// The string-table texts of the library's dialogs and controls.
#pragma once

#include <string>

namespace kwxui {

enum TextId : int {
  IDS_HILFE = 40,                // "F1 = Hilfe"
  IDS_PROGRAMMWERT = 90,         // "(Wert wird vom Programm gesetzt)"
  IDS_WEITER = 106,              // "&Weiter"
  IDS_NAECHSTE_FALSCH = 147,     // " (F8 = nächste Falscheingabe)"
  IDS_KEIN_TAUSCH = 269,         // F6 on a locked field
  IDS_ABBRECHEN = 10371,         // "Abbrechen"
  IDS_HILFE_KNOPF = 10372,       // "&Hilfe"
  IDS_BELEGUNG = 10020,          // " (Belegung %d.%d)"
};

// Registers the texts of the library (core and dialogs). A program calls it
// once at start, before its own table, so that its own texts win.
void RegistriereTexte();

// The text with that id: the registered one, else the library's own.
std::string Text(int id);

}  // namespace kwxui
