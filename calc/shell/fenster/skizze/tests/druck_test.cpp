// The printed sketches in the report: the occupancy sketch puts the
// appliances of one occupancy side by side on its row and each occupancy
// above the one before; the single-occupancy sketch carries the head's
// table with the case it shows. Positions from the PDF's word boxes
// (pdftotext -bbox).
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cstring>
#include <regex>
#include <filesystem>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include "calc/document/run/beispielanlage.h"
#include "calc/results/zvnprint/tests/druck_umfeld.h"
#include "calc/zeichnung/diagramme.h"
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
  // Through the report's seam the file stays until the report run is over:
  // the engine reads it only when it writes the page.
  SkizzenDrucker* d = AktuellerSkizzenDrucker();
  ASSERT_NE(d, nullptr);
  const std::string platziert = d->SkizzeAlsBild(zv::report::RectMm{0, 0, 80, 60}, *doc, 0);
  ASSERT_FALSE(platziert.empty());
  EXPECT_TRUE(std::filesystem::exists(platziert));
  d->BerichtFertig();
  EXPECT_FALSE(std::filesystem::exists(platziert));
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
    EXPECT_EQ(std::system(("pdftoppm -png -r 70 -singlefile -f " + std::to_string(seiten) + " -l " +
                           std::to_string(seiten) + " '" + pdf + "' " ZV_SHOTS "/skizze/bericht_sauger")
                              .c_str()),
              0);
  }
  // No picture of a diagram is left in the private folder.
  for (const auto& e : std::filesystem::directory_iterator(zv::sys::privateTempDir()))
    EXPECT_EQ(e.path().filename().string().rfind("diagramm", 0), std::string::npos) << e.path();
}

// ---- the occupancy sketch's layout ----

namespace {

// A canvas that keeps where the texts and the filled boxes of a drawing
// land, measuring texts with the desktop's fonts.
class Lagen : public zv::report::Canvas {
 public:
  struct Text {
    std::string text;
    zv::report::RectMm r;
  };
  std::vector<Text> texte;
  std::vector<zv::report::RectMm> kaesten;

  void setPen(zv::report::Color, double) override {}
  void setNoPen() override {}
  void setBrush(zv::report::Color) override { m_Pinsel = true; }
  void setNoBrush() override { m_Pinsel = false; }
  void setFont(const zv::report::FontSpec& f) override { m_Schrift = f; }
  void drawLine(zv::report::PointMm, zv::report::PointMm) override {}
  void drawRect(const zv::report::RectMm& r) override {
    if (m_Pinsel) kaesten.push_back(r);
  }
  void drawEllipse(const zv::report::RectMm&) override {}
  void drawPolyline(const std::vector<zv::report::PointMm>&) override {}
  void drawPolygon(const std::vector<zv::report::PointMm>& p) override {
    if (!m_Pinsel || p.empty()) return;
    double l = p[0].x, t = p[0].y, r = l, b = t;
    for (const auto& q : p) l = std::min(l, q.x), r = std::max(r, q.x), t = std::min(t, q.y), b = std::max(b, q.y);
    kaesten.push_back({l, t, r - l, b - t});
  }
  void drawText(zv::report::PointMm a, std::string_view text, zv::report::HAlign h, zv::report::VAlign v) override {
    const double w = textWidth(text), lh = lineHeight();
    double x = a.x, y = a.y;
    if (h == zv::report::HAlign::Right) x -= w;
    else if (h == zv::report::HAlign::Center) x -= w / 2;
    if (v == zv::report::VAlign::Bottom) y -= lh;
    else if (v == zv::report::VAlign::Middle) y -= lh / 2;
    else if (v == zv::report::VAlign::Baseline) y -= Metrik().ascent() * kMmProPunkt;
    // Blanks at either end take no room on the page.
    std::string t(text);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (t.find_first_not_of(' ') == std::string::npos) return;
    texte.push_back({t, {x, y, w, lh}});
  }
  void drawImageFile(const zv::report::RectMm&, const std::string&) override {}
  double textWidth(std::string_view text) override {
    return Metrik().horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size()))) * kMmProPunkt;
  }
  double lineHeight() override { return Metrik().height() * kMmProPunkt; }
  void save() override {}
  void restore() override {}

 private:
  static constexpr double kMmProPunkt = 25.4 / 72.0;
  QFontMetricsF Metrik() {
    QFont f(QString::fromStdString(m_Schrift.family));
    f.setPointSizeF(m_Schrift.sizePt);
    f.setBold(m_Schrift.bold);
    return QFontMetricsF(f, &m_Geraet);
  }
  // Measures at 72 dots per inch: one dot is one point.
  QImage m_Geraet = [] {
    QImage i(8, 8, QImage::Format_RGB32);
    i.setDotsPerMeterX(2835);
    i.setDotsPerMeterY(2835);
    return i;
  }();
  zv::report::FontSpec m_Schrift;
  bool m_Pinsel = false;
};

bool Ueber(const zv::report::RectMm& a, const zv::report::RectMm& b, double rand = 0.05) {
  return a.x + rand < b.right() && b.x + rand < a.right() && a.y + rand < b.bottom() && b.y + rand < a.bottom();
}
bool Innen(const zv::report::RectMm& a, const zv::report::RectMm& b, double rand = 0.05) {
  return a.x >= b.x - rand && a.right() <= b.right() + rand && a.y >= b.y - rand && a.bottom() <= b.bottom() + rand;
}

}  // namespace

