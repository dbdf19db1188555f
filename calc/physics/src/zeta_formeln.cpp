// Resistance coefficients of fittings: the angle tables, the tee formulas,
// the transitions of cross-section and the section sum.
#include <cmath>
#include <span>

#include "calc/physics/umgebung.h"
#include "calc/physics/zeta.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/text/string_table.h"

namespace {

constexpr double kPi = 3.141592654;

struct Punkt {
  double x, z;
};

// Piecewise-linear table: a segment includes its upper end; outside the
// points the first or last segment is extended.
double Interpoliere(std::span<const Punkt> p, double x) {
  std::size_t i = 1;
  while (i + 1 < p.size() && x > p[i].x) ++i;
  return p[i - 1].z + (x - p[i - 1].x) * (p[i].z - p[i - 1].z) / (p[i].x - p[i - 1].x);
}

// Bends, tables A (kind 1) and B (kind 2).
constexpr Punkt kTabelleA[] = {{10, 0.1}, {30, 0.2}, {45, 0.3}, {60, 0.5}, {90, 1.2}};
constexpr Punkt kTabelleB[] = {{10, 0.1}, {30, 0.3}, {45, 0.4}, {60, 0.7}, {90, 1.6}};
// Breeches piece, table E (kind 14). The segment above 60 degrees runs from
// the value at 60 degrees to 1.4 at 90.
constexpr Punkt kTabelleE[] = {{10, 0.1}, {30, 0.3}, {45, 0.7}, {60, 1.0}, {90, 1.4}};

// Direction changes between 60 and 90 degrees, tables C (kinds 3, 5, 7) and
// D (kinds 4, 6, 8): value at 60 and at 90 degrees.
struct Richtungswechsel {
  double bei60, bei90;
};
constexpr Richtungswechsel kTabelleCD[9] = {
    {0, 0}, {0, 0}, {0, 0}, {0.6, 1.0}, {1.0, 1.2}, {0.2, 0.25}, {0.3, 0.3}, {0.1, 0.2}, {0.1, 0.2}};

// Sudden contraction at the inlet and expansion at the outlet, over the
// area ratio A_klein / A_gross.
constexpr Punkt kVerengung[] = {{0, 0.6}, {0.2, 0.45}, {0.4, 0.33}, {0.6, 0.25}, {0.8, 0.15}, {1.0, 0}};
constexpr Punkt kErweiterung[] = {{0, 1.0}, {0.2, 0.7}, {0.4, 0.4}, {0.6, 0.2}, {0.8, 0.1}, {1.0, 0}};

// Conical expansion: rows by cone angle, columns x up to 0.25, 0.33, from 0.5.
constexpr double kKonErwWinkel[] = {10, 15, 20, 30, 40, 60};
constexpr double kKonErwX[] = {0.25, 0.33, 0.5};
constexpr double kKonErw[6][3] = {{0.13, 0.11, 0.07}, {0.20, 0.16, 0.09}, {0.28, 0.22, 0.13},
                                  {0.46, 0.36, 0.21}, {0.62, 0.48, 0.27}, {0.63, 0.50, 0.28}};
// Conical contraction: rows 30, 60, 90 degrees, columns x up to 0.1, 0.25,
// 0.45 and 1.0.
constexpr double kKonVerWinkel[] = {30, 60, 90};
constexpr double kKonVerX[] = {0.1, 0.25, 0.45, 1.0};
constexpr double kKonVer[3][4] = {{0.05, 0.04, 0.05, 0}, {0.08, 0.07, 0.07, 0}, {0.19, 0.17, 0.14, 0}};

// One row of a two-way table at x: constant below the first and above the
// last column, linear between.
template <std::size_t N>
double Zeile(const double (&spalten)[N], const double (&werte)[N], double x) {
  if (x <= spalten[0]) return werte[0];
  if (x >= spalten[N - 1]) return werte[N - 1];
  std::size_t i = 1;
  while (x > spalten[i]) ++i;
  return werte[i - 1] + (x - spalten[i - 1]) * (werte[i] - werte[i - 1]) / (spalten[i] - spalten[i - 1]);
}

double Runden2(double x) { return Runden(x, 100); }

}  // namespace

