// The compound's report from its dialog (print through the print options
// into a PDF, the preview, the form's page offsets) on a plant of the
// default database, and the installation-room page's pictures and
// roughness choice over the database's tables.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "calc/dialogs/abgas/querschnittdialoge.h"
#include "calc/dialogs/raum/aufraum.h"
#include "calc/dialogs/raum/formularrand.h"
#include "calc/dialogs/raum/raumbaum.h"
#include "calc/dialogs/raum/raumbild.h"
#include "calc/dialogs/raum/raumverbund.h"
#include "calc/document/run/tests/lauf_umfeld.h"
#include "calc/plant/supply/umfeld.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "calc/tables/brennstoffe.h"
#include "kwxlib/ui/controls.h"
#include "platform/report/form.h"
#include "platform/system/files.h"
#include "seiten_umfeld.h"

namespace {

using seiten_test::BeimNaechstenDialog;
using seiten_test::Bild;
using seiten_test::Id;
using seiten_test::Tippe;
using zv::dlg::CDlgAufRaum;
using zv::dlg::CDlgFormularRand;
using zv::dlg::CDlgRaumVerbund;
using zv::dlg::CDlgRauhAus;
namespace fs = std::filesystem;

// The document's messages (the report's failures go there).
struct DokMeldungen : lauf_test::Aufzeichnung {
  std::vector<std::string> texte;
  void Meldung(const std::string& t) override { texte.push_back(t); }
};

std::string PdfText(const std::string& pdf) {
  const std::string txt = pdf + ".txt";
  if (std::system(("pdftotext -layout '" + pdf + "' '" + txt + "' 2>/dev/null").c_str()) != 0) return {};
  auto t = zv::sys::readFile(txt);
  return t ? *t : std::string();
}

// A file the user exports is opened in the desktop's viewer afterwards;
// the tests put a silent stand-in for the opener first on PATH.
class OhneBetrachter {
 public:
  explicit OhneBetrachter(const std::string& ordner) : m_Alt(std::getenv("PATH") ? std::getenv("PATH") : "") {
    fs::create_directories(ordner);
    const std::string oeffner = ordner + "/xdg-open";
    std::ofstream(oeffner) << "#!/bin/sh\nexit 0\n";
    fs::permissions(oeffner, fs::perms::owner_all);
    setenv("PATH", (ordner + ":" + m_Alt).c_str(), 1);
  }
  ~OhneBetrachter() { setenv("PATH", m_Alt.c_str(), 1); }

 private:
  std::string m_Alt;
};

class VerbundDruckTest : public lauf_test::LaufTest {
 protected:
  void SetUp() override {
    LaufTest::SetUp();
    SetzeDokumentDialoge(&doknachrichten);
    zv::supply::RegistriereZuluftTexte();
    ProfilSchreibeString("LuL", "Formular1_LV", std::string(ZV_SOURCE_ROOT) + "/data/forms/zvn_LV.LST");
    // The fuel rows of the compound's tests: numbers 10 ... 13 are the
    // rows of fuel groups 1 ... 4.
    altBrennstoffe = g_Brennstoffe;
    g_Brennstoffe = CBrennstoffTabelle{};
    for (int i = 0; i < 4; ++i) {
      g_Brennstoffe.Zeilen[i].BRSTNR = 10 + i;
      g_Brennstoffe.Zeilen[i].GRUPPE = static_cast<std::uint16_t>(i + 1);
    }
    g_Brennstoffe.Letzte = 3;
    doc.SetzeAktuell();
    lauf_test::BaueEinfach(doc, "Kessmar Feuerstätten GmbH", "Pellix 15 (Pelletkessel)", 13, 15.0,
                           {5.0, 0.15, 0.115, 0.12, 0.005, 1});
    doc.Projekt.Text(CProjekt::NUMMER) = "2026-25";
    doc.Projekt.Text(CProjekt::ENAME1) = "Familie Brenner";
    doc.Bemerkung.Text = "Bemerkung der Anlage";
    doc.SetModifiedFlag(0);
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets()) w->deleteLater();
    QApplication::processEvents();
    g_Brennstoffe = altBrennstoffe;
    LaufTest::TearDown();
  }

