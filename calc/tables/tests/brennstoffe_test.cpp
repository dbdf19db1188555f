#include "calc/tables/brennstoffe.h"

#include <gtest/gtest.h>

namespace {

BrstDatensatz Satz(int nr, int a, int o, int l, int b) {
  BrstDatensatz s;
  s.Werte.BRSTNR = nr;
  s.Werte.CO2max = 10.0 + nr;
  s.Flag[0] = a;
  s.Flag[1] = o;
  s.Flag[2] = l;
  s.Flag[3] = b;
  s.ResId = 100 + nr;
  s.ResId1 = 200 + nr;
  s.ResId2 = 300 + nr;
  return s;
}

TEST(FuelleBrennstoffe, TakesTheRecordsOfTheVariantWithItsNameColumn) {
  const std::vector<BrstDatensatz> saetze = {Satz(0, 1, 0, 1, 0), Satz(3, 1, 1, 0, 1), Satz(7, 0, 1, 1, 1)};
  const struct {
    unsigned variante;
    std::vector<int> nummern;
    int ersteNameId;
  } faelle[] = {
      {0, {0, 3}, 100},  // RESID
      {1, {3, 7}, 203},  // RESID1
      {2, {0, 7}, 100},  // RESID, like variant 0
      {3, {3, 7}, 303},  // RESID2
  };
  for (const auto& f : faelle) {
    FuelleBrennstoffe(f.variante, saetze);
    ASSERT_EQ(g_Brennstoffe.Letzte + 1, static_cast<int>(f.nummern.size())) << f.variante;
    for (std::size_t i = 0; i < f.nummern.size(); ++i) EXPECT_EQ(g_Brennstoffe.Zeilen[i].BRSTNR, f.nummern[i]);
    EXPECT_EQ(g_Brennstoffe.Zeilen[0].NameId, f.ersteNameId) << f.variante;
  }
}

TEST(FuelleBrennstoffe, NothingQualifiesOrUnknownVariantLeavesTheTableEmpty) {
  FuelleBrennstoffe(0, {Satz(0, 1, 0, 0, 0)});
  FuelleBrennstoffe(4, {Satz(0, 1, 1, 1, 1)});
  EXPECT_EQ(g_Brennstoffe.Letzte, -1);
  FuelleBrennstoffe(1, {Satz(0, 1, 0, 0, 0)});
  EXPECT_EQ(g_Brennstoffe.Letzte, -1);
  EXPECT_EQ(g_Brennstoffe.Zeilen[0].CO2max, 0.0);  // the earlier load is gone
}

TEST(FuelleBrennstoffe, InactiveRecordsAreSkippedOnlyWhenTheTableHasTheField) {
  BrstDatensatz aus = Satz(1, 1, 0, 0, 0);
  aus.Aktiv = false;
  FuelleBrennstoffe(0, {aus});
  EXPECT_EQ(g_Brennstoffe.Letzte, -1);
  aus.HatAktiv = false;
  FuelleBrennstoffe(0, {aus});
  EXPECT_EQ(g_Brennstoffe.Letzte, 0);
}

TEST(FuelleBrennstoffe, StopsAtThirtyRows) {
  std::vector<BrstDatensatz> saetze;
  for (int i = 0; i < 35; ++i) saetze.push_back(Satz(i, 1, 0, 0, 0));
  EXPECT_EQ(FuelleBrennstoffe(0, saetze), 5);
  EXPECT_EQ(g_Brennstoffe.Letzte, 29);
  EXPECT_EQ(g_Brennstoffe.Zeilen[29].BRSTNR, 29);
}

TEST(BrennstoffIndex, FindsTheRowOfAFuelNumberAndTellsUnknownOnes) {
  FuelleBrennstoffe(0, {Satz(2, 1, 0, 0, 0), Satz(5, 1, 0, 0, 0), Satz(9, 1, 0, 0, 0)});
  EXPECT_EQ(BrennstoffIndex(5), 1);
  EXPECT_EQ(BrennstoffIndex(9), 2);
  EXPECT_EQ(BrennstoffIndex(4), 0);  // the callers' fallback row
  EXPECT_FALSE(FindeBrennstoffIndex(4).has_value());
  EXPECT_EQ(FindeBrennstoffIndex(2), 0);
  FuelleBrennstoffe(0, {});
  EXPECT_EQ(BrennstoffIndex(2), 0);
  EXPECT_FALSE(FindeBrennstoffIndex(0).has_value());
}

TEST(NeueBrennstoffNr, OldFuelCodesBecomeFuelNumbersAndBack) {
  // Every old code: coke, oil EL, the three gases with and without fan,
  // liquid gas, wood, the two coals, pellets.
  const int neu[] = {14, 6, 0, 1, 0, 1, 0, 1, 4, 5, 11, 15, 16, 13};
  for (int alt = 0; alt < 14; ++alt) EXPECT_EQ(NeueBrennstoffNr(alt), neu[alt]) << alt;
  for (int code : {-1, 14, 40}) EXPECT_EQ(NeueBrennstoffNr(code), code);
  // Back and forth: a fuel comes back as itself, or as the fuel its old code
  // stood for (the second natural gas as the first, both woods as wood 11).
  const struct {
    int nr, zurueck;
  } runde[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 4}, {5, 5}, {6, 6},
               {11, 11}, {12, 11}, {13, 13}, {14, 14}, {15, 15}, {16, 16}};
  for (const auto& r : runde) EXPECT_EQ(NeueBrennstoffNr(AlteBrennstoffNr(r.nr)), r.zurueck) << r.nr;
  for (int n : {7, 8, 9, 10, 17, -1}) EXPECT_EQ(AlteBrennstoffNr(n), -1) << n;
}

}  // namespace
