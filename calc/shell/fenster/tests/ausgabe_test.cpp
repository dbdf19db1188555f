// What the running program tells a planner, on a German desktop: the
// result information names the condition that fails and by how much, the
// measures catalogue offers no solution where no measure helps, every
// number a person reads carries the decimal comma (sketch, progress,
// diagrams, "Info über"), the printed proof reads as the screen does, and
// the outside libraries of the program folder answer through their pages.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPaintEngine>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/dialogs/basis/master.h"
#include "calc/dialogs/waerme/dlg_kennlinien.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/masterdata/projekt_seite.h"
#include "calc/plant/waerme.h"
#include "calc/results/ergebnis.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "calc/shell/fenster/dialoge/ergebnisinfo.h"
#include "calc/shell/fenster/dialoge/massnahme.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/fortschritt.h"
#include "calc/shell/fenster/rahmen.h"
#include "calc/shell/fenster/skizze/ansicht.h"
#include "calc/zeichnung/diagramme.h"
#include "fenster_umfeld.h"
#include "kwxlib/core/tests/desktop_umfeld.h"
#include "kwxlib/ui/controlid.h"
#include "platform/system/files.h"
#include "platform/text/codepage.h"

namespace fenster_test {
namespace {

namespace fs = std::filesystem;
using namespace zv::fenster;
using zv_test::DesktopUmfeld;

// ---- the texts a widget draws ----

// A paint engine that keeps the text of every text item and draws nothing.
class TextMaschine : public QPaintEngine {
 public:
  TextMaschine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  void drawLines(const QLineF*, int) override {}
  void drawRects(const QRectF*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawTextItem(const QPointF&, const QTextItem& t) override { Texte.push_back(t.text().toStdString()); }
  Type type() const override { return QPaintEngine::User; }
  std::vector<std::string> Texte;
};

class TextGeraet : public QPaintDevice {
 public:
  TextGeraet(int breite, int hoehe) : m_Breite(breite), m_Hoehe(hoehe) {}
  QPaintEngine* paintEngine() const override { return &m_Maschine; }
  const std::vector<std::string>& Texte() const { return m_Maschine.Texte; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return m_Breite;
      case PdmHeight: return m_Hoehe;
      case PdmWidthMM: return m_Breite * 254 / 960;
      case PdmHeightMM: return m_Hoehe * 254 / 960;
      case PdmNumColors: return INT_MAX;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      default: return QPaintDevice::metric(m);
    }
  }

