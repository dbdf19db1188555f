// The two pages of the chimney head: the outlet page CDlgMuendung (488:
// outlet design and loss coefficient, combustion-air inlet of an air-flue
// system, the data of the wind pressure at the outlet) and the
// head-insulation page CDlgSKopf (156: kind of additional insulation or
// cladding and its thermal resistance, typed or built up from up to three
// material layers); and the notice DlgInfoMuendung (509).
#pragma once

#include <QDialog>
#include <memory>

#include "calc/dialogs/abgas/seite.h"
#include "calc/physics/devices/muendung.h"
#include "calc/results/kopfumfeld.h"

class CSKopf;
class QRadioButton;
class CRohr;

namespace zv::dlg {

class CDlgMuendung : public CAbgasSeite, public zv::results::MuendungsSeite {
  Q_OBJECT
 public:
  CDlgMuendung(QWidget* parent, const CMuendung& kopie, CModul* zulauf);

  CMuendung& Arbeitskopie() override { return muendung_; }

  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  // The head's item gets "Zusätzliche Wärmedämmung" (page 1) when it has
  // no child yet.
  void BaumErgaenzen(AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) override;
  void FuelleGestaltungen();
  void UebernehmeAustritt();
  void UebernehmeEintritt();
  void SetzeFreigaben();
  // Grille flag of the inlet (check box 1722), kept by the page.
  int Vergittert = 0;

 protected:
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  CMuendung muendung_;
  CModul* zulauf_;
  std::vector<std::string> austritt_, eintritt_;  // whole lines of both lists
};

class CDlgSKopf : public CAbgasSeite {
  Q_OBJECT
 public:
  CDlgSKopf(QWidget* parent, std::unique_ptr<CSKopf> kopie);
  ~CDlgSKopf() override;

  CModul* Kopie() const override;
  CSKopf& Kopf() { return *kopf_; }

  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  int OnEingabeGewechselt(int id, CWerte* wert) override;
  int OnVoreinstellung(CWerte*) override { return 0; }

  void OnArt(int art);
  void SetzeFreigaben(bool an);
  void OnSchichtenaufbau();
  void MaterialGewaehlt(int zeile);
  void SetzeWertArt(int zeile);
  void SetzeZeile(int zeile);
  int ListenModus[3] = {1, 1, 1};

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::unique_ptr<CSKopf> kopf_;
  // The kind's radio buttons; the first carries 4711, the id the page base
  // also gives its tab-stepping edit, so they are not looked up by id.
  QRadioButton* radios_[4] = {};
};

class DlgInfoMuendung : public QDialog {
  Q_OBJECT
 public:
  explicit DlgInfoMuendung(QWidget* parent);
  std::string Text, Titel, Sektion = "MUENDUNG", Schluessel = "InfoMuendung";

 protected:
  void showEvent(QShowEvent* e) override;
};

// The head's page maker: the outlet page and the insulation page.
class KopfSeiten : public zv::results::KopfSeitenFabrik {
 public:
  zv::results::MuendungsSeite* NeueMuendungsSeite(const CMuendung& kopie, CModul* zulauf, void* eltern) override;
  EingabeSeite* NeueKopfSeite(std::unique_ptr<CSKopf> kopie, void* eltern) override;
};

}  // namespace zv::dlg
