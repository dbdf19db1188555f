// The connecting piece: limits, value descriptions, linked values, range
// check, rows, names, product rules and its input cycle (model side).
#include "calc/physics/components/verb.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/physics/components/anlage.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/zahltext.h"
#include "platform/text/cformat.h"
#include "platform/text/string_table.h"

using zv::text::format;
using zv::text::loadString;

CVerb::Grenzen CVerb::s_Grenzen;

namespace {
constexpr std::uint16_t kM = 0x0500, kProzent = 0x0600, kWdw = 0x0800;
constexpr double kPi = 3.141592654;

bool LuftleitungVerb(const AnlagenStruktur* a) {
  return a != nullptr && (a->PasstSystemArt(0x1000) || a->PasstSystemArt(0x3000));
}
}  // namespace

CVerb::CVerb() { SetzeWerte(); }

CVerb::CVerb(const AnlagenStruktur* aufbau) : CVerb() { Aufbau = aufbau; }

CVerb::CVerb(const CVerb& other) : CVerb() {
  KopiereVon(other, ROHR_KOPIE_ALLES);
  AnschlussDurchmesser = other.AnschlussDurchmesser;
}

CVerb& CVerb::operator=(const CVerb& other) {
  CRohr::operator=(other);
  AnschlussDurchmesser = other.AnschlussDurchmesser;
  return *this;
}

const ModulKlasse* CVerb::GetRuntimeClass() const { return &modulklasse::CVerb; }

const std::string& CVerb::GetSektion() {
  static const std::string sektion = "VERB";
  return sektion;
}

