// The string-table texts of the class library.
#pragma once

// Ids of the library's own texts.
enum KwxStringId : int {
  IDS_KWX_UMRECHENFEHLER = 39,  // "Fehler beim Umrechnen von %0xd nach %0xd !"
  IDS_KWX_HILFE = 40,           // "F1 = Hilfe"
  IDS_KWX_PROGRAMMWERT = 90,    // "(Wert wird vom Programm gesetzt)"
};

// Registers the library's texts with zv::text::registerStrings. A program
// calls it once at start, before its own table, so that its own texts win.
void kwxRegisterStrings();

// Texts of the history dialog and of the unit choice dialog (dialog
// resources, not string-table entries); the Qt dialogs show them.
namespace kwx::texts {
inline constexpr const char* kHistorieTitel = "Historie";
inline constexpr const char* kHistorieErklaerung =
    "Hier sehen Sie die letzten Werte, die Sie bereits eingegeben hatten. Den Wert, den Sie hier "
    "auswählen, wird in das Eingabefeld übernommen.";
inline constexpr const char* kEinheitTitel = "Auswahl Maßeinheit";
inline constexpr const char* kWeiter = "&Weiter";
inline constexpr const char* kAbbruch = "Abbruch";
inline constexpr const char* kRueckgaengig = "Rückgängig...";
}  // namespace kwx::texts