 private:
  int m_Breite, m_Hoehe;
  mutable TextMaschine m_Maschine;
};

// The texts a widget draws when it paints itself.
std::vector<std::string> GezeichneteTexte(QWidget* w) {
  TextGeraet g(std::max(w->width(), 1), std::max(w->height(), 1));
  w->render(&g);
  return g.Texte();
}

std::string Zusammen(const std::vector<std::string>& texte) {
  std::string t;
  for (const std::string& s : texte) t += s + "\n";
  return t;
}

// A value written with a point ("25.0 kW", "0.130 m"); the appliances'
// labels "1.1" are no values.
const std::regex kPunktzahl("[0-9]\\.[0-9]+ ?(kW|m|°C|Pa|g/s)");

bool Hat(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }

// ---- the printed report ----

bool HatPoppler() { return std::system("pdftotext -v >/dev/null 2>&1") == 0 && std::system("pdftoppm -v >/dev/null 2>&1") == 0; }

std::string Lies(const std::string& datei) { return zv::sys::readFile(datei).value_or(""); }

struct Wort {
  std::string text;
  double x0, y0, x1, y1;  // points, y downwards
};

// The words of one page with their boxes (pdftotext -bbox).
std::vector<Wort> Woerter(const std::string& pdf, int seite) {
  const std::string aus = pdf + ".bbox.html";
  const std::string befehl = "pdftotext -bbox -f " + std::to_string(seite) + " -l " + std::to_string(seite) + " '" + pdf +
                             "' '" + aus + "'";
  EXPECT_EQ(std::system(befehl.c_str()), 0);
  const std::string b = Lies(aus);
  std::vector<Wort> w;
  for (auto p = b.find("<word "); p != std::string::npos; p = b.find("<word ", p + 1)) {
    auto wert = [&](const char* a) { return std::stod(b.substr(b.find(a, p) + std::strlen(a))); };
    const auto t0 = b.find('>', p) + 1;
    w.push_back({b.substr(t0, b.find('<', t0) - t0), wert("xMin=\""), wert("yMin=\""), wert("xMax=\""), wert("yMax=\"")});
  }
  return w;
}

// The page as a picture of `dpi` dots per inch (pdftoppm).
QImage Seitenbild(const std::string& pdf, int seite, int dpi) {
  const std::string stamm = pdf + ".seite";
  const std::string befehl = "pdftoppm -png -singlefile -r " + std::to_string(dpi) + " -f " + std::to_string(seite) +
                             " -l " + std::to_string(seite) + " '" + pdf + "' '" + stamm + "'";
  EXPECT_EQ(std::system(befehl.c_str()), 0);
  return QImage(QString::fromStdString(stamm + ".png"));
}

bool Dunkel(QRgb c) { return qGray(c) < 110; }

// Whether a pixel row inside the word's box is dark over the whole width of
// the box: a line drawn through the word, not one of its letters.
bool LinieDurch(const QImage& bild, const Wort& w, double proPunkt) {
  const int x0 = static_cast<int>(w.x0 * proPunkt) + 1, x1 = static_cast<int>(w.x1 * proPunkt) - 1;
  const int y0 = static_cast<int>(w.y0 * proPunkt) + 1, y1 = static_cast<int>(w.y1 * proPunkt) - 1;
  for (int y = y0; y <= y1; ++y) {
    int dunkel = 0;
    for (int x = x0; x <= x1; ++x) dunkel += Dunkel(bild.pixel(x, y));
    if (x1 > x0 && dunkel >= (x1 - x0 + 1) * 9 / 10) return true;
  }
  return false;
}

class AusgabeFenster : public FensterTest {
 protected:
  CPlanDokument* Oeffne(const std::string& datei) {
    CPlanDokument* d = app->OeffneDokument(datei);
    EXPECT_NE(d, nullptr);
    QApplication::processEvents();
    return d;
  }
  CSplitterFrame* Rahmen(CPlanDokument* d) { return RahmenVon(app->HauptRahmen()->FensterVon(d)); }
  // "&Info zum Funktionsnachweis..." and the text it shows; none without
  // advice.
  std::string ErgebnisInfo(CPlanDokument* d) {
    Befehl(40016);
    auto* info = Rahmen(d)->findChild<zv::fensterdlg::CDlgInfo*>();
    if (info) {
      EXPECT_TRUE(info->isVisible());
    }
    return info ? info->Text() : std::string();
  }
  // The report of the open plant as the print command writes it, with the
  // forms of the installation.
  std::string Drucke(CPlanDokument* d, const std::string& name) {
    const std::string alt = CZvnPrint::Programmordner();
    CZvnPrint::Programmordner() = ZV_EXAMPLES "/../forms";
    const std::string pdf = Pfad(name + ".pdf");
    {
      CZvnPrint druck;
      druck.DruckeBericht(0, d->Doc(), "PDF", pdf, "");
      EXPECT_TRUE(druck.Gedruckt()) << druck.Meldung();
    }
    CZvnPrint::Programmordner() = alt;
    return pdf;
  }
  std::string PdfText(const std::string& pdf, int seite = 0) {
    const std::string aus = pdf + ".txt";
    std::string befehl = "pdftotext -layout ";
    if (seite > 0) befehl += "-f " + std::to_string(seite) + " -l " + std::to_string(seite) + " ";
    EXPECT_EQ(std::system((befehl + "'" + pdf + "' '" + aus + "'").c_str()), 0);
    return Lies(aus);
  }
  // The pictures of a report's proof page for looking at.
  static void Seitenfoto(const std::string& pdf, const std::string& name) {
    fs::create_directories(ZV_SHOTS "/ausgabe");
    const std::string befehl = "pdftoppm -png -singlefile -r 110 -f 2 -l 2 '" + pdf + "' " ZV_SHOTS "/ausgabe/" + name;
    EXPECT_EQ(std::system(befehl.c_str()), 0);
  }

