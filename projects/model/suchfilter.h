// The project search: the criteria of the search form turned into a filter
// over the fields of the project table, the period's bounds and the range
// of business years it covers.
//
// The filter is a list of comparisons that the program evaluates per record;
// what the user typed is only ever a value compared with a field, never part
// of an expression, so no input can change what the search does beyond
// which records it selects. Text() writes the same filter in the table
// engine's expression language for display and the log (texts quoted).
#pragma once

#include <string>
#include <vector>

namespace zv::xbase {
class Table;
}

namespace varnprj {

struct Suchkriterien {
  std::string KundenVon, KundenBis;    // 1018, 1006
  std::string ProjektVon, ProjektBis;  // 1005, 998
  std::string Schlagwort;              // 1012
  double SummeVon = 0.0, SummeBis = 0.0;  // 1009, 1016
  std::string JahrText;                // 1001, the year list
  int Monat = -1;                      // 1002: selected month (0 January), -1 none
  int MonatVon = 0, JahrVon = 0, MonatBis = 0, JahrBis = 0;  // 1011, 1013, 1014, 1015
  int StatusPos = 0;                   // 1261: 0 all, 1..3 status 0..2
};

struct Filterterm {
  enum class Art { TextAb, TextBis, ZahlAb, ZahlBis, Gleich };
  Art art;
  std::string feld;   // field compared
  std::string feld2;  // second field of a sum term (either may match; at 0 it meets no upper bound)
  std::string text;   // text bound as stored (padded)
  double zahl = 0.0;  // numeric bound, or the status
};

class CPrjFilter {
 public:
  void Hinzu(Filterterm term) { m_Terme.push_back(std::move(term)); }
  const std::vector<Filterterm>& Terme() const { return m_Terme; }
  // Whether the table's current record passes every term. Texts compare
  // byte by byte in the table's code page, the shorter one counting as
  // padded with blanks, as the engine compares them.
  bool Passt(zv::xbase::Table& tabelle) const;
  std::string Text() const;

 private:
  std::vector<Filterterm> m_Terme;
};

struct Suchplan {
  CPrjFilter Filter;
  std::string L, H;                   // period bounds "YYYYMMDD"
  int ErsterJahr = 0, LetzterJahr = 0;  // business years searched
  std::string PeriodeVon, PeriodeBis;   // "MM.YYYY" for the print
};

// Range check of the period values when no month is chosen: months 1 to
// 12, years within the known years. Empty when valid; else the messages
// separated by "\r\n", and the control ids of the faulty fields.
std::string PruefePeriode(const Suchkriterien& k, int ersterJahr, int letzterJahr, std::vector<int>* fehlerIds);

// The search form as it opens names neither a month nor a period: its
// search is the whole year chosen in the year list. Fills the empty period
// with January to December of that year and returns true; false (nothing
// changed) when a month or any period value is given, or the list names no
// year.
bool PeriodeDesJahres(Suchkriterien& k);

// A range message as one line of a message box: the tabs that align it in
// a prompt line become one blank ("Monat: Wert von 1 bis 12").
std::string EinzeiligeMeldung(const std::string& meldung);

// Puts reversed bounds in order (customer and project numbers byte-wise,
// sums numerically); true when something was exchanged.
bool OrdneGrenzen(Suchkriterien& k);

// The filter of the criteria; `euro` compares the euro sums.
Suchplan BaueSuchplan(const Suchkriterien& k, bool euro);

}  // namespace varnprj
