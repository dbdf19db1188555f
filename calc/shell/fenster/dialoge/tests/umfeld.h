// What the dialog tests share: a private profile, the headless message
// service, controls found by id and screenshots.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/testbasis/layout.h"

namespace dlg_test {

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string muster = (std::filesystem::temp_directory_path() / "zv_dialoge_XXXXXX").string();
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    ordner = muster;
    profil = ordner + "/Tarvelin13384.ini";
    SetzeProgrammProfil(profil);
    kwx::setMessages(&meldungen);
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets()) w->deleteLater();
    QApplication::processEvents();
    kwx::setMessages(nullptr);
    SetzeProgrammProfil("");
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
  }
  template <class W = QWidget>
  static W* Id(QWidget* dlg, int id) {
    auto* w = qobject_cast<W*>(kwxui::GetDlgItem(dlg, id));
    EXPECT_NE(w, nullptr) << id;
    return w;
  }
  static void Klick(QWidget* dlg, int id) {
    auto* b = Id<QAbstractButton>(dlg, id);
    ASSERT_NE(b, nullptr);
    b->click();
    QApplication::processEvents();
  }
  static void Bild(QWidget* w, const std::string& name) {
    QDir().mkpath(ZV_SHOTS);
    const QString datei = QString(ZV_SHOTS) + "/" + QString::fromStdString(name) + ".png";
    // Every picture of a window is also its layout check, shown as the user sees it.
    EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(w)) << name;
    EXPECT_TRUE(w->grab().save(datei)) << datei.toStdString();
  }
  std::string ordner, profil;
  kwx::HeadlessMessages meldungen;
};

}  // namespace dlg_test
