// The printed sketches in the report: the occupancy sketch puts the
// appliances of one occupancy side by side on its row and each occupancy
// above the one before; the single-occupancy sketch carries the head's
// table with the case it shows. Positions from the PDF's word boxes
// (pdftotext -bbox).
#include <QImage>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include "calc/results/zvnprint/tests/druck_umfeld.h"
#include "calc/shell/fenster/skizze/diagramme.h"
#include "calc/shell/fenster/skizze/druck.h"
#include "calc/plant/parts/sauger.h"
#include "platform/system/files.h"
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

// The fan page of the report draws the fan diagram of the plant's fan: the
// chosen product's curve (VOLMIN, VOLMAX, A to D as the fan page keeps
// them) over the design point; the picture files are gone once the run is
// over.
TEST_F(SkizzenDruckTest, FanPageDrawsTheFanDiagram) {
  if (!HatPdfText() || std::system("pdfimages -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "poppler fehlt";
  auto doc = Anlage(Art::MitVerb);
  CSauger& s = doc->Sauger;
  s.m_Wert1 = 0;  // a fan is fitted
  const double kenn[6] = {0, 600, 0, -0.0005, -0.05, 250};  // p = 250 - 0.05 V - 0.0005 V²
  for (int i = 0; i < 6; ++i) s.m_Kennwerte[i].Wert = kenn[i];
  s.m_Abgasmenge.Wert = 300;
  s.m_Zugbedarf.Wert = 150;
  s.m_Dichte.Wert = 1.2;
  s.m_Abgastemperatur.Wert = 180;
  s.m_HerstellerNr = 1;

  // The diagram as the page draws it: the chosen fan's curve through
  // 250 - 15 - 45 = 190 Pa at 300 m³/h.
  zv::skizze::CWndDiagSauger d;
  d.Setze(s);
  const auto kurve = zv::skizze::SaugerKurve(d.A, d.B, d.C, d.D, d.Vmin, d.Vmax, d.Dichte);
  ASSERT_EQ(kurve.size(), 101u);
  EXPECT_NEAR(kurve[50].first, 0.3, 1e-12);
  EXPECT_NEAR(kurve[50].second, 190.0, 1e-9);
  EXPECT_DOUBLE_EQ(d.Betriebsdruck, 150.0);

  const std::string pdf = Pfad("sauger.pdf");
  {
    CZvnPrint druck;
    druck.DruckeBericht(0, *doc, "PDF", pdf, "");
    ASSERT_TRUE(druck.Gedruckt()) << druck.Meldung();
  }
  // The last page is the fan page, and it carries the diagram's picture.
  const std::string info = Pfad("sauger.txt");
  ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' | awk '/^Pages/{print $2}' > '" + info + "'").c_str()), 0);
  const int seiten = std::stoi(zv::sys::readFile(info).value_or("0"));
  ASSERT_GT(seiten, 0);
  const std::string bilder = Pfad("bilder.txt");
  ASSERT_EQ(std::system(("pdfimages -list -f " + std::to_string(seiten) + " -l " + std::to_string(seiten) + " '" + pdf +
                         "' > '" + bilder + "'")
                            .c_str()),
            0);
  const std::string liste = zv::sys::readFile(bilder).value_or("");
  EXPECT_NE(liste.find(" image "), std::string::npos) << liste;
  if (std::system("pdftoppm -v >/dev/null 2>&1") == 0) {
    std::filesystem::create_directories(ZV_SHOTS "/skizze");
    std::system(("pdftoppm -png -r 70 -singlefile -f " + std::to_string(seiten) + " -l " + std::to_string(seiten) + " '" +
                 pdf + "' " ZV_SHOTS "/skizze/bericht_sauger")
                    .c_str());
  }
  // No picture of a diagram is left in the private folder.
  for (const auto& e : std::filesystem::directory_iterator(zv::sys::privateTempDir()))
    EXPECT_EQ(e.path().filename().string().rfind("diagramm", 0), std::string::npos) << e.path();
}
