// What the customer tool's record sets share: a record set works on one
// table held by kunde::CRecSet (customers/tables/recset.h) and does nothing
// while that table is not open.
//
// Deleted records. The engine, like dBASE, keeps a deleted record in the
// file until the table is packed, and packing needs the table to itself.
// The customer tables are shared with the quotation program, so a pack
// may be refused while another program has the table open; the record
// then stays marked. Every seek and walk of the record sets passes over
// marked records, so what is deleted is gone for the tool either way.
#pragma once

#include <string>

#include "customers/tables/kunden_tabelle.h"
#include "platform/xbase/journal.h"
#include "platform/xbase/table.h"

namespace kunde {

// The table when it is open, else nullptr.
zv::xbase::Table* OffeneTabelle(CKundenTabelle* t);

// Packs when the table can be had alone; otherwise leaves the deletion
// marks (see above). Other engine errors are passed on.
void PackeWennMoeglich(zv::xbase::Table& t);

// Seeks `key` whole in the selected tag and stands on the first record of
// that key that is not deleted; false when there is none.
bool SucheErsten(zv::xbase::Table& t, const std::string& key);
// The next record of the same key, passing deleted ones.
bool SucheNaechsten(zv::xbase::Table& t, const std::string& key);
// Moves by one (forwards or back) in the selected tag, passing deleted
// records; false at the end or beginning.
bool Schritt(zv::xbase::Table& t, long richtung = 1);
// Top or bottom of the selected tag, passing deleted records.
bool Anfang(zv::xbase::Table& t);
bool Ende(zv::xbase::Table& t);
// Records that are not deleted.
long Anzahl(zv::xbase::Table& t);

// Deletes every record whose key in the selected tag is `key`, then packs.
void LoescheAlle(zv::xbase::Table& t, const std::string& tag, const std::string& key);

// Saving several records. A customer's save changes its address and its
// discount records; the steps go through one journal of the table engine
// ("KUNDE-….JNL" in the folder of the tables, platform/xbase/journal.h), so
// that a save cut off at any moment leaves the customer as it was or as
// saved; the engine finishes what a killed save's journal holds before any
// program reads or writes those tables again. The tables are the open ones
// given; an engine error is shown. False when the save did not happen.
bool SpeichereGemeinsam(const std::vector<CKundenTabelle*>& tabellen, const zv::xbase::Journal& j);
// A step on the records of a customer number in the table (tag KUNDENNR,
// the number as stored).
zv::xbase::JournalStep KundenSchritt(zv::xbase::JournalStep::Kind art, const CKundenTabelle* t,
                                     const std::string& nummer);
// The journal of a customer's save.
inline constexpr const char* kKundenJournal = "KUNDE";

// Today as "%04d%02d%02d".
std::string Heute();

}  // namespace kunde
