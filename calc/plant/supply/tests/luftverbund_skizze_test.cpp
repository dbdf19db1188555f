// The sketch of the room-air compound, recorded on a canvas that keeps what
// is drawn: the boxes of the room tree, their labels with the reference
// numbers, the indentation per level and the symbols of a room.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/plant/supply/luftverbund.h"
#include "platform/report/canvas.h"
#include "supply_umfeld.h"

namespace {

using zv::report::PointMm;
using zv::report::RectMm;

// Keeps rectangles and texts in sketch units (0.1 mm per unit below).
struct Aufzeichnung : zv::report::Canvas {
  std::vector<RectMm> rechtecke;
  std::vector<std::pair<PointMm, std::string>> texte;
  int linien = 0;
  void setPen(zv::report::Color, double) override {}
  void setNoPen() override {}
  void setBrush(zv::report::Color) override {}
  void setNoBrush() override {}
  void setFont(const zv::report::FontSpec&) override {}
  void drawLine(PointMm, PointMm) override { ++linien; }
  void drawRect(const RectMm& r) override { rechtecke.push_back(RectMm{r.x * 10, r.y * 10, r.w * 10, r.h * 10}); }
  void drawEllipse(const RectMm&) override {}
  void drawPolyline(const std::vector<PointMm>&) override {}
  void drawPolygon(const std::vector<PointMm>&) override {}
  void drawText(PointMm p, std::string_view t, zv::report::HAlign, zv::report::VAlign) override {
    texte.emplace_back(PointMm{p.x * 10, p.y * 10}, std::string(t));
  }
  void drawImageFile(const RectMm&, const std::string&) override {}
  double textWidth(std::string_view) override { return 0; }
  double lineHeight() override { return 4; }
  void save() override {}
  void restore() override {}
};

using LuftVerbundSkizze = supply_test::SupplyTest;

// The boxes that are 300 x 50 (the room boxes; symbols are smaller).
std::vector<RectMm> Kaesten(const Aufzeichnung& a) {
  std::vector<RectMm> k;
  for (const RectMm& r : a.rechtecke)
    if (std::abs(r.w - 300) < 1e-6 && std::abs(r.h - 50) < 1e-6) k.push_back(r);
  return k;
}

}  // namespace

// A fresh compound: the project, occupancy 1 one level in, its installation
// room two levels in, each a row lower; the room's label carries its
// reference number as the printed rows do.
TEST_F(LuftVerbundSkizze, FrischerVerbundDreiKaesten) {
  CLuftVerbund v;
  Aufzeichnung a;
  v.ZeichneSkizze(a, 10.0, 20.0, 0.1);  // origin (100, 200) in units
  const auto k = Kaesten(a);
  ASSERT_EQ(k.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(k[i].x, 100 + 100 * i, 1e-6) << i;
    EXPECT_NEAR(k[i].y, 200 + 75 * i, 1e-6) << i;
  }
  ASSERT_EQ(a.texte.size(), 3u);
  EXPECT_EQ(a.texte[0].second, v.Wurzel->Name);
  const CLVRaum* raum = v.Aufstellraum(1);
  ASSERT_NE(raum, nullptr);
  EXPECT_EQ(a.texte[2].second, raum->Name + "(3)");
  EXPECT_EQ(raum->Kennung, "3");
  EXPECT_NEAR(a.texte[2].first.x, 310, 1e-6);
  EXPECT_NEAR(a.texte[2].first.y, 360, 1e-6);
}

// A further room below the installation room gets its door symbol before
// its box, its other symbols after it; a second occupancy starts a row below
// the first one's rooms at the first one's level.
TEST_F(LuftVerbundSkizze, WeitererRaumUndZweiteBelegung) {
  CLuftVerbund v;
  v.LegeBelegungAn(2);
  CLVRaum* aufstell = v.Aufstellraum(1);
  ASSERT_NE(aufstell, nullptr);
  auto r = std::make_unique<CLVRaum>(CLVRaum::RAUM);
  r->Name = "Flur";
  r->Nummer = aufstell->Nummer;
  r->Tuer.Wert = 1;
  r->Fenster.Wert = 1;
  r->ZuluftArt.Wert = 1;
  aufstell->HaengeAn(std::move(r), true);
  Aufzeichnung a;
  v.ZeichneSkizze(a, 0.0, 0.0, 0.1);
  const auto k = Kaesten(a);
  // Project, occupancy 1, its room, the hall, occupancy 2, its room.
  ASSERT_EQ(k.size(), 6u);
  EXPECT_NEAR(k[3].x, 300, 1e-6);  // the hall, below the installation room
  EXPECT_NEAR(k[3].y, 225, 1e-6);
  EXPECT_NEAR(k[4].x, 100, 1e-6);  // occupancy 2 at occupancy 1's level
  EXPECT_NEAR(k[4].y, 300, 1e-6);
  // The hall's symbols: door (left of its box), supply air and window.
  int symbole = 0;
  for (const RectMm& s : a.rechtecke)
    if (std::abs(s.y - 225) < 50 && s.w < 50) ++symbole;
  EXPECT_GE(symbole, 2);  // door leaf and window frame are rectangles
  EXPECT_EQ(a.texte[3].second, "Flur(4)");
  // The whole tree fits a small rectangle when the unit shrinks.
  const double einheit = v.SkizzenMassstab(175.0, 30.0);
  EXPECT_LT(einheit, 0.1);
  EXPECT_LE(6 * 75 * einheit, 30.0 + 1e-9);
}
