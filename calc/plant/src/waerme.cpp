// The heat generator's object, descriptions and limits, air values, curve
// access, queries, geometry and range checks.
#include <cmath>

#include "calc/plant/aufbau.h"
#include "calc/plant/src/plant_intern.h"
#include "calc/plant/waerme.h"
#include "calc/tables/brennstoffe.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "platform/text/string_table.h"

namespace {

WaermeGrenzen g_Grenzen;

const CBrennstoffSatz kLeererBrennstoff{};

}  // namespace

const WaermeGrenzen& GetWaermeGrenzen() { return g_Grenzen; }
void VergissWaermeGrenzen() { g_Grenzen.Qnmin = -1.0; }

const std::string& CWaerme::GetSektion() {
  static const std::string s = "WRZ";
  return s;
}

const CBrennstoffSatz& CWaerme::Brennstoffsatz() const {
  const int r = m_Brennstoff.Wert;
  if (r < 0 || r > g_Brennstoffe.Letzte || r >= kMaxBrennstoffe) return kLeererBrennstoff;
  return g_Brennstoffe.Zeilen[r];
}

const ModulKlasse* CWaerme::GetRuntimeClass() const { return &modulklasse::CWaerme; }

bool CWaerme::MehrfachBelegung() const { return zv::plant::Abfrage().MehrfachBelegung(); }
int CWaerme::Sonderart() const { return m_Aufbau ? m_Aufbau->m_Sonderart.Wert : 0; }

const zv::physics::StoffGrunddaten* CWaerme::Grunddaten() const {
  return m_Aufbau ? &m_Aufbau->m_Grunddaten : nullptr;
}

CWaerme::CWaerme() : CWaerme(nullptr) {}

CWaerme::CWaerme(CAufBauE* aufbau) : m_Aufbau(aufbau) {
  if (zv::plant::NebenluftFabrik f = zv::plant::GetNebenluftFabrik()) m_Nebenluft = f();
  SetzeGrundwerte();
}

CWaerme::~CWaerme() = default;

void CWaerme::LeseGrenzen(CWaerme& leser) {
  WaermeGrenzen& g = g_Grenzen;
  struct Eintrag {
    double* ziel;
    const char* key;
    const char* vorgabe;
  } const liste[] = {
      {&g.Qnmin, "Qnmin", "0.5"},      {&g.Qnmax, "Qnmax", "99999.0"},   {&g.Qfmin, "Qfmin", "0.5"},
      {&g.Qfmax, "Qfmax", "99999.0"},  {&g.Etamin, "Etamin", "1.0"},     {&g.Etamax, "Etamax", "130.0"},
      {&g.Volmin, "Volmin", "1.0"},    {&g.Volmax, "Volmax", "150000.0"}, {&g.CO2min, "CO2min", "0.5"},
      {&g.CO2max, "CO2max", "25.0"},   {&g.O2min, "O2min", "1.0"},       {&g.O2max, "O2max", "21.0"},
      {&g.Mmin, "Mmin", "0.00001"},    {&g.Mmax, "Mmax", "50.0"},        {&g.Twmin, "Twmin", "20.0"},
      {&g.Twmax, "Twmax", "999.0"},    {&g.Geomin, "Geomin", "0.05"},    {&g.Geomax, "Geomax", "2.0"},
      {&g.Pwmin, "Pwmin", "0.0"},      {&g.Pwmax, "Pwmax", "500.0"},     {&g.Pwumin, "Pwumin", "0.0"},
      {&g.Pwumax, "Pwumax", "500.0"}};
  for (const Eintrag& e : liste) *e.ziel = TextNachDouble(ProfilLeseString("WRZ", e.key, e.vorgabe));
  g.eLeistung = leser.LeseEinheit(1035, "256 # 0x0100");
  g.eMassenstrom = leser.LeseEinheit(111, "1024 # 0x0400");
  g.eTemperatur = leser.LeseEinheit(112, "512 # 0x0200");
  g.eDruck = leser.LeseEinheit(113, "768 # 0x0300");
  g.eStutzen = leser.LeseEinheit(120, "1280 # 0x0500");
  g.eOeffnung = leser.LeseEinheit(104, "1280 # 0x0500");
  g.e1219 = leser.LeseEinheit(1219, "768 # 0x0300");
}

