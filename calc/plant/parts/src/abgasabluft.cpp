#include "calc/plant/parts/abgasabluft.h"

#include <cmath>
#include <stdexcept>

#include "calc/physics/components/anlage.h"
#include "calc/physics/devices/umfeld.h"
#include "calc/physics/umgebung.h"
#include "calc/plant/parts/teile_umfeld.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/grenzpruefung.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/zahltext.h"
#include "platform/archive/archive.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

namespace {

const std::string kSektion = "ABGASABL";
CAbgasAbluft::Grenzen g_Grenzen;
bool g_GrenzenGelesen = false;

// What the mixing reads of the incoming flue-gas state: the gas element of
// the pass and the record's flows, area and fuel row. Gathered here in one
// place so that the mixing itself depends on plain numbers only.
struct Zulaufwerte {
  double t = 0.0, cp = 0.0, R = 0.0, H2O = 0.0, CO2 = 0.0;
  double m = 0.0;          // flue-gas mass flow, kg/s
  double mVerbr = 0.0;     // combustion-air mass flow, kg/s
  double flaeche = 0.0;    // area of the producing component, m2
  int spalte = 1;          // fuel-coefficient column
  int brennstoff = 0;      // fuel row
};

Zulaufwerte LeseZulauf(const CAbgasZustand& s, bool element0) {
  const CGaswerte& g = s.Gas[element0 ? 0 : 1];
  Zulaufwerte z;
  z.t = g.t;
  z.cp = g.cp;
  z.R = g.R;
  z.H2O = g.H2O;
  z.CO2 = g.CO2;
  z.m = s.MassenstromGesamt();
  z.mVerbr = s.Luftmassenstrom;
  z.flaeche = s.Flaeche;
  // A record that no heat generator filled carries column 0: column 1 then.
  z.spalte = s.Koeffizientenspalte == 2 ? 2 : 1;
  z.brennstoff = static_cast<int>(s.Brennstoffzeile);
  return z;
}

}  // namespace

const CAbgasAbluft::Grenzen& CAbgasAbluft::LeseGrenzen() {
  if (!g_GrenzenGelesen) {
    g_Grenzen.DhMin = zv::physics::ProfilZahl(kSektion, "Dh_min", "0.05");
    g_Grenzen.DhMax = zv::physics::ProfilZahl(kSektion, "Dh_max", "2.0");
    g_GrenzenGelesen = true;
  }
  return g_Grenzen;
}

void CAbgasAbluft::VergissGrenzen() { g_GrenzenGelesen = false; }

CAbgasAbluft::CAbgasAbluft() {
  zv::parts::RegistriereTeileTexte();
  const bool neu = !g_GrenzenGelesen;
  const Grenzen& g = LeseGrenzen();
  if (neu) g_Grenzen.Einheit = LeseEinheit(1590, "1280 # 0x0500");
  const std::uint16_t e = g_Grenzen.Einheit;
  m_Form.SetBeschreibung(1589, 0, 266, 40, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0.0, 0.0);
  m_Durchmesser.SetBeschreibung(1590, 0, 47, 12, KWX_TYP_DEZIMAL, e, 0x0500, 1591, 0, 63, g.DhMin, g.DhMax);
  m_Weite1.SetBeschreibung(1590, 0, 47, 12, KWX_TYP_DEZIMAL, e, 0x0500, 1591, 0, 65, g.DhMin, g.DhMax);
  m_Weite2.SetBeschreibung(1592, 0, 47, 12, KWX_TYP_DEZIMAL, e, 0x0500, 1593, 0, 65, g.DhMin, g.DhMax);
  m_ZetaSumme.SetBeschreibung(1260, 199, 40, 8, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, KWX_STATUS_ERGEBNIS, 0, 0.0,
                              0.0);
  m_Form.Wert = RECHTECK;
  m_Durchmesser.Wert = 0.0;
  m_Weite1.Wert = 0.1;
  m_Weite2.Wert = 0.15;
  m_Zeta.FuegeWiderstandEin(1, 90.0, 0, 128, 1, "");
  m_Zeta.FuegeWiderstandEin(24, 90.0, 0, 64, 1, "");
}

CAbgasAbluft::~CAbgasAbluft() = default;

