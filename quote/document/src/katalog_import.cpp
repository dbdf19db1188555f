#include "quote/document/katalog_import.h"

#include <stdexcept>

#include "kwxlib/core/csv.h"
#include "platform/xbase/table.h"
#include "quote/document/katalog_layouts.h"

int SchreibeKatalogTabelle(const KatalogLayout& layout, std::string_view csv, const std::string& ordner) {
  const auto zeilen = LiesCsv(csv);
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
