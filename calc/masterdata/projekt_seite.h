// The project data page (template 388, "Projektdaten") of the input master
// dialog, on a working copy of the plant's project record:
// - CDlgProjekt: project number, editor (the editor list of profile
//   section "Bearbeiter"), date, the names and streets of recipient and
//   site; a new project gets today's date and, with profile "Projekt"/"Nr",
//   the next running number;
// - CDlgProjektV2, the page shown: postcodes with the places of the place
//   table, F4 place search, copying between the blocks, addresses taken
//   from and stored into the address table, the project-number proposal
//   from the year and the district ("VarnHANDEL.ini" "Datenbank"/"Bezirk"),
//   the heights of both places, and the look-up of the responsible chimney
//   sweep through the outside library when it is there.
#pragma once

#include <string>

#include "calc/dialogs/basis/zvndialog.h"
#include "calc/document/projekt.h"

class CParsedEdit;
class QComboBox;
class QPlainTextEdit;

namespace zv::masterdata {

inline constexpr int IDD_PROJEKT = 388;

class CDlgProjekt : public zv::dlg::CZvnDialog {
 public:
  CDlgProjekt(int vorlage, QWidget* besitzer, const CProjekt& projekt);
  CModul* Kopie() const override { return nullptr; }
  void OnInitDialog() override;
  // The editor into the editor list and "Letzter".
  virtual void Uebernehmen();
  bool DatenAustausch(bool speichern) override;

  CProjekt Arbeitskopie;

 protected:
  CParsedEdit* Edit(int id);
  QComboBox* Combo(int id);
  QComboBox* m_Bearbeiter = nullptr;
};

class CDlgProjektV2 : public CDlgProjekt {
 public:
  explicit CDlgProjektV2(QWidget* besitzer, const CProjekt& projekt);
  void OnInitDialog() override;
  void DialogSchliessen() override;  // apply: heights, editor list, close
  // The closing step without the close: stores the controls, looks up the
  // heights of both places and keeps the editor list.
  void Abschliessen();
  void OnCancel() override;
  bool DatenAustausch(bool speichern) override;
  int OnWertGeaendert(int controlId, CWerte* wert) override;
  int OnAuswahl(CWerte* wert) override;

  void OnDatenbank();                // 1170
  void OnEmpfaengerInDatenbank();    // 1441
  void OnStandortInDatenbank();      // 1442
  void OnEmpfaengerNachStandort();   // 1553
  void OnStandortNachEmpfaenger();   // 1554
  void OnSucheBSM();                 // 1443
  // Appends one address; false (after message 187) when that fails.
  bool AdresseAnlegen(const std::string& name1, const std::string& name2, const std::string& strasse,
                      const std::string& ort, const std::string& plz, const std::string& ansprech,
                      const std::string& tel, const std::string& fax, const std::string& handy,
                      const std::string& email);

  // The program folder, where the chimney-sweep look-up's library
  // ("VEREvavuz.dll") is looked for: the executable's folder unless the
  // program's start names its own.
  static std::string& Programmordner();

 private:
  void FuelleOrte(bool empfaenger);
};

// The project-number proposal of a new plant: "%d %s " of the year and the
// district (at most 9 characters, "000" without one).
std::string ProjektnummerVorschlag(int jahr, const std::string& varnHandelIni);

// Makes the project page known to the page register (opener and
// take-back of the project data); called once at start.
void RegistriereProjektSeite();

}  // namespace zv::masterdata
