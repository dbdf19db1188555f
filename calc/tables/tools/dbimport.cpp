// zv_dbimport <csv-folder> <database-folder>
//
// Writes every table of the calculation program into the database folder:
// the tables that have a "<name>.csv" in the CSV folder (name in lower case)
// from it, every other table empty with its layout and index, so that the
// programs find a complete database and create nothing on opening.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "calc/tables/csv_import.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/layouts.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"
#include "platform/system/fehlertext.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: zv_dbimport <CSV-Ordner> <Datenbankordner>\n");
    return 2;
  }
  const std::string quelle = argv[1], ziel = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(ziel, ec);
  if (ec) {
    std::fprintf(stderr, "Ordner %s kann nicht angelegt werden: %s\n", ziel.c_str(), zv::sys::fehlertext(ec).c_str());
    return 1;
  }
  try {
    for (const TabellenLayout& l : AlleTabellenLayouts()) {
      const std::string csv = zv::sys::joinPath(quelle, zv::text::toLower(l.name) + ".csv");
      const std::string pfad = zv::sys::joinPath(ziel, l.name);
      const auto text = zv::sys::readFile(csv);
      const int n = SchreibeTabelleAusCsv(l, text ? *text : std::string(), pfad);
      std::printf("%-12s %4d Datensätze\n", l.name, n);
    }
  } catch (const zv::xbase::Error& e) {
    std::fprintf(stderr, "%s\n", e.message().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  // The heat-generator database carries the version word of its release.
  CDatenbank db(ziel);
  if (!db.StempleWaermeDBVersion()) {
    std::fprintf(stderr, "Versionswort von WAERMEDB konnte nicht geschrieben werden\n");
    return 1;
  }
  return 0;
}
