// The customer overview: every customer in one of six orders, the search
// by the beginning of the sort key, and the deletion of marked customers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "customers/tables/recset.h"

namespace kunde::auswahl {

// Sort orders as the overview's radio group numbers them.
enum class UebersichtOrdnung { KundenNr = 0, Matchcode, Name1, Name2, Plz, Ort };

// The tag of an order and the column its search looks into.
const char* UebersichtTag(int ordnung);
int UebersichtSuchspalte(int ordnung);

// The search by the beginning of the sort key over the rows of one order.
// It looks into the searched column's bytes as the table stores them
// (Windows-1252), trimmed and, for every order but the customer number, in
// upper case, compared as it goes: no text is made per row, so that
// building it costs a pass over the keys and a keystroke a seek.
class UebersichtSuche {
 public:
  UebersichtSuche() = default;
  // `schluessel`: per row in list order, the searched column as stored
  // (views into bytes that outlive the search).
  UebersichtSuche(std::vector<std::string_view> schluessel, bool gross);
  // The first row whose key begins with `suchtext` (trimmed, upper case);
  // 0 when none matches or the list is empty.
  int Suchen(const std::string& suchtext) const;

 private:
  std::vector<std::string_view> m_Schluessel;  // trimmed
  bool m_bGross = false;
  // Whether the keys ascend bytewise in list order. Then the rows beginning
  // with a text lie together and the first of them is the lower bound;
  // otherwise (a tag that collates differently) the rows are walked.
  bool m_bAufsteigend = true;
};

// Every customer of the address table in an order's tag order, read in one
// run. A row's texts are made when they are asked for (the list window asks
// for the rows it shows), so that opening the overview or changing its
// order costs a read of the table, not seven texts a customer.
class UebersichtListe {
 public:
  UebersichtListe() = default;
  UebersichtListe(CRecSet& db, int ordnung);
  std::size_t size() const { return m_Zeilen.size(); }
  bool empty() const { return m_Zeilen.empty(); }
  // Column `spalte` of row `zeile`, trailing blanks removed. The columns:
  // KundenNr, MatchCode, Name1, Name2, Straße, PLZ, Ort.
  std::string Text(std::size_t zeile, int spalte) const;
  // The search of the list's order (see UebersichtSuche).
  int Suchen(const std::string& suchtext) const { return m_Suche.Suchen(suchtext); }
  static constexpr int kSpalten = 7;

 private:
  zv::xbase::Rows m_Zeilen;
  int m_Feld[kSpalten] = {};
  UebersichtSuche m_Suche;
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
