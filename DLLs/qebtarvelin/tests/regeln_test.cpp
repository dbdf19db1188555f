// The construction rules, each against the sample catalogue: what a rule
// adds to a fresh section of the kind and diameter.
#include "umgebung.h"

#include "kwxlib/core/messages.h"

namespace {

using plugintest::Menge;
// Each test gets a new catalogue, quotation and converter `k`. The cases inside one test share
// them, so sections pile up and a member of `k` set for one case still holds in the next unless it
// is set again.
class Regeln : public plugintest::Umgebung {};

TEST_F(Regeln, CodesUndStandarddurchmesser) {
  // The code is the diameter in centimetres on two digits: 80 gives "08", 113 gives "11", the odd
  // 3 mm being dropped. The outer code is in millimetres, here 113 + 50 = 163.
  EXPECT_EQ(k.sTranslateDurchm(2, 80), "08");
  EXPECT_EQ(k.sTranslateDurchm(2, 113), "11");
  EXPECT_EQ(k.sTranslateDurchm(2, 700), "70");
  EXPECT_EQ(k.sTranslateDurchmAussen(2, 113), "163");
  // The sheet code changes between 350 and 400 mm for kind 2 only; kind 3 still has 0 at 500 mm.
  EXPECT_EQ(k.strGetBlechKenn(2, 400), "1");
  EXPECT_EQ(k.strGetBlechKenn(2, 350), "0");
  EXPECT_EQ(k.strGetBlechKenn(3, 500), "0");
  const struct {
    // `meter` is in metres, `soll` in millimetres. The replacement can be smaller (185 to 180) or
    // larger (120 to 140 for kind 1). A diameter of kind -1 and a diameter of 0 pass through
    // without a question.
    double art, meter, soll;
    bool frage;
  } faelle[] = {{2, 0.185, 180, true}, {2, 0.113, 113, false}, {1, 0.120, 140, true},
                {3, 0.160, 150, true}, {-1, 0.117, 117, false}, {2, 0, 0, false}};
  for (auto f : faelle) {
    SCOPED_TRACE(f.meter);
    // Messages are counted per case. The three asking cases use different diameters, because `k`
    // remembers an answer and would not ask again about the same one.
    meldungen.clear();
    EXPECT_DOUBLE_EQ(k.nTranslateDurchm(f.art, f.meter), f.soll);
    EXPECT_EQ(Meldungen().size(), f.frage ? 1u : 0u);
    EXPECT_TRUE(k.m_bAbschnittAnlegen);  // the headless answer is Yes
  }
}

// The replacement question comes once per diameter of a conversion, and
// its answer holds for every later section of that diameter; a diameter
// that leads to another standard one is asked about anew. Without a user
// the rule's replacement is taken and said.
TEST_F(Regeln, ErsatzdurchmesserEinmalJeDurchmesser) {
  // The text is compared character by character: the question has two blanks before each number,
  // the notice of the unattended run only one.
  const std::string frage =
      "Der Durchmesser  185 mm ist nicht im Lieferprogramm!\nSoll dieser durch den Durchmesser  180 mm ersetzt "
      "werden?";
  // One No is scripted for three calls. If the question came a second time, the headless Yes would
  // answer it and turn `m_bAbschnittAnlegen` back to true.
  meldungen.scriptAnswer(kwx::Answer::No);
  double art2 = 2, art3 = 3, m = 0.185;
  for (int i = 0; i < 3; ++i) {
    // A refusal does not change the result, which is still 180. Only `m_bAbschnittAnlegen` tells
    // the caller that no section is to be created.
    EXPECT_DOUBLE_EQ(k.nTranslateDurchm(art2, m), 180);
    EXPECT_FALSE(k.m_bAbschnittAnlegen) << i;
  }
  EXPECT_DOUBLE_EQ(k.nTranslateDurchm(art3, m), 180);  // kind 3: also 180, the same question
  EXPECT_FALSE(k.m_bAbschnittAnlegen);
  EXPECT_EQ(Meldungen(), std::vector<std::string>{frage});
  double m2 = 0.19;  // to 180 as well, but another diameter: asked (the headless Yes)
  EXPECT_DOUBLE_EQ(k.nTranslateDurchm(art2, m2), 180);
  EXPECT_TRUE(k.m_bAbschnittAnlegen);
  EXPECT_EQ(Meldungen().size(), 2u);

  meldungen.clear();
  meldungen.setUnattended(true);
  // A new converter is needed here, since `k` already holds the answers for 185 and 190 mm and
  // would report nothing.
  CVP_Zorva2QEB stapel;
  for (int i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(stapel.nTranslateDurchm(art2, m), 180);
    EXPECT_TRUE(stapel.m_bAbschnittAnlegen);
  }
  // Two calls, one message: the notice, like the question, comes once per diameter. It offers only
  // OK, as there is nobody to choose.
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(meldungen.requests()[0].buttons, kwx::Buttons::Ok);
  EXPECT_EQ(meldungen.requests()[0].text,
            "Der Durchmesser 185 mm ist nicht im Lieferprogramm; er wurde durch den Durchmesser 180 mm ersetzt.");
}

TEST_F(Regeln, PlatzierteStueckeNehmenIhreLaenge) {
  const double nr = Abschnitt(1, 180);
  k.m_nRestLaenge = 1000;
  k.Platziere(nr, "VF-18", 2);     // NL 250
  k.Platziere(nr, "FEHLT-18", 3);  // not in the catalogue: counted, not measured
  // 1000 - 2 * 250 = 500. The unknown article takes nothing off the remaining length, yet its 3
  // pieces count: 2 + 3 = 5.
  EXPECT_DOUBLE_EQ(k.m_nRestLaenge, 500);
  EXPECT_DOUBLE_EQ(k.m_nAnzElemente, 5);
}

// The lengths are tried in order. A quotient above 0.5 becomes a whole count and its length is
// taken off the rest; a smaller one is returned as a fraction and the rest stays. For 1500:
// 1500/666 = 2.25 gives 2, rest 168; 168/331 = 0.51 gives 1, rest -163; -163/166 stays. Exactly
// 0.5 is not rounded up, as 250/500 shows. Unused lengths are 0 and must give 0.
TEST_F(Regeln, Laengenaufteilung) {
  const struct {
    double gesamt, l[6], c[6];
  } faelle[] = {
      {2000, {666, 331, 166}, {3, 2.0 / 331, 2.0 / 166}},
      {1500, {666, 331, 166}, {2, 1, -163.0 / 166}},
      {1000, {995, 445, 205, 155}, {1, 5.0 / 445, 5.0 / 205, 5.0 / 155}},
      {1000, {1330, 665}, {1, -330.0 / 665}},
      {250, {950, 500, 250}, {250.0 / 950, 0.5, 1}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.gesamt);
    double c[6] = {0, 0, 0, 0, 0, 0};
    k.vOptLaengen(f.gesamt, f.l[0], f.l[1], f.l[2], f.l[3], f.l[4], f.l[5], c[0], c[1], c[2], c[3], c[4], c[5]);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(c[i], f.c[i], 1e-12) << i;
  }
}

TEST_F(Regeln, Rohrstrang) {
  const struct {
    // 1500 mm of kind 1 gives the counts 2 and 1 of the split tested above; the negative third
    // value leaves no line with a quantity. With two flues the pipes of one flue are doubled.
    double art, durchm, laenge, zuege;
    Menge soll;
  } faelle[] = {
      {1, 180, 1500, 1, {{"VR1-18", 2}, {"VR2-18", 1}}},
      {3, 200, 1000, 2, {{"UR1-20", 2}}},
      {4, 200, 1000, 1, {{"MR-20-1", 1}}},
      {2, 450, 250, 1, {{"DR13-45", 1}}},  // sheet code 1 from 400 mm
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.art);
    const double nr = Abschnitt(f.art, f.durchm);
    k.m_nZuege = f.zuege;
    k.m_nAnzElemente = 0;
    k.nRohrEinfg(nr, 0, f.laenge, 0, 0, 0, 0);
    EXPECT_EQ(Inhalt(nr), f.soll);
  }
  k.nRohrEinfg(99, 0, 1000, 0, 0, 0, 0);  // no such section: nothing
  // The four cases created one section each, so a fifth would mean that the call for section 99
  // had made one.
  EXPECT_EQ(app->GetAbschnAnzahl(), 4);
}

