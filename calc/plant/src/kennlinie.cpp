#include "calc/plant/kennlinie.h"

#include <cmath>

#include "calc/physics/umgebung.h"
#include "calc/plant/aufbau.h"
#include "calc/plant/umfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/archive/archive.h"

namespace {

// Control ids of dialog 346 per state: OHNE y0..y2, MIT y0..y2, b0..b4.
const int kIds[4][11] = {
    {1218, 1219, 1220, 1232, 1233, 1234, 1224, 1225, 1226, 1230, 1285},
    {1221, 1222, 1223, 1235, 1236, 1237, 1227, 1228, 1229, 1231, 1282},
    {1262, 1263, 1264, 1268, 1269, 1270, 1274, 1275, 1276, 1277, 1283},
    {1265, 1266, 1267, 1271, 1272, 1273, 1278, 1279, 1280, 1281, 1284},
};

double Polynom(const CWDouble (&k)[11], double r) {
  return k[6].Wert + k[7].Wert * r + k[8].Wert * r * r + k[9].Wert * r * r * r + k[10].Wert * r * r * r * r;
}

}  // namespace

// ---- CWRZKennlinieFaktoren ----

CWRZKennlinieFaktoren::CWRZKennlinieFaktoren() = default;

bool CWRZKennlinieFaktoren::operator==(const CWRZKennlinieFaktoren& o) const {
  for (int i = 0; i < 11; ++i)
    if (m_Wert[i].Wert != o.m_Wert[i].Wert) return false;
  for (int i = 0; i < 5; ++i)
    if (m_Parameter[i] != o.m_Parameter[i] || m_Standard[i] != o.m_Standard[i]) return false;
  return m_Reserve == o.m_Reserve && m_Art == o.m_Art && m_InBetrieb == o.m_InBetrieb;
}

void CWRZKennlinieFaktoren::SetzeArt(int art, int inBetrieb, bool uebernehmen) {
  m_Art = art;
  m_InBetrieb = inBetrieb ? 1u : 0u;
  double d[5] = {0, 0, 0, 0, 0};
  const bool an = m_InBetrieb != 0;
  switch (art) {
    case 0: case 1:
      d[0] = an ? 9.0 : 13.5;
      d[3] = an ? 250.0 : 0.0;
      d[4] = 20.0;
      break;
    case 2:
      d[0] = an ? 3.1 : 3.6;
      d[3] = an ? 130.0 : 0.0;
      d[4] = 20.0;
      break;
    case 3:
      d[1] = 50.0;
      d[2] = -50.0;
      d[3] = an ? 130.0 : 0.0;
      d[4] = 20.0;
      break;
    default:
      break;
  }
  for (int i = 0; i < 5; ++i) m_Standard[i] = d[i];
  if (uebernehmen) {
    m_Parameter[0] = d[0];
    m_Parameter[1] = d[3];
    m_Parameter[2] = d[4];
    m_Parameter[3] = d[2];
    m_Parameter[4] = d[1];
  }
  BerechneFaktoren();
}

void CWRZKennlinieFaktoren::SetzeParameter(int modus, double wert) {
  if (modus >= 0 && modus <= 2)
    m_Parameter[0] = wert;
  else if (modus >= 3 && modus <= 5)
    m_Parameter[1] = wert;
  else if (modus == 6)
    m_Parameter[2] = wert;
  BerechneFaktoren();
}

void CWRZKennlinieFaktoren::BerechneFaktoren() {
  if (m_Art < 0 || m_Art > 3) return;
  const double p0 = m_Parameter[0], p1 = m_Parameter[1], p2 = m_Parameter[2], p3 = m_Parameter[3],
               p4 = m_Parameter[4];
  auto setze = [this](double mit0, double mit1, double mit2, double ohne0, double ohne1, double ohne2,
                      double b0, double b2, double b4) {
    const double v[11] = {mit0, mit1, mit2, ohne0, ohne1, ohne2, b0, 0.0, b2, 0.0, b4};
    for (int i = 0; i < 11; ++i) m_Wert[i].Wert = v[i];
  };
  if (!m_InBetrieb) {
    if (m_Art == 3 && p0 < 0.0)
      setze(0, 0, 0, 0, 0, 0, 0, 1000000.0, 0);
    else
      setze(p2, 0, 0, 15.0, 0, 0, 0, m_Art == 3 ? p4 : p0, 0);
    return;
  }
  switch (m_Art) {
    case 0:
      if (zv::physics::g_EN13384A3)
        setze(p1, 0, 0, p1, 0, 0, 0, 0, p0);
      else
        setze(0, p1, 0.8, 0, p1, 0.8, 0, 0, p0);
      break;
    case 1: setze(p1, 0, 0, p1, 0, 0, 0, p0, 0); break;
    case 2: setze(p2, p1 - p2, -1.0, 15.0, p1 - 15.0, -1.0, 0, p0, 0); break;
    default: setze(p1, 0, 0, p1, 0, 0, p3 + p0, p4, 0); break;
  }
}

