// Basic data, fuel table and plant answers for the physics tests (and the
// benchmark): registered for the lifetime of one object.
#pragma once

#include <cmath>
#include <map>

#include "calc/physics/rechnen.h"
#include "calc/physics/tabellen.h"
#include "calc/physics/umgebung.h"

namespace zv::physics::test {

struct Grunddaten : StoffGrunddaten {
  double rl = 288.0, pl = 97000.0, reMin = 2300.0, se = 1.5;
  double GaskonstanteLuft() const override { return rl; }
  double Luftdruck() const override { return pl; }
  double ReynoldsMin() const override { return reMin; }
  double SicherheitStroemung() const override { return se; }
};

struct Brennstoffe : BrennstoffQuelle {
  std::map<int, BrennstoffKennwerte> zeilen;
  const BrennstoffKennwerte* Zeile(int r) const override {
    auto it = zeilen.find(r);
    return it == zeilen.end() ? nullptr : &it->second;
  }
};

struct Anlage : Anlagenabfrage {
  bool mehrfach = false, nebenluft = false, feucht = false;
  int zvh = 0, feuerstaette = 0;
  bool MehrfachBelegung() const override { return mehrfach; }
  bool HatNebenluftgeraet() const override { return nebenluft; }
  int HosenstueckNachZvh() const override { return zvh; }
  int FeuerstaettenArt() const override { return feuerstaette; }
  bool Feuchtbetrieb() const override { return feucht; }
};

// Fuel row 0 of the tests: coefficients of a gas fuel (group 3); row 1 a
// solid fuel of group 1.
struct Umgebung {
  Grunddaten grunddaten;
  Brennstoffe brennstoffe;
  Anlage anlage;
  Umgebung() {
    BrennstoffKennwerte gas;
    gas.FR_OK = 0.0035;
    gas.FR_MK = 0.0045;
    gas.FW = 57.0;
    gas.GRUPPE = 3;
    gas.FS1 = 1.2;
    gas.FS2 = 2.0;
    brennstoffe.zeilen[0] = gas;
    BrennstoffKennwerte holz = gas;
    holz.GRUPPE = 1;
    brennstoffe.zeilen[1] = holz;
    SetzeBrennstoffQuelle(&brennstoffe);
    SetzeAnlagenabfrage(&anlage);
    RegistrierePhysikTexte();
  }
  ~Umgebung() {
    SetzeBrennstoffQuelle(nullptr);
    SetzeAnlagenabfrage(nullptr);
    g_EN13384A3 = false;
  }
  Umgebung(const Umgebung&) = delete;
  Umgebung& operator=(const Umgebung&) = delete;
};

// Heat-capacity coefficients of the test gas.
inline constexpr double kFc[4] = {6.3, 0.0027, -0.0000005, 0.0042};

// One straight round flue section computed the way a section calculation
// calls the formulas: properties at the mean temperature, heat transmission,
// cooling number and mean temperature, repeated until the mean temperature
// stands still; then exit temperature, draught and friction loss.
struct GeradesRohr {
  double hoehe, d, rauhigkeit, widerstand, dha, alphaA, tu, massenstrom, te, co2;
  double sh = 1.0;
};

inline void RechneGeradesRohr(CRechnen& r, const GeradesRohr& g) {
  constexpr double kPi = 3.141592654;
  const double a = kPi * g.d * g.d / 4.0, u = kPi * g.d;
  r.CO2 = g.co2;
  r.Massenstrom = g.massenstrom;
  r.Fc0 = kFc[0];
  r.Fc1 = kFc[1];
  r.Fc2 = kFc[2];
  r.Fc3 = kFc[3];
  r.TempEintritt.Wert = g.te;
  r.BerechneWasserdampf(0, g.co2);
  r.BerechneTaupunkt();
  r.BerechneFsTerm(0);
  r.GasModus = 1;
  r.BerechneGaskonstante(0, g.co2);
  double tm = g.te;
  for (int pass = 0; pass < 200; ++pass) {
    r.BerechneDichte(tm);
    r.BerechneGeschwindigkeit(g.massenstrom, a);
    r.BerechneViskositaet(tm);
    r.BerechneReynolds(g.d);
    r.BerechneWaermekapazitaet(tm, g.co2, kFc[0], kFc[1], kFc[2], kFc[3]);
    r.BerechneWaermeleitfaehigkeit(tm);
    r.BerechnePrandtl();
    r.BerechneReibungsbeiwert(g.d, g.rauhigkeit);
    r.BerechneReibungsbeiwert(g.d, 0.0);
    r.BerechneNusselt(g.d, g.hoehe);
    r.BerechneWaermeuebergang(g.d);
    r.BerechneWaermedurchgang(g.widerstand, g.alphaA, g.d, g.dha, g.sh);
    r.BerechneAbkuehlzahl(u, g.hoehe, g.massenstrom);
    r.BerechneMittlereTemperatur(g.tu, g.te);
    const double neu = r.TempMittel.Wert;
    if (std::abs(neu - tm) < 1e-10) break;
    tm = neu;
  }
  r.BerechneAustrittstemperatur(g.tu, g.te);
  r.BerechneLuftdichte(g.tu);
  r.BerechneRuhedruck(g.hoehe, r.Get(CStoff::RhoL));
  r.BerechneReibungsdruck(g.hoehe, g.d, 0.0);
  r.SummeDruckverluste();
}

}  // namespace zv::physics::test
