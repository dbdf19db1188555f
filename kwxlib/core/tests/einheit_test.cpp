#include "kwxlib/core/einheit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/core/upnrechner.h"

namespace {

TEST(KwxEinheiten, ConversionsAcrossEveryGroup) {
  struct Fall {
    double wert;
    std::uint16_t von, nach;
    double erwartet, toleranz;
  } faelle[] = {
      {1, EINHEIT_KW, EINHEIT_PS, 1 / 0.7355, 1e-4},
      {1, EINHEIT_PS, EINHEIT_CAL_S, 175.537, 1e-3},
      {1000, EINHEIT_KCAL_H, EINHEIT_KW, 1.16, 1e-9},
      {20, EINHEIT_GRAD_C, EINHEIT_K, 293.15, 1e-9},
      {20, EINHEIT_GRAD_C, EINHEIT_GRAD_F, (20 + 17.78) / 0.5556, 1e-9},
      {68, EINHEIT_GRAD_F, EINHEIT_GRAD_C, 68 * 0.5556 - 17.78, 1e-9},
      {10, EINHEIT_GRAD_R, EINHEIT_GRAD_C, 12.5, 1e-9},
      {300, EINHEIT_K, EINHEIT_GRAD_C, 26.85, 1e-9},
      {100, EINHEIT_PA, EINHEIT_MBAR, 1, 1e-12},
      {100, EINHEIT_PA, EINHEIT_AT, 0.0010197, 1e-12},
      {1, EINHEIT_AT, EINHEIT_MBAR, 980.665, 1e-9},
      {1, EINHEIT_MMWS, EINHEIT_PA, 9.80645, 1e-9},
      {1, EINHEIT_ATM, EINHEIT_PA, 101325, 1e-9},
      {1, EINHEIT_TORR, EINHEIT_PA, 133.32, 1e-9},
      {1, EINHEIT_TORR, EINHEIT_AT, 1.3595e-3, 1e-12},
      {1, EINHEIT_KG_S, EINHEIT_KG_H, 3600, 1e-9},
      {1, EINHEIT_G_S, EINHEIT_KG_H, 3.6, 1e-9},
      {3600000, EINHEIT_G_H, EINHEIT_KG_S, 1, 1e-12},
      {0.0000004, EINHEIT_KG_S, EINHEIT_KG_H, 0, 0},  // six decimals enter the formula
      {1, EINHEIT_DM, EINHEIT_MM, 100, 1e-12},
      {1, EINHEIT_INCH, EINHEIT_CM, 2.54, 1e-12},
      {1, EINHEIT_M, EINHEIT_INCH, 100 / 2.54, 1e-9},
      {1, EINHEIT_DM2, EINHEIT_MM2, 10000, 1e-9},
      {1, EINHEIT_MM2, EINHEIT_CM2, 0.01, 1e-12},
      {1, EINHEIT_M2, EINHEIT_CM2, 10000, 1e-9},
      {5, EINHEIT_MM2, EINHEIT_MM2, 5, 0},    // a unit into itself
      {5, EINHEIT_INCH, EINHEIT_INCH, 5, 0},
      {7, EINHEIT_M3_H, EINHEIT_PA, 7, 0},    // single unit: unchanged for any id
      {7, EINHEIT_PROZENT, EINHEIT_PROZENT, 7, 0},
      {7, EINHEIT_B000, EINHEIT_PA, 0, 0},    // not in the list
      {7, EINHEIT_KEINE, EINHEIT_PA, 0, 0},
  };
  for (const auto& f : faelle) {
    const double r = EinheitListe().RechneUm(f.wert, f.von, f.nach);
    EXPECT_NEAR(r, f.erwartet, f.toleranz) << std::hex << f.von << " -> " << f.nach;
  }
}

// Every conversion and its way back agree: a wrong factor in one of the
// formulas shows as a round trip that does not come home.
TEST(KwxEinheiten, EveryPairRoundTrips) {
  const auto& liste = EinheitListe();
  for (const auto& a : liste.Elemente()) {
    for (const auto& b : liste.Elemente()) {
      if ((a.Id >> 8) != (b.Id >> 8) || a.Formel.empty()) continue;
      const auto von = static_cast<std::uint16_t>(a.Id), nach = static_cast<std::uint16_t>(b.Id);
      const double hin = liste.RechneUm(1e5, von, nach);
      const double zurueck = liste.RechneUm(hin, nach, von);
      EXPECT_NEAR(zurueck, 1e5, 50) << a.Name << " -> " << b.Name << " -> " << a.Name;
    }
  }
}

TEST(KwxEinheiten, NamesAndGroups) {
  EXPECT_EQ(EinheitListe().GetName(EINHEIT_PA), "Pa");
  EXPECT_EQ(EinheitListe().GetName(EINHEIT_GRAD_C), "°C");
  EXPECT_EQ(EinheitListe().GetName(EINHEIT_MMWS), "mm Ws");
  EXPECT_EQ(EinheitListe().GetName(EINHEIT_W_MK), "W/m*K");
  EXPECT_EQ(EinheitListe().GetName(EINHEIT_B000), "");
  EXPECT_EQ(EinheitListe().GetName(0), "");
  std::vector<std::string> namen;
  EinheitListe().FuelleListe(EINHEIT_AT, namen);
  EXPECT_EQ(namen, (std::vector<std::string>{"Pa", "mbar", "at", "mm Ws", "atm", "Torr"}));
}

TEST(KwxEinheiten, MalformedFormulaReportsAndGivesZero) {
  kwx::HeadlessMessages dialoge;
  kwx::setMessages(&dialoge);
  const CMEinheitElement kaputt(0x0E00, "x", "%f,2,*,");
  EXPECT_EQ(kaputt.RechneUm(3, 0x0E01), 0.0);
  ASSERT_EQ(dialoge.requests().size(), 1u);
  EXPECT_EQ(dialoge.requests()[0].text, "Fehler beim Umrechnen von 1d nach e00d !");
  EXPECT_EQ(dialoge.requests()[0].buttons, kwx::Buttons::Ok);
  kwx::setMessages(nullptr);
}

TEST(KwxEinheiten, ChoiceDialogSelectsWithinTheGroup) {
  kwx::HeadlessMessages dialoge;
  kwx::setMessages(&dialoge);
  std::uint16_t id = EINHEIT_AT;
  dialoge.scriptChoice(5);
  EXPECT_TRUE(WaehleEinheit(id));
  EXPECT_EQ(id, EINHEIT_TORR);
  ASSERT_EQ(dialoge.requests().size(), 1u);
  EXPECT_EQ(dialoge.requests()[0].selected, 2);  // "at"
  EXPECT_EQ(dialoge.requests()[0].choices.size(), 6u);
  EXPECT_FALSE(WaehleEinheit(id));  // "Abbruch"
  EXPECT_EQ(id, EINHEIT_TORR);
  kwx::setMessages(nullptr);
}

TEST(KwxUPNRechner, Evaluates) {
  struct Fall {
    const char* formel;
    double erwartet;
  } faelle[] = {
      {"12.5,100,/,", 0.125},
      {"0.5,1.25,*", 1.25},  // the last token has no "," and is ignored
      {"20.000000,273.15,+,", 293.15},
      {"1e-5,", 0.00001},
      {"10,4,-,", 6},
      {"90,cos,", std::cos(90 * 3.14 / 180)},
      {"90,COS,", 0.000796327},
      {"abc,", 0},
      {"", 0},
      {",5,", 0},
      {"+,", 0},  // too few operands: nothing is reported
  };
  for (const auto& f : faelle) {
    CUPNRechner r;
    r.SetFormel(f.formel);
    EXPECT_NEAR(r.GetErgebnis(), f.erwartet, 1e-9) << f.formel;
  }
}

}  // namespace
