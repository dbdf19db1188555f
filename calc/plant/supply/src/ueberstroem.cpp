#include "calc/plant/supply/ueberstroem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/plant/aufbau.h"
#include "calc/physics/components/modul.h"
#include "calc/plant/supply/verbluft.h"
#include "calc/plant/umfeld.h"
#include "kwxlib/core/einheit.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/grenzpruefung.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/archive/archive.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

namespace {

const CGrunddaten* Basisdaten() {
  const CAufBauE* aufbau = zv::plant::Abfrage().Aufbau();
  return aufbau ? &aufbau->m_Grunddaten : nullptr;
}

double Zahl(const char* key, const char* vorgabe) {
  return TextNachDouble(ProfilLeseString("UeberStroem", key, vorgabe));
}

}  // namespace

// ---------------------------------------------------------------- records

CWerteUeberStroem& CWerteUeberStroem::operator=(const CWerteUeberStroem& o) {
  if (this == &o) return *this;
  DichteRingspalt = o.DichteRingspalt;
  DichteOeffnung = o.DichteOeffnung;
  Luftstrom = o.Luftstrom;
  Unterdruck = o.Unterdruck;
  DruckOeffnung = o.DruckOeffnung;
  DruckRingspalt = o.DruckRingspalt;
  Lufttemperatur = o.Lufttemperatur;
  return *this;
}

void CWerteUeberStroem::Serialize(zv::archive::ArchiveWriter& ar) const {
  DichteRingspalt.Serialize(ar);
  DichteOeffnung.Serialize(ar);
  Luftstrom.Serialize(ar);
  Unterdruck.Serialize(ar);
  DruckRingspalt.Serialize(ar);
  Lufttemperatur.Serialize(ar);
  DruckOeffnung.Serialize(ar);
}

void CWerteUeberStroem::Serialize(zv::archive::ArchiveReader& ar) {
  DichteRingspalt.Serialize(ar);
  DichteOeffnung.Serialize(ar);
  Luftstrom.Serialize(ar);
  Unterdruck.Serialize(ar);
  DruckRingspalt.Serialize(ar);
  Lufttemperatur.Serialize(ar);
  DruckOeffnung.Serialize(ar);
}

// ---------------------------------------------------------------- opening

