#include "calc/document/exchange/bibliotheken.h"

#include <cstdlib>

#include "calc/document/aussenbibliothek.h"
#include "platform/text/codepage.h"

namespace zv::exchange {

namespace {

std::string Cp(const std::string& utf8) { return zv::text::utf8ToCp1252(utf8); }

}  // namespace

WebPortalBibliothek LadeWebPortal(const std::string& programmOrdner) {
  WebPortalBibliothek w;
  const std::shared_ptr<AussenBibliothek> bib = AussenBibliothek::Lade(programmOrdner, kWebPortalDatei);
  if (!bib) return w;
  // Each entry point keeps the library loaded while it is held: the
  // document keeps "StoppDAO" to its end, so the library goes after it.
  if (const auto f = bib->Eintrag<ZvGetProjektDaten>("GetProjektDaten"))
    w.GetProjektDaten = [bib, f](const std::string& projektId, std::string& tagText) {
      char* block = nullptr;
      f(Cp(projektId).c_str(), &block);
      if (!block) return false;
      tagText = zv::text::cp1252ToUtf8(block);
      std::free(block);
      return true;
    };
  if (const auto f = bib->Eintrag<ZvWriteBerechnug>("WriteBerechnug"))
    w.WriteBerechnug = [bib, f](const std::string& projektId, const std::string& block) {
      f(Cp(projektId).c_str(), reinterpret_cast<const unsigned char*>(block.data()), block.size());
    };
  if (const auto f = bib->Eintrag<ZvWriteErgebnis>("WriteErgebnis"))
    w.WriteErgebnis = [bib, f](const std::string& projektId, const std::string& nummer, const std::string& titel,
                               const std::string& label, const std::string& wert, int flag) {
      return f(Cp(projektId).c_str(), Cp(nummer).c_str(), Cp(titel).c_str(), Cp(label).c_str(), Cp(wert).c_str(),
               flag);
    };
  if (const auto f = bib->Eintrag<ZvStoppDAO>("StoppDAO")) w.StoppDAO = [bib, f] { f(); };
  return w;
}

}  // namespace zv::exchange
