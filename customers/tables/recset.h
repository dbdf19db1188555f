// kunde::CRecSet: the customer tool's one holder of its tables, from the
// program's start to its end. The start-up check (Pruefen) brings the
// stored tables that the tool converts (ADRESSE, RABATT, APADR, WG, QEBPRJ)
// to the tool's field lists and opens every table; the tool's record sets
// (customers, contact persons, contact log, discounts, key signs, product
// groups, places, pool, projects) work on the tables held here.
//
// Folders come from "VarnHANDEL.ini" (quote/projects/handel_ini.h): the
// database root ([Datenbank] "Root", a trailing separator removed) and the
// year folder ([Datenbank] "Pfad"). Without a root nothing is opened: the
// tool says that no database is set instead of creating empty tables
// elsewhere; without a year folder the project table stays closed.
//
// Structure conversion. A stored table is converted when one of the tool's
// listed fields is missing or differs in type, length or decimals. The
// conversion keeps the stored fields the list does not name (after the
// listed ones), since the quotation program keeps columns of its own in
// the shared tables (ANSPRECH of ADRESSE, for one): nothing another program
// wrote is dropped.
#pragma once

#include <memory>
#include <string>

#include "customers/tables/kunden_tabelle.h"
#include "kwxlib/dbstruk/modify_db_struk.h"

namespace kunde {

// Outcome of one structure check.
enum class Struktur {
  Passt,       // nothing to do (or no stored table: the open creates it)
  Konvertiert, // converted, ".OLD" backups kept
  Gesperrt,    // another program holds the table: the stop message was shown and the quit asked for
  Fehler,      // the conversion failed; the stored table is as it was (the error was shown)
};

// Brings the table at `pfad` to `layout`'s field list, keeping fields the
// list does not name.
Struktur PruefeStruktur(const std::string& pfad, const KundenLayout& layout, const DbStrukHooks& hooks);

class CRecSet {
 public:
  CRecSet();
  ~CRecSet();
  CRecSet(const CRecSet&) = delete;
  CRecSet& operator=(const CRecSet&) = delete;

  // The start-up check: converts and opens every table, in this order:
  // ADRESSE, RABATT, INFO, APADR, WG (then APADR, KUKEY and WG opened, WG
  // after the catalogue's goods groups were added to it),
  // QEBPRJ, ADRPOOL (empty), PLZORT. Returns false when the program must
  // not go on: no database root, or a table another program holds that has
  // to be converted (the quit was asked for through the hooks). A table
  // that could not be opened is reported and left closed; the check goes on.
  bool Pruefen();

  // Folders of the last check.
  const std::string& Root() const { return m_sRoot; }
  const std::string& JahrOrdner() const { return m_sJahr; }
  // Folder + "/" + table name.
  std::string Pfad(const KundenLayout& layout) const;

  CKundenTabelle* Adressen() { return m_pAdr.get(); }
  CKundenTabelle* Rabatte() { return m_pRabatt.get(); }
  CKundenTabelle* Infos() { return m_pInfo.get(); }
  CKundenTabelle* Ansprechpartner() { return m_pAp.get(); }
  CKundenTabelle* Warengruppen() { return m_pWg.get(); }
  CKundenTabelle* KundenKeys() { return m_pKuKey.get(); }
  // The quotation program's projects of the year (a project save of it cut
  // off while it switched the project's rows is finished by the table
  // engine before they are read, so every list sees each project once).
  CKundenTabelle* Projekte() { return m_pPro.get(); }
  CKundenTabelle* Pool() { return m_pPool.get(); }
  CKundenTabelle* PlzOrt() { return m_pPlzOrt.get(); }

  // The close switches of the program's exit: close the table and drop it.
  void SchliesseAdressen() { m_pAdr.reset(); }
  void SchliesseRabatte() { m_pRabatt.reset(); }
  void SchliesseInfos() { m_pInfo.reset(); }
  void SchliesseKundenKeys() { m_pKuKey.reset(); }
  void SchliesseWarengruppen() { m_pWg.reset(); }
  void SchliesseAlle();

  // What a conversion shows and asks when another program holds a table
  // (the program sets them; headless by default).
  DbStrukHooks m_StrukHooks;
  // The catalogue whose goods groups the product-group table follows
  // (quote/projects/prj_warengruppen.h); empty: none. The program's
  // database (CDatenbank) sets the catalogue of the suite.
  std::string m_sKatalog;

 private:
  std::unique_ptr<CKundenTabelle> Oeffne(const KundenLayout& layout);

  std::string m_sRoot;
  std::string m_sJahr;
  std::unique_ptr<CKundenTabelle> m_pAdr, m_pRabatt, m_pInfo, m_pAp, m_pWg, m_pKuKey, m_pPro, m_pPool, m_pPlzOrt;
};

}  // namespace kunde