CAbgasAbluft& CAbgasAbluft::operator=(const CAbgasAbluft& o) {
  if (this == &o) return *this;
  CNebenLuft::operator=(o);
  m_Form = o.m_Form;
  m_Durchmesser = o.m_Durchmesser;
  m_Weite1 = o.m_Weite1;
  m_Weite2 = o.m_Weite2;
  m_Flaeche = o.m_Flaeche;
  m_Umfang = o.m_Umfang;
  m_Zeta = o.m_Zeta;
  m_ZetaSumme = o.m_ZetaSumme;
  m_ZetaStatus = o.m_ZetaStatus;
  return *this;
}

bool CAbgasAbluft::operator==(const CAbgasAbluft& o) const {
  return CNebenLuft::operator==(o) && m_Durchmesser.Wert == o.m_Durchmesser.Wert &&
         m_Weite1.Wert == o.m_Weite1.Wert && m_Weite2.Wert == o.m_Weite2.Wert && m_Form.Wert == o.m_Form.Wert &&
         m_Zeta == o.m_Zeta;
}

const ModulKlasse* CAbgasAbluft::GetRuntimeClass() const { return &modulklasse::CAbgasAbluft; }

std::string CAbgasAbluft::GetBezeichnung() { return zv::text::loadString(10612); }

const std::string& CAbgasAbluft::GetSektion() { return kSektion; }

void CAbgasAbluft::BerechneGeometrie() {
  double a = m_Flaeche.Wert, u = m_Umfang.Wert, dh = m_Durchmesser.Wert;
  BerechneQuerschnittInnen(m_Durchmesser.Wert, m_Weite1.Wert, m_Weite2.Wert, m_Form.Wert, &a, &u, &dh);
  m_Flaeche.Wert = a;
  m_Umfang.Wert = u;
  m_Durchmesser.Wert = dh;
}

void CAbgasAbluft::BerechneMischung(CNebWerte& r, const CAbgasZustand& zustand, bool ersterSatz) {
  if (Aufbau == nullptr || Aufbau->Grunddaten() == nullptr)
    throw std::logic_error("Abluftöffnung ohne Anlagenstruktur");
  const Zulaufwerte s = LeseZulauf(zustand, ersterSatz);
  const zv::physics::StoffGrunddaten& basis = *Aufbau->Grunddaten();
  const double pL = basis.Luftdruck(), rL = basis.GaskonstanteLuft(), sE = basis.SicherheitStroemung();
  const double T = s.t + 273.15;
  const double m = s.m, mL = MNL.Wert, tL = TNL.Wert;

  Exponent.Wert = zv::parts::Teiledokument().ZuluftExponent();
  BerechneGeometrie();

  const double rhoL = pL / 288.0 / (tL + 273.15);
  r.Einstelldruck = rhoL != 0.0 ? mL / rhoL * 3600.0 : 0.0;  // volume flow, m3/h
  const double wOeffnung = m_Flaeche.Wert > 0.0 && rhoL != 0.0 ? mL / m_Flaeche.Wert / rhoL : 0.0;
  r.CpLuft = 1011.0 + 0.05 * tL + 0.0003 * tL * tL;
  r.TempMisch = ((tL + 273.15) * r.CpLuft * mL + T * s.cp * m) / (m * s.cp + r.CpLuft * mL) - 273.15;
  H2OLuft.Wert = 1.1;
  r.H2O = (1.1 * rL * mL + m * s.R * s.H2O) / (rL * mL + m * s.R);
  r.CO2 = ((100.0 - s.H2O) * s.R * m * s.CO2) / ((100.0 - s.H2O) * s.R * m + (100.0 - r.H2O) * rL * mL);
  const zv::physics::BrennstoffKennwerte& b = zv::physics::Brennstoff(s.brennstoff);
  const double f = s.spalte == 1 ? b.FR_OK : b.FR_MK;
  r.Gaskonstante = (r.CO2 * f + 1.0) * rL;
  r.Dichte = pL / r.Gaskonstante / (r.TempMisch + 273.15);
  r.Geschwindigkeit = Flaeche > 0.0 ? (m + mL) / Flaeche / r.Dichte : 0.0;
  CZeta& hilfe = CZeta::Hilfe();
  Zeta.Wert = hilfe.BerechneDurchgangZeta(0, s.flaeche, Flaeche, m, m + mL, Winkel);

  // Without a combustion-air flow in the state the rise of the supply-air
  // pressure has no reference; the room's pressure stands as it is.
  const double pZu = Raum != nullptr ? Raum->GetDruckverlust(zustand, *Aufbau) : 0.0;
  const double anteil = s.mVerbr > 0.0 ? mL / s.mVerbr : 0.0;
  r.ZugZuluft = pZu * std::pow(anteil + 1.0, Exponent.Wert);

  m_ZetaSumme.Wert = m_Zeta.BerechneAlle(m_Flaeche.Wert, 0.0, 0.0, 0.0, 0.0, 0);
  r.ZugGeraet = (m_ZetaSumme.Wert * 0.5 * rhoL * wOeffnung * wOeffnung +
                 0.5 * (Zeta.Wert + 1.0) * r.Dichte * r.Geschwindigkeit * r.Geschwindigkeit) *
                    sE +
                P0;
  zv::physics::Endlich(r.TempMisch, "Mischtemperatur");
  zv::physics::Endlich(r.ZugGeraet, "Förderdruck Abluftöffnung");
}

