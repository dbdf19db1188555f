#include "kwxlib/dbstruk/satzjournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include "platform/system/files.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"
#include "platform/system/fehlertext.h"

using zv::xbase::Error;
using zv::xbase::SeekResult;
using zv::xbase::Table;

namespace {

constexpr const char* kKopf = "SATZJOURNAL 1";
constexpr const char* kEnde = "ENDE";
constexpr const char* kEndung = ".JNL";
constexpr const char* kUnfertig = ".neu";

// --- the text

std::string Hex(const std::string& s) {
  static const char* const z = "0123456789abcdef";
  std::string h = "x";  // never empty, so every token stands
  for (unsigned char c : s) {
    h += z[c >> 4];
    h += z[c & 15];
  }
  return h;
}

std::optional<std::string> AusHex(const std::string& h) {
  if (h.empty() || h[0] != 'x' || h.size() % 2 != 1) return std::nullopt;
  auto wert = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string s;
  for (std::size_t i = 1; i < h.size(); i += 2) {
    const int a = wert(h[i]), b = wert(h[i + 1]);
    if (a < 0 || b < 0) return std::nullopt;
    s += static_cast<char>(a * 16 + b);
  }
  return s;
}

// Table, tag and field names: letters, digits and "_", as dBASE names are.
bool Name(const std::string& n) {
  if (n.empty() || n.size() > 32) return false;
  for (char c : n)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

void Felder(std::string& t, const char* art, const std::vector<JournalFeld>& felder) {
  for (const auto& f : felder) t += std::string(art) + " " + f.name + " " + Hex(f.wert) + "\n";
}

// --- carrying it out

bool IstZahl(char typ) { return typ == 'N' || typ == 'F'; }
bool IstWahr(const std::string& w) { return !w.empty() && std::strchr("TtYyJj", w[0]) != nullptr; }

std::string OhneEndBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Whether the field holds the value (as the field would store it).
bool Gleich(const zv::xbase::Field& f, const std::string& wert) {
  const char typ = f.type();
  if (IstZahl(typ)) {
    const double a = f.number(), b = std::strtod(wert.c_str(), nullptr);
    return std::fabs(a - b) <= 0.5 * std::pow(10.0, -f.decimals());
  }
  if (typ == 'L') return f.boolean() == IstWahr(wert);
  if (typ == 'M') return f.memo() == wert;
  return f.text() == OhneEndBlanks(zv::text::leftChars(wert, static_cast<std::size_t>(f.length())));
}

void Setze(zv::xbase::Field f, const std::string& wert) {
  if (Gleich(f, wert)) return;
  const char typ = f.type();
  if (IstZahl(typ))
    f.setNumber(std::strtod(wert.c_str(), nullptr));
  else if (typ == 'L')
    f.setBoolean(IstWahr(wert));
  else if (typ == 'M')
    f.setMemo(wert);
  else
    f.setText(wert);
}

bool Passt(Table& t, const std::vector<JournalFeld>& felder) {
  for (const auto& f : felder)
    if (!Gleich(t.fieldOrThrow(f.name), f.wert)) return false;
  return true;
}

void Schreibe(Table& t, const std::vector<JournalFeld>& felder) {
  for (const auto& f : felder) Setze(t.fieldOrThrow(f.name), f.wert);
}

// Whether this program holds the whole table (lockTable): no record
// number is ever locked alone as 0, so only the table lock answers yes.
bool GanzGehalten(const Table& t) { return t.recordLocked(0); }

// A deleted record beyond `bestand`: one this change added and did not
// finish before it was killed. 0 when there is none, or when another
// program might be filling it (the table is not held whole).
long Rest(Table& t, long bestand) {
  if (bestand < 0 || !GanzGehalten(t)) return 0;
  const long n = t.recordCount();
  for (long r = bestand + 1; r <= n; ++r)
    if (t.go(r) && t.deleted()) return r;
  return 0;
}

// Adds a record: deleted first, filled, flushed, then revealed. A leftover
// of this change's killed run is taken instead of a new one, emptied first.
void FuegeHinzu(Table& t, long bestand, const std::vector<JournalFeld>& felder,
                const std::vector<JournalFeld>& neu = {}) {
  if (const long r = Rest(t, bestand)) {
    t.go(r);
    for (int i = 0; i < t.fieldCount(); ++i)
      if (!t.field(i).isEmpty()) t.field(i).clear();
  } else {
    t.appendBlank(true);
  }
  Schreibe(t, felder);
  Schreibe(t, neu);
  t.flush();
  t.setDeleted(false);
  t.flush();
}

// The live records of the whole key in the tag.
std::vector<long> Lebende(Table& t, const std::string& tag, const std::string& schluessel) {
  std::vector<long> r;
  t.selectTag(tag);
  if (t.seek(schluessel, true) != SeekResult::Found) return r;
  const auto gewaehlt = t.selectedTag();
  const std::string key = t.currentKey(*gewaehlt);
  do {
    if (t.currentKey(*gewaehlt) != key) break;
    if (!t.deleted()) r.push_back(t.recno());
  } while (t.skip());
  return r;
}

// `bestand`: the records the table held when the journal was written (-1:
// not known).
void Schritt(Table& t, const JournalSchritt& s, long bestand) {
  switch (s.art) {
    case JournalSchritt::Art::Setzen: {
      if (!t.go(s.satz) || t.deleted()) return;
      bool bewacht = s.wache.empty();
      for (const auto& w : s.wachWerte) bewacht = bewacht || Gleich(t.fieldOrThrow(s.wache), w);
      if (!bewacht) return;
      Schreibe(t, s.felder);
      t.flush();
      return;
    }
    case JournalSchritt::Art::Einfuegen: {
      const auto da = Lebende(t, s.tag, s.schluessel);
      if (da.empty()) {
        FuegeHinzu(t, bestand, s.felder, s.neu);
      } else {
        t.go(da.front());
        if (s.aendern) {
          Schreibe(t, s.felder);
          t.flush();
        }
      }
      return;
    }
    case JournalSchritt::Art::Genau: {
      std::vector<long> da = Lebende(t, s.tag, s.schluessel);
      std::vector<const std::vector<JournalFeld>*> fehlen;
      for (const auto& soll : s.saetze) {
        bool gefunden = false;
        for (auto it = da.begin(); it != da.end(); ++it) {
          t.go(*it);
          if (Passt(t, soll)) {
            da.erase(it);
            gefunden = true;
            break;
          }
        }
        if (!gefunden) fehlen.push_back(&soll);
      }
      for (long r : da) {
        t.go(r);
        t.setDeleted(true);
        t.flush();
      }
      for (const auto* soll : fehlen) FuegeHinzu(t, bestand, *soll);
      return;
    }
    case JournalSchritt::Art::Packen:
      t.pack();
      return;
  }
}

enum class Ausgang { Fertig, Wartet, Fehler };

Ausgang Fuehre(const SatzJournal& j, const SatzTabellen& tabellen, std::string* fehler) {
  // Every table first: a journal whose tables are not all open waits whole.
  std::vector<Table*> t;
  for (const auto& s : j.schritte) {
    Table* x = tabellen ? tabellen(s.tabelle) : nullptr;
    if (!x) {
      if (fehler) *fehler = "Die Tabelle " + s.tabelle + " ist nicht geöffnet.";
      return Ausgang::Wartet;
    }
    t.push_back(x);
  }
  for (std::size_t i = 0; i < j.schritte.size(); ++i) {
    Table& tab = *t[i];
    const auto vorher = tab.selectedTag();
    long bestand = -1;
    for (const auto& b : j.bestand)
      if (b.tabelle == j.schritte[i].tabelle) bestand = b.saetze;
    try {
      Schritt(tab, j.schritte[i], bestand);
    } catch (const Error& e) {
      try {
        tab.revert();
        tab.select(vorher);
      } catch (const Error&) {
      }
      if (fehler) *fehler = e.message();
      // A pack another program's open stands in the way of is done later.
      const bool warten = j.schritte[i].art == JournalSchritt::Art::Packen && e.code() == zv::xbase::ErrorCode::Exclusive;
      return warten ? Ausgang::Wartet : Ausgang::Fehler;
    }
    tab.select(vorher);
  }
  return Ausgang::Fertig;
}

void OrdnerSichern(const std::string& ordner) {
  const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A lock on the whole file, held by this open until it is closed.
bool Sperre(int fd) {
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

bool SchreibeAlles(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t n = text.size();
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// "<name>-XXXXXX.JNL" and ".<name>-XXXXXX.neu" in the folder.
bool IstJournalName(const std::string& datei, const std::string& name, const char* endung, bool versteckt) {
  const std::string anfang = (versteckt ? "." : "") + name + "-";
  const std::string ende = endung;
  return datei.size() == anfang.size() + 6 + ende.size() && datei.rfind(anfang, 0) == 0 &&
         datei.compare(datei.size() - ende.size(), ende.size(), ende) == 0;
}

std::vector<std::string> Dateien(const std::string& ordner) {
  std::vector<std::string> d;
  DIR* dir = ::opendir(ordner.c_str());
  if (!dir) return d;
  while (const dirent* e = ::readdir(dir)) d.emplace_back(e->d_name);
  ::closedir(dir);
  return d;
}

}  // namespace

std::string SatzJournalText(const SatzJournal& j) {
  std::string t = std::string(kKopf) + "\n";
  for (const auto& b : j.bestand) t += "BESTAND " + b.tabelle + " " + std::to_string(b.saetze) + "\n";
  for (const auto& s : j.schritte) {
    switch (s.art) {
      case JournalSchritt::Art::Setzen:
        t += "SETZEN " + s.tabelle + " " + std::to_string(s.satz) + " " + (s.wache.empty() ? "-" : s.wache) + " " +
             std::to_string(s.wachWerte.size());
        for (const auto& w : s.wachWerte) t += " " + Hex(w);
        t += "\n";
        Felder(t, "F", s.felder);
        break;
      case JournalSchritt::Art::Einfuegen:
        t += "EINFUEGEN " + s.tabelle + " " + s.tag + " " + Hex(s.schluessel) + " " + (s.aendern ? "1" : "0") + "\n";
        Felder(t, "F", s.felder);
        Felder(t, "N", s.neu);
        break;
      case JournalSchritt::Art::Genau:
        t += "GENAU " + s.tabelle + " " + s.tag + " " + Hex(s.schluessel) + "\n";
        for (const auto& r : s.saetze) {
          t += "R\n";
          Felder(t, "F", r);
        }
        break;
      case JournalSchritt::Art::Packen:
        t += "PACKEN " + s.tabelle + "\n";
        break;
    }
    t += ".\n";
  }
  return t + kEnde + "\n";
}

std::optional<SatzJournal> LiesSatzJournal(const std::string& text) {
  std::istringstream in(text);
  std::string zeile;
  if (!std::getline(in, zeile) || zeile != kKopf) return std::nullopt;
  SatzJournal j;
  while (std::getline(in, zeile)) {
    if (zeile == kEnde) {
      // Nothing may follow the end.
      std::string rest;
      while (std::getline(in, rest))
        if (!rest.empty()) return std::nullopt;
      return j;
    }
    std::istringstream k(zeile);
    std::string art;
    k >> art;
    if (art == "BESTAND") {
      // Only before the first step.
      JournalBestand b;
      std::string ueber;
      if (!j.schritte.empty() || !(k >> b.tabelle >> b.saetze) || !Name(b.tabelle) || b.saetze < 0 || (k >> ueber))
        return std::nullopt;
      j.bestand.push_back(std::move(b));
      continue;
    }
    JournalSchritt s;
    if (art == "SETZEN") {
      std::size_t n = 0;
      if (!(k >> s.tabelle >> s.satz >> s.wache >> n) || s.satz <= 0 || n > 64) return std::nullopt;
      if (s.wache == "-") s.wache.clear();
      else if (!Name(s.wache)) return std::nullopt;
      for (std::size_t i = 0; i < n; ++i) {
        std::string h;
        if (!(k >> h)) return std::nullopt;
        auto w = AusHex(h);
        if (!w) return std::nullopt;
        s.wachWerte.push_back(*w);
      }
    } else if (art == "EINFUEGEN" || art == "GENAU") {
      s.art = art == "GENAU" ? JournalSchritt::Art::Genau : JournalSchritt::Art::Einfuegen;
      std::string h;
      if (!(k >> s.tabelle >> s.tag >> h) || !Name(s.tag)) return std::nullopt;
      auto w = AusHex(h);
      if (!w) return std::nullopt;
      s.schluessel = *w;
      if (s.art == JournalSchritt::Art::Einfuegen) {
        std::string a;
        if (!(k >> a) || (a != "0" && a != "1")) return std::nullopt;
        s.aendern = a == "1";
      }
    } else if (art == "PACKEN") {
      s.art = JournalSchritt::Art::Packen;
      if (!(k >> s.tabelle)) return std::nullopt;
    } else {
      return std::nullopt;
    }
    std::string ueber;
    if (!Name(s.tabelle) || (k >> ueber)) return std::nullopt;
    // The fields, up to the step's end.
    for (;;) {
      if (!std::getline(in, zeile)) return std::nullopt;
      if (zeile == ".") break;
      if (zeile == "R" && s.art == JournalSchritt::Art::Genau) {
        s.saetze.emplace_back();
        continue;
      }
      std::istringstream f(zeile);
      std::string was, name, h;
      if (!(f >> was >> name >> h) || !Name(name) || (f >> ueber)) return std::nullopt;
      auto w = AusHex(h);
      if (!w) return std::nullopt;
      if (was == "F" && s.art == JournalSchritt::Art::Genau && !s.saetze.empty())
        s.saetze.back().push_back({name, *w});
      else if (was == "F" && s.art != JournalSchritt::Art::Genau && s.art != JournalSchritt::Art::Packen)
        s.felder.push_back({name, *w});
      else if (was == "N" && s.art == JournalSchritt::Art::Einfuegen)
        s.neu.push_back({name, *w});
      else
        return std::nullopt;
    }
    j.schritte.push_back(std::move(s));
  }
  return std::nullopt;  // no end: not whole
}

bool SchreibeSatzJournal(const std::string& ordner, const std::string& name, const SatzJournal& jAufruf,
                         const SatzTabellen& tabellen, std::string* fehler) {
  // How many records each table that gets records holds now: what lies
  // beyond that and is deleted when the journal is carried out again was
  // left by this change.
  SatzJournal j = jAufruf;
  j.bestand.clear();
  for (const auto& s : j.schritte) {
    if (s.art != JournalSchritt::Art::Einfuegen && s.art != JournalSchritt::Art::Genau) continue;
    bool da = false;
    for (const auto& b : j.bestand) da = da || b.tabelle == s.tabelle;
    Table* t = tabellen ? tabellen(s.tabelle) : nullptr;
    if (!da && t) {
      try {
        j.bestand.push_back({s.tabelle, t->recordCount()});
      } catch (const Error&) {
      }
    }
  }
  const std::string basis = ordner.empty() ? std::string(".") : ordner;
  std::string vorlage = zv::sys::joinPath(basis, "." + name + "-XXXXXX" + kUnfertig);
  const int fd = ::mkostemps(vorlage.data(), static_cast<int>(std::strlen(kUnfertig)), O_CLOEXEC);
  if (fd < 0) {
    if (fehler) *fehler = "Im Ordner " + basis + " kann nicht geschrieben werden: " + zv::sys::fehlertext(errno);
    return false;
  }
  // Readable and lockable by every user who may open the tables, as a file
  // made by open() would be: another user's program must be able to carry
  // out the journal of a save that was killed.
  const mode_t maske = ::umask(0);
  ::umask(maske);
  ::fchmod(fd, 0666 & ~maske);
  const std::string datei = vorlage.substr(basis.size() + 1);
  const std::string journal =
      zv::sys::joinPath(basis, datei.substr(1, datei.size() - 1 - std::strlen(kUnfertig)) + kEndung);
  // Held until the journal is gone: no other program carries it out while
  // this one does.
  const bool gesperrt = Sperre(fd);
  if (!gesperrt || !SchreibeAlles(fd, SatzJournalText(j)) || ::fsync(fd) != 0 ||
      ::rename(vorlage.c_str(), journal.c_str()) != 0) {
    if (fehler) *fehler = "Die Datei " + journal + " kann nicht geschrieben werden: " + zv::sys::fehlertext(errno);
    ::unlink(vorlage.c_str());
    ::close(fd);
    return false;
  }
  OrdnerSichern(basis);
  const Ausgang a = Fuehre(j, tabellen, fehler);
  if (a != Ausgang::Wartet) {
    ::unlink(journal.c_str());
    OrdnerSichern(basis);
  }
  ::close(fd);
  return a == Ausgang::Fertig;
}

bool VollendeSatzJournale(const std::string& ordner, const std::string& name, const SatzTabellen& tabellen,
                          int warteMs) {
  const std::string basis = ordner.empty() ? std::string(".") : ordner;
  bool alle = true;
  for (const std::string& datei : Dateien(basis)) {
    const bool fertig = IstJournalName(datei, name, kEndung, false);
    if (!fertig && !IstJournalName(datei, name, kUnfertig, true)) continue;
    const std::string pfad = zv::sys::joinPath(basis, datei);
    const int fd = ::open(pfad.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    // Held by a save that is still running: its own, waited for a while.
    bool frei = Sperre(fd);
    for (int gewartet = 0; !frei && gewartet < warteMs; gewartet += 10) {
      ::usleep(10000);
      frei = Sperre(fd);
    }
    if (!frei) {
      ::close(fd);
      continue;
    }
    // The save that held it has removed it by now: nothing left to do.
    if (!zv::sys::fileExists(pfad)) {
      ::close(fd);
      continue;
    }
    bool weg = true;
    if (fertig) {
      const auto text = zv::sys::readFile(pfad);
      // A journal stands only whole (it was renamed into place complete);
      // anything else was never one.
      const auto j = text ? LiesSatzJournal(*text) : std::nullopt;
      if (j && Fuehre(*j, tabellen, nullptr) == Ausgang::Wartet) {
        weg = false;
        alle = false;
      }
    }
    if (weg) {
      ::unlink(pfad.c_str());
      OrdnerSichern(basis);
    }
    ::close(fd);
  }
  return alle;
}

bool HatSatzJournal(const std::string& ordner, const std::string& name) {
  for (const std::string& datei : Dateien(ordner.empty() ? std::string(".") : ordner))
    if (IstJournalName(datei, name, kEndung, false)) return true;
  return false;
}
