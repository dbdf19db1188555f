// The report listings of a pipe section: the result rows per case window
// and the flue-gas property rows per case. Chimney sections and connecting
// pieces share them.
#include <cstring>
#include <functional>
#include <string>

#include "calc/physics/components/anlage.h"
#include "calc/physics/components/rohr.h"
#include "platform/text/codepage.h"
#include "platform/text/string_table.h"

namespace {

const CRohr::ZeilenQuelle* g_Quelle = nullptr;

// The texts of the two listings. Registered on first use, so that a program
// that loads its own table afterwards still overrides them.
const zv::text::StringEntry kZeilenTexte[] = {
    {10003, "notwendiger Förderdruck Zuluft"},
    {10048, "mittlere Abgasgeschwindigkeit"},
    {10106, "Verbindungsstück"},
    {10107, "Schornstein"},
    {10108, "Senkrechter Abschnitt Abgasanlage"},
    {10109, "Temperatur bei Beharrung/fehlende Beharrung "},
    {10110, "dynamische Viskosität"},
    {10111, "mittlere Dichte"},
    {10112, "mittlere Abgasgeschwindigkeit"},
    {10113, "Reynoldszahl"},
    {10114, "Wärmeleitfähigkeit Abgas"},
    {10115, "spezifische Wärmekapazität"},
    {10116, "Prandtl-Zahl"},
    {10117, "Rohrreibungszahl - glatt"},
    {10118, "- rauh"},
    {10119, "Nusselt-Zahl"},
    {10120, "Wärmeübergangskoeffizient, innen"},
    {10121, "Wärmeübergangskoeffizient, außen"},
    {10122, "Wärmedurchgangskoeffizient"},
    {10123, "Abkühlzahl"},
    {10124, "mittlere Abgastemperatur"},
    {10125, "Austrittstemperatur"},
    {10126, "Dichte Austritt "},
    {10127, "Abgasgeschwindigkeit Austritt"},
    {10128, "Drücke"},
    {10129, "Widerstandsdruck Reibung u. Form."},
    {10130, "Druckänd. durch Geschwind.änderung"},
    {10131, "Widerstandsdruck"},
    {10132, "Ruhedruck"},
    {10133, "Ringspalt"},
    {10134, "hydraulischer Durchmesser"},
    {10135, "Umfang"},
    {10136, "Querschnitt"},
    {10137, "Rohrreibungszahl"},
    {10138, "Dichte"},
    {10139, "Abgasgeschwindigkeit"},
    {10140, "Förderdruck Zuluft"},
    {10173, " - Förderdruck"},
    {10179, "Abgasmassenstrom im Abschnitt"},
    {10180, "Eintrittstemperatur"},
    {10181, "Austrittstemperatur"},
    {10182, "Ruhedruck"},
    {10183, "Widerstandsdruck"},
    {10185, "Druckänderung durch G.änderung"},
    {10186, "mittlere Dichte"},
    {10187, "Gaskonstante"},
    {10225, "notwendiger Förderdruck"},
    {10253, "tats. notw. Förderdruck Zuluft"},
    {10356, "Verbrennungsluftleitung"},
    {10357, "Zulufttemperatur"},
    {10603, "Innenwandtemperatur Eintritt"},
    {10604, "Aussenwandtemperatur Eintritt"},
    {10605, "- Schicht %d"},
    {10606, "Innenwandtemperatur Austritt"},
    {10607, "Aussenwandtemperatur Austritt"},
    {10686, "Umgebungslufttemperatur"},
    {10867, "Verbrennungsluftmassenstrom"},
    {10868, "Strömungsgeschwindigkeit"},
};

void RegistriereZeilenTexte() {
  static const bool registriert = (zv::text::registerStrings(kZeilenTexte), true);
  (void)registriert;
}

std::string Text(int id) { return zv::text::loadString(id); }

// Print text of a value object (zero written, not blanked).
std::string Druck(const CWDouble& wert) {
  CWDouble kopie = wert;
  std::string t;
  kopie.GetDruckText(t, false);
  return t;
}

// Print text of a plain number through a scratch value.
std::string Druck(double wert) {
  CWDouble hilf;
  hilf.Wert = wert;
  std::string t;
  hilf.GetDruckText(t, false);
  return t;
}

// Text 10605 with the layer number in place of its "%d"; the text is not
// used as a format, so a translated table cannot break the listing.
std::string Schicht(int nummer) {
  std::string t = Text(10605);
  const auto stelle = t.find("%d");
  if (stelle != std::string::npos) t.replace(stelle, 2, std::to_string(nummer));
  return t;
}

using Groesse = std::function<double(const CRechnen&)>;

Groesse Stoff(CStoff::Groesse g) {
  return [g](const CRechnen& r) { return r.Get(g); };
}
Groesse Feld(CWDouble CRechnen::*feld) {
  return [feld](const CRechnen& r) { return (r.*feld).Wert; };
}

}  // namespace

