// Ids of the print texts in the string table (registered by RegistriereDruckTexte).
#pragma once

enum DruckTextId : int {
  IDS_DRUCK_PROZ_AUF = 4,           // "% auf"
  IDS_DRUCK_WARENGRUPPE = 5,        // "(Warengruppe"
  IDS_DRUCK_FEHLER = 12,            // "Es ist ein Fehler %ld bei %s (%ld, %s) aufgetreten !"
  IDS_DRUCK_RAND_BEREICH = 33,      // "Rand:    zwischen %4.1f und %4.1f"
  IDS_DRUCK_RAND_FEHLER = 49,       // "Fehler beim Schreiben der Seitenrandinformationen !\nFehler in Formular: "
  IDS_DRUCK_LIEFERN_MONTIEREN = 91, // "liefern und montieren"
  IDS_DRUCK_BEM_NICHT_GESCHRIEBEN = 194,
  IDS_DRUCK_BAUVORHABEN = 391,      // " / Bauvorhaben: "
  IDS_DRUCK_DRUCKPARAMETER = 10092, // "Druckparameter auswählen"
  IDS_DRUCK_PROJEKT = 10093,        // " / Projekt: "
  IDS_DRUCK_DRUCKER1 = 59410,
  IDS_DRUCK_DRUCKER2 = 59411,
  IDS_DRUCK_MATCH_EXISTIERT = 61482,
  // Texts of this build.
  IDS_DRUCK_BELEG_SPEICHERN = 61970,  // the document's number is kept with the project: save first?
  IDS_DRUCK_OHNE_STEUERNUMMER = 61971,
  IDS_DRUCK_BELEG_OHNE_DATENBANK = 61972,
  IDS_DRUCK_BELEG_NICHT_VERGEBEN = 61973,
  IDS_DRUCK_LOGO_FEHLT = 61974,
  IDS_DRUCK_OHNE_KUNDE = 61975,
};

void RegistriereDruckTexte();