  // A positive-pressure gas boiler of the single-occupancy example whose
  // data carry "min. zulässiger Überdruck 100/100 Pa", at full load only:
  // the chimney gives it less than that, and no measure of the catalogue
  // changes what the appliance asks.
  std::string KesselMitMindestueberdruck() {
    CZorvaneDoc doc;
    std::string fehler;
    EXPECT_TRUE(doc.OnOpenDocument(EinfachDatei(false), &fehler)) << fehler;
    CWaerme& w = *doc.WaermeListe.front();
    w.m_UnterdruckGrenze.Wert = 1;
    w.m_UnterdruckMaxVL.Wert = 100.0;
    w.m_UnterdruckMaxTL.Wert = 100.0;
    w.m_Teillast.Wert = 0;
    const std::string pfad = Pfad("gaskessel_100pa.zq1");
    EXPECT_TRUE(doc.OnSaveDocument(pfad, &fehler)) << fehler;
    return pfad;
  }
};

// ---- the advice of multiple occupancy ----

// Every multiple-occupancy condition the advisor tests, failed alone on the
// calculated example: the result information gives the text of that
// condition, which says what the condition checks and nothing of the
// others, followed by the appliance or section that misses it and by how
// much.
TEST_F(AusgabeFenster, BeratungDerMehrfachbelegungNenntDieVerfehlteBedingung) {
  const std::string datei = MehrfachDatei(true);
  DesktopUmfeld desktop("de_DE.UTF-8");
  Starte();
  CPlanDokument* d = Oeffne(datei);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->ErgebnisGueltig());
  CErgebnis_MF& mf = *d->Doc().SKopf.ErgebnisMF;
  const int belegungen = d->Doc().Aufbau.m_AnzBelegungen.Wert;
  ASSERT_EQ(belegungen, 3);
  const CErgebnis_MF gerechnet = mf;
  // Every appliance in every state carries off 1.2 g/s more than it needs
  // and has 6 Pa more than the supply air needs; every section stays 10 K
  // above its limit temperature.
  auto alleErfuellt = [&] {
    mf = gerechnet;
    for (int z = ZUSTAND_A; z <= ZUSTAND_D; ++z)
      for (int o = 0; o < belegungen; ++o) {
        CFstErgebnis& r = mf.Zustand[z].At(o, 0);
        r.Wert[0] = 0.0118, r.Wert[1] = 0.0130, r.Wert[2] = 10.0, r.Wert[4] = 4.0, r.Berechnet = 1;
      }
    for (CAbschnittsErgebnis& a : mf.Abschnitte) a.Wert[0] = 67.5, a.Wert[1] = 57.5, a.Wert[4] = a.Wert[5] = 0.0;
  };
  alleErfuellt();
  EXPECT_EQ(ErgebnisInfo(d), "");

