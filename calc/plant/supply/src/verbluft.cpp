#include "calc/plant/supply/verbluft.h"

#include <algorithm>
#include <cmath>

#include "calc/physics/components/modul.h"
#include "calc/plant/supply/zustand.h"
#include "calc/plant/aufbau.h"
#include "calc/plant/supply/umfeld.h"
#include "kwxlib/core/einheit.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/grenzpruefung.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/archive/archive.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

namespace {

CVerbLuft::Grenzen g_Grenzen;

// Print text of a number in a unit (result values that are no value object).
std::string DruckText(double wert, std::uint16_t einheit = 0) {
  CWDouble w;
  w.AnzeigeEinheit = w.RechenEinheit = einheit;
  w.Wert = wert;
  std::string t;
  w.GetDruckText(t);
  return t;
}

std::string DruckText(CWDouble& w, bool leerBeiNull = false) {
  std::string t;
  w.GetDruckText(t, leerBeiNull);
  return t;
}

CAusgabeZeile* Zeile(CAusgabeListe& liste, int n, int art, int label, const std::string& wert = {},
                     const std::string& einheit = {}) {
  CAusgabeZeile* z = NeueAusgabeZeile(liste, n, 0, 0, art);
  z->Bezeichnung = zv::text::loadString(label);
  z->Wert[0] = wert;
  z->Einheit = einheit;
  return z;
}

}  // namespace

CVerbLuftWerte& CVerbLuftWerte::operator=(const CVerbLuftWerte& o) {
  if (this == &o) return *this;
  Eta = o.Eta;
  Re = o.Re;
  Lambda = o.Lambda;
  Rho = o.Rho;
  W = o.W;
  Druckverlust = o.Druckverlust;
  Massenstrom = o.Massenstrom;
  Volumenstrom = o.Volumenstrom;
  Temperatur = o.Temperatur;
  Zusatzdruck = o.Zusatzdruck;
  return *this;
}

const CVerbLuft::Grenzen& CVerbLuft::GetGrenzen() { return g_Grenzen; }

void CVerbLuft::LeseGrenzen() {
  auto zahl = [](const char* key, const char* vorgabe) {
    return TextNachDouble(ProfilLeseString("VerbLuft", key, vorgabe));
  };
  g_Grenzen.Lmin = zahl("Lmin", ".1");
  g_Grenzen.Lmax = zahl("Lmax", "50.0");
  g_Grenzen.Dhmin = zahl("Dhmin", "0.05");
  g_Grenzen.Dhmax = zahl("Dhmax", "2.0");
  g_Grenzen.rmin = zahl("rmin", "0.0005");
  g_Grenzen.rmax = zahl("rmax", "0.005");
  g_Grenzen.Tlmin = zahl("Tlmin", "0.0");
  g_Grenzen.Tlmax = zahl("Tlmax", "30.0");
}

