// The single-resistances page (templates 442, 445 merge variant, 508 the
// compact copy of the supply-air dialog): up to four fitting rows of count,
// designation, angle and coefficient, a silencer, the transition at the
// section entry and a flue-gas damper, on the fittings object of one
// stretch of the flue or air path. The opener sets the configuration
// before the page is shown.
#pragma once

#include <string>
#include <vector>

#include "calc/dialogs/abgas/seite.h"

class CRohr;
class CZeta;

namespace zv::dlg {

class CDlgZeta : public CAbgasSeite {
  Q_OBJECT
 public:
  CDlgZeta(QWidget* parent, CZeta* zeta, CModul* kopie = nullptr, int vorlage = 442);

  // Configuration (before the first showing).
  unsigned Maske = 1;
  int Variante = 0;          // 233 or 10611: resistances only
  double MaxWinkel = -1.0;   // largest system angle, -1 without
  bool Schornstein = false;  // chimney flag
  bool MitKlappe = false;    // damper flag
  bool Zusammen = false;     // merge flag: row 0 is the entry fitting
  CRohr* Rohr = nullptr;

  void OnInitDialog() override;
  void DialogSchliessen() override;
  int OnWertGeaendert(int id, CWerte* wert) override;
  int OnEingabeGewechselt(int id, CWerte* wert) override;
  // The transition combo 1157 and, with the damper, the damper combo 1216
  // by index.
  bool DatenAustausch(bool speichern) override;
  bool WerteAustauschen(bool speichern) override;

  void OnBezeichnung(int zeile);
  void OnUebergang();
  void OnKlappe();
  void OnSchalldaempferHersteller();
  void ZeigeSchalldaempfermodus();
  void BaueListen();
  void ZeilenZustand(int zeile);

  CZeta& Zeta() { return *zeta_; }
  // The catalogue lines offered in the rows and, in the merge variant, for
  // row 0.
  const std::vector<std::string>& ListeA() const { return listeA_; }
  const std::vector<std::string>& ListeB() const { return listeB_; }
  int ListenModus[4] = {1, 1, 1, 1};

 protected:
  void showEvent(QShowEvent* e) override;
  bool NurWiderstaende() const { return Variante == 233 || Variante == 10611; }
  void FuelleZeilen();

  CZeta* zeta_;
  std::vector<std::string> listeA_, listeB_;
};

}  // namespace zv::dlg
