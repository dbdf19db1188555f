// The database list print: the order form of the heat-generator database
// ("bestwdb.lst" of the database folder, else beside the other forms) with the user's and the orderer's
// addresses, the program and database versions and a list of ten rows.
#pragma once

#include <string>

class CDatenbank;

struct DblPrintAuftrag {
  void* fenster = nullptr;
  std::string formular;  // file name in the database folder or the forms
  std::string titel;
  std::string datenbankOrdner;  // empty: the profile's database folder
  // Batch and tests: export as PDF into this file instead of the preview
  // or the print-options dialog.
  std::string ausgabedatei;
  // Results of the call.
  std::string meldung;
  bool gedruckt = false;
  int seiten = 0;
};

DblPrintAuftrag DblPrintAnlegen(void* fenster, const std::string& formular, const std::string& titel);

// The preview flag is the caller's "LuL"/"Designer" value. `db`: where the
// heat-generator database version is read (null: 0).
void DblPrintDrucken(DblPrintAuftrag& auftrag, int vorschau, const std::string& name1, const std::string& name2,
                     const std::string& str, const std::string& plzOrt, const std::string& tel,
                     const std::string& fax, const std::string& bestName, const std::string& bestStr,
                     const std::string& bestOrt, const std::string& bestFax, CDatenbank* db = nullptr);
