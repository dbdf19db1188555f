/*
 * Turns a list of project rows to hide or show into one journal and commits it in a single call,
 * across all tables concerned. Each row becomes a mark step, guarded by the project key; tables
 * already open are passed along.
 */
#include "quote/projects/prj_umschaltung.h"

#include "platform/xbase/journal.h"
#include "platform/xbase/table.h"
#include "quote/projects/prj_datenbank.h"

namespace {

// The key column of a table: QEBPRJLI names it PRJNR.
const char* SchluesselFeld(const std::string& tabelle) { return tabelle == "QEBPRJLI" ? "PRJNR" : "PROJEKTNR"; }

// The root flag picks the base folder, and a month, if given, adds a subfolder before the table
// name.
std::string TabellenPfad(const CPrjDatenbank& db, const PrjUmschaltung::Zeile& z) {
  const std::string& basis = z.root ? db.m_strRoot : db.m_strPrjPfad;
  const std::string ordner = z.monat.empty() ? basis : CPrjDatenbank::Pfad(basis, z.monat);
  return CPrjDatenbank::Pfad(ordner, z.tabelle);
}

}  // namespace

bool SchalteProjektUm(CPrjDatenbank& db, const PrjUmschaltung& u, std::string* fehler) {
  zv::xbase::Journal j;
  j.name = "QEBPRJ";
  const std::string schluessel = PrjSchluessel(u.projektNr);
  j.steps.reserve(u.zeilen.size());
  for (const PrjUmschaltung::Zeile& z : u.zeilen) {
    zv::xbase::JournalStep s;
    s.kind = zv::xbase::JournalStep::Kind::Mark;
    s.table = TabellenPfad(db, z);
    s.record = z.recno;
    // Record numbers alone could point to another project's row, so the step also carries the
    // expected key.
    s.guard = SchluesselFeld(z.tabelle);
    s.guardValues = {schluessel};
    s.deleted = z.verbergen;
    s.optional = z.optional;
    j.steps.push_back(std::move(s));
  }
  std::vector<zv::xbase::Table*> offen;
  for (CPrjTabelle* t : {static_cast<CPrjTabelle*>(db.m_pProjekte.get()), static_cast<CPrjTabelle*>(db.m_pAbschnitte.get()),
                         static_cast<CPrjTabelle*>(db.m_pArtikel.get()),
                         static_cast<CPrjTabelle*>(db.m_pWiedervorlagen.get()),
                         static_cast<CPrjTabelle*>(db.m_pPrjDruck.get()), static_cast<CPrjTabelle*>(db.m_pLiefer.get())})
    if (t && t->IstOffen()) offen.push_back(t->Tabelle());
  std::string grund;
  if (zv::xbase::commitJournal(j, offen, &grund)) return true;
  // The reason is written only on failure, and the caller may pass null.
  if (fehler) *fehler = grund;
  return false;
}
