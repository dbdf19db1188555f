// CDlgWaerme (template 102): the input page of one heat generator, on a
// working copy it owns. Fuel, maker and type (typed freely or taken from
// the heat-generator database), year, the firing data at full load, part
// load and a set point, the flue spigot and the combustion-air connection.
// It stores the appliance as a new database record, opens the database
// search and the missing-generator report, asks once for the terms of the
// database and reminds of an old database.
//
// CDlgWaermeM: the same page in multiple occupancy, with the appliance
// kind, the link to the curve page and the swap of heat generators.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/plant/umfeld.h"
#include "calc/plant/waerme.h"
#include "calc/dialogs/basis/zvndialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class CParsedEdit;

namespace zv::dlg::waerme {

class CComboWrzTyp;
class CDlgWrzKennlinien;

class CDlgWaerme : public zv::dlg::CZvnDialog, public zv::plant::WaermeSeite {
  Q_OBJECT
 public:
  CDlgWaerme(std::unique_ptr<CWaerme> kopie, QWidget* parent, int vorlage = 102);
  ~CDlgWaerme() override;

  CModul* Kopie() const override { return kopie_.get(); }
  CWaerme& Waerme() { return *kopie_; }

  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  void VorUebernahme() override;

  int OnEingabeGewechselt(int controlId, CWerte* wert) override;  // F6
  int OnVoreinstellung(CWerte* wert) override;                     // F2
  int OnAuswahl(CWerte*) override { return 1; }                    // F4: nothing

  // Handlers and the operations the page for several heat generators calls.
  void OnTeillast();
  void OnEinstellwert();
  void OnDruckgrenze();
  virtual void OnBrennstoffGewaehlt();
  void OnHerstellerGewaehlt();
  void OnTypGewaehlt();
  void OnQuerschnittsform();
  void OnLuftanschluss();
  void OnSuche();
  void OnHerstellerInfo();
  void OnFeuerstaetteErfragen();
  void OnMassenstromHilfe();
  void SpeichereInDatenbank();
  void FuelleHerstellerListe();
  void FuelleTypListe();
  void AktiviereTeillastFelder(bool an);
  void ZeigeVariante(int gruppe);
  void ZeigeAlleVarianten();
  void RichteAbluftanlageEin();
  // The terms of the database, asked once per installation; false when the
  // page went while the question was open.
  bool PruefeHaftung();
  // The reminder of an old database, once a run; false when the page went
  // meanwhile.
  bool PruefeDatenbankStand();
  // Whether this run showed the reminder (tests start a run anew).
  static bool& ErinnerungGezeigt();
  virtual void NachDatenbankwahl();

  // The database mode of the working copy (maker and type from the lists).
  bool DatenbankModus() const { return kopie_->m_AusDatenbank != 0; }
  // The record of the last type choice / the last record written or taken.
  long LetzteWahl() const { return letzteWahl_; }
  long LetzterSatz() const { return letzterSatz_; }
  // True once the page replaced a record (the table is packed when it goes).
  bool SatzErsetzt() const { return ersetzt_; }

 protected:
  // The hook after a database take-over (the page for several heat
  // generators fills it).
  virtual void NachUebernahme() {}
  int FeuerstaettenArt() const;
  int BrennstoffNr() const;
  CParsedEdit* Edit(int id) const;
  void Binde(CWerte& wert);
  void Loese(CWerte& wert);
  void SetzeLabel(int id, const QString& text);
  // After the set-up, from the event loop: the terms and the age of the
  // database.
  void FrageNachDatenbank();
  void OhneDatenbank();
  void VerbergeDatenbankKnoepfe();

  std::unique_ptr<CWaerme> kopie_;
  CWDouble ueberdruck_[3];  // actual overpressure 118, 138, 139
  QComboBox* brennstoff_ = nullptr;
  QComboBox* hersteller_ = nullptr;
  CComboWrzTyp* typ_ = nullptr;
  QComboBox* form_ = nullptr;
  QComboBox* luft_ = nullptr;
  QCheckBox* teillast_ = nullptr;
  QCheckBox* einstellwert_ = nullptr;
  QCheckBox* druckgrenze_ = nullptr;
  QPushButton* info_ = nullptr;
  QPushButton* speichern_ = nullptr;
  QPushButton* suche_ = nullptr;
  QPushButton* frage_ = nullptr;
  QPushButton* massenstrom_ = nullptr;
  QWidget* stutzenBild_ = nullptr;
  bool laden_ = false;
  long letzteWahl_ = 0;
  long letzterSatz_ = 0;
  bool ersetzt_ = false;
  bool mitTabelle_ = false;  // the page opened the table on demand
};

class CDlgWaermeM : public CDlgWaerme {
  Q_OBJECT
 public:
  CDlgWaermeM(std::unique_ptr<CWaerme> kopie, QWidget* parent);
  void SetzeKennlinienSeite(CDlgWrzKennlinien* seite) { kurven_ = seite; }
  CDlgWrzKennlinien* KennlinienSeite() const { return kurven_; }

  void OnInitDialog() override;
  bool DatenAustausch(bool speichern) override;
  void VorUebernahme() override;
  int OnWertGeaendert(int controlId, CWerte* wert) override;
  void NachVorschlag(CWerte* wert) override;
  void OnBrennstoffGewaehlt() override;
  void NachDatenbankwahl() override;

  // 1 curve by EN 13384-2, 2 free curve, 0 values changed on the curve page.
  void SetzeKennlinienModus(int modus);
  void FuelleArtListe();
  void BestimmeKennlinienArt();
  void OnArtGewaehlt();
  void OnTauschen();
  void Aktualisiere();  // command 5
  // Button 1587: hands the plant to the cooperative's draught program
  // (project data file, exchange file, start and wait).
  void OnZugprogramm();

  // What the page keeps from one hand-over to the next: the parameter
  // text (options, kind, job identifier), the kind and the outside
  // program's own exchange data. Process-wide, since every page of the
  // session hands over to the same program.
  struct Zugdaten {
    int OptionA = 0, OptionB = 0, Art = 1;
    std::string Parameter, Austausch;
  };
  static Zugdaten& GespeicherteZugdaten();

 protected:
  void NachUebernahme() override;

 private:
  void KurveAusWerten();
  int ModusNachFlag() const { return FreieKurve() ? 2 : 1; }
  bool FreieKurve() const { return kopie_->m_WerteFest.Wert != 0; }
  QComboBox* art_ = nullptr;
  QPushButton* tausch_ = nullptr;
  QPushButton* zug_ = nullptr;
  CDlgWrzKennlinien* kurven_ = nullptr;
};

// The appliance kinds of a fuel number (string ids, in list order) and the
// curve kind that goes with a fuel number and a kind index.
std::vector<int> GeraeteArten(int brennstoffNr);
int KurvenArt(int brennstoffNr, int index);

}  // namespace zv::dlg::waerme
