/*
 * Describes the tables of the quotation projects as data: a table name, its field list and its
 * tags, which are named index key expressions. The accessor functions build their layout in a
 * function-local static on the first call and hand out a const reference to that one object, so
 * the reference stays valid until the program ends. The set classes in prj_recordsets.cpp pass
 * these layouts to their base class and then address the columns by the same names as strings. A
 * column renamed or narrowed here therefore has to be followed there, and the compiler does not
 * notice a mismatch.
 */
#include "quote/projects/prj_layouts.h"

#include "calc/tables/layouts.h"

using zv::xbase::FieldDef;
using zv::xbase::TagDef;

namespace {

// Character field of w bytes. The width also counts in the index keys, because a key joined from
// several fields relies on each part having its full width.
FieldDef C(const char* n, int w) { return FieldDef(n, 'C', w, 0); }
// Numeric field whose width w includes the decimal point and the d decimals: N("MWST", 6, 2) has
// room for 999.99. Without d the column holds whole numbers.
FieldDef N(const char* n, int w, int d = 0) { return FieldDef(n, 'N', w, d); }
// The row itself holds a 10 byte reference to the memo block; the text lies in the memo file, so
// its length is not bound by this width.
FieldDef M(const char* n) { return FieldDef(n, 'M', 10, 0); }
FieldDef L(const char* n) { return FieldDef(n, 'L', 1, 0); }

// The project header's first thirteen tags; WIEDERVO has exactly these.
std::vector<TagDef> ProjektTags13() {
  // Returned by value, so that QebPrjLayout can append a tag of its own without changing WIEDERVO.
  // The keys name fields that both tables must keep. SEARCHBAU joins BAUVOR1 and BAUVOR2, 50 wide
  // each, to a key of 100 characters, and BRUTTO is keyed on ZW_SUMME.
  return {{"WIEDERVORL", "WIEDERVORL"}, {"PRIMKEY", "PROJEKTNR"},   {"BAUVOR1", "BAUVOR1"},
          {"BAUVOR2", "BAUVOR2"},       {"SEARCHBAU", "BAUVOR1+BAUVOR2"}, {"BRUTTO", "ZW_SUMME"},
          {"ANLEGDATUM", "ANLEGDATUM"}, {"STATUS", "STATUS"},       {"AENDERUNG", "AENDERUNG"},
          {"KUNDENNR", "KUNDENNR"},     {"EINGPRE", "EINGPRE"},     {"EINGPREEUR", "EINGPREEUR"},
          {"EMPNAME1", "EMPNAME1"}};
}

}  // namespace

// One row per project with the print settings. CSetPrjDruck maps the fields by name, and some
// names differ from the setting they hold: MWSTINART, for one, carries the discount print switch.
const PrjLayout& PrjDruckLayout() {
  static const PrjLayout l{"PRJDRUCK",
                           {C("PROJEKTNR", 50), N("WASDRUCKEN", 3), C("UEBERSCHR", 50), N("KOPF", 1),
                            N("ABSENDER", 1), N("FIRMA", 1), N("ARTIKEL", 1), N("WIEAUSSCHR", 3),
                            N("UEBERARTPR", 1), N("MITMWST", 1), N("ABSCHNPR", 1), N("GESSUMME", 1),
                            N("MWSTINART", 1), N("ZUSCHLAG", 1), N("ARTERG", 1), N("LIEFPROART", 1),
                            N("NURMONTIER", 1), N("LIEFARTPR", 1), N("NURENDBETR", 1),
                            // The numbers and dates of the sale's order, delivery note and invoice.
                            C("BESTNR", 20), C("BESTDATUM", 8), C("LIEFNR", 20), C("LIEFDATUM", 8),
                            C("RECHNR", 20), C("RECHDATUM", 8)},
                           {{"PRIMKEY", "PROJEKTNR"}}};
  return l;
}

