// The texts of the page bases and the master dialog (string table).
#pragma once

namespace zv::dlg {
// Registers them once (later calls do nothing).
void RegistriereBasisTexte();
}  // namespace zv::dlg
