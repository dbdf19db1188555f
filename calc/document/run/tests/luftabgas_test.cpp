// Concentric air-flue systems (one appliance, a concentric connecting piece
// and a chimney section with the combustion air in the annular gap around
// the flue pipe) through the calculate command: the air balance from the
// terminal to the appliance, the energy balance of the gap, the air path's
// pressure in the requirement, and the flue pipe's own outer diameter.
#include <cmath>
#include <string>

#include "calc/physics/rechnen.h"
#include "calc/results/ergebnis.h"
#include "calc/tables/brennstoffe.h"
#include "kwxlib/core/globals.h"
#include "lauf_umfeld.h"

namespace {
using lauf_test::LaufTest;

constexpr double kPi = 3.141592654;
using Anlage = zv::run::LuftAbgasAnlage;
using Wand = Anlage::Wand;

class LuftAbgasTest : public LaufTest {
 protected:
  void Baue(CZorvaneDoc& doc, const Anlage& p) {
    zv::run::BaueBeispielLuftAbgas(doc, p);
    doc.SetModifiedFlag(1);
  }
  void Rechne(CZorvaneDoc& doc) {
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
  }
  static const CRechnen& Zustand(const CRohr& r, bool reiheA, std::size_t fall) {
    return *(reiheA ? r.ZustaendeA : r.ZustaendeB).at(fall);
  }
};

// The 80/125 system of 8 m on the 20 kW condensing boiler, full and part
// load, both conditions. The combustion air enters the terminal at the
// outside air of the condition (temperature condition: the outlet's
// ambient air of wet operation, -15 C; pressure condition: the case's
// outside air, 15 C), leaves the chimney's gap at the temperature at which
// it enters the connecting piece's, and reaches the appliance warmed.
//
// The energy balance of each gap (EN 13384-1 5.8.1 for the flue gas):
//   Q_gas  = m c_p(T_m) (T_e - T_o)          given off by the flue gas
//   Q_air  = m_L c_p,L(T_Lm) (T_Le - T_Lo)   taken up by the air
//   Q_loss = k_L pi D_S L (T_Lm - T_u)        lost by the outer duct
//   c_p,L  = 1011 + 0.05 t + 0.0003 t^2
// with c_p by the flue-gas formula of EN 13384-1 and k_L the outer duct's
// heat transmission at the section's means: Q_gas = Q_air + Q_loss within
// 1 % (the means stand for the pieces' profile).
TEST_F(LuftAbgasTest, LuftbilanzVonDerMuendungBisZurFeuerstaette) {
  CZorvaneDoc doc;
  Baue(doc, {});
  Rechne(doc);
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  // The notice that the air-flue method was not yet cross-checked is gone.
  EXPECT_TRUE(Meldungen().empty());
  ASSERT_EQ(doc.SKopf.AnzahlErgebnisse(), 2);
  const CSchorn& s = *doc.SchornListe[0];
  const CVerb& v = *doc.VerbListe[0];
  ASSERT_TRUE(s.GrenzWdwErreicht);
  ASSERT_TRUE(v.GrenzWdwErreicht);
  const CGrunddaten& g = doc.Aufbau.m_Grunddaten;
  const double tTemperatur = g.GetUmgebungsTemperatur(3, 1, s.Laenge1.Wert + s.Laenge2.Wert);
  EXPECT_EQ(tTemperatur, -15.0);
  for (std::size_t fall = 0; fall < 2; ++fall) {
    for (bool reiheA : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "Fall " << fall << (reiheA ? ", Temperaturbedingung" : ", Druckbedingung"));
      const CRechnen& a = Zustand(s, reiheA, fall);
      const CRechnen& b = Zustand(v, reiheA, fall);
      const double aussen = reiheA ? tTemperatur : g.m_Aussentemperatur[0].Wert;
      EXPECT_NEAR(a.LuftTempAustritt.Wert, aussen, 0.5);
      EXPECT_NEAR(b.LuftTempAustritt.Wert, a.LuftTempEintritt.Wert, 0.05);
      EXPECT_GT(b.LuftTempEintritt.Wert, a.LuftTempEintritt.Wert);
      EXPECT_GT(a.LuftTempEintritt.Wert, aussen + 2.0);
      for (const CRohr* r : {static_cast<const CRohr*>(&s), static_cast<const CRohr*>(&v)}) {
        const CRechnen& z = Zustand(*r, reiheA, fall);
        CRechnen cp = z;
        cp.BerechneWaermekapazitaet(z.TempMittel.Wert, z.CO2, z.Fc0, z.Fc1, z.Fc2, z.Fc3);
        const double qGas = z.Massenstrom * cp.Get(CStoff::Cp) * (z.TempEintritt.Wert - z.TempAustritt.Wert);
        const double tl = z.LuftTempMittel.Wert;
        const double qLuft = z.LuftMassenstrom * (1011.0 + 0.05 * tl + 0.0003 * tl * tl) *
                             (z.LuftTempEintritt.Wert - z.LuftTempAustritt.Wert);
        const double tu = reiheA ? r->Umgebungstemperatur.Wert : g.m_Aussentemperatur[0].Wert;
        const double qVerlust =
            z.LuftWaermedurchgang.Wert * kPi * r->DhS.Wert * (r->Laenge.Wert + r->LUES.Wert) * (tl - tu);
        EXPECT_GT(qGas, 0.0) << r->KlassenName();
        EXPECT_NEAR(qGas, qLuft + qVerlust, 0.01 * qGas) << r->KlassenName();
      }
    }
  }
  // The appliance takes in the air the connecting piece's gap delivers.
  EXPECT_NEAR(doc.IterTemp1, Zustand(v, true, 1).LuftTempEintritt.Wert, 1e-9);
  EXPECT_NEAR(doc.IterTemp2, Zustand(v, false, 1).LuftTempEintritt.Wert, 1e-9);
}

