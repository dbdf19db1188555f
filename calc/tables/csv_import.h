// Builds tables from reviewable text: the shipped default database is kept
// as CSV files (one per table, ";" separated, a header line of field names,
// texts in UTF-8, quotes "..." around texts that hold ";"), and this turns
// them into tables of the program's layouts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TabellenLayout;

#include "kwxlib/core/csv.h"  // LiesCsv

// Creates the table `zielPfad` (folder and name; an existing table is
// replaced) with the layout and fills it from the CSV text. Header names
// must be fields of the layout; missing columns stay blank. WAERMEDB gets
// the phonetic key TYPSOUND of each type. Throws zv::xbase::Error, or
// std::runtime_error with a German text for a faulty CSV.
int SchreibeTabelleAusCsv(const TabellenLayout& layout, std::string_view csvText, const std::string& zielPfad);
