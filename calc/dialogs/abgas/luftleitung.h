// The combustion-air line page (template 507): the geometry of a
// combustion-air duct (stretched length, shape with its dimensions, mean
// roughness, air temperature, the sum of its coefficients) above the
// fitting rows of the single-resistances page. The duct is the air line of
// an air-flue chimney section or connecting piece, or the duct of an
// installation room supplied through a duct. The page edits the duct of
// the component's working copy; its fittings are the duct's own.
#pragma once

#include "calc/dialogs/abgas/widerstaende.h"

class CVerbLuft;

namespace zv::dlg {

class CDlgVLuftLeitung : public CDlgZeta {
  Q_OBJECT
 public:
  // `kopie`: the section copy that holds the duct (none for the room).
  CDlgVLuftLeitung(QWidget* parent, CVerbLuft* leitung, CModul* kopie = nullptr);

  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  int OnWertGeaendert(int id, CWerte* wert) override;
  // F4 on the roughness: the roughness list.
  int OnAuswahl(CWerte* wert) override;
  // Stores, range-tests the duct and its fittings and writes the status.
  void DialogSchliessen() override;

  // The shape of the line (selection change of 1249 and after loading):
  // labels, visible widths and the values the dimension edits are bound to.
  void FormAnwenden();
  CVerbLuft& Leitung() { return *leitung_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void ZetaSummeAktualisieren();
  CVerbLuft* leitung_;
};

}  // namespace zv::dlg
