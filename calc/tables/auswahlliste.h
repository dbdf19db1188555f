// The content of a combo box or list as the table code fills it: entries
// with their item data and the selected entry. The dialogs show it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct AuswahlEintrag {
  std::string text;
  long daten = 0;  // item data (a record number, a negated material number ...)
};

struct AuswahlListe {
  std::vector<AuswahlEintrag> eintraege;
  int auswahl = -1;  // -1: nothing selected

  void Leere() {
    eintraege.clear();
    auswahl = -1;
  }
  int Fuege(std::string text, long daten = 0) {
    eintraege.push_back({std::move(text), daten});
    return static_cast<int>(eintraege.size()) - 1;
  }
  // Index of the entry with exactly this text, -1 when none.
  int Finde(std::string_view text) const {
    for (std::size_t i = 0; i < eintraege.size(); ++i)
      if (eintraege[i].text == text) return static_cast<int>(i);
    return -1;
  }
  bool Enthaelt(std::string_view text) const { return Finde(text) >= 0; }
  // Selects the entry with this text; otherwise entry 0 (-1 when empty).
  void WaehleOderErstes(std::string_view text) {
    const int i = Finde(text);
    auswahl = i >= 0 ? i : (eintraege.empty() ? -1 : 0);
  }
  const AuswahlEintrag* Gewaehlt() const {
    return auswahl >= 0 && auswahl < static_cast<int>(eintraege.size()) ? &eintraege[auswahl] : nullptr;
  }
};
