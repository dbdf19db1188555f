#include "calc/physics/devices/wtauscher.h"

#include <gtest/gtest.h>

#include "calc/physics/devices/tests/testumfeld.h"
#include "platform/archive/archive.h"

namespace {

using zv::devices::test::Umfeld;
constexpr double kPi = 3.141592654;

// The state from the appliance: 30 g/s at 180 degrees C (second value set,
// R = 290 J/(kg K)) in a section of 0.05 m2.
CAbgasZustand Eingang() {
  CAbgasZustand s;
  s.Massenstrom = 0.03;
  s.Gas[1].R = 290.0;
  s.Gas[1].t = 180.0;
  s.Gas[0].t = 170.0;
  s.Flaeche = 0.05;
  s.Druck.PErforderlich = 3.0;
  s.Druck.PVerfuegbar = 40.0;
  return s;
}

struct WTauscherTest : ::testing::Test {
  Umfeld umfeld;
  CWTauscher w;
  CAbgasZustand s = Eingang();
  void SetUp() override {
    w.Aufbau = &umfeld.aufbau;
    w.Eintritt.Durchmesser.Wert = 0.15;
    w.Austritt.Durchmesser.Wert = 0.16;
    w.Eintritt.BerechneGeometrie();
    w.Austritt.BerechneGeometrie();
    w.TVoll.Wert = 60.0;
    w.PVoll.Wert = 20.0;
    w.TTeil.Wert = 40.0;
    w.PTeil.Wert = 10.0;
    w.SetzeFolgeFlaeche(kPi * 0.2 * 0.2 / 4.0);
  }
};

// Hand calculation (p_L = 100000 Pa, S_E = 1.5):
//   A_in = pi 0.15^2 / 4 = 0.0176715, A_out = pi 0.16^2 / 4 = 0.0201062,
//   downstream 0.0314159 m2
//   rho_in = 100000 / 290 / 453.15 = 0.760957, w_in = 0.03 / A_in / rho_in
//     = 2.230945 m/s
//   rho_out = 100000 / 290 / 333.15 = 1.035052, w_out = 1.441548 m/s
//   inlet "groß -> klein": x = A_in / 0.05 = 0.35343 between (0.2, 0.45)
//     and (0.4, 0.33): 0.45 - 0.15343 * 0.6 = 0.35794 -> 0.36
//   outlet "klein -> groß": x = A_out / 0.0314159 = 0.64 between (0.6, 0.2)
//     and (0.8, 0.1): 0.18
//   inlet loss = w_in^2 rho_in / 2 * 0.36 = 0.681727 Pa
//   outlet loss = w_out^2 rho_out / 2 * 0.18 = 0.193581 Pa
//   total = 1.5 * 0.681727 + 1.5 * 0.193581 = 1.312962; + 20 = 21.312962 Pa
//   volume flow = 0.03 / rho_out * 3600 = 104.3426 m3/h
TEST_F(WTauscherTest, FullLoadCase) {
  const CZeta vorher = w.Zeta;
  CAbgasZustand* aus = w.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  EXPECT_TRUE(w.Zeta == vorher);  // the entered fittings stay as they were
  ASSERT_EQ(aus, &w.Zustand);
  ASSERT_EQ(w.Faelle.size(), 1u);
  const CRechnen& r = *w.Faelle[0];
  EXPECT_NEAR(r.Get(CStoff::Rho1), 0.760957, 1e-6);
  EXPECT_NEAR(r.Get(CStoff::W1), 2.230945, 1e-6);
  EXPECT_NEAR(r.Get(CStoff::Rho2), 1.035052, 1e-6);
  EXPECT_NEAR(r.Get(CStoff::W2), 1.441548, 1e-6);
  EXPECT_DOUBLE_EQ(r.ZetaVereinigung1.Wert, 0.36);
  EXPECT_DOUBLE_EQ(r.ZetaVereinigung2.Wert, 0.18);
  EXPECT_NEAR(r.DruckReibung.Wert, 0.681727, 1e-6);
  EXPECT_NEAR(r.DruckGeschwindigkeit.Wert, 0.193581, 1e-6);
  EXPECT_NEAR(r.DruckSumme.Wert, 21.312962, 1e-6);
  EXPECT_NEAR(w.VVoll.Wert, 104.3426, 1e-4);
  EXPECT_DOUBLE_EQ(r.TempEintritt.Wert, 180.0);
  EXPECT_DOUBLE_EQ(r.TempMittel.Wert, 60.0);
  EXPECT_DOUBLE_EQ(r.Massenstrom, 0.03);
  EXPECT_EQ(r.Fallbezeichnung, " (VL/Einstellwert)");
  // Installed after the connecting piece: the loss lowers the draught.
  EXPECT_NEAR(aus->Druck.PVerfuegbar, 40.0 - 21.312962, 1e-6);
  EXPECT_DOUBLE_EQ(aus->Druck.PErforderlich, 3.0);
  EXPECT_DOUBLE_EQ(aus->Flaeche, w.Austritt.Flaeche.Wert);
  EXPECT_DOUBLE_EQ(aus->Gas[0].t, 60.0);
  EXPECT_DOUBLE_EQ(aus->Gas[1].t, 60.0);
  EXPECT_EQ(w.TempFehlerVoll, 0u);

  umfeld.aufbau.wtOrt = 1;  // before it: the loss is required at the appliance
  aus = w.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  EXPECT_NEAR(aus->Druck.PErforderlich, 3.0 + 21.312962, 1e-6);
  EXPECT_DOUBLE_EQ(aus->Druck.PVerfuegbar, 40.0);
}

TEST_F(WTauscherTest, StepAgainstTheFlowSubtractsTheLoss) {
  w.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  CAbgasZustand kopf;
  kopf.Druck.PVerfuegbar = 30.0;
  kopf.Druck.PVerluste = 2.0;
  CAbgasZustand* t = w.BerechneSchritt(&kopf, 1, 0, 0);
  EXPECT_NEAR(t->Druck.PVerfuegbar, 30.0 - 21.312962, 1e-6);
  EXPECT_NEAR(t->Druck.PVerluste, 2.0 + 21.312962, 1e-6);
  EXPECT_NEAR(t->Abzweig.WZweig, 2.230945, 1e-6);
  EXPECT_NEAR(t->Abzweig.RhoZweig, 0.760957, 1e-6);
}

// With part-load values, outlet 40 degrees C and 10 Pa:
//   rho_out = 100000 / 290 / 313.15 = 1.101158, w_out = 1.355008 m/s
//   outlet loss = w_out^2 rho_out / 2 * 0.18 = 0.181960 Pa
//   total = 1.5 * (0.681727 + 0.181960) + 10 = 11.295530 Pa
//   volume flow = 0.03 / rho_out * 3600 = 98.0786 m3/h
TEST_F(WTauscherTest, PartLoadUsesFullLoadValuesWithoutPartLoad) {
  w.BerechneModul(&s, 2, 0xFFFF, nullptr, 0);
  EXPECT_DOUBLE_EQ(w.Zustand.Gas[1].t, 60.0);
  EXPECT_NEAR(w.Faelle[0]->DruckSumme.Wert, 21.312962, 1e-6);
  EXPECT_NEAR(w.VTeil.Wert, 104.3426, 1e-4);
  EXPECT_DOUBLE_EQ(w.VVoll.Wert, 0.0);
  w.MitTeillast = 1;
  w.BerechneModul(&s, 2, 0xFFFF, nullptr, 0);
  EXPECT_DOUBLE_EQ(w.Zustand.Gas[1].t, 40.0);
  EXPECT_NEAR(w.Faelle[0]->DruckSumme.Wert, 11.295530, 1e-6);
  EXPECT_NEAR(w.VTeil.Wert, 98.0786, 1e-4);
}

TEST_F(WTauscherTest, TransitionModes) {
  w.Zeta.EintrittArt.Wert = 3;
  w.Zeta.AustrittArt.Wert = 2;
  w.Zeta.AustrittZeta.Wert = 0.5;
  w.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  const CRechnen& r = *w.Faelle[0];
  EXPECT_DOUBLE_EQ(r.DruckReibung.Wert, 0.0);
  EXPECT_DOUBLE_EQ(r.ZetaVereinigung2.Wert, 0.5);
  // outlet loss = 1.441548^2 * 1.035052 / 2 * 0.5
  EXPECT_NEAR(r.DruckGeschwindigkeit.Wert, 0.537725, 1e-6);
}

TEST_F(WTauscherTest, MinusOneMeansTheInletArea) {
  w.SetzeFolgeFlaeche(-1.0);
  EXPECT_DOUBLE_EQ(w.Folgeflaeche.Wert, w.Eintritt.Flaeche.Wert);
  EXPECT_DOUBLE_EQ(w.GetFlaeche(), w.Austritt.Flaeche.Wert);
}

TEST_F(WTauscherTest, CasesAndTemperatureFlags) {
  w.TVoll.Wert = 200.0;  // warmer than the inlet
  w.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  EXPECT_EQ(w.TempFehlerVoll, 1u);
  w.BerechneModul(&s, 2, 1, nullptr, 0);
  EXPECT_EQ(w.TempFehlerVoll, 0u);
  EXPECT_EQ(w.Faelle.size(), 2u);
  EXPECT_EQ(w.LetzterFall, 1);
  w.UebernehmeAlsFall(1);  // the newest is case 1 already: kept
  EXPECT_EQ(w.Faelle.size(), 2u);
  w.UebernehmeAlsFall(0);
  EXPECT_EQ(w.Faelle.size(), 1u);
  EXPECT_EQ(w.Faelle[0]->Fallbezeichnung, " (TL)");
  w.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  EXPECT_EQ(w.Faelle.size(), 1u);
  w.VerwerfeLetztenFall();
  EXPECT_TRUE(w.Faelle.empty());
  EXPECT_EQ(w.LetzterFall, -1);
}

TEST_F(WTauscherTest, ChainValues) {
  w.Zeta.EintrittArt.Wert = 1;
  w.Zeta.EintrittZeta.Wert = 0.3;
  w.Zeta.EintrittWinkel.Wert = 45.0;
  int a = 2;
  double b = 0.7, c = 30.0;
  w.UebergebeKettenwerte(a, b, c);
  EXPECT_EQ(w.Zeta.AustrittArt.Wert, 2);
  EXPECT_DOUBLE_EQ(w.Zeta.AustrittZeta.Wert, 0.7);
  EXPECT_DOUBLE_EQ(w.Zeta.AustrittWinkel.Wert, 30.0);
  EXPECT_EQ(a, 1);
  EXPECT_DOUBLE_EQ(b, 0.3);
  EXPECT_DOUBLE_EQ(c, 45.0);
}

TEST_F(WTauscherTest, RangeCheckByShape) {
  std::string meldungen;
  std::vector<int> ids;
  EXPECT_EQ(w.PruefeAlleGrenzen(meldungen, &ids), 0);
  w.Austritt.Form.Wert = 2;  // rectangle: both widths, which are 0
  w.TTeil.Wert = 1200.0;     // not checked without part load
  EXPECT_EQ(w.PruefeAlleGrenzen(meldungen, &ids), 2);
  EXPECT_EQ(ids, (std::vector<int>{1051, 1052}));
  EXPECT_NE(meldungen.find("lichte Weite:\t\t\tWert von 0.050 bis 2.000"), std::string::npos);
  w.MitTeillast = 1;
  EXPECT_EQ(w.PruefeAlleGrenzen(meldungen, nullptr), 3);
}

TEST_F(WTauscherTest, SharedDisplayUnits) {
  w.TTeil.AnzeigeEinheit = 0x0201;
  w.EinheitGeaendert(&w.TTeil);
  EXPECT_EQ(w.TVoll.AnzeigeEinheit, 0x0201);
  EXPECT_EQ(w.PVoll.AnzeigeEinheit, 0x0300);
  w.Austritt.Weite2.AnzeigeEinheit = 0x0502;
  w.EinheitGeaendert(&w.Austritt.Weite2);
  EXPECT_EQ(w.Eintritt.Durchmesser.AnzeigeEinheit, 0x0502);
}

TEST_F(WTauscherTest, CopyAndCompare) {
  w.Hersteller.Text = "Hersteller A";
  w.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  w.Belegung = 1;
  w.Position = 2;
  CWTauscher k;
  k = w;
  EXPECT_EQ(k, w);
  EXPECT_EQ(k.Position, 2);
  ASSERT_EQ(k.Faelle.size(), 1u);
  EXPECT_NE(k.Faelle[0].get(), w.Faelle[0].get());
  k.Eintritt.Form.Wert = 1;
  EXPECT_NE(k, w);
  EXPECT_EQ(k.GetModulTyp(), 8);
}

TEST_F(WTauscherTest, StoredFormRoundTrips) {
  w.Hersteller.Text = "Hersteller A";
  w.Typ.Text = "WT 12";
  w.MitTeillast = 1;
  w.Wert2 = 4;
  w.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  w.BerechneModul(&s, 2, 1, nullptr, 0);
  w.EingabeStatus = 1;
  w.TempFehlerTeil = 1;
  zv::archive::ArchiveWriter a;
  w.Serialize(a);
  CWTauscher g;
  g.Aufbau = &umfeld.aufbau;
  zv::archive::ArchiveReader r(a.data());
  g.Serialize(r, DATEI_VERSION_AKTUELL);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(g, w);
  EXPECT_EQ(g.LetzterFall, 1);
  ASSERT_EQ(g.Faelle.size(), 2u);
  EXPECT_DOUBLE_EQ(g.Faelle[1]->DruckSumme.Wert, w.Faelle[1]->DruckSumme.Wert);
  EXPECT_EQ(g.Faelle[1]->GetGrunddaten(), umfeld.aufbau.Grunddaten());
  EXPECT_EQ(g.EingabeStatus, 1);
  EXPECT_EQ(g.TempFehlerTeil, 1u);
  EXPECT_EQ(g.Wert2, 4u);

  // A version-30 record written by hand: the values, the fittings in their
  // form before version 47 (without the damper's maker and type, two empty
  // text records of 9 bytes each), the two flags and no calculators; the
  // input status and the temperature flags came with version 31.
  CWTauscher alt;
  alt.Hersteller.Text = "Alt";
  zv::archive::ArchiveWriter a30;
  for (const CWerte* v : std::initializer_list<const CWerte*>{
           &alt.Hersteller, &alt.Typ, &alt.Baujahr, &alt.TVoll, &alt.PVoll, &alt.VVoll, &alt.TTeil, &alt.PTeil,
           &alt.VTeil})
    v->Serialize(a30);
  for (const CWTStutzen* st : {&w.Eintritt, &w.Austritt})
    for (const CWerte* v : std::initializer_list<const CWerte*>{&st->Form, &st->Durchmesser, &st->Weite1,
                                                                &st->Weite2, &st->Flaeche, &st->Umfang})
      v->Serialize(a30);
  zv::archive::ArchiveWriter zeta;
  alt.Zeta.Serialize(zeta);
  a30.bytes(zeta.data().substr(0, zeta.data().size() - 18));
  a30.u32(1);
  a30.u32(0);
  a30.i32(-1);
  CWTauscher v30;
  v30.EingabeStatus = 2;
  zv::archive::ArchiveReader r30(a30.data());
  v30.Serialize(r30, 30);
  EXPECT_TRUE(r30.atEnd());
  EXPECT_EQ(v30.Hersteller.Text, "Alt");
  EXPECT_EQ(v30.MitTeillast, 1u);
  EXPECT_DOUBLE_EQ(v30.Austritt.Flaeche.Wert, w.Austritt.Flaeche.Wert);
  EXPECT_EQ(v30.EingabeStatus, 2);  // not in the file: kept
  EXPECT_EQ(v30.TempFehlerVoll, 0u);
  EXPECT_TRUE(v30.Faelle.empty());
}

TEST_F(WTauscherTest, DamagedCaseCountLoadsNothing) {
  zv::archive::ArchiveWriter a;
  w.Serialize(a);
  std::string daten = a.data();
  // The newest index stands 12 bytes before the end of a record without
  // calculators and flags; here: record with LetzterFall -1.
  const std::size_t pos = daten.size() - 12 - 4;
  daten[pos] = '\x7f';
  daten[pos + 1] = daten[pos + 2] = '\x00';
  daten[pos + 3] = '\x7f';
  CWTauscher g;
  zv::archive::ArchiveReader r(daten);
  EXPECT_THROW(g.Serialize(r, DATEI_VERSION_AKTUELL), zv::archive::ArchiveError);
  EXPECT_TRUE(g.Faelle.empty());
}

TEST_F(WTauscherTest, OutputRows) {
  w.Hersteller.Text = "Hersteller A";
  w.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  CAusgabeListe daten;
  int abschnitt = 0;
  w.DatenZeilen(abschnitt, 0, daten);
  ASSERT_GE(daten.size(), 9u);
  EXPECT_EQ(daten[0]->Bezeichnung, "Wärmetauscher");
  EXPECT_EQ(daten[1]->Wert[0], "Hersteller A");
  EXPECT_EQ(daten[7]->Bezeichnung, "Abgasstutzen Eintritt - Form");
  EXPECT_EQ(daten[7]->Wert[0], "rund");
  EXPECT_EQ(daten[8]->Bezeichnung, "- Durchmesser");

  CAusgabeListe stoff;
  w.StoffwertZeilen(stoff, abschnitt);
  ASSERT_EQ(stoff.size(), 11u);
  EXPECT_EQ(stoff[1]->Bezeichnung, "Eintritt/Austritt  (VL/Einstellwert)");
  EXPECT_EQ(stoff[3]->Wert[0], "180     ");  // "%.4f" with the trailing zeros blanked
  EXPECT_EQ(stoff[3]->Wert[1], "60     ");
  EXPECT_EQ(stoff[10]->Bezeichnung, "Widerstandsdruck");
  EXPECT_EQ(stoff[10]->Wert[0], "21.313 ");

  std::string n, wert, e;
  int pos = 0;
  std::vector<std::string> werte;
  while (w.GetAnzeigeZeile(pos, n, wert, e, 0, false) != 0) werte.push_back(n + "=" + wert);
  EXPECT_EQ(werte, (std::vector<std::string>{"Hersteller A=", "=", "Ta=60.00", "V=104.34", "P=21.31"}));
}

struct Fabrik : zv::devices::SeitenFabrik {
  struct Eintrag {
    int vorlage, modus;
    bool mitKopie;
    EingabeSeite* partner;
  };
  std::vector<Eintrag> erzeugt;
  std::vector<std::unique_ptr<zv::devices::test::Seite>> seiten;
  std::vector<std::unique_ptr<CModul>> kopien;
  EingabeSeite* NeueSeite(int vorlage, std::unique_ptr<CModul> kopie, int modus, EingabeSeite* partner) override {
    erzeugt.push_back({vorlage, modus, kopie != nullptr, partner});
    seiten.push_back(std::make_unique<zv::devices::test::Seite>());
    seiten.back()->kopie = kopie.get();
    kopien.push_back(std::move(kopie));
    return seiten.back().get();
  }
};

TEST_F(WTauscherTest, InputPagesWorkOnACopy) {
  struct Dok : zv::devices::test::GDok {
    bool ErsterErzeugerMitTeillast() const override { return true; }
  } dok;
  zv::devices::SetzeGeraeteDokument(&dok);
  Fabrik fabrik;
  EingabeSeiten seiten;
  w.Hersteller.Text = "Alt";
  w.OeffneEingabe(seiten, fabrik);
  EXPECT_EQ(w.MitTeillast, 1u);
  ASSERT_EQ(fabrik.erzeugt.size(), 2u);
  EXPECT_EQ(fabrik.erzeugt[0].vorlage, 428);
  EXPECT_TRUE(fabrik.erzeugt[0].mitKopie);
  EXPECT_EQ(fabrik.erzeugt[1].vorlage, 450);
  EXPECT_EQ(fabrik.erzeugt[1].modus, 2);
  EXPECT_EQ(fabrik.erzeugt[1].partner, seiten[0]);
  ASSERT_EQ(seiten.size(), 2u);

  // The page edits the copy; taking it over marks the plant modified and
  // computes the nozzle geometry of a complete input.
  auto* kopie = dynamic_cast<CWTauscher*>(seiten[0]->Kopie());
  ASSERT_NE(kopie, nullptr);
  EXPECT_EQ(w.Hersteller.Text, "Alt");
  kopie->Hersteller.Text = "Neu";
  kopie->Eintritt.Durchmesser.Wert = 0.2;
  zv::devices::test::Baum baum;
  w.UebernehmeEingabe(seiten, &baum, 3);
  EXPECT_EQ(w.Hersteller.Text, "Neu");
  EXPECT_EQ(umfeld.mdok.geaendert, 1);
  EXPECT_EQ(w.EingabeStatus, 1);
  EXPECT_NEAR(w.Eintritt.Flaeche.Wert, kPi * 0.04 / 4.0, 1e-12);
  EXPECT_EQ(baum.bilder[3], 1);
  *kopie = w;
  w.UebernehmeEingabe(seiten, &baum, 3);
  EXPECT_EQ(umfeld.mdok.geaendert, 1);  // unchanged copy
  zv::devices::SetzeGeraeteDokument(&umfeld.gdok);
}

}  // namespace
