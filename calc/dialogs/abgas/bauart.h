// The construction-type page of a pipe section (template 484, "Aufbau"):
// the wall from five layers (flue pipe, two insulation layers, air, shaft),
// each chosen from the maker's product systems (BAUART), from the layer
// materials (MATERIAL) or typed freely, and the values the section derives
// from them (thermal resistance, wall thickness, roughness, designations).
#pragma once

#include "calc/dialogs/abgas/seite.h"
#include "kwxlib/core/werte.h"

class CRohr;
class CMyComboBox;

namespace zv::dlg {

class CDlgBauart : public CAbgasSeite {
  Q_OBJECT
 public:
  CDlgBauart(QWidget* parent, CRohr* rohr, CModul* kopie = nullptr);

  void OnInitDialog() override;
  int OnEingabeGewechselt(int id, CWerte* wert) override;  // F6
  int OnVoreinstellung(CWerte* wert) override;             // F2
  int OnWertGeaendert(int id, CWerte* wert) override;
  const std::string* GetEintragText(int index, CMyComboBox* combo) override;

  void OnHersteller();
  void OnHerstellerSchacht();
  void OnTyp();
  void OnMaterial(int k);
  void UebernehmeSchicht(int k);
  void ZeigeSchichtzeile(int k);
  void ZeigeSchichtmodus(int k);
  // The kind code of the default construction type and that type.
  int BauartKennung() const;
  std::string DefaultBauart() const;

  CWString HerstellerText, HerstellerTextSchacht;
  // Per layer: 1 chosen from the list, 0 typed.
  int ListenModus[5] = {1, 1, 1, 1, 1};

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void FuelleHersteller(CMyComboBox* combo, int seite, long wunsch);
  void FuelleMaterial(int k, int maske);
  void WaehleSchichteintrag(int k);
  void SetzeSchacht();
  void SetzeVorgaben();
  void WanddickeSumme();
  // Wall-input mode 6 (by layers) and the wall-by-layers switch.
  void WandAusSchichten();
  CMyComboBox* Combo(int id) const;

  CRohr* rohr_;
  bool schachtMitSystem_ = false;
  bool uebernommenGesichert_ = false;
  std::string langerText_;
};

}  // namespace zv::dlg
