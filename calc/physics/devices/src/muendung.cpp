#include "calc/physics/devices/muendung.h"

#include <cmath>
#include <string>
#include <vector>

#include "calc/physics/components/modul.h"
#include "calc/physics/umgebung.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/kwxfunc.h"
#include "kwxlib/core/textformat.h"
#include "kwxlib/core/zahltext.h"
#include "platform/archive/archive.h"
#include "platform/text/string_table.h"

namespace {
constexpr double kPi = 3.141592654;
constexpr std::uint16_t kMeter = 0x0500;
constexpr std::uint16_t kPascal = 0x0300;

double Grad(double bogen) { return bogen * 180.0 / kPi; }
double TanGrad(double grad) { return std::tan(grad * kPi / 180.0); }

// arccos(l / s) in degrees, or 0 when the triangle does not close.
double Winkel(double l, double s) { return l > 0.0 && s > 0.0 && l <= s ? Grad(std::acos(l / s)) : 0.0; }

}  // namespace

CMuendung::CMuendung() {
  Beschreibe();
  MuendungsText.Text = ProfilLeseString("MUENDUNG", "INIT", "");
  LasMuendungsText.Text = ProfilLeseString("MUENDUNG", "INIT-LAS", "");
}

CMuendung::CMuendung(const CMuendung& other) : CKWXBase(other) { *this = other; }

