#include "kwxlib/ui/buttons.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "kwxlib/ui/controlid.h"

namespace {

class UiButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.resize(300, 100);
    for (int i = 0; i < 3; ++i) {
      auto* platzhalter = new QPushButton(QStringLiteral("KNOPF%1").arg(i), &dialog);
      platzhalter->setGeometry(10 + 40 * i, 10, 32, 32);
      kwxui::SetzeId(platzhalter, 1100 + i);
      if (i == 1) new QLabel(QStringLiteral("Mitte"), &dialog);
    }
    auto* haken = new QPushButton(QStringLiteral("HAKEN"), &dialog);
    kwxui::SetzeId(haken, 1200);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(radio.NeuerKnopf(&dialog, 1100 + i, false, &auswahl));
    ASSERT_TRUE(check.NeuerKnopf(&dialog, 1200, true, &haken_));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }
  QWidget dialog;
  int auswahl = 0;
  int haken_ = 0;
  CKWXButtonGruppe radio;
  CKWXButtonGruppe check;
};

TEST_F(UiButtonsTest, ArrowKeysSkipDisabledButtonsAndDoNotWrap) {
  EXPECT_TRUE(radio.Knopf(0)->IstGedrueckt());  // the shared value 0 pressed it
  ASSERT_NE(radio.Beschriftung(1), nullptr);
  radio.SetAktiv(1, false);
  EXPECT_FALSE(radio.Beschriftung(1)->isEnabled());  // disabled with its label
  QSignalSpy meldungen(radio.Knopf(2), &CKWXBitmapButton::Gedrueckt415);
  radio.Knopf(0)->setFocus();
  QTest::keyClick(radio.Knopf(0), Qt::Key_Right);
  EXPECT_EQ(auswahl, 2);
  EXPECT_EQ(radio.GetGedrueckt(), 2);
  EXPECT_FALSE(radio.Knopf(0)->IstGedrueckt());
  EXPECT_EQ(QApplication::focusWidget(), radio.Knopf(2));
  QTest::keyClick(radio.Knopf(2), Qt::Key_Right);  // the last one: unchanged
  EXPECT_EQ(auswahl, 2);
  QApplication::processEvents();
  ASSERT_EQ(meldungen.count(), 1);
  EXPECT_EQ(meldungen.at(0).at(0).toInt(), 2);
  // Pressed by the program: no notice.
  QSignalSpy still(radio.Knopf(0), &CKWXBitmapButton::Gedrueckt415);
  EXPECT_EQ(radio.Druecken(0, false), 0);
  QApplication::processEvents();
  EXPECT_EQ(still.count(), 0);
  EXPECT_EQ(auswahl, 0);
  EXPECT_EQ(radio.Druecken(7, false), -1);
}

TEST_F(UiButtonsTest, ToggleButtonPressesOncePerSpaceAndSetsTheSharedValue) {
  CKWXBitmapButton* k = check.Knopf(0);
  QTest::mouseClick(k, Qt::LeftButton);
  EXPECT_TRUE(k->IstGedrueckt());
  EXPECT_EQ(haken_, 1);
  QTest::mouseClick(k, Qt::LeftButton);
  EXPECT_FALSE(k->IstGedrueckt());
  EXPECT_EQ(haken_, 0);
  // Space held down (with key repeats) toggles it once.
  k->setFocus();
  QTest::keyPress(k, Qt::Key_Space);
  QKeyEvent wiederholung(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
  QApplication::sendEvent(k, &wiederholung);
  QTest::keyRelease(k, Qt::Key_Space);
  EXPECT_EQ(haken_, 1);
  // A negative shared value disables the toggle group.
  haken_ = -5;
  check.SyncErsterKnopf();
  EXPECT_EQ(haken_, -1);
  EXPECT_FALSE(k->isEnabled());
}

// A picture button reacts to each way a push button is activated, not only
// to the mouse, and a screen reader names it by its label.
TEST_F(UiButtonsTest, EveryActivationOfAPushButtonPressesIt) {
  CKWXBitmapButton* k = check.Knopf(0);
  QSignalSpy meldungen(k, &CKWXBitmapButton::Gedrueckt415);
  struct Weg {
    const char* was;
    std::function<void()> drueck;
  };
  const Weg wege[] = {
      {"click()", [k] { k->click(); }},
      {"animateClick()", [k] { k->animateClick(); }},
      {"accessibility press",
       [k] {
         QAccessibleInterface* a = QAccessible::queryAccessibleInterface(k);
         ASSERT_NE(a, nullptr);
         ASSERT_NE(a->actionInterface(), nullptr);
         a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
       }},
  };
  int erwartet = 0;
  for (const Weg& w : wege) {
    SCOPED_TRACE(w.was);
    const bool vorher = k->IstGedrueckt();
    w.drueck();
    QTest::qWait(200);  // an animated click ends after a moment
    EXPECT_NE(k->IstGedrueckt(), vorher);
    EXPECT_EQ(haken_, k->IstGedrueckt() ? 1 : 0);
    EXPECT_EQ(meldungen.count(), ++erwartet);
  }
  // The Alt key of its label presses the button beside it.
  radio.Beschriftung(1)->setText(QStringLiteral("&Mitte"));
  QTest::keyClick(&dialog, Qt::Key_M, Qt::AltModifier);
  QTest::qWait(200);
  EXPECT_EQ(auswahl, 1);
  EXPECT_TRUE(radio.Knopf(1)->IstGedrueckt());
  // Named by what it stands for, not by its pictures' key.
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(radio.Knopf(1));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Mitte"));
  EXPECT_EQ(a->role(), QAccessible::Button);
  // A disabled one stays as it is.
  k->setEnabled(false);
  const bool vorher = k->IstGedrueckt();
  k->click();
  QApplication::processEvents();
  EXPECT_EQ(k->IstGedrueckt(), vorher);
}

}  // namespace

namespace {

// A posted message arrives through the event loop, not at once; a bad
// index posts nothing.
TEST_F(UiButtonsTest, PostAnKnopfKommtUeberDieEreignisschleife) {
  EXPECT_EQ(radio.PostAnKnopf(7, 0x00F5, 0, 0), 0);
  ASSERT_EQ(radio.PostAnKnopf(1, 0x00F5, 0, 0), 1);  // click
  EXPECT_EQ(auswahl, 0);
  QApplication::processEvents();
  EXPECT_EQ(auswahl, 1);
  ASSERT_EQ(radio.PostAnKnopf(2, 0x000A, 0, 0), 1);  // disable
  QApplication::processEvents();
  EXPECT_FALSE(radio.Knopf(2)->isEnabled());
  radio.PostAnKnopf(2, 0x00F5, 0, 0);  // a disabled button takes no click
  QApplication::processEvents();
  EXPECT_EQ(auswahl, 1);
}

}  // namespace
