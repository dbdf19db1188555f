// The chimney section and the connecting piece: defaults and links of
// their values, range checks, product rules, the annular gap, captions,
// the exchange texts (byte for byte) and the exchange-file imports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calc/physics/components/schorn.h"
#include "calc/physics/components/verb.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "testumgebung.h"

namespace {
// Product record backed by a map. HatFeld tells a missing field from a false one, while Logisch
// answers false for both.
struct Satz : BauartDatensatz {
  std::map<std::string, bool> felder;
  bool HatFeld(const std::string& n) const override { return felder.count(n) != 0; }
  bool Logisch(const std::string& n) const override {
    auto it = felder.find(n);
    return it != felder.end() && it->second;
  }
};
std::string Fixture(const char* name) { return std::string(ZV_FIXTURES) + "/" + name; }
}  // namespace

// The Umgebung comes first in every test here, because it owns the aufbau and dokument that the
// sections are pointed at.
TEST(Schorn, NewSectionDefaultsAndLimits) {
  komponenten::test::Umgebung u;
  CSchorn s;
  EXPECT_DOUBLE_EQ(s.Rauhigkeit.Wert, 0.001);
  EXPECT_EQ(s.Rauhigkeit.Status, 0);
  EXPECT_EQ(s.QForm.Wert, 0);
  EXPECT_EQ(s.QFormS.Wert, 1);
  EXPECT_EQ(s.WirksameHoehe.Status, 2);
  EXPECT_DOUBLE_EQ(s.Laenge.Minimum, 0.01);
  EXPECT_DOUBLE_EQ(s.Laenge.Maximum, 200.0);
  EXPECT_EQ(s.Laenge.GrenzMeldungId, 59);
  EXPECT_EQ(s.Waermewiderstand.Status, 3);
  EXPECT_EQ(s.GetSektion(), "SCHORN");
  EXPECT_EQ(s.GetModulTyp(), 4);

  CVerb v;
  // A connecting piece has a far shorter length limit than a chimney section, and its effective
  // height may be negative.
  EXPECT_DOUBLE_EQ(v.Laenge.Maximum, 40.0);
  EXPECT_DOUBLE_EQ(v.WirksameHoehe.Minimum, -40.0);
  EXPECT_DOUBLE_EQ(v.Rauhigkeit.Wert, 0.001);
  EXPECT_EQ(v.IstVerbindungsstueck, 1);
  EXPECT_EQ(v.GetModulTyp(), 5);
  EXPECT_EQ(v.GetSektion(), "VERB");
}

// Assigning Wert alone moves nothing; the links run in WertGeaendert, so each assignment that
// should have an effect is followed by that call.
TEST(Schorn, HeightFollowsTheLengthUntilEntered) {
  komponenten::test::Umgebung u;
  CSchorn s;
  s.Laenge.Wert = 10;
  s.WertGeaendert(&s.Laenge);
  s.Laenge.Wert = 12;
  s.WertGeaendert(&s.Laenge);
  EXPECT_DOUBLE_EQ(s.WirksameHoehe.Wert, 12);
  EXPECT_DOUBLE_EQ(s.WirksameHoehe.Maximum, 12);
  s.WirksameHoehe.Wert = 9;
  // This call marks the height as entered. From here on a new length moves only its upper limit:
  // the length of 15 leaves the height at 9.
  s.WertGeaendert(&s.WirksameHoehe);
  s.Laenge.Wert = 15;
  s.WertGeaendert(&s.Laenge);
  EXPECT_DOUBLE_EQ(s.WirksameHoehe.Wert, 9);
  EXPECT_DOUBLE_EQ(s.WirksameHoehe.Maximum, 15);
  EXPECT_DOUBLE_EQ(s.Kettensumme, 15);

  CVerb v;
  v.Laenge.Wert = 3.0;
  v.WertGeaendert(&v.Laenge);
  // Both limits of the height follow the length, one on each side of zero.
  EXPECT_DOUBLE_EQ(v.WirksameHoehe.Minimum, -3.0);
  EXPECT_DOUBLE_EQ(v.WirksameHoehe.Maximum, 3.0);
}

// The shares 60 + 30 + 20 make 110 and are refused; with the last one at 10 they make exactly 100
// and pass.
TEST(Schorn, ZoneSharesAreCheckedAsASum) {
  komponenten::test::Umgebung u;
  CSchorn s;
  s.Laenge.Wert = 10;
  s.WirksameHoehe.Wert = 10;
  s.Dh.Wert = 0.2;
  s.Prozent1.Wert = 60;
  s.Prozent2.Wert = 30;
  s.Prozent3.Wert = 20;
  s.Schichten.Schicht[0].Dicke.Wert = 0.05;
  std::string text;
  std::vector<int> ids;
  EXPECT_NE(s.PruefeAlleGrenzen(text, &ids), 0);
  EXPECT_NE(text.find("Mantelfläche im Freien:"), std::string::npos) << text;
  EXPECT_NE(std::find(ids.begin(), ids.end(), 1045), ids.end());
  s.Prozent3.Wert = 10;
  // The same text and ids are handed in again, so an empty text also shows that the check discards
  // the earlier messages. No other value of the section may be out of range here.
  EXPECT_EQ(s.PruefeAlleGrenzen(text, &ids), 0) << text;
  EXPECT_TRUE(text.empty());
}

