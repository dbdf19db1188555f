// The report listings of a pipe section: result rows per case window and
// flue-gas property rows, on hand-set states and on a calculated chain.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/physics/components/schorn.h"
#include "calc/physics/components/verb.h"
#include "platform/text/cformat.h"
#include "platform/text/codepage.h"
#include "stumpf_teile.h"
#include "testumgebung.h"

namespace {

std::string Zeile(const CAusgabeZeile& z) {
  std::string t = z.Nummer + "|" + std::to_string(z.Art) + "|" + z.Bezeichnung;
  for (const std::string& w : z.Wert) t += "|" + w;
  return t + "|" + z.Einheit;
}

std::vector<std::string> Zeilen(const CAusgabeListe& liste) {
  std::vector<std::string> t;
  for (const auto& z : liste) t.push_back(Zeile(*z));
  return t;
}

CRechnen& NeuerFall(std::vector<std::unique_ptr<CRechnen>>& liste, double massenstrom) {
  liste.push_back(std::make_unique<CRechnen>());
  CRechnen& r = *liste.back();
  r.Massenstrom = massenstrom;
  return r;
}

// Reads a duct and the outside air as the supply module would.
struct Quelle : CRohr::ZeilenQuelle {
  CRohr::KanalZeilenwerte kanal;
  bool aussen = true;
  bool imFreien = false;
  bool KanalWerte(const VerbLuftTeil&, CRohr::KanalZeilenwerte& w) const override {
    w = kanal;
    return true;
  }
  bool Aussenluft(const AnlagenStruktur*, double& t, double& tn, bool& frei) const override {
    t = -10.0;
    tn = -15.0;
    frei = imFreien;
    return aussen;
  }
};

// A duct object for the section; the listings read it only through the
// registered source.
using Kanal = komponenten::test::StumpfKanal;

struct RohrZeilen : ::testing::Test {
  komponenten::test::Umgebung u;
  CVerb verb;
  RohrZeilen() {
    verb.Aufbau = &u.aufbau;
    verb.Belegung = 1;
    verb.Position = 2;
    verb.AlphaAussen.Wert = 8.0;
    verb.Waermewiderstand.Wert = 0.05;
  }
  ~RohrZeilen() override { CRohr::SetzeZeilenQuelle(nullptr); }
};

}  // namespace

TEST_F(RohrZeilen, ResultRowsOfTwoCasesInOrder) {
  for (double m : {0.01, 0.02}) {
    CRechnen& a = NeuerFall(verb.ZustaendeA, m);
    CRechnen& b = NeuerFall(verb.ZustaendeB, m);
    a.TempEintritt.Wert = 999.0;  // not shown: the non-steady record has flow
    b.TempEintritt.Wert = 150.0 + 100 * m;
    b.DruckRuhe.Wert = 3.25;
    b.DruckSumme.Wert = 1.0 + m;
    b.Set(CStoff::R, 297.5);
  }
  CAusgabeListe liste;
  verb.ErgebnisZeilen(0, 5, 3, liste);
  const std::vector<std::string> t = Zeilen(liste);
  ASSERT_EQ(t.size(), 32u);  // caption, heading, table A
  EXPECT_EQ(t[0], "03.1.2|1| ||||||");
  EXPECT_EQ(t[1], "03.1.2|2|VERBINDUNGSSTÜCK||||||");
  EXPECT_EQ(t[2], "03.1.2|0|Abgasmassenstrom im Abschnitt|0.0100|0.0200||||kg/s");
  EXPECT_EQ(t[3], "03.1.2|0|Eintrittstemperatur|151.0000|152.0000||||°C");
  EXPECT_EQ(t[5], "03.1.2|0|mittlere Abgastemperatur|0.0000|0.0000||||°C");
  EXPECT_EQ(t[14], "03.1.2|0|Rohrreibunsgzahl, rauh|0.0000|0.0000||||");
  EXPECT_EQ(t[16], "03.1.2|0|aüßerer Wärmeübergangskoeffizient|8.0000|8.0000||||W/(m²K)");
  EXPECT_EQ(t[17], "03.1.2|0|Wärmedurchlaßwiderstand|0.0500|0.0500||||m²K/W");
  EXPECT_EQ(t[21], "03.1.2|0|Gaskonstante|297.5000|297.5000||||J/(KG*K)");
  EXPECT_EQ(t[24], "03.1.2|0|Druck. Reibung+Formwiderstand|0.0000|0.0000||||Pa");
  EXPECT_EQ(t[25], "03.1.2|0|Zeta13|0.0000|0.0000||||");
  EXPECT_EQ(t[29], "03.1.2|0|Ruhedruck|3.2500|3.2500||||Pa");
  EXPECT_EQ(t[30], "03.1.2|0|Widerstandsdruck|1.0100|1.0200||||Pa");
  EXPECT_EQ(t[31], "03.1.2|0| - Förderdruck|2.2400|2.2300||||Pa");
}

