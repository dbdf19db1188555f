// CAbzweige: the junction at which two flue-gas chains meet (multiple
// occupancy). In flow direction it merges the two incoming states into one
// (mass flows summed, gas properties mixed); against the flow it hands the
// chimney's state on to both chains, telling each how it enters the tee.
// It has no inputs, no page, no results and is never stored: the document
// creates junctions from the plant structure.
#pragma once

#include "calc/physics/components/modul.h"
#include "calc/plant/abgaszustand.h"

class CAbzweige : public CModul {
 public:
  CAbzweige();
  ~CAbzweige() override;

  const ModulKlasse* GetRuntimeClass() const override;
  CAbgasZustand* BerechneModul(CAbgasZustand* erster, int lastfall, int fallindex, CAbgasZustand* zweiter,
                               int argument) override;
  void SetzeFolgeFlaeche(double flaeche) override { m_Folgeflaeche = flaeche; }
  double GetFlaeche() override { return m_Folgeflaeche; }
  void SetzeLuftwert(double wert) override { m_Luftwert = wert; }
  double GetLuftwert() override { return m_Luftwert; }
  int GetEingabeStatus() override { return 0; }
  void SammleErzeugerWert(double& wert, int& modus, int fall) override;
  void SchreibeXml(std::string& text, int schliessen) override;
  void SetzeKettensumme(double) override {}
  void AddiereKettensumme(double) override {}
  double GetKettensumme() override { return 0.0; }
  void ResetKettensumme() override {}
  int HatAbzweigFormstueck() override { return AbzweigMerkmal; }
  CAbgasZustand* BerechneSchritt(CAbgasZustand* zustand, int lastfall, int fallindex, int argument) override;
  CAbgasZustand* Rechenlauf(CAbgasZustand* zustand, int argument) override;

  // True when the first upstream link is a connecting piece.
  bool IstAbzweigVerb() const;
  // Iterates the combustion-air temperature of the first chain (annular
  // gap) until its state carries `ziel`; at most 250 rounds.
  CAbgasZustand* GleicheLufttemperaturAn(double ziel, bool ersterDurchlauf, int fallindex, int argument);

  // Mixes the gas states a (mass flow mA) and b (mB) into `out`; cp stays.
  static void MischeGaswerte(CGaswerte* out, const CGaswerte* a, const CGaswerte* b, double mA, double mB);
  // The weighted mean of coefficient x CO2, divided by the mixed CO2.
  static double MischeKoeffizient(double co2Mix, double mA, double co2A, double kA, double fA, double mB,
                                  double co2B, double kB, double fB);

  CAbgasZustand m_Zustand;
  double m_PVerfuegbar = 0.0;   // available draught as it arrived from downstream, Pa
  double m_Folgeflaeche = 0.0;  // m2
  double m_Luftwert = 0.0;
  double m_Reserve1 = 0.0;
  double m_Reserve2 = 0.0;
  // Number of rounds of the last air-temperature iteration.
  int m_Iterationen = 0;

 private:
  // Step parameters of the air-temperature iteration.
  double m_Schritt = 0.01;
  double m_Grenze = 0.1;
};