TEST(Schorn, AnnularGapAndItsInsulationReference) {
  komponenten::test::Umgebung u;
  CSchorn s;
  s.Aufbau = &u.aufbau;
  s.QFormS.Wert = 0;
  s.DhS.Wert = 0.30;
  s.Dh.Wert = 0.20;
  s.WanddickeInnenrohr.Wert = 0.001;
  // Half of what is left of the shaft: (0.30 - 0.20 - 2 x 0.001) / 2 = 0.049.
  EXPECT_NEAR(s.BerechneRingspalt(), 0.049, 1e-12);

  // The doubling switches double the pipe term also for a rectangular shaft.
  s.QFormS.Wert = 2;
  s.SeiteAS.Wert = 0.4;
  s.SeiteBS.Wert = 0.5;
  u.aufbau.schalter1 = 1;
  // The doubled pipe is wider than the shaft side allows, and the gap comes out as -0.001 m: a
  // negative result is returned as it is, not cut off at zero.
  EXPECT_NEAR(s.BerechneRingspalt(), 0.5 * (0.4 - 2 * 0.2 - 0.002), 1e-12);
  // Switched off again so that the cases below count the pipe once.
  u.aufbau.schalter1 = 0;

  u.aufbau.systemArt = 0x110;
  // Each row gives a system kind, the gap and the insulation expected for it. The pairs show that
  // a narrow gap can leave no insulation at all, and that a slightly wider one, 0.0801 instead of
  // 0.079, moves from 0.015 to 0.03.
  struct Fall {
    int art;
    double spalt, daemm;
  } faelle[] = {{0x110, 0.029, 0.015}, {0x110, 0.014, 0.0}, {0x130, 0.079, 0.015}, {0x130, 0.0801, 0.03}};
  for (const Fall& f : faelle) {
    u.aufbau.systemArt = f.art;
    s.QFormS.Wert = 0;
    s.Dh.Wert = 0.2;
    s.WanddickeInnenrohr.Wert = 0;
    // Works the gap formula backwards: with a zero pipe wall, a gap of 0.029 needs a shaft of
    // 0.258 m.
    s.DhS.Wert = 0.2 + 2 * f.spalt;
    // Cleared in each round, or the 0.015 of the first case would remain and spoil the second,
    // which expects 0.
    s.Daemmdicke.Wert = 0;
    s.SetzeRingspaltVorgabe();
    EXPECT_NEAR(s.Daemmdicke.Wert, f.daemm, 1e-12) << f.spalt;
  }
}

// The report of a faulty section names each refused value with its bound,
// and the inner pipe that does not fit its shaft with the sizes compared:
// gap (0.24 - 0.20 - 2 x 0.001) / 2 = 0.019 m, narrower than the 0.03 m of
// insulation. Outside the report the messages stay as the pages show them.
TEST(Schorn, RangeReportNamesValuesAndTheSizesThatDoNotFit) {
  komponenten::test::Umgebung u;
  CSchorn s;
  s.Aufbau = &u.aufbau;
  s.Luftfuehrung = 1;
  // Above the limit of 200 m, so the report has a plain range violation to name besides the pipe
  // that does not fit.
  s.Laenge.Wert = 300;
  s.WirksameHoehe.Wert = 6;
  s.Dh.Wert = 0.2;
  s.QFormS.Wert = 0;
  s.DhS.Wert = 0.24;
  s.WanddickeInnenrohr.Wert = 0.001;
  s.Daemmdicke.Wert = 0.03;
  std::string ohne, mit;
  std::vector<int> ids;
  EXPECT_NE(s.PruefeAlleGrenzen(ohne, &ids), 0);
  EXPECT_NE(ohne.find("Innenrohr paßt nicht in den Schacht !!\r\n"), std::string::npos) << ohne;
  EXPECT_EQ(ohne.find("Wert:"), std::string::npos) << ohne;
  // The misfit is reported under the control of the pipe diameter.
  EXPECT_NE(std::find(ids.begin(), ids.end(), s.Dh.ControlId), ids.end());
  {
    // The longer wording applies while this object lives; the block keeps it to the one check.
    // That check also runs without an id list.
    const GrenzmeldungMitWert mitWert;
    EXPECT_NE(s.PruefeAlleGrenzen(mit, nullptr), 0);
  }
  EXPECT_NE(mit.find("Innenrohr paßt nicht in den Schacht !! – Innenrohr 0.200 m, Schacht 0.240 m: Ringspalt 0.019 m, "
                     "Dämmdicke 0.030 m\r\n"),
            std::string::npos)
      << mit;
  EXPECT_NE(mit.find("<= Lv <= 200.0 m – Wert: 300 m\r\n"), std::string::npos) << mit;
}