  struct Fall {
    const char* name;
    std::function<void()> verfehle;
    std::vector<const char*> sagt;    // what the condition checks
    std::vector<const char*> fremd;   // what other conditions check
    const char* zeile;                // the shortfall
  } faelle[] = {
      {"alle Feuerstätten, Volllast",
       [&] { mf.Zustand[ZUSTAND_A].At(1, 0).Wert[1] = 0.0118 - 0.00146; },
       {"Druckbedingung", "aller Feuerstätten", "Abgasmassenstrom"},
       {"Temperatur", "Einzelbetrieb", "Förderdruck der Verbrennungsluft"},
       "Feuerstätte 2.1 (Druckbedingung : alle Wrz. Volllast): mWc - mW = -1,46 g/s"},
      {"Einzelbetrieb, Volllast",
       [&] { mf.Zustand[ZUSTAND_C].At(2, 0).Wert[1] = 0.0118 - 0.00146; },
       {"Druckbedingung", "Einzelbetrieb", "allein", "Abgasmassenstrom"},
       {"Temperatur", "aller Feuerstätten", "Förderdruck der Verbrennungsluft"},
       "Feuerstätte 3.1 (Druckbedingung : Einzelbetrieb, Volllast): mWc - mW = -1,46 g/s"},
      {"Unterdruck unter dem Förderdruck der Zuluft",
       [&] { mf.Zustand[ZUSTAND_B].At(0, 0).Wert[2] = 4.0 - 2.35; },
       {"Unterdruck", "Förderdruck der Verbrennungsluftzuführung (PB)"},
       {"Temperatur", "Abgasmassenstrom", "Einzelbetrieb"},
       "Feuerstätte 1.1 (Druckbedingung : alle Wrz. Teillast): PZ - PB = -2,35 Pa"},
      {"Abschnitt unter der Grenztemperatur",
       [&] { mf.Abschnitte[1].Wert[0] = 57.5 - 3.1; },
       {"Temperaturbedingung", "Abschnitt", "Grenztemperatur"},
       {"Druckbedingung", "Abgasmassenstrom", "Förderdruck"},
       "Abschnitt 2 (Temperaturbedingung): Tiob - Tg = -3,1 °C"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    alleErfuellt();
    f.verfehle();
    const std::string text = ErgebnisInfo(d);
    // One condition's text, closed by its line.
    const std::string linie(50, '=');
    ASSERT_NE(text.find(linie), std::string::npos) << text;
    EXPECT_EQ(text.find(linie), text.rfind(linie)) << text;
    EXPECT_TRUE(Hat(text, "Mehrfachbelegung:")) << text;
    for (const char* s : f.sagt) EXPECT_TRUE(Hat(text, s)) << s << "\n" << text;
    for (const char* s : f.fremd) EXPECT_FALSE(Hat(text, s)) << s << "\n" << text;
    EXPECT_TRUE(Hat(text, f.zeile)) << text;
  }
  mf = gerechnet;
}

// ---- a remedy that leads nowhere ----

// The boiler that asks for more positive pressure than the chimney gives:
// the result information names the condition and its margin, says nothing
// of marked sections (none are), and the catalogue's "&Lösung" is disabled
// with every measure.
TEST_F(AusgabeFenster, OhneMassnahmeKeineLoesungUndDieInfoNenntDenAbstand) {
  const std::string datei = KesselMitMindestueberdruck();
  DesktopUmfeld desktop("de_DE.UTF-8");
  Starte();
  CPlanDokument* d = Oeffne(datei);
  ASSERT_NE(d, nullptr);
  Befehl(40005);
  ASSERT_TRUE(d->ErgebnisGueltig());
  ASSERT_FALSE(d->Doc().SKopf.NachweisErfuellt());
  // The information opened by itself after the failing calculation.
  auto* info = Rahmen(d)->findChild<zv::fensterdlg::CDlgInfo*>();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->isVisible());
  const std::string text = info->Text();
  EXPECT_TRUE(Hat(text, "kleinsten zulässigen Überdruck")) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("Volllast \\(Kleinster zulässiger Überdruck\\): PZOmin - PZOemin = "
                                                 "-[0-9]+,[0-9]+ Pa")))
      << text;
  EXPECT_FALSE(Hat(text, "markierten Abschnitte")) << text;
  Bild(info, "ausgabe/ergebnisinfo_mindestueberdruck");

  bool gezeigt = false;
  BeiDialog([&gezeigt](QWidget* dlg) {
    gezeigt = true;
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Maßnahmenkatalog");
    for (const auto& k : zv::fensterdlg::CDlgMassnahmeE::kKnoepfe)
      EXPECT_FALSE(kwxui::GetDlgItem(dlg, k.Id)->isEnabled()) << k.Text;
    auto* loesung = qobject_cast<QAbstractButton*>(kwxui::GetDlgItem(dlg, kwxui::IDOK));
    ASSERT_NE(loesung, nullptr);
    EXPECT_EQ(loesung->text().toStdString(), "&Lösung");
    EXPECT_FALSE(loesung->isEnabled());
    FensterTest::Bild(dlg, "ausgabe/massnahmen_ohne_loesung");
    qobject_cast<QAbstractButton*>(kwxui::GetDlgItem(dlg, kwxui::IDCANCEL))->click();
  });
  qobject_cast<QAbstractButton*>(kwxui::GetDlgItem(info, 1329))->click();
  EXPECT_TRUE(gezeigt);
  EXPECT_TRUE(d->ErgebnisGueltig());
}

// ---- the decimal comma ----

