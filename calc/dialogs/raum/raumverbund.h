// CDlgRaumVerbund ("Verbrennungsluftverbund", 392): the room-air compound
// of a plant on a working copy. The room tree shows the project, its
// occupancies and under each the installation room and the further rooms
// connected with it; for the selected room the dialog edits its volume,
// windows, the door or opening to the room above, supply and exhaust air
// to the outside and an additional appliance, and it shows the combustion-
// air balance of the current occupancy (demand against supply, protection
// goals 1 and 2) as the compound computes it. The document prepares the
// working copy and takes it back when the dialog closes with OK.
#pragma once

#include <array>
#include <functional>

#include "calc/plant/supply/luftverbund.h"
#include "calc/dialogs/basis/zvndialog.h"

class CZorvaneDoc;
class QCheckBox;
class QComboBox;
class QLabel;
class CParsedEdit;

namespace zv::dlg {

class CTreeLVerbund;

class CDlgRaumVerbund : public CZvnDialog {
 public:
  enum { IDD = 392 };
  // The five combo boxes, in the order of their exchanged indices.
  enum Combo { FENSTER = 0, TUER, ZULUFT, ABLUFT, FEUERSTAETTE };

  // `mehrfach`: the plant has multiple occupancy; `offenerKamin`: its heat
  // generator is an open fireplace.
  CDlgRaumVerbund(QWidget* eltern, bool mehrfach, bool offenerKamin);

  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  int OnWertGeaendert(int controlId, CWerte* wert) override;
  int OnVoreinstellung(CWerte* wert) override;
  // OK: the compound counts as in use (its check state 1).
  void DialogSchliessen() override;

  // The buttons and the tree selection, as the user reaches them.
  void OnRaumGewechselt();
  void OnKombi(Combo c);
  void OnRaumvolumen();
  void OnFeuerraum();
  void OnZuluftLeitung();
  void OnLeitungBeruecksichtigen();
  void OnMassnahme();
  // "Drucken" (1629, mode -1: the print options first) and "Vorschau"
  // (1631, mode 5): the compound's report for the plant, with the
  // compound's remark in place of the plant's while it runs.
  void OnDrucken(int modus);
  // "Formular" (1632): the page offsets of the compound's report form.
  void OnFormular();
  void ZeilenAktualisieren();
  void BilanzAktualisieren();

  CTreeLVerbund* Baum() const { return m_Baum; }
  QComboBox* Kombi(Combo c) const { return m_Kombi[c]; }

  CLuftVerbund Verbund;  // the working copy
  // The plant whose project, letterhead and remark the report prints; not
  // owned. Without one (a dialog on a bare compound) there is no report.
  CZorvaneDoc* Dokument = nullptr;
  // The duct of the plant's installation room when it is supplied by a duct
  // (kind 3): with the check box 1749 the compound's installation room
  // takes a copy of it. Not owned.
  const CVerbLuft* AnlagenLeitung = nullptr;
  // Whether the dialog was closed with OK (the caller takes Verbund back).
  bool Uebernommen() const { return result() == 1; }

  // The dimensioning of the supply-air duct (dialog "Zuluft"), when the
  // program has it: seeded duct, available pressure, required combustion
  // air, the deficit and whether the room is the installation room (and,
  // for it, whether the appliance is no open fireplace); true for OK with
  // the duct changed in place.
  using ZuluftDialog = std::function<bool(QWidget*, CVerbLuftTRGI&, double druck, double leistung, double fehlmenge,
                                          bool aufstellraum, bool nachTrgi)>;
  static void SetzeZuluftDialog(ZuluftDialog dialog);
  // The remark dialog of button 1630 (set by the master-data dialogs):
  // the compound's remark in and, with true, the edited one out.
  using BemerkungDialog = std::function<bool(QWidget*, std::string& bemerkung)>;
  static void SetzeBemerkungDialog(BemerkungDialog dialog);

 private:
  void FuelleListen(bool mitKanal);
  void BindeWerte(CLVRaum* raum);
  void LoeseWerte(CLVRaum* raum);
  void SetzeFarbe(int id, bool gruen);

  bool m_Mehrfach;
  bool m_OffenerKamin;
  CTreeLVerbund* m_Baum;
  std::array<QComboBox*, 5> m_Kombi{};
  std::array<int, 5> m_Index{-1, -1, -1, -1, -1};
  CParsedEdit* m_Volumen;
  CParsedEdit* m_Feuerstaette;
  CParsedEdit* m_Abluft;
  CParsedEdit* m_Zuluft;
  QCheckBox* m_MitLeitung;
  CLVRaum* m_Angezeigt = nullptr;  // the room whose values are bound
  bool m_Wechsel = false;
};

}  // namespace zv::dlg
