#include "calc/physics/rechnen.h"

#include <cmath>

#include "calc/physics/umgebung.h"
#include "platform/archive/archive.h"
#include "platform/text/string_table.h"

using zv::physics::Endlich;

CRechnen::CRechnen(const zv::physics::StoffGrunddaten* grunddaten) : CStoff(grunddaten) {}

CRechnen::CRechnen(const CRechnen& other) : CStoff(other) { *this = other; }

CRechnen& CRechnen::operator=(const CRechnen& o) {
  if (this == &o) return *this;
  CStoff::operator=(o);
  // Group A and B, and group C 1-5 and 29-31: whole value objects.
  Waermedurchgang = o.Waermedurchgang;
  WaermedurchgangMuendung = o.WaermedurchgangMuendung;
  Abkuehlzahl = o.Abkuehlzahl;
  TempMittel = o.TempMittel;
  TempAustritt = o.TempAustritt;
  TempEintritt = o.TempEintritt;
  TempInnenwandMuendung = o.TempInnenwandMuendung;
  DruckReibung = o.DruckReibung;
  DruckSumme = o.DruckSumme;
  DruckRuhe = o.DruckRuhe;
  DruckGeschwindigkeit = o.DruckGeschwindigkeit;
  DruckVereinigung1 = o.DruckVereinigung1;
  DruckVereinigung2 = o.DruckVereinigung2;
  ZetaVereinigung2 = o.ZetaVereinigung2;
  ZetaVereinigung1 = o.ZetaVereinigung1;
  for (int i = 0; i < 5; ++i) {
    WandTempMittel[i] = o.WandTempMittel[i];
    WandTempEintritt[i] = o.WandTempEintritt[i];
    WandTempAustritt[i] = o.WandTempAustritt[i];
  }
  TempInnenwandEintritt = o.TempInnenwandEintritt;
  TempInnenwandAustritt = o.TempInnenwandAustritt;
  TempNachTeillaenge = o.TempNachTeillaenge;
  TempInnenwandNachTeillaenge = o.TempInnenwandNachTeillaenge;
  WiderstandWand = o.WiderstandWand;
  WaermeinhaltEintritt = o.WaermeinhaltEintritt;
  WaermeinhaltAustritt = o.WaermeinhaltAustritt;
  WaermeinhaltMittel = o.WaermeinhaltMittel;
  // Group C 6-12 and 15-22 by value only; 13, 14 and 23-28 are not copied.
  LuftWaermedurchgang.Wert = o.LuftWaermedurchgang.Wert;
  LuftAbkuehlzahl.Wert = o.LuftAbkuehlzahl.Wert;
  LuftTempMittel.Wert = o.LuftTempMittel.Wert;
  LuftTempEintritt.Wert = o.LuftTempEintritt.Wert;
  LuftTempAustritt.Wert = o.LuftTempAustritt.Wert;
  Waermekapazitaetsverhaeltnis.Wert = o.Waermekapazitaetsverhaeltnis.Wert;
  LuftseitenFaktor.Wert = o.LuftseitenFaktor.Wert;
  LuftZetaVereinigung2.Wert = o.LuftZetaVereinigung2.Wert;
  LuftZetaVereinigung1.Wert = o.LuftZetaVereinigung1.Wert;
  LuftDruckRuhe.Wert = o.LuftDruckRuhe.Wert;
  LuftDruckGeschwindigkeit.Wert = o.LuftDruckGeschwindigkeit.Wert;
  LuftDruckVereinigung1.Wert = o.LuftDruckVereinigung1.Wert;
  LuftDruckVereinigung2.Wert = o.LuftDruckVereinigung2.Wert;
  LuftDruckReibung.Wert = o.LuftDruckReibung.Wert;
  LuftDruckSumme.Wert = o.LuftDruckSumme.Wert;
  // Plain values, all but heat-generator integer 2.
  WrzWert1 = o.WrzWert1;
  Massenstrom = o.Massenstrom;
  LuftMassenstrom = o.LuftMassenstrom;
  WrzWert2 = o.WrzWert2;
  WrzWert3 = o.WrzWert3;
  WrzWert4 = o.WrzWert4;
  DruckBedarfLuft = o.DruckBedarfLuft;
  CO2 = o.CO2;
  WrzWert5 = o.WrzWert5;
  WrzWert6 = o.WrzWert6;
  WrzInt1 = o.WrzInt1;
  Druck1 = o.Druck1;
  Druck2 = o.Druck2;
  Druck3 = o.Druck3;
  AlphaKond = o.AlphaKond;
  MassenstromKond = o.MassenstromKond;
  Fc0 = o.Fc0;
  Fc1 = o.Fc1;
  Fc2 = o.Fc2;
  Fc3 = o.Fc3;
  Grenzwert = o.Grenzwert;
  WrzInt3 = o.WrzInt3;
  Fallbezeichnung = o.Fallbezeichnung;
  return *this;
}