void CVerb::SetzeWerte() {
  IstVerbindungsstueck = 1;
  Grenzen& g = s_Grenzen;
  if (g.R_VOR == -1.0) {
    g.Lese(*this, "VERB", "40.0", "-40.0", "40.0");
    g.R_DEFAULT = ProfilLeseInt("VERB", "R_DEFAULT", -1);
  }
  const auto e = [&g](int id) { return g.EinheitVon(id); };
  Rauhigkeit.Wert = g.R_VOR;
  AnschlussDurchmesser = 0.0;
  Hersteller = ProfilLeseInt("Global", "HerstellerSysV", 0);
  HerstellerS = ProfilLeseInt("Global", "HerstellerSysV_S", 0);
  QForm.Wert = ProfilLeseInt("VERB", "QFORM", 0);
  QFormS.Wert = ProfilLeseInt("VERB", "QFORM_S", 0);

  const std::int16_t D = KWX_TYP_DEZIMAL, DP = KWX_TYP_DEZIMAL_POSITIV, T = KWX_TYP_TEXT;
  const double hmin = Dokument().MehrfachBelegung() ? 0.0 : g.Hmin;
  Laenge.SetBeschreibung(1036, 0, 58, 12, DP, e(1036), kM, 1192, 0, 59, g.Lmin, g.Lmax);
  WirksameHoehe.SetBeschreibung(1037, 0, 61, 12, D, e(1036), kM, 1191, 0, 60, hmin, g.Hmax);
  QForm.SetBeschreibung(1073, 0, 57, 10, D, 0, 0, 0, 0, 0, 0, 0);
  Dh.SetBeschreibung(1039, 0, 275, 45, D, e(1039), kM, 1189, 0, 63, g.Dhmin, g.Dhmax);
  SeiteB.SetBeschreibung(1186, 0, 62, 12, D, e(1039), kM, 1189, 0, 64, g.Dhmin, g.Dhmax);
  SeiteA.SetBeschreibung(1039, 0, 221, 44, D, e(1039), kM, 1189, 0, 65, g.Dhmin, g.Dhmax);
  Bauweise.SetBeschreibung(1075, 0, 143, 11, D, 0, 0, 0, 2, 0, 0, 0);
  Waermewiderstand.SetBeschreibung(1061, 0, 40, 8, DP, kWdw, kWdw, 0, 3, 67, 0, g.Wdwmax);
  Wanddicke.SetBeschreibung(1196, 0, 68, 13, DP, e(1196), kM, 1197, 0, 69, g.Wamin, g.Wamax);
  WanddickeInnenrohr.SetBeschreibung(1088, 0, 68, 13, DP, e(1088), kM, 1103, 0, 69, g.Wamin, g.Wamax);
  Daemmdicke.SetBeschreibung(1089, 0, 68, 13, DP, e(1089), kM, 1229, 2, 69, g.Wamin, g.Wamax);
  Prozent2.SetBeschreibung(1043, 0, 77, 24, DP, kProzent, kProzent, 1194, 0, 70, 0, 100, 1);
  Prozent1.SetBeschreibung(1045, 0, 77, 24, DP, kProzent, kProzent, 1193, 0, 71, 0, 100, 1);
  Prozent3.SetBeschreibung(4712, 0, 77, 25, DP, kProzent, kProzent, 1647, 0, 71, 0, 100, 1);
  Prozent4.SetBeschreibung(1716, 0, 40, 8, DP, kProzent, kProzent, 1717, 0, 0, 0, 0);
  Laenge2.SetBeschreibung(1043, 0, 78, 28, DP, e(1043), kM, 1194, 0, 72, 0, 40.0, 1);
  Laenge1.SetBeschreibung(1045, 0, 78, 28, DP, e(1043), kM, 1193, 0, 71, 0, 40.0, 1);
  Laenge3.SetBeschreibung(4712, 0, 78, 29, DP, e(1043), kM, 1647, 0, 71, 0, 40.0, 1);
  Laenge4.SetBeschreibung(1716, 0, 40, 8, DP, e(1043), kM, 1717, 0, 0, 0, 0);
  Rauhigkeit.SetBeschreibung(1044, 0, 99, 45, DP, e(1044), kM, 1191, 0, 76, g.Rmin, g.Rmax);
  RauhigkeitAussen.SetBeschreibung(1159, 0, 99, 45, DP, e(1044), kM, 1202, 0, 76, g.Rmin, g.Rmax);
  LUES.SetBeschreibung(1047, 0, 74, 12, DP, e(1047), kM, 1203, 0, 130, 0, 40.0);
  ZetaSumme.SetBeschreibung(1059, 0, 40, 8, DP, 0, 0, 0, 3, 0, -10.0, 10.0);
  WaermewiderstandSchacht.SetBeschreibung(1218, 0, 40, 8, DP, kWdw, kWdw, 0, 0, 67, 0, g.Wdwmax);
  BauweiseSchacht.SetBeschreibung(1217, 0, 143, 11, D, 0, 0, 0, 2, 0, 0, 0);
  QFormS.SetBeschreibung(1074, 0, 57, 10, D, 0, 0, 0, 0, 0, 0, 0);
  DhS.SetBeschreibung(1051, 0, 221, 44, D, e(1051), kM, 1184, 0, 63, g.Dhmin, g.Dhmax);
  SeiteAS.SetBeschreibung(1051, 0, 221, 44, D, e(1051), kM, 1184, 0, 65, g.Dhmin, g.Dhmax);
  SeiteBS.SetBeschreibung(1046, 0, 62, 12, D, e(1051), kM, 1253, 0, 64, g.Dhmin, g.Dhmax);
  RauhigkeitSchacht.SetBeschreibung(1058, 0, 99, 45, DP, e(1044), kM, 1192, 0, 76, g.Rmin, g.Rmax);
  WanddickeSchacht.SetBeschreibung(1198, 0, 68, 13, DP, e(1198), kM, 1199, 0, 69, g.Wamin, g.Wamax);
  Wert5.SetBeschreibung(1060, 0, 40, 8, DP, 0, 0, 0, 3, 0, -10.0, 10.0);
  Eintrittswinkel.SetBeschreibung(1048, 0, 40, 8, DP, 0, 0, 0, 0, 91, 0, 0);
  Eintrittsart.SetBeschreibung(1158, 0, 40, 8, T, 0, 0, 0, 0, 0, 0, 0);
  Waermewiderstand.Status = 3;
  Daemmdicke.Status = 2;
}

std::string CVerb::GetBezeichnung() {
  std::string text = loadString(10106);
  if (Dokument().MehrfachBelegung())
    text += format(" (%d.%d)", Belegung, Position);
  else if (Dokument().AnzahlVerbindungsstuecke() >= 2)
    text += format(" (%d)", Position);
  return text;
}

