// CSchorn: the chimney section, one vertical section of the chimney (or of
// the vertical flue-gas line in positive-pressure operation) between two
// connection levels. A pipe section with the chimney's limits, value
// descriptions and links, range check, product rules, captions, its step in
// the walk against the flow, its plant-text element and its two importers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/physics/components/rohr.h"
#include "calc/physics/components/rohr_grenzen.h"

class CSchorn : public CRohr {
 public:
  CSchorn();
  CSchorn(const CSchorn& other);
  CSchorn& operator=(const CSchorn& other);

  // ---- CModul ----
  const ModulKlasse* GetRuntimeClass() const override;
  std::string GetMasseXml() override;
  int GetSkizzenTyp() override;
  void UebernehmeEingabe(EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) override;
  void FuelleBaumzweig(AnlagenBaum* baum, AnlagenBaum::Eintrag eltern) override;
  std::string GetBezeichnung() override;
  void SammleErzeugerWert(double& wert, int& modus, int fall) override;
  void SchreibeXml(std::string& text, int flag) override;
  CAbgasZustand* Rechenlauf(CAbgasZustand* zustand, int extra) override;

  // ---- CRohr ----
  void SetzeRingspaltVorgabe() override;
  bool IstProduktErlaubt(const BauartDatensatz& satz) override;
  bool PasstProduktsatz(const BauartDatensatz& satz) override;
  void GetAbschnittsTitel(std::string& text) override;
  int IstSchornstein() override { return 1; }
  void GetProduktFilter(std::string& text, bool schacht, long hersteller, long hersteller2) override;

  // Opening the input pages: the working copy, prefilled from the
  // neighbours, and the page templates in page order. The pages are bound
  // to the copy; the master dialog owns both.
  struct Eingabe {
    std::unique_ptr<CSchorn> Kopie;
    std::vector<int> Vorlagen;
  };
  virtual Eingabe OeffneEingabe();
  // The optional pages of the section after its three fixed ones, in page
  // order; the child item of the n-th carries the item data 3 + n.
  enum class Zusatzseite { Luftleitung, Ueberstroem, Abluftventil };
  std::vector<Zusatzseite> Zusatzseiten() const;

  // ---- CKWXBase ----
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte* wert) override;
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;
  int GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit, int index,
                      bool ende) override;

  // ---- Imports ----
  // The sections "Abgasanlage" and "Verbindungsstück-1" of a hand-over file.
  void LeseAbgasanlage(const std::string& pfad);
  // A pipe section of a quick-calculation file.
  void LeseSchnelldaten(const CRohr& quelle);

  // The class-wide limit set (profile section "Schorn"), read on first use.
  struct Grenzen : RohrGrenzen {};
  static const Grenzen& GetGrenzen() { return s_Grenzen; }
  // Forgets the set so that the next section reads the profile again.
  static void VergissGrenzen() { s_Grenzen.R_VOR = -1.0; }

 private:
  void SetzeWerte();
  static Grenzen s_Grenzen;
};