TEST_F(Regeln, BoegenUndAbzweige) {
  const struct {
    // Kind 3 takes the next larger bend (20° gives 30°) and nothing above 90°. Kind 2 goes by the
    // designation: 87° with plain "Bogen" adds nothing. Kind 4 builds its 30° bend from two
    // articles and has none for 45° or 90°. Kind 1 gets no bend here.
    double art, durchm, winkel;
    const char* name;
    Menge soll;
  } faelle[] = {
      {2, 180, 87, "Segmentbogen 90°", {{"DB090-18", 1}}},
      {2, 180, 87, "Bogen", {}},
      {3, 200, 20, "", {{"UB30-20", 1}}},
      {3, 200, 95, "", {}},
      {4, 200, 45, "", {}},
      {4, 200, 30, "", {{"MBS-20", 1}, {"MBV-20", 1}}},
      {1, 180, 90, "", {}},
      // Fittings of the calculation program's catalogue come without an
      // angle (0): only the designation tells the bend.
      {2, 80, 0, "Segmentbogen 90°", {{"DB090-08", 1}}},
      {3, 200, 0, "Segmentbogen 90°", {{"UB90-20", 1}}},
      {3, 200, 0, "Bogen", {}},
      {4, 200, 0, "Segmentbogen 90°", {}},
      {4, 200, 0, "Segmentbogen 30°", {{"MBS-20", 1}, {"MBV-20", 1}}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.art) + " " + f.name);
    const double nr = Abschnitt(f.art, f.durchm);
    k.vInsertBogen(nr, 1, f.art, f.winkel, f.durchm, 0, f.name);
    EXPECT_EQ(Inhalt(nr), f.soll);
  }
  const double a = Abschnitt(1, 180);
  // 45° is the last angle that takes the 45° branch; 46° already takes the 90° one.
  k.vInsertAbzweige(a, 1, 1, 45, 180, 0);
  k.vInsertAbzweige(a, 1, 1, 46, 180, 0);
  EXPECT_EQ(Inhalt(a), (Menge{{"VA45-18", 1}, {"VA90-18", 1}}));
  const double m = Abschnitt(4, 250);  // the plant's branch, not the base's "MA-25-Q"
  k.vInsertAbzweige(m, 1, 4, 90, 250, 0);
  EXPECT_EQ(Inhalt(m), (Menge{{"MA-25", 1}}));
  const double b = Abschnitt(2, 450);
  k.vInsertAbzweige(b, 2, 2, 90, 450, 0);
  // The second argument is the quantity. The 1 after "DA" is the sheet code, which is 1 at 450 mm;
  // at 180 mm the article would be "DA090-18".
  EXPECT_EQ(Inhalt(b), (Menge{{"DA190-45", 2}}));
}

