#include "calc/plant/grunddaten.h"

#include <cmath>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/archive/archive.h"
#include "platform/text/cformat.h"

namespace {

const char* const kSektion = "Grunddaten";

// Keys of the ten rows of a default set ("%d" is the set number).
const char* const kVorgabeSchluessel[CGrunddaten::kVorgaben] = {
    "Tl%d", "Tl_neb%d", "Tuo%d", "Tuo_f%d", "Tul%d", "Tul_f%d", "Tuu%d", "Tuu_f%d", "Tuh%d", "Tub%d"};
const char* const kVorgabeText[CGrunddaten::kSaetze][CGrunddaten::kVorgaben] = {
    {"15.0", "0", "0", "-15.0", "0", "-15.0", "0", "0", "20", "15"},
    {"15.0", "0", "0", "-15.0", "15", "0", "15", "0", "20", "15"},
    {"15.0", "0", "0", "-15.0", "0", "-15", "0", "-15", "0", "0"},
};

// Limits and display units: process-wide, read again by every constructor.
struct Grenzwerte {
  double geoMin = 0, geoMax = 0, seMin = 0, seMax = 0, shMin = 0, shMax = 0;
  double tl[2] = {0, 0}, tlNeb[2] = {0, 0}, tuo[2] = {0, 0}, tuf[2] = {0, 0}, tuk[2] = {0, 0},
         tuw[2] = {0, 0}, tua[2] = {0, 0};
  std::uint16_t eGeo = 0x0500, eTl = 0x0200, eTlNeb = 0x0200, eTuo = 0x0200, eTul = 0x0200, eTuu = 0x0200,
                eTuh = 0x0200, eTub = 0x0200;
};
Grenzwerte g_Grenzen;

double Zahl(const char* schluessel, const char* vorgabe) {
  return TextNachDouble(ProfilLeseString(kSektion, schluessel, vorgabe));
}

// The temperature limits have no built-in default: without a profile entry
// both are 0.0 and the value is not range-checked.
void LeseTemperaturGrenzen(double (&g)[2], const char* minKey, const char* maxKey) {
  g[0] = Zahl(minKey, "");
  g[1] = Zahl(maxKey, "");
}

void Schreibe(zv::archive::ArchiveWriter& ar, const CWDouble& w) { w.Serialize(ar); }
void Lese(zv::archive::ArchiveReader& ar, CWDouble& w) { w.Serialize(ar); }

}  // namespace

const std::string& CGrunddaten::GetSektion() {
  static const std::string s = kSektion;
  return s;
}

int CGrunddaten::SatzDerArt(int art) {
  if (art == 2) return 1;
  if (art == 3) return 2;
  return 0;
}

void CGrunddaten::LeseVorgabesaetze() {
  for (int s = 0; s < kSaetze; ++s)
    for (int k = 0; k < kVorgaben; ++k)
      m_Vorgabesatz[s][k] = Zahl(zv::text::format(kVorgabeSchluessel[k], s).c_str(), kVorgabeText[s][k]);
}

void CGrunddaten::LeseGrenzen() {
  Grenzwerte& g = g_Grenzen;
  g.geoMin = Zahl("GeoH_min", "0");
  g.geoMax = Zahl("GeoH_max", "5000");
  g.seMin = Zahl("Se_min", "1.0");
  g.seMax = Zahl("Se_max", "1.5");
  g.shMin = Zahl("Sh_min", "0.5");
  g.shMax = Zahl("Sh_max", "1.0");
  LeseTemperaturGrenzen(g.tl, "m_dTl_min", "m_dTl_max");
  LeseTemperaturGrenzen(g.tlNeb, "Tl_neb_min", "Tl_neb_max");
  LeseTemperaturGrenzen(g.tuo, "Tuo_min", "Tuo_max");
  LeseTemperaturGrenzen(g.tuf, "Tuf_min", "Tuf_max");
  LeseTemperaturGrenzen(g.tuk, "Tuk_min", "Tuk_max");
  LeseTemperaturGrenzen(g.tuw, "Tuw_min", "Tuw_max");
  LeseTemperaturGrenzen(g.tua, "Tua_min", "Tua_max");
  g.eGeo = LeseEinheit(1064, "1280 # 0x0500");
  g.eTl = LeseEinheit(1072, "512 # 0x0200");
  g.eTlNeb = LeseEinheit(1074, "512 # 0x0200");
  g.eTuo = LeseEinheit(1077, "512 # 0x0200");
  g.eTul = LeseEinheit(1078, "512 # 0x0200");
  g.eTuu = LeseEinheit(1079, "512 # 0x0200");
  g.eTuh = LeseEinheit(1080, "512 # 0x0200");
  g.eTub = LeseEinheit(1085, "512 # 0x0200");
  const double geo = Zahl("GeoHoehe", "325");
  m_GeoHoehe.Wert = geo;
  m_GeoHoeheVorschlag = geo;
  m_ReynoldsZahl.Wert = Zahl("ReynoldsZahl", "2300.0");
}

