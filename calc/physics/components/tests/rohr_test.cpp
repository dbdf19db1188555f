// The pipe section's component operations: areas, chain sums, the state
// series and their case slots, the ambient temperature and the inlet angle.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "calc/physics/components/schorn.h"
#include "calc/physics/components/verb.h"
#include "testumgebung.h"

TEST(Rohr, AreaChainSumAndTeeFitting) {
  komponenten::test::Umgebung u;
  CSchorn s;
  s.Flaeche.Wert = 0.04;
  // -1 asks for the section's own area. The next call misses it by a ten-millionth and is stored
  // as given, so the marker is not matched with a wide tolerance.
  s.SetzeFolgeFlaeche(-1.0);
  EXPECT_DOUBLE_EQ(s.FolgeFlaeche.Wert, 0.04);
  s.SetzeFolgeFlaeche(-1.0000001);
  EXPECT_DOUBLE_EQ(s.FolgeFlaeche.Wert, -1.0000001);

  s.Laenge.Wert = 5;
  s.LUES.Wert = 0.5;
  // A sum still at 0 is first started with the section's own length and LUES: 5 + 0.5 + 2 = 7.5. A
  // sum already under way, 3.0 below, only gains the 2.
  s.AddiereKettensumme(2);
  EXPECT_DOUBLE_EQ(s.Kettensumme, 7.5);
  s.Kettensumme = 3.0;
  s.AddiereKettensumme(2);
  EXPECT_DOUBLE_EQ(s.Kettensumme, 5.0);
  // Resetting goes back to the section's own share, 5 + 0.5, and not to 0.
  s.ResetKettensumme();
  EXPECT_DOUBLE_EQ(s.Kettensumme, 5.5);

  EXPECT_EQ(s.HatAbzweigFormstueck(), 0);
  // The fitting is put in a later slot to show that the search does not stop at the first entry.
  s.Formstuecke.Eintrag[3].Art = CZeta::Abzweig;
  EXPECT_EQ(s.HatAbzweigFormstueck(), 1);
}

TEST(Rohr, AmbientTemperatureWeightingAndFloors) {
  komponenten::test::Umgebung u;
  u.aufbau.grunddaten.t1 = 10;
  u.aufbau.grunddaten.t2 = 0;
  u.aufbau.grunddaten.t3 = 5;
  u.aufbau.grunddaten.t4 = -10;
  CSchorn s;
  s.Aufbau = &u.aufbau;
  s.Laenge.Wert = 10;
  s.Prozent1.Wert = 20;  // weighted with t4
  s.Prozent2.Wert = 10;  // t2
  s.Prozent3.Wert = 30;  // t1
  s.Laenge1.Wert = 2.0;
  s.Laenge2.Wert = 0.6;  // zone lengths 2.6 of 10: no floor
  // The three shares add up to 60 %, and the remaining 40 % count with t3: (-200 + 0 + 300 + 200)
  // / 100 = 3 degrees.
  EXPECT_DOUBLE_EQ(s.GetUmgebungsTemp(0), (20 * -10 + 10 * 0 + 30 * 10 + 40 * 5) / 100.0);
  // Zones 1 and 2 now make up exactly a quarter of the length, which is enough for the floor: the
  // same weighting would give 3 degrees and is raised to 15.
  s.Laenge2.Wert = 0.5;  // 2.5 of 10: at least 15 degrees
  EXPECT_DOUBLE_EQ(s.GetUmgebungsTemp(0), 15.0);
  EXPECT_DOUBLE_EQ(s.GetUmgebungsTemp(1), -1.0);
}

