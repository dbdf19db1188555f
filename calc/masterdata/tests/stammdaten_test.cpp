// The master-data dialogs driven by their control ids on a copy of the
// shipped tables: each change is in the table at once (a second reader of
// the file sees it), deletions are packed away, and the user's address
// block is the file the other programs read.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QtTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "calc/masterdata/anwender.h"
#include "calc/masterdata/hrstinfo.h"
#include "calc/masterdata/orte.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/herstell_tabelle.h"
#include "calc/tables/kleine_tabellen.h"
#include "calc/tables/plzort_tabelle.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "platform/xbase/table.h"
#include "stamm_fixture.h"

using namespace zv::masterdata;

namespace {

// "Anwender.dat": the ten keys written one by one in the dialog's order,
// every other line of the file kept; a value is read back at 49 characters.
TEST_F(StammdatenTest, AnwenderdateiBehaeltFremdeZeilen) {
  const std::string datei = ordner + "/Anwender.dat";
  std::ofstream(datei) << "[Kunde]\r\nNummer=7\r\n";
  Anwenderblock b;
  b.Name1 = "Müller Schornsteinbau";
  b.PLZOrt = "12345 Musterstadt";
  b.eMail = std::string(60, 'x');
  ASSERT_TRUE(SchreibeAnwenderblock(datei, b));
  const std::string text = LiesDatei(datei);
  EXPECT_NE(text.find("[Kunde]\r\nNummer=7\r\n"), std::string::npos);
  EXPECT_LT(text.find("PLZOrt="), text.find("FAX="));
  EXPECT_LT(text.find("FAX="), text.find("TEL="));
  EXPECT_NE(text.find("Name1=M\xFCller"), std::string::npos);  // Windows-1252 on disk
  const Anwenderblock c = LeseAnwenderblock(datei);
  EXPECT_EQ(c.Name1, b.Name1);
  EXPECT_EQ(c.eMail, std::string(49, 'x'));
}

// The user dialog: "Anwender hinzufügen" stores the shown block as a user
// record at once; the overview lists it and brings it back into the
// dialog; "&Weiter" writes the file; "Abbruch" writes nothing.
TEST_F(StammdatenTest, AnwenderdialogUndUebersicht) {
  const std::string datei = ordner + "/Anwender.dat";
  CAnwenderTabelle& t = *db->m_pAnwender;
  const long vorher = t.AnzahlSaetze();
  {
    CDlgAnwender dlg(nullptr, datei, &t);
    dlg.show();
    Feld<QLineEdit>(&dlg, 1038)->setText("Ofenbau Beispiel");
    Feld<QLineEdit>(&dlg, 1041)->setText("54321 Dorf");
    QTest::mouseClick(Feld<QPushButton>(&dlg, 1731), Qt::LeftButton);
    EXPECT_EQ(Saetze("ZVNANWENDER"), vorher + 1);
    ASSERT_FALSE(meldungen.requests().empty());
    EXPECT_EQ(meldungen.requests().back().text, "Anwenderdaten erfolgreich gespeichert.");
    Bild(&dlg, "anwender");
    QTest::mouseClick(Feld<QPushButton>(&dlg, kwxui::IDCANCEL), Qt::LeftButton);
    EXPECT_FALSE(fs::exists(datei));  // cancelled: no file, the record stays
  }
  {
    CDlgAnwender dlg(nullptr, datei, &t);
    dlg.show();
    // The overview: choose the stored user; its texts come into the dialog.
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* m = dynamic_cast<CDlgMandanten*>(w);
        if (!m || !m->isVisible()) continue;
        QTreeWidget* l = m->Liste();
        ASSERT_EQ(l->topLevelItemCount(), vorher + 1);
        l->setCurrentItem(l->topLevelItem(l->topLevelItemCount() - 1));
        Bild(m, "anwender_uebersicht");
        QTest::mouseClick(Feld<QPushButton>(m, kwxui::IDOK), Qt::LeftButton);
      }
    });
    // The tax numbers an invoice names are the file's (the user table has
    // no columns for them): the choice of a stored user leaves them.
    Feld<QLineEdit>(&dlg, 1052)->setText("DE123456789");
    QTest::mouseClick(Feld<QPushButton>(&dlg, 1733), Qt::LeftButton);
    EXPECT_EQ(Feld<QLineEdit>(&dlg, 1038)->text().toStdString(), "Ofenbau Beispiel");
    EXPECT_EQ(Feld<QLineEdit>(&dlg, 1052)->text().toStdString(), "DE123456789");
    Feld<QLineEdit>(&dlg, 1051)->setText("123/456/78901");
    QTest::mouseClick(Feld<QPushButton>(&dlg, kwxui::IDOK), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), kwxui::IDOK);
    const Anwenderblock b = LeseAnwenderblock(datei);
    EXPECT_EQ(b.PLZOrt, "54321 Dorf");
    EXPECT_EQ(b.Steuernummer, "123/456/78901");
    EXPECT_EQ(b.UStIdNr, "DE123456789");
  }
  // Deleting in the overview packs the record away at once.
  CDlgMandanten m(nullptr, t);
  m.Liste()->setCurrentItem(m.Liste()->topLevelItem(m.Liste()->topLevelItemCount() - 1));
  QTest::mouseClick(Feld<QPushButton>(&m, 1732), Qt::LeftButton);
  EXPECT_EQ(m.Liste()->topLevelItemCount(), vorher);
  EXPECT_EQ(Saetze("ZVNANWENDER"), vorher);
  // "Übernehmen" without a choice is a cancel.
  m.Liste()->setCurrentItem(nullptr);
  QTest::mouseClick(Feld<QPushButton>(&m, kwxui::IDOK), Qt::LeftButton);
  EXPECT_EQ(m.result(), kwxui::IDCANCEL);
}

