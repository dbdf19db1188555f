// CPrjDatenbank: the one object through which the quotation program reaches
// the tables of the trade database other than the product catalogue. It
// knows the three folders (root, year, section folder), opens the tables at
// start after bringing older layouts up to date, closes and reopens them
// when the year or the month folder changes, and locks the five project
// tables as one group around every read or write of a project.
//
// Folders. Root: "VarnHANDEL.ini" [Datenbank] "Root" (RABATT, WIEDERVO,
// ZVNANWENDER, PLZORT, ADRESSE, APADR, BEMERKUN). Year folder: the data path
// (QEBPRJ, QEBPRJLI, PRJDRUCK). Section folder: the year folder plus the
// document's month folder ("01" … "12") when the document has one, else
// the year folder itself (PRJABSCH, PRJARTIK).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kwxlib/dbstruk/modify_db_struk.h"
#include "quote/projects/prj_tabellen.h"

class CPrjDatenbank {
 public:
  CPrjDatenbank();
  ~CPrjDatenbank();
  CPrjDatenbank(const CPrjDatenbank&) = delete;
  CPrjDatenbank& operator=(const CPrjDatenbank&) = delete;

  // --- folders
  std::string m_strRoot;     // root folder of the trade database
  std::string m_strPrjPfad;  // year folder in use (the data path)
  // The month folder the section tables are open in (the document's, set
  // by the save and the load); only "01" … "12" count, else none.
  std::string m_strMonatsordner;
  std::string Monatsordner() const;
  std::string AbschnittsOrdner() const;
  static std::string Pfad(const std::string& ordner, const std::string& name);
  // Creates a folder (and its parents); an existing one is kept.
  static void ErzeugeOrdner(const std::string& ordner);

  // --- opening
  // The start-up sequence: memory settings of the profile, structure check
  // of eight tables, then the user table, the project tables (with the
  // follow-up take-over when WIEDERVO is new), the discounts and places.
  void Oeffnen();
  // Closes everything this object holds (the program's exit; tests).
  void SchliesseAlle();
  void SchliesseProjektTabellen();
  // Structure check of the six project tables, then new record sets in the
  // current folders.
  void OeffneProjektTabellen();
  void SchliesseAbschnittsTabellen();
  void OeffneAbschnittsTabellen();
  // Opens ADRESSE and APADR (once) for a lookup of the customer tables.
  void OeffneAdressen(bool oeffnen);
  void OeffneBemerkungen(bool oeffnen);
  // Brings a table to its layout (older tables are converted, ".OLD" kept).
  void PruefeStruktur(const std::string& pfad, const PrjLayout& layout);

  // --- group lock of QEBPRJ, PRJABSCH, PRJARTIK, QEBPRJLI and WIEDERVO,
  // tried once: 0 when all are held; otherwise nothing stays locked.
  int LockProjektTabellen();
  void UnlockProjektTabellen();
  bool Gesperrt() const { return m_bGesperrt; }
  // While the group is held, its record writes may wait in memory and go to
  // the files together (see Table::holdWrites): at the latest when the group
  // is let go, or at SchreibeGehaltenes, which is false (with the engine's
  // text in `fehler`) when a write fails.
  void HalteSchreiben();
  bool SchreibeGehaltenes(std::string* fehler = nullptr);

  // Fills WIEDERVO once from the year's project table (rows with a
  // follow-up date).
  void UebernehmeWiedervorlagen();
  // NAME1_SOUN of every address row from NAME1.
  void ErneuereSoundex();

  std::unique_ptr<CTabAdresse> m_pAdressen;
  std::unique_ptr<CTabBemerkung> m_pBemerkungen;
  std::unique_ptr<CTabAnwender> m_pAnwender;
  std::unique_ptr<CTabPlzOrt> m_pPlzOrt;
  std::unique_ptr<CSetQebProjekte> m_pProjekte;
  std::unique_ptr<CSetQebPrjAbschnitte> m_pAbschnitte;
  std::unique_ptr<CSetQebPrjArtikel> m_pArtikel;
  std::unique_ptr<CSetQebWiedervorlage> m_pWiedervorlagen;
  std::unique_ptr<CSetPrjDruck> m_pPrjDruck;
  std::unique_ptr<CSetQebPrjLiefer> m_pLiefer;
  std::unique_ptr<CSetRabatt> m_pRabatt;
  std::unique_ptr<CTabApAdr> m_pApAdr;
  int m_bFehler = 0;

  // What the structure conversion shows and asks when another program
  // holds a table (set by the program; headless by default).
  DbStrukHooks m_StrukHooks;
  // Told while a structure update or reorganisation runs (the notice
  // window of the program); empty text: the notice goes away.
  std::function<void(const std::string& text)> Hinweis;

 private:
  // The group's tables that are open; with PRJDRUCK, which is not locked.
  std::vector<CPrjTabelle*> Gruppe(bool mitDruck) const;
  // ADRESSE opened once, its sound codes renewed when its index was new.
  void OeffneAdresstabelle();
  void ZeigeHinweis(const std::string& text) {
    if (Hinweis) Hinweis(text);
  }
  bool m_bGesperrt = false;
};

extern CPrjDatenbank g_PrjDatenbank;
