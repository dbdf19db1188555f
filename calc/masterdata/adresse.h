// The program's own address database, table ADRESSE: the record dialog
// 387 "Adressdatenbank" (one address at a time, written through on
// "S&peich", taken as recipient or site by its caller) and the two
// searches, 177 "Suche nach Adressen" (phonetic and whole-record search by
// name) and 1540 "Adresse suchen " (every address by matchcode, with
// delete).
#pragma once

#include <string>

#include "kwxlib/ui/kwxdialog.h"

class CAdresseTabelle;
class CPlzOrtTabelle;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zv::masterdata {

// Results of the record dialog besides OK (1) and cancel (2).
inline constexpr int kAlsEmpfaenger = 1058;
inline constexpr int kAlsStandort = 4;

// CDlgAdr: the ten basic fields, navigation, new, store, delete and the
// name search; the base of CDlgAdrV2, which is the dialog shown.
class CDlgAdr : public CKWXDialog {
 public:
  CDlgAdr(int templateId, QWidget* eltern, CAdresseTabelle& tabelle);

  // The shown values, in the order of the fields.
  std::string Name1, Name2, Strasse, Plz, Ort, Land, Telefon, Fax, Ansprech, Bemerkung, Rabattgruppe;

  void OnInitDialog() override;
  virtual void ZeigeSatz();      // the current record into the fields
  virtual void SpeichereSatz();  // the fields into the current record, written through
  // Ends with 1 and stores nothing.
  void DialogSchliessen() override;
  void OnSpeichern();   // 1057
  void OnNeu();         // 1052
  void OnNaechster();   // 1055
  void OnVorheriger();  // 1054
  void OnLoeschen();    // 1053
  void OnSuche();       // 1056
  // Page Up / Page Down in a field (Qt key codes).
  int OnBlaetterTaste(int taste);

 protected:
  virtual void LiesFelder();
  virtual void ZeigeFelder();
  QLineEdit* Feld(const char* label, int id, int laenge, std::string* wert);
  CAdresseTabelle& m_Tabelle;
  struct Bindung {
    QLineEdit* edit;
    std::string* wert;
  };
  std::vector<Bindung> m_Felder;
  QPushButton* m_Neu = nullptr;
  QWidget* m_Grundfelder = nullptr;  // the form of the ten fields
  QFormLayout* m_Form = nullptr;
  bool eventFilter(QObject* o, QEvent* e) override;
};

class CDlgAdrV2 : public CDlgAdr {
 public:
  CDlgAdrV2(QWidget* eltern, CAdresseTabelle& tabelle, CPlzOrtTabelle* orte);
  std::string Matchcode, Email, Url, Handy;

  void OnInitDialog() override;
  void ZeigeSatz() override;
  void SpeichereSatz() override;
  void OnOrtListe();         // 1538
  void OnOrtGewaehlt();      // 1543 selection
  void OnMatchcodeSuche();   // 1539 and F4 on the matchcode
  void OnPlzGeaendert();     // the postcode left changed
  // F4 in the postcode (1045), place (1543) or matchcode (1061) field.
  int OnAuswahlFeld(int id);
  QComboBox* OrtListe() const { return m_Ort; }

 protected:
  void LiesFelder() override;
  void ZeigeFelder() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  CPlzOrtTabelle* m_Orte;
  QComboBox* m_Ort;
  QLineEdit* m_Plz = nullptr;
  QLineEdit* m_Match = nullptr;
  std::string m_PlzVorher;
};

class CDlgAdrSuche : public CKWXDialog {
 public:
  CDlgAdrSuche(QWidget* eltern, CAdresseTabelle& tabelle);
  long Gewaehlt = 0;  // after OK: the chosen record, -1 for none
  void OnSuchen();    // 4
  void DialogSchliessen() override;
  QListWidget* Liste() const { return m_Liste; }
  QLineEdit* Suchbegriff() const { return m_Text; }

 private:
  CAdresseTabelle& m_Tabelle;
  QLineEdit* m_Text;
  QListWidget* m_Liste;
};

// A line of the matchcode list: matchcode (10; without one the upper-cased
// surname part of NAME1), NAME1 (25), ORT (30); the line keeps its record
// number as its data.
std::string AdressZeile(const std::string& match, const std::string& name1, const std::string& ort);

class CDlgAdrSucheV2 : public CKWXDialog {
 public:
  CDlgAdrSucheV2(QWidget* eltern, CAdresseTabelle& tabelle);
  long Gewaehlt = 0;  // the chosen record; 0 none
  void OnInitDialog() override;
  void FuelleListe();
  void OnAuswahlGeaendert();
  void OnDoppelklick();
  void OnLoeschen();  // 3
  long SatzDerZeile() const;
  QListWidget* Liste() const { return m_Liste; }
  QLineEdit* Vorschau(int id) const;

 private:
  CAdresseTabelle& m_Tabelle;
  QLineEdit* m_Match;
  QListWidget* m_Liste;
  QLineEdit* m_Vorschau[4];
};

}  // namespace zv::masterdata
