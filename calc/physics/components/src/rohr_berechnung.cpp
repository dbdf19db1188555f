// The pipe section in the calculation walk: its component operations, the
// per-case state series, the ambient temperature and the EN 13384-1
// section calculation in flow direction and the pressure step against it.
#include <cmath>
#include <stdexcept>

#include "calc/physics/components/anlage.h"
#include "calc/physics/components/rohr.h"
#include "calc/physics/gegenstrom.h"
#include "calc/physics/umgebung.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "platform/text/cformat.h"

namespace {
constexpr double kPi = 3.141592654;

// The wall reference temperature of a section: the basic data's ambient
// temperature where the section reaches the outside, else T_u (20 degrees C
// with multiple occupancy).
double WandReferenz(const CRohr& r, double tu) {
  ModulDokument& doc = Dokument();
  const RohrGrunddaten* g = r.Grunddaten();
  const AnlagenStruktur* a = r.GetAufbau();
  const bool feucht = a != nullptr && a->Feucht() != 0;
  const double tAmb = g != nullptr ? g->GetUmgebungsTemperatur(r.Luftfuehrung, feucht, doc.Zonenlaengen()) : tu;
  if (!doc.MehrfachBelegung()) {
    if (r.IstVerbindungsstueck) return tu;
    return (doc.HoechsteSchornBelegung() == r.Belegung || r.Prozent1.Wert > 0) ? tAmb : tu;
  }
  return ((!r.IstVerbindungsstueck && doc.HoechsteSchornBelegung() == r.Belegung) || r.Laenge1.Wert != 0 ||
          r.Prozent2.Wert != 0)
             ? tAmb
             : 20.0;
}

// The pipe section and its incoming record as the counter-current
// calculation reads them.
class RohrGegenstrom : public zv::physics::GegenstromAbschnitt {
 public:
  RohrGegenstrom(CRohr& rohr, const CAbgasZustand& z, bool reiheA) : rohr_(rohr), reiheA_(reiheA) {
    Laenge = rohr.Laenge.Wert;
    LUES = rohr.LUES.Wert;
    Dh = rohr.Dh.Wert;
    DhS = rohr.DhS.Wert;
    Umfang = rohr.Umfang.Wert;
    UmfangS = rohr.UmfangS.Wert;
    Flaeche = rohr.Flaeche.Wert;
    AlphaAussen = rohr.AlphaAussen.Wert;
    Rauhigkeit = rohr.Rauhigkeit.Wert;
    Kettensumme = rohr.Kettensumme;
    WanddickeSchacht = rohr.WanddickeSchacht.Wert;
    Bauweise = rohr.Bauweise.Wert;
    QForm = rohr.QForm.Wert;
    QFormS = rohr.QFormS.Wert;
    Luftfuehrung = rohr.Luftfuehrung;
    IstVerbindungsstueck = rohr.IstVerbindungsstueck != 0;
    // The air in the gap takes its heat from the flue pipe's own outer
    // surface, not from the outer duct's that the section's wall thickness
    // reaches to.
    InnenrohrDicke = rohr.InnenrohrDicke();
    DhAussen = rohr.Dh.Wert + 2.0 * InnenrohrDicke;
    Waermewiderstand = rohr.Waermewiderstand.Wert;
    Wanddicke = rohr.Wanddicke.Wert;
    WaermewiderstandSchacht = rohr.WaermewiderstandSchacht.Wert;
    WertS1 = rohr.WertS1.Wert;
    Schichten = &rohr.Schichten;
    // The wall layers carry no shaft layer of their own: the shaft keeps
    // its stored resistance.
    SchachtSchicht = false;
    SchachtWiderstand = rohr.WaermewiderstandSchacht.Wert;
    if (rohr.VerbLuft) {
      LuftLaenge = rohr.VerbLuft->Laenge();
      LuftDh = rohr.VerbLuft->HydraulischerDurchmesser();
      LuftFlaeche = rohr.VerbLuft->FreieFlaeche();
      LuftRauhigkeit = rohr.VerbLuft->Rauhigkeit();
    }
    const CGaswerte& gas = z.Gas[reiheA ? 0 : 1];
    Temp = gas.t;
    LuftTemp = gas.TVerbrennungsluft;
    MassenstromKond = gas.MStrom;
    Massenstrom1 = z.Massenstrom;
    Massenstrom2 = z.NebenluftMassenstrom;
    LuftMassenstrom = z.Luftmassenstrom;
    InBetrieb = z.Abzweig.MitVerbrennung != 0;
    ZulaufIstWaermeerzeuger = rohr.Zulauf != nullptr && rohr.Zulauf->IsKindOf(modulklasse::CWaerme);
    MaxStueckLaenge = Dokument().MaxStueckLaenge();
    DinKorrektur = Dokument().DinKorrektur();
    Variante1 = CRohr::s_RSVariante != 0;
    ModulText = zv::text::format("%s(%d.%d)", rohr.KlassenName(), rohr.Belegung, rohr.Position);
    // The air path is solved from both its ends, with one appliance and
    // with several: the air enters this section's top from the section
    // above (across a junction: at the temperature the gap above delivers
    // there) or, at the terminal, from outside. With several appliances the
    // air's flow changes at every inlet while its temperature runs on
    // continuously, so each section solves its own two-point problem with
    // its own flows and the hand-down carries the temperature across.
    ZweiPunkt = true;
    const CRohr::LuftVonOben& oben = rohr.LuftOben[reiheA ? 0 : 1];
    LuftOben = oben.Gesetzt ? oben.Rand : zv::physics::LuftRand{0.0, rohr.LuftAnMuendung(reiheA, z)};
  }
  // The written section members go back to the section.
  void Zurueck() {
    rohr_.DhAussen.Wert = DhAussen;
    rohr_.Waermewiderstand.Wert = Waermewiderstand;
    rohr_.Wanddicke.Wert = Wanddicke;
    rohr_.WaermewiderstandSchacht.Wert = WaermewiderstandSchacht;
    rohr_.WertS1.Wert = WertS1;
  }
  double LuftReibungszahl(double re, double dh, double rauhigkeit) const override {
    return rohr_.VerbLuft ? rohr_.VerbLuft->Reibungszahl(re, rauhigkeit, dh) : 0.0;
  }
  double WandUmgebungstemperatur(double tu) const override { return WandReferenz(rohr_, tu); }
  bool KondensationRechnen(const CRechnen& r) const override {
    const AnlagenStruktur* a = rohr_.GetAufbau();
    return reiheA_ && a != nullptr && a->Feucht() != 0 && Dokument().KondensationErlaubt() &&
           r.TempInnenwandMuendung.Wert < 0;
  }

 private:
  CRohr& rohr_;
  bool reiheA_;
};
}  // namespace

// ---- Component operations ----

void CRohr::SetzeFolgeFlaeche(double flaeche) { FolgeFlaeche.Wert = flaeche == -1.0 ? Flaeche.Wert : flaeche; }

