#include "calc/plant/massenstromrechner.h"

#include "kwxlib/core/kwxfunc.h"
#include "platform/archive/archive.h"

// Saturated water and steam by temperature. The rows at 60, 100 and 310 °C
// are the program's own figures; the other rows follow the saturated-steam
// tables of IAPWS-IF97 at the same temperatures: the pressure from its
// saturation-pressure equation, the volumes and enthalpies as tabulated
// (pressure in bar, specific volume of the water in dm3/kg, of the steam in
// m3/kg, steam density = 1 / specific volume).
const WasserdampfZeile g_Wasserdampftafel[kWasserdampfZeilen] = {
    {60, 0.1992, 1.0171, 7.679, 0.1302, 251.09, 2609.7, 2358.6},
    {65, 0.2504, 1.0199, 6.194, 0.1615, 272.12, 2617.5, 2345.4},
    {70, 0.3120, 1.0228, 5.040, 0.1984, 293.07, 2626.1, 2333.0},
    {75, 0.3860, 1.0258, 4.129, 0.2422, 314.03, 2634.6, 2320.6},
    {80, 0.4741, 1.0290, 3.405, 0.2937, 335.02, 2643.0, 2308.0},
    {85, 0.5787, 1.0324, 2.826, 0.3538, 356.02, 2651.4, 2295.3},
    {90, 0.7018, 1.0360, 2.359, 0.4239, 377.04, 2659.6, 2282.5},
    {95, 0.8461, 1.0397, 1.981, 0.5049, 398.09, 2667.6, 2269.6},
    {100, 1.0133, 1.0437, 1.673, 0.5977, 419.06, 2676.0, 2256.9},
    {110, 1.4338, 1.0516, 1.2094, 0.8269, 461.42, 2691.1, 2229.7},
    {120, 1.9867, 1.0603, 0.8913, 1.1219, 503.81, 2705.9, 2202.1},
    {130, 2.7026, 1.0697, 0.6681, 1.4968, 546.38, 2720.1, 2173.7},
    {140, 3.6150, 1.0798, 0.5085, 1.9667, 589.16, 2733.5, 2144.3},
    {150, 4.7610, 1.0905, 0.3925, 2.5479, 632.18, 2745.9, 2113.7},
    {160, 6.1814, 1.1020, 0.3068, 3.2594, 675.47, 2757.4, 2081.9},
    {170, 7.9205, 1.1143, 0.2428, 4.1195, 719.08, 2767.9, 2048.8},
    {180, 10.026, 1.1274, 0.1938, 5.1590, 763.05, 2777.2, 2014.2},
    {190, 12.550, 1.1415, 0.1564, 6.3955, 807.43, 2785.3, 1977.9},
    {200, 15.547, 1.1565, 0.1272, 7.8610, 852.26, 2792.0, 1939.7},
    {210, 19.074, 1.1727, 0.1043, 9.5887, 897.61, 2797.3, 1899.7},
    {220, 23.193, 1.1902, 0.08609, 11.616, 943.55, 2801.0, 1857.4},
    {230, 27.968, 1.2090, 0.07150, 13.986, 990.14, 2802.9, 1812.8},
    {240, 33.467, 1.2295, 0.05970, 16.750, 1037.5, 2803.0, 1765.5},
    {250, 39.759, 1.2517, 0.05004, 19.984, 1085.7, 2801.0, 1715.3},
    {260, 46.921, 1.2761, 0.04215, 23.725, 1135.0, 2796.6, 1661.6},
    {270, 55.028, 1.3030, 0.03560, 28.090, 1185.3, 2789.7, 1604.4},
    {280, 64.165, 1.3328, 0.03013, 33.189, 1236.9, 2779.9, 1543.0},
    {290, 74.416, 1.3663, 0.02554, 39.154, 1290.0, 2766.7, 1476.7},
    {300, 85.877, 1.4042, 0.02167, 46.147, 1345.0, 2749.6, 1404.6},
    {310, 98.7, 1.448, 0.0183, 54.54, 1402.4, 2730.0, 1327.6},
};

