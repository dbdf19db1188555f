#include "quote/document/katalog_import.h"

#include <stdexcept>

#include "platform/xbase/table.h"
#include "quote/document/katalog_layouts.h"

std::vector<std::vector<std::string>> LiesKatalogCsv(std::string_view text) {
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

int SchreibeKatalogTabelle(const KatalogLayout& layout, std::string_view csv, const std::string& ordner) {
  const auto zeilen = LiesKatalogCsv(csv);
  const std::string pfad = ordner + "/" + layout.name;
  auto t = zv::xbase::Table::create(pfad, layout.felder, {}, true);
  if (zeilen.empty()) {
    t->openIndex(layout.EngineTags());
    return 0;
  }
  std::vector<int> spalten;
  for (const auto& name : zeilen[0]) {
    const int i = t->fieldIndex(name);
    if (i < 0) throw std::runtime_error("CSV: Feld " + name + " gehört nicht zur Tabelle " + layout.name);
    spalten.push_back(i);
  }
  for (std::size_t z = 1; z < zeilen.size(); ++z) {
    if (zeilen[z].size() != spalten.size())
      throw std::runtime_error("CSV " + std::string(layout.name) + ": Zeile " + std::to_string(z + 1) +
                               " hat nicht so viele Felder wie der Kopf");
    t->appendBlank();
    for (std::size_t s = 0; s < spalten.size(); ++s) {
      auto f = t->field(spalten[s]);
      if (f.type() == 'M')
        f.setMemo(zeilen[z][s]);
      else
        f.setText(zeilen[z][s]);
    }
  }
  t->flush();
  t->openIndex(layout.EngineTags());
  return static_cast<int>(zeilen.size()) - 1;
}