TEST(Rohr, CaseSlotsOfTheStateSeries) {
  komponenten::test::Umgebung u;
  CVerb v;
  v.Aufbau = &u.aufbau;
  CAbgasZustand z;  // no flow: only the slot is prepared
  // Asking for case 3 on an empty section fills both series up to that index, so four entries
  // exist although only one case was requested.
  CAbgasZustand* aus = v.BerechneModul(&z, 0, 3, nullptr, 0);
  EXPECT_EQ(v.LetzterFall, 3);
  EXPECT_EQ(v.ZustaendeA.size(), 4u);
  EXPECT_EQ(v.ZustaendeB.size(), 4u);
  EXPECT_EQ(aus->Massenstrom, 0.0);
  v.ZustaendeA[1]->TempMittel.Wert = 11;
  v.BerechneModul(&z, 0, 1, nullptr, 0);  // entry 1 is reused, not the newest
  EXPECT_EQ(v.ZustaendeA.size(), 4u);
  v.ZustaendeA[3]->TempMittel.Wert = 33;
  // The newest entry, 3, takes the place of entry 1: its 33 replaces the 11. The series then ends
  // at index 2.
  v.UebernehmeAlsFall(1);
  EXPECT_EQ(v.LetzterFall, 2);
  EXPECT_DOUBLE_EQ(v.ZustaendeA[1]->TempMittel.Wert, 33);
  // The newest case kept as itself stays where it is.
  v.ZustaendeA[2]->TempMittel.Wert = 22;
  v.UebernehmeAlsFall(2);
  EXPECT_EQ(v.LetzterFall, 2);
  ASSERT_EQ(v.ZustaendeA.size(), 3u);
  EXPECT_DOUBLE_EQ(v.ZustaendeA[2]->TempMittel.Wert, 22);
  // Dropping the newest case shortens both series together, from three entries to two, so that
  // they keep matching LetzterFall.
  v.VerwerfeLetztenFall();
  EXPECT_EQ(v.LetzterFall, 1);
  EXPECT_EQ(v.ZustaendeB.size(), 2u);
  // 0xFFFF is not used as an index: the series starts over with a single entry, case 0.
  v.BerechneModul(&z, 0, 0xFFFF, nullptr, 0);
  EXPECT_EQ(v.LetzterFall, 0);
  EXPECT_EQ(v.ZustaendeA.size(), 1u);
  EXPECT_EQ(v.ZustaendeB.size(), 1u);

  double w = 7;
  // A failed query also sets the output to 0, so the caller's earlier 7 does not survive. The last
  // query below fails because only case 0 is left.
  EXPECT_FALSE(v.GetErgebnisWert(true, 0, 11, w));
  EXPECT_EQ(w, 0.0);
  EXPECT_TRUE(v.GetErgebnisWert(true, 0, 1, w));
  EXPECT_FALSE(v.GetErgebnisWert(true, 5, 1, w));
}

TEST(Rohr, OuterHeatTransferByAirDuctKind) {
  komponenten::test::Umgebung u;
  CAbgasZustand z;
  z.Massenstrom = 0.01;
  z.Abzweig.MitVerbrennung = 0;  // with the extra switch the section only hands the state on
  // Without a duct the value is a mean weighted by zone 1: 0.4 * 23 + 0.6 * 8 = 14. Kind 1 goes by
  // the length of zone 1 and changes from 8 to 23 somewhere between 0.5 and 0.7. Kind 3 stays at 8
  // even with 40 % and a length of 5.
  struct Fall {
    int luft;
    double prozent1, laenge1, alpha;
  } faelle[] = {{0, 40, 0, 14.0}, {1, 0, 0.5, 8.0}, {1, 0, 0.7, 23.0}, {3, 40, 5, 8.0}};
  for (const Fall& f : faelle) {
    CSchorn s;
    s.Aufbau = &u.aufbau;
    s.Luftfuehrung = f.luft;
    s.Dh.Wert = 0.2;
    s.Prozent1.Wert = f.prozent1;
    s.Laenge1.Wert = f.laenge1;
    s.Flaeche.Wert = 0.0314;
    CAbgasZustand* aus = s.BerechneModul(&z, 0, 0, nullptr, 1);
    EXPECT_DOUBLE_EQ(s.AlphaAussen.Wert, f.alpha) << f.luft << " " << f.laenge1;
    // The incoming flow of 0.01 is not passed on, but the section's area is, so the next section
    // still learns the cross-section before it.
    EXPECT_EQ(aus->Massenstrom, 0.0);
    EXPECT_DOUBLE_EQ(aus->Flaeche, 0.0314);
  }
}

