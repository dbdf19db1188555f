#include <gtest/gtest.h>

#include "calc/physics/kennzeichnung.h"
#include "calc/physics/rechnen.h"
#include "platform/archive/archive.h"
#include "testumgebung.h"

using zv::physics::test::Umgebung;

namespace {

class KennzeichnungTest : public ::testing::Test {
 protected:
  Umgebung u;
  CRechnen a{&u.grunddaten}, b{&u.grunddaten};
  CKennzeichnung k;
  void SetUp() override {
    u.brennstoffe.zeilen[2] = u.brennstoffe.zeilen[0];
    u.brennstoffe.zeilen[2].GRUPPE = 2;
    u.brennstoffe.zeilen[4] = u.brennstoffe.zeilen[0];
    u.brennstoffe.zeilen[4].GRUPPE = 4;
    a.TempEintritt.Wert = 80.0;
    a.TempInnenwandMuendung.Wert = 60.0;
    a.Set(CStoff::Taupunkt, 50.0);
    a.Set(CStoff::TaupunktZuschlag, 5.0);
    a.WiderstandWand.Wert = 0.2299;
    b.DruckRuhe.Wert = 20.0;
    b.DruckSumme.Wert = 15.0;
  }
};

TEST_F(KennzeichnungTest, Temperaturklasse) {
  struct Fall {
    double te;
    int zeile;
    const char* klasse;
  };
  // Rows: 0 group 3, 1 group 1, 2 group 2, 4 group 4.
  for (const Fall f : {Fall{80, 0, "T080"}, Fall{80, 4, "T080"}, Fall{80.5, 0, "T100"}, Fall{80, 1, "T400"},
                       Fall{80, 2, "T400"}, Fall{300, 0, "T300"}, Fall{600, 1, "T600"}, Fall{650, 0, "T???"}}) {
    a.TempEintritt.Wert = f.te;
    k.BildeKennzeichnung(a, b, 0.0, f.zeile, false);
    EXPECT_EQ(k.Temperaturklasse, f.klasse) << f.te << " " << f.zeile;
  }
}

TEST_F(KennzeichnungTest, DruckUndWaermeklasse) {
  struct Fall {
    double summe, zusatz;
    bool verbindung;
    const char* klasse;
  };
  for (const Fall f : {Fall{20.0, 0, false, "N1/N2"}, Fall{220.0, 0, false, "P1/P2"}, Fall{220.5, 0, false, "H1/H2"},
                       Fall{220.5, 1.0, false, "H1/H2"}, Fall{220.5, 1.0, true, "P1/P2"}}) {
    b.DruckSumme.Wert = f.summe;
    k.BildeKennzeichnung(a, b, f.zusatz, 0, f.verbindung);
    EXPECT_EQ(k.Druckklasse, f.klasse) << f.summe;
  }
  k.BildeKennzeichnung(a, b, 0, 0, false);
  EXPECT_EQ(k.Waermeklasse, "TR22");
  a.WiderstandWand.Wert = 1.5;
  k.BildeKennzeichnung(a, b, 0, 0, false);
  EXPECT_EQ(k.Waermeklasse, "TR99");
}

TEST_F(KennzeichnungTest, KondensatKorrosionRussbrandUndText) {
  // Wall 60 °C above dew point 50 + 5: dry; a chimney section in wet operation: W.
  k.BildeKennzeichnung(a, b, 0, 0, false);
  EXPECT_EQ(k.Kondensatklasse, "D");
  u.anlage.feucht = true;
  k.BildeKennzeichnung(a, b, 0, 0, false);
  EXPECT_EQ(k.Kondensatklasse, "W");
  k.BildeKennzeichnung(a, b, 0, 0, true);
  EXPECT_EQ(k.Kondensatklasse, "D");
  a.TempInnenwandMuendung.Wert = 54.9;
  k.BildeKennzeichnung(a, b, 0, 0, true);
  EXPECT_EQ(k.Kondensatklasse, "W");

  struct Fall {
    int zeile, feuerstaette;
    const char* korrosion;
    const char* russ;
  };
  for (const Fall f : {Fall{2, 0, "3", "G"}, Fall{1, 1, "2", "G"}, Fall{1, 0, "3", "G"}, Fall{0, 0, "2", "O"},
                       Fall{4, 0, "1", "O"}}) {
    u.anlage.feuerstaette = f.feuerstaette;
    k.BildeKennzeichnung(a, b, 0, f.zeile, false);
    EXPECT_EQ(k.Korrosionsklasse, f.korrosion) << f.zeile;
    EXPECT_EQ(k.Russbrandklasse, f.russ) << f.zeile;
  }
  a.TempEintritt.Wert = 350;
  k.BildeKennzeichnung(a, b, 0, 2, false);
  EXPECT_EQ(k.Bezeichnung.Text, "DIN V 18160-1 - T400-N1/N2-W-3-G-TR22");
}

TEST_F(KennzeichnungTest, DateiteilOhneBezeichnung) {
  k.BildeKennzeichnung(a, b, 0, 0, false);
  zv::archive::ArchiveWriter w;
  k.Serialize(w);
  // Six counted strings: "T080" "N1/N2" "2" "O" "D" "TR22".
  EXPECT_EQ(w.size(), 5u + 6u + 2u + 2u + 2u + 5u);
  zv::archive::ArchiveReader r(w.data());
  CKennzeichnung z;
  z.Serialize(r);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(z.Temperaturklasse, "T080");
  EXPECT_EQ(z.Waermeklasse, "TR22");
  EXPECT_TRUE(z.Bezeichnung.Text.empty());
}

}  // namespace