// The places: a new place with its height is in the table at once (with
// the hand mark, a decimal height cut to metres), changed, found by the
// search's first letters and deleted again.
TEST_F(StammdatenTest, OrteAnlegenSuchenUndLoeschen) {
  CPlzOrtTabelle& t = *db->m_pPlzOrt;
  const long vorher = Saetze("PLZORT");
  CDlgOrte dlg(nullptr, t);
  dlg.show();
  Feld<QLineEdit>(&dlg, 1045)->setText("99999");
  Feld<QLineEdit>(&dlg, 1046)->setText("Zwergendorf");
  Feld<QLineEdit>(&dlg, 1047)->setText("Testland");
  Feld<QLineEdit>(&dlg, 1062)->setText("512.7");
  QTest::mouseClick(Feld<QPushButton>(&dlg, 1052), Qt::LeftButton);
  EXPECT_EQ(Saetze("PLZORT"), vorher + 1);
  EXPECT_EQ(t.Spalte("GEOH").Ganz(), 512);
  EXPECT_TRUE(t.Spalte("HAND").Logisch());
  EXPECT_EQ(Feld<QLineEdit>(&dlg, 1062)->text().toStdString(), "512");
  Feld<QLineEdit>(&dlg, 1062)->setText("-99");
  QTest::mouseClick(Feld<QPushButton>(&dlg, 1057), Qt::LeftButton);
  dlg.ZeigeOrt();
  EXPECT_TRUE(Feld<QLabel>(&dlg, 1556)->isVisible());
  Bild(&dlg, "orte");

  // The search: "Z" fills the list with the places beginning with Z, "ZW"
  // selects the first line beginning so; the warning shows the unknown
  // height.
  CDlgOrteSearch s(nullptr, t);
  s.HoehenWarnung = true;
  s.show();
  QTest::keyClicks(Feld<QLineEdit>(&s, 1551), "zw");
  ASSERT_GT(s.Liste()->count(), 0);
  for (int i = 0; i < s.Liste()->count(); ++i)
    EXPECT_TRUE(s.Liste()->item(i)->text().startsWith("Z", Qt::CaseInsensitive));
  ASSERT_NE(s.Liste()->currentItem(), nullptr);
  EXPECT_TRUE(s.Liste()->currentItem()->text().startsWith("Zwergendorf"));
  EXPECT_GT(s.Gewaehlt, 0);
  EXPECT_TRUE(Feld<QLabel>(&s, 1552)->isVisible());
  Bild(&s, "orte_suche");
  // A different order empties the list; the postcode order lists "9...".
  Feld<QRadioButton>(&s, 1540)->click();
  EXPECT_EQ(s.Liste()->count(), 0);
  EXPECT_EQ(OrtZeile(true, "99999", "Zwergendorf", 12).substr(0, 11), "99999      ");

  QTest::mouseClick(Feld<QPushButton>(&dlg, 1053), Qt::LeftButton);
  EXPECT_EQ(Saetze("PLZORT"), vorher);
}

// The manufacturer info: the address block as the dialog builds it, the
// note kept in INFO.
TEST_F(StammdatenTest, HerstellerinfoZeigtAdresseUndBehaeltDieNotiz) {
  CHerstellTabelle& t = *db->m_pHerstell;
  t.Tabelle()->appendBlank();
  t.Spalte("HERSTELLER").SetzeText("Kessel AG");
  t.Spalte("ORT").SetzeText("Nirgendwo");  // without a postcode: not shown
  t.Spalte("TEL").SetzeText("0123 456");
  t.Spalte("EMAIL").SetzeText("info@example.org");
  ASSERT_TRUE(t.Schreibe());
  const long n = t.Tabelle()->recno();
  EXPECT_EQ(HerstellerAdresse(t), "Kessel AG\n\rTel. 0123 456\n\rEmail info@example.org");
  // The numeric postcode reads as one, with the leading zero of the east.
  for (auto [plz, zeile] : {std::pair{99997.0, "99997 Nirgendwo"}, {1067.0, "01067 Nirgendwo"}}) {
    t.Spalte("PLZ").SetzeZahl(plz);
    EXPECT_NE(HerstellerAdresse(t).find(std::string("\n\r") + zeile + "\n\r"), std::string::npos) << HerstellerAdresse(t);
  }
  t.Spalte("PLZ").SetzeZahl(0);
  {
    CDlgHrstInfo dlg(nullptr, t, n);
    dlg.show();
    dlg.Notiz()->setPlainText("Liefert schnell.\nRabatt 3 %");
    Bild(&dlg, "herstellerinfo");
    QTest::mouseClick(Feld<QPushButton>(&dlg, kwxui::IDOK), Qt::LeftButton);
  }
  CDlgHrstInfo wieder(nullptr, t, n);
  EXPECT_EQ(wieder.Notiz()->toPlainText().toStdString(), "Liefert schnell.\nRabatt 3 %");
}

}  // namespace