TEST_F(Regeln, UebergaengeReduzierungenRegenhauben) {
  const double nr = Abschnitt(3, 200);
  k.m_nAnzElemente = 0;
  k.vInsertUeberg(nr, 1, 880101, 3, 200);       // line A, other
  k.vInsertUeberg(nr, 1, 3, 880101, 200);       // other, line A
  k.vInsertUeberg(nr, 1, 880103, 880101, 200);  // two lines: nothing
  k.vInsertUeberg(nr, 1, 3, 4, 200);            // two others: nothing
  EXPECT_EQ(Inhalt(nr), (Menge{{"XU1A-20", 1}, {"XU1-20", 1}}));
  EXPECT_DOUBLE_EQ(k.m_nAnzElemente, 2);
  k.vInsertUeberg(nr, 1, 880105, 3, 200);  // line E: added, not counted
  EXPECT_EQ(Inhalt(nr)["XU5-20"], 1);
  EXPECT_DOUBLE_EQ(k.m_nAnzElemente, 2);

  const double r = Abschnitt(2, 180);
  // The article name joins both diameters in centimetres, in the order of the arguments: 180 and
  // 150 give "DE-1815". The next two calls, with a diameter of 0 and with kind 3, must leave the
  // quantity at 1.
  k.vInsertErwRed(r, 1, 180, 150, 2);
  k.vInsertErwRed(r, 1, 0, 150, 2);
  k.vInsertErwRed(r, 1, 180, 150, 3);
  EXPECT_EQ(Inhalt(r), (Menge{{"DE-1815", 1}}));

  const struct {
    // For kind 2 the article family depends on the diameter: 113 gives "XH1", 300 gives "XH2", and
    // 200 gives nothing.
    double art, durchm;
    Menge soll;
  } hauben[] = {{2, 200, {}}, {2, 300, {{"XH2-30", 1}}}, {2, 113, {{"XH1-11", 1}}}, {3, 350, {{"UH-35", 1}}},
                {1, 180, {{"VHK-18", 1}}}, {3, 100, {}}};
  for (const auto& h : hauben) {
    SCOPED_TRACE(h.durchm);
    const double a = Abschnitt(h.art, h.durchm);
    k.vInsertRegenhaube(a, 1, h.art, h.durchm);
    EXPECT_EQ(Inhalt(a), h.soll);
  }
}