// The filter text and the record test express the same rules twice, so a change to one needs the
// same change in the other. A second manufacturer of -1 means there is none; any other number is
// joined with .or. in brackets.
TEST(Schorn, ProductFilterAndRecordTestAgree) {
  komponenten::test::Umgebung u;
  CSchorn s;
  s.Aufbau = &u.aufbau;
  std::string f;
  s.Luftfuehrung = 3;
  s.GetProduktFilter(f, true, 12, 7);
  EXPECT_EQ(f, "(HERSTELLER=12 .or. HERSTELLER=7) .and. (SCHACHT=.T. .or. LAS_HL=.T.)");
  s.Luftfuehrung = 0;
  // With this set, a chimney product must carry FU or PUE; either one is enough.
  u.aufbau.feucht = 1;
  s.GetProduktFilter(f, false, 3, -1);
  EXPECT_EQ(f, "HERSTELLER=3 .and. SCHORN=.T. .and. (FU=.T. .or. PUE=.T.)");
  Satz satz;
  satz.felder = {{"SCHORN", true}, {"FU", false}, {"PUE", true}};
  EXPECT_TRUE(s.PasstProduktsatz(satz));  // listed by the filter, so it fits
  satz.felder["PUE"] = false;
  EXPECT_FALSE(s.PasstProduktsatz(satz));

  CVerb v;
  v.Aufbau = &u.aufbau;
  // Back to 0, so the connecting piece starts with no demand beyond VERB.
  u.aufbau.feucht = 0;
  v.GetProduktFilter(f, false, 7, 9);
  EXPECT_EQ(f, "(HERSTELLER=7 .or. HERSTELLER=9) .and. VERB=.T.");
  // Overpressure asks for PUE alone, without FU as an alternative.
  u.aufbau.ueberdruck = 1;
  v.Luftfuehrung = 3;
  v.GetProduktFilter(f, false, 4, -1);
  EXPECT_EQ(f, "HERSTELLER=4 .and. VERB=.T. .and. PUE=.T. .and. LAS_HL=.F.");
  // Meets VERB and PUE and fails only on LAS_HL, which the filter above demands to be false.
  satz.felder = {{"VERB", true}, {"PUE", true}, {"LAS_HL", true}};
  EXPECT_FALSE(v.PasstProduktsatz(satz));
}

// The occupancy number appears only under certain conditions: two chimneys bring "(2)", and the
// plant's aufsatz takes it away again. The section's own Aufsatz then replaces the whole name.
TEST(Schorn, NamesAndCaptions) {
  komponenten::test::Umgebung u;
  CSchorn s;
  s.Aufbau = &u.aufbau;
  s.Belegung = 2;
  u.dokument.schornsteine = 2;
  EXPECT_EQ(s.GetBezeichnung(), "Abgasanlage senkrecht (2)");
  u.aufbau.aufsatz = 1;
  EXPECT_EQ(s.GetBezeichnung(), "Abgasanlage senkrecht");
  s.Aufsatz = 1;
  EXPECT_EQ(s.GetBezeichnung(), "Aufsatz");
  std::string t;
  s.GetAbschnittsTitel(t);
  EXPECT_EQ(t, "Schornsteinaufsatz");
  s.Aufsatz = 0;
  s.GetAbschnittsTitel(t);
  EXPECT_EQ(t, "Schornstein");

  CVerb v;
  v.Aufbau = &u.aufbau;
  v.Position = 1;
  // The breeches piece adds its note to the title; position 1 lies before it.
  u.aufbau.hosen = 1;
  v.GetAbschnittsTitel(t);
  EXPECT_EQ(t, "Verbindungsstück, VOR Hosenstück");
  u.dokument.mehrfach = true;
  v.Belegung = 3;
  // Occupancy and position, joined by a dot.
  EXPECT_EQ(v.GetBezeichnung(), "Verbindungsstück (3.1)");
}

