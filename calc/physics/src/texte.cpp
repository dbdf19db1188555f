// The string-table texts of the section physics.
#include <array>

#include "calc/physics/rechnen.h"
#include "platform/text/string_table.h"

namespace zv::physics {

namespace {
constexpr std::array<zv::text::StringEntry, 27> kTexte{{
    {67, "Wärmedurchlaßwiderstand:\t\t\t%.3f <= Wdw <= %.3f"},
    {69, "Wangendicke:\t\t\t%.3f <= d <= %.3f"},
    {74, "F1 = Hilfe, F5 = Maßeinheit"},
    {86, "Wärmeleitzahl:\t\t\t%.3f <= Wlz <= %.3f"},
    {91, "Winkel:\t\t\t%.1f <= Gamma <= %.1f"},
    {92, "Widerstandbeiwert:\t\t\t%.2f <= ZETA <= %.2f"},
    {93, "Schalldämpfer:\t\t\t%.1f <= P <= %.1f"},
    {98, "Anzahl :\t\t\t%.0f <= Anzahl <= %.0f"},
    {134, "Übergang klein -> groß"},
    {135, "Übergang groß -> klein"},
    {136, "Übergang konisch"},
    {137, "mit Kondensation"},
    {138, "NL aktiv"},
    {139, "VL/Einstellwert"},
    {140, "TL"},
    {141, "Wrz. aus"},
    {224, "F1 = Hilfe, F4 = Auswahl, F6 = Bezeichnung eingeben"},
    {229, "F1 = Hilfe; F6 = Wärmeleitzahl"},
    {230, "F1 = Hilfe, F6 = Wärmedurchlaßwiderstand"},
    {1070, "Übergang, Zeta manuell"},
    {10359, "Hosenstück"},
    {10365,
     "In dem Abschnitt vor dem Hosenstück ist kein Platz mehr bei den Einzelwiderständen.\nFassen Sie "
     "Einzwelwiderstandszahlen zusammen und fügen Sie das Hosenstück als Einzelwiderstand ein."},
    {10370,
     "Zusammenführung der Abschnitte fehlgeschlagen!\nEs können nicht alle Einzelwiderstände zusammengefasst "
     "werden."},
    {10389, "Schalldämpfer:\t\t\t%.1f <= Zeta <= %.1f"},
    {10581, "Hosenstück nach ZVH (mit Abzweige)"},
    {10582, "Hosenstück nach ZVH (einfach)"},
    {10768, "F1 = Hilfe, F2 = als Vorschlag, F4 = Auswahl, F6 = Bezeichnung eingeben"},
}};
}  // namespace

void RegistrierePhysikTexte() { zv::text::registerStrings(kTexte); }

}  // namespace zv::physics
