// The flue-gas state record that the calculation walks hand from component
// to component: in flow direction the heat generators start it with the
// flue gas they produce and every component downstream changes its own
// copy; against the flow the chimney head starts it with the draught
// available at the outlet and every component upstream adds what it costs.
//
// Plain data, copied by value; every component owns one record and hands on
// a pointer to it. Header only, so that the component base and every
// component module can use it without linking the plant library.
#pragma once

#include <cstdint>

#include "calc/physics/zeta.h"

// One gas state (of one of the two passes of a case).
struct CGaswerte {
  double CO2 = 0.0;     // % by volume, dry flue gas
  double H2O = 0.0;     // % by volume; 1.1 for air from an appliance out of operation
  double R = 0.0;       // gas constant, J/(kg K)
  double t = 0.0;       // temperature, degrees C
  double cp = 0.0;      // specific heat capacity, J/(kg K)
  double FC0 = 0.0, FC1 = 0.0, FC2 = 0.0, FC3 = 0.0;  // heat-capacity coefficients of the fuel
  double MStrom = 0.0;  // mass flow of this pass, kg/s
  double TVerbrennungsluft = 0.0;  // combustion-air temperature, degrees C
  double LuftWert1 = 0.0;  // multiplier applied to the air duct's heat transfer (element 0 only)
  double LuftWert2 = 0.0;  // alpha at the inner wall of the last annular gap (element 0 only)
  double Luftfuehrung = 0.0;  // air-duct kind of the last section (element 0 only)
};

// Pressures (Pa) and section values collected along a walk.
struct CDruckwerte {
  double PErforderlich = 0.0;
  double PVerfuegbar = 0.0;
  double Alpha = 0.0;
  double KWert = 0.0;
  double Waermedurchlasswiderstand = 0.0;
  double Dh = 0.0;
  double Wangendicke = 0.0;
  double AlphaAussen = 0.0;
  double TAustritt = 0.0;
  double Rauhigkeit = 0.0;
  double Hoehe = 0.0;
  double Taupunkt = 0.0;
  double FsTerm = 0.0;
  double W = 0.0;
  double W2 = 0.0;
  double PVerluste = 0.0;
  double PLuft = 0.0;
  double PLuftLauf = 0.0;
  double Reserve = 0.0;
};

// What the next junction upstream needs for its tee, and per-pass flags.
struct CAbgasZustandTeil {
  double Winkel = 0.0;
  std::uint32_t Durchgang = 0;  // 2 through the branch, 1 straight passage, 0 no tee
  CZetaEintrag Formstueck;      // first fitting entry of the section holding the tee
  double MassenstromEigen = 0.0;
  double MassenstromZweig = 0.0;
  double FlaecheEigen = 0.0;
  double FlaecheZweig = 0.0;
  double WZweig = 0.0;
  double RhoZweig = 0.0;
  std::uint32_t Reserve2 = 0;
  std::uint32_t MitVerbrennung = 0;  // 1 combustion gas, 0 pure air (a section's "in operation")
  std::uint32_t Zustandsmerker = 0;  // 1: the sections downstream skip this case
  std::uint32_t Durchlauf = 0;       // pass selector; with multiple occupancy also the section series filled
  double LuftWerte[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  void* Ergebnisse = nullptr;        // the plant's result holder, not owned
};

class CAbgasZustand {
 public:
  // The gas element of a pass: element 0 while Durchlauf is non-zero,
  // element 1 while it is zero.
  CGaswerte& GasDesDurchlaufs() { return Gas[Abzweig.Durchlauf ? 0 : 1]; }
  // The flue gas together with the secondary air a device added, kg/s.
  double MassenstromGesamt() const { return Massenstrom + NebenluftMassenstrom; }

  CGaswerte Gas[2];
  CDruckwerte Druck;
  double Flaeche = 0.0;               // m2
  double Luftwert = 0.0;
  double Massenstrom = 0.0;           // kg/s
  double NebenluftMassenstrom = 0.0;  // kg/s
  double Luftmassenstrom = 0.0;       // kg/s
  double TLuft = 0.0;                 // degrees C; a section's series B runs at it
  double TArbeit = 0.0;
  double PArbeit = 0.0;
  double RhoLuft = 0.0;               // kg/m3
  double Reserve1 = 0.0;
  std::uint32_t Brennstoffzeile = 0;
  std::uint32_t Koeffizientenspalte = 0;
  CAbgasZustandTeil Abzweig;
  std::uint32_t Erfuellt = 0;
  std::uint8_t GueltigB = 1;
  std::uint8_t GueltigA = 1;
  std::uint8_t Marke = 0;
};
