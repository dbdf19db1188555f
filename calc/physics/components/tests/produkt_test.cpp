// The pipe section over the product sizes of its system.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/physics/components/querschnitte.h"
#include "calc/physics/components/schorn.h"
#include "kwxlib/core/kwxfunc.h"
#include "testumgebung.h"

namespace {
struct Tabelle : SystemQuerschnitte {
  std::vector<SystemGroesse> alle;
  std::vector<SystemGroesse> Groessen(int sysnr, int qform) const override {
    std::vector<SystemGroesse> r;
    for (const auto& g : alle)
      if (g.SysNr == sysnr && g.QForm == qform) r.push_back(g);
    return r;
  }
  std::vector<SystemGroesse> SystemGroessen(int sysnr) const override {
    std::vector<SystemGroesse> r;
    for (const auto& g : alle)
      if (g.SysNr == sysnr) r.push_back(g);
    return r;
  }
  std::optional<SystemGroesse> Suche(int sysnr, int qform, double w1, double w2) const override {
    for (const auto& g : alle)
      if (g.SysNr == sysnr && g.QForm == qform && std::fabs(g.Weite1 - w1) < 5e-4 && std::fabs(g.Weite2 - w2) < 5e-4)
        return g;
    return std::nullopt;
  }
};

struct Registriert {
  Tabelle tabelle;
  Registriert() {
    //                 QForm SysNr Weite1 Weite2 WA     QFormS W1S   W2S   WAS
    tabelle.alle = {{0, 5, 0.13, 0, 0.001, 1, 0.20, 0, 0.002},
                    {0, 5, 0.15, 0, 0.001, 1, 0.22, 0, 0.002},
                    {0, 5, 0.18, 0, 0.001, 1, 0.25, 0, 0.002},
                    {0, 6, 0.20, 0, 0.0, 2, 0.30, 0.20, 0.0}};
    SetzeSystemQuerschnitte(&tabelle);
  }
  ~Registriert() { SetzeSystemQuerschnitte(nullptr); }
};

void System(CSchorn& s, int nr) {
  s.Schichten.Schicht[0].Systemnummer = nr;
  s.Schichten.Schicht[0].Systemschicht = 1;
}
}  // namespace

TEST(RohrProdukt, SteppingThroughTheSizesOfTheSystem) {
  komponenten::test::Umgebung u;
  Registriert r;
  CSchorn s;
  System(s, 5);
  s.WanddickeInnenrohr.Status = 2;
  s.NaechsterQuerschnitt(0);  // no dimensions yet: the smallest
  EXPECT_DOUBLE_EQ(s.Dh.Wert, 0.13);
  EXPECT_DOUBLE_EQ(s.SeiteAS.Wert, 0.20);
  EXPECT_DOUBLE_EQ(s.WanddickeInnenrohr.Wert, 0.001);
  s.NaechsterQuerschnitt(0);
  EXPECT_DOUBLE_EQ(s.Dh.Wert, 0.15);
  s.NaechsterQuerschnitt(1);
  EXPECT_DOUBLE_EQ(s.Dh.Wert, 0.13);
  s.NaechsterQuerschnitt(1);
  EXPECT_DOUBLE_EQ(s.Dh.Wert, 0.13);  // stays on the smallest
  s.Dh.Wert = 0.18;
  s.NaechsterQuerschnitt(0);
  EXPECT_DOUBLE_EQ(s.Dh.Wert, 0.18);  // stays on the largest
  EXPECT_TRUE(s.IstSystemQuerschnitt());
  s.Dh.Wert = 0.16;
  EXPECT_FALSE(s.IstSystemQuerschnitt());

  // A typed wall thickness is kept.
  s.Dh.Wert = 0.13;
  s.WanddickeSchacht.Wert = 0.009;
  s.WanddickeSchacht.Status = 0;
  ASSERT_TRUE(s.LeseSystemQuerschnitt());
  EXPECT_DOUBLE_EQ(s.WanddickeSchacht.Wert, 0.009);
  EXPECT_EQ(s.QFormS.Wert, 1);
}

TEST(RohrProdukt, InnerPipeOfATurnedRectangularShaft) {
  komponenten::test::Umgebung u;
  Registriert r;
  CSchorn s;
  System(s, 6);
  s.QFormS.Wert = 2;
  s.SeiteAS.Wert = 0.20;
  s.SeiteBS.Wert = 0.30;
  ASSERT_TRUE(s.LeseSystemDaten());
  EXPECT_EQ(s.QForm.Wert, 0);
  EXPECT_DOUBLE_EQ(s.Dh.Wert, 0.20);
}

TEST(RohrProdukt, WallThicknessesOfTheSizeAndTheSizingProposal) {
  komponenten::test::Umgebung u;
  Registriert r;
  CSchorn s;
  System(s, 5);
  s.Dh.Wert = 0.15;
  double schacht = 0, erste = 0;
  s.UebernehmeWanddicken(&schacht, &erste);
  EXPECT_DOUBLE_EQ(erste, Runden((0.22 - 0.15) * 0.5 + 0.002, 1000));  // no air duct: the first layer
  s.Luftfuehrung = 1;
  s.UebernehmeWanddicken(&schacht, &erste);
  EXPECT_DOUBLE_EQ(erste, 0.001);
  EXPECT_DOUBLE_EQ(schacht, Runden((0.22 - 0.15) * 0.5 + 0.002, 1000));

  // q = 0.01: A = 0.24 q^0.7, d = 0.132...; the nearer size 0.13.
  double d = 0, a = 0, b = 0, fl = 0, um = 0;
  s.QuerschnittNachSystem(0, 0.01, &d, &a, &b, &fl, &um);
  EXPECT_DOUBLE_EQ(d, 0.13);
  EXPECT_NEAR(fl, 3.141592654 * 0.13 * 0.13 / 4, 1e-12);

  // Without sizes and without standard sizes the estimate itself remains.
  SetzeSystemQuerschnitte(nullptr);
  CRohr::LadeInnentabellen("/nicht/vorhanden");
  s.QuerschnittNachSystem(0, 100, &d, &a, &b, &fl, &um);
  EXPECT_NEAR(0.24 * std::pow(100, 0.7), 6.03, 0.01);
  EXPECT_NEAR(d, 2.77, 0.01);
}
