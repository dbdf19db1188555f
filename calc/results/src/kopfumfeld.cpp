#include "calc/results/kopfumfeld.h"

#include <cctype>

#include "platform/text/string_table.h"

namespace zv::results {

namespace {
KopfDokument g_OhneDokument;
KopfDokument* g_Dokument = nullptr;
KopfSeitenFabrik* g_Fabrik = nullptr;
KopfSchrittFunktion g_Schritt = nullptr;
std::string g_ArchivName;

constexpr zv::text::StringEntry kTexte[] = {
    {67, "Wärmedurchlaßwiderstand:\t\t\t%.3f <= Wdw <= %.3f"},
    {69, "Wangendicke:\t\t\t%.3f <= d <= %.3f"},
    {252, "ja"},
    {253, "nein"},
    {1084, "Mündung"},
    {10350, "Zusätzliche Wärmedämmung"},
};
}  // namespace

void SetzeKopfDokument(KopfDokument* dokument) { g_Dokument = dokument; }
KopfDokument& Kopfdokument() { return g_Dokument ? *g_Dokument : g_OhneDokument; }

void SetzeKopfSeitenFabrik(KopfSeitenFabrik* fabrik) { g_Fabrik = fabrik; }
KopfSeitenFabrik* Kopfseitenfabrik() { return g_Fabrik; }

void SetzeKopfSchritt(KopfSchrittFunktion schritt) { g_Schritt = schritt; }
KopfSchrittFunktion GetKopfSchritt() { return g_Schritt; }

void SetzeArchivName(const std::string& name) { g_ArchivName = name; }
const std::string& ArchivName() { return g_ArchivName; }

bool IstSpdName(const std::string& name) {
  static constexpr char kEndung[] = ".SPD";
  constexpr std::size_t n = sizeof(kEndung) - 1;
  if (name.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::toupper(static_cast<unsigned char>(name[name.size() - n + i])) != kEndung[i]) return false;
  return true;
}

void RegistriereErgebnisTexte() { zv::text::registerStrings(kTexte); }

}  // namespace zv::results