namespace {

// Lower and upper row for T and the interpolation weight. The table's last
// temperature counts as inside (its own row), as the input range allows
// 310 °C.
bool Suche(double t, const WasserdampfZeile*& unten, const WasserdampfZeile*& oben, double& f) {
  const WasserdampfZeile* erste = &g_Wasserdampftafel[0];
  const WasserdampfZeile* letzte = &g_Wasserdampftafel[kWasserdampfZeilen - 1];
  if (t < erste->T || t > letzte->T) return false;
  if (t == letzte->T) {
    unten = oben = letzte;
    f = 0.0;
    return true;
  }
  for (int i = 0; i + 1 < kWasserdampfZeilen; ++i)
    if (g_Wasserdampftafel[i].T <= t && g_Wasserdampftafel[i + 1].T > t) {
      unten = &g_Wasserdampftafel[i];
      oben = &g_Wasserdampftafel[i + 1];
      f = (t - unten->T) / (oben->T - unten->T);
      return true;
    }
  return false;
}

double Lin(double a, double b, double f) { return a + (b - a) * f; }

}  // namespace

const std::string& CCalcMassenstrom::GetSektion() {
  static const std::string s = "CALCMSTROM";
  return s;
}

CWDouble* CCalcMassenstrom::Werte(int i) {
  CWDouble* alle[] = {&m_Dampfmenge, &m_Wirkungsgrad, &m_Abgastemperatur, &m_Dampftemperatur,
                      &m_Speisewassertemperatur, &m_LuftmengeStoech, &m_Luftueberschuss, &m_Heizwert,
                      &m_Nennleistung, &m_Brennstoffmenge, &m_DampfDruck, &m_SpeisewasserDruck,
                      &m_DampfWaermeinhalt, &m_SpeisewasserWaermeinhalt, &m_Normvolumenstrom,
                      &m_Betriebsvolumenstrom, &m_Feuerungsleistung, &m_SpeisewasserVolumen, &m_DampfVolumen,
                      &m_DampfDichte, &m_Verdampfungswaerme};
  return (i >= 0 && i < 21) ? alle[i] : nullptr;
}

CCalcMassenstrom::CCalcMassenstrom() {
  struct Eingabe {
    CWDouble* w;
    int id, meldung;
    double min, max;
  } const eingaben[] = {{&m_Dampfmenge, 1749, 10895, 1.0, 25000.0},
                        {&m_Wirkungsgrad, 1219, 10896, 50.0, 100.0},
                        {&m_Abgastemperatur, 1220, 10897, 20.0, 999.0},
                        {&m_Dampftemperatur, 1221, 10898, 60.0, 310.0},
                        {&m_Speisewassertemperatur, 1222, 10899, 60.0, 310.0},
                        {&m_LuftmengeStoech, 1224, 10900, 1.0, 100.0},
                        {&m_Luftueberschuss, 1225, 10901, 1.0, 2.0},
                        {&m_Heizwert, 1231, 10902, 1.0, 100.0}};
  for (const Eingabe& e : eingaben)
    e.w->SetBeschreibung(static_cast<std::uint16_t>(e.id), 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 0,
                         static_cast<std::uint16_t>(e.meldung), e.min, e.max);
  struct Ergebnis {
    CWDouble* w;
    int id;
  } const ergebnisse[] = {{&m_Nennleistung, 1232},         {&m_Brennstoffmenge, 1226},
                          {&m_DampfDruck, 1227},           {&m_SpeisewasserDruck, 1228},
                          {&m_DampfWaermeinhalt, 1229},    {&m_SpeisewasserWaermeinhalt, 1230},
                          {&m_Normvolumenstrom, 1234},     {&m_Betriebsvolumenstrom, 1233},
                          {&m_Feuerungsleistung, 1223},    {&m_SpeisewasserVolumen, 1235},
                          {&m_DampfVolumen, 1236},         {&m_DampfDichte, 1237},
                          {&m_Verdampfungswaerme, 1238}};
  for (const Ergebnis& e : ergebnisse)
    e.w->SetBeschreibung(static_cast<std::uint16_t>(e.id), 0, 40, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0.0, 0.0);
  m_Luftueberschuss.Wert = 1.2;
}

CCalcMassenstrom& CCalcMassenstrom::operator=(const CCalcMassenstrom& o) {
  if (this == &o) return *this;
  for (int i = 0; i < 21; ++i) *Werte(i) = *o.Werte(i);
  m_Modus = o.m_Modus;
  return *this;
}

