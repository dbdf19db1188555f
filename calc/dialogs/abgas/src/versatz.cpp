/*
 * Solves the right triangle of an offset, with L as the slanted side, V = L sin Alpha and H = L
 * cos Alpha, Alpha in degrees. Two of the four values are given; the others follow from them, and
 * then one of the totals LGes and HGes is derived from the other.
 */
#include "calc/dialogs/abgas/versatz.h"

#include <cmath>

#include "kwxlib/core/kwxfunc.h"

namespace zv::dlg {

namespace {
constexpr double kPi = 3.141592654;
double Bogen(double grad) { return grad * kPi / 180.0; }
double Grad(double bogen) { return bogen * 180.0 / kPi; }
bool Endlich(double x) { return std::isfinite(x); }
}  // namespace

// Needs exactly two switches set in An; with another count it returns before changing a field.
// Modus 1 computes LGes from HGes, other modes the reverse.
VersatzErgebnis ErmittleVersatz(Versatz& s) {
  int an = 0;
  for (bool b : s.An) an += b ? 1 : 0;
  if (an != 2) return VersatzZuVieleFelder;
  double* werte[4] = {&s.Alpha, &s.V, &s.L, &s.H};
  // Zero means "not given" in the case chain below, so leftovers of an earlier run must go first.
  for (int i = 0; i < 4; ++i)
    if (!s.An[i]) *werte[i] = 0.0;
  if (s.Modus == 1) s.LGes = 0.0;
  else s.HGes = 0.0;

  // Clears the computed fields but leaves the two given ones in place for correction.
  auto unschluessig = [&] {
    for (int i = 0; i < 4; ++i)
      if (!s.An[i]) *werte[i] = 0.0;
    return VersatzUnschluessig;
  };
  // An arcsine or arccosine of a ratio outside [-1, 1], or a division by a
  // length difference of 0, has no solution: the input is inconsistent.
  auto asinGrad = [](double x, double& a) {
    // Written as a negated range test so that NaN is rejected too.
    if (!(x >= -1.0 && x <= 1.0)) return false;
    a = Grad(std::asin(x));
    return true;
  };
  auto acosGrad = [](double x, double& a) {
    if (!(x >= -1.0 && x <= 1.0)) return false;
    a = Grad(std::acos(x));
    return true;
  };

  const bool a = s.Alpha != 0, v = s.V != 0, l = s.L != 0, h = s.H != 0;
  const bool L = s.LGes != 0, H = s.HGes != 0;
  bool ok = true;
  // Alpha 30 and V 1 give L = 2 and H = 1.73.
  if (a && v) {
    s.L = s.V / std::sin(Bogen(s.Alpha));
    s.H = s.L * std::cos(Bogen(s.Alpha));
  } else if (a && l) {
    s.H = s.L * std::cos(Bogen(s.Alpha));
    s.V = s.L * std::sin(Bogen(s.Alpha));
  } else if (a && h) {
    s.L = s.H / std::cos(Bogen(s.Alpha));
    s.V = s.L * std::sin(Bogen(s.Alpha));
  } else if (v && l) {
    // V 3 and L 5 give the ratio 0.6, Alpha 36.87 and H = 4.
    ok = asinGrad(s.V / s.L, s.Alpha);
    s.H = s.L * std::cos(Bogen(s.Alpha));
  } else if (v && h) {
    s.L = std::sqrt(s.V * s.V + s.H * s.H);
    ok = asinGrad(s.V / s.L, s.Alpha);
  } else if (l && h) {
    ok = acosGrad(s.H / s.L, s.Alpha);
    s.V = s.L * std::sin(Bogen(s.Alpha));
  } else if (H && L && a) {
    const double c = std::cos(Bogen(s.Alpha)) - 1.0;
    if (s.Alpha >= 90) s.L = s.LGes - s.HGes;
    else if (c != 0.0) s.L = (s.HGes - s.LGes) / c;
    else ok = false;
    s.H = s.L * std::cos(Bogen(s.Alpha));
    s.V = s.L * std::sin(Bogen(s.Alpha));
  } else if (H && L && v) {
    const double d = s.LGes - s.HGes;
    if (d == 0.0) ok = false;
    else {
      s.H = (s.V * s.V - d * d) / (2.0 * d);
      s.L = d + s.H;
      ok = acosGrad(s.H / s.L, s.Alpha);
    }
  } else if (H && L && l) {
    s.H = (s.HGes - s.LGes) + s.L;
    ok = acosGrad(s.H / s.L, s.Alpha);
    s.V = std::sqrt(s.L * s.L - s.H * s.H);
  } else if (H && L && h) {
    s.L = (s.LGes - s.HGes) + s.H;
    ok = acosGrad(s.H / s.L, s.Alpha);
    s.V = std::sqrt(s.L * s.L - s.H * s.H);
  }
  if (!ok || !Endlich(s.L) || !Endlich(s.H) || !Endlich(s.V) || !Endlich(s.Alpha)) return unschluessig();
  // A given value of 0 matches no case and ends here.
  if (s.L == 0.0 || s.H == 0.0) return VersatzOhneMeldung;
  // Rounding comes before the total, so that the total agrees with the values shown.
  s.L = Runden(s.L, 100);
  s.V = Runden(s.V, 100);
  s.H = Runden(s.H, 100);
  s.Alpha = Runden(s.Alpha, 10);
  // The slanted length replaces the height: HGes 10, H 4 and L 5 give LGes 11.
  if (s.Modus == 1) s.LGes = s.HGes - s.H + s.L;
  else s.HGes = s.LGes + s.H - s.L;
  // The offset must fit inside both totals; HGes 3 with H 4 is refused.
  if (s.LGes > s.L && s.HGes > s.H) return VersatzOk;
  return unschluessig();
}

}  // namespace zv::dlg
