#include "calc/plant/supply/aufraum.h"

#include <cmath>

#include "calc/plant/supply/zustand.h"
#include "calc/plant/aufbau.h"
#include "calc/plant/supply/umfeld.h"
#include "calc/physics/components/modul.h"
#include "kwxlib/core/einheit.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/grenzpruefung.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/zahlen.h"
#include "platform/archive/archive.h"
#include "platform/profile/inifile.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "platform/text/string_table.h"

namespace {

struct RaumGrenzen {
  double Plmin = 0.0, Plmax = 100.0;
  bool gelesen = false;
};
RaumGrenzen g_Grenzen;
// Display unit of the single room's pressure, read with its limits.
std::uint16_t g_Einheit = 0;

RaumGrenzen LeseRaumGrenzen() {
  RaumGrenzen g;
  g.Plmin = TextNachDouble(ProfilLeseString("AufRaum", "Plmin", "0.0"));
  g.Plmax = TextNachDouble(ProfilLeseString("AufRaum", "Plmax", "100.0"));
  g.gelesen = true;
  return g;
}

}  // namespace

// ---------------------------------------------------------------- CAufRaum

CAufRaum::CAufRaum() {
  // The limits and the display unit of the single room are read once per
  // process.
  if (!g_Grenzen.gelesen) {
    g_Grenzen = LeseRaumGrenzen();
    g_Einheit = LeseEinheit(1124, "768 # 0x0300");
  }
  Foerderdruck.SetBeschreibung(1124, 0, 74, 12, KWX_TYP_DEZIMAL, g_Einheit, EINHEIT_PA, 1125, 0, 148, g_Grenzen.Plmin,
                               g_Grenzen.Plmax);
  Zuluftart.SetBeschreibung(1121, 0, 40, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Leitung.Bildnummer = 62;
}

CAufRaum::CAufRaum(const CAufRaum& other) : CKWXBase(other) { *this = other; }

CAufRaum& CAufRaum::operator=(const CAufRaum& o) {
  if (this == &o) return *this;
  EingabeStatus = o.EingabeStatus;
  Foerderdruck = o.Foerderdruck;
  Zuluftart = o.Zuluftart;
  Leitung.KopiereVon(o.Leitung);
  return *this;
}

bool CAufRaum::operator==(const CAufRaum& o) const {
  return Leitung == o.Leitung && Zuluftart.Wert == o.Zuluftart.Wert && EingabeStatus == o.EingabeStatus &&
         Foerderdruck.Wert == o.Foerderdruck.Wert;
}

const std::string& CAufRaum::GetSektion() {
  static const std::string kSektion = "AufRaum";
  return kSektion;
}

bool CAufRaum::IstSpdDatei(const std::string& dateiname) {
  if (zv::text::charCount(dateiname) < 4) return false;
  const std::string gross = zv::text::toUpper(dateiname);
  return gross.size() >= 4 && gross.compare(gross.size() - 4, 4, ".SPD") == 0;
}

double CAufRaum::GetDruckverlust(const zv::supply::Zustand& zustand, CAufBauE* aufbau) {
  // Without a structure the duct has no air pressure to work with; the
  // entered figure stays.
  if (Zuluftart.Wert == 3 && aufbau) {
    Leitung.SetzeBezug(aufbau);
    // A single-occupancy plant's duct keeps a record of its full load and
    // one of its part load, so that the listing shows the flow of each
    // under its name (a run's first case starts them anew); the operating
    // states of multiple occupancy share the one record.
    if (zv::plant::Abfrage().MehrfachBelegung())
      Foerderdruck.Wert = Leitung.BerechneDruckverlust(zustand, -1);
    else
      Foerderdruck.Wert = Leitung.BerechneDruckverlustJeLast(zustand, (g_Lastfall & 2) != 0, g_Fallindex == 0xFFFF);
  }
  return Foerderdruck.Wert;
}

int CAufRaum::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int fehler = PruefeUndSammle(Foerderdruck, meldungen, fehlerIds);
  if (Zuluftart.Wert == 3) {
    std::string m;
    if (Leitung.PruefeAlleGrenzen(m, fehlerIds) != 0) ++fehler;
    meldungen += m;
  }
  EingabeStatus = fehler ? 2 : 1;
  return fehler;
}