void CGrunddaten::SetzeBeschreibungen() {
  const Grenzwerte& g = g_Grenzen;
  const std::int16_t vz = KWX_TYP_DEZIMAL, pos = KWX_TYP_DEZIMAL_POSITIV;
  m_GeoHoehe.SetBeschreibung(1064, 118, 271, 47, vz, g.eGeo, 0x0500, 1065, 2, 112, g.geoMin, g.geoMax);
  m_Se.SetBeschreibung(1068, 0, 85, 9, pos, 0, 0, 0, 2, 113, g.seMin, g.seMax);
  m_Sh.SetBeschreibung(1069, 0, 85, 9, pos, 0, 0, 0, 2, 114, g.shMin, g.shMax);
  m_Aussentemperatur[0].SetBeschreibung(1072, 0, 111, 13, vz, g.eTl, 0x0200, 1073, 2, 116, g.tl[0], g.tl[1]);
  m_Aussentemperatur[1].SetBeschreibung(1074, 0, 111, 13, vz, g.eTlNeb, 0x0200, 1075, 2, 117, g.tlNeb[0],
                                        g.tlNeb[1]);
  m_Aussentemperatur[2].Status = 2;
  for (int s = 0; s < kSaetze; ++s) {
    m_Tuo[s].SetBeschreibung(1077, 123, 111, 13, vz, g.eTuo, 0x0200, 1081, 2, 118, g.tuo[0], g.tuo[1]);
    m_TuoF[s].SetBeschreibung(1092, 123, 111, 13, vz, g.eTuo, 0x0200, 1093, 2, 118, g.tuo[0], g.tuo[1]);
    m_Tul[s].SetBeschreibung(1078, 123, 111, 13, vz, g.eTul, 0x0200, 1082, 2, 119, g.tuf[0], g.tuf[1]);
    m_TulF[s].SetBeschreibung(0, 123, 111, 13, vz, g.eTul, 0x0200, 0, 2, 119, g.tuf[0], g.tuf[1]);
    m_Tuu[s].SetBeschreibung(1079, 123, 111, 13, vz, g.eTuu, 0x0200, 1083, 2, 120, g.tuk[0], g.tuk[1]);
    m_TuuF[s].SetBeschreibung(1090, 123, 111, 13, vz, g.eTuu, 0x0200, 1091, 2, 120, g.tuk[0], g.tuk[1]);
    m_Tuh[s].SetBeschreibung(1080, 123, 111, 13, vz, g.eTuh, 0x0200, 1084, 2, 121, g.tuw[0], g.tuw[1]);
    m_Tub[s].SetBeschreibung(1085, 123, 111, 13, vz, g.eTub, 0x0200, 1086, 2, 10726, g.tua[0], g.tua[1]);
  }
}

// The presets and limits are read once, after the built-in values: both
// only read the profile, and every plant document and every copy of its
// structure builds these basic data.
CGrunddaten::CGrunddaten() {
  m_Aussentemperatur[0].Wert = 15.0;
  m_Aussentemperatur[1].Wert = 0.0;
  m_Aussentemperatur[2].Wert = -15.0;
  m_Se.Wert = 1.5;
  m_Sh.Wert = 0.5;
  m_RL.Wert = 288.0;
  m_Vorschlag[0] = 1.5;
  m_Vorschlag[1] = 0.5;
  m_Vorschlag[2] = 0.9;
  LeseGrenzen();
  SetzeBeschreibungen();
  LeseVorgabesaetze();
  WendeAlleSaetzeAn();
}

CGrunddaten::CGrunddaten(const CGrunddaten& other) : CGrunddaten() { *this = other; }

