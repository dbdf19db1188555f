// The condensing-section calculation of CRechnen.
#include <cmath>

#include "calc/physics/rechnen.h"
#include "calc/physics/umgebung.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"

namespace {

constexpr double kVerdampfungswaerme = 2500000.0;  // r, J/kg
constexpr double kGaskonstanteDampf = 496.0;       // J/(kg K), as the calculation takes it
constexpr int kMaxSchritte = 10000;

// Saturation pressure of water vapour, Pa, at t in degrees C.
double Saettigungsdruck(double t) {
  const double T = t + 273.15;
  return 100.0 * std::exp(56.88 - 6891.3 / T - 5.32 * std::log(T));
}

}  // namespace

double CRechnen::Kondensationsanteil(double tIn, int variante) {
  double eta = variante == 0 ? (132.7 - 2.6 * tIn + 0.0133 * tIn * tIn) / 100.0
                             : (182.0 - 2.95 * tIn + 0.01 * tIn * tIn) / 100.0;
  if (eta < 0.1) eta = 0.1;
  if (eta > 0.8) eta = 0.8;
  return eta;
}

double CRechnen::Kondensationsstueck(double laenge) {
  double dL = zv::physics::Endlich(laenge, "Länge des Abschnitts");
  while (dL > 0.05) dL *= 0.5;
  return dL;
}

void CRechnen::BerechneKondensation(double laenge, double tu, double massenstromX, double massenstrom,
                                    double te, double widerstand, double alphaAussen, double dh, double dha,
                                    double umfang, double flaeche, double sh) {
  Set(Trockenlaenge, -1.0);
  if (te >= 80.0) return;
  if (!(laenge > 0.0)) return;  // no piece to walk; the dry results stay
  zv::physics::Endlich(laenge, "Länge des Abschnitts");

  double dL = laenge;
  int stuecke = 1;
  while (dL > 0.05) {
    dL *= 0.5;
    stuecke *= 2;
  }
  const double ra = widerstand + dh / (dha * alphaAussen);
  const double g = umfang / ra;
  const double s = sh * ra;
  const double alphaI = Get(AlphaI);
  const double cp = Get(Cp);
  const double rGas = Get(R);
  const double pL = Basis().Luftdruck();
  // The profile setting is read once per call; it cannot change meanwhile.
  const int variante = ProfilLeseInt("Variante", "Kondensation", 0);
  auto xs = [&](double t) {
    const double ps = Saettigungsdruck(t);
    return (rGas / kGaskonstanteDampf) * ps / (pL - ps);
  };

  double alpha = alphaI;
  double k = 0.0;
  double summeK = 0.0;
  double mCur = massenstromX;
  double tCur = te;
  double tOut = te;
  bool frostGefunden = false;

  for (int stueck = 0; stueck < stuecke; ++stueck) {
    const double tIn = tCur;
    double tG = tIn - 0.2;
    tOut = tIn - 0.4;
    const double mIn = mCur;
    double mOut = mIn;
    double tW = 0.0, tWPrev = 0.0, tInSternPrev = 0.0, tInStern = tIn, tWOut = 0.0;
    int schritt = 0;
    bool konvergiert = false;
    while (schritt < kMaxSchritte) {
      ++schritt;
      const double eta = Kondensationsanteil(tIn, variante);
      if (schritt == 1) tW = tG - (tG - tu) * k / alpha;
      k = 1.0 / (1.0 / alpha + s);
      const double tWIn = tIn - (tIn - tu) * k / alpha;
      tWOut = tOut - (tOut - tu) * k / alpha;
      const double dx = xs(tWIn) - xs(tWOut);
      const double qK = massenstrom * kVerdampfungswaerme * dx * eta;
      const double qW = (tW - tu) * g * dL;
      const double qS = qW - qK;
      tG = tW + qS / (umfang * alphaI * dL);
      AlphaKond = qK / ((tG - tW) * umfang * dL);
      alpha = alphaI + AlphaKond;
      mOut = mIn - dx * massenstrom;
      tOut = (mIn * cp * tIn - qS) / (mOut * cp);
      tInStern = 2.0 * tG - tOut;
      if (Runden(tInStern, 100) == Runden(tIn, 100)) {
        konvergiert = true;
        break;
      }
      double tWNeu;
      if (schritt == 1) {
        tWNeu = tIn <= tInStern ? tW - 0.2 : tW + 0.2;
      } else {
        tWNeu = tWPrev - (tInSternPrev - tIn) * (tW - tWPrev) / (tInStern - tInSternPrev);
        if (tWNeu > 273.15) tWNeu = tW - 0.1;
        // A stalled or undefined secant step starts the piece afresh.
        if (!std::isfinite(tWNeu) || tWNeu == tW || tWNeu == tWPrev) {
          alpha = alphaI;
          tOut = tIn - 0.2;
          tWNeu = tWIn;
        }
      }
      tWPrev = tW;
      tInSternPrev = tInStern;
      tW = tWNeu;
    }

    const double kP = k * umfang * dL / (massenstrom * cp);
    Waermedurchgang.Wert = k;
    Abkuehlzahl.Wert = kP;
    TempMittel.Wert = tu + (tInStern - tu) * (1.0 - std::exp(-kP)) / kP;
    TempAustritt.Wert = tu + (tInStern - tu) * std::exp(-kP);
    if (tWOut < 0.0 && !frostGefunden) {
      Set(Trockenlaenge, stueck * dL);
      frostGefunden = true;
    }
    summeK += kP;
    // A piece whose values are no numbers has not converged either.
    if (!konvergiert || !std::isfinite(tOut) || !std::isfinite(TempMittel.Wert) || !std::isfinite(mOut))
      throw 1;
    mCur = mOut;
    tCur = tOut;
  }

  MassenstromKond = mCur;
  TempAustritt.Wert = tOut;
  Abkuehlzahl.Wert = summeK;
  TempMittel.Wert = summeK == 0.0 ? te : tu + (te - tu) * (1.0 - std::exp(-summeK)) / summeK;
  BerechneDichte(TempMittel.Wert);
  // w_m = ṁ / (A ρ_m)
  BerechneGeschwindigkeit(massenstrom, flaeche);
}
