// The chimney head's display rows for the sketch and the value popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/results/skopf.h"
#include "calc/results/tests/kopftestdokument.h"
#include "kwxlib/core/globals.h"

namespace {

struct AnzeigeTest : ::testing::Test {
  zv::results::test::KopfTestDokument doc;
  CSKopf kopf;

  void SetUp() override { kopf.EingabeStatus = 1; }
  void TearDown() override { DezimalTrenner.assign(1, '.'); }

  CErgebnis& Fall(int code, double tiob) {
    auto e = std::make_unique<CErgebnis>();
    e->Fallcode = code;
    e->Pz = 18.0;
    e->Pze = 16.0;
    e->PZuluft = 4.0;
    e->Tiob = tiob;
    e->Tob = 60.0;
    e->Tg = 38.0;
    e->TiobAbschnitte = 9999.0;
    kopf.Ergebnisse.push_back(std::move(e));
    return *kopf.Ergebnisse.back();
  }

  // Every row of one walk as "label|value|unit"; `position` is left as the walk left it.
  std::vector<std::string> Walk(int& position, int auswahl, bool mf = false) {
    std::vector<std::string> rows;
    std::string n, w, e;
    for (int i = 0; i < 200; ++i) {
      const int r = mf ? kopf.GetAnzeigeZeileMF(position, n, w, e, auswahl, false)
                       : kopf.GetAnzeigeZeile(position, n, w, e, auswahl, false);
      if (!r) break;
      rows.push_back(n + "|" + w + "|" + e);
    }
    return rows;
  }
};

TEST_F(AnzeigeTest, FallgruppenVollUndTeillast) {
  Fall(1, 41.96);
  Fall(2, 30.0);
  int position = 0;
  const std::vector<std::string> erwartet = {
      "Pz - Pze|2|Pa", "Pz - PB |14|Pa", "||", "Tiob - Tg|4|°C", "||", "||", "||",
      "Pz - Pze@Teillast|2|Pa", "Pz - PB |14|Pa", "||", "Tiob - Tg|-8|°C", "||", "||", "||",
      "||",  // group 2 without a result; group 3 ends the walk
  };
  EXPECT_EQ(Walk(position, 0), erwartet);
  EXPECT_EQ(position, CSKopf::kAnzeigeBasis + 36);
  // Showing a negative margin changes no stored check text.
  EXPECT_EQ(kopf.Ergebnisse[1]->PruefText(1), "ja");

  // Comma as decimal separator; the "@" row of the maximum draught.
  DezimalTrenner.assign(1, ',');
  doc.maxUnterdruck = true;
  kopf.Ergebnisse[0]->PzeMaxZug = 20.0;
  kopf.Ergebnisse[0]->PzMaxZug = 21.5;
  position = 0;
  const std::vector<std::string> rows = Walk(position, 0);
  EXPECT_EQ(rows[0], "Pz - Pze|2|Pa");
  EXPECT_EQ(rows[2], "Pzem - Pzm@|-1,5|Pa");
}

TEST_F(AnzeigeTest, KopfzeilenDesGewaehltenFalls) {
  Fall(1, 41.96);
  CErgebnis& tl = Fall(2, 30.04);
  tl.Pz = 12.345;
  doc.aufbau.m_Grunddaten.m_pLAktuell = 96000.0;
  doc.aufbau.m_Grunddaten.m_RhoAktuell = 1.1234;
  int position = -1;
  // Each value as the printed proof's table shows the quantity: rounded
  // once (temperatures to 1/10, pressures and densities to 1/100), without
  // trailing zeros.
  EXPECT_EQ(Walk(position, 1), (std::vector<std::string>{"Tiob|30|°C", "Tob|60|°C", "Tg|38|°C",
                                                          "Pz|12.35|Pa", "Pze|16|Pa", "PB|4|Pa", "||", "||",
                                                          "pL|96000|Pa", "RhoL|1.12|kg/m³"}));
  tl.Tiob = 30.06;
  position = -1;
  EXPECT_EQ(Walk(position, 1)[0], "Tiob|30.1|°C");
  // A result index beyond the list, or results not valid: no rows.
  position = -1;
  EXPECT_TRUE(Walk(position, 2).empty());
  doc.gueltig = false;
  position = 0;
  EXPECT_TRUE(Walk(position, 0).empty());
  doc.gueltig = true;

  // Jump from the first group row to the head rows, as the popup does.
  std::string n, w, e;
  position = 0;
  ASSERT_EQ(kopf.GetAnzeigeZeile(position, n, w, e, 0, false), 1);
  position = CSKopf::kAnzeigeBasis + 99;
  ASSERT_EQ(kopf.GetAnzeigeZeile(position, n, w, e, 0, false), 1);
  EXPECT_EQ(n, "Tiob");

  // Positive pressure: no supply-air row, negated pressures in the head rows.
  doc.aufbau.m_Ueberdruck.Wert = 1;
  position = 0;
  EXPECT_EQ(Walk(position, 0)[1], "||");
  position = -1;
  EXPECT_EQ(Walk(position, 0)[3], "Pzo|-18|Pa");
}

TEST_F(AnzeigeTest, MehrfachbelegungJeFeuerstaette) {
  doc.mehrfach = true;
  doc.aufbau.m_FstJeBelegung[0].Wert = 2;
  doc.aufbau.m_FstJeBelegung[1].Wert = 0;
  kopf.ErgebnisMF = std::make_unique<CErgebnis_MF>(2, 2);
  CErgebnis_MF& mf = *kopf.ErgebnisMF;
  CFstErgebnis& a = mf.Zustand[ZUSTAND_A].At(0, 0);
  a.Wert[0] = 0.0100;
  a.Wert[1] = 0.0125;
  CFstErgebnis& b = mf.Zustand[ZUSTAND_A].At(0, 1);
  b.Wert[0] = 0.0125;
  b.Wert[1] = 0.0100;
  int position = 0;
  EXPECT_EQ(Walk(position, 0, true), (std::vector<std::string>{"B1.1 : 2.50 ||", "B1.2 : -2.50 ||-"}));
  b.Berechnet = 0;
  position = 0;
  EXPECT_EQ(Walk(position, 0, true)[1], "B1.2 :   *  ||-");
  // State B not calculated: no rows; the S row once per walk.
  position = 0;
  EXPECT_TRUE(Walk(position, 1, true).empty());
  mf.SWert = 3.0;
  mf.SGrenze = 2.5;
  position = 0;
  EXPECT_EQ(Walk(position, 7, true), (std::vector<std::string>{"S : -0.5 ||-"}));
  // The section margins: one row per section record, empty where none applies.
  mf.Abschnitte[0].Wert[0] = 45.5;
  mf.Abschnitte[0].Wert[1] = 40.25;
  position = 0;
  const std::vector<std::string> abschnitte = Walk(position, 5, true);
  ASSERT_EQ(abschnitte.size(), static_cast<std::size_t>(mf.AnzahlAbschnitte()));
  EXPECT_EQ(abschnitte[0], "B1 : 5.2 ||");  // 5.25 printed with one decimal
  EXPECT_EQ(abschnitte[1], "||");
  // The verdict of the plant does not depend on which rows were walked.
  doc.gueltig = true;
  const int urteil = kopf.NachweisErfuellt();
  position = 0;
  Walk(position, 12, true);
  EXPECT_EQ(kopf.NachweisErfuellt(), urteil);
}

}  // namespace
