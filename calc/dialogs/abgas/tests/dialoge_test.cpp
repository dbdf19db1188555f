// The small selection dialogs around the cross sections, driven by id.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "calc/dialogs/abgas/innentab.h"
#include "calc/dialogs/abgas/muendung.h"
#include "calc/dialogs/abgas/querschnittdialoge.h"
#include "calc/physics/components/rohr.h"
#include "kwxlib/ui/controls.h"
#include "platform/system/files.h"
#include "umfeld.h"

namespace {

using namespace abgas_test;
using namespace zv::dlg;
namespace fs = std::filesystem;

QStringList Zeilen(QListWidget* l) {
  QStringList z;
  for (int i = 0; i < l->count(); ++i) z << l->item(i)->text();
  return z;
}

// Runs `tu` on the modal dialog of type T once it is up; a dialog that
// stays open after it is rejected, so a failing step cannot hang the test.
template <class T, class F>
void AmModalenDialog(F tu) {
  QTimer::singleShot(50, [tu] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = dynamic_cast<T*>(w); d && d->isVisible()) {
        tu(d);
        if (d->isVisible()) d->reject();
        return;
      }
    ADD_FAILURE() << "no modal dialog";
    if (QWidget* m = QApplication::activeModalWidget()) m->close();
  });
}

class DialogTest : public SeitenTest {
 protected:
  void SetUp() override {
    SeitenTest::SetUp();
    datei = ordner + "/INNENTAB.INI";
    fs::copy_file(ZV_FIXTURES "/INNENTAB.INI", datei);
    // The profile names the table file by a full path.
    ProfilSchreibeString("INNENTAB", "DatName", datei);
  }
  std::string datei;
};

// Without product sizes the file rows are offered in text order, with
// "Hinzufügen..." and "Löschen"; a row added through the add-row dialog and
// one deleted are written back in list order when the dialog closes.
TEST_F(DialogTest, InnenmasseAusDateiHinzufuegenLoeschenSchreiben) {
  EXPECT_EQ(CRohr::InnentabDatei(), datei);
  CDlgInnenAus dlg(nullptr);
  dlg.Form = 0;
  dlg.show();
  QApplication::processEvents();
  EXPECT_EQ(Zeilen(dlg.Liste()), (QStringList{"0,130", "0,160", "0,200"}));
  EXPECT_TRUE(kwxui::GetDlgItem(&dlg, 1166)->isVisible());
  EXPECT_TRUE(kwxui::GetDlgItem(&dlg, 1169)->isVisible());
  Foto(&dlg, "innenmasse_datei");

  // Add 0,18 through the add-row dialog, which runs modally.
  AmModalenDialog<CDlgInnTHin>([](CDlgInnTHin* neu) {
    Foto(neu, "innenmass_neu");
    Tippe(neu, 1175, "0.18", kwxui::IDOK);
    qobject_cast<QPushButton*>(kwxui::GetDlgItem(neu, kwxui::IDOK))->click();
  });
  qobject_cast<QPushButton*>(kwxui::GetDlgItem(&dlg, 1166))->click();
  EXPECT_EQ(Zeilen(dlg.Liste()), (QStringList{"0,130", "0,160", "0,200", "0.18"}));

  // Delete a row: the row now at its index is selected; deleting the last
  // row selects the new last row.
  dlg.Liste()->setCurrentRow(2);
  qobject_cast<QPushButton*>(kwxui::GetDlgItem(&dlg, 1169))->click();
  EXPECT_EQ(dlg.Liste()->currentItem()->text(), "0.18");
  dlg.Liste()->setCurrentRow(0);
  qobject_cast<QPushButton*>(kwxui::GetDlgItem(&dlg, 1169))->click();
  dlg.Liste()->setCurrentRow(1);
  qobject_cast<QPushButton*>(kwxui::GetDlgItem(&dlg, 1169))->click();
  EXPECT_EQ(dlg.Liste()->currentRow(), 0);
  EXPECT_EQ(Zeilen(dlg.Liste()), (QStringList{"0,160"}));
  qobject_cast<QPushButton*>(kwxui::GetDlgItem(&dlg, kwxui::IDOK))->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(dlg.Erste, 0.16);
  EXPECT_TRUE(dlg.Geaendert);
  // Of the three rows read, R1 holds the one left, R2 and R3 are emptied.
  EXPECT_EQ(LeseInnentabZeilen(datei, 'R'), (std::vector<std::string>{"0,160"}));
  const std::string text = zv::sys::readFile(datei).value_or("");
  EXPECT_NE(text.find("R1=0,160\r\nR2=\r\nR3=\r\n"), std::string::npos) << text;
  // The other lists are untouched.
  EXPECT_EQ(LeseInnentabZeilen(datei, 'O'), (std::vector<std::string>{"0,14x0,20", "0,12x0,18"}));
}

