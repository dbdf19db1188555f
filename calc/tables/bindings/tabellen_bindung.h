// The reference tables of an open database as the sources of the
// calculation's table seams: the section physics (fitting catalogue,
// materials with their characteristic values, construction types, the
// shaft width of a size), the product sizes of the pipe sections, the
// material search of the old-file wall conversion, the fuel rows and the
// database of the plant parts (heat generators, variants, makers).
//
// A program opens its database and calls RegistriereTabellen once; the
// bindings read the database's table objects at every look-up, so tables
// reopened later are seen. A table that is not open finds nothing.
#pragma once

#include <string>

class CDatenbank;

namespace zv::bindings {

// Registers every seam over `db` (not owned; it must outlive the
// registration). Null removes the registrations: the seams find nothing.
void RegistriereTabellen(CDatenbank* db);

// The database registered last, or null.
CDatenbank* GebundeneDatenbank();

// Material number of a name in MATERIAL (the exact name), 0 when unknown or
// no database is registered. Registered as the components' material search.
int MaterialNummer(const std::string& name);

}  // namespace zv::bindings
