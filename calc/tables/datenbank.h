// The database object: opens the calculation program's reference tables in
// their fixed order at start, holds one table object per table, opens three
// of them on demand and closes everything at the end.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class CBauartTabelle;
class CMaterialTabelle;
class CMatKennwTabelle;
class CHerstellTabelle;
class CWaermeDBTabelle;
class CQuerschnTabelle;
class CAdresseTabelle;
class CBemerkungTabelle;
class CInfoDBTabelle;
class CSonstTabelle;
class CPlzOrtTabelle;
class CSaugerTabelle;
class CZetaZubTabelle;
class CBildTabelle;
class CVarianteTabelle;
class CBrstTabelle;
class CAnwenderTabelle;
class CDatenbank;
class CTabelle;
struct TabellenLayout;
namespace zv::xbase {
class Table;
}

// The place of one table object in the database. Filled at once, or, in a
// database opened on demand, reserved: the table is then opened (and its
// index built) the first time anyone reaches for it, so a job that never
// reads a table never pays for it. Reads like the owning pointer it
// replaces: a reserved place counts as filled.
template <class T>
class CTabellenPlatz {
 public:
  CTabellenPlatz() = default;
  ~CTabellenPlatz();
  CTabellenPlatz(const CTabellenPlatz&) = delete;
  CTabellenPlatz& operator=(const CTabellenPlatz&) = delete;

  T* get() const {
    if (m_pDb) Oeffne();
    return m_p.get();
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const CTabellenPlatz& a, std::nullptr_t) { return !a; }

  CTabellenPlatz& operator=(std::unique_ptr<T> tabelle);
  CTabellenPlatz& operator=(std::nullptr_t) {
    reset();
    return *this;
  }
  void reset();
  // Opens the table at its first use; with `layout`, after the structure
  // check of the table at `pfad` (a failed check leaves the place empty).
  void Vormerken(CDatenbank& db, const TabellenLayout* layout = nullptr, std::string pfad = {});
  // Open now (a reserved place is not yet).
  bool Geoeffnet() const { return m_p != nullptr; }

 private:
  void Oeffne() const;
  mutable std::unique_ptr<T> m_p;
  mutable CDatenbank* m_pDb = nullptr;
  const TabellenLayout* m_pLayout = nullptr;
  std::string m_Pfad;
};

// The default database of the installation, written by the build from data/
// (the folder the programs use when the profile names none).
std::string StandardDatenbankPfad();

class CDatenbank {
 public:
  // `ordner`: a database folder that holds every table (the tools and the
  // tests pass one); empty: the folders come from the program profile.
  explicit CDatenbank(std::string ordner = {});
  ~CDatenbank();
  CDatenbank(const CDatenbank&) = delete;
  CDatenbank& operator=(const CDatenbank&) = delete;

  // Opens the tables in their fixed order; with `m_bBeiBedarf` each table
  // only when first used (the automatic modes, which read a few of them
  // once). The structure checks run before any table is open: here, or,
  // on demand, before the table's first open (a job that never reads the
  // customer tables does not check them).
  void OeffneDatenbanken();
  void SchliesseDatenbanken();
  void WaermeDBOeffnen(bool oeffnen);
  void BemerkungenOeffnen(bool oeffnen);
  void AdresseOeffnen(bool oeffnen);
  int LiesWaermeDBVersion();
  bool StempleWaermeDBVersion();

  // Removes the deleted records of a table and rebuilds its index.
  void PackeTabelle(CTabelle& tabelle);
  // Appends the records of another table of the database folder, field by
  // field by name (fields the target lacks are left out); then removes the
  // deleted records and rebuilds the index. False when it cannot be opened.
  bool HaengeTabelleAn(CTabelle& ziel, std::string_view andereTabelle);
  // Writes `neu` into field `feld` of the first record whose field equals
  // `wert`; true when one was found.
  bool ErsetzeFeldText(CTabelle& tabelle, std::string_view wert, std::string_view neu,
                       std::string_view feld);

  // Maintenance imports of fixed files; the folder of the files is a setting
  // (profile "Datenbank"/"ImportPfad", default the database folder).
  int ImportiereGeoHoehen();
  int ImportiereTextUebersetzung();

  // Folder of a directory key ("B", "M", "H", "W", "P", "A"; empty: "Pfad").
  std::string Verzeichnis(std::string_view schluessel) const;
  // Folder of the shared tables (ADRESSE, BEMERKUN, the user table): profile
  // "Global"/"GlobalDBPfad", default the folder of `schluessel`.
  std::string GlobalVerzeichnis(std::string_view schluessel) const;
  // Folder and table name.
  std::string TabellenPfad(std::string_view schluessel, std::string_view name) const;

  // The engine's error box (caption "CODEBASE FEHLER").
  void MeldeFehler(const std::string& text);

  int m_bFehler = 0;         // 1 once a structure check or a table object failed
  int m_bVarnKunde = 0;      // "Global"/"VarnKunde": the customer tool keeps the addresses
  int m_nWaermeDBVersion = -1;
  bool m_bBeiBedarf = false;  // set before OeffneDatenbanken: tables opened when first used
  // Set by an automatic job: the fitting catalogue (the "ZETA" rows of
  // SONST) is read at its first use and kept for the job's run, as the job
  // keeps its settings. A program with windows, which stays open while the
  // catalogue is kept up elsewhere, reads it at every use.
  bool m_bKatalogHalten = false;

  CTabellenPlatz<CBauartTabelle> m_pBauart;
  CTabellenPlatz<CMaterialTabelle> m_pMaterial;
  CTabellenPlatz<CMatKennwTabelle> m_pMatKennw;
  CTabellenPlatz<CHerstellTabelle> m_pHerstell;
  CTabellenPlatz<CWaermeDBTabelle> m_pWaermeDB;
  CTabellenPlatz<CQuerschnTabelle> m_pQuerschn;
  CTabellenPlatz<CAdresseTabelle> m_pAdresse;
  CTabellenPlatz<CBemerkungTabelle> m_pBemerkung;
  CTabellenPlatz<CInfoDBTabelle> m_pInfoDB;
  CTabellenPlatz<CSonstTabelle> m_pSonst;
  CTabellenPlatz<CPlzOrtTabelle> m_pPlzOrt;
  CTabellenPlatz<CSaugerTabelle> m_pSauger;
  CTabellenPlatz<CZetaZubTabelle> m_pZetaZub;
  CTabellenPlatz<CBildTabelle> m_pBild;
  CTabellenPlatz<CVarianteTabelle> m_pVariante;
  CTabellenPlatz<CBrstTabelle> m_pBrst;
  CTabellenPlatz<CAnwenderTabelle> m_pAnwender;

 private:
  template <class T>
  friend class CTabellenPlatz;  // checks a table's structure before its first open
  // `geprueft`, when given, receives the table as the check opened it when
  // its layout was as wanted (see NimmGeprueft).
  bool PruefeStruktur(const std::string& pfad, const TabellenLayout& layout,
                      std::unique_ptr<zv::xbase::Table>* geprueft = nullptr);
  // The table a structure check opened just before the table object's first
  // open, and its path: the object takes it (CTabelle::OeffneOderErzeuge)
  // instead of opening the file a second time.
  friend class CTabelle;
  std::unique_ptr<zv::xbase::Table> NimmGeprueft(const std::string& pfad);
  std::unique_ptr<zv::xbase::Table> m_pGeprueft;
  std::string m_GeprueftPfad;
  std::string m_Ordner;
};
