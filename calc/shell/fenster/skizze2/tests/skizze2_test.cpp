// The second drawing style on the example plant and its variants: the
// building's wall by the plant data, the connecting pieces' slope, the
// proof cells, and pictures of every structure kind on screen and printed
// with the value boxes.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/zeichnung/qt_dc.h"
#include "calc/shell/fenster/skizze2/stil2.h"
#include "calc/shell/planungsdaten.h"
#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "platform/system/files.h"

using namespace zv::skizze;
namespace fs = std::filesystem;

namespace {

class Stil2 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string muster = (std::filesystem::temp_directory_path() / "zv_skizze2_XXXXXX").string();
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    s_Ordner = muster;
    for (const auto& e : fs::directory_iterator(ZV_BINARY_ROOT "/data/db"))
      fs::copy_file(e.path(), s_Ordner + "/" + e.path().filename().string());
    SetzeProgrammProfil(s_Ordner + "/Tarvelin13384.ini");
    s_Db = new CDatenbank(s_Ordner);
    ASSERT_TRUE(zv::run::RichteRechenumgebungEin(*s_Db));
    RegistriereZweitenStil();
  }
  static void TearDownTestSuite() {
    SetzeStilZurueck();
    SetzeProgrammProfil("");
    std::error_code ec;
    fs::remove_all(s_Ordner, ec);
  }
  static void SetzeStilZurueck() { SetzeSkizzenStil(nullptr); }
  void SetUp() override { kwx::setMessages(&m_Meldungen); }
  void TearDown() override { kwx::setMessages(nullptr); }

  // The example single-occupancy plant, changed by `aendern`, calculated
  // when asked.
  std::unique_ptr<CZorvaneDoc> Anlage(const std::function<void(CZorvaneDoc&)>& aendern, bool rechnen) {
    auto doc = std::make_unique<CZorvaneDoc>();
    doc->SetzeAktuell();
    zv::shell::CPlanungsDaten daten;
    daten.Lese(*zv::sys::readFile(ZV_EXAMPLES "/einfamilienhaus.in"));
    EXPECT_EQ(zv::shell::BaueStapelAnlage(*doc, daten), "");
    if (aendern) aendern(*doc);
    if (rechnen) {
      zv::run::CRechenlauf lauf(*doc);
      lauf.Automatisch = true;
      lauf.OnBerechnen();
    }
    doc->SetzeAktuell();
    return doc;
  }

  // The sketch as the plant view draws it, and the printed sketch with its
  // value boxes (coloured print when `farbe`).
  QImage Bildschirm(CZorvaneDoc& doc, CNavigate** wurzelAus = nullptr) {
    m_Baum = BaueSkizzenBaum(doc);
    QImage bild(700, 700, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    CQtDC dc(p, bild.width(), bild.height());
    g_Skizze.AktuellesDokument = &doc;
    if (m_Baum) m_Baum->ZeichneEinfachbelegung(dc, 0);
    if (wurzelAus) *wurzelAus = m_Baum.get();
    return bild;
  }
  QImage Druck(CZorvaneDoc& doc, bool farbe) {
    ProfilSchreibeString("LuL", "Farbe", farbe ? "1" : "0");
    m_Baum = BaueSkizzenBaum(doc);
    QImage bild(1000, 1000, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    CQtDC dc(p, bild.width(), bild.height(), true);
    g_Skizze.AktuellesDokument = &doc;
    if (m_Baum) m_Baum->DruckeSkizze(dc, dc, 0, 0, 1000, 1000, 0);
    ProfilSchreibeString("LuL", "Farbe", "0");
    return bild;
  }
  static void Speichere(const QImage& bild, const std::string& name) {
    QDir().mkpath(ZV_SHOTS);
    EXPECT_TRUE(bild.save(QString(ZV_SHOTS) + "/" + QString::fromStdString(name) + ".png"));
  }
  // The colour at a point of the sketch (sketch units, y upwards) of a
  // square screen image.
  static QColor Bei(const QImage& bild, int x, int y) {
    const int px = x * bild.width() / 1250, py = bild.height() - y * bild.height() / 1250;
    return bild.pixelColor(std::clamp(px, 0, bild.width() - 1), std::clamp(py, 0, bild.height() - 1));
  }
  // Pixels of a colour inside a sketch rectangle of a square screen image.
  static int Anzahl(const QImage& bild, QColor c, Rechteck r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; y += 2)
      for (int x = r.left; x < r.right; ++x)
        if (Bei(bild, x, y) == c) ++n;
    return n;
  }
  static CNavigate* Suche(CNavigate* d, int art, int nummer) {
    if (!d) return nullptr;
    if (d->Art == art && d->Nummer == nummer) return d;
    if (CNavigate* z = Suche(d->Zweig.get(), art, nummer)) return z;
    return Suche(d->Naechster.get(), art, nummer);
  }

  std::unique_ptr<CNavigate> m_Baum;
  kwx::HeadlessMessages m_Meldungen;
  static std::string s_Ordner;
  static CDatenbank* s_Db;
};
std::string Stil2::s_Ordner;
CDatenbank* Stil2::s_Db = nullptr;

