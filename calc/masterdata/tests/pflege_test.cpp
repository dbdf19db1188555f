// The maintenance dialogs of the reference tables driven by their control
// ids: each change written through at once, deletions marked and packed.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QtTest>

#include "calc/masterdata/sonstbearb.h"
#include "calc/tables/kleine_tabellen.h"
#include "calc/tables/material_tabelle.h"
#include "stamm_fixture.h"

using namespace zv::masterdata;

namespace {

void Klick(QWidget* dlg, int id) { QTest::mouseClick(Feld<QPushButton>(dlg, id), Qt::LeftButton); }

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

}  // namespace