void CVerb::GetAbschnittsTitel(std::string& text) {
  const int p = Aufbau != nullptr ? Aufbau->Ueberdruck() : 0;
  text.clear();
  if (Aufbau != nullptr && Aufbau->Hosenstueck() == 1) {
    if (Position == 1) text = loadString(p == 1 ? 245 : 243);
    else if (Position == 2) text = loadString(p == 1 ? 246 : 244);
    if (!text.empty()) return;
  }
  const std::string basis = loadString(p == 1 ? 10207 : 10206);
  if (Dokument().MehrfachBelegung())
    text = format(loadString(10208).c_str(), basis.c_str(), Belegung, Position);
  else if (Aufbau != nullptr && Aufbau->AbsVerb() != 0)
    text = format(loadString(10199).c_str(), basis.c_str(), Position);
  else
    text = basis;
}

bool CVerb::IstProduktErlaubt(const BauartDatensatz& satz) {
  if (Luftfuehrung != 0) return true;
  return !satz.Logisch("LAS_HL") || (satz.Logisch("LAS_HL") && satz.Logisch("LAS_NHL"));
}

bool CVerb::PasstProduktsatz(const BauartDatensatz& satz) {
  const int p = Aufbau != nullptr ? Aufbau->Ueberdruck() : 0;
  const int f = Aufbau != nullptr ? Aufbau->Feucht() : 0;
  if (p == 0 && f == 0) return satz.Logisch("VERB");
  if (p == 0) return satz.Logisch("VERB") && (satz.Logisch("FU") || satz.Logisch("PUE"));
  bool passt = satz.Logisch("VERB") && satz.Logisch("PUE");
  if (Luftfuehrung == 3) passt = passt && !satz.Logisch("LAS_HL");
  return passt;
}

void CVerb::GetProduktFilter(std::string& text, bool schacht, long m, long m2) {
  const int p = Aufbau != nullptr ? Aufbau->Ueberdruck() : 0;
  const int f = Aufbau != nullptr ? Aufbau->Feucht() : 0;
  const char* muster;
  if (schacht)
    muster = Luftfuehrung == 3 ? "HERSTELLER=%ld .and. VERB=.T. .and. (SCHACHT=.T. .or. LAS_HL=.T.)"
                               : "HERSTELLER=%ld .and. VERB=.T. .and. SCHACHT=.T.";
  else if (p == 0)
    muster = f == 0 ? "HERSTELLER=%ld .and. VERB=.T." : "HERSTELLER=%ld .and. VERB=.T. .and. (FU=.T. .or. PUE=.T.)";
  else
    muster = Luftfuehrung == 3 ? "HERSTELLER=%ld .and. VERB=.T. .and. PUE=.T. .and. LAS_HL=.F."
                               : "HERSTELLER=%ld .and. VERB=.T. .and. PUE=.T.";
  text = format(muster, m);
  if (m2 != -1) {
    const auto blank = text.find(' ');
    const std::string rest = blank == std::string::npos ? text : text.substr(blank + 1);
    text = format("(HERSTELLER=%ld .or. HERSTELLER=%ld) %s", m, m2, rest.c_str());
  }
}

void CVerb::Vorschlag(CWerte* wert) {
  if (wert == &Dh) {
    Dh.Wert = AnschlussDurchmesser;
    Dh.Status = 2;
    return;
  }
  CRohr::Vorschlag(wert);
}

void CVerb::EinheitGeaendert(CWerte* wert) {
  const std::vector<std::vector<CWerte*>> gruppen = {
      {&Laenge, &WirksameHoehe}, {&Dh, &SeiteA, &SeiteB}, {&Laenge1, &Laenge2, &Laenge3},
      {&DhS, &SeiteAS, &SeiteBS}, {&Rauhigkeit, &RauhigkeitAussen, &RauhigkeitSchacht}};
  for (const auto& gruppe : gruppen) {
    if (std::find(gruppe.begin(), gruppe.end(), wert) == gruppe.end()) continue;
    for (CWerte* w : gruppe) {
      if (w != wert) w->AnzeigeEinheit = wert->AnzeigeEinheit;
      SpeichereEinheit(*w);
    }
    return;
  }
  Schichten.EinheitGeaendert(wert);
}

int CVerb::WertGeaendert(CWerte* wert) {
  if (wert != &Laenge) return CRohr::WertGeaendert(wert);
  if (!Dokument().MehrfachBelegung()) WirksameHoehe.Minimum = -Laenge.Wert;
  WirksameHoehe.Maximum = Laenge.Wert;
  Kettensumme = Laenge.Wert;
  CWDouble* const laengen[] = {&Laenge2, &Laenge1, &Laenge3};
  CWDouble* const anteile[] = {&Prozent2, &Prozent1, &Prozent3};
  for (int i = 0; i < 3; ++i) {
    if (Wert6 == 0) {
      if (anteile[i]->Status != 0) laengen[i]->Wert = anteile[i]->Wert * Laenge.Wert / 100;
    } else if (laengen[i]->Status != 0) {
      CRohr::Vorschlag(laengen[i]);
    }
  }
  GleicheZonenAus();
  return 1;
}

