/*
 * Keeps the message and label texts of the printing code in one table and adds them to the
 * program's string table, where zv::text::loadString finds them by id. RegistriereDruckTexte has
 * to run before the first of these ids is loaded. It may be called as often as wanted, since the
 * table is handed over once.
 */
#include "quote/druck/druck_texte.h"

#include "platform/text/string_table.h"

namespace {

// Several entries are format strings, so the kind and order of their placeholders must match the
// arguments passed: IDS_DRUCK_FEHLER takes a long, a text, a long and a text.
const zv::text::StringEntry kTexte[] = {
    {IDS_DRUCK_PROZ_AUF, "% auf"},
    {IDS_DRUCK_WARENGRUPPE, "(Warengruppe"},
    {IDS_DRUCK_FEHLER, "Es ist ein Fehler %ld bei %s (%ld, %s) aufgetreten !"},
    {IDS_DRUCK_RAND_BEREICH, "Rand:    zwischen %4.1f und %4.1f"},
    {IDS_DRUCK_RAND_FEHLER, "Fehler beim Schreiben der Seitenrandinformationen !\nFehler in Formular: "},
    {IDS_DRUCK_LIEFERN_MONTIEREN, "liefern und montieren"},
    {IDS_DRUCK_BEM_NICHT_GESCHRIEBEN, "Kann Bemerkungen nicht wegschreiben."},
    {IDS_DRUCK_BAUVORHABEN, " / Bauvorhaben: "},
    {IDS_DRUCK_DRUCKPARAMETER, "Druckparameter auswählen"},
    {IDS_DRUCK_PROJEKT, " / Projekt: "},
    {IDS_DRUCK_DRUCKER1, "Drucker 1"},
    {IDS_DRUCK_DRUCKER2, "Drucker 2"},
    {IDS_DRUCK_MATCH_EXISTIERT, "Matchcode existiert bereits!\nSoll der gespeicherte Text überschrieben werden?"},
    {IDS_DRUCK_BELEG_SPEICHERN,
     "%s bekommt eine laufende Nummer, die mit dem Projekt gespeichert wird.\n"
     "Soll das Projekt jetzt gespeichert werden?"},
    {IDS_DRUCK_OHNE_STEUERNUMMER,
     "Eine Rechnung nennt Ihre Steuernummer oder Ihre Umsatzsteuer-Identifikationsnummer.\n"
     "Bitte tragen Sie eine davon unter \"Bearbeiten\" > \"Anwender...\" ein."},
    {IDS_DRUCK_BELEG_OHNE_DATENBANK,
     "%s bekommt eine laufende Nummer der Handelsdatenbank; sie ist nicht geöffnet."},
    {IDS_DRUCK_BELEG_NICHT_VERGEBEN, "%s konnte keine Nummer bekommen:\n%s"},
    {IDS_DRUCK_OHNE_KUNDE,
     "Eine Rechnung nennt den Namen und die Anschrift des Kunden.\n"
     "Bitte tragen Sie den Empfänger unter \"Bearbeiten\" > \"PROJEKTDATEN...\" ein."},
    {IDS_DRUCK_LOGO_FEHLT,
     "Das Logo \"%s\" ist nicht mehr vorhanden.\nSollen wieder die Standardlogos gedruckt werden?"},
};

}  // namespace

void RegistriereDruckTexte() {
  // A local static is initialised at the first call only, and a second thread waits until that is
  // done.
  static const bool einmal = [] {
    zv::text::registerStrings(kTexte);
    return true;
  }();
  (void)einmal;
}