CGrunddaten& CGrunddaten::operator=(const CGrunddaten& o) {
  if (this == &o) return *this;
  m_Status = o.m_Status;
  m_Luftdruck[0] = o.m_Luftdruck[0];
  for (int c = 0; c < kSaetze; ++c) m_Aussentemperatur[c] = o.m_Aussentemperatur[c];
  m_Se = o.m_Se;
  m_Sh = o.m_Sh;
  m_RL = o.m_RL;
  m_GeoHoehe = o.m_GeoHoehe;
  for (int s = 0; s < kSaetze; ++s) {
    m_Tuo[s] = o.m_Tuo[s];
    m_TuoF[s] = o.m_TuoF[s];
    m_Tul[s] = o.m_Tul[s];
    m_TulF[s] = o.m_TulF[s];
    m_Tuu[s] = o.m_Tuu[s];
    m_TuuF[s] = o.m_TuuF[s];
    m_Tuh[s] = o.m_Tuh[s];
    m_Tub[s] = o.m_Tub[s];
  }
  m_ReynoldsZahl = o.m_ReynoldsZahl;
  m_GeoHoeheVorschlag = o.m_GeoHoeheVorschlag;
  for (int i : {0, 1, 2, 3, 4, 5, 7, 9, 11, 12}) m_Vorschlag[i] = o.m_Vorschlag[i];
  return *this;
}

bool CGrunddaten::operator==(const CGrunddaten& o) const {
  if (m_Status != o.m_Status || m_Luftdruck[0].Wert != o.m_Luftdruck[0].Wert) return false;
  for (int c = 0; c < kSaetze; ++c)
    if (m_Aussentemperatur[c].Wert != o.m_Aussentemperatur[c].Wert) return false;
  if (m_Se.Wert != o.m_Se.Wert || m_Sh.Wert != o.m_Sh.Wert || m_RL.Wert != o.m_RL.Wert ||
      m_GeoHoehe.Wert != o.m_GeoHoehe.Wert || m_GeoHoeheVorschlag != o.m_GeoHoeheVorschlag ||
      m_ReynoldsZahl.Wert != o.m_ReynoldsZahl.Wert)
    return false;
  for (int i : {0, 1, 2, 3, 4, 5, 7, 9, 11, 12})
    if (m_Vorschlag[i] != o.m_Vorschlag[i]) return false;
  for (int s = 0; s < kSaetze; ++s)
    for (int k = 2; k < kVorgaben; ++k)
      if (const_cast<CGrunddaten*>(this)->SatzWert(k, s)->Wert !=
          const_cast<CGrunddaten&>(o).SatzWert(k, s)->Wert)
        return false;
  return true;
}

CWDouble* CGrunddaten::SatzWert(int k, int s) {
  switch (k) {
    case 2: return &m_Tuo[s];
    case 3: return &m_TuoF[s];
    case 4: return &m_Tul[s];
    case 5: return &m_TulF[s];
    case 6: return &m_Tuu[s];
    case 7: return &m_TuuF[s];
    case 8: return &m_Tuh[s];
    case 9: return &m_Tub[s];
    default: return nullptr;
  }
}

bool CGrunddaten::FindeSatzWert(const CWerte* wert, int& k, int& s) const {
  for (s = 0; s < kSaetze; ++s)
    for (k = 2; k < kVorgaben; ++k)
      if (const_cast<CGrunddaten*>(this)->SatzWert(k, s) == wert) return true;
  return false;
}

void CGrunddaten::BerechneLuftdruck() {
  const double r = m_RL.Wert;
  const double e = -9.81 * m_GeoHoehe.Wert / r;
  for (int c = 0; c < kSaetze; ++c) {
    const double t = m_Aussentemperatur[c].Wert + 273.15;
    m_Luftdruck[c].Wert = 97000.0 * std::exp(e / t);
    m_Luftdichte[c].Wert = m_Luftdruck[c].Wert / r / t;
  }
  SetzeBerechnungsfall(0);
}

int CGrunddaten::SetzeBerechnungsfall(int fall) {
  if (fall < 0 || fall >= kSaetze) return 0;
  m_TlAktuell = m_Aussentemperatur[fall].Wert;
  m_RhoAktuell = m_Luftdichte[fall].Wert;
  m_pLAktuell = m_Luftdruck[fall].Wert;
  return fall;
}

double CGrunddaten::GetUmgebungsTemperatur(int art, bool feucht, double h) const {
  const int s = SatzDerArt(art);
  if (art == 2 && h <= 5.0) return m_Tuo[1].Wert;
  return feucht ? m_TuoF[s].Wert : m_Tuo[s].Wert;
}

void CGrunddaten::GetUmgebungsTemperaturen(double h, int feucht, int art, double& warm, double& kalt,
                                           double& raum, double& aussen) const {
  if (art == 0 || art == 1) {
    warm = m_Tuh[0].Wert;
    kalt = m_Tuu[0].Wert;
    raum = m_Tub[0].Wert;
    aussen = feucht ? m_TuoF[0].Wert : m_Tuo[0].Wert;
  } else if (art == 2 || art == 3) {
    const int s = art - 1;
    warm = m_Tuh[s].Wert;
    raum = m_Tub[s].Wert;
    const double muendung = feucht ? m_TuoF[s].Wert : m_Tuo[s].Wert;
    if (h <= 5.0) {
      kalt = m_Tuu[s].Wert;
      aussen = m_Tul[s].Wert;
    } else {
      kalt = art == 2 ? m_TuuF[s].Wert : muendung;
      aussen = muendung;
    }
  }
}

