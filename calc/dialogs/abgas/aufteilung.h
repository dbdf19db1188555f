// The split page (CDlgSplittRohr, template 450 as the second page of the
// secondary-air device and of the heat exchanger, template 366 "Lage
// Nebenluftvorrichtung" as a modal dialog for a breeches piece): where the
// part sits in the section it splits: stretched length and effective
// height before (l1, h1) and after it (l2, h2), which single resistances
// lie before and which after it, and for a breeches piece the cross section
// after the split. The two parts always add up to the whole section.
#pragma once

#include <string>

#include "calc/dialogs/abgas/seite.h"
#include "calc/physics/zeta.h"
#include "kwxlib/core/werte.h"

class QListWidget;

namespace zv::dlg {

class CDlgSplittRohr : public CAbgasSeite {
  Q_OBJECT
 public:
  // With an owner the page is embedded (template 450); without it is the
  // modal dialog (template 366).
  explicit CDlgSplittRohr(QWidget* besitzer = nullptr);

  // Filled by the device page or the document.
  double GesamtLaenge = 0.0, GesamtHoehe = 0.0;
  CZeta Vorher, Nachher;
  CWDouble L1, H1, L2, H2, Durchmesser, Weite1, Weite2;
  CWShort Form;
  int Art = 0;          // 0 secondary-air device, 1 breeches piece, 2 heat exchanger
  bool Schornstein = false;
  bool Modal = false;

  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  int OnWertGeaendert(int id, CWerte* wert) override;
  void SeiteUebernehmen() override;

  // Refills both lists, renews the bounds and loads the values.
  void AktualisiereListen();
  // Moves the selected fitting of the list before (true) or after the part.
  // False when nothing was moved.
  bool Verschiebe(bool vonVorher);
  void ZeigeForm();
  // The line of one fitting row ("%2d x %s" with the angle of an
  // angle-dependent fitting, ten tabs, the row number).
  static std::string Zeile(const CZetaEintrag& e, int zeile);
  QListWidget* ListeVorher() const { return vorher_; }
  QListWidget* ListeNachher() const { return nachher_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void Grenzen();
  void FuelleListe(QListWidget* l, const CZeta& z);
  QListWidget* vorher_;
  QListWidget* nachher_;
};

}  // namespace zv::dlg