double CWRZKennlinieFaktoren::GetWert(int modus, double xRef, double x) const {
  const int art = modus & 0xFFFF;
  // A reference flow of 0 gives no ratio: the curve is read at its
  // reference point then, instead of spreading a non-number into the run.
  const double r = (xRef != 0.0 && std::isfinite(x / xRef)) ? x / xRef : 1.0;
  if (art == 3 || art == 4 || art == 5 || art == 7) {
    const int o = (modus >> 16) ? 0 : 3;
    double tw = m_Wert[o].Wert + m_Wert[o + 1].Wert * std::pow(r, m_Wert[o + 2].Wert);
    if (!std::isfinite(tw)) tw = m_Wert[o].Wert;
    return Runden(tw, 10.0);
  }
  return Runden(Polynom(m_Wert, r), 100.0);
}

double CWRZKennlinieFaktoren::GetStandardwert(int modus) {
  if (m_Art == -1) return GetWert(modus, 1.0, 1.0);
  if (modus >= 3 && modus <= 5) {
    m_Parameter[1] = m_Standard[3];
    BerechneFaktoren();
    return m_Parameter[1];
  }
  if (modus >= 0 && modus <= 2) {
    m_Parameter[0] = m_Standard[0];
    BerechneFaktoren();
    return m_Parameter[0];
  }
  BerechneFaktoren();
  return 0.0;
}

int CWRZKennlinieFaktoren::PruefeGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  int fehler = 0;
  std::string m;
  for (CWDouble& w : m_Wert) {
    w.PruefeGrenzen(m, fehlerIds, &fehler);
    meldungen += m;
  }
  return fehler;
}

void CWRZKennlinieFaktoren::Serialize(zv::archive::ArchiveWriter& ar) const {
  for (const CWDouble& w : m_Wert) w.Serialize(ar);
  for (double p : m_Parameter) ar.f64(p);
  for (double d : m_Standard) ar.f64(d);
  ar.i32(m_Art);
  ar.u32(m_InBetrieb);
}

void CWRZKennlinieFaktoren::Serialize(zv::archive::ArchiveReader& ar) {
  for (CWDouble& w : m_Wert) w.Serialize(ar);
  for (double& p : m_Parameter) p = ar.f64();
  for (double& d : m_Standard) d = ar.f64();
  m_Art = ar.i32();
  m_InBetrieb = ar.u32();
}

// ---- CWRZKennlinie ----

const std::string& CWRZKennlinie::GetSektion() {
  static const std::string s = "WRZKennlinie";
  return s;
}

CWRZKennlinie::CWRZKennlinie() {
  for (int z = 0; z < 4; ++z) {
    CWRZKennlinieFaktoren& s = m_Satz[z];
    s.m_InBetrieb = z == 0 ? 0u : 1u;
    // kIds order: OHNE y0..y2, MIT y0..y2, b0..b4; members: MIT k0..k2, OHNE k3..k5.
    const int mitIds[3] = {kIds[z][3], kIds[z][4], kIds[z][5]};
    const int ohneIds[3] = {kIds[z][0], kIds[z][1], kIds[z][2]};
    for (int i = 0; i < 3; ++i) {
      const bool grad = i < 2;
      const std::uint16_t e = grad ? 0x0200 : 0;
      s.m_Wert[i].SetBeschreibung(static_cast<std::uint16_t>(mitIds[i]), 0, 40, 8, KWX_TYP_DEZIMAL, e, e, 0, 2,
                                  128, -1000.0, 1000.0);
      s.m_Wert[3 + i].SetBeschreibung(static_cast<std::uint16_t>(ohneIds[i]), 0, 40, 8, KWX_TYP_DEZIMAL, e, e, 0,
                                      2, 128, -1000.0, 1000.0);
    }
    for (int i = 0; i < 5; ++i)
      s.m_Wert[6 + i].SetBeschreibung(static_cast<std::uint16_t>(kIds[z][6 + i]), 0, 40, 8, KWX_TYP_DEZIMAL,
                                      0x0300, 0x0300, 0, 2, 128, -1000000.0, 1000000.0);
  }
}