CVerbLuft::CVerbLuft(CAufBauE* aufbau) {
  SetzeBezug(aufbau);
  LeseGrenzen();
  const Grenzen& g = g_Grenzen;
  // The display units come from section "VerbLuft" also for a TRGI duct:
  // the virtual section name answers this class's while it is built.
  const std::uint16_t eL = LeseEinheit(1127, "1280 # 0x0500");
  const std::uint16_t eD = LeseEinheit(1251, "1280 # 0x0500");
  const std::uint16_t eR = LeseEinheit(1256, "1280 # 0x0500");
  const std::uint16_t eT = LeseEinheit(1258, "512 # 0x0200");
  Laenge.SetBeschreibung(1127, 0, 74, 12, KWX_TYP_DEZIMAL_POSITIV, eL, EINHEIT_M, 1262, 2, 232, g.Lmin, g.Lmax);
  Durchmesser.SetBeschreibung(1251, 0, 74, 12, KWX_TYP_DEZIMAL, eD, EINHEIT_M, 1252, 0, 63, g.Dhmin, g.Dhmax);
  Weite1.SetBeschreibung(1251, 0, 74, 12, KWX_TYP_DEZIMAL, eD, EINHEIT_M, 1252, 0, 65, g.Dhmin, g.Dhmax);
  Weite2.SetBeschreibung(1254, 0, 74, 12, KWX_TYP_DEZIMAL, eD, EINHEIT_M, 1255, 0, 64, g.Dhmin, g.Dhmax);
  Form.SetBeschreibung(1249, 0, 57, 42, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Flaeche.SetBeschreibung(0, 0, 0, 0, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M2, EINHEIT_M2, 0, 0, 0, 0, 0);
  Umfang.SetBeschreibung(0, 0, 0, 0, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M, EINHEIT_M, 0, 0, 0, 0, 0);
  Rauhigkeit.SetBeschreibung(1256, 0, 221, 44, KWX_TYP_DEZIMAL, eR, EINHEIT_M, 1257, 0, 76, g.rmin, g.rmax);
  Temperatur.SetBeschreibung(1258, 0, 111, 13, KWX_TYP_DEZIMAL, eT, EINHEIT_GRAD_C, 1259, 2, 231, g.Tlmin,
                             g.Tlmax);
  ZetaSumme.SetBeschreibung(1260, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, KWX_STATUS_ERGEBNIS, 0, -10.0, 10.0);
  Rauhigkeit.Wert = 0.001;
  Temperatur.Wert = 15.0;
}

CVerbLuft::CVerbLuft(const CVerbLuft& other) : CKWXBase(other) { KopiereVon(other); }

CVerbLuft::~CVerbLuft() = default;

void CVerbLuft::SetzeBezug(CAufBauE* aufbau) {
  Aufbau = aufbau;
  Grunddaten = aufbau ? &aufbau->m_Grunddaten : nullptr;
}

bool CVerbLuft::IstKlasse(const std::string& name, int, int) const { return name == "CVerbLuft"; }

void CVerbLuft::KopiereVon(const CVerbLuft& o) {
  if (this == &o) return;
  EingabeStatus = o.EingabeStatus;
  Laenge = o.Laenge;
  Durchmesser = o.Durchmesser;
  Weite1 = o.Weite1;
  Weite2 = o.Weite2;
  Form = o.Form;
  Flaeche = o.Flaeche;
  Umfang = o.Umfang;
  Rauhigkeit = o.Rauhigkeit;
  Temperatur = o.Temperatur;
  Sicherheitszahl = o.Sicherheitszahl;
  ZetaSumme = o.ZetaSumme;
  Widerstaende = o.Widerstaende;
  Aufbau = o.Aufbau;
  Grunddaten = o.Grunddaten;
  Bildnummer = o.Bildnummer;
  Fall = o.Fall;
  Ergebnisse.clear();
  for (const auto& e : o.Ergebnisse) Ergebnisse.push_back(std::make_unique<CVerbLuftWerte>(*e));
}

bool CVerbLuft::operator==(const CVerbLuft& o) const {
  return Laenge.Wert == o.Laenge.Wert && Durchmesser.Wert == o.Durchmesser.Wert && Weite1.Wert == o.Weite1.Wert &&
         Weite2.Wert == o.Weite2.Wert && Flaeche.Wert == o.Flaeche.Wert && Umfang.Wert == o.Umfang.Wert &&
         Rauhigkeit.Wert == o.Rauhigkeit.Wert && Temperatur.Wert == o.Temperatur.Wert &&
         Sicherheitszahl.Wert == o.Sicherheitszahl.Wert && ZetaSumme.Wert == o.ZetaSumme.Wert &&
         Widerstaende == o.Widerstaende && Form.Wert == o.Form.Wert && EingabeStatus == o.EingabeStatus;
}

void CVerbLuft::LoescheErgebnisse() {
  Ergebnisse.clear();
  Fall = -1;
}

void CVerbLuft::BerechneQuerschnitt() {
  double a = 0.0, u = 0.0, dh = 0.0;
  BerechneQuerschnittInnen(Durchmesser.Wert, Weite1.Wert, Weite2.Wert, Form.Wert, &a, &u, &dh);
  Flaeche.Wert = a;
  Umfang.Wert = u;
  Durchmesser.Wert = dh;
}

double CVerbLuft::BerechneReibungszahl(double re, double r, double d) {
  if (d == 0.0) d = Durchmesser.Wert;
  const double start = r > 0.0 ? 0.118 * std::pow(r, 0.25) / std::pow(d, 0.4) : 0.3457 / std::pow(d, 0.4);
  if (re < 2300.0) re = 2300.0;
  double lambda = start, vorher = 0.0;
  for (int n = 0;;) {
    if (n >= 50) return start;
    if (Runden(lambda, 100000) == Runden(vorher, 100000)) return lambda;
    ++n;
    vorher = lambda;
    const double x = -2.0 * std::log10(2.51 / (re * std::sqrt(lambda)) + r / 3.71 / d);
    lambda = 1.0 / (x * x);
  }
}

double CVerbLuft::BerechneDruckverlust(const zv::supply::Zustand& z, std::int16_t fall) {
  if (fall == -1) {
    Ergebnisse.clear();
    Fall = 0;
    Ergebnisse.push_back(std::make_unique<CVerbLuftWerte>());
  } else if (fall > Fall) {
    Fall = fall;
    while (static_cast<std::int32_t>(Ergebnisse.size()) < Fall + 1)
      Ergebnisse.push_back(std::make_unique<CVerbLuftWerte>());
  }
  if (Fall < 0 || Fall >= static_cast<std::int32_t>(Ergebnisse.size())) return 0.0;
  CVerbLuftWerte& e = *Ergebnisse[static_cast<std::size_t>(Fall)];

  double m1 = z.Luftmassenstrom;
  if (Aufbau && Aufbau->m_Hosenstueck.Wert != 0) m1 *= 2.0;
  const double t = Temperatur.Wert;
  e.Temperatur = t;
  const double eta = 1.5e-5 + 4.7e-8 * t - 2e-11 * t * t;
  const double pL = Grunddaten ? Grunddaten->m_pLAktuell : 0.0;
  const double rho = (pL / 288.0) / (t + 273.15);
  const double w = (m1 + z.NebenluftMassenstrom) / Flaeche.Wert / rho;
  const double re = w * Durchmesser.Wert * rho / eta;
  const double lambda = BerechneReibungszahl(re, Rauhigkeit.Wert, 0.0);
  Sicherheitszahl.Wert = 1.2;
  ZetaSumme.Wert = Widerstaende.BerechneAlle(Flaeche.Wert, LuftwertOben.Wert, z.Luftwert, 1.0, 1.0, 0);

  // The tee term of the next junction, from the air side of the section
  // holding the tee.
  const double* L = z.Abzweig.LuftWerte;
  e.PDurchgang.Wert = e.ZetaDurchgang.Wert = e.PAbzweig.Wert = e.ZetaAbzweig.Wert = 0.0;
  if (z.Abzweig.Durchgang == 1) {
    if (L[5] > 0.0) {
      const double zeta = 0.35 * (L[6] / L[5]) * (L[6] / L[5]);
      e.ZetaDurchgang.Wert = zeta;
      e.PDurchgang.Wert = zeta * L[1] * 0.5 * L[0] * L[0];
    }
  } else if (z.Abzweig.Durchgang == 2) {
    if (L[5] > 0.0) {
      const double q = (L[6] / L[5]) * (L[3] / L[4]);
      const double k = 1.0 - 0.3 * std::pow(L[3] / L[4], 0.27) * std::pow(L[6] / L[5], 0.11);
      const double zeta = k * (1.0 - 2.0 * q * std::cos(z.Abzweig.Winkel * kPi / 180.0) + q * q);
      e.ZetaAbzweig.Wert = zeta;
      e.PAbzweig.Wert = zeta * L[1] * 0.5 * L[0] * L[0];
    }
  }
  e.Zusatzdruck = 0.0;
  // A negative tee loss is not increased by the safety coefficient.
  const double f1 = e.PDurchgang.Wert >= 0.0 ? 1.2 : 1.0;
  const double f2 = e.PAbzweig.Wert >= 0.0 ? 1.2 : 1.0;
  const double dp = 0.5 * ((Laenge.Wert * lambda / Durchmesser.Wert + ZetaSumme.Wert) * Sicherheitszahl.Wert) * rho *
                        w * w +
                    f1 * e.PDurchgang.Wert + f2 * e.PAbzweig.Wert + e.Zusatzdruck;
  e.Druckverlust = Runden(dp, 100);
  e.Massenstrom = z.NebenluftMassenstrom + m1;
  e.Volumenstrom = Runden(e.Massenstrom / rho * 3600.0, 10);
  e.Eta = eta;
  e.Re = re;
  e.Lambda = lambda;
  e.Rho = rho;
  e.W = w;
  return e.Druckverlust;
}

// ---------------------------------------------------------------- CKWXBase

const std::string& CVerbLuft::GetSektion() {
  static const std::string kSektion = "VerbLuft";
  return kSektion;
}

void CVerbLuft::Vorschlag(CWerte* wert) {
  if (wert == &Temperatur) {
    Temperatur.Wert = 15.0;
    Temperatur.Status = 2;
  }
}

int CVerbLuft::WertGeaendert(CWerte* wert) {
  if (wert == &Temperatur) {
    Temperatur.Status = 0;
    return 1;
  }
  return Widerstaende.WertGeaendert(wert);
}

void CVerbLuft::EinheitGeaendert(CWerte* wert) {
  if (wert == &Durchmesser || wert == &Weite1 || wert == &Weite2) {
    const std::uint16_t e = wert->AnzeigeEinheit;
    Durchmesser.AnzeigeEinheit = Weite1.AnzeigeEinheit = Weite2.AnzeigeEinheit = e;
    SpeichereEinheit(Durchmesser);
    SpeichereEinheit(Weite2);
  } else if (wert == &Rauhigkeit || wert == &Temperatur) {
    SpeichereEinheit(*wert);
  }
}

int CVerbLuft::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int fehler = 0;
  auto pruefe = [&](CWerte& w) { fehler += PruefeUndSammle(w, meldungen, fehlerIds); };
  pruefe(Laenge);
  pruefe(Rauhigkeit);
  pruefe(Temperatur);
  switch (Form.Wert) {
    case 0:
      pruefe(Durchmesser);
      break;
    case 1:
      pruefe(Weite1);
      break;
    case 2:
      pruefe(Weite1);
      pruefe(Weite2);
      break;
    default:
      break;
  }
  EingabeStatus = fehler ? 2 : 1;
  if (EingabeStatus == 1) {
    std::string m;
    if (Widerstaende.PruefeAlleGrenzen(m, fehlerIds) != 0) {
      Widerstaende.EingabeStatus = 2;
      EingabeStatus = 2;
    } else {
      Widerstaende.EingabeStatus = 1;
    }
  }
  return fehler;
}

