// The fixture of the master-data tests: a copy of the shipped tables, the
// program profile beside it, the headless message service, and the views
// another process has of the tables.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <QtTest/QtTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "kwxlib/ui/controlid.h"
#include "platform/xbase/table.h"
#include "kwxlib/ui/testbasis/layout.h"

namespace fs = std::filesystem;

class StammdatenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string muster = (std::filesystem::temp_directory_path() / "zv_stamm_XXXXXX").string();
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    ordner = muster;
    fs::copy(ZV_DB, ordner + "/db");
    SetzeProgrammProfil(ordner + "/Tarvelin13384.INI");
    kwx::setMessages(&meldungen);
    db = std::make_unique<CDatenbank>(ordner + "/db");
    db->OeffneDatenbanken();
    ASSERT_EQ(db->m_bFehler, 0);
    fs::create_directories(ZV_SHOTS);
  }
  void TearDown() override {
    db.reset();
    kwx::setMessages(nullptr);
    SetzeProgrammProfil("");
    fs::remove_all(ordner);
  }
  static void Bild(QWidget* w, const char* name) {
    // Every picture of a window is also its layout check, shown as the user sees it.
    EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(w)) << name;
    w->grab().save(QString::fromStdString(std::string(ZV_SHOTS) + "/" + name + ".png"));
  }
  // What another process sees of a table: a fresh open of the file.
  long Saetze(const char* tabelle) {
    auto t = zv::xbase::Table::open(ordner + "/db/" + tabelle + ".DBF", zv::xbase::Access::ReadOnly);
    return t->recordCount();
  }
  // The records whose field holds the text, counted by a child process
  // that opens the table file itself; -1 when the child failed.
  long ZaehleImAnderenProzess(const char* tabelle, const char* feld, const std::string& text) {
    const std::string pfad = ordner + "/db/" + tabelle + ".DBF";
    int rohr[2];
    if (pipe(rohr) != 0) return -1;
    const pid_t kind = fork();
    if (kind == 0) {
      close(rohr[0]);
      long n = 0;
      try {
        auto t = zv::xbase::Table::open(pfad, zv::xbase::Access::ReadOnly);
        for (bool ok = t->top(); ok; ok = t->skip())
          if (!t->deleted() && t->fieldOrThrow(feld).text() == text) ++n;
      } catch (...) {
        n = -1;
      }
      if (write(rohr[1], &n, sizeof n) != sizeof n) _exit(1);
      _exit(0);
    }
    close(rohr[1]);
    long n = -1;
    if (read(rohr[0], &n, sizeof n) != sizeof n) n = -1;
    close(rohr[0]);
    int status = 0;
    waitpid(kind, &status, 0);
    return n;
  }
  std::string ordner;
  kwx::HeadlessMessages meldungen;
  std::unique_ptr<CDatenbank> db;
};

template <class T>
T* Feld(QWidget* dlg, int id) {
  return qobject_cast<T*>(kwxui::GetDlgItem(dlg, id));
}

inline std::string LiesDatei(const std::string& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}


inline void Klick(QWidget* dlg, int id) { QTest::mouseClick(Feld<QPushButton>(dlg, id), Qt::LeftButton); }
