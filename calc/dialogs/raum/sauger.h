// The fan page "Rauchsauger" (101) on a working copy of the plant's
// flue-gas fan: the throttle damper, the design point (flue-gas
// temperature, volume flow, draught requirement), the product (maker and
// type from the fan table or typed in freely) and the deactivation of the
// fan. For a chosen product it computes the fan's delivery pressure at the
// design flow from the product's curve and shows whether the fan fits. Its
// tab "Details" holds the diagram of the fan curve.
//
// The fan keeps the chosen product's curve in its characteristic values:
// 0 VOLMIN and 1 VOLMAX (m³/h), 2 to 5 the coefficients A to D, 6 OMEGA,
// 7 the delivery pressure at the design flow (Pa); the picture name in its
// text.
#pragma once

#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <string>

#include "calc/plant/parts/sauger.h"
#include "calc/tables/auswahlliste.h"
#include "calc/dialogs/basis/alternate.h"
#include "calc/dialogs/basis/zvndialog.h"

class CParsedEdit;
class CMyComboBox;
class CZorvaneDoc;
class QCheckBox;
class QRadioButton;

namespace zv::run {
class CRechenlauf;
}
namespace zv::skizze {
class CWndDiagSauger;
}

namespace zv::dlg {

// The sub-page of tab 0 (399): the fan diagram (the chosen fan's curve,
// the maker's other fans that reach the operating point, the plant
// characteristic and the legend) over a fan copy.
class CDlgSaugerDetail : public CZvnDialog {
 public:
  enum { IDD = 399 };
  explicit CDlgSaugerDetail(QWidget* eltern);
  // Redraws the diagram from the copy; the diagram shows only for a maker
  // and a type chosen from the lists.
  void Aktualisiere();
  void DialogSchliessen() override {}
  CSauger Sauger;
  zv::skizze::CWndDiagSauger* Diagramm() const { return m_Diagramm; }

 private:
  zv::skizze::CWndDiagSauger* m_Diagramm;
};

class CDlgSauger : public CDLGZvnAlternate {
 public:
  enum { IDD = 101 };
  explicit CDlgSauger(QWidget* eltern);

  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  int OnWertGeaendert(int controlId, CWerte* wert) override;
  int OnEingabeGewechselt(int controlId, CWerte* wert) override;
  // Stays open on a value out of range unless the fan is being deactivated.
  void DialogSchliessen() override;

  // Operations of the page, as its controls reach them.
  void ErzeugeUnterseiten();
  void OnDrosselklappe();
  void OnZuegeZusammen();
  void OnDeaktivieren();
  void FuelleHerstellerListe();
  void WerteHerstellerAus();
  void WerteTypAus();

  CSauger Sauger;            // the working copy
  bool ZuegeErlaubt = false;  // the plant may combine its flues
  bool MehrfachAbluft = false;  // multiple occupancy with a flue-gas/exhaust-air plant
  std::string Empfohlen;      // the recommended type
  CDlgSaugerDetail* Detail() const { return m_Detail; }
  CMyComboBox* Hersteller() const { return m_Hersteller; }
  CMyComboBox* Typ() const { return m_Typ; }
  bool Initialisiert() const { return !m_Init; }

 private:
  void KlappeFreigeben();
  void DetailAktualisieren();
  void SetzeFarbe(int id, bool gruen);

  CParsedEdit* m_Zugverlust;
  CParsedEdit* m_Temperatur;
  CParsedEdit* m_Menge;
  CParsedEdit* m_Bedarf;
  CMyComboBox* m_Hersteller;
  CMyComboBox* m_Typ;
  QRadioButton* m_Ohne;
  QRadioButton* m_Mit;
  QCheckBox* m_Zuege;
  QTabWidget* m_Tabs;
  CDlgSaugerDetail* m_Detail = nullptr;
  bool m_Init = false;
  bool m_Deaktivieren = false;
};

// The fan page as a page of its own beside the plant view (command 41033):
// the document works out the fan's operating point from the calculated
// plant (calculating a single-occupancy plant first), the page opens on a
// copy of the fan, and when it closes the document takes the copy back and
// keeps, drops or calculates the fan case. `fertig` runs after the take-
// over (the windows redraw). An open page of the same plant is taken over
// first. Null when the plant has no chimney section or no result.
CDlgSauger* OeffneSaugerSeite(CZorvaneDoc& doc, zv::run::CRechenlauf& lauf, QWidget* ansicht,
                              std::function<void()> fertig);
// The open fan page of a plant, or null.
CDlgSauger* OffeneSaugerSeite(const CZorvaneDoc& doc);
// The document asks the open page to go before it changes the plant
// (`code` -1 calculation, -3 undo and redo: taken over as accepted with its
// values stored; -4 loading: taken over as cancelled); the page closes.
void SchliesseSaugerSeite(CZorvaneDoc& doc, zv::run::CRechenlauf& lauf, int code);

}  // namespace zv::dlg