void CWaerme::SetzeBeschreibungen() {
  const WaermeGrenzen& g = g_Grenzen;
  const std::int16_t T = KWX_TYP_TEXT, P = KWX_TYP_DEZIMAL_POSITIV, V = KWX_TYP_DEZIMAL;
  auto d = [](CWerte& w, int id, int zweit, int hilfe, int wort, std::int16_t typ, std::uint16_t anzeige,
              std::uint16_t rechen, int label, int status, int meldung, double min, double max) {
    w.SetBeschreibung(static_cast<std::uint16_t>(id), static_cast<std::uint16_t>(zweit),
                      static_cast<std::uint16_t>(hilfe), static_cast<std::uint16_t>(wort), typ, anzeige, rechen,
                      static_cast<std::uint16_t>(label), static_cast<std::uint16_t>(status),
                      static_cast<std::uint16_t>(meldung), min, max);
  };
  const std::uint16_t kW = g.eLeistung, kgs = g.eMassenstrom, grad = g.eTemperatur, pa = g.eDruck,
                      m = g.eStutzen, mo = g.eOeffnung;
  d(m_Hersteller, 107, 131, 10419, 58, T, 0, 0, 0, 0, 0, 0, 0);
  d(m_Typ, 108, 131, 10712, 24, T, 0, 0, 0, 0, 0, 0, 0);
  d(m_Baujahr, 109, 131, 0, 8, T, 0, 0, 0, 0, 0, 0, 0);
  d(m_Beschreibung, 1594, 133, 0, 8, T, 0, 0, 0, 0, 0, 0, 0);
  d(m_CeNr, 110, 0, 0, 8, T, 0, 0, 0, 0, 0, 0, 0);
  d(m_MassenstromVL, 111, 150, 46, 13, P, kgs, 0x0400, 1039, 2, 31, g.Mmin, g.Mmax);
  d(m_Rechenmassenstrom, 0, 0, 0, 0, P, 0x0400, 0x0400, 0, 2, 0, 0, 0);
  d(m_CO2VL, 101, 149, 44, 29, P, 0x0600, 0x0600, 0, 2, 29, g.CO2min, g.CO2max);
  d(m_TwVL, 112, 151, 47, 12, P, grad, 0x0200, 1040, 0, 32, g.Twmin, g.Twmax);
  d(m_PwVL, 113, 152, 49, 29, P, pa, 0x0300, 1041, 2, 34, g.Pwmin, g.Pwmax);
  d(m_PwuVL, 113, 152, 50, 28, P, pa, 0x0300, 1041, 0, 33, g.Pwmin, g.Pwmax);
  d(m_MassenstromTL, 115, 150, 46, 13, P, kgs, 0x0400, 1039, 2, 31, g.Mmin, g.Mmax);
  d(m_CO2TL, 114, 149, 44, 25, P, 0x0600, 0x0600, 0, 2, 29, g.CO2min, g.CO2max);
  d(m_TwTL, 116, 151, 48, 13, P, grad, 0x0200, 1040, 0, 32, g.Twmin, g.Twmax);
  d(m_PwTL, 117, 152, 50, 29, P, pa, 0x0300, 1041, 2, 34, g.Pwmin, g.Pwmax);
  d(m_PwuTL, 117, 152, 49, 28, P, pa, 0x0300, 1041, 0, 33, g.Pwmin, g.Pwmax);
  d(m_Brennstoff, 123, 132, 54, 10, T, 0, 0, 0, 0, 0, 0, 0);
  d(m_QnVL, 1035, 143, 41, 28, P, kW, 0x0100, 129, 0, 23, g.Qnmin, g.Qnmax);
  d(m_QfVL, 103, 148, 43, 29, P, kW, 0x0100, 1042, 2, 25, g.Qfmin, g.Qfmax);
  d(m_EtaVL, 103, 147, 42, 29, P, 0x0600, 0x0600, 1042, 2, 26, g.Etamin, g.Etamax);
  d(m_VolVL, 1035, 0, 52, 24, P, 0xC000, 0xC000, 129, 0, 24, g.Volmin, g.Volmax);
  d(m_O2VL, 101, 0, 45, 24, P, 0x0600, 0x0600, 0, 0, 28, g.O2min, g.O2max);
  d(m_QnTL, 124, 143, 238, 29, P, kW, 0x0100, 129, 0, 23, g.Qnmin, g.Qnmax);
  d(m_QfTL, 106, 148, 43, 29, P, kW, 0x0100, 1042, 2, 25, g.Qfmin, g.Qfmax);
  d(m_EtaTL, 106, 147, 42, 25, P, 0x0600, 0x0600, 0, 2, 26, g.Etamin, g.Etamax);
  d(m_VolTL, 124, 0, 52, 24, P, 0xC000, 0xC000, 129, 0, 24, g.Volmin, g.Volmax);
  d(m_O2TL, 114, 0, 45, 24, P, 0x0600, 0x0600, 0, 0, 28, g.O2min, g.O2max);
  d(m_LuftVerhaeltnis, 1070, 0, 10523, 9, P, 0, 0, 0, 2, 115, 0.1, 10.0);
  d(m_UnterdruckMaxVL, 1071, 152, 40, 12, V, pa, 0x0300, 1047, 0, 34, -9999.0, 9999.0);
  d(m_UnterdruckGrenze, 1772, 0, 0, 8, T, 0, 0, 0, 0, 0, 0, 0);
  d(m_UnterdruckMaxTL, 1072, 152, 40, 12, V, pa, 0x0300, 1047, 0, 34, -9999.0, 9999.0);
  d(m_Einstellwert, 1324, 142, 272, 8, T, 0, 0, 0, 0, 0, 0, 0);
  d(m_QnEW, 130, 0, 40, 8, P, kW, 0x0100, 0, 0, 23, g.Qnmin, g.Qnmax);
  d(m_QfEW, 131, 0, 40, 8, P, kW, 0x0100, 0, 2, 25, g.Qfmin, g.Qfmax);
  d(m_EtaEW, 131, 0, 40, 8, P, 0x0600, 0x0600, 0, 2, 26, g.Etamin, g.Etamax);
  d(m_VolEW, 130, 0, 40, 8, P, 0xC000, 0xC000, 0, 0, 24, g.Volmin, g.Volmax);
  d(m_O2EW, 132, 0, 40, 8, P, 0x0600, 0x0600, 0, 2, 28, g.O2min, g.O2max);
  d(m_MassenstromEW, 133, 0, 40, 8, P, kgs, 0x0400, 0, 2, 31, g.Mmin, g.Mmax);
  d(m_CO2EW, 132, 0, 40, 8, P, 0x0600, 0x0600, 0, 2, 29, g.CO2min, g.CO2max);
  d(m_TwEW, 134, 0, 40, 8, P, grad, 0x0200, 0, 2, 32, g.Twmin, g.Twmax);
  d(m_PwEW, 135, 0, 40, 8, P, pa, 0x0300, 0, 2, 34, g.Pwmin, g.Pwmax);
  d(m_PwuEW, 135, 0, 40, 8, P, pa, 0x0300, 0, 2, 33, g.Pwmin, g.Pwmax);
  d(m_Querschnittsform, 121, 154, 57, 10, T, 0, 0, 0, 0, 0, 0, 0);
  d(m_Durchmesser, 120, 155, 51, 12, P, m, 0x0500, 1043, 0, 36, g.Geomin, g.Geomax);
  d(m_Seite1, 120, 155, 51, 12, P, m, 0x0500, 1043, 0, 37, g.Geomin, g.Geomax);
  d(m_Seite2, 122, 155, 51, 12, P, m, 0x0500, 127, 0, 37, g.Geomin, g.Geomax);
  d(m_DurchmesserLuft, 136, 155, 51, 12, P, m, 0x0500, 137, 0, 10602, 0.04, g.Geomax);
  d(m_Luftanschluss, 1216, 0, 266, 40, T, 0, 0, 0, 0, 0, 0, 0);
  d(m_OeffnungBreite, 1044, 146, 53, 12, P, mo, 0x0500, 129, 0, 0, 0, 0);
  d(m_OeffnungHoehe, 104, 146, 53, 12, P, mo, 0x0500, 1042, 0, 0, 0, 0);
  d(m_OeffnungFlaeche, 104, 146, 53, 12, P, 0xA000, 0xA000, 1042, 0, 0, 0, 0);
  d(m_Geraeteart, 1215, 0, 266, 40, T, 0, 0, 0, 0, 0, 0, 0);
  d(m_WerteFest, 1394, 136, 40, 8, T, 0, 0, 0, 0, 0, 0, 0);
  d(m_Schalter1218, 1218, 0, 40, 8, T, 0, 0, 0, 0, 0, 0, 0);
  d(m_Teillast, 128, 141, 56, 8, T, 0, 0, 0, 0, 0, 0, 0);
  // Input type 4: the negative-pressure limits take negative input.
  m_UnterdruckMaxVL.EingabeTyp = KWX_TYP_DEZIMAL;
  m_UnterdruckMaxTL.EingabeTyp = KWX_TYP_DEZIMAL;
}

