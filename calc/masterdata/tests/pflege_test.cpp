// The maintenance dialogs of the reference tables driven by their control
// ids: each change written through at once, deletions marked and packed.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QtTest>

#include "calc/masterdata/schorndb.h"
#include "calc/masterdata/sonstbearb.h"
#include "calc/tables/bauart_tabelle.h"
#include "calc/tables/herstell_tabelle.h"
#include "calc/tables/kleine_tabellen.h"
#include "calc/tables/material_tabelle.h"
#include "stamm_fixture.h"

using namespace zv::masterdata;

namespace {


// "Übernahme" replaces the line's text in the table and walks on to the
// next line (none after the last); the info texts list their numbers and
// edit the whole memo; a deleted material is gone for good after "OK" and
// only marked after a cancel.
TEST_F(StammdatenTest, SonstigeListenBearbeiten) {
  CDlgSonstBearb dlg(nullptr, *db);
  dlg.show();
  ASSERT_GE(dlg.Liste()->count(), 4);
  const long satz3 = dlg.Liste()->item(2)->data(Qt::UserRole).toLongLong();
  dlg.Liste()->setCurrentRow(2);
  dlg.Text()->setPlainText("Neuer Name");
  Klick(&dlg, 1538);
  EXPECT_EQ(dlg.Liste()->item(2)->text().toStdString(), "Neuer Name");
  EXPECT_EQ(dlg.Liste()->currentRow(), 3);
  {
    auto t = zv::xbase::Table::open(ordner + "/db/SONST.DBF", zv::xbase::Access::ReadOnly);
    ASSERT_TRUE(t->go(satz3));
    EXPECT_EQ(t->fieldOrThrow("BEZ").text(), "Neuer Name");
  }
  dlg.Liste()->setCurrentRow(dlg.Liste()->count() - 1);
  Klick(&dlg, 1538);
  EXPECT_EQ(dlg.Liste()->currentItem(), nullptr);
  Bild(&dlg, "sonstige_listen");

  // Info texts: numbers in the list, the memo in the edit.
  Feld<QRadioButton>(&dlg, 1618)->click();
  if (dlg.Liste()->count() > 0) {
    dlg.Liste()->setCurrentRow(0);
    const QString nummer = dlg.Liste()->item(0)->text();
    dlg.Text()->setPlainText("Zeile 1\nZeile 2");
    Klick(&dlg, 1538);
    EXPECT_EQ(dlg.Liste()->item(0)->text(), nummer);
    EXPECT_EQ(db->m_pInfoDB->LiesInfo(nummer.toInt()).substr(0, 15), "Zeile 1\nZeile 2");
  }

  // Materials: delete one; cancel leaves it marked, "OK" packs it away.
  Feld<QRadioButton>(&dlg, 1616)->click();
  const long vorher = Saetze("MATERIAL");
  const int zeilen = dlg.Liste()->count();
  ASSERT_GT(zeilen, 1);
  dlg.Liste()->setCurrentRow(0);
  Klick(&dlg, 3);
  EXPECT_EQ(dlg.Liste()->count(), zeilen - 1);
  EXPECT_EQ(dlg.Liste()->currentRow(), 0);
  EXPECT_EQ(Saetze("MATERIAL"), vorher);  // only marked
  {
    CDlgSonstBearb zweiter(nullptr, *db);
    Feld<QRadioButton>(&zweiter, 1616)->click();
    EXPECT_EQ(zweiter.Liste()->count(), zeilen);  // the marked one is listed again
  }
  Klick(&dlg, kwxui::IDOK);
  EXPECT_EQ(Saetze("MATERIAL"), vorher - 1);
}

// The right button of the view opens the editor only while the profile
// asks for it.
TEST_F(StammdatenTest, ListeneditorNurMitTranslate) {
  QWidget ansicht;
  ansicht.installEventFilter(RechtsklickFilter(&ansicht));
  EXPECT_FALSE(SonstigesBeiRechtsklick(&ansicht, db.get()));
  ProfilSchreibeString("Global", "Translate", "1");
  bool gezeigt = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = dynamic_cast<CDlgSonstBearb*>(w); d && d->isVisible()) {
        gezeigt = true;
        d->reject();
      }
  });
  EXPECT_TRUE(SonstigesBeiRechtsklick(&ansicht, db.get()));
  EXPECT_TRUE(gezeigt);
}