const PrjLayout& QebPrjLayout() {
  // The layout is const once built, so a lambda fills a local copy first, adds the extra tag and
  // returns the finished object into the static.
  static const PrjLayout l = [] {
    PrjLayout p{"QEBPRJ",
                {C("PROJEKTNR", 50), C("BEARBEITER", 50), C("KUNDENNR", 50), C("ANLEGDATUM", 8),
                 C("EMKUNDENR", 50), C("EMPMATCH", 50), C("EMPNAME1", 50), C("EMPNAME2", 50),
                 C("EMPNAME3", 50), C("EMPSTR", 50), C("EMPLZ", 10), C("EMPORT", 50), C("EMPTEL", 50),
                 C("EMPFAX", 50), C("EMPHANDY", 50), C("EMPEMAIL", 50), C("EMPURL", 50), C("EMPANREDE", 50),
                 C("EMPANSPR", 50), C("STKUNDENR", 50), C("STAMATCH", 50), C("STANAME1", 50),
                 C("STANAME2", 50), C("STASTR", 50), C("STAPLZ", 10), C("STAORT", 50), C("STATEL", 50),
                 C("STAFAX", 50), C("STAHANDY", 50), C("STAEMAIL", 50), C("STAURL", 50), C("STAANREDE", 50),
                 C("STAANSPR", 50), M("BEMERKUNG"), M("FUSSTEXT"), N("MWST", 6, 2), C("WAEHRUNG", 10),
                 N("ZW_SUMME", 10, 2), N("EURO_ZW", 10, 2), N("RABATT", 10, 2), N("END_SUMME", 10, 2),
                 N("EURO_END", 10, 2), C("AENDERUNG", 8), C("ARTSTAND", 8), N("BODEN", 1), N("INNEN", 1),
                 N("SCHACHT", 1), N("AUFSATZ", 1), N("VERSCHLEIF", 1), N("EINTRITT", 1), N("ZWEITPRUEF", 1),
                 N("STATUS", 2), M("STATBEMERK"), C("BAUVOR1", 50), C("BAUVOR2", 50), C("WIEDERVORL", 8),
                 N("EINGPRE", 8, 2), N("EINGPREEUR", 8, 2), N("ANGPREIS", 1), N("DIN", 1), N("POSNRMODUS", 1),
                 N("POSSTART", 10), N("POSSCHRITT", 10), C("POSPREFIX", 10), N("POSNRABSCH", 1),
                 N("SORTFOLGE", 1), N("POSABSCHN", 1), N("EURMRAB", 10, 2), N("SUMMRAB", 10, 2), N("DBSTD", 3),
                 N("DBVERS", 5), N("ZU_ART", 5), N("ZU_PROZ", 10, 2), N("FRABATT", 10, 2), C("LIEFERZEIT", 8),
                 N("FRACHT", 10, 2), N("NETTOPRJ", 2), N("LZSEPARAT", 2), N("LZINEP", 2), N("FARB_ZU", 10, 2)},
                ProjektTags13()};
    // The fourteenth tag, on the customer number of the addressee, which the follow-up table does
    // not have.
    p.tags.push_back({"EMKUNDENR", "EMKUNDENR"});
    return p;
  }();
  return l;
}

// A project has several section rows, told apart by ABSCHN_NR. PRIMKEY is 50 + 3 = 53 characters:
// section 7 is keyed as the padded project number followed by two blanks and "7". A search key has
// to be padded the same way, and widening PROJEKTNR or ABSCHN_NR changes the key. ALTERTNAT is the
// stored spelling, which the readers and writers use too.
const PrjLayout& PrjAbschLayout() {
  static const PrjLayout l{"PRJABSCH",
                           {C("PROJEKTNR", 50), N("ABSCHN_NR", 3), N("ALTERTNAT", 1), N("MITTEXT", 1),
                            C("BEZEICH", 50), C("SYSTEM", 50), N("SYSNR", 10), N("DURCHM", 4), N("ZW_SUMME", 10, 2),
                            N("EURO_ZW", 10, 2), N("RABATT", 10, 2), N("END_SUMME", 10, 2), N("EURO_END", 10, 2),
                            M("AUSSCHRTXT"), C("ANMERK", 100), N("LAENGE", 8, 3), N("LAENGEFLAG", 1), N("ART", 2),
                            N("POSPREFIX", 2), N("ZUSCHLAG", 10, 2), N("MITFARBZU", 1)},
                           {{"SYSTEM", "SYSTEM"},
                            {"ABSCHN_NR", "ABSCHN_NR"},
                            {"PROJEKTNR", "PROJEKTNR"},
                            {"PRIMKEY", "PROJEKTNR+STR(ABSCHN_NR,3,0)"}}};
  return l;
}

