#include "calc/shell/fenster/dialoge/texte.h"

#include <vector>

#include "platform/text/string_table.h"

namespace zv::fensterdlg {

namespace {

const zv::text::StringEntry kTexte[] = {
    {200, "Rand:\t\t\tzwischen %01.2f .. %01.2f"},
    {201, "Fehler beim Schreiben der Seitenrandinformationen !"},
    {252, "ja"},
    {253, "nein"},
    {10077, "Alle Feuerstätten bei max. Leistung"},
    {10078, "Alle Feuerstätten bei min. Leistung"},
    {10079, "Feuerstätte %d.%d bei max. Leistung"},
    {10080, "Feuerstätte %d.%d bei min. Leistung"},
    {10349, "Überdruck"},
    {10386, "Maßnahmenkatalog"},
    {10387, "&Lösung"},
    {10418, "Wählen Sie bitte einen Ordner aus und klicken Sie auf OK."},
    {10826, "Sie haben eine Berechnung mit Überdruck-Feuerstätten durchgeführt. Die EN13384/2 deckt dieses nicht ab!\n"},
    {10827, "Nachfolgend ist aufgeführt, bei welchem Betriebszustand Überdruck in der Abgasanlage herrscht. Dabei ist es "
            "als kritisch anzusehen, wenn Überdruck in der Abgasanlge herrscht und nicht alle Feuerstätten in Betrieb "
            "sind.\n"},
    {10828, "Generell sollten die Feuerstätten über eine dicht schließende Abgasklappe oder Rückstömsicherung verfügen."},
    {10829, "Unterdruck"},
    // The value boxes of the second drawing style.
    {10039, "Nebenluftvorrichtung"},
    {10269, "Aufsatz"},
    {10298, "Volllast/Einstellwert"},
    {10327, "Abschnitt %d"},
    {10356, "Verbrennungsluftleitung"},
    {10359, "Hosenstück"},
    {10402, "Ergebnis"},
    {10544, "Rauchsauger"},
    {10590, "Wärmetauscher"},
    {10612, "Abluftöffnung"},
    {10775, "DIN18160-1 (S.47,A.11.2)"},
};

}  // namespace

void RegistriereTexte() {
  std::vector<zv::text::StringEntry> fehlend;
  for (const auto& t : kTexte)
    if (!zv::text::hasString(t.id)) fehlend.push_back(t);
  if (!fehlend.empty()) zv::text::registerStrings(fehlend);
}

}  // namespace zv::fensterdlg
