// CNebenLuft: the component through which room air enters the flue gas, a
// secondary-air device (draught regulator) or, with its device switch off, a
// draught diverter. It mixes one trial value of the secondary-air mass flow
// into the state of the heat-generator chain, computes the pressures of the
// device and hands the mixed state on; the calculation run iterates the
// trial value. Two result rows per case, one per value set of the state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/plant/abgaszustand.h"
#include "calc/physics/components/modul.h"
#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

namespace zv::devices {
class Anlagenstruktur;
class Aufstellraum;
class SeitenFabrik;
}  // namespace zv::devices

// One result row of the device for one case and one value set.
class CNebWerte {
 public:
  double CpLuft = 0.0;         // cpL, J/(kg K)
  double TempMisch = 0.0;      // tm, degrees C
  double H2O = 0.0;            // mixed water-vapour content, % by volume
  double CO2 = 0.0;            // mixed CO2 content, % by volume
  double Gaskonstante = 0.0;   // Rm, J/(kg K)
  double Dichte = 0.0;         // rho, kg/m3
  double Geschwindigkeit = 0.0;  // w, m/s
  double ZugZuluft = 0.0;      // pZ, Pa
  double Einstelldruck = 0.0;  // pE, Pa
  double ZugGeraet = 0.0;      // pN, Pa
  double Massenstrom = 0.0;    // secondary-air mass flow, kg/s
  double Zeta = 0.0;
  std::int32_t Lastfall = 0;
  std::string Text;

  void Serialize(zv::archive::ArchiveWriter& ar) const;
  void Serialize(zv::archive::ArchiveReader& ar);
};

class CNebenLuft : public CModul, public CKWXBase {
 public:
  CNebenLuft();
  ~CNebenLuft() override;
  CNebenLuft& operator=(const CNebenLuft& other);
  bool operator==(const CNebenLuft& other) const;
  bool operator!=(const CNebenLuft& other) const { return !(*this == other); }

  const ModulKlasse* GetRuntimeClass() const override;
  void Serialize(zv::archive::ArchiveWriter& ar) const override;
  void Serialize(zv::archive::ArchiveReader& ar, int version) override;
  CAbgasZustand* BerechneModul(CAbgasZustand* zulauf, int lastfall, int fallindex, CAbgasZustand* zweig,
                               int extra) override;
  void SetzeFolgeFlaeche(double flaeche) override { Flaeche = flaeche; }
  double GetFlaeche() override { return Flaeche; }
  void SetzeLuftwert(double) override {}
  double GetLuftwert() override { return 0.0; }
  int GetEingabeStatus() override { return EingabeStatus; }
  void UebernehmeEingabe(EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) override;
  void FuelleBaumzweig(AnlagenBaum*, AnlagenBaum::Eintrag) override {}
  std::string GetBezeichnung() override;
  void SetzeKettensumme(double wert) override { Kettensumme = wert; }
  void AddiereKettensumme(double) override {}
  double GetKettensumme() override { return Kettensumme; }
  void ResetKettensumme() override { Kettensumme = 0.0; }
  int HatAbzweigFormstueck() override { return 0; }
  void StoffwertZeilen(CAusgabeListe& zeilen, int& abschnitt) override;
  void DatenZeilen(int&, int, CAusgabeListe&) override {}
  void VerwerfeLetztenFall() override;
  void UebernehmeAlsFall(int fall) override;

  // Creates the input page (template 157) on a working copy and the
  // section page (template 450).
  virtual void OeffneEingabe(EingabeSeiten& seiten, zv::devices::SeitenFabrik& fabrik);
  // Mixes the trial mass flow into the given value set of the state.
  virtual void BerechneMischung(CNebWerte& zeile, const CAbgasZustand& zustand, bool ersterSatz);

  // The size group for the section at the place code, -1 without one.
  int GroesseNachQuerschnitt(int ort) const;
  // Stores the group of the structure's place code and applies its factors.
  void AktualisiereGroesse();
  // The operating point of the main print: pE, mNL and tm of rows 1 and tm
  // of rows 2 of the first row of the load (full load: bit 1, else bit 2).
  void GetBetriebspunkt(bool vollast, double& pE, double& mNL, double& tm1, double& tm2) const;

  // CKWXBase
  void Vorschlag(CWerte* wert) override;
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte* wert) override;
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) override;
  int GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit, int index,
                      bool ende) override;

  // Class limits from the profile section "Nebenluft", read once.
  struct Grenzen {
    double A0min, A0max, A0vor, A1min, A1max, A2min, A2max, TLmin, TLmax, TLvor, RFmin, RFmax, RFvor;
  };
  static const Grenzen& LeseGrenzen();
  // Forgets the limits (tests; a changed profile).
  static void VergissGrenzen();

  CWString Text1;                  // control 1216
  CWString Text2;                  // control 1215
  std::int32_t Einbau1 = 1;        // installation settings of the input pages
  std::int32_t Einbau2 = 6;
  CWShort Gruppe;                  // control 1100: size group 0 ... 5, 6 entered factors
  CWDouble A0;                     // control 1101, set pressure, Pa
  CWDouble A1;                     // control 1102
  CWDouble A2;                     // control 1103
  CWDouble TNL;                    // control 1104, air inlet temperature, degrees C
  CWDouble Feuchte;                // control 1105, relative humidity, %
  CWDouble MNL;                    // secondary-air mass flow (trial value), kg/s
  CWDouble H2OLuft;                // water-vapour content of the air, % by volume
  CWDouble Zeta;                   // junction loss coefficient
  CWDouble Exponent;               // control 1108, exponent a1
  std::int32_t Geraet = 1;         // 1 secondary-air device, 0 draught diverter
  double Flaeche = 0.0;            // junction area (downstream neighbour)
  double Winkel = 0.0;             // junction angle, degrees
  CAbgasZustand Zustand;
  const zv::devices::Anlagenstruktur* Aufbau = nullptr;  // not owned
  zv::devices::Aufstellraum* Raum = nullptr;             // not owned
  double Kettensumme = 0.0;
  std::int32_t LetzterFall = -1;
  double P0 = 0.0;                 // pressure value of the first incoming state of a case
  std::vector<std::unique_ptr<CNebWerte>> Reihe1;  // second value set
  std::vector<std::unique_ptr<CNebWerte>> Reihe2;  // first value set
  std::unique_ptr<CAbgasZustand> Probe;            // first incoming state of the newest case

 private:
  void SetzeFaktoren();
};