TEST(Stil2Regeln, ConnectingPiecesTiltByTheEntryAngle) {
  const struct {
    double g;
    int a;
  } faelle[] = {{90, 90}, {30, 90}, {44.9, 90}, {45, 80}, {60, 80}, {80, 80}, {85, 85}};
  for (const auto& f : faelle) EXPECT_EQ(Zeichenwinkel(f.g), f.a) << f.g;
}

TEST(Stil2Regeln, ProofCellsAreJudgedByTheirValueNotTheirLabel) {
  EXPECT_EQ(ZellenUrteil("-0,50"), 0);
  EXPECT_EQ(ZellenUrteil("0,00"), 1);
  EXPECT_EQ(ZellenUrteil("12.3"), 1);
  // No number: no verdict, where the first reading took it for a pass.
  EXPECT_EQ(ZellenUrteil(""), -1);
  EXPECT_EQ(ZellenUrteil("Pz - Pze"), -1);
  EXPECT_EQ(ZellenUrteil("*.**"), -1);
}

TEST_F(Stil2, TheBuildingsWallMovesByOperatingModeLocationAndOutdoorShare) {
  auto doc = Anlage(nullptr, false);
  CZorvaneDoc& d = *doc;
  auto setze = [&](int ueber, int lage, std::vector<double> anteile, int aufsatz = 0) {
    d.Aufbau.m_Ueberdruck.Wert = ueber;
    d.Aufbau.m_Lage.Wert = lage;
    d.Aufbau.m_Aufsatz.Wert = aufsatz;
    d.SetzeAnzahlSchorn(static_cast<int>(anteile.size()), true, 0);
    for (std::size_t i = 0; i < d.SchornListe.size(); ++i) {
      d.SchornListe[i]->Prozent1.Wert = i < anteile.size() ? anteile[i] : 0.0;
      d.SchornListe[i]->EingabeStatus = 1;
    }
    return BerechneGebaeude(d);
  };
  // One section 75 %: R = 0.8 (0.75 rounded to one decimal), outside.
  Gebaeude g = setze(0, 0, {75.0});
  EXPECT_DOUBLE_EQ(g.R, 0.8);
  EXPECT_EQ(g.X, 910);
  EXPECT_EQ(g.W, 250);
  // 74.9 %: R = 0.7, the wall stays.
  g = setze(0, 0, {74.9});
  EXPECT_DOUBLE_EQ(g.R, 0.7);
  EXPECT_EQ(g.X, 1200);
  EXPECT_EQ(g.W, 550);
  // Two sections of 40 % add up.
  EXPECT_EQ(setze(0, 0, {40.0, 40.0}).X, 910);
  // The top attachment's share does not count.
  g = setze(0, 0, {10.0, 10.0, 100.0}, 1);
  EXPECT_EQ(g.Abschnitte, 2);
  EXPECT_DOUBLE_EQ(g.R, 0.2);
  EXPECT_EQ(g.X, 1200);
  // Free-standing under negative pressure whatever R is.
  g = setze(0, 2, {0.0});
  EXPECT_EQ(g.X, 900);
  EXPECT_EQ(g.W, 240);
  // Positive pressure inside: no brackets; on the building: brackets.
  g = setze(1, 0, {0.0});
  EXPECT_EQ(g.X, 1200);
  EXPECT_FALSE(g.Konsolen);
  g = setze(1, 1, {0.0});
  EXPECT_EQ(g.X, 900);
  EXPECT_TRUE(g.Konsolen);
  // A section that is not complete does not count towards R.
  setze(0, 0, {80.0});
  d.SchornListe[0]->EingabeStatus = 2;
  EXPECT_EQ(BerechneGebaeude(d).X, 1200);
}

