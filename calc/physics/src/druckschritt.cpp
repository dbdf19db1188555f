// The pressure terms of a pipe section's step against the flow that belong
// to the per-case state: the junction terms of the flue-gas path and the
// combustion-air side of a coupled annular gap.
#include <cmath>

#include "calc/physics/rechnen.h"
#include "calc/physics/umgebung.h"
#include "calc/physics/zeta.h"

using zv::physics::Endlich;

void CRechnen::BerechneVereinigung(const Vereinigungsdaten& v, CZeta& formstuecke) {
  ZetaVereinigung1.Wert = DruckVereinigung1.Wert = 0.0;
  ZetaVereinigung2.Wert = DruckVereinigung2.Wert = 0.0;
  const double staudruck = v.rhoX * 0.5 * v.wX * v.wX;
  if (v.Art == 1) {
    if (v.j2 > 0.0) {
      ZetaVereinigung1.Wert = formstuecke.BerechneDurchgangZeta(-1, v.j4, v.j3, v.j2, v.j1, v.Winkel);
      DruckVereinigung1.Wert = Endlich(ZetaVereinigung1.Wert * staudruck, "Druckverlust der Vereinigung");
    }
  } else if (v.Art == 2) {
    double zeta = 0.0;
    if (v.Eintrag && v.Eintrag->Art == CZeta::Abzweig) {
      zeta = formstuecke.BerechneAbzweigZeta(-1, v.j4, v.j3, v.j2, v.j1, v.Winkel);
    } else if (v.Eintrag) {
      CZeta& temp = CZeta::Hilfe();
      temp.Eintrag[0] = *v.Eintrag;
      if (temp.Eintrag[0].Art != 0) temp.ZetaEinesEintrags(0);
      zeta = temp.Eintrag[0].Zeta.Wert;
    }
    ZetaVereinigung2.Wert = zeta;
    DruckVereinigung2.Wert = Endlich(zeta * staudruck, "Druckverlust der Vereinigung");
  }
}

double CRechnen::BerechneLuftseitenDruckRingspalt(const Vereinigungsdaten& v, double rhoLuft, double wirksameHoehe,
                                                  double luftLaenge, double luftDh, double zetaSummeL,
                                                  bool mehrfach) {
  const double rhoL = Get(RhoL), wL = Get(WL);
  LuftDruckRuhe.Wert = (rhoLuft - rhoL) * wirksameHoehe * 9.81;
  if (mehrfach)
    LuftDruckGeschwindigkeit.Wert =
        v.wXL > 0.0 ? rhoL * wL * wL / 2.0 - v.rhoXL * v.wXL * v.wXL / 2.0 : rhoL * wL * wL / 2.0;
  else
    LuftDruckGeschwindigkeit.Wert =
        Get(Rho2L) * Get(W2L) * Get(W2L) / 2.0 - Get(Rho1L) * Get(W1L) * Get(W1L) / 2.0;

  LuftZetaVereinigung1.Wert = LuftDruckVereinigung1.Wert = 0.0;
  LuftZetaVereinigung2.Wert = LuftDruckVereinigung2.Wert = 0.0;
  const double staudruck = v.rhoXL * v.wXL * v.wXL / 2.0;
  if (v.Art == 1 && v.a3 > 0.0) {
    LuftZetaVereinigung1.Wert = 0.35 * (v.a4 / v.a3) * (v.a4 / v.a3);
    LuftDruckVereinigung1.Wert = LuftZetaVereinigung1.Wert * staudruck;
  } else if (v.Art == 2 && v.a3 > 0.0 && v.a2 > 0.0) {
    // The branch of the air path, part of the air supply's pressure
    // (EN 13384-1 5.11.3); a joining stream without an air duct of its own
    // (area a2 = 0) has no branch of the air path to lose pressure in, and
    // q = a1 / a2 would be no number.
    const double q = v.a1 / v.a2, s = v.a4 / v.a3;
    const double beta = v.Winkel * 3.141592654 / 180.0;
    LuftZetaVereinigung2.Wert = (1.0 - 2.0 * s * q * std::cos(beta) + (s * q) * (s * q)) *
                                (1.0 - 0.3 * std::pow(q, 0.27) * std::pow(s, 0.11));
    LuftDruckVereinigung2.Wert = LuftZetaVereinigung2.Wert * staudruck;
  }
  LuftDruckReibung.Wert = (luftLaenge * Get(PsiL) / luftDh + zetaSummeL) * rhoL * wL * wL / 2.0;

  auto f = [](double x) { return x >= 0.0 ? 1.2 * x : x; };
  auto g = [](double x) { return x > 0.0 ? 1.2 * x : x; };
  LuftDruckSumme.Wert = 1.2 * LuftDruckReibung.Wert + f(LuftDruckVereinigung1.Wert) +
                        f(LuftDruckVereinigung2.Wert) + g(LuftDruckGeschwindigkeit.Wert);
  DruckBedarfLuft = LuftDruckSumme.Wert + LuftDruckRuhe.Wert;
  return Endlich(DruckBedarfLuft, "Förderdruck der Verbrennungsluft");
}
