// Process-wide settings and services of the dialog bases: the Enter-as-Tab
// operating option, the target of preset commands, the bitmaps drawn by id,
// the last focus before the current one, and the text of a widget.
#pragma once

#include <QList>

#include <functional>
#include <string>

class QPixmap;
class QWidget;

namespace kwxui {

// Enter moves to the next field (profile "Global", key "Bedienung",
// nonzero = on). The program reads it at start with LeseBedienung().
bool EnterAlsTab();
void SetzeEnterAlsTab(bool on);
void LeseBedienung();

// Where a preset request with a command id goes (the main window's
// command handling); without a target the command is dropped.
void SetzeBefehlsziel(std::function<void(int)> ziel);
void SendeBefehl(int befehl);

// Pictures that dialogs name by resource id (corner bitmaps, buttons).
void RegistriereBitmap(int id, const QPixmap& bild);
QPixmap LadeBitmap(int id);  // a null pixmap when none is registered
void RegistriereBitmap(const std::string& name, const QPixmap& bild);
QPixmap LadeBitmap(const std::string& name);

// The widget that had the focus before the current one (tracked once the
// first dialog base was built).
QWidget* VorherigerFokus();
void VerfolgeFokus();
// After a modal dialog: the control's window is active again and the
// control has the focus, as it had before the dialog opened.
void FokusZurueck(QWidget* control);

// The field that comes first as the user reads the window: the topmost,
// and of fields side by side in one row the leftmost. Null for none.
QWidget* ErstesInLesefolge(const QList<QWidget*>& felder);

// Moves the focus out of a control made of many (a list of rows, a grid
// with its row editor) to the next or the previous control of its window
// that Tab reaches, as Tab past its last field or Shift+Tab before its
// first one does; nothing changes when there is none.
void VerlasseBereich(QWidget* bereich, bool vorwaerts);

// The "window text" of a control as the value exchange reads and writes it.
std::string FensterText(const QWidget* w);
void SetzeFensterText(QWidget* w, const std::string& text);

}  // namespace kwxui