TEST_F(RohrZeilen, ResultWindowEdges) {
  // Seven cases; case 1 has no flow without steady state and shows the
  // steady-state record; the steady list is one short.
  for (int i = 0; i < 7; ++i) {
    NeuerFall(verb.ZustaendeB, i == 1 ? 0.0 : 1.0 + i).TempEintritt.Wert = 100.0 + i;
    if (i < 6) NeuerFall(verb.ZustaendeA, 1.0 + i).TempEintritt.Wert = 200.0 + i;
  }
  {
    CAusgabeListe liste;
    verb.ErgebnisZeilen(0, 9, 1, liste);  // more than five: the first five, the rest dropped
    EXPECT_EQ(Zeile(*liste[3]), "01.1.2|0|Eintrittstemperatur|100.0000|201.0000|102.0000|103.0000|104.0000|°C");
  }
  {
    CAusgabeListe liste;
    verb.ZustaendeB[6]->Massenstrom = 0.0;  // its steady record is missing: an empty cell
    verb.ErgebnisZeilen(5, 9, 1, liste);
    EXPECT_EQ(Zeile(*liste[3]), "01.1.2|0|Eintrittstemperatur|105.0000|||||°C");
  }
  {
    CAusgabeListe liste;
    verb.ErgebnisZeilen(7, 9, 1, liste);  // nothing left in the window
    ASSERT_EQ(liste.size(), 32u);
    EXPECT_EQ(Zeile(*liste[2]), "01.1.2|0|Abgasmassenstrom im Abschnitt||||||kg/s");
  }
}

TEST_F(RohrZeilen, AnnularGapAndDuctRows) {
  Quelle q;
  q.kanal.Flaeche.Wert = 0.015;
  q.kanal.Umfang.Wert = 0.5;
  q.kanal.Dh.Wert = 0.12;
  q.kanal.Zulufttemperatur = 15.0;
  CRohr::KanalZeilenwerte::Fall f;
  f.Massenstrom = 0.02;
  f.Eta = 0.0000181;
  f.Druckverlust = 1.5;
  q.kanal.Faelle.push_back(f);
  CRohr::SetzeZeilenQuelle(&q);
  verb.VerbLuft = std::make_unique<Kanal>();
  verb.GrenzWdwErreicht = true;
  NeuerFall(verb.ZustaendeA, 0.01);
  CRechnen& b = NeuerFall(verb.ZustaendeB, 0.01);
  b.LuftMassenstrom = 0.012;
  b.DruckBedarfLuft = -2.5;

  CAusgabeListe liste;
  verb.ErgebnisZeilen(0, 5, 4, liste);
  const std::vector<std::string> t = Zeilen(liste);
  ASSERT_EQ(t.size(), 32u + 26u + 16u);
  EXPECT_EQ(t[32], "04.1.2|1|Ringspalt||||||");
  EXPECT_EQ(t[33], "04.1.2|0|Querschnitt|0.015 |||||m²");
  EXPECT_EQ(t[35], "04.1.2|0|hydraulischer Durchmesser|0.12  |||||m");
  EXPECT_EQ(t[36], "04.1.2|0|Verbrennungsluftmassenstrom|0.0120|||||kg/s");
  EXPECT_EQ(t[57], "04.1.2|0|tats. notw. Förderdruck Zuluft|-2.5000|||||Pa");
  EXPECT_EQ(t[58], "04.1.2|1|Verbrennungsluftleitung||||||");
  EXPECT_EQ(t[62], "04.1.2|0|Verbrennungsluftmassenstrom|0.0200|||||kg/s");
  EXPECT_EQ(t[63], "04.1.2|0|Zulufttemperatur|15.0000|||||°C");
  EXPECT_EQ(t[65], "04.1.2|0|dynamische Viskosität|18.1000|||||* 1E-6 * Ns/m²");
  EXPECT_EQ(t[73], "04.1.2|0|Widerstandsdruck|1.5000|||||Pa");

  // Flagged for a gap but without a duct object: the geometry stays empty.
  verb.VerbLuft.reset();
  liste.clear();
  verb.ErgebnisZeilen(0, 5, 4, liste);
  ASSERT_EQ(liste.size(), 32u + 26u);
  EXPECT_EQ(Zeile(*liste[33]), "04.1.2|0|Querschnitt||||||m²");
}

