// What the page tests share: a private copy of the default database with
// the calculation environment over it, a private profile, scripted
// messages, and the pictures of the pages.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calc/dialogs/waerme/waerme_seiten.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/plant/umfeld.h"
#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/testbasis/layout.h"

namespace waerme_test {

class WaermeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string muster = (std::filesystem::temp_directory_path() / "zv_waerme_XXXXXX").string();
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    ordner = muster;
    SetzeProgrammProfil(ordner + "/Tarvelin13384.ini");
    // The terms are accepted and the database is new, unless a test says otherwise.
    ProfilSchreibeString("WRZ", "Haftung", "1");
    ProfilSchreibeString("Datenbank", "Anzeige_W", "1");
    kwx::setMessages(&meldungen);
    for (const auto& e : std::filesystem::directory_iterator(ZV_DEFAULT_DB))
      std::filesystem::copy_file(e.path(), ordner + "/" + e.path().filename().string());
    db = std::make_unique<CDatenbank>(ordner);
    ASSERT_TRUE(zv::run::RichteRechenumgebungEin(*db));
    zv::plant::SetzeDatenbank(db.get());
    zv::dlg::RegistriereWaermeSeiten();
    zv::dlg::waerme::MailOptionen() = {"", ordner};
  }
  void TearDown() override {
    zv::dlg::waerme::SetzeDialogLauf({});
    zv::plant::SetzeWaermeSeitenFabrik(nullptr);
    kwx::setMessages(nullptr);
    SetzeProgrammProfil("");
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
  }
  std::vector<std::string> Meldungen() const {
    std::vector<std::string> t;
    for (const auto& r : meldungen.requests()) t.push_back(r.text);
    return t;
  }
  static void Bild(QWidget& w, const char* name) {
    QDir().mkpath(QStringLiteral(ZV_SHOTS));
    // Every picture of a window is also its layout check, shown as the user sees it.
    EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(&w)) << name;
    const QPixmap bild = w.grab();
    ASSERT_FALSE(bild.isNull());
    ASSERT_TRUE(bild.save(QStringLiteral(ZV_SHOTS "/") + QString::fromUtf8(name)));
  }

  std::string ordner;
  kwx::HeadlessMessages meldungen;
  std::unique_ptr<CDatenbank> db;
};

}  // namespace waerme_test
