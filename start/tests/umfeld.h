// The start centre's surroundings in a temporary folder: a private
// XDG_CONFIG_HOME (the profile "TarvelinVarnSTART" lands there), a trade
// database root with year folders, "VarnHANDEL.ini" beside it, and the
// headless message service that records what the start centre says.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "kwxlib/core/messages.h"
#include "platform/profile/inifile.h"
#include "platform/system/files.h"
#include "platform/xbase/xbase.h"
#include "quote/projects/handel_ini.h"
#include "quote/projects/prj_layouts.h"
#include "start/startzentrale.h"

namespace starttest {

namespace fs = std::filesystem;

class Umfeld : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string muster = (std::filesystem::temp_directory_path() / "zv_start_XXXXXX").string();
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    ordner = muster;
    altConfig = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", (ordner + "/config").c_str(), 1);
    root = ordner + "/db";
    fs::create_directories(root);
    ini = ordner + "/VarnHANDEL.ini";
    aufruf = ordner + "/aufruf.txt";
    SetHandelIniPfad(ini);
    profil = zv::start::ProfilDatei();
    kwx::setMessages(&meldungen);
  }
  void TearDown() override {
    kwx::setMessages(nullptr);
    SetHandelIniPfad({});
    if (altConfig.empty()) unsetenv("XDG_CONFIG_HOME"); else setenv("XDG_CONFIG_HOME", altConfig.c_str(), 1);
    std::error_code ec;
    fs::remove_all(ordner, ec);
  }

  void SetzeIni(const char* sektion, const char* schluessel, const std::string& wert) {
    zv::profile::writeProfileString(ini, sektion, schluessel, wert);
  }
  void SetzeProfil(const char* sektion, const char* schluessel, const std::string& wert) {
    zv::profile::writeProfileString(profil, sektion, schluessel, wert);
  }

  // An empty project table of the quotation program's layout.
  std::unique_ptr<zv::xbase::Table> ErzeugeTabelle(const std::string& pfad, const PrjLayout& layout) {
    fs::create_directories(fs::path(pfad).parent_path());
    return zv::xbase::Table::create(pfad, layout.felder, layout.tags);
  }
  static void Zeile(zv::xbase::Table& t, const std::string& nr, const std::string& bau, const std::string& datum,
                    int status = 0, bool geloescht = false, const std::string& jahr = {}) {
    t.appendBlank();
    t.fieldOrThrow("PROJEKTNR").setText(nr);
    t.fieldOrThrow("BAUVOR1").setText(bau);
    t.fieldOrThrow("WIEDERVORL").setText(datum);
    t.fieldOrThrow("STATUS").setInteger(status);
    if (!jahr.empty()) t.fieldOrThrow("SAVEYEAR").setText(jahr);
    if (geloescht) t.setDeleted(true);
    t.flush();
  }

  // A stand-in program: writes its working folder, its argument count and
  // each argument on a line of `aufruf`.
  std::string Skript(const std::string& name) {
    const std::string pfad = ordner + "/bin/" + name;
    fs::create_directories(ordner + "/bin");
    std::ofstream(pfad) << "#!/bin/sh\n{ pwd; echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \""
                        << aufruf << ".tmp\"\nmv \"" << aufruf << ".tmp\" \"" << aufruf << "\"\n";
    fs::permissions(pfad, fs::perms::owner_all);
    return pfad;
  }
  // What the stand-in wrote, once it ran (waits up to 10 s); empty when not.
  std::string Aufruf(int warteMs = 10000) {
    for (int i = 0; i < warteMs / 20; ++i) {
      if (auto t = zv::sys::readFile(aufruf)) return *t;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
  }

  std::string ordner, root, ini, profil, altConfig;
  std::string aufruf;
  kwx::HeadlessMessages meldungen;
};

}  // namespace starttest
