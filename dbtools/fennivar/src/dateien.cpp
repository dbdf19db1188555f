#include "dbtools/fennivar/dateien.h"
#include "platform/system/fehlertext.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace zv::fennivar {

namespace {

bool GleichOhneGross(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::string Ordner(const std::string& pfad) {
  const fs::path p(pfad);
  return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

bool SchreibeAlles(int fd, const char* daten, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, daten, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    daten += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

std::string TabellenDatei(const std::string& tabelle, std::string_view endung) {
  const std::string gesucht = fs::path(tabelle + std::string(endung)).filename().string();
  const std::string ordner = Ordner(tabelle);
  std::error_code ec;
  if (fs::exists(tabelle + std::string(endung), ec)) return tabelle + std::string(endung);
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (GleichOhneGross(name, gesucht)) return (fs::path(ordner) / name).string();
  }
  return tabelle + std::string(endung);
}

bool TabellenDateiDa(const std::string& tabelle, std::string_view endung) {
  std::error_code ec;
  return fs::is_regular_file(TabellenDatei(tabelle, endung), ec);
}

std::string VollerPfad(const std::string& pfad) {
  std::error_code ec;
  const fs::path p = fs::absolute(pfad, ec);
  return ec ? pfad : p.lexically_normal().string();
}

const std::vector<std::string>& TabellenEndungen() {
  static const std::vector<std::string> e = {".DBF", ".DBT", ".ZVX", ".MDX"};
  return e;
}

bool KopiereDatei(const std::string& von, const std::string& nach, std::string* fehler) {
  auto scheitern = [&](const std::string& was) {
    if (fehler) *fehler = was + " (" + zv::sys::fehlertext(errno) + ")";
    return false;
  };
  const int ein = ::open(von.c_str(), O_RDONLY | O_CLOEXEC);
  if (ein < 0) return scheitern("Die Datei " + von + " kann nicht gelesen werden");
  std::string vorlage = (fs::path(Ordner(nach)) / (".fennivar-kopie-XXXXXX")).string();
  const int aus = ::mkstemp(vorlage.data());
  if (aus < 0) {
    ::close(ein);
    return scheitern("In den Ordner von " + nach + " kann nicht geschrieben werden");
  }
  // Held while the copy is written: a later run removes only the copies
  // of runs that ended.
  ::flock(aus, LOCK_EX | LOCK_NB);
  bool ok = true;
  char puffer[1 << 16];
  for (;;) {
    const ssize_t r = ::read(ein, puffer, sizeof puffer);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      ok = false;
      break;
    }
    if (r == 0) break;
    if (!SchreibeAlles(aus, puffer, static_cast<size_t>(r))) {
      ok = false;
      break;
    }
  }
  const int e = errno;
  // The copy gets the permissions of the file copied.
  struct stat st {};
  if (ok && (::fstat(ein, &st) != 0 || ::fchmod(aus, st.st_mode & 07777) != 0)) ok = false;
  ::close(ein);
  if (ok && ::fsync(aus) != 0) ok = false;
  if (::close(aus) != 0) ok = false;
  if (ok && ::rename(vorlage.c_str(), nach.c_str()) != 0) ok = false;
  if (!ok) {
    errno = errno ? errno : e;
    const bool r = scheitern("Die Datei " + von + " kann nicht nach " + nach + " kopiert werden");
    ::unlink(vorlage.c_str());
    return r;
  }
  return true;
}

Arbeitsordner::Arbeitsordner(const std::string& nebenTabelle) {
  std::string vorlage = (fs::path(Ordner(nebenTabelle)) / ".fennivar-XXXXXX").string();
  if (::mkdtemp(vorlage.data())) {
    pfad_ = vorlage;
    // Held while the folder is in use: RaeumeAuf takes only the folders of
    // runs that ended.
    sperre_ = ::open(pfad_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (sperre_ >= 0) ::flock(sperre_, LOCK_EX | LOCK_NB);
  } else {
    fehler_ = "Im Ordner " + VollerPfad(Ordner(nebenTabelle)) + " kann kein Arbeitsordner angelegt werden (" +
              zv::sys::fehlertext(errno) + ")";
  }
}

Arbeitsordner::~Arbeitsordner() {
  if (pfad_.empty()) return;
  std::error_code ec;
  fs::remove_all(pfad_, ec);
  if (sperre_ >= 0) ::close(sperre_);
}

namespace {

// Whether no running program holds the file or folder (its lock can be had).
bool Verlassen(const fs::path& pfad, bool ordner) {
  const int fd = ::open(pfad.c_str(), (ordner ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool frei = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return frei;
}

}  // namespace

int RaeumeAuf(const std::string& ordner) {
  int weg = 0;
  std::error_code ec;
  std::vector<fs::path> reste;
  for (fs::directory_iterator it(ordner.empty() ? "." : ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const bool arbeit = name.size() == 16 && name.rfind(".fennivar-", 0) == 0;
    const bool kopie = name.size() == 22 && name.rfind(".fennivar-kopie-", 0) == 0;
    if (arbeit || kopie) reste.push_back(it->path());
  }
  for (const fs::path& p : reste) {
    std::error_code e;
    const bool ordnerRest = fs::is_directory(fs::symlink_status(p, e));
    if (!Verlassen(p, ordnerRest)) continue;
    if (fs::remove_all(p, e) > 0) ++weg;
  }
  return weg;
}

namespace {

// The folder's lock under which the table engine renames a rewritten table
// into place and finishes an interrupted one at the next open.
class OrdnerSperre {
 public:
  explicit OrdnerSperre(const std::string& ordner) : fd_(::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~OrdnerSperre() {
    if (fd_ >= 0) ::close(fd_);
  }
  OrdnerSperre(const OrdnerSperre&) = delete;
  OrdnerSperre& operator=(const OrdnerSperre&) = delete;

 private:
  int fd_;
};

void Sichere(const std::string& datei) {
  const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void SichereOrdner(const std::string& ordner) {
  const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

bool SetzeTabelleEin(const std::string& neu, const std::string& ziel, std::string* fehler) {
  // The table and its memo file go in as the table engine puts a rewritten
  // table in place: under the folder's lock the new memo file becomes
  // "<memo>.neu", then the new table "<table>.DBF.neu", which decides that
  // the new table stands; then both are renamed over the installed files.
  // Cut off after the table's ".neu" stands, the next open of the table (by
  // any program of the suite) finishes the two renames; cut off before, it
  // removes the memo's ".neu" and the installed table is the old one.
  const std::string ordner = Ordner(ziel);
  const std::string dbf = TabellenDatei(ziel, ".DBF");
  const std::string stamm = dbf.substr(0, dbf.size() - 4);
  const std::string memo = TabellenDateiDa(ziel, ".DBT") ? TabellenDatei(ziel, ".DBT") : stamm + ".DBT";
  const bool mitMemo = TabellenDateiDa(neu, ".DBT");
  auto scheitern = [&](const std::string& datei) {
    if (fehler) *fehler = "Die Datei " + VollerPfad(datei) + " kann nicht ersetzt werden (" + zv::sys::fehlertext(errno) + ")";
    return false;
  };
  // The new files on the disk before anything names them.
  for (const auto& e : TabellenEndungen())
    if (TabellenDateiDa(neu, e)) Sichere(TabellenDatei(neu, e));
  {
    const OrdnerSperre sperre(ordner);
    if (mitMemo && ::rename(TabellenDatei(neu, ".DBT").c_str(), (memo + ".neu").c_str()) != 0) return scheitern(memo);
    if (::rename(TabellenDatei(neu, ".DBF").c_str(), (dbf + ".neu").c_str()) != 0) {
      const int e = errno;
      if (mitMemo) ::unlink((memo + ".neu").c_str());
      errno = e;
      return scheitern(dbf);
    }
    SichereOrdner(ordner);
    // From here on the new table stands.
    if (mitMemo) ::rename((memo + ".neu").c_str(), memo.c_str());
    ::rename((dbf + ".neu").c_str(), dbf.c_str());
    if (!mitMemo && TabellenDateiDa(ziel, ".DBT")) ::unlink(memo.c_str());
  }
  // The index state and an older program's index belong to the new table;
  // either one of the old table left beside it only tells a later open to
  // build the index, which it does from the records anyway.
  for (const std::string& e : TabellenEndungen()) {
    if (e == ".DBF" || e == ".DBT") continue;
    std::error_code ec;
    if (TabellenDateiDa(neu, e))
      ::rename(TabellenDatei(neu, e).c_str(), TabellenDatei(ziel, e).c_str());
    else if (TabellenDateiDa(ziel, e))
      fs::remove(TabellenDatei(ziel, e), ec);
  }
  SichereOrdner(ordner);
  return true;
}

bool SichereTabelle(const std::string& tabelle, const std::vector<std::string>& endungen, std::string* fehler) {
  for (const std::string& e : endungen) {
    if (!TabellenDateiDa(tabelle, e)) continue;
    const std::string datei = TabellenDatei(tabelle, e);
    if (!KopiereDatei(datei, datei + ".OLD", fehler)) return false;
  }
  return true;
}

}  // namespace zv::fennivar