void CAufRaum::AusgabeZeilen(int& n, CAusgabeListe& zeilen) {
  const CAufBauE* aufbau = zv::plant::Abfrage().Aufbau();
  const bool ueberdruck = aufbau && aufbau->m_Ueberdruck.Wert != 0;
  const bool vonAussen = aufbau && aufbau->m_Zuluft.Wert != 0;
  if (ueberdruck && Zuluftart.Wert != 3) return;
  ++n;
  CAusgabeZeile* z = NeueAusgabeZeile(zeilen, n, 0, 0, 0);
  z->Bezeichnung = zv::text::loadString(10000);
  z = NeueAusgabeZeile(zeilen, n, 0, 0, 1);
  if (vonAussen) {
    z->Bezeichnung = zv::text::loadString(10002);
  } else {
    z->Bezeichnung = zv::text::toUpper(zv::text::loadString(10000));
    if (Zuluftart.Wert >= 0 && Zuluftart.Wert <= 3) z->Wert[0] = zv::text::loadString(262 + Zuluftart.Wert);
  }
  z = NeueAusgabeZeile(zeilen, n, 0, 0, 0);
  z->Bezeichnung = zv::text::loadString(10003);
  const double* voll = zv::supply::Zuluft().ZuluftdruckVolllast();
  if ((vonAussen || Zuluftart.Wert == 3) && voll) {
    CWDouble w;
    w.Wert = *voll;
    w.GetDruckText(z->Wert[0]);
    if (const double* teil = zv::supply::Zuluft().ZuluftdruckTeillast()) {
      w.Wert = *teil;
      w.GetDruckText(z->Wert[1]);
    }
    z->Einheit = "Pa";
  } else {
    Foerderdruck.GetDruckText(z->Wert[0]);
    z->Einheit = Foerderdruck.GetEinheitName();
  }
  if (zv::plant::Abfrage().MehrfachBelegung()) {
    if (const double* exponent = zv::supply::Zuluft().ExponentZuluft()) {
      z = NeueAusgabeZeile(zeilen, n, 0, 0, 0);
      z->Bezeichnung = zv::text::loadString(10004);
      z->Wert[0] = ZahlAnzeige(*exponent, 1);  // a print text, with the local separator
    }
  }
  // The duct's flows by load, as the supply pressure above gives them.
  int lasten = 0;
  if (!zv::plant::Abfrage().MehrfachBelegung()) lasten = zv::supply::Zuluft().ZuluftdruckTeillast() ? 2 : voll ? 1 : 0;
  if (Zuluftart.Wert == 3 && !vonAussen) Leitung.AusgabeZeilen(n, zeilen, lasten);
}

void CAufRaum::SetzeVerbrennungsluftleitung() {
  const double q = 0.9 * zv::supply::Zuluft().MassenstromErsterWaermeerzeuger();
  Zuluftart.Wert = 3;
  Leitung.Laenge.Wert = TextNachDouble(ProfilLeseString("AufRaum", "Ldef", "1.0"));
  Leitung.Rauhigkeit.Wert = TextNachDouble(ProfilLeseString("AufRaum", "rdef", "0.001"));
  Leitung.Temperatur.Wert = TextNachDouble(ProfilLeseString("AufRaum", "Tldef", "15"));
  // The free area 0.24 q^0.7 m2 as a round duct, to whole centimetres.
  Leitung.Durchmesser.Wert = Runden(std::sqrt(4.0 * 0.24 * std::pow(q, 0.7) / kPi), 100);
  Leitung.Form.Wert = 0;
  Leitung.BerechneQuerschnitt();
  Leitung.Widerstaende.LoescheAlle();
  Leitung.Widerstaende.FuegeWiderstandEin(1, 90.0, 0, 1, 1, "");
  Leitung.Widerstaende.FuegeWiderstandEin(24, 0.0, 0, 1, 1, "");
}

