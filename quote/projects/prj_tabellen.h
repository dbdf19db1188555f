// The table objects and record sets of the trade database as the quotation
// program uses them: one engine table each, opened or created by one
// protocol, with the operations by project number on which the project
// save, the project load, the follow-ups, the discounts and the places
// search are built. A project number is a key of 50 characters, padded with
// blanks ("%-50s"); every lookup skips rows marked deleted.
//
// Engine errors are shown in the engine's box ("CODEBASE FEHLER") and come
// back as the engine's negative error numbers, which the callers treat like
// a row that was not found.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "quote/document/qebumgebung.h"
#include "quote/projects/prj_layouts.h"

namespace zv::xbase {
class Table;
class Relation;
class Error;
}  // namespace zv::xbase

class CQEBDoc;
class CQEBKunde;
class CQebAbschnitt;
class CQebArtikel;

// Shows an engine error in the engine's message box.
void ZeigeDbFehler(const zv::xbase::Error& fehler);

// The project number as the tables key it: padded or cut to 50 characters.
std::string PrjSchluessel(const std::string& projektNr);
// Today as stored in the tables, "%04d%02d%02d" (local date).
std::string HeuteAlsText();
// Fixes "today" ("YYYYMMDD"; empty: the clock again), for runs that must
// give the same rows on every day.
void SetzeHeute(const std::string& jjjjmmtt);

// Seek results: 0 found, 1 not found, negative an engine error.
inline constexpr int kGefunden = 0;
inline constexpr int kNichtGefunden = 1;

class CPrjTabelle {
 public:
  CPrjTabelle(const PrjLayout& layout, std::string pfad);
  virtual ~CPrjTabelle();
  CPrjTabelle(const CPrjTabelle&) = delete;
  CPrjTabelle& operator=(const CPrjTabelle&) = delete;

  // Opens the table at its path; a missing table is created from the field
  // list, the index built from the tag list. 0, or the engine's error
  // number after its message (the object then holds no table).
  int open();
  // Closes the table (pending changes written) and clears the handle.
  void SetTabelleSchliessen();

  bool IstOffen() const { return m_pTabelle != nullptr; }
  bool Erzeugt() const { return m_bErzeugt; }    // the table was created by this open
  bool IndexNeu() const { return m_bIndexNeu; }  // its index had to be built anew
  void SetIndexNeu(bool neu) { m_bIndexNeu = neu; }
  const std::string& Pfad() const { return m_strPfad; }
  const PrjLayout& Layout() const { return m_Layout; }
  zv::xbase::Table* Tabelle() { return m_pTabelle.get(); }

  // Fields of the current row; an unknown field reads empty and is not
  // written.
  std::string FeldTextGetrimmt(const char* feld);  // without trailing blanks
  std::string FeldText(const char* feld);          // as stored (memo: the whole text)
  double Zahl(const char* feld);
  long Ganz(const char* feld);
  void SetWert(const char* feld, std::string_view text);
  void SetZahl(const char* feld, double wert);
  void SetMemo(const char* feld, std::string_view text);

  // Appends a blank row and makes it current. 0, or the engine's error.
  int AppendBlank();
  // The same for a row that stays hidden (marked deleted) until it is
  // revealed, so that nobody reads it while it is written.
  int AppendVerborgen();
  // The values of the current row (texts, memo texts) and their copy into
  // the current row of the same table.
  std::vector<std::string> LiesZeile();
  void SchreibeZeile(const std::vector<std::string>& werte);
  // Writes the current row. 0, or the engine's error.
  int Flush();
  bool Geloescht();
  int Top();  // 0 on a row

  // Selects the tag and seeks the key (a partial key finds the first key
  // that begins with it), skipping rows marked deleted.
  int Seek(const char* tag, const std::string& schluessel);
  // The next live row with the same key in the selected tag.
  int SeekNaechsterSchluessel(const std::string& schluessel);
  // Marks every row of the key deleted; the last seek result.
  int LoescheSchluessel(const char* tag, const std::string& schluessel);
  // Removes rows marked deleted. 0, or the engine's error; a table that
  // others have open is left as it is (the error is returned, not shown).
  int Packen(bool meldeBelegt = false);
  // At least half of the rows are marked deleted.
  bool HalbGeloescht();

 protected:
  // Runs an engine call; an error is shown and its number returned.
  template <class F>
  int Sicher(F&& f);

  // The column of that name in the open table (-1: none), looked up once
  // per table and name: a save or a load goes through hundreds of rows
  // column by column.
  int Spalte(const char* feld);

  const PrjLayout& m_Layout;
  std::string m_strPfad;
  std::unique_ptr<zv::xbase::Table> m_pTabelle;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> m_Spalten;
  bool m_bErzeugt = false;
  bool m_bIndexNeu = false;
};

// A project table: operations by project number on its primary key.
class CPrjProjektTabelle : public CPrjTabelle {
 public:
  CPrjProjektTabelle(const PrjLayout& layout, std::string pfad, const char* primTag, const char* loeschTag);
  int SeekProjekt(const std::string& projektNr);
  int LoescheProjekt(const std::string& projektNr);
  // Record numbers of the project's live rows.
  std::vector<long> LebendeZeilen(const std::string& projektNr);

 private:
  const char* m_pPrimTag;
  const char* m_pLoeschTag;
};

