#include "customers/journal/kunden_journal.h"

namespace kunde {

bool KundenJournalDa(const std::string& ordner) { return HatSatzJournal(ordner, kKundenJournal); }

bool VollendeKundenJournal(const std::string& ordner, const SatzTabellen& tabellen, int warteMs) {
  if (ordner.empty() || !KundenJournalDa(ordner)) return true;
  return VollendeSatzJournale(ordner, kKundenJournal, tabellen, warteMs);
}

}  // namespace kunde