  // The two-room, two-appliance compound, entered through the dialog as
  // RaumVerbundTest.ZweiRaeumeZweiFeuerstaettenUeberDenDialog enters it:
  // the installation room of 20 m³ with a window, "Wohnzimmer" of 30 m³
  // behind an open passage with a window.
  void Erfasse(CDlgRaumVerbund& d) {
    d.Verbund.SetzeFeuerstaette(0, 1, false, 4.0, 11.0, 0.0, "Gas-Raumheizer", 0xFFFFFFFFu, nullptr);
    d.Verbund.SetzeFeuerstaette(0, 12, false, 4.0, 5.0, 0.0, "Ölofen", 0xFFFFFFFFu, nullptr);
    d.Verbund.Bemerkung = "Zuluftgitter in der Kellertür vorsehen.";
    d.Dokument = &doc;
    d.show();
    Tippe(&d, 1219, "20");
    d.Kombi(CDlgRaumVerbund::FENSTER)->setCurrentIndex(1);
    Id<QPushButton>(&d, 1535)->click();
    QApplication::processEvents();
    d.Baum()->currentItem()->setText(0, QStringLiteral("Wohnzimmer"));
    Tippe(&d, 1219, "30");
    d.Kombi(CDlgRaumVerbund::TUER)->setCurrentIndex(9);
    d.Kombi(CDlgRaumVerbund::FENSTER)->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_EQ(Id<QLabel>(&d, 1533)->text().toStdString(), "39.0 m³ >> erfüllt");
    ASSERT_EQ(Id<QLabel>(&d, 1534)->text().toStdString(), "-5.6 m³/h >> nicht erfüllt");
  }

