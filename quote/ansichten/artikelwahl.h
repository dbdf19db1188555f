// The catalogue lists of QEB's article dialogs and the article selection
// "Artikelwahl" (CDlgArtikel2).
//
// CArtikelListe is the report list of the article dialogs: rows of texts
// with a row record (CItemData) each, the type-ahead on the first column,
// the duplicate test and the sort by article number, match code or sort
// key. CSystemDurchmesserWahl is the pair of boxes "System" (1154) and
// "Durchmesser" (1155) with their labels that the article selection, the
// quick selection and the price maintenance share: "alle" and the offered
// systems, group headings ("@...") passed over, and the diameter box
// refilled from the chosen system (or from all of them for "alle").
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kwxlib/ui/kwxdialog.h"
#include "quote/ansichten/kleinecontrols.h"
#include "quote/document/katalog_records.h"
#include "quote/document/katalog_suche.h"

class CQebArtikel;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The wait cursor while an article dialog fills a list or writes the
// catalogue.
struct CWarteCursor {
  CWarteCursor();
  ~CWarteCursor();
  CWarteCursor(const CWarteCursor&) = delete;
  CWarteCursor& operator=(const CWarteCursor&) = delete;
};

// The system name of the catalogue rows a list walks through: looked up
// only when the system number changes. An unknown number keeps the name
// before it, unless `leerBeiUnbekannt`.
class CSystemNamen {
 public:
  CSystemNamen(const std::vector<CQebSystems>& systeme, bool leerBeiUnbekannt)
      : systeme_(systeme), leer_(leerBeiUnbekannt) {}
  const std::string& Name(int sysNr);

 private:
  const std::vector<CQebSystems>& systeme_;
  bool leer_;
  int vorher_ = -1;
  std::string name_;
};

class CArtikelListe : public CKWXListCtrl {
  Q_OBJECT
 public:
  struct Spalte {
    int TextId;  // heading (string id)
    int Breite;
    bool Rechts;
  };
  explicit CArtikelListe(QWidget* eltern = nullptr);
  void Spalten(const std::vector<Spalte>& spalten);
  void Leeren();
  // A row with its record (owned by the dialog) and its column texts.
  void Hinzu(CItemData* daten, const std::vector<std::string>& texte);
  // A catalogue row with its record: the columns key, match code, text,
  // system name, diameter and price in the quotation's currency; the record
  // keeps key, match code and sort key (with `mitTexten` the two
  // descriptions too), quantity 1 and the record number.
  void HinzuKatalog(CItemData* daten, const KatalogZeile& z, const std::string& schluessel,
                    const std::string& systemName, bool mitTexten);
  // Orders the rows by VergleicheZeilen with that key; then fits the
  // columns.
  void Sortieren(int schluessel);
  // Widens each column to its title and texts and the list to its
  // columns (within the screen), so that nothing is cut or scrolled.
  void AnInhaltAnpassen();
  int Zeilen() const;
  CItemData* Daten(int zeile) const;
  std::string Text(int zeile, int spalte) const;
  // The selection mark (the current row), -1 when there is none.
  int Aktuell() const;
  // Selects and focuses the row, makes it the mark and scrolls it in.
  void Waehle(int zeile);
  // The first row whose first column begins with the text (case is
  // ignored), -1 when none; and whether a row's first column is the text.
  int Suche(const std::string& anfang) const;
  bool Enthaelt(const std::string& text) const;
};

class CSystemDurchmesserWahl : public QObject {
  Q_OBJECT
 public:
  // The boxes and labels are created in `dialog`; the diameter label has
  // the id `durchmLabelId` (1191 or 1174).
  CSystemDurchmesserWahl(QWidget* dialog, std::vector<CSystem>* systeme, int durchmLabelId);
  QComboBox* System() const { return system_; }
  QComboBox* Durchmesser() const { return durchm_; }
  QLabel* SystemLabel() const { return systemLabel_; }
  QLabel* DurchmesserLabel() const { return durchmLabel_; }
  // The offered systems with "alle" first, nothing selected.
  void Fuellen();
  void Zeigen(bool zeigen);
  std::string SystemText() const;
  std::string DurchmesserText() const;
  // Whether leaving a box with the text it had when it was last left does
  // nothing (article selection, quick selection); the price maintenance
  // refills every time.
  bool NurBeiAenderung = true;
  // Runs when the list is to be filled: after the diameter box was left
  // with a new text, or after the system box was left and the diameter box
  // shows a text.
  std::function<void()> Listenfuellung;

  // What the boxes' events run (also for a test that plays the user).
  void SystemGewaehlt(int index);
  void SystemVerlassen();
  void DurchmesserVerlassen();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<CSystem>* systeme_;
  QComboBox* system_;
  QComboBox* durchm_;
  QLabel* systemLabel_;
  QLabel* durchmLabel_;
  std::string vorherSystem_;
  std::string letzterSystem_;
  std::string letzterDurchm_;
};

// The search rows the article dialogs share: the key's label `labelId`
// with its edit `editId` in the first row, the system and diameter boxes
// below it (created after the edit, so that Tab runs from the key to the
// system and the diameter). `label`, `edit` and `wahl` receive the new
// controls.
QGridLayout* SchluesselUeberSystemwahl(QWidget* dialog, const QString& text, int labelId, int editId,
                                       std::vector<CSystem>* systeme, int durchmLabelId, QLabel*& label,
                                       QLineEdit*& edit, CSystemDurchmesserWahl*& wahl);

// "Artikelwahl" (2004): one catalogue article, by article number or by
// system and diameter; after OK the line holds it, priced in the
// quotation's currency.
class CDlgArtikel2 : public CKWXDialog {
  Q_OBJECT
 public:
  enum { IDD = 2004, IDC_MODUS_NR = 1022, IDC_MODUS_SYSTEM = 1111, IDC_NUMMER = 1012, IDC_LISTE = 1151 };
  explicit CDlgArtikel2(QWidget* eltern);
  ~CDlgArtikel2() override;
  void OnInitDialog() override;
  void OnOK() override;

  // 0 article number, 1 system and diameter.
  int Modus = 0;
  int GewaehlterSatz = -1;
  std::unique_ptr<CQebArtikel> Artikel;

  CArtikelListe* Liste() const { return liste_; }
  CSystemDurchmesserWahl* Wahl() const { return wahl_; }

 private:
  void ModusArtikelnummer();
  void ModusSystem();
  void FuelleAlleArtikel();
  void FuelleArtikelListe();
  void Schnellsuche();
  void ListeAuswahl();

  std::vector<std::unique_ptr<CItemData>> daten_;
  std::vector<CQebSystems> systemNamen_;
  CArtikelListe* liste_;
  CSystemDurchmesserWahl* wahl_;
  QButtonGroup* modus_;
  QLabel* nummerLabel_;
  QLineEdit* nummer_;
  QPushButton* ok_;
  bool ersterLauf_ = true;
};
