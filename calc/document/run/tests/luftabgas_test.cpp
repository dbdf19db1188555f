// Concentric air-flue systems (a concentric connecting piece and a chimney
// section with the combustion air in the annular gap around the flue pipe,
// one appliance or one per storey) through the calculate command: the air balance from the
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
  // Two boilers, one per storey, on the shipped concentric system 80/125
  // of 3 m per storey, calculated.
  void ZweiKessel(CZorvaneDoc& doc) {
    Anlage p;
    p.belegungen = 2;
    p.hoehe = 3.0;
    Baue(doc, p);
    Rechne(doc);
  }
  static const CRechnen& Zustand(const CRohr& r, bool reiheA, std::size_t fall) {
    return *(reiheA ? r.ZustaendeA : r.ZustaendeB).at(fall);
  }
  // The energy balance of one coupled gap in one case (the derivation
  // beside the first test): heat given off by the flue gas = heat taken up
  // by the air + heat lost by the outer duct, within 1 %.
  static void EnergieBilanz(const CRohr& r, const CRechnen& z, double tu) {
    CRechnen cp = z;
    cp.BerechneWaermekapazitaet(z.TempMittel.Wert, z.CO2, z.Fc0, z.Fc1, z.Fc2, z.Fc3);
    const double qGas = z.Massenstrom * cp.Get(CStoff::Cp) * (z.TempEintritt.Wert - z.TempAustritt.Wert);
    const double tl = z.LuftTempMittel.Wert;
    const double qLuft =
        z.LuftMassenstrom * (1011.0 + 0.05 * tl + 0.0003 * tl * tl) * (z.LuftTempEintritt.Wert - z.LuftTempAustritt.Wert);
    const double qVerlust = z.LuftWaermedurchgang.Wert * kPi * r.DhS.Wert * (r.Laenge.Wert + r.LUES.Wert) * (tl - tu);
    EXPECT_GT(qGas, 0.0) << r.KlassenName() << " " << r.Belegung;
    EXPECT_NEAR(qGas, qLuft + qVerlust, 0.01 * qGas) << r.KlassenName() << " " << r.Belegung;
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
      for (const CRohr* r : {static_cast<const CRohr*>(&s), static_cast<const CRohr*>(&v)})
        EnergieBilanz(*r, Zustand(*r, reiheA, fall),
                      reiheA ? r->Umgebungstemperatur.Wert : g.m_Aussentemperatur[0].Wert);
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

// Two condensing boilers of 20 kW, one per storey, on the shipped concentric
// system 80/125 (two chimney sections of 3 m, each boiler on a connecting
// piece of 1 m). The combustion air enters the terminal at the outside air
// of the condition and flows down the gap; at each inlet the boiler there
// draws its share, and the flue gas of every boiler below warms the air
// above. Per state and series, worked from the run's own records:
// - air flows: the upper section carries the air of both boilers,
//   m_L = 2 x 0.00867 kg/s = 0.01733 kg/s at full load (lambda-scaled flue
//   flow 0.00963 kg/s each), the lower section only the lower boiler's;
// - the terminal: the upper section's air at its top equals the outside air
//   (temperature condition -15 C, the outlet's ambient air of wet
//   operation; pressure condition 15 C) within 0.5 K, in every state, also
//   with either boiler alone;
// - the joints: a gap takes at its top the air the gap above delivers at
//   its bottom (the lower chimney section and the connecting piece of the
//   upper boiler from the upper section, the lower boiler's connecting
//   piece from the lower section), within 0.05 K;
// - the energy balance of every gap (derivation at the first test);
// - the required pressure: each boiler's air supply pressure P_B in the
//   result is the sum of the P_B of the gaps its air passes (EN 13384-1
//   5.11.3, each gap at the air flow through it: the upper section's at
//   the flow of both),
//   for the lower boiler 18.97 + 2.77 + 1.38 = 23.12 Pa at full load.
TEST_F(LuftAbgasTest, ZweiKesselLuftbilanzInJedemZustand) {
  CZorvaneDoc doc;
  ZweiKessel(doc);
  ASSERT_EQ(doc.ErgebnisGueltig, 1) << ::testing::PrintToString(Meldungen());
  ASSERT_EQ(doc.SchornListe.size(), 2u);
  ASSERT_EQ(doc.VerbListe.size(), 2u);
  const CRohr* schorn[2] = {nullptr, nullptr};  // by storey: the section above the boiler's inlet
  const CRohr* verb[2] = {nullptr, nullptr};
  for (auto& s : doc.SchornListe) schorn[s->Belegung - 1] = s.get();
  for (auto& v : doc.VerbListe) verb[v->Belegung - 1] = v.get();
  for (const CRohr* r : {schorn[0], schorn[1], verb[0], verb[1]}) {
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->GrenzWdwErreicht) << r->KlassenName() << " " << r->Belegung;
  }
  const CGrunddaten& g = doc.Aufbau.m_Grunddaten;
  const double aussenA = g.GetUmgebungsTemperatur(3, 1, 6.0);
  const double aussenB = g.m_Aussentemperatur[0].Wert;
  EXPECT_EQ(aussenA, -15.0);
  // A boiler out of operation keeps the smallest flow of 1e-9 kg/s.
  const auto laeuft = [](const CRohr& r, bool reiheA, std::size_t f) {
    const auto& reihe = reiheA ? r.ZustaendeA : r.ZustaendeB;
    return f < reihe.size() && reihe[f]->Massenstrom > 1e-6;
  };
  int allein[2] = {0, 0};
  int faelle = 0, druecke = 0;
  for (const bool reiheA : {true, false}) {
    for (std::size_t f = 0; f < schorn[1]->ZustaendeB.size(); ++f) {
      if (!laeuft(*schorn[1], reiheA, f)) continue;
      SCOPED_TRACE(::testing::Message() << "Fall " << f << (reiheA ? ", Temperaturbedingung" : ", Druckbedingung"));
      ++faelle;
      const bool unten = laeuft(*verb[0], reiheA, f), oben = laeuft(*verb[1], reiheA, f);
      if (unten != oben) ++allein[unten ? 0 : 1];
      const CRechnen& s2 = Zustand(*schorn[1], reiheA, f);
      EXPECT_NEAR(s2.LuftTempAustritt.Wert, reiheA ? aussenA : aussenB, 0.5);
      double mL = 0.0;
      for (int k = 0; k < 2; ++k)
        if (laeuft(*verb[k], reiheA, f)) {
          const CRechnen& v = Zustand(*verb[k], reiheA, f);
          mL += v.LuftMassenstrom;
          EXPECT_NEAR(v.LuftTempAustritt.Wert, Zustand(*schorn[k], reiheA, f).LuftTempEintritt.Wert, 0.05) << k;
          EnergieBilanz(*verb[k], v, reiheA ? verb[k]->Umgebungstemperatur.Wert : aussenB);
        }
      EXPECT_NEAR(s2.LuftMassenstrom, mL, 1e-8);
      EnergieBilanz(*schorn[1], s2, reiheA ? schorn[1]->Umgebungstemperatur.Wert : aussenB);
      if (laeuft(*schorn[0], reiheA, f)) {
        const CRechnen& s1 = Zustand(*schorn[0], reiheA, f);
        EXPECT_NEAR(s1.LuftTempAustritt.Wert, s2.LuftTempEintritt.Wert, 0.05);
        EXPECT_NEAR(s1.LuftMassenstrom, Zustand(*verb[0], reiheA, f).LuftMassenstrom, 1e-8);
        EnergieBilanz(*schorn[0], s1, reiheA ? schorn[0]->Umgebungstemperatur.Wert : aussenB);
      }
      // Each boiler's air supply pressure is the sum of its path's gaps.
      if (reiheA || doc.SKopf.ErgebnisMF == nullptr) continue;
      for (const int zustand : {0, 2}) {
        const int slot = doc.SKopf.Zustandsindex[zustand];
        if (slot < 0) continue;
        for (int k = 0; k < 2; ++k) {
          // The state C of each boiler alone has a slot of its own: the
          // one in which only its connecting piece carries flue gas.
          const bool seinFall = zustand == 0 ? static_cast<int>(f) == slot : (k == 0 ? unten && !oben : oben && !unten);
          if (!seinFall) continue;
          double pB = Zustand(*verb[k], false, f).DruckBedarfLuft;
          for (int j = k; j < 2; ++j) pB += Zustand(*schorn[j], false, f).DruckBedarfLuft;
          ++druecke;
          EXPECT_NEAR(doc.SKopf.ErgebnisMF->Zustand[zustand].At(k, 0).Wert[4], pB, 0.05) << "Zustand " << zustand << ", Kessel " << k;
        }
      }
    }
  }
  EXPECT_GE(faelle, 4);
  EXPECT_EQ(druecke, 4);  // both boilers together (A) and each alone (C)
  EXPECT_GE(allein[0], 1);
  EXPECT_GE(allein[1], 1);
}