TEST(Rohr, InletAngleHandOver) {
  komponenten::test::Umgebung u;
  CSchorn s;
  double a = 45;
  s.WinkelUebernehmen = 1;
  // The section takes the angle over and sets the caller's variable to 0, so the same angle is not
  // used a second time.
  s.UebergebeEintrittswinkel(a);
  EXPECT_DOUBLE_EQ(s.Eintrittswinkel.Wert, 45);
  EXPECT_DOUBLE_EQ(a, 0);
  // With this flag the caller receives 60 degrees instead. The call clears the flag, so it works
  // once.
  s.WinkelVorgabe = 1;
  s.UebergebeEintrittswinkel(a);
  EXPECT_DOUBLE_EQ(a, 60.0);
  EXPECT_EQ(s.WinkelVorgabe, 0);
}

TEST(Rohr, ZoneRemainderAndCrossSectionSetting) {
  komponenten::test::Umgebung u;
  CSchorn s;
  s.Laenge.Wert = 10;
  s.Laenge1.Wert = 2;
  // Zones 1 and 2 together exceed the length: 10 - 2 - 9 = -1, which has to end as 0. The
  // percentages are worked out separately and give 100 - 20 - 30 = 50.
  s.Laenge2.Wert = 9;
  s.Prozent1.Wert = 20;
  s.Prozent2.Wert = 30;
  s.GleicheZonenAus();
  EXPECT_DOUBLE_EQ(s.Laenge3.Wert, 0);  // never below 0
  EXPECT_DOUBLE_EQ(s.Prozent3.Wert, 50);

  // A rectangle of 0.2 by 0.3 has the area 0.06 and the hydraulic diameter 4 * 0.06 / (2 * 0.5) =
  // 0.24.
  EXPECT_TRUE(s.SetzeQuerschnitt(0, 0.2, 0.3, 2, 0, 0, 0, 0));
  EXPECT_NEAR(s.Flaeche.Wert, 0.06, 1e-12);
  EXPECT_NEAR(s.Dh.Wert, 0.24, 1e-12);
  s.Luftfuehrung = 1;
  s.Daemmdicke.Wert = 0.05;
  // A 0.2 liner in a 0.25 shaft leaves (0.25 - 0.2) / 2 = 0.025 on each side, half of what the
  // 0.05 insulation needs.
  EXPECT_FALSE(s.SetzeQuerschnitt(0.2, 0, 0, 0, 0.25, 0, 0, 0));  // insulation does not fit the gap
  std::string text;
  int fehler = 0;
  std::vector<int> ids;
  s.PruefeInnenrohr(text, &ids, &fehler);
  EXPECT_EQ(text, "Innenrohr paßt nicht in den Schacht !!\r\n");
  EXPECT_EQ(fehler, 1);
  EXPECT_EQ(ids, std::vector<int>{1039});
}

TEST(Rohr, NearestNominalWidth) {
  komponenten::test::Umgebung u;
  CSchorn s;
  double zweiter = 0;
  // 0.13 is 0.02 away and 0.18 is 0.03 away. The second number of the chosen pair goes out through
  // the pointer, which may be null.
  EXPECT_DOUBLE_EQ(s.NaechsteNennweite(0.15, &zweiter, {{0.13, 0.2}, {0.18, 0.25}}), 0.13);
  EXPECT_DOUBLE_EQ(zweiter, 0.2);
  // 0.15 lies midway between the two widths, and the smaller one is expected. A request beyond the
  // list, as in the next line, gets the last width.
  EXPECT_DOUBLE_EQ(s.NaechsteNennweite(0.15, nullptr, {{0.12, 0}, {0.18, 0}}), 0.12);
  EXPECT_DOUBLE_EQ(s.NaechsteNennweite(0.5, nullptr, {{0.12, 0}, {0.18, 0}}), 0.18);
  s.Dh.Wert = 0.18;
  // A negative request stands for the section's own diameter, here 0.18.
  EXPECT_DOUBLE_EQ(s.NaechsteNennweite(-1, &zweiter, {{0.12, 0}, {0.18, 0.3}}), 0.18);
  EXPECT_DOUBLE_EQ(zweiter, 0.3);
}