void CWaerme::LeereFaelle() {
  m_FaelleA.clear();
  m_FaelleB.clear();
}

void CWaerme::SetzeGrundwerte() {
  m_Uebergehen = 0;
  m_Fallmerker = 0;
  if (m_Nebenluft) m_Nebenluft->SetzeFlag(0);
  LeereFaelle();
  m_Versuchswert = m_Kennwert = 0.0;
  m_LetzterFall = -1;
  m_QnModus = m_QfStattEta = m_O2StattCO2 = m_PwuStattPw = 0;
  m_InBetrieb = m_AusDatenbank = 1;
  m_Modusmerker = 0;
  m_Saugzug = 0;
  m_Aufstellraum = nullptr;
  if (m_Aufbau && m_Aufbau->m_Ueberdruck.Wert != 0) m_PwuStattPw = 1;
  if (g_Grenzen.Qnmin == -1.0) LeseGrenzen(*this);
  SetzeBeschreibungen();
  m_Einstellwert.Wert = 0;
  m_Querschnittsform.Wert = ProfilLeseInt("WRZ", "QFORM", 0);
  m_LuftVerhaeltnis.Status = 2;
  m_Festgelegt = 0;
  m_Textmerker = 0;
  m_Zusatzmerker = 0;
}

bool CWaerme::operator==(const CWaerme& o) const {
  const CWDouble CWaerme::*zahlen[] = {
      &CWaerme::m_MassenstromVL, &CWaerme::m_Rechenmassenstrom, &CWaerme::m_CO2VL, &CWaerme::m_TwVL,
      &CWaerme::m_PwVL, &CWaerme::m_PwuVL, &CWaerme::m_MassenstromTL, &CWaerme::m_CO2TL, &CWaerme::m_TwTL,
      &CWaerme::m_PwTL, &CWaerme::m_PwuTL, &CWaerme::m_QnVL, &CWaerme::m_QfVL, &CWaerme::m_EtaVL,
      &CWaerme::m_VolVL, &CWaerme::m_O2VL, &CWaerme::m_QnTL, &CWaerme::m_QfTL, &CWaerme::m_EtaTL,
      &CWaerme::m_VolTL, &CWaerme::m_O2TL, &CWaerme::m_LuftVerhaeltnis, &CWaerme::m_UnterdruckMaxVL,
      &CWaerme::m_UnterdruckMaxTL, &CWaerme::m_QnEW, &CWaerme::m_QfEW, &CWaerme::m_EtaEW, &CWaerme::m_VolEW,
      &CWaerme::m_O2EW, &CWaerme::m_MassenstromEW, &CWaerme::m_CO2EW, &CWaerme::m_TwEW, &CWaerme::m_PwEW,
      &CWaerme::m_PwuEW, &CWaerme::m_Durchmesser, &CWaerme::m_Flaeche, &CWaerme::m_Umfang, &CWaerme::m_Seite1,
      &CWaerme::m_Seite2, &CWaerme::m_Laenge, &CWaerme::m_Reservewert, &CWaerme::m_ZetaUebergang,
      &CWaerme::m_DurchmesserLuft, &CWaerme::m_OeffnungBreite, &CWaerme::m_OeffnungHoehe,
      &CWaerme::m_OeffnungFlaeche};
  for (auto p : zahlen)
    if ((this->*p).Wert != (o.*p).Wert) return false;
  const CWShort CWaerme::*ganze[] = {&CWaerme::m_Brennstoff, &CWaerme::m_Querschnittsform,
                                     &CWaerme::m_Luftanschluss, &CWaerme::m_Geraeteart, &CWaerme::m_WerteFest,
                                     &CWaerme::m_Schalter1218, &CWaerme::m_Einstellwert,
                                     &CWaerme::m_UnterdruckGrenze, &CWaerme::m_Teillast, &CWaerme::m_AllesNeu};
  for (auto p : ganze)
    if ((this->*p).Wert != (o.*p).Wert) return false;
  if (m_Hersteller.Text != o.m_Hersteller.Text || m_Typ.Text != o.m_Typ.Text ||
      m_Baujahr.Text != o.m_Baujahr.Text || m_Beschreibung.Text != o.m_Beschreibung.Text ||
      m_CeNr.Text != o.m_CeNr.Text || m_Text1 != o.m_Text1)
    return false;
  if (m_Uebergang != o.m_Uebergang || m_Kennlinie != o.m_Kennlinie ||
      m_Massenstromrechner != o.m_Massenstromrechner)
    return false;
  return m_Status == o.m_Status && m_QnModus == o.m_QnModus && m_QfStattEta == o.m_QfStattEta &&
         m_O2StattCO2 == o.m_O2StattCO2 && m_PwuStattPw == o.m_PwuStattPw && m_Textmerker == o.m_Textmerker &&
         m_LetzterFall == o.m_LetzterFall && m_Flagwort == o.m_Flagwort;
}

