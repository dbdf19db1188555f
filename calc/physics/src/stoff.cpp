#include "calc/physics/stoff.h"

#include <cmath>
#include <string>

#include "calc/physics/umgebung.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/archive/archive.h"
#include "platform/text/cformat.h"

using zv::physics::Endlich;
using zv::physics::PhysikFehler;

namespace {

bool DinKorrekturAusProfil() {
  // Any value other than 0 is on. Every state record is built with it, so
  // it is read once while the profile is held.
  static ProfilMerker merker;
  return ProfilLeseInt("Global", "DinKorrektur", 1, merker) != 0;
}

}  // namespace

CStoff::CStoff(const zv::physics::StoffGrunddaten* grunddaten)
    : DinKorrektur(DinKorrekturAusProfil()), Grunddaten(grunddaten) {}

CStoff::CStoff(const CStoff& other) : DinKorrektur(DinKorrekturAusProfil()) { *this = other; }

CStoff& CStoff::operator=(const CStoff& other) {
  if (this == &other) return *this;
  for (int i = 0; i <= Frei22; ++i) Werte[i] = other.Werte[i];
  GasModus = other.GasModus;
  ReAngehoben = other.ReAngehoben;
  Grunddaten = other.Grunddaten;
  Fallcode = other.Fallcode;
  // The air quantities are copied by value only; DinKorrektur stays.
  for (int i = RhoL; i < AnzahlGroessen; ++i) Werte[i].Wert = other.Werte[i].Wert;
  return *this;
}

const zv::physics::StoffGrunddaten& CStoff::Basis() const {
  if (!Grunddaten) throw PhysikFehler("Stoffwerte ohne Grunddaten der Anlage berechnet");
  return *Grunddaten;
}

void CStoff::BerechneGaskonstante(int r, double co2) {
  const auto& b = zv::physics::Brennstoff(r);
  const double fR = GasModus == 1 ? b.FR_OK : b.FR_MK;
  Set(R, Endlich((1.0 + fR * co2) * Basis().GaskonstanteLuft(), "Gaskonstante"));
}

void CStoff::BerechneGewichteteGaskonstante(double laenge, int r, double co2) {
  const auto& b = zv::physics::Brennstoff(r);
  const double rl = Basis().GaskonstanteLuft();
  const double trocken = (1.0 + b.FR_OK * co2) * rl;
  const double nass = (1.0 + b.FR_MK * co2) * rl;
  const double ltr = Get(Trockenlaenge);
  if (ltr <= 0.0) {
    Set(R, nass);
    GasModus = 2;
  } else if (laenge <= ltr) {
    Set(R, trocken);
    GasModus = 1;
  } else {
    Set(R, Endlich((nass * (laenge - ltr) + trocken * ltr) / laenge, "Gaskonstante"));
    GasModus = 2;
  }
}

void CStoff::BerechneWasserdampf(int r, double co2) {
  if (co2 == 0.0) {
    Set(H2O, 1.1);
    return;
  }
  const auto& b = zv::physics::Brennstoff(r);
  Set(H2O, Endlich(100.0 / (b.FW / co2 + 1.0) + 1.1, "Wasserdampfgehalt"));
}

void CStoff::BerechneTaupunkt() {
  const double h2o = Get(H2O);
  if (h2o == 0.0) {
    Set(Taupunkt, 0.0);
    return;
  }
  const double pd = h2o / 100.0 * Basis().Luftdruck();
  if (!(pd > 0.0)) throw PhysikFehler("Taupunkt: Partialdruck des Wasserdampfs ist nicht positiv");
  Set(PDampf, pd);
  Set(Taupunkt, Endlich(4077.9 / (23.6448 - std::log(pd)) - 236.67, "Taupunkt"));
}

void CStoff::BerechneFsTerm(int r) {
  const auto& b = zv::physics::Brennstoff(r);
  if (zv::physics::g_EN13384A3 && b.GRUPPE == 1) {
    Set(TaupunktZuschlag, 0.0);
    return;
  }
  Set(TaupunktZuschlag, Endlich(b.FS1 + b.FS2 * std::log(2.0), "Taupunktzuschlag"));
}

double CStoff::BerechneDichte(double t) {
  Set(Rho, Endlich(Basis().Luftdruck() / (Get(R) * (t + 273.15)), "Dichte"));
  return Get(Rho);
}

void CStoff::BerechneLuftdichte(double t) {
  Set(RhoL, Endlich(Basis().Luftdruck() / (288.0 * (t + 273.15)), "Luftdichte"));
}

double CStoff::BerechneGeschwindigkeit(double massenstrom, double flaeche) {
  Set(W, Endlich(massenstrom / flaeche / Get(Rho), "Geschwindigkeit"));
  return Get(W);
}

void CStoff::BerechneViskositaet(double t) {
  Set(Eta, Endlich(0.000015 + 0.000000047 * t - 0.00000000002 * t * t, "Viskosität"));
}

