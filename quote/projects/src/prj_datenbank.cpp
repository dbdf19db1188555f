/*
 * Keeps the quotation program's tables open as one set, spread over a root folder, a project
 * folder and an optional month folder below it. Opening follows a fixed path: make the folder,
 * compare each file's fields with its expected layout and convert it if they differ, then
 * construct the table object. The project tables also form a group that is locked, held back,
 * written and released together, with m_bGesperrt recording the lock. Callers learn of failed
 * opens through m_bFehler, not through a return value. Locks are released before the table objects
 * go, because the release works through those objects.
 */
#include "quote/projects/prj_datenbank.h"

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>

#include "calc/tables/soundex.h"
#include "platform/text/string_table.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"
#include "quote/document/qebdoc.h"
#include "quote/document/qebumgebung.h"
#include "quote/projects/handel_ini.h"
#include "quote/projects/prj_texte.h"
#include "quote/projects/prj_umschaltung.h"

using zv::xbase::Error;
using zv::xbase::Table;

CPrjDatenbank g_PrjDatenbank;

CPrjDatenbank::CPrjDatenbank() = default;

// The global object goes after the program's other statics: it only lets
// its tables go (closing them releases their locks) and asks for nothing.
CPrjDatenbank::~CPrjDatenbank() = default;

// An empty folder yields the bare name, so the path is then relative. The slash is added only
// where it is missing: "data" and "data/" both give "data/RABATT".
std::string CPrjDatenbank::Pfad(const std::string& ordner, const std::string& name) {
  if (ordner.empty()) return name;
  return ordner.back() == '/' ? ordner + name : ordner + "/" + name;
}

void CPrjDatenbank::ErzeugeOrdner(const std::string& ordner) {
  if (ordner.empty()) return;
  std::error_code ec;
  // With the error_code overload a folder that cannot be created does not throw, and one that
  // already exists is no error.
  std::filesystem::create_directories(ordner, ec);
}

std::string CPrjDatenbank::Monatsordner() const {
  // The month folder is a path component: only "01" to "12" are taken, so
  // no text from a table or a date can lead elsewhere.
  const std::string& m = m_strMonatsordner;
  // The comparisons are by character, so the digit test is needed as well: "0x" and "1/" both sort
  // between "01" and "12" and would pass without it. "00" and "13" fail the range, "1" fails the
  // length.
  if (m.size() != 2 || m < "01" || m > "12" || m.find_first_not_of("0123456789") != std::string::npos) return {};
  return m;
}

// Without a valid month the section tables lie directly in the project folder, so the result is
// usable either way.
std::string CPrjDatenbank::AbschnittsOrdner() const {
  const std::string m = Monatsordner();
  return m.empty() ? m_strPrjPfad : Pfad(m_strPrjPfad, m);
}

// Must run before the table object for the same path is constructed, since a conversion reworks
// the file on disk. Only the field lists decide whether one is needed; the tags are merely passed
// on to the converter.
void CPrjDatenbank::PruefeStruktur(const std::string& pfad, const PrjLayout& layout) {
  if (!Table::exists(pfad)) return;  // the opener creates it
  bool veraltet = false;
  try {
    // The read-only handle lives only inside this block and is gone before the converter starts on
    // the same file.
    auto t = Table::open(pfad, zv::xbase::Access::ReadOnly);
    veraltet = !CModifyDBStruk::Vergleiche(t->fields(), layout.felder);
  } catch (const Error&) {
    veraltet = true;  // the converter says what is wrong
  }
  if (!veraltet) return;
  ZeigeHinweis(zv::text::loadString(IDS_PRJ_DB_UPDATE));
  CModifyDBStruk umbau(m_StrukHooks);
  umbau.Ausfuehren(pfad, layout.felder, layout.tags);
  ZeigeHinweis({});
}

