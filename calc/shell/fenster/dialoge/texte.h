// The texts of the result, presets, measures and print dialogs by their
// string ids. RegistriereTexte adds those the program has not registered
// yet; every dialog of this folder calls it, so no start-up step is needed.
#pragma once

namespace zv::fensterdlg {

void RegistriereTexte();

}  // namespace zv::fensterdlg