void CRechnen::BerechneWaermedurchgang(double widerstand, double alphaAussen, double dh, double dha,
                                       double sh) {
  const double alpha = Get(AlphaI) + AlphaKond;
  Waermedurchgang.Wert = Endlich(1.0 / (1.0 / alpha + sh * (widerstand + dh / (dha * alphaAussen))),
                                 "Wärmedurchgangskoeffizient");
}

void CRechnen::BerechneWaermedurchgangMuendung(double widerstand, double alphaAussen, double dh, double dha,
                                               double sh, double rz) {
  const double alpha = Get(AlphaI) + AlphaKond;
  const double aa = alphaAussen <= 8.0 ? alphaAussen : 23.0;
  WaermedurchgangMuendung.Wert = Endlich(1.0 / (1.0 / alpha + sh * (widerstand + rz + dh / (dha * aa))),
                                         "Wärmedurchgangskoeffizient an der Mündung");
}

void CRechnen::BerechneAbkuehlzahl(double umfang, double laenge, double massenstrom) {
  Abkuehlzahl.Wert = Endlich(Waermedurchgang.Wert * umfang * laenge / (massenstrom * Get(Cp)), "Abkühlzahl");
}

void CRechnen::BerechneMittlereTemperatur(double tu, double te) {
  const double k = Abkuehlzahl.Wert;
  // Without cooling (K = 0) the mean is the entry temperature, the limit of
  // the formula.
  const double t = k == 0.0 ? te : tu + (te - tu) * (1.0 - std::exp(-k)) / k;
  TempMittel.Wert = Endlich(t, "mittlere Abgastemperatur");
}

void CRechnen::BerechneAustrittstemperatur(double tu, double te) {
  TempAustritt.Wert = Endlich(tu + (te - tu) * std::exp(-Abkuehlzahl.Wert), "Abgasaustrittstemperatur");
}

void CRechnen::BerechneReibungsdruck(double laenge, double dh, double zetaSumme) {
  const double w = Get(W);
  DruckReibung.Wert =
      Endlich((Get(Psi) * laenge / dh + zetaSumme) * Get(Rho) / 2.0 * w * w, "Reibungsdruck");
}

void CRechnen::SummeDruckverluste() {
  const double se = Basis().SicherheitStroemung();
  auto f = [se](double x) { return x > 0.0 ? se : 1.0; };
  const double pg = DruckGeschwindigkeit.Wert, pv1 = DruckVereinigung1.Wert, pv2 = DruckVereinigung2.Wert;
  DruckSumme.Wert =
      Endlich(se * DruckReibung.Wert + f(pg) * pg + f(pv1) * pv1 + f(pv2) * pv2, "Summe der Druckverluste");
}

void CRechnen::BerechneGeschwindigkeitsdruck() {
  const double w1 = Get(W1), w2 = Get(W2);
  DruckGeschwindigkeit.Wert =
      Endlich(Get(Rho2) * w2 * w2 / 2.0 - Get(Rho1) * w1 * w1 / 2.0, "Geschwindigkeitsdruck");
}

void CRechnen::BerechneGeschwindigkeitsdruck(double rhoX, double wX) {
  if (rhoX == 0.0) {
    DruckGeschwindigkeit.Wert = 0.0;
    return;
  }
  const double w = Get(W);
  DruckGeschwindigkeit.Wert = Endlich(rhoX * wX * wX / 2.0 - Get(Rho) * w * w / 2.0, "Geschwindigkeitsdruck");
}

void CRechnen::BerechneRuhedruck(double hoehe, double rhoLuft) {
  DruckRuhe.Wert = Endlich((rhoLuft - Get(Rho)) * 9.81 * hoehe, "Ruhedruck");
}

void CRechnen::BerechneGrenzlaenge(double umfang, double tu, double tuw, double massenstrom, double laenge,
                                   bool frostgrenze) {
  const double theta = frostgrenze ? 0.0 : Get(Taupunkt);
  const double k = Waermedurchgang.Wert;
  const double kappa = k / (Get(AlphaI) + AlphaKond);
  const double tStern = (theta - kappa * tuw) / (1.0 - kappa);
  const double q = (TempEintritt.Wert - tu) / (tStern - tu);
  double l;
  if (q <= 0.0) {
    l = laenge;
  } else {
    l = std::log(q) * Get(Cp) * massenstrom / (umfang * k);
    if (l < 0.0) l = 0.0;
    if (l > laenge) l = laenge;
  }
  Set(Trockenlaenge, Endlich(l, "Grenzlänge"));
}

