// The help of a program: what F1, the "Hilfe" buttons and the help menu
// open.
//
// A program's help is a folder of Markdown pages, "hilfe/<program>" among
// the suite's data folders (share/zorvane/hilfe/<program> of an
// installation, beside the program in the build tree), with
//  - "themen.txt": the topic map, one line per page:
//      <topic numbers, comma-separated> | <page> | <window title> | ...
//    The window titles name the windows the page describes; a title ending
//    in "*" stands for every title that begins so ("Drucke Projekt: *").
//    Lines starting with "#" are comments.
//  - "inhalt.md": the contents, a nested list of links to the pages.
// Pages may link to the shared pages of "hilfe/gemeinsam".
//
// A help request carries a help context (the framework's numbering:
// 0x10000 + a command id, 0x20000 + a window, or a dialog's help id); the
// program's mapping turns it into a topic number, whose page the help
// window shows. Where several pages share the number, the one that
// describes the window in front wins; a window whose number belongs only
// to other windows' pages, or to none, gets the page that describes it;
// anything else opens the first page, so no request ends without help.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace kwxui {

// The program whose help is shown (its start sets it; by default the
// application's name) and the help folder found for it.
void SetzeHilfeProgramm(const std::string& programm);
// An explicit help folder (an installation of its own, the tests); empty
// goes back to the search.
void SetzeHilfeOrdner(const std::string& ordner);
std::string HilfeOrdner();

// The program's mapping of a help context to a topic number (the
// application's help mapping of its Parts); 0 drops the request (help
// switched off). Without one the context is the topic.
void SetzeHilfeAbbildung(std::function<int(unsigned kontext)> abbildung);

// One page of the help.
struct HilfeThema {
  std::vector<int> Nummern;
  std::string Seite;                 // path of the page
  std::string Titel;                 // its first heading
  std::vector<std::string> Fenster;  // the window titles it describes
};
// The first page of a topic number; empty Seite when the topic is not
// written.
HilfeThema Thema(int nummer);
// Every page of the map, in its order.
std::vector<HilfeThema> AlleThemen();
// Whether the page describes a window of that title.
bool BeschreibtFenster(const HilfeThema& thema, const std::string& fensterTitel);

// Opens the help window at the topic of a help context (through the
// program's mapping) or of a topic number.
void ZeigeHilfe(int kontext);
void ZeigeHilfeThema(int thema);

// F1 in every window of the program: the help of the field in front when
// it has one, else of its dialog (the dialog's own help command), else the
// window's help context (property "kwxHilfe" of the window, see below, or
// 0x20000 + the window's template id, its control id), else that of the
// command that opened it. Main windows keep their F1 shortcuts. Called by
// each program's start; more calls change nothing.
void RichteHilfeTasteEin();

// The help context of a window that has no help command of its own (a
// plain dialog, a main window without an F1 command).
void SetzeHilfeKontext(QWidget* fenster, int kontext);

// While one exists, windows without a help context of their own (the
// report's options and preview, the toolkit's dialogs) take this one: a
// program's command sets it for what it opens.
class HilfeKontextSolange {
 public:
  explicit HilfeKontextSolange(int kontext);
  ~HilfeKontextSolange();
  HilfeKontextSolange(const HilfeKontextSolange&) = delete;
  HilfeKontextSolange& operator=(const HilfeKontextSolange&) = delete;

 private:
  int vorher_;
};

// The help window, and the topic and page it shows (0 and empty while it
// is closed): for the tests.
QWidget* HilfeFenster();
int GezeigtesThema();
// The topic asked for last (before an unwritten one gave way to the first
// page).
int GefragtesThema();
std::string GezeigteSeite();
void SchliesseHilfe();

}  // namespace kwxui