void CAbgasAbluft::UebernehmeEingabe(EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) {
  if (seiten.empty() || seiten[0] == nullptr) throw std::invalid_argument("Keine Eingabeseite");
  auto* kopie = dynamic_cast<CAbgasAbluft*>(seiten[0]->Kopie());
  if (kopie == nullptr) throw std::invalid_argument("Eingabeseite ohne Abluftöffnung");
  if (*kopie != *this) ::Dokument().SetzeGeaendert();
  *this = *kopie;
  std::string meldung;
  m_ZetaStatus = m_Zeta.PruefeAlleGrenzen(meldung, nullptr) != 0 ? 2 : 1;
  EingabeStatus = PruefeAlleGrenzen(meldung, nullptr) != 0 || m_ZetaStatus == 2 ? 2 : 1;
  if (baum == nullptr || eintrag == 0) return;
  baum->SetzeBild(eintrag, EingabeStatus);
  for (AnlagenBaum::Eintrag k = baum->ErstesKind(eintrag); k != 0; k = baum->NaechstesGeschwister(k))
    baum->SetzeBild(k, baum->Daten(k) == 1 ? m_ZetaStatus : 2);
}

void CAbgasAbluft::FuelleBaumzweig(AnlagenBaum* baum, AnlagenBaum::Eintrag eltern) {
  if (baum != nullptr) baum->NeuesKind(eltern, zv::text::loadString(10611), m_ZetaStatus, 1);
}

void CAbgasAbluft::OeffneEingabe(EingabeSeiten& seiten, zv::devices::SeitenFabrik& fabrik) {
  auto kopie = std::make_unique<CAbgasAbluft>();
  *kopie = *this;
  kopie->UebernehmePosition(*this);
  kopie->m_VolumenstromText.clear();
  if (zv::parts::Teiledokument().ErgebnisseGueltig() && !Reihe1.empty()) {
    CWDouble v(Runden(Reihe1.front()->Einstelldruck, 10.0));
    v.SetBeschreibung(0, 0, 0, 0, KWX_TYP_DEZIMAL_POSITIV, 0xC000, 0xC000, 0, KWX_STATUS_ERGEBNIS, 0, 0.0, 0.0);
    v.GetWertText(kopie->m_VolumenstromText);
  }
  EingabeSeite* erste = fabrik.NeueSeite(434, std::move(kopie), 0, nullptr);
  if (erste != nullptr) seiten.push_back(erste);
  // The fittings page works on the fittings of the first page's copy.
  EingabeSeite* zeta = fabrik.NeueSeite(442, nullptr, 193, erste);
  if (zeta != nullptr) seiten.push_back(zeta);
}

void CAbgasAbluft::EinheitGeaendert(CWerte* wert) {
  CWDouble* masse[] = {&m_Durchmesser, &m_Weite1, &m_Weite2};
  for (CWDouble* m : masse) {
    if (m != wert) continue;
    for (CWDouble* andere : masse) andere->AnzeigeEinheit = wert->AnzeigeEinheit;
    g_Grenzen.Einheit = wert->AnzeigeEinheit;
    return;
  }
}

