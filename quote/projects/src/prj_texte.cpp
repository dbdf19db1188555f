/*
 * Holds the German messages and labels of the project handling, each paired with the id it is
 * looked up by, and hands them to the string table in one call. Nothing is formatted here: texts
 * with %s are templates, and whoever fetches one must supply matching string arguments. The table
 * is private to this file, so the registering function is the only way its contents get out.
 */
#include "quote/projects/prj_texte.h"

#include "platform/text/string_table.h"

namespace {

// Number and order of the %s are part of each entry's contract: the VAT question takes the
// project's rate first and the preset rate second, the taken-number message takes number, year and
// owner. The owner phrases are worded to follow "Es gehört zu". Neighbouring literals are joined
// without a separator, so the blank at the end of a piece keeps two words apart.
const zv::text::StringEntry kTexte[] = {
    {IDS_PRJ_PROJEKT_VORHANDEN, "Projektnummer schon vorhanden! Überschreiben?"},
    {IDS_PRJ_DATENSTAND_VERALTET,
     "Achtung, Artikeldaten sind veraltet.\nSollen Daten konvertiert werden?\n\nBitte beachten Sie, dass beim "
     "Konvertieren nicht lieferbare Artikel nicht übernommen werden können.\nÜberprüfen Sie nach dem Konvertieren "
     "die Bauteile!"},
    {IDS_PRJ_NICHT_UEBERSCHREIBEN,
     "Projekt kann nicht überschrieben werden.\nEnthaltene Datenstände sind veraltet.\nLegen Sie ein neues Projekt "
     "an."},
    {IDS_PRJ_FORMATFEHLER, "Fomartfehler beim %s.\n"},
    {IDS_PRJ_WIEDERVORLAGEDATUM, "Wiedervorlagedatum"},
    {IDS_PRJ_PROJEKTDATUM, "Projektdatum"},
    {IDS_PRJ_NICHT_GEFUNDEN,
     "Das Projekt konnte im aktuell eingestellten Jahr nicht gefunden werden.\nÜberprüfen Sie die Einstellungen in "
     "VarnSTART."},
    {IDS_PRJ_MWST_FRAGE,
     "Im Projekt wurde ein Mehrwertsteuersatz von %s hinterlegt.\nVoreingestellt  sind %s.\nSoll das Projekt auf "
     "den Voreingestellten Satz umgestellt werden?"},
    {IDS_PRJ_GESPERRT,
     "Die Projektdatenbanken sind zur Zeit durch eine andere Programminstanz gesperrt.\r\n Bitte warten Sie einen "
     "Moment und versuchen Sie es dann erneut."},
    {IDS_PRJ_REORGANISATION,
     "Die Projektdatenbanken werden reorganisiert.\n\nDieser Vorgang kann einige Minuten in Anspruch nehmen."},
    {IDS_PRJ_DB_UPDATE,
     "QEB hat eine veraltete Datenbankstruktur mindestens einer Projektdatei entdeckt.\n\nDas Aktualisieren kann "
     "einige Minuten in Anspruch nehmen.\n\nStarten Sie in dieser Zeit keine Programme, welche auf die gleichen "
     "Datenbanken zugreift."},
    {IDS_PRJ_SCHORNSTEIN, "Schornstein"},
    {IDS_PRJ_LADEFEHLER, "Es ist ein Fehler beim Laden aufgetreten!\nKeine Abschnitt- oder Artikeldaten vorhanden!"},
    {IDS_PRJ_JAHR_KONVERTIEREN,
     "Das Projekt wurde aus dem Jahr %s geladen.\nSoll es ins aktuelle Jahr konvertiert werden?"},
    {IDS_PRJ_NICHT_GESPEICHERT,
     "Das Projekt konnte nicht gespeichert werden; der gespeicherte Stand bleibt, wie er war.\nDie Änderungen bleiben im Angebot erhalten."},
    {IDS_PRJ_ALTES_JAHR_BLEIBT,
     "Das Projekt wurde ins aktuelle Jahr übernommen.\nIm Jahr %s konnte es nicht entfernt werden und steht dort "
     "noch."},
    {IDS_PRJ_ANDERE_NUMMER,
     "Unter der Projektnummer \"%s\" ist im Jahr %s schon ein anderes Projekt gespeichert:\nEs gehört zu %s.\n"
     "Unter welcher Projektnummer soll dieses Angebot gespeichert werden?"},
    {IDS_PRJ_KUNDE, "Kunde %s"},
    {IDS_PRJ_OHNE_KUNDE, "keinem Kunden"},
    {IDS_PRJ_GESPEICHERT_AM, ", gespeichert am %s"},
    {IDS_PRJ_INZWISCHEN_GESPEICHERT,
     "Das Projekt \"%s\" wurde seit dem Laden dieses Angebots in einem anderen Programm gespeichert%s.\n"
     "Soll es mit diesem Angebot überschrieben werden? Was dort gespeichert wurde, geht dabei verloren.\n"
     "Mit \"Nein\" bleibt das Projekt, wie es ist, und dieses Angebot geöffnet; es kann unter einer anderen "
     "Projektnummer gespeichert werden."},
};

}  // namespace

// Must run before the first of these texts is looked up. The array has static storage, so it
// remains valid after the call.
void RegistrierePrjTexte() { zv::text::registerStrings(kTexte); }
