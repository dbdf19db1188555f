// Shows the libraries at work on the shipped data: a profile written and
// read back in the files' code page, and a value stored in the plant-file
// archive format.
#include <cstdio>
#include <string>

#include "kwxlib/core/einheit.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/werte.h"
#include "platform/archive/archive.h"
#include "platform/profile/inifile.h"
#include "platform/profile/settings.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/cformat.h"

namespace {

int profileRoundTrip() {
  const std::string dir = zv::sys::privateTempDir();
  if (dir.empty()) {
    std::fprintf(stderr, "Kein privater Ordner für temporäre Dateien verfügbar.\n");
    return 1;
  }
  const std::string file = zv::sys::joinPath(dir, "zvdemo.ini");
  zv::profile::IniFile ini;
  ini.setString("Global", "UndoSize", "5");
  ini.setString("Datenbank", "Pfad", "/srv/varnhandel/2026");
  ini.setString("Maße", "Wandstärke", "0,05 m");
  std::string error;
  if (!ini.save(file, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const auto back = zv::profile::IniFile::load(file);
  std::printf("Profil %s geschrieben (Windows-1252, CRLF) und gelesen:\n", file.c_str());
  for (const auto& section : back.sectionNames()) {
    for (const auto& [key, value] : back.section(section)) {
      std::printf("  [%s] %s = %s\n", section.c_str(), key.c_str(), value.c_str());
    }
  }
  std::remove(file.c_str());
  return back.getInt("GLOBAL", "undosize", 0) == 5 ? 0 : 1;
}

// A draught value held in Pa, shown in the units a planner may choose.
int unitConversion() {
  const CMEinheitListe& units = EinheitListe();
  const double draughtPa = 12.5;
  std::printf("Unterdruck %s Pa =", zv::text::format("%.2f", draughtPa).c_str());
  for (const std::uint16_t unit : {EINHEIT_MBAR, EINHEIT_MMWS, EINHEIT_AT}) {
    CWDouble value;
    value.SetBeschreibung(0, 0, 0, 0, 4, unit, EINHEIT_PA, 0, 0, 0, 0.0, 0.0, 0);
    value.Wert = draughtPa;
    std::string text;
    value.GetWertText(text);
    std::printf(" %s %s;", text.c_str(), units.GetName(unit).c_str());
  }
  std::printf("\n");
  const double back = units.RechneUm(units.RechneUm(draughtPa, EINHEIT_PA, EINHEIT_MBAR), EINHEIT_MBAR,
                                     EINHEIT_PA);
  return back > 12.4999 && back < 12.5001 ? 0 : 1;
}

int archiveRoundTrip() {
  zv::archive::ArchiveWriter w;
  w.u32(118);  // format version word of a plant file
  w.string("Abgasanlage Mühlenweg 3");
  w.f64(0.0123);
  zv::archive::ArchiveReader r(w.data());
  const unsigned version = r.u32();
  const std::string name = r.string();
  const double massFlow = r.f64();
  std::printf("Archiv (%zu Byte): Version %u, \"%s\", Massenstrom %s kg/s\n", w.size(), version,
              name.c_str(), zv::text::format("%.5f", massFlow).c_str());
  return r.atEnd() ? 0 : 1;
}

}  // namespace

int main() {
  DezimalTrenner = zv::profile::decimalSeparator();
  std::printf("Dezimaltrenner der Anzeige: \"%s\"\n", DezimalTrenner.c_str());
  int rc = unitConversion();
  rc |= profileRoundTrip();
  rc |= archiveRoundTrip();
  return rc;
}