void CStoff::BerechneReynolds(double dh) {
  double w = Get(W);
  if (DinKorrektur && w < 0.5) w = 0.5;
  double re = Endlich(w * dh * Get(Rho) / Get(Eta), "Reynoldszahl");
  ReAngehoben = 0;
  if (DinKorrektur) {
    const double reMin = Basis().ReynoldsMin();
    if (re < reMin) {
      re = reMin;
      ReAngehoben = 1;
    }
  }
  Set(Re, re);
}

void CStoff::BerechneWaermeleitfaehigkeit(double t) {
  Set(Lambda, Endlich(0.0223 + 0.000065 * t, "Wärmeleitfähigkeit"));
}

double CStoff::Waermekapazitaet(double t, double co2, double fc0, double fc1, double fc2, double fc3) {
  return (1011.0 + 0.05 * t + 0.0003 * t * t + (fc0 + fc1 * t + fc2 * t * t) * co2) / (1.0 + fc3 * co2);
}

void CStoff::BerechneWaermekapazitaet(double t, double co2, double fc0, double fc1, double fc2,
                                      double fc3) {
  Set(Cp, Endlich(Waermekapazitaet(t, co2, fc0, fc1, fc2, fc3), "Wärmekapazität"));
}

void CStoff::BerechnePrandtl() {
  Set(Pr, Endlich(Get(Eta) * Get(Cp) / Get(Lambda), "Prandtlzahl"));
}

void CStoff::BerechneReibungsbeiwert(double dh, double rauhigkeit) {
  if (!(dh > 0.0)) throw PhysikFehler("Reibungsbeiwert: hydraulischer Durchmesser ist nicht positiv");
  double re = Get(Re);
  if (re < 2300.0) re = 2300.0;  // applies with or without DinKorrektur
  // Until two iterates agree to five decimals; each iterate's rounding is
  // taken once.
  double psi = 0.00002;
  double gerundet = Runden(psi, 100000), vorherGerundet = Runden(0.0, 100000);
  const double rel = rauhigkeit / 3.71 / dh;
  for (int n = 0; gerundet != vorherGerundet && n < 50; ++n) {
    vorherGerundet = gerundet;
    const double s = -2.0 * std::log10(2.51 / (re * std::sqrt(psi)) + rel);
    psi = (1.0 / s) * (1.0 / s);
    gerundet = Runden(psi, 100000);
  }
  Endlich(psi, "Reibungsbeiwert");
  if (rauhigkeit == 0.0)
    Set(PsiGlatt, psi);
  else
    Set(Psi, psi);
}

void CStoff::BerechneNusselt(double dh, double laenge) {
  // Without a length there is no entrance run to account for; the term
  // (D_h/L)^0.67 would be infinite.
  const double einlauf = laenge > 0.0 ? 1.0 + std::pow(dh / laenge, 0.67) : 1.0;
  const double nu = std::pow(Get(Psi) / Get(PsiGlatt), 0.67) * 0.0214 *
                    (std::pow(Get(Re), 0.8) - 100.0) * std::pow(Get(Pr), 0.4) * einlauf;
  Set(Nu, Endlich(nu, "Nusseltzahl"));
}

void CStoff::BerechneWaermeuebergang(double dh) {
  double alpha = Endlich(Get(Nu) * Get(Lambda) / dh, "Wärmeübergangskoeffizient innen");
  if (DinKorrektur && zv::physics::Anlage().MehrfachBelegung() && alpha < 4.0) alpha = 4.0;
  Set(AlphaI, alpha);
}

void CStoff::Serialize(zv::archive::ArchiveWriter& ar) const {
  for (int i = 0; i <= Taupunkt; ++i) Werte[i].Serialize(ar);
  Werte[Trockenlaenge].Serialize(ar);
  for (int i = Lambda; i <= Frei22; ++i) Werte[i].Serialize(ar);
  ar.i32(GasModus);
  ar.i32(ReAngehoben);
  ar.i32(Fallcode);
  Werte[TaupunktZuschlag].Serialize(ar);
  for (int i = RhoL; i < AnzahlGroessen; ++i) Werte[i].Serialize(ar);
}

void CStoff::Serialize(zv::archive::ArchiveReader& ar, int version) {
  for (int i = 0; i <= Taupunkt; ++i) Werte[i].Serialize(ar);
  if (version >= 40) Werte[Trockenlaenge].Serialize(ar);
  for (int i = Lambda; i <= Frei22; ++i) Werte[i].Serialize(ar);
  GasModus = ar.i32();
  if (version >= 2) ReAngehoben = ar.i32();
  if (version >= 77) Fallcode = ar.i32();
  if (version >= 53) Werte[TaupunktZuschlag].Serialize(ar);
  if (version >= 79)
    for (int i = RhoL; i < AnzahlGroessen; ++i) Werte[i].Serialize(ar);
}