int CAbgasAbluft::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int anzahl = 0;
  auto pruefe = [&](CWerte& w) { anzahl += PruefeUndSammle(w, meldungen, fehlerIds); };
  pruefe(TNL);
  pruefe(Feuchte);
  switch (m_Form.Wert) {
    case RUND:
      pruefe(m_Durchmesser);
      break;
    case QUADRAT:
      pruefe(m_Weite1);
      break;
    default:
      pruefe(m_Weite1);
      pruefe(m_Weite2);
      break;
  }
  return anzahl;
}

int CAbgasAbluft::GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit,
                                  int index, bool ende) {
  name.clear();
  wert.clear();
  einheit.clear();
  if (ende) return 0;
  using zv::devices::ZahlMitTrenner;
  using zv::text::loadString;
  const bool rechteck = m_Form.Wert == RECHTECK || m_Form.Wert == OVAL;
  if (position == 1 && !rechteck) position = 2;  // circle and square have one dimension
  const int zeile = position;
  if (zeile > 6) return 0;
  ++position;
  const CNebWerte* r =
      index >= 0 && index < static_cast<int>(Reihe1.size()) && Reihe1[index] ? Reihe1[index].get() : nullptr;
  if (zeile >= 3 && r == nullptr) return 1;
  auto mass = [&](CWDouble& w) {
    std::string t;
    w.GetWertText(t);
    wert = MitDezimalTrenner(t);
    einheit = w.GetEinheitName();
  };
  switch (zeile) {
    case 0:
      name = loadString(m_Form.Wert == RUND ? 10190 : 10191);
      mass(rechteck ? m_Weite1 : m_Durchmesser);
      break;
    case 1:
      name = loadString(10192);
      mass(m_Weite2);
      break;
    case 2:
      name = loadString(10171);
      wert = ZahlMitTrenner(m_ZetaSumme.Wert);
      break;
    case 3:
      name = loadString(10013);
      wert = ZahlMitTrenner(r->Massenstrom * 1000.0);
      einheit = "g/s";
      break;
    case 4:
      name = loadString(10662);
      wert = ZahlMitTrenner(r->TempMisch);
      einheit = "°C";
      break;
    case 5:
      name = loadString(10596);
      wert = ZahlMitTrenner(r->ZugGeraet);
      einheit = "Pa";
      break;
    case 6:
      name = loadString(10210);
      wert = ZahlMitTrenner(r->Einstelldruck);
      einheit = "m³/h";
      break;
  }
  return 1;
}

void CAbgasAbluft::DatenZeilen(int& abschnitt, int, CAusgabeListe& zeilen) {
  using zv::text::loadString;
  ++abschnitt;
  auto zeile = [&](const std::string& text, int art) {
    return NeueAusgabeZeile(zeilen, abschnitt, Belegung, Position, art, text);
  };
  auto mass = [&](int id, CWDouble& w) {
    CAusgabeZeile* z = zeile(loadString(id), 0);
    w.GetWertText(z->Wert[0]);
    z->Einheit = w.GetEinheitName();
  };
  zeile(loadString(10612), 1);
  zeile(loadString(10157), 0)->Wert[0] = loadString(196 + (m_Form.Wert >= 0 && m_Form.Wert <= 3 ? m_Form.Wert : 0));
  switch (m_Form.Wert) {
    case RUND:
      mass(10158, m_Durchmesser);
      break;
    case QUADRAT:
      mass(10159, m_Durchmesser);
      break;
    default:
      mass(10160, m_Weite1);
      mass(10161, m_Weite2);
      mass(10162, m_Durchmesser);
      break;
  }
  {
    CAusgabeZeile* z = zeile(loadString(10618), 0);
    z->Wert[0] = WertDruckText(TNL.Wert);
    z->Einheit = TNL.GetEinheitName();
  }
  {
    CAusgabeZeile* z = zeile(loadString(10619), 0);
    z->Wert[0] = WertDruckText(Feuchte.Wert);
    z->Einheit = "%";
  }
  {
    CAusgabeZeile* z = zeile(loadString(10620), 0);
    z->Wert[0] = WertDruckText(Reihe1.empty() ? 0.0 : Runden(Reihe1.front()->Einstelldruck, 10.0));
    z->Einheit = "m³/h";
  }
  bool mitAnzahl = false;
  for (int i = 0; i < 4; ++i) mitAnzahl |= m_Zeta.Eintrag[i].Anzahl.Wert != 0;
  if (!mitAnzahl) return;
  CAusgabeZeile* kopf = zeile(loadString(10168), 3);
  kopf->Wert[0] = loadString(10169);
  kopf->Wert[1] = loadString(10170);
  kopf->Wert[2] = loadString(10171);
  for (int i = 0; i < 4; ++i) {
    CZetaEintrag& e = m_Zeta.Eintrag[i];
    if (e.Anzahl.Wert == 0) continue;
    CAusgabeZeile* z = zeile(e.Bezeichnung.Text, 0);
    z->Wert[0] = zv::text::format("%d", e.Anzahl.Wert);
    if (e.WinkelAbhaengig != 0) z->Wert[1] = WertDruckText(e.Winkel.Wert);
    z->Wert[2] = WertDruckText(e.Zeta.Wert);
  }
}