TEST_F(RohrZeilen, PropertyRowsOfOneCase) {
  CAusgabeListe liste;
  int kapitel = 6;
  verb.StoffwertZeilen(liste, kapitel);  // no case: the caption alone
  EXPECT_EQ(kapitel, 7);
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(Zeile(*liste[0]), "07.1.2|1|Verbindungsstück||||||");

  CRechnen& a = NeuerFall(verb.ZustaendeA, 0.01);
  a.Fallbezeichnung = " (Volllast)";
  a.Set(CStoff::Eta, 0.0000225);
  a.WandTempEintritt[0].Wert = 45.5;
  a.WandTempEintritt[1].Wert = 60.0;
  a.LuftseitenFaktor.Wert = 2.0;
  CRechnen& b = NeuerFall(verb.ZustaendeB, 0.01);
  b.Set(CStoff::Eta, 0.0000230);
  b.DruckRuhe.Wert = 4.0;
  b.DruckSumme.Wert = 1.25;
  b.Fallcode = 8;
  verb.Umgebungstemperatur.Wert = 20.0;
  verb.Bauweise.Wert = 6;
  Quelle q;
  q.imFreien = true;
  CRohr::SetzeZeilenQuelle(&q);

  liste.clear();
  verb.StoffwertZeilen(liste, kapitel);
  const std::vector<std::string> t = Zeilen(liste);
  ASSERT_EQ(t.size(), 1u + 2u + 20u + 13u + 2u + 5u);
  EXPECT_EQ(t[1], "08.1.2|2|Temperatur bei Beharrung/fehlende Beharrung  (Volllast)||||||");
  EXPECT_EQ(t[2], "08.1.2|4|||||||");
  EXPECT_EQ(t[3], "08.1.2|0|dynamische Viskosität|22.5   |23     ||||* 1E-6 * Ns/m²");
  EXPECT_EQ(t[15], "08.1.2|0|Wärmeübergangskoeffizient, außen|8     |8     ||||W/(m²*K)");
  EXPECT_EQ(t[18], "08.1.2|0|Umgebungslufttemperatur|20     |-15     ||||°C");
  EXPECT_EQ(t[24], "08.1.2|0|Aussenwandtemperatur Eintritt|45.5   |||||°C");
  EXPECT_EQ(t[25], "08.1.2|0|Srad|2     |||||");
  EXPECT_EQ(t[26], "08.1.2|0|- Schicht 2|60     |||||°C");
  EXPECT_EQ(t[29], "08.1.2|0|- Schicht 5|0     |||||°C");
  EXPECT_EQ(t[36], "08.1.2|2|Drücke||||||");
  EXPECT_EQ(t[42], "08.1.2|0|notwendiger Förderdruck|2.75  |||||Pa");

  // Without the structure's "in the open" switch the plain outside air.
  q.imFreien = false;
  verb.Bauweise.Wert = 5;
  liste.clear();
  verb.StoffwertZeilen(liste, kapitel);
  ASSERT_EQ(liste.size(), 1u + 2u + 20u + 5u + 2u + 5u);
  EXPECT_EQ(Zeile(*liste[18]), "09.1.2|0|Umgebungslufttemperatur|20     |-10     ||||°C");
}

