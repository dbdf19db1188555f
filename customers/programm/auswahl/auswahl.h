// Selections of the customer tool: the criteria that the e-mail list, the
// print and the serial-letter dialogs share, the lists those dialogs offer,
// and the run that turns the criteria into the address pool (ADRPOOL).
//
// The selection is a predicate over the customer table's fields, evaluated
// record by record in C++: no criterion text ever becomes part of a query
// text, so a postcode or a key sign holding a ' selects just as any other
// text does. Texts compare as the table engine compares them (byte by byte
// in Windows-1252, as far as the right-hand text reaches), so an empty
// bound matches everything and "8" as an upper postcode bound reaches up
// to every postcode beginning with 8.
//
// Plain C++ over the table engine; no Qt. Messages go through
// kwx::messages().
#pragma once

#include <string>
#include <vector>

#include "customers/tables/recset.h"

namespace kunde::auswahl {

// Which dialog runs the selection: it decides the pool fields written, the
// code page, the messages and the criterion numbers.
enum class Dialog { Mail, Druck, Serie };

enum class Kriterium {
  Keines,          // no button of the group chosen (print dialog: -1)
  KundenKey,       // by key sign
  Region,          // by postcode range (and countries)
  KeyUndRegion,    // by key sign and postcode range (and countries)
  KundenNr,        // by customer-number range
  Pool,            // the pool as it is (no query)
  FreierKey,       // by free key
  Matchcode,       // customers with a match code, in match-code order (print)
  AktuellerKunde,  // the customer of the main window (print; no query)
};

// Criterion numbers as the dialogs' radio groups number them.
Kriterium KriteriumAusNummer(Dialog dialog, int nummer);
int NummerAusKriterium(Dialog dialog, Kriterium kriterium);

inline constexpr const char* kAlleLaender = "< Alle >";
inline constexpr const char* kAlleSchluessel = "alle";

// The selection values the dialogs edit.
struct AuswahlWerte {
  Kriterium kriterium = Kriterium::KundenKey;
  std::string schluessel;  // "AB Architekten" or "alle"
  std::string knrVon, knrBis;
  std::string plzVon, plzBis;
  std::string freierSchluessel;
  std::vector<std::string> laender;  // the selected entries of the country list
  bool umsatz = false;
  double mindestUmsatz = 0;
  bool schlagwort = false;
  std::string kontaktart;
  int listenart = 0;  // print: 0 simple, 1 contacts, 2 projects, 3 discounts; -1 none
  int zeichensatz = 0;  // "Zeichen"/"Kennung": 0 keeps the print and serial pool in the OEM code page
};

// The from-lists of the dialog, for the single-bound checks.
struct VonListen {
  std::vector<std::string> plzVon;
  std::vector<std::string> knrVon;
};

enum class Ergebnis {
  Ok,             // the pool holds the selection (or, for the pool criterion, what it held)
  PlzFehler,      // postcode-from alone and not in the list: message shown, pool untouched
  KnrFehler,      // customer-number-from alone and not in the list: message shown, pool untouched
  KeinKriterium,  // print dialog without criterion or list kind: message shown
  PoolFehler,     // the pool could not be emptied: engine message shown
};

// The selection run. Changes `werte` as the dialogs see it: trimmed customer
// numbers, exchanged bounds, "< Alle >" selected when no country is.
Ergebnis AuswahlErstellen(CRecSet& db, Dialog dialog, AuswahlWerte& werte, const VonListen& listen);

// The query part alone: whether the current record of the customer table
// fits the criterion (after AuswahlErstellen's checks; for tests and the
// run).
struct Abfrage {
  Kriterium kriterium = Kriterium::Keines;
  std::string k, n1, n2, p1, p2, f;   // the working values, Windows-1252 bytes
  std::vector<std::string> laender;   // empty: every country
};
bool Passt(const Abfrage& abfrage, zv::xbase::Table& adressen);

// Appends the current customer of the customer table to the pool with the
// fields of `dialog`'s copy.
void PoolSatzAnhaengen(CRecSet& db, Dialog dialog, int zeichensatz);

// --- the lists of the dialogs (each sorted, without doubles)
std::vector<std::string> SchluesselListe(CRecSet& db);       // "AB Architekten" …, and "alle"
std::vector<std::string> KundenNrListe(CRecSet& db);         // stored numbers, right-aligned
std::vector<std::string> FreieSchluesselListe(CRecSet& db);
std::vector<std::string> KontaktartenListe(CRecSet& db);
std::vector<std::string> LaenderListe(CRecSet& db);          // "< Alle >" and every country
// Postcodes of customers of the selected countries; with "< Alle >" (or
// none selected) every postcode and every post-box postcode.
std::vector<std::string> PlzListe(CRecSet& db, const std::vector<std::string>& laender);
// Whether a table holds any record (closed tables hold none).
bool HatDatensaetze(CKundenTabelle* tabelle);

// The country list's selection rule when `geklickt` was clicked: "< Alle >"
// alone, or the countries without "< Alle >", and "< Alle >" when nothing
// is left.
std::vector<std::string> LandGeaendert(const std::vector<std::string>& ausgewaehlt, const std::string& geklickt);

// --- code pages of the pool. The pool's texts may be kept in the DOS code
// page for word processors of that kind: ZuOem stores a text so that its
// bytes on disk are the DOS code page's, VonOem reads such a text back.
std::string ZuOem(const std::string& utf8);
std::string VonOem(const std::string& utf8);

// --- the tool's profile (kunde::ProfilDatei of the program's settings).
std::string ProfilDatei();
void SetzeProfilDatei(const std::string& pfad);

// A customer number as the tables key it: right-aligned in ten characters
// (characters, not bytes); longer numbers unchanged.
std::string Kundennummer10(const std::string& nummer);

// Texts without leading and trailing blanks.
std::string Trim(const std::string& s);
std::string RTrim(const std::string& s);

}  // namespace kunde::auswahl
