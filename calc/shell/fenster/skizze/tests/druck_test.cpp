// The printed sketches in the report: the occupancy sketch puts the
// appliances of one occupancy side by side on its row and each occupancy
// above the one before; the single-occupancy sketch carries the head's
// table with the case it shows. Positions from the PDF's word boxes
// (pdftotext -bbox).
#include <QImage>
#include <cstring>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include "calc/results/zvnprint/tests/druck_umfeld.h"
#include "calc/shell/fenster/skizze/druck.h"
#include "platform/report/canvas.h"
#include "platform/system/paths.h"

using namespace druck_test;
using doc_test::Art;

namespace {

struct Wort {
  std::string text;
  double x, y;
};

std::vector<Wort> Woerter(const std::string& b) {
  std::vector<Wort> woerter;
  for (auto p = b.find("<word "); p != std::string::npos; p = b.find("<word ", p + 1)) {
    const auto wert = [&](const char* a) { return std::stod(b.substr(b.find(a, p) + std::strlen(a))); };
    const auto t0 = b.find('>', p) + 1;
    woerter.push_back({b.substr(t0, b.find('<', t0) - t0), wert("xMin=\""), wert("yMin=\"")});
  }
  return woerter;
}

class SkizzenDruckTest : public DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    zv::skizze::RegistriereSkizzenDruck();
  }
  void TearDown() override {
    SetzeSkizzenDrucker(nullptr);
    DruckTest::TearDown();
  }
  std::vector<Wort> Seite2(CZorvaneDoc& doc, const std::string& name) {
    CZvnPrint druck;
    druck.DruckeBericht(0, doc, "PDF", Pfad(name + ".pdf"), "");
    EXPECT_TRUE(druck.Gedruckt()) << druck.Meldung();
    EXPECT_EQ(std::system(("pdftotext -bbox -f 2 -l 2 '" + Pfad(name + ".pdf") + "' '" + Pfad(name + ".html") + "'").c_str()), 0);
    return Woerter(zv::sys::readFile(Pfad(name + ".html")).value_or(""));
  }
};

}  // namespace

TEST_F(SkizzenDruckTest, OccupancySketchPutsAppliancesOnTheirRows) {
  if (!HatPdfText()) GTEST_SKIP() << "pdftotext fehlt";
  auto doc = Anlage(Art::Mehrfach);  // occupancy 1 with two appliances, occupancy 2 with one
  const auto w = Seite2(*doc, "mehrfach");
  auto hat = [&](const std::string& t) {
    return std::any_of(w.begin(), w.end(), [&](const Wort& x) { return x.text == t; });
  };
  EXPECT_TRUE(hat("Belegungsskizze"));
  EXPECT_TRUE(hat("Funktionstechnische"));
  // The appliance boxes' labels "%d.%d": the two of occupancy 1 on one row
  // (the lowest of each label, the connecting pieces carry the same texts
  // higher up), occupancy 2 higher on the page.
  auto unterstes = [&](const std::string& t) {
    const Wort* u = nullptr;
    for (const Wort& x : w)
      if (x.text == t && (!u || x.y > u->y)) u = &x;
    return u;
  };
  const Wort *a11 = unterstes("1.1"), *a12 = unterstes("1.2"), *a21 = unterstes("2.1");
  ASSERT_TRUE(a11 && a12 && a21);
  EXPECT_NEAR(a11->y, a12->y, 0.5);
  EXPECT_NE(a11->x, a12->x);
  EXPECT_LT(a21->y, a11->y);
}

TEST_F(SkizzenDruckTest, PlantSketchCarriesTheHeadTable) {
  if (!HatPdfText()) GTEST_SKIP() << "pdftotext fehlt";
  auto doc = Anlage(Art::MitVerb);
  const auto w = Seite2(*doc, "einfach");
  std::string text;
  for (const Wort& x : w) text += x.text + " ";
  EXPECT_NE(text.find("Skizze : Volllast/Einstellwert"), std::string::npos) << text;
  EXPECT_NE(text.find("WE 1"), std::string::npos);
}

TEST_F(SkizzenDruckTest, SketchPictureIsAPrivateTemporaryFile) {
  auto doc = Anlage(Art::MitVerb);
  const std::string bild = zv::skizze::SkizzeAlsBild(zv::report::RectMm{0, 0, 80, 60}, *doc, 0);
  ASSERT_FALSE(bild.empty());
  // In the user's private folder, readable by the user alone, never at a
  // fixed path.
  EXPECT_EQ(bild.rfind(zv::sys::privateTempDir(), 0), 0u) << bild;
  struct stat st {};
  ASSERT_EQ(::stat(bild.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The picture is the plant's sketch, not an empty page.
  QImage b(QString::fromStdString(bild));
  ASSERT_FALSE(b.isNull());
  int dunkel = 0;
  for (int y = 0; y < b.height(); y += 2)
    for (int x = 0; x < b.width(); x += 2) dunkel += qGray(b.pixel(x, y)) < 128;
  EXPECT_GT(dunkel, 100);
  const std::string zweites = zv::skizze::SkizzeAlsBild(zv::report::RectMm{0, 0, 80, 60}, *doc, 0);
  EXPECT_NE(zweites, bild);
  std::remove(bild.c_str());
  std::remove(zweites.c_str());
}
