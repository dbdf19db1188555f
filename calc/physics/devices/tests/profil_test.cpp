// The class limits and defaults the devices read from the program profile.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "calc/physics/devices/muendung.h"
#include "calc/physics/devices/nebenluft.h"
#include "calc/physics/devices/tests/testumfeld.h"
#include "calc/physics/devices/wtauscher.h"
#include "kwxlib/core/globals.h"

namespace {

struct ProfilTest : ::testing::Test {
  zv::devices::test::Umfeld umfeld;
  // One file per process: CTest runs the cases of this fixture side by side,
  // and one of them writes the profile.
  std::string pfad = ::testing::TempDir() + "/geraete_profil_" + std::to_string(::getpid()) + ".ini";
  void SetUp() override {
    std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
    f << "[Nebenluft]\r\nA0_max=50\r\nA0_vor=12.5\r\nTlein_min=abc\r\n0x044D=769 # 0x0301\r\n"
         // "Muendung" and "MUENDUNG" name one section (case-insensitive).
         "[MUENDUNG]\r\nPL_INLAND=30\r\nINIT=Aufsatz\r\nINIT-LAS=05 LAS\r\n"
         "[WTAUSCHER]\r\n0x0624=513 # 0x0201\r\n";
    f.close();
    SetzeProgrammProfil(pfad);
    CNebenLuft::VergissGrenzen();
  }
  void TearDown() override {
    SetzeProgrammProfil("");
    std::remove(pfad.c_str());
    CNebenLuft::VergissGrenzen();
  }
};

TEST_F(ProfilTest, SecondaryAirLimitsAndUnits) {
  CNebenLuft n;
  EXPECT_DOUBLE_EQ(n.A0.Maximum, 50.0);
  EXPECT_DOUBLE_EQ(n.A0.Wert, 12.5);
  EXPECT_DOUBLE_EQ(n.A0.Minimum, 0.0);
  EXPECT_DOUBLE_EQ(n.TNL.Minimum, 0.0);  // a text that is no number reads as 0
  EXPECT_DOUBLE_EQ(n.TNL.Maximum, 30.0);
  EXPECT_EQ(n.A0.AnzeigeEinheit, 769);   // key 0x044D: control 1101
  EXPECT_EQ(n.TNL.AnzeigeEinheit, 512);
}

TEST_F(ProfilTest, OutletTextsAndWindPressure) {
  CMuendung m;
  EXPECT_EQ(m.MuendungsText.Text, "Aufsatz");
  EXPECT_EQ(m.LasMuendungsText.Text, "05 LAS");
  EXPECT_EQ(m.GetLasKennziffer(), 5);
  m.Dachneigung.Wert = 45.0;
  m.AbstandA.Wert = 1.0;
  EXPECT_DOUBLE_EQ(m.BerechneWinddruck(), 30.0);
  m.Region.Wert = 1;
  EXPECT_DOUBLE_EQ(m.BerechneWinddruck(), 40.0);  // coast key missing: built-in

  m.MuendungsText.Text = "Regenhaube";
  m.SpeichereVoreinstellung();
  EXPECT_EQ(ProfilLeseString("MUENDUNG", "INIT", ""), "Regenhaube");
  EXPECT_EQ(CMuendung().MuendungsText.Text, "Regenhaube");
}

TEST_F(ProfilTest, HeatExchangerDisplayUnits) {
  CWTauscher w;
  EXPECT_EQ(w.TVoll.AnzeigeEinheit, 0x0201);  // key 0x0624: control 1572
  EXPECT_EQ(w.TTeil.AnzeigeEinheit, 0x0201);
  EXPECT_EQ(w.PVoll.AnzeigeEinheit, 0x0300);
  EXPECT_EQ(w.Eintritt.Durchmesser.AnzeigeEinheit, 0x0500);
}

}  // namespace