void CPrjDatenbank::Oeffnen() {
  RegistrierePrjTexte();
  // Tables from an earlier call are let go before the paths are read again, so the structure
  // checks below do not meet files this object still has open.
  SchliesseAlle();
  m_strRoot = GetIniRoot();
  m_strPrjPfad = GetIniPfad();
  // At the start no quotation names a month: the sections' tables are
  // those of the year folder until a save or a load chooses a month.
  m_strMonatsordner.clear();
  ErzeugeOrdner(m_strPrjPfad);
  // The engine keeps no memory settings of its own: the profile's memory
  // keys of "CodeBase" have nothing to set. "SetHandleCount" asks for room
  // for that many open files.
  const int handles = QebUmgebung().Profil.getInt("CodeBase", "SetHandleCount", 100);
  rlimit lim{};
  // Only the soft limit is raised, and never beyond the hard one: with 100 wanted, a soft limit of
  // 64 and a hard limit of 80, it becomes 80. A soft limit of 1024 stays as it is.
  if (handles > 0 && getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < static_cast<rlim_t>(handles)) {
    lim.rlim_cur = std::min<rlim_t>(static_cast<rlim_t>(handles), lim.rlim_max);
    setrlimit(RLIMIT_NOFILE, &lim);
  }
  const std::string ab = AbschnittsOrdner();
  PruefeStruktur(Pfad(ab, "PRJABSCH"), PrjAbschLayout());
  PruefeStruktur(Pfad(ab, "PRJARTIK"), PrjArtikLayout());
  PruefeStruktur(Pfad(m_strPrjPfad, "QEBPRJ"), QebPrjLayout());
  PruefeStruktur(Pfad(m_strPrjPfad, "QEBPRJLI"), QebPrjLiLayout());
  PruefeStruktur(Pfad(m_strRoot, "WIEDERVO"), WiedervoLayout());
  PruefeStruktur(Pfad(m_strPrjPfad, "PRJDRUCK"), PrjDruckLayout());
  PruefeStruktur(Pfad(m_strRoot, "RABATT"), RabattLayout());
  PruefeStruktur(Pfad(m_strRoot, "ZVNANWENDER"), AnwenderLayout());

  m_pAnwender = std::make_unique<CTabAnwender>(Pfad(m_strRoot, "ZVNANWENDER"));
  // Without the user table nothing further is opened: the other table pointers remain null, which
  // is why later methods test them.
  if (!m_pAnwender->IstOffen()) {
    m_bFehler = 1;
    return;
  }
  m_pProjekte = std::make_unique<CSetQebProjekte>(Pfad(m_strPrjPfad, "QEBPRJ"));
  m_pAbschnitte = std::make_unique<CSetQebPrjAbschnitte>(Pfad(ab, "PRJABSCH"));
  m_pArtikel = std::make_unique<CSetQebPrjArtikel>(Pfad(ab, "PRJARTIK"));
  m_pWiedervorlagen = std::make_unique<CSetQebWiedervorlage>(Pfad(m_strRoot, "WIEDERVO"));
  m_pPrjDruck = std::make_unique<CSetPrjDruck>(Pfad(m_strPrjPfad, "PRJDRUCK"));
  // The setting stands at "0" while the table may still be filling and turns to "1" afterwards,
  // whether or not a fill was needed. The fill reads from m_pProjekte, which therefore has to be
  // opened earlier.
  SetIniWiedervorlage("0");
  if (m_pWiedervorlagen->Erzeugt()) UebernehmeWiedervorlagen();
  SetIniWiedervorlage("1");
  m_pLiefer = std::make_unique<CSetQebPrjLiefer>(Pfad(m_strPrjPfad, "QEBPRJLI"));
  m_pRabatt = std::make_unique<CSetRabatt>(Pfad(m_strRoot, "RABATT"));
  m_pPlzOrt = std::make_unique<CTabPlzOrt>(Pfad(m_strRoot, "PLZORT"));
  if (!m_pPlzOrt->IstOffen()) m_bFehler = 1;
  // The environment only borrows this pointer; m_pRabatt remains the owner, and SchliesseAlle
  // takes the pointer back before the table goes.
  QebUmgebung().Rabatte = m_pRabatt.get();
}

void CPrjDatenbank::SchliesseAlle() {
  UnlockProjektTabellen();
  // The shared pointer is cleared only if it still refers to this object's table, so one set from
  // elsewhere is left alone.
  if (QebUmgebung().Rabatte == m_pRabatt.get()) QebUmgebung().Rabatte = nullptr;
  SchliesseProjektTabellen();
  m_pAdressen.reset();
  m_pApAdr.reset();
  m_pBemerkungen.reset();
  m_pAnwender.reset();
  m_pPlzOrt.reset();
  m_pRabatt.reset();
}

void CPrjDatenbank::SchliesseProjektTabellen() {
  // The flag has to fall with the tables. If it stayed set, the next LockProjektTabellen would
  // return 0 at once without locking the newly opened ones.
  if (m_bGesperrt) UnlockProjektTabellen();
  m_pProjekte.reset();
  m_pAbschnitte.reset();
  m_pArtikel.reset();
  m_pWiedervorlagen.reset();
  m_pPrjDruck.reset();
  m_pLiefer.reset();
}

