// The texts of the calculation run.
#include <array>

#include "calc/document/run/rechenlauf.h"
#include "platform/text/string_table.h"

namespace zv::run {

void RegistriereLaufTexte() {
  static constexpr std::array<zv::text::StringEntry, 16> kTexte{{
      {186, "Eingabe fehlerhaft oder unvollständig."},
      {1065, "Es dürfen nur Brenner mit Gebläse oder Brenner ohne Gebläse gemeinsam an einen Schornstein "
             "angeschlossen werden (EN11384/2 S.5,Abs.1) !\n(JA=Berechnung durchführen)"},
      {10033, "Druckbedingung"},
      {10034, "Temperaturbedingung"},
      {10067, "Druckbedingung : alle Wrz. Volllast"},
      {10069, "Druckbedingung : alle Wrz. Teillast"},
      {10071, "Druckbedingung : Wrz.: %d.%d Volllast"},
      {10073, "Druckbedingung : Wrz.: %d.%d Teillast"},
      {10375, "In dem Abgasverlauf befinden sich Abschnitte mit unterschiedlichen Querschnitten.\n Wenn Sie 'Ja' "
              "wählen, werden diese Querschnitte alle gleich gesetzt.\nWählen Sie 'Nein', wird keine Optimierung "
              "durchgeführt."},
      {10376, "Optimieren kann nicht durchgeführt werden.\nEs befinden sich keine Querschnitte in der Maßtabelle. "
              "Lesen Sie in der Hilfe unter 'Innenmaße vorgeben' nach, wie Sie selbst Querschnitte erfassen "
              "können. "},
      {10876, "Für die eingegebene Anlage wird keine rechnerische Lösung gefunden.\nVerändern sie verschiedene "
              "Kennwerte der Feuerungsanlage und wiederholen sie die Berechnung."},
      {10887, "%s: Die Verbrennungsluft tritt an der Mündung mit %.1f °C statt mit der Außenluft von %.1f °C "
              "in den Ringspalt ein; die Luftbilanz des Luft-Abgas-Systems ist nicht geschlossen.\nDas Ergebnis "
              "ist keine gültige Berechnung."},
      {10931, "Druckbedingung : max. Unterdruck, Volllast"},
      {10932, "Druckbedingung : max. Unterdruck, Teillast"},
      {40005, "Führt die Berechnung durch.\nBerechnen"},
      {57350, "Das Programm findet keine sichere Lösung!\r\nVersuchen Sie es mit veränderten Werten (z.B. "
              "Bauarten, Querschnitte), bis diese Meldung nicht mehr erscheint."},
  }};
  zv::text::registerStrings(kTexte);
}

}  // namespace zv::run
