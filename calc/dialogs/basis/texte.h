// The texts of the page bases and the master dialog (string table).
#pragma once

#include <span>

#include "platform/text/string_table.h"

namespace zv::dlg {
// Registers them once (later calls do nothing).
void RegistriereBasisTexte();

// Registers the rows whose ids have no text yet: texts another library
// registered stay (the plant's own table holds some of the same ids with
// the same words). The rows are kept for the program's life.
void RegistriereFehlendeTexte(std::span<const zv::text::StringEntry> texte);
}  // namespace zv::dlg