  // Answers the print options with a PDF file; `waehrend` runs while the
  // report is under way.
  void DruckeNachPdf(const std::string& pdf, std::function<void()> waehrend) {
    BeimNaechstenDialog<QDialog>([pdf, waehrend](QDialog* optionen) {
      if (waehrend) waehrend();
      auto* ziel = optionen->findChild<QComboBox*>();
      ASSERT_NE(ziel, nullptr);
      const int pdfEintrag = ziel->findText(QStringLiteral("PDF-Datei"));
      ASSERT_GE(pdfEintrag, 0);
      ziel->setCurrentIndex(pdfEintrag);
      optionen->findChild<QLineEdit*>()->setText(QString::fromStdString(pdf));
      optionen->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
  }

  CZorvaneDoc doc;
  DokMeldungen doknachrichten;
  CBrennstoffTabelle altBrennstoffe;
};

// "Drucken" asks for the output (here a PDF) and prints the compound with
// its rooms, verdicts and the compound's remark; "Vorschau" shows the same
// pages. While the report runs the plant's remark is the compound's; it is
// the plant's again afterwards, and the plant is not marked modified.
TEST_F(VerbundDruckTest, DruckenUndVorschauUeberDenDialog) {
  if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext fehlt";
  CDlgRaumVerbund d(nullptr, false, false);
  Erfasse(d);
  ASSERT_TRUE(Id(&d, 1629)->isEnabled());
  ASSERT_TRUE(Id(&d, 1631)->isEnabled());
  Bild(&d, "raumverbund_mit_druck");

  QDir().mkpath(ZV_SHOTS);
  const std::string pdf = std::string(ZV_SHOTS) + "/verbund_bericht.pdf";
  std::remove(pdf.c_str());
  std::string bemerkungWaehrend;
  const OhneBetrachter ohneBetrachter(ordner + "/bin");
  DruckeNachPdf(pdf, [&] { bemerkungWaehrend = doc.Bemerkung.Text; });
  Id<QPushButton>(&d, 1629)->click();
  QApplication::processEvents();
  EXPECT_EQ(bemerkungWaehrend, "Zuluftgitter in der Kellertür vorsehen.");
  EXPECT_EQ(doc.Bemerkung.Text, "Bemerkung der Anlage");
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(doknachrichten.texte.empty()) << doknachrichten.texte.front();
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = PdfText(pdf);
  for (const char* teil : {"2026-25", "Familie Brenner", "Verbrennungsluftbilanz Belegung 1", "Gas-Raumheizer",
                           "39.0 m³ >> erfüllt", "-5.6 m³/h >> nicht erfüllt", "Aufstellraum (3)",
                           "Wohnzimmer (4)", "Offener Durchgang", "Zuluftgitter in der Kellertür vorsehen."})
    EXPECT_NE(text.find(teil), std::string::npos) << teil;
  EXPECT_EQ(text.find("Bemerkung der Anlage"), std::string::npos);

  bemerkungWaehrend.clear();
  BeimNaechstenDialog<QDialog>([&](QDialog* vorschau) {
    bemerkungWaehrend = doc.Bemerkung.Text;
    QApplication::processEvents();
    Bild(vorschau, "verbund_vorschau");
    vorschau->reject();
  });
  Id<QPushButton>(&d, 1631)->click();
  QApplication::processEvents();
  EXPECT_EQ(bemerkungWaehrend, "Zuluftgitter in der Kellertür vorsehen.");
  EXPECT_EQ(doc.Bemerkung.Text, "Bemerkung der Anlage");
  EXPECT_TRUE(doknachrichten.texte.empty());
}

// A print that fails (its form is gone) says why and still gives the plant
// its own remark back; a dialog without a plant offers no report.
TEST_F(VerbundDruckTest, FehlgeschlagenerDruckGibtDieBemerkungZurueck) {
  ProfilSchreibeString("LuL", "Formular1_LV", ordner + "/weg.LST");
  CDlgRaumVerbund d(nullptr, false, false);
  Erfasse(d);
  Id<QPushButton>(&d, 1631)->click();
  QApplication::processEvents();
  ASSERT_EQ(doknachrichten.texte.size(), 1u);
  EXPECT_NE(doknachrichten.texte[0].find("weg.LST"), std::string::npos) << doknachrichten.texte[0];
  EXPECT_EQ(doc.Bemerkung.Text, "Bemerkung der Anlage");

  CDlgRaumVerbund ohne(nullptr, false, false);
  ohne.show();
  EXPECT_FALSE(Id(&ohne, 1629)->isEnabled());
  EXPECT_FALSE(Id(&ohne, 1631)->isEnabled());
  EXPECT_TRUE(Id(&ohne, 1632)->isEnabled());
}

// "Formular" edits the page offsets of the compound's form: in cm, kept in
// the form in mm; more than 2 cm is refused and the dialog stays open.
TEST_F(VerbundDruckTest, FormularRaender) {
  const std::string form = ordner + "/zvn_LV.LST";
  fs::copy_file(std::string(ZV_SOURCE_ROOT) + "/data/forms/zvn_LV.LST", form);
  ProfilSchreibeString("LuL", "Formular1_LV", form);
  CDlgRaumVerbund d(nullptr, false, false);
  Erfasse(d);
  bool offen = false;
  BeimNaechstenDialog<CDlgFormularRand>([&](CDlgFormularRand* r) {
    EXPECT_EQ(r->Formular(), form);
    Tippe(r, CDlgFormularRand::IDC_LINKS, "2.5");
    Tippe(r, CDlgFormularRand::IDC_OBEN, "1.2");
    Id<QPushButton>(r, kwxui::IDOK)->click();
    offen = r->isVisible();
    Bild(r, "formularrand");
    Tippe(r, CDlgFormularRand::IDC_LINKS, "0.5");
    Id<QPushButton>(r, kwxui::IDOK)->click();
  });
  Id<QPushButton>(&d, 1632)->click();
  QApplication::processEvents();
  EXPECT_TRUE(offen);
  bool gemeldet = false;
  for (const auto& m : meldungen.requests()) gemeldet |= m.text.find("zwischen 0.00 .. 2.00 cm") != std::string::npos;
  EXPECT_TRUE(gemeldet);
  const auto f = zv::report::loadForm(form);
  ASSERT_TRUE(f);
  EXPECT_DOUBLE_EQ(f->offsetX, 5.0);
  EXPECT_DOUBLE_EQ(f->offsetY, 12.0);

  // A form that cannot be written: the dialog says so and stays open, so
  // that nothing looks stored that is not.
  meldungen.clear();
  CDlgFormularRand weg(nullptr, ordner + "/weg/zvn_LV.LST");
  weg.show();
  Id<QPushButton>(&weg, kwxui::IDOK)->click();
  EXPECT_TRUE(weg.isVisible());
  ASSERT_EQ(meldungen.requests().size(), 1u);
  EXPECT_EQ(meldungen.requests()[0].text.rfind("Fehler beim Schreiben der Seitenrandinformationen !", 0), 0u);
}

// The room page shows the picture of its kind of air supply from the
// picture table (60, 61, 62; none for the manual pressure), drawn into the
// frame 1641.
TEST_F(VerbundDruckTest, RaumseiteZeigtDasBildDerZuluftart) {
  auto rahmen = [](QWidget* seite) {
    QWidget* f = kwxui::GetDlgItem(seite, 1641);
    return seite->grab(QRect(f->mapTo(seite, QPoint(0, 0)), f->size())).toImage();
  };
  // Dark pixels of the picture's lines (the page's background is light).
  auto dunkel = [](const QImage& b) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x) n += qGray(b.pixel(x, y)) < 80 ? 1 : 0;
    return n;
  };
  QImage bilder[4];
  for (int art : {0, 1, 2, 3}) {
    SCOPED_TRACE(art);
    CDlgAufRaum s(nullptr);
    s.Raum.Zuluftart.Wert = art;
    s.show();
    QApplication::processEvents();
    EXPECT_EQ(s.Bild(), zv::dlg::RaumBildNummer(art));
    bilder[art] = rahmen(&s);
    Bild(&s, "aufraum_art" + std::to_string(art));
    if (art == 2) EXPECT_EQ(dunkel(bilder[art]), 0);
    else EXPECT_GT(dunkel(bilder[art]), 200);
  }
  EXPECT_NE(bilder[0], bilder[1]);
  EXPECT_NE(bilder[1], bilder[3]);
  // A click on another kind changes the picture at once.
  CDlgAufRaum s(nullptr);
  s.show();
  Id<QRadioButton>(&s, 1126)->click();
  QApplication::processEvents();
  EXPECT_EQ(rahmen(&s), bilder[3]);
  // A number the table does not hold draws nothing.
  QImage leer(10, 10, QImage::Format_RGB32);
  QPainter p(&leer);
  EXPECT_FALSE(zv::dlg::ZeichneTabellenBild(p, &s, 1641, 99));
  EXPECT_TRUE(zv::dlg::ZeichneTabellenBild(p, &s, 1641, 60));
  EXPECT_FALSE(zv::dlg::ZeichneTabellenBild(p, &s, 4711, 60));
}

