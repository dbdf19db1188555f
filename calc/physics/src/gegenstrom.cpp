#include "calc/physics/gegenstrom.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "calc/physics/calc_exeption.h"
#include "calc/physics/rechnen.h"
#include "calc/physics/umgebung.h"
#include "calc/physics/wdw.h"
#include "kwxlib/core/kwxfunc.h"

namespace zv::physics {

namespace {

constexpr double kPi = 3.141592654;
constexpr double kSigma = 5.67e-8;

CCalcExeption Fehler(const CRechnen& r, const GegenstromAbschnitt& a, double tle, bool serieA, bool grenze,
                     int stueck) {
  CCalcExeption e;
  e.Werte[0] = r.LuftTempAustritt.Wert;
  e.Werte[1] = tle;
  e.Werte[2] = r.TempEintritt.Wert;
  e.Werte[3] = r.TempAustritt.Wert;
  e.Flags[0] = serieA;
  e.Flags[1] = a.IstVerbindungsstueck;
  e.Flags[2] = grenze;
  e.Nummer = stueck;
  e.Modul = a.ModulText;
  return e;
}

// F = p_L / R_L of the basic data.
double Luftdichtefaktor(const CRechnen& r) {
  const StoffGrunddaten* g = r.GetGrunddaten();
  if (!g) throw PhysikFehler("Gegenstromrechnung ohne Grunddaten der Anlage");
  return g->Luftdruck() / g->GaskonstanteLuft();
}

bool TemperaturenUnplausibel(const CRechnen& r) {
  const double tm = r.TempMittel.Wert, tl = r.LuftTempMittel.Wert;
  return !(tm + 273.15 > 0.0) || tm > 2600.0 || !(tl + 273.15 > 0.0) || tl > 2600.0;
}

// Steps 2 to 11 of one iteration step, common to both piece models. Returns
// the cooling numbers K and K_L and the heat-capacity values.
struct Schrittwerte {
  double K, KL, cp, cpL, alphaLi, alphaLa;
};

Schrittwerte Koeffizienten(CRechnen& r, GegenstromAbschnitt& a, double dL, double tu, double te, double sh,
                           bool iterieren, bool variante1, bool ersterSchritt, int& wandErgebnis) {
  const double m = a.Massenstrom1 + a.Massenstrom2;
  // 2. Condensing, only in the final whole-length pass.
  if (!iterieren && a.KondensationRechnen(r)) {
    const CRechnen gesichert = r;
    try {
      const double mx = a.MassenstromKond > 0.0 ? a.MassenstromKond : m;
      r.BerechneKondensation(dL, tu, mx, m, te, a.Waermewiderstand, a.AlphaAussen, a.Dh, a.DhAussen, a.Umfang,
                             a.Flaeche, sh);
    } catch (int) {
      r.AlphaKond = 0.0;
      r.TempMittel = gesichert.TempMittel;
      r.TempAustritt = gesichert.TempAustritt;
      r.Abkuehlzahl = gesichert.Abkuehlzahl;
      r.Waermedurchgang = gesichert.Waermedurchgang;
      r.Set(CStoff::Rho, gesichert.Get(CStoff::Rho));
      r.Set(CStoff::W, gesichert.Get(CStoff::W));
    }
  } else {
    r.AlphaKond = 0.0;
  }

  // 3. Air properties at the mean air temperature.
  const double f = Luftdichtefaktor(r);
  const double t = r.LuftTempMittel.Wert;
  const double rhoL = f / (t + 273.15);
  const double wL = Endlich(a.LuftMassenstrom / (a.LuftFlaeche * rhoL), "Luftgeschwindigkeit im Ringspalt");
  const double etaL = 1.5e-5 + 4.7e-8 * t - 2e-11 * t * t;
  const double lambdaL = 0.0242 + 6.7e-6 * t;
  const double cpL = 1011.0 + 0.05 * t + 0.0003 * t * t;
  const double prL = cpL * etaL / lambdaL;
  double w = wL;
  if ((r.DinKorrektur || !variante1) && w < 0.5) w = 0.5;
  double reL = w * a.LuftDh * rhoL / etaL;
  if (r.DinKorrektur && reL < 2300.0) reL = 2300.0;
  const double psiL = a.LuftReibungszahl(reL, a.LuftDh, a.LuftRauhigkeit);
  const double psiL0 = a.LuftReibungszahl(reL, a.LuftDh, 0.0);
  if (!variante1 && reL < 320.0) reL = 2300.0;
  // 4. Nusselt numbers of the gap.
  // Without a length of the air path there is no entrance run to count.
  const double einlauf = a.LuftLaenge > 0.0 ? 1.0 + std::pow(a.LuftDh / a.LuftLaenge, 0.67) : 1.0;
  const double nuL = Endlich(
      0.0214 * (std::pow(reL, 0.8) - 100.0) * std::pow(prL, 0.4) * std::pow(psiL / psiL0, 0.67) * einlauf,
      "Nusseltzahl im Ringspalt");
  const double nuLi = 0.86 * std::pow(a.LuftDh / a.DhAussen, 0.16) * nuL;
  const double nuLa = (1.0 - 0.14 * std::pow(a.DhAussen / a.DhS, 0.6)) * nuL;
  const double alphaLi = Endlich(lambdaL * nuLi / a.LuftDh, "Wärmeübergang im Ringspalt");
  const double alphaLa = Endlich(lambdaL * nuLa / a.LuftDh, "Wärmeübergang im Ringspalt");
  r.Set(CStoff::RhoL, rhoL);
  r.Set(CStoff::WL, wL);
  r.Set(CStoff::EtaL, etaL);
  r.Set(CStoff::LambdaL, lambdaL);
  r.Set(CStoff::CpL, cpL);
  r.Set(CStoff::PrL, prL);
  r.Set(CStoff::ReL, reL);
  r.Set(CStoff::PsiL, psiL);
  r.Set(CStoff::PsiLGlatt, psiL0);
  r.Set(CStoff::NuL, nuL);
  r.Set(CStoff::NuLi, nuLi);
  r.Set(CStoff::NuLa, nuLa);
  r.Set(CStoff::AlphaLi, alphaLi);
  r.Set(CStoff::AlphaLa, alphaLa);

  // 5. Flue-gas properties at the mean temperature.
  const double tm = r.TempMittel.Wert;
  r.BerechneStroemungswerte(m, a.Flaeche, a.Dh, a.Rauhigkeit, a.Kettensumme);
  const double alphaI = r.Get(CStoff::AlphaI);

  // 6. Inner wall temperature at the mean, with the k of the step before.
  const double tiwm = tm - (tm - tu) * r.Waermedurchgang.Wert / (alphaI + r.AlphaKond);
  // 7. Layered wall.
  if (a.Bauweise == 6 && a.Schichten && (ersterSchritt || wandErgebnis != 0)) {
    wandErgebnis = a.Schichten->BerechneWiderstand(a.Dh, a.Dh, a.QForm, tm, r.Waermedurchgang.Wert, tu, tiwm, sh,
                                                   a.Luftfuehrung, r.WandTempMittel);
    a.Waermewiderstand = a.Schichten->Widerstand.Wert;
    a.Wanddicke = a.Schichten->Dicke.Wert;
    // The flue pipe's own outer surface borders the air; the layers' total
    // may reach across the gap to the outer duct.
    a.DhAussen = a.Dh + 2.0 * (a.InnenrohrDicke > 0.0 ? a.InnenrohrDicke : a.Wanddicke);
    if (!a.SchachtSchicht) {
      a.WaermewiderstandSchacht = a.SchachtWiderstand;
    } else {
      const double y = a.QFormS != 0 ? 1.1 : 1.0;
      a.WaermewiderstandSchacht =
          Endlich(y * a.DhS * 0.5 / a.SchachtLambda * std::log((a.DhS + 2.0 * a.SchachtDicke) / a.DhS),
                  "Wärmedurchlaßwiderstand des Schachts");
      a.SchachtWiderstand = a.WaermewiderstandSchacht;
    }
    a.WertS1 = a.DhS + 2.0 * a.SchachtDicke;
  }
  // 8.
  r.WiderstandWand.Wert = a.Waermewiderstand;
  // 9. Flue pipe to air.
  double k;
  if (variante1)
    k = 1.0 / (1.0 / alphaI + sh * ((a.Dh / a.DhAussen) / alphaLi / r.LuftseitenFaktor.Wert + a.Waermewiderstand));
  else
    k = 1.0 / (1.0 / (alphaI + r.AlphaKond) + sh * ((a.Dh / a.DhAussen) / alphaLi + a.Waermewiderstand));
  r.Waermedurchgang.Wert = Endlich(k, "Wärmedurchgangskoeffizient");
  // 10. Air to outside.
  a.WertS1 = a.DhS + 2.0 * a.WanddickeSchacht;
  const double kL = 1.0 / (1.0 / alphaLa + sh * ((a.DhS / a.WertS1) / a.AlphaAussen + a.WaermewiderstandSchacht));
  r.LuftWaermedurchgang.Wert = Endlich(kL, "Wärmedurchgangskoeffizient der Verbrennungsluft");
  // 11. Cooling numbers.
  r.BerechneAbkuehlzahl(a.Umfang, dL, m);
  const double KL = Endlich(a.UmfangS * kL * dL / (a.LuftMassenstrom * cpL), "Abkühlzahl der Verbrennungsluft");
  r.LuftAbkuehlzahl.Wert = KL;
  const double cp = r.Get(CStoff::Cp);
  if (variante1)
    r.Waermekapazitaetsverhaeltnis.Wert =
        Endlich(cp * a.Massenstrom1 / (a.LuftMassenstrom * cpL), "Wärmekapazitätsverhältnis");
  return {r.Abkuehlzahl.Wert, KL, cp, cpL, alphaLi, alphaLa};
}

// Steps 13 to 15.
void Muendung(CRechnen& r, const GegenstromAbschnitt& a, double tu) {
  r.WaermedurchgangMuendung.Wert = r.Waermedurchgang.Wert;
  const double tuw = a.WandUmgebungstemperatur(tu);
  const double to = r.TempAustritt.Wert;
  r.TempInnenwandMuendung.Wert =
      to - r.WaermedurchgangMuendung.Wert / (r.Get(CStoff::AlphaI) + r.AlphaKond) * (to - tuw);
}

// The air's density and velocity at both ends of the section (quantities
// 38, 39: the flue-gas exit end, where the air enters; 40, 41: the entry
// end) and its mass flow.
void LuftAnDenEnden(CRechnen& r, const GegenstromAbschnitt& a) {
  const double f = Luftdichtefaktor(r);
  const double rhoLo = f / (r.LuftTempAustritt.Wert + 273.15);
  const double rhoLe = f / (r.LuftTempEintritt.Wert + 273.15);
  r.Set(CStoff::Rho1L, rhoLo);
  r.Set(CStoff::W1L, Endlich(a.LuftMassenstrom / a.LuftFlaeche / rhoLo, "Luftgeschwindigkeit"));
  r.Set(CStoff::Rho2L, rhoLe);
  r.Set(CStoff::W2L, Endlich(a.LuftMassenstrom / a.LuftFlaeche / rhoLe, "Luftgeschwindigkeit"));
  r.LuftMassenstrom = a.LuftMassenstrom;
}

}  // namespace

bool BerechneGegenstromAbschnitt(CRechnen& r, GegenstromAbschnitt& a, double dL, double tu, double te, double tle,
                                 double sh, bool serieA, bool iterieren, int stueck) {
  if (iterieren) r.LuftTempMittel.Wert = tle;
  int wand = 0;
  for (int schritt = 1;; ++schritt) {
    if (TemperaturenUnplausibel(r)) throw Fehler(r, a, tle, serieA, false, stueck);
    const double vorher = r.TempMittel.Wert;
    const Schrittwerte s = Koeffizienten(r, a, dL, tu, te, sh, iterieren, true, schritt == 1, wand);
    if (iterieren) {
      const double K = s.K, KL = s.KL, rv = r.Waermekapazitaetsverhaeltnis.Wert;
      const double teK = te + 273.15, tleK = tle + 273.15, tuK = tu + 273.15;
      const double toK = ((2 - K) * (2 - KL) * teK - (tuK * KL + rv * teK - 2 * tleK) * 2 * K) /
                         ((2 - KL) * (2 + K) - 2 * K * rv);
      const double tloK = toK + teK - tleK - (2.0 / K) * (teK - toK);
      r.LuftTempEintritt.Wert = tle;
      r.TempAustritt.Wert = toK - 273.15;
      r.LuftTempAustritt.Wert = tloK - 273.15;
      if (tloK <= 0.0) throw Fehler(r, a, tle, serieA, false, stueck);
      // A value that is no number ends the calculation as unsolvable.
      if (!std::isfinite(r.LuftTempEintritt.Wert) || !std::isfinite(r.TempAustritt.Wert) ||
          !std::isfinite(r.LuftTempAustritt.Wert))
        throw 1;
      r.TempMittel.Wert = (toK + teK) / 2.0 - 273.15;
      r.LuftTempMittel.Wert = (tloK + tleK) / 2.0 - 273.15;
    }
    Muendung(r, a, tu);
    if (!iterieren) return true;
    if (Runden(std::fabs(r.TempMittel.Wert - vorher), 10) <= 0.1) return true;
    if (schritt >= 150) throw Fehler(r, a, tle, serieA, true, stueck);
  }
}

bool BerechneGegenstromBilanz(CRechnen& r, GegenstromAbschnitt& a, double dL, double tu, double te, double tle,
                              double sh, bool serieA, bool iterieren) {
  if (iterieren) {
    r.LuftTempMittel.Wert = tle;
    r.TempMittel.Wert = te - 0.2;
  }
  int wand = 0;
  double tmVorher = 0.0, rhoVorher = 0.0;
  for (int schritt = 1;; ++schritt) {
    if (TemperaturenUnplausibel(r)) throw Fehler(r, a, tle, serieA, false, -1);
    const Schrittwerte s = Koeffizienten(r, a, dL, tu, te, sh, iterieren, false, schritt == 1, wand);
    if (iterieren) {
      const double dSa = a.WertS1;
      const double gU = a.UmfangS * dL / ((a.DhS / dSa) / a.AlphaAussen + a.WaermewiderstandSchacht);
      const double ua = kPi * a.DhAussen;
      const double gI = ua * dL * s.alphaLi;
      const double gO = a.UmfangS * dL * s.alphaLa;
      const double gS = ua * dL * kSigma / ((a.DhAussen / a.DhS) * 0.07526881720430101 + 6.666666666666667);
      const double W = s.cp * a.Massenstrom1, WL = s.cpL * a.LuftMassenstrom;
      const double tm = r.TempMittel.Wert;
      const double to = 2.0 * tm - te;
      r.TempAustritt.Wert = to;
      // The balance of the piece runs from the piece's own entry temperature.
      const double tra = tm - (te - tm) * 2.0 * W /
                                  (a.Umfang * dL / (1.0 / r.Get(CStoff::AlphaI) + a.Waermewiderstand));
      r.TempRohrAussen.Wert = tra;
      const double qA = (to - te) * W;  // negative: the heat the gas gives off
      r.WaermestromAbgas.Wert = qA;
      const double tuK = tu + 273.15, tleK = tle + 273.15, traK = tra + 273.15;
      // The air and the outer duct receive the heat the gas gives off (-Q_A).
      const double tlmK = (tuK * gO - qA * gO / gU - 2.0 * (WL * gO / gU + WL) * tleK + traK * gI) /
                          (gO - 2.0 * WL * gO / gU + gI - 2.0 * WL);
      r.LuftTempMittel.Wert = tlmK - 273.15;
      r.LuftTempEintritt.Wert = tle;
      r.LuftTempAustritt.Wert = 2.0 * r.LuftTempMittel.Wert - tle;
      const double tlo = r.LuftTempAustritt.Wert;
      const double tM = -qA / gU + tu - (WL / gU) * (tle - tlo);
      r.TempMantel.Wert = tM;
      const double tlm = r.LuftTempMittel.Wert;
      r.WaermestromKonvektionInnen.Wert = (tra - tlm) * gI;
      r.WaermestromKonvektionAussen.Wert = (tlm - tM) * gO;
      r.WaermestromLuft.Wert = WL * (tle - tlo);
      r.WaermestromUmgebung.Wert = (tM - tu) * gU;
      r.WaermestromStrahlung.Wert = (std::pow(tra + 273.15, 4) - std::pow(tM + 273.15, 4)) * gS;
    }
    Muendung(r, a, tu);
    if (!iterieren) break;
    const double rho = Runden(r.WaermestromStrahlung.Wert + r.WaermestromKonvektionAussen.Wert -
                                  r.WaermestromUmgebung.Wert,
                              1000);
    if (!std::isfinite(rho)) throw 1;
    if (std::fabs(rho) <= 0.001 && schritt > 1) break;
    if (schritt == 1) {
      tmVorher = r.TempMittel.Wert;
      rhoVorher = rho;
      r.TempMittel.Wert -= 0.2;
    } else {
      if (schritt >= 50) throw Fehler(r, a, tle, serieA, true, -1);
      const double tm = r.TempMittel.Wert;
      // A residual that no longer changes leaves the secant undefined.
      if (rho == rhoVorher) throw Fehler(r, a, tle, serieA, true, -1);
      r.TempMittel.Wert = tmVorher - (tm - tmVorher) / (rho - rhoVorher) * rhoVorher;
      tmVorher = tm;
      rhoVorher = rho;
    }
  }
  if (TemperaturenUnplausibel(r)) throw Fehler(r, a, tle, serieA, false, -1);
  return true;
}

namespace {

// One piece as a map from its bottom end (where the flue gas enters and the
// air leaves) to its top end:
//   T_o  = a11 T_e + a12 T_Le + c1
//   T_Lo = a21 T_e + a22 T_Le + c2
struct Stueck {
  double a11 = 1, a12 = 0, c1 = 0, a21 = 0, a22 = 1, c2 = 0;
};

// The piece balances of the first model, with the means of both ends
// (T_m = (T_e + T_o) / 2, T_Lm = (T_Le + T_Lo) / 2; EN 13384-1 5.8.1 for
// the flue gas, EN 13384-1 5.11.3 for the heat the air takes up):
//   flue gas: T_e - T_o   = K (T_m - T_Lm)
//   air:      T_Le - T_Lo = r K (T_m - T_Lm) - K_L (T_Lm - T_u)
// with K = k U dL / (m c_p), K_L = k_L U_S dL / (m_L c_p,L) and
// r = c_p m_1 / (c_p,L m_L); solved for the top end.
Stueck Stueck1(double K, double KL, double rv, double tu) {
  const double n = (2.0 - KL) * (2.0 + K) - 2.0 * K * rv;
  Stueck s;
  s.a11 = ((2.0 - K) * (2.0 - KL) - 2.0 * K * rv) / n;
  s.a12 = 4.0 * K / n;
  s.c1 = -2.0 * K * KL * tu / n;
  // T_Lo = T_o + T_e - T_Le - (2 / K) (T_e - T_o)
  const double f = 1.0 + 2.0 / K;
  s.a21 = s.a11 * f + (1.0 - 2.0 / K);
  s.a22 = s.a12 * f - 1.0;
  s.c2 = s.c1 * f;
  return s;
}

// The sweep over the pieces: from the top end down the air at each node
// as a function of the flue gas there, then from the bottom end up the
// temperatures of every node. g[0] is the flue gas entering the section;
// the result leaves g and a (air) at nodes 0 .. n and the relation at node
// 0 in `unten`.
void Sweep(const std::vector<Stueck>& stuecke, const LuftRand& oben, double te, std::vector<double>& g,
           std::vector<double>& luft, LuftRand& unten) {
  const std::size_t n = stuecke.size();
  std::vector<LuftRand> rand(n + 1);
  std::vector<double> S(n), R(n);
  rand[n] = oben;
  for (std::size_t j = n; j-- > 0;) {
    const Stueck& s = stuecke[j];
    const LuftRand& o = rand[j + 1];
    // T_Lo = P T_o + Q with T_o and T_Lo from the piece's map.
    const double d = Endlich(1.0 / (s.a22 - o.P * s.a12), "Luftbilanz des Ringspalts");
    rand[j].P = (o.P * s.a11 - s.a21) * d;
    rand[j].Q = (o.P * s.c1 + o.Q - s.c2) * d;
    S[j] = s.a11 + s.a12 * rand[j].P;
    R[j] = s.c1 + s.a12 * rand[j].Q;
  }
  g.assign(n + 1, te);
  luft.assign(n + 1, 0.0);
  for (std::size_t j = 0; j < n; ++j) {
    luft[j] = rand[j].Wert(g[j]);
    g[j + 1] = S[j] * g[j] + R[j];
  }
  luft[n] = rand[n].Wert(g[n]);
  unten = rand[0];
}

// The node temperatures stand when a round moves none by more than the
// piece iteration's own tolerance (0.1 K): a wall of layers whose values
// depend on temperature does not settle closer from round to round.
constexpr double kStueckToleranz = 0.1;
constexpr int kStueckRunden1 = 150;         // as the piece iteration of the first model
constexpr int kStueckRunden2 = 50;          // as the piece iteration of the second model
constexpr double kStoerung = 0.5;           // K, the second model's derivatives

}  // namespace

bool BerechneGegenstromZweipunkt(CRechnen& r, GegenstromAbschnitt& a, double tu, double sh, bool serieA) {
  const double l = a.Laenge + a.LUES;
  if (a.Massenstrom1 == 0.0) return true;
  Endlich(l, "Länge des Abschnitts");
  r.DinKorrektur = a.DinKorrektur;
  const double te = a.Temp;
  r.TempMittel.Wert = r.TempAustritt.Wert = r.TempEintritt.Wert = te;
  double dL = l;
  while (dL > a.MaxStueckLaenge && a.MaxStueckLaenge > 0.0) dL *= 0.5;
  const double m = a.Massenstrom1 + a.Massenstrom2;

  std::vector<double> g, luft;
  LuftRand unten = a.LuftOben;
  double qGas = 0.0, qInnen = 0.0, qLuft = 0.0, qUmgebung = 0.0, qStrahlung = 0.0;
  if (l > 0.0) {
    // A piece whose cooling number is large is not computed well by the
    // means of its ends: such pieces are halved.
    for (int verfeinert = 0;; ++verfeinert) {
      const std::size_t n = static_cast<std::size_t>(std::max(1L, std::lround(l / dL)));
      std::vector<Stueck> stuecke(n);
      std::vector<double> k(n, r.Waermedurchgang.Wert);
      g.assign(n + 1, te);
      luft.assign(n + 1, a.LuftOben.Wert(te));
      bool zuGrob = false;
      const int grenze = a.Variante1 ? kStueckRunden1 : kStueckRunden2;
      for (int runde = 1;; ++runde) {
        double kGross = 0.0;
        for (std::size_t j = 0; j < n; ++j) {
          const int nummer = static_cast<int>(j) + 1;
          if (a.Variante1) {
            r.TempMittel.Wert = 0.5 * (g[j] + g[j + 1]);
            r.LuftTempMittel.Wert = 0.5 * (luft[j] + luft[j + 1]);
            r.Waermedurchgang.Wert = k[j];
            if (TemperaturenUnplausibel(r)) throw Fehler(r, a, luft[j], serieA, false, nummer);
            int wand = 0;
            const Schrittwerte w = Koeffizienten(r, a, dL, tu, g[j], sh, true, true, true, wand);
            k[j] = r.Waermedurchgang.Wert;
            stuecke[j] = Stueck1(w.K, w.KL, r.Waermekapazitaetsverhaeltnis.Wert, tu);
            kGross = std::max({kGross, w.K, w.KL});
          } else {
            // The second model's piece (with radiation) is linearised
            // around the temperatures at its ends.
            auto bilanz = [&](double t, double tl, CRechnen& z) {
              z = r;
              z.Waermedurchgang.Wert = k[j];
              BerechneGegenstromBilanz(z, a, dL, tu, t, tl, sh, serieA, true);
              return std::pair{z.TempAustritt.Wert, z.LuftTempAustritt.Wert};
            };
            CRechnen z0 = r, z1 = r;
            const auto f0 = bilanz(g[j], luft[j], z0);
            const auto fg = bilanz(g[j] + kStoerung, luft[j], z1);
            const auto fl = bilanz(g[j], luft[j] + kStoerung, z1);
            Stueck& s = stuecke[j];
            s.a11 = (fg.first - f0.first) / kStoerung;
            s.a12 = (fl.first - f0.first) / kStoerung;
            s.c1 = f0.first - s.a11 * g[j] - s.a12 * luft[j];
            s.a21 = (fg.second - f0.second) / kStoerung;
            s.a22 = (fl.second - f0.second) / kStoerung;
            s.c2 = f0.second - s.a21 * g[j] - s.a22 * luft[j];
            k[j] = z0.Waermedurchgang.Wert;
            kGross = std::max({kGross, z0.Abkuehlzahl.Wert, z0.LuftAbkuehlzahl.Wert});
          }
        }
        if (kGross > 1.0 && verfeinert < 8) {
          zuGrob = true;
          break;
        }
        const std::vector<double> gVorher = g, luftVorher = luft;
        Sweep(stuecke, a.LuftOben, te, g, luft, unten);
        double aenderung = 0.0;
        for (std::size_t i = 0; i <= n; ++i) {
          if (!std::isfinite(g[i]) || !std::isfinite(luft[i])) throw 1;
          if (luft[i] + 273.15 <= 0.0) throw Fehler(r, a, luft[0], serieA, false, static_cast<int>(i));
          aenderung = std::max({aenderung, std::fabs(g[i] - gVorher[i]), std::fabs(luft[i] - luftVorher[i])});
        }
        if (runde > 1 && aenderung <= kStueckToleranz) break;
        if (runde >= grenze) throw Fehler(r, a, luft[0], serieA, true, -1);
      }
      if (zuGrob) {
        dL *= 0.5;
        continue;
      }
      // The heat flows of the pieces at the solution (their coefficients
      // belong to the last round's temperatures, which the solution met
      // within the tolerance).
      double summeT = 0.0, summeTL = 0.0;
      for (std::size_t j = 0; j < n; ++j) {
        const double tm = 0.5 * (g[j] + g[j + 1]), tlm = 0.5 * (luft[j] + luft[j + 1]);
        summeT += tm;
        summeTL += tlm;
        if (!a.Variante1) {
          CRechnen z = r;
          z.Waermedurchgang.Wert = k[j];
          BerechneGegenstromBilanz(z, a, dL, tu, g[j], luft[j], sh, serieA, true);
          qGas += z.WaermestromAbgas.Wert;
          qInnen += z.WaermestromKonvektionInnen.Wert;
          qLuft += z.WaermestromLuft.Wert;
          qUmgebung += z.WaermestromUmgebung.Wert;
          qStrahlung += z.WaermestromStrahlung.Wert;
          continue;
        }
        r.TempMittel.Wert = tm;
        r.LuftTempMittel.Wert = tlm;
        r.Waermedurchgang.Wert = k[j];
        int wand = 0;
        const Schrittwerte w = Koeffizienten(r, a, dL, tu, g[j], sh, true, true, true, wand);
        const double wGas = m * w.cp, wLuft = a.LuftMassenstrom * w.cpL;
        qGas += wGas * (g[j + 1] - g[j]);
        // The air takes up what the flue pipe gives (k U dL (T_m - T_Lm)
        // for the share of the flue gas that burnt with it) and loses what
        // the outer duct gives off (k_L U_S dL (T_Lm - T_u)).
        qInnen += w.K * wGas * (a.Massenstrom1 / m) * (tm - tlm);
        qLuft += wLuft * (luft[j] - luft[j + 1]);
        qUmgebung += w.KL * wLuft * (tlm - tu);
      }
      r.TempMittel.Wert = summeT / static_cast<double>(n);
      r.LuftTempMittel.Wert = summeTL / static_cast<double>(n);
      break;
    }
  } else {
    g.assign(1, te);
    luft.assign(1, a.LuftOben.Wert(te));
    r.LuftTempMittel.Wert = luft[0];
  }
  r.TempAustritt.Wert = g.back();
  r.LuftTempEintritt.Wert = luft.front();
  r.LuftTempAustritt.Wert = luft.back();

  // The coefficients of the whole section at its mean temperatures, and
  // the inner wall temperature at the exit. The condensing calculation in
  // it starts where the flue gas enters the section.
  bool ergebnis = true;
  if (a.Variante1)
    BerechneGegenstromAbschnitt(r, a, l, tu, te, luft.front(), sh, serieA, false, -1);
  else
    ergebnis = BerechneGegenstromBilanz(r, a, l, tu, te, luft.front(), sh, serieA, false);
  r.WaermestromAbgas.Wert = qGas;
  r.WaermestromKonvektionInnen.Wert = qInnen;
  r.WaermestromLuft.Wert = qLuft;
  r.WaermestromUmgebung.Wert = qUmgebung;
  r.WaermestromKonvektionAussen.Wert = qUmgebung - qStrahlung;
  r.WaermestromStrahlung.Wert = qStrahlung;

  LuftAnDenEnden(r, a);
  a.LuftUnten = unten;
  return ergebnis;
}

bool BerechneGegenstrom(CRechnen& r, GegenstromAbschnitt& a, double tu, double sh, bool serieA) {
  if (a.ZweiPunkt) return BerechneGegenstromZweipunkt(r, a, tu, sh, serieA);
  const double l = a.Laenge + a.LUES;
  if (a.Massenstrom1 == 0.0) return true;
  Endlich(l, "Länge des Abschnitts");
  r.DinKorrektur = a.DinKorrektur;
  double dL = l;
  while (dL > a.MaxStueckLaenge && a.MaxStueckLaenge > 0.0) dL *= 0.5;
  double te = a.Temp, tl = a.LuftTemp;
  r.LuftTempMittel.Wert = tl;
  r.TempMittel.Wert = r.TempAustritt.Wert = r.TempEintritt.Wert = te;

  int n = 0;
  double summeT = 0.0, summeTL = 0.0;
  if (l > 0.0) {
    const int stuecke = static_cast<int>(std::lround(l / dL));
    for (n = 1; n <= stuecke; ++n) {
      const bool ok = a.Variante1 ? BerechneGegenstromAbschnitt(r, a, dL, tu, te, tl, sh, serieA, true, n)
                                  : BerechneGegenstromBilanz(r, a, dL, tu, te, tl, sh, serieA, true);
      if (!ok) return false;
      te = r.TempAustritt.Wert;
      tl = r.LuftTempAustritt.Wert;
      summeT += r.TempMittel.Wert;
      summeTL += r.LuftTempMittel.Wert;
    }
    --n;
  }
  // Without a piece the means stay at the entry values.
  if (n > 0) {
    r.TempMittel.Wert = summeT / n;
    r.LuftTempMittel.Wert = summeTL / n;
  }
  r.LuftTempEintritt.Wert = !a.InBetrieb && a.ZulaufIstWaermeerzeuger ? a.Temp : a.LuftTemp;

  bool ergebnis = true;
  if (a.Variante1)
    BerechneGegenstromAbschnitt(r, a, l, tu, te, tl, sh, serieA, false, -1);
  else
    ergebnis = BerechneGegenstromBilanz(r, a, l, tu, te, tl, sh, serieA, false);

  LuftAnDenEnden(r, a);
  a.MeldeLuftAustritt(serieA, r.LuftTempAustritt.Wert);
  return ergebnis;
}

}  // namespace zv::physics