// Pairs are listed with tabs around the "x" and both numbers come back.
TEST_F(DialogTest, InnenmassePaarLiefertBeideSeiten) {
  CDlgInnenAus dlg(nullptr);
  dlg.Form = 2;
  dlg.show();
  QApplication::processEvents();
  EXPECT_EQ(Zeilen(dlg.Liste()), (QStringList{"0,12\tx\t0,18", "0,14\tx\t0,20"}));
  EXPECT_EQ(dlg.Text(1168), "Länge x Breite [m]");
  Foto(&dlg, "innenmasse_paare");
  dlg.Liste()->setCurrentRow(1);
  dlg.DialogSchliessen();
  EXPECT_DOUBLE_EQ(dlg.Erste, 0.14);
  EXPECT_DOUBLE_EQ(dlg.Zweite, 0.20);
  EXPECT_FALSE(dlg.Geaendert);
}

// A product system with sizes offers only its sizes, each text once, and
// no editing of the file.
TEST_F(DialogTest, InnenmasseDesProduktsystems) {
  CDlgInnenAus dlg(nullptr);
  dlg.Form = 0;
  dlg.System = 51800;
  dlg.show();
  QApplication::processEvents();
  ASSERT_GT(dlg.Liste()->count(), 0);
  EXPECT_FALSE(kwxui::GetDlgItem(&dlg, 1166)->isVisible());
  QStringList z = Zeilen(dlg.Liste());
  EXPECT_EQ(z.removeDuplicates(), 0);
  for (const QString& t : z) EXPECT_EQ(t.size(), 5) << t.toStdString();  // "%0.3f"
}

// The add-row dialog: "O*" with the product marker shows both sides and
// the thickness and joins them with " x " and " * "; a side outside 0.05 to
// 2.0 keeps the dialog open with the range message.
TEST_F(DialogTest, NeueZeileMitDickeUndGrenzen) {
  CDlgInnTHin dlg(nullptr);
  dlg.Form = "O*";
  dlg.Produkttabelle = true;
  dlg.show();
  QApplication::processEvents();
  for (int id : {1175, 1178, 1182}) EXPECT_TRUE(kwxui::GetDlgItem(&dlg, id)->isVisible()) << id;
  EXPECT_EQ(dlg.Text(1176), "lichte Weite &1");
  Foto(&dlg, "neue_zeile_oval_dicke");
  Tippe(&dlg, 1175, "0.14", 1178);
  Tippe(&dlg, 1178, "2.5", 1182);
  Tippe(&dlg, 1182, "0.05", 1175);
  meldungen.clear();
  dlg.DialogSchliessen();
  EXPECT_EQ(dlg.result(), 0);
  ASSERT_FALSE(meldungen.requests().empty());
  EXPECT_EQ(meldungen.requests().back().text, "Durchmesser:\t\t\tWert von 0.050 bis 2.000");
  Tippe(&dlg, 1178, "0.2", 1175);
  dlg.DialogSchliessen();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.Ergebnis, "0.14 x 0.2 * 0.05");
}

