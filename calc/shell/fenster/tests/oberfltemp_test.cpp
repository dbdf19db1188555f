// The surface-temperature check reached from the program's menu
// ("&Oberflächentemperatur...", 41037): the page beside the plant view on a
// copy of the plant's check, filled from the calculated example plant; a
// changed inlet temperature and an insulation layer give the surface
// temperature of the hand calculation below; "&Weiter" takes the check
// into the plant (modified), "Abbruch" leaves the plant as it was; the
// remark button runs the remark dialog; the report carries the check's
// page.
#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

#include "calc/document/zorvanedoc.h"
#include "calc/masterdata/bemerkung.h"
#include "calc/physics/components/schorn.h"
#include "calc/physics/rechnen.h"
#include "calc/results/zvnprint/zvnprint.h"
#include "calc/shell/fenster/dialoge/oberfltemp.h"
#include "calc/shell/fenster/dokument.h"
#include "calc/shell/fenster/rahmen.h"
#include "calc/zeichnung/diagramme.h"
#include "fenster_umfeld.h"
#include "kwxlib/ui/buttons.h"
#include "kwxlib/ui/controlid.h"
#include "platform/system/files.h"
#include "platform/text/cformat.h"
#include "platform/text/rtf.h"

namespace fenster_test {
namespace {

using namespace zv::fenster;
using zv::fensterdlg::CDlgOberFlTemp;

template <class W = QWidget>
W* Id(QWidget* d, int id) {
  auto* w = qobject_cast<W*>(kwxui::GetDlgItem(d, id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

void Tippe(QWidget* d, int id, const QString& text) {
  auto* e = Id<QLineEdit>(d, id);
  if (!e) return;
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, text);
  // Tab, not Return: Return is the page's "&Weiter".
  QTest::keyClick(e, Qt::Key_Tab);
  QApplication::processEvents();
}

double Angezeigt(QWidget* d, int id) {
  QString t = Id<QLabel>(d, id)->text();
  t.replace(',', '.');
  bool ok = false;
  const double x = t.toDouble(&ok);
  EXPECT_TRUE(ok) << t.toStdString();
  return x;
}

using OberflTempFensterTest = FensterTest;

TEST_F(OberflTempFensterTest, MenuOpensTheCheckAndItsTakeOverFollowsTheButtons) {
  Starte();
  CPlanDokument* d = app->OeffneDokument(EinfachDatei(true));
  ASSERT_NE(d, nullptr);
  CZorvaneDoc& doc = d->Doc();
  ASSERT_TRUE(doc.ErgebnisGueltig);
  ASSERT_FALSE(doc.IsModified());
  ASSERT_TRUE(Aktiv(41037));

  // "Abbruch": the changed inlet temperature stays on the page.
  Befehl(41037);
  CDlgOberFlTemp* seite = zv::fensterdlg::OffeneOberflTempSeite(doc);
  ASSERT_NE(seite, nullptr);
  ASSERT_TRUE(seite->isVisible());
  ASSERT_GT(seite->Abschnitte(), 0);
  Tippe(seite, CDlgOberFlTemp::IDC_TE, "250");
  EXPECT_DOUBLE_EQ(seite->Pruefung.Te, 250.0);
  Id<QAbstractButton>(seite, kwxui::IDCANCEL)->click();
  QApplication::processEvents();
  EXPECT_EQ(zv::fensterdlg::OffeneOberflTempSeite(doc), nullptr);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.OberflTemp.Te, 0.0);

  // Opened again: the first chimney section, its first case.
  Befehl(41037);
  seite = zv::fensterdlg::OffeneOberflTempSeite(doc);
  ASSERT_NE(seite, nullptr);
  const CSchorn& abschnitt = *doc.SchornListe.at(0);
  EXPECT_EQ(Id<QComboBox>(seite, CDlgOberFlTemp::IDC_ABSCHNITT)->currentIndex(), 0);
  EXPECT_DOUBLE_EQ(seite->Pruefung.Te, abschnitt.ZustaendeA.at(0)->TempEintritt.Wert);
  EXPECT_DOUBLE_EQ(seite->Pruefung.AlphaAussen, abschnitt.AlphaAussen.Wert);
  EXPECT_EQ(seite->Pruefung.Schornstein, 1);

  // 300 °C at the inlet and 5 cm of insulation with λ = 0.04 W/(m K) as
  // layer 4.
  Tippe(seite, CDlgOberFlTemp::IDC_DICKE + 3, "0,05");
  Tippe(seite, CDlgOberFlTemp::IDC_LAMBDA + 3, "0.04");
  Tippe(seite, CDlgOberFlTemp::IDC_TE, "300");
  ASSERT_TRUE(Id<QLabel>(seite, CDlgOberFlTemp::IDC_MELDUNG)->text().isEmpty()
              || seite->Pruefung.TO > 85.0)
      << Id<QLabel>(seite, CDlgOberFlTemp::IDC_MELDUNG)->text().toStdString();

  // Hand calculation. The section gives α_a, T_u and its wall (layer 1,
  // given resistance R1 = the section's thermal resistance); the case
  // state at te = 300 °C gives α_i (the section's own calculation of that
  // case, without wall layers, on a copy). Layer 4: R = d / λ
  // = 0.05 / 0.04 = 1.25 m²K/W, counted on the outer side of the face
  // between layers 3 and 4:
  //   T_O = T_u + (te - T_u) (R45 + 1/α_a) / (1/α_i + R1 + R23 + R45 + 1/α_a),
  //   R23 = 0, R45 = 1.25, in whole degrees.
  zv::devices::RohrPruefAbschnitt kopie(abschnitt);
  const double alphaI = kopie.BerechneFall(300.0, 0).Get(CStoff::AlphaI);
  const double alphaA = abschnitt.AlphaAussen.Wert, tu = abschnitt.Umgebungstemperatur.Wert;
  const double r1 = abschnitt.Wanddicke.Wert != 0.0 ? abschnitt.Waermewiderstand.Wert : 0.0;
  ASSERT_GT(alphaI, 0.0);
  ASSERT_GT(alphaA, 0.0);
  const double aussen = 1.25 + 1.0 / alphaA;
  const double hand = std::round(tu + (300.0 - tu) * aussen / (1.0 / alphaI + r1 + aussen));
  EXPECT_DOUBLE_EQ(seite->Pruefung.TO, hand) << "alpha_i " << alphaI << " alpha_a " << alphaA << " Tu " << tu
                                              << " R1 " << r1;
  EXPECT_DOUBLE_EQ(Angezeigt(seite, CDlgOberFlTemp::IDC_TO), hand);
  // One decimal on the page.
  const QString text = Id<QLabel>(seite, CDlgOberFlTemp::IDC_TO)->text();
  EXPECT_EQ(text.size() - text.indexOf(QRegularExpression("[.,]")), 2) << text.toStdString();
  EXPECT_DOUBLE_EQ(seite->Pruefung.R45, 1.25);
  Bild(seite, "skizze/oberfltemp_berechnung");

  // The tab "Verlauf": the diagram draws the page's check.
  auto* tabs = Id<QTabWidget>(seite, CDlgOberFlTemp::IDC_TABS);
  tabs->setCurrentIndex(1);
  QApplication::processEvents();
  ASSERT_NE(seite->Verlauf(), nullptr);
  EXPECT_DOUBLE_EQ(seite->Verlauf()->Diagramm()->Pruefung->Te, 300.0);
  EXPECT_DOUBLE_EQ(seite->Verlauf()->Diagramm()->Pruefung->TO, hand);
  EXPECT_EQ(kwxui::GetDlgItem(seite->Verlauf(), zv::fensterdlg::CDlgDiagOberFlTemp::IDC_DIAGRAMM),
            seite->Verlauf()->Diagramm());
  Bild(seite, "skizze/oberfltemp_verlauf");

  // 1633 runs the remark dialog on the check's remark.
  QTimer::singleShot(50, [] {
    auto* b = dynamic_cast<zv::masterdata::CDlgBemerk*>(QApplication::activeModalWidget());
    ASSERT_NE(b, nullptr);
    b->Text()->setPlainText(QStringLiteral("Dämmung nach Angabe des Herstellers"));
    b->accept();
  });
  Id<QAbstractButton>(seite, CDlgOberFlTemp::IDC_BEMERKUNG)->click();
  EXPECT_NE(zv::text::rtf::KlarText(seite->Pruefung.Bemerkung).find("Dämmung nach Angabe"), std::string::npos);

  // "&Weiter": the plant takes the check and is modified.
  Id<QAbstractButton>(seite, kwxui::IDOK)->click();
  QApplication::processEvents();
  EXPECT_EQ(zv::fensterdlg::OffeneOberflTempSeite(doc), nullptr);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_DOUBLE_EQ(doc.OberflTemp.Te, 300.0);
  EXPECT_DOUBLE_EQ(doc.OberflTemp.TO, hand);
  EXPECT_NE(zv::text::rtf::KlarText(doc.OberflTemp.Bemerkung).find("Dämmung"), std::string::npos);

  // Taking the check over makes the plant's results invalid, as every
  // change does. Calculated again and opened once more, then left with
  // "&Weiter" unchanged: the stored check is shown as it was and nothing
  // changes.
  EXPECT_FALSE(Aktiv(41037));
  Befehl(40005);
  ASSERT_TRUE(doc.ErgebnisGueltig);
  EXPECT_DOUBLE_EQ(doc.OberflTemp.TO, hand);
  doc.SetModifiedFlag(0);
  doc.ErgebnisGueltig = 1;
  Befehl(41037);
  seite = zv::fensterdlg::OffeneOberflTempSeite(doc);
  ASSERT_NE(seite, nullptr);
  EXPECT_DOUBLE_EQ(seite->Pruefung.Te, 300.0);
  EXPECT_DOUBLE_EQ(Angezeigt(seite, CDlgOberFlTemp::IDC_TO), hand);
  Id<QAbstractButton>(seite, kwxui::IDOK)->click();
  QApplication::processEvents();
  EXPECT_FALSE(doc.IsModified());

  // The report carries the check's page: its rows, its remark and its
  // curve (the picture of the page is looked at).
  if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext fehlt";
  const std::string programm = CZvnPrint::Programmordner();
  CZvnPrint::Programmordner() = ZV_EXAMPLES "/../forms";
  const std::string pdf = Pfad("bericht.pdf");
  {
    CZvnPrint druck;
    druck.DruckeBericht(0, doc, "PDF", pdf, "");
    EXPECT_TRUE(druck.Gedruckt()) << druck.Meldung();
  }
  CZvnPrint::Programmordner() = programm;
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
  const std::string bericht = zv::sys::readFile(pdf + ".txt").value_or("");
  const auto anfang = bericht.rfind("Oberflächentemperatur\n");
  ASSERT_NE(anfang, std::string::npos) << bericht;
  const std::string letzte = bericht.substr(anfang);
  for (const char* zeile : {"SCHICHTENAUFBAU", "Eintritsstemperatur (te)", "Umgebungslufttemperatur",
                            "Oberfächentemperatur (4)", "Legende", "Dämmung nach Angabe des Herstellers"})
    EXPECT_NE(letzte.find(zeile), std::string::npos) << zeile << "\n" << letzte;
  EXPECT_NE(letzte.find(zv::text::format("%d", static_cast<int>(hand))), std::string::npos) << letzte;
  if (std::system("pdftoppm -v >/dev/null 2>&1") == 0) {
    std::filesystem::create_directories(ZV_SHOTS "/skizze");
    EXPECT_EQ(std::system(("pdftoppm -png -r 60 -singlefile -f 0 '" + pdf + "' " ZV_SHOTS "/skizze/bericht_erste").c_str()), 0);
    // The last page: the check's.
    EXPECT_EQ(std::system(("n=$(pdfinfo '" + pdf + "' | awk '/^Pages/{print $2}'); pdftoppm -png -r 70 -singlefile -f $n -l $n '" +
                           pdf + "' " ZV_SHOTS "/skizze/bericht_oberfltemp").c_str()),
              0);
  }
}

// Every section of a plant of several occupancies has a name of its own
// in the list, the caption of its input pages (all its chimney sections
// stand at position 1), and the one chosen is the one checked, in a case
// the run calculated.
TEST_F(OberflTempFensterTest, EverySectionHasItsOwnName) {
  Starte();
  CPlanDokument* d = app->OeffneDokument(MehrfachDatei(true));
  ASSERT_NE(d, nullptr);
  CZorvaneDoc& doc = d->Doc();
  Befehl(41037);
  CDlgOberFlTemp* seite = zv::fensterdlg::OffeneOberflTempSeite(doc);
  ASSERT_NE(seite, nullptr);
  auto* liste = Id<QComboBox>(seite, CDlgOberFlTemp::IDC_ABSCHNITT);
  ASSERT_EQ(liste->count(), seite->Abschnitte());
  std::set<QString> namen;
  for (int i = 0; i < liste->count(); ++i) namen.insert(liste->itemText(i));
  EXPECT_EQ(namen.size(), static_cast<std::size_t>(liste->count()));
  // The chimney sections come first, each named as its pages are.
  ASSERT_GE(doc.SchornListe.size(), 2u);
  ASSERT_TRUE(doc.SchornListe[1]->ZustaendeA.at(0));
  for (int i = 0; i < 2; ++i) {
    std::string titel;
    doc.SchornListe[static_cast<std::size_t>(i)]->GetAbschnittsTitel(titel);
    EXPECT_TRUE(liste->itemText(i).startsWith(QString::fromStdString(titel))) << titel;
  }
  EXPECT_TRUE(liste->itemText(1).contains("(Abschnitt 2)")) << liste->itemText(1).toStdString();
  liste->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_EQ(seite->Pruefung.Belegung, doc.SchornListe[1]->Belegung);
  EXPECT_EQ(seite->Pruefung.Schornstein, 1);
  // Of the cases of several occupancies only those the section carries
  // flue gas in can be chosen; the first of them is, and it is checked.
  auto* faelle = Id<QComboBox>(seite, CDlgOberFlTemp::IDC_FALL);
  const int fall = faelle->currentIndex();
  ASSERT_GE(fall, 0);
  EXPECT_GT(doc.SchornListe[1]->ZustaendeA.at(static_cast<std::size_t>(fall))->Massenstrom, 0.0);
  for (int f = 0; f < fall; ++f)
    EXPECT_EQ(faelle->itemData(f, Qt::UserRole - 1).toInt(), 0) << f;  // greyed
  EXPECT_DOUBLE_EQ(seite->Pruefung.Te, doc.SchornListe[1]->ZustaendeA[static_cast<std::size_t>(fall)]->TempEintritt.Wert);
  EXPECT_FALSE(Id<QLabel>(seite, CDlgOberFlTemp::IDC_TO)->text().isEmpty())
      << Id<QLabel>(seite, CDlgOberFlTemp::IDC_MELDUNG)->text().toStdString();
  Bild(seite, "skizze/oberfltemp_mehrfach");
  Id<QAbstractButton>(seite, kwxui::IDCANCEL)->click();
  QApplication::processEvents();
}

// A calculation of the plant first takes the open page over.
TEST_F(OberflTempFensterTest, CalculationTakesTheOpenPageOver) {
  Starte();
  CPlanDokument* d = app->OeffneDokument(EinfachDatei(true));
  ASSERT_NE(d, nullptr);
  Befehl(41037);
  CDlgOberFlTemp* seite = zv::fensterdlg::OffeneOberflTempSeite(d->Doc());
  ASSERT_NE(seite, nullptr);
  // A typed outer heat transfer of 0 is refused (the formula divides by
  // it): a message, none of the earlier results shown, no curve, the check
  // as it was.
  const double vorher = seite->Pruefung.TO;
  auto* tabs = Id<QTabWidget>(seite, CDlgOberFlTemp::IDC_TABS);
  ASSERT_TRUE(tabs->isTabEnabled(1));
  Tippe(seite, CDlgOberFlTemp::IDC_ALPHA_A, "0");
  EXPECT_NE(Id<QLabel>(seite, CDlgOberFlTemp::IDC_MELDUNG)->text().toStdString().find("außen muss größer als 0"),
            std::string::npos);
  for (int id : {CDlgOberFlTemp::IDC_TO, CDlgOberFlTemp::IDC_K, CDlgOberFlTemp::IDC_ALPHA_I})
    EXPECT_TRUE(Id<QLabel>(seite, id)->text().isEmpty()) << id;
  EXPECT_FALSE(tabs->isTabEnabled(1));
  EXPECT_DOUBLE_EQ(seite->Pruefung.TO, vorher);
  Tippe(seite, CDlgOberFlTemp::IDC_ALPHA_A, "23");
  EXPECT_FALSE(Id<QLabel>(seite, CDlgOberFlTemp::IDC_TO)->text().isEmpty());
  EXPECT_TRUE(tabs->isTabEnabled(1));
  Tippe(seite, CDlgOberFlTemp::IDC_TE, "222");
  EXPECT_TRUE(Id<QLabel>(seite, CDlgOberFlTemp::IDC_MELDUNG)->text().isEmpty()
              || seite->Pruefung.TO > 85.0);
  Befehl(40005);
  EXPECT_EQ(zv::fensterdlg::OffeneOberflTempSeite(d->Doc()), nullptr);
  EXPECT_DOUBLE_EQ(d->Doc().OberflTemp.Te, 222.0);

  // Closing the plant window with the page open leaves no page behind.
  ASSERT_TRUE(d->ErgebnisGueltig());
  d->Doc().SetModifiedFlag(0);
  Befehl(41037);
  QPointer<CDlgOberFlTemp> offen = zv::fensterdlg::OffeneOberflTempSeite(d->Doc());
  ASSERT_FALSE(offen.isNull());
  app->SchliesseDokument(d);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(app->Dokumente().empty());
  EXPECT_TRUE(offen.isNull());
}

}  // namespace
}  // namespace fenster_test
