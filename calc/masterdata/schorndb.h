// The chimney product database 1024 "Erfassen/pflegen
// Schornsteindatenbank.": one BAUART record per chimney system (maker, name,
// uses, wall layers, thermal resistance and group, roughness, temperature,
// deflection angle, approval, classification, CE number, validity) with its
// rows of inner cross sections in QUERSCHN; makers typed in are added to
// HERSTELL. Records are written on "&Speichern", deleted ones packed.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kwxlib/ui/kwxdialog.h"

class CDatenbank;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zv::masterdata {

// One cross-section row as the list shows it: "0.200 x 0.300 * 0.0500"
// and the shaft in brackets.
struct QuerschnittZeile {
  double weite1 = 0, weite2 = 0, wa = 0, w1S = 0, w2S = 0, waS = 0;
};
std::string FormatiereQuerschnitt(int form, int formS, const QuerschnittZeile& z);
// The row text back into its six numbers (every number read with a point).
QuerschnittZeile ZerlegeQuerschnittZeile(const std::string& zeile, bool* mitSchacht = nullptr);
// The thermal-resistance group of a value: 0 "I" ... 4 "IV".
int WdwGruppe(double wdw);

class CDlgSchornDB : public CKWXDialog {
 public:
  CDlgSchornDB(QWidget* eltern, CDatenbank& db);
  ~CDlgSchornDB() override;

  // The add-row question for a shape code ("R*", "Q*", "O*", "*"): the
  // row text, nothing when cancelled. Replaceable (the tests answer it).
  std::function<std::optional<std::string>(QWidget*, const std::string&)> ZeileErfassen;

  void OnInitDialog() override;
  void DialogSchliessen() override;
  void ZeigeDatensatz();
  void SchreibeDatensatz();
  void UebernehmeHersteller();
  void SpeichereQuerschnitte();
  void Blaettern(int modus);  // 0 first of the maker, 1 next, 2 previous, 3 last
  void SetzeKlassifizierung();
  void ZerlegeKlassifizierung();
  void AktualisiereSchichtfelder();
  void OnHerstellerGewaehlt();
  void OnGo();
  void OnSpeichern();
  void OnNeu();
  void OnCopy();
  void OnLoeschen();
  void OnHinzu();
  void OnRklasseGetippt();
  void OnWdwVerlassen();
  void OnTmaxVerlassen();
  void OnTklasse();

  int Hersteller() const { return m_Hersteller; }
  int SystemNr() const { return m_SysNr; }
  int GroessterHersteller() const { return m_MaxHnr; }

 private:
  QLineEdit* Edit(int id);
  QComboBox* Combo(int id);
  QCheckBox* Check(int id);
  double Zahl(int id);
  void SetzeZahl(int id, double wert, const char* format = "%.4f");
  void WaehleMaterial(QComboBox* c, int matnr);

  CDatenbank& m_Db;
  int m_Hersteller = 0;
  int m_SysNr = 0;
  int m_MaxSysNr = 0;
  int m_MaxHnr = 0;
  bool m_Neu = false;
  bool m_HatKlassi = true;
  QListWidget* m_Liste = nullptr;
};

}  // namespace zv::masterdata
