// The product catalogue: seven tables in one folder, their table classes and
// the one catalogue object CDaBa that opens them (creating a missing table
// with its layout and building a missing index) and offers every lookup and
// store on them. Sections, lines and the plug-in's wrapper reach the
// catalogue only through it.
//
// The maker's tables (SYSTEMS, SYSARTI, ZUORD, MASZE, ARTIKEL) are open for
// reading: several users may share one catalogue, and only its maintenance
// (the price maintenance, the article database editor, a tender text stored
// with its system) writes them, while a CKatalogPflege holds them open for
// writing under the table locks. The users' own tables (special parts,
// other costs) are written in every use.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/xbase/journal.h"
#include "quote/document/katalog_layouts.h"
#include "quote/document/katalog_records.h"

namespace zv::xbase {
class Table;
class Relation;
class Error;
class Field;
}  // namespace zv::xbase

class CDaBa;
class CQebArtikel;

// Shows an engine error in the engine's message box ("CODEBASE FEHLER").
void ZeigeKatalogFehler(const zv::xbase::Error& fehler);

// One catalogue table: the engine table, its columns by field name.
class CKatalogTabelle {
 public:
  explicit CKatalogTabelle(const KatalogLayout& layout);
  virtual ~CKatalogTabelle();
  CKatalogTabelle(const CKatalogTabelle&) = delete;
  CKatalogTabelle& operator=(const CKatalogTabelle&) = delete;

  // Opens the table in the catalogue folder, for writing while the
  // catalogue is maintained or the table is one of the users' own, else for
  // reading; a missing table is created with its layout, a missing index
  // built from the tag list. 0, or the engine's error number after its
  // message.
  virtual int Open(CDaBa& db);
  // The special parts and other costs belong to the users and are written
  // in every use.
  virtual bool Eigene() const { return false; }
  // Opens the table again as the catalogue's state asks (see Open), on the
  // record and tag it stood on; its relations are the caller's to build.
  int Wechsle(CDaBa& db);
  // The queries and sorts of the table's relations, in their order, and
  // the same set on relations built anew.
  std::vector<std::pair<std::string, std::string>> Abfragen() const;
  void SetzeAbfragen(const std::vector<std::pair<std::string, std::string>>& abfragen);
  virtual void SetRelations(CDaBa&) {}
  void LoeseRelationen();
  void Close();

  bool IstOffen() const { return m_pTabelle != nullptr; }
  zv::xbase::Table* Tabelle() { return m_pTabelle.get(); }
  const KatalogLayout& Layout() const { return m_Layout; }

  // Field access on the current row; an unknown field reads empty.
  std::string Text(const char* feld);     // trailing blanks removed
  std::string Breit(const char* feld);    // the full width, blanks kept
  double Zahl(const char* feld);
  std::string Memo(const char* feld);
  bool Logisch(const char* feld);
  void Setze(const char* feld, std::string_view text);
  void SetzeZahl(const char* feld, double wert);
  void SetzeMemo(const char* feld, std::string_view text);
  // The fields `schreiben` sets through Setze, SetzeZahl and SetzeMemo, as
  // a journal of a change carries them; the row itself stays as it is.
  std::vector<zv::xbase::JournalField> Felder(const std::function<void()>& schreiben);

  // Selects a tag and seeks (partial keys find the first key beginning
  // with them): 0 when found, else 1 (2 for an engine error).
  int Seek(const char* tag, std::string_view schluessel, bool genau = false);
  // The next row with the same key in the selected tag.
  int SeekNext(std::string_view schluessel);
  bool Top(const char* tag);
  bool Skip(long anzahl = 1);
  // Starts, then writes a new row (flushed at once).
  void NeueZeile();
  bool Schreibe();
  void LoescheUndPacke();

 protected:
  const KatalogLayout& m_Layout;
  std::unique_ptr<zv::xbase::Table> m_pTabelle;
  std::vector<std::unique_ptr<zv::xbase::Relation>> m_Relationen;

 private:
  // Writes the field, or, while Felder runs, notes it with its value.
  template <class Setzen>
  void SetzeFeld(const char* feld, const std::function<std::string()>& alsText, Setzen setzen);
  std::vector<zv::xbase::JournalField>* m_pFelder = nullptr;  // while Felder runs
};

class CSYSTEMS : public CKatalogTabelle {
 public:
  CSYSTEMS();
  void ReadRow(CSystem& system);
  std::string GetBezeichnung(int sysNr);
  std::string GetHersteller(int sysNr);
  std::string GetWarengruppe(int sysNr);
  int FirstByWarengruppe();  // 0 when there is a row
  int Skip(int anzahl);      // 0 while on a row
  void ReadName(std::string& name, std::string& warengruppe, int& sysNr);
};

