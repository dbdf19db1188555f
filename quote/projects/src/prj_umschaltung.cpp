#include "quote/projects/prj_umschaltung.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <sstream>

#include "platform/system/files.h"
#include "platform/text/cformat.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"
#include "quote/projects/prj_datenbank.h"

using zv::xbase::Error;
using zv::xbase::Table;

namespace {

constexpr const char* kKopf = "QEBPRJ-JOURNAL 1";
constexpr const char* kEnde = "ENDE";

bool BekannteTabelle(const std::string& t) {
  static const char* const kTabellen[] = {"QEBPRJ", "QEBPRJLI", "WIEDERVO", "PRJABSCH", "PRJARTIK", "PRJDRUCK"};
  return std::any_of(std::begin(kTabellen), std::end(kTabellen), [&](const char* n) { return t == n; });
}

bool GueltigerMonat(const std::string& m) {
  return m.empty() || (m.size() == 2 && m >= "01" && m <= "12" && m.find_first_not_of("0123456789") == std::string::npos);
}

// The key column of a table: QEBPRJLI names it PRJNR.
const char* SchluesselFeld(const std::string& tabelle) { return tabelle == "QEBPRJLI" ? "PRJNR" : "PROJEKTNR"; }

std::string Hex(const std::string& s) {
  std::string h;
  for (unsigned char c : s) h += zv::text::format("%02x", c);
  return h;
}

std::optional<std::string> AusHex(const std::string& h) {
  if (h.size() % 2 != 0) return std::nullopt;
  std::string s;
  for (std::size_t i = 0; i < h.size(); i += 2) {
    int v = 0;
    for (std::size_t j = i; j < i + 2; ++j) {
      const char c = h[j];
      v *= 16;
      if (c >= '0' && c <= '9') v += c - '0';
      else if (c >= 'a' && c <= 'f') v += c - 'a' + 10;
      else return std::nullopt;
    }
    s += static_cast<char>(v);
  }
  return s;
}

// The folders a journal's rows lie in.
struct Ordner {
  std::string root, jahr;
};

std::string TabellenPfad(const Ordner& o, const PrjUmschaltung::Zeile& z) {
  const std::string& basis = z.root ? o.root : o.jahr;
  const std::string ordner = z.monat.empty() ? basis : CPrjDatenbank::Pfad(basis, z.monat);
  return CPrjDatenbank::Pfad(ordner, z.tabelle);
}

// The table of that path: the one the quotation program's database object
// has open (and locked, for the group's tables), else opened and locked for
// the time, waiting `warteMs` for a lock another program holds.
class Tabellen {
 public:
  Tabellen(CPrjDatenbank* db, int warteMs) : m_pDb(db), m_nWarte(warteMs) {}
  Table* Hole(const std::string& pfad) {
    if (m_pDb)
      for (CPrjTabelle* t : {static_cast<CPrjTabelle*>(m_pDb->m_pProjekte.get()),
                             static_cast<CPrjTabelle*>(m_pDb->m_pAbschnitte.get()),
                             static_cast<CPrjTabelle*>(m_pDb->m_pArtikel.get()),
                             static_cast<CPrjTabelle*>(m_pDb->m_pWiedervorlagen.get()),
                             static_cast<CPrjTabelle*>(m_pDb->m_pPrjDruck.get()),
                             static_cast<CPrjTabelle*>(m_pDb->m_pLiefer.get())})
        if (t && t->IstOffen() && t->Pfad() == pfad) return t->Tabelle();
    auto& eigene = m_Eigene[pfad];
    if (!eigene) {
      if (!Table::exists(pfad)) return nullptr;
      try {
        eigene = Table::open(pfad);
        eigene->setLockTimeout(m_nWarte);
        eigene->lockTable();
      } catch (const Error&) {
        eigene.reset();
        return nullptr;
      }
    }
    return eigene.get();
  }

 private:
  CPrjDatenbank* m_pDb;
  int m_nWarte;
  std::map<std::string, std::unique_ptr<Table>> m_Eigene;
};

bool Wende(Tabellen& tabellen, const Ordner& o, const PrjUmschaltung& u) {
  // The rows of one table follow each other in the journal: its table is
  // looked up once per run.
  const PrjUmschaltung::Zeile* vorige = nullptr;
  Table* t = nullptr;
  const std::string schluessel = PrjSchluessel(u.projektNr);
  auto ohneBlanks = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  bool ganz = true;
  // The turned rows of a table go to its file together, before the journal
  // is removed (the tables are held whole here).
  std::vector<Table*> gehalten;
  for (const PrjUmschaltung::Zeile& z : u.zeilen) {
    if (!vorige || vorige->root != z.root || vorige->monat != z.monat || vorige->tabelle != z.tabelle) {
      t = tabellen.Hole(TabellenPfad(o, z));
      if (t && std::find(gehalten.begin(), gehalten.end(), t) == gehalten.end() && t->holdWrites())
        gehalten.push_back(t);
    }
    vorige = &z;
    if (!t) {
      ganz = ganz && z.optional;
      continue;
    }
    try {
      if (!t->go(z.recno)) continue;
      // A row whose key is no longer the project's (the table was packed
      // in between) is left alone.
      auto feld = t->field(SchluesselFeld(z.tabelle));
      if (!feld || ohneBlanks(feld->text()) != ohneBlanks(schluessel)) continue;
      if (t->deleted() != z.verbergen) {
        t->setDeleted(z.verbergen);
        t->flush();
      }
    } catch (const Error&) {
      ganz = ganz && z.optional;
    }
  }
  for (Table* h : gehalten) {
    try {
      h->writeHeld();
    } catch (const Error&) {
      ganz = false;
    }
  }
  return ganz;
}

bool Wende(CPrjDatenbank& db, const PrjUmschaltung& u) {
  Tabellen tabellen(&db, 0);
  return Wende(tabellen, {db.m_strRoot, db.m_strPrjPfad}, u);
}

}  // namespace