bool CCalcMassenstrom::operator==(const CCalcMassenstrom& o) const {
  for (int i = 0; i < 14; ++i)
    if (Werte(i)->Wert != o.Werte(i)->Wert) return false;
  return true;
}

bool CCalcMassenstrom::DampfWerte() {
  const WasserdampfZeile *u = nullptr, *o = nullptr;
  double f = 0.0;
  if (!Suche(m_Dampftemperatur.Wert, u, o, f)) return false;
  m_DampfWaermeinhalt.Wert = Lin(u->hDampf, o->hDampf, f);
  m_DampfDruck.Wert = Lin(u->p, o->p, f);
  m_DampfVolumen.Wert = Lin(u->vDampf, o->vDampf, f);
  m_DampfDichte.Wert = Lin(u->rhoDampf, o->rhoDampf, f);
  m_Verdampfungswaerme.Wert = Lin(u->r, o->r, f);
  return true;
}

bool CCalcMassenstrom::SpeisewasserWerte() {
  const WasserdampfZeile *u = nullptr, *o = nullptr;
  double f = 0.0;
  if (!Suche(m_Speisewassertemperatur.Wert, u, o, f)) return false;
  m_SpeisewasserWaermeinhalt.Wert = Lin(u->hWasser, o->hWasser, f);
  m_SpeisewasserDruck.Wert = Lin(u->p, o->p, f);
  m_SpeisewasserVolumen.Wert = Lin(u->vWasser, o->vWasser, f);
  return true;
}

int CCalcMassenstrom::WertGeaendert(CWerte*) {
  DampfWerte();
  SpeisewasserWerte();
  // Without an efficiency or a calorific value there is no fuel amount:
  // the outputs keep their values.
  if (m_Wirkungsgrad.Wert > 0.0 && m_Heizwert.Wert > 0.0) {
    const double b = (m_DampfWaermeinhalt.Wert - m_SpeisewasserWaermeinhalt.Wert) * m_Dampfmenge.Wert * 100.0 /
                     (m_Heizwert.Wert * 3600.0) / m_Wirkungsgrad.Wert;
    m_Brennstoffmenge.Wert = b;
    m_Nennleistung.Wert = b * m_Heizwert.Wert * m_Wirkungsgrad.Wert / 100.0;
    m_Feuerungsleistung.Wert = 100.0 * m_Nennleistung.Wert / m_Wirkungsgrad.Wert;
  }
  if (m_LuftmengeStoech.Wert == 0.0) m_LuftmengeStoech.Wert = 3600.0 * (m_Heizwert.Wert * 2.6) / 10000.0;
  m_Normvolumenstrom.Wert = m_Luftueberschuss.Wert * m_LuftmengeStoech.Wert * m_Brennstoffmenge.Wert;
  m_Betriebsvolumenstrom.Wert = m_Normvolumenstrom.Wert * (m_Abgastemperatur.Wert + 273.15) / 273.15;
  for (CWDouble* w : {&m_Brennstoffmenge, &m_Nennleistung, &m_Feuerungsleistung, &m_Normvolumenstrom,
                      &m_Betriebsvolumenstrom, &m_DampfWaermeinhalt, &m_SpeisewasserWaermeinhalt,
                      &m_Verdampfungswaerme})
    w->Wert = Runden(w->Wert, 10.0);
  for (CWDouble* w : {&m_SpeisewasserVolumen, &m_DampfVolumen, &m_DampfDichte}) w->Wert = Runden(w->Wert, 10000.0);
  m_LuftmengeStoech.Wert = Runden(m_LuftmengeStoech.Wert, 100.0);
  return 1;
}

void CCalcMassenstrom::Serialize(zv::archive::ArchiveWriter& ar) const {
  for (int i = 0; i < 14; ++i) Werte(i)->Serialize(ar);
  ar.u32(m_Modus);
  for (int i = 14; i < 21; ++i) Werte(i)->Serialize(ar);
}

void CCalcMassenstrom::Serialize(zv::archive::ArchiveReader& ar) {
  for (int i = 0; i < 14; ++i) Werte(i)->Serialize(ar);
  m_Modus = ar.u32();
  for (int i = 14; i < 21; ++i) Werte(i)->Serialize(ar);
}
