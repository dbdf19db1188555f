// The plant tag text carries the verdict of a calculated plant, so that the
// quotation program can say that it quotes a plant whose proof failed: none
// before the calculation (the fixtures of anlagentext_test are such plants),
// the verdict of the proof after it.
#include <gtest/gtest.h>

#include "calc/document/exchange/anlagentext.h"
#include "calc/document/run/beispielanlage.h"
#include "calc/document/run/tests/lauf_umfeld.h"
#include "calc/tables/bindings/tabellen_bindung.h"
#include "kwxlib/core/xmlelement.h"

namespace {

class NachweisImText : public lauf_test::LaufTest {
 protected:
  void TearDown() override {
    zv::bindings::RegistriereTabellen(nullptr);
    LaufTest::TearDown();
  }
  // The root element's "NACHWEIS"; "-" when it has none.
  static std::string Nachweis(CZorvaneDoc& doc) {
    std::string text;
    zv::exchange::SchreibeAnlagenText(doc, text);
    CXmlElement tag;
    int pos = 0;
    EXPECT_TRUE(tag.LeseTag(text, pos));
    EXPECT_EQ(tag.GetName(), "ABGASANLAGE");
    std::string wert = "-";
    tag.LeseAttribut("NACHWEIS", wert);
    return wert;
  }
};

// The three-storey house of the demo: its pressure condition fails where
// the top boiler runs alone (README of the project).
TEST_F(NachweisImText, VerfehlterNachweisStehtImText) {
  CZorvaneDoc doc;
  zv::run::BaueBeispielMehrfamilienhaus(doc);
  EXPECT_EQ(Nachweis(doc), "-");
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  ASSERT_EQ(doc.SKopf.NachweisErfuellt(), 0);
  EXPECT_EQ(Nachweis(doc), "NICHT ERFUELLT");
}

}  // namespace