void CRohr::SetzeLuftwert(double wert) {
  if (VerbLuft) VerbLuft->SetzeLuftwert(wert);
}

double CRohr::GetLuftwert() {
  if (!VerbLuft) return 0.0;
  if (Luftfuehrung == 3) SetzeRingspaltKanal();
  return VerbLuft->FreieFlaeche();
}

double CRohr::GetUmgebungsTemp(int flag) { return flag ? -1.0 : BerechneUmgebungstemperatur(); }

void CRohr::UebergebeEintrittswinkel(double& winkel) {
  if (winkel > 0 && WinkelUebernehmen) {
    Eintrittswinkel.Wert = winkel;
    winkel = 0;
  } else if (WinkelVorgabe) {
    WinkelVorgabe = 0;
    winkel = zv::text::parseDouble(ProfilLeseString("Eintritt", "WKL", "60.0"));
  }
}

void CRohr::AddiereKettensumme(double wert) {
  if (Kettensumme == 0.0) Kettensumme = Laenge.Wert + LUES.Wert;
  Kettensumme += wert;
}

int CRohr::HatAbzweigFormstueck() {
  for (const CZetaEintrag& e : Formstuecke.Eintrag)
    if (e.Art == CZeta::Abzweig) return 1;
  return 0;
}

void CRohr::VerwerfeFaelle() {
  LeereZustaende();
  LetzterFall = -1;
  if (VerbLuft) VerbLuft->LoescheErgebnisse();
}

void CRohr::VerwerfeLetztenFall() {
  if (LetzterFall >= 0) {
    if (!ZustaendeB.empty()) ZustaendeB.pop_back();
    if (!ZustaendeA.empty()) ZustaendeA.pop_back();
    --LetzterFall;
  }
  if (Ueberstroem) Ueberstroem->VerwerfeLetztenFall();
}

void CRohr::UebernehmeAlsFall(int n) {
  // The newest states replace entry n. With n equal to the newest index
  // they already are case n and stay: moving them onto their own slot and
  // dropping the last slot would lose the case (the overflow opening and
  // the other components keep it the same way).
  if (n < LetzterFall && n >= 0) {
    ZustaendeB[n] = std::move(ZustaendeB[LetzterFall]);
    ZustaendeA[n] = std::move(ZustaendeA[LetzterFall]);
    ZustaendeB.pop_back();
    ZustaendeA.pop_back();
    --LetzterFall;
  }
  if (Ueberstroem) Ueberstroem->UebernehmeAlsFall(n);
}

CRechnen& CRohr::Fall(bool reiheA, int n) {
  auto& reihe = reiheA ? ZustaendeA : ZustaendeB;
  if (n < 0 || n >= static_cast<int>(reihe.size()) || !reihe[n])
    throw std::invalid_argument("Berechnungsfall außerhalb der Zustandsreihe");
  return *reihe[n];
}

void CRohr::GetLuftTemperaturen(int, int reiheA, double& tEintritt, double& tAustritt) {
  if (LetzterFall < 0) return;
  const CRechnen& s = Fall(reiheA != 0, LetzterFall);
  tEintritt = s.LuftTempEintritt.Wert;
  tAustritt = s.LuftTempAustritt.Wert;
}

void CRohr::GetFallKennwerte(double& massenstrom, double& flaeche, double& luftwert, double& luftMassenstrom,
                             int reiheA) {
  massenstrom = flaeche = luftwert = luftMassenstrom = 0.0;
  if (LetzterFall < 0) return;
  const CRechnen& s = Fall(reiheA != 0, LetzterFall);
  massenstrom = s.Massenstrom;
  flaeche = Flaeche.Wert;
  if (VerbLuft) {
    luftwert = VerbLuft->FreieFlaeche();
    luftMassenstrom = s.LuftMassenstrom;
  }
}

int CRohr::HatFall(int n, bool reiheA) const {
  const auto& reihe = reiheA ? ZustaendeA : ZustaendeB;
  return n >= 0 && n < static_cast<int>(reihe.size()) && reihe[n] ? 1 : 0;
}

double CRohr::GetAustrittsWert(int n) const {
  return HatFall(n, true) ? ZustaendeA[n]->TempInnenwandMuendung.Wert : -1.0;
}

bool CRohr::GetErgebnisWert(bool reiheA, int n, int q, double& wert) const {
  wert = 0.0;
  if (n < 0 || n >= static_cast<int>(ZustaendeA.size()) || !HatFall(n, reiheA)) return false;
  const CRechnen& s = reiheA ? *ZustaendeA[n] : *ZustaendeB[n];
  switch (q) {
    case 1: wert = s.TempAustritt.Wert; break;
    case 2: wert = s.Get(CStoff::W2); break;
    case 3: wert = s.Get(CStoff::Rho2); break;
    case 4: wert = s.Massenstrom; break;
    case 5: wert = s.Get(CStoff::R); break;
    case 6: wert = s.Get(CStoff::W); break;
    case 7: wert = s.Get(CStoff::Rho); break;
    case 8: wert = s.DruckRuhe.Wert - s.DruckSumme.Wert; break;
    case 9: wert = s.Get(CStoff::Cp); break;
    case 10: wert = s.WrzWert1; break;
    default: return false;
  }
  return true;
}

bool CRohr::KopfwandZaehlt() const {
  const int grenze = Aufbau != nullptr ? Aufbau->Belegungsgrenze() : 0;
  return !(Laenge1.Wert + Laenge2.Wert + LUES.Wert < Laenge.Wert && Belegung < grenze);
}

void CRohr::SetzeZusatzwert(double v) { Zusatzwert = KopfwandZaehlt() ? v : 0.0; }

void CRohr::ErzeugeVerbLuft(const AnlagenStruktur* aufbau) {
  if (!VerbLuft && TeileFabrik() != nullptr) VerbLuft = TeileFabrik()->NeueVerbLuft(aufbau);
}

int CRohr::IstRingspaltLuft(const AnlagenStruktur* aufbau) {
  if (aufbau == nullptr) return GetLuftfuehrung() == 3 ? 1 : 0;
  const AnlagenStruktur* alt = Aufbau;
  Aufbau = aufbau;
  const int r = GetLuftfuehrung() == 3 ? 1 : 0;
  if (alt != nullptr) Aufbau = alt;
  return r;
}

// ---- Added virtual operations: pipe-section defaults ----

void CRohr::ReserviertD(int) {}
double CRohr::GetPruefTemperatur() { return 400.0; }

bool CRohr::GetQuerschnitt(double& dh, double& a, double& b, int, double& dhS, double& aS, double& bS, int) {
  if (EingabeStatus != 1) return false;
  dh = Dh.Wert;
  a = SeiteA.Wert;
  b = SeiteB.Wert;
  if (Luftfuehrung != 0) {
    dhS = DhS.Wert;
    aS = SeiteAS.Wert;
    bS = SeiteBS.Wert;
  }
  return true;
}

