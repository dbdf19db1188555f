// The database object: opens the calculation program's reference tables in
// their fixed order at start, holds one table object per table, opens three
// of them on demand and closes everything at the end.
#pragma once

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
class CTabelle;
struct TabellenLayout;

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

  std::unique_ptr<CBauartTabelle> m_pBauart;
  std::unique_ptr<CMaterialTabelle> m_pMaterial;
  std::unique_ptr<CMatKennwTabelle> m_pMatKennw;
  std::unique_ptr<CHerstellTabelle> m_pHerstell;
  std::unique_ptr<CWaermeDBTabelle> m_pWaermeDB;
  std::unique_ptr<CQuerschnTabelle> m_pQuerschn;
  std::unique_ptr<CAdresseTabelle> m_pAdresse;
  std::unique_ptr<CBemerkungTabelle> m_pBemerkung;
  std::unique_ptr<CInfoDBTabelle> m_pInfoDB;
  std::unique_ptr<CSonstTabelle> m_pSonst;
  std::unique_ptr<CPlzOrtTabelle> m_pPlzOrt;
  std::unique_ptr<CSaugerTabelle> m_pSauger;
  std::unique_ptr<CZetaZubTabelle> m_pZetaZub;
  std::unique_ptr<CBildTabelle> m_pBild;
  std::unique_ptr<CVarianteTabelle> m_pVariante;
  std::unique_ptr<CBrstTabelle> m_pBrst;
  std::unique_ptr<CAnwenderTabelle> m_pAnwender;

 private:
  bool PruefeStruktur(const std::string& pfad, const TabellenLayout& layout);
  std::string m_Ordner;
};
