// CDLGZvnAlternate: a page that stands alone beside the plant view (the fan
// page derives from it). In the alternate operating mode (profile
// "Global"/"Alternate", read once) it lays a strip of seven picture buttons
// across its top (basic data, installation room, heat generator, connecting
// piece, chimney section, chimney head, secondary-air device) and two rows
// of number buttons (connecting piece 1 to 3, chimney section 1 to 3); a
// click closes the page with OK and leaves the target (code and number, or a
// view command) for the owner to open next. Otherwise it is a plain page.
#pragma once

#include <QColor>

#include "calc/dialogs/basis/zvndialog.h"
#include "kwxlib/ui/buttons.h"

namespace zv::dlg {

class CDLGZvnAlternate : public CZvnDialog {
  Q_OBJECT
 public:
  CDLGZvnAlternate(int vorlage, QWidget* parent, CKWXBase* objekt, int promptModus);

  void OnInitDialog() override;
  void Zentrieren() override;
  // A click on button `index` of the main (false) or the number group.
  void OnNavigationsKnopf(bool zahlen, int index);
  // With the chimney-section count equal to the target number: enables the
  // head button by `an` and returns that; else the count.
  int AktiviereKopfKnopf(int an);

  // The alternate mode of this program run (read at the first call; tests
  // may set it).
  static int& Alternativmodus();

  int NebenluftKnopf = 1;
  int RaumKnopf = 1;
  int AnzahlSchorn = 0;
  int AnzahlVerb = 0;
  int Hauptauswahl = -1;
  int Zahlauswahl = -1;
  QColor Rahmenfarbe{0, 0, 128};
  // The requested target: code (2, 3, 4, 5, 7) and number, or a command
  // (40001, 40006) in the code with number 0.
  int Ziel = 0;
  int ZielNummer = 0;
  CKWXButtonGruppe& Haupt() { return m_Haupt; }
  CKWXButtonGruppe& Zahlen() { return m_Zahlen; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CKWXButtonGruppe m_Haupt;
  CKWXButtonGruppe m_Zahlen;
  QWidget* m_Eltern;
};

}  // namespace zv::dlg
