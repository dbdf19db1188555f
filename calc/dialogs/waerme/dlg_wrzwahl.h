// CDlgWrzWahl (template 354): "Feuerstätte tauschen". Lists the other heat
// generators of the plant; "Über&nahme" takes the chosen one's data into
// the edited heat generator, "&Vertauschen" exchanges the two in the plant.
#pragma once

#include <vector>

#include "calc/dialogs/basis/zvndialog.h"

class CWaerme;
class QListWidget;

namespace zv::dlg::waerme {

class CDlgWrzWahl : public zv::dlg::CZvnDialog {
  Q_OBJECT
 public:
  explicit CDlgWrzWahl(QWidget* parent = nullptr);
  // The page's working copy; after OK the heat generator whose data the
  // caller takes over.
  CWaerme* Aktuell = nullptr;

  void OnInitDialog() override;
  void DialogSchliessen() override { done(1); }
  void FuelleListe();
  void OnUebernahme();
  void OnVertauschen();
  QListWidget* Liste() const { return liste_; }

 private:
  std::vector<CWaerme*> waerme_;
  int aktIndex_ = -1;
  QListWidget* liste_ = nullptr;
};

// The exchange of "&Vertauschen": element j takes the data of `bearbeitet`
// (the page's working copy of element k, with the edits made so far),
// element k the data element j had; both keep their occupancy and position
// numbers. The document is marked modified.
void VertauscheWaermeerzeuger(CWaerme& j, CWaerme& k, const CWaerme& bearbeitet);

}  // namespace zv::dlg::waerme