int CVerbLuft::GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit, int,
                               bool ende) {
  if (ende || EingabeStatus != 1 || position < 0 || position > 5) return 0;
  name.clear();
  wert.clear();
  einheit.clear();
  auto zeige = [&](int label, CWDouble* w, bool mitEinheit) {
    name = zv::text::loadString(label);
    if (!w) return;
    w->GetWertText(wert);
    if (mitEinheit) einheit = w->GetEinheitName();
  };
  switch (position) {
    case 0:
      zeige(10188, &Laenge, true);
      break;
    case 1:
      if (Form.Wert != 0)
        zeige(10191, &Weite1, true);
      else
        zeige(10190, &Durchmesser, true);
      break;
    case 2:
      if (Form.Wert >= 2) zeige(10192, &Weite2, true);
      break;
    case 3:
      zeige(10382, &Rauhigkeit, true);
      break;
    case 4:
      zeige(10383, &Temperatur, true);
      break;
    default:
      zeige(10384, &ZetaSumme, false);
      break;
  }
  ++position;
  return 1;
}

double CVerbLuft::BerechneDruckverlustJeLast(const zv::supply::Zustand& z, bool teillast, bool neu) {
  if (neu) {
    Ergebnisse.clear();
    Fall = -1;
  }
  const std::size_t platz = teillast ? 1 : 0;
  while (Ergebnisse.size() <= platz) Ergebnisse.push_back(std::make_unique<CVerbLuftWerte>());
  // The calculation fills the current record.
  Fall = static_cast<std::int32_t>(platz);
  const double dp = BerechneDruckverlust(z, static_cast<std::int16_t>(platz));
  Fall = static_cast<std::int32_t>(Ergebnisse.size()) - 1;
  return dp;
}

