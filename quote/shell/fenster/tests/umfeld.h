// The test surroundings of QEB's windows: a private profile, trade
// settings and database root per test, and the program started through its
// own start sequence with its real frame.
#pragma once

#include <QApplication>
#include <QTest>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "kwxlib/ui/testbasis/layout.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "quote/document/qebumgebung.h"
#include "quote/projects/handel_ini.h"
#include "quote/shell/fenster/qebprogramm.h"
#include "quote/shell/startwerte.h"
#include "kwxlib/ui/testbasis/benutzer.h"

namespace qebtest {

namespace fs = std::filesystem;

inline void Bild(QWidget* w, const char* name) {
  fs::create_directories(ZV_SHOTS "/quote_shell");
  const QString datei = QStringLiteral(ZV_SHOTS "/quote_shell/") + name + ".png";
  // Every picture of a window is also its layout check, shown as the user sees it.
  EXPECT_TRUE(kwxui::test::ZeigeUndPruefe(w)) << name;
  EXPECT_TRUE(w->grab().save(datei)) << datei.toStdString();
}

// A private profile, trade settings and database root for each test.
struct Umfeld {
  fs::path ordner;
  kwx::HeadlessMessages meldungen;
  // `datenordner`: the profile names a folder of the user's files
  // ("DatPfad"), where a new quotation's file name is put.
  explicit Umfeld(bool datenordner = false) {
    ordner = fs::temp_directory_path() / ("qebfenster_" + std::to_string(getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(ordner);
    fs::create_directories(ordner / "root");
    {
      std::ofstream profil(ordner / "QEB_tarvelin.INI");
      profil << "[Global]\r\n1stemal=0\r\n";
      if (datenordner) {
        fs::create_directories(ordner / "daten");
        profil << "DatPfad=" << (ordner / "daten").string() << "\r\n";
      }
    }
    std::ofstream(ordner / "VarnHANDEL.ini") << "[Datenbank]\r\nRoot=" << (ordner / "root").string()
                                             << "\r\nPfad=" << (ordner / "root" / "2026").string()
                                             << "\r\nJahr=2026\r\nBezirk=007\r\n";
    SetHandelIniPfad((ordner / "VarnHANDEL.ini").string());
    qeb::RichteProfilEin((ordner / "QEB_tarvelin.INI").string());
    startProfil = Profil();
    kwx::setMessages(&meldungen);
  }
  ~Umfeld() {
    kwx::setMessages(nullptr);
    SetHandelIniPfad({});
    SetzeProgrammProfil({});
    QebUmgebung().Profil = {};
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(ordner, ec);
  }
  std::string Profil() const { return (ordner / "QEB_tarvelin.INI").string(); }
  // The profile the program is started with; empty: the one it finds
  // itself, as when the user starts it.
  std::string startProfil;
};

struct Start {
  Umfeld& u;
  CQebProgramm programm;
  // The start question of the form view (and any other modal window of the
  // start) is answered with cancel, as a user who closes it; a window that
  // `antworten` answers (it says so with true) is left to it.
  QTimer schliesser;
  std::vector<QString> modale;
  explicit Start(Umfeld& umfeld, const std::string& befehlszeile,
                 std::function<bool(QDialog*)> antworten = {})
      : u(umfeld) {
    QObject::connect(&schliesser, &QTimer::timeout, [this, antworten] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        if (antworten && antworten(d)) return;
        modale.push_back(d->windowTitle());
        d->reject();
      }
    });
    schliesser.start(50);
    programm.ProfilDatei = u.startProfil;
    programm.InitInstance(befehlszeile);
  }
  ~Start() { programm.ExitInstance(); }
  // After the start question came and was cancelled: the commands' own
  // dialogs are the test's to answer.
  void Bereit() {
    QTest::qWait(300);
    schliesser.stop();
  }
};

// Runs `handlung` on the next modal window that opens while a command runs
// (the command waits in its dialog meanwhile). One that does not come fails
// the test, which then ends.
inline void BeimNaechstenDialog(std::function<void(QWidget*)> handlung) {
  kwxui::test::BeimModalen("ein modales Fenster", [](QWidget*) { return true; }, std::move(handlung));
}


}  // namespace qebtest