// Roughness rows of SONST: "r=" followed by the figure; a comma reads as
// the point. A row without a figure gives no roughness (the dialog ends as
// cancelled instead of handing 0 to the wall).
TEST_F(DialogTest, RauhigkeitAusListe) {
  EXPECT_DOUBLE_EQ(RauhigkeitAusZeile("Blech\tr=0,001"), 0.001);
  EXPECT_DOUBLE_EQ(RauhigkeitAusZeile("Keramik\tr=0.0015 m"), 0.0015);
  EXPECT_DOUBLE_EQ(RauhigkeitAusZeile("ohne Angabe"), 0.0);
  CDlgRauhAus dlg(nullptr);
  dlg.show();
  QApplication::processEvents();
  ASSERT_EQ(dlg.Liste()->count(), 6);
  EXPECT_EQ(dlg.Liste()->item(3)->text(), "Keramik-Innenrohr\tr=0.0015");
  Foto(&dlg, "rauhigkeit");
  dlg.Liste()->setCurrentRow(3);
  dlg.DialogSchliessen();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(dlg.Rauhigkeit, 0.0015);
  dlg.Liste()->addItem("Sonstiges\tohne Wert");
  dlg.Liste()->setCurrentRow(6);
  dlg.DialogSchliessen();
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

// Hand calculation: round 0.110 m gives A = pi 0.110^2 / 4 = 0.0095033 m^2,
// which reaches 0.0095; 0.100 gives 0.0078540 and does not. Rectangle
// 0.140 x 0.200: A = 0.028, U = 0.68, dh = 4 A / U = 0.16471.
TEST_F(DialogTest, StartquerschnittDerOptimierung) {
  ProfilSchreibeString("INNENTAB", "DatName", ordner + "/OPTI.INI");
  ASSERT_TRUE(zv::sys::writeFileAtomic(ordner + "/OPTI.INI", "[INNENTAB]\r\nR1=0,130\r\nR2=0,110\r\nR3=0,100\r\n"));
  CDlgOptiQuerschnitt dlg(nullptr);
  dlg.Form = 0;
  dlg.Flaeche = 0.0095;
  dlg.show();
  QApplication::processEvents();
  EXPECT_EQ(Zeilen(dlg.Liste()), (QStringList{"0,100", "0,110", "0,130"}));
  // The proposal is the first passing row in the file's order (0,130),
  // even though 0,110 would do and sorts before it.
  ASSERT_NE(dlg.Liste()->currentItem(), nullptr);
  EXPECT_EQ(dlg.Liste()->currentItem()->text(), "0,130");
  Foto(&dlg, "startquerschnitt");
  dlg.Liste()->setCurrentRow(1);
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(dlg.Erste, 0.110);
  EXPECT_DOUBLE_EQ(dlg.Dh, 0.110);
  EXPECT_DOUBLE_EQ(dlg.Zweite, 0.0);

  CDlgOptiQuerschnitt rechteck(nullptr);
  rechteck.Form = 2;
  rechteck.Flaeche = 0.02;
  EXPECT_TRUE(rechteck.PruefeStartquerschnitt("0.140\tx\t0.200"));
  EXPECT_NEAR(rechteck.Dh, 0.16471, 1e-5);
  EXPECT_DOUBLE_EQ(rechteck.Zweite, 0.200);
  rechteck.Flaeche = 0.03;
  EXPECT_FALSE(rechteck.PruefeStartquerschnitt("0.140\tx\t0.200"));
  EXPECT_FALSE(rechteck.PruefeStartquerschnitt("0.140\tx\t0"));
}

TEST_F(DialogTest, StartquerschnittOhneBestandenenAbschnitt) {
  CDlgOptiQuerschnitt dlg(nullptr);
  dlg.System = 51800;
  dlg.Flaeche = 10.0;
  dlg.show();
  QApplication::processEvents();
  ASSERT_GT(dlg.Liste()->count(), 0);
  EXPECT_TRUE(dlg.Liste()->selectedItems().isEmpty());
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

// Rows in text order; any "-" makes a row bad.
TEST_F(DialogTest, QuerschnittstabelleGruenUndRot) {
  CLBQtabStd liste;
  liste.FuegeZeileHinzu("0.250\t +\t +");
  liste.FuegeZeileHinzu("0.160\t +\t -");
  liste.FuegeZeileHinzu("0.200\t +\t +");
  EXPECT_EQ(liste.Zeile(0), "0.160\t +\t -");
  EXPECT_EQ(liste.Zeile(2), "0.250\t +\t +");
  EXPECT_TRUE(CLBQtabStd::IstSchlecht(liste.Zeile(0)));
  EXPECT_FALSE(CLBQtabStd::IstSchlecht(liste.Zeile(1)));
  EXPECT_TRUE(CLBQtabStd::IstSchlecht("-0.1\t +"));
  // The caller counts the rows as it added them.
  EXPECT_EQ(liste.Nummer(0), 1);
  EXPECT_EQ(liste.Nummer(2), 0);
  EXPECT_EQ(liste.ZeileDerNummer(2), 1);
  EXPECT_EQ(liste.Nummer(3), -1);
  // A tab goes to the next stop beyond the text drawn, not onto it.
  EXPECT_EQ(CLBQtabStd::NaechsterTabstopp(0), 60);
  EXPECT_EQ(CLBQtabStd::NaechsterTabstopp(60), 120);
  EXPECT_EQ(CLBQtabStd::NaechsterTabstopp(95), 120);
  liste.resize(300, 90);
  liste.setCurrentRow(1);
  liste.show();
  QApplication::processEvents();
  Foto(&liste, "querschnittstabelle");
  liste.LoescheZeilen();
  liste.LoescheZeilen();
  EXPECT_EQ(liste.count(), 0);
  liste.FuegeZeileHinzu("0.130\t +");
  EXPECT_EQ(liste.count(), 1);
}

TEST_F(DialogTest, ZusammenfassenFrageNachArtUndOrt) {
  CDlgZusammRohr dlg(nullptr);
  dlg.Art = 1;
  dlg.Ort = 1;
  dlg.show();
  QApplication::processEvents();
  EXPECT_EQ(dlg.Bild, "IDB_ROHR_ZU_1");
  EXPECT_EQ(dlg.Text.rfind("Sie haben das Hosenstück aus dem Schornstein entfernt.\n", 0), 0u) << dlg.Text;
  Foto(&dlg, "zusammenfassen");
  EXPECT_NE(CDlgZusammRohr::FrageText(0, 0).find("aus dem Verbindungsstück entfernt"), std::string::npos);
  EXPECT_NE(CDlgZusammRohr::FrageText(2, 1).find("Wärmetauscher aus dem Schornstein"), std::string::npos);
  EXPECT_EQ(CDlgZusammRohr::BildName(2), "IDB_ROHR_ZU");
}

}  // namespace

namespace {

// The notice of the outlet page: its check box is written to the profile
// at once, and the page offers it only with "MUENDUNG"/"Info" on.
TEST_F(DialogTest, HinweisMuendungMerktSichDasHaekchen) {
  zv::dlg::DlgInfoMuendung info(nullptr);
  info.show();
  QApplication::processEvents();
  auto* box = qobject_cast<QCheckBox*>(kwxui::GetDlgItem(&info, 1705));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->isChecked());
  Foto(&info, "hinweis_muendung");
  box->click();
  EXPECT_EQ(ProfilLeseInt("MUENDUNG", "InfoMuendung", 0), 1);
  info.reject();
  EXPECT_EQ(ProfilLeseInt("MUENDUNG", "InfoMuendung", 0), 1);
}

}  // namespace