// The row text of a cross section and back; the thermal-resistance
// groups at their bounds.
TEST(Schornsteindatenbank, QuerschnittzeileUndGruppen) {
  const QuerschnittZeile z{0.2, 0.3, 0.05, 0.4, 0, 0};
  EXPECT_EQ(FormatiereQuerschnitt(2, 0, z), "0.200 x 0.300 * 0.0500(0.400)");
  EXPECT_EQ(FormatiereQuerschnitt(0, 0, QuerschnittZeile{0.16, 0, 0, 0, 0, 0}), "0.160");
  bool schacht = false;
  const QuerschnittZeile r = ZerlegeQuerschnittZeile("0.200 x 0.300 * 0.0500(0.400)", &schacht);
  EXPECT_TRUE(schacht);
  EXPECT_DOUBLE_EQ(r.weite2, 0.3);
  EXPECT_DOUBLE_EQ(r.wa, 0.05);
  EXPECT_DOUBLE_EQ(r.w1S, 0.4);
  EXPECT_DOUBLE_EQ(r.waS, 0.0);
  const struct {
    double v;
    int gruppe;
  } faelle[] = {{0.65, 0}, {0.649, 1}, {0.4, 1}, {0.22, 2}, {0.12, 3}, {0.1199, 4}};
  for (const auto& f : faelle) EXPECT_EQ(WdwGruppe(f.v), f.gruppe) << f.v;
}