TEST_F(Regeln, Wandbefestigung) {
  const struct {
    // Even a section of 1000 mm gets one bracket. In the second case the free end of 2000 leaves
    // 8000 mm, which gives two "VW-18" beside the one "VW-KR-18", and the three "XW-L1" match
    // these three. At a wall distance of 50 there is no "XW-L1".
    double art, durchm, hoehe, abstand, freiesEnde;
    Menge soll;
  } faelle[] = {
      {1, 180, 5000, 50, 0, {{"VW-18", 1}}},
      {1, 180, 10000, 150, 2000, {{"XW-L1", 3}, {"VW-KR-18", 1}, {"VW-18", 2}}},
      {1, 180, 1000, 50, 0, {{"VW-18", 1}}},
      {3, 250, 16000, 120, 0, {{"XK-0325", 0}, {"XK-0475", 2}, {"UZ-25", 2}, {"XW-L1", 3}, {"UW-300", 3}}},
      {3, 400, 9000, 50, 0, {{"UK50-40", 1}, {"UZ-40", 1}, {"UW-450", 3}}},
      {3, 200, 7000, 50, 0, {{"UW-250", 2}}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.art) + " " + std::to_string(f.hoehe));
    double nr = Abschnitt(f.art, f.durchm);
    k.m_nWandabstand = f.abstand;
    k.m_nFreiesEnde = f.freiesEnde;
    double art = f.art, d = f.durchm, h = f.hoehe;
    k.vInsertWandbefestigung(nr, art, d, h);
    Menge soll = f.soll;
    Menge ist = Inhalt(nr);
    // `Inhalt` leaves out lines of quantity 0, so the table's zero entry has to go before the two
    // maps are compared.
    soll.erase("XK-0325");
    EXPECT_EQ(ist, soll);
  }
  // Spacers of system 2: floor(9000/4000) = 2; at 3000 a line of 0.
  double s = Abschnitt(2, 180);
  double art = 2, d = 180, h = 9000;
  k.vInsertAbstandhalter(s, art, d, h);
  EXPECT_EQ(Inhalt(s), (Menge{{"DS-18", 2}}));
}

