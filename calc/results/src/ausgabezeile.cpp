#include "calc/results/ausgabezeile.h"

#include "platform/text/cformat.h"

namespace zv::results {

std::string AusgabeNummer(int kapitel, int belegung, int position) {
  return zv::text::format("%02d.%d.%d", kapitel, belegung, position);
}

std::string KapitelKennung(const CAusgabeZeile& zeile) { return zeile.Nummer.substr(0, 2); }

bool BeginntKapitel(const CAusgabeZeile* vorige, const CAusgabeZeile& zeile) {
  return !vorige || KapitelKennung(*vorige) != KapitelKennung(zeile);
}

}  // namespace zv::results
