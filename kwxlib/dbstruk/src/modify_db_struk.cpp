#include "kwxlib/dbstruk/modify_db_struk.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/system/paths.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"
#include "platform/system/fehlertext.h"

namespace fs = std::filesystem;
using zv::xbase::Access;
using zv::xbase::Error;
using zv::xbase::FieldDef;
using zv::xbase::Table;
using zv::xbase::TagDef;

namespace {

// The table's companion file by a case-insensitive match ("X.dbt" for
// "X.DBT"); the upper-case spelling when there is none.
std::string companion(const std::string& base, const std::string& ext) {
  const fs::path p(base);
  const fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
  const std::string want = p.filename().string() + ext;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (zv::text::equalsNoCase(e.path().filename().string(), want)) return e.path().string();
  return (dir / want).string();
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool copyFile(const std::string& from, const std::string& to, bool overwrite, std::string* why) {
  std::error_code ec;
  const auto opt = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
  if (!fs::copy_file(from, to, opt, ec)) {
    *why = "\"" + from + "\" konnte nicht nach \"" + to + "\" kopiert werden: " + zv::sys::fehlertext(ec);
    return false;
  }
  return true;
}

FieldDef normalized(FieldDef f) {
  f.name = zv::xbase::normalizedFieldName(f.name);
  f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(f.type)));
  if (zv::xbase::isMemoType(f.type)) f.length = 10;
  if (f.type == zv::xbase::type::Date) f.length = 8;
  if (f.type == zv::xbase::type::Logical) f.length = 1;
  if (f.type != zv::xbase::type::Numeric && f.type != zv::xbase::type::Float) f.decimals = 0;
  return f;
}

}  // namespace

CModifyDBStruk::CModifyDBStruk(DbStrukHooks hooks) : m_Hooks(std::move(hooks)) {}

CModifyDBStruk::~CModifyDBStruk() {
  Schliesse();
  if (!m_sTempDir.empty()) {
    std::error_code ec;
    fs::remove_all(m_sTempDir, ec);
  }
}

void CModifyDBStruk::Schliesse() {
  try {
    if (m_pNeu) m_pNeu->close();
  } catch (...) {
  }
  try {
    if (m_pAlt) m_pAlt->close();
  } catch (...) {
  }
  m_pNeu.reset();
  m_pAlt.reset();
  try {
    if (m_pGeprueft) m_pGeprueft->close();
  } catch (...) {
  }
  m_pGeprueft.reset();
}

std::unique_ptr<Table> CModifyDBStruk::NimmGeprueft() { return std::move(m_pGeprueft); }

bool CModifyDBStruk::Vergleiche(const std::vector<FieldDef>& stored, const std::vector<FieldDef>& wanted) {
  // Every program start checks its tables: the stored fields are brought
  // into the compared form once, not once per wanted field.
  std::vector<FieldDef> gespeichert;
  gespeichert.reserve(stored.size());
  for (const FieldDef& s0 : stored) gespeichert.push_back(normalized(s0));
  for (const FieldDef& w0 : wanted) {
    if (w0.name.empty()) break;
    const FieldDef w = normalized(w0);
    bool ok = false;
    for (const FieldDef& s : gespeichert) {
      if (s.name != w.name) continue;
      ok = s.type == w.type && s.length == w.length && s.decimals == w.decimals;
      break;
    }
    if (!ok) return false;
  }
  return true;
}

int CModifyDBStruk::Ausfuehren(const std::string& tablePath, const std::vector<FieldDef>& fields,
                               const std::vector<TagDef>& tags) {
  Schliesse();
  m_bBlocked = m_bFailed = false;
  m_sError.clear();
  m_sPfad = tablePath;
  m_Felder.clear();
  for (const FieldDef& f : fields) {
    if (f.name.empty()) break;
    m_Felder.push_back(f);
  }
  m_Tags = tags;

  // A table that cannot be opened is left alone, without a message.
  try {
    m_pAlt = Table::open(m_sPfad, Access::Shared);
  } catch (const Error&) {
    Schliesse();
    return 0;
  }
  if (Vergleiche(m_pAlt->fields(), m_Felder)) {
    std::unique_ptr<Table> geprueft = std::move(m_pAlt);
    Schliesse();
    m_pGeprueft = std::move(geprueft);
    return 0;
  }
  Schliesse();
  if (!PruefeExklusiv()) return 0;
  if (!Konvertiere()) {
    m_bFailed = true;
    Schliesse();
    return 0;
  }
  return 1;
}

// The conversion needs the table for itself: every other program must have
// closed it. The exclusive open is kept until the new files are in place.
bool CModifyDBStruk::PruefeExklusiv() {
  try {
    m_pAlt = Table::open(m_sPfad, Access::Exclusive);
    return true;
  } catch (const Error& e) {
    if (e.code() != zv::xbase::ErrorCode::Exclusive) {
      m_bFailed = true;
      m_sError = e.message();
      return false;
    }
  }
  m_bBlocked = true;
  const std::string text = "Die Datenbank " + m_sPfad + " muss konvertiert werden.\nDazu müssen alle Programme, die auf " +
                           m_sPfad + " zugreifen beendet werden.\nStarten Sie danach die Software nochmals.";
  m_sError = text;
  if (m_Hooks.showStop) m_Hooks.showStop(text);
  if (m_Hooks.requestQuit) m_Hooks.requestQuit();
  return false;
}