// ---- Air values ----

void CWaerme::BerechneLuftVerhaeltnis() {
  const double m = m_MassenstromVL.Wert;
  if (m == 0.0) return;
  const CBrennstoffSatz& b = Brennstoffsatz();
  double verhaeltnis = 0.9;
  if (Sonderart() == 1) {
    verhaeltnis = m_OeffnungFlaeche.Wert * 360.0 * 1.2 / 3600.0 / m;
  } else if (b.GRUPPE == 1 || b.GRUPPE == 2) {
    // Without a calorific value the air volume is unknown: keep the ratio.
    if (b.HU <= 0.0) return;
    verhaeltnis = m_QfVL.Wert / b.HU * 12.5 * 1.2 / 3600.0 / m;
  }
  m_LuftVerhaeltnis.Wert = Runden(verhaeltnis, 100.0);
}

void CWaerme::BerechneLuftFlaeche() {
  const double pi = 3.141592654;
  const int art = m_Luftanschluss.Wert;
  const double dl = m_DurchmesserLuft.Wert;
  if (art == 1) {
    double a = 0.0, u = 0.0, dh = 0.0;
    zv::plant::intern::QuerschnittInnen(m_Durchmesser.Wert + 0.002, m_Seite1.Wert + 0.002, m_Seite2.Wert + 0.002,
                                        m_Querschnittsform.Wert, a, u, dh);
    m_LuftFlaeche.Wert = pi / 4.0 * dl * dl - a;
  } else if (art == 2) {
    m_LuftFlaeche.Wert = pi / 4.0 * dl * dl;
  } else {
    m_LuftFlaeche.Wert = 0.0;
  }
}

