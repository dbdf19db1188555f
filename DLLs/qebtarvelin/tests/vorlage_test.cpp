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
  EXPECT_EQ(m.at("UD2-350"), 1);
  EXPECT_EQ(m.at("UC-300"), 1);
  EXPECT_EQ(m.at("XW-L1"), 2);  // 150: ladder A up to 220; floor(2 + 2000/4000) = 2
  ASSERT_EQ(Meldungen().size(), 1u);
  EXPECT_EQ(Meldungen()[0].rfind("ACHTUNG!", 0), 0u);
  EXPECT_TRUE(doc->Aufbau.Boden);  // a telescopic support stands on the floor too
}

}  // namespace