// F4 on the duct's roughness: the roughness list of the table SONST; the
// chosen row's mean roughness goes into the duct, "Abbruch" leaves it, and
// the request counts as handled either way.
TEST_F(VerbundDruckTest, RauhigkeitDerLeitungAusDerListe) {
  CDlgAufRaum s(nullptr);
  s.Raum.Zuluftart.Wert = 3;
  s.Raum.Leitung.Rauhigkeit.Wert = 0.002;
  s.show();
  BeimNaechstenDialog<CDlgRauhAus>([](CDlgRauhAus* r) {
    ASSERT_EQ(r->Liste()->count(), 6);
    EXPECT_TRUE(r->Liste()->item(3)->text().startsWith("Keramik-Innenrohr"));
    r->Liste()->setCurrentRow(3);
    Bild(r, "rauhigkeit");
    r->DialogSchliessen();
  });
  EXPECT_EQ(s.OnAuswahl(&s.Raum.Leitung.Rauhigkeit), 1);
  EXPECT_DOUBLE_EQ(s.Raum.Leitung.Rauhigkeit.Wert, 0.0015);
  BeimNaechstenDialog<CDlgRauhAus>([](CDlgRauhAus* r) { r->reject(); });
  EXPECT_EQ(s.OnAuswahl(&s.Raum.Leitung.Rauhigkeit), 1);
  EXPECT_DOUBLE_EQ(s.Raum.Leitung.Rauhigkeit.Wert, 0.0015);
  // The request as an edit bound to the duct's roughness for this page
  // sends it: the key F4.
  auto* edit = new CParsedEdit(&s);
  edit->SubclassWert(&s.Raum.Leitung.Rauhigkeit, &s);
  edit->show();
  edit->setFocus();
  bool geoeffnet = false;
  BeimNaechstenDialog<CDlgRauhAus>([&](CDlgRauhAus* r) {
    geoeffnet = true;
    r->Liste()->setCurrentRow(5);
    r->DialogSchliessen();
  });
  QTest::keyClick(edit, Qt::Key_F4);
  for (int i = 0; i < 50 && !geoeffnet; ++i) QTest::qWait(10);
  QApplication::processEvents();
  EXPECT_TRUE(geoeffnet);
  EXPECT_DOUBLE_EQ(s.Raum.Leitung.Rauhigkeit.Wert, 0.005);
}

}  // namespace
