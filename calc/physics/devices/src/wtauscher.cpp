#include "calc/physics/devices/wtauscher.h"

#include <stdexcept>

#include "calc/physics/devices/src/faelle.h"
#include "calc/physics/devices/umfeld.h"
#include "calc/physics/umgebung.h"
#include "kwxlib/core/zahltext.h"
#include "platform/archive/archive.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

using zv::devices::detail::FallEintrag;

namespace {

// Display units of the temperatures, pressures and nozzle dimensions; read
// from the profile at every construction, shared by all exchangers.
std::uint16_t g_EinheitT = 0x0200, g_EinheitP = 0x0300, g_EinheitD = 0x0500;

void BeschreibeStutzen(CWTStutzen& s, int formId, int d, int w1, int w2, std::uint16_t helpWeite) {
  s.Form.SetBeschreibung(formId, 202, 57, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  s.Durchmesser.SetBeschreibung(d, 202, 47, 12, KWX_TYP_DEZIMAL_POSITIV, g_EinheitD, 0x0500, 1049, 0, 63, 0.05, 2.0);
  s.Weite1.SetBeschreibung(w1, helpWeite, 47, 12, KWX_TYP_DEZIMAL_POSITIV, g_EinheitD, 0x0500, 1049, 0, 64, 0.05,
                           2.0);
  s.Weite2.SetBeschreibung(w2, helpWeite, 47, 12, KWX_TYP_DEZIMAL_POSITIV, g_EinheitD, 0x0500, 1049, 0, 64, 0.05,
                           2.0);
}

}  // namespace

bool CWTStutzen::operator==(const CWTStutzen& o) const {
  return Form.Wert == o.Form.Wert && Durchmesser.Wert == o.Durchmesser.Wert && Weite1.Wert == o.Weite1.Wert &&
         Weite2.Wert == o.Weite2.Wert && Flaeche.Wert == o.Flaeche.Wert && Umfang.Wert == o.Umfang.Wert;
}

void CWTStutzen::BerechneGeometrie() {
  const int form = Form.Wert;
  const double d = Durchmesser.Wert;
  // A square shares its side with the diameter's field (control 1047/1051).
  const double a = form == 1 ? Durchmesser.Wert : Weite1.Wert;
  double dh = Durchmesser.Wert;
  BerechneQuerschnittInnen(d, a, Weite2.Wert, form, &Flaeche.Wert, &Umfang.Wert, &dh);
  Durchmesser.Wert = dh;
}

CWTauscher::CWTauscher() : Zeta(false) {
  g_EinheitT = LeseEinheit(1572, "512 # 0x0200");
  g_EinheitP = LeseEinheit(1038, "768 # 0x0300");
  g_EinheitD = LeseEinheit(1047, "1280 # 0x0500");
  Hersteller.SetBeschreibung(1571, 202, 0, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Typ.SetBeschreibung(1109, 202, 0, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Baujahr.SetBeschreibung(1110, 202, 0, 8, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  TVoll.SetBeschreibung(1572, 202, 47, 12, KWX_TYP_DEZIMAL_POSITIV, g_EinheitT, 0x0200, 1573, 0, 32, 0.0, 999.0);
  TTeil.SetBeschreibung(1036, 202, 47, 12, KWX_TYP_DEZIMAL_POSITIV, g_EinheitT, 0x0200, 1573, 0, 32, 0.0, 999.0);
  PVoll.SetBeschreibung(1038, 202, 47, 12, KWX_TYP_DEZIMAL, g_EinheitP, 0x0300, 1042, 0, 34, -2500.0, 2500.0);
  PTeil.SetBeschreibung(1039, 202, 47, 12, KWX_TYP_DEZIMAL, g_EinheitP, 0x0300, 1042, 0, 34, -1000.0, 1000.0);
  VVoll.SetBeschreibung(1043, 202, 40, 8, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 1046, KWX_STATUS_ERGEBNIS, 0, 0, 0);
  VTeil.SetBeschreibung(1044, 202, 40, 8, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 1046, KWX_STATUS_ERGEBNIS, 0, 0, 0);
  BeschreibeStutzen(Eintritt, 1574, 1047, 1047, 1048, 0);
  BeschreibeStutzen(Austritt, 122, 1051, 1051, 1052, 202);
}

CWTauscher::~CWTauscher() = default;

const ModulKlasse* CWTauscher::GetRuntimeClass() const { return &modulklasse::CWTauscher; }

std::string CWTauscher::GetBezeichnung() { return zv::text::loadString(10590); }

const std::string& CWTauscher::GetSektion() {
  static const std::string sektion = "WTAUSCHER";
  return sektion;
}

std::unique_ptr<CRechnen> CWTauscher::NeuerFall() const {
  return std::make_unique<CRechnen>(Aufbau != nullptr ? Aufbau->Grunddaten() : nullptr);
}

CWTauscher& CWTauscher::operator=(const CWTauscher& o) {
  if (this == &o) return *this;
  EingabeStatus = o.EingabeStatus;
  UebernehmePosition(o);
  Hersteller = o.Hersteller;
  Typ = o.Typ;
  Baujahr = o.Baujahr;
  TVoll = o.TVoll;
  PVoll = o.PVoll;
  VVoll = o.VVoll;
  TTeil = o.TTeil;
  PTeil = o.PTeil;
  VTeil = o.VTeil;
  Eintritt = o.Eintritt;
  Austritt = o.Austritt;
  Zeta = o.Zeta;
  LetzterFall = o.LetzterFall;
  Faelle.clear();
  for (const auto& f : o.Faelle) Faelle.push_back(std::make_unique<CRechnen>(*f));
  MitTeillast = o.MitTeillast;
  Wert2 = o.Wert2;
  TempFehlerVoll = o.TempFehlerVoll;
  TempFehlerTeil = o.TempFehlerTeil;
  Aufbau = o.Aufbau;
  return *this;
}

bool CWTauscher::operator==(const CWTauscher& o) const {
  return TVoll.Wert == o.TVoll.Wert && PVoll.Wert == o.PVoll.Wert && VVoll.Wert == o.VVoll.Wert &&
         TTeil.Wert == o.TTeil.Wert && PTeil.Wert == o.PTeil.Wert && VTeil.Wert == o.VTeil.Wert &&
         Eintritt == o.Eintritt && Austritt == o.Austritt && Hersteller.Text == o.Hersteller.Text &&
         Typ.Text == o.Typ.Text && Baujahr.Text == o.Baujahr.Text && Zeta == o.Zeta;
}

void CWTauscher::Serialize(zv::archive::ArchiveWriter& ar) const {
  Hersteller.Serialize(ar);
  Typ.Serialize(ar);
  Baujahr.Serialize(ar);
  for (const CWDouble* w : {&TVoll, &PVoll, &VVoll, &TTeil, &PTeil, &VTeil}) w->Serialize(ar);
  for (const CWTStutzen* s : {&Eintritt, &Austritt}) {
    s->Form.Serialize(ar);
    for (const CWDouble* w : {&s->Durchmesser, &s->Weite1, &s->Weite2, &s->Flaeche, &s->Umfang}) w->Serialize(ar);
  }
  Zeta.Serialize(ar);
  ar.u32(MitTeillast);
  ar.u32(Wert2);
  ar.i32(LetzterFall);
  for (std::int32_t i = 0; i <= LetzterFall; ++i) {
    if (i < static_cast<std::int32_t>(Faelle.size()) && Faelle[i])
      Faelle[i]->Serialize(ar);
    else
      NeuerFall()->Serialize(ar);
  }
  ar.u32(static_cast<std::uint32_t>(EingabeStatus));
  ar.u32(TempFehlerVoll);
  ar.u32(TempFehlerTeil);
}

void CWTauscher::Serialize(zv::archive::ArchiveReader& ar, int version) {
  Hersteller.Serialize(ar);
  Typ.Serialize(ar);
  Baujahr.Serialize(ar);
  for (CWDouble* w : {&TVoll, &PVoll, &VVoll, &TTeil, &PTeil, &VTeil}) w->Serialize(ar);
  for (CWTStutzen* s : {&Eintritt, &Austritt}) {
    s->Form.Serialize(ar);
    for (CWDouble* w : {&s->Durchmesser, &s->Weite1, &s->Weite2, &s->Flaeche, &s->Umfang}) w->Serialize(ar);
  }
  Zeta.Serialize(ar, version);
  MitTeillast = ar.u32();
  Wert2 = ar.u32();
  const std::int32_t letzter = ar.i32();
  if (!zv::devices::detail::GueltigerFallIndex(letzter))
    throw zv::archive::ArchiveError("Wärmetauscher: ungültiger Fallindex");
  // Every stored calculator holds at least its value records.
  ar.requireCount(static_cast<std::uint64_t>(letzter + 1), 64);
  std::vector<std::unique_ptr<CRechnen>> faelle;
  for (std::int32_t i = 0; i <= letzter; ++i) {
    faelle.push_back(NeuerFall());
    faelle.back()->Serialize(ar, version);
  }
  Faelle = std::move(faelle);
  LetzterFall = letzter;
  if (version >= 31) {
    EingabeStatus = static_cast<std::int32_t>(ar.u32());
    TempFehlerVoll = ar.u32();
    TempFehlerTeil = ar.u32();
  }
}

void CWTauscher::SetzeFolgeFlaeche(double flaeche) {
  Folgeflaeche.Wert = flaeche == -1.0 ? Eintritt.Flaeche.Wert : flaeche;
}

CAbgasZustand* CWTauscher::BerechneModul(CAbgasZustand* zulauf, int lastfall, int fallindex, CAbgasZustand*, int) {
  using zv::physics::Endlich;
  const bool vollast = (lastfall & 1) || (lastfall & 32);
  Zustand = zulauf != nullptr ? *zulauf : CAbgasZustand();
  TempFehlerVoll = TempFehlerTeil = 0;
  if (Aufbau == nullptr) throw std::logic_error("Wärmetauscher ohne Anlagenstruktur");

  CRechnen& r = FallEintrag(Faelle, LetzterFall, fallindex, [this] { return NeuerFall(); });
  r.SetGrunddaten(Aufbau->Grunddaten());

  const bool teil = !vollast && MitTeillast != 0;
  const double tAus = teil ? TTeil.Wert : TVoll.Wert;
  const double pZiel = teil ? PTeil.Wert : PVoll.Wert;

  const CAbgasZustand& s = Zustand;
  const CGaswerte& gas = s.Gas[1].R > 0.0 ? s.Gas[1] : s.Gas[0];
  const double rG = gas.R, t = gas.t;
  const double m = s.MassenstromGesamt();
  // The air pressure of the case being computed.
  const double p = Aufbau->Grunddaten()->Luftdruck();
  const double aEin = Eintritt.Flaeche.Wert, aAus = Austritt.Flaeche.Wert;

  const double rhoEin = Endlich(p / rG / (t + 273.15), "Dichte am Eintritt des Wärmetauschers");
  const double wEin = Endlich(m / aEin / rhoEin, "Geschwindigkeit am Eintritt des Wärmetauschers");
  const double rhoAus = Endlich(p / rG / (tAus + 273.15), "Dichte am Austritt des Wärmetauschers");
  const double wAus = Endlich(m / aAus / rhoAus, "Geschwindigkeit am Austritt des Wärmetauschers");
  r.Set(CStoff::Rho1, rhoEin);
  r.Set(CStoff::W1, wEin);
  r.Set(CStoff::Rho2, rhoAus);
  r.Set(CStoff::W2, wAus);
  r.Set(CStoff::R, rG);

  // The transition formulas work on a scratch fittings object, so that a
  // calculation leaves the entered fittings as they are.
  CZeta& hilfe = CZeta::Hilfe();
  double zEin = 0.0;
  switch (Zeta.EintrittArt.Wert) {
    case 0: zEin = hilfe.ZetaVerengung(s.Flaeche, aEin); break;
    case 1: zEin = hilfe.ZetaKonischVerengung(Zeta.EintrittWinkel.Wert, s.Flaeche, aEin); break;
    case 2: zEin = Zeta.EintrittZeta.Wert; break;
    default: break;
  }
  double zAus = 0.0;
  switch (Zeta.AustrittArt.Wert) {
    case 0: zAus = hilfe.ZetaErweiterung(aAus, Folgeflaeche.Wert); break;
    case 1: zAus = hilfe.ZetaKonischErweiterung(Zeta.AustrittWinkel.Wert, aAus, Folgeflaeche.Wert); break;
    case 2: zAus = Zeta.AustrittZeta.Wert; break;
    default: break;
  }
  // The transition coefficients of the case are kept in the junction slots
  // of the calculator, which the exchanger does not use otherwise.
  r.ZetaVereinigung1.Wert = zEin;
  r.ZetaVereinigung2.Wert = zAus;
  r.DruckReibung.Wert = wEin * wEin * rhoEin * 0.5 * zEin;
  r.DruckGeschwindigkeit.Wert = wAus * wAus * rhoAus * 0.5 * zAus;
  r.DruckVereinigung1.Wert = r.DruckVereinigung2.Wert = 0.0;
  r.SummeDruckverluste();

  const double volumen = m / rhoAus * 3600.0;
  (vollast ? VVoll : VTeil).Wert = volumen;

  const double gesamt = r.DruckSumme.Wert + pZiel;
  if (Aufbau->WaermetauscherOrt() == 1)
    Zustand.Druck.PErforderlich += gesamt;
  else
    Zustand.Druck.PVerfuegbar -= gesamt;

  const double tEin = s.Gas[1].t;
  Zustand.Flaeche = aAus;
  Zustand.Gas[0].t = Zustand.Gas[1].t = tAus;

  r.SetzeLastfall(lastfall);
  r.Massenstrom = m;
  r.TempEintritt.Wert = tEin;
  r.TempMittel.Wert = tAus;
  r.DruckSumme.Wert += pZiel;

  if (tAus > tEin) (vollast ? TempFehlerVoll : TempFehlerTeil) = 1;
  return &Zustand;
}

CAbgasZustand* CWTauscher::BerechneSchritt(CAbgasZustand* zustand, int, int, int) {
  if (zustand != nullptr) Zustand = *zustand;
  if (LetzterFall < 0 || LetzterFall >= static_cast<std::int32_t>(Faelle.size())) return &Zustand;
  const CRechnen& r = *Faelle[LetzterFall];
  Zustand.Druck.PVerfuegbar -= r.DruckSumme.Wert;
  Zustand.Druck.PVerluste += r.DruckSumme.Wert;
  Zustand.Abzweig.WZweig = r.Get(CStoff::W1);
  Zustand.Abzweig.RhoZweig = r.Get(CStoff::Rho1);
  return &Zustand;
}

void CWTauscher::UebergebeKettenwerte(int& a, double& b, double& c) {
  Zeta.AustrittArt.Wert = a;
  Zeta.AustrittZeta.Wert = b;
  Zeta.AustrittWinkel.Wert = c;
  a = Zeta.EintrittArt.Wert;
  b = Zeta.EintrittZeta.Wert;
  c = Zeta.EintrittWinkel.Wert;
}

void CWTauscher::VerwerfeLetztenFall() { zv::devices::detail::VerwerfeLetzten(Faelle, LetzterFall); }

void CWTauscher::UebernehmeAlsFall(int fall) { zv::devices::detail::UebernehmeAls(Faelle, LetzterFall, fall); }

void CWTauscher::UebernehmeEingabe(EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) {
  if (seiten.empty() || seiten[0] == nullptr) throw std::invalid_argument("Keine Eingabeseite");
  auto* kopie = dynamic_cast<CWTauscher*>(seiten[0]->Kopie());
  if (kopie == nullptr) throw std::invalid_argument("Eingabeseite ohne Wärmetauscher");
  zv::devices::GeraeteDokument& dok = zv::devices::Geraetedokument();
  if (*kopie != *this) ::Dokument().SetzeGeaendert();
  *this = *kopie;
  const bool neuAufgebaut = dok.UebernehmeWaermetauscherOrt(seiten[0]->Auswahl());
  if (seiten[0]->UebernehmeAufteilung()) ::Dokument().SetzeGeaendert();
  std::string meldung;
  EingabeStatus = PruefeAlleGrenzen(meldung, nullptr) != 0 ? 2 : 1;
  if (EingabeStatus == 1) {
    Eintritt.BerechneGeometrie();
    Austritt.BerechneGeometrie();
  }
  if (!neuAufgebaut && baum != nullptr && eintrag != 0) baum->SetzeBild(eintrag, EingabeStatus);
}

void CWTauscher::OeffneEingabe(EingabeSeiten& seiten, zv::devices::SeitenFabrik& fabrik) {
  MitTeillast = zv::devices::Geraetedokument().ErsterErzeugerMitTeillast() ? 1 : 0;
  auto kopie = std::make_unique<CWTauscher>();
  *kopie = *this;
  EingabeSeite* erste = fabrik.NeueSeite(428, std::move(kopie), 0, nullptr);
  EingabeSeite* aufteilung = fabrik.NeueSeite(450, nullptr, 2, erste);
  if (erste != nullptr) seiten.push_back(erste);
  if (aufteilung != nullptr) seiten.push_back(aufteilung);
}

void CWTauscher::EinheitGeaendert(CWerte* wert) {
  auto teile = [wert](std::initializer_list<CWerte*> gruppe) {
    bool dabei = false;
    for (CWerte* w : gruppe) dabei = dabei || w == wert;
    if (!dabei) return;
    for (CWerte* w : gruppe) w->AnzeigeEinheit = wert->AnzeigeEinheit;
  };
  teile({&TVoll, &TTeil});
  teile({&PVoll, &PTeil});
  teile({&Eintritt.Durchmesser, &Eintritt.Weite1, &Eintritt.Weite2, &Austritt.Durchmesser, &Austritt.Weite1,
         &Austritt.Weite2});
}

int CWTauscher::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int anzahl = 0;
  std::string m;
  auto pruefe = [&](CWerte& w) {
    w.PruefeGrenzen(m, fehlerIds, nullptr);
    if (m.empty()) return;
    meldungen += m;
    ++anzahl;
  };
  pruefe(TVoll);
  pruefe(PVoll);
  if (MitTeillast != 0) {
    pruefe(TTeil);
    pruefe(PTeil);
  }
  for (CWTStutzen* s : {&Eintritt, &Austritt}) {
    if (s->Form.Wert <= 1) {
      pruefe(s->Durchmesser);
    } else {
      pruefe(s->Weite1);
      pruefe(s->Weite2);
    }
  }
  std::string zm;
  if (Zeta.PruefeAlleGrenzen(zm, fehlerIds) != 0) {
    meldungen += zm;
    ++anzahl;
  }
  return anzahl;
}

int CWTauscher::GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit,
                                int index, bool ende) {
  name.clear();
  wert.clear();
  einheit.clear();
  if (ende || index < 0 || index >= static_cast<int>(Faelle.size()) || !Faelle[index]) return 0;
  const CRechnen& r = *Faelle[index];
  using zv::devices::ZahlMitTrenner;
  using zv::text::loadString;
  switch (position++) {
    case 0:
      name = Hersteller.Text;
      return 1;
    case 1:
      name = Typ.Text;
      return 1;
    case 2:
      name = loadString(10595);
      wert = ZahlMitTrenner(r.TempMittel.Wert);
      einheit = "°C";
      return 1;
    case 3: {
      const double rho = r.Get(CStoff::Rho2);
      name = loadString(10210);
      wert = ZahlMitTrenner(rho > 0.0 ? r.Massenstrom / rho * 3600.0 : 0.0);
      einheit = "m³/h";
      return 1;
    }
    case 4:
      name = loadString(10596);
      wert = ZahlMitTrenner(r.DruckSumme.Wert);
      einheit = "Pa";
      return 1;
    default:
      return 0;
  }
}

void CWTauscher::DatenZeilen(int& abschnitt, int, CAusgabeListe& zeilen) {
  using zv::text::loadString;
  ++abschnitt;
  auto zeile = [&](const std::string& text, int art) {
    return NeueAusgabeZeile(zeilen, abschnitt, Belegung, Position, art, text);
  };
  auto werte = [&](int id, CWDouble& voll, CWDouble& teilw) {
    CAusgabeZeile* z = zeile(loadString(id), 0);
    z->Wert[0] = WertDruckText(voll);
    if (MitTeillast != 0) z->Wert[1] = WertDruckText(teilw);
    z->Einheit = voll.GetEinheitName();
  };
  zeile(loadString(10590), 1);
  zeile(loadString(10334), 0)->Wert[0] = Hersteller.Text;
  zeile(loadString(10335), 0)->Wert[0] = Typ.Text;
  zeile(loadString(10336), 0)->Wert[0] = Baujahr.Text;
  werte(10348, TVoll, TTeil);
  werte(10225, PVoll, PTeil);
  werte(10585, VVoll, VTeil);
  {
    // The volume flows carry no unit of the unit list.
    CAusgabeZeile* z = zeilen.back().get();
    z->Einheit = "m³/h";
  }
  for (int n = 0; n < 2; ++n) {
    CWTStutzen& s = n == 0 ? Eintritt : Austritt;
    zeile(loadString(n == 0 ? 10592 : 10593), 0)->Wert[0] = loadString(196 + s.Form.Wert);
    auto mass = [&](int id, CWDouble& w) {
      CAusgabeZeile* z = zeile(loadString(id), 0);
      z->Wert[0] = WertDruckText(w);
      z->Einheit = w.GetEinheitName();
    };
    if (s.Form.Wert == 0) {
      mass(10158, s.Durchmesser);
    } else if (s.Form.Wert == 1) {
      mass(10159, s.Durchmesser);
    } else {
      mass(10160, s.Weite1);
      mass(10161, s.Weite2);
      mass(10162, s.Durchmesser);
    }
  }
  bool kopf = false;
  for (CZetaEintrag& e : Zeta.Eintrag) {
    if (e.Anzahl.Wert <= 0) continue;
    if (!kopf) {
      CAusgabeZeile* z = zeile(loadString(10168), 2);
      z->Wert[0] = loadString(10169);
      z->Wert[1] = loadString(10170);
      z->Wert[2] = loadString(10171);
      kopf = true;
    }
    CAusgabeZeile* z = zeile(e.Bezeichnung.Text, 0);
    z->Wert[0] = zv::text::format("%d", e.Anzahl.Wert);
    if (e.WinkelAbhaengig != 0) z->Wert[1] = WertDruckText(e.Winkel);
    z->Wert[2] = WertDruckText(e.Zeta);
  }
}

void CWTauscher::StoffwertZeilen(CAusgabeListe& zeilen, int& abschnitt) {
  using zv::text::loadString;
  ++abschnitt;
  auto zeile = [&](const std::string& text, int art) {
    return NeueAusgabeZeile(zeilen, abschnitt, Belegung, Position, art, text);
  };
  auto zwei = [&](int id, double ein, double aus, const char* einheit) {
    CAusgabeZeile* z = zeile(loadString(id), 0);
    z->Wert[0] = WertDruckText(ein);
    z->Wert[1] = WertDruckText(aus);
    z->Einheit = einheit;
  };
  zeile(loadString(10590), 1);
  for (const auto& f : Faelle) {
    if (!f) continue;
    const CRechnen& r = *f;
    const double rhoEin = r.Get(CStoff::Rho1), rhoAus = r.Get(CStoff::Rho2);
    const double m = r.Massenstrom;
    zeile(loadString(10591) + " " + r.Fallbezeichnung, 2);
    zwei(10347, m, m, "kg/s");
    zwei(10348, r.TempEintritt.Wert, r.TempMittel.Wert, "°C");
    zwei(10186, rhoEin, rhoAus, "kg/m³");
    zwei(10517, rhoEin > 0.0 ? m / rhoEin * 3600.0 : 0.0, rhoAus > 0.0 ? m / rhoAus * 3600.0 : 0.0, "m³/h");
    zwei(10048, r.Get(CStoff::W1), r.Get(CStoff::W2), "m/s");
    zwei(10052, r.ZetaVereinigung1.Wert, r.ZetaVereinigung2.Wert, "");
    zwei(10183, r.DruckReibung.Wert, r.DruckGeschwindigkeit.Wert, "Pa");
    zeile("", 4);
    CAusgabeZeile* z = zeile(loadString(10183), 0);
    z->Wert[0] = WertDruckText(r.DruckSumme.Wert);
    z->Einheit = "Pa";
  }
}