void CRohr::SetzeZeilenQuelle(const ZeilenQuelle* quelle) { g_Quelle = quelle; }

// ---------------------------------------------------------------- results

void CRohr::ErgebnisZeilen(int ersterFall, int endFall, int abschnitt, CAusgabeListe& zeilen) {
  RegistriereZeilenTexte();
  CModul::ErgebnisZeilen(ersterFall, endFall, abschnitt, zeilen);

  const int anzahlB = static_cast<int>(ZustaendeB.size());
  if (endFall > anzahlB) endFall = anzahlB;

  // The record of a case: without steady state when it carries a flow,
  // else the steady-state one. A steady-state list shorter than the other
  // gives an empty cell instead of ending the listing.
  auto satz = [this](int i) -> const CRechnen* {
    const CRechnen* b = ZustaendeB[static_cast<std::size_t>(i)].get();
    if (b->Massenstrom != 0.0) return b;
    return i < static_cast<int>(ZustaendeA.size()) ? ZustaendeA[static_cast<std::size_t>(i)].get() : nullptr;
  };
  auto zeile = [&](int art, const std::string& bezeichnung, const char* einheit) {
    CAusgabeZeile* z = NeueAusgabeZeile(zeilen, abschnitt, Belegung, Position, art);
    z->Bezeichnung = bezeichnung;
    z->Einheit = einheit;
    return z;
  };
  auto werte = [&](const std::string& bezeichnung, const char* einheit, const Groesse& g) {
    CAusgabeZeile* z = zeile(0, bezeichnung, einheit);
    int spalte = 0;
    for (int i = ersterFall; i < endFall; ++i) {
      const CRechnen* r = satz(i);
      if (r != nullptr)
        SetzeAusgabeWert(spalte, z, g(*r));
      else
        ++spalte;
    }
  };

  zeile(1, " ", "");
  std::string titel;
  GetAbschnittsTitel(titel);
  zeile(2, zv::text::toUpper(titel), "");

  if (Ueberstroem) {
    Ueberstroem->ErgebnisZeilen(ersterFall, endFall, abschnitt, zeilen);
    zeile(2, " ", "");
  }

  const double alphaAussen = AlphaAussen.Wert;
  const double widerstand = Waermewiderstand.Wert;
  werte(Text(10179), "kg/s", [](const CRechnen& r) { return r.Massenstrom; });
  werte(Text(10180), "°C", Feld(&CRechnen::TempEintritt));
  werte(Text(10181), "°C", Feld(&CRechnen::TempAustritt));
  werte("mittlere Abgastemperatur", "°C", Feld(&CRechnen::TempMittel));
  werte("Oberflächentemperatur Austritt", "°C", Feld(&CRechnen::TempInnenwandAustritt));
  werte("Wärmeinhalt - Eintritt", "J/s", Feld(&CRechnen::WaermeinhaltEintritt));
  werte("Wärmeinhalt - Austritt", "J/s", Feld(&CRechnen::WaermeinhaltAustritt));
  werte("Wärmeinhalt - mittlere", "J/s", Feld(&CRechnen::WaermeinhaltMittel));
  werte("innerer Wärmeübergangskoeffizient", "W/(m²K)", Stoff(CStoff::AlphaI));
  werte("Reynolds-Zahl", "", Stoff(CStoff::Re));
  werte("Nusselt-Zahl", "", Stoff(CStoff::Nu));
  werte("Prandtl-Zahl", "", Stoff(CStoff::Pr));
  werte("Rohrreibunsgzahl, rauh", "", Stoff(CStoff::Psi));
  werte("Rohrreibunsgzahl, glatt", "", Stoff(CStoff::PsiGlatt));
  werte("aüßerer Wärmeübergangskoeffizient", "W/(m²K)", [alphaAussen](const CRechnen&) { return alphaAussen; });
  werte("Wärmedurchlaßwiderstand", "m²K/W", [widerstand](const CRechnen&) { return widerstand; });
  werte("Wärmedurchgangskoeffizient", "W/(m²K)", Feld(&CRechnen::Waermedurchgang));
  werte("Abkühlzahl", "", Feld(&CRechnen::Abkuehlzahl));
  werte(Text(10186), "kg/m³", Stoff(CStoff::Rho));
  werte(Text(10187), "J/(KG*K)", Stoff(CStoff::R));
  werte(Text(10048), "m/s", Stoff(CStoff::W));
  werte(Text(10185), "Pa", Feld(&CRechnen::DruckGeschwindigkeit));
  werte("Druck. Reibung+Formwiderstand", "Pa", Feld(&CRechnen::DruckReibung));
  werte("Zeta13", "", Feld(&CRechnen::ZetaVereinigung1));
  werte("P13", "Pa", Feld(&CRechnen::DruckVereinigung1));
  werte("Zeta23", "", Feld(&CRechnen::ZetaVereinigung2));
  werte("P23", "Pa", Feld(&CRechnen::DruckVereinigung2));
  werte(Text(10182), "Pa", Feld(&CRechnen::DruckRuhe));
  werte(Text(10183), "Pa", Feld(&CRechnen::DruckSumme));
  werte(Text(10173), "Pa", [](const CRechnen& r) { return r.DruckRuhe.Wert - r.DruckSumme.Wert; });

  // The duct's geometry and records; a section flagged for an annular gap
  // but without a duct object shows the geometry rows empty.
  KanalZeilenwerte kanal;
  const bool kanalBekannt = VerbLuft && g_Quelle != nullptr && g_Quelle->KanalWerte(*VerbLuft, kanal);
  auto geometrie = [&](int id, const char* einheit, const CWDouble& wert) {
    CAusgabeZeile* z = zeile(0, Text(id), einheit);
    if (kanalBekannt) z->Wert[0] = Druck(wert);
  };

  if (GrenzWdwErreicht) {
    zeile(1, Text(10133), "");
    geometrie(10136, "m²", kanal.Flaeche);
    geometrie(10135, "m", kanal.Umfang);
    geometrie(10134, "m", kanal.Dh);
    werte(Text(10867), "kg/s", [](const CRechnen& r) { return r.LuftMassenstrom; });
    werte(Text(10180), "°C", Feld(&CRechnen::LuftTempEintritt));
    werte(Text(10181), "°C", Feld(&CRechnen::LuftTempAustritt));
    werte(Text(10124), "°C", Feld(&CRechnen::LuftTempMittel));
    werte(Text(10186), "kg/m³", Stoff(CStoff::RhoL));
    werte(Text(10868), "m/s", Stoff(CStoff::WL));
    werte("innerer Wärmeübergangskoeffizient", "W/(m²K)", Stoff(CStoff::AlphaLa));
    werte("Reynolds-Zahl", "", Stoff(CStoff::ReL));
    werte("Nusselt-Zahl", "", Stoff(CStoff::NuL));
    werte("Prandtl-Zahl", "", Stoff(CStoff::PrL));
    werte("Rohrreibunsgzahl, rauh", "", Stoff(CStoff::PsiL));
    werte("Rohrreibunsgzahl, glatt", "", Stoff(CStoff::PsiLGlatt));
    werte("aüßerer Wärmeübergangskoeffizient", "W/(m²K)", Stoff(CStoff::AlphaLi));
    werte("Zeta13", "", Feld(&CRechnen::LuftZetaVereinigung1));
    werte("P13", "Pa", Feld(&CRechnen::LuftDruckVereinigung1));
    werte("Zeta23", "", Feld(&CRechnen::LuftZetaVereinigung2));
    werte("P23", "Pa", Feld(&CRechnen::LuftDruckVereinigung2));
    werte(Text(10185), "Pa", Feld(&CRechnen::LuftDruckGeschwindigkeit));
    werte("Druck. Reibung+Formwiderstand", "Pa", Feld(&CRechnen::LuftDruckReibung));
    werte(Text(10182), "Pa", Feld(&CRechnen::LuftDruckRuhe));
    werte(Text(10183), "Pa", Feld(&CRechnen::LuftDruckSumme));
    werte(Text(10253), "Pa", [](const CRechnen& r) { return r.DruckBedarfLuft; });
  }

  if (kanalBekannt && !kanal.Faelle.empty()) {
    zeile(1, Text(10356), "");
    geometrie(10136, "m²", kanal.Flaeche);
    geometrie(10135, "m", kanal.Umfang);
    geometrie(10134, "m", kanal.Dh);
    // Value i from the duct's record i; a shorter record list leaves the
    // rest of the row empty.
    using KanalGroesse = double (*)(const KanalZeilenwerte::Fall&);
    auto kanalWerte = [&](const std::string& bezeichnung, const char* einheit, KanalGroesse g) {
      CAusgabeZeile* z = zeile(0, bezeichnung, einheit);
      int spalte = 0;
      for (int i = ersterFall; i < endFall; ++i) {
        if (i < static_cast<int>(kanal.Faelle.size()))
          SetzeAusgabeWert(spalte, z, g(kanal.Faelle[static_cast<std::size_t>(i)]));
        else
          ++spalte;
      }
    };
    kanalWerte(Text(10867), "kg/s", [](const KanalZeilenwerte::Fall& f) { return f.Massenstrom; });
    const double tZuluft = kanal.Zulufttemperatur;
    werte(Text(10357), "°C", [tZuluft](const CRechnen&) { return tZuluft; });
    kanalWerte(Text(10113), "", [](const KanalZeilenwerte::Fall& f) { return f.Re; });
    kanalWerte(Text(10110), "* 1E-6 * Ns/m²", [](const KanalZeilenwerte::Fall& f) { return f.Eta * 1000000.0; });
    kanalWerte(Text(10137), "", [](const KanalZeilenwerte::Fall& f) { return f.Lambda; });
    kanalWerte(Text(10186), "kg/m³", [](const KanalZeilenwerte::Fall& f) { return f.Rho; });
    kanalWerte(Text(10868), "m/s", [](const KanalZeilenwerte::Fall& f) { return f.W; });
    kanalWerte("Zeta13", "", [](const KanalZeilenwerte::Fall& f) { return f.Zeta13; });
    kanalWerte("P13", "Pa", [](const KanalZeilenwerte::Fall& f) { return f.P13; });
    kanalWerte("Zeta23", "", [](const KanalZeilenwerte::Fall& f) { return f.Zeta23; });
    kanalWerte("P23", "Pa", [](const KanalZeilenwerte::Fall& f) { return f.P23; });
    kanalWerte(Text(10183), "Pa", [](const KanalZeilenwerte::Fall& f) { return f.Druckverlust; });
  }
}

