// The size a window opens at: from its contents, within the screen, or the
// size the user gave it last time.
#pragma once

#include <QSize>
#include <QString>

class QToolBar;
class QWidget;

namespace kwxui {

// The opening size of a window whose layouts ask for `hinweis` and at
// least `mindest`, that was `bisher` before and `gemerkt` when the user
// last closed it (empty when never), on a screen with room for `frei`: never
// below what the layouts need, never more than the screen holds. A window
// larger than the screen gets the screen; where its pages scroll they do.
QSize Oeffnungsgroesse(QSize hinweis, QSize mindest, QSize bisher, QSize gemerkt, QSize frei);

// Sizes a top-level window from its contents each time it is shown, keeps
// it on its screen and remembers the size it had when hidden, under
// `schluessel` in the program's profile (section "Fenstergroessen"). An
// empty key remembers nothing. The window owns what this installs.
void GroesseAusInhalt(QWidget* fenster, const QString& schluessel);

// The room a window's frame leaves for its contents on the window's screen.
QSize FreierPlatz(const QWidget* fenster);

// Moves a window so that its frame lies on its screen (as far as it fits).
void AufDenBildschirm(QWidget* fenster);

// Grows a shown window to what its layouts now ask for, within the screen
// (a page that appeared after the window was opened).
void WachseMitInhalt(QWidget* fenster);

// Sets the captions of a tool bar a little smaller, down to a readable
// least, until all its buttons fit `breite` pixels side by side: a caption
// is never cut and no button goes behind the bar's arrow.
void LeisteAufBreite(QToolBar* leiste, int breite);

}  // namespace kwxui