void CAufRaum::LeseVerbrennungsluftzufuhr(const std::string& datei) {
  const zv::profile::IniFile ini = zv::profile::IniFile::load(datei);
  const char* kSektion = "Verbrennunsgluftzufuhr-1";  // spelled so in the import files
  const std::string element = ini.getString(kSektion, "Element", "");
  if (element == "Öffnung ins Freie") {
    Zuluftart.Wert = 0;
    Foerderdruck.Wert = 3.0;
  } else if (element == "Verbrennungsluftzuleitung") {
    Zuluftart.Wert = 3;
    CVerbLuft& l = Leitung;
    l.Laenge.SetWertText(ini.getString(kSektion, "Länge", ""));
    const double cm2 = TextNachDouble(ini.getString(kSektion, "Querschnitt", ""));
    const double a = EinheitListe().RechneUm(cm2, EINHEIT_CM2, EINHEIT_M2);
    const std::string form = ini.getString(kSektion, "Querschnittsform", "");
    if (form == "Rund") {
      l.Form.Wert = 0;
      l.Durchmesser.Wert = std::sqrt(4.0 * a / kPi);
    } else if (form == "Quadratisch") {
      l.Form.Wert = 1;
      l.Weite1.Wert = std::sqrt(a);
    } else if (form == "Rechteckig") {
      l.Form.Wert = 2;
      l.Weite1.Wert = std::sqrt(a / 1.5);
      l.Weite2.Wert = 1.5 * l.Weite1.Wert;
    } else if (form == "Oval") {
      l.Form.Wert = 3;
      l.Weite1.Wert = std::sqrt(4.0 * a / (1.5 * kPi));
      l.Weite2.Wert = 1.5 * l.Weite1.Wert;
    }
    const int n = ini.getInt(kSektion, "AnzahlRichtungsänderungen", 0);
    if (n > 0) l.Widerstaende.FuegeWiderstandEin(2, 90.0, 0, 193, n, "");
    l.Widerstaende.FuegeWiderstandEin(28, 0.0, 0, 193, 1, "");
    l.Widerstaende.FuegeWiderstandEin(26, 0.0, 0, 193, 1, "");
    std::string m;
    l.PruefeAlleGrenzen(m, nullptr);
    if (l.EingabeStatus == 1) l.BerechneQuerschnitt();
  } else {
    Zuluftart.Wert = 1;
    Foerderdruck.Wert = 4.0;
  }
  std::string m;
  PruefeAlleGrenzen(m, nullptr);
}

void CAufRaum::FuelleBaumzweig(AnlagenBaum* baum, AnlagenBaum::Eintrag eltern) {
  if (!baum) return;
  baum->NeuesKind(eltern, zv::text::loadString(10356), Leitung.EingabeStatus, 1);
}

bool CAufRaum::UebernehmeEingabe(const CAufRaum& kopie, const CZeta* widerstaende, AnlagenBaum* baum,
                                 AnlagenBaum::Eintrag eintrag) {
  const bool geaendert = !(kopie == *this);
  if (geaendert) zv::plant::Abfrage().SetzeGeaendert(0);
  *this = kopie;
  if (widerstaende) Leitung.Widerstaende = *widerstaende;
  std::string m;
  PruefeAlleGrenzen(m, nullptr);
  if (EingabeStatus == 1 && Zuluftart.Wert == 3) Leitung.BerechneQuerschnitt();
  if (baum && eintrag) {
    baum->SetzeBild(eintrag, EingabeStatus);
    // The children before the duct item show "faulty"; from the duct item
    // on they show the state of the fittings.
    bool leitung = false;
    for (auto k = baum->ErstesKind(eintrag); k; k = baum->NaechstesGeschwister(k)) {
      if (baum->Daten(k) == 1) leitung = true;
      baum->SetzeBild(k, leitung ? Leitung.Widerstaende.EingabeStatus : 2);
    }
  }
  return geaendert;
}

void CAufRaum::Serialize(zv::archive::ArchiveWriter& ar, bool spd) const {
  Foerderdruck.Serialize(ar);
  Zuluftart.Serialize(ar);
  if (!spd) Leitung.Serialize(ar);
  ar.u32(static_cast<std::uint32_t>(EingabeStatus));
}

