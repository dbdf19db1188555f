// The small record sets of the customer tool: key signs (KUKEY), the
// address pool of one run (ADRPOOL), postcodes and places (PLZORT) and the
// quotation program's projects of the current year (QEBPRJ, read only).
//
// Pool key: every writer and reader of the pool uses one key form, the
// customer number right-aligned in 20 characters (the width of the pool's
// KUNDENNR), so an entry added by the form is found by the removal, the
// selection fill and the list print alike.
#pragma once

#include <string>
#include <vector>

#include "customers/programm/modell/kunde.h"
#include "customers/tables/kunden_tabelle.h"
#include "customers/tables/recset.h"

namespace kunde {

// The pool's key of a customer number: trimmed, right-aligned in 20.
std::string PoolSchluessel(const std::string& nummer);

class CSetKuKey {
 public:
  explicit CSetKuKey(CKundenTabelle* t) : m_pTab(t) {}
  bool HatDatensaetze();
  // Steps through the key signs in KUNDENKEY order: k.m_sKeyListe empty →
  // the first, else the one after it; the text becomes "KK Beschreibung".
  // At the end k.m_bWeitereKeys is cleared.
  void NaechsterSchluessel(CKunde& k);
  // All entries in that order (what the form's key-sign list shows).
  std::vector<std::string> AlleEintraege(CKunde& k);

 private:
  CKundenTabelle* m_pTab;
  long m_nLetzterSatz = 0;  // the record listed last
};

class CSetPlzOrt {
 public:
  explicit CSetPlzOrt(CKundenTabelle* t) : m_pTab(t) {}
  // The places of a postcode into `orte` (emptied first). When the place
  // text is empty it takes the first of them, and true is returned; with a
  // place already entered it is kept (false), as for an unknown postcode.
  bool OrteZuPlz(const std::string& plz, std::string& ort, std::vector<std::string>& orte);

 private:
  CKundenTabelle* m_pTab;
};

struct PoolZeile {
  std::string nummer, name1, name2;
};

class CSetAP;

class CSetPool {
 public:
  explicit CSetPool(CKundenTabelle* t) : m_pTab(t) {}
  bool HatDatensaetze();
  // The pool in number order: number (trimmed), NAME1, NAME2; texts from the
  // OEM code page when the character set setting is 0.
  std::vector<PoolZeile> ListeFuellen(const CKunde& k);
  // Removes the pool entry of a list row's number. False (and the stop
  // message 57606) without a row.
  bool Entfernen(const CKunde& k, const std::string* zeilenNummer);
  // Puts the customer shown into the pool, with its first active contact
  // person. An entry already there only sets k.m_bImPool. With the
  // character set setting 0 the new record is written in the OEM code page.
  // True when a record was added.
  bool KundeAufnehmen(CKunde& k, CSetAP* ap);

 private:
  CKundenTabelle* m_pTab;
};

// One project of a customer, as the project page and the prints show it.
struct Projekt {
  std::string projektNr, bauvor1, bauvor2, aenderung, anlegDatum, empName1, waehrung;
  int status = 0;
  double euroEnd = 0, eingPreEur = 0, eurMRab = 0;
};

// Reads the table through its record set each time, which first finishes
// a project save of the quotation program that was cut off meanwhile.
class CSetPro {
 public:
  explicit CSetPro(CRecSet* rs) : m_pRs(rs) {}
  bool IstOffen() const;
  // The projects whose key field (tag `tag`: "KUNDENNR" or "EMKUNDENR")
  // begins with "%10s" of the number (EMKUNDENR also: with the number
  // left-aligned in ten characters), in tag order; deleted ones are left
  // out.
  std::vector<Projekt> ProjekteDesKunden(const std::string& nummer, const std::string& tag = "KUNDENNR");

 private:
  CRecSet* m_pRs;
};

}  // namespace kunde
