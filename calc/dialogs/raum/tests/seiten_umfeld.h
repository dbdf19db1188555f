// What the page tests share: typing into a value edit and leaving it as the
// user does, answering the next modal dialog, the headless message service
// and screenshots into the build tree.
#pragma once

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/testbasis/layout.h"
#include "kwxlib/ui/testbasis/benutzer.h"

namespace seiten_test {

template <class T = QWidget>
T* Id(QWidget* dialog, int id) {
  auto* w = qobject_cast<T*>(kwxui::GetDlgItem(dialog, id));
  EXPECT_NE(w, nullptr) << "control " << id;
  return w;
}


// Replaces the text of a value edit and leaves it with Tab (Shift+Tab with
// `zurueck`, for the last field of a page in the master dialog, whose Tab
// would move on to the next page).
inline void Tippe(QWidget* dialog, int id, const char* text, bool zurueck = false) {
  auto* e = Id<QLineEdit>(dialog, id);
  ASSERT_NE(e, nullptr);
  dialog->activateWindow();
  e->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  e->selectAll();
  QTest::keyClicks(e, QString::fromUtf8(text));
  if (zurueck) QTest::keyClick(e, Qt::Key_Backtab, Qt::ShiftModifier);
  else QTest::keyClick(e, Qt::Key_Tab);
  QApplication::processEvents();
  QApplication::processEvents();
}

using kwxui::test::BeimNaechstenDialog;

inline void Bild(QWidget* w, const std::string& name) {
  QDir().mkpath(ZV_SHOTS);
  const QString datei = QString(ZV_SHOTS) + "/" + QString::fromStdString(name) + ".png";
  // Every picture of a window is also its layout check, shown as the user sees it.
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(w)) << name;
  EXPECT_TRUE(w->grab().save(datei)) << datei.toStdString();
}

class SeitenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kwx::setMessages(&meldungen);
  }
  void TearDown() override {
    kwx::setMessages(nullptr);
    for (QWidget* w : QApplication::topLevelWidgets()) w->deleteLater();
    QApplication::processEvents();
  }
  std::vector<std::string> Meldungen() const {
    std::vector<std::string> t;
    for (const auto& r : meldungen.requests()) t.push_back(r.text);
    return t;
  }
  kwx::HeadlessMessages meldungen;
};

}  // namespace seiten_test
