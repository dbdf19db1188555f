// The page of the secondary-air device (CDlgNLV, template 157): maker and
// type from the accessory table (type 3), the device group after DIN 4795
// with its factors a1 and a2 and their characteristic curve, the minimum
// setting pressure, the temperature and humidity of the secondary air, and
// the place of the device in the flue. A place between two sections splits
// the section there; the split is the second page (450, "Lage").
#pragma once

#include <functional>
#include <memory>

#include "calc/dialogs/abgas/geraeteseite.h"

class CNebenLuft;
class QWidget;

namespace zv::dlg {

class CDlgNLV : public CGeraeteSeite {
  Q_OBJECT
 public:
  // The page owns the working copy of the device.
  explicit CDlgNLV(std::unique_ptr<CNebenLuft> kopie);

  // The characteristic diagram drawn from a1 and a2. The windows library
  // sets the sketch library's diagram window at start; the page then
  // creates one in place of static 1544 and hands it a1 and a2 on every
  // change.
  struct Diagramm {
    std::function<QWidget*(QWidget* eltern)> Erzeuge;
    std::function<void(QWidget* diagramm, double a1, double a2)> SetzePunkt;
  };
  static void SetzeDiagramm(Diagramm d);

  void OnInitDialog() override;
  void DialogSchliessen() override;
  // The maker (1215), the group (1100) and the place (1217) by index.
  bool DatenAustausch(bool speichern) override;
  int OnWertGeaendert(int id, CWerte* wert) override;

  void OnHersteller();
  void OnTyp();
  void OnGruppe();
  // F3 on the group: the group recommended for the current place.
  void OnGruppenVorschlag();
  void OnOrt();

  CNebenLuft& Geraet() const { return *geraet_; }
  // The place codes of the place list, in list order.
  const std::vector<int>& Orte() const { return orte_; }
  QWidget* DiagrammFenster() const { return diagramm_; }

  // The place texts by code.
  static const char* OrtText(int code);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The group recommended for the section at a place, -1 without one.
  int Empfehlung(int ort) const;
  void PruefeGruppe();
  void ZeigeDiagramm();
  CNebenLuft* geraet_;
  std::vector<int> orte_;
  QWidget* diagramm_ = nullptr;
  int herstellerGeladen_ = -1;  // the maker entry the last load selected
};

}  // namespace zv::dlg
