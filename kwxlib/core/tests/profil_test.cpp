// Holding the profile during a calculation: reads under a hold do not see
// a change of the file by someone else, the program's own writes do, and
// the hold's end brings the file back; a marker keeps a hot setting only
// while the profile is held.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kwxlib/core/globals.h"
#include "testutil.h"

namespace {

void Ueberschreibe(const std::string& pfad, const std::string& inhalt) {
  std::ofstream(pfad, std::ios::binary | std::ios::trunc) << inhalt;
}

TEST(Profil, FesthaltenLiestDenStandVomBeginn) {
  TempProfil profil("[Global]\r\nMaxIteration=500\r\n");
  ProfilMerker merker;
  {
    ProfilFesthalten halten;
    EXPECT_EQ(ProfilLeseInt("Global", "MaxIteration", 0), 500);
    EXPECT_EQ(ProfilLeseInt("Global", "MaxIteration", 0, merker), 500);
    // Another program changes the file (also its size) during the hold.
    Ueberschreibe(profil.pfad(), "[Global]\r\nMaxIteration=7\r\nDinKorrektur=0\r\n");
    EXPECT_EQ(ProfilLeseInt("Global", "MaxIteration", 0), 500);
    EXPECT_EQ(ProfilLeseInt("Global", "MaxIteration", 0, merker), 500);
    {
      ProfilFesthalten innen;  // nested holds keep the outer one's state
      EXPECT_EQ(ProfilLeseInt("Global", "MaxIteration", 0, merker), 500);
    }
    // The program's own write reaches the next read, and the marker.
    ASSERT_TRUE(ProfilSchreibeString("Global", "MaxIteration", "9"));
    EXPECT_EQ(ProfilLeseInt("Global", "MaxIteration", 0), 9);
    EXPECT_EQ(ProfilLeseInt("Global", "MaxIteration", 0, merker), 9);
  }
  Ueberschreibe(profil.pfad(), "[Global]\r\nMaxIteration=12345\r\n");
  EXPECT_EQ(ProfilLeseInt("Global", "MaxIteration", 0), 12345);
  // Without a hold the marker keeps nothing.
  EXPECT_EQ(ProfilLeseInt("Global", "MaxIteration", 0, merker), 12345);
  {
    ProfilFesthalten halten;
    EXPECT_EQ(ProfilLeseInt("Global", "MaxIteration", 0, merker), 12345);
  }
}

}  // namespace
