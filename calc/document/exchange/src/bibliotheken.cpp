#include "calc/document/exchange/bibliotheken.h"

namespace zv::exchange {

WebPortalBibliothek LadeWebPortal(const std::string& programmOrdner) {
  (void)programmOrdner;  // no such library exists here: nothing is loaded
  return {};
}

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