int CVerb::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  std::string text;
  int fehler = 0;
  auto pruefe = [&](CWerte& w) {
    std::string m;
    int f = 0;
    w.PruefeGrenzen(m, fehlerIds, &f);
    text += m;
    fehler |= f;
  };
  auto teil = [&](int ergebnis, const std::string& m) {
    text += m;
    fehler |= ergebnis != 0 ? 1 : 0;
  };
  const bool mehrfach = Dokument().MehrfachBelegung();
  if (Luftfuehrung != 0) {
    if (QFormS.Wert == 0 || QFormS.Wert == 1) pruefe(DhS);
    else if (QFormS.Wert == 2) {
      pruefe(SeiteAS);
      pruefe(SeiteBS);
    }
    pruefe(RauhigkeitSchacht);
    std::string m;
    fehler |= PruefeInnenrohrMitMassen(m, fehlerIds);
    text += m;
  }
  pruefe(Laenge);
  WirksameHoehe.Maximum = Laenge.Wert;
  WirksameHoehe.Minimum = mehrfach ? 0.0 : -Laenge.Wert;
  pruefe(WirksameHoehe);
  if (QForm.Wert == 0 || QForm.Wert == 1) {
    pruefe(Dh);
  } else if (QForm.Wert == 2) {
    pruefe(SeiteA);
    pruefe(SeiteB);
    const double a = SeiteA.Wert, b = SeiteB.Wert;
    if (ProfilLeseInt("Global", "Tuev", 1) != 0 && a > 0 && b > 0 && (a / b > 1.5 || b / a > 1.5))
      kwx::messages().messageBox(loadString(273), "", kwx::Buttons::Ok, kwx::Icon::None);
  }
  FasseZone4Zusammen();
  if (Wert6 == 0) {
    pruefe(Prozent2);
    pruefe(Prozent1);
    CWDouble summe = Prozent2;
    summe.Maximum = 100.0;
    summe.Wert = Prozent1.Wert + Prozent2.Wert + Prozent3.Wert;
    pruefe(summe);
  } else {
    pruefe(Laenge2);
    pruefe(Laenge1);
    CWDouble summe = Laenge2;
    summe.Maximum = Laenge.Wert;
    summe.Wert = Laenge1.Wert + Laenge2.Wert + Laenge3.Wert;
    pruefe(summe);
  }
  pruefe(Rauhigkeit);
  pruefe(Eintrittswinkel);
  if (Luftfuehrung != 0) Schichten.Schicht[4].Benutzt = 1;
  std::string m;
  if (WandOhneSchichten())
    pruefe(Wanddicke);
  else
    teil(Schichten.PruefeAlleGrenzen(m, fehlerIds), m);
  teil(Formstuecke.PruefeAlleGrenzen(m, fehlerIds), m);
  if (Luftfuehrung == 3) teil(Luftformstuecke.PruefeAlleGrenzen(m, fehlerIds), m);
  if (LuftleitungVerb(Aufbau) && VerbLuft) teil(VerbLuft->PruefeAlleGrenzen(m, fehlerIds), m);
  meldungen = text;
  return fehler;
}