TEST(Rohr, StandardInnerSizesFromTheFile) {
  komponenten::test::Umgebung u;
  // The tables belong to the class and not to a section, so a load is seen by every section and
  // replaces what was loaded before.
  CRohr::LadeInnentabellen(std::string(ZV_FIXTURES) + "/INNENTAB.INI");
  const CRohr::Innentabellen& t = CRohr::GetInnentabellen();
  EXPECT_EQ(t.R, (std::vector<double>{0.12, 0.15}));  // R3 is missing: the list ends
  EXPECT_EQ(t.Q, (std::vector<double>{0.2}));
  ASSERT_EQ(t.O.size(), 2u);
  EXPECT_DOUBLE_EQ(t.O[0].first, 0.16);  // "0.160000..." before "0.200000..."
  EXPECT_DOUBLE_EQ(t.O[0].second, 0.24);

  CSchorn s;
  double d = 0.13, a = 0, b = 0;
  // The first argument gives the direction: 0 looks for the next larger size, 1 for the next
  // smaller. The second is the cross-section form.
  s.SucheQuerschnitt(0, 0, &d, &b, &a, false);
  EXPECT_DOUBLE_EQ(d, 0.15);
  s.SucheQuerschnitt(0, 0, &d, &b, &a, false);
  EXPECT_DOUBLE_EQ(d, 0.15);  // none larger: unchanged
  s.SucheQuerschnitt(1, 0, &d, &b, &a, false);
  EXPECT_DOUBLE_EQ(d, 0.12);
  a = 0.17;
  b = 0.25;
  // Form 3 works on the two sides and leaves the diameter alone. The pointers are passed b before
  // a; 0.17 by 0.25 is too large for the 0.16 by 0.24 entry and moves up to the next one.
  s.SucheQuerschnitt(0, 3, &d, &b, &a, false);
  EXPECT_DOUBLE_EQ(a, 0.20);
  EXPECT_DOUBLE_EQ(b, 0.30);
  // A file that cannot be read empties the list instead of keeping the old sizes.
  CRohr::LadeInnentabellen("/nicht/vorhanden/INNENTAB.INI");
  EXPECT_TRUE(CRohr::GetInnentabellen().R.empty());
}

TEST(Rohr, ChimneyHeadPressureOperationsWeightPositiveTerms) {
  komponenten::test::Umgebung u;
  CSchorn s;
  s.Aufbau = &u.aufbau;  // S_E = 1.5
  // The pressure operations work on an existing case, so LetzterFall and one entry in each series
  // are set up by hand.
  s.LetzterFall = 0;
  s.ZustaendeA.push_back(std::make_unique<CRechnen>(&u.aufbau.grunddaten));
  s.ZustaendeB.push_back(std::make_unique<CRechnen>(&u.aufbau.grunddaten));
  CRechnen& b = *s.ZustaendeB[0];
  b.DruckReibung.Wert = 2.0;
  b.DruckGeschwindigkeit.Wert = 1.0;
  b.DruckRuhe.Wert = 10.0;
  double anteil = 0, faktor = 0, differenz = 0;
  s.NimmWiderstand(0, anteil, faktor, differenz);
  EXPECT_DOUBLE_EQ(anteil, 1.0);
  EXPECT_DOUBLE_EQ(faktor, 1.5);
  EXPECT_DOUBLE_EQ(b.DruckSumme.Wert, 3.0);  // 1.5 * P_R, the velocity term taken out
  EXPECT_DOUBLE_EQ(differenz, 3.0 - 10.0);
  // A positive resistance counts with the factor 1.5: 3 + 1.5 * 2 = 6. The negative one below is
  // added without it: 6 - 1 = 5.
  s.AddiereWiderstand(0, 2.0);
  EXPECT_DOUBLE_EQ(b.DruckSumme.Wert, 6.0);
  s.AddiereWiderstand(0, -1.0);
  EXPECT_DOUBLE_EQ(b.DruckSumme.Wert, 5.0);
  // The sum takes the pressure with the factor, 5 + 1.5 * 2 = 8, while the friction term takes it
  // plain, 2 + 2 = 4.
  s.AddiereDruck(0, 2.0);
  EXPECT_DOUBLE_EQ(b.DruckSumme.Wert, 8.0);
  EXPECT_DOUBLE_EQ(b.DruckReibung.Wert, 4.0);
  // Only case 0 exists; another index is refused with an exception.
  EXPECT_THROW(s.AddiereDruck(3, 1.0), std::invalid_argument);

  int index = 0;
  double w = 0, wmin = 0;
  b.Set(CStoff::W, 2.5);
  s.Belegung = 1;
  s.Flaeche.Wert = 0.0625;
  s.GetGeschwWerte(0, index, w, wmin);
  EXPECT_EQ(index, 0);
  EXPECT_DOUBLE_EQ(w, 2.5);
  // 6.25 is the area of 0.0625 times 100. Its fourth root is about 1.58, so the minimum velocity
  // is about 0.79.
  EXPECT_DOUBLE_EQ(wmin, 0.5 * std::pow(6.25, 0.25));
}

