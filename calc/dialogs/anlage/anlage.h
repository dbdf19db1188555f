// The plant's own input pages and their registration with the page
// register: the plant structure (six pages on one shared working copy) and
// the basic data.
#pragma once

namespace zv::dlg {

// Registers the openers and take-backs of the structure and the basic data
// (called once by the windows library at start).
void RegistriereAnlagenSeiten();
// The texts of these pages (once).
void RegistriereAnlagenTexte();

}  // namespace zv::dlg
