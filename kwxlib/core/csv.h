// The reviewable text form of tables: CSV with ";" between fields, as the
// shipped default database and the sample catalogue are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The cells of a CSV text: lines of fields. Quoted fields ("…") may hold
// ";", line breaks and doubled quotes; empty lines are skipped. A quote
// that is never closed throws std::runtime_error.
std::vector<std::vector<std::string>> LiesCsv(std::string_view text);