// ---------------------------------------------------------------- properties

void CRohr::StoffwertZeilen(CAusgabeListe& zeilen, int& abschnitt) {
  RegistriereZeilenTexte();
  ++abschnitt;
  auto zeile = [&](int art, const std::string& bezeichnung, const char* einheit) {
    CAusgabeZeile* z = NeueAusgabeZeile(zeilen, abschnitt, Belegung, Position, art);
    z->Bezeichnung = bezeichnung;
    z->Einheit = einheit;
    return z;
  };
  auto ueberschrift = [&](const std::string& bezeichnung) {
    zeile(2, bezeichnung, "");
    zeile(4, "", "");
  };

  CAusgabeZeile* kopf = zeile(0, "", "");
  if (std::strcmp(KlassenName(), "CVerb") == 0) {
    kopf->Art = 1;
    kopf->Bezeichnung = Text(10106);
  } else if (std::strcmp(KlassenName(), "CSchorn") == 0) {
    kopf->Art = 1;
    kopf->Bezeichnung = Text(Aufbau != nullptr && Aufbau->Strukturcode(1) != 0 ? 10108 : 10107);
  }

  double tAussen = 0.0, tNebenluft = 0.0;
  bool imFreien = false;
  const bool aussenBekannt = g_Quelle != nullptr && g_Quelle->Aussenluft(Aufbau, tAussen, tNebenluft, imFreien);
  KanalZeilenwerte kanal;
  const bool kanalBekannt = VerbLuft && g_Quelle != nullptr && g_Quelle->KanalWerte(*VerbLuft, kanal);
  const bool ringspalt = GetLuftfuehrung() == 3;
  const bool luftleitung = Aufbau != nullptr && (Aufbau->PasstSystemArt(0x1000) || Aufbau->PasstSystemArt(0x2000) ||
                                                 Aufbau->PasstSystemArt(0x3000));

  for (std::size_t i = 0; i < ZustaendeA.size(); ++i) {
    const CRechnen& a = *ZustaendeA[i];
    // A non-steady list shorter than the steady one leaves column 2 (and
    // the rows of that list) empty instead of ending the listing.
    const CRechnen* b = i < ZustaendeB.size() ? ZustaendeB[i].get() : nullptr;
    auto zwei = [&](const std::string& bezeichnung, const char* einheit, const Groesse& g, double faktor = 1.0) {
      CAusgabeZeile* z = zeile(0, bezeichnung, einheit);
      z->Wert[0] = Druck(g(a) * faktor);
      if (b != nullptr) z->Wert[1] = Druck(g(*b) * faktor);
    };
    auto nurA = [&](const std::string& bezeichnung, const char* einheit, const CWDouble& w) {
      zeile(0, bezeichnung, einheit)->Wert[0] = Druck(w);
    };
    auto nurB = [&](const std::string& bezeichnung, const char* einheit, const Groesse& g) {
      CAusgabeZeile* z = zeile(0, bezeichnung, einheit);
      if (b != nullptr) z->Wert[0] = Druck(g(*b));
    };

    ueberschrift(Text(10109) + a.Fallbezeichnung);

    // P1: the flue gas.
    zwei(Text(10110), "* 1E-6 * Ns/m²", Stoff(CStoff::Eta), 1000000.0);
    zwei(Text(10111), "kg/m³", Stoff(CStoff::Rho));
    zwei(Text(10187), "J/(kg*K)", Stoff(CStoff::R));
    zwei(Text(10112), "m/s", Stoff(CStoff::W));
    zwei(Text(10113), "", Stoff(CStoff::Re));
    zwei(Text(10114), "W/(m*K)", Stoff(CStoff::Lambda));
    zwei(Text(10115), "J/(kg*K)", Stoff(CStoff::Cp));
    zwei(Text(10116), "", Stoff(CStoff::Pr));
    zwei(Text(10117), "", Stoff(CStoff::PsiGlatt));
    zwei(Text(10118), "", Stoff(CStoff::Psi));
    zwei(Text(10119), "", Stoff(CStoff::Nu));
    zwei(Text(10120), "W/(m²*K)", Stoff(CStoff::AlphaI));
    {
      CAusgabeZeile* z = zeile(0, Text(10121), "W/(m²*K)");
      z->Wert[0] = z->Wert[1] = Druck(AlphaAussen);
    }
    zwei(Text(10122), "W/(m²*K)", Feld(&CRechnen::Waermedurchgang));
    zwei(Text(10123), "", Feld(&CRechnen::Abkuehlzahl));
    {
      CAusgabeZeile* z = zeile(0, Text(10686), "°C");
      z->Wert[0] = Druck(Umgebungstemperatur);
      if (aussenBekannt && b != nullptr)
        z->Wert[1] = Druck((b->Fallcode & 8) != 0 && imFreien ? tNebenluft : tAussen);
    }
    zwei(Text(10124), "°C", Feld(&CRechnen::TempMittel));
    zwei(Text(10125), "°C", Feld(&CRechnen::TempAustritt));
    zwei(Text(10126), "kg/m³", Stoff(CStoff::Rho2));
    zwei(Text(10127), "m/s", Stoff(CStoff::W2));

    // P2: wall temperatures at steady state.
    const bool schichten = Bauweise.Wert == 6;
    nurA(Text(10603), "°C", a.TempInnenwandEintritt);
    nurA(Text(10604), "°C", a.WandTempEintritt[0]);
    nurA("Srad", "", a.LuftseitenFaktor);
    if (schichten)
      for (int s = 1; s < 5; ++s) nurA(Schicht(s + 1), "°C", a.WandTempEintritt[s]);
    nurA(Text(10606), "°C", a.TempInnenwandAustritt);
    nurA(Text(10607), "°C", a.WandTempAustritt[0]);
    if (schichten)
      for (int s = 1; s < 5; ++s) nurA(Schicht(s + 1), "°C", a.WandTempAustritt[s]);

    // P3: the air in the annular gap.
    if (GrenzWdwErreicht) {
      ueberschrift(Text(10133));
      zwei(Text(10110), "* 1E-6 * Ns/m²", Stoff(CStoff::EtaL), 1000000.0);
      zwei(Text(10111), "kg/m³", Stoff(CStoff::RhoL));
      zwei(Text(10112), "m/s", Stoff(CStoff::WL));
      zwei(Text(10113), "", Stoff(CStoff::ReL));
      zwei(Text(10114), "W/(m*K)", Stoff(CStoff::LambdaL));
      zwei(Text(10115), "J/(kg*K)", Stoff(CStoff::CpL));
      zwei(Text(10116), "", Stoff(CStoff::PrL));
      zwei(Text(10117), "", Stoff(CStoff::PsiLGlatt));
      zwei(Text(10118), "", Stoff(CStoff::PsiL));
      zwei(Text(10119), "", Stoff(CStoff::NuL));
      zwei(Text(10120), "W/(m²*K)", Stoff(CStoff::AlphaLa));
      zwei(Text(10121), "W/(m²*K)", Stoff(CStoff::AlphaLi));
      zwei(Text(10122), "W/(m²*K)", Feld(&CRechnen::LuftWaermedurchgang));
      zwei(Text(10123), "", Feld(&CRechnen::LuftAbkuehlzahl));
      zwei(Text(10180), "°C", Feld(&CRechnen::LuftTempEintritt));
      zwei(Text(10124), "°C", Feld(&CRechnen::LuftTempMittel));
      zwei(Text(10125), "°C", Feld(&CRechnen::LuftTempAustritt));
      zwei(Text(10126), "kg/m³", Stoff(CStoff::Rho2L));
      zwei(Text(10127), "m/s", Stoff(CStoff::W2L));
    }

    // P4: the flue-gas pressures without steady state.
    ueberschrift(Text(10128));
    nurB(Text(10129), "Pa", Feld(&CRechnen::DruckReibung));
    nurB(Text(10130), "Pa", Feld(&CRechnen::DruckGeschwindigkeit));
    nurB(Text(10131), "Pa", Feld(&CRechnen::DruckSumme));
    nurB(Text(10132), "Pa", Feld(&CRechnen::DruckRuhe));
    nurB(Text(10225), "Pa", [](const CRechnen& r) { return r.DruckRuhe.Wert - r.DruckSumme.Wert; });

    // The air supply: the duct's records, or the gap's air pressures.
    if ((ringspalt || luftleitung) && kanalBekannt && !kanal.Faelle.empty()) {
      ueberschrift(Text(ringspalt ? 10133 : 10356));
      const KanalZeilenwerte::Fall* f = i < kanal.Faelle.size() ? &kanal.Faelle[i] : nullptr;
      auto kanalZeile = [&](const std::string& bezeichnung, const char* einheit, double KanalZeilenwerte::Fall::*g) {
        CAusgabeZeile* z = zeile(0, bezeichnung, einheit);
        if (f != nullptr) z->Wert[0] = Druck(f->*g);
      };
      nurA(Text(10134), "m", kanal.Dh);
      nurA(Text(10135), "m", kanal.Umfang);
      nurA(Text(10136), "m²", kanal.Flaeche);
      kanalZeile(Text(10137), "", &KanalZeilenwerte::Fall::Lambda);
      kanalZeile(Text(10138), "kg/m³", &KanalZeilenwerte::Fall::Rho);
      kanalZeile(Text(10139), "m/s", &KanalZeilenwerte::Fall::W);
      kanalZeile("Zeta13", "", &KanalZeilenwerte::Fall::Zeta13);
      kanalZeile("P13", "Pa", &KanalZeilenwerte::Fall::P13);
      kanalZeile("Zeta23", "", &KanalZeilenwerte::Fall::Zeta23);
      kanalZeile("P23", "Pa", &KanalZeilenwerte::Fall::P23);
      kanalZeile(Text(10140), "Pa", &KanalZeilenwerte::Fall::Druckverlust);
    } else if (ringspalt) {
      ueberschrift(Text(10133));
      nurB(Text(10129), "Pa", Feld(&CRechnen::LuftDruckReibung));
      nurB(Text(10130), "Pa", Feld(&CRechnen::LuftDruckGeschwindigkeit));
      nurB(Text(10131), "Pa", Feld(&CRechnen::LuftDruckSumme));
      nurB(Text(10132), "Pa", Feld(&CRechnen::LuftDruckRuhe));
      nurB(Text(10003), "Pa", [](const CRechnen& r) { return r.LuftDruckRuhe.Wert + r.LuftDruckSumme.Wert; });
    }
  }
}