// Uses the paths and month already stored and takes no lock. Call SchliesseProjektTabellen first:
// the checks may convert files, and each assignment constructs the new object before the old one
// is destroyed.
void CPrjDatenbank::OeffneProjektTabellen() {
  ErzeugeOrdner(m_strPrjPfad);
  const std::string ab = AbschnittsOrdner();
  ErzeugeOrdner(ab);
  PruefeStruktur(Pfad(ab, "PRJABSCH"), PrjAbschLayout());
  PruefeStruktur(Pfad(ab, "PRJARTIK"), PrjArtikLayout());
  PruefeStruktur(Pfad(m_strPrjPfad, "PRJDRUCK"), PrjDruckLayout());
  PruefeStruktur(Pfad(m_strPrjPfad, "QEBPRJ"), QebPrjLayout());
  PruefeStruktur(Pfad(m_strPrjPfad, "QEBPRJLI"), QebPrjLiLayout());
  PruefeStruktur(Pfad(m_strRoot, "WIEDERVO"), WiedervoLayout());
  m_pProjekte = std::make_unique<CSetQebProjekte>(Pfad(m_strPrjPfad, "QEBPRJ"));
  m_pAbschnitte = std::make_unique<CSetQebPrjAbschnitte>(Pfad(ab, "PRJABSCH"));
  m_pArtikel = std::make_unique<CSetQebPrjArtikel>(Pfad(ab, "PRJARTIK"));
  m_pWiedervorlagen = std::make_unique<CSetQebWiedervorlage>(Pfad(m_strRoot, "WIEDERVO"));
  m_pPrjDruck = std::make_unique<CSetPrjDruck>(Pfad(m_strPrjPfad, "PRJDRUCK"));
  m_pLiefer = std::make_unique<CSetQebPrjLiefer>(Pfad(m_strPrjPfad, "QEBPRJLI"));
}

// Leaves m_bGesperrt as it is, so that OeffneAbschnittsTabellen can see a running group lock and
// extend it to the new tables.
void CPrjDatenbank::SchliesseAbschnittsTabellen() {
  m_pAbschnitte.reset();
  m_pArtikel.reset();
}

void CPrjDatenbank::OeffneAbschnittsTabellen() {
  const std::string ab = AbschnittsOrdner();
  ErzeugeOrdner(ab);
  PruefeStruktur(Pfad(ab, "PRJABSCH"), PrjAbschLayout());
  PruefeStruktur(Pfad(ab, "PRJARTIK"), PrjArtikLayout());
  m_pAbschnitte = std::make_unique<CSetQebPrjAbschnitte>(Pfad(ab, "PRJABSCH"));
  m_pArtikel = std::make_unique<CSetQebPrjArtikel>(Pfad(ab, "PRJARTIK"));
  // A group lock held while the section folder changes takes in the new
  // tables, tried once. When another instance holds one of them the whole
  // group is let go: the caller sees Gesperrt() false and stops.
  if (m_bGesperrt) {
    for (CPrjTabelle* t : {static_cast<CPrjTabelle*>(m_pAbschnitte.get()), static_cast<CPrjTabelle*>(m_pArtikel.get())})
      if (t->IstOffen()) {
        try {
          // A timeout of 0 makes lockTable give up instead of waiting. The setting stays with the
          // table, so both the normal path and the handler put it back to 10000.
          t->Tabelle()->setLockTimeout(0);
          t->Tabelle()->lockTable();
          t->Tabelle()->setLockTimeout(10000);
        } catch (const Error&) {
          t->Tabelle()->setLockTimeout(10000);
          UnlockProjektTabellen();
          return;
        }
      }
  }
}

void CPrjDatenbank::OeffneAdressen(bool oeffnen) {
  if (!oeffnen) {
    m_pAdressen.reset();
    m_pApAdr.reset();
    return;
  }
  OeffneAdresstabelle();
  if (!m_pApAdr) {
    m_pApAdr = std::make_unique<CTabApAdr>(Pfad(m_strRoot, "APADR"));
    if (!m_pApAdr->IstOffen()) m_bFehler = 1;
  }
}

