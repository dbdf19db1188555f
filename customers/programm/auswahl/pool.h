// The address pool as the pool list shows it: its rows, removing one
// customer, emptying it.
#pragma once

#include <string>
#include <vector>

#include "customers/tables/recset.h"

namespace kunde::auswahl {

struct PoolZeile {
  long satz = 0;  // record number in ADRPOOL
  std::string kundenNr, name1, name2;
};

// The pool's rows in customer-number order (texts read back from the DOS
// code page when the character-set setting is 0).
std::vector<PoolZeile> PoolListe(CRecSet& db, int zeichensatz);
// Removes the pool record `satz` and packs the pool. False (with the
// engine's message) when the pool could not be changed.
bool PoolEntfernen(CRecSet& db, long satz);
// Removes every record of the pool.
bool PoolLeeren(CRecSet& db);
// Marks every record of the pool table deleted and packs it when no other
// program has it open. Another running VarnKunde shares the pool; a zap or
// pack would fail under it (engine errors are thrown).
void LeereDenPool(zv::xbase::Table& pool);

}  // namespace kunde::auswahl