// The combustion air's pressure requirement of the chimney's gap, pressure
// condition, full load (EN 13384-1 5.11.3), from the air temperatures the
// calculation found (gap entry at the terminal T_Lo, exit T_Le, mean T_Lm):
//   rho   = p_L / (288 (T + 273.15)),  w = m_L / (A_L rho)
//   A_L   = pi / 4 (D_S^2 - D_ha^2),  D_hL = 4 A_L / (pi (D_S + D_ha))
//   Re    = w D_hL rho / eta,  eta = 1.5e-5 + 4.7e-8 t - 2e-11 t^2
//   psi   : 1/sqrt(psi) = -2 log10(2.51 / (Re sqrt(psi)) + r / (3.71 D_hL))
//   P_R   = (psi L / D_hL + zeta) rho_m w_m^2 / 2       (zeta: the terminal's air inlet)
//   P_G   = rho_e w_e^2 / 2 - rho_o w_o^2 / 2           (the air accelerates as it warms)
//   P_H   = (rho_L - rho_m) g H                           (the warm air column against the flow)
//   P_B   = 1.2 P_R + 1.2 P_G + P_H                       (S_E = 1.2 on the positive terms)
// The result's supply-air pressure is the sum of both gaps' P_B, and the
// required pressure at the appliance includes it.
TEST_F(LuftAbgasTest, DruckDesRingspaltsImFoerderdruck) {
  CZorvaneDoc doc;
  Baue(doc, {});
  Rechne(doc);
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  const CSchorn& s = *doc.SchornListe[0];
  const CRechnen& z = Zustand(s, false, 0);
  const double pL = doc.Aufbau.m_Grunddaten.m_Luftdruck[0].Wert;
  const double da = 0.084, ds = 0.125, h = 8.0;
  const double aL = kPi / 4 * (ds * ds - da * da);
  const double dhL = 4 * aL / (kPi * (ds + da));
  const double mL = z.LuftMassenstrom;
  const auto rho = [&](double t) { return pL / 288.0 / (t + 273.15); };
  const double tm = z.LuftTempMittel.Wert;
  const double rhoM = rho(tm), wM = mL / (aL * rhoM);
  const double eta = 1.5e-5 + 4.7e-8 * tm - 2e-11 * tm * tm;
  const double re = std::max(wM, 0.5) * dhL * rhoM / eta;
  const double rauh = std::max(s.RauhigkeitAussen.Wert, s.RauhigkeitSchacht.Wert);
  double psi = 0.02;
  for (int i = 0; i < 100; ++i)
    psi = std::pow(1.0 / (-2.0 * std::log10(2.51 / (std::max(re, 2300.0) * std::sqrt(psi)) + rauh / 3.71 / dhL)), 2);
  const double zeta = doc.SKopf.Muendung.ZetaEintritt.Wert;
  const double pR = (psi * h / dhL + zeta) * rhoM * wM * wM / 2;
  const double te = z.LuftTempEintritt.Wert, to = z.LuftTempAustritt.Wert;
  const double we = mL / (aL * rho(te)), wo = mL / (aL * rho(to));
  const double pG = rho(te) * we * we / 2 - rho(to) * wo * wo / 2;
  const double pH = (doc.Aufbau.m_Grunddaten.m_Luftdichte[0].Wert - rhoM) * 9.81 * h;
  const double pB = 1.2 * pR + 1.2 * pG + pH;
  EXPECT_GT(pH, 0.0);
  EXPECT_NEAR(z.DruckBedarfLuft, pB, 0.01 * pB);
  const CErgebnis& e = *doc.SKopf.Ergebnisse[0];
  const double beide = z.DruckBedarfLuft + Zustand(*doc.VerbListe[0], false, 0).DruckBedarfLuft;
  EXPECT_NEAR(e.PZuluft, beide, 1e-9);
  EXPECT_GT(e.PZuluft, 5.0);
}

