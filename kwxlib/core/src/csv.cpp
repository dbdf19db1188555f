#include "kwxlib/core/csv.h"

#include <stdexcept>

std::vector<std::vector<std::string>> LiesCsv(std::string_view text) {
  std::vector<std::vector<std::string>> zeilen;
  std::vector<std::string> zeile;
  std::string feld;
  bool inAnf = false, hatInhalt = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inAnf) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        feld += '"';
        ++i;
      } else if (c == '"') {
        inAnf = false;
      } else {
        feld += c;
      }
      continue;
    }
    if (c == '"') {
      inAnf = true;
      hatInhalt = true;
    } else if (c == ';') {
      zeile.push_back(std::move(feld));
      feld.clear();
      hatInhalt = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (hatInhalt || !feld.empty()) {
        zeile.push_back(std::move(feld));
        zeilen.push_back(std::move(zeile));
      }
      feld.clear();
      zeile.clear();
      hatInhalt = false;
    } else {
      feld += c;
      hatInhalt = true;
    }
  }
  if (inAnf) throw std::runtime_error("CSV: Anführungszeichen nicht geschlossen");
  if (hatInhalt || !feld.empty()) {
    zeile.push_back(std::move(feld));
    zeilen.push_back(std::move(zeile));
  }
  return zeilen;
}