double CWaerme::FeuerraumMassenstrom() {
  const double b = m_OeffnungBreite.Wert, h = m_OeffnungHoehe.Wert;
  m_OeffnungFlaeche.Wert = b * h;
  return m_OeffnungFlaeche.Wert * (b >= h ? 0.5 : 0.6) / 3.6;
}

double CWaerme::KaminFoerderdruck(double m) const {
  if (m == 0.0) m = m_MassenstromVL.Wert;
  const double a = m_Flaeche.Wert != 0.0 ? m_Flaeche.Wert : 0.0314;
  double rho = 0.9167;
  if (!m_FaelleA.empty() && m_FaelleA.front()->Get(CStoff::Rho) != 0.0) rho = m_FaelleA.front()->Get(CStoff::Rho);
  return m * m / (a * a) / rho * 1.5 * 0.5;
}

// ---- Curves ----

double CWaerme::GetKennlinienWert(int z, int mitBeharrung, double x, double xRef) const {
  const CWRZKennlinieFaktoren* satz = nullptr;
  if (!m_InBetrieb)
    satz = &m_Kennlinie.m_Satz[0];
  else if (z == 1)
    satz = &m_Kennlinie.m_Satz[m_Einstellwert.Wert ? 3 : 1];
  else if (z == 2)
    satz = &m_Kennlinie.m_Satz[2];
  if (!satz) return 0.0;
  const int o = mitBeharrung ? 0 : 3;
  const double y0 = satz->m_Wert[o].Wert, y1 = satz->m_Wert[o + 1].Wert, y2 = satz->m_Wert[o + 2].Wert;
  double v = y0;
  if (xRef != 0.0) {
    const double w = y0 + y1 * std::pow(x / xRef, y2);
    if (std::isfinite(w)) v = w;
  }
  return std::min(v, 1500.0);
}