void CRechnen::BerechneTemperaturNachLaenge(double umfang, double massenstrom, double teillaenge, double tu,
                                            double tuw, double te) {
  const double k = Waermedurchgang.Wert;
  const double t = tu + (te - tu) * std::exp(-umfang * k * teillaenge / (massenstrom * Get(Cp)));
  TempNachTeillaenge.Wert = Endlich(t, "Abgastemperatur nach Teillänge");
  TempInnenwandNachTeillaenge.Wert =
      Endlich(t - (k / Get(AlphaI)) * (t - tuw), "Innenwandtemperatur nach Teillänge");
}

void CRechnen::BerechneWaermeinhalt(double massenstrom) {
  const double te = TempEintritt.Wert, to = TempAustritt.Wert, tm = TempMittel.Wert;
  const double cpE = Waermekapazitaet(te, CO2, Fc0, Fc1, Fc2, Fc3);
  const double cpO = Waermekapazitaet(to, CO2, Fc0, Fc1, Fc2, Fc3);
  WaermeinhaltEintritt.Wert = Endlich(massenstrom * cpE * (te + 273.15), "Wärmeinhalt am Eintritt");
  WaermeinhaltAustritt.Wert = Endlich(massenstrom * cpO * (to + 273.15), "Wärmeinhalt am Austritt");
  WaermeinhaltMittel.Wert = Endlich(massenstrom * Get(Cp) * (tm + 273.15), "mittlerer Wärmeinhalt");
}

void CRechnen::SetzeLastfall(int flags) {
  Fallcode = flags;
  std::string text;
  if (flags & 1)
    text = zv::text::loadString(139);
  else if (flags & 2)
    text = zv::text::loadString(140);
  else
    text = zv::text::loadString(141);
  if (GasModus == 2) text += ", " + zv::text::loadString(137);
  if ((flags & 8) && zv::physics::Anlage().HatNebenluftgeraet()) text += ", " + zv::text::loadString(138);
  Fallbezeichnung = " (" + text + ")";
}

void CRechnen::BerechneStroemungswerte(double massenstrom, double flaeche, double dh, double rauhigkeit,
                                       double laenge) {
  const double tm = TempMittel.Wert;
  BerechneDichte(tm);
  BerechneGeschwindigkeit(massenstrom, flaeche);
  BerechneViskositaet(tm);
  BerechneReynolds(dh);
  BerechneWaermekapazitaet(tm, CO2, Fc0, Fc1, Fc2, Fc3);
  BerechneWaermeleitfaehigkeit(tm);
  BerechnePrandtl();
  BerechneReibungsbeiwert(dh, rauhigkeit);
  BerechneReibungsbeiwert(dh, 0.0);
  BerechneNusselt(dh, laenge);
  BerechneWaermeuebergang(dh);
}

void CRechnen::Serialize(zv::archive::ArchiveWriter& ar) const {
  Waermedurchgang.Serialize(ar);
  Abkuehlzahl.Serialize(ar);
  TempMittel.Serialize(ar);
  TempAustritt.Serialize(ar);
  DruckReibung.Serialize(ar);
  DruckSumme.Serialize(ar);
  DruckRuhe.Serialize(ar);
  DruckGeschwindigkeit.Serialize(ar);
  TempInnenwandMuendung.Serialize(ar);
  ar.string(Fallbezeichnung);
  WaermedurchgangMuendung.Serialize(ar);
  ar.f64(Massenstrom);
  ar.f64(Massenstrom);
  ar.f64(WrzWert2);
  ar.f64(WrzWert3);
  ar.f64(WrzWert4);
  ar.f64(DruckBedarfLuft);
  ar.i32(WrzInt1);
  ar.f64(Druck1);
  ar.f64(Druck2);
  ar.f64(Druck3);
  ar.f64(WrzWert1);
  ar.f64(CO2);
  ar.f64(WrzWert5);
  ar.f64(WrzWert6);
  DruckVereinigung1.Serialize(ar);
  DruckVereinigung2.Serialize(ar);
  ZetaVereinigung2.Serialize(ar);
  ZetaVereinigung1.Serialize(ar);
  TempEintritt.Serialize(ar);
  TempInnenwandEintritt.Serialize(ar);
  TempInnenwandAustritt.Serialize(ar);
  for (int i = 0; i < 5; ++i) {
    WandTempMittel[i].Serialize(ar);
    WandTempEintritt[i].Serialize(ar);
    WandTempAustritt[i].Serialize(ar);
  }
  TempNachTeillaenge.Serialize(ar);
  TempInnenwandNachTeillaenge.Serialize(ar);
  ar.f64(Fc0);
  ar.f64(Fc1);
  ar.f64(Fc2);
  ar.f64(Fc3);
  WiderstandWand.Serialize(ar);
  for (const CWDouble* v : {&LuftWaermedurchgang, &LuftAbkuehlzahl, &LuftTempMittel, &LuftTempEintritt,
                            &LuftTempAustritt, &Waermekapazitaetsverhaeltnis, &LuftseitenFaktor,
                            &LuftZetaVereinigung2, &LuftZetaVereinigung1, &LuftDruckRuhe,
                            &LuftDruckGeschwindigkeit, &LuftDruckVereinigung1, &LuftDruckVereinigung2,
                            &LuftDruckReibung, &LuftDruckSumme})
    v->Serialize(ar);
  ar.f64(LuftMassenstrom);
  ar.i32(WrzInt3);
  WaermeinhaltEintritt.Serialize(ar);
  WaermeinhaltAustritt.Serialize(ar);
  WaermeinhaltMittel.Serialize(ar);
  for (const CWDouble* v : {&WaermestromAbgas, &WaermestromKonvektionInnen, &WaermestromKonvektionAussen,
                            &WaermestromLuft, &WaermestromUmgebung, &WaermestromStrahlung, &TempRohrAussen,
                            &TempMantel})
    v->Serialize(ar);
  CStoff::Serialize(ar);
}

