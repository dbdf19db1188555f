#include "kwxlib/core/globals.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "kwxlib/core/einheit.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/profile/inifile.h"

std::string DezimalTrenner = ".";
int ErgebnisseGueltig = 0;
int GrenzModus = 0;
int DatenbankImProgrammordner = 0;

namespace {

std::string& profilPfad() {
  static std::string pfad;
  return pfad;
}

// -1 until read. A depth beyond this bound would only come from a damaged
// profile and would make every value allocate that many entries.
constexpr int kMaxHistorienTiefe = 999;
int historienTiefe = -1;

// Holds of the profile, and the state the markers compare with: it changes
// with every first hold and every write, and is never 0.
int festgehalten = 0;
bool geprueft = false;  // the file was looked at under the current hold
unsigned stand = 1;

void NeuerStand() {
  if (++stand == 0) stand = 1;
}

}  // namespace

void SetzeProgrammProfil(const std::string& path) {
  profilPfad() = path;
  geprueft = false;
  NeuerStand();
  VergissPfadCache();
}

const std::string& ProgrammProfil() { return profilPfad(); }

namespace {

// The profile is read by the constructors of model objects for every field,
// so it is kept parsed and loaded again only when the file changed.
struct ProfilCache {
  std::string pfad;
  std::filesystem::file_time_type zeit{};
  std::uintmax_t groesse = 0;
  bool geladen = false;
  zv::profile::IniFile ini;
};

ProfilCache& cache() {
  static ProfilCache c;
  return c;
}

const zv::profile::IniFile& profil() {
  ProfilCache& c = cache();
  if (festgehalten > 0 && geprueft) return c.ini;
  geprueft = festgehalten > 0;
  std::error_code ec;
  const auto zeit = std::filesystem::last_write_time(profilPfad(), ec);
  const auto groesse = ec ? 0 : std::filesystem::file_size(profilPfad(), ec);
  if (ec) {  // no file (yet): every read gives its default
    c.geladen = false;
    c.ini = {};
    return c.ini;
  }
  if (!c.geladen || c.pfad != profilPfad() || c.zeit != zeit || c.groesse != groesse) {
    c.ini = zv::profile::IniFile::load(profilPfad());
    c.pfad = profilPfad();
    c.zeit = zeit;
    c.groesse = groesse;
    c.geladen = true;
  }
  return c.ini;
}

}  // namespace

std::string ProfilLeseString(const std::string& section, const std::string& key, const std::string& def) {
  if (profilPfad().empty()) return def;
  return profil().getString(section, key, def);
}

int ProfilLeseInt(const std::string& section, const std::string& key, int def) {
  if (profilPfad().empty()) return def;
  return profil().getInt(section, key, def);
}

ProfilFesthalten::ProfilFesthalten() {
  if (festgehalten++ == 0) {
    geprueft = false;
    NeuerStand();
  }
}

ProfilFesthalten::~ProfilFesthalten() { --festgehalten; }

int ProfilLeseInt(const std::string& section, const std::string& key, int def, ProfilMerker& merker) {
  if (festgehalten > 0 && merker.stand == stand) return merker.wert;
  merker.wert = ProfilLeseInt(section, key, def);
  merker.stand = festgehalten > 0 ? stand : 0;
  return merker.wert;
}

bool ProfilSchreibeString(const std::string& section, const std::string& key, const std::string& value) {
  if (profilPfad().empty()) return false;
  cache().geladen = false;
  geprueft = false;
  NeuerStand();
  return zv::profile::writeProfileString(profilPfad(), section, key, value);
}

namespace {

[[gnu::noinline]] int LeseHistorienTiefe() {
  const double n = std::trunc(TextNachDouble(ProfilLeseString("Global", "UndoSize", "0")));
  historienTiefe = n > 0 ? static_cast<int>(std::min<double>(n, kMaxHistorienTiefe)) : 0;
  return historienTiefe;
}

}  // namespace

// Asked by every value built: the reading of the profile, with its texts,
// stays out of the path of the thousands of calls after the first.
int HistorienTiefe() { return historienTiefe >= 0 ? historienTiefe : LeseHistorienTiefe(); }

void SetzeHistorienTiefe(int tiefe) { historienTiefe = tiefe < 0 ? -1 : std::min(tiefe, kMaxHistorienTiefe); }

const CMEinheitListe& EinheitListe() {
  static const CMEinheitListe liste;
  return liste;
}
