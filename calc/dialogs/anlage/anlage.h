// The plant's own input pages and their registration with the page
// register: the plant structure (six pages on one shared working copy) and
// the basic data.
#pragma once

class CAufBauE;

namespace zv::dlg {

class CZvnDialog;

// Registers the openers and take-backs of the structure and the basic data
// (called once by the windows library at start).
void RegistriereAnlagenSeiten();
// The texts of these pages (once).
void RegistriereAnlagenTexte();
// The structure copy a page of the structure shares with the others; null
// for any other page.
CAufBauE* AufbauKopie(const CZvnDialog* seite);

}  // namespace zv::dlg