// QEBPRJ: one header row per project.
class CSetQebProjekte : public CPrjProjektTabelle {
 public:
  explicit CSetQebProjekte(std::string pfad);
  // Writes the quotation's header into the current row, then flushes it.
  // 0, or the engine's error (the row is then marked deleted).
  int Speichern(CQEBDoc& doc);
  // Copies the current row into the quotation; asks when the stored VAT
  // rate is not the preset one. Returns the row's data format version
  // (DBVERS; 0 for a row without it).
  int Laden(CQEBDoc& doc);
  // The month of the project's last change ("MM"), empty when not found.
  std::string GetAenderungsMonat(const std::string& projektNr);
};

// QEBPRJLI: delivery address (L columns) and addressee (A columns).
class CSetQebPrjLiefer : public CPrjProjektTabelle {
 public:
  explicit CSetQebPrjLiefer(std::string pfad);
  int Speichern(const std::string& projektNr, const CQEBKunde& adressat, const CQEBKunde& lieferung);
  void Laden(CQEBKunde& adressat, CQEBKunde& lieferung);
};

// PRJABSCH: one row per section.
class CSetQebPrjAbschnitte : public CPrjProjektTabelle {
 public:
  explicit CSetQebPrjAbschnitte(std::string pfad);
  int Speichern(const std::string& projektNr, const CQebAbschnitt& abschnitt);
  void Laden(CQebAbschnitt& abschnitt);
  int SeekErster(const std::string& projektNr);
  int SeekNaechster(const std::string& projektNr);
  // Marks the project's rows deleted, then packs the table when nobody
  // else has it open (otherwise the marked rows wait for the next pack).
  int LoescheProjekt(const std::string& projektNr);
};

// PRJARTIK: one row per article line, plus the euro-factor row.
class CSetQebPrjArtikel : public CPrjProjektTabelle {
 public:
  explicit CSetQebPrjArtikel(std::string pfad);
  ~CSetQebPrjArtikel() override;
  int Speichern(const std::string& projektNr, int abschnNr, const CQebArtikel& zeile);
  // The hidden row that carries the document's euro factor.
  int SpeichereEuroFaktor(const std::string& projektNr, double faktor);
  void Laden(CQebArtikel& zeile);
  // The lines of one section (rows with an article number, a designation
  // or an additional text) in the order of their SORT column, taken from
  // the live rows by key (the project number never enters an expression),
  // each row read once.
  std::vector<std::unique_ptr<CQebArtikel>> LadeAbschnitt(const std::string& projektNr, int abschnNr);
};

// WIEDERVO: at most one follow-up row per project, for the start centre.
class CSetQebWiedervorlage : public CPrjProjektTabelle {
 public:
  explicit CSetQebWiedervorlage(std::string pfad);
  int Speichern(CQEBDoc& doc);
};

// PRJDRUCK: the print settings of a project.
class CSetPrjDruck : public CPrjProjektTabelle {
 public:
  explicit CSetPrjDruck(std::string pfad);
  int NeueZeile() { return AppendBlank(); }
  void Laden(CQEBDoc& doc);
  int Speichern(CQEBDoc& doc);
  // Writes the document numbers of the quotation into the project's
  // stored row in place, the rest of the row as it is. 0; kNichtGefunden
  // when the project has no row; else the engine's error (the row then
  // stays as it was).
  int SpeichereBelege(const std::string& projektNr, const CQEBDoc& doc);
  // The number and the date (dd.mm.yyyy) of one document kind of the
  // current row (CQEBDoc::BelegArt).
  std::pair<std::string, std::string> LiesBeleg(int art);
};

// RABATT: customer discounts per goods group (read only).
class CSetRabatt : public CPrjTabelle, public CRabattQuelle {
 public:
  explicit CSetRabatt(std::string pfad);
  // Key "%-10s%-3s", then "%10s" with the group's leading zeros removed.
  double GetRabatt(const std::string& kundenNr, const std::string& warengruppe) override;
  // (A customer save of the customer tool that was cut off is finished by
  // the table engine before any lookup reads the table.)
};

// PLZORT: places by postcode.
class CTabPlzOrt : public CPrjTabelle {
 public:
  explicit CTabPlzOrt(std::string pfad);
  // Fills `orte` with the places of the postcode in PLZ order; with an
  // empty `ort` the first place is taken into it (result 1), else 0.
  int FuelleOrteZuPlz(const std::string& plz, std::string& ort, std::vector<std::string>& orte);
};

// ADRESSE: the customer tool's address table (never converted here).
class CTabAdresse : public CPrjTabelle {
 public:
  explicit CTabAdresse(std::string pfad);
};

// APADR: contact persons of a customer.
class CTabApAdr : public CPrjTabelle {
 public:
  explicit CTabApAdr(std::string pfad);
};

// BEMERKUN: remark text blocks by key.
class CTabBemerkung : public CPrjTabelle {
 public:
  explicit CTabBemerkung(std::string pfad);
  // The BEMERKUNG text of the last row whose trimmed MATCH equals the key.
  std::string SucheText(const std::string& schluessel);
};

// ZVNANWENDER: the users.
class CTabAnwender : public CPrjTabelle {
 public:
  explicit CTabAnwender(std::string pfad);
};