// The lines of the sections. SEARCH is the key by which CSetQebPrjArtikel::LadeAbschnitt collects
// a section: project number and the section number as three right-aligned digits. PRIMKEY adds the
// 16 characters of ARTNR, 69 in all. The SORT tag turns SYSNR and DURCHM into text of 19
// characters with 5 decimals, so that they order by value behind the 8 characters of SORT: as
// plain text 100 would stand before 20.
const PrjLayout& PrjArtikLayout() {
  // The stored tag list names SYSNR twice with the same key; the engine
  // keeps one tag per name, so the second entry is left out.
  static const PrjLayout l{"PRJARTIK",
                           {C("PROJEKTNR", 50), N("ABSCHN_NR", 3), C("POSNR", 20), C("ARTNR", 16), C("MATCH", 15),
                            C("BEZEICH1", 64), C("BEZEICH2", 64), N("EPREIS", 8, 2), N("DEM_ORG", 8, 2),
                            N("EURO_EP", 10, 2), N("EURO_ORG", 10, 2), N("ANZAHL", 10, 2), N("RABATT", 8, 2),
                            N("ZUSCHLAG", 8, 2), N("ZW_SUMME", 10, 2), N("EURO_ZW", 10, 2), N("END_SUMME", 10, 2),
                            N("EURO_END", 10, 2), M("ZUSATZ"), N("LAENGE", 8, 3), N("ALTERNAT", 1), N("DURCHM", 4),
                            C("SYSTEM", 50), N("SYSNR", 10), N("ZORDNR", 3), C("SORT", 8), N("MASZNR", 2),
                            N("SONDERAK", 10), N("GEWICHT", 10, 3), N("TZGR", 10), M("BEZORTF"), N("POSART", 2)},
                           {{"SYSNR", "SYSNR"},
                            {"LAENGE", "LAENGE"},
                            {"SEARCH", "PROJEKTNR+STR(ABSCHN_NR,3,0)"},
                            {"DURCHM", "DURCHM"},
                            {"SYSTEM", "SYSTEM"},
                            {"SORT", "SORT+STR(SYSNR,19,5)+STR(DURCHM,19,5)"},
                            {"ARTNR", "ARTNR"},
                            {"ABSCHN_NR", "STR(ABSCHN_NR,3,0)"},
                            {"PROJEKTNR", "PROJEKTNR"},
                            {"PRIMKEY", "PROJEKTNR+STR(ABSCHN_NR,3,0)+ARTNR"}}};
  return l;
}