TEST_F(Stil2, ExamplePlantOnScreenAndInPrint) {
  auto doc = Anlage(nullptr, false);
  CNavigate* wurzel = nullptr;
  const QImage vorher = Bildschirm(*doc, &wurzel);
  Speichere(vorher, "efh_vorher");
  ASSERT_NE(wurzel, nullptr);
  EXPECT_STREQ(wurzel->Klasse(), "CNavKopfNeu");
  // The example stands on the building with positive pressure: the wall
  // (olive) moves left of the chimney, which three brackets hold.
  const Gebaeude g = BerechneGebaeude(*doc);
  EXPECT_EQ(g.X, 900);
  EXPECT_TRUE(g.Konsolen);
  EXPECT_GT(Anzahl(vorher, QColor(128, 128, 0), Rechteck{g.X - 10, 100, g.X, 800}), 10);
  EXPECT_EQ(Anzahl(vorher, QColor(128, 128, 0), Rechteck{1190, 100, 1200, 800}), 0);
  // The connecting piece's hit rectangle leaves out the last piece's
  // extra 100 units.
  CNavigate* rohr = Suche(wurzel, ART_VERB, static_cast<int>(doc->VerbListe.size()));
  ASSERT_NE(rohr, nullptr);
  EXPECT_EQ(rohr->Treffer.right - rohr->Treffer.left, g_Skizze.VerbLaenge);
  // The heat generator's boiler body.
  CNavigate* wrz = Suche(wurzel, ART_WAERME, 1);
  ASSERT_NE(wrz, nullptr);
  EXPECT_EQ(wrz->Treffer, (Rechteck{240, 60, 390, 280}));

  auto gerechnet = Anlage(nullptr, true);
  ASSERT_EQ(gerechnet->ErgebnisGueltig, 1);
  Speichere(Bildschirm(*gerechnet), "efh_berechnet");
  const QImage farbig = Druck(*gerechnet, true);
  Speichere(farbig, "efh_druck_farbig");
  const QImage schlicht = Druck(*gerechnet, false);
  Speichere(schlicht, "efh_druck");
  // A plain print shows no proof cell colours; the coloured print does.
  auto zaehle = [](const QImage& b, QColor c) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x)
        if (b.pixelColor(x, y) == c) ++n;
    return n;
  };
  EXPECT_GT(zaehle(farbig, QColor(0, 255, 0)), 0);
  EXPECT_EQ(zaehle(schlicht, QColor(0, 255, 0)), 0);
  EXPECT_EQ(zaehle(schlicht, QColor(128, 128, 0)), 0);
}

