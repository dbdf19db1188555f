#include "calc/plant/supply/verblufttrgi.h"

#include <cmath>

#include "calc/plant/aufbau.h"
#include "calc/plant/umfeld.h"
#include "kwxlib/core/einheit.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/archive/archive.h"

namespace {

double Viskositaet(double t) { return 1.5e-5 + 4.7e-8 * t - 2e-11 * t * t; }

}  // namespace

int TrgiZvshk() { return ProfilLeseInt("Luftverbund", "TrgiZvshk", 0); }

CVerbLuftTRGI::CVerbLuftTRGI(CAufBauE* aufbau) : CVerbLuft(aufbau) {
  Luftvolumenstrom.SetBeschreibung(1282, 0, 40, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Foerderdruck.SetBeschreibung(0, 0, 0, 0, KWX_TYP_DEZIMAL, EINHEIT_PA, EINHEIT_PA, 0, 0, 0, 0, 0);
  MinQuerschnitt.SetBeschreibung(1265, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M2, EINHEIT_M2, 1266, 2, 0, 0, 0);
  VorgabeDurchmesser.SetBeschreibung(1277, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M, EINHEIT_M, 1278, 2, 0, 0,
                                     0);
  VorgabeWeite2.SetBeschreibung(1280, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M, EINHEIT_M, 1281, 2, 0, 0, 0);
  AequivalenteLaenge.SetBeschreibung(1267, 0, 10523, 9, KWX_TYP_DEZIMAL_POSITIV, EINHEIT_M, EINHEIT_M, 1268, 2, 92,
                                     0, 0);
}

CVerbLuftTRGI::CVerbLuftTRGI(const CVerbLuftTRGI& other) : CVerbLuft(other) { KopiereVon(other); }

void CVerbLuftTRGI::KopiereVon(const CVerbLuftTRGI& o) {
  if (this == &o) return;
  CVerbLuft::KopiereVon(o);
  Luftvolumenstrom = o.Luftvolumenstrom;
  Volumenstrom = o.Volumenstrom;
  Leistung = o.Leistung;
  Foerderdruck = o.Foerderdruck;
  Vorgabe = o.Vorgabe;
  NachTrgi = o.NachTrgi;
  MinQuerschnitt = o.MinQuerschnitt;
  VorgabeForm = o.VorgabeForm;
  VorgabeDurchmesser = o.VorgabeDurchmesser;
  VorgabeWeite2 = o.VorgabeWeite2;
  Seitenverhaeltnis = o.Seitenverhaeltnis;
  AequivalenteLaenge = o.AequivalenteLaenge;
}

bool CVerbLuftTRGI::operator==(const CVerbLuftTRGI& o) const {
  return CVerbLuft::operator==(o) && Luftvolumenstrom.Wert == o.Luftvolumenstrom.Wert &&
         Foerderdruck.Wert == o.Foerderdruck.Wert && MinQuerschnitt.Wert == o.MinQuerschnitt.Wert &&
         VorgabeDurchmesser.Wert == o.VorgabeDurchmesser.Wert && VorgabeWeite2.Wert == o.VorgabeWeite2.Wert &&
         Seitenverhaeltnis == o.Seitenverhaeltnis && VorgabeForm == o.VorgabeForm && NachTrgi == o.NachTrgi &&
         Vorgabe == o.Vorgabe;
}

const std::string& CVerbLuftTRGI::GetSektion() {
  static const std::string kSektion = "VerbLuftTRGI";
  return kSektion;
}

CGrunddaten* CVerbLuftTRGI::Basisdaten() {
  if (!Aufbau) SetzeBezug(zv::plant::Abfrage().Aufbau());
  return Grunddaten;
}

bool CVerbLuftTRGI::BerechneLuftvolumenstrom() {
  std::string meldung;
  if (PruefeAlleGrenzen(meldung, nullptr) != 0) return false;
  CGrunddaten* gd = Basisdaten();
  if (!gd) return false;
  if (gd->m_pLAktuell == 0.0) gd->BerechneLuftdruck();
  ZetaSumme.Wert = Widerstaende.BerechneAlle(1.0, 1.0, 1.0, 1.0, 1.0, 0);
  const double s = TrgiZvshk() != 0 ? 1.0 : 1.2;
  const double t = Temperatur.Wert;
  const double eta = Viskositaet(t);
  const double rho = gd->m_pLAktuell / ((t + 273.15) * 288.0);
  const double a = Flaeche.Wert, d = Durchmesser.Wert;
  double v = 100.0;
  bool erfuellt = false;
  for (int k = 0; k <= 26 && !erfuellt; ++k) {
    const double vorher = v;
    const double w = v / 3600.0 / a;
    const double re = w * d * rho / eta;
    const double lambda = BerechneReibungszahl(re, Rauhigkeit.Wert, 0.0);
    v = std::sqrt(2.0 * Foerderdruck.Wert / rho / s / (lambda * Laenge.Wert / d + ZetaSumme.Wert)) * a * 3600.0;
    erfuellt = Runden(v - vorher, 1000) == 0.0;
  }
  // The last round only counts when it met the tolerance; a flow that did
  // not settle (or is no number) is no result and must not be credited to
  // the room as supply air.
  if (!erfuellt || !std::isfinite(v)) {
    Luftvolumenstrom.Wert = 0.0;
    Luftvolumenstrom.Status = 0;
    EingabeStatus = 2;
    return false;
  }
  Luftvolumenstrom.Wert = Runden(v, 10);
  return true;
}

bool CVerbLuftTRGI::KeinQuerschnitt() {
  MinQuerschnitt.Wert = 0.0;
  MinQuerschnitt.Status = 0;
  return false;
}

bool CVerbLuftTRGI::BerechneErforderlicheFlaeche() {
  // Without a pressure difference or a required flow the balance has no
  // cross-section (the formulas would divide by zero).
  if (Foerderdruck.Wert <= 0.0 || Volumenstrom <= 0.0) return false;
  double summe = 0.0;
  for (int i = 0; i < 4; ++i)
    if (Widerstaende.Eintrag[i].Anzahl.Wert != 0) summe += Widerstaende.Eintrag[i].Zeta.Wert;
  if (AequivalenteLaenge.Status == 2)
    AequivalenteLaenge.Wert = summe;
  else
    summe = AequivalenteLaenge.Wert;
  if (summe < 2.0) {
    summe = 2.0;
    AequivalenteLaenge.Wert = 2.0;
  }
  double a = std::sqrt(summe / Foerderdruck.Wert) * Volumenstrom * 2.1517 / 10000.0;
  if (TrgiZvshk() != 0) {
    MinQuerschnitt.Wert = a;
    return true;
  }
  CGrunddaten* gd = Basisdaten();
  if (!gd) return false;
  // The air pressure of the site, as the delivered volume flow takes it: a
  // pressure of 0 would give the air no density and the area no number.
  if (gd->m_pLAktuell == 0.0) gd->BerechneLuftdruck();
  const double t = Temperatur.Wert;
  const double eta = Viskositaet(t);
  double rhoVorher = 1.2;
  bool erfuellt = false;
  for (int k = 0; k <= 26 && !erfuellt; ++k) {
    const double vorher = a;
    const double d = std::sqrt(4.0 * a / kPi);
    const double re = (Volumenstrom / 3600.0 / a) * d * rhoVorher / eta;
    const double lambda = BerechneReibungszahl(re, Rauhigkeit.Wert, d);
    const double rho = gd->m_pLAktuell / ((t + 273.15) * 288.0);
    rhoVorher = rho;
    const double w = std::sqrt((2.0 * Foerderdruck.Wert / rho / 1.2) / (lambda * Laenge.Wert / d + summe));
    a = Volumenstrom / (3600.0 * w);
    erfuellt = Runden(a - vorher, 10000) == 0.0;
  }
  if (!erfuellt || !std::isfinite(a)) return KeinQuerschnitt();
  MinQuerschnitt.Wert = a;
  return true;
}

bool CVerbLuftTRGI::BerechneNachTrgi() {
  if (TrgiZvshk() == 0) return BerechneErforderlicheFlaeche();
  double le = Laenge.Wert;
  for (int i = 0; i < 4; ++i) {
    const CZetaEintrag& e = Widerstaende.Eintrag[i];
    const int n = e.Anzahl.Wert;
    if (n == 0) continue;
    if (e.Art == 1 || e.Art == 2)
      le += e.Winkel.Wert > 45.0 ? 3.0 * n : 1.5 * n;
    else if (e.Art >= 3 && e.Art <= 11)
      le += 3.0 * n;
    else if (e.Art == 26)
      le += 0.5 * n;
  }
  const double a0 = Leistung <= 50.0 ? 150.0 : 150.0 + 2.0 * (Leistung - 50.0);
  if (AequivalenteLaenge.Status == 2)
    AequivalenteLaenge.Wert = le;
  else
    le = AequivalenteLaenge.Wert;
  double a = a0;
  const double k = 15.8 * le;
  bool erfuellt = false;
  for (int runde = 1; runde <= 51 && !erfuellt; ++runde) {
    const double vorher = a;
    a = Runden(a0 * std::sqrt(1.0 + k / std::pow(a, 0.7)), 100);
    erfuellt = a == vorher;
  }
  if (!erfuellt || !std::isfinite(a)) return KeinQuerschnitt();
  MinQuerschnitt.Wert = Runden(a, 1) / 10000.0;
  return true;
}

void CVerbLuftTRGI::BerechneAbmessungen() {
  const double a = MinQuerschnitt.Wert;
  switch (VorgabeForm) {
    case 0:
      VorgabeDurchmesser.Wert = Runden(std::sqrt(4.0 * a / kPi), 1000);
      break;
    case 1:
      VorgabeDurchmesser.Wert = Runden(std::sqrt(a), 1000);
      break;
    case 2: {
      // Only the ten ratios of the list exist; another index (a damaged
      // file) proposes nothing.
      if (Seitenverhaeltnis > 9) break;
      const double k = kSeitenverhaeltnis[Seitenverhaeltnis];
      const double seite = std::sqrt(a / k);
      VorgabeDurchmesser.Wert = Runden(seite, 1000);
      VorgabeWeite2.Wert = Runden(k * seite, 1000);
      break;
    }
    default:
      break;
  }
}

bool CVerbLuftTRGI::Dimensioniere() { return NachTrgi == 1 ? BerechneNachTrgi() : BerechneErforderlicheFlaeche(); }

void CVerbLuftTRGI::Vorschlag(CWerte* wert) {
  if (wert == &Temperatur) {
    Temperatur.Wert = 15.0;
    Temperatur.Status = 2;
  } else if (wert == &AequivalenteLaenge) {
    AequivalenteLaenge.Status = 2;
    if (Vorgabe == 1) {
      Dimensioniere();
      BerechneAbmessungen();
    }
  }
}

int CVerbLuftTRGI::WertGeaendert(CWerte* wert) {
  const int ergebnis = CVerbLuft::WertGeaendert(wert);
  if (wert == &Laenge || wert == &Durchmesser || wert == &Weite1 || wert == &Weite2 || wert == &Rauhigkeit ||
      wert == &Temperatur || wert == &ZetaSumme) {
    BerechneQuerschnitt();
    if (Vorgabe == 1) Dimensioniere();
    BerechneLuftvolumenstrom();
    return 1;
  }
  if (wert == &AequivalenteLaenge) {
    AequivalenteLaenge.Status = 0;
    if (Vorgabe == 1) {
      Dimensioniere();
      BerechneAbmessungen();
    }
    return 1;
  }
  return ergebnis;
}

void CVerbLuftTRGI::Serialize(zv::archive::ArchiveWriter& ar) const {
  CVerbLuft::Serialize(ar);
  Luftvolumenstrom.Serialize(ar);
  Foerderdruck.Serialize(ar);
  MinQuerschnitt.Serialize(ar);
  VorgabeDurchmesser.Serialize(ar);
  VorgabeWeite2.Serialize(ar);
  ar.u32(Vorgabe);
  ar.u32(NachTrgi);
  ar.u32(VorgabeForm);
  ar.u32(Seitenverhaeltnis);
  ar.f64(Volumenstrom);
  ar.f64(Leistung);
}

void CVerbLuftTRGI::Serialize(zv::archive::ArchiveReader& ar, int version) {
  CVerbLuft::Serialize(ar, version);
  Luftvolumenstrom.Serialize(ar);
  Foerderdruck.Serialize(ar);
  MinQuerschnitt.Serialize(ar);
  VorgabeDurchmesser.Serialize(ar);
  VorgabeWeite2.Serialize(ar);
  Vorgabe = ar.u32();
  NachTrgi = ar.u32();
  VorgabeForm = ar.u32();
  if (version >= 28) Seitenverhaeltnis = ar.u32();
  if (version >= 92) {
    Volumenstrom = ar.f64();
    Leistung = ar.f64();
  }
}