int CVerb::GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit, int index,
                           bool ende) {
  if (ende || EingabeStatus != 1 || !HatFall(index, false)) return 0;
  const CRechnen* a = HatFall(index, true) ? ZustaendeA[index].get() : nullptr;
  const CRechnen& b = *ZustaendeB[index];
  const int zeile = position;
  if (zeile > 16 || (a == nullptr && zeile > 4)) return 0;
  position = zeile + 1;
  name.clear();
  wert.clear();
  einheit.clear();
  auto f = [](double x, double schritt) { return format("%.2f", Runden(x, schritt)); };
  auto text = [&](CWDouble w, double summe, int id) {
    w.Wert = summe;
    w.GetWertText(wert);
    einheit = w.GetEinheitName();
    name = loadString(id);
  };
  switch (zeile) {
    case 0: name = Schichten.Schicht[0].Bezeichnung.Text; break;
    case 1: text(Laenge, Laenge.Wert + LUES.Wert, 10200); break;
    case 2: text(WirksameHoehe, WirksameHoehe.Wert + LUES.Wert, 10201); break;
    case 3:
      if (QForm.Wert == 0) text(Dh, Dh.Wert, 10202);
      else text(SeiteA, SeiteA.Wert, 10191);
      break;
    case 4:
      if (QForm.Wert == 2) text(SeiteB, SeiteB.Wert, 10192);
      break;
    case 5: name = loadString(10171); wert = f(ZetaSumme.Wert, 100); break;
    case 6: name = loadString(10668); wert = f(AlphaAussen.Wert, 100); break;
    case 7: name = loadString(10664); wert = f(a->TempMittel.Wert, 10); einheit = "°C"; break;
    case 8: name = loadString(10665); wert = f(a->TempEintritt.Wert, 10); einheit = "°C"; break;
    case 9: name = loadString(10666); wert = f(a->TempAustritt.Wert, 10); einheit = "°C"; break;
    case 10: name = loadString(10671); wert = f(a->TempInnenwandMuendung.Wert, 10); einheit = "°C"; break;
    case 11: {
      double t = 0;
      for (const CWDouble& w : a->WandTempEintritt)
        if (w.Wert > 0) t = w.Wert;
      name = loadString(10667);
      wert = f(t, 10);
      if (ErgebnisseGueltig == 0) wert += "*.**";
      einheit = "°C";
      break;
    }
    case 12: name = loadString(10669); wert = f(Umgebungstemperatur.Wert, 10); einheit = "°C"; break;
    case 13: name = loadString(10329); wert = f(b.Get(CStoff::W), 100); einheit = "m/s"; break;
    case 14: name = loadString(10670); wert = f(b.Get(CStoff::Rho), 100); einheit = "kg/m³"; break;
    case 15: name = loadString(10193); wert = f(b.DruckRuhe.Wert, 100); einheit = "Pa"; break;
    case 16: name = loadString(10194); wert = f(b.DruckSumme.Wert, 100); einheit = "Pa"; break;
    default: break;
  }
  if (zeile == 6 && Dokument().MehrfachBelegung()) position = 17;
  wert = MitDezimalTrenner(std::move(wert));
  return 1;
}

void CVerb::FuelleBaumzweig(AnlagenBaum* baum, AnlagenBaum::Eintrag eltern) {
  if (baum == nullptr) return;
  baum->NeuesKind(eltern, loadString(10710), EingabeStatus, 1);
  baum->NeuesKind(eltern, loadString(10648), Formstuecke.EingabeStatus, 2);
  if (LuftleitungVerb(Aufbau))
    baum->NeuesKind(eltern, loadString(10356), VerbLuft ? VerbLuft->GetEingabeStatus() : 0, 3);
}

CVerb::Eingabe CVerb::OeffneEingabe() {
  const int s0 = EingabeStatus;
  ModulDokument& doc = Dokument();
  doc.SetzeAktAbschnitt(this);
  Eingabe e;
  e.Kopie = std::make_unique<CVerb>();
  CVerb& c = *e.Kopie;
  c = *this;
  // The heat generator upstream hands its outlet geometry through the
  // appliance interface of its own module; the piece keeps its values.
  CVerb* vorher = dynamic_cast<CVerb*>(Zulauf);
  if (vorher == nullptr && doc.MehrfachBelegung() && doc.Wurzel() != nullptr) {
    int o = Belegung, p = 1;
    if (Position > 2) p = Position - 2;
    else if (Position < 2) o = Belegung - 1;
    if (o != 0) vorher = dynamic_cast<CVerb*>(doc.Wurzel()->SucheModul(MODUL_VERB, o, p));
  } else if (vorher == nullptr && !doc.MehrfachBelegung() && Zulauf != nullptr) {
    vorher = dynamic_cast<CVerb*>(Zulauf->Zulauf);
  }
  const bool hosen = Aufbau != nullptr && Aufbau->Hosenstueck() == 1 && Position == 2;
  if (vorher != nullptr && vorher->EingabeStatus == 1 && s0 == 0 && vorher->Luftfuehrung == Luftfuehrung) {
    const int belegung = c.Belegung, position = c.Position, gruppe = c.Gruppe, luft = c.Luftfuehrung;
    const int winkel = c.WinkelUebernehmen;
    c = *vorher;
    c.Belegung = belegung;
    c.Position = position;
    c.Gruppe = gruppe;
    c.Luftfuehrung = luft;
    if (c.WinkelUebernehmen && !winkel) c.Formstuecke.LoescheArt(CZeta::Abzweig);
    c.WinkelUebernehmen = winkel;
    if (winkel && c.HatAbzweigFormstueck() == 0) {
      c.EingabeStatus = 0;
      c.SetzeStandardEintritt();
      c.EingabeStatus = 1;
    }
    if (hosen) {
      c.Formstuecke.LoescheAlle();
      c.Laenge.Wert = c.WirksameHoehe.Wert = 0;
    }
  }
  if (hosen && vorher != nullptr) {
    c.AnschlussDurchmesser = Runden(std::sqrt(2 * vorher->Flaeche.Wert / kPi), 1000);
    if (s0 == 0) c.Dh.Wert = c.AnschlussDurchmesser;
  } else if (vorher != nullptr) {
    c.AnschlussDurchmesser = vorher->Dh.Wert;
  }
  e.Vorlagen.push_back(Luftfuehrung != 0 ? 484 : 489);
  e.Vorlagen.push_back(485);
  c.SetzeStandardEintritt();
  const int teilung = (Aufbau != nullptr && Aufbau->AbsVerb() == -1) ? 0 : WinkelUebernehmen;
  e.Vorlagen.push_back(teilung ? 445 : 442);
  if (LuftleitungVerb(Aufbau)) e.Vorlagen.push_back(507);
  return e;
}

