// The customer tool saves a customer (its address record and the whole set
// of its discounts) as one journaled change of the customer tables
// (kwxlib/dbstruk/satzjournal.h): the journal "KUNDE-XXXXXX.JNL" stands
// beside the tables in the database root before a record changes. A save
// killed after that has changed the tables only in part; whoever reads them
// next carries the journal out first, and so every program sees the
// customer as it was or as saved, never a mixture.
//
// Every program that reads the customer tables calls VollendeKundenJournal
// before it reads: the customer tool when it opens its tables, the
// quotation program before its discount and address lookups.
#pragma once

#include <string>

#include "kwxlib/dbstruk/satzjournal.h"

namespace kunde {

// The journal's name in the folder of the customer tables.
inline constexpr const char* kKundenJournal = "KUNDE";

// Whether the folder holds a customer save's journal (one look at the
// folder's names: the common case, nothing to finish, costs no more).
bool KundenJournalDa(const std::string& ordner);

// Carries out the customer saves' journals in the folder through the
// caller's open tables (ADRESSE and RABATT, each with its tag KUNDENNR).
// A journal that a save still running holds is waited for up to `warteMs`,
// so that a reader reads after that save, not between its steps. False
// when a journal stays (a table not open).
bool VollendeKundenJournal(const std::string& ordner, const SatzTabellen& tabellen, int warteMs = 5000);

}  // namespace kunde
