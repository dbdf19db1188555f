// The discount record sets: CSetWg over the product groups (WG: code,
// description, position, visibility ENABLE) builds a customer's discount
// list, one CRabatte row per group visible in the user mode; CSetRabatt over
// RABATT (one record per customer and group with a percentage other than 0)
// stores the list back and deletes a customer's discounts.
//
// Visibility by the user mode ([User] "Modus" of the trade settings): mode
// 0 shows ENABLE 1, mode 1 ENABLE 1 and 2, any other mode no group.
#pragma once

#include <map>
#include <string>

#include "customers/programm/modell/kunde.h"
#include "customers/tables/kunden_tabelle.h"
#include "platform/xbase/journal.h"

namespace kunde {

// Whether a group with this ENABLE is shown in `modus`.
bool WgSichtbar(int enable, int modus);

class CSetRabatt;

class CSetWg {
 public:
  explicit CSetWg(CKundenTabelle* t) : m_pTab(t) {}
  bool HatDatensaetze();
  // Replaces k's discount rows: every visible group in code order, with the
  // customer's stored percentage (0 without one, or for an empty number).
  void RabattListeBauen(CKunde& k, CSetRabatt* rabatte, int modus);

 private:
  CKundenTabelle* m_pTab;
};

class CSetRabatt {
 public:
  explicit CSetRabatt(CKundenTabelle* t) : m_pTab(t) {}
  bool HatDatensaetze();
  // The stored percentage of a customer (key "%10s") and group; the first
  // record in KUNDENNR order counts; 0 without one.
  double Prozent(const std::string& key, const std::string& wg);
  // The customer's stored percentages by product group (the first record
  // of a group in KUNDENNR order counts).
  std::map<std::string, double> Gespeichert(const std::string& nummer);
  // The discount rows of the form by product group; a percentage above
  // 100 counts as 100, and `gekappt` tells that one was cut.
  static std::map<std::string, double> AusKunde(const CKunde& k, bool& gekappt);
  // The discounts as a step of the customer's save: its records become
  // exactly the groups with a percentage other than 0.
  void Speichern(const std::string& nummer, const std::map<std::string, double>& rabatte,
                 zv::xbase::Journal& aenderung) const;
  void AlleLoeschen(const CKunde& k);

 private:
  CKundenTabelle* m_pTab;
};

}  // namespace kunde
