// The user's own address block: the file "Anwender.dat" (section
// "Anwender") that every program of the suite reads, the dialog that edits
// it (178 "Anwenderdaten") and the overview of the users stored in table
// ZVNANWENDER (529 "Übersicht Anwender").
#pragma once

#include <string>

#include "kwxlib/ui/kwxdialog.h"

class CAnwenderTabelle;
class QLineEdit;
class QTreeWidget;

namespace zv::masterdata {

// The texts of a user, in the order of the dialog: the ten of the address
// block, then the tax number and the VAT identification number that an
// invoice of the quotation program names (kept in the file only, the
// table of users has no columns for them).
struct Anwenderblock {
  std::string Name1, Name2, Name3, Strasse, PLZOrt, TEL, FAX, Handy, eMail, WWW;
  std::string Steuernummer, UStIdNr;
  bool operator==(const Anwenderblock&) const = default;
};

// Reads the block; each value at most 49 characters, as the programs read
// it. A missing file gives an empty block.
Anwenderblock LeseAnwenderblock(const std::string& datei);
// Writes the keys one at a time (Name1, Name2, Name3, Strasse, PLZOrt,
// FAX, TEL, Handy, eMail, WWW, Steuernummer, UStIdNr); every other line of
// the file stays.
bool SchreibeAnwenderblock(const std::string& datei, const Anwenderblock& block);

// The block of this program run, read at start and changed by the dialog.
Anwenderblock& AktuellerAnwender();

class CDlgAnwender : public CKWXDialog {
 public:
  // `datei` is the file the start-up chose; `tabelle` the stored users
  // (null: the two user buttons do nothing).
  CDlgAnwender(QWidget* eltern, std::string datei, CAnwenderTabelle* tabelle);
  Anwenderblock Block;  // set before the run, read after a result of 1

  void OnInitDialog() override;
  // "&Weiter": the file is written and the dialog ends with 1.
  void DialogSchliessen() override;
  void OnAnwenderHinzufuegen();  // 1731
  void OnAnwenderUebersicht();   // 1733

 private:
  void Zeige();
  void Lies();
  std::string m_Datei;
  CAnwenderTabelle* m_Tabelle;
  QLineEdit* m_Feld[12] = {};
};

class CDlgMandanten : public QDialog {
 public:
  CDlgMandanten(QWidget* eltern, CAnwenderTabelle& tabelle);
  long Gewaehlt = 0;  // the chosen record number after a result of 1
  void FuelleListe();
  void OnOK();
  void OnLoeschen();
  QTreeWidget* Liste() const { return m_Liste; }

 private:
  CAnwenderTabelle& m_Tabelle;
  QTreeWidget* m_Liste;
};

}  // namespace zv::masterdata
