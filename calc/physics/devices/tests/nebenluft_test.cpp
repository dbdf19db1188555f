#include "calc/physics/devices/nebenluft.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/physics/devices/tests/testumfeld.h"
#include "platform/archive/archive.h"

namespace {

using zv::devices::test::Umfeld;

// The heat-generator chain's state: 20 g/s, pressure value P0 = 5 Pa, area
// 0.01 m2; second value set 150 degrees C, first 140 degrees C, both with
// cp 1100, CO2 9 %, H2O 8 %, R 300; fuel row 0, coefficient column 1.
CAbgasZustand Eingang() {
  CAbgasZustand s;
  s.Massenstrom = 0.02;
  s.Druck.PErforderlich = 5.0;
  s.Flaeche = 0.01;
  for (CGaswerte* w : {&s.Gas[0], &s.Gas[1]}) {
    w->cp = 1100.0;
    w->CO2 = 9.0;
    w->H2O = 8.0;
    w->R = 300.0;
  }
  s.Gas[1].t = 150.0;
  s.Gas[0].t = 140.0;
  return s;
}

struct NebenluftTest : ::testing::Test {
  Umfeld umfeld;
  CNebenLuft n;
  CAbgasZustand s = Eingang();
  void SetUp() override {
    n.Aufbau = &umfeld.aufbau;
    n.Raum = &umfeld.raum;
    n.SetzeFolgeFlaeche(0.02);
    n.Gruppe.Wert = 3;
    n.A0.Wert = 10.0;
    n.A1.Wert = 97.0;
    n.A2.Wert = 5000.0;
    n.TNL.Wert = 15.0;
  }
};

// Hand calculation of the first trial (p_L = 100000 Pa, R_L = 288,
// S_E = 1.5, f_R = FR_OK = 0.0035; no supply-air pressure):
//   mNL = 0.01 * 0.02 = 0.0002 kg/s
//   cpL = 1011 + 0.05 * 15 + 0.0003 * 225 = 1011.8175
//   second set: T_m = (423.15 * 1100 * 0.02 + 288.15 * 1011.8175 * 0.0002)
//                     / (1100 * 0.02 + 1011.8175 * 0.0002) = 421.91954 K
//     -> t_m = 148.76954 degrees C
//   H2O = (1.1 * 288 * 0.0002 + 8 * 300 * 0.02) / (300 * 0.02 + 288 * 0.0002)
//       = 7.934390 %
//   CO2 = 9 * 92 * 6 / (92 * 6 + (100 - 7.934390) * 0.0576) = 8.914361 %
//   R_m = (8.914361 * 0.0035 + 1) * 288 = 296.985676
//   rho = 100000 / (296.985676 * 421.91954) = 0.798059 kg/m3
//   w = 0.0202 / 0.02 / rho = 1.265571 m/s
//   branch tee at 90 deg, q = 0.0002 / 0.0202 = 0.00990099:
//     zeta = q (1 - q) - 0.92 (1 - q)^2 + 1.2 q^2 = -0.891952
//   p_E = max(10, 5) = 10
//   p_N = (zeta + 1) 1.5 rho w^2 / 2 + (97 * 0.0002 + 10) + 5000 * 0.0002^2
//       = 0.103783 + 10.0194 + 0.0002 = 10.123183 Pa
//   first set (140 degrees C): t_m = 138.86069, rho = 0.817252, w = 1.235849
TEST_F(NebenluftTest, MixesTheFirstTrialValue) {
  CAbgasZustand* aus = n.BerechneModul(&s, 8 | 1, 0xFFFF, nullptr, 0);
  ASSERT_EQ(aus, &n.Zustand);
  ASSERT_EQ(n.Reihe1.size(), 1u);
  ASSERT_EQ(n.Reihe2.size(), 1u);
  const CNebWerte& r1 = *n.Reihe1[0];
  const CNebWerte& r2 = *n.Reihe2[0];
  EXPECT_DOUBLE_EQ(n.MNL.Wert, 0.0002);
  EXPECT_DOUBLE_EQ(n.P0, 5.0);
  EXPECT_NEAR(r1.CpLuft, 1011.8175, 1e-9);
  EXPECT_NEAR(r1.TempMisch, 148.769542, 1e-6);
  EXPECT_NEAR(r1.H2O, 7.934390, 1e-6);
  EXPECT_NEAR(r1.CO2, 8.914361, 1e-6);
  EXPECT_NEAR(r1.Gaskonstante, 296.985676, 1e-6);
  EXPECT_NEAR(r1.Dichte, 0.798059, 1e-6);
  EXPECT_NEAR(r1.Geschwindigkeit, 1.265571, 1e-6);
  EXPECT_NEAR(r1.Zeta, -0.891952, 1e-6);
  EXPECT_DOUBLE_EQ(r1.Einstelldruck, 10.0);
  EXPECT_NEAR(r1.ZugGeraet, 10.123183, 1e-6);
  EXPECT_DOUBLE_EQ(r1.ZugZuluft, 0.0);
  EXPECT_EQ(r1.Lastfall, 9);
  EXPECT_EQ(r1.Text, " (VL/Einstellwert, NL aktiv)");
  EXPECT_NEAR(r2.TempMisch, 138.860687, 1e-6);
  EXPECT_NEAR(r2.Dichte, 0.817252, 1e-6);
  EXPECT_NEAR(r2.Geschwindigkeit, 1.235849, 1e-6);

  EXPECT_NEAR(aus->Gas[1].t, 148.769542, 1e-6);
  EXPECT_NEAR(aus->Gas[0].t, 138.860687, 1e-6);
  EXPECT_NEAR(aus->Gas[1].R, 296.985676, 1e-6);
  EXPECT_DOUBLE_EQ(aus->Gas[1].cp, 1011.8175);
  EXPECT_DOUBLE_EQ(aus->MassenstromGesamt(), 0.0202);
  EXPECT_NEAR(aus->Druck.PErforderlich, 10.123183, 1e-6);
  EXPECT_DOUBLE_EQ(aus->Druck.PLuft, 0.0);
}

TEST_F(NebenluftTest, WithoutTheSecondaryAirBitTheStatePassesThrough) {
  CAbgasZustand* aus = n.BerechneModul(&s, 1, 0xFFFF, nullptr, 0);
  EXPECT_DOUBLE_EQ(aus->MassenstromGesamt(), 0.02);
  EXPECT_DOUBLE_EQ(aus->Gas[1].t, 150.0);
  EXPECT_DOUBLE_EQ(aus->Druck.PErforderlich, 5.0);
  EXPECT_DOUBLE_EQ(n.Reihe1[0]->Massenstrom, 0.0);
  EXPECT_FALSE(n.Probe);
}

TEST_F(NebenluftTest, TrialStateStaysWithinTheCase) {
  n.BerechneModul(&s, 9, 0xFFFF, nullptr, 0);
  // The run tries a new value against the same incoming state.
  n.MNL.Wert = 0.001;
  CAbgasZustand anders = s;
  anders.Druck.PErforderlich = 50.0;
  n.BerechneModul(&anders, 9, 0, nullptr, 0);
  EXPECT_DOUBLE_EQ(n.P0, 5.0);
  EXPECT_DOUBLE_EQ(n.Reihe1[0]->Massenstrom, 0.001);
  // A new case starts from the new state with 1 % again.
  n.BerechneModul(&anders, 9, 1, nullptr, 0);
  EXPECT_DOUBLE_EQ(n.P0, 50.0);
  EXPECT_DOUBLE_EQ(n.MNL.Wert, 0.0002);
  EXPECT_EQ(n.Reihe1.size(), 2u);
  EXPECT_DOUBLE_EQ(n.Reihe1[1]->Einstelldruck, 50.0);  // A0 = 10 below P0
}

// Draught diverter: p_N = ((0.02 + 0.0002) / 0.02)^2 * 5 = 5.1005 Pa.
TEST_F(NebenluftTest, DraughtDiverter) {
  n.Geraet = 0;
  n.BerechneModul(&s, 9, 0xFFFF, nullptr, 0);
  EXPECT_NEAR(n.Reihe1[0]->ZugGeraet, 5.1005, 1e-12);
  EXPECT_EQ(n.Reihe1[0]->Text, " (VL/Einstellwert)");
  CAusgabeListe zeilen;
  int abschnitt = 0;
  n.StoffwertZeilen(zeilen, abschnitt);
  std::vector<std::string> texte;
  for (const auto& z : zeilen) texte.push_back(z->Bezeichnung);
  EXPECT_EQ(texte.front(), "Strömungssicherung");
  EXPECT_EQ(texte.back(), "Förderdruck Strömungssicherung");
  EXPECT_EQ(std::count(texte.begin(), texte.end(), "ZETA-Wert"), 0);
  EXPECT_EQ(std::count(texte.begin(), texte.end(), "Einstelldruck"), 0);
}

// Supply-air pressure: a room with a duct is asked for the state carrying
// mNL; another room's value grows with (mNL / 0.9 / mG + 1)^a1:
//   4 Pa * (0.0002 / 0.9 / 0.02 + 1)^1.5 = 4 * 1.011111^1.5 = 4.066852 Pa.
TEST_F(NebenluftTest, SupplyAirPressure) {
  umfeld.raum.druck = 4.0;
  n.BerechneModul(&s, 9, 0xFFFF, nullptr, 0);
  EXPECT_NEAR(n.Reihe1[0]->ZugZuluft, 4.0 * std::pow(1.0 + 0.0002 / 0.9 / 0.02, 1.5), 1e-12);
  EXPECT_NEAR(n.Reihe1[0]->ZugZuluft, 4.066852, 1e-6);
  EXPECT_DOUBLE_EQ(umfeld.raum.gefragtMitNebenluft.back(), 0.0);
  umfeld.raum.art = 3;
  n.BerechneModul(&s, 9, 0xFFFF, nullptr, 0);
  EXPECT_DOUBLE_EQ(n.Reihe1[0]->ZugZuluft, 4.0);
  EXPECT_DOUBLE_EQ(umfeld.raum.gefragtMitNebenluft.back(), 0.0002);
  EXPECT_NEAR(n.Zustand.Druck.PLuft, 4.0, 1e-12);
}

TEST_F(NebenluftTest, SizeGroupsAndFactors) {
  umfeld.gdok.hatAbschnitt = true;
  umfeld.gdok.bauart = 1;
  umfeld.gdok.flaeche = 0.02;
  EXPECT_EQ(n.GroesseNachQuerschnitt(0), 1);
  umfeld.gdok.bauart = 3;
  EXPECT_EQ(n.GroesseNachQuerschnitt(0), 0);
  umfeld.gdok.flaeche = 0.06;
  EXPECT_EQ(n.GroesseNachQuerschnitt(0), 4);
  umfeld.gdok.bauart = 0;
  EXPECT_EQ(n.GroesseNachQuerschnitt(0), 5);
  umfeld.gdok.hatAbschnitt = false;
  EXPECT_EQ(n.GroesseNachQuerschnitt(0), -1);

  n.Gruppe.Wert = 3;
  n.WertGeaendert(&n.Gruppe);
  EXPECT_DOUBLE_EQ(n.A1.Wert, 97.0);
  EXPECT_DOUBLE_EQ(n.A2.Wert, 5000.0);
  EXPECT_EQ(n.A1.Status, 2);
  n.A1.Wert = 123.0;
  n.Gruppe.Wert = 6;
  n.WertGeaendert(&n.Gruppe);
  EXPECT_DOUBLE_EQ(n.A1.Wert, 123.0);
  EXPECT_EQ(n.A1.Status, 0);
}

TEST_F(NebenluftTest, ProposalsFromTheProfileDefaults) {
  CNebenLuft f;
  EXPECT_DOUBLE_EQ(f.A0.Wert, 10.0);
  EXPECT_DOUBLE_EQ(f.TNL.Wert, 15.0);
  EXPECT_DOUBLE_EQ(f.Feuchte.Wert, 60.0);
  EXPECT_DOUBLE_EQ(f.Exponent.Wert, 1.5);
  EXPECT_EQ(f.Gruppe.Wert, -1);
  EXPECT_EQ(f.A0.RechenEinheit, 0x0300);
  f.A0.Wert = 12.0;
  f.WertGeaendert(&f.A0);
  EXPECT_EQ(f.A0.Status, 0);
  f.A0.Wert = 10.0;
  f.WertGeaendert(&f.A0);
  EXPECT_EQ(f.A0.Status, 2);
  f.TNL.Wert = 40.0;
  f.Exponent.Wert = 2.5;
  std::string meldungen;
  std::vector<int> ids;
  EXPECT_EQ(f.PruefeAlleGrenzen(meldungen, &ids), 1);
  EXPECT_EQ(ids, (std::vector<int>{1102, 1103, 1104, 1108}));  // A1, A2 0 are below their minimum too
  EXPECT_NE(meldungen.find("Eintrittstemperatur Nebenluft: Wert von -30.0 bis 30.0"), std::string::npos);
}

TEST_F(NebenluftTest, ListingWithoutRows) {
  CAusgabeListe zeilen;
  int abschnitt = 2;
  n.Belegung = 1;
  n.Position = 4;
  n.StoffwertZeilen(zeilen, abschnitt);
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(zeilen[0]->Bezeichnung, "Nebenluftvorrichtung (nicht aktiv !)");
  EXPECT_EQ(zeilen[0]->Nummer, "03.1.4");
}

TEST_F(NebenluftTest, ListingOfACase) {
  n.BerechneModul(&s, 9, 0xFFFF, nullptr, 0);
  CAusgabeListe zeilen;
  int abschnitt = 0;
  n.StoffwertZeilen(zeilen, abschnitt);
  ASSERT_EQ(zeilen.size(), 17u);
  EXPECT_EQ(zeilen[1]->Bezeichnung, "Mischungsgrößen  (VL/Einstellwert, NL aktiv)");
  EXPECT_EQ(zeilen[2]->Wert[0], "0.0002");
  EXPECT_EQ(zeilen[8]->Bezeichnung, "Abgastemperatur");
  EXPECT_EQ(zeilen[8]->Wert[0], "138.8607");  // first set first
  EXPECT_EQ(zeilen[8]->Wert[1], "148.7696");
  EXPECT_EQ(zeilen[16]->Bezeichnung, "Förderdruck Nebenluftvorrichtung");

  std::string nm, w, e;
  int pos = 0;
  std::vector<std::string> werte;
  while (n.GetAnzeigeZeile(pos, nm, w, e, 0, false) != 0) werte.push_back(w);
  EXPECT_EQ(werte, (std::vector<std::string>{"", "4", "10.00", "0.20", "138.86", "10.12"}));
}

TEST_F(NebenluftTest, StoredFormRoundTrips) {
  n.Text2.Text = "Typ B";
  n.Einbau1 = 2;
  n.Einbau2 = 5;
  n.Geraet = 0;
  n.BerechneModul(&s, 9, 0xFFFF, nullptr, 0);
  n.BerechneModul(&s, 10, 1, nullptr, 0);
  zv::archive::ArchiveWriter w;
  n.Serialize(w);
  CNebenLuft g;
  zv::archive::ArchiveReader r(w.data());
  g.Serialize(r, DATEI_VERSION_AKTUELL);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(g, n);
  EXPECT_EQ(g.LetzterFall, 1);
  ASSERT_EQ(g.Reihe2.size(), 2u);
  EXPECT_DOUBLE_EQ(g.Reihe2[1]->TempMisch, n.Reihe2[1]->TempMisch);
  EXPECT_EQ(g.Reihe1[1]->Text, n.Reihe1[1]->Text);
  EXPECT_EQ(g.Reihe1[1]->Lastfall, 10);
  EXPECT_DOUBLE_EQ(g.P0, 5.0);
}

// Hand-made records of versions 47 and 57: the fields after the rows come
// with versions 48 (second text, installation settings) and 58 (device
// switch); older files keep the constructed values.
TEST_F(NebenluftTest, OlderRecordsReadWithDefaults) {
  for (int version : {47, 57, 58}) {
    SCOPED_TRACE(version);
    CNebenLuft q;
    q.Text1.Text = "NLV";
    zv::archive::ArchiveWriter w;
    for (const CWerte* v : std::initializer_list<const CWerte*>{&q.Text1, &q.Gruppe, &q.A0, &q.A1, &q.A2, &q.TNL,
                                                                &q.Feuchte, &q.MNL, &q.H2OLuft, &q.Zeta,
                                                                &q.Exponent})
      v->Serialize(w);
    w.f64(0.02);
    w.f64(0.0);
    w.i32(0);   // newest case 0
    w.f64(7.0);
    w.i32(1);   // input status
    w.i32(1);   // one empty row pair announced: nothing of it is stored
    if (version >= 48) {
      CWString("Zweiter").Serialize(w);
      w.i32(3);
      w.i32(4);
    }
    if (version >= 58) w.i32(0);
    CNebenLuft g;
    zv::archive::ArchiveReader r(w.data());
    g.Serialize(r, version);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(g.Text1.Text, "NLV");
    EXPECT_EQ(g.Reihe1.size(), 1u);
    EXPECT_DOUBLE_EQ(g.Reihe1[0]->Massenstrom, 0.0);
    EXPECT_EQ(g.Text2.Text, version >= 48 ? "Zweiter" : "");
    EXPECT_EQ(g.Einbau1, version >= 48 ? 3 : 1);
    EXPECT_EQ(g.Einbau2, version >= 48 ? 4 : 6);
    EXPECT_EQ(g.Geraet, version >= 58 ? 0 : 1);
  }
}

// A stored newest case index and row count that no calculation can have
// written: the rows they announce are never allocated. 40000 empty row
// pairs would need no bytes of the file at all, so only the 16-bit case
// numbering stops them; INT32_MAX must not overflow the row arithmetic.
TEST_F(NebenluftTest, DamagedCountsLoadNothing) {
  const struct {
    std::int32_t letzter, anzahl;
  } faelle[] = {{5000000, 0}, {40000, 40000}, {0x8000, 0x8000}, {2147483647, 0}, {3, 5}, {-2, 0}, {2, -1}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.letzter << " / " << f.anzahl);
    zv::archive::ArchiveWriter w;
    for (int i = 0; i < 11; ++i) CWDouble().Serialize(w);
    w.f64(0.0);
    w.f64(0.0);
    w.i32(f.letzter);
    w.f64(0.0);
    w.i32(0);
    w.i32(f.anzahl);
    CWString().Serialize(w);
    w.i32(0);
    w.i32(0);
    w.i32(0);
    zv::archive::ArchiveReader r(w.data());
    EXPECT_THROW(n.Serialize(r, DATEI_VERSION_AKTUELL), zv::archive::ArchiveError);
    EXPECT_EQ(n.LetzterFall, -1);
  }
}