void CWaerme::GetBetriebswerte(int z, double& b0, double& b1, double& b2, double& b3, double& b4,
                               double& mRef) const {
  int satz = -1;
  if (!m_InBetrieb) {
    satz = 0;
    mRef = m_MassenstromEW.Wert;
  } else if (z == 1) {
    satz = m_Einstellwert.Wert ? 3 : 1;
    mRef = m_Einstellwert.Wert ? m_MassenstromEW.Wert : m_MassenstromVL.Wert;
  } else if (z == 2) {
    satz = m_Einstellwert.Wert ? 3 : 2;
    mRef = m_Einstellwert.Wert ? m_MassenstromEW.Wert : m_MassenstromTL.Wert;
  }
  if (satz < 0) return;
  const CWDouble* k = m_Kennlinie.m_Satz[satz].m_Wert;
  b0 = k[6].Wert;
  b1 = k[7].Wert;
  b2 = k[8].Wert;
  b3 = k[9].Wert;
  b4 = k[10].Wert;
}

// ---- Queries ----

double CWaerme::GetAbgasmassenstrom(int bits) const {
  if (bits & 2) return m_MassenstromTL.Wert;
  if (bits & 1) return m_Einstellwert.Wert ? m_MassenstromEW.Wert : m_MassenstromVL.Wert;
  return 0.0;
}

int CWaerme::FehltLeistung() const {
  if (m_PwVL.Wert >= 0.0) return 1;
  if (m_Teillast.Wert && m_PwTL.Wert >= 0.0) return 1;
  return 0;
}

int CWaerme::BrauchtZuluftpruefung() const {
  const int n = Brennstoffsatz().BRSTNR;
  if (n == 0 || n == 2 || n == 4) return 0;
  if (n >= 6 && n <= 10) return m_Geraeteart.Wert == 1 ? 0 : 1;
  return 1;
}

bool CWaerme::IstBrennstoff0Oder10bis13() const {
  const int n = Brennstoffsatz().BRSTNR;
  return n == 0 || (n >= 10 && n <= 13);
}

int CWaerme::GetGeraeteGruppe() const {
  const int n = Brennstoffsatz().BRSTNR;
  const int k = m_Geraeteart.Wert;
  if (n > 16) return 99;
  if (n == 0 || n == 2 || n == 4) return k == 0 ? 10 : 99;
  if (n == 1 || n == 3 || n == 5) return (k >= 0 && k <= 5) ? 4 + k : 99;
  if (n >= 6 && n <= 10) return k == 0 ? 3 : 99;
  if (n >= 11 && n <= 16) return k == 0 ? 1 : k == 1 ? 1052 : 99;
  return 99;
}

// ---- Geometry ----

bool CWaerme::SetzeQuerschnitt(double d, double a, double b, int form, double dLuft, double, double, int) {
  m_Durchmesser.Wert = d;
  m_Seite1.Wert = a;
  m_Seite2.Wert = b;
  m_Querschnittsform.Wert = form;
  zv::plant::intern::QuerschnittInnen(d, a, b, form, m_Flaeche.Wert, m_Umfang.Wert, m_Durchmesser.Wert);
  m_DurchmesserLuft.Wert = dLuft;
  return true;
}