void CAufRaum::Serialize(zv::archive::ArchiveReader& ar, int version, bool spd) {
  Foerderdruck.Serialize(ar);
  Zuluftart.Serialize(ar);
  if (!spd) Leitung.Serialize(ar, version);
  EingabeStatus = static_cast<std::int32_t>(ar.u32());
}

// ---------------------------------------------------------------- CAufRaum_MF

CAufRaum_MF::CAufRaum_MF() {
  // The records read their limits at every construction.
  const RaumGrenzen g = LeseRaumGrenzen();
  Art.SetBeschreibung(1768, 0, 266, 40, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Art.Wert = 1;
  Exponent.Wert = 1.5;
  Foerderdruck.SetBeschreibung(1124, 0, 111, 13, KWX_TYP_DEZIMAL, LeseEinheit(1124, "768 # 0x0300"), EINHEIT_PA,
                               1125, 2, 148, g.Plmin, g.Plmax);
  Foerderdruck.Wert = 4.0;
}

CAufRaum_MF::CAufRaum_MF(const CAufRaum_MF& other) : CKWXBase(other) { *this = other; }

CAufRaum_MF& CAufRaum_MF::operator=(const CAufRaum_MF& o) {
  if (this == &o) return *this;
  EingabeStatus = o.EingabeStatus;
  Art = o.Art;
  Exponent = o.Exponent;
  Foerderdruck = o.Foerderdruck;
  Belegung = o.Belegung;
  Position = o.Position;
  RaumNummer = o.RaumNummer;
  GemeinsamerRaum = o.GemeinsamerRaum;
  Gruppe = o.Gruppe;
  return *this;
}

bool CAufRaum_MF::operator==(const CAufRaum_MF& o) const {
  return Art.Wert == o.Art.Wert && GemeinsamerRaum == o.GemeinsamerRaum && RaumNummer == o.RaumNummer &&
         Position == o.Position && Belegung == o.Belegung && Foerderdruck.Wert == o.Foerderdruck.Wert &&
         Exponent.Wert == o.Exponent.Wert;
}

const std::string& CAufRaum_MF::GetSektion() {
  static const std::string kSektion = "AufRaum";
  return kSektion;
}

void CAufRaum_MF::Vorschlag(CWerte* wert) {
  if (wert != &Foerderdruck) return;
  Foerderdruck.Wert = Art.Wert == 1 ? 4.0 : 3.0;
  Foerderdruck.Status = 2;
}

int CAufRaum_MF::WertGeaendert(CWerte* wert) {
  if (wert != &Foerderdruck) return 0;
  const double getippt = Foerderdruck.Wert;
  Vorschlag(wert);
  if (Foerderdruck.Wert != getippt) {
    Foerderdruck.Wert = getippt;
    Foerderdruck.Status = 0;
  }
  return 1;
}

void CAufRaum_MF::EinheitGeaendert(CWerte* wert) {
  if (wert == &Foerderdruck) SpeichereEinheit(Foerderdruck);
}

int CAufRaum_MF::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  const int fehler = PruefeUndSammle(Foerderdruck, meldungen, fehlerIds);
  EingabeStatus = fehler ? 2 : 1;
  return fehler;
}

void CAufRaum_MF::SkaliereWert() {
  // Without a setting-value flow there is nothing to scale by: the
  // pressure at the setting value stands.
  if (SummeEinstellwert <= 0.0) {
    FoerderdruckFall = Foerderdruck.Wert;
    return;
  }
  FoerderdruckFall = Foerderdruck.Wert * std::pow(SummeFall / SummeEinstellwert, Exponent.Wert);
}

bool CAufRaum_MF::UebernehmeEingabe(const CAufRaum_MF& kopie) {
  const bool geaendert = !(kopie == *this);
  if (geaendert) zv::plant::Abfrage().SetzeGeaendert(0);
  *this = kopie;
  std::string m;
  PruefeAlleGrenzen(m, nullptr);
  return geaendert;
}