TEST_F(RohrZeilen, PropertyAirSupplyBlocks) {
  NeuerFall(verb.ZustaendeA, 0.01);
  CRechnen& b = NeuerFall(verb.ZustaendeB, 0.01);
  b.LuftDruckRuhe.Wert = -3.0;
  b.LuftDruckSumme.Wert = 1.5;
  verb.Luftfuehrung = 3;
  int kapitel = 0;
  CAusgabeListe liste;
  verb.StoffwertZeilen(liste, kapitel);  // annular gap without duct records: the air pressures
  std::vector<std::string> t = Zeilen(liste);
  ASSERT_EQ(t.size(), 1u + 2u + 20u + 5u + 2u + 5u + 2u + 5u);
  EXPECT_EQ(t[35], "01.1.2|2|Ringspalt||||||");
  EXPECT_EQ(t[37], "01.1.2|0|Widerstandsdruck Reibung u. Form.|0     |||||Pa");
  EXPECT_EQ(t[41], "01.1.2|0|notwendiger Förderdruck Zuluft|-1.5   |||||Pa");

  Quelle q;
  q.kanal.Dh.Wert = 0.12;
  q.kanal.Faelle.emplace_back();
  q.kanal.Faelle.back().Druckverlust = 0.75;
  CRohr::SetzeZeilenQuelle(&q);
  verb.VerbLuft = std::make_unique<Kanal>();
  liste.clear();
  verb.StoffwertZeilen(liste, kapitel);  // with duct records: the duct's values
  t = Zeilen(liste);
  ASSERT_EQ(t.size(), 1u + 2u + 20u + 5u + 2u + 5u + 2u + 11u);
  EXPECT_EQ(t[35], "02.1.2|2|Ringspalt||||||");
  EXPECT_EQ(t[37], "02.1.2|0|hydraulischer Durchmesser|0.12  |||||m");
  EXPECT_EQ(t[39], "02.1.2|0|Querschnitt|0     |||||m²");
  EXPECT_EQ(t[47], "02.1.2|0|Förderdruck Zuluft|0.75  |||||Pa");

  verb.Luftfuehrung = 0;  // no gap: the duct block only for the plant kinds with a duct
  liste.clear();
  verb.StoffwertZeilen(liste, kapitel);
  EXPECT_EQ(liste.size(), 35u);
  u.aufbau.systemArt = 0x2000;
  liste.clear();
  verb.StoffwertZeilen(liste, kapitel);
  ASSERT_EQ(liste.size(), 35u + 13u);
  EXPECT_EQ(Zeile(*liste[35]), "04.1.2|2|Verbrennungsluftleitung||||||");
}

TEST_F(RohrZeilen, ChimneyCaptionByTheFirstStructureCode) {
  CSchorn schorn;
  schorn.Aufbau = &u.aufbau;
  CAusgabeListe liste;
  int kapitel = 0;
  schorn.StoffwertZeilen(liste, kapitel);
  EXPECT_EQ(liste.back()->Bezeichnung, "Schornstein");
  struct Ueberdruck : komponenten::test::Struktur {
    int Strukturcode(int n) const override { return n == 1 ? 1 : 0; }
  } ueber;
  schorn.Aufbau = &ueber;
  schorn.StoffwertZeilen(liste, kapitel);
  EXPECT_EQ(liste.back()->Bezeichnung, "Senkrechter Abschnitt Abgasanlage");
  EXPECT_EQ(liste.back()->Art, 1);
}