TEST_F(NebenluftTest, TakesTheEditedCopyOver) {
  CNebenLuft kopie;
  kopie = n;
  kopie.A0.Wert = 200.0;  // out of range
  zv::devices::test::Seite seite;
  seite.kopie = &kopie;
  seite.auswahl = 2;
  EingabeSeiten seiten{&seite};
  zv::devices::test::Baum baum;
  n.UebernehmeEingabe(seiten, &baum, 7);
  EXPECT_EQ(umfeld.mdok.geaendert, 1);
  EXPECT_DOUBLE_EQ(n.A0.Wert, 200.0);
  EXPECT_EQ(n.EingabeStatus, 2);
  EXPECT_EQ(baum.bilder[7], 2);
  EXPECT_EQ(umfeld.gdok.uebernommenerOrt, 2);

  kopie.A0.Wert = 20.0;
  umfeld.gdok.neuAufbauen = true;
  baum.bilder.clear();
  n.UebernehmeEingabe(seiten, &baum, 7);
  EXPECT_EQ(n.EingabeStatus, 1);
  EXPECT_TRUE(baum.bilder.empty());  // the rebuilt tree shows its own images
  EXPECT_EQ(n.GetModulTyp(), 3);
  EingabeSeiten keine;
  EXPECT_THROW(n.UebernehmeEingabe(keine, &baum, 7), std::invalid_argument);
}

