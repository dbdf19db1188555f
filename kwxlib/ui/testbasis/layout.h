// What every window test of the suite shares: the screen the programs are
// checked on (1280×1024 on the offscreen platform) and the layout check a
// shown window must pass there.
#pragma once

#include <QSize>
#include <QString>

#include <string>
#include <vector>

#include <gtest/gtest.h>

class QWidget;

namespace kwxui::test {

// The screen of the window tests.
inline constexpr QSize kBildschirm{1280, 1024};

// Sets the offscreen platform with one screen of kBildschirm; called by a
// test program's main before its QApplication exists.
void BildschirmEinrichten();

// A folder of the test program's own in the temporary folder ($TMPDIR),
// mode 0700, removed with all it holds when the program ends. Empty when
// none can be made.
std::string EigenerOrdner(const char* name);

// The message service, the recovery file and the state of the programs a
// test program runs go to a folder of its own (XDG_RUNTIME_DIR and
// XDG_STATE_HOME), so that it never meets another run's program; called
// by main before its QApplication exists.
void EigeneLaufzeit(const char* name);

// What makes a shown window hard to read or fill in, one line per fault,
// each naming the window, the control (its id, else its object name or
// class and text) and the sizes: a label, button, check box or group title
// narrower than its text or cut, an edit, combo box or button lower than
// its minimum size hint, a control reaching outside its parent or window,
// a tool bar whose buttons do not all fit, a window larger than the screen
// or off it; a column of a list or table narrower than its title or its
// widest cell, a list the user must scroll sideways, a cell the program's
// own grid paints too narrow for its text (kwxui::GemalteZellen); an Alt
// key that two controls, tabs, menu titles or commands of the window share
// (or two entries of one menu); a dialog that ends in a large empty strip
// below or right of its contents. Hidden controls and the insides of Qt's
// compound controls are not looked at.
std::vector<std::string> LayoutFehler(const QWidget* fenster);

// A caption as the user reads it: without the "&" that marks its Alt key
// ("&&" stays one "&") and without the shortcut after a tab.
QString OhneKuerzelzeichen(QString text);

// The check as a test assertion.
::testing::AssertionResult LayoutLesbar(const QWidget* fenster);

// Shows the window when it is hidden, lets its layouts settle and checks it.
::testing::AssertionResult ZeigeUndPruefe(QWidget* fenster);

// The picture of a window as PNG below the build folder's screenshot path;
// a relative name may hold a folder ("master/projekt").
bool Bildschirmfoto(QWidget* fenster, const std::string& datei);

}  // namespace kwxui::test