void CRohr::SetzeRingspaltVorgabe() {}
void CRohr::ReserviertE() {}
bool CRohr::IstProduktErlaubt(const BauartDatensatz&) { return true; }
bool CRohr::PasstProduktsatz(const BauartDatensatz&) { return true; }
void CRohr::GetAbschnittsTitel(std::string&) {}
int CRohr::IstSchornstein() { return 0; }
void CRohr::GetProduktFilter(std::string&, bool, long, long) {}

// ---- Ambient temperature ----

double CRohr::BerechneUmgebungstemperatur() {
  const RohrGrunddaten* g = Grunddaten();
  const double s = Laenge2.Wert + Laenge1.Wert + LUES.Wert;
  double t1 = 20, t2 = 20, t3 = 20, t4 = 20;
  if (g != nullptr)
    g->GetUmgebungsTemperaturen(s, Aufbau->Feucht(), Luftfuehrung, t1, t2, t3, t4);
  double tu = (Prozent1.Wert * t4 + Prozent2.Wert * t2 + Prozent3.Wert * t1 +
               (100 - Prozent1.Wert - Prozent2.Wert - Prozent3.Wert) * t3) /
              100;
  switch (Luftfuehrung) {
    case 0:
    case 1:
      if (Laenge.Wert != 0 && s / Laenge.Wert <= 0.25 && tu < 15.0) tu = 15.0;
      break;
    case 2:
      if (s <= 5.0 && tu < 15.0) tu = 15.0;
      break;
    case 3:
      if (s <= 5.0 && tu < 0.0) tu = 0.0;
      break;
    default:
      break;
  }
  Umgebungstemperatur.Wert = tu;
  return tu;
}

// ---- Calculation in flow direction ----

CAbgasZustand* CRohr::BerechneModul(CAbgasZustand* zulauf, int lastfall, int fallindex, CAbgasZustand*,
                                    int extra) {
  Zustand = CAbgasZustand();
  CAbgasZustand z;
  if (Ueberstroem) {
    if (CAbgasZustand* u = Ueberstroem->BerechneModul(zulauf, lastfall, fallindex, nullptr, extra)) z = *u;
  } else if (zulauf != nullptr) {
    z = *zulauf;
  }
  const bool mehrfach = Dokument().MehrfachBelegung();
  if (AbluftVentile && Aufbau != nullptr && Aufbau->AbluftVentileAn() &&
      Belegung <= Aufbau->Belegungsgrenze() && mehrfach && !IstVerbindungsstueck &&
      Aufbau->AbluftVentilFuer(Belegung))
    AbluftVentile->BerechneFall(z, Flaeche.Wert, lastfall, fallindex);

  // Case slot.
  if (fallindex == 0xFFFF) {
    LeereZustaende();
    if (VerbLuft) VerbLuft->LoescheErgebnisse();
    LetzterFall = 0;
    ZustaendeB.push_back(NeuerZustand());
    ZustaendeA.push_back(NeuerZustand());
  } else if (fallindex > LetzterFall) {
    LetzterFall = static_cast<std::int16_t>(fallindex);
    while (static_cast<int>(ZustaendeB.size()) < fallindex + 1) ZustaendeB.push_back(NeuerZustand());
    while (static_cast<int>(ZustaendeA.size()) < fallindex + 1) ZustaendeA.push_back(NeuerZustand());
  }
  const int n = fallindex == 0xFFFF ? 0 : fallindex;
  CRechnen& a = Fall(true, n);
  CRechnen& b = Fall(false, n);

  const bool feucht = Aufbau != nullptr && Aufbau->Feucht() != 0;
  const double fL = IstVerbindungsstueck ? (Luftfuehrung == 3 ? 1.0 : 2.0) : (feucht ? 1.0 : 2.0);
  a.LuftseitenFaktor.Wert = b.LuftseitenFaktor.Wert = fL;

  // No flow: none arrives, or the damper of a section out of operation is
  // shut.
  const int klappe = Formstuecke.KlappeAuswahl.Wert;
  if (z.Massenstrom == 0 || (klappe != 0 && Formstuecke.KlappeZu.Wert >= 1000.0 && z.Abzweig.MitVerbrennung == 0))
    return &Zustand;
  if (z.Abzweig.Zustandsmerker) {
    Zustand.Abzweig.Zustandsmerker = 1;
    ZustaendeA[n] = NeuerZustand();
    ZustaendeB[n] = NeuerZustand();
    return &Zustand;
  }

  BerechneUmgebungstemperatur();
  // The gap's free cross section and hydraulic diameter from the sizes as
  // they stand now.
  if (Luftfuehrung == 3) SetzeRingspaltKanal();
  AlphaAussen.Wert = 8.0 + 0.15 * Prozent1.Wert;
  if (Luftfuehrung == 1) AlphaAussen.Wert = 3 * Dh.Wert < Laenge1.Wert ? 23.0 : 8.0;
  else if (Luftfuehrung == 2 || Luftfuehrung == 3) AlphaAussen.Wert = 8.0;
  DhAussen.Wert = Dh.Wert + 2 * Wanddicke.Wert;
  ZetaSumme.Wert = Formstuecke.BerechneAlle(Flaeche.Wert, z.Flaeche, FolgeFlaeche.Wert, 1.0, 1.0, AbzweigMerkmal);
  if (!IstVerbindungsstueck)
    if (const double* zusatz = Dokument().ZusatzZeta(*this)) ZetaSumme.Wert += *zusatz;
  Wert9 = static_cast<std::int32_t>(z.Abzweig.MitVerbrennung);

  if (z.Abzweig.MitVerbrennung == 0 && extra) {
    Zustand = z;
    Zustand.Flaeche = Flaeche.Wert;
    Zustand.Abzweig.Zustandsmerker = 0;
    Zustand.Luftwert = GetLuftwert();
    Zustand.Massenstrom = 0;
    SetzeMassenstrom(n, 0.0);
    return &Zustand;
  }

  // The flue-gas damper: open in operation, closed otherwise; a damper of
  // kind 1 out of operation lets the passing state through uncalculated.
  if (klappe == 1) {
    if (z.Abzweig.MitVerbrennung) {
      ZetaSumme.Wert += Formstuecke.KlappeAuf.Wert;
    } else if (z.Abzweig.Durchlauf) {
      Zustand = z;
      Zustand.Flaeche = Flaeche.Wert;
      Zustand.Luftwert = GetLuftwert();
      Zustand.Massenstrom = 0;
      SetzeMassenstrom(n, 0.0);
      return &Zustand;
    }
  } else if (klappe != 0) {
    ZetaSumme.Wert += z.Abzweig.MitVerbrennung ? Formstuecke.KlappeAuf.Wert : Formstuecke.KlappeZu.Wert;
  }

  const RohrGrunddaten* g = Grunddaten();
  const double sh = g != nullptr ? g->KorrekturSH() : 1.0;
  if (!mehrfach) {
    BerechneAbschnitt(a, Umgebungstemperatur.Wert, 1.0, z, true);
    z.Gas[1].R = a.Get(CStoff::R);
    z.Koeffizientenspalte = static_cast<std::uint32_t>(a.GasModus);
    // Series B runs at the outside-air temperature of the case.
    BerechneAbschnitt(b, z.TLuft, sh, z, false);
    Waermewiderstand.Wert = ZustaendeA[0] ? ZustaendeA[0]->WiderstandWand.Wert : Waermewiderstand.Wert;
    a.Massenstrom = b.Massenstrom = z.Massenstrom;
    a.LuftMassenstrom = b.LuftMassenstrom = z.Luftmassenstrom;
  } else if (z.Abzweig.Durchlauf == 0) {
    // Multiple occupancy: the pass selector picks the one series to fill.
    BerechneAbschnitt(b, z.TLuft, sh, z, false);
    b.Massenstrom = z.Massenstrom;
    b.LuftMassenstrom = z.Luftmassenstrom;
  } else {
    BerechneAbschnitt(a, Umgebungstemperatur.Wert, 1.0, z, true);
    a.Massenstrom = z.Massenstrom;
    a.LuftMassenstrom = z.Luftmassenstrom;
  }

  Zustand = z;
  if (!mehrfach) BerechneSchritt(&z, lastfall, n, 0);  // leaves its record in Zustand
  CGaswerte& gasA = Zustand.Gas[0];
  CGaswerte& gasB = Zustand.Gas[1];
  // A coupled gap hands on the air at its top; an uncoupled one exchanges
  // no heat and passes the air on as it came (one appliance).
  if (Luftfuehrung == 3 && (GrenzWdwErreicht || mehrfach)) {
    gasA.TVerbrennungsluft = a.LuftTempAustritt.Wert;
    gasB.TVerbrennungsluft = b.LuftTempAustritt.Wert;
  }
  gasA.LuftWert1 = a.LuftseitenFaktor.Wert;
  gasA.LuftWert2 = a.Get(CStoff::AlphaLi);  // alpha at the inner wall of the annular gap
  gasA.Luftfuehrung = Luftfuehrung;
  gasB.t = b.TempAustritt.Wert;
  gasA.t = a.TempAustritt.Wert;
  gasB.R = b.Get(CStoff::R);
  gasA.R = a.Get(CStoff::R);
  gasB.cp = b.Get(CStoff::Cp);
  gasA.cp = a.Get(CStoff::Cp);
  gasB.MStrom = b.MassenstromKond;
  gasA.MStrom = a.MassenstromKond;
  Zustand.Flaeche = Flaeche.Wert;
  Zustand.Koeffizientenspalte = static_cast<std::uint32_t>(a.GasModus);
  Zustand.Luftwert = GetLuftwert();
  a.SetzeLastfall(lastfall);
  b.SetzeLastfall(lastfall);
  return &Zustand;
}