// A test component: a heat generator handing on a fixed state, or a
// section of 0.02 m2 that keeps the state it receives.
struct Teil : CModul {
  const ModulKlasse* klasse;
  CAbgasZustand zustand = Eingang();
  CAbgasZustand* erhalten = nullptr;
  explicit Teil(const ModulKlasse& k) : klasse(&k) {}
  const ModulKlasse* GetRuntimeClass() const override { return klasse; }
  CAbgasZustand* BerechneModul(CAbgasZustand* zulauf, int, int, CAbgasZustand*, int) override {
    erhalten = zulauf;
    return zulauf != nullptr ? zulauf : &zustand;
  }
  void SetzeFolgeFlaeche(double) override {}
  double GetFlaeche() override { return 0.02; }
  void SetzeLuftwert(double) override {}
  double GetLuftwert() override { return 0.0; }
  int GetEingabeStatus() override { return 1; }
  void SetzeKettensumme(double) override {}
  void AddiereKettensumme(double) override {}
  double GetKettensumme() override { return 0.0; }
  void ResetKettensumme() override {}
  int HatAbzweigFormstueck() override { return 0; }
};

// In the tree the device stands upstream of a section, the heat generator
// on the section's second link: the walk gives the device the section's
// area, hands it the generator's state and the mixed state (20.2 g/s, the
// worked example above) to the section.
TEST_F(NebenluftTest, InTheTreeTheDeviceMixesTheGeneratorState) {
  Teil abschnitt(modulklasse::CRohr);
  Teil erzeuger(modulklasse::CWaerme);
  n.SetzeFolgeFlaeche(0.0);
  abschnitt.SetzeZulauf(&n);
  abschnitt.Zweig = &erzeuger;
  g_Lastfall = 9;
  g_Fallindex = 0xFFFF;
  abschnitt.BerechneKette();
  g_Lastfall = 0;
  EXPECT_DOUBLE_EQ(n.Flaeche, 0.02);
  ASSERT_EQ(abschnitt.erhalten, &n.Zustand);
  EXPECT_NEAR(n.Reihe1[0]->ZugGeraet, 10.123183, 1e-6);
  EXPECT_DOUBLE_EQ(abschnitt.erhalten->MassenstromGesamt(), 0.0202);
  EXPECT_EQ(n.GetModulTyp(), 3);
}

}  // namespace