void CPrjDatenbank::OeffneAdresstabelle() {
  // The object is kept even when its open failed, so a further call does not try again until
  // OeffneAdressen(false) or SchliesseAlle has dropped it.
  if (m_pAdressen) return;
  m_pAdressen = std::make_unique<CTabAdresse>(Pfad(m_strRoot, "ADRESSE"));
  if (!m_pAdressen->IstOffen()) m_bFehler = 1;
  if (m_pAdressen->IndexNeu()) {
    // The mark is cleared before the codes are rebuilt, so the rebuild runs once per request.
    m_pAdressen->SetIndexNeu(false);
    ErneuereSoundex();
  }
}

void CPrjDatenbank::OeffneBemerkungen(bool oeffnen) {
  if (!oeffnen) {
    m_pBemerkungen.reset();
    return;
  }
  if (m_pBemerkungen) return;
  m_pBemerkungen = std::make_unique<CTabBemerkung>(Pfad(m_strRoot, "BEMERKUN"));
  if (!m_pBemerkungen->IstOffen()) m_bFehler = 1;
}

// Gives the open tables in a fixed order and leaves out null or unopened ones. The pointers are
// borrowed and become invalid once the tables are closed. Locking and writing work without the
// print table; only the release asks for it.
std::vector<CPrjTabelle*> CPrjDatenbank::Gruppe(bool mitDruck) const {
  std::vector<CPrjTabelle*> g;
  for (CPrjTabelle* t : {static_cast<CPrjTabelle*>(m_pProjekte.get()), static_cast<CPrjTabelle*>(m_pAbschnitte.get()),
                         static_cast<CPrjTabelle*>(m_pArtikel.get()), static_cast<CPrjTabelle*>(m_pLiefer.get()),
                         static_cast<CPrjTabelle*>(m_pWiedervorlagen.get()),
                         mitDruck ? static_cast<CPrjTabelle*>(m_pPrjDruck.get()) : nullptr})
    if (t && t->IstOffen()) g.push_back(t);
  return g;
}

// Returns 0 when the group is held, 50 when a table is locked elsewhere, and otherwise the
// engine's error number. Calls are not counted: a second one also returns 0, and a single
// UnlockProjektTabellen ends the lock.
int CPrjDatenbank::LockProjektTabellen() {
  if (m_bGesperrt) return 0;
  std::vector<Table*> gruppe;
  for (CPrjTabelle* t : Gruppe(false)) gruppe.push_back(t->Tabelle());
  std::vector<Table*> gehalten;
  // The group is tried once, each table once: whoever holds one of them is
  // told to try again. The engine's own short locks (memo, index state)
  // wait as usual.
  struct Warten {
    std::vector<Table*>& g;
    ~Warten() {
      // Being a destructor, this restores the timeout on every way out, including for tables the
      // loop did not reach.
      for (Table* t : g) t->setLockTimeout(10000);
    }
  } warten{gruppe};
  for (Table* t : gruppe) {
    try {
      t->setLockTimeout(0);
      t->lockTable();
      gehalten.push_back(t);
    } catch (const Error& e) {
      // Another instance holds one of them: take back what was placed.
      for (Table* g : gehalten) {
        // Each release has its own handler, so one failure does not keep the rest locked. If the
        // third table refuses, the first two are released and the third's error is what the caller
        // gets.
        try {
          g->unlockAll();
        } catch (const Error&) {
        }
      }
      return e.code() == zv::xbase::ErrorCode::Lock ? 50 : e.number();
    }
  }
  // (A save that was interrupted while it turned its rows left its
  // journal: the table engine finished it before the first of the group
  // was locked.)
  m_bGesperrt = true;
  return 0;
}

// May be called without a lock. An error is shown and the loop goes on, and the flag is cleared in
// any case.
void CPrjDatenbank::UnlockProjektTabellen() {
  for (CPrjTabelle* t : Gruppe(true)) {
    try {
      t->Tabelle()->unlockAll();
    } catch (const Error& e) {
      ZeigeDbFehler(e);
    }
  }
  m_bGesperrt = false;
}

void CPrjDatenbank::HalteSchreiben() {
  // Writes are held back only under the group lock; without it the tables keep writing as usual.
  if (!m_bGesperrt) return;
  for (CPrjTabelle* t : Gruppe(false)) t->Tabelle()->holdWrites();
}

// A failure does not stop the remaining tables from being written. The text kept is that of the
// first error: if the second and fourth fail, the caller reads about the second. A null pointer is
// allowed when only the result matters.
bool CPrjDatenbank::SchreibeGehaltenes(std::string* fehler) {
  bool ok = true;
  for (CPrjTabelle* t : Gruppe(false)) {
    try {
      t->Tabelle()->writeHeld();
    } catch (const Error& e) {
      if (ok && fehler) *fehler = e.what();
      ok = false;
    }
  }
  return ok;
}

