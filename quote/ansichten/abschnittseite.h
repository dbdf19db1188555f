// CDlgPageAbschnitte: the sections page that the main form view lays under
// its section tabs. It shows one section (description, system, diameter,
// remark, the switches "MIT Text" and "Alternativ", length, material
// price) and below it the grid of the section's article lines. Choosing
// another system or diameter reloads the catalogue's standard lines of the
// section; quantities typed for the old diameter stay on the matching new
// lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"
#include "kwxlib/ui/kwxdialog.h"

class CKWXGrid;
class CListDlgArtikel;
class CParsedEdit;
class CQEBDoc;
class CQEBView;
class CQebAbschnitt;
class CQebArtikel;
class CSystem;
class QCheckBox;
class QComboBox;
class QLabel;
class QResizeEvent;
class QString;

class CDlgPageAbschnitte : public CKWXDialog, public CKWXBase {
  Q_OBJECT
 public:
  enum { IDD = 107 };
  CDlgPageAbschnitte(QWidget* parent, CQEBDoc& doc, CQebAbschnitt* abschnitt, std::vector<CSystem>* systeme,
                     CQEBView* ansicht);
  ~CDlgPageAbschnitte() override;

  void SetAbschnitt(CQebAbschnitt* abschnitt) { abschnitt_ = abschnitt; }
  // Shows no section: the fields blank, the grid empty, nothing bound to
  // a section or line (the document is about to delete the one shown).
  void Loslassen();
  CQebAbschnitt* Abschnitt() const { return abschnitt_; }
  CKWXGrid* Grid() const { return grid_; }
  CListDlgArtikel* ZeilenDialog() const;

  void ZeigeAbschnitt();
  void GridFuellen();
  void Neuanzeige();
  void ShowPrompt(const std::string& text);
  void Skalieren(double fx, double fy);
  // The currency name beside the unit and total price headings and the
  // material price.
  void SetzeWaehrung(const QString& waehrung);
  void SetzeUmschalt(bool on) { umschalt_ = on; }

  // The article number for the new diameter: when the number ends in the
  // old diameter's first two digits (diameter ÷ 10, two digits), those are
  // replaced by the new one's; otherwise the number stays.
  static std::string NeueArtikelNr(const std::string& artNr, int alterDurchm, int neuerDurchm);

  // The user's choices in the two lists (also what the combo signals run).
  void SystemGewaehlt(int index);
  void DurchmesserGewaehlt(int index);

  // CKWXBase of the page.
  void Vorschlag(CWerte*) override {}
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;

  int OnWertGeaendert(int controlId, CWerte* wert) override;
  bool DatenAustausch(bool speichern) override;
  void DialogSchliessen() override { WerteAustauschen(true); }
  // A page lies where its tab control puts it.
  void Zentrieren() override {}

  QComboBox* SystemCombo() const { return system_; }
  QComboBox* DurchmesserCombo() const { return durchm_; }
  QLabel* DurchmesserLabel() const { return label1191_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The page lies in the main form view and never closes: Escape goes on
  // to the view.
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FuelleDurchmesser();
  void SetzeLabel1191();
  void Binden();
  void Geaendert();
  // The system list and the remark take the row's width up to the page's
  // right edge, so that the long numbered system names show whole.
  void ZeilenStrecken();
  // The column headings over the grid's cells: each heading at its cell,
  // a currency name at the right end of its column, as wide as its text.
  void KoepfeSetzen();

  CQEBDoc& doc_;
  CQebAbschnitt* abschnitt_;
  std::vector<CSystem>* systeme_;
  CQEBView* ansicht_;
  CKWXGrid* grid_ = nullptr;
  CParsedEdit* bezeich_;
  CParsedEdit* anmerk_;
  CParsedEdit* laenge_;
  CParsedEdit* material_;
  QComboBox* system_;
  QComboBox* durchm_;
  QCheckBox* mitText_;
  QCheckBox* alternativ_;
  QLabel* label1191_;
  bool gebunden_ = false;
  bool umschalt_ = false;
  bool laedt_ = false;
  std::string vorherSystem_;
  int vorherDurchm_ = 0;
  int vorherSysNr_ = -1;
  int seitenZeilen_ = 10;
  struct Kopf {
    int spalte;             // the cell's control id in the row dialog
    QLabel* text;           // the heading
    QLabel* waehrung;       // the currency name after it, or none
    Qt::Alignment ausrichtung;  // where the heading stands in its column
  };
  std::vector<Kopf> koepfe_;
  // What the fields are bound to while the page shows no section.
  CWString leerText_;
  CWDouble leerZahl_;
};