// The follow-up row takes the same header writer as QEBPRJ, but the table is not a copy of it.
// EMPNAME3 and the columns from FRABATT on are absent, KUNDENNR, EMPANREDE and STAANREDE are 10
// wide instead of 50, and SAVEYEAR exists here alone. A header column added to QEBPRJ reaches this
// table only if it is added here as well.
const PrjLayout& WiedervoLayout() {
  static const PrjLayout l{
      "WIEDERVO",
      {C("PROJEKTNR", 50), C("BEARBEITER", 50), C("KUNDENNR", 10), C("ANLEGDATUM", 8), C("EMKUNDENR", 50),
       C("EMPMATCH", 50), C("EMPNAME1", 50), C("EMPNAME2", 50), C("EMPSTR", 50), C("EMPLZ", 10), C("EMPORT", 50),
       C("EMPTEL", 50), C("EMPFAX", 50), C("EMPHANDY", 50), C("EMPEMAIL", 50), C("EMPURL", 50), C("EMPANREDE", 10),
       C("EMPANSPR", 50), C("STKUNDENR", 50), C("STAMATCH", 50), C("STANAME1", 50), C("STANAME2", 50),
       C("STASTR", 50), C("STAPLZ", 10), C("STAORT", 50), C("STATEL", 50), C("STAFAX", 50), C("STAHANDY", 50),
       C("STAEMAIL", 50), C("STAURL", 50), C("STAANREDE", 10), C("STAANSPR", 50), M("BEMERKUNG"), M("FUSSTEXT"),
       N("MWST", 6, 2), C("WAEHRUNG", 10), N("ZW_SUMME", 10, 2), N("EURO_ZW", 10, 2), N("RABATT", 10, 2),
       N("END_SUMME", 10, 2), N("EURO_END", 10, 2), C("AENDERUNG", 8), C("ARTSTAND", 8), N("BODEN", 1),
       N("INNEN", 1), N("SCHACHT", 1), N("AUFSATZ", 1), N("VERSCHLEIF", 1), N("EINTRITT", 1), N("ZWEITPRUEF", 1),
       N("STATUS", 2), M("STATBEMERK"), C("BAUVOR1", 50), C("BAUVOR2", 50), C("WIEDERVORL", 8), N("EINGPRE", 8, 2),
       N("EINGPREEUR", 8, 2), N("ANGPREIS", 1), N("DIN", 1), N("POSNRMODUS", 1), N("POSSTART", 10),
       N("POSSCHRITT", 10), C("POSPREFIX", 10), N("POSNRABSCH", 1), N("SORTFOLGE", 1), N("POSABSCHN", 1),
       N("EURMRAB", 10, 2), N("SUMMRAB", 10, 2), N("DBSTD", 3), N("DBVERS", 5), N("ZU_ART", 5), N("ZU_PROZ", 10, 2),
       C("SAVEYEAR", 4)},
      ProjektTags13()};
  return l;
}

// Postcodes with their towns; one postcode may stand in several rows, which
// CTabPlzOrt::FuelleOrteZuPlz gathers through tag PLZ. KEYORT keys on the upper-case first letter
// of the town, so "berlin" and "Berlin" both fall under "B".
const PrjLayout& PlzOrtLayout() {
  static const PrjLayout l{"PLZORT",
                           {C("PLZ", 10), C("ORT", 50), C("LAND", 50), N("GEOH", 5), L("HAND")},
                           {{"PLZ", "PLZ"}, {"KEYORT", "UPPER(LEFT(ORT,1))"}}};
  return l;
}

// One row per project with two addresses of fourteen columns, the L columns for the delivery and
// the A columns for the addressee. The project column is called PRJNR here, not PROJEKTNR. The
// names run in parallel except for LFAX and ATFAX, so the A names cannot be derived by swapping
// the first letter.
const PrjLayout& QebPrjLiLayout() {
  static const PrjLayout l{"QEBPRJLI",
                           {C("PRJNR", 50),    C("LNAME1", 50), C("LNAME2", 50), C("LSTRASSE", 50), C("LPLZ", 10),
                            C("LORT", 50),     C("LKDNR", 10),  C("LMATCH", 10), C("LANREDE", 5),   C("LTEL", 20),
                            C("LFAX", 20),     C("LHANDY", 20), C("LEMAIL", 40), C("LURL", 40),     C("LANSPR", 50),
                            C("ANAME1", 50),   C("ANAME2", 50), C("ASTRASSE", 50), C("APLZ", 10),   C("AORT", 50),
                            C("AKDNR", 10),    C("AMATCH", 10), C("AANREDE", 5), C("ATEL", 20),     C("ATFAX", 20),
                            C("AHANDY", 20),   C("AEMAIL", 40), C("AURL", 40),   C("AANSPR", 50)},
                           {{"PRIMKEY", "PRJNR"}}};
  return l;
}

