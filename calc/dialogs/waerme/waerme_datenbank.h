// What the heat-generator pages do with the heat-generator database
// (WAERMEDB) and the makers' table (HERSTELL), apart from their widgets:
// the maker and type lists, the search expression of the database search,
// storing an appliance as a new record, the update reminder, and the
// record number that survives packing the table. Plain C++, no Qt.
//
// Every text that enters a query expression (maker, type, year, the first
// letter of a phonetic key) is quoted with the table engine's helper, so a
// quote or ".OR." in an entry is compared as text and never becomes part
// of the expression.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

class CDatenbank;
class CHerstellTabelle;
class CWaerme;
class CWaermeDBTabelle;

namespace zv::dlg::waerme {

// One entry of a pick list: the text and the record number behind it.
struct ListenEintrag {
  std::string text;
  long satz = 0;
};

// The makers of heat generators (VONWAS 1) in the makers' table order
// KEY_V; with `brennstoffNr` >= 0 only those whose BRST holds that number
// as "%02d;". The order PRIMARY is selected again afterwards.
std::vector<ListenEintrag> HerstellerListe(CHerstellTabelle& herstell, int brennstoffNr);

// The types of one maker and fuel (order KEY_H_B_E, key "%-50s%10d"),
// without records of nominal output 0, or for an open fireplace without
// those of fireplace width 0. The order KEY_H is selected again.
std::vector<ListenEintrag> TypListe(CWaermeDBTabelle& wdb, const std::string& hersteller, int brennstoffNr,
                                    bool offenerKamin);

// The criteria of the database search.
struct SuchKriterien {
  int brennstoffNr = -1;   // -1: every fuel
  std::string hersteller;  // empty: every maker
  double qnVon = 0.0, qnBis = 0.0;  // kW; the search may exchange them
  std::string baujahr;
  bool brennwert = false;           // only condensing appliances
  std::string typ;
  int typModus = 0;                 // 0 similar designation, 1 part of the designation
  int feuerstaettenArt = 0;         // appliance kind of the plant structure
};
inline constexpr const char* kNurUngeloeschte = "DELETED()=.F.";

// The query of the search, clauses in the fixed order; the output bounds
// are put in order first (an upper bound of 0 becomes the lower one, a
// lower upper bound exchanges them), which the caller shows.
std::string SuchAusdruck(SuchKriterien& k);

// Mode 1 of the type search: the record's type holds the entered text,
// both upper-cased (an empty text matches every record).
bool TeilDerBezeichnung(const std::string& typ, const std::string& suche);

// The output text of a list entry: "%.1f - %.1f kW" with part load, else
// "%.1f kW".
std::string LeistungsText(bool teillast, double qnTL, double qn);

// Storing the edited appliance as a new hand-entered record.
struct Speichern {
  enum class Ergebnis { Gespeichert, Abgebrochen, KeinNeuerSatz, Schreibfehler };
  Ergebnis ergebnis = Ergebnis::Abgebrochen;
  long neuerSatz = 0;    // the record written
  bool ersetzt = false;  // an identical record was marked deleted (the table wants packing)
};
// `ersetzen` is asked with the type of a record identical in maker, type
// and fuel ("Daten ändern ?"); false ends without a change. The new
// record is written first; only when it stands is the old one marked
// deleted, so a failed write never loses the appliance that was there.
// A maker the makers' table lacks is added (HNR: the largest plus one, at
// least 2000; VONWAS 1; BRST the fuel's "%02d;"); a known maker whose BRST
// lacks the fuel gets it appended.
Speichern SpeichereInDatenbank(CDatenbank& db, const CWaerme& w, int brennstoffNr,
                               const std::function<bool(const std::string& typ)>& ersetzen);

// The update reminder: true when "Stand_W" ("YYYY/MM") lies 400 whole days
// or more before `jetzt` (counted from the first of that month, 0:00 local
// time). A text without "/", a year before 1900 or a month outside 1 to 12
// gives no reminder.
bool DatenbankVeraltet(const std::string& stand, std::time_t jetzt);
// The state ("YYYY/MM") of the heat-generator data shipped with the program
// (data/db/waermedb.csv); the profile's "Stand_W" replaces it when a
// database of another state is installed.
inline constexpr const char* kMitgelieferterStand = "2026/12";
// The profile's state of the database, else the shipped data's.
std::string DatenbankStand();
// A state as a reader writes it, month first ("12/2026"); a text that is no
// "YYYY/MM" stays as it stands.
std::string StandZumLesen(const std::string& stand);

// A record number after the table is packed: the number less the deleted
// records before it (0 stays 0, a deleted record gives 0).
long SatzNachPacken(CWaermeDBTabelle& wdb, long satz);

}  // namespace zv::dlg::waerme