TEST(Schorn, SectionElementOfThePlantText) {
  komponenten::test::Umgebung u;
  CSchorn s;
  s.Aufbau = &u.aufbau;
  s.Laenge.Wert = 8.0;
  s.LUES.Wert = 1.5;
  s.Gesamthoehe.Wert = 9.0;
  s.WirksameHoehe.Wert = 7.25;
  s.Dh.Wert = 0.2;
  s.Wanddicke.Wert = 0.002;
  s.DhS.Wert = 0.3;
  s.QFormS.Wert = 0;
  std::string text;
  // GESTRECKT is the length plus LUES, 8.0 + 1.5 = 9.50, and exceeds the total height of 9.00, so
  // the sum is written.
  s.SchreibeXml(text, 0);
  EXPECT_EQ(text,
            "<ABSCHNITT POS=1 KASKADE=0 SYSTEM=-1 SYSTEM_S=-1 HGES=9.00 GESTRECKT=9.50 WIRKSAM=7.25 LUES=1.50 "
            "QFORM=\"RUND\" DURCHM=0.200 DURCHM2=0.000 ISOLIERUNG=\"NEIN\" WI=0.000 WA=0.002000 W1=0.300 "
            "W2=0.000></ABSCHNITT>");

  // Above another chimney section the element closes before the one below.
  CSchorn unten;
  unten.Aufbau = &u.aufbau;
  unten.Belegung = 2;
  // The key is (table * 1000 + occupancy - 1) * 100 + column: table 0, occupancy 2, column 20
  // gives 120.
  u.aufbau.tabelle[(0 * 1000 + 1) * 100 + 20] = 2;  // cascade of occupancy 2, without table-2 mark
  s.Zulauf = &unten;
  // SchreibeXml appends, so the text must be emptied before each new comparison.
  text.clear();
  s.SchreibeXml(text, 0);
  const auto erstesEnde = text.find("</ABSCHNITT>");
  const auto zweites = text.find("<ABSCHNITT POS=2 KASKADE=2");
  ASSERT_NE(zweites, std::string::npos) << text;
  EXPECT_LT(erstesEnde, zweites);

  // A square pipe in a square shaft with an air duct and insulation, of a
  // cascade whose second table marks it: the inner pipe's wall, the shaft's
  // side, the total height when it exceeds the stretched length.
  CSchorn q;
  q.Aufbau = &u.aufbau;
  q.Belegung = 3;
  u.aufbau.tabelle[(0 * 1000 + 2) * 100 + 20] = 2;
  // The mark in table 1, under key 100220, turns the KASKADE value from 2 into 1.
  u.aufbau.tabelle[(1 * 1000 + 2) * 100 + 20] = 1;
  q.Laenge.Wert = 6.0;
  q.LUES.Wert = 0.5;
  // Larger than 6.0 + 0.5 = 6.5, so GESTRECKT is written as 7.00.
  q.Gesamthoehe.Wert = 7.0;
  q.WirksameHoehe.Wert = 6.0;
  q.QForm.Wert = 1;
  q.SeiteA.Wert = 0.18;
  q.Dh.Wert = 0.18;
  q.Luftfuehrung = 3;
  q.WanddickeInnenrohr.Wert = 0.0006;
  // Must differ from the inner pipe's wall: WA has to show 0.0006 and not this value.
  q.Wanddicke.Wert = 0.05;
  q.Daemmdicke.Wert = 0.03;
  q.QFormS.Wert = 1;
  q.SeiteAS.Wert = 0.32;
  q.DhS.Wert = 0.32;
  text.clear();
  q.SchreibeXml(text, 0);
  EXPECT_EQ(text,
            "<ABSCHNITT POS=3 KASKADE=1 SYSTEM=-1 SYSTEM_S=-1 HGES=7.00 GESTRECKT=7.00 WIRKSAM=6.00 LUES=0.50 "
            "QFORM=\"QUADRAT\" DURCHM=0.180 DURCHM2=0.000 ISOLIERUNG=\"JA\" WI=0.030 WA=0.000600 W1=0.320 "
            "W2=0.000></ABSCHNITT>");
}

// The same section yields different elements by occupancy and air duct. EingabeStatus 1 is needed
// throughout, since status 2 yields an empty text.
TEST(Schorn, DimensionElements) {
  komponenten::test::Umgebung u;
  CSchorn s;
  s.EingabeStatus = 1;
  s.Belegung = 1;
  s.WirksameHoehe.Wert = 6.5;
  // Chosen to show truncation: 199.5 mm is written as 199.
  s.Dh.Wert = 0.1995;
  s.Wanddicke.Wert = 0.05;
  s.Formstuecke.Eintrag[0].Winkel.Wert = 90;
  EXPECT_EQ(s.GetMasseXml(),
            "<Masse><L2>100</L2><L3>6500</L3><BODEN>1</BODEN><WINKEL>90</WINKEL><DH>199</DH><DAEMM>50</DAEMM></Masse>");
  s.Belegung = 2;
  EXPECT_EQ(s.GetMasseXml(), "<Masse><L3>6500</L3><L2>0</L2><DH>199</DH><DAEMM>50</DAEMM><WINKEL>90</WINKEL></Masse>");
  // An air-flue section draws the shaft: its diameter and wall, the
  // insulation of layers 1 and 2.
  s.Luftfuehrung = 1;
  s.DhS.Wert = 0.3;
  s.Schichten.Schicht[1].Dicke.Wert = 0.01;
  s.Schichten.Schicht[2].Dicke.Wert = 0.02;
  // Layer 4 supplies DS, while DAEMM adds layers 1 and 2: 10 + 20 = 30.
  s.Schichten.Schicht[4].Dicke.Wert = 0.002;
  EXPECT_EQ(s.GetMasseXml(),
            "<Masse><DHS>300</DHS><DS>2</DS><DAEMM>30</DAEMM><L>6500</L><DHE>199</DHE><DH>199</DH><WINKEL>90</WINKEL>"
            "</Masse>");
  s.Luftfuehrung = 0;
  s.EingabeStatus = 2;
  EXPECT_EQ(s.GetMasseXml(), "");

  CVerb v;
  v.Position = 1;
  v.Laenge.Wert = 2.0;
  v.WirksameHoehe.Wert = 0.5;
  v.Wanddicke.Wert = 0.0006;
  // No chimney is there to supply an angle, so the default of 90 is written, and the 0.6 mm wall
  // is cut to 0.
  EXPECT_EQ(v.GetMasseXml(), "<Masse><L1>500</L1><L3>1500</L3><DAEMM>0</DAEMM><WINKEL>90</WINKEL></Masse>");
  v.Position = 2;
  EXPECT_EQ(v.GetMasseXml(), "<Masse><L1>2000</L1><DAEMM>0</DAEMM></Masse>");
}