bool CRohr::BerechneAbschnitt(CRechnen& s, double tu, double sh, CAbgasZustand& z, bool reiheA) {
  const CGaswerte& w = z.Gas[reiheA ? 0 : 1];
  const int brennstoff = static_cast<int>(z.Brennstoffzeile);
  ModulDokument& doc = Dokument();
  const bool mehrfach = doc.MehrfachBelegung();
  const bool feucht = Aufbau != nullptr && Aufbau->Feucht() != 0;
  const double lGesamt = Laenge.Wert + LUES.Wert;

  s.Set(CStoff::H2O, w.H2O);
  s.BerechneTaupunkt();
  s.BerechneFsTerm(brennstoff);
  const double te = w.t;
  s.TempMittel.Wert = s.TempEintritt.Wert = te;
  s.Set(CStoff::R, w.R);
  s.CO2 = w.CO2;
  s.Fc0 = w.FC0;
  s.Fc1 = w.FC1;
  s.Fc2 = w.FC2;
  s.Fc3 = w.FC3;
  s.Set(CStoff::Trockenlaenge, lGesamt);
  s.AlphaKond = 0;
  if (reiheA && doc.FeuchtSpalte() && !mehrfach) {
    s.GasModus = WaehleKoeffizientenSpalte(feucht, te, s.Get(CStoff::Taupunkt));
    s.BerechneGaskonstante(brennstoff, s.CO2);
  }

  if (GrenzWdwErreicht) {
    // Annular gap coupled to the flue: the counter-current calculation
    // gives the temperatures of the case.
    if (!(reiheA ? z.GueltigA : z.GueltigB)) return false;
    RohrGegenstrom abschnitt(*this, z, reiheA);
    try {
      if (!zv::physics::BerechneGegenstrom(s, abschnitt, tu, 1.0, reiheA)) return false;
    } catch (int) {
      return false;
    }
    abschnitt.Zurueck();
    if (abschnitt.ZweiPunkt) ReicheLuftNachUnten(reiheA, abschnitt.LuftUnten, abschnitt.Temp, z, z);
  } else {
    BerechneAbschnittIteration(s, tu, sh, z, reiheA);
  }
  AustrittsWerte(s, tu, z, reiheA);
  return true;
}

double CRohr::LuftAnMuendung(bool reiheA, const CAbgasZustand& z) const {
  if (!reiheA) return z.TLuft;
  const RohrGrunddaten* g = Grunddaten();
  const bool feucht = Aufbau != nullptr && Aufbau->Feucht() != 0;
  return g != nullptr ? g->GetUmgebungsTemperatur(Luftfuehrung, feucht, Dokument().Zonenlaengen()) : z.TLuft;
}

namespace {
// Gives the air a gap delivers at its bottom end to the part below: a gap
// that is not coupled passes it on as it came, a junction to both of its
// chains, the next coupled gap takes it at its top end. The relation to the
// flue gas holds only where the flue gas leaves the giving section
// (`direkt`); further down the air counts as the temperature it has there.
// `feuerstaette` is set where the air reaches an appliance.
void GibLuftNachUnten(CModul* m, int e, const zv::physics::LuftRand& rand, double luft, bool direkt,
                      bool& feuerstaette) {
  while (m != nullptr && m->IsKindOf(modulklasse::CRohr) && static_cast<CRohr*>(m)->Luftfuehrung == 3) {
    auto* r = static_cast<CRohr*>(m);
    if (r->GrenzWdwErreicht) {
      r->LuftOben[e].Rand = direkt ? rand : zv::physics::LuftRand{0.0, luft};
      r->LuftOben[e].Gesetzt = true;
      return;
    }
    direkt = false;
    m = m->Zulauf;
  }
  if (m != nullptr && m->IsKindOf(modulklasse::CAbzweige)) {
    GibLuftNachUnten(m->Zulauf, e, rand, luft, false, feuerstaette);
    GibLuftNachUnten(m->Zweig, e, rand, luft, false, feuerstaette);
    return;
  }
  // Several appliances each take in the air that reaches their own inlet.
  if (m != nullptr) m->NimmVerbrennungsluft(e, luft);
  feuerstaette = true;
}
}  // namespace