void CRechnen::Serialize(zv::archive::ArchiveReader& ar, int version) {
  Waermedurchgang.Serialize(ar);
  Abkuehlzahl.Serialize(ar);
  TempMittel.Serialize(ar);
  TempAustritt.Serialize(ar);
  DruckReibung.Serialize(ar);
  DruckSumme.Serialize(ar);
  DruckRuhe.Serialize(ar);
  DruckGeschwindigkeit.Serialize(ar);
  if (version >= 2) TempInnenwandMuendung.Serialize(ar);
  Fallbezeichnung = ar.string();
  if (version >= 5) {
    WaermedurchgangMuendung.Serialize(ar);
    ar.f64();  // the mass flow is stored twice; the second one counts
    Massenstrom = ar.f64();
    WrzWert2 = ar.f64();
    WrzWert3 = ar.f64();
    WrzWert4 = ar.f64();
    DruckBedarfLuft = ar.f64();
    WrzInt1 = ar.i32();
    Druck1 = ar.f64();
    Druck2 = ar.f64();
    Druck3 = ar.f64();
    if (version >= 12) {
      WrzWert1 = ar.f64();
      CO2 = ar.f64();
      WrzWert5 = ar.f64();
      WrzWert6 = ar.f64();
    }
    DruckVereinigung1.Serialize(ar);
    DruckVereinigung2.Serialize(ar);
    if (version >= 117) {
      ZetaVereinigung2.Serialize(ar);
      ZetaVereinigung1.Serialize(ar);
    }
    if (version >= 12) TempEintritt.Serialize(ar);
  }
  if (version >= 34) {
    TempInnenwandEintritt.Serialize(ar);
    TempInnenwandAustritt.Serialize(ar);
    for (int i = 0; i < 5; ++i) {
      WandTempMittel[i].Serialize(ar);
      WandTempEintritt[i].Serialize(ar);
      WandTempAustritt[i].Serialize(ar);
    }
  }
  if (version >= 53) {
    TempNachTeillaenge.Serialize(ar);
    TempInnenwandNachTeillaenge.Serialize(ar);
  }
  if (version >= 61) {
    Fc0 = ar.f64();
    Fc1 = ar.f64();
    Fc2 = ar.f64();
    Fc3 = ar.f64();
  }
  if (version >= 64) WiderstandWand.Serialize(ar);
  if (version >= 79) {
    for (CWDouble* v : {&LuftWaermedurchgang, &LuftAbkuehlzahl, &LuftTempMittel, &LuftTempEintritt,
                        &LuftTempAustritt, &Waermekapazitaetsverhaeltnis, &LuftseitenFaktor,
                        &LuftZetaVereinigung2, &LuftZetaVereinigung1, &LuftDruckRuhe, &LuftDruckGeschwindigkeit,
                        &LuftDruckVereinigung1, &LuftDruckVereinigung2, &LuftDruckReibung, &LuftDruckSumme})
      v->Serialize(ar);
    LuftMassenstrom = ar.f64();
  }
  if (version >= 80) WrzInt3 = ar.i32();
  if (version >= 84) {
    WaermeinhaltEintritt.Serialize(ar);
    WaermeinhaltAustritt.Serialize(ar);
    WaermeinhaltMittel.Serialize(ar);
  }
  if (version >= 115)
    for (CWDouble* v : {&WaermestromAbgas, &WaermestromKonvektionInnen, &WaermestromKonvektionAussen,
                        &WaermestromLuft, &WaermestromUmgebung, &WaermestromStrahlung, &TempRohrAussen,
                        &TempMantel})
      v->Serialize(ar);
  CStoff::Serialize(ar, version);
}