// The multiple-occupancy sketch on screen and in the report: the
// appliances' output and connection diameter with a comma; the room's
// exponent in the report likewise.
TEST_F(AusgabeFenster, DezimalkommaInDerBelegungsskizze) {
  const std::string datei = MehrfachDatei(true);
  DesktopUmfeld desktop("de_DE.UTF-8");
  Starte();
  CPlanDokument* d = Oeffne(datei);
  ASSERT_NE(d, nullptr);
  zv::skizze::CSkizzenAnsicht* skizze = Rahmen(d)->Anlage()->Skizze();
  ASSERT_NE(skizze, nullptr);
  const std::string schirm = Zusammen(GezeichneteTexte(skizze));
  EXPECT_TRUE(Hat(schirm, "Qn=25,0 kW")) << schirm;
  EXPECT_TRUE(Hat(schirm, "Dhw=0,130 m")) << schirm;
  EXPECT_FALSE(std::regex_search(schirm, kPunktzahl)) << schirm;

  if (!HatPoppler()) GTEST_SKIP() << "poppler-utils fehlen";
  const std::string pdf = Drucke(d, "mehrfach");
  const std::string seite = PdfText(pdf, 2);
  EXPECT_TRUE(Hat(seite, "Qn=25,0 kW")) << seite;
  EXPECT_TRUE(Hat(seite, "Dhw=0,130 m")) << seite;
  EXPECT_FALSE(std::regex_search(seite, kPunktzahl)) << seite;
  EXPECT_TRUE(std::regex_search(PdfText(pdf), std::regex("\\nExponent +1,5\\n")));
}

// The optimisation of the multiple-occupancy example: while it runs, the
// progress window names the size being tried with a comma (never the
// "0,000" of no size), and the variant rows list the sizes so.
TEST_F(AusgabeFenster, DezimalkommaImFortschrittDerOptimierung) {
  // The example's sections of a product system, whose sizes the
  // optimisation tries: the maker's double-walled insulated system.
  constexpr int kSystemDoppelwandig = 51744, kBauweiseSystem = 6;
  CZorvaneDoc doc;
  std::string fehler;
  ASSERT_TRUE(doc.OnOpenDocument(MehrfachDatei(false), &fehler)) << fehler;
  doc.SetzeAktuell();
  for (auto& s : doc.SchornListe) {
    s->Schichten.LadeSystemSchicht(kSystemDoppelwandig, 0, s->Rauhigkeit.Wert, s->RauhigkeitAussen.Wert,
                                   s->RauhigkeitSchacht.Wert, 0);
    s->Bauweise.Wert = kBauweiseSystem;
    s->Wanddicke.Status = 2;
    s->Dh.Wert = 0.25;
    s->BerechneGeometrie();
  }
  const std::string datei = Pfad("mehrfach_system.zq3");
  ASSERT_TRUE(doc.OnSaveDocument(datei, &fehler)) << fehler;
  DesktopUmfeld desktop("de_DE.UTF-8");
  Starte();
  CPlanDokument* d = Oeffne(datei);
  ASSERT_NE(d, nullptr);
  std::set<std::string> koepfe, zeilen;
  QTimer takt;
  QObject::connect(&takt, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* f = dynamic_cast<CDlgBStatusMF*>(w);
      if (!f) f = w->findChild<CDlgBStatusMF*>();
      if (!f || f->DialogId() != 376 || !f->isVisible()) continue;
      koepfe.insert(f->TextFeld()->text().toStdString());
      if (auto* liste = f->findChild<QListWidget*>())
        for (int i = 0; i < liste->count(); ++i) zeilen.insert(liste->item(i)->text().toStdString());
      // The run waits after each size for "&Weiter".
      if (f->Wartet()) QTest::mouseClick(kwxui::GetDlgItem(f, 1498), Qt::LeftButton);
    }
  });
  takt.start(5);
  // The starting size the optimisation proposes, taken.
  BeiDialog([](QWidget* dlg) { qobject_cast<QAbstractButton*>(kwxui::GetDlgItem(dlg, kwxui::IDOK))->click(); });
  Befehl(40014);  // returns when the run has ended
  takt.stop();
  EXPECT_TRUE(d->ErgebnisGueltig());
  ASSERT_FALSE(koepfe.empty());
  ASSERT_FALSE(zeilen.empty());
  int mitGroesse = 0;
  for (const std::string& k : koepfe) {
    if (!Hat(k, "(rund : ")) continue;
    ++mitGroesse;
    EXPECT_TRUE(std::regex_search(k, std::regex("\\(rund : 0,[0-9]{3} m\\)"))) << k;
    EXPECT_FALSE(Hat(k, "0,000")) << k;
  }
  EXPECT_GT(mitGroesse, 0);
  for (const std::string& z : zeilen) {
    EXPECT_TRUE(std::regex_search(z, std::regex("^rund : [0-9],[0-9]{3} m"))) << z;
    EXPECT_FALSE(std::regex_search(z, kPunktzahl)) << z;
  }
}