class CARTIKEL : public CKatalogTabelle {
 public:
  CARTIKEL();
  void SetRelations(CDaBa& db) override;
  void ReadRow(CVCArtikel& artikel);
  void ReadRow(CQebArtikel& zeile);
  void WriteRow(const CVCArtikel& artikel);
  int SeekArtNr(const std::string& artNr);
  int SeekMatch(const std::string& match);
  // The stand text of the catalogue (first designation of row "XXX").
  std::string GetVersionText();
  bool Angeboten(int benutzermodus);  // ENABLE 1, or 2 in user mode 1
};

class CSYSARTI : public CKatalogTabelle {
 public:
  CSYSARTI();
  void SetRelations(CDaBa& db) override;
  zv::xbase::Relation* Relation() { return m_Relationen.empty() ? nullptr : m_Relationen.front().get(); }
  int QueryRelation(std::string_view abfrage, std::string_view sortierung);
  int SkipRelation(long anzahl);
  int SeekArtNr(const std::string& artNr);
  int GetSysNr(const std::string& artNr);  // -1 when none
  int GetDurchm(const std::string& artNr);
};

class CZUORD : public CKatalogTabelle {
 public:
  CZUORD();
  void ReadRow(CZuordnung& z);
  void WriteRow(const CZuordnung& z);
};

class CMASZE : public CKatalogTabelle {
 public:
  CMASZE();
  void SetRelations(CDaBa& db) override;
  void ReadRow(CArtikelMasz& m);
  void WriteRow(const CArtikelMasz& m);
};

class CSONDERART : public CKatalogTabelle {
 public:
  CSONDERART();
  int Open(CDaBa& db) override;  // checks the stored structure first
  bool Eigene() const override { return true; }
  void WriteRow(const CVCArtikel& artikel);
  void ReadRow(CQebArtikel& zeile);
  int SeekArtNr(const std::string& artNr);
};

class CEXTRA : public CKatalogTabelle {
 public:
  CEXTRA();
  bool Eigene() const override { return true; }
};

// The folder of the catalogue: "qebD.ini" in the program folder, section
// "Datenbank", key "Pfad".
std::string LiesKatalogOrdner(const std::string& programmOrdner);
// The catalogue as another program of the suite finds it to read (the
// customer tool, for the goods groups of its discounts): the folder of
// "qebD.ini" beside the program, else the shipped catalogue of the data
// folders (zv::sys::findDataPath). The quotation program works in the
// user's copy of it, which holds the same systems. Empty when there is
// none.
std::string GelieferterKatalogOrdner(const std::string& programmOrdner);

class CDaBa {
 public:
  CDaBa();
  virtual ~CDaBa();
  CDaBa(const CDaBa&) = delete;
  CDaBa& operator=(const CDaBa&) = delete;

  // Opens every table in the order SONDERAR, SYSTEMS, SYSARTI, ZUORD,
  // MASZE, ARTIKEL, EXTRA, then their relations: 0, or the first table's
  // error. The folder is the given one, else that of "qebD.ini".
  virtual int Open();
  virtual void Close();
  void SetOrdner(const std::string& ordner) { m_strOrdner = ordner; m_bOrdnerGesetzt = true; }
  const std::string& Ordner() const { return m_strOrdner; }
  std::string TabellenPfad(const char* name) const;
  bool IstOffen() const { return m_bOffen; }
  // Whether the maker's tables are open for writing (CKatalogPflege).
  bool InPflege() const { return m_nPflege > 0; }

  CSONDERART* Sonderart() { return ok(m_pSonderart); }
  CSYSTEMS* Systems() { return ok(m_pSystems); }
  CSYSARTI* Sysarti() { return ok(m_pSysarti); }
  CZUORD* Zuord() { return ok(m_pZuord); }
  CMASZE* Masze() { return ok(m_pMasze); }
  CARTIKEL* Artikel() { return ok(m_pArtikel); }
  CEXTRA* Extra() { return ok(m_pExtra); }

  // Systems.
  bool SucheSystem(int sysNr, CSystem& system);
  void GetSystemListe(std::vector<CSystem>& liste, bool nurAngebotene);
  int FindSystemNr(const std::string& text);
  void LiesAusschrText(int sysNr, int art, std::string& text);
  std::string LoadWarengruppe(int sysNr);

