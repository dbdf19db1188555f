// The string-table texts of the components: range messages, hint lines,
// captions, tree items, sketch labels and questions.
#pragma once

namespace zv::components {
// Registers the texts with the program's string table (once at start; the
// tests call it too).
void RegistriereKomponentenTexte();
}  // namespace zv::components