// The axes of a heat generator's curve diagrams and the version line of
// "Info über": a German reader's comma and month.
TEST_F(AusgabeFenster, DezimalkommaInDenKennlinienUndDeutscherMonatImInfo) {
  const std::string datei = MehrfachDatei(true);
  DesktopUmfeld desktop("de_DE.UTF-8");
  Starte();
  CPlanDokument* d = Oeffne(datei);
  ASSERT_NE(d, nullptr);
  Befehl(32771);  // "&Wärmeerzeuger..."
  auto* kurven = Rahmen(d)->Anlage()->m_Master->findChild<zv::dlg::waerme::CDlgWrzKennlinien*>();
  ASSERT_NE(kurven, nullptr);
  int mitKomma = 0;
  for (QWidget* diagramm : {static_cast<QWidget*>(kurven->TemperaturDiagramm()),
                            static_cast<QWidget*>(kurven->DruckDiagramm())}) {
    ASSERT_NE(diagramm, nullptr);
    diagramm->resize(400, 300);
    const auto texte = GezeichneteTexte(diagramm);
    ASSERT_FALSE(texte.empty());
    for (const std::string& t : texte) {
      EXPECT_FALSE(std::regex_search(t, std::regex("^-?[0-9]+\\.[0-9]+$"))) << t;
      mitKomma += std::regex_search(t, std::regex("^-?[0-9]+,[0-9]+$"));
    }
  }
  EXPECT_GT(mitKomma, 0);

  std::string zeile;
  BeiDialog([&zeile](QWidget* dlg) {
    for (const std::string& t : GezeichneteTexte(dlg))
      if (Hat(t, " vom ")) zeile = t;
    dlg->close();
  });
  Befehl(57664);  // "Inf&o über Tarvelin 13384..."
  EXPECT_TRUE(std::regex_search(zeile, std::regex(" vom [ 0-9][0-9]\\. (Jan|Feb|Mär|Apr|Mai|Jun|Jul|Aug|Sep|Okt|Nov|Dez) "
                                                  "20[0-9]{2} \\)$")))
      << zeile;
}

// ---- the printed proof ----