void CAbgasAbluft::StoffwertZeilen(CAusgabeListe& zeilen, int& abschnitt) {
  using zv::text::loadString;
  ++abschnitt;
  auto zeile = [&](const std::string& text, int art) {
    return NeueAusgabeZeile(zeilen, abschnitt, Belegung, Position, art, text);
  };
  auto wert = [&](int id, double v, const char* einheit) {
    CAusgabeZeile* z = zeile(loadString(id), 0);
    z->Wert[0] = WertDruckText(v);
    z->Einheit = einheit;
  };
  auto zwei = [&](int id, double v0, double v1, const char* einheit) {
    CAusgabeZeile* z = zeile(loadString(id), 0);
    z->Wert[0] = WertDruckText(v0);
    z->Wert[1] = WertDruckText(v1);
    z->Einheit = einheit;
  };
  CAusgabeZeile* kopf = zeile(loadString(10612), 1);
  if (Reihe1.empty()) {
    kopf->Bezeichnung += loadString(10054);
    return;
  }
  for (std::size_t k = 0; k < Reihe1.size() && k < Reihe2.size(); ++k) {
    const CNebWerte& r1 = *Reihe1[k];  // pass element 1
    const CNebWerte& r0 = *Reihe2[k];  // pass element 0
    if (r1.Massenstrom == 0.0) continue;
    zeile(loadString(10040) + r0.Text, 2);
    wert(10613, r1.Massenstrom, "kg/s");
    wert(10620, r1.Einstelldruck, "m³/h");
    wert(10042, r1.H2O, "%");
    wert(10043, r1.CO2, "%");
    wert(10044, r1.Gaskonstante, "J/(kg*K)");
    zeile(loadString(10614), 2);
    zeile("", 4);
    zwei(10046, r0.TempMisch, r1.TempMisch, "°C");
    zwei(10047, r0.Dichte, r1.Dichte, "kg/m³");
    zwei(10048, r0.Geschwindigkeit, r1.Geschwindigkeit, "m/s");
    zeile(loadString(10615), 2);
    zeile("", 4);
    wert(10051, r1.ZugZuluft, "Pa");
    wert(10616, r1.Zeta, "");
    wert(10052, m_ZetaSumme.Wert, "");
    wert(10617, r1.ZugGeraet, "Pa");
  }
}

void CAbgasAbluft::Serialize(zv::archive::ArchiveWriter& ar) const {
  CNebenLuft::Serialize(ar);
  m_Form.Serialize(ar);
  m_Durchmesser.Serialize(ar);
  m_Weite1.Serialize(ar);
  m_Weite2.Serialize(ar);
  m_Flaeche.Serialize(ar);
  m_Umfang.Serialize(ar);
  m_Zeta.Serialize(ar);
  m_ZetaSumme.Serialize(ar);
  ar.u32(static_cast<std::uint32_t>(EingabeStatus));
}

void CAbgasAbluft::Serialize(zv::archive::ArchiveReader& ar, int version) {
  CNebenLuft::Serialize(ar, version);
  m_Form.Serialize(ar);
  m_Durchmesser.Serialize(ar);
  m_Weite1.Serialize(ar);
  m_Weite2.Serialize(ar);
  m_Flaeche.Serialize(ar);
  m_Umfang.Serialize(ar);
  m_Zeta.Serialize(ar, version);
  m_ZetaSumme.Serialize(ar);
  if (version >= 59) EingabeStatus = static_cast<std::int32_t>(ar.u32());
}
