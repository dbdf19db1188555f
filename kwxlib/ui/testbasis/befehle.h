// The walk of a program's commands: every enabled menu entry, tool-bar
// button and push button of the main views is pressed and must do
// something a user sees: a window opens (it is walked and closed again), a
// message is shown, or what the main window shows changes. A command that
// is disabled, or is not pressed, must be listed with its rule.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

class QDialog;
class QWidget;

namespace kwxui::test {

// The walk of the windows a command opens, one level below the main
// window: every enabled control of such a window (each tab, check box,
// radio button not yet chosen, combo box with more than one entry, push,
// tool and picture button) is activated once and must do something a user
// sees: its window shows something else, another window opens (it is
// closed again), a message is shown, the program's state changes, or the
// window closes. A control that may do nothing is listed with its rule.
// The buttons with the ids of OK and Cancel come last; a control that
// closes the window ends the visit, and the command is run again for the
// controls after it. A window is walked once by its title however many
// commands open it; the toolkit's own dialogs (files, messages) are only
// closed.
struct DialogRundgang {
  // "<window title>: <control id, else caption without &>" -> the rule.
  std::map<std::string, std::string> Regeln;
  // Titles of windows that close by themselves when their work is done (a
  // progress window): whether the walk meets one depends on the machine's
  // speed, so their rules are not asked to be needed.
  std::set<std::string> Fluechtig;
  // How many messages the program has shown so far.
  std::function<std::size_t()> Meldungen;
  // What the program holds besides what its windows show.
  std::function<std::string()> Zustand;
  // F1 is pressed in every window the walk reaches (also those its
  // controls open), and each "Hilfe" button it presses: the help window
  // must show a page that describes that window (kwxui::BeschreibtFenster).
  bool Hilfe = false;
  // Whether every labelled field of each window walked (and of the main
  // window, with Lies) must be explained on that window's help page
  // (UnerklaerteFelder); the faults, each once, are among Fehler's.
  bool HilfeFelder = false;
  std::set<std::string> Hilfeluecken;

  // Walks `d` (opened by a command, a modal one from inside its run) and
  // closes it.
  void Besuche(QDialog* d);
  // Whether a visit since the last call was ended by a control that closed
  // its window before all were activated: the command has to run again.
  bool NochEinmal() { return std::exchange(unfertig_, false); }
  // Controls that did nothing without a rule, picture buttons named by
  // their pictures, rules no control needed; empty when all is well.
  std::vector<std::string> Fehler() const;
  // What a screen reader cannot read in the windows walked (namen.h), each
  // fault once; Lies adds those of another window (the main window).
  std::set<std::string> Namensfehler;
  void Lies(const QWidget* fenster);
  // Whether every window walked (and the main window, with Lies) must pass
  // the layout check too (layout.h); its faults are among Fehler's.
  bool LayoutPruefen = false;
  std::set<std::string> Layoutfehler;
  // Each control with what it did, for the report of the walk.
  std::vector<std::string> Gesehen;
  // The windows walked.
  std::set<std::string> Fenster;

 private:
  std::vector<std::string> tot_;
  std::set<std::string> benutzt_;
  std::map<std::string, std::set<std::string>> erledigt_;
  bool unfertig_ = false;
  // While a window is walked, one its control opens is only closed (a
  // command's own closer may hand it in) and counted here.
  int tiefe_ = 0;
  std::vector<std::string> innen_;
  // The windows whose help was looked at.
  std::set<std::string> hilfe_;
};

struct Rundgang {
  // The main window: its menus and tool bars.
  QWidget* Hauptfenster = nullptr;
  // The views whose push buttons are pressed too (the main window's own
  // when empty).
  std::vector<QWidget*> Ansichten;
  // Commands left out or allowed to be disabled (by control id, else by
  // caption without "&"), each with the rule that makes it so.
  std::map<std::string, std::string> Regeln;
  // How many messages the program has shown so far (the message service).
  std::function<std::size_t()> Meldungen;
  // What the program holds besides what the windows show (a document's
  // state); empty when the windows tell all.
  std::function<std::string()> Zustand;
  // Brings the program back to its starting state before each command
  // (the first record shown again), so that no command finds the state an
  // earlier one left; empty when none is needed.
  std::function<void()> Vorher;
  // The walk of the dialogs the commands open, for its rules; without one
  // the walk has its own. It counts the walk's messages and state unless
  // it has its own. Its faults are among ToteBefehle's.
  DialogRundgang* Dialoge = nullptr;
  // The help of every window (DialogRundgang::Hilfe), the main window's
  // too.
  bool Hilfe = false;
  // The fields of every window explained by its help page
  // (DialogRundgang::HilfeFelder), the main window's too.
  bool HilfeFelder = false;
};

// One line per dead command ("Befehl ... bewirkt nichts"), per disabled
// command without a rule, and per control of the windows walked that a
// screen reader cannot read (namen.h).
std::vector<std::string> ToteBefehle(const Rundgang& r, std::vector<std::string>* gesehen = nullptr);

::testing::AssertionResult KeinToterBefehl(const Rundgang& r);

// F1 in `fenster` (on its field in front): empty when the help window then
// shows a page that describes the window, else what went wrong. The help
// window is closed again.
std::string HilfeFehlt(QWidget* fenster);

// The visible labelled fields of `fenster` (edits, spin boxes, combo
// boxes, check boxes) that the help page describing the window (by its
// title, kwxui::BeschreibtFenster) leaves unexplained, one line each. A
// field counts as explained when the head of a list item of the page (the
// text before its first ":" outside brackets) begins with one of its names
// (the label whose buddy it is, its own caption, the name a screen reader
// reads, e.g. "Nennwärmeleistung, Teillast", or the row's label or the
// column's heading that name is made of), alone or in a row of names
// ("Breite / Höhe"), and a sentence of three words or more follows; a bare
// list of labels, also with "(zur Wahl: …)" after them, explains nothing.
// A field shown with a unit beside it ("kW", "m", "°C", a spin box's
// suffix) must have that unit in one of its items. Empty when the window
// has no page (HilfeFehlt says so).
std::vector<std::string> UnerklaerteFelder(const QWidget* fenster);
// The same against a page's Markdown text.
std::vector<std::string> UnerklaerteFelder(const QWidget* fenster, const QString& seite);

// What the windows of `fenster` show: window titles, texts of the visible
// edits, labels (and the size of their pictures) and combo boxes, check
// states, pressed picture buttons, current tabs, rows of lists, the hint
// line.
std::string SichtbarerZustand(const QWidget* fenster);

}  // namespace kwxui::test
