// The pipe section over the product sizes of its construction system.
#include <cmath>

#include "calc/physics/components/querschnitte.h"
#include "calc/physics/components/rohr.h"
#include "kwxlib/core/kwxfunc.h"

namespace {
const SystemQuerschnitte* g_Quelle = nullptr;

// A wall thickness of the table is taken only when it is set there and the
// user did not type the member's value.
void NimmDicke(CWDouble& wert, double tabelle) {
  if (tabelle > 0 && wert.Status != 0) wert.Wert = tabelle;
}
}  // namespace

const SystemQuerschnitte* GetSystemQuerschnitte() { return g_Quelle; }
void SetzeSystemQuerschnitte(const SystemQuerschnitte* quelle) { g_Quelle = quelle; }

namespace {
void InnenmasseAus(CRohr& r, const SystemGroesse& g, int form) {
  if (form == 0) r.Dh.Wert = g.Weite1;
  else if (form == 1) r.SeiteA.Wert = g.Weite1;
  else if (form == 2 || form == 3) {
    r.SeiteA.Wert = g.Weite1;
    r.SeiteB.Wert = g.Weite2;
  }
}

void SchachtmasseAus(CRohr& r, const SystemGroesse& g) {
  r.QFormS.Wert = g.QFormS;
  if (g.QFormS == 0) r.DhS.Wert = g.W1S;
  else if (g.QFormS == 1) r.SeiteAS.Wert = g.W1S;
  else if (g.QFormS == 2 || g.QFormS == 3) {
    r.SeiteAS.Wert = g.W1S;
    r.SeiteBS.Wert = g.W2S;
  }
}
}  // namespace

bool CRohr::LeseSystemQuerschnitt() {
  if (g_Quelle == nullptr) return false;
  const int form = QForm.Wert;
  const auto g = g_Quelle->Suche(GetSystemNr(), form, form == 0 ? Dh.Wert : SeiteA.Wert,
                                 (form == 2 || form == 3) ? SeiteB.Wert : 0.0);
  if (!g || g->W1S <= 0) return false;
  SchachtmasseAus(*this, *g);
  NimmDicke(WanddickeInnenrohr, g->WA);
  NimmDicke(WanddickeSchacht, g->WAS);
  return true;
}

bool CRohr::LeseSystemDaten() {
  if (g_Quelle == nullptr) return false;
  for (const SystemGroesse& g : g_Quelle->SystemGroessen(GetSystemNr())) {
    if (g.QFormS != QFormS.Wert) continue;
    bool passt = false;
    if (g.QFormS == 0) passt = g.W1S == DhS.Wert;
    else if (g.QFormS == 1) passt = g.W1S == SeiteAS.Wert;
    else if (g.QFormS == 2 || g.QFormS == 3)
      passt = (g.W1S == SeiteAS.Wert && g.W2S == SeiteBS.Wert) || (g.W2S == SeiteAS.Wert && g.W1S == SeiteBS.Wert);
    if (!passt) continue;
    QForm.Wert = g.QForm;
    InnenmasseAus(*this, g, g.QForm);
    NimmDicke(WanddickeInnenrohr, g.WA);
    return true;
  }
  return false;
}

void CRohr::NaechsterQuerschnitt(int richtung) {
  if (g_Quelle == nullptr) return;
  const int form = QForm.Wert;
  const std::vector<SystemGroesse> liste = g_Quelle->Groessen(GetSystemNr(), form);
  if (liste.empty()) return;
  std::size_t i = 0;
  const bool gesucht = !(Dh.Wert == 0 && SeiteA.Wert == 0 && SeiteB.Wert == 0);
  if (gesucht) {
    for (i = 0; i < liste.size(); ++i) {
      const SystemGroesse& g = liste[i];
      if (form == 0 ? g.Weite1 >= Dh.Wert
                    : form == 1 ? g.Weite1 >= SeiteA.Wert
                                : (g.Weite1 == SeiteA.Wert || g.Weite2 == Dh.Wert || g.Weite2 == SeiteA.Wert ||
                                   g.Weite1 == SeiteB.Wert))
        break;
    }
  }
  if (richtung == 1) {
    i = (i == 0 || i > liste.size()) ? 0 : i - 1;
    if (i >= liste.size()) i = liste.size() - 1;
  } else if (richtung == 0 && gesucht) {
    i = i + 1 >= liste.size() ? liste.size() - 1 : i + 1;
  } else if (i >= liste.size()) {
    i = liste.size() - 1;
  }
  const SystemGroesse& g = liste[i];
  InnenmasseAus(*this, g, form);
  NimmDicke(WanddickeInnenrohr, g.WA);
  SchachtmasseAus(*this, g);
  NimmDicke(WanddickeSchacht, g.WAS);
}

bool CRohr::IstSystemQuerschnitt() const {
  if (!IstProduktSystem()) return true;
  if (g_Quelle == nullptr) return false;
  const int form = QForm.Wert;
  const bool zwei = form == 2 || form == 3;
  return g_Quelle->Suche(GetSystemNr(), form, zwei ? SeiteA.Wert : Dh.Wert, zwei ? SeiteB.Wert : 0.0).has_value();
}

void CRohr::UebernehmeWanddicken(double* schacht, double* erste) {
  if (g_Quelle == nullptr) return;
  const int form = QForm.Wert;
  const bool zwei = form == 2 || form == 3;
  const auto g = g_Quelle->Suche(GetSystemNr(), form, zwei ? SeiteA.Wert : Dh.Wert, zwei ? SeiteB.Wert : 0.0);
  if (!g) return;
  if (g->W1S == 0) {
    if (g->WA != 0) *erste = g->WA;
    return;
  }
  if (g->WA > 0) *erste = g->WA;
  if (g->WAS > 0) {
    const double d = Runden((g->W1S - g->Weite1) * 0.5 + g->WAS, 1000);
    if (Luftfuehrung != 0) *schacht = d;
    else *erste = d;
  }
}

void CRohr::QuerschnittNachSystem(int form, double q, double* d, double* a, double* b, double* flaeche,
                                  double* umfang) {
  const double schaetzung = 0.24 * std::pow(q, 0.7);
  *d = std::sqrt(4 * schaetzung / 3.141592654);
  double d1 = *d, a1 = *a, b1 = *b, d2 = *d, a2 = *a, b2 = *b;
  if (form != 0) a1 = a2 = *d;
  SucheQuerschnitt(0, form, &d1, &b1, &a1, false);
  SucheQuerschnitt(1, form, &d2, &b2, &a2, false);
  const double wert = *d;
  const double w1 = form == 0 ? d1 : a1, w2 = form == 0 ? d2 : a2;
  if (std::fabs(wert - w2) <= std::fabs(wert - w1)) {
    *d = d2;
    *a = a2;
    *b = b2;
  } else {
    *d = d1;
    *a = a1;
    *b = b1;
  }
  double dh = 0;
  BerechneQuerschnittInnen(*d, *a, *b, form, flaeche, umfang, &dh);
}
