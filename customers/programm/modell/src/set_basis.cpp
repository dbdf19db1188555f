/*
 * Moves through, counts, deletes from and saves xbase tables for the customer classes, passing
 * over records that are only marked deleted. The helpers share the table's record pointer and its
 * selected tag: a caller selects the tag first, then starts with SucheErsten, Anfang or Ende and
 * goes on with SucheNaechsten or Schritt. After a hit the pointer stands on the record, ready for
 * reading its fields.
 */
#include "customers/programm/modell/set_basis.h"

#include <cstdio>
#include <ctime>


#include "customers/programm/modell/kunde.h"
#include "platform/xbase/error.h"

namespace kunde {

zv::xbase::Table* OffeneTabelle(CKundenTabelle* t) {
  if (!t || !t->IstOffen()) return nullptr;
  return &t->Tabelle();
}

// Without exclusive access the records just stay marked deleted, which is why the searches and
// steps skip marked ones. Other errors go on to the caller.
void PackeWennMoeglich(zv::xbase::Table& t) {
  try {
    t.pack();
  } catch (const zv::xbase::Error& e) {
    if (e.code() != zv::xbase::ErrorCode::Exclusive) throw;
  }
}

bool SucheErsten(zv::xbase::Table& t, const std::string& key) {
  if (t.seek(key, true) != zv::xbase::SeekResult::Found) return false;
  while (t.deleted())
    if (t.seekNext(key) != zv::xbase::SeekResult::Found) return false;
  return true;
}

bool SucheNaechsten(zv::xbase::Table& t, const std::string& key) {
  do {
    if (t.seekNext(key) != zv::xbase::SeekResult::Found) return false;
  } while (t.deleted());
  return true;
}

bool Schritt(zv::xbase::Table& t, long richtung) {
  do {
    if (!t.skip(richtung)) return false;
    if (t.eof() || t.bof()) return false;
  } while (t.deleted());
  return true;
}

bool Anfang(zv::xbase::Table& t) {
  if (!t.top()) return false;
  return !t.deleted() || Schritt(t, 1);
}

bool Ende(zv::xbase::Table& t) {
  if (!t.bottom()) return false;
  return !t.deleted() || Schritt(t, -1);
}

// Goes by record number, so the selected tag doesn't matter, and afterwards returns to the record
// it came from.
long Anzahl(zv::xbase::Table& t) {
  const long n = t.recordCount();
  if (n <= 0) return 0;
  const long merk = t.recno();
  long lebend = 0;
  for (long r = 1; r <= n; ++r)
    if (t.go(r) && !t.deleted()) ++lebend;
  if (merk > 0) t.go(merk);
  return lebend;
}

void LoescheAlle(zv::xbase::Table& t, const std::string& tag, const std::string& key) {
  t.selectTag(tag);
  // Ends because each round marks its hit, and SucheErsten then passes over it.
  while (SucheErsten(t, key)) {
    t.setDeleted(true);
    t.flush();
  }
  PackeWennMoeglich(t);
}

// Returns false without a message when no table is open; a failed commit shows its error.
bool SpeichereGemeinsam(const std::vector<CKundenTabelle*>& tabellen, const zv::xbase::Journal& j) {
  std::vector<zv::xbase::Table*> offen;
  for (CKundenTabelle* t : tabellen)
    if (t && t->IstOffen()) offen.push_back(&t->Tabelle());
  if (offen.empty()) return false;
  std::string fehler;
  if (zv::xbase::commitJournal(j, offen, &fehler)) return true;
  ZeigeTabellenFehler(fehler);
  return false;
}

// Leaves the step's records empty for the caller to fill.
zv::xbase::JournalStep KundenSchritt(zv::xbase::JournalStep::Kind art, const CKundenTabelle* t,
                                     const std::string& nummer) {
  zv::xbase::JournalStep s;
  s.kind = art;
  s.table = t ? t->Pfad() : std::string();
  s.tag = "KUNDENNR";
  s.key = Rechts(Trim(nummer));
  return s;
}

std::string Heute() {
  const std::time_t jetzt = std::time(nullptr);
  std::tm tm{};
  localtime_r(&jetzt, &tm);
  char b[40];
  std::snprintf(b, sizeof b, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return b;
}

}  // namespace kunde