// The profile may still switch the coupling off ("Global"/"RingSpalt" not
// 0): the gaps then exchange no heat, and their air pressure still enters
// each state's requirement.
TEST_F(LuftAbgasTest, MehrereFeuerstaettenOhneKopplungZaehlenDenLuftweg) {
  ProfilSchreibeString("Global", "RingSpalt", "1");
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

// A state of several appliances whose air does not enter the terminal at
// the outside air is no result, and says why: the air balance of the
// state's records, with the top gap's air moved off by 10 K.
TEST_F(LuftAbgasTest, MehrereFeuerstaettenOffeneLuftbilanzIstKeinErgebnis) {
  CZorvaneDoc doc;
  ZweiKessel(doc);
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  const int slot = doc.SKopf.Zustandsindex[0];
  ASSERT_GE(slot, 0);
  zv::run::CRechenlauf lauf(doc);
  EXPECT_TRUE(lauf.LuftbilanzDesZustands(slot, false));
  EXPECT_TRUE(lauf.Luftbilanztext().empty());
  CSchorn* oben = nullptr;
  for (auto& s : doc.SchornListe)
    if (oben == nullptr || s->Belegung > oben->Belegung) oben = s.get();
  oben->ZustaendeB.at(static_cast<std::size_t>(slot))->LuftTempAustritt.Wert += 10.0;
  EXPECT_FALSE(lauf.LuftbilanzDesZustands(slot, false));
  const std::string m = lauf.Luftbilanztext();
  EXPECT_NE(m.find("Druckbedingung"), std::string::npos) << m;
  EXPECT_NE(m.find("Luftbilanz"), std::string::npos) << m;
  const std::string trenner = DezimalTrenner.empty() ? "." : DezimalTrenner;
  EXPECT_NE(m.find("25" + trenner + "0 °C"), std::string::npos) << m;
}

// The two-storey concentric plant saved and loaded again calculates as it
// did before the save, to the same figures: the load takes the plant over
// from the document it read, and every part of a section (here the
// combustion-air ducts of the gaps) answers to the plant's own structure.
TEST_F(LuftAbgasTest, ZweiGeschosseRechnenNachSpeichernUndLadenGleich) {
  CZorvaneDoc doc;
  Anlage p;
  p.belegungen = 2;
  Baue(doc, p);
  std::string fehler;
  ASSERT_TRUE(doc.OnSaveDocument(ordner + "/zwei.ZQ3", &fehler)) << fehler;
  Rechne(doc);
  ASSERT_EQ(doc.ErgebnisGueltig, 1) << ::testing::PrintToString(Meldungen());
  CZorvaneDoc geladen;
  ASSERT_TRUE(geladen.OnOpenDocument(ordner + "/zwei.ZQ3", &fehler)) << fehler;
  geladen.SetModifiedFlag(1);
  Rechne(geladen);
  ASSERT_EQ(geladen.ErgebnisGueltig, 1) << ::testing::PrintToString(Meldungen());
  ASSERT_EQ(geladen.SchornListe.size(), doc.SchornListe.size());
  for (std::size_t i = 0; i < doc.SchornListe.size(); ++i) {
    const CSchorn& a = *doc.SchornListe[i];
    const CSchorn& b = *geladen.SchornListe[i];
    ASSERT_EQ(a.ZustaendeB.size(), b.ZustaendeB.size());
    for (std::size_t f = 0; f < a.ZustaendeB.size(); ++f) {
      SCOPED_TRACE(::testing::Message() << "Abschnitt " << i << ", Zustand " << f);
      EXPECT_EQ(a.ZustaendeB[f]->TempAustritt.Wert, b.ZustaendeB[f]->TempAustritt.Wert);
      EXPECT_EQ(a.ZustaendeB[f]->DruckBedarfLuft, b.ZustaendeB[f]->DruckBedarfLuft);
    }
  }
}
}  // namespace