TEST_F(Stil2, EveryStructureKind) {
  const struct {
    const char* name;
    std::function<void(CZorvaneDoc&)> aendern;
    std::function<void(CZorvaneDoc&)> nachher = {};
  } arten[] = {
      {"ohne_verbindungsstueck",
       [](CZorvaneDoc& d) {
         CAufBauE neu = d.Aufbau;
         neu.m_AbsVerb.Wert = -1;
         d.UebernimmAufbau(neu, 1, true);
       }},
      {"nebenluft",
       [](CZorvaneDoc& d) {
         CAufBauE neu = d.Aufbau;
         neu.m_Nebenluft.Wert = 1;
         neu.m_NebenluftOrt.Wert = 1;
         d.UebernimmAufbau(neu, 1, true);
         d.NebenLuft.EingabeStatus = 1;
       }},
      {"waermetauscher",
       [](CZorvaneDoc& d) {
         CAufBauE neu = d.Aufbau;
         neu.m_Waermetauscher.Wert = 1;
         d.UebernimmAufbau(neu, 1, true);
       }},
      {"aussen_ueberdruck_sauger",
       [](CZorvaneDoc& d) {
         d.Aufbau.m_Lage.Wert = 1;
         d.Aufbau.m_Ueberdruck.Wert = 1;
         d.SKopf.Verkleidung.Wert = 2;
       },
       // A fan is fitted by the run's fan measure only; here after the run.
       [](CZorvaneDoc& d) { d.Sauger.m_Wert1 = 0; }},
      {"zwei_abschnitte", [](CZorvaneDoc& d) { d.SetzeAnzahlSchorn(2, true, 0); }},
      {"aufsatz",
       [](CZorvaneDoc& d) {
         CAufBauE neu = d.Aufbau;
         neu.m_Aufsatz.Wert = 1;
         d.UebernimmAufbau(neu, 1, true);
       }},
      {"hosenstueck",
       [](CZorvaneDoc& d) {
         CAufBauE neu = d.Aufbau;
         neu.m_Hosenstueck.Wert = 1;
         d.UebernimmAufbau(neu, 1, true);
       }},
      {"abgas_abluft",
       [](CZorvaneDoc& d) {
         CAufBauE neu = d.Aufbau;
         neu.m_AbgasAbluft.Wert = 1;
         d.UebernimmAufbau(neu, 1, true);
       }},
      {"freistehend_unterdruck",
       [](CZorvaneDoc& d) {
         d.Aufbau.m_Lage.Wert = 2;
         d.Aufbau.m_Ueberdruck.Wert = 0;
       }},
  };
  for (const auto& a : arten) {
    SCOPED_TRACE(a.name);
    auto doc = Anlage(a.aendern, true);
    if (a.nachher) a.nachher(*doc);
    CNavigate* wurzel = nullptr;
    const QImage b = Bildschirm(*doc, &wurzel);
    Speichere(b, a.name);
    ASSERT_NE(wurzel, nullptr);
    if (a.nachher) {
      // The fan picture stands on the chimney and is the head's hit area.
      EXPECT_EQ(wurzel->Treffer.bottom - wurzel->Treffer.top, 100);
      EXPECT_GT(Anzahl(b, QColor(0, 0, 128), wurzel->Treffer), 5);
    }
    Speichere(Druck(*doc, true), std::string(a.name) + "_druck");  // a new tree
  }
}

}  // namespace

namespace {

// A component of display rows only, for the drawers.
class Zeilengeber : public CKWXBase {
 public:
  void Vorschlag(CWerte*) override {}
  void SpeichereVoreinstellung() override {}
  void EinheitGeaendert(CWerte*) override {}
  int WertGeaendert(CWerte*) override { return 0; }
  void VorAnzeige() override {}
  const std::string& GetSektion() override { return m_S; }
  int PruefeAlleGrenzen(std::string&, std::vector<int>*) override { return 0; }