TEST(Verb, ConnectingPieceElementOfThePlantText) {
  komponenten::test::Umgebung u;
  CVerb v;
  v.Aufbau = &u.aufbau;
  v.Laenge.Wert = 1.5;
  v.LUES.Wert = 0.25;
  v.WirksameHoehe.Wert = 0.5;
  v.Dh.Wert = 0.13;
  v.Wanddicke.Wert = 0.001;
  v.Waermewiderstand.Wert = 0.05;
  std::string text;
  // Occupancy and position are still 0 and are written as 1. GESTRECKT is 1.5 + 0.25, and a
  // thermal resistance above zero counts as insulated.
  v.SchreibeXml(text, 0);
  EXPECT_EQ(text,
            "<VERBSTUECK BELEGUNG=1 POS=1 SYSTEM=-1 GESTRECKT=1.75 WIRKSAM=0.50 QFORM=\"RUND\" DURCHM=0.130 "
            "DURCHM2=0.000 ISOLIERUNG=\"JA\" PWU=\"NEIN\" WA=0.001000 KOND=\"NEIN\"></VERBSTUECK>");

  // A rectangular, uninsulated piece behind an appliance whose draught is
  // given as overpressure; one case of series A has its exit wall below the
  // dew point.
  struct PwuDokument : komponenten::test::Dokument {
    bool PwuStattPw() const override { return true; }
  } pwu;
  SetzeDokument(&pwu);
  v.QForm.Wert = 2;
  v.SeiteA.Wert = 0.14;
  v.SeiteB.Wert = 0.2;
  v.Waermewiderstand.Wert = 0.0;
  v.Belegung = 2;
  v.Position = 3;
  // Only the second wall temperature, 40, lies below the dew point of 50, which is enough for
  // KOND.
  for (double tiob : {60.0, 40.0}) {
    auto& z = v.ZustaendeA.emplace_back(std::make_unique<CRechnen>());
    z->TempInnenwandMuendung.Wert = tiob;
    z->Set(CStoff::Taupunkt, 50.0);
  }
  text.clear();
  v.SchreibeXml(text, 0);
  EXPECT_EQ(text,
            "<VERBSTUECK BELEGUNG=2 POS=3 SYSTEM=-1 GESTRECKT=1.75 WIRKSAM=0.50 QFORM=\"RECHTECK\" DURCHM=0.140 "
            "DURCHM2=0.200 ISOLIERUNG=\"NEIN\" PWU=\"JA\" WA=0.001000 KOND=\"JA\"></VERBSTUECK>");
  // pwu is destroyed before u, so the document has to be put back while pwu still exists.
  SetzeDokument(&u.dokument);
}