// A new system of a new maker: stored with its classification and cross
// sections (another process sees them), the maker created once with a
// number above every maker; found again by its number, edited, copied and
// deleted with its rows.
TEST_F(StammdatenTest, SchornsteinproduktAnlegenFindenAendernLoeschen) {
  const long bauartVorher = Saetze("BAUART");
  const long herstellVorher = Saetze("HERSTELL");
  int groessteHnr = 0;
  {
    CHerstellTabelle& h = *db->m_pHerstell;
    for (bool ok = h.Tabelle()->top(); ok; ok = h.Tabelle()->skip())
      groessteHnr = std::max(groessteHnr, static_cast<int>(h.Spalte("HNR").Ganz()));
  }
  int sysnr = 0;
  {
    CDlgSchornDB dlg(nullptr, *db);
    std::vector<std::string> antworten = {"0.200 x 0,300 * 0.05", "0.4"};
    dlg.ZeileErfassen = [&](QWidget*, const std::string& kennung) -> std::optional<std::string> {
      EXPECT_TRUE(kennung == "O*" || kennung == "R*") << kennung;
      std::string a = antworten.front();
      antworten.erase(antworten.begin());
      return a;
    };
    dlg.show();
    meldungen.scriptAnswer(kwx::Answer::Yes);
    Klick(&dlg, 2031);  // "&Neu", values reset
    EXPECT_FALSE(Feld<QPushButton>(&dlg, 2031)->isEnabled());
    Feld<QComboBox>(&dlg, 2028)->setEditText("Testkamin GmbH");
    Feld<QLineEdit>(&dlg, 1331)->setText("TK Edelstahl doppelwandig");
    Feld<QCheckBox>(&dlg, 2046)->setChecked(true);
    Feld<QLineEdit>(&dlg, 2030)->setText("0.0006");
    // The classification: R22 typed gives 0.22 and group "II".
    Feld<QComboBox>(&dlg, 2066)->setEditText("R22");
    dlg.OnRklasseGetippt();
    EXPECT_EQ(Feld<QLineEdit>(&dlg, 1221)->text(), "0.22");
    EXPECT_EQ(Feld<QComboBox>(&dlg, 1220)->currentText(), "II");
    Feld<QComboBox>(&dlg, 2066)->setEditText("R00");
    Feld<QComboBox>(&dlg, 2060)->setCurrentIndex(Feld<QComboBox>(&dlg, 2060)->findText("T400"));
    EXPECT_EQ(Feld<QLineEdit>(&dlg, 2049)->text(), "400");
    Feld<QComboBox>(&dlg, 2061)->setCurrentIndex(Feld<QComboBox>(&dlg, 2061)->findText("N1"));
    Feld<QComboBox>(&dlg, 2062)->setCurrentIndex(Feld<QComboBox>(&dlg, 2062)->findText("W"));
    Feld<QComboBox>(&dlg, 2063)->setEditText("3");
    Feld<QComboBox>(&dlg, 2064)->setCurrentIndex(Feld<QComboBox>(&dlg, 2064)->findText("G"));
    Feld<QComboBox>(&dlg, 2065)->setEditText("50");
    // A rectangular row with a round shaft.
    Feld<QComboBox>(&dlg, 2025)->setCurrentIndex(2);
    Feld<QComboBox>(&dlg, 2029)->setCurrentIndex(0);
    Feld<QCheckBox>(&dlg, 2043)->click();  // LAS: the shaft layers open
    Feld<QComboBox>(&dlg, 2029)->setCurrentIndex(0);
    Feld<QLineEdit>(&dlg, 2048)->setText("0.03");
    Klick(&dlg, 2027);
    ASSERT_EQ(Feld<QListWidget>(&dlg, 2026)->count(), 1);
    EXPECT_EQ(Feld<QListWidget>(&dlg, 2026)->item(0)->text().toStdString(), "0.200 x 0.300 * 0.05(0.4)");
    Klick(&dlg, 2032);  // "&Speichern"
    sysnr = dlg.SystemNr();
    EXPECT_GT(sysnr, 0);
    EXPECT_EQ(dlg.Hersteller(), std::max(groessteHnr, 500) + 1);
    EXPECT_EQ(Saetze("BAUART"), bauartVorher + 1);
    EXPECT_EQ(Saetze("HERSTELL"), herstellVorher + 1);
    EXPECT_EQ(ZaehleImAnderenProzess("BAUART", "BEZEICHNUN", "TK Edelstahl doppelwandig"), 1);
    EXPECT_EQ(ZaehleImAnderenProzess("BAUART", "KLASSI", "T400-N1-W3-G50-R00-"), 1);
    EXPECT_EQ(ZaehleImAnderenProzess("HERSTELL", "HERSTELLER", "Testkamin GmbH"), 1);
    EXPECT_EQ(ZaehleImAnderenProzess("QUERSCHN", "SYSNR", std::to_string(sysnr)), 1);
    EXPECT_EQ(ZaehleImAnderenProzess("QUERSCHN", "WA_S", "0.0300"), 1);  // the third layer's thickness
    // Saving again finds the maker: no second record.
    Feld<QLineEdit>(&dlg, 1331)->setText("TK Edelstahl DW");
    Klick(&dlg, 2032);
    EXPECT_EQ(Saetze("HERSTELL"), herstellVorher + 1);
    EXPECT_EQ(Saetze("BAUART"), bauartVorher + 1);
    EXPECT_EQ(ZaehleImAnderenProzess("BAUART", "BEZEICHNUN", "TK Edelstahl DW"), 1);
    EXPECT_EQ(ZaehleImAnderenProzess("QUERSCHN", "SYSNR", std::to_string(sysnr)), 1);
    Bild(&dlg, "schornsteindatenbank");
  }
  {
    // Found by its number: the record and its rows come back.
    CDlgSchornDB dlg(nullptr, *db);
    dlg.show();
    Feld<QLineEdit>(&dlg, 2050)->setText(QString::number(sysnr));
    Klick(&dlg, 2051);
    EXPECT_EQ(Feld<QLineEdit>(&dlg, 1331)->text().toStdString(), "TK Edelstahl DW");
    EXPECT_EQ(Feld<QComboBox>(&dlg, 2028)->currentText().toStdString(), "Testkamin GmbH");
    EXPECT_EQ(Feld<QComboBox>(&dlg, 2060)->currentText(), "T400");
    EXPECT_EQ(Feld<QComboBox>(&dlg, 2063)->currentText(), "3");
    EXPECT_TRUE(Feld<QCheckBox>(&dlg, 2046)->isChecked());
    ASSERT_EQ(Feld<QListWidget>(&dlg, 2026)->count(), 1);
    EXPECT_EQ(Feld<QListWidget>(&dlg, 2026)->item(0)->text().toStdString(), "0.200 x 0.300 * 0.0500(0.400 * 0.0300)");
    Feld<QLineEdit>(&dlg, 2050)->setText("99999");
    Klick(&dlg, 2051);
    EXPECT_EQ(meldungen.requests().back().text, "Systemnummer nicht vorhanden");
    // Copy: a new number; its rows come with the next "&Speichern".
    Feld<QLineEdit>(&dlg, 2050)->setText(QString::number(sysnr));
    Klick(&dlg, 2051);
    Klick(&dlg, 4);
    const int kopie = dlg.SystemNr();
    EXPECT_GT(kopie, sysnr);
    EXPECT_EQ(Saetze("BAUART"), bauartVorher + 2);
    EXPECT_EQ(ZaehleImAnderenProzess("QUERSCHN", "SYSNR", std::to_string(kopie)), 0);
    Klick(&dlg, 2032);
    EXPECT_EQ(ZaehleImAnderenProzess("QUERSCHN", "SYSNR", std::to_string(kopie)), 1);
    // Delete the copy and the original with their rows.
    Klick(&dlg, 3);
    Feld<QLineEdit>(&dlg, 2050)->setText(QString::number(sysnr));
    Klick(&dlg, 2051);
    Klick(&dlg, 3);
  }
  EXPECT_EQ(Saetze("BAUART"), bauartVorher);
  EXPECT_EQ(ZaehleImAnderenProzess("BAUART", "BEZEICHNUN", "TK Edelstahl DW"), 0);
  EXPECT_EQ(ZaehleImAnderenProzess("QUERSCHN", "SYSNR", std::to_string(sysnr)), 0);
}

}  // namespace