 private:
  std::string m_S = "TEST";
};

// A head that hands out the rows of a table: row counter c after each call
// is the position 1000 + c, as the chimney head counts.
class TabellenKopf : public Zeilengeber {
 public:
  struct Z {
    int m;
    const char *name, *wert;
  };
  explicit TabellenKopf(std::vector<Z> z) : m_Z(std::move(z)) {}
  int GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit, int, bool ende) override {
    if (ende || m_I >= m_Z.size()) return 0;
    const Z& z = m_Z[m_I++];
    position = 1000 + z.m;
    name = z.name;
    wert = z.wert;
    einheit = "Pa";
    return 1;
  }
  std::size_t m_I = 0;

 private:
  std::vector<Z> m_Z;
};

// Records the filled cells and the boxes drawn.
class ProtokollDC : public CSkizzenDC {
 public:
  int GeraetBreite() const override { return 1250; }
  int GeraetHoehe() const override { return 1250; }
  std::vector<std::pair<double, Farbe>> Zellen;  // left x (device) and colour
  std::vector<std::string> Texte;
  struct Stelle {
    double x, y, breite, hoehe;
  };
  std::vector<Stelle> Stellen;  // of each text, device units

 protected:
  void GLinienzug(const std::vector<GPunkt>&, const Stift&, double) override {}
  void GVieleck(const std::vector<GPunkt>& p, const Pinsel& b, const Stift& s, double) override {
    if (s.leer && b.art == Pinsel::Voll && p.size() == 4) Zellen.push_back({std::min(p[0].x, p[2].x), b.farbe});
  }
  void GEllipse(double, double, double, double, const Pinsel&, const Stift&, double) override {}
  void GText(double x, double y, const std::string& t, double h, const Schrift& s, Farbe) override {
    Texte.push_back(t);
    Stellen.push_back({x, y, GTextBreite(t, h, s), h});
  }
  double GTextBreite(const std::string& t, double h, const Schrift&) override { return static_cast<double>(t.size()) * h / 2; }
  double GTextHoehe(double h, const Schrift&) override { return h; }
  void GRechteckFuellung(double x, double, double, double, Farbe f) override { Zellen.push_back({x, f}); }
};

TEST(Stil2Kopf, ProofTableOpensABoxPerGroupAndColoursEachCellByItsSign) {
  TabellenKopf kopf({{0, "Pze - Pz", "3,50"},
                     {1, "Pze - PZuluft", "-0,50"},
                     {2, "Tiob - Tg", "Pz - Pze"},
                     {10, "Pze - Pz@Teillast", "0,00"},
                     {11, "Tiob - Tg", "1,00"},
                     {99, "Ende", "2,00"},
                     {12, "nicht mehr", "-9"}});
  CNavKopfNeu kopfZeichner(&kopf);
  ProtokollDC dc;
  dc.SetzeAbbildung(1250, 1250, 1250, -1250, 0, 1250);
  g_Skizze.FuerBildschirm = 1;
  g_Skizze.FarbDruck = 0;
  g_Skizze.WerteXNachweis = 23;
  g_Skizze.WerteBreite = 222;
  g_Skizze.AktuellesDokument = nullptr;
  kopfZeichner.ZeichneNachweis(dc, dc, 0, 0);
  g_Skizze.FuerBildschirm = 0;
  // Rows 0..2 in the first box, 10, 11 and 99 in the second, 221 to the
  // right; the row after 99 is not drawn. A value that is no number gets
  // no cell.
  std::vector<std::pair<int, Farbe>> zellen;
  for (const auto& [x, f] : dc.Zellen)
    if (f == Farbe{0, 255, 0} || f == Farbe{255, 0, 0}) zellen.push_back({static_cast<int>(std::lround(x)), f});
  const std::vector<std::pair<int, Farbe>> erwartet = {
      {27, {0, 255, 0}}, {27, {255, 0, 0}}, {248, {0, 255, 0}}, {248, {0, 255, 0}}, {248, {0, 255, 0}}};
  EXPECT_EQ(zellen, erwartet);
  EXPECT_EQ(g_Skizze.WerteXNachweis, 23 + 221);
  EXPECT_NE(std::find(dc.Texte.begin(), dc.Texte.end(), "Teillast"), dc.Texte.end());
  EXPECT_EQ(std::find(dc.Texte.begin(), dc.Texte.end(), "nicht mehr"), dc.Texte.end());

  // A plain print fills no cell.
  kopf.m_I = 0;
  ProtokollDC druck;
  druck.SetzeAbbildung(1250, 1250, 1250, -1250, 0, 1250);
  g_Skizze.FuerBildschirm = 1;
  g_Skizze.WerteXNachweis = 23;
  kopfZeichner.ZeichneNachweis(druck, druck, 0, 1);
  g_Skizze.FuerBildschirm = 0;
  for (const auto& [x, f] : druck.Zellen) EXPECT_FALSE(f == (Farbe{255, 0, 0})) << x;
}

