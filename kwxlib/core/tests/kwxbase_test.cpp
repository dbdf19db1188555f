#include "kwxlib/core/kwxbase.h"

#include <gtest/gtest.h>

#include <fstream>

#include "kwxlib/core/einheit.h"
#include "kwxlib/core/werte.h"
#include "testutil.h"

namespace {

class Objekt : public CKWXBase {
 public:
  void Vorschlag(CWerte*) override {}
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte*) override { return 0; }
  void VorAnzeige() override {}
  const std::string& GetSektion() override {
    static const std::string sektion = "RAUMVERBUND";
    return sektion;
  }
  int PruefeAlleGrenzen(std::string& meldungen, std::vector<int>* ids) override {
    meldungen.clear();
    int fehler = 0;
    std::string m;
    druck.PruefeGrenzen(m, ids, &fehler);
    meldungen += m;
    return fehler;
  }
  CWDouble druck;
};

TEST(KwxCKWXBase, StoresTheDisplayUnitPerClassAndField) {
  TempProfil profil;
  Objekt o;
  o.druck.SetBeschreibung(1218, 0, 0, KWX_F_MASSEINHEIT, KWX_TYP_DEZIMAL, EINHEIT_MBAR, EINHEIT_PA, 0, 0, 0, 0, 0);
  o.SpeichereEinheit(o.druck);
  EXPECT_NE(profil.lese().find("[RAUMVERBUND]"), std::string::npos);
  EXPECT_NE(profil.lese().find("0x04C2=769 # 0x0301"), std::string::npos);

  Objekt anderes;  // every object of the class sees it
  EXPECT_EQ(anderes.LeseEinheit(1218, "768 # 0x0300"), EINHEIT_MBAR);
  EXPECT_EQ(anderes.LeseEinheit(1219, "768 # 0x0300"), EINHEIT_PA);  // the default
}

TEST(KwxCKWXBase, ReadsOnlyTheLeadingNumber) {
  TempProfil profil("[RAUMVERBUND]\r\n0x0001=769\r\n0x0002=abc\r\n0x0003= 1280 # 0x0500\r\n");
  Objekt o;
  EXPECT_EQ(o.LeseEinheit(1, "0"), 769);
  EXPECT_EQ(o.LeseEinheit(2, "768"), 0);
  EXPECT_EQ(o.LeseEinheit(3, "0"), 1280);
}

TEST(KwxCKWXBase, SeesAProfileChangedByAnotherProgram) {
  TempProfil profil("[RAUMVERBUND]\r\n0x0001=769\r\n");
  Objekt o;
  EXPECT_EQ(o.LeseEinheit(1, "0"), 769);
  std::ofstream(profil.pfad(), std::ios::binary) << "[RAUMVERBUND]\r\n0x0001=1283 # 0x0503\r\n";
  EXPECT_EQ(o.LeseEinheit(1, "0"), 1283);
}

TEST(KwxCKWXBase, DefaultsGiveNoRowsAndNoInfo) {
  Objekt o;
  int pos = 0;
  std::string a = "x", b, c;
  EXPECT_EQ(o.GetAnzeigeZeile(pos, a, b, c, 0, false), 0);
  std::string info = "alt";
  o.GetInfoText(info, 1218);
  EXPECT_EQ(info, "");
}

}  // namespace