bool CWRZKennlinie::operator==(const CWRZKennlinie& o) const {
  for (int z = 0; z < 4; ++z)
    if (m_Satz[z] != o.m_Satz[z]) return false;
  return m_Herkunft == o.m_Herkunft && m_Art == o.m_Art;
}

void CWRZKennlinie::SetzeStandardKoeffizienten() {
  if (m_Art == -1) return;
  for (int z = 0; z < 4; ++z) m_Satz[z].SetzeArt(m_Art, z == 0 ? 0 : 1, true);
}

int CWRZKennlinie::WertGeaendert(CWerte* wert) {
  if (wert != &m_ArtWert) return 0;
  m_Art = m_ArtWert.Wert;
  SetzeStandardKoeffizienten();
  return 1;
}

void CWRZKennlinie::BerechneKoeffizienten(int n, double wert) {
  switch (n) {
    case 0: {
      const CAufBauE* aufbau = zv::plant::Abfrage().Aufbau();
      const bool pwu = aufbau && aufbau->m_Ueberdruck.Wert != 0 && ProfilLeseInt("WRZ", "PwuModus", 0) != 0;
      if (pwu)
        m_Satz[0].m_Parameter[0] = wert;
      else if (m_Satz[0].m_Art != -1)
        m_Satz[0].m_Parameter[0] = m_Satz[0].m_Standard[0];
      m_Satz[1].m_Parameter[0] = wert;
      m_Satz[0].BerechneFaktoren();
      m_Satz[1].BerechneFaktoren();
      break;
    }
    case 1: m_Satz[2].SetzeParameter(0, wert); break;
    case 2: m_Satz[3].SetzeParameter(0, wert); break;
    case 3: m_Satz[1].SetzeParameter(3, wert); break;
    case 4: m_Satz[2].SetzeParameter(3, wert); break;
    case 5: m_Satz[3].SetzeParameter(3, wert); break;
    case 6:
      for (CWRZKennlinieFaktoren& s : m_Satz) s.SetzeParameter(6, wert);
      break;
    default: break;
  }
}

double CWRZKennlinie::GetKurvenwert(int modus, double xRef, double x) const {
  const int art = modus & 0xFFFF;
  int satz = -1;
  if (art == 0 || art == 3) satz = 1;
  else if (art == 1 || art == 4) satz = 2;
  else if (art == 2 || art == 5) satz = 3;
  else if (art == 7 || art == 8) satz = 0;
  if (satz < 0) return 0.0;
  return m_Satz[satz].GetWert(modus, xRef, x);
}

double CWRZKennlinie::GetStandardwert(int n) {
  switch (n) {
    case 0:
      m_Satz[0].GetStandardwert(0);
      return m_Satz[1].GetStandardwert(0);
    case 1: return m_Satz[2].GetStandardwert(1);
    case 2: return m_Satz[3].GetStandardwert(2);
    case 3: {
      const double v = m_Satz[1].GetStandardwert(3);
      m_Satz[0].GetStandardwert(3);
      return v;
    }
    case 4: return m_Satz[2].GetStandardwert(4);
    case 5: return m_Satz[3].GetStandardwert(5);
    default: return 0.0;
  }
}

void CWRZKennlinie::SetzeStatusAlle(std::uint16_t status) {
  for (CWRZKennlinieFaktoren& s : m_Satz)
    for (CWDouble& w : s.m_Wert) w.Status = status;
}

int CWRZKennlinie::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int fehler = 0;
  for (CWRZKennlinieFaktoren& s : m_Satz)
    if (s.PruefeGrenzen(meldungen, fehlerIds)) fehler = 1;
  return fehler;
}

void CWRZKennlinie::Serialize(zv::archive::ArchiveWriter& ar) const {
  ar.u32(m_Herkunft);
  ar.i32(m_Art);
  for (const CWRZKennlinieFaktoren& s : m_Satz) s.Serialize(ar);
  ar.u32(m_Status);
}

void CWRZKennlinie::Serialize(zv::archive::ArchiveReader& ar, int version) {
  m_Herkunft = ar.u32();
  m_Art = ar.i32();
  for (CWRZKennlinieFaktoren& s : m_Satz) s.Serialize(ar);
  if (version >= 59) m_Status = ar.u32();
}
