// The texts of the plant's own pages (string table).
#include <vector>

#include "calc/dialogs/anlage/anlage.h"
#include "calc/dialogs/basis/texte.h"
#include "platform/text/string_table.h"

namespace zv::dlg {

namespace {

const zv::text::StringEntry kTexte[] = {
    {252, "ja"},
    {253, "nein"},
    {1076, "- für Temperaturbedingung"},
    {1077, "- für Druckbedingung"},
    {10169, "Anzahl "},
    {10728, "Belegungstabelle"},
    {10729, "Gruppierungen"},
    {10731, "Unterdruck;@%d"},
    {10732, "Überdruck;@%d"},
    {10733, "trocken;@%d"},
    {10734, "feucht;@%d"},
    {10735, "raumluftabhängig;@%d"},
    {10736, "raumluftunabhängig;@%d"},
    {10737, "im Gebäude;@%d"},
    {10738, "am Gebäude;@%d"},
    {10739, "freistehend;@%d"},
    {10745, "- im Freien"},
    {10746, "- &Mündung (trocken)"},
    {10747, "- Mündung (feucht)"},
    {10748, "- im &Freien (L<=5m)"},
    {10749, "(für L>5m entsprechend Temperatur Mündung)"},
    {10750, "- &Mündung (L<=5m o. trocken)"},
    {10751, "- Mündung (L>5m u. feucht))"},
    {10752, "- im Ka&ltbereich"},
    {10753, "- im Ka&ltbereich (L<=5m)"},
    {10756, "hinter Feuerstätte"},
    {10757, "Verbindungsstück, Abschnitt 1 und 2"},
    {10758, "Verbindungsstück, Abschnitt 2 und 3"},
    {10759, "Abgasanlage, unterhalb Eintritt Verbindungsstück"},
    {10760, "Abgasanlage, oberhalb Eintritt Verbindungsstück"},
    {10761, "Abgasanlage, Abschnitt 1 und 2"},
    {10762, "Abgasanlage, Abschnitt 2 und 3"},
    {10763, "nicht vorhanden"},
    {10764, "Im Verbindungsstück"},
    {10765, "Im senkr. Abschnitt Abgasablage"},
    {10766, "Im senkr. Abschnitt Abgasablage nach EN13384-1"},
    {10783, "ohne Schacht (oder Komplettsysteme)"},
    {10784, "Verbindungsstück konzentrisch"},
    {10785, "Verbindungsstück konzentrisch, separate Verbrennungsluftleitung"},
    {10786, "separate Verbrennungsluftleitung"},
    {10787, "separate Verbrennungsluftleitung, waagrecht u. senkrecht"},
    {10788, "im Schacht, konzentrisch"},
    {10789, "Verbindungsstück konzentrisch"},
    {10790, "Verbrennungsluftleitungzum WRZ"},
    {10791, "im Schacht, teilweise konzentrisch"},
    {10792, "Verbindungsstück konzentrisch"},
    {10793, "Verbrennungsluftleitung zum WRZ"},
    {10794, "im Schacht hinterlüftet"},
    {10795, "separate Verbrennungsluftleitung, Verbindungsstück konzentrisch"},
    {10796, "separate Verbrennungsluftleitung, waagrecht u. senkrecht"},
    {10797, "separate Verbrennungsluftleitung"},
    {10798, "im Schacht nicht hinterlüftet"},
    {10799, "separate Verbrennungsluftleitung, Verbindungsstück konzentrisch"},
    {10800, "separate Verbrennungsluftleitung, waagrecht u. senkrecht"},
    {10801, "separate Verbrennungsluftleitung"},
    {10802, "teilweise im Schacht"},
    {10803, "separate Verbrennungsluftleitung, Schacht hinterlüftet"},
    {10804, "separate Verbrennungsluftleitung, Schacht nicht hinterlüftet"},
    {10805, "ohne Schacht (oder Komplettsysteme)"},
    {10806, "im Schacht"},
    {10807, "hinterlüftet"},
    {10808, "nicht hinterlüftet"},
    {10809, "teilweise im Schacht"},
    {10833, "Herkömmliche Feuerstätte"},
    {10834, "Offener Kamin"},
    {10835, "Abluftanlage"},
    {10836, "sonst. Feuerstätten (BHKW, Gas/Diesel Aggregate)"},
    {10837, "1 Abschnitt"},
    {10838, "2 Abschnitte"},
    {10839, "3 Abschnitte"},
    {10840, "ohne Verbindungsstück (z.B. Dachheizzentrale)"},
    {10845, "Zwei Einsatzrohre in einem Schacht"},
    {10846, "Pro Einsatzrohr ein Schacht"},
    {10847, "nicht vorhanden"},
    {10848, "vorhanden"},
    {10849, "für Abschnitte OHNE Hinterlüftung"},
    {10850, "für Abschnitte mit GLEICHSTROM-Hinterlüftung"},
    {10851, "für Abschnitte mit GEGENSTROM-Hinterlüftung"},
    {10861, "Komponenten"},
    {10862, "Anzahl Verbindungsstücke"},
    {10869, "Soll die ausgewählte Variante \"%s\" gelöscht werden ?"},
    {10951, "Feuerstätten"},
    {10952, "Verbindungsstücke"},
    {10953, "Schornsteinabschnitte"},
    {10954, "Aufstellräume"},
    {10969, "Berechnungsnachweis"},
};

}  // namespace

void RegistriereAnlagenTexte() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  RegistriereFehlendeTexte(kTexte);
}

}  // namespace zv::dlg
