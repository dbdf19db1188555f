// The file dialogs of the programs.
#pragma once

class QFileDialog;

namespace kwxui {

// Widens a file dialog of Qt's own (the desktop's has no such box) so that
// its "Suchen in" box shows the whole path of the folder it opens in, as
// far as the screen allows: a long home folder would otherwise be cut.
// Called before the dialog is shown.
void OrdnerpfadGanz(QFileDialog* dialog);

}  // namespace kwxui
