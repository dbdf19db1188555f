// Builds catalogue tables from reviewable text: one CSV file per table
// (";" separated, a header line of field names, UTF-8, "…" around a field
// that holds ";" or a quote, doubled quotes inside), as the sample
// catalogue of the build is kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct KatalogLayout;

// Creates the table in `ordner` (an existing one is replaced) with the
// layout and its index, filled from the CSV text; header names must be
// fields of the layout. Returns the number of rows. Throws
// zv::xbase::Error, or std::runtime_error with a German text for a faulty
// CSV.
int SchreibeKatalogTabelle(const KatalogLayout& layout, std::string_view csv, const std::string& ordner);
