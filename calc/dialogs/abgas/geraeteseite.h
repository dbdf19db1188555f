// The common ground of the pages of a device that sits in the flue between
// two sections: the secondary-air device (157) and the heat exchanger
// (428). The page owns the device's working copy and the place the user
// chose for it; where that place splits a section, the split page (450)
// edits how long and high the section is up to the device and after it and
// which of its fittings lie on which side. The page fills the split page
// from the two sections whenever the place changes and writes it back into
// them when the device takes its pages back (after the device and its
// place, so that a plant rebuilt for the new place is asked anew).
#pragma once

#include <QPointer>

#include <memory>

#include "calc/dialogs/abgas/aufteilung.h"
#include "calc/dialogs/abgas/seite.h"

class CRohr;

namespace zv::dlg {

class CGeraeteSeite : public CAbgasSeite {
  Q_OBJECT
 public:
  // `abfrageVor`, `abfrageNach`: the document's questions for the section
  // before and after the device at a place code (55/56 for the
  // secondary-air device, 57/58 for the heat exchanger).
  // `ort`: the place code the plant holds for the device.
  CGeraeteSeite(int vorlage, CKWXBase* objekt, int abfrageVor, int abfrageNach, int ort);

  void SetzeAufteilung(CDlgSplittRohr* seite) { aufteilung_ = seite; }
  CDlgSplittRohr* Aufteilung() const { return aufteilung_; }
  // The place code (the page's choice the take-over stores).
  int Ort() const { return auswahl_; }
  bool Aufgeteilt() const { return aufgeteilt_; }

  // The child item "Lage" (picture 1, the split page's index 1) under the
  // device's item.
  void BaumErgaenzen(AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) override;
  // Fills the split page from the sections at the current place and has
  // the host show its item; a section after the device that was never
  // entered suppresses the split.
  void LadeAufteilung();
  // Writes the split into the two sections; true when one changed.
  bool UebernehmeAufteilung() override;

  // The section before / after the device at a place code (none: null).
  CRohr* AbschnittVor(int ort) const;
  CRohr* AbschnittNach(int ort) const;

 protected:
  // No split: the host drops the "Lage" item.
  void OhneAufteilung();
  bool aufgeteilt_ = false;

 private:
  int abfrageVor_, abfrageNach_;
  QPointer<CDlgSplittRohr> aufteilung_;
};

}  // namespace zv::dlg