void CZeta::ZetaEinesEintrags(int n) {
  CZetaEintrag& e = Eintrag[n];
  if (e.Art != 0 && e.Anzahl.Wert == 0) e.Anzahl.Wert = 1;
  const double anzahl = e.Anzahl.Wert;
  double a = e.Winkel.Wert;
  switch (e.Art) {
    case 0:
      return;
    case Bogen1:
    case Bogen2: {
      if (a > 90.0) a -= 90.0;
      double z;
      if (a == 0.0)
        z = 0.0;
      else if (a <= 10.0)
        z = 0.1;  // not multiplied by the count
      else
        z = Interpoliere(e.Art == Bogen1 ? std::span<const Punkt>(kTabelleA) : std::span<const Punkt>(kTabelleB),
                         a) *
            anzahl;
      e.Zeta.Wert = Runden2(z);
      return;
    }
    case 3: case 4: case 5: case 6: case 7: case 8: {
      if (a < 60.0) a = 60.0;
      if (a > 90.0) a = 90.0;
      const auto& t = kTabelleCD[e.Art];
      e.Zeta.Wert = Runden2((t.bei60 + (a - 60.0) * (t.bei90 - t.bei60) / 30.0) * anzahl);
      return;
    }
    case Abzweig:
      BerechneAbzweigZeta(n, 1.0, 1.0, 1.0, 1.0, 90.0);
      return;
    case Hosenstueck:
      e.Anzahl.Wert = 1;
      e.Zeta.Wert = Runden2(a < 10.0 ? 0.1 : Interpoliere(kTabelleE, a));
      return;
    case VerengungPloetzlich:
    case VerengungKonisch:
    case ErweiterungPloetzlich:
    case ErweiterungKonisch:
      return;  // transitions follow from the areas (BerechneAlle)
    case HosenstueckZvhEinfach:
      // The fixed coefficient of the rule per piece; Wert1 holds the angle range.
      e.Zeta.Wert = Runden2(0.6 * anzahl);
      return;
    case HosenstueckZvhAbzweige:
      e.Zeta.Wert = Runden2(2.6 * anzahl);
      return;
    default:
      e.Zeta.Wert = Runden2(anzahl * e.Wert1);
      return;
  }
}

double CZeta::BerechneAbzweigZeta(int n, double a, double b, double c, double d, double winkel) {
  if (a == 0.0 || b == 0.0 || c == 0.0 || d == 0.0) return 0.0;
  double r = b / a;
  double ba = b / a;
  if (r < 1.0) r = ba = 1.0;
  const double q = c / d;
  const double phi = winkel * kPi / 180.0;
  const double zeta = (2.0 - 1.0 / r) * q * (1.0 - q) - 0.92 * (1.0 - q) * (1.0 - q) -
                      q * q * (1.2 * (r * std::cos(phi) - 1.0) + 0.8 * (1.0 - r * r) -
                               (1.0 - 1.0 / r) * ba * std::cos(phi));
  zv::physics::Endlich(zeta, "Widerstandsbeiwert der Abzweigung");
  if (n >= 0) {
    Eintrag[n].Anzahl.Wert = 1;
    Eintrag[n].Zeta.Wert = Runden2(zeta);
  }
  return zeta;
}

double CZeta::BerechneDurchgangZeta(int n, double a, double b, double c, double d, double winkel) {
  if (a == 0.0 || b == 0.0 || c == 0.0 || d == 0.0) return 0.0;
  double r = b / a;
  if (r < 1.0) r = 1.0;
  const double q = c / d;
  const double phi = winkel * kPi / 180.0;
  const double zeta = (2.0 - 1.0 / r) * q * (1.0 - q) + 0.03 * (1.0 - q) * (1.0 - q) -
                      q * q * (1.0 + 1.62 * (r * std::cos(phi) - 1.0) - 0.38 * (1.0 - 1.0 / r));
  zv::physics::Endlich(zeta, "Widerstandsbeiwert des Durchgangs");
  if (n >= 0) {
    Eintrag[n].Anzahl.Wert = 1;
    Eintrag[n].Zeta.Wert = Runden2(zeta);
    return Eintrag[n].Zeta.Wert;
  }
  return zeta;
}