CUeberStroem::CUeberStroem() {
  const double lwMin = Zahl("Lwmin", "0.02"), lwMax = Zahl("Lwmax", "1.00");
  const std::uint16_t eW = LeseEinheit(1726, "1280 # 0x0500");
  Form.SetBeschreibung(1724, 0, 57, 42, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Form.Wert = ProfilLeseInt("UeberStroem", "QFORM", 0);
  Weite1.SetBeschreibung(1726, 0, 51, 12, KWX_TYP_DEZIMAL_POSITIV, eW, EINHEIT_M, 1727, 0, 36, lwMin, lwMax);
  Weite1.Wert = 0.12;
  Weite2.SetBeschreibung(1194, 0, 51, 12, KWX_TYP_DEZIMAL_POSITIV, eW, EINHEIT_M, 1729, 0, 36, lwMin, lwMax);
  Flaeche.AnzeigeEinheit = Flaeche.RechenEinheit = EINHEIT_M2;
  Zeta.SetBeschreibung(1195, 0, 85, 9, KWX_TYP_DEZIMAL, 0, 0, 0, 0, 92, Zahl("Zetamin", "0.00"),
                       Zahl("Zetamax", "9.99"));
  Zeta.Wert = 3.0;
  SEFaktor.SetBeschreibung(1196, 0, 40, 8, KWX_TYP_DEZIMAL, 0, 0, 0, 0, 113, Zahl("SEmin", "1.00"),
                           Zahl("SEmax", "9.99"));
  SEFaktor.Wert = 1.0;
}

CUeberStroem::~CUeberStroem() = default;

CUeberStroem& CUeberStroem::operator=(const CUeberStroem& o) {
  if (this == &o) return *this;
  EingabeStatus = o.EingabeStatus;
  Form = o.Form;
  Weite1 = o.Weite1;
  Weite2 = o.Weite2;
  Flaeche = o.Flaeche;
  Zeta = o.Zeta;
  SEFaktor = o.SEFaktor;
  LeereFaelle();
  for (std::size_t i = 0; i < o.Voll.size() && i < o.Teil.size(); ++i) {
    NeuesPaar();
    *Voll.back() = *o.Voll[i];
    *Teil.back() = *o.Teil[i];
  }
  return *this;
}

bool CUeberStroem::operator==(const CUeberStroem& o) const {
  return Form.Wert == o.Form.Wert && Weite1.Wert == o.Weite1.Wert && Weite2.Wert == o.Weite2.Wert &&
         Zeta.Wert == o.Zeta.Wert && SEFaktor.Wert == o.SEFaktor.Wert;
}

std::unique_ptr<CUeberStroem> CUeberStroem::Kopie() const {
  auto k = std::make_unique<CUeberStroem>();
  *k = *this;
  return k;
}

void CUeberStroem::LeereFaelle() {
  Voll.clear();
  Teil.clear();
}

void CUeberStroem::NeuesPaar() {
  Voll.push_back(std::make_unique<CWerteUeberStroem>());
  Teil.push_back(std::make_unique<CWerteUeberStroem>());
}

CWerteUeberStroem& CUeberStroem::Satz(bool teil, int fall) {
  auto& liste = teil ? Teil : Voll;
  if (fall < 0 || static_cast<std::size_t>(fall) >= liste.size())
    throw std::invalid_argument("Überströmöffnung: ungültiger Berechnungsfall");
  return *liste[static_cast<std::size_t>(fall)];
}

// ---------------------------------------------------------------- flow direction

zv::supply::Zustand* CUeberStroem::BerechneModul(zv::supply::Zustand*, int, int fallindex,
                                                      zv::supply::Zustand*, int) {
  zv::plant::PlantAbfrage& doc = zv::plant::Abfrage();
  Zustand = zv::supply::Zustand();
  if (doc.MehrfachBelegung()) Zustand.Abzweig.Durchlauf = static_cast<std::uint32_t>(doc.Durchlauf());
  if ((fallindex & 0xFFFF) == 0xFFFF) {
    const double w1 = Weite1.Wert, w2 = Weite2.Wert;
    switch (Form.Wert) {
      case 0:
        Flaeche.Wert = w1 * w1 * kPi * 0.25;
        break;
      case 1:
        Flaeche.Wert = w1 * w1;
        break;
      case 2:
        Flaeche.Wert = w1 * w2;
        break;
      case 3:
        Flaeche.Wert = w1 * w2 * kPi * 0.25;
        break;
      default:
        break;
    }
    LeereFaelle();
    Fallindex = 0;
    NeuesPaar();
    Schrittmerker = 1;
    Versuchsresiduen.clear();
    Versuchswerte.clear();
  } else if (fallindex > Fallindex) {
    Fallindex = static_cast<std::int16_t>(fallindex);
    while (Voll.size() < static_cast<std::size_t>(Fallindex) + 1) NeuesPaar();
    Schrittmerker = 1;
    Versuchsresiduen.clear();
    Versuchswerte.clear();
  }
  if (Fallindex < 0) return &Zustand;
  const bool teil = Zustand.Abzweig.Durchlauf != 0;
  CWerteUeberStroem& r = Satz(teil, Fallindex);
  const CGrunddaten* gd = Basisdaten();
  r.Lufttemperatur.Wert = doc.Verbrennungslufttemperatur(teil ? 1 : 2);
  if (gd) {
    Zustand.RhoLuft = teil ? gd->m_Luftdichte[1].Wert : gd->m_RhoAktuell;
    Zustand.TLuft = teil ? gd->m_Aussentemperatur[1].Wert : gd->m_TlAktuell;
  }
  if (r.Luftstrom.Wert == 0.0) r.Luftstrom.Wert = Startwert;
  Zustand.Massenstrom = Zustand.Luftmassenstrom = r.Luftstrom.Wert;
  for (zv::supply::Gaswerte& g : Zustand.Gas) {
    g.t = g.TVerbrennungsluft = r.Lufttemperatur.Wert;
    g.R = gd ? gd->m_RL.Wert : 0.0;
  }
  Zustand.Abzweig.MitVerbrennung = 0;
  Zustand.Flaeche = Flaeche.Wert;
  return &Zustand;
}

// ---------------------------------------------------------------- against the flow

zv::supply::Zustand* CUeberStroem::BerechneSchritt(zv::supply::Zustand* s, int, int c, int) {
  if (!s) return nullptr;
  Zustand = *s;
  CWerteUeberStroem& r = Satz(s->Abzweig.Durchlauf != 0, c);
  r.DichteRingspalt.Wert = s->Abzweig.LuftWerte[1];
  r.Unterdruck.Wert = s->Druck.PVerfuegbar;
  r.DruckRingspalt.Wert = s->Druck.PLuft;
  if (r.Schritte == 0) Schritt = 1e-5;
  ++r.Schritte;
  const CGrunddaten* gd = Basisdaten();
  const double pL = gd ? gd->m_pLAktuell : 0.0;

  // The required pressure of a mass flow x; the densities of the record.
  auto erforderlich = [&](double x) {
    r.DichteOeffnung.Wert = pL / ((r.Lufttemperatur.Wert + 273.15) * 288.0);
    if (r.DichteRingspalt.Wert == 0.0) r.DichteRingspalt.Wert = r.DichteOeffnung.Wert;
    const double w = x / Flaeche.Wert / r.DichteRingspalt.Wert;
    r.DruckOeffnung.Wert = w * w * 0.5 * r.DichteOeffnung.Wert * Zeta.Wert;
    return r.DruckOeffnung.Wert + r.DruckRingspalt.Wert;
  };
  const double x = r.Luftstrom.Wert;
  const double y = erforderlich(x);
  const double u = r.Unterdruck.Wert;
  Versuchsresiduen.push_back(y - u);
  Versuchswerte.push_back(x);
  if (Runden(std::fabs(y - u), 10) <= 0.1) {
    LetzterWert = x;
    LetztesResiduum = u - y;
    Schrittmerker = 1;
    return &Zustand;
  }
  Zustand.Erfuellt = 0;
  const double X = LetzterWert, R = LetztesResiduum;
  auto probe = [&]() { return x + Schritt < 0.0 ? x - Schritt : x + Schritt; };
  double neu;
  if (Schrittmerker) {
    Schrittmerker = 0;
    neu = probe();
  } else {
    if (Schritt == 0.0) {
      neu = x;
      Schrittmerker = 1;
    } else if (x == X || (u - y - R) == 0.0) {
      // The secant through two equal points has no slope: probe again.
      neu = probe();
    } else {
      neu = X - R / ((u - y - R) / (x - X));
    }
    if (neu < 0.0) {
      const int best = BesterVersuch(false);
      if (best >= 0 && Runden(Versuchswerte[static_cast<std::size_t>(best)], 100000) != X) {
        neu = Versuchswerte[static_cast<std::size_t>(best)];
      } else {
        SetzeStartMassenstrom(1, c);
        neu = Startwert;
      }
      Schrittmerker = 1;
    }
    // A jump from 0 kg/s to any positive value counts as more than fivefold.
    const bool sprung = X > 0.0 ? neu / X > 5.0 : X == 0.0 && neu > 0.0;
    if (neu >= 0.0 && u < y && sprung) {
      neu = Startwert;
      Schritt = 1e-5;
    }
  }
  r.Luftstrom.Wert = neu;
  LetzterWert = x;
  LetztesResiduum = u - y;
  return &Zustand;
}

void CUeberStroem::SetzeStartMassenstrom(int n, int c) {
  CWerteUeberStroem* r = nullptr;
  if (c >= 0 && static_cast<std::size_t>(c) < Voll.size())
    r = Voll[static_cast<std::size_t>(c)].get();
  else if (c >= 0 && static_cast<std::size_t>(c) < Teil.size())
    r = Teil[static_cast<std::size_t>(c)].get();
  if (!r) return;
  const double dp = r->Unterdruck.Wert - r->DruckRingspalt.Wert;
  // Without a resistance or a density the opening gives no start value.
  if (dp > 0.0 && r->DichteOeffnung.Wert > 0.0 && Zeta.Wert > 0.0)
    Startwert = std::sqrt(2.0 * dp / r->DichteOeffnung.Wert / Zeta.Wert) * Flaeche.Wert * r->DichteRingspalt.Wert /
                (n > 0 ? n : 1);
  else
    Startwert /= 2.0;
}

int CUeberStroem::BesterVersuch(bool leeren) {
  int best = -1;
  for (std::size_t i = 0; i < Versuchsresiduen.size() && i < Versuchswerte.size(); ++i)
    if (best < 0 || std::fabs(Versuchsresiduen[i]) < std::fabs(Versuchsresiduen[static_cast<std::size_t>(best)]))
      best = static_cast<int>(i);
  if (best >= 0) Startwert = Versuchswerte[static_cast<std::size_t>(best)];
  if (leeren) {
    Versuchsresiduen.clear();
    Versuchswerte.clear();
  }
  return best;
}

double CUeberStroem::GetMassenstrom() {
  if (Fallindex >= 0 && static_cast<std::size_t>(Fallindex) < Voll.size()) {
    const auto i = static_cast<std::size_t>(Fallindex);
    Startwert = Voll[i]->Luftstrom.Wert > 0.0 ? Voll[i]->Luftstrom.Wert : Teil[i]->Luftstrom.Wert;
  }
  return Startwert;
}

void CUeberStroem::VerwerfeLetztenFall() {
  if (Voll.empty()) return;
  Voll.pop_back();
  Teil.pop_back();
  --Fallindex;
}

void CUeberStroem::UebernehmeAlsFall(int k) {
  // The newest case kept as case k; when k is the newest case itself it
  // already is in its place.
  if (k < 0 || k >= Fallindex || Voll.empty()) return;
  const auto i = static_cast<std::size_t>(k);
  Voll[i] = std::move(Voll.back());
  Teil[i] = std::move(Teil.back());
  Voll.pop_back();
  Teil.pop_back();
  --Fallindex;
}

// ---------------------------------------------------------------- rows

void CUeberStroem::DatenZeilen(int& n, int, CAusgabeListe& zeilen) {
  auto zeile = [&](int art, int label, std::string wert = {}, std::string einheit = {}) {
    CAusgabeZeile* z = NeueAusgabeZeile(zeilen, n, 0, 0, art);
    z->Bezeichnung = zv::text::loadString(label);
    z->Wert[0] = std::move(wert);
    z->Einheit = std::move(einheit);
  };
  auto druck = [](CWDouble& w) {
    std::string t;
    w.GetDruckText(t);
    return t;
  };
  zeile(1, 10875);
  zeile(1, 10157, Form.Wert >= 0 && Form.Wert <= 3 ? zv::text::loadString(196 + Form.Wert) : "");
  switch (Form.Wert) {
    case 0:
      zeile(0, 10158, druck(Weite1), Weite1.GetEinheitName());
      break;
    case 1:
      zeile(0, 10159, druck(Weite1), Weite1.GetEinheitName());
      break;
    case 2:
    case 3:
      zeile(0, 10160, druck(Weite1), Weite1.GetEinheitName());
      zeile(0, 10161, druck(Weite2), Weite2.GetEinheitName());
      break;
    default:
      break;
  }
  zeile(0, 10220, druck(Zeta));
}

void CUeberStroem::ErgebnisZeilen(int ersterFall, int endFall, int n, CAusgabeListe& zeilen) {
  CAusgabeZeile* kopf = NeueAusgabeZeile(zeilen, n, Belegung, Position, 2);
  kopf->Bezeichnung = zv::text::loadString(10875);
  struct Groesse {
    int label;
    const char* einheit;
    CWDouble CWerteUeberStroem::*wert;
  };
  static const Groesse kGroessen[] = {
      {10867, "kg/s", &CWerteUeberStroem::Luftstrom},
      {10878, "°C", &CWerteUeberStroem::Lufttemperatur},
      {10879, "kg/m³", &CWerteUeberStroem::DichteRingspalt},
      {10880, "kg/m³", &CWerteUeberStroem::DichteOeffnung},
      {10881, "Pa", &CWerteUeberStroem::Unterdruck},
      {10883, "Pa", &CWerteUeberStroem::DruckOeffnung},
      {10882, "Pa", &CWerteUeberStroem::DruckRingspalt},
  };
  const int ende = std::min(endFall, static_cast<int>(Voll.size()));
  for (const Groesse& g : kGroessen) {
    CAusgabeZeile* z = NeueAusgabeZeile(zeilen, n, Belegung, Position, 0);
    z->Bezeichnung = zv::text::loadString(g.label);
    z->Einheit = g.einheit;
    int spalte = 0;
    for (int i = std::max(ersterFall, 0); i < ende; ++i) {
      const double v = ((*Voll[static_cast<std::size_t>(i)]).*g.wert).Wert;
      SetzeAusgabeWert(spalte, z, v != 0.0 ? v : ((*Teil[static_cast<std::size_t>(i)]).*g.wert).Wert);
    }
  }
}

// ---------------------------------------------------------------- CKWXBase

const std::string& CUeberStroem::GetSektion() {
  static const std::string kSektion = "UeberStroem";
  return kSektion;
}

void CUeberStroem::Vorschlag(CWerte* wert) {
  if (wert != &Zeta) return;
  Zeta.Wert = Zahl("Zeta", "3.0");
  Zeta.Status = 2;
}

void CUeberStroem::SpeichereVoreinstellung() {
  ProfilSchreibeString("UeberStroem", "Zeta", zv::text::format("%f", Zeta.Wert));
}

void CUeberStroem::EinheitGeaendert(CWerte* wert) {
  if (wert == &Weite1)
    Weite2.AnzeigeEinheit = Weite1.AnzeigeEinheit;
  else if (wert == &Weite2)
    Weite1.AnzeigeEinheit = Weite2.AnzeigeEinheit;
  else
    return;
  SpeichereEinheit(Weite1);
}

int CUeberStroem::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int fehler = 0;
  auto pruefe = [&](CWerte& w) { fehler += PruefeUndSammle(w, meldungen, fehlerIds); };
  pruefe(Weite1);
  if (Form.Wert == 2 || Form.Wert == 3) pruefe(Weite2);
  pruefe(Zeta);
  EingabeStatus = fehler ? 2 : 1;
  return fehler;
}

