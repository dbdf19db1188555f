// The offset of a chimney section made of two knees: angle alpha of the
// inclined part against the vertical, horizontal offset v, inclined length
// l and its height h, with the section's stretched length L and effective
// height H. Two of the four offset quantities are given (their switches
// ticked); the others follow, and then L (height given, mode 1) or H
// (length given, mode 2).
#pragma once

namespace zv::dlg {

struct Versatz {
  int Modus = 0;  // 0 none, 1 height given, 2 length given
  // Switches in the order alpha, v, l, h (check boxes 1507, 1508, 1509, 1510).
  bool An[4] = {false, false, false, false};
  double Alpha = 0, V = 0, L = 0, H = 0;
  double LGes = 0, HGes = 0;  // the section's L and H
};

// Results of ErmittleVersatz.
enum VersatzErgebnis {
  VersatzOk = 0,
  VersatzZuVieleFelder = 10395,  // "dürfen max. 2 Eingabefelder freigeschaltet sein"
  VersatzUnschluessig = 10397,   // "führen zu keinem schlüssigen Ergebnis"
  VersatzOhneMeldung = -1,       // l or h came out 0
};

// Solves the offset in place. On 10397 the quantities whose switch is off
// are set back to 0.
VersatzErgebnis ErmittleVersatz(Versatz& v);

}  // namespace zv::dlg
