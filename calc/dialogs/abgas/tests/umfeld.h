// What the page tests share: a private copy of the default database with
// the calculation environment over it, a private profile, headless
// messages, the head's page maker, and helpers that act on controls by id
// as a user does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "calc/dialogs/abgas/registrierung.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "kwxlib/ui/testbasis/layout.h"

namespace abgas_test {

class SeitenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string muster = (std::filesystem::temp_directory_path() / "zv_abgas_XXXXXX").string();
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    ordner = muster;
    SetzeProgrammProfil(ordner + "/Tarvelin13384.ini");
    kwx::setMessages(&meldungen);
    for (const auto& e : std::filesystem::directory_iterator(ZV_BINARY_ROOT "/data/db"))
      std::filesystem::copy_file(e.path(), ordner + "/" + e.path().filename().string());
    db = std::make_unique<CDatenbank>(ordner);
    ASSERT_TRUE(zv::run::RichteRechenumgebungEin(*db));
    zv::dlg::RegistriereAbgasSeiten();
    std::filesystem::create_directories(ZV_SHOTS);
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets()) w->deleteLater();
    QApplication::processEvents();
    kwx::setMessages(nullptr);
    SetzeProgrammProfil("");
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
  }

  std::string ordner;
  kwx::HeadlessMessages meldungen;
  std::unique_ptr<CDatenbank> db;
};

// Types into an edit and leaves it for `weiter`, as a user does: the
// edit's value takes the text and reports the change to its dialog.
inline void Tippe(QWidget* seite, int id, const QString& text, int weiter) {
  auto* e = qobject_cast<QLineEdit*>(kwxui::GetDlgItem(seite, id));
  ASSERT_NE(e, nullptr) << id;
  ASSERT_TRUE(e->isEnabled()) << id;
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, text);
  QWidget* n = kwxui::GetDlgItem(seite, weiter);
  ASSERT_NE(n, nullptr) << weiter;
  n->setFocus();
  QApplication::processEvents();
}

// Chooses the entry that begins with `text` in a combo box as a click does.
inline void Waehle(QWidget* seite, int id, const QString& text) {
  auto* c = qobject_cast<QComboBox*>(kwxui::GetDlgItem(seite, id));
  ASSERT_NE(c, nullptr) << id;
  int i = -1;
  for (int k = 0; k < c->count() && i < 0; ++k)
    if (c->itemText(k).startsWith(text)) i = k;
  ASSERT_GE(i, 0) << id << " " << text.toStdString();
  c->setCurrentIndex(i);
  emit c->activated(i);
  QApplication::processEvents();
}

inline void Foto(QWidget* w, const std::string& name) {
  // Every picture of a window is also its layout check, shown as the user sees it.
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(w)) << name;
  w->grab().save(QString::fromStdString(std::string(ZV_SHOTS) + "/" + name + ".png"));
}

}  // namespace abgas_test
