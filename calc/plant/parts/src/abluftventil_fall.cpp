// The case calculation of the exhaust-air valves: each valve's air is mixed
// into the flue-gas state of its section.
#include <cmath>

#include "calc/physics/zeta.h"
#include "calc/plant/abgaszustand.h"
#include "calc/plant/aufbau.h"
#include "calc/plant/parts/abluftventil.h"

namespace {
constexpr double kPi = 3.141592654;
}

void CAbluftVentil::BerechneFall(CAbgasZustand& zustand, double flaeche, int /*wort*/, int fall) {
  BereiteFallVor(fall);
  const bool element0 = zustand.Abzweig.Durchlauf != 0;
  VentilZeile z1;
  MischeVentil(z1, zustand, m_Durchmesser1, m_Zeta1.Wert, flaeche);
  SchreibeZeile(element0 ? V1_ELEMENT0 : V1_ELEMENT1, z1);
  if (m_ZweitesVentil != 0) {
    VentilZeile z2;
    MischeVentil(z2, zustand, m_Durchmesser2, m_Zeta2.Wert, flaeche);
    SchreibeZeile(element0 ? V2_ELEMENT0 : V2_ELEMENT1, z2);
  }
}

void CAbluftVentil::MischeVentil(VentilZeile& zeile, CAbgasZustand& zustand, double d, double zeta,
                                 double flaeche) const {
  double pL = 0.0, rL = 288.0, sE = 1.0;
  if (m_Aufbau != nullptr) {
    pL = m_Aufbau->m_Grunddaten.Luftdruck();
    rL = m_Aufbau->m_Grunddaten.GaskonstanteLuft();
    sE = m_Aufbau->m_Grunddaten.SicherheitStroemung();
  }
  CGaswerte& g = zustand.GasDesDurchlaufs();
  const double T = g.t + 273.15;
  const double m = zustand.Massenstrom;
  const double tL = m_Temperatur.Wert;

  const double rhoL = pL / rL / (tL + 273.15);
  zeile.Dichte = rhoL;
  const double mL = rhoL * m_Volumenstrom.Wert / 3600.0;
  zeile.Luftmassenstrom = mL;
  // A valve without a connection diameter (typed in, never chosen from the
  // list) has no velocity and no loss of its own.
  const double wV = d > 0.0 && rhoL > 0.0 ? mL / (kPi / 4.0 * d * d) / rhoL : 0.0;
  zeile.Geschwindigkeit = wV;
  zeile.Druckverlust = zeta * 0.5 * rhoL * wV * wV * sE;
  const double cpL = 1011.0 + 0.05 * tL + 0.0003 * tL * tL;
  zeile.Cp = cpL;
  if (m + mL <= 0.0) return;  // nothing flows: the state stays as it is

  const double tMix = (T * g.cp * m + (tL + 273.15) * cpL * mL) / (g.cp * m + cpL * mL) - 273.15;
  zeile.Temperatur = tMix;
  const double h2o = (m * g.R * g.H2O + rL * mL * 1.1) / (rL * mL + m * g.R);
  zeile.H2O = h2o;
  const double nennerCO2 = (100.0 - g.H2O) * m * g.R + (100.0 - h2o) * rL * mL;
  const double co2 = nennerCO2 != 0.0 ? ((100.0 - g.H2O) * m * g.R * g.CO2) / nennerCO2 : 0.0;
  zeile.CO2 = co2;
  const double rMix = (g.R * m + 288.0 * mL) / (m + mL);
  zeile.Gaskonstante = rMix;
  const double rhoMix = pL / rMix / (tMix + 273.15);
  const double w = flaeche > 0.0 ? (m + mL) / flaeche / rhoMix : 0.0;
  zeile.Dichte = rhoMix;
  zeile.Geschwindigkeit = w;
  CZeta& hilfe = CZeta::Hilfe();
  const double zetaT = hilfe.BerechneAbzweigZeta(-1, 1.0, 1.0, mL, m + mL, 90.0);
  zeile.AbzweigZeta = zetaT;
  double verlust = (zetaT + 1.0) * 0.5 * rhoMix * w * w;
  if (verlust > 0.0) verlust *= sE;
  zeile.Abzweigverlust = verlust;

  // Air adds no coefficient, only weight. For a mixture without CO2 (air
  // only) the coefficients have no weighted mean and stay as they were.
  const double gw = 1.0 + g.FC3 * g.CO2;
  const double n = gw != 0.0 ? m / gw + mL : 0.0;
  if (co2 != 0.0 && gw != 0.0 && n != 0.0) {
    const double f = m * g.CO2 / gw / n / co2;
    g.FC0 *= f;
    g.FC1 *= f;
    g.FC2 *= f;
    g.FC3 *= f;
  }
  g.t = tMix;
  g.cp = cpL;
  g.CO2 = co2;
  g.H2O = h2o;
  g.R = rMix;
  zustand.Massenstrom += mL;
}