// One fixture serves both kinds of section, each reading its own part of it. The lengths are
// compared exactly, the cross-sections only within a tolerance.
TEST(RohrImport, ExchangeFileIntoAChimneySectionAndAConnectingPiece) {
  komponenten::test::Umgebung u;
  CSchorn s;
  s.Aufbau = &u.aufbau;
  s.LeseAbgasanlage(Fixture("uebergabe_rund.ini"));
  EXPECT_DOUBLE_EQ(s.Laenge.Wert, 9.5);
  EXPECT_DOUBLE_EQ(s.WirksameHoehe.Wert, 9.0);
  EXPECT_EQ(s.WirksameHoehe.Status, 0);
  EXPECT_EQ(s.QForm.Wert, 0);
  EXPECT_NEAR(s.Dh.Wert, 0.20, 1e-12);
  EXPECT_EQ(s.Dh.AnzeigeEinheit, 0x0502);
  EXPECT_EQ(s.WinkelUebernehmen, 1);
  EXPECT_EQ(s.Bauweise.Wert, 6);
  // Without a fittings catalogue no tee can be added, so the angle stays.
  EXPECT_DOUBLE_EQ(s.Eintrittswinkel.Wert, 0.0);
  EXPECT_NEAR(s.Flaeche.Wert, 3.141592654 * 0.04 / 4, 1e-12);

  // No Aufbau is set here or for the oval, so this import has to work without one.
  CSchorn r;
  r.LeseAbgasanlage(Fixture("uebergabe_rechteck.ini"));
  EXPECT_EQ(r.QForm.Wert, 1);  // one side only: a square
  EXPECT_NEAR(r.SeiteA.Wert, 0.20, 1e-12);

  CSchorn o;
  o.LeseAbgasanlage(Fixture("uebergabe_oval.ini"));
  EXPECT_EQ(o.QForm.Wert, 3);  // an oval stays an oval
  EXPECT_NEAR(o.SeiteA.Wert, 0.16, 1e-12);
  EXPECT_NEAR(o.SeiteB.Wert, 0.24, 1e-12);

  CVerb v;
  v.Aufbau = &u.aufbau;
  v.Schichten.Schicht[0].Dicke.Wert = 0.001;  // the construction type is not in the (empty) table
  v.LeseTextblock(Fixture("uebergabe_rund.ini"));
  EXPECT_DOUBLE_EQ(v.Laenge.Wert, 1.5);
  EXPECT_DOUBLE_EQ(v.WirksameHoehe.Wert, 0.5);
  EXPECT_NEAR(v.Dh.Wert, 0.15, 1e-12);
  // The limits passed; a violation would have given 2.
  EXPECT_EQ(v.EingabeStatus, 1);

  EXPECT_EQ(MaterialBauart("ES - Edelstahl, starr"), "Edelstahlrohr");
  // The short code alone is not enough, and a material with no construction type also gives an
  // empty text.
  EXPECT_EQ(MaterialBauart("ES"), "");
  EXPECT_EQ(MaterialBauart("GI - Gips"), "");
}

// DezimalTrenner and ErgebnisseGueltig are globals, so they are saved and put back for the tests
// that follow. A fatal assertion in between would skip the restoring, which is why only EXPECT is
// used.
TEST(Schorn, SketchRowsUseTheDecimalSeparator) {
  komponenten::test::Umgebung u;
  CSchorn s;
  s.Aufbau = &u.aufbau;
  s.EingabeStatus = 1;
  s.LetzterFall = 0;
  s.ZustaendeA.push_back(std::make_unique<CRechnen>());
  s.ZustaendeB.push_back(std::make_unique<CRechnen>());
  // Shown as 123,40: rounded to tenths but printed with two decimals.
  s.ZustaendeA[0]->TempMittel.Wert = 123.43;
  const std::string alt = DezimalTrenner;
  const int gueltig = ErgebnisseGueltig;
  DezimalTrenner = ",";
  ErgebnisseGueltig = 1;
  int pos = 0, zeilen = 0;
  std::string name, wert, einheit, tmb;
  // The call moves pos on by itself and returns false after the last row, so pos must be set to 0
  // before another pass.
  while (s.GetAnzeigeZeile(pos, name, wert, einheit, 0, false)) {
    ++zeilen;
    if (name == "Tmb") tmb = wert + " " + einheit;
  }
  DezimalTrenner = alt;
  ErgebnisseGueltig = gueltig;
  EXPECT_EQ(zeilen, 18);
  EXPECT_EQ(tmb, "123,40 °C");

  u.dokument.mehrfach = true;
  pos = 0;
  zeilen = 0;
  while (s.GetAnzeigeZeile(pos, name, wert, einheit, 0, false)) ++zeilen;
  EXPECT_EQ(zeilen, 8);  // rows 0 to 7
}

TEST(Schorn, LinkedDisplayUnitsAreStored) {
  komponenten::test::Umgebung u;
  const std::string pfad = std::string(::testing::TempDir()) + "/komponenten_einheiten.ini";
  // A file left by an earlier run would bring its stored units into the test.
  std::remove(pfad.c_str());
  SetzeProgrammProfil(pfad);
  CSchorn s;
  s.SeiteB.AnzeigeEinheit = 0x0502;
  // One changed unit spreads through the cross-section values, but the length keeps its own.
  s.EinheitGeaendert(&s.SeiteB);
  EXPECT_EQ(s.Dh.AnzeigeEinheit, 0x0502);
  EXPECT_EQ(s.SeiteA.AnzeigeEinheit, 0x0502);
  EXPECT_EQ(s.Laenge.AnzeigeEinheit, 0x0500);
  // The entry holds the unit in decimal and in hex: 1282 is 0x0502.
  EXPECT_EQ(ProfilLeseString("SCHORN", "0x040F"), "1282 # 0x0502");  // key: control id 1039 of Dh and SeiteA
  s.WirksameHoehe.AnzeigeEinheit = 0x0502;
  // Length and effective height form a second linked group.
  s.EinheitGeaendert(&s.WirksameHoehe);
  EXPECT_EQ(s.Laenge.AnzeigeEinheit, 0x0502);
  // The profile is released before its file is deleted, so later tests do not use this path.
  SetzeProgrammProfil("");
  std::remove(pfad.c_str());
}

