// CWTauscher: a flue-gas heat exchanger in the flue path between a heat
// generator and the chimney. The flue gas enters through an inlet nozzle, is
// cooled to a given outlet temperature and leaves through an outlet nozzle;
// the exchanger needs or supplies a pressure. Per case it computes the
// velocities, densities, transition losses and volume flow in flow
// direction, and subtracts its loss from the available draught against it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/plant/abgaszustand.h"
#include "calc/physics/components/modul.h"
#include "calc/physics/rechnen.h"
#include "calc/physics/zeta.h"
#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

namespace zv::devices {
class Anlagenstruktur;
class SeitenFabrik;
}  // namespace zv::devices

// One nozzle of the exchanger.
struct CWTStutzen {
  CWShort Form;          // 0 circular, 1 square, 2 rectangle, 3 oval
  CWDouble Durchmesser;  // m; after the geometry step the hydraulic diameter
  CWDouble Weite1;       // m
  CWDouble Weite2;       // m
  CWDouble Flaeche;      // m2, computed
  CWDouble Umfang;       // m, computed

  bool operator==(const CWTStutzen& o) const;
  // The inner geometry by shape (area, circumference, hydraulic diameter).
  void BerechneGeometrie();
};

class CWTauscher : public CModul, public CKWXBase {
 public:
  CWTauscher();
  ~CWTauscher() override;
  CWTauscher& operator=(const CWTauscher& other);
  bool operator==(const CWTauscher& other) const;
  bool operator!=(const CWTauscher& other) const { return !(*this == other); }

  const ModulKlasse* GetRuntimeClass() const override;
  void Serialize(zv::archive::ArchiveWriter& ar) const override;
  void Serialize(zv::archive::ArchiveReader& ar, int version) override;
  CAbgasZustand* BerechneModul(CAbgasZustand* zulauf, int lastfall, int fallindex, CAbgasZustand* zweig,
                               int extra) override;
  void SetzeFolgeFlaeche(double flaeche) override;
  double GetFlaeche() override { return Austritt.Flaeche.Wert; }
  void SetzeLuftwert(double) override {}
  double GetLuftwert() override { return 0.0; }
  int GetEingabeStatus() override { return EingabeStatus; }
  void UebernehmeEingabe(EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) override;
  void FuelleBaumzweig(AnlagenBaum*, AnlagenBaum::Eintrag) override {}
  std::string GetBezeichnung() override;
  void SetzeKettensumme(double) override {}
  void AddiereKettensumme(double) override {}
  double GetKettensumme() override { return 0.0; }
  void ResetKettensumme() override {}
  int HatAbzweigFormstueck() override { return 0; }
  void StoffwertZeilen(CAusgabeListe& zeilen, int& abschnitt) override;
  void DatenZeilen(int& abschnitt, int auswahl, CAusgabeListe& zeilen) override;
  void VerwerfeLetztenFall() override;
  void UebernehmeAlsFall(int fall) override;
  CAbgasZustand* BerechneSchritt(CAbgasZustand* zustand, int lastfall, int fallindex, int extra) override;
  void UebergebeKettenwerte(int& a, double& b, double& c) override;

  // The input page (dialog 428) on a working copy and the split page
  // (dialog 450, mode 2) linked to it.
  virtual void OeffneEingabe(EingabeSeiten& seiten, zv::devices::SeitenFabrik& fabrik);

  // CKWXBase
  void Vorschlag(CWerte*) override {}
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte* wert) override;
  int WertGeaendert(CWerte*) override { return 0; }
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  // The number of messages.
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;
  int GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit, int index,
                      bool ende) override;

  CWString Hersteller;   // control 1571
  CWString Typ;          // control 1109
  CWString Baujahr;      // control 1110
  CWDouble TVoll;        // control 1572, outlet temperature at full load, degrees C
  CWDouble PVoll;        // control 1038, pressure at full load, Pa
  CWDouble VVoll;        // control 1043, operating volume flow, m3/h (result)
  CWDouble TTeil;        // control 1036
  CWDouble PTeil;        // control 1039
  CWDouble VTeil;        // control 1044
  CWTStutzen Eintritt;
  CWTStutzen Austritt;
  CZeta Zeta;            // fittings; inlet transition group 0, outlet group 1
  std::vector<std::unique_ptr<CRechnen>> Faelle;
  std::uint32_t MitTeillast = 0;
  std::uint32_t Wert2 = 0;
  std::uint32_t TempFehlerVoll = 0;
  std::uint32_t TempFehlerTeil = 0;
  const zv::devices::Anlagenstruktur* Aufbau = nullptr;  // not owned
  CAbgasZustand Zustand;
  std::int32_t LetzterFall = -1;
  CWDouble Folgeflaeche;  // area of the downstream neighbour, m2

 private:
  std::unique_ptr<CRechnen> NeuerFall() const;
};