double CZeta::ZetaVerengung(double aGross, double aKlein) {
  CZetaEintrag& e = Eintrag[kEintritt];
  e.Art = VerengungPloetzlich;
  if (aGross == 0.0 || aKlein == 0.0) {
    e.Anzahl.Wert = 0;
    return e.Zeta.Wert;
  }
  const double x = aKlein / aGross;
  if (x < 0.4 || x > 0.8) Hinweise |= 0x40;
  e.Zeta.Wert = x > 1.0 ? 0.0 : Runden2(Interpoliere(kVerengung, x));
  e.Anzahl.Wert = e.Zeta.Wert == 0.0 ? 0 : 1;
  return e.Zeta.Wert;
}

double CZeta::ZetaErweiterung(double aKlein, double aGross) {
  CZetaEintrag& e = Eintrag[kAustritt];
  e.Art = ErweiterungPloetzlich;
  if (aGross == 0.0 || aKlein == 0.0) {
    e.Anzahl.Wert = 0;
    return e.Zeta.Wert;
  }
  const double x = aKlein / aGross;
  e.Zeta.Wert = x > 1.0 ? 0.0 : Runden2(Interpoliere(kErweiterung, x));
  e.Anzahl.Wert = e.Zeta.Wert == 0.0 ? 0 : 1;
  return e.Zeta.Wert;
}

double CZeta::ZetaKonischErweiterung(double winkel, double aKlein, double aGross) {
  CZetaEintrag& e = Eintrag[kAustritt];
  e.Art = ErweiterungKonisch;
  if (aGross == 0.0 || aKlein == 0.0 || winkel < 10.0) {
    e.Anzahl.Wert = 0;
    return e.Zeta.Wert;
  }
  const double x = aKlein / aGross;
  if (x >= 1.0) {
    e.Zeta.Wert = 0.0;
    return 0.0;
  }
  Hinweise |= 0x20;
  double z;
  if (winkel >= 60.0) {
    z = Zeile(kKonErwX, kKonErw[5], x);
  } else {
    int i = 0;
    while (winkel >= kKonErwWinkel[i + 1]) ++i;  // band kKonErwWinkel[i] <= a < kKonErwWinkel[i+1]
    const double z1 = Zeile(kKonErwX, kKonErw[i], x), z2 = Zeile(kKonErwX, kKonErw[i + 1], x);
    z = z1 + (winkel - kKonErwWinkel[i]) * (z2 - z1) / (kKonErwWinkel[i + 1] - kKonErwWinkel[i]);
  }
  e.Zeta.Wert = Runden2(z);
  e.Anzahl.Wert = e.Zeta.Wert == 0.0 ? 0 : 1;
  return e.Zeta.Wert;
}

double CZeta::ZetaKonischVerengung(double winkel, double aGross, double aKlein) {
  CZetaEintrag& e = Eintrag[kEintritt];
  e.Art = VerengungKonisch;
  if (aGross == 0.0 || aKlein == 0.0 || winkel < 30.0) {
    e.Anzahl.Wert = 0;
    return e.Zeta.Wert;
  }
  const double x = aKlein / aGross;
  if (x >= 1.0) {
    e.Zeta.Wert = 0.0;
    return 0.0;
  }
  // Cone angles above 90 degrees are outside the table (the input limits stop
  // at 90); they take the 90-degree row.
  const double a = winkel > 90.0 ? 90.0 : winkel;
  const int i = a <= 60.0 ? 0 : 1;
  const double z1 = Zeile(kKonVerX, kKonVer[i], x), z2 = Zeile(kKonVerX, kKonVer[i + 1], x);
  const double z = z1 + (a - kKonVerWinkel[i]) * (z2 - z1) / (kKonVerWinkel[i + 1] - kKonVerWinkel[i]);
  e.Zeta.Wert = Runden2(z);
  e.Anzahl.Wert = e.Zeta.Wert == 0.0 ? 0 : 1;
  return e.Zeta.Wert;
}