// The occupancy sketch in the proof page's rectangle (175 x 180 mm), for
// two to eight appliances, one per storey and several per storey: no two
// texts and no two boxes overlap, a text lies wholly inside a box (its
// appliance's data) or outside every box, all stays inside the rectangle,
// every appliance has its box with its number, and the description gives
// the chimney's own height (3 m a storey) and no raw code.
TEST_F(SkizzenDruckTest, OccupancySketchKeepsTextsAndBoxesApart) {
  struct Fall {
    std::vector<int> je;  // appliances per occupancy
  };
  const Fall faelle[] = {{{1, 1}}, {{1, 1, 1}}, {{2, 1}}, {{1, 1, 1, 1, 1}}, {{2, 2, 1}},
                         {{1, 1, 1, 1, 1, 1, 1, 1}}, {{4, 4}}, {{2, 2, 2, 1, 1}}};
  const zv::report::RectMm flaeche{0, 50, 175, 180};
  for (const Fall& f : faelle) {
    std::string name;
    for (int c : f.je) name += std::to_string(c) + " ";
    SCOPED_TRACE("Feuerstätten je Belegung: " + name);
    // Eight storeys take more than the five occupancies of a fresh profile.
    struct Maximum {
      int vorher = g_MaxBelegungen;
      ~Maximum() { g_MaxBelegungen = vorher; }
    } maximum;
    g_MaxBelegungen = std::max(maximum.vorher, static_cast<int>(f.je.size()));
    CZorvaneDoc doc;
    zv::run::BaueBeispielMehrfamilienhaus(doc, static_cast<int>(f.je.size()));
    CAufBauE neu = doc.Aufbau;
    for (std::size_t i = 0; i < f.je.size(); ++i) neu.m_FstJeBelegung.at(i).Wert = static_cast<short>(f.je[i]);
    doc.UebernimmAufbauMF(neu, 1);
    // Entered components, so that the sketch shows their data.
    for (auto& w : doc.WaermeListe) {
      w->m_Hersteller.Text = "Orvalen Heiztechnik AG";
      w->m_Typ.Text = "Oleon 25 NT (Öl-Niedertemperaturkessel)";
      w->m_Status = 1;
    }
    for (auto& v : doc.VerbListe) v->EingabeStatus = 1;
    for (auto& s : doc.SchornListe) s->EingabeStatus = 1;
    Lagen c;
    zv::skizze::DruckeFunktionsskizzeAuf(c, flaeche, doc);
    int geraete = 0;
    for (int x : f.je) geraete += x;
    ASSERT_GE(static_cast<int>(c.kaesten.size()), geraete);
    std::string alles;
    for (const auto& t : c.texte) alles += t.text + "\n";
    for (std::size_t i = 0; i < f.je.size(); ++i)
      for (int p = 1; p <= f.je[i]; ++p) {
        const std::string nr = std::to_string(i + 1) + "." + std::to_string(p);
        EXPECT_TRUE(std::any_of(c.texte.begin(), c.texte.end(), [&](const Lagen::Text& t) {
          return t.text == nr && std::any_of(c.kaesten.begin(), c.kaesten.end(),
                                             [&](const zv::report::RectMm& k) { return Innen(t.r, k); });
        })) << nr;
      }
    EXPECT_NE(alles.find("ges.Höhe : " + std::to_string(3 * f.je.size()) + " m"), std::string::npos) << alles;
    EXPECT_NE(alles.find("Bauart :"), std::string::npos);
    EXPECT_FALSE(std::regex_search(alles, std::regex("(^|\n)[0-9A-F]{8}\n"))) << alles;
    for (std::size_t a = 0; a < c.kaesten.size(); ++a) {
      EXPECT_TRUE(Innen(c.kaesten[a], flaeche)) << "Kasten " << a;
      for (std::size_t b = a + 1; b < c.kaesten.size(); ++b)
        EXPECT_FALSE(Ueber(c.kaesten[a], c.kaesten[b])) << "Kästen " << a << " und " << b;
    }
    for (std::size_t a = 0; a < c.texte.size(); ++a) {
      const Lagen::Text& t = c.texte[a];
      EXPECT_TRUE(Innen(t.r, flaeche)) << t.text;
      for (std::size_t b = a + 1; b < c.texte.size(); ++b)
        EXPECT_FALSE(Ueber(t.r, c.texte[b].r)) << "\"" << t.text << "\" und \"" << c.texte[b].text << "\"";
      for (const auto& k : c.kaesten) EXPECT_TRUE(Innen(t.r, k) || !Ueber(t.r, k)) << "\"" << t.text << "\" am Kasten";
    }
    // The proof page as a picture, for looking at.
    if (HatPdfText() && std::system("pdftoppm -v >/dev/null 2>&1") == 0) {
      std::string datei = "belegung";
      for (int x : f.je) datei += "_" + std::to_string(x);
      CZvnPrint druck;
      druck.DruckeBericht(0, doc, "PDF", Pfad(datei + ".pdf"), "");
      std::filesystem::create_directories(ZV_SHOTS "/skizze");
      EXPECT_EQ(std::system(("pdftoppm -png -r 60 -singlefile -f 2 -l 2 '" + Pfad(datei + ".pdf") + "' " ZV_SHOTS
                             "/skizze/" + datei)
                                .c_str()),
                0);
    }
  }
}