void CAufRaum_MF::Serialize(zv::archive::ArchiveWriter& ar) const {
  Art.Serialize(ar);
  Exponent.Serialize(ar);
  Foerderdruck.Serialize(ar);
  ar.u32(static_cast<std::uint32_t>(EingabeStatus));
  ar.u32(Belegung);
  ar.u32(Position);
  ar.u32(GemeinsamerRaum);
}

void CAufRaum_MF::Serialize(zv::archive::ArchiveReader& ar, int) {
  Art.Serialize(ar);
  Exponent.Serialize(ar);
  Foerderdruck.Serialize(ar);
  EingabeStatus = static_cast<std::int32_t>(ar.u32());
  Belegung = ar.u32();
  Position = ar.u32();
  GemeinsamerRaum = ar.u32();
}

void PasseAufRaumListeAn(CAufRaumListe& liste, int n, bool behalten, int start) {
  if (n < 0) n = 0;
  const auto soll = static_cast<std::size_t>(n);
  while (liste.size() < soll) liste.push_back(std::make_unique<CAufRaum_MF>());
  if (liste.size() > soll && !behalten) {
    const std::size_t anzahl = liste.size() - soll;
    std::size_t ab = start < 0 ? soll : static_cast<std::size_t>(start);
    // The range stays inside the list: a start too far back removes the
    // last records.
    if (ab + anzahl > liste.size()) ab = liste.size() - anzahl;
    liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(ab),
                liste.begin() + static_cast<std::ptrdiff_t>(ab + anzahl));
  }
}

void UebernehmeAufRaumListe(CAufRaum_MF& empfaenger, CAufRaumListe& liste, const CAufRaumListe& kopien,
                            AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) {
  empfaenger.EingabeStatus = 1;
  std::vector<const CAufRaum_MF*> quellen;  // the first changed record of each group
  for (std::size_t i = 0; i < liste.size() && i < kopien.size(); ++i)
    if (liste[i]->UebernehmeEingabe(*kopien[i]) && liste[i]->Gruppe != 0) {
      bool neu = true;
      for (const CAufRaum_MF* q : quellen) neu = neu && q->Gruppe != liste[i]->Gruppe;
      if (neu) quellen.push_back(liste[i].get());
    }
  for (const CAufRaum_MF* q : quellen)
    for (auto& r : liste)
      if (r.get() != q && r->Gruppe == q->Gruppe) {
        r->Art = q->Art;
        r->Exponent = q->Exponent;
        r->Foerderdruck = q->Foerderdruck;
        std::string m;
        r->PruefeAlleGrenzen(m, nullptr);
      }
  for (std::size_t i = 0; i < liste.size(); ++i)
    if (liste[i]->EingabeStatus == 2) empfaenger.EingabeStatus = 2;
  if (baum && eintrag) baum->SetzeBild(eintrag, empfaenger.EingabeStatus);
}

void GleicheAufRaeumeAb(CAufRaum& raum, CAufRaumListe& liste) {
  if (liste.empty()) return;
  bool gemeinsam = true;
  for (const auto& r : liste) gemeinsam = gemeinsam && r->RaumNummer == liste.front()->RaumNummer;
  const bool vorher = liste.front()->GemeinsamerRaum != 0;
  for (auto& r : liste) r->GemeinsamerRaum = gemeinsam ? 1 : 0;
  if (gemeinsam == vorher) return;
  if (gemeinsam) {
    raum.Zuluftart.Wert = liste.front()->Art.Wert;
    raum.Foerderdruck.Wert = liste.front()->Foerderdruck.Wert;
    raum.EingabeStatus = 2;
    return;
  }
  // Separate rooms know only an opening or a ventilation compound.
  if (raum.Zuluftart.Wert == 2 || raum.Zuluftart.Wert == 3) raum.Zuluftart.Wert = 0;
  const bool verbund = raum.Zuluftart.Wert == 1;
  const double druck = verbund ? 4.0 : 3.0;
  for (auto& r : liste) {
    r->Art.Wert = raum.Zuluftart.Wert;
    r->Foerderdruck.Wert = druck;
    r->Foerderdruck.Status = 2;
    r->Exponent.Wert = verbund ? 1.5 : 2.0;
  }
  raum.Foerderdruck.Wert = druck;
}