// Half of 0.0314 is 0.0157 m², and sqrt(4 x 0.0157 / pi) = 0.1414 rounds to 0.141 m.
TEST(Verb, OpeningBehindABreechesPieceProposesHalfTheArea) {
  komponenten::test::Umgebung u;
  u.aufbau.hosen = 1;
  CVerb vor, nach;
  vor.Aufbau = nach.Aufbau = &u.aufbau;
  vor.EingabeStatus = 1;
  vor.Position = 1;
  vor.Flaeche.Wert = 0.0314;
  nach.Position = 2;
  nach.Zulauf = &vor;
  // The values are checked on Kopie, the copy made for the input, which carries over the position.
  CVerb::Eingabe e = nach.OeffneEingabe();
  EXPECT_DOUBLE_EQ(e.Kopie->AnschlussDurchmesser, 0.141);
  EXPECT_DOUBLE_EQ(e.Kopie->Dh.Wert, 0.141);
  EXPECT_EQ(e.Kopie->Position, 2);
  EXPECT_EQ(e.Vorlagen, (std::vector<int>{489, 485, 442}));
  // Asking for the proposal again must return the same diameter, not halve the area a second time.
  e.Kopie->Vorschlag(&e.Kopie->Dh);
  EXPECT_DOUBLE_EQ(e.Kopie->Dh.Wert, 0.141);
}

TEST(Verb, RemedialMeasures) {
  komponenten::test::Umgebung u;
  CVerb v;
  v.Aufbau = &u.aufbau;
  v.Laenge.Wert = 2.0;
  v.WirksameHoehe.Wert = 1.0;  // exactly half: unchanged
  v.BegrenzeAnteil();
  EXPECT_DOUBLE_EQ(v.WirksameHoehe.Wert, 1.0);
  v.WirksameHoehe.Wert = 0.4;
  // 0.4 of 2.0 is a share of 0.2, so the height is raised to 1.0 and the angle is marked as
  // preset.
  v.BegrenzeAnteil();
  EXPECT_DOUBLE_EQ(v.WirksameHoehe.Wert, 1.0);
  EXPECT_EQ(v.WinkelVorgabe, 1);

  v.SetzeAbgasklappe();
  EXPECT_EQ(v.Formstuecke.KlappeAuswahl.Wert, 3);
  EXPECT_EQ(v.Formstuecke.KlappeHersteller.Text, "vorhanden, nach DIN3388-4/thermisch");

  // Sizing: A = 0.24 m^0.7, d = sqrt(4A/pi), then the nearer size, the
  // smaller one on a tie.
  const double d = std::sqrt(4 * 0.24 * std::pow(0.02, 0.7) / 3.141592654);
  // d comes to about 0.141 m, above every size on offer. There is no upper neighbour, and 0.13 is
  // taken as the nearest below.
  v.PasseQuerschnittAn(0.02, {0.08, 0.1, 0.13});
  EXPECT_DOUBLE_EQ(v.Dh.Wert, std::fabs(d - 0.1) <= std::fabs(d - 0.13) ? 0.1 : 0.13);
  EXPECT_NEAR(v.Flaeche.Wert, 3.141592654 * v.Dh.Wert * v.Dh.Wert / 4, 1e-12);

  // Insulation without an air duct: a layered wall of its own, free of
  // any product system and of the construction-type proposals.
  v.Hersteller = 7;
  v.Material.Text = "Edelstahl";
  // Luftfuehrung has not been set yet, so this call takes the branch without an air duct.
  v.SetzeRingspaltVorgabe();
  EXPECT_EQ(v.Wandaufbau.Wert, 1);
  EXPECT_EQ(v.Bauweise.Wert, 6);
  EXPECT_EQ(v.Hersteller, 0);
  EXPECT_EQ(v.BauartAktiv1, 0);
  EXPECT_EQ(v.Material.Text, "");

  // Air-duct insulation: a gap below 0.015 m changes nothing.
  v.Schichten.Schicht[2].Dicke.Wert = 0.0;
  v.Luftfuehrung = 1;
  v.Dh.Wert = 0.2;
  v.QFormS.Wert = 0;
  v.DhS.Wert = 0.2 + 2 * 0.0149;
  v.Daemmdicke.Wert = 0;
  v.SetzeRingspaltVorgabe();
  EXPECT_DOUBLE_EQ(v.Daemmdicke.Wert, 0.0);
  EXPECT_EQ(v.Wert8, 0);
  // A gap of 0.02 m is over the threshold and is taken as the insulation thickness in full.
  v.DhS.Wert = 0.2 + 2 * 0.02;
  v.SetzeRingspaltVorgabe();
  EXPECT_NEAR(v.Daemmdicke.Wert, 0.02, 1e-12);
  EXPECT_NEAR(v.Schichten.Schicht[2].Dicke.Wert, 0.02, 1e-12);  // the gap is the insulation layer
  EXPECT_EQ(v.Wert8, 1);                                        // and counts as measured
}