std::string PrjJournalPfad(const std::string& jahresordner) { return CPrjDatenbank::Pfad(jahresordner, "QEBPRJ.JNL"); }

std::string PrjJournalText(const PrjUmschaltung& u) {
  std::string t = std::string(kKopf) + "\n" + "PROJEKT " + Hex(u.projektNr) + "\n";
  t.reserve(t.size() + u.zeilen.size() * 32 + 8);
  // "%c %s %s %ld %d %d" per row, built without printf (a save names
  // hundreds of rows).
  for (const auto& z : u.zeilen) {
    t += z.root ? 'R' : 'J';
    t += ' ';
    t += z.monat.empty() ? std::string_view("-") : std::string_view(z.monat);
    t += ' ';
    t += z.tabelle;
    t += ' ';
    char nr[24];
    t.append(nr, std::to_chars(nr, nr + sizeof nr, z.recno).ptr);
    t += z.verbergen ? " 1" : " 0";
    t += z.optional ? " 1\n" : " 0\n";
  }
  return t + kEnde + "\n";
}

std::optional<PrjUmschaltung> LiesPrjJournal(const std::string& text) {
  std::istringstream in(text);
  std::string zeile;
  if (!std::getline(in, zeile) || zeile != kKopf) return std::nullopt;
  PrjUmschaltung u;
  std::string wort, hex;
  if (!std::getline(in, zeile)) return std::nullopt;
  {
    std::istringstream z(zeile);
    if (!(z >> wort >> hex) || wort != "PROJEKT") return std::nullopt;
    auto nr = AusHex(hex);
    if (!nr) return std::nullopt;
    u.projektNr = *nr;
  }
  bool ende = false;
  while (std::getline(in, zeile)) {
    if (zeile == kEnde) {
      ende = true;
      break;
    }
    std::istringstream z(zeile);
    std::string ordner, monat, tabelle;
    long recno = 0;
    int verbergen = 0, optional = 0;
    if (!(z >> ordner >> monat >> tabelle >> recno >> verbergen >> optional)) return std::nullopt;
    if (monat == "-") monat.clear();
    if ((ordner != "R" && ordner != "J") || !GueltigerMonat(monat) || !BekannteTabelle(tabelle) || recno <= 0 ||
        (verbergen != 0 && verbergen != 1) || (optional != 0 && optional != 1))
      return std::nullopt;
    u.zeilen.push_back({ordner == "R", monat, tabelle, recno, verbergen == 1, optional == 1});
  }
  if (!ende) return std::nullopt;
  return u;
}

namespace {
void OrdnerSichern(const std::string& ordner) {
  const int fd = ::open(ordner.empty() ? "." : ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

bool SchalteProjektUm(CPrjDatenbank& db, const PrjUmschaltung& u, std::string* fehler) {
  const std::string pfad = PrjJournalPfad(db.m_strPrjPfad);
  std::string grund;
  // The journal names rows: they are in the files before it.
  if (!db.SchreibeGehaltenes(&grund)) {
    if (fehler) *fehler = grund;
    return false;
  }
  // The one wait for the disk of a save: the journal's content before it
  // is named, so that a journal that is found is whole. A program that is
  // killed leaves its writes with the system: the rows, the journal's name
  // and its removal need no wait of their own.
  if (!zv::sys::writeFileAtomic(pfad, PrjJournalText(u), &grund, zv::sys::Durability::ContentFirst)) {
    if (fehler) *fehler = grund;
    return false;
  }
  if (!Wende(db, u)) {
    if (fehler) *fehler = "Eine der Projekttabellen ist durch ein anderes Programm belegt.";
    return false;
  }
  ::unlink(pfad.c_str());
  return true;
}

bool VollendeUmschaltung(CPrjDatenbank& db) {
  const std::string pfad = PrjJournalPfad(db.m_strPrjPfad);
  const auto text = zv::sys::readFile(pfad);
  if (!text) return true;
  const auto u = LiesPrjJournal(*text);
  // A journal that is not whole was never written by a save (the save
  // renames it into place complete): nothing to finish.
  if (u && !Wende(db, *u)) return false;
  ::unlink(pfad.c_str());
  OrdnerSichern(db.m_strPrjPfad);
  return true;
}

bool VollendePrjUmschaltung(const std::string& root, const std::string& jahresordner, int warteMs) {
  if (jahresordner.empty()) return true;
  const std::string pfad = PrjJournalPfad(jahresordner);
  // The common case, a look at one name.
  if (!zv::sys::fileExists(pfad)) return true;
  const auto text = zv::sys::readFile(pfad);
  const auto u = text ? LiesPrjJournal(*text) : std::nullopt;
  if (!u) {
    // Only the quotation program's group lock says whether a save is
    // still writing this: an incomplete journal is its business.
    return true;
  }
  // The rows' tables, locked as the quotation program locks them: while a
  // save of a running quotation program holds them this waits, and its
  // journal is gone when the locks come.
  Tabellen tabellen(nullptr, warteMs);
  const Ordner o{root, jahresordner};
  for (const auto& z : u->zeilen)
    if (!tabellen.Hole(TabellenPfad(o, z)) && !z.optional) return false;
  const auto jetzt = zv::sys::readFile(pfad);
  if (!jetzt) return true;
  const auto v = LiesPrjJournal(*jetzt);
  if (!v) return true;
  if (!Wende(tabellen, o, *v)) return false;
  ::unlink(pfad.c_str());
  OrdnerSichern(jahresordner);
  return true;
}
