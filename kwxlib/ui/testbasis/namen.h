// What a screen reader reads of a window: every control a user can reach
// must say what it is for. The check reads each control's accessible name
// as an assistive tool does (QAccessible), and each multi-line text as the
// tool reads it through the text interface.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QAccessible>

#include <gtest/gtest.h>

class QWidget;

namespace kwxui::test {

// One line per fault of the visible controls of `fenster` (the window of a
// main frame, a dialog, or a page shown in one): a control without a name,
// one named after the title of the group around it although it has a label
// of its own or shares that group with other fields, a name that is a bare
// symbol ("▼", "...", "F"), a name that begins or ends with a blank, two
// fields of the window with one name, a name that joins the label of
// another field to a label ("Name 1 Name 2": the field's own label was not
// found, its neighbour's was read with it), a text that carries the
// toolkit's frame marks. Each line begins with the kind of the fault in
// brackets.
std::vector<std::string> NamensFehler(const QWidget* fenster);

// The faults counted by kind ("kein Name", "Gruppentitel", "Symbol",
// "doppelt", "verbunden", "Leerzeichen", "Rahmenzeichen").
std::map<std::string, int> ZaehleNamensFehler(const std::vector<std::string>& fehler);

::testing::AssertionResult Vorlesbar(const QWidget* fenster);

// The ids of the accessible interfaces of the controls of `fenster`, asked
// for as a screen reader asks (the toolkit's cache makes and keeps them).
std::vector<QAccessible::Id> Zugaenge(const QWidget* fenster);
// Those of `ids` that the cache still holds for a control that is gone:
// it hands such an interface to the next control built at that address,
// and the first question about that control crashes the program. Empty
// once a window has gone as it should.
std::vector<QAccessible::Id> Verwaiste(const std::vector<QAccessible::Id>& ids);

}  // namespace kwxui::test