void CMuendung::Beschreibe() {
  MuendungsText.SetBeschreibung(1654, 0, 10718, 42, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  LasMuendungsText.SetBeschreibung(1667, 0, 1667, 42, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  ZetaAustritt.SetBeschreibung(1225, 0, 10523, 9, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 2, 10724, 0.0, 10.0);
  ZetaEintritt.SetBeschreibung(1226, 0, 10523, 9, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 2, 10724, 0.0, 10.0);
  AbstandA.SetBeschreibung(1218, 0, 10719, 12, KWX_TYP_DEZIMAL_POSITIV, kMeter, kMeter, 1655, 0, 10720, 0.0, 20.0);
  AbstandH.SetBeschreibung(1219, 0, 10719, 12, KWX_TYP_DEZIMAL, kMeter, kMeter, 1656, 0, 10720, -20.0, 20.0);
  Dachneigung.SetBeschreibung(1220, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 0, 10721, 0.0, 80.0);
  LageVerbrennungsluft.SetBeschreibung(1657, 0, 266, 40, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Region.SetBeschreibung(1658, 0, 266, 40, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  Hindernisse.SetBeschreibung(1659, 0, 266, 40, KWX_TYP_TEXT, 0, 0, 0, 0, 0, 0, 0);
  AbstandL.SetBeschreibung(1221, 0, 10719, 12, KWX_TYP_DEZIMAL_POSITIV, kMeter, kMeter, 1660, 0, 10720, 0.0, 200.0);
  WinkelHorizontal.SetBeschreibung(1222, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 0, 10723, 0.0, 180.0);
  WinkelHoehe.SetBeschreibung(1223, 0, 40, 8, KWX_TYP_DEZIMAL_POSITIV, 0, 0, 0, 0, 10723, 0.0, 80.0);
  Winddruck.SetBeschreibung(1224, 0, 40, 8, KWX_TYP_TEXT, kPascal, kPascal, 0, 0, 0, 0, 0);
  LaengeS1.SetBeschreibung(1227, 0, 10719, 12, KWX_TYP_DEZIMAL_POSITIV, kMeter, kMeter, 1664, 0, 10769, 0.0, 50.0);
  LaengeS2.SetBeschreibung(1228, 0, 10719, 12, KWX_TYP_DEZIMAL_POSITIV, kMeter, kMeter, 1665, 0, 10770, 0.0, 50.0);
  LaengeH.SetBeschreibung(1229, 0, 10719, 12, KWX_TYP_DEZIMAL_POSITIV, kMeter, kMeter, 1666, 0, 10771, 0.0, 50.0);
}

CMuendung& CMuendung::operator=(const CMuendung& o) {
  if (this == &o) return *this;
  MuendungsText = o.MuendungsText;
  WeitererWert = o.WeitererWert;
  LasMuendungsText = o.LasMuendungsText;
  DialogFlag = o.DialogFlag;
  WinddruckAus = o.WinddruckAus;
  ZetaAustritt = o.ZetaAustritt;
  ZetaEintritt = o.ZetaEintritt;
  AbstandA = o.AbstandA;
  AbstandH = o.AbstandH;
  Dachneigung = o.Dachneigung;
  LageVerbrennungsluft = o.LageVerbrennungsluft;
  Region = o.Region;
  Hindernisse = o.Hindernisse;
  AbstandL = o.AbstandL;
  WinkelHorizontal = o.WinkelHorizontal;
  WinkelHoehe = o.WinkelHoehe;
  Winddruck = o.Winddruck;
  LaengeS1 = o.LaengeS1;
  LaengeS2 = o.LaengeS2;
  LaengeH = o.LaengeH;
  VorschlagEintritt = o.VorschlagEintritt;
  VorschlagAustritt = o.VorschlagAustritt;
  EingabeStatus = o.EingabeStatus;
  return *this;
}

bool CMuendung::operator==(const CMuendung& o) const {
  return ZetaAustritt.Wert == o.ZetaAustritt.Wert && ZetaEintritt.Wert == o.ZetaEintritt.Wert &&
         AbstandA.Wert == o.AbstandA.Wert && AbstandH.Wert == o.AbstandH.Wert &&
         Dachneigung.Wert == o.Dachneigung.Wert && AbstandL.Wert == o.AbstandL.Wert &&
         WinkelHorizontal.Wert == o.WinkelHorizontal.Wert && WinkelHoehe.Wert == o.WinkelHoehe.Wert &&
         Winddruck.Wert == o.Winddruck.Wert && LaengeS1.Wert == o.LaengeS1.Wert &&
         LaengeS2.Wert == o.LaengeS2.Wert && LaengeH.Wert == o.LaengeH.Wert &&
         MuendungsText.Text == o.MuendungsText.Text && LasMuendungsText.Text == o.LasMuendungsText.Text &&
         LageVerbrennungsluft.Wert == o.LageVerbrennungsluft.Wert && Region.Wert == o.Region.Wert &&
         Hindernisse.Wert == o.Hindernisse.Wert && DialogFlag == o.DialogFlag && WinddruckAus == o.WinddruckAus;
}

void CMuendung::Serialize(zv::archive::ArchiveWriter& ar) const {
  ar.i32(WinddruckAus);
  ar.f64(VorschlagEintritt);
  ar.f64(VorschlagAustritt);
  MuendungsText.Serialize(ar);
  ZetaAustritt.Serialize(ar);
  ZetaEintritt.Serialize(ar);
  AbstandA.Serialize(ar);
  AbstandH.Serialize(ar);
  Dachneigung.Serialize(ar);
  LageVerbrennungsluft.Serialize(ar);
  Region.Serialize(ar);
  Hindernisse.Serialize(ar);
  AbstandL.Serialize(ar);
  WinkelHorizontal.Serialize(ar);
  WinkelHoehe.Serialize(ar);
  Winddruck.Serialize(ar);
  LaengeS1.Serialize(ar);
  LaengeS2.Serialize(ar);
  LaengeH.Serialize(ar);
  WeitererWert.Serialize(ar);
  LasMuendungsText.Serialize(ar);
  ar.i32(DialogFlag);
}

void CMuendung::Serialize(zv::archive::ArchiveReader& ar, int version) {
  WinddruckAus = ar.i32();
  VorschlagEintritt = ar.f64();
  VorschlagAustritt = ar.f64();
  MuendungsText.Serialize(ar);
  ZetaAustritt.Serialize(ar);
  ZetaEintritt.Serialize(ar);
  AbstandA.Serialize(ar);
  AbstandH.Serialize(ar);
  Dachneigung.Serialize(ar);
  LageVerbrennungsluft.Serialize(ar);
  Region.Serialize(ar);
  Hindernisse.Serialize(ar);
  AbstandL.Serialize(ar);
  WinkelHorizontal.Serialize(ar);
  WinkelHoehe.Serialize(ar);
  Winddruck.Serialize(ar);
  if (version >= 62) {
    LaengeS1.Serialize(ar);
    LaengeS2.Serialize(ar);
    LaengeH.Serialize(ar);
  }
  if (version >= 83) WeitererWert.Serialize(ar);
  if (version >= 86) {
    LasMuendungsText.Serialize(ar);
    DialogFlag = ar.i32();
  }
}

void CMuendung::SetzeStandard() {
  *this = CMuendung();
  Hinweis.clear();
  MuendungsText.Text = zv::text::loadString(10773);
  Gesetzt = MuendungsText.Text.empty() ? 0 : 1;
}

int CMuendung::GetLasKennziffer() const {
  if (LasMuendungsText.Text.empty()) return -1;
  return static_cast<int>(TextNachDouble(LasMuendungsText.Text.substr(0, 2)));
}

void CMuendung::UebernehmeGestaltung(const std::string& zeile) {
  std::vector<std::string> feld;
  std::size_t von = 0;
  for (;;) {
    const std::size_t bis = zeile.find(';', von);
    feld.push_back(zeile.substr(von, bis == std::string::npos ? std::string::npos : bis - von));
    if (bis == std::string::npos) break;
    von = bis + 1;
  }
  WinddruckAus = 0;
  if (feld.size() > 2) WeitererWert.Wert = static_cast<std::int16_t>(TextNachDouble(feld[2]));
  if (feld.size() > 3) {
    VorschlagEintritt = TextNachDouble(feld[3]);
    if (VorschlagEintritt != -1.0 && ZetaEintritt.Status != 0) ZetaEintritt.Wert = VorschlagEintritt;
  }
  if (feld.size() > 4) {
    VorschlagAustritt = TextNachDouble(feld[4]);
    if (ZetaAustritt.Status != 0) ZetaAustritt.Wert = VorschlagAustritt;
  }
  if (feld.size() > 5) WinddruckAus = static_cast<std::int32_t>(TextNachDouble(feld[5]));
  BerechneWinddruck();
}

void CMuendung::BerechneWinkel() {
  const double l = AbstandL.Wert;
  WinkelHoehe.Wert = 0.0;
  if (l > 0.0 && LaengeH.Wert > 0.0 && l <= LaengeH.Wert) WinkelHoehe.Wert = Runden(Winkel(l, LaengeH.Wert), 10);
  WinkelHorizontal.Wert = Runden(Winkel(l, LaengeS1.Wert) + Winkel(l, LaengeS2.Wert), 10);
}

double CMuendung::BerechneWinddruck() {
  Winddruck.Wert = 0.0;
  double d = 0.0;
  if (WinddruckAus != 0) {
    Hinweis.clear();
    return 0.0;
  }
  const double p = Region.Wert == 1 ? zv::physics::ProfilZahl("Muendung", "PL_KUESTE", "40.0")
                                    : zv::physics::ProfilZahl("Muendung", "PL_INLAND", "25.0");
  const double a = AbstandA.Wert, h = AbstandH.Wert, alpha = Dachneigung.Wert;

  // Position on the roof.
  if (a < 2.3 && h < 0.4) {
    const double t = TanGrad(alpha);
    if (alpha > 40.0) {
      Winddruck.Wert = p;
      d = t * (2.3 - a);
    } else if (alpha > 25.0 && LageVerbrennungsluft.Wert != 0) {
      if (h >= 0.0 && a > 1.0) {
        Winddruck.Wert = p;
        d = t * (a - 1.0);
      } else if (h < 0.0) {
        const double x = std::fabs(h) * t + a;
        if (x > 1.0) Winddruck.Wert = p;
        d = t * (a - x);
      }
    }
  }

  // Obstacles around the outlet.
  if (Winddruck.Wert == 0.0 && Hindernisse.Wert != 0) {
    BerechneWinkel();
    if (AbstandL.Wert <= 15.0 && WinkelHorizontal.Wert > 30.0 && WinkelHoehe.Wert > 10.0) Winddruck.Wert = p;
  }

  if (d > 0.0)
    Hinweis = FormatiereText(zv::text::loadString(10889), {d});
  else if (d < 0.0)
    Hinweis = FormatiereText(zv::text::loadString(10890), {std::fabs(d)});
  else
    Hinweis.clear();
  return Winddruck.Wert;
}

void CMuendung::AusgabeZeilen(CAusgabeListe& zeilen, int& abschnitt) {
  using zv::text::loadString;
  ++abschnitt;
  auto zeile = [&](const std::string& text, int art) {
    return NeueAusgabeZeile(zeilen, abschnitt, 0, 0, art, text);
  };
  zeile(loadString(10274), 1);
  CAusgabeZeile* z = zeile(MuendungsText.Text, 0);
  z->Wert[0] = WertDruckText(ZetaAustritt);
  z->Wert[1] = WertDruckText(ZetaEintritt);
  z->Einheit = loadString(10384);
  z = zeile(loadString(10823), 0);
  z->Wert[0] = WertDruckText(Winddruck);
  z->Einheit = "Pa";
  z = zeile(loadString(10921), 1);
  z->Wert[0] = loadString(10854 + Region.Wert);

  if (AbstandH.Wert != 0.0 || AbstandA.Wert != 0.0 || Dachneigung.Wert != 0.0) {
    zeile(loadString(10916), 2);
    z = zeile(loadString(10917), 0);
    z->Wert[0] = WertDruckText(AbstandH);
    z->Einheit = AbstandH.GetEinheitName();
    z = zeile(loadString(10918), 0);
    z->Wert[0] = WertDruckText(AbstandA);
    z->Einheit = AbstandA.GetEinheitName();
    z = zeile(loadString(10919), 0);
    z->Wert[0] = WertDruckText(Dachneigung);
    z->Einheit = "°";
    z = zeile(loadString(10920), 1);
    const std::string lage = loadString(10852 + LageVerbrennungsluft.Wert);
    z->Wert[0] = lage.substr(0, lage.find('('));
  }
  if (Hindernisse.Wert != 0) {
    zeile(loadString(10922), 2);
    z = zeile(loadString(10923), 0);
    z->Wert[0] = WertDruckText(AbstandL);
    z->Einheit = AbstandL.GetEinheitName();
    z = zeile(loadString(10924), 0);
    z->Wert[0] = WertDruckText(WinkelHorizontal);
    z->Einheit = "°";
    z = zeile(loadString(10925), 0);
    z->Wert[0] = WertDruckText(WinkelHoehe);
    z->Einheit = "°";
  }
}

void CMuendung::Vorschlag(CWerte* wert) {
  if (wert == &ZetaAustritt) {
    ZetaAustritt.Wert = VorschlagAustritt;
    ZetaAustritt.Status = 2;
  } else if (wert == &ZetaEintritt) {
    ZetaEintritt.Wert = VorschlagEintritt;
    ZetaEintritt.Status = 2;
  }
}

void CMuendung::SpeichereVoreinstellung() {
  ProfilSchreibeString("MUENDUNG", "INIT", MuendungsText.Text);
  ProfilSchreibeString("MUENDUNG", "INIT-LAS", LasMuendungsText.Text);
}

int CMuendung::WertGeaendert(CWerte* wert) {
  BerechneWinddruck();
  if (wert == &ZetaAustritt || wert == &ZetaEintritt) wert->Status = 0;
  return 1;
}

const std::string& CMuendung::GetSektion() {
  static const std::string sektion = "MUENDUNG";
  return sektion;
}

int CMuendung::PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* fehlerIds) {
  meldungen.clear();
  int fehler = 0;
  if (WinddruckAus != 0) return 0;
  std::string m;
  auto pruefe = [&](CWerte& w) {
    w.PruefeGrenzen(m, fehlerIds, &fehler);
    meldungen += m;
  };
  pruefe(AbstandA);
  pruefe(AbstandH);
  pruefe(Dachneigung);
  if (Hindernisse.Wert != 0) {
    pruefe(AbstandL);
    pruefe(LaengeS1);
    pruefe(LaengeS2);
    pruefe(LaengeH);
  }
  return fehler;
}
