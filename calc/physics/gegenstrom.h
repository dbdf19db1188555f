// Counter-current calculation of an air-flue section with an annular gap:
// the combustion air flows in the gap around the flue pipe against the flue
// gas, and the two streams exchange heat through the pipe wall. The section
// is divided into pieces, each computed as a small counter-current heat
// exchanger, and then computed once more over its whole length.
//
// The pipe section hands its values in through GegenstromAbschnitt (the
// seam the pipe section fills: its members, its air duct, its incoming state
// record and the plant's answers) and takes the written members back.
//
// The air and the flue gas enter the section at opposite ends: the flue gas
// at the bottom with its known temperature, the air at the top with the
// temperature the air path above it delivers (at the terminal: the outside
// air). Marching both streams from the bottom end with a guessed air
// temperature is unstable: an error in the guess grows along the section.
// The two-point solution (`ZweiPunkt`) takes both boundary values where
// they belong and solves the pieces' balances as one linear system: a sweep
// from the top end down carries the air temperature as an affine function of
// the flue-gas temperature at the same place (`LuftRand`), the march up
// from the bottom end then gives every temperature. The pieces' coefficients
// follow from the temperatures and are iterated until the piece means stand.
#pragma once

#include <string>

class CRechnen;
class CWdw;

namespace zv::physics {

// The combustion-air temperature at one end of a piece or section as an
// affine function of the flue-gas temperature there: T_L = P T_g + Q, °C.
struct LuftRand {
  double P = 0.0, Q = 0.0;
  double Wert(double tg) const { return P * tg + Q; }
};

class GegenstromAbschnitt {
 public:
  virtual ~GegenstromAbschnitt() = default;

  // Section (read).
  double Laenge = 0, LUES = 0, Dh = 0, DhS = 0, Umfang = 0, UmfangS = 0, Flaeche = 0;
  double AlphaAussen = 8.0, Rauhigkeit = 0, Kettensumme = 0, WanddickeSchacht = 0;
  int Bauweise = 0, QForm = 0, QFormS = 0, Luftfuehrung = 3;
  bool IstVerbindungsstueck = false;
  // Thickness of the flue pipe with its insulation: its outer surface is
  // the inner wall of the gap, D_ha = D_h + 2 x this (0: the layers' total).
  double InnenrohrDicke = 0;
  // Section (read and written).
  double DhAussen = 0, Waermewiderstand = 0, Wanddicke = 0, WaermewiderstandSchacht = 0, WertS1 = 0;
  CWdw* Schichten = nullptr;  // the layered wall (Bauweise 6)
  // Shaft layer of the layered wall: defined (flag), thickness, λ and the
  // stored shaft resistance (written back when computed).
  bool SchachtSchicht = false;
  double SchachtDicke = 0, SchachtLambda = 0, SchachtWiderstand = 0;
  // Combustion-air duct: length, hydraulic diameter, free area, roughness.
  double LuftLaenge = 0, LuftDh = 0, LuftFlaeche = 0, LuftRauhigkeit = 0;
  // Incoming state record, for the series computed.
  double Temp = 0;             // flue-gas temperature entering the section
  double LuftTemp = 0;         // combustion-air temperature handed on
  double MassenstromKond = 0;  // flue-gas mass flow after condensation upstream
  double Massenstrom1 = 0, Massenstrom2 = 0, LuftMassenstrom = 0;
  bool InBetrieb = true;
  bool ZulaufIstWaermeerzeuger = false;
  // Plant answers.
  double MaxStueckLaenge = 0.4;  // document question 74
  bool DinKorrektur = true;      // document question 94
  bool Variante1 = true;         // profile "Global"/"RSVariante"
  std::string ModulText;         // "%s(%d.%d)" for errors
  // Two-point solution: the air at the top end follows `LuftOben` (from the
  // air path above, or the outside air at the terminal); the solution
  // writes the same relation for the bottom end into `LuftUnten`. Without
  // it the pieces are marched up from the incoming air temperature.
  bool ZweiPunkt = false;
  LuftRand LuftOben;
  LuftRand LuftUnten;

  // The air duct's friction factor (Colebrook-White) for a Reynolds number.
  virtual double LuftReibungszahl(double re, double dh, double rauhigkeit) const = 0;
  // Ambient temperature at the wall T_uw for the exit wall temperature.
  virtual double WandUmgebungstemperatur(double tu) const { return tu; }
  // The conditions of the condensing calculation hold for this pass.
  virtual bool KondensationRechnen(const CRechnen& r) const {
    (void)r;
    return false;
  }
  // Document question 75: the air temperature at the exit end.
  virtual void MeldeLuftAustritt(bool serieA, double temperatur) {
    (void)serieA;
    (void)temperatur;
  }
};

// The driver: true, or throws CCalcExeption (a failing step) or the integer
// 1 (a value that is no number).
bool BerechneGegenstrom(CRechnen& r, GegenstromAbschnitt& a, double tu, double sh, bool serieA);
// The two-point solution of the section (see above); BerechneGegenstrom
// takes it when `ZweiPunkt` is set. Besides the temperatures it writes the
// heat flows of the section: given off by the flue gas (negative), taken up
// by the air, and lost by the outer duct to the surroundings.
bool BerechneGegenstromZweipunkt(CRechnen& r, GegenstromAbschnitt& a, double tu, double sh, bool serieA);
bool BerechneGegenstromAbschnitt(CRechnen& r, GegenstromAbschnitt& a, double dL, double tu, double te, double tle,
                                 double sh, bool serieA, bool iterieren, int stueck);
bool BerechneGegenstromBilanz(CRechnen& r, GegenstromAbschnitt& a, double dL, double tu, double te, double tle,
                              double sh, bool serieA, bool iterieren);

}  // namespace zv::physics