bool CWaerme::GetQuerschnitt(double& d, double& a, double& b, int, double& dLuft, double& aLuft, double& bLuft,
                             int) const {
  if (m_Status != 1) return false;
  d = m_Durchmesser.Wert;
  a = m_Seite1.Wert;
  b = m_Seite2.Wert;
  dLuft = m_DurchmesserLuft.Wert;
  aLuft = 0.0;
  bLuft = 0.0;
  return true;
}

// ---- Limits and range check ----

void CWaerme::SetzeGrenzen() {
  const WaermeGrenzen& g = g_Grenzen;
  const int sk = Sonderart();
  m_CO2VL.Minimum = g.CO2min;
  // The fuel's own largest CO2; a plant opened without the fuel table (a
  // tool reading the file alone) has none, and a maximum of 0 would refuse
  // every value: the profile's limit stands in.
  const double co2max = Brennstoffsatz().CO2max;
  m_CO2VL.Maximum = co2max > 0.0 ? co2max : g.CO2max;
  if (sk == 1) {
    m_PwVL.Maximum = m_PwuStattPw ? g.Pwumax : g.Pwmax;
    m_MassenstromVL.Minimum = g.Mmin;
    m_MassenstromVL.Maximum = g.Mmax;
    return;
  }
  m_MassenstromVL.Minimum = g.Mmin;
  m_MassenstromVL.Maximum = g.Mmax;
  m_VolVL.Minimum = g.Volmin;
  m_VolVL.Maximum = g.Volmax;
  m_QnVL.Minimum = g.Qnmin;
  m_QnVL.Maximum = g.Qnmax;
  m_TwVL.Maximum = g.Twmax;
  if (sk != 2) m_TwVL.Minimum = g.Twmin;
  m_PwVL.Minimum = g.Pwmin;
  m_PwVL.Maximum = g.Pwmax;
  m_PwuVL.Minimum = g.Pwumin;
  m_PwuVL.Maximum = g.Pwumax;
  if (m_Teillast.Wert) {
    if (m_QnModus) {
      m_VolTL.Maximum = m_VolVL.Wert != 0.0 ? m_VolVL.Wert : g.Volmax;
      m_VolVL.Minimum = m_VolTL.Wert != 0.0 ? m_VolTL.Wert : g.Volmin;
    } else {
      m_QnTL.Maximum = m_QnVL.Wert != 0.0 ? m_QnVL.Wert : g.Qnmax;
      m_QnVL.Minimum = m_QnTL.Wert != 0.0 ? m_QnTL.Wert : g.Qnmin;
    }
    m_MassenstromTL.Minimum = g.Mmin;
    m_MassenstromTL.Maximum = g.Mmax;
    m_TwTL.Maximum = m_TwVL.Wert != 0.0 ? m_TwVL.Wert : g.Twmax;
    m_TwVL.Minimum = m_TwTL.Wert != 0.0 ? m_TwTL.Wert : g.Twmin;
    m_PwTL.Maximum = m_PwVL.Wert != 0.0 ? std::min(g.Pwmax, m_PwVL.Wert) : g.Pwmax;
    m_PwVL.Minimum = m_PwTL.Wert != 0.0 ? std::min(g.Pwmax, m_PwTL.Wert) : 0.0;
    m_PwuVL.Minimum = m_PwuTL.Wert != 0.0 ? std::min(g.Pwumax, m_PwuTL.Wert) : 0.0;
    m_PwuTL.Maximum = m_PwuVL.Wert != 0.0 ? std::min(g.Pwumax, m_PwuVL.Wert) : g.Pwumax;
    if (m_Einstellwert.Wert) {
      m_QnEW.Minimum = m_QnTL.Wert;
      m_QnEW.Maximum = m_QnVL.Wert;
    }
  }
  if (m_Luftanschluss.Wert == 1)
    m_DurchmesserLuft.Minimum = m_Durchmesser.Wert + 0.02;
  else if (m_Luftanschluss.Wert == 2)
    m_DurchmesserLuft.Minimum = 0.04;
}

