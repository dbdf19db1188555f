// quote/ansichten: the windows in which QEB shows and edits the open
// quotation. What the program (quote/shell) uses of this library:
//
// Widgets to embed (all QWidget, parent = the main frame's central slot),
// each constructed as `Klasse(CQEBDoc& doc, QWidget* parent)`:
//   CQEBView        (qebview.h)    the main form view "Liste" (command 40001):
//                                   header values, one tab per section, the
//                                   sections page with the article grid.
//   CQEBSkizzeView  (skizzeview.h) the sketch view "Skizze" (command 40002):
//                                   the build-up drawing of the quotation.
//   CDlgListBauteile(bauteilbar.h) the component bar beside the sketch view
//                                   (a dock widget content; the frame docks it).
//   CDlgOpen        (dlgopen.h)    the start question; the main form view runs it
//                                   itself on its first showing (no call needed).
//
// The first CQEBView shown asks the start question (modal) right after it
// is shown, unless `SonderStartmodus` answers true, the command line holds
// "AUTO" or names an existing file, or `EigeneStartanforderung` answers
// true. A CQEBView made by the view switch (40002 back to 40001) gets
// `ErzeugtDurchUmschalten = true` before it is shown and asks nothing. The
// sketch view refills the component bar that exists (the frame makes one
// CDlgListBauteile and docks it; show and hide it in `BauteilleisteZeigen`).
//
// Commands the views handle: call `AnsichtBefehl(view, id)` from the frame's
// menu routing for the active view; it answers true when the view took the
// command. Ids: 40039 / 40040 (print to printer 1 / 2), 32781 "&Drucken/
// Export...", 32782 "Sei&tenansicht ...", 41036 "D&rucker definieren...";
// the main form view's article commands 32788 "&Sonstige Kosten...", 40012
// "Mischkalkulation rückgängig", 32799 / 32800 / 32801 (description, price,
// article number of the current line in place), 40003 "Artik&elergänzung",
// 40011 "&Freie Eingabe" and 40007 "&QEB-Vorgabe" (position numbering).
// The view's buttons open their dialogs themselves (special parts, mixed
// calculation, quick selection, delivery and assembly, price maintenance).
// `AnsichtBefehlAktiv(view, id)` says whether such a menu item is enabled
// (40039/40040 only with "LuL"/"Drucker1"/"Drucker2"; 32788, 32790, 32799,
// 32801, 32805 while the catalogue data count as current,
// CQebUmgebung::DatenAktuell; 32816 never).
//
// Seams to register at start (`SetzeAnsichtUmgebung`): what the views need of
// the program and of the other libraries — the print run, the print options
// and printer dialogs, the plant import, posting a command to the frame,
// the component bar and the application's start mode. A seam left empty
// makes its command do nothing.
//
// The document's view seam (CQebUmgebung::Ansicht, quote/document) is set by
// the main form view itself while it exists.
#pragma once

#include <functional>
#include <optional>
#include <string>

class CQEBDoc;
class CQebAbschnitt;
class CQebArtikel;
class QMainWindow;
class QWidget;

namespace qansicht {

// User messages between the views, pages, grids and row dialogs.
inline constexpr int WM_SUMMEN = 0x42A;        // recompute and show the totals
inline constexpr int WM_ZEILE_GEAENDERT = 0x42D;
inline constexpr int WM_FOKUS_AUF = 0x430;

// Command ids the views answer.
inline constexpr int ID_ANSICHT_LISTE = 40001;
inline constexpr int ID_ANSICHT_SKIZZE = 40002;
inline constexpr int ID_DRUCKER1 = 40039;
inline constexpr int ID_DRUCKER2 = 40040;
inline constexpr int ID_DRUCKEN_EXPORT = 32781;
inline constexpr int ID_SEITENANSICHT = 32782;
inline constexpr int ID_DRUCKER_DEFINIEREN = 41036;
inline constexpr int ID_PROJEKTDATEN = 32779;
inline constexpr int ID_FILE_OPEN = 57601;
// The article commands of the main form view.
inline constexpr int ID_SONSTIGE_KOSTEN = 32788;
inline constexpr int ID_MISCHKALKULATION_ZURUECK = 40012;
inline constexpr int ID_BEZEICHNUNG_AENDERN = 32799;
inline constexpr int ID_PREIS_AENDERN = 32800;
inline constexpr int ID_ARTIKELNUMMER_AENDERN = 32801;
inline constexpr int ID_ARTIKELERGAENZUNG = 40003;
inline constexpr int ID_POSITION_VORGABE = 40007;
inline constexpr int ID_POSITION_FREI = 40011;
inline constexpr int ID_ARTIKEL_LOESCHEN = 40017;  // "Aktuellen Artikel löschen\tALT+Entf"
inline constexpr int ID_FILE_MRU_FIRST = 57616;

// The print options the main form view hands to the print options dialog
// and takes back on OK (see DruckOptionen of the main form view).
struct DruckOptionen {
  int Auswahl = 0;          // 0 quotation, 1 tender, 2 order
  int AusschrModus = 0;     // 0 with prices, 1 without, 2 blank
  int Kopfdruck = 1, Absenderdruck = 1, Artikeldruck = 1, MwstEPDruck = 0, Anwenderdruck = 1, Firmadruck = 1;
  int Abschnittspreise = 1, Gesamtsumme = 1, MitMwst = 1;
  int Weiterer = 0;         // the further on/off value of the dialog
  bool LiefernMontieren = false;  // check box 1053
};

// What the views need of the program. Every member may stay empty.
struct AnsichtUmgebung {
  // The main frame (parent of dialogs, its status bar for the hints).
  QMainWindow* Hauptfenster = nullptr;
  // Posts a menu command to the main frame (ID_FILE_OPEN, the recent-file
  // commands, 40001/40002).
  std::function<void(int befehl)> Befehl;
  // The print run of the quotation (kind 1 printer 1, 2 printer 2, 4 with
  // options, 5 preview), after the document's print selection was reset.
  std::function<void(CQEBDoc&, int art, QWidget* fenster)> Drucken;
  // The print options dialog; nullopt on Cancel, else the chosen options.
  std::function<std::optional<DruckOptionen>(CQEBDoc&, const DruckOptionen& vorgabe, QWidget*)> DruckOptionenDialog;
  // The printer definition dialog.
  std::function<void(CQEBDoc&, QWidget*)> DruckerDefinieren;
  // The plant import from the calculation program (open dialog result 1015).
  std::function<void()> AnlageImportieren;
  // The project data dialog (command 32779).
  std::function<void(CQEBDoc&)> Projektdaten;
  // True while the program runs a special start mode (command line).
  std::function<bool()> SonderStartmodus;
  // The program's command line as given; and whether the program has a
  // start request of its own.
  std::function<std::string()> Befehlszeile;
  std::function<bool()> EigeneStartanforderung;
  // Shows or hides the component bar.
  std::function<void(bool)> BauteilleisteZeigen;
  // The remark table's standard text by key ("std_angebo", "std_aussch").
  std::function<std::string(const std::string& schluessel)> Standardtext;
};

void SetzeAnsichtUmgebung(const AnsichtUmgebung& umgebung);
AnsichtUmgebung& Umgebung();

// Routes a menu command to a view of this library (CQEBView or
// CQEBSkizzeView); true when the view handled it.
bool AnsichtBefehl(QWidget* ansicht, int befehl);
// Whether the view enables the menu item of that command.
bool AnsichtBefehlAktiv(QWidget* ansicht, int befehl);

// Registers the texts of the views in the string table (once).
void RegistriereAnsichtTexte();

}  // namespace qansicht
