// Flue-gas properties of one calculation state after EN 13384-1: gas
// constant, water vapour, dew point, densities, velocity, viscosity,
// conductivity, heat capacity, Prandtl, Reynolds, friction coefficient,
// Nusselt and the inner heat-transfer coefficient. Base of the per-section
// calculator CRechnen.
#pragma once

#include <cstdint>

#include "kwxlib/core/werte.h"

namespace zv::archive {
class ArchiveWriter;
class ArchiveReader;
}  // namespace zv::archive

namespace zv::physics {
class StoffGrunddaten;
}

class CStoff {
 public:
  // Index of each quantity; the index fixes the order in the plant file.
  enum Groesse : int {
    Frei0 = 0,            // no quantity (kept for the file format)
    Cp = 1,               // specific heat capacity, J/(kg K)
    R = 2,                // gas constant of the flue gas, J/(kg K)
    H2O = 3,              // water-vapour content, % by volume
    Taupunkt = 4,         // water dew point t_p, degrees C
    Trockenlaenge = 5,    // dry length L_tr (limit length), m
    TaupunktZuschlag = 6, // dew-point increment of the fuel, K
    Lambda = 7,           // thermal conductivity, W/(m K)
    Eta = 8,              // dynamic viscosity, N s/m2
    Rho = 9,              // density, kg/m3
    W = 10,               // velocity, m/s
    Re = 11,              // Reynolds number
    Pr = 12,              // Prandtl number
    Nu = 13,              // Nusselt number
    AlphaI = 14,          // inner heat-transfer coefficient, W/(m2 K)
    Psi = 15,             // friction coefficient of the rough wall
    PsiGlatt = 16,        // friction coefficient of a smooth wall
    PDampf = 17,          // partial pressure of the water vapour, Pa
    Rho1 = 18, W1 = 19,   // density and velocity before a change of velocity
    Rho2 = 20, W2 = 21,   // and after it
    Frei22 = 22,
    RhoL = 23,            // air density
    WL = 24,              // air velocity in an annular gap
    LambdaL = 25, EtaL = 26, ReL = 27, PrL = 28, NuL = 29,
    NuLi = 30, NuLa = 31,      // Nusselt at the inner and outer gap wall
    AlphaLi = 32, AlphaLa = 33,
    Frei34 = 34,
    PsiLGlatt = 35, PsiL = 36, // friction coefficients of the gap
    CpL = 37,
    Rho1L = 38, W1L = 39, Rho2L = 40, W2L = 41,  // air before/after a velocity change
    AnzahlGroessen = 42
  };

  explicit CStoff(const zv::physics::StoffGrunddaten* grunddaten = nullptr);
  CStoff(const CStoff& other);
  CStoff& operator=(const CStoff& other);
  virtual ~CStoff() = default;

  double Get(Groesse g) const { return Werte[g].Wert; }
  void Set(Groesse g, double v) { Werte[g].Wert = v; }
  CWDouble& Wert(Groesse g) { return Werte[g]; }
  const CWDouble& Wert(Groesse g) const { return Werte[g]; }

  // Formulas; each stores its result in the named quantity. Temperatures in
  // degrees C, CO2 in % by volume, r the row of the fuel table. A result that
  // is no finite number throws zv::physics::PhysikFehler.
  void BerechneGaskonstante(int r, double co2);
  void BerechneGewichteteGaskonstante(double laenge, int r, double co2);
  void BerechneWasserdampf(int r, double co2);
  void BerechneTaupunkt();
  void BerechneFsTerm(int r);
  double BerechneDichte(double t);
  void BerechneLuftdichte(double t);
  double BerechneGeschwindigkeit(double massenstrom, double flaeche);
  void BerechneViskositaet(double t);
  void BerechneReynolds(double dh);
  void BerechneWaermeleitfaehigkeit(double t);
  void BerechneWaermekapazitaet(double t, double co2, double fc0, double fc1, double fc2, double fc3);
  void BerechnePrandtl();
  void BerechneReibungsbeiwert(double dh, double rauhigkeit);
  void BerechneNusselt(double dh, double laenge);
  void BerechneWaermeuebergang(double dh);

  // The heat capacity of the formula at t, without storing it.
  static double Waermekapazitaet(double t, double co2, double fc0, double fc1, double fc2, double fc3);

  // The object's part of the plant file; `version` is the file's format
  // version (fields a file lacks keep their values).
  virtual void Serialize(zv::archive::ArchiveWriter& ar) const;
  virtual void Serialize(zv::archive::ArchiveReader& ar, int version);

  const zv::physics::StoffGrunddaten* GetGrunddaten() const { return Grunddaten; }
  void SetGrunddaten(const zv::physics::StoffGrunddaten* g) { Grunddaten = g; }

  CWDouble Werte[AnzahlGroessen];
  std::int32_t GasModus = 1;      // 1 column FR_OK, 2 column FR_MK
  std::int32_t ReAngehoben = 0;   // the last Reynolds number was raised to the floor
  std::int32_t Fallcode = 0;      // load-case code of the state
  bool DinKorrektur = true;       // enables the floors (profile "Global"/"DinKorrektur")

 protected:
  const zv::physics::StoffGrunddaten& Basis() const;  // throws without basic data

  const zv::physics::StoffGrunddaten* Grunddaten = nullptr;
};
