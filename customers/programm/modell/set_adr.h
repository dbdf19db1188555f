// CSetAdr: the record set over the customer table ADRESSE. Finds a customer
// by number (always sought and written right-aligned in 10 characters),
// reads the current record into the customer object, saves the customer
// with creation and change dates and the phonetic code of the first name
// line, steps through the customers in number order and walks the table
// for the selection lists. Every operation leaves the table on the record
// it ended at.
#pragma once

#include <map>
#include <string>

#include "customers/programm/modell/kunde.h"
#include "customers/tables/kunden_tabelle.h"
#include "platform/xbase/journal.h"

namespace kunde {

// The phonetic code of a name (NAME1_SOUN): its first letter and three
// digits by the letter groups BP 1, GKOX 2, DT 3, L 4, MN 5, R 6, CZS 7, J 8,
// FV 9 (other characters add nothing); a run of equal characters counts
// once except at the end; "0" fills to four. MEIER M600, SCHMIDT S753.
std::string Lautcode(const std::string& text);

class CSetAdr {
 public:
  explicit CSetAdr(CKundenTabelle* tabelle) : m_pTab(tabelle) {}

  bool HatDatensaetze();
  // Exact hit of "%10s" of the number on KUNDENNR.
  bool KundeSuchen(const CKunde& k);
  // Like KundeSuchen (number trimmed first); without a hit the table goes
  // back to the record it stood on.
  bool KundePositionieren(const CKunde& k);
  // Writes LAND of the customer's record, when there is one.
  void LandSetzen(const CKunde& k, const std::string& land);
  // The number of the current record (leading blanks removed) into k.
  void NummerHolen(CKunde& k);
  // The current record into k.
  void Lesen(CKunde& k);

  // Steps in number order; the number lands in k. False: the table is empty,
  // or the step ran past the first or last record (the table then stands at
  // its beginning or end).
  bool Erster(CKunde& k);
  bool Letzter(CKunde& k);
  bool Vorheriger(CKunde& k);
  bool Naechster(CKunde& k);

  // List walks for the selection dialogs: one record per call, k.m_bWeitere
  // cleared at the end; the walk's text lands in the given cursor of k.
  void NaechstePlz(CKunde& k, const std::string& land);
  void NaechsteKundenNr(CKunde& k);
  void NaechsterFreierSchluessel(CKunde& k);
  void NaechstesLand(CKunde& k);

  // The address fields the form writes, by field name, as the save stores
  // them: trimmed (ANREDE as typed), cut to the field's width; LAND only
  // when one is given (an empty country keeps the stored one).
  std::map<std::string, std::string> Felder(const CKunde& k) const;
  // Those fields of the customer's stored record (the number's): none when
  // there is no record.
  std::map<std::string, std::string> Gespeichert(const std::string& nummer);
  // The address as a step of the customer's save (CDatenbank::SpeichereKunde
  // joins it with the discounts): the record of the number gets the fields,
  // the change date and the phonetic code of NAME1, or one is added with
  // the creation date.
  void Speichern(const std::string& nummer, const std::map<std::string, std::string>& felder,
                 zv::xbase::Journal& aenderung) const;
  // Deletes the customer's record (the number's, when found).
  bool Loeschen(const CKunde& k);

  // Gives every record with a blank LAND the country sign (LAND tag).
  void LandAuffuellen(const std::string& land);

  bool m_bPlzLaufNeu = true;
  bool m_bLandGleich = true;

 private:
  zv::xbase::Table* T();
  void NummerSetzen(const CKunde& k);
  CKundenTabelle* m_pTab;
};

}  // namespace kunde