double CZeta::BerechneAlle(double a, double aEin, double aAus, double c, double d, int abzweigMarke) {
  const bool mehrfach = zv::physics::Anlage().MehrfachBelegung();
  for (int n = 0; n < 4; ++n) {
    CZetaEintrag& e = Eintrag[n];
    if (e.Art == Abzweig) {
      if (mehrfach)
        e.Zeta.Wert = 0.0;  // the junction accounts for it
      else
        BerechneAbzweigZeta(n, aEin, a, c, d, e.Winkel.Wert);
    } else if (e.Art >= 1 && e.Art <= 8) {
      ZetaEinesEintrags(n);
    }
  }
  Hinweise = 0;

  CZetaEintrag& aus = Eintrag[kAustritt];
  if (aAus > a && AustrittArt.Wert < 3 && abzweigMarke == 0) {
    aus.Bezeichnung.Text = zv::text::loadString(134);
    switch (AustrittArt.Wert) {
      case 0:
        AustrittZeta.Wert = ZetaErweiterung(a, aAus);
        AustrittZeta.Status = aus.Zeta.Status = 2;
        break;
      case 1:
        aus.Bezeichnung.Text = zv::text::loadString(136);
        aus.Winkel.Wert = AustrittWinkel.Wert;
        aus.WinkelAbhaengig = 1;
        AustrittZeta.Wert = ZetaKonischErweiterung(AustrittWinkel.Wert, a, aAus);
        AustrittZeta.Status = aus.Zeta.Status = 2;
        break;
      default:
        aus.Zeta.Wert = AustrittZeta.Wert;
        aus.Anzahl.Wert = 1;
        aus.Art = ErweiterungPloetzlich;
        aus.Bezeichnung.Text = zv::text::loadString(1070);
        aus.Zeta.Status = 0;
        break;
    }
  } else {
    aus.Leeren();
    AustrittZeta.Wert = 0.0;
    AustrittZeta.Status = 0;
  }

  Eintrag[4].Leeren();
  CZetaEintrag& ein = Eintrag[kEintritt];
  ein.Leeren();
  if (aEin > a && EintrittArt.Wert < 3) {
    switch (EintrittArt.Wert) {
      case 0:
        EintrittZeta.Wert = ZetaVerengung(aEin, a);
        ein.Bezeichnung.Text = zv::text::loadString(135);
        ein.WinkelAbhaengig = 0;
        EintrittZeta.Status = ein.Zeta.Status = 2;
        break;
      case 1:
        EintrittZeta.Wert = ZetaKonischVerengung(EintrittWinkel.Wert, aEin, a);
        ein.Bezeichnung.Text = zv::text::loadString(136);
        ein.WinkelAbhaengig = 1;
        ein.Winkel.Wert = EintrittWinkel.Wert;
        EintrittZeta.Status = ein.Zeta.Status = 2;
        break;
      default:
        ein.Zeta.Wert = EintrittZeta.Wert;
        ein.Anzahl.Wert = 1;
        ein.Art = VerengungPloetzlich;
        ein.Bezeichnung.Text = zv::text::loadString(1070);
        ein.Zeta.Status = 0;
        break;
    }
  } else {
    EintrittZeta.Wert = 0.0;
    EintrittZeta.Status = 0;
  }

  double summe = 0.0;
  for (auto& e : Eintrag) {
    if (e.Art == Abzweig && mehrfach) continue;
    e.Zeta.Wert = Runden2(e.Zeta.Wert);
    summe += e.Zeta.Wert;
  }
  if (Schalldaempfermodus == 0) summe += SchalldaempferZeta.Wert;
  return zv::physics::Endlich(summe, "Summe der Widerstandsbeiwerte");
}
