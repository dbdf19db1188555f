// What a screen reader reads of a window: every field is named by its own
// label, every button by what it does.
//
// The toolkit names a field after the label whose buddy it is and, without
// one, after the title of the group box it sits in, so that all fields of a
// group read alike; a button whose caption is a symbol ("...", "▼") reads
// as that symbol. The suite's dialogs are laid out as the old templates
// were: the label left of its field in a grid row or box, column headings
// above a table of fields ("Volllast", "Teillast"), a second label between
// two fields of one row ("von", "bis"). Benenne() gives every field the name
// a sighted user reads off that layout, and a symbol button the text of its
// tool tip; a name the program set itself is kept. It runs for every window
// as it shows, for a page shown later in it, and for a field as it takes
// the focus, so that a label the program changed meanwhile counts.
#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class QWidget;

namespace kwxui {

// Names the fields and symbol buttons of `fenster` and of all it holds.
void Benenne(QWidget* fenster);

// The name `w` reads as after Benenne(): its own label (with the row's
// label and the column's heading where several fields share them), for a
// button its caption or, for a symbol, its tool tip; empty when nothing
// around it names it.
QString NameAusBeschriftung(const QWidget* w);

// A caption as it is read: without the "&" of its Alt key, the shortcut
// after a tab, rich-text marks, a closing ":" and blanks at the ends.
QString Vorlesetext(const QString& text);

// Installs the naming of windows as they show and fields as they take the
// focus; done for every program as its application object is made (a
// second call does nothing).
void RichteVorleserEin();

// A name the program gives itself (a field without a label, a symbol
// button without a tool tip); Benenne() keeps it.
void SetzeVorlesename(QWidget* w, const QString& name);
// The same for controls of `fenster` by their ids (UTF-8 names).
void SetzeVorlesenamen(QWidget* fenster, std::initializer_list<std::pair<int, const char*>> namen);

}  // namespace kwxui