// A wall-mounted boiler with the flows of 24 kW and a fan of 60 Pa on
// 60/100, 5 m: its fan pushes the flue gas through the flue but not the
// combustion air through the gap as well. The pressure condition fails,
// with the coupling (default) and with the profile's key switching the
// coupling off: the air's path is counted either way; only the coupled gap
// warms the air.
TEST_F(LuftAbgasTest, GeblaeseSchafftNichtBeideWege) {
  Anlage p;
  p.dh = 0.060;
  p.dhS = 0.100;
  p.hoehe = 5.0;
  p.m = 0.01153;
  p.tw = 65.0;
  p.pw = -60.0;
  for (const char* ringspalt : {"", "1"}) {
    SCOPED_TRACE(::testing::Message() << "RingSpalt=" << ringspalt);
    if (*ringspalt) ProfilSchreibeString("Global", "RingSpalt", ringspalt);
    CZorvaneDoc doc;
    Baue(doc, p);
    Rechne(doc);
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    const CSchorn& s = *doc.SchornListe[0];
    EXPECT_EQ(s.GrenzWdwErreicht, *ringspalt == 0);
    const CErgebnis& e = *doc.SKopf.Ergebnisse[0];
    EXPECT_EQ(e.Erfuellt[BEDINGUNG_DRUCK], 0);
    // Without the air path the fan would do.
    EXPECT_GE(e.Pz, e.Pze - e.PZuluft);
    EXPECT_GT(e.PZuluft, 10.0);
    const CRechnen& b = Zustand(s, false, 0);
    if (*ringspalt == 0) {
      EXPECT_GT(b.LuftTempEintritt.Wert, b.LuftTempAustritt.Wert + 5.0);
    }
  }
}

// The air in the gap borders the flue pipe's own outer surface: 0.084 m for
// the 80 mm pipe with its 2 mm wall, whether the wall is fixed (its wall
// thickness reaches to the outer duct), the product spread over the layers,
// or the product standing whole in the first layer (its thickness holds the
// gap and the outer pipe). The inner wall's Nusselt number of the gap is
//   Nu_L,i = 0.86 (D_hL / D_ha)^0.16 Nu_L
// and the gap's free cross section A_L = pi/4 (0.125^2 - 0.084^2).
TEST_F(LuftAbgasTest, AussendurchmesserDesAbgasrohrs) {
  for (Wand w : {Wand::Fest, Wand::Produkt, Wand::ProduktGanz}) {
    SCOPED_TRACE(static_cast<int>(w));
    CZorvaneDoc doc;
    Anlage p;
    p.wand = w;
    Baue(doc, p);
    Rechne(doc);
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    const CSchorn& s = *doc.SchornListe[0];
    EXPECT_NEAR(s.DhS.Wert, 0.125, 1e-12);
    const double aL = kPi / 4 * (0.125 * 0.125 - 0.084 * 0.084);
    const double dhL = 4 * aL / (kPi * (0.125 + 0.084));
    EXPECT_NEAR(s.VerbLuft->FreieFlaeche(), aL, 1e-6);
    EXPECT_NEAR(s.VerbLuft->HydraulischerDurchmesser(), dhL, 1e-6);
    const CRechnen& a = Zustand(s, true, 0);
    EXPECT_NEAR(a.Get(CStoff::NuLi) / a.Get(CStoff::NuL), 0.86 * std::pow(dhL / 0.084, 0.16), 1e-6);
    EXPECT_NEAR(s.DhAussen.Wert, 0.084, 1e-9);
  }
}

