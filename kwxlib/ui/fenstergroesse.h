// The size a window opens at: from its contents, within the screen, or the
// size the user gave it last time.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QAbstractItemView;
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

// The frame's share of a window (title bar and borders): known once the
// window manager framed the shown window, else the usual share of a
// desktop's frame.
QSize Rahmen(const QWidget* fenster);

// Moves a window so that its frame lies within its screen's free area (the
// screen without the desktop's panels) and, where the frame is larger than
// that area, makes the window smaller, down to its minimum size.
void AufDenBildschirm(QWidget* fenster);

// Where a window's frame `rahmen` goes on the free area `frei`: cut to the
// area where it is larger (never below `mindest`, the frame's least size),
// then moved onto it as far as it fits.
QRect ImFreienPlatz(QRect rahmen, QSize mindest, QRect frei);

// The room a scrolling area asks for to show contents of `inhalt` within
// `platz`: the contents' size, bounded by the room, with the room of a
// scroll bar across added where the contents scroll one way (`leisten`:
// the width of the upright bar, the height of the lying one), so that a
// page that scrolls upright never scrolls sideways for want of the bar's
// width.
QSize Rollflaeche(QSize inhalt, QSize platz, QSize leisten);

// Grows a shown window to what its layouts now ask for, within the screen
// (a page that appeared after the window was opened).
void WachseMitInhalt(QWidget* fenster);

// Sets the captions of a tool bar a little smaller, down to a readable
// least, until all its buttons fit `breite` pixels side by side: a caption
// is never cut and no button goes behind the bar's arrow. With
// `mindestKnopf` every button is at least that wide, and wider where its
// caption needs it.
void LeisteAufBreite(QToolBar* leiste, int breite, int mindestKnopf = 0);

// Widens a list to its entries: each column to the wider of its width, its
// title and its texts, and the list to all its columns side by side, within
// the screen, so that no entry is cut and nothing must be scrolled sideways.
// The window around it grows with it. Called again after each filling.
void ListeNachInhalt(QAbstractItemView* liste);

}  // namespace kwxui
