// The flue-gas state and calculator of one flue-path section for one
// operating case: the section results, the EN 13384-1 section formulas
// (heat transmission, cooling, temperatures, pressures, limit length), the
// condensing-section calculation, the load-case caption and the record in
// the plant file.
#pragma once

#include <cstdint>
#include <string>

#include "calc/physics/stoff.h"

class CZeta;
struct CZetaEintrag;

// The junction data of the incoming state record that the pressure step of
// a pipe section reads (kind 1 straight passage, 2 branch, otherwise none).
struct Vereinigungsdaten {
  int Art = 0;
  const CZetaEintrag* Eintrag = nullptr;  // the fitting of the junction
  double j1 = 0, j2 = 0, j3 = 0, j4 = 0;  // flue-gas path: mass flows and areas
  double Winkel = 0;
  double wX = 0, rhoX = 0;                // joining flue-gas stream
  double a1 = 0, a2 = 0, a3 = 0, a4 = 0;  // air path: areas and mass flows
  double wXL = 0, rhoXL = 0;              // joining air stream
};

class CRechnen : public CStoff {
 public:
  explicit CRechnen(const zv::physics::StoffGrunddaten* grunddaten = nullptr);
  CRechnen(const CRechnen& other);
  CRechnen& operator=(const CRechnen& other);
  ~CRechnen() override = default;

  // The flue-gas properties at the mean temperature TempMittel, in the
  // order each needs the one before: density, velocity, viscosity, Reynolds,
  // heat capacity, conductivity, Prandtl, friction (rough, then smooth),
  // Nusselt and inner heat transfer. The pipe section and the counter-flow
  // calculation both run this sequence.
  void BerechneStroemungswerte(double massenstrom, double flaeche, double dh, double rauhigkeit, double laenge);

  // Section formulas. In each α = α_i + α_K; temperatures in degrees C.
  void BerechneWaermedurchgang(double widerstand, double alphaAussen, double dh, double dha, double sh);
  void BerechneWaermedurchgangMuendung(double widerstand, double alphaAussen, double dh, double dha,
                                       double sh, double rz);
  void BerechneAbkuehlzahl(double umfang, double laenge, double massenstrom);
  void BerechneMittlereTemperatur(double tu, double te);
  void BerechneAustrittstemperatur(double tu, double te);
  void BerechneReibungsdruck(double laenge, double dh, double zetaSumme);
  void SummeDruckverluste();
  void BerechneGeschwindigkeitsdruck();
  void BerechneGeschwindigkeitsdruck(double rhoX, double wX);
  void BerechneRuhedruck(double hoehe, double rhoLuft);
  void BerechneGrenzlaenge(double umfang, double tu, double tuw, double massenstrom, double laenge,
                           bool frostgrenze);
  void BerechneTemperaturNachLaenge(double umfang, double massenstrom, double teillaenge, double tu,
                                    double tuw, double te);
  void BerechneWaermeinhalt(double massenstrom);

  // Junction terms of the pressure step: ζ_V1, P_V1, ζ_V2, P_V2 from the
  // junction kind, with the tee formulas of the section's fittings.
  void BerechneVereinigung(const Vereinigungsdaten& v, CZeta& formstuecke);
  // Combustion-air side of a thermally coupled annular gap: buoyancy,
  // velocity change, junction and friction terms of the air and their total;
  // returns the pressure requirement P_B. `rhoLuft` the outside-air density
  // of the record, `zetaSummeL` the air duct's sum of coefficients.
  double BerechneLuftseitenDruckRingspalt(const Vereinigungsdaten& v, double rhoLuft, double wirksameHoehe,
                                          double luftLaenge, double luftDh, double zetaSummeL, bool mehrfach);

  // Condensing section: walks the section in pieces of at most 0.05 m and
  // expresses the heat of condensation as α_K. Throws the integer 1 when an
  // inner iteration does not converge (after writing the piece's results).
  void BerechneKondensation(double laenge, double tu, double massenstromX, double massenstrom, double te,
                            double widerstand, double alphaAussen, double dh, double dha, double umfang,
                            double flaeche, double sh);

  // Condensation fraction η at a piece's entry temperature (profile
  // "Variante"/"Kondensation" 0 or not), limited to 0.1 ... 0.8.
  static double Kondensationsanteil(double tEin, int variante);
  // Piece length of the condensing calculation: L halved while above 0.05 m.
  static double Kondensationsstueck(double laenge);