void CVerb::UebernehmeEingabe(EingabeSeiten& seiten, AnlagenBaum* baum, AnlagenBaum::Eintrag eintrag) {
  if (seiten.empty()) throw std::invalid_argument("UebernehmeEingabe: keine Seiten");
  auto* e = dynamic_cast<CVerb*>(seiten[0]->Kopie());
  if (e == nullptr) throw std::invalid_argument("UebernehmeEingabe: keine Arbeitskopie");
  ModulDokument& doc = Dokument();
  // Only what was typed or chosen on the pages changes the piece; their
  // checks' marks are taken over all the same.
  if (EingabenGeaendert(*this, *e)) {
    doc.SetzeGeaendert();
    *this = *e;
  } else {
    UebernimmGepruefteKopie(*e);
    AnschlussDurchmesser = e->AnschlussDurchmesser;
  }
  EingabeStatus = 1;
  Bauweise.Wert = Wandaufbau.Wert != 0 ? 6 : 5;
  if (Luftfuehrung != 0) {
    WanddickeInnenrohr.Wert = Schichten.Schicht[0].Dicke.Wert;
    Daemmdicke.Wert = Schichten.Schicht[1].Dicke.Wert + Schichten.Schicht[2].Dicke.Wert;
    WanddickeSchacht.Wert = Schichten.Schicht[4].Dicke.Wert;
  }
  BerechneGeometrie();
  if (Luftfuehrung != 0) {
    BerechneQuerschnittInnen(DhS.Wert, SeiteAS.Wert, SeiteBS.Wert, QFormS.Wert, &FlaecheS.Wert, &UmfangS.Wert,
                             &DhS.Wert);
    PruefeMindestRingspalt();
  }
  std::string meldung;
  if (PruefeAlleGrenzen(meldung, nullptr)) EingabeStatus = 2;
  if (LuftleitungVerb(Aufbau) && VerbLuft) VerbLuft->BerechneGeometrie();
  else if (Luftfuehrung == 3) SetzeRingspaltKanal();
  if (doc.MehrfachBelegung()) doc.AufGruppe(*this);
  if (baum == nullptr) return;
  baum->SetzeBild(eintrag, EingabeStatus);
  int nr = 0;
  for (AnlagenBaum::Eintrag k = baum->ErstesKind(eintrag); k != 0; k = baum->NaechstesGeschwister(k)) {
    ++nr;
    if (nr == 1) baum->SetzeBild(k, EingabeStatus);
    else if (nr == 2) baum->SetzeBild(k, Formstuecke.EingabeStatus);
    else if (nr == 3) {
      if (Luftfuehrung == 3) {
        Luftformstuecke = Formstuecke;
        baum->SetzeBild(k, Luftformstuecke.EingabeStatus);
      } else if (VerbLuft) {
        baum->SetzeBild(k, VerbLuft->GetEingabeStatus());
      }
    }
  }
}
