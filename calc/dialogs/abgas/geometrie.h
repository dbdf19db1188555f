// The geometry pages of a pipe section: CDlgGeomet (template 485) of a
// connecting piece and CDlgGeomet_V (template 506) of a chimney section,
// which adds the offset made of two knees. Stretched length and effective
// height, the four jacket zones in per cent or as lengths, the shape and
// dimensions of the flue and of the shaft.
#pragma once

#include "calc/dialogs/abgas/seite.h"

class CRohr;
class CZeta;

namespace zv::dlg {

class CDlgGeomet : public CAbgasSeite {
  Q_OBJECT
 public:
  CDlgGeomet(QWidget* parent, CRohr* rohr, CModul* kopie = nullptr, int vorlage = 485);

  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;

  int OnEingabeGewechselt(int id, CWerte* wert) override;  // F6: jacket mode
  int OnAuswahl(CWerte* wert) override;                    // F4: inner dimensions
  int OnBlaettern(int richtung, CWerte* wert) override;    // table stepping
  int OnVoreinstellung(CWerte* wert) override;             // F2: shape presets

  void ZeigeFormEinsatzrohr();
  void ZeigeFormSchacht();
  void ZeigeSchacht(bool an);
  // Offers the product system's shape when the flue shape has no sizes in
  // it (asks outside the set-up).
  void PruefeFormSystem();
  void BindeMantelflaechen();

  CRohr& Rohr() { return *rohr_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void ZeigeForm(bool schacht);
  void FormenAustauschen(bool speichern);
  // The inner-dimension selection for the flue (false) or the shaft.
  void WaehleInnenmass(bool schacht);

  CRohr* rohr_;
  bool schornstein_;
  int bildOben_ = 51, bildUnten_ = 54;
};

class CDlgGeomet_V : public CDlgGeomet {
  Q_OBJECT
 public:
  CDlgGeomet_V(QWidget* parent, CRohr* rohr, CModul* kopie = nullptr);

  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  int OnWertGeaendert(int id, CWerte* wert) override;
  int OnVorschlag(CWerte* wert) override;

  void OnVersatzArt();
  void OnSchalter(int index);  // 0 alpha, 1 v, 2 l, 3 h
  // "Ermitteln": true when the offset was solved.
  bool OnErmitteln();
  void OnHinweis();

 private:
  void AktiviereVersatzfelder();
  void EntferneVersatz(int alterModus);
  // The first knee among the first four fittings (from the second when the
  // first is the entry fitting), -1 when none.
  int SucheKnick(const CZeta& z) const;
  void SetzeVersatzKnick(int eintrag, CZeta& z, double alpha);
  void PasseHinweisAn();

  int modus_ = 0;
};

}  // namespace zv::dlg