TEST(Rohr, DefaultInletOfANewSection) {
  komponenten::test::Umgebung u;
  CSchorn s;
  s.Aufbau = &u.aufbau;
  s.WinkelUebernehmen = 1;
  s.Eintrittsart.Wert = 0;
  s.EingabeStatus = 1;
  s.SetzeStandardEintritt();
  EXPECT_EQ(s.Formstuecke.Eintrag[0].Art, 0);  // only for a new section
  // Status 0 marks a new section. Only then is the tee entered; the call above, with status 1,
  // must leave the fittings as the user has them.
  s.EingabeStatus = 0;
  s.SetzeStandardEintritt();
  EXPECT_EQ(s.Formstuecke.Eintrag[0].Art, CZeta::Abzweig);
  EXPECT_EQ(s.Formstuecke.Eintrag[0].Bezeichnung.Text, "Abzweige");
  EXPECT_DOUBLE_EQ(s.Formstuecke.Eintrag[0].Winkel.Wert, 90.0);
  EXPECT_DOUBLE_EQ(s.Eintrittswinkel.Wert, 90.0);
  EXPECT_EQ(s.HatAbzweigFormstueck(), 1);
  const CZetaEintrag& e = s.Formstuecke.Eintrag[0];
  EXPECT_EQ(e.WinkelAbhaengig, 1);
  EXPECT_EQ(e.Sichtbar, 3);
  EXPECT_EQ(e.Automatisch, 1);
  EXPECT_EQ(e.Anzahl.Wert, 1);
  // The fittings pass their range check with the inlet's angle.
  std::string meldungen;
  EXPECT_EQ(s.Formstuecke.PruefeAlleGrenzen(meldungen, nullptr), 0) << meldungen;
}

TEST(Rohr, TopAttachmentTakesTheCrossSectionBelow) {
  komponenten::test::Umgebung u;
  CSchorn unten, aufsatz;
  unten.QForm.Wert = 0;
  unten.Dh.Wert = 0.2;
  aufsatz.Aufbau = &u.aufbau;
  // The attachment reads its cross-section through this pointer, so the link and the wall
  // thickness have to be set before InitAufsatz. The outer diameter below is 0.2 + 2 * 0.01 =
  // 0.22.
  aufsatz.Zulauf = &unten;
  aufsatz.Wanddicke.Wert = 0.01;
  aufsatz.InitAufsatz();
  EXPECT_DOUBLE_EQ(aufsatz.Laenge.Wert, 0.5);  // profile "Aufsatz"/"Höhe", default 0.5
  EXPECT_DOUBLE_EQ(aufsatz.WirksameHoehe.Wert, 0.5);
  // The whole attachment lies in zone 1, which gets the full length and 100 %.
  EXPECT_DOUBLE_EQ(aufsatz.Laenge1.Wert, 0.5);
  EXPECT_DOUBLE_EQ(aufsatz.Prozent1.Wert, 100);
  EXPECT_DOUBLE_EQ(aufsatz.Dh.Wert, 0.2);
  EXPECT_NEAR(aufsatz.DhAussen.Wert, 0.22, 1e-12);
  EXPECT_EQ(aufsatz.Bauweise.Wert, 6);
  EXPECT_EQ(aufsatz.Wandaufbau.Wert, 1);
  EXPECT_EQ(aufsatz.Waermewiderstand.Status, 2);
  // No construction type in the (empty) table: the wall stays empty and the
  // range check marks the attachment faulty.
  EXPECT_EQ(aufsatz.EingabeStatus, 2);
}

