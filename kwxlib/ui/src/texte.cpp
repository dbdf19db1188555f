#include "kwxlib/ui/texte.h"

#include <array>

#include "kwxlib/core/strings.h"
#include "platform/text/string_table.h"

namespace kwxui {
namespace {

constexpr std::array<zv::text::StringEntry, 8> kTexte{{
    {IDS_HILFE, "F1 = Hilfe"},
    {IDS_PROGRAMMWERT, "(Wert wird vom Programm gesetzt)"},
    {IDS_WEITER, "&Weiter"},
    {IDS_NAECHSTE_FALSCH, " (F8 = nächste Falscheingabe)"},
    {IDS_KEIN_TAUSCH,
     "Bei ermitteln WDW kann die Bauart NICHT aus der Liste ausgewählt werden !\nDeshalb ist das Umschalten über F6 "
     "nicht möglich."},
    {IDS_ABBRECHEN, "Abbrechen"},
    {IDS_HILFE_KNOPF, "&Hilfe"},
    {IDS_BELEGUNG, " (Belegung %d.%d)"},
}};

}  // namespace

void RegistriereTexte() {
  kwxRegisterStrings();
  zv::text::registerStrings(kTexte);
}

std::string Text(int id) {
  if (zv::text::hasString(id)) return zv::text::loadString(id);
  for (const auto& e : kTexte)
    if (e.id == id) return e.text;
  return {};
}

}  // namespace kwxui
