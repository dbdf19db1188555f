// The table layer over the table engine: column objects bound to the fields
// of an open table by name, and the base of every table object with the one
// procedure by which a table is opened or created and its index built.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/tables/layouts.h"
#include "platform/xbase/table.h"

class CDatenbank;
namespace zv::xbase {
class Relation;
class Error;
}  // namespace zv::xbase

// A column: bound by field name when its table opens; a column whose field
// the file lacks stays unbound, reads empty / 0 / false and ignores writes.
// The subclasses say how the table code reads the column; they add nothing.
class CSpalte {
 public:
  explicit CSpalte(const char* name) : m_Name(name) {}
  virtual ~CSpalte() = default;
  CSpalte(const CSpalte&) = default;
  CSpalte& operator=(const CSpalte&) = default;
  const char* Name() const { return m_Name; }
  void Binde(zv::xbase::Table& tabelle);
  void Loese() { m_Feld.reset(); }
  bool Gebunden() const { return m_Feld.has_value(); }

  std::string Text() const;  // without trailing blanks
  double Zahl() const;
  long Ganz() const;
  bool Logisch() const;  // first character "T"
  std::string Memo() const;
  void SetzeText(std::string_view text);  // cut to the field width by the engine
  void SetzeZahl(double wert);
  void SetzeLogisch(bool wert);  // "T" or "F"
  void SetzeMemo(std::string_view text);

 private:
  const char* m_Name;
  std::optional<zv::xbase::Field> m_Feld;
};

class CCharCol : public CSpalte {
  using CSpalte::CSpalte;
};
class CNumericCol : public CSpalte {
  using CSpalte::CSpalte;
};
class CBoolCol : public CSpalte {
  using CSpalte::CSpalte;
};
// The column of a memo field: assigning a text stores it as the memo's
// contents (the column itself is the result).
class CMemoCol : public CSpalte {
 public:
  using CSpalte::CSpalte;
  CMemoCol& operator=(std::string_view text) {
    SetzeMemo(text);
    return *this;
  }
};

// The condition "field equals text" for a query: the text quoted, so that
// no character of it becomes expression code, and compared whole ("==":
// "Sachsen" does not match "Sachsen-Anhalt").
std::string GleichText(std::string_view feld, std::string_view text);

// Location code of the engine's structure error for a relation over a table
// that is not open.
inline constexpr int kFehlerRelationOhneTabelle = 60118;

class CTabelle {
 public:
  explicit CTabelle(CDatenbank& db);
  virtual ~CTabelle();
  CTabelle(const CTabelle&) = delete;
  CTabelle& operator=(const CTabelle&) = delete;

  zv::xbase::Table* Tabelle() { return m_pTabelle.get(); }
  bool IstOffen() const { return m_pTabelle != nullptr; }
  zv::xbase::Relation* Relation() { return m_pRelation.get(); }
  // Closes the table (and its relation); the columns become unbound.
  void Schliesse();
  // True when the last opening had to build the index anew.
  bool IndexNeuGebaut() const { return m_bIndexNeu; }

  // The column of a field of the layout (one per field, of the class of the
  // field type); an unknown name gives an unbound column.
  CSpalte& Spalte(std::string_view name);
  // The column of a memo field; an unbound one for any other name.
  CMemoCol& MemoSpalte(std::string_view name);
  // True when the open table has the field.
  bool HatFeld(std::string_view name);
  // Positions on a record number; false when out of range or not open.
  bool GeheZu(long recno);
  long AnzahlSaetze();
  // Writes the current record; false (after the error box) on failure.
  bool Schreibe();

  // Query and sort of the relation; a faulty expression is reported through
  // the engine's error box and leaves the relation without query.
  void SetFilter(std::string_view query, std::string_view sort);
  // Removes the deleted records and rebuilds the index.
  void Packe();

 protected:
  // Opens the table at `pfad` (folder and name) or creates it empty from
  // `felder` when there is none (an existing file is never overwritten);
  // builds the index from `tags` when it is missing or outdated, binds the
  // columns. 0, or the engine's error number (after its error box).
  int OeffneOderErzeuge(const std::string& pfad, const FeldListe& felder, const TagListe& tags);
  // Creates the relation; reports the structure error when the table is not
  // open.
  void ErzeugeRelation();
  // Selects a tag when the table is open and has it.
  void Waehle(const char* tag);
  void Melde(const zv::xbase::Error& fehler);

  CDatenbank& m_Db;
  std::unique_ptr<zv::xbase::Table> m_pTabelle;
  std::unique_ptr<zv::xbase::Relation> m_pRelation;
  std::vector<std::unique_ptr<CSpalte>> m_Spalten;
  std::size_t m_NaechsteSpalte = 0;  // where Spalte starts its search
  bool m_bIndexNeu = false;
};
