#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "kwxlib/core/globals.h"
#include "kwxlib/ui/bedienung.h"
#include "kwxlib/ui/controlid.h"
#include "platform/system/process.h"
#include "testseiten.h"

using namespace testui;

namespace {

class UiPropSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DezimalTrenner = ",";
    kwxui::SetzeEnterAlsTab(false);
    zv::sys::setBeepHandler([] {});
  }
  void TearDown() override {
    zv::sys::setBeepHandler(nullptr);
    kwxui::SetzeEnterAlsTab(false);
    DezimalTrenner = ".";
  }
  // Runs the sheet modally; `schritte` acts inside it and closes it.
  int oeffne(TestSheet& sheet, std::function<void()> schritte) {
    QTimer::singleShot(10, [&sheet, schritte] {
      QApplication::setActiveWindow(&sheet);
      QApplication::processEvents();
      schritte();
      if (sheet.isVisible()) sheet.reject();
    });
    return sheet.DoModal();
  }
  TestModell modell;
};

TEST_F(UiPropSheetTest, ButtonsHaveTheirTextsAndApplyIsHidden) {
  TestSheet sheet(&modell);
  EXPECT_EQ(sheet.windowTitle().toStdString(), "Wärmeerzeuger");
  auto* ok = qobject_cast<QPushButton*>(kwxui::GetDlgItem(&sheet, kwxui::IDOK));
  auto* abbrechen = qobject_cast<QPushButton*>(kwxui::GetDlgItem(&sheet, kwxui::IDCANCEL));
  auto* hilfe = qobject_cast<QPushButton*>(kwxui::GetDlgItem(&sheet, kwxui::ID_HILFE));
  ASSERT_TRUE(ok && abbrechen && hilfe);
  EXPECT_EQ(ok->text().toStdString(), "&Weiter");
  EXPECT_EQ(abbrechen->text().toStdString(), "Abbrechen");
  EXPECT_EQ(hilfe->text().toStdString(), "&Hilfe");
  EXPECT_TRUE(kwxui::GetDlgItem(&sheet, CKWXPropSheet::ID_APPLY)->isHidden());
  EXPECT_EQ(sheet.Tabs()->tabText(0).toStdString(), "Werte");
  EXPECT_EQ(sheet.Tabs()->tabText(1).toStdString(), "Bezeichnung");
}

TEST_F(UiPropSheetTest, APageWithAFaultyEditCannotBeLeft) {
  TestSheet sheet(&modell);
  oeffne(sheet, [&] {
    sheet.werte->temperatur->setText(QStringLiteral("1,2,3"));
    sheet.werte->temperatur->setModified(true);
    sheet.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    sheet.werte->temperatur->setText(QStringLiteral("12,5"));
    sheet.werte->temperatur->setModified(true);
    sheet.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
  });
  EXPECT_DOUBLE_EQ(modell.Temperatur.Wert, 12.5);
}

TEST_F(UiPropSheetTest, OkOnAPageMakesItTheNextStartPage) {
  TestSheet sheet(&modell);
  int ergebnis = oeffne(sheet, [&] {
    sheet.SetActivePage(1);
    sheet.OnOK();
  });
  EXPECT_EQ(ergebnis, kwxui::IDOK);
  EXPECT_EQ(sheet.StartSeite, 1);
  int geoeffnet = -1;
  oeffne(sheet, [&] { geoeffnet = sheet.GetActiveIndex(); });
  EXPECT_EQ(geoeffnet, 1);
}

TEST_F(UiPropSheetTest, EnterAsTabMovesWithinThePageAndOkCloses) {
  kwxui::SetzeEnterAlsTab(true);
  TestSheet sheet(&modell);
  bool nochOffen = false;
  QWidget* fokusDanach = nullptr;
  int ergebnis = oeffne(sheet, [&] {
    sheet.werte->temperatur->setFocus();
    QApplication::processEvents();
    QTest::keyClick(sheet.werte->temperatur, Qt::Key_Return);
    QApplication::processEvents();
    fokusDanach = QApplication::focusWidget();
    nochOffen = sheet.isVisible();
    auto* ok = kwxui::GetDlgItem(&sheet, kwxui::IDOK);
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
  });
  EXPECT_TRUE(nochOffen);
  EXPECT_EQ(fokusDanach, sheet.werte->anzahl);
  EXPECT_EQ(ergebnis, kwxui::IDOK);
}

}  // namespace