// A calculated chain heat generator -> connecting piece -> chimney section:
// the walks list the upstream section first, every value from the record
// the listing chooses.
TEST(RohrZeilenKette, ListingsOfACalculatedChain) {
  komponenten::test::Umgebung u;
  komponenten::test::Teil waerme(modulklasse::CWaerme);
  CAbgasZustand& z = waerme.zustand;
  z.Massenstrom = 0.01;
  z.Abzweig.MitVerbrennung = 1;
  z.Brennstoffzeile = 0;
  z.Flaeche = 3.141592654 * 0.13 * 0.13 / 4;
  z.TLuft = 15.0;
  for (CGaswerte* w : {&z.Gas[0], &z.Gas[1]}) {
    w->t = 150.0;
    w->R = (1 + 0.0035 * 8.0) * 288.0;
    w->CO2 = 8.0;
    w->H2O = 10.0;
    w->FC0 = 6.3;
    w->FC1 = 0.0027;
    w->FC2 = -0.0000005;
    w->FC3 = 0.0042;
  }
  auto abschnitt = [&](CRohr& r, double laenge, double hoehe, double wdw) {
    r.Aufbau = &u.aufbau;
    r.QForm.Wert = 0;
    r.Dh.Wert = 0.13;
    r.Laenge.Wert = laenge;
    r.WirksameHoehe.Wert = hoehe;
    r.Wanddicke.Wert = 0.01;
    r.Waermewiderstand.Wert = wdw;
    r.Rauhigkeit.Wert = 0.001;
    r.Bauweise.Wert = 5;
    r.BerechneGeometrie();
  };
  CVerb verb;
  abschnitt(verb, 1.5, 0.5, 0.05);
  verb.Belegung = 1;
  verb.Position = 1;
  CSchorn schorn;
  abschnitt(schorn, 8.0, 8.0, 0.4);
  CModul* wurzel = nullptr;
  CModul::FuegeEin(wurzel, &schorn);
  CModul::FuegeEin(wurzel, &verb);
  CModul::FuegeEin(wurzel, &waerme);
  schorn.SummenAbgleich();
  g_Lastfall = 0;
  g_Fallindex = 0;
  ASSERT_NE(schorn.BerechneKette(), nullptr);
  ASSERT_EQ(schorn.ZustaendeB.size(), 1u);
  ASSERT_EQ(verb.ZustaendeB.size(), 1u);

  CAusgabeListe liste;
  schorn.ErgebnisZeilen(0, 5, 2, liste);
  ASSERT_EQ(liste.size(), 64u);
  std::string titelV, titelS;
  verb.GetAbschnittsTitel(titelV);
  schorn.GetAbschnittsTitel(titelS);
  EXPECT_EQ(liste[1]->Bezeichnung, zv::text::toUpper(titelV));
  EXPECT_EQ(liste[33]->Bezeichnung, zv::text::toUpper(titelS));
  for (const CRohr* r : {static_cast<const CRohr*>(&verb), static_cast<const CRohr*>(&schorn)}) {
    const std::size_t erste = r == &verb ? 0 : 32;
    const CRechnen& b = *r->ZustaendeB[0];
    EXPECT_EQ(liste[erste + 2]->Wert[0], zv::text::format("%.4f", b.Massenstrom));
    EXPECT_EQ(liste[erste + 4]->Wert[0], zv::text::format("%.4f", b.TempAustritt.Wert));
    EXPECT_EQ(liste[erste + 31]->Wert[0], zv::text::format("%.4f", b.DruckRuhe.Wert - b.DruckSumme.Wert));
    EXPECT_EQ(liste[erste + 31]->Nummer, zv::text::format("02.%d.%d", r->Belegung, r->Position));
  }

  liste.clear();
  int kapitel = 0;
  schorn.AlleStoffwerte(liste, kapitel);
  EXPECT_EQ(kapitel, 2);  // the stand-in heat generator lists nothing
  ASSERT_EQ(liste.size(), 2u * 35u);
  EXPECT_EQ(liste[0]->Bezeichnung, "Verbindungsstück");
  EXPECT_EQ(liste[35]->Bezeichnung, "Schornstein");
  EXPECT_EQ(liste[35]->Nummer, "02.0.0");
  std::string k;
  CWDouble(schorn.ZustaendeA[0]->Waermedurchgang.Wert).GetDruckText(k);
  EXPECT_EQ(liste[35 + 16]->Wert[0], k);
}