// The number is part of the key. An own Aufsatz adds _A and the shaft flag adds _S.
TEST(Schorn, DefaultConstructionTypeKeys) {
  komponenten::test::Umgebung u;
  const std::string pfad = std::string(::testing::TempDir()) + "/komponenten_bauart.ini";
  {
    // Binary mode writes the line ends exactly as given; the file is closed before the profile
    // reads it.
    std::FILE* f = std::fopen(pfad.c_str(), "wb");
    std::fputs("[SCHORN]\r\nDefBauArt2=Mauerwerk\r\nDefBauArt2_A=Edelstahlrohr\r\nDefBauArt16_S=Beton\r\n", f);
    std::fclose(f);
  }
  SetzeProgrammProfil(pfad);
  CSchorn s;
  std::string name;
  s.GetDefBauArt(name, 2, false);
  EXPECT_EQ(name, "Mauerwerk");
  s.Aufsatz = 1;
  s.GetDefBauArt(name, 2, false);
  EXPECT_EQ(name, "Edelstahlrohr");
  // Aufsatz is still 1 here, so the shaft's key takes precedence over the _A key.
  s.GetDefBauArt(name, 16, true);
  EXPECT_EQ(name, "Beton");
  s.GetDefBauArt(name, 8, false);
  // A missing key empties the name instead of leaving the previous "Beton" in it.
  EXPECT_EQ(name, "");
  SetzeProgrammProfil("");
  std::remove(pfad.c_str());
}

TEST(Schorn, SectionElementStaysOpenAboveSecondaryAirAndAConnectingPiece) {
  komponenten::test::Umgebung u;
  CSchorn s;
  s.Aufbau = &u.aufbau;
  komponenten::test::Teil neben(modulklasse::CNebenLuft);
  CVerb v;
  v.Aufbau = &u.aufbau;
  s.Zulauf = &neben;
  s.Zweig = &v;
  std::string text;
  s.SchreibeXml(text, 0);
  // The connecting piece's element lies inside, the section closes after it.
  const auto verb = text.find("<VERBSTUECK");
  ASSERT_NE(verb, std::string::npos);
  // The closing tag is 12 characters long, so it must be the very last thing in the text.
  EXPECT_EQ(text.find("</ABSCHNITT>"), text.size() - 12);
  u.dokument.mehrfach = true;
  text.clear();
  s.SchreibeXml(text, 0);
  EXPECT_EQ(text.find("</ABSCHNITT>"), std::string::npos);  // left open in multiple occupancy
}

TEST(RohrImport, QuickCalculationSection) {
  komponenten::test::Umgebung u;
  CSchorn q;
  q.Laenge.Wert = 8;
  q.WirksameHoehe.Wert = 7;
  q.Prozent1.Wert = 25;
  q.QForm.Wert = 1;
  q.Dh.Wert = 0.2;
  q.Wert7 = 14;
  CSchorn s;
  s.Aufbau = &u.aufbau;
  s.Luftfuehrung = 1;
  s.LeseSchnelldaten(q);
  EXPECT_DOUBLE_EQ(s.Laenge.Wert, 8);
  EXPECT_DOUBLE_EQ(s.WirksameHoehe.Wert, 7);
  // 25 % of 8 m.
  EXPECT_DOUBLE_EQ(s.Laenge1.Wert, 2);  // 25 % of the length
  EXPECT_EQ(s.QForm.Wert, 1);
  // The source holds its size in Dh; for a square section it becomes the side.
  EXPECT_DOUBLE_EQ(s.SeiteA.Wert, 0.2);
  EXPECT_NEAR(s.Flaeche.Wert, 0.04, 1e-12);
  // A square shaft of 2.5 times the area.
  EXPECT_EQ(s.QFormS.Wert, 1);
  EXPECT_NEAR(s.FlaecheS.Wert, 0.1, 1e-12);
  // The square root of 0.1 is 0.3162, rounded to 0.316. The circumference uses the rounded side,
  // while the area stays at 0.1.
  EXPECT_DOUBLE_EQ(s.SeiteAS.Wert, 0.316);
  EXPECT_DOUBLE_EQ(s.UmfangS.Wert, 4 * 0.316);
  EXPECT_EQ(s.Bauweise.Wert, 6);
  EXPECT_EQ(s.Wandaufbau.Wert, 1);
}