void CPrjDatenbank::UebernehmeWiedervorlagen() {
  if (!m_pProjekte || !m_pProjekte->IstOffen() || !m_pWiedervorlagen || !m_pWiedervorlagen->IstOffen()) return;
  ZeigeHinweis(zv::text::loadString(IDS_PRJ_DB_UPDATE));
  m_pProjekte->Packen();
  CSetQebProjekte& p = *m_pProjekte;
  CSetQebWiedervorlage& w = *m_pWiedervorlagen;
  static const char* const kTexte[] = {
      "PROJEKTNR", "BEARBEITER", "KUNDENNR", "ANLEGDATUM", "EMKUNDENR", "EMPMATCH",  "EMPNAME1", "EMPNAME2",
      "EMPSTR",    "EMPLZ",      "EMPORT",   "EMPTEL",     "EMPFAX",    "EMPHANDY",  "EMPEMAIL", "EMPURL",
      "EMPANREDE", "EMPANSPR",   "STKUNDENR", "STAMATCH",  "STANAME1",  "STANAME2",  "STASTR",   "STAPLZ",
      "STAORT",    "STATEL",     "STAFAX",   "STAHANDY",   "STAEMAIL",  "STAURL",    "STAANREDE", "STAANSPR",
      "WAEHRUNG",  "AENDERUNG",  "ARTSTAND", "BAUVOR1",    "BAUVOR2",   "WIEDERVORL", "POSPREFIX"};
  // Each name in these lists is read from the project table and written to the other one, so a
  // field added here must exist in both. The lists are separate because text, memos, decimals and
  // whole numbers go through different accessors.
  static const char* const kMemos[] = {"BEMERKUNG", "FUSSTEXT", "STATBEMERK"};
  static const char* const kZahlen[] = {"MWST",    "ZW_SUMME",  "EURO_ZW",    "RABATT",    "END_SUMME", "EURO_END",
                                        "EINGPRE", "EINGPREEUR", "POSABSCHN", "EURMRAB",   "SUMMRAB",   "ZU_PROZ"};
  static const char* const kGanz[] = {"BODEN",      "INNEN",      "SCHACHT",    "AUFSATZ",   "VERSCHLEIF", "EINTRITT",
                                      "ZWEITPRUEF", "STATUS",     "ANGPREIS",   "DIN",       "POSNRMODUS", "POSSTART",
                                      "POSSCHRITT", "POSNRABSCH", "SORTFOLGE",  "DBVERS",    "ZU_ART"};
  try {
    p.Tabelle()->selectTag("");
    for (bool ok = p.Tabelle()->top(); ok; ok = p.Tabelle()->skip()) {
      if (p.Tabelle()->deleted() || p.FeldTextGetrimmt("WIEDERVORL").empty()) continue;
      // When no new row could be added, the project is skipped, as there is no row of its own to
      // receive the values.
      if (w.AppendBlank() != 0) continue;
      // An error in one field ends the copying of that row only; it keeps what was set so far and
      // the next project follows. An error while moving through the projects reaches the outer
      // handler and ends the run.
      try {
        for (const char* f : kTexte) w.SetWert(f, p.FeldTextGetrimmt(f));
        for (const char* f : kMemos) w.SetMemo(f, p.FeldText(f));
        for (const char* f : kZahlen) w.SetZahl(f, p.Zahl(f));
        for (const char* f : kGanz) w.SetZahl(f, static_cast<double>(p.Ganz(f)));
      } catch (const Error& e) {
        ZeigeDbFehler(e);
      }
    }
  } catch (const Error& e) {
    ZeigeDbFehler(e);
  }
  w.Flush();
  ZeigeHinweis({});
}

// Recomputes NAME1_SOUN from NAME1 for every address row, then rebuilds the index.
void CPrjDatenbank::ErneuereSoundex() {
  if (!m_pAdressen || !m_pAdressen->IstOffen()) return;
  Table& t = *m_pAdressen->Tabelle();
  try {
    t.selectTag("");
    for (bool ok = t.top(); ok; ok = t.skip())
      m_pAdressen->SetWert("NAME1_SOUN", BildeSoundex(m_pAdressen->FeldTextGetrimmt("NAME1")));
    // The new codes are flushed first, so that the index is rebuilt from the stored values.
    t.flush();
    t.selectTag("PRIMARY");
    t.reindex();
  } catch (const Error& e) {
    ZeigeDbFehler(e);
  }
}
