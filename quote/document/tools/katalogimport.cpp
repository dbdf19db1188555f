// zv_qebkatalog <csv folder> <catalogue folder>: builds the seven catalogue
// tables of the quotation program from systems.csv, artikel.csv,
// sysarti.csv, zuord.csv and masze.csv; a table without a CSV file (the
// users' own special parts and other costs) is written empty with its
// layout and index.
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/system/files.h"
#include "platform/text/codepage.h"
#include "platform/xbase/error.h"
#include "quote/document/katalog_import.h"
#include "quote/document/katalog_layouts.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: zv_qebkatalog <CSV-Ordner> <Katalogordner>\n");
    return 2;
  }
  const std::string quelle = argv[1], ziel = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(ziel, ec);
  try {
    for (const KatalogLayout* l : KatalogLayouts()) {
      const std::string datei = quelle + "/" + zv::text::toLower(l->name) + ".csv";
      const auto text = zv::sys::readFile(datei);
      const int n = SchreibeKatalogTabelle(*l, text ? *text : std::string(), ziel);
      std::printf("%-8s %5d Zeilen\n", l->name, n);
    }
  } catch (const zv::xbase::Error& e) {
    std::fprintf(stderr, "%s\n", e.message().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
