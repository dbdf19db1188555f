// Small building blocks of the pages of this folder: labels, value edits,
// unit labels and buttons that carry their control id, so that every page
// is laid out in code with the texts of its template and driven by id.
#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class CParsedEdit;

namespace zv::dlg {

QString Q(const char* utf8);
QLabel* Text(QWidget* eltern, const char* text, int id = 0);
CParsedEdit* WertEdit(QWidget* eltern, int id, bool nurLesen = false);
// The unit label of a value: its text follows the value's display unit.
QLabel* EinheitText(QWidget* eltern, int id, const char* text = "");
QPushButton* Knopf(QWidget* eltern, const char* text, int id);
QCheckBox* Schalter(QWidget* eltern, const char* text, int id);
QRadioButton* Radio(QWidget* eltern, const char* text, int id);
QGroupBox* Gruppe(QWidget* eltern, const char* text, int id);
// Shows or hides the control with that id inside `dialog`.
void Zeige(QWidget* dialog, int id, bool sichtbar);
bool Sichtbar(const QWidget* dialog, int id);

}  // namespace zv::dlg