// ---------------------------------------------------------------- plant file

void CUeberStroem::Serialize(zv::archive::ArchiveWriter& ar) const {
  Form.Serialize(ar);
  Weite1.Serialize(ar);
  Weite2.Serialize(ar);
  Flaeche.Serialize(ar);
  Zeta.Serialize(ar);
  // Only as many cases as both lists hold, so that the count fits them.
  const auto paare = static_cast<std::int32_t>(std::min(Voll.size(), Teil.size()));
  const std::int32_t fall = std::min<std::int32_t>(Fallindex, paare - 1);
  ar.i32(fall);
  ar.u32(static_cast<std::uint32_t>(EingabeStatus));
  for (std::int32_t i = 0; i <= fall; ++i) {
    Voll[static_cast<std::size_t>(i)]->Serialize(ar);
    Teil[static_cast<std::size_t>(i)]->Serialize(ar);
  }
  SEFaktor.Serialize(ar);
}

void CUeberStroem::Serialize(zv::archive::ArchiveReader& ar, int version) {
  Form.Serialize(ar);
  Weite1.Serialize(ar);
  Weite2.Serialize(ar);
  Flaeche.Serialize(ar);
  Zeta.Serialize(ar);
  const std::int32_t fall = ar.i32();
  if (fall < -1 || fall > kMaxFaelle)
    throw zv::archive::ArchiveError("Überströmöffnung: ungültige Anzahl der Berechnungsfälle");
  const auto status = static_cast<std::int32_t>(ar.u32());
  ar.requireCount(static_cast<std::uint64_t>(fall + 1) * 2, 7 * 16);
  std::vector<std::unique_ptr<CWerteUeberStroem>> voll, teil;
  for (std::int32_t i = 0; i <= fall; ++i) {
    voll.push_back(std::make_unique<CWerteUeberStroem>());
    voll.back()->Serialize(ar);
    teil.push_back(std::make_unique<CWerteUeberStroem>());
    teil.back()->Serialize(ar);
  }
  if (version >= 100) SEFaktor.Serialize(ar);
  EingabeStatus = status;
  Fallindex = static_cast<std::int16_t>(fall);
  Voll = std::move(voll);
  Teil = std::move(teil);
}