TEST_F(Regeln, Wandkonsolen) {
  const struct {
    // 187 and 187.5 enclose the distance at which a diameter of 140 moves to the next console. At
    // 700 mm the article changes with each of the distances 100, 300 and 400. An empty `soll`
    // means that the rule adds nothing.
    double art, durchm, abstand;
    const char* soll;
  } faelle[] = {
      {1, 180, 50, "VK50-18"}, {1, 250, 50, "XK-0475"}, {1, 140, 187, "XK-0475"}, {1, 140, 187.5, "XK-0570"},
      {1, 140, 600, "XK-1004"}, {1, 400, 40, "XK-0570"}, {3, 600, 50, "UK50-60"}, {3, 700, 400, "XK-1304"},
      {3, 700, 300, "XK-1120"}, {3, 700, 100, "XK-1004"}, {3, 160, 100, ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.durchm) + " " + std::to_string(f.abstand));
    double nr = nNewAbschnitt();  // without the offer: only what the rule adds
    k.m_nWandabstand = f.abstand;
    double art = f.art, d = f.durchm;
    k.vInsertWandkonsole(nr, art, d, 1);
    const Menge soll = *f.soll ? Menge{{f.soll, 1}} : Menge{};
    EXPECT_EQ(Inhalt(nr), soll);
  }
  double nr = nNewAbschnitt();
  k.m_nWandabstand = 50;
  double art = 1, d = 180;
  k.vInsertWandkonsole(nr, art, d, 0);  // a line of quantity 0
  // `mitNull` is needed here: without it the zero line would be filtered out and look the same as
  // no line at all.
  EXPECT_EQ(Inhalt(nr, true), (Menge{{"VK50-18", 0}}));
}

TEST_F(Regeln, DachKragenSilikon) {
  const double a = Abschnitt(3, 450);
  k.m_nDachdurchfArt = 2;
  k.vInsertDachdurchfuehrnug(a, 3, 450, 1);
  k.vInsertRegenkragen(a, 3, 450, 1);
  // Both names carry a size above the flue diameter: the passage 450 + 100 = 550, the collar 450 +
  // 50 = 500. The 2 in "UD2" follows `m_nDachdurchfArt`.
  EXPECT_EQ(Inhalt(a), (Menge{{"UD2-550", 1}, {"UC-500", 1}}));
  const double b = Abschnitt(3, 550);  // no passage size: "UD2-" alone, not in the catalogue
  k.vInsertDachdurchfuehrnug(b, 3, 550, 1);
  EXPECT_EQ(Inhalt(b), Menge{});

  const struct {
    // Kinds 2 and 3 get no silicone even at 9000 mm. The 1000 mm case looks empty only because
    // `Inhalt` hides its zero line, which the check after the loop makes visible.
    double art, durchm, laenge, typAL;
    Menge soll;
  } silikon[] = {{1, 200, 3000, 0, {{"XL-1", 1}}}, {1, 200, 1000, 0, {}},   {4, 250, 4000, 1, {{"XL-0", 2}}},
                 {2, 200, 9000, 0, {}},           {3, 200, 9000, 0, {}}};
  for (const auto& s : silikon) {
    SCOPED_TRACE(s.laenge);
    const double nr = Abschnitt(s.art, s.durchm);
    k.m_nTypAL = s.typAL;
    double l = s.laenge;
    k.vInsertSilikon(nr, s.art, s.durchm, l);
    EXPECT_EQ(Inhalt(nr), s.soll);
  }
  const double c = nNewAbschnitt();
  double l = 1000;
  k.m_nTypAL = 0;
  k.vInsertSilikon(c, 1, 200, l);  // 0.3 cartridges: a line of 0
  EXPECT_EQ(Inhalt(c, true), (Menge{{"XL-1", 0}}));
}

