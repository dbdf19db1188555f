// CHosenSt: the breeches piece, through which the flue gas divides into two
// equal legs. In flow direction it halves the mass flow, adds the loss of
// the change of cross-section and hands the state on; it keeps one result
// row per calculation case for the listings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/plant/abgaszustand.h"
#include "calc/physics/components/modul.h"
#include "kwxlib/core/kwxbase.h"
#include "kwxlib/core/werte.h"

namespace zv::devices {
class Anlagenstruktur;
}

// One result row of the breeches piece (one case).
class CHosenErgebnis {
 public:
  double Massenstrom = 0.0;      // half of the incoming mass flow, kg/s
  double Temperatur = 0.0;       // second value set, degrees C
  double Temperatur2 = 0.0;      // first value set
  double Druck = 0.0;            // pressure value + change loss - summed term, Pa
  double Dichte = 0.0;
  double Geschwindigkeit = 0.0;
  double Verlust = 0.0;          // loss of the change of cross-section, Pa
};

class CHosenSt : public CModul, public CKWXBase {
 public:
  CHosenSt();
  ~CHosenSt() override;
  CHosenSt& operator=(const CHosenSt& other);

  const ModulKlasse* GetRuntimeClass() const override;
  void Serialize(zv::archive::ArchiveWriter& ar) const override;
  void Serialize(zv::archive::ArchiveReader& ar, int version) override;
  CAbgasZustand* BerechneModul(CAbgasZustand* zulauf, int lastfall, int fallindex, CAbgasZustand* zweig,
                               int extra) override;
  void SetzeFolgeFlaeche(double flaeche) override { AustrittFlaeche.Wert = flaeche; }
  double GetFlaeche() override { return -1.0; }
  void SetzeLuftwert(double) override {}
  double GetLuftwert() override { return 0.0; }
  int GetEingabeStatus() override { return EingabeStatus; }
  void SetzeKettensumme(double) override {}
  void AddiereKettensumme(double) override {}
  double GetKettensumme() override { return 0.0; }
  void ResetKettensumme() override {}
  int HatAbzweigFormstueck() override { return 0; }
  void VerwerfeLetztenFall() override;
  void UebernehmeAlsFall(int fall) override;

  // CKWXBase
  void Vorschlag(CWerte*) override {}
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte*) override { return 0; }
  void VorAnzeige() override {}
  const std::string& GetSektion() override;
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>*) override {
    meldungen.clear();
    return 0;
  }
  int GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit, int index,
                      bool ende) override;

  CWDouble EintrittFlaeche;       // area of the incoming state
  CWDouble AustrittFlaeche;       // area of the component downstream
  CWDouble AustrittDh;            // sqrt(4 A_out / pi), to 1/1000
  CWDouble UebergangZeta;         // loss coefficient of the change of cross-section
  const zv::devices::Anlagenstruktur* Aufbau = nullptr;  // not owned
  CAbgasZustand Zustand;
  std::int32_t LetzterFall = -1;
  std::vector<std::unique_ptr<CHosenErgebnis>> Ergebnisse;
};