// ---------------------------------------------------------------- rows

void CVerbLuft::AusgabeZeilen(int n, CAusgabeListe& zeilen, int lasten) {
  Zeile(zeilen, n, 1, 10356);
  Zeile(zeilen, n, 0, 10144, DruckText(Laenge), Laenge.GetEinheitName());
  Zeile(zeilen, n, 1, 10157, Form.Wert >= 0 && Form.Wert <= 3 ? zv::text::loadString(196 + Form.Wert) : "");
  switch (Form.Wert) {
    case 0:
      Zeile(zeilen, n, 0, 10158, DruckText(Durchmesser), Durchmesser.GetEinheitName());
      break;
    case 1:
      Zeile(zeilen, n, 0, 10159, DruckText(Durchmesser), Durchmesser.GetEinheitName());
      break;
    case 2:
    case 3:
      Zeile(zeilen, n, 0, 10160, DruckText(Weite1), Weite1.GetEinheitName());
      Zeile(zeilen, n, 0, 10161, DruckText(Weite2), Weite2.GetEinheitName());
      Zeile(zeilen, n, 0, 10162, DruckText(Durchmesser), Durchmesser.GetEinheitName());
      break;
    default:
      break;
  }
  Zeile(zeilen, n, 0, 10149, DruckText(Rauhigkeit), Rauhigkeit.GetEinheitName());
  Zeile(zeilen, n, 0, 10357, DruckText(Temperatur), Temperatur.GetEinheitName());
  if (lasten > 0) {
    // A record per load. A plant file of before kept the record of the
    // last case calculated only, whose load it does not say: with a part
    // load such a record is not listed as either.
    if (static_cast<int>(Ergebnisse.size()) == lasten) {
      CAusgabeZeile* kopf = NeueAusgabeZeile(zeilen, n, 0, 0, 0);
      kopf->Wert[0] = "Volllast";
      if (lasten > 1) kopf->Wert[1] = "Teillast";
      CAusgabeZeile* m = Zeile(zeilen, n, 0, 10893, {}, EinheitListe().GetName(EINHEIT_KG_S));
      CAusgabeZeile* v = Zeile(zeilen, n, 0, 10894, {}, EinheitListe().GetName(EINHEIT_M3_H));
      for (int i = 0; i < lasten; ++i) {
        const CVerbLuftWerte& e = *Ergebnisse[static_cast<std::size_t>(i)];
        m->Wert[i] = DruckText(e.Massenstrom, EINHEIT_KG_S);
        v->Wert[i] = DruckText(e.Volumenstrom, EINHEIT_M3_H);
      }
    }
  } else if (!Ergebnisse.empty()) {
    const CVerbLuftWerte& e = *Ergebnisse.front();
    Zeile(zeilen, n, 0, 10893, DruckText(e.Massenstrom, EINHEIT_KG_S), EinheitListe().GetName(EINHEIT_KG_S));
    Zeile(zeilen, n, 0, 10894, DruckText(e.Volumenstrom, EINHEIT_M3_H), EinheitListe().GetName(EINHEIT_M3_H));
  }
  Zeile(zeilen, n, 0, 10097, DruckText(Sicherheitszahl), Sicherheitszahl.GetEinheitName());
  bool kopf = false;
  for (CZetaEintrag& f : Widerstaende.Eintrag) {
    if (f.Anzahl.Wert == 0) continue;
    if (!kopf) {
      CAusgabeZeile* z = Zeile(zeilen, n, 0, 10168);
      z->Wert[0] = zv::text::loadString(10169);
      z->Wert[1] = zv::text::loadString(10170);
      z->Wert[2] = zv::text::loadString(10171);
      kopf = true;
    }
    CAusgabeZeile* z = NeueAusgabeZeile(zeilen, n, 0, 0, 0);
    z->Bezeichnung = f.Bezeichnung.Text;
    f.Anzahl.GetDruckText(z->Wert[0]);
    if (f.WinkelAbhaengig) f.Winkel.GetDruckText(z->Wert[1]);
    f.Zeta.GetDruckText(z->Wert[2], true);
  }
}

