// The customer overview: every customer in one of six orders, the search
// by the beginning of the sort key, and the deletion of marked customers.
#pragma once

#include <string>
#include <vector>

#include "customers/tables/recset.h"

namespace kunde::auswahl {

// Sort orders as the overview's radio group numbers them.
enum class UebersichtOrdnung { KundenNr = 0, Matchcode, Name1, Name2, Plz, Ort };

struct UebersichtZeile {
  std::string spalten[7];  // KundenNr, MatchCode, Name1, Name2, Straße, PLZ, Ort
};

// The tag of an order and the column its search looks into.
const char* UebersichtTag(int ordnung);
int UebersichtSuchspalte(int ordnung);

// Every customer in the order's tag order.
std::vector<UebersichtZeile> UebersichtListe(CRecSet& db, int ordnung);
// The search over a list in one order. The searched column of every row is
// made comparable (trimmed; upper case except for the customer number) once,
// when the list is built, so that a keystroke in the search field costs a
// seek, not a pass over every row.
class UebersichtSuche {
 public:
  UebersichtSuche() = default;
  UebersichtSuche(const std::vector<UebersichtZeile>& zeilen, int ordnung);
  // The first row whose key begins with `suchtext` (trimmed, upper case);
  // 0 when none matches or the list is empty.
  int Suchen(const std::string& suchtext) const;

 private:
  std::vector<std::string> m_Schluessel;  // per row, in list order
  // Whether the keys ascend bytewise in list order. Then the rows beginning
  // with a text lie together and the first of them is the lower bound;
  // otherwise (a tag that collates differently) the rows are walked.
  bool m_bAufsteigend = true;
};
// Deletes the customers with these numbers (as the list shows them) for
// good, each with its contact persons, contact log and discounts, packing
// the tables after each customer. Returns the number of customers deleted.
int UebersichtLoeschen(CRecSet& db, const std::vector<std::string>& kundenNummern);
// The question before that deletion, naming how many customers are marked.
std::string UebersichtLoeschFrage(std::size_t anzahl);

// The order kept in the profile ("Sort"/"NR", default 0).
int LeseSortierung();
void SchreibeSortierung(int ordnung);

}  // namespace kunde::auswahl