namespace {

// The flue gas of a burning appliance entering a section of 0.0133 m² at
// `t` degrees C: 10 g/s, 8 % CO2, air at 15 degrees C.
CAbgasZustand Eintritt(double t) {
  CAbgasZustand z;
  z.Massenstrom = 0.01;
  z.Abzweig.MitVerbrennung = 1;
  z.Flaeche = 0.0133;
  z.TLuft = 15.0;
  for (CGaswerte* w : {&z.Gas[0], &z.Gas[1]}) {
    w->t = t;
    w->R = 296.0;
    w->CO2 = 8.0;
    w->H2O = 10.0;
    w->FC0 = 6.3;
  }
  return z;
}

}  // namespace

TEST(Rohr, FlueGasDamperInFlowDirection) {
  komponenten::test::Umgebung u;
  // An open damper adds KlappeAuf = 1.2. With the appliance off, kind 4 adds KlappeZu, but at 1000
  // the section counts as shut and is not calculated. Kind 1 adds nothing when the appliance is
  // off, and with Durchlauf set the section only passes its area on.
  struct Fall {
    int klappe;
    double zu;
    int inBetrieb, durchlauf;
    double zusatz;  // added to the fittings' sum; -1: not calculated
    bool durchgereicht;
  } faelle[] = {
      {0, 50.0, 1, 0, 0.0, false},     {4, 50.0, 1, 0, 1.2, false},  {4, 50.0, 0, 0, 50.0, false},
      {4, 1000.0, 0, 0, -1, false},    {1, 50.0, 1, 0, 1.2, false},  {1, 50.0, 0, 0, 0.0, false},
      {1, 50.0, 0, 1, -1, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.klappe) + " " + std::to_string(f.inBetrieb) + " " + std::to_string(f.zu));
    CAbgasZustand z = Eintritt(150.0);
    z.Abzweig.MitVerbrennung = f.inBetrieb;
    z.Abzweig.Durchlauf = f.durchlauf;
    CVerb v;
    v.Aufbau = &u.aufbau;
    v.Dh.Wert = 0.13;
    v.Laenge.Wert = 1.5;
    v.WirksameHoehe.Wert = 0.5;
    v.Wanddicke.Wert = 0.001;
    v.Waermewiderstand.Wert = 0.05;
    v.Bauweise.Wert = 5;
    // Derives the area from the diameter. It has to run before BerechneModul, and the area check
    // below compares with its result.
    v.BerechneGeometrie();
    v.Formstuecke.KlappeAuswahl.Wert = f.klappe;
    v.Formstuecke.KlappeAuf.Wert = 1.2;
    v.Formstuecke.KlappeZu.Wert = f.zu;
    CAbgasZustand* aus = v.BerechneModul(&z, 0, 0, nullptr, 0);
    // The slot is newly made, so an outlet temperature still at 0 shows that the calculation was
    // skipped.
    const bool gerechnet = v.ZustaendeA[0]->TempAustritt.Wert != 0.0;
    EXPECT_EQ(gerechnet, f.zusatz >= 0);
    if (f.zusatz >= 0) {
      // No other fittings are entered, so the sum is the damper's share alone.
      EXPECT_NEAR(v.ZetaSumme.Wert, f.zusatz, 1e-12);
    }
    // The condition groups as (calculated or passed through) ? area : 0, so only the shut damper
    // hands on an area of 0.
    EXPECT_EQ(aus->Flaeche, f.zusatz >= 0 || f.durchgereicht ? v.Flaeche.Wert : 0.0);
    if (f.durchgereicht) {
      EXPECT_EQ(aus->Massenstrom, 0.0);
    }
  }
}

