// The pipe section's air-supply parts: created through the registered
// factory, found in the section's tree branch and in its plant-file record,
// and the combustion-air side of the pressure step against the flow.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "calc/physics/components/schorn.h"
#include "calc/physics/components/tests/testumgebung.h"
#include "calc/physics/components/verb.h"
#include "calc/plant/supply/rohrteile.h"
#include "platform/archive/archive.h"
#include "platform/text/string_table.h"
#include "supply_umfeld.h"

namespace {

using zv::supply::UeberStroemModul;
using zv::supply::VerbLuftAdapter;

// The document answers question 65 for the section under test.
struct Dokument65 : komponenten::test::Dokument {
  double zeta65Wert = 0.0;
  const double* zeta65 = nullptr;
  const double* LuftZusatzZeta(const CModul&) const override { return zeta65; }
};

// A tree control that records its items.
struct Baum : AnlagenBaum {
  struct Knoten {
    std::string text;
    int daten;
  };
  std::map<Eintrag, Knoten> knoten;
  Eintrag naechster = 1;
  Eintrag NeuesKind(Eintrag, const std::string& text, int, int daten) override {
    knoten[naechster] = {text, daten};
    return naechster++;
  }
  void SetzeBild(Eintrag, int) override {}
  Eintrag ErstesKind(Eintrag) const override { return 0; }
  Eintrag NaechstesGeschwister(Eintrag) const override { return 0; }
  int Daten(Eintrag e) const override { return knoten.at(e).daten; }
};

class RohrTeileTest : public supply_test::SupplyTest {
 protected:
  void SetUp() override {
    SupplyTest::SetUp();
    SetzeDokument(&dok);
    zv::supply::RegistriereRohrTeile();
  }
  void TearDown() override {
    SetzeTeileFabrik(nullptr);
    SupplyTest::TearDown();
  }
  // One case (index 0) in both series with the given flue-gas mass flow;
  // series B, the one a record with pass 0 selects, is returned.
  CRechnen& EinFall(CRohr& s, double massenstrom) {
    s.LetzterFall = 0;
    s.ZustaendeA.push_back(std::make_unique<CRechnen>(&umgebung.aufbau.grunddaten));
    s.ZustaendeB.push_back(std::make_unique<CRechnen>(&umgebung.aufbau.grunddaten));
    for (auto* r : {s.ZustaendeA[0].get(), s.ZustaendeB[0].get()}) {
      r->Massenstrom = massenstrom;
      r->Set(CStoff::Rho, 0.9);
      r->Set(CStoff::W, 3.0);
    }
    return *s.ZustaendeB[0];
  }