bool CModifyDBStruk::Konvertiere() {
  // The new table is built in a folder of our own, so that no other user
  // can slip a file or a link into its place.
  if (m_sTempDir.empty()) {
    std::string tmpl = zv::sys::privateTempDir() + "/dbstrukXXXXXX";
    if (!::mkdtemp(tmpl.data())) {
      m_sError = std::string("Der temporäre Ordner kann nicht angelegt werden: ") + zv::sys::fehlertext(errno);
      return false;
    }
    m_sTempDir = tmpl;
  }
  m_sTempPfad = m_sTempDir + "/" + fs::path(m_sPfad).filename().string();
  for (const char* ext : {".DBF", ".DBT", ".ZVX"}) ::unlink((m_sTempPfad + ext).c_str());

  const std::string dbf = companion(m_sPfad, ".DBF");
  const std::string dbt = companion(m_sPfad, ".DBT");
  const std::string mdx = companion(m_sPfad, ".MDX");
  const std::string zvx = companion(m_sPfad, ".ZVX");
  bool newHasMemo = false;
  for (const FieldDef& f : m_Felder) newHasMemo |= zv::xbase::isMemoType(f.type);

  try {
    m_pNeu = Table::create(m_sTempPfad, m_Felder, m_Tags);
    KopiereSaetze();
    m_pNeu->close();
  } catch (const Error& e) {
    m_sError = e.message();
    return false;
  }

  // Backups: the oldest stays, an existing one is never overwritten.
  const std::pair<std::string, std::string> backups[] = {{dbf, dbf + ".OLD"}, {mdx, mdx + ".OLD"}, {dbt, dbt + ".OLD"}};
  for (const auto& [from, to] : backups) {
    if (!exists(from) || exists(to)) continue;
    if (!copyFile(from, to, false, &m_sError)) return false;
  }
  // A copy of the files as they are now, to put back should a step fail.
  const std::string restoreDir = m_sTempDir + "/zurueck";
  std::error_code ec;
  fs::create_directories(restoreDir, ec);
  std::vector<std::pair<std::string, std::string>> restore;  // copy, original
  for (const std::string& f : {dbf, dbt, mdx, zvx}) {
    if (!exists(f)) continue;
    const std::string copy = restoreDir + "/" + fs::path(f).filename().string();
    if (!copyFile(f, copy, true, &m_sError)) return false;
    restore.emplace_back(copy, f);
  }
  auto putBack = [&]() {
    std::string ignored;
    for (const auto& [copy, original] : restore) ErsetzeDatei(copy, original, &ignored);
  };

  // The new files in place of the old ones. The index state of the old
  // table no longer fits, nor does an index of the older engine: both go
  // (the backups keep the latter).
  std::string why;
  bool ok = true;
  if (newHasMemo) ok = ErsetzeDatei(m_sTempPfad + ".DBT", dbt, &why);
  if (ok) ok = ErsetzeDatei(m_sTempPfad + ".DBF", dbf, &why);
  if (!ok) {
    putBack();
    m_sError = "Die Tabelle " + m_sPfad + " konnte nicht konvertiert werden; der alte Stand ist wiederhergestellt.\n" + why;
    return false;
  }
  if (!newHasMemo) ::unlink(dbt.c_str());
  ::unlink(mdx.c_str());
  ::unlink(zvx.c_str());
  Schliesse();
  return true;
}

bool CModifyDBStruk::ErsetzeDatei(const std::string& from, const std::string& to, std::string* why) {
  // Copy beside the target first: a rename works only within one file system.
  const std::string part = to + ".neu";
  if (!copyFile(from, part, true, why)) return false;
  int fd = ::open(part.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  if (::rename(part.c_str(), to.c_str()) != 0) {
    *why = "\"" + to + "\" konnte nicht ersetzt werden: " + zv::sys::fehlertext(errno);
    ::unlink(part.c_str());
    return false;
  }
  return true;
}

void CModifyDBStruk::KopiereSaetze() {
  Table& alt = *m_pAlt;
  Table& neu = *m_pNeu;
  alt.select(std::nullopt);
  std::vector<std::pair<int, int>> pairs;  // new field, old field
  for (int i = 0; i < neu.fieldCount(); ++i) {
    const int old = alt.fieldIndex(neu.fields()[static_cast<size_t>(i)].name);
    if (old >= 0) pairs.emplace_back(i, old);
  }
  for (bool on = alt.top(); on; on = alt.skip()) {
    neu.appendBlank();
    for (auto [n, o] : pairs) {
      zv::xbase::Field to = neu.field(n);
      const zv::xbase::Field from = alt.field(o);
      if (zv::xbase::isMemoType(to.type()) || zv::xbase::isMemoType(from.type())) {
        const std::string bytes = from.memoBytes();
        if (!bytes.empty()) to.setMemoBytes(bytes);  // an empty memo stays empty
      } else {
        to.assign(from);
      }
    }
    // A record deleted in the old table stays deleted: the conversion must
    // not bring removed records back.
    if (alt.deleted()) neu.setDeleted(true);
  }
  neu.flush();
}