TEST_F(Regeln, GrundUndKopfbau) {
  // One section of system 1 on the floor with two flues: floor piece,
  // inspection element and top piece twice, then brackets and silicone.
  {
    const double nr = Abschnitt(1, 180);
    // With a single section, position 1 is bottom and top at once, so floor and head pieces both
    // appear. The blocks below rely on this value until the last one sets 3.
    k.m_nAnzAbschnitte = 1;
    k.m_nZuege = 2;
    k.m_nLaenge = 3000;
    double pos = 1, art = 1, d = 180, s = nr;
    k.vGrundbauVOLDIRAN(s, pos, art, d);
    EXPECT_EQ(Inhalt(nr), (Menge{{"VF-18", 2}, {"VI-18", 2}, {"VP-18", 2}, {"VW-18", 1}, {"XL-1", 1}}));
  }
  // Free end 1500: no cantilever piece; 1501: two per flue.
  for (double ende : {1500.0, 1501.0}) {
    const double nr = Abschnitt(1, 180);
    k.m_nZuege = 1;
    k.m_nFreiesEnde = ende;
    double pos = 1, art = 1, d = 180, s = nr;
    k.vGrundbauVOLDIRAN(s, pos, art, d);
    EXPECT_EQ(Inhalt(nr).count("VX-18") ? Inhalt(nr)["VX-18"] : 0, ende > 1500 ? 2 : 0);
  }
  k.m_nFreiesEnde = 2600;
  for (const auto& [d, kragarm] : {std::pair{250.0, true}, std::pair{350.0, false}}) {
    // The flag would still be true from the 250 mm pass. Article and warning are separate results:
    // at 350 mm no cantilever piece is added, but the warning is still raised.
    k.m_bKragarmWarnung = false;
    const double nr = Abschnitt(3, d);
    double pos = 1, art = 3, dd = d, s = nr;
    k.vGrundbauUWT(s, pos, art, dd);
    EXPECT_EQ(Inhalt(nr).count("UX-" + k.sTranslateDurchm(3, d)) > 0, kragarm) << d;
    EXPECT_TRUE(k.m_bKragarmWarnung) << d;
  }
  // The blocks below share `k`, and their expected articles assume no free end.
  k.m_nFreiesEnde = 0;
  {
    k.m_nTypAL = 1;
    const double nr = Abschnitt(3, 300);
    double pos = 1, art = 3, d = 300, s = nr;
    k.vGrundbauUWT(s, pos, art, d);
    EXPECT_EQ(Inhalt(nr).count("UI-30"), 1u);
    EXPECT_EQ(Inhalt(nr).count("UI-A-30"), 0u);
    k.m_nTypAL = 0;
  }
  {
    const double nr = Abschnitt(2, 350);
    k.m_nLaenge = 9000;
    double pos = 1, art = 2, d = 350, s = nr;
    k.vGrundbauDOVEN_TRAS(s, pos, art, d);
    // The spacers are the only article that comes twice: floor(9000/4000) = 2. The 0 in "DR04-35"
    // is the sheet code below 400 mm.
    EXPECT_EQ(Inhalt(nr), (Menge{{"DF0-35", 1}, {"DR04-35", 1}, {"DI06-35", 1}, {"DC-B18", 1}, {"DG-2", 1},
                                 {"DG-4", 1}, {"DP-9-350", 1}, {"DS-35", 2}}));
  }
  {
    // Diameter 130 of system 4: no suffix for "MC-", "MD-", "MP2-".
    const double nr = Abschnitt(4, 130);
    k.m_nLaenge = 0;
    double pos = 1, art = 4, d = 130, s = nr;
    k.vGrundbauMURVELAN(s, pos, art, d);
    // `rfind` with start 0 can match only at the beginning, so this says that no article with a
    // quantity starts with "MP2-".
    for (const auto& [nrArt, menge] : Inhalt(nr)) EXPECT_NE(nrArt.rfind("MP2-", 0), 0u) << nrArt;
  }
  {
    // A middle section gets only its per-section pieces.
    const double nr = Abschnitt(1, 180);
    k.m_nAnzAbschnitte = 3;
    k.m_nLaenge = 3000;
    double pos = 2, art = 1, d = 180, s = nr;
    k.vGrundbauVOLDIRAN(s, pos, art, d);
    // Position 2 of 3 is neither bottom nor top: compared with the first block the floor,
    // inspection and top pieces are gone, while bracket and silicone stay the same.
    EXPECT_EQ(Inhalt(nr), (Menge{{"VW-18", 1}, {"XL-1", 1}}));
  }
}

}  // namespace