// A heat generator that hands out the rows of its symbol as the heat
// generator does: maker, type, fuel, then three values.
class Kessel : public Zeilengeber {
 public:
  int GetAnzeigeZeile(int& position, std::string& name, std::string& wert, std::string& einheit, int, bool ende) override {
    static const char* const kZeilen[][3] = {{"Orvalen Heiztechnik AG", "", ""},
                                             {"Condora 24 K (Gas-Brennwertkessel)", "", ""},
                                             {"Erdgas mit Gebläse", "", ""},
                                             {"Qn", "24", "kW"},
                                             {"Tw", "65", "°C"},
                                             {"Pwo", "50", "Pa"}};
    if (ende || position >= 6) return 0;
    const auto& z = kZeilen[position++];
    name = z[0];
    wert = z[1];
    einheit = z[2];
    return 1;
  }
};

// The heat generator's long maker and type stay inside its symbol, on
// screen and in print: every text of its rows lies within the boiler's
// body, the values included.
TEST(Stil2Kessel, TextsStayInsideTheBoiler) {
  Kessel kessel;
  CNavWrzNeu zeichner(1, &kessel);
  for (int druck : {0, 1}) {
    SCOPED_TRACE(druck);
    ProtokollDC dc;
    dc.SetzeAbbildung(1250, 1250, 1250, -1250, 0, 1250);
    g_Skizze.FuerBildschirm = 1;
    g_Skizze.AnzahlVerb = 0;
    g_Skizze.Zeilenhoehe = 30;
    g_Skizze.AktuellesDokument = nullptr;
    zeichner.ZeichneSymbol(dc, dc, 0, druck);
    g_Skizze.FuerBildschirm = 0;
    // Without a connecting piece the body is x 975..1125, y 60..280 (y up).
    const Rechteck koerper{975, 1250 - 280, 1125, 1250 - 60};
    ASSERT_EQ(dc.Texte.size(), dc.Stellen.size());
    EXPECT_GE(dc.Texte.size(), 9u);  // the names in several lines, three values and their units
    for (std::size_t i = 0; i < dc.Texte.size(); ++i) {
      const auto& s = dc.Stellen[i];
      EXPECT_GE(s.x, koerper.left) << dc.Texte[i];
      EXPECT_LE(s.x + s.breite, koerper.right) << dc.Texte[i];
      EXPECT_GE(s.y, koerper.top) << dc.Texte[i];
      EXPECT_LE(s.y + s.hoehe, koerper.bottom) << dc.Texte[i];
    }
    // Maker and type are there in full where their words fit: no word of
    // the maker is lost.
    std::string alles;
    for (const std::string& t : dc.Texte) alles += t + " ";
    for (const char* wort : {"Orvalen", "Heiztechnik", "AG", "Condora", "Erdgas", "Gebläse", "Qn=", "24", "kW"})
      EXPECT_NE(alles.find(wort), std::string::npos) << wort << ": " << alles;
  }
}

}  // namespace
