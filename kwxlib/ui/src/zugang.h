// The accessible interfaces the library gives the toolkit's controls where
// the toolkit's own read poorly (vorlesen.h).
#pragma once

class QWidget;

namespace kwxui::detail {

// A combo box reads by its name (its label), not by the entry it shows;
// a read-only text reads its letters without the document's frame marks.
// Called once the application has installed the toolkit's interfaces.
void RichteZugaengeEin();

// A control whose interface the toolkit made before the library's were
// installed (while the control was built) gets the library's.
void ErsetzeZugang(QWidget* w);

}  // namespace kwxui::detail
