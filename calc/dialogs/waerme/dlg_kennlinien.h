// CDlgWrzKennlinien (template 346): the second page of a heat generator in
// multiple occupancy. It shows the characteristic curves after EN 13384-2
// (flue-gas temperature and draught over the load, per operating state)
// with two diagrams; the curve is either the standard curve, which the
// main page computes, or entered freely.
#pragma once

#include <memory>

#include "calc/physics/components/modul.h"
#include "calc/plant/kennlinie.h"
#include "calc/dialogs/basis/zvndialog.h"

class CWaerme;
class QRadioButton;
namespace zv::skizze {
class CWndDiagKennlinie_PW;
class CWndDiagKennlinie_TW;
}

namespace zv::dlg::waerme {

class CDlgWaermeM;

class CDlgWrzKennlinien : public zv::dlg::CZvnDialog {
  Q_OBJECT
 public:
  CDlgWrzKennlinien(CDlgWaermeM* partner, QWidget* parent);
  ~CDlgWrzKennlinien() override;
  CWRZKennlinie& Kurve() { return kurve_; }
  int Modus() const { return modus_; }

  void OnInitDialog() override;
  int OnWertGeaendert(int controlId, CWerte* wert) override;

  // Takes the main page's curve, mode and switches; mode 0 makes every
  // coefficient read-only, the part-load and set-point rows are shown only
  // with their switches.
  void UebernimmKennlinie(const CWRZKennlinie& kurve, int modus, bool teillast, bool einstellwert);
  // Yes: EN 13384-2 (radio 1609 enabled); no: free curve (1609 disabled).
  void SetzeModus(bool en13384);
  // The flue-gas temperature (1544) and draught (1545) diagrams.
  zv::skizze::CWndDiagKennlinie_TW* TemperaturDiagramm() const { return diagrammT_; }
  zv::skizze::CWndDiagKennlinie_PW* DruckDiagramm() const { return diagrammP_; }

 private:
  void Melde(int code);
  CDlgWaermeM* partner_;
  CWRZKennlinie kurve_;
  int modus_ = 0;
  bool teillast_ = false, einstellwert_ = false;
  QRadioButton* norm_ = nullptr;
  QRadioButton* frei_ = nullptr;
  // The heat generator the diagrams draw: the page's curve and switches.
  void Zeichne();
  std::unique_ptr<CWaerme> anzeige_;
  zv::skizze::CWndDiagKennlinie_TW* diagrammT_ = nullptr;
  zv::skizze::CWndDiagKennlinie_PW* diagrammP_ = nullptr;
  bool melden_ = true;
};

}  // namespace zv::dlg::waerme