// ---------------------------------------------------------------- plant file

void CVerbLuft::Serialize(zv::archive::ArchiveWriter& ar) const {
  Laenge.Serialize(ar);
  Durchmesser.Serialize(ar);
  Weite1.Serialize(ar);
  Weite2.Serialize(ar);
  Form.Serialize(ar);
  Flaeche.Serialize(ar);
  Umfang.Serialize(ar);
  Rauhigkeit.Serialize(ar);
  Temperatur.Serialize(ar);
  Sicherheitszahl.Serialize(ar);
  ZetaSumme.Serialize(ar);
  Widerstaende.Serialize(ar);
  ar.u32(static_cast<std::uint32_t>(EingabeStatus));
  // The records kept are written as many as the list holds, so that the
  // count and the records always agree.
  const std::int32_t fall = std::min<std::int32_t>(Fall, static_cast<std::int32_t>(Ergebnisse.size()) - 1);
  ar.i32(fall);
  for (std::int32_t i = 0; i <= fall; ++i) {
    const CVerbLuftWerte& e = *Ergebnisse[static_cast<std::size_t>(i)];
    ar.f64(e.Eta);
    ar.f64(e.Re);
    ar.f64(e.Lambda);
    ar.f64(e.Rho);
    ar.f64(e.W);
    ar.f64(e.Druckverlust);
    ar.f64(e.Massenstrom);
    ar.f64(e.Volumenstrom);
    ar.f64(e.Temperatur);
    ar.f64(e.Zusatzdruck);
  }
}