  // Articles.
  bool LoadArtikel(const std::string& artNr, CVCArtikel& artikel);
  bool LoadArtikelByMatch(const std::string& match, CVCArtikel& artikel);
  int LoadArtikelByMatchExact(const std::string& match, CVCArtikel& artikel, std::string& text, int zahl);
  void SaveArtikel(CVCArtikel& artikel, bool anhaengen);
  // The article row of exactly that number, deleted and packed away as one
  // change.
  void DeleteArtikel(const std::string& artNr);
  // The SYSARTI rows of exactly this article number (record numbers).
  std::vector<long> Verknuepfungen(const std::string& artNr);
  // Deletes the article's link rows `saetze` (of Verknuepfungen) and, when
  // no link of the article is left, its article row, as one change. The
  // lookups do not pass over deleted rows, so the change packs the tables
  // it deleted in. False after the engine's message when it could not be
  // written.
  bool LoescheVerknuepfungen(const std::string& artNr, const std::vector<long>& saetze);
  // A new catalogue article of that number (nothing when one exists by
  // then), as a step of the change.
  void NeuerArtikel(const CVCArtikel& artikel, zv::xbase::Journal& aenderung);
  // The link of the article to the system and diameter, unless it exists.
  void AddSysArti(const std::string& artNr, int sysNr, int durchm, const std::string& sort, zv::xbase::Journal& aenderung);
  // The two prices of the article of exactly that number (price
  // maintenance); false when there is no such article.
  bool SavePreis(const std::string& artNr, double dem, double euro);

  // Dimensions.
  bool LoadMasz(const std::string& artNr, CArtikelMasz& masz);
  // The dimension row of the article and the dimension set of the number,
  // each written over an existing one or added, as steps of the change.
  void SaveMasz(const std::string& artNr, const CArtikelMasz& masz, zv::xbase::Journal& aenderung);
  bool LoadZuordnung(int zuordNr, CZuordnung& z);
  void SaveZuordnung(int zuordNr, const CZuordnung& z, zv::xbase::Journal& aenderung);
  void GetArtikelMasz(const std::string& artNr, const std::string& name, int& zuordNr, double& wert);

  // A change of several rows (an article, its links, its dimensions) is
  // gathered as steps first and then written as one: every later open of
  // the catalogue, in any program, sees all of it or none.
  // ZeilenSchritt: the current row of the table gets the fields `schreiben`
  // sets, while its article number is one of `nummern` (a later pack has
  // moved other rows there).
  void ZeilenSchritt(CKatalogTabelle& t, const std::vector<std::string>& nummern,
                     const std::function<void()>& schreiben, zv::xbase::Journal& aenderung);
  // False after the engine's message when the change could not be written.
  bool SchreibeAenderung(const zv::xbase::Journal& aenderung);

  // Special parts.
  void SaveSonderArtikel(CVCArtikel& artikel, bool anhaengen);
  void DeleteSonderArtikel(const std::string& artNr);

  // Other costs.
  void GetKostenTexte(std::string& texte);
  // The stored cost texts in number order, one entry per row (a "|" inside
  // a text stays in its entry).
  std::vector<std::string> KostenTexte();
  bool LoadKosten(int nummer, std::string& text, double& dem, double& euro);
  void SaveKosten(int nummer, const std::string& text, const double* dem, const double* euro);
  void DeleteKosten(int nummer);

 private:
  template <class T>
  T* ok(const std::unique_ptr<T>& p) {
    return p && p->IstOffen() ? p.get() : nullptr;
  }
  std::vector<CKatalogTabelle*> Tabellen() const;

  friend class CKatalogPflege;
  // The maker's tables opened anew for writing (and locked) or for reading
  // again, with the relations over them; false when a table cannot be
  // written or locked (the engine said why).
  bool PflegeWechsel(bool schreiben);

  std::string m_strOrdner;
  bool m_bOrdnerGesetzt = false;
  bool m_bOffen = false;
  int m_nPflege = 0;
  std::unique_ptr<CSONDERART> m_pSonderart;
  std::unique_ptr<CSYSTEMS> m_pSystems;
  std::unique_ptr<CSYSARTI> m_pSysarti;
  std::unique_ptr<CZUORD> m_pZuord;
  std::unique_ptr<CMASZE> m_pMasze;
  std::unique_ptr<CARTIKEL> m_pArtikel;
  std::unique_ptr<CEXTRA> m_pExtra;
};

// The catalogue's maintenance while the object lives: the maker's tables
// open for writing and locked for this program, so that two maintainers
// never write one table at once; readers go on reading. Nested objects
// share the first one's state. Without a catalogue, or when a table cannot
// be opened for writing (an installed catalogue, another maintainer), Ok()
// is false and the tables stay as they were.
class CKatalogPflege {
 public:
  explicit CKatalogPflege(CDaBa* db);
  ~CKatalogPflege();
  CKatalogPflege(const CKatalogPflege&) = delete;
  CKatalogPflege& operator=(const CKatalogPflege&) = delete;
  bool Ok() const { return m_bOk; }

 private:
  CDaBa* m_pDb;
  bool m_bOk = false;
};
