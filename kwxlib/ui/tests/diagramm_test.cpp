#include "kwxlib/ui/diagramm.h"

#include <gtest/gtest.h>

#include "platform/archive/archive.h"

namespace {

TEST(UiDiagrammTest, DefaultLayoutAndMapping) {
  CKWXDiagramm d;
  EXPECT_EQ(d.Bereich().right, 800);
  EXPECT_EQ(d.Bereich().bottom, 800);
  EXPECT_EQ(d.Diag().left, 125);
  EXPECT_EQ(d.Diag().top, 50);
  EXPECT_EQ(d.Diag().right, 775);
  EXPECT_EQ(d.Diag().bottom, 675);
  d.SetXAchse(false, 0, 10, 1, nullptr, "Länge", true, true, 0, 1);
  d.SetYAchse(false, 0, 100, 10, nullptr, "Druck", true, true, 0, 0);
  d.SetBereich({0, 0, 400, 400});
  struct Case {
    double wert;
    int x, y;
  };
  // Scale 0.5: the plot starts at 125 / 2 and the bottom margin is 125 / 2.
  const Case cases[] = {{0, 62, 338}, {5, 225, 338 - 156}, {10, 387, 400 - 375}, {-3, 62, 338}, {25, 387, 400 - 337}};
  for (const Case& c : cases) EXPECT_EQ(d.X().WertZuPixel(c.wert), c.x) << c.wert;
  EXPECT_EQ(d.Y().WertZuPixel(0), 338);
  EXPECT_EQ(d.Y().WertZuPixel(100), 25);
  EXPECT_EQ(d.Y().WertZuPixel(150), 25);  // beyond the end: at the end
  EXPECT_NEAR(d.X().PixelZuWert(225), 5.0, 0.05);
  EXPECT_NEAR(d.Y().PixelZuWert(182), 50.0, 0.5);
}

TEST(UiDiagrammTest, TickValuesOfTheFourModes) {
  CKWXDiagramm d;
  std::vector<double> mantissen{1, 2, 5};
  d.SetXAchse(true, 1, 1000, 1, &mantissen, "", true, true, 0, 0);
  EXPECT_TRUE(mantissen.empty());  // moved into the axis
  EXPECT_EQ(d.X().Teilung(), (std::vector<double>{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}));
  // Without a list the decade's upper power is drawn by both decades.
  std::vector<double> keine;
  d.SetXAchse(true, 10, 1000, 3, &keine, "", true, true, 0, 0);
  EXPECT_EQ(d.X().Teilung(), (std::vector<double>{10, 40, 70, 100, 100, 400, 700, 1000, 1000}));
  d.SetYAchse(false, 0, 1, 0.25, nullptr, "", true, true, 0, 0);
  EXPECT_EQ(d.Y().Teilung(), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
  std::vector<double> liste{0.5, 3};
  d.SetYAchse(false, 0, 1, 0.25, &liste, "", true, true, 0, 0);
  EXPECT_EQ(d.Y().Teilung(), (std::vector<double>{0.5, 3}));
  // No defined scale: a logarithmic axis from 0 has no ticks and maps to its start.
  d.SetXAchse(true, 0, 100, 1, nullptr, "", true, true, 0, 0);
  EXPECT_TRUE(d.X().Teilung().empty());
  EXPECT_EQ(d.X().WertZuPixel(50), d.X().WertZuPixel(0));
}

TEST(UiDiagrammTest, StoredFormsRoundTripAndTheXmlIsEscaped) {
  CKWXDiagramm d;
  std::vector<double> liste{1, 2.5};
  d.SetXAchse(true, 1, 100, 1, &liste, "Volumenstrom <m³/h> & \"Q\"", true, false, 6, 2);
  zv::archive::ArchiveWriter w;
  d.X().Serialize(w);
  d.Serialize(w);
  // 4 + 3 * 8 + 2 * 4 + string + 5 * 4 + 4 + 2 * 8, then 8 ints.
  const std::size_t titel = 1 + 25;  // one length byte, Windows-1252 characters
  EXPECT_EQ(w.size(), 4 + 24 + 8 + titel + 20 + 4 + 16 + 32u);
  CKWXDiagramm back;
  zv::archive::ArchiveReader r(w.data());
  back.X().Serialize(r);
  back.Serialize(r);
  EXPECT_TRUE(r.atEnd());
  EXPECT_TRUE(back.X().Logarit);
  EXPECT_EQ(back.X().Beschriftung, d.X().Beschriftung);
  EXPECT_EQ(back.X().Achsmasse, (std::vector<double>{1, 2.5}));
  EXPECT_EQ(back.X().Startdekade, 0);
  EXPECT_EQ(back.X().Enddekade, 2);
  EXPECT_FALSE(back.X().Sci);
  EXPECT_EQ(back.Diag().right, 775);

  std::string xml;
  d.X().SchreibeXml(xml);
  EXPECT_EQ(xml,
            "<XAchse><Attribute Logarit=\"1\" Startwert=\"1.0\" Endwert=\"100.0\" Step=\"1.0\" Startdekade=\"0\" "
            "Enddekade=\"2\" Beschriftung=\"Volumenstrom &lt;m³/h&gt; &amp; &quot;Q&quot;\" XAchse=\"1\" Grid=\"1\" "
            "Sci=\"0\" Laenge=\"6\" Nachkomma=\"2\"/><Achsmasse Anz=\"2\"><Wert>1.000000</Wert><Wert>2.500000</Wert>"
            "</Achsmasse></XAchse>");
  std::string gesamt;
  d.SchreibeXml(gesamt);
  EXPECT_NE(gesamt.find("<Diagramm><Bereich Left=\"0\" Top=\"0\" Width=\"800\" Height=\"800\"/><Diag Left=\"125\" "
                        "Top=\"50\" Width=\"650\" Height=\"625\"/></Diagramm>"),
            std::string::npos);

  // A tick count larger than what is left is refused.
  std::string kaputt = w.data().substr(0, w.size() - 32 - 16);
  zv::archive::ArchiveReader rk(kaputt);
  CKWXDiagramm leer;
  EXPECT_THROW(leer.X().Serialize(rk), zv::archive::ArchiveError);
}

}  // namespace
