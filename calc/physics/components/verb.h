// CVerb: the connecting piece from a heat generator's flue outlet to the
// chimney (in positive-pressure plants the horizontal section of the
// flue-gas line). A pipe section with its own limits (profile section
// "VERB"), value descriptions, range check, rows, captions, product rules,
// exchange texts, exchange-file import and remedial measures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/physics/components/rohr.h"
#include "calc/physics/components/rohr_grenzen.h"

class CVerb : public CRohr {
 public:
  CVerb();
  explicit CVerb(const AnlagenStruktur* aufbau);
  CVerb(const CVerb& other);
  CVerb& operator=(const CVerb& other);

  // ---- CModul ----
  const ModulKlasse* GetRuntimeClass() const override;
  std::string GetMasseXml() override;
  int GetSkizzenTyp() override { return Position == 1 ? 6 : 2; }
  void UebernehmeEingabe(EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) override;
  void FuelleBaumzweig(AnlagenBaum* baum, AnlagenBaum::Eintrag eltern) override;
  std::string GetBezeichnung() override;
  void SchreibeXml(std::string& text, int flag) override;
  double GetAnschlussFlaeche() override { return Flaeche.Wert; }

  // ---- CRohr ----
  // For a connecting piece this is the insulation measure.
  void SetzeRingspaltVorgabe() override;
  bool IstProduktErlaubt(const BauartDatensatz& satz) override;
  bool PasstProduktsatz(const BauartDatensatz& satz) override;
  void GetAbschnittsTitel(std::string& text) override;
  void GetProduktFilter(std::string& text, bool schacht, long hersteller, long hersteller2) override;

  // Opening the input pages: the prefilled working copy and the page
  // templates in page order.
  struct Eingabe {
    std::unique_ptr<CVerb> Kopie;
    std::vector<int> Vorlagen;
  };
  virtual Eingabe OeffneEingabe();

  // ---- CKWXBase ----
  void Vorschlag(CWerte* wert) override;
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte* wert) override;
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;
  int GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit, int index,
                      bool ende) override;

  // ---- Imports and measures ----
  // The section "Verbindungsstück-1" of a hand-over file.
  void LeseTextblock(const std::string& pfad);
  void LeseSchnelldaten(const CRohr& quelle);
  void SetzeAbgasklappe();
  void BegrenzeAnteil();
  // Round cross section for the flue-gas mass flow of the heat generator
  // upstream, snapped to the neighbouring product sizes.
  void PasseQuerschnittAn(double massenstrom, const std::vector<double>& groessen);

  // Diameter of the appliance's flue outlet, the proposal for Dh; filled
  // when the input is opened, not filed.
  double AnschlussDurchmesser = 0.0;

  struct Grenzen : RohrGrenzen {
    int R_DEFAULT = -1;
  };
  static const Grenzen& GetGrenzen() { return s_Grenzen; }
  static void VergissGrenzen() { s_Grenzen.R_VOR = -1.0; }

 private:
  void SetzeWerte();
  static Grenzen s_Grenzen;
};