void CVerbLuft::Serialize(zv::archive::ArchiveReader& ar, int version) {
  Laenge.Serialize(ar);
  Durchmesser.Serialize(ar);
  Weite1.Serialize(ar);
  Weite2.Serialize(ar);
  Form.Serialize(ar);
  Flaeche.Serialize(ar);
  Umfang.Serialize(ar);
  Rauhigkeit.Serialize(ar);
  Temperatur.Serialize(ar);
  Sicherheitszahl.Serialize(ar);
  ZetaSumme.Serialize(ar);
  Widerstaende.Serialize(ar, version);
  if (version >= 18) EingabeStatus = static_cast<std::int32_t>(ar.u32());
  const std::int32_t fall = ar.i32();
  if (fall < -1 || fall > kMaxFaelle)
    throw zv::archive::ArchiveError("Verbrennungsluftleitung: ungültige Anzahl der Berechnungsfälle");
  std::size_t je = 6;
  if (version >= 91) je += 2;
  if (version >= 110) je += 2;
  ar.requireCount(static_cast<std::uint64_t>(fall + 1), je * 8);
  std::vector<std::unique_ptr<CVerbLuftWerte>> neu;
  for (std::int32_t i = 0; i <= fall; ++i) {
    auto e = std::make_unique<CVerbLuftWerte>();
    e->Eta = ar.f64();
    e->Re = ar.f64();
    e->Lambda = ar.f64();
    e->Rho = ar.f64();
    e->W = ar.f64();
    e->Druckverlust = ar.f64();
    if (version >= 91) {
      e->Massenstrom = ar.f64();
      e->Volumenstrom = ar.f64();
    }
    if (version >= 110) {
      e->Temperatur = ar.f64();
      e->Zusatzdruck = ar.f64();
    }
    neu.push_back(std::move(e));
  }
  Fall = fall;
  Ergebnisse = std::move(neu);
}