// A section entered on the shipped concentric system takes the outer duct's
// size of the product for its flue size (0.125 m for 0.080 m): the inner
// pipe fits, the range check passes and the plant reaches a calculation.
TEST_F(LuftAbgasTest, KonzentrischesSystemNimmtSchachtmass) {
  CZorvaneDoc doc;
  Baue(doc, {});
  CSchorn& s = *doc.SchornListe[0];
  EXPECT_NEAR(s.DhS.Wert, 0.125, 1e-12);
  EXPECT_GT(s.BerechneRingspalt(), 0.0);
  std::string meldung;
  s.PruefeAlleGrenzen(meldung, nullptr);
  EXPECT_EQ(meldung.find("Innenrohr paßt nicht"), std::string::npos) << meldung;
  Rechne(doc);
  EXPECT_EQ(doc.ErgebnisGueltig, 1);
}

// An air path that does not close is no proof: a correction pass whose top
// section takes in air other than the outside air (here handed to it as if
// from a section above) ends with the results invalid and says why.
TEST_F(LuftAbgasTest, OffeneLuftbilanzIstKeinErgebnis) {
  CZorvaneDoc doc;
  Baue(doc, {});
  Rechne(doc);
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  CSchorn& s = *doc.SchornListe[0];
  s.LuftOben[1].Rand = {0.0, 25.0};
  s.LuftOben[1].Gesetzt = true;
  zv::run::CRechenlauf lauf(doc);
  g_Lastfall = 1;
  g_Fallindex = 0xFFFF;
  EXPECT_FALSE(lauf.KorrekturLauf());
  EXPECT_EQ(doc.Rechenfehler, 1);
  ASSERT_FALSE(Meldungen().empty());
  const std::string m = Meldungen().back();
  EXPECT_NE(m.find("Druckbedingung"), std::string::npos) << m;
  EXPECT_NE(m.find("Luftbilanz"), std::string::npos) << m;
  const std::string trenner = DezimalTrenner.empty() ? "." : DezimalTrenner;
  EXPECT_NE(m.find("25" + trenner + "0 °C"), std::string::npos) << m;
  EXPECT_NE(m.find("15" + trenner + "0 °C"), std::string::npos) << m;
}

// Several appliances on one air-flue chimney (two storeys, each with its
// concentric connecting piece) keep the coupling off unless the profile
// asks for it; the air path's pressure still enters each state's
// requirement, and the plant is calculated.
TEST_F(LuftAbgasTest, MehrereFeuerstaettenZaehlenDenLuftweg) {
  CZorvaneDoc doc;
  Anlage p;
  p.belegungen = 2;
  p.hoehe = 3.0;
  p.dh = 0.100;
  p.dhVerb = 0.080;
  Baue(doc, p);
  Rechne(doc);
  EXPECT_EQ(doc.ErgebnisGueltig, 1);
  double pB = 0.0;
  for (auto& s : doc.SchornListe) {
    EXPECT_EQ(s->Luftfuehrung, 3);
    EXPECT_FALSE(s->GrenzWdwErreicht);
    for (const auto& b : s->ZustaendeB) pB = std::max(pB, b->DruckBedarfLuft);
  }
  EXPECT_GT(pB, 1.0);
}

}  // namespace