TEST(Rohr, LayeredWallGivesTheTemperatureBehindEachLayer) {
  komponenten::test::Umgebung u;
  CAbgasZustand z = Eintritt(200.0);
  CSchorn s;
  s.Aufbau = &u.aufbau;
  s.Dh.Wert = 0.13;
  s.Laenge.Wert = 6.0;
  s.WirksameHoehe.Wert = 6.0;
  s.Bauweise.Wert = 6;
  for (int i : {0, 1}) {
    SCHICHT& l = s.Schichten.Schicht[i];
    // The resistances are far apart: 0.05 / 0.04 = 1.25 for the insulation and 0.002 / 50 =
    // 0.00004 for the metal. The drop across the second layer is tiny but still has to show.
    l.Dicke.Wert = i == 0 ? 0.05 : 0.002;
    l.Waermeleitzahl.Wert = i == 0 ? 0.04 : 50.0;
    l.LambdaGegeben = 1;
    l.Benutzt = 1;
  }
  s.BerechneGeometrie();
  s.BerechneModul(&z, 0, 0, nullptr, 0);
  for (const CRechnen* r : {s.ZustaendeA[0].get(), s.ZustaendeB[0].get()}) {
    const double tu = s.Umgebungstemperatur.Wert;
    for (auto [innen, reihe] : {std::pair{r->TempInnenwandEintritt.Wert, r->WandTempEintritt},
                                std::pair{r->TempInnenwandAustritt.Wert, r->WandTempAustritt}}) {
      // Temperatures must fall strictly from the inner wall through each layer and stay above the
      // ambient one. A slot without a layer stays at 0.
      EXPECT_LT(reihe[0].Wert, innen);
      EXPECT_LT(reihe[1].Wert, reihe[0].Wert);
      EXPECT_GT(reihe[1].Wert, tu);
      EXPECT_EQ(reihe[2].Wert, 0.0);
    }
  }
}

TEST(Rohr, RuledAirFlueWallKeepsItsMeanWallTemperature) {
  // A layered air-flue wall whose resistance the wall rule sets computes no
  // layers: the mean wall temperature follows from the wall's resistance.
  komponenten::test::Umgebung u;
  CAbgasZustand z = Eintritt(200.0);
  CSchorn s;
  s.Aufbau = &u.aufbau;
  s.Luftfuehrung = 1;
  s.Dh.Wert = 0.13;
  s.Laenge.Wert = 6.0;
  s.WirksameHoehe.Wert = 6.0;
  s.Bauweise.Wert = 6;
  SCHICHT& l = s.Schichten.Schicht[0];
  l.Dicke.Wert = 0.05;
  l.Waermeleitzahl.Wert = 0.04;
  l.LambdaGegeben = 1;
  l.Benutzt = 1;
  // The layer alone would give 0.05 / 0.04 = 1.25. The different value 0.5 lets the check after
  // the calculation show that the set resistance was used.
  s.Schichten.Widerstand.Wert = 0.5;
  s.BerechneGeometrie();
  s.BerechneModul(&z, 0, 0, nullptr, 0);
  const CRechnen& a = *s.ZustaendeA[0];
  ASSERT_DOUBLE_EQ(s.Waermewiderstand.Wert, 0.5);
  // The exact temperature is not fixed here, only that it lies strictly between the ambient and
  // the mean flue gas temperature; a value left at 0 would fail if the surroundings are at 0
  // degrees or warmer.
  EXPECT_GT(a.WandTempMittel[0].Wert, s.Umgebungstemperatur.Wert);
  EXPECT_LT(a.WandTempMittel[0].Wert, a.TempMittel.Wert);
}