void CRohr::ReicheLuftNachUnten(bool reiheA, const zv::physics::LuftRand& unten, double tgUnten,
                                const CAbgasZustand& ein, CAbgasZustand& aus) {
  const int e = reiheA ? 0 : 1;
  const double luft = unten.Wert(tgUnten);
  bool feuerstaette = false;
  GibLuftNachUnten(Zulauf, e, unten, luft, true, feuerstaette);
  // The air reaches the appliance: the document keeps it as the appliance's
  // combustion-air temperature of the next walk. With several appliances
  // each keeps its own (above); the document's one value is the state's
  // start value.
  if (feuerstaette && !Dokument().MehrfachBelegung()) Dokument().MeldeLuftAustritt(reiheA ? 1 : 2, luft);
  // One appliance: the series' bit, which the case's correction pass
  // reads. Several: a bit of its own, so that the state's loop walks again
  // without taking it for its temperature iteration's mark.
  if (std::fabs(luft - ein.Gas[e].TVerbrennungsluft) > kLuftToleranz)
    aus.Marke |= Dokument().MehrfachBelegung() ? kLuftpfadOffen : (reiheA ? 1 : 2);
}

void CRohr::BerechneAbschnittIteration(CRechnen& s, double tu, double sh, CAbgasZustand& z, bool reiheA) {
  const CGaswerte& w = z.Gas[reiheA ? 0 : 1];
  const int brennstoff = static_cast<int>(z.Brennstoffzeile);
  ModulDokument& doc = Dokument();
  const bool mehrfach = doc.MehrfachBelegung();
  const bool feucht = Aufbau != nullptr && Aufbau->Feucht() != 0;
  const RohrGrunddaten* g = Grunddaten();
  const double lGesamt = Laenge.Wert + LUES.Wert;
  const double m = z.MassenstromGesamt();
  const double te = w.t;
  const double mx = w.MStrom;
  double tmVorher = std::nan("");
  double tx = tu;
  for (int pass = 0; pass < 26; ++pass) {
    if (Runden(s.TempMittel.Wert, 1000) == Runden(tmVorher, 1000)) break;
    tmVorher = s.TempMittel.Wert;
    if (!mehrfach) {
      if (reiheA && doc.FeuchtSpalte()) {
        const int spalte = WaehleKoeffizientenSpalte(feucht, te, s.Get(CStoff::Taupunkt));
        if (spalte != s.GasModus) {
          s.GasModus = spalte;
          s.BerechneGaskonstante(brennstoff, s.CO2);
        }
      } else if (!reiheA && doc.FeuchtSpalte() && feucht && z.Koeffizientenspalte == 2) {
        s.BerechneGewichteteGaskonstante(lGesamt, brennstoff, s.CO2);
      }
    }
    const double tm = s.TempMittel.Wert;
    s.BerechneStroemungswerte(m, Flaeche.Wert, Dh.Wert, Rauhigkeit.Wert, Kettensumme);
    const double alpha = s.Get(CStoff::AlphaI) + s.AlphaKond;
    const double tiwm = tm - s.Waermedurchgang.Wert / alpha * (tm - tu);

    const bool las = !IstVerbindungsstueck && SetzeLasWand();
    const bool schichtenGerechnet = Bauweise.Wert == 6 && !las;
    if (schichtenGerechnet) {
      Schichten.BerechneWiderstand(Dh.Wert, Dh.Wert, QForm.Wert, tm, s.Waermedurchgang.Wert, tu, tiwm, sh,
                                   Luftfuehrung, s.WandTempMittel);
      Waermewiderstand.Wert = Schichten.Widerstand.Wert;
      Wanddicke.Wert = Schichten.Dicke.Wert;
      DhAussen.Wert = Dh.Wert + 2 * Wanddicke.Wert;
    }
    s.WiderstandWand.Wert = Waermewiderstand.Wert;
    s.BerechneWaermedurchgang(Waermewiderstand.Wert, AlphaAussen.Wert, Dh.Wert, DhAussen.Wert, sh);
    s.BerechneAbkuehlzahl(Umfang.Wert, lGesamt, m);
    s.BerechneMittlereTemperatur(tu, te);
    s.BerechneAustrittstemperatur(tu, te);

    if (feucht && doc.KondensationErlaubt() && reiheA && s.TempInnenwandMuendung.Wert < 0) {
      const CRechnen gesichert = s;
      try {
        s.BerechneKondensation(lGesamt, tu, mx > 0 ? mx : m, m, te, Waermewiderstand.Wert, AlphaAussen.Wert,
                               Dh.Wert, DhAussen.Wert, Umfang.Wert, Flaeche.Wert, sh);
      } catch (int) {
        s = gesichert;
        s.AlphaKond = 0;
      }
    } else {
      s.AlphaKond = 0;
    }

    Zusatzwert = 0;
    const double daMuendung = KopfWandAnMuendung(s);
    s.BerechneWaermedurchgangMuendung(Waermewiderstand.Wert, Laenge1.Wert == 0 ? 8.0 : 23.0, Dh.Wert, daMuendung,
                                      sh, Zusatzwert);
    tx = WandReferenz(*this, tu);
    const double alpha2 = s.Get(CStoff::AlphaI) + s.AlphaKond;
    s.TempInnenwandMuendung.Wert =
        s.TempAustritt.Wert - s.WaermedurchgangMuendung.Wert / alpha2 * (s.TempAustritt.Wert - tx);
    const int q = doc.TeillaengenModus();
    if (q != 0 && !IstVerbindungsstueck && reiheA && g != nullptr) {
      double l = lGesamt - Laenge1.Wert;
      if (q != 1) l -= Laenge2.Wert;
      const double tb = g->GetTemperaturFuerBereich(
          Luftfuehrung, Laenge1.Wert, Laenge2.Wert, Laenge3.Wert,
          Runden(Laenge.Wert - Laenge1.Wert - Laenge2.Wert - Laenge3.Wert, 1000), q);
      tx = tb;
      s.BerechneTemperaturNachLaenge(Umfang.Wert, m, l, tu, tb, te);
    }
    if (!schichtenGerechnet)
      s.WandTempMittel[0].Wert = tiwm - s.Waermedurchgang.Wert * Waermewiderstand.Wert * (tm - tu);
    if (Wert9 && s.AlphaKond == 0)
      s.BerechneGrenzlaenge(Umfang.Wert, tu, reiheA ? tx : tu, m, lGesamt, feucht);
  }

}