// Discounts by customer and goods group. PRIMKEY is 10 + 3 = 13 characters, and
// CSetRabatt::GetRabatt builds its search text to exactly these widths; a change to either field
// has to be made there too.
const PrjLayout& RabattLayout() {
  static const PrjLayout l{"RABATT",
                           {C("KUNDENNR", 10), C("WARENGRU", 3), N("RABATT", 10, 2)},
                           {{"WARENGRU", "WARENGRU"}, {"KUNDENNR", "KUNDENNR"}, {"PRIMKEY", "KUNDENNR+WARENGRU"}}};
  return l;
}

// The customer tool's layout of the product groups; the quotation program
// creates the table with it and adds the catalogue's goods groups
// (prj_warengruppen.h).
const PrjLayout& WgLayout() {
  static const PrjLayout l{"WG",
                           {C("WG", 3), C("BEZEICH", 25), N("POS", 3), N("ENABLE", 1)},
                           {{"WG", "WG"}, {"POS", "STR (POS, 3, 0)"}}};
  return l;
}

// Remark texts found by a short key of up to 20 characters. The tag is named PRIMARY, unlike the
// PRIMKEY of the project tables.
const PrjLayout& BemerkunLayout() {
  static const PrjLayout l{"BEMERKUN", {C("MATCH", 20), M("BEMERKUNG"), M("RTFBEMERK")}, {{"PRIMARY", "MATCH"}}};
  return l;
}

// The keys are single columns. SOUND uses the four-character code in NAME1_SOUN, which has to be
// kept in step with NAME1 by whoever writes the row, since the index sees the stored code alone.
const PrjLayout& AdresseLayout() {
  // HANDY is bound by the customer load; the customer tool's own layout
  // has it, so a table created here carries it too (C 20 as there). The
  // tags are the customer tool's, and its layout takes them from here: both
  // programs open the shared table with one index, so neither finds the
  // index the other left outdated (and renews every sound code for it).
  static const PrjLayout l{"ADRESSE",
                           {C("KUNDENNR", 10), C("MATCH", 10), C("NAME1", 50), C("NAME2", 50), C("STRASSE", 50),
                            C("PLZ", 10), C("ORT", 50), C("PLZPF", 10), C("POSTFACH", 10), C("TELEFON", 20),
                            C("TELEFAX", 20), C("EMAIL", 40), C("URL", 40), M("ANSPRECH"), C("NAME1_SOUN", 4),
                            C("LAND", 50), C("ANLEGDAT", 8), C("AENDERDAT", 8), M("DUMMY"), C("FREEKEY", 5),
                            C("ANREDE", 5), C("KUNDENKEY", 2), M("BEMERKUNG"), N("POOL", 1), C("HANDY", 20)},
                           {{"SOUND", "NAME1_SOUN"},
                            {"PLZ", "PLZ"},
                            {"PLZPF", "PLZPF"},
                            {"LAND", "LAND"},
                            {"PRIMARY", "MATCH"},
                            {"KUNDENNR", "KUNDENNR"},
                            {"NAME1", "NAME1"},
                            {"NAME2", "NAME2"},
                            {"FREEKEY", "FREEKEY"},
                            {"POOL", "POOL"},
                            {"ORT", "ORT"}}};
  return l;
}

// Contact persons, joined to ADRESSE by KUNDENNR with the same width of 10. The one tag is on the
// customer, so a single person has to be picked by ID among that customer's rows.
const PrjLayout& ApAdrLayout() {
  static const PrjLayout l{"APADR",
                           {C("KUNDENNR", 10), C("ID", 5), C("NAME", 100), C("ANREDE", 10), C("TEL", 20), C("FAX", 20),
                            C("MAIL", 50), C("HANDY", 20), N("AKTIV", 1)},
                           {{"KUNDENNR", "KUNDENNR"}}};
  return l;
}

const PrjLayout& AnwenderLayout() {
  // Fields and tags come from two functions that run once, at the first call; what they return
  // later no longer affects this layout.
  static const PrjLayout l{"ZVNANWENDER", GetAnwenderFelder(), GetAnwenderTags()};
  return l;
}
