// A trade database for the customer tool's tests: a temporary folder with
// "VarnHANDEL.ini" (Root with a trailing separator, a year folder), the
// tool's profile beside it, the tables opened as the program opens them,
// and the headless message service that records every box.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "customers/programm/modell/datenbank.h"
#include "customers/programm/modell/einstellungen.h"
#include "kwxlib/core/messages.h"
#include "platform/profile/inifile.h"
#include "quote/projects/handel_ini.h"

namespace kundetest {

// Stores a customer as given, over whatever the number holds (the setup of
// a test: every question answered yes).
inline bool Speichere(kunde::CDatenbank& db, kunde::CKunde& k, bool& gekappt) {
  struct Ja : kunde::SpeicherFragen {
    bool Ueberschreiben(const std::string&) override { return true; }
    bool Aenderungen(const std::string&) override { return true; }
  } ja;
  const kunde::SpeicherErgebnis e = db.SpeichereKunde(k, {}, false, true, ja);
  gekappt = e.gekappt;
  return e.gespeichert;
}

class Umfeld : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "varnkundeXXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
    root = dir + "/db";
    jahr = root + "/2026";
    std::filesystem::create_directories(jahr);
    ini = dir + "/VarnHANDEL.ini";
    zv::profile::writeProfileString(ini, "Datenbank", "Root", root + "/");
    zv::profile::writeProfileString(ini, "Datenbank", "Pfad", jahr);
    zv::profile::writeProfileString(ini, "Datenbank", "Jahr", "2026");
    SetHandelIniPfad(ini);
    kunde::SetzeProfilDatei(dir + "/VarnKunde.ini");
    kwx::setMessages(&meldungen);
    ASSERT_TRUE(db.Oeffnen());
  }
  void TearDown() override {
    db.Schliessen();
    kwx::setMessages(nullptr);
    SetHandelIniPfad({});
    kunde::SetzeProfilDatei({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // A stored customer.
  void Kunde(const std::string& nr, const std::string& name, const std::string& ort = "München") {
    kunde::CKunde k;
    k.m_KundenNr.Text = nr;
    k.m_Name1.Text = name;
    k.m_Strasse.Text = "Hauptstraße 1";
    k.m_Plz.Text = "80331";
    k.m_Ort.Text = ort;
    bool gekappt = false;
    ASSERT_TRUE(Speichere(db, k, gekappt));
  }
  std::vector<std::string> Texte() const {
    std::vector<std::string> t;
    for (const auto& r : meldungen.requests()) t.push_back(r.text);
    return t;
  }

  std::string dir, root, jahr, ini;
  kwx::HeadlessMessages meldungen;
  kunde::CDatenbank db;
};

}  // namespace kundetest