// The chimney head sits on the section that the tree's root takes its flue
// gas from: an insulation or cladding of the head adds its resistance to
// that section's heat transmission at the outlet, and the outer surface
// there is the cladding's, as in the head's own step. The head derives its
// resistance from its wall layers first when it is built of layers.
double CRohr::KopfWandAnMuendung(const CRechnen& s) {
  KopfWand* kopf = Dokument().Kopfwand();
  const CModul* wurzel = Dokument().Wurzel();
  if (kopf == nullptr || wurzel == nullptr || wurzel->Zulauf != this || !kopf->HatWanddaten())
    return DhAussen.Wert;
  if (kopf->KopfwandRechnen())
    kopf->BerechneKopfwand(Dh.Wert, DhAussen.Wert, s.TempAustritt.Wert, AlphaAussen.Wert > 8.0 ? 23.0 : 8.0,
                           Waermewiderstand.Wert, s.Get(CStoff::AlphaI));
  kopf->UebernehmeKopfwand(Waermewiderstand.Wert);
  SetzeZusatzwert(kopf->Zusatzwiderstand());
  return KopfwandZaehlt() ? kopf->AussendurchmesserMuendung(DhAussen.Wert) : DhAussen.Wert;
}

// Entry and exit values of the case.
void CRohr::AustrittsWerte(CRechnen& s, double tu, const CAbgasZustand& z, bool reiheA) {
  const RohrGrunddaten* g = Grunddaten();
  const double te = z.Gas[reiheA ? 0 : 1].t;
  const double m = z.MassenstromGesamt();
  const double pL = g != nullptr ? g->Luftdruck() : 0.0;
  const double k = s.Waermedurchgang.Wert;
  const double ai = s.Get(CStoff::AlphaI);
  const double rho1 = pL / s.Get(CStoff::R) / (te + 273.15);
  s.Set(CStoff::Rho1, rho1);
  s.Set(CStoff::W1, z.Flaeche != 0 && rho1 != 0 ? m / z.Flaeche / rho1 : 0.0);
  // A layered wall gives the temperature behind each of its layers; a copy
  // computes them, so that the wall's own values stay those of the case.
  const bool schichten = Bauweise.Wert == 6;
  const double sh = reiheA || GrenzWdwErreicht || g == nullptr ? 1.0 : g->KorrekturSH();
  const auto wandTemperaturen = [&](double t, double tiw, CWDouble (&reihe)[5]) {
    if (schichten) {
      CWdw kopie = Schichten;
      kopie.BerechneWiderstand(Dh.Wert, Dh.Wert, QForm.Wert, t, k, tu, tiw, sh, Luftfuehrung, reihe);
    } else {
      reihe[0].Wert = tiw - Waermewiderstand.Wert * k * (t - tu);
    }
  };
  s.TempInnenwandEintritt.Wert = te - k / ai * (te - tu);
  wandTemperaturen(te, s.TempInnenwandEintritt.Wert, s.WandTempEintritt);
  const double to = s.TempAustritt.Wert;
  const double rho2 = pL / s.Get(CStoff::R) / (to + 273.15);
  s.Set(CStoff::Rho2, rho2);
  s.Set(CStoff::W2, m / Flaeche.Wert / rho2);
  s.BerechneWaermeinhalt(m);
  s.TempInnenwandAustritt.Wert = to - k / ai * (to - tu);
  wandTemperaturen(to, s.TempInnenwandAustritt.Wert, s.WandTempAustritt);
}

void CRohr::BerechneFall(double t, bool ohneSchichten, CRechnen& s) {
  const double tu = Umgebungstemperatur.Wert;
  s.TempMittel.Wert = t;
  double vorher = std::nan("");
  for (int pass = 0; pass < 25 && Runden(Waermewiderstand.Wert, 1000) != Runden(vorher, 1000); ++pass) {
    vorher = Waermewiderstand.Wert;
    const double tm = s.TempMittel.Wert;
    s.BerechneStroemungswerte(s.Massenstrom, Flaeche.Wert, Dh.Wert, Rauhigkeit.Wert, Kettensumme);
    s.BerechneWaermedurchgang(Waermewiderstand.Wert, AlphaAussen.Wert, Dh.Wert, DhAussen.Wert, 1.0);
    s.TempInnenwandEintritt.Wert =
        tm - (tm - tu) * s.Waermedurchgang.Wert / (s.AlphaKond + s.Get(CStoff::AlphaI));
    if (Bauweise.Wert == 6 && !ohneSchichten) {
      Schichten.BerechneWiderstand(Dh.Wert, Dh.Wert, QForm.Wert, tm, s.Waermedurchgang.Wert, tu,
                                   s.TempInnenwandEintritt.Wert, 1.0, Luftfuehrung);
      Waermewiderstand.Wert = Schichten.Widerstand.Wert;
      Wanddicke.Wert = Schichten.Dicke.Wert;
      DhAussen.Wert = Dh.Wert + 2 * Wanddicke.Wert;
    }
    s.WiderstandWand.Wert = Waermewiderstand.Wert;
  }
}