// The proof page of the single-occupancy example as printed: each value
// box's first row stands below the box's title bar, every row inside its
// box and clear of the others, no mark of a value the program set, each
// quantity with the table's rounding; the angle label clear of the wall.
// The listing names the stored classification and has no stray quote, and a
// component without maker is named by its kind and size.
TEST_F(AusgabeFenster, GedruckterNachweisLiestSichWieDerBildschirm) {
  if (!HatPoppler()) GTEST_SKIP() << "poppler-utils fehlen";
  const std::string einfach = KesselMitMindestueberdruck(), mehrfach = MehrfachDatei(true);
  DesktopUmfeld desktop("de_DE.UTF-8");
  Starte();
  CPlanDokument* d = Oeffne(einfach);
  ASSERT_NE(d, nullptr);
  Befehl(40005);
  ASSERT_TRUE(d->ErgebnisGueltig());
  // Read back from its file, as a planner prints a plant of yesterday.
  std::string fehler;
  ASSERT_TRUE(d->Doc().OnSaveDocument(Pfad("gespeichert.zq1"), &fehler)) << fehler;
  Starte();
  d = Oeffne(Pfad("gespeichert.zq1"));
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->ErgebnisGueltig());
  const std::string pdf = Drucke(d, "einfach");
  Seitenfoto(pdf, "nachweis_einfach");
  const std::string alles = PdfText(pdf), seite = PdfText(pdf, 2);

  // One rounding per quantity: the sketch's value is the table's.
  std::smatch tabelle;
  ASSERT_TRUE(std::regex_search(seite, tabelle, std::regex("Tiob = (-?[0-9]+(,[0-9]+)?) ")));
  EXPECT_TRUE(std::regex_search(seite, std::regex("Tiob= +" + tabelle[1].str() + " °C"))) << tabelle[1] << "\n" << seite;
  ASSERT_TRUE(std::regex_search(seite, tabelle, std::regex("PZO = (-?[0-9]+(,[0-9]+)?) ")));
  EXPECT_TRUE(std::regex_search(seite, std::regex("\\bPzo= +" + tabelle[1].str() + " Pa"))) << tabelle[1] << "\n" << seite;
  // No program mark ("H= 8* m").
  EXPECT_FALSE(std::regex_search(seite, std::regex("[0-9]\\*"))) << seite;
  // The appliance of flue-gas values alone: its kind and size.
  EXPECT_TRUE(std::regex_search(seite, std::regex("Wärmeerzeuger: [^-,\\n][^,\\n]*, Abgasmassenstrom [0-9]+,[0-9]+ kg/s\\n")))
      << seite;
  // The listing.
  const std::regex klasse("\\nKlassifizierung +DIN V 18160-1 - T[0-9]{3}-");
  const auto klassen = std::distance(std::sregex_iterator(alles.begin(), alles.end(), klasse), std::sregex_iterator());
  EXPECT_EQ(klassen, 2) << alles;
  EXPECT_FALSE(std::regex_search(alles, std::regex("\\nKlassifizierung *\\n")));
  EXPECT_TRUE(Hat(alles, "\nUmgebungslufttemperaturen\n")) << alles;
  EXPECT_FALSE(Hat(alles, "\""));

  // The sketch's boxes, looked at on the page's picture.
  const int dpi = 200;
  const double proPunkt = dpi / 72.0;
  const QImage bild = Seitenbild(pdf, 2, dpi);
  ASSERT_FALSE(bild.isNull());
  const auto woerter = Woerter(pdf, 2);
  // The sketch begins with the title of the proof's box.
  double oben = 1e9;
  for (const Wort& w : woerter)
    if (w.text == "Volllast/Einstellwert") oben = std::min(oben, w.y0);
  ASSERT_LT(oben, 1e9);
  auto erstes = [&](const std::string& t) -> const Wort* {
    for (const Wort& w : woerter)
      if (w.text == t && w.y0 >= oben) return &w;
    return nullptr;
  };
  // The first row of each box: the proof's margin, the connecting piece's
  // product, the head's result.
  for (const char* t : {"Pzoe", "Tarvelin", "Tiob="}) {
    const Wort* w = erstes(t);
    ASSERT_NE(w, nullptr) << t;
    EXPECT_FALSE(LinieDurch(bild, *w, proPunkt)) << t;
  }
  // Inside its box: right of the blue band the boxes stand on.
  const Wort* marge = erstes("Pzoe");
  int band = 0;
  const int y = static_cast<int>((marge->y0 + marge->y1) / 2 * proPunkt);
  for (int x = 0; x < static_cast<int>(marge->x1 * proPunkt); ++x) {
    const QRgb c = bild.pixel(x, y);
    if (qBlue(c) > 180 && qRed(c) < 90 && qGreen(c) < 90) band = x;
  }
  EXPECT_GT(marge->x0 * proPunkt, band + 1);
  // No two words of the page on each other ("Pzom - Pzoem" over its value).
  for (std::size_t i = 0; i < woerter.size(); ++i)
    for (std::size_t j = i + 1; j < woerter.size(); ++j) {
      const Wort &a = woerter[i], &b = woerter[j];
      const double breit = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), hoch = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
      EXPECT_FALSE(breit > 1.0 && hoch > 1.0) << a.text << " / " << b.text;
    }
  // The angle label stands on white: nothing of the wall or the shaft in
  // its box but its own letters.
  const Wort* winkel = nullptr;
  for (const Wort& w : woerter)
    if (w.text.rfind("g=", 0) == 0) winkel = &w;
  ASSERT_NE(winkel, nullptr);
  EXPECT_FALSE(LinieDurch(bild, *winkel, proPunkt));
  int dunkel = 0, alle = 0;
  for (int yy = static_cast<int>(winkel->y0 * proPunkt); yy <= static_cast<int>(winkel->y1 * proPunkt); ++yy)
    for (int xx = static_cast<int>(winkel->x0 * proPunkt); xx <= static_cast<int>(winkel->x1 * proPunkt); ++xx, ++alle)
      dunkel += Dunkel(bild.pixel(xx, yy));
  EXPECT_LT(dunkel * 4, alle) << dunkel << " of " << alle;

  // Multiple occupancy: sections and connecting pieces of no maker by their
  // wall and size; the occupancy sketch without marks.
  Starte();
  CPlanDokument* m = Oeffne(mehrfach);
  ASSERT_NE(m, nullptr);
  const std::string mpdf = Drucke(m, "mehrfach");
  Seitenfoto(mpdf, "nachweis_mehrfach");
  const std::string mseite = PdfText(mpdf, 2), malles = PdfText(mpdf);
  EXPECT_TRUE(std::regex_search(mseite, std::regex("Schornstein: Wand 0,115 m \\(0,12 m²K/W\\), 0,2 m \\(rund\\)\\n")))
      << mseite;
  EXPECT_TRUE(std::regex_search(mseite, std::regex("Verbindungsstücke: Wand [0-9,]+ m \\([0-9,]+ m²K/W\\), 0,13 m \\(rund\\)\\n")))
      << mseite;
  EXPECT_FALSE(Hat(mseite, "-, -"));
  EXPECT_TRUE(Hat(mseite, "Abschnitt 1 : L=3m H=3m")) << mseite;
  EXPECT_FALSE(std::regex_search(mseite, std::regex("[0-9]\\*"))) << mseite;
  EXPECT_FALSE(std::regex_search(malles, std::regex("\\nKlassifizierung *\\n"))) << malles;
}

