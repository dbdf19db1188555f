// The air-side pages of a plant beside the combustion-air line:
//
// - CDlgZuluftLeitung ("Zuluft", 425): the supply-air duct of a room of the
//   room-air compound, modal, on its own copy of the room's duct: the
//   line's geometry, the minimum cross-section the duct needs with a
//   proposal of its dimensions ("Vorgabe") that the user can take over,
//   and the line's single resistances on a resistances page in the tab.
//   The compound dialog opens it from its "..." of the supply air.
// - CDlgUeberStroem (1539): the overflow opening of an air-flue chimney
//   section: shape, dimensions and coefficient.
// - CDlgAbluftventil (400): the exhaust-air valves of a chimney section of a
//   flue-gas/exhaust-air plant: volume flow and temperature of the exhaust
//   air, one or two valves from the valve catalogue (table SONST, key
//   "ABLV") or typed in, each with its coefficient.
#pragma once

#include <memory>
#include <string>

#include "calc/dialogs/abgas/seite.h"
#include "calc/dialogs/abgas/widerstaende.h"
#include "calc/physics/zeta.h"
#include "calc/plant/supply/verblufttrgi.h"

class CAbluftVentil;
class CUeberStroem;
class QListWidget;
class QTabWidget;

namespace zv::dlg {

class CDlgZuluftLeitung;

// The resistances page of the supply-air dialog's tab (template 508): it
// owns the fittings it edits (a copy of the duct's) and tells the dialog
// of every changed value, so that the sum and the proposal follow at once.
class CDlgZetaZuluft : public CDlgZeta {
  Q_OBJECT
 public:
  CDlgZetaZuluft(QWidget* parent, CDlgZuluftLeitung* dialog, const CZeta& zeta);
  int OnWertGeaendert(int id, CWerte* wert) override;
  // Stores the rows (the take-over by the dialog).
  void SeiteUebernehmen() override { WerteAustauschen(true); }
  CZeta Eigene;

 private:
  CDlgZuluftLeitung* dialog_;
};

class CDlgZuluftLeitung : public CZvnDialog, public Steuerelemente {
  Q_OBJECT
 public:
  enum { IDD = 425 };
  explicit CDlgZuluftLeitung(QWidget* parent);

  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  int OnWertGeaendert(int id, CWerte* wert) override;
  int OnAuswahl(CWerte* wert) override;
  // "Übernahme": stores, takes the tab's fittings into the duct, ends with 1.
  void DialogSchliessen() override;
  // The resistances page changed a value (WM_USER+28).
  void SeitenMeldung(std::intptr_t w, std::intptr_t l) override;

  void FormAnwenden();        // shape of the line (1249)
  void VorgabeAnzeigen();     // the proposal by its shape (1263) and ratio (1264)
  void OnVorgabe();           // 1555: the line takes the proposal

  CVerbLuftTRGI Leitung;  // the dialog's own duct, filled by the opener
  CDlgZetaZuluft* Seite() const { return seite_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void UebernimmSeite();
  QTabWidget* tabs_;
  CDlgZetaZuluft* seite_ = nullptr;
};

// Runs the supply-air dialog for a room of the room-air compound over
// `leitung` (the room's duct or a new one): available pressure, the served
// output, the missing volume flow (taken when positive) and, for the
// installation room, the sizing by rule (1 TRGI formula, 0 sum of
// coefficients). True for "Übernahme", with the duct changed in place.
bool DimensioniereZuluft(QWidget* parent, CVerbLuftTRGI& leitung, double druck, double leistung, double fehlmenge,
                         bool aufstellraum, bool nachTrgi);

class CDlgUeberStroem : public CAbgasSeite {
  Q_OBJECT
 public:
  CDlgUeberStroem(QWidget* parent, CUeberStroem* oeffnung, CModul* kopie = nullptr);
  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  void FormAnwenden();
  CUeberStroem& Oeffnung() { return *oeffnung_; }

 private:
  CUeberStroem* oeffnung_;
};

class CDlgAbluftventil : public CAbgasSeite {
  Q_OBJECT
 public:
  CDlgAbluftventil(QWidget* parent, CAbluftVentil* ventile, CModul* kopie = nullptr);
  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  int OnEingabeGewechselt(int id, CWerte* wert) override;
  // Stores, range-tests and writes the valves' input status (1 or 2).
  void DialogSchliessen() override;
  void SeiteUebernehmen() override;

  // The catalogue line of the chosen entry sets the valve's bounds and its
  // connection diameter (valve 0 or 1).
  void WendeKatalogAn(int ventil);
  void OnVentil(int ventil);
  void OnZweitesVentil();
  CAbluftVentil& Ventile() { return *ventile_; }
  QListWidget* Katalog() const { return katalog_; }

 private:
  CAbluftVentil* ventile_;
  QListWidget* katalog_;
};

// One line of the valve catalogue: the lower and upper bound of the valve's
// coefficient before and after ";", the connection diameter after "#".
// Missing parts leave the given values as they are.
void LeseVentilzeile(const std::string& werte, double& unten, double& oben, double& durchmesser);

}  // namespace zv::dlg
