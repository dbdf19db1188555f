// The online service's library as the program holds it, apart from the
// loader of outside libraries: the statically linked program uses the one
// and links none of the other.
#include "calc/document/exchange/bibliotheken.h"

namespace zv::exchange {

OnlineBibliothek& OnlineDienst() {
  static OnlineBibliothek dienst;
  return dienst;
}

bool LeseBerechnung(const OnlineBibliothek& lib, long berechnungId, std::string& block) {
  block.clear();
  if (!lib.ReadBerechnung) return false;
  return lib.ReadBerechnung(berechnungId, block);
}

bool SchreibeBerechnung(const OnlineBibliothek& lib, long anlagenId, long& wert, long& berechnungId,
                        const std::string& block, const std::string& textDruck, const std::string& textTemperatur,
                        int druckOk, int tempOk) {
  if (!lib.WriteBerechnung) return false;
  lib.WriteBerechnung(anlagenId, wert, berechnungId, block, textDruck, textTemperatur, druckOk, tempOk);
  return true;
}

}  // namespace zv::exchange
