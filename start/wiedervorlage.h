// The projects due for resubmission: the rows of the current year's project
// table "QEBPRJ" (or of the central table "WIEDERVO" in the root folder when
// "Wiedervorlage" of "VarnHANDEL.ini" is non-zero) whose resubmission date
// lies between 19000101 and today, that are open (STATUS 0) and not
// deleted, the latest date first.
//
// The table is opened read-only with the index tags the quotation program
// keeps on it, so the start centre never rewrites another program's index;
// it stays open only while the list is filled. A project save of the
// quotation program that was cut off is finished by the table engine
// before the list is read.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zv::xbase {
class Table;
}

namespace zv::start {

struct WiedervorlageZeile {
  std::string Datum;        // "dd.mm.yyyy"
  std::string Projekt;      // PROJEKTNR
  std::string Bauvorhaben;  // BAUVOR1
  std::string Jahr;         // SAVEYEAR of WIEDERVO, empty for QEBPRJ
};

// Today as "%04d%02d%02d" (local time).
std::string HeuteAlsText();

class CSetWiedervorlage {
 public:
  CSetWiedervorlage();
  ~CSetWiedervorlage();

  // Opens the table named by "VarnHANDEL.ini". 0 when open, else the
  // reason as a non-zero code (a missing setting, table or index); the
  // record set then has no table.
  int Oeffnen();
  // The table of that path (folder and name), for the same use.
  int Oeffnen(const std::string& pfad);
  // Fills `zeilen` with today's (or `heute`'s) resubmissions; true when at
  // least one was found. Without an open table: empty, false.
  bool FuelleListe(std::vector<WiedervorlageZeile>& zeilen, const std::string& heute = HeuteAlsText());
  void Schliessen();
  bool Offen() const { return m_pTabelle != nullptr; }

  // The path Oeffnen() uses: "Root"/WIEDERVO or "Pfad"/QEBPRJ; empty when
  // the folder setting is empty (an empty setting never means the file
  // system's root).
  static std::string TabellenPfad();

 private:
  std::unique_ptr<zv::xbase::Table> m_pTabelle;
};

}  // namespace zv::start
