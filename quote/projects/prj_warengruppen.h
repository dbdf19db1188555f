// The product groups of the trade database follow the catalogue. A
// customer's discounts are given per goods group (table RABATT), and the
// customer tool's page "Rabatte" offers the groups of table WG in the
// database root; the catalogue names the goods group of every system
// (column WG of SYSTEMS). So the table starts with the groups of the
// catalogue, and a catalogue that brings a new group adds it: whichever of
// the quotation program and the customer tool starts first creates the
// table, and each start of either adds what a catalogue names and the
// table lacks. Rows that are there are never changed: a group a user
// described or hid stays as he left it.
#pragma once

#include <string>

// Adds to WG in `root` (created with its layout when missing) every goods
// group the systems of the catalogue in `katalogOrdner` name and WG lacks:
// its code, the name of its first system in the catalogue's order cut to
// the column at a word's end, the next position, and shown (ENABLE) as the
// most visible of its systems is offered (1, else 2, else 0). Two programs
// at once add each group once: the table is locked while it is read and
// added to. Returns the number of groups added; 0 without a catalogue, a
// root or a readable table (nothing is reported: the tools report their own
// table errors when they open them).
int UebernimmWarengruppen(const std::string& root, const std::string& katalogOrdner);

// The description of a group from its system's name: the name when it fits
// the 25 characters of the column, else cut after its last whole word
// (within a word only when the first word is longer).
std::string WarengruppenBezeichnung(const std::string& systemName);
