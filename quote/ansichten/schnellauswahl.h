// "Auswahl" (CDlgSchnellAuswahl2, 2003): the quick selection of the main
// form view. It lists the lines of the current section or the articles of
// the catalogue (by article number, by match code, or by system and
// diameter), finds a row by the beginning of its match code and puts it
// into the section with the quantity set: each "Über&nahme" (also F9,
// Enter on the button, a double click) changes the quotation at once and
// the dialog stays open for the next article.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kwxlib/core/werte.h"
#include "kwxlib/ui/kwxdialog.h"
#include "quote/document/katalog_records.h"
#include "quote/document/katalog_suche.h"

class CArtikelListe;
class CParsedEdit;
class CQebAbschnitt;
class CQebArtikel;
class CSystemDurchmesserWahl;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CDlgSchnellAuswahl2 : public CKWXDialog {
  Q_OBJECT
 public:
  enum {
    IDD = 2003,
    HILFE = 78,
    IDC_SCHLUESSEL = 1012,
    IDC_UEBERNAHME = 1003,
    IDC_LISTE = 1151,
    IDC_ABSCHNITT = 1000,
    IDC_DATENBANK = 1112,
    IDC_NACH_NUMMER = 1001,
    IDC_NACH_MATCH = 1007,
    IDC_NACH_SYSTEM = 1111,
    IDC_ANHAENGEN = 1315,
    IDC_MENGE = 1010
  };
  CDlgSchnellAuswahl2(QWidget* eltern, CQebAbschnitt* abschnitt, bool startInDatenbank);
  ~CDlgSchnellAuswahl2() override;
  void OnInitDialog() override;

  int Quelle = 0;     // 0 the section's lines, 1 the catalogue
  int Ordnung = 0;    // 0 article number, 1 match code, 2 system and diameter
  int Anhaengen = 0;  // "Artikel immer anhängen"
  CWDouble Menge{1.0};
  int GewaehlterSatz = -1;

  // After a take-over the view shows the section again with the changed
  // line (null when nothing changed) as its current row.
  std::function<void(CQebArtikel* geaendert)> Neuanzeige;

  // The take-over of the chosen row (button 1003, F9, Enter on the
  // button, double click, message 0x42E).
  void OnUebernahme();
  int OnUebernahmeNachricht() {
    OnUebernahme();
    return 1;
  }
  void QuelleAbschnitt();
  void QuelleDatenbank();
  void OrdnungArtikelnummer();
  void OrdnungMatchcode();
  void OrdnungSystem();

  CArtikelListe* Liste() const { return liste_; }
  CSystemDurchmesserWahl* Wahl() const { return wahl_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool DatenAustausch(bool speichern) override;

 private:
  // The order by article number (0) or match code (1) with its key field.
  void OrdnungNachSchluessel(int ordnung);
  // Makes the row current with the quantity it proposes.
  void WaehleZeile(int zeile);
  void SpaltenArtikelnummer();
  void SpaltenMatchcode();
  void FuelleAusAbschnitt();
  void FuelleAusDatenbank(int ordnung);
  void FuelleArtikelListe();
  void Schnellsuche();
  void ZeileGewaehlt(int zeile);
  CItemData* NeueDaten();

  CQebAbschnitt* abschnitt_;
  bool startInDatenbank_;
  bool ersteOeffnung_ = true;
  std::vector<std::unique_ptr<CItemData>> daten_;
  std::vector<CQebSystems> systemNamen_;
  CArtikelListe* liste_;
  CSystemDurchmesserWahl* wahl_;
  QButtonGroup* quelle_;
  QButtonGroup* ordnung_;
  QRadioButton* abschnittKnopf_;
  QRadioButton* systemKnopf_;
  QLabel* schluesselLabel_;
  QLineEdit* schluessel_;
  CParsedEdit* menge_;
  QCheckBox* anhaengen_;
  QPushButton* uebernahme_;
};
