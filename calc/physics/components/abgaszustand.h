// The flue-gas state record that the calculation walks hand from component
// to component. The heat generators and air-supply parts own its meaning;
// the record itself lives here, with the component base, so that the tree
// walks can combine it before those classes exist.
//
// Seam: the fields are those the walks and the pipe sections read and
// write; the heat generator adds its own parts in its module.
#pragma once

#include <cstdint>

class CSKopf;

class CAbgasZustand {
 public:
  // One set of flue-gas values (series A or B).
  struct Werte {
    double CO2 = 0.0;
    double H2O = 0.0;
    double Gaskonstante = 0.0;
    double Temp = 0.0;  // flue-gas entry temperature, degrees C
    double Cp = 0.0;
    double Fc0 = 0.0, Fc1 = 0.0, Fc2 = 0.0, Fc3 = 0.0;
    double MassenstromKond = 0.0;  // humid flue-gas mass flow, kg/s
  };

  CAbgasZustand() = default;
  CAbgasZustand(const CAbgasZustand&) = default;
  CAbgasZustand& operator=(const CAbgasZustand&) = default;
  virtual ~CAbgasZustand() = default;

  double Massenstrom() const { return Massenstrom1 + Massenstrom2; }

  Werte A;
  Werte B;
  double LuftTempA = 0.0;
  double LuftseitenFaktorA = 0.0;
  double LuftwertA = 0.0;
  double LuftfuehrungWert = 0.0;
  double LuftTempB = 0.0;
  double UmgebungsTemp = 0.0;
  double UmgebungsTempB = 0.0;
  double DichteB = 0.0;
  double Flaeche = 0.0;
  double LuftFlaeche = 0.0;
  double Massenstrom1 = 0.0;  // ṁ = ṁ_1 + ṁ_2, kg/s
  double Massenstrom2 = 0.0;
  double LuftMassenstrom = 0.0;  // ṁ_L, kg/s
  std::int32_t Brennstoff = 0;   // fuel row index
  std::int32_t Spalte = 1;       // coefficient column, 1 or 2
  std::int32_t InBetrieb = 0;
  std::int32_t Ueberspringen = 0;
  std::int32_t Durchreichen = 0;
  CSKopf* Kopf = nullptr;
  std::uint8_t RechneA = 1;
  std::uint8_t RechneB = 1;
  std::int32_t ReiheA = 0;        // non-zero: the walk fills state series A, else B
  std::int32_t ErstesModul = 0;
  std::int32_t NichtsWeitergeben = 0;
  std::int32_t Erfuellt = 0;      // fulfilled flag, combined by AND over the chains

  // Junction the state meets (1 straight passage, 2 branch, else none).
  std::int32_t AbzweigArt = 0;
  std::int32_t AbzweigFormstueckArt = 0;  // kind of its fitting entry; 12 is a tee
  double AbzweigFlaeche = 0.0;       // j4: area of the joining stream
  double AbzweigMassenstrom = 0.0;   // j2: mass flow of the joining stream
  double NachbarFlaeche = 0.0;       // j3: area of the neighbouring section
  double NachbarMassenstrom = 0.0;   // j1: mass flow of the neighbouring section
  double AbzweigWinkel = 0.0;
  double AbzweigDichte = 0.0;        // ρ_x of the joining stream
  double AbzweigGeschwindigkeit = 0.0;  // w_x
  double AbzweigLuftFlaeche = 0.0;   // air path: the joining stream's duct area
  double AbzweigLuftMassenstrom = 0.0;

  // Pressures of the walk against the flow.
  double Druckwert = 0.0;      // pressure value handed back up the tree, Pa
  double Druckwert2 = 0.0;
  double Druckterm = 0.0;      // summed pressure term, added over both chains, Pa
  double DruckSumme1 = 0.0;    // accumulated pressure sums
  double DruckSumme2 = 0.0;
  double DruckSumme3 = 0.0;
  // Outside-air density ρ_L for the draught, kg/m3.
  double AussenluftDichte = 0.0;
  // Values the step against the flow hands upward.
  double Dichte = 0.0;               // ρ_m
  double Geschwindigkeit = 0.0;      // w_m
  double Geschwindigkeit2 = 0.0;     // w_2
  double LuftDichte = 0.0;           // combustion air ρ_L of the section
  double LuftGeschwindigkeit = 0.0;  // combustion air w_L
  double LuftTemp = 0.0;             // combustion-air temperature
  double TempMittel = 0.0;
  double TempAustritt = 0.0;         // T_o of the connecting piece
  // Wall data of the chimney section just passed.
  double WandAlpha = 0.0;            // α_i + α_K
  double WandK = 0.0;                // k
  double WandWiderstand = 0.0;       // 1/Λ
  double WandDh = 0.0;
  double WandDicke = 0.0;
  double WandAlphaAussen = 0.0;
  double WandRauhigkeit = 0.0;
  double WandTaupunkt = 0.0;
  double HoeheSumme = 0.0;           // accumulated effective height, m
  double Widerstand1 = 0.0;
  double Widerstand2 = 0.0;
  double KopfWiderstand = 0.0;  // resistance part the chimney head collects
};