// ---- Pressure step against the flow ----
//
// Friction, velocity, junction and static pressure of the case, added to
// the sums the record carries, and the pressure requirement of the
// combustion air of an air-flue section.
CAbgasZustand* CRohr::BerechneSchritt(CAbgasZustand* zustand, int lastfall, int fallindex, int extra) {
  CAbgasZustand lokal = zustand != nullptr ? *zustand : CAbgasZustand();
  Zustand = lokal;
  if (LetzterFall < 0) throw std::invalid_argument("Berechnungsfall außerhalb der Zustandsreihe");
  CRechnen& r = Fall(lokal.Abzweig.Durchlauf != 0, LetzterFall);
  const int klappe = Formstuecke.KlappeAuswahl.Wert;
  if ((klappe > 0 && Formstuecke.KlappeZu.Wert >= 1000 && Wert9 == 0) ||
      (klappe == 1 && Wert9 == 0 && lokal.Abzweig.Durchlauf) || (extra && Wert9 == 0) ||
      lokal.Abzweig.Zustandsmerker || r.Massenstrom == 0)
    return nullptr;

  const bool mehrfach = Dokument().MehrfachBelegung();
  r.BerechneReibungsdruck(Laenge.Wert + LUES.Wert, Dh.Wert, ZetaSumme.Wert);
  if (mehrfach)
    r.BerechneGeschwindigkeitsdruck(lokal.Abzweig.RhoZweig, lokal.Abzweig.WZweig);
  else
    r.BerechneGeschwindigkeitsdruck();

  // Junction terms: j1, j3 the walked chain's mass flow and area, j2, j4
  // those of the section that holds the tee.
  const CAbgasZustandTeil& tee = lokal.Abzweig;
  const double j1 = tee.MassenstromZweig, j2 = tee.MassenstromEigen, j3 = tee.FlaecheZweig,
               j4 = tee.FlaecheEigen, winkel = tee.Winkel;
  const double staudruck = tee.RhoZweig * 0.5 * tee.WZweig * tee.WZweig;
  r.ZetaVereinigung1.Wert = r.ZetaVereinigung2.Wert = 0;
  r.DruckVereinigung1.Wert = r.DruckVereinigung2.Wert = 0;
  if (tee.Durchgang == 1 && j2 > 0) {
    r.ZetaVereinigung1.Wert = Formstuecke.BerechneDurchgangZeta(-1, j4, j3, j2, j1, winkel);
    r.DruckVereinigung1.Wert = r.ZetaVereinigung1.Wert * staudruck;
  } else if (tee.Durchgang == 2) {
    if (tee.Formstueck.Art == CZeta::Abzweig) {
      r.ZetaVereinigung2.Wert = Formstuecke.BerechneAbzweigZeta(-1, j4, j3, j2, j1, winkel);
    } else {
      CZeta& temporaer = CZeta::Hilfe();
      temporaer.Eintrag[0] = tee.Formstueck;
      if (temporaer.Eintrag[0].Art != 0) temporaer.ZetaEinesEintrags(0);
      r.ZetaVereinigung2.Wert = temporaer.Eintrag[0].Zeta.Wert;
    }
    r.DruckVereinigung2.Wert = r.ZetaVereinigung2.Wert * staudruck;
  }
  r.SummeDruckverluste();
  r.BerechneRuhedruck(LUES.Wert + WirksameHoehe.Wert, lokal.RhoLuft);

  const double pd = Formstuecke.Schalldaempfermodus == 1 ? Formstuecke.SchalldaempferDruck.Wert : 0.0;
  const double pges = r.DruckSumme.Wert, ph = r.DruckRuhe.Wert;
  const AnlagenStruktur* a = Aufbau;
  const auto passt = [a](int maske) { return a != nullptr && a->PasstSystemArt(maske); };
  // The coupled annular gap: the air side follows from the gap's own state.
  const auto ringspalt = [&]() {
    // Several appliances: the gap carries the air of the appliances below
    // its top in this state.
    if (mehrfach) lokal.Luftmassenstrom = r.LuftMassenstrom;
    const double p = BerechneLuftseitenDruck(lokal, lastfall, fallindex, r.Massenstrom, r);
    r.DruckBedarfLuft = p;
    if (VerbLuft) Wert5.Wert = VerbLuft->ZetaSumme();
    return p;
  };
  // The combustion air of an annular gap flows through the gap whether or
  // not its heat exchange with the flue is counted: its pressure belongs to
  // the requirement of the plant (EN 13384-1 5.11.3). An uncoupled gap
  // carries air that the flue does not warm.
  const bool ringspaltLuft = Luftfuehrung == 3 && VerbLuft != nullptr && !Aufsatz;
  const auto ungekoppelt = [&]() {
    if (mehrfach) lokal.Luftmassenstrom = r.LuftMassenstrom;
    const double p = BerechneLuftseitenDruck(lokal, lastfall, fallindex, r.Massenstrom, r);
    r.DruckBedarfLuft = p;
    Wert5.Wert = VerbLuft->ZetaSumme();
    return p;
  };
  double pLuft = 0.0;
  if (IstVerbindungsstueck) {
    if (GrenzWdwErreicht) {
      pLuft = ringspalt();
    } else if (ringspaltLuft) {
      pLuft = ungekoppelt();
    } else if (VerbLuft && (passt(0x1000) || passt(0x3000))) {
      if (mehrfach) lokal.Luftmassenstrom = r.LuftMassenstrom;
      const RohrGrunddaten* g = Grunddaten();
      lokal.TArbeit = g != nullptr ? g->UmgebungsTemperaturFall0() : lokal.TArbeit;
      pLuft = LuftDruckverlust(lokal, lastfall, fallindex);
    }
    Zustand.Druck.PLuft += pLuft;
    Zustand.Druck.PLuftLauf += pLuft;
    const bool abzweigZweig = Zulauf != nullptr && Zulauf->IsKindOf(modulklasse::CAbzweige) &&
                              Zulauf->Zweig != nullptr && Zulauf->Zweig->IsKindOf(modulklasse::CVerb);
    if (abzweigZweig) {
      if (a != nullptr && a->Hosenstueck() == 2 && Belegung == 1)
        Zustand.Druck.PErforderlich += ph - pges - pd;
      else
        Zustand.Druck.PVerfuegbar += ph - pges - pd;
    } else {
      Zustand.Druck.PErforderlich += pges - ph + pd;
      Zustand.Druck.TAustritt = r.TempAustritt.Wert;
    }
  } else if (IstSchornstein()) {
    if (GrenzWdwErreicht) {
      pLuft = ringspalt();
    } else if (ringspaltLuft) {
      pLuft = ungekoppelt();
    } else if (VerbLuft && !Aufsatz &&
               (passt(0x2000) || passt(0x3000) || (a != nullptr && a->AbsVerb() == -1 && passt(0x1000)))) {
      if (mehrfach) lokal.Luftmassenstrom = r.LuftMassenstrom;
      lokal.TArbeit = r.TempMittel.Wert;
      lokal.PArbeit = r.DruckRuhe.Wert;
      pLuft = LuftDruckverlust(lokal, lastfall, fallindex);
    }
    if (a != nullptr && a->Hosenstueck() == 2 && Belegung == 1 && a->ErsterNachHosenstueck() == 0)
      Zustand.Druck.PErforderlich += pges - ph + pd;
    else
      Zustand.Druck.PVerfuegbar += ph - pges - pd;
    CDruckwerte& wand = Zustand.Druck;
    if (LetzterFall < static_cast<int>(ZustaendeA.size()) && ZustaendeA[LetzterFall]) {
      const CRechnen& sa = *ZustaendeA[LetzterFall];
      wand.Alpha = sa.Get(CStoff::AlphaI) + sa.AlphaKond;
      wand.KWert = sa.Waermedurchgang.Wert;
      wand.Taupunkt = sa.Get(CStoff::Taupunkt);
    }
    // The outlet temperature the head checks is that of the temperature
    // series, like the wall data above.
    if (LetzterFall < static_cast<int>(ZustaendeA.size()) && ZustaendeA[LetzterFall])
      wand.TAustritt = ZustaendeA[LetzterFall]->TempAustritt.Wert;
    wand.Waermedurchlasswiderstand = Waermewiderstand.Wert;
    wand.Dh = Dh.Wert;
    wand.Wangendicke = Wanddicke.Wert;
    wand.AlphaAussen = AlphaAussen.Wert;
    wand.Rauhigkeit = Rauhigkeit.Wert;
    wand.Hoehe += LUES.Wert + WirksameHoehe.Wert;
    wand.W = r.Get(CStoff::W);
    wand.W2 = r.Get(CStoff::W2);
    wand.PLuft += pLuft;
  }
  // Common tail: what the next component upstream needs of this section.
  CAbgasZustandTeil& weiter = Zustand.Abzweig;
  Zustand.Druck.PVerluste += pd + pges - ph;
  weiter.RhoZweig = r.Get(CStoff::Rho);
  weiter.WZweig = r.Get(CStoff::W);
  weiter.LuftWerte[0] = r.Get(CStoff::WL);
  weiter.LuftWerte[1] = r.Get(CStoff::RhoL);
  // A duct outside the flue computed its own air state for the case.
  double wDuct = 0, rhoDuct = 0;
  if (VerbLuft && r.Get(CStoff::RhoL) == 0 && VerbLuft->Fallwerte(fallindex, wDuct, rhoDuct)) {
    weiter.LuftWerte[0] = wDuct;
    weiter.LuftWerte[1] = rhoDuct;
  }
  weiter.LuftWerte[2] = r.LuftTempEintritt.Wert;
  r.Druck2 = Zustand.Druck.PVerfuegbar;
  if (WinkelUebernehmen) {
    weiter.MassenstromEigen = r.Massenstrom;
    weiter.FlaecheEigen = Flaeche.Wert;
    weiter.Winkel = Formstuecke.Eintrag[0].Winkel.Wert;
    weiter.Formstueck = Formstuecke.Eintrag[0];
    weiter.LuftWerte[3] = VerbLuft ? VerbLuft->FreieFlaeche() : 0.0;
    weiter.LuftWerte[5] = VerbLuft ? r.LuftMassenstrom : 0.0;
  } else {
    weiter.MassenstromEigen = weiter.FlaecheEigen = weiter.Winkel = 0;
    weiter.Formstueck = CZetaEintrag();
    weiter.LuftWerte[3] = weiter.LuftWerte[5] = 0;
  }
  if (Ueberstroem) {
    if (CAbgasZustand* u = Ueberstroem->BerechneSchritt(&Zustand, lastfall, fallindex, extra))
      Zustand.Erfuellt = Zustand.Erfuellt & u->Erfuellt;
  }
  return &Zustand;
}