// ---- the outside libraries ----

// The chimney-sweep look-up of the project page: without "VEREvavuz.dll" in
// the program folder the group is hidden; with the test's stand-in there
// "Suchen" asks it for the site and shows its answer in the group.
TEST_F(AusgabeFenster, SchornsteinfegerSucheAusDemProgrammordner) {
  const std::string datei = EinfachDatei(true);
  const std::string protokoll = Pfad("bsm.txt");
  setenv("ZV_STANDIN_PROTOKOLL", protokoll.c_str(), 1);
  struct Zurueck {
    ~Zurueck() { unsetenv("ZV_STANDIN_PROTOKOLL"); }
  } zurueck;
  for (const bool mitBibliothek : {false, true}) {
    SCOPED_TRACE(mitBibliothek ? "mit Bibliothek" : "ohne Bibliothek");
    if (mitBibliothek) fs::copy_file(ZV_AUSSEN_STANDIN, Pfad("VEREvavuz.dll"));
    Starte();
    CPlanDokument* d = Oeffne(datei);
    ASSERT_NE(d, nullptr);
    d->Doc().Projekt.Text(CProjekt::SPLZ) = "89073";
    d->Doc().Projekt.Text(CProjekt::SORT) = "Ulm";
    d->Doc().Projekt.Text(CProjekt::SSTR) = "Münsterplatz 2";
    Befehl(32783);  // "Projektdaten"
    zv::dlg::CZvnMasterDLG* master = Rahmen(d)->Anlage()->m_Master;
    ASSERT_NE(master, nullptr);
    auto* seite = master->findChild<zv::masterdata::CDlgProjektV2*>();
    ASSERT_NE(seite, nullptr);
    QWidget* gruppe = kwxui::GetDlgItem(seite, 1561);
    ASSERT_NE(gruppe, nullptr);
    EXPECT_EQ(gruppe->isVisible(), mitBibliothek);
    if (!mitBibliothek) {
      EXPECT_FALSE(fs::exists(protokoll));
      continue;
    }
    auto* suchen = qobject_cast<QAbstractButton*>(kwxui::GetDlgItem(seite, 1443));
    ASSERT_NE(suchen, nullptr);
    EXPECT_GT(suchen->height(), 0);
    QTest::mouseClick(suchen, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Lies(protokoll), zv::text::utf8ToCp1252("GetAdresseBSM|89073|Ulm|Münsterplatz 2\n"));
    const std::string gezeigt =
        qobject_cast<QPlainTextEdit*>(kwxui::GetDlgItem(seite, 1560))->toPlainText().toStdString();
    EXPECT_TRUE(Hat(gezeigt, "Bezirksschornsteinfegermeister für 89073 Ulm:")) << gezeigt;
    EXPECT_TRUE(Hat(gezeigt, "J. Schäfer, Münsterplatz 2")) << gezeigt;
    Bild(master, "ausgabe/projekt_schornsteinfeger");
  }
}

}  // namespace
}  // namespace fenster_test
