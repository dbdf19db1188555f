// The two small modal dialogs behind the "..." buttons of the room-air
// compound: "Ermitteln Raumvolumen" (424) computes a room volume from
// length, width (or the floor area entered directly) and height on a
// room-dimension record; "Ermitteln Feuerraumöffnung" (426) the firebox
// opening of an open fireplace from its width and height. The caller seeds
// the record before the dialog opens and reads the result after OK.
#pragma once

#include "calc/plant/supply/raum.h"
#include "kwxlib/core/werte.h"
#include "calc/dialogs/basis/zvndialog.h"

class QCheckBox;
class CParsedEdit;

namespace zv::dlg {

class CDlgErmRVolumen : public CZvnDialog {
 public:
  enum { IDD = 424, IDC_FLAECHE_DIREKT = 1008 };
  explicit CDlgErmRVolumen(QWidget* eltern = nullptr);

  void OnInitDialog() override;
  // Stays open with message 10563 while a value is out of range.
  void DialogSchliessen() override;
  bool DatenAustausch(bool speichern) override;

  CRaum Raum;  // the working copy; the caller copies it in and out

 private:
  void FlaecheUmschalten();
  CParsedEdit* m_Laenge;
  CParsedEdit* m_Breite;
  CParsedEdit* m_Flaeche;
  CParsedEdit* m_Hoehe;
  CParsedEdit* m_Volumen;
  QCheckBox* m_Direkt;
};

class CDlgErmFraum : public CZvnDialog {
 public:
  enum { IDD = 426 };
  explicit CDlgErmFraum(QWidget* eltern = nullptr);

  void OnInitDialog() override;
  // Area = width x height after every change.
  int OnWertGeaendert(int controlId, CWerte* wert) override;

  CWDouble Breite;   // m
  CWDouble Hoehe;    // m
  CWDouble Flaeche;  // m2, what the caller takes

 private:
  CParsedEdit* m_Breite;
  CParsedEdit* m_Hoehe;
  CParsedEdit* m_Flaeche;
};

}  // namespace zv::dlg