  komponenten::test::Umgebung umgebung;  // its document is replaced by dok
  Dokument65 dok;
};

TEST_F(RohrTeileTest, FactoryPartsAreFoundInTreeAndPlantFile) {
  umgebung.aufbau.systemArt = 0x2000;  // air side on the chimney section
  g_ArchivDateiName = "anlage.zq1";
  CSchorn a;
  a.Aufbau = &umgebung.aufbau;
  a.Luftfuehrung = 2;
  a.ErzeugeVerbLuft(&umgebung.aufbau);
  ASSERT_NE(dynamic_cast<VerbLuftAdapter*>(a.VerbLuft.get()), nullptr);
  a.VerbLuft->SetzeKanal(7.5, 0, 0.002, 0.03, 0.7, 0.17);
  a.HatUeberstroem = 1;
  a.Ueberstroem = TeileFabrik()->NeuesUeberStroem();
  ASSERT_NE(a.Ueberstroem, nullptr);
  EXPECT_STREQ(a.Ueberstroem->KlassenName(), "CUeberStroem");
  EXPECT_TRUE(a.Ueberstroem->IsKindOf(modulklasse::CUeberStroem));
  static_cast<UeberStroemModul&>(*a.Ueberstroem).Oeffnung.Zeta.Wert = 2.5;

  Baum baum;
  a.FuelleBaumzweig(&baum, 0);
  std::map<int, std::string> zweig;
  for (const auto& [id, k] : baum.knoten) zweig[k.daten] = k.text;
  EXPECT_EQ(zweig[3], zv::text::loadString(10356));
  EXPECT_EQ(zweig[4], zv::text::loadString(10875));

  a.AbluftVentile = TeileFabrik()->NeueAbluftVentile();
  ASSERT_NE(dynamic_cast<zv::supply::AbluftVentilAdapter*>(a.AbluftVentile.get()), nullptr);
  static_cast<zv::supply::AbluftVentilAdapter&>(*a.AbluftVentile).Ventile.m_Zeta1.Wert = 1.75;
  g_ArchivDateiName = "anlage.spd";  // the valves are filed in these files only

  // Reading the record creates the three parts through the factory.
  zv::archive::ArchiveWriter w;
  a.Serialize(w);
  CSchorn b;
  b.Aufbau = &umgebung.aufbau;
  zv::archive::ArchiveReader r(w.data());
  b.Serialize(r, DATEI_VERSION_AKTUELL);
  EXPECT_TRUE(r.atEnd());
  auto* leitung = dynamic_cast<VerbLuftAdapter*>(b.VerbLuft.get());
  ASSERT_NE(leitung, nullptr);
  EXPECT_DOUBLE_EQ(leitung->Leitung.Laenge.Wert, 7.5);
  EXPECT_DOUBLE_EQ(leitung->FreieFlaeche(), 0.03);
  ASSERT_NE(dynamic_cast<UeberStroemModul*>(b.Ueberstroem.get()), nullptr);
  EXPECT_DOUBLE_EQ(static_cast<UeberStroemModul&>(*b.Ueberstroem).Oeffnung.Zeta.Wert, 2.5);
  EXPECT_TRUE(a.VerbLuft->IstGleich(*b.VerbLuft));
  EXPECT_TRUE(a.Ueberstroem->IstGleich(*b.Ueberstroem));
  auto* ventile = dynamic_cast<zv::supply::AbluftVentilAdapter*>(b.AbluftVentile.get());
  ASSERT_NE(ventile, nullptr);
  EXPECT_DOUBLE_EQ(ventile->Ventile.m_Zeta1.Wert, 1.75);
  EXPECT_TRUE(a.AbluftVentile->IstGleich(*b.AbluftVentile));
  g_ArchivDateiName = "anlage.zq1";
  static_cast<UeberStroemModul&>(*b.Ueberstroem).Oeffnung.Zeta.Wert = 3.0;
  EXPECT_FALSE(a.Ueberstroem->IstGleich(*b.Ueberstroem));
  CSchorn c(a);  // a copy owns copies of the parts
  ASSERT_NE(c.VerbLuft, nullptr);
  ASSERT_NE(c.Ueberstroem, nullptr);
  EXPECT_NE(c.VerbLuft.get(), a.VerbLuft.get());
  EXPECT_TRUE(c.VerbLuft->IstGleich(*a.VerbLuft));
  EXPECT_TRUE(c.Ueberstroem->IstGleich(*a.Ueberstroem));
}

// Annular gap coupled to the flue (air-flue system), single occupancy,
// junction through the branch of a tee on the air path. The section:
// H = 5 m; its duct L_L = 5 m, A_L = 0.02 m², U_L = 0.6 m, so
// D_h,L = 4 A / U = 0.13333 m; no fittings, Σζ_L = 0 + 0.5 (question 65).
// State of the gap: ρ_L = 1.1 kg/m³, w_L = 2 m/s, ψ_L = 0.03; outside air
// ρ_L,u = 1.2 kg/m³. Joining stream: w_x,L = 1.5 m/s, ρ_x,L = 1.1 kg/m³,
// a1 = 0.02, a2 = 0.01 m² (areas), a3 = 0.01, a4 = 0.005 kg/s, β = 45°.
//   P_H,L = (1.2 − 1.1) · 5 · 9.81                           = 4.905 Pa
//   P_R,L = (5 · 0.03 / 0.13333 + 0.5) · 1.1 · 2² / 2       = 3.575 Pa
//   q = a1/a2 = 2, s = a4/a3 = 0.5:
//   ζ_V2,L = (1 − 2·s·q·cos 45° + (s·q)²) (1 − 0.3 q^0.27 s^0.11)
//          = 0.585786 · 0.664816                             = 0.389439
//   P_V2,L = 0.389439 · 1.1 · 1.5² / 2                       = 0.481931 Pa
//   P_G,L = ρ_e w_e²/2 − ρ_o w_o²/2 of the gap's end values:
//     row 1: 1.05 · 2.1²/2 − 1.15 · 1.9²/2 = +0.2395 Pa (weighted 1.2)
//     row 2: 1.15 · 1.9²/2 − 1.05 · 2.1²/2 = −0.2395 Pa (unweighted)
//   P_B = 1.2 P_R,L + 1.2 P_V2,L + g(P_G,L) + P_H,L
//     row 1: 4.29 + 0.578317 + 0.2874 + 4.905 = 10.060717 Pa
//     row 2: 4.29 + 0.578317 − 0.2395 + 4.905 =  9.533817 Pa
TEST_F(RohrTeileTest, CoupledAnnularGapAddsCombustionAirSide) {
  struct Zeile {
    double rho1, w1, rho2, w2, pB;
  };
  const Zeile zeilen[] = {{1.15, 1.9, 1.05, 2.1, 10.060717}, {1.05, 2.1, 1.15, 1.9, 9.533817}};
  dok.zeta65Wert = 0.5;
  dok.zeta65 = &dok.zeta65Wert;
  for (const Zeile& z : zeilen) {
    CSchorn s;
    s.Aufbau = &umgebung.aufbau;
    s.Luftfuehrung = 3;
    s.GrenzWdwErreicht = true;
    s.Laenge.Wert = s.WirksameHoehe.Wert = 5.0;
    s.LUES.Wert = 0.0;
    s.Dh.Wert = 0.15;
    s.ErzeugeVerbLuft(&umgebung.aufbau);
    s.VerbLuft->SetzeKanal(5.0, 0, 0.001, 0.02, 0.6, 4 * 0.02 / 0.6);
    CRechnen& r = EinFall(s, 0.05);
    r.Set(CStoff::RhoL, 1.1);
    r.Set(CStoff::WL, 2.0);
    r.Set(CStoff::PsiL, 0.03);
    r.Set(CStoff::Rho1L, z.rho1);
    r.Set(CStoff::W1L, z.w1);
    r.Set(CStoff::Rho2L, z.rho2);
    r.Set(CStoff::W2L, z.w2);

    CAbgasZustand ein;
    ein.RhoLuft = 1.2;
    ein.Druck.PLuft = 1.0;  // carried from the sections above
    ein.Abzweig.Durchgang = 2;
    ein.Abzweig.Winkel = 45.0;
    double* L = ein.Abzweig.LuftWerte;
    L[0] = 1.5;    // w_x,L
    L[1] = 1.1;    // ρ_x,L
    L[4] = 0.02;   // a1
    L[3] = 0.01;   // a2
    L[6] = 0.01;   // a3
    L[5] = 0.005;  // a4
    CAbgasZustand* aus = s.BerechneSchritt(&ein, 0, 0, 0);
    ASSERT_EQ(aus, &s.Zustand);
    EXPECT_NEAR(r.DruckBedarfLuft, z.pB, 1e-5);
    EXPECT_NEAR(r.LuftDruckRuhe.Wert, 4.905, 1e-9);
    EXPECT_NEAR(r.LuftDruckReibung.Wert, 3.575, 1e-9);
    EXPECT_NEAR(r.LuftZetaVereinigung2.Wert, 0.389439, 1e-6);
    EXPECT_NEAR(aus->Druck.PLuft, 1.0 + z.pB, 1e-5);
    EXPECT_DOUBLE_EQ(aus->Druck.PLuftLauf, 0.0);  // a chimney section adds to the first sum only
    EXPECT_DOUBLE_EQ(s.Wert5.Wert, 0.5);           // the duct's Σζ_L with question 65
  }
}

TEST_F(RohrTeileTest, AirSideOfUncoupledSectionsFollowsArrangement) {
  // A chimney section whose arrangement matches none of the masks: no air
  // side, the flue-gas losses still enter the total.
  {
    CSchorn s;
    s.Aufbau = &umgebung.aufbau;
    s.Luftfuehrung = 2;
    s.Dh.Wert = 0.15;
    s.Laenge.Wert = s.WirksameHoehe.Wert = 4.0;
    s.ErzeugeVerbLuft(&umgebung.aufbau);
    s.VerbLuft->SetzeKanal(4.0, 0, 0.001, 0.02, 0.6, 4 * 0.02 / 0.6);
    CRechnen& r = EinFall(s, 0.05);
    CAbgasZustand ein;
    ein.RhoLuft = 1.2;
    ein.Luftmassenstrom = 0.05;
    CAbgasZustand* aus = s.BerechneSchritt(&ein, 0, 0, 0);
    ASSERT_NE(aus, nullptr);
    EXPECT_DOUBLE_EQ(aus->Druck.PLuft, 0.0);
    EXPECT_NEAR(aus->Druck.PVerluste, r.DruckSumme.Wert - r.DruckRuhe.Wert, 1e-12);
    EXPECT_NE(r.DruckRuhe.Wert, 0.0);
  }
  // A connecting piece of an arrangement 0x1000 plant: the duct's loss for
  // the record enters both air sums; with the duct's own air state handed
  // on to the junction upstream.
  {
    umgebung.aufbau.systemArt = 0x1000;
    CVerb v;
    v.Aufbau = &umgebung.aufbau;
    v.Luftfuehrung = 2;
    v.Dh.Wert = 0.15;
    v.Laenge.Wert = v.WirksameHoehe.Wert = 2.0;
    v.ErzeugeVerbLuft(&umgebung.aufbau);
    v.VerbLuft->SetzeKanal(6.0, 0, 0.001, 0.0078, 0.314, 0.1);
    EinFall(v, 0.05);
    CAbgasZustand ein;
    ein.RhoLuft = 1.2;
    ein.Luftmassenstrom = 0.04;
    CAbgasZustand* aus = v.BerechneSchritt(&ein, 0, 0, 0);
    ASSERT_NE(aus, nullptr);
    auto erwartet = v.VerbLuft->Kopie();
    const double p = erwartet->BerechneDruckverlust(ein, 0, -1);
    EXPECT_GT(p, 1.0);
    EXPECT_DOUBLE_EQ(aus->Druck.PLuft, p);
    EXPECT_DOUBLE_EQ(aus->Druck.PLuftLauf, p);
    double w = 0, rho = 0;
    ASSERT_TRUE(v.VerbLuft->Fallwerte(0, w, rho));
    EXPECT_DOUBLE_EQ(aus->Abzweig.LuftWerte[0], w);
    EXPECT_DOUBLE_EQ(aus->Abzweig.LuftWerte[1], rho);
    EXPECT_NEAR(w, 0.04 / 0.0078 / rho, 1e-9);
  }
}

// A coaxial air-flue section of 4 m (flue pipe 0.13 m in an outer duct of
// 0.2 m) whose gap is coupled to the flue: the section calculation runs the
// counter-current model for both series and the step against the flow then
// takes the gap's end values for the air side.
TEST_F(RohrTeileTest, CoupledSectionRunsCounterCurrentInFlowDirection) {
  constexpr double pi = 3.141592654;
  CSchorn s;
  s.Aufbau = &umgebung.aufbau;
  s.Luftfuehrung = 3;
  s.GrenzWdwErreicht = true;
  s.Bauweise.Wert = 0;
  // The gap between the flue pipe of 0.13 m with its wall of 1 mm and the
  // outer duct: the section derives it from its sizes.
  const double aL = pi * (0.2 * 0.2 - 0.132 * 0.132) / 4;
  s.Laenge.Wert = s.WirksameHoehe.Wert = 4.0;
  s.LUES.Wert = 0.0;
  s.Dh.Wert = 0.13;
  s.Flaeche.Wert = pi * 0.13 * 0.13 / 4;
  s.Umfang.Wert = pi * 0.13;
  s.DhS.Wert = 0.2;
  s.UmfangS.Wert = pi * 0.2;
  s.FlaecheS.Wert = pi * 0.2 * 0.2 / 4;
  s.Wanddicke.Wert = 0.001;
  s.WanddickeInnenrohr.Wert = 0.001;
  s.Waermewiderstand.Wert = 0.001;
  s.WaermewiderstandSchacht.Wert = 0.001;
  s.Rauhigkeit.Wert = s.RauhigkeitAussen.Wert = s.RauhigkeitSchacht.Wert = 0.001;
  s.Kettensumme = 4.0;
  s.ErzeugeVerbLuft(&umgebung.aufbau);

  CAbgasZustand z;
  z.Massenstrom = 0.01;
  z.Luftmassenstrom = 0.0095;
  z.RhoLuft = 1.2;
  z.TLuft = 15.0;
  z.Abzweig.MitVerbrennung = 1;
  for (CGaswerte& g : z.Gas) {
    g.t = 120.0;
    g.CO2 = 9.0;
    g.H2O = 10.0;
    g.R = 290.0;
    g.FC0 = 6.3;
    g.FC1 = 0.0027;
    g.FC2 = -0.0000005;
    g.FC3 = 0.0042;
    g.MStrom = 0.01;
    g.TVerbrennungsluft = 10.0;
  }
  CAbgasZustand* aus = s.BerechneModul(&z, 0, 0xFFFF, nullptr, 0);
  ASSERT_NE(aus, nullptr);
  EXPECT_NEAR(s.VerbLuft->FreieFlaeche(), aL, 1e-12);
  const CRechnen& a = *s.ZustaendeA[0];
  const CRechnen& b = *s.ZustaendeB[0];
  for (const CRechnen* r : {&a, &b}) {
    EXPECT_LT(r->TempAustritt.Wert, 120.0);
    EXPECT_GT(r->TempAustritt.Wert, 15.0);
    EXPECT_GT(r->Get(CStoff::Rho1L), 0.0);  // end values of the gap
    EXPECT_GT(r->Get(CStoff::W2L), 0.0);
    EXPECT_DOUBLE_EQ(r->LuftMassenstrom, 0.0095);
  }
  EXPECT_DOUBLE_EQ(aus->Gas[0].TVerbrennungsluft, a.LuftTempAustritt.Wert);
  // The step against the flow (series B) added the gap's requirement.
  EXPECT_TRUE(std::isfinite(b.DruckBedarfLuft));
  EXPECT_NE(b.DruckBedarfLuft, 0.0);
  EXPECT_DOUBLE_EQ(aus->Druck.PLuft, b.DruckBedarfLuft);
  const double pH = (1.2 - b.Get(CStoff::RhoL)) * 4.0 * 9.81;
  EXPECT_NEAR(b.LuftDruckRuhe.Wert, pH, 1e-9);
}

TEST_F(RohrTeileTest, ZeroMassFlowHandsNothingOn) {
  CSchorn s;
  s.Aufbau = &umgebung.aufbau;
  s.GrenzWdwErreicht = true;
  s.Luftfuehrung = 3;
  s.ErzeugeVerbLuft(&umgebung.aufbau);
  CRechnen& r = EinFall(s, 0.0);
  CAbgasZustand ein;
  EXPECT_EQ(s.BerechneSchritt(&ein, 0, 0, 0), nullptr);
  EXPECT_DOUBLE_EQ(r.DruckBedarfLuft, 0.0);
}

}  // namespace
