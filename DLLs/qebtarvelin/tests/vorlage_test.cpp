// The chimney template of the quotation program.
#include "kwxlib/core/messages.h"
#include "platform/text/cformat.h"
#include "umgebung.h"

namespace {

using plugintest::Menge;
class Vorlage : public plugintest::Umgebung {};

std::string Text(int vSys, int vD, double vL, int sSys, int sD, double sL) {
  return zv::text::format(
      "<SCHORNTEMPLATE><VERBIND  SYSTEM=%d DURCHM=%d LAENGE=%f><SCHORN SYSTEM=%d DURCHM=%d LAENGE=%f></SCHORNTEMPLATE>",
      vSys, vD, vL, sSys, sD, sL);
}

TEST_F(Vorlage, VerbindungMitReduzierungUndUebergang) {
  // Connector 150 into a chimney of 180, both system 2: the reducer
  // "DE-1518"; its pipe run is its whole 1000 mm (1000/950 -> 1).
  k.vGetTemplateString(Text(2, 150, 1, 2, 180, 3), "");
  ASSERT_EQ(doc->Abschnitte.size(), 2u);
  EXPECT_EQ(Inhalt(2), (Menge{{"DE-1518", 1}, {"DR01-15", 1}}));
  EXPECT_EQ(Inhalt(1).count("DA090-18"), 1u);
}

TEST_F(Vorlage, OhneVerbindungOderOhneSchornstein) {
  k.vGetTemplateString(Text(-1, 150, 1, 1, 180, 3), "");
  ASSERT_EQ(doc->Abschnitte.size(), 1u);
  EXPECT_EQ(doc->Abschnitte[0]->Bezeich.Text, "Schornsteinabschnitt1");
  CVP_Zorva2QEB c;
  c.vGetTemplateString(Text(1, 180, 1, -1, 180, 3), "");
  ASSERT_EQ(doc->Abschnitte.size(), 1u);
  EXPECT_EQ(doc->Abschnitte[0]->Bezeich.Text, "Verbindungsstück");
  // Not a template: an empty quotation.
  CVP_Zorva2QEB d;
  d.vGetTemplateString("<SCHORN SYSTEM=1>", "");
  EXPECT_LE(doc->Abschnitte.size(), 1u);
  EXPECT_TRUE(doc->Abschnitte.empty() || Inhalt(1).empty());
}

TEST_F(Vorlage, OptionenUndKragarmwarnung) {
  // Solid fuel, telescopic support, second inspection opening, wall
  // distance 150, free end 2600 for system 3 at 250: cantilever pieces
  // (3 per flue) and the warning (limit 2500 up to 300 mm).
  meldungen.clear();
  k.vGetTemplateString(Text(3, 250, 1, 3, 250, 6),
                       "\n<ZWEITE_PRUEFOEFFNUNG ZWEITE_PRUEFOEFFNUNG=\"1\">\n<BRENNSTOFF ART=1>\n<MONTAGE MONTAGE=1>"
                       "\n<WANDABSTAND ABSTAND=150>\n<KRAGARM FREIESENDE=2600.000000>\n<DAHCDURCHF ART=2>");
  EXPECT_TRUE(k.m_bFestbrennstoff);
  const Menge m = Inhalt(1);
  EXPECT_EQ(m.at("UT-25"), 1);
  EXPECT_EQ(m.at("UF2-25"), 1);
  EXPECT_EQ(m.at("UI-A-25"), 2);
  EXPECT_EQ(m.at("UX-25"), 3);
  EXPECT_EQ(m.at("UD1-350"), 1);  // "3° bis 15°": the passage up to 15°
  EXPECT_EQ(m.at("UC-300"), 1);
  EXPECT_EQ(m.at("XW-L1"), 2);  // 150: ladder A up to 220; floor(2 + 2000/4000) = 2
  ASSERT_EQ(Meldungen().size(), 1u);
  EXPECT_EQ(Meldungen()[0].rfind("ACHTUNG!", 0), 0u);
  EXPECT_TRUE(doc->Aufbau.Boden);  // a telescopic support stands on the floor too
}

// A template with a value beyond any real chimney is refused whole: the
// quotation keeps what it held and the user is told what is wrong. The
// bounds themselves still convert.
TEST_F(Vorlage, BeschaedigteVorlageAendertNichts) {
  const std::string faelle[] = {
      Text(2, 150, 1, 2, 180, 1e300),  // length
      Text(2, 150, -1, 2, 180, 3),     // negative length
      "<SCHORNTEMPLATE><VERBIND SYSTEM=2 DURCHM=150 LAENGE=1><SCHORN SYSTEM=2 DURCHM=1e30 LAENGE=3>",  // diameter
      "<SCHORNTEMPLATE><VERBIND SYSTEM=1e30 DURCHM=150 LAENGE=1><SCHORN SYSTEM=2 DURCHM=180 LAENGE=3>",  // system
  };
  for (const std::string& f : faelle) {
    SCOPED_TRACE(f);
    doc->AbschnitteLoeschen();
    Abschnitt(2, 180);
    meldungen.clear();
    k.vGetTemplateString(f, "");
    ASSERT_EQ(doc->Abschnitte.size(), 1u);
    EXPECT_EQ(doc->Abschnitte[0]->Bezeich.Text, "Test");
    ASSERT_EQ(Meldungen().size(), 1u);
    EXPECT_EQ(Meldungen()[0].rfind("Die Daten der Vorlage sind fehlerhaft und werden nicht übernommen:\n", 0), 0u);
  }
  CVP_Zorva2QEB c;
  c.vGetTemplateString(Text(2, 150, 300, 2, 3000, 300), "");
  EXPECT_EQ(doc->Abschnitte.size(), 2u);
}

// Option values outside the sheet's ranges are not taken: the template
// converts as without them.
TEST_F(Vorlage, OptionenAusserhalbIhrerBereicheGeltenNicht) {
  k.vGetTemplateString(Text(3, 250, 1, 3, 250, 6), "");
  const Menge ohne = Inhalt(1);
  CVP_Zorva2QEB c;
  c.vGetTemplateString(Text(3, 250, 1, 3, 250, 6),
                       "\n<MONTAGE MONTAGE=1e300>\n<WANDABSTAND ABSTAND=-1e300>\n<KRAGARM FREIESENDE=1e300>"
                       "\n<DAHCDURCHF ART=6>");
  EXPECT_EQ(c.m_nMontage, 0);
  EXPECT_EQ(c.m_nWandabstand, 50);
  EXPECT_EQ(c.m_nFreiesEnde, 0);
  EXPECT_EQ(c.m_nDachdurchfArt, 0);
  EXPECT_EQ(Inhalt(1), ohne);
}

}  // namespace
