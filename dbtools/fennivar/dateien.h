// The table files Fennivar backs up, stages and installs.
//
// A table is a path without extension; its files are found beside it
// without regard to case ("herstell" finds "HERSTELL.DBF" and "HERSTELL.DBT").
// Files are never rewritten in place: a copy goes to a temporary name in
// the target's folder and is renamed over the target, so a copy that fails
// leaves the target as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zv::fennivar {

// The table's file with that extension (".DBF"): the existing one, found
// without regard to case, else the path with the extension as given.
std::string TabellenDatei(const std::string& tabelle, std::string_view endung);
bool TabellenDateiDa(const std::string& tabelle, std::string_view endung);

// The absolute form of a path (relative ones from the current directory),
// as the messages show it.
std::string VollerPfad(const std::string& pfad);

// Copies `von` over `nach` (temporary file in the target's folder, flushed
// to the disk, then renamed). False, with a German reason in `fehler`, when
// it failed; the target is then unchanged.
bool KopiereDatei(const std::string& von, const std::string& nach, std::string* fehler = nullptr);

// The extensions of a table's files that travel with it: the records, the
// memo texts, the index state of our engine and an older program's index.
const std::vector<std::string>& TabellenEndungen();

// A folder of its own beside the installed tables, in which the new tables
// are put together before they replace the installed ones. Removed with
// everything in it when the object goes.
class Arbeitsordner {
 public:
  explicit Arbeitsordner(const std::string& nebenTabelle);
  ~Arbeitsordner();
  Arbeitsordner(const Arbeitsordner&) = delete;
  Arbeitsordner& operator=(const Arbeitsordner&) = delete;

  bool ok() const { return !pfad_.empty(); }
  const std::string& pfad() const { return pfad_; }
  const std::string& fehler() const { return fehler_; }

 private:
  std::string pfad_, fehler_;
  int sperre_ = -1;
};

// Removes what runs that were cut off left in the folder: their working
// folders (".fennivar-XXXXXX") and half-written copies
// (".fennivar-kopie-XXXXXX"). Those of a run still going are kept. Returns
// how many were removed.
int RaeumeAuf(const std::string& ordner);

// Puts the files of table `neu` (an assembled table in a working folder)
// in the place of table `ziel`: each file is renamed over the installed
// file of its extension (keeping the installed name's case); an installed
// file that the new table lacks (an older index) is removed. The table and
// its memo file are switched as one, the way the table engine switches a
// rewritten table: cut off at any moment, the next open of the table finds
// the old pair or the new one, never the new table with the old memo file.
// False with a reason when the table could not be put in place (nothing
// changed then).
bool SetzeTabelleEin(const std::string& neu, const std::string& ziel, std::string* fehler);

// Copies every file the table has to "<file>.OLD" (the whole file name
// with ".OLD" appended; an older backup is replaced). False with a reason
// when a file could not be backed up.
bool SichereTabelle(const std::string& tabelle, const std::vector<std::string>& endungen, std::string* fehler);

}  // namespace zv::fennivar