double CGrunddaten::GetTemperaturFuerBereich(int art, double a, double b, double c, double d, int modus) const {
  const int s = SatzDerArt(art);
  if (modus == 1) {
    if (b == 0.0 && c == 0.0) return m_Tub[s].Wert;
    if (b == 0.0 && c != 0.0 && d == 0.0) return m_Tuh[s].Wert;
    if ((art == 2 || art == 3) && a + b > 5.0) return m_TuuF[s].Wert;
    return m_Tuu[s].Wert;
  }
  return d == 0.0 ? m_Tuh[s].Wert : m_Tub[s].Wert;
}

void CGrunddaten::SetzeVorgabenSatz(int n) {
  const int s = (n == 2) ? 1 : (n == 3) ? 2 : 0;
  for (int k = 0; k < kVorgaben; ++k) m_Vorschlag[3 + k] = m_Vorgabesatz[s][k];
  if (m_Aussentemperatur[0].Status != 0) m_Aussentemperatur[0].Wert = m_Vorgabesatz[s][0];
  if (m_Aussentemperatur[1].Status != 0) m_Aussentemperatur[1].Wert = m_Vorgabesatz[s][1];
  for (int k = 2; k < kVorgaben; ++k) {
    CWDouble* w = SatzWert(k, s);
    if (w->Status != 0) w->Wert = m_Vorgabesatz[s][k];
  }
}

void CGrunddaten::WendeAlleSaetzeAn() {
  SetzeVorgabenSatz(0);
  SetzeVorgabenSatz(2);
  SetzeVorgabenSatz(3);
}

void CGrunddaten::UebernimmKlimawerte() {
  m_Aussentemperatur[0].Status = 2;
  m_Aussentemperatur[1].Status = 2;
  for (int s = 0; s < kSaetze; ++s)
    for (int k = 2; k < kVorgaben; ++k) SatzWert(k, s)->Status = 2;
  m_Se.Wert = m_Vorschlag[0];
  m_Se.Status = 2;
  m_Sh.Wert = m_Vorschlag[1];
  m_Sh.Status = 2;
  WendeAlleSaetzeAn();
}

void CGrunddaten::UebernimmOrtshoehe(double hoehe1, double hoehe2) {
  if (!(m_GeoHoehe.Status == 0 && m_Status == 1)) {
    if (hoehe2 > -99.0) {
      m_GeoHoeheVorschlag = hoehe2;
      m_GeoHoehe.Status = 2;
    } else if (hoehe1 > -99.0) {
      m_GeoHoeheVorschlag = hoehe1;
      m_GeoHoehe.Status = 2;
    }
  }
  if (m_GeoHoehe.Status == 2) m_GeoHoehe.Wert = m_GeoHoeheVorschlag;
}

void CGrunddaten::Vorschlag(CWerte* wert) {
  int k = 0, s = 0;
  if (wert == &m_GeoHoehe) {
    m_GeoHoehe.Wert = m_GeoHoeheVorschlag;
  } else if (wert == &m_Se) {
    m_Se.Wert = m_Vorschlag[0];
  } else if (wert == &m_Sh) {
    m_Sh.Wert = m_Vorschlag[1];
  } else if (wert == &m_Aussentemperatur[0]) {
    m_Aussentemperatur[0].Wert = m_Vorschlag[3];
  } else if (wert == &m_Aussentemperatur[1]) {
    m_Aussentemperatur[1].Wert = m_Vorschlag[4];
  } else if (FindeSatzWert(wert, k, s)) {
    SatzWert(k, s)->Wert = m_Vorgabesatz[s][k];
  } else {
    return;
  }
  wert->Status = 2;
}

void CGrunddaten::SpeichereVoreinstellung() {
  ProfilSchreibeString(kSektion, "GeoHoehe", zv::text::format("%f", m_GeoHoeheVorschlag));
}

int CGrunddaten::WertGeaendert(CWerte* wert) {
  int k = 0, s = 0;
  const bool eigen = wert == &m_GeoHoehe || wert == &m_Se || wert == &m_Sh || wert == &m_RL ||
                     wert == &m_ReynoldsZahl || wert == &m_Aussentemperatur[0] ||
                     wert == &m_Aussentemperatur[1] || wert == &m_Aussentemperatur[2] || FindeSatzWert(wert, k, s);
  if (!eigen) return 0;
  wert->Status = 0;
  return 1;
}