  // Stores the load-case flags and builds the caption `Fallbezeichnung`.
  void SetzeLastfall(int flags);

  void Serialize(zv::archive::ArchiveWriter& ar) const override;
  void Serialize(zv::archive::ArchiveReader& ar, int version) override;

  // Group A: section results of the flue gas.
  CWDouble Waermedurchgang;          // k, W/(m2 K)
  CWDouble WaermedurchgangMuendung;  // k_ob
  CWDouble Abkuehlzahl;              // K
  CWDouble TempMittel;               // T_m
  CWDouble TempAustritt;             // T_o
  CWDouble TempEintritt;             // T_e
  CWDouble TempInnenwandMuendung;    // T_iob
  CWDouble DruckReibung;             // P_R, Pa
  CWDouble DruckSumme;               // P_ges
  CWDouble DruckRuhe;                // P_H
  CWDouble DruckGeschwindigkeit;     // P_G
  CWDouble DruckVereinigung1;        // P_V1
  CWDouble DruckVereinigung2;        // P_V2
  CWDouble ZetaVereinigung2;
  CWDouble ZetaVereinigung1;

  // Group B: wall temperatures at the mean, entry and exit gas temperature.
  CWDouble WandTempMittel[5];
  CWDouble WandTempEintritt[5];
  CWDouble WandTempAustritt[5];

  // Group C.
  CWDouble TempInnenwandEintritt;
  CWDouble TempInnenwandAustritt;
  CWDouble TempNachTeillaenge;
  CWDouble TempInnenwandNachTeillaenge;
  CWDouble WiderstandWand;
  CWDouble LuftWaermedurchgang;
  CWDouble LuftAbkuehlzahl;
  CWDouble LuftTempMittel;
  CWDouble LuftTempEintritt;
  CWDouble LuftTempAustritt;
  CWDouble Waermekapazitaetsverhaeltnis;
  CWDouble LuftseitenFaktor;
  CWDouble TempRohrAussen;
  CWDouble TempMantel;
  CWDouble LuftZetaVereinigung2;
  CWDouble LuftZetaVereinigung1;
  CWDouble LuftDruckRuhe;
  CWDouble LuftDruckGeschwindigkeit;
  CWDouble LuftDruckVereinigung1;
  CWDouble LuftDruckVereinigung2;
  CWDouble LuftDruckReibung;
  CWDouble LuftDruckSumme;
  CWDouble WaermestromAbgas;
  CWDouble WaermestromKonvektionInnen;
  CWDouble WaermestromKonvektionAussen;
  CWDouble WaermestromLuft;
  CWDouble WaermestromUmgebung;
  CWDouble WaermestromStrahlung;
  CWDouble WaermeinhaltEintritt;
  CWDouble WaermeinhaltAustritt;
  CWDouble WaermeinhaltMittel;

  // Group D: plain values. The heat-generator values and integers are
  // defined and used by the heat generator of the case.
  double WrzWert1 = 0.0;
  double Massenstrom = 0.0;       // ṁ, kg/s; 0 marks a case without flow
  double LuftMassenstrom = 0.0;   // ṁ_L, kg/s
  double WrzWert2 = 0.0;
  double WrzWert3 = 0.0;
  double WrzWert4 = 0.0;
  double DruckBedarfLuft = 0.0;   // P_B, Pa
  double CO2 = 0.0;               // σ(CO2), %
  double WrzWert5 = 0.0;
  double WrzWert6 = 0.0;
  std::int32_t WrzInt1 = 1;
  double Druck1 = 0.0;            // the three pressure sums of the walk
  double Druck2 = 0.0;
  double Druck3 = 0.0;
  double AlphaKond = 0.0;         // α_K, W/(m2 K)
  double MassenstromKond = 0.0;   // mass flow after condensation, kg/s
  std::int32_t WrzInt2 = 0;
  double Fc0 = 0.0, Fc1 = 0.0, Fc2 = 0.0, Fc3 = 0.0;
  double Grenzwert = 1e18;
  std::int32_t WrzInt3 = 0;
  std::string Fallbezeichnung;
};

namespace zv::physics {
// Registers the texts of the section physics (captions, fitting names,
// messages) with the program's string table. Called once at start.
void RegistrierePhysikTexte();
}  // namespace zv::physics
