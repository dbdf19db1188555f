#include "calc/tables/csv_import.h"

#include <stdexcept>

#include "calc/tables/layouts.h"
#include "calc/tables/soundex.h"
#include "kwxlib/core/csv.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/xbase/table.h"

int SchreibeTabelleAusCsv(const TabellenLayout& layout, std::string_view csvText, const std::string& zielPfad) {
  const auto zeilen = LiesCsv(csvText);
  auto tabelle = zv::xbase::Table::create(zielPfad, layout.felder, layout.tags, true);
  if (zeilen.empty()) return 0;
  std::vector<int> spalte;  // field index of each CSV column
  for (const std::string& name : zeilen[0]) {
    const int i = tabelle->fieldIndex(name);
    if (i < 0) throw std::runtime_error("Unbekanntes Feld \"" + name + "\" für Tabelle " + layout.name);
    spalte.push_back(i);
  }
  const int typIndex = tabelle->fieldIndex("TYP");
  const int soundIndex = tabelle->fieldIndex("TYPSOUND");
  const bool mitSoundex = zv::text::equalsNoCase(layout.name, "WAERMEDB");
  for (std::size_t z = 1; z < zeilen.size(); ++z) {
    const auto& werte = zeilen[z];
    if (werte.size() != spalte.size())
      throw std::runtime_error(zv::text::format("Tabelle %s, Zeile %zu: %zu statt %zu Felder", layout.name, z + 1,
                                                werte.size(), spalte.size()));
    tabelle->appendBlank();
    for (std::size_t s = 0; s < spalte.size(); ++s) {
      zv::xbase::Field f = tabelle->field(spalte[s]);
      const std::string& w = werte[s];
      if (w.empty()) continue;
      switch (f.type()) {
        case 'N':
        case 'F': f.setNumber(zv::text::parseDouble(w)); break;
        case 'M': f.setMemo(w); break;
        default: f.setText(w); break;
      }
    }
    if (mitSoundex && typIndex >= 0 && soundIndex >= 0)
      tabelle->field(soundIndex).setText(BildeSoundex(tabelle->field(typIndex).text()));
    tabelle->flush();
  }
  const int n = static_cast<int>(zeilen.size()) - 1;
  tabelle->close();
  return n;
}
