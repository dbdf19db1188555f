// The page of a flue-gas heat exchanger (CDlgWTauscher, template 428):
// maker, type and year, exit temperature and required draught at full and
// part load, the volume flows of the last calculation, the shapes and sizes
// of the inlet and outlet nozzles, the transition at the section entry and
// the place (in the connecting piece or in the vertical chimney). A heat
// exchanger always splits the section it sits in; the split is the second
// page (450 with the heat exchanger's texts, "Lage").
#pragma once

#include <memory>

#include "calc/dialogs/abgas/geraeteseite.h"

class CWTauscher;
struct CWTStutzen;

namespace zv::dlg {

class CDlgWTauscher : public CGeraeteSeite {
  Q_OBJECT
 public:
  explicit CDlgWTauscher(std::unique_ptr<CWTauscher> kopie);

  void OnInitDialog() override;
  void DialogSchliessen() override;
  // The two nozzle shapes (1574, 122), the transition (1157) and the place
  // (1217) by index.
  bool DatenAustausch(bool speichern) override;

  void OnUebergang();
  // Shape of the inlet (true) or outlet nozzle: which dimensions it shows.
  void OnForm(bool eintritt);
  void OnOrt();

  CWTauscher& Tauscher() const { return *tauscher_; }
  static const char* OrtText(int code);

 private:
  void ZeigeForm(CWTStutzen& s, int edit1, int edit2, int label1, int label2, int einheit2);
  CWTauscher* tauscher_;
};

}  // namespace zv::dlg