// The record's air-path junction values: LuftWerte 4 and 6 the air-duct
// area and air mass flow of the walked chain (filled by the junction), 3
// and 5 those of the section holding the tee, 0 and 1 its air velocity and
// density.
double CRohr::BerechneLuftseitenDruck(const CAbgasZustand& zustand, int lastfall, int fallindex, double,
                                      CRechnen& r) {
  if (!VerbLuft) return 0.0;
  CAbgasZustand lokal = zustand;
  VerbLuft->SetzeWiderstaende(Luftformstuecke);
  if (!GrenzWdwErreicht) {
    lokal.PArbeit = r.DruckRuhe.Wert;
    return LuftDruckverlust(lokal, lastfall, fallindex);
  }
  const double* zusatz = IstVerbindungsstueck ? nullptr : Dokument().LuftZusatzZeta(*this);
  const double zetaL = VerbLuft->BerechneZetaSumme(lokal, zusatz != nullptr ? *zusatz : 0.0);
  const double* L = lokal.Abzweig.LuftWerte;
  Vereinigungsdaten v;
  v.Art = static_cast<int>(lokal.Abzweig.Durchgang);
  v.Winkel = lokal.Abzweig.Winkel;
  v.a1 = L[4];
  v.a2 = L[3];
  v.a3 = L[6];
  v.a4 = L[5];
  v.wXL = L[0];
  v.rhoXL = L[1];
  return r.BerechneLuftseitenDruckRingspalt(v, lokal.RhoLuft, WirksameHoehe.Wert, VerbLuft->Laenge(),
                                            VerbLuft->HydraulischerDurchmesser(), zetaL,
                                            Dokument().MehrfachBelegung());
}

// ---- Result accessors for the document and the chimney head ----

void CRohr::GetDruckWerte(int n, int& belegungsIndex, double& wandTemp, double& grenzTemp, double& frei1,
                          double& frei2) const {
  belegungsIndex = 0;
  wandTemp = grenzTemp = frei1 = frei2 = 0.0;
  if (!HatFall(n, true)) return;
  const CRechnen& a = *ZustaendeA[n];
  belegungsIndex = Belegung - 1;
  wandTemp = a.TempInnenwandMuendung.Wert;
  const bool feucht = Aufbau != nullptr && Aufbau->Feucht() != 0;
  grenzTemp = feucht ? 0.0 : a.Get(CStoff::Taupunkt) + a.Get(CStoff::TaupunktZuschlag);
}

void CRohr::GetGeschwWerte(int n, int& belegungsIndex, double& geschwindigkeit, double& mindest) const {
  belegungsIndex = 0;
  geschwindigkeit = mindest = 0.0;
  if (n == -1 || !HatFall(n, false)) return;
  belegungsIndex = Belegung - 1;
  geschwindigkeit = ZustaendeB[n]->Get(CStoff::W);
  const int grenze = Aufbau != nullptr ? Aufbau->Belegungsgrenze() : 0;
  mindest = Belegung < grenze ? 0.1 : 0.5 * std::pow(Flaeche.Wert / 0.01, 0.25);
}

namespace {
double SE(const CRohr& r) {
  const RohrGrunddaten* g = r.Grunddaten();
  return g != nullptr ? g->SicherheitStroemung() : 1.0;
}
}  // namespace

void CRohr::NimmWiderstand(int n, double& anteil, double& faktor, double& differenz) {
  anteil = faktor = differenz = 0.0;
  if (!HatFall(n, false)) return;
  CRechnen& b = *ZustaendeB[n];
  anteil = b.DruckGeschwindigkeit.Wert;
  b.DruckGeschwindigkeit.Wert = 0;
  faktor = anteil >= 0 ? SE(*this) : 1.0;
  b.SummeDruckverluste();
  differenz = b.DruckSumme.Wert - b.DruckRuhe.Wert;
}

void CRohr::AddiereWiderstand(int n, double p) {
  CRechnen& b = Fall(false, n);
  b.DruckGeschwindigkeit.Wert += p;
  b.DruckSumme.Wert += p > 0 ? p * SE(*this) : p;
}

void CRohr::AddiereDruck(int n, double p) {
  CRechnen& b = Fall(false, n);
  b.DruckSumme.Wert += SE(*this) * p;
  b.DruckReibung.Wert += p;
}

void CRohr::AbzugZusatzWiderstand(int n, double& dp) {
  dp = 0.0;
  CRechnen& b = Fall(false, n);
  double zeta = 0.0;
  if (Formstuecke.GetAbzweigZeta(zeta)) {
    const double w = b.Get(CStoff::W);
    dp = b.Get(CStoff::Rho) * zeta * 0.5 * w * w;
  }
  b.DruckSumme.Wert -= dp * SE(*this);
  b.DruckReibung.Wert -= dp;
}

double CRohr::LuftDruckverlust(const CAbgasZustand& zustand, int lastfall, int fallindex) {
  return VerbLuft ? VerbLuft->BerechneDruckverlust(zustand, lastfall, fallindex) : 0.0;
}