int CWaerme::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int fehler = 0;
  std::string m;
  auto pruefe = [&](CWerte& w) {
    w.PruefeGrenzen(m, fehlerIds, &fehler);
    meldungen += m;
  };
  SetzeGrenzen();
  const int sk = Sonderart();
  if (sk == 0) {
    pruefe(m_QnModus == 0 ? m_QnVL : m_VolVL);
    if (m_QnModus == 0) pruefe(m_QfStattEta ? m_QfVL : m_EtaVL);
  } else {
    pruefe(m_OeffnungBreite);
    pruefe(m_OeffnungHoehe);
  }
  if (sk != 2) pruefe(m_O2StattCO2 ? m_O2VL : m_CO2VL);
  pruefe(m_MassenstromVL);
  pruefe(m_TwVL);
  pruefe(m_PwuStattPw ? m_PwuVL : m_PwVL);
  if (m_UnterdruckGrenze.Wert) pruefe(m_UnterdruckMaxVL);
  pruefe(m_LuftVerhaeltnis);
  if (m_Teillast.Wert) {
    pruefe(m_QnModus == 0 ? m_QnTL : m_VolTL);
    if (m_QnModus == 0) pruefe(m_QfStattEta ? m_QfTL : m_EtaTL);
    if (sk != 2) {
      if (m_O2StattCO2) {
        pruefe(m_O2TL);
      } else {
        meldungen += "\r\n";
        pruefe(m_CO2TL);
      }
    }
    pruefe(m_MassenstromTL);
    pruefe(m_TwTL);
    pruefe(m_PwuStattPw ? m_PwuTL : m_PwTL);
    if (m_UnterdruckGrenze.Wert) pruefe(m_UnterdruckMaxTL);
    if (m_Einstellwert.Wert) pruefe(m_QnEW);
  }
  const int form = m_Querschnittsform.Wert;
  if (form == 0 || form == 1) {
    pruefe(m_Durchmesser);
  } else if (form == 2) {
    pruefe(m_Seite1);
    pruefe(m_Seite2);
  }
  if (m_Luftanschluss.Wert != 0 && m_Aufbau && m_Aufbau->m_Zuluft.Wert != 0) pruefe(m_DurchmesserLuft);
  if (zv::plant::g_Restriktiv) {
    if (m_EtaVL.Status == 1) kwx::messages().info(zv::text::loadString(27));
    if (m_CO2VL.Status == 1 && m_O2StattCO2 == 0) kwx::messages().info(zv::text::loadString(30));
    if (m_PwVL.Status == 1) kwx::messages().info(zv::text::loadString(35));
  }
  return fehler ? 1 : 0;
}

void CWaerme::EinheitGeaendert(CWerte* wert) {
  WaermeGrenzen& g = g_Grenzen;
  struct Gruppe {
    std::vector<CWerte*> werte;
    std::uint16_t* einheit;
  };
  Gruppe gruppen[] = {
      {{&m_QnVL, &m_QfVL, &m_QnTL, &m_QfTL, &m_QnEW, &m_QfEW}, &g.eLeistung},
      {{&m_MassenstromVL, &m_MassenstromTL, &m_MassenstromEW}, &g.eMassenstrom},
      {{&m_TwVL, &m_TwTL, &m_TwEW}, &g.eTemperatur},
      {{&m_PwVL, &m_PwuVL, &m_PwTL, &m_PwuTL, &m_PwEW, &m_PwuEW, &m_UnterdruckMaxVL, &m_UnterdruckMaxTL},
       &g.eDruck},
      {{&m_Durchmesser, &m_Seite1, &m_Seite2, &m_DurchmesserLuft}, &g.eStutzen},
      {{&m_OeffnungBreite, &m_OeffnungHoehe}, &g.eOeffnung},
  };
  for (Gruppe& gr : gruppen) {
    bool drin = false;
    for (CWerte* w : gr.werte) drin = drin || w == wert;
    if (!drin) continue;
    for (CWerte* w : gr.werte) {
      w->AnzeigeEinheit = wert->AnzeigeEinheit;
      SpeichereEinheit(*w);
    }
    *gr.einheit = wert->AnzeigeEinheit;
    return;
  }
}