int CGrunddaten::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int fehler = 0;
  std::string m;
  auto pruefe = [&](CWDouble& w) {
    w.PruefeGrenzen(m, fehlerIds, &fehler);
    meldungen += m;
  };
  pruefe(m_GeoHoehe);
  pruefe(m_Se);
  pruefe(m_Sh);
  pruefe(m_Aussentemperatur[0]);
  pruefe(m_Aussentemperatur[1]);
  for (int s = 0; s < kSaetze; ++s)
    for (int k = 2; k < kVorgaben; ++k) pruefe(*SatzWert(k, s));
  return fehler;
}

void CGrunddaten::UebernehmeEingabe(const CGrunddaten& kopie, bool& geaendert) {
  if (!(kopie == *this)) geaendert = true;
  *this = kopie;
  std::string m;
  m_Status = PruefeAlleGrenzen(m, nullptr) ? 2 : 1;
}

void CGrunddaten::Serialize(zv::archive::ArchiveWriter& ar) const {
  Schreibe(ar, m_Luftdruck[0]);
  Schreibe(ar, m_Aussentemperatur[0]);
  Schreibe(ar, m_Aussentemperatur[1]);
  Schreibe(ar, m_Se);
  Schreibe(ar, m_Sh);
  Schreibe(ar, m_RL);
  Schreibe(ar, CWDouble());  // spare record
  Schreibe(ar, m_GeoHoehe);
  for (int s = 0; s < kSaetze; ++s) {
    Schreibe(ar, m_Tuo[s]);
    Schreibe(ar, m_TuoF[s]);
    Schreibe(ar, m_Tul[s]);
    Schreibe(ar, m_TulF[s]);
    Schreibe(ar, m_Tuu[s]);
    Schreibe(ar, m_TuuF[s]);
    Schreibe(ar, m_Tuh[s]);
    Schreibe(ar, m_Tub[s]);
  }
  Schreibe(ar, m_Luftdichte[0]);
  Schreibe(ar, m_Luftdichte[1]);
  ar.u32(m_Status);
  Schreibe(ar, m_Aussentemperatur[2]);
  Schreibe(ar, m_Luftdichte[2]);
  ar.f64(m_TlAktuell);
  ar.f64(m_RhoAktuell);
  ar.f64(m_pLAktuell);
}

void CGrunddaten::Serialize(zv::archive::ArchiveReader& ar, int version) {
  Lese(ar, m_Luftdruck[0]);
  Lese(ar, m_Aussentemperatur[0]);
  Lese(ar, m_Aussentemperatur[1]);
  CWDouble spare;
  if (version < 55) {
    Lese(ar, m_Tuo[0]);
    Lese(ar, m_Se);
    Lese(ar, m_Sh);
    Lese(ar, m_RL);
    Lese(ar, spare);
    Lese(ar, m_GeoHoehe);
    Lese(ar, m_Tul[0]);
    Lese(ar, m_Tuu[0]);
    Lese(ar, m_Tuh[0]);
    Lese(ar, m_Tub[0]);
    m_TuoF[0].Status = m_TulF[0].Status = m_TuuF[0].Status = 2;
    for (int s = 1; s < kSaetze; ++s)
      for (int k = 2; k < kVorgaben; ++k) SatzWert(k, s)->Status = 2;
    WendeAlleSaetzeAn();
  } else {
    Lese(ar, m_Se);
    Lese(ar, m_Sh);
    Lese(ar, m_RL);
    Lese(ar, spare);
    Lese(ar, m_GeoHoehe);
    for (int s = 0; s < kSaetze; ++s) {
      Lese(ar, m_Tuo[s]);
      Lese(ar, m_TuoF[s]);
      Lese(ar, m_Tul[s]);
      Lese(ar, m_TulF[s]);
      Lese(ar, m_Tuu[s]);
      Lese(ar, m_TuuF[s]);
      Lese(ar, m_Tuh[s]);
      Lese(ar, m_Tub[s]);
    }
  }
  Lese(ar, m_Luftdichte[0]);
  Lese(ar, m_Luftdichte[1]);
  m_Status = ar.u32();
  if (version >= 105) {
    Lese(ar, m_Aussentemperatur[2]);
    Lese(ar, m_Luftdichte[2]);
  }
  if (version >= 108) {
    m_TlAktuell = ar.f64();
    m_RhoAktuell = ar.f64();
    m_pLAktuell = ar.f64();
  }
}
