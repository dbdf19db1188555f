// A trade database in a temporary folder for the tests: "VarnHANDEL.ini"
// with root, data folder and year history, the project tables of two
// business years, and a private settings folder (XDG_CONFIG_HOME) so the
// program's profile, "qeb.ini" and "Anwender.dat" stay inside the test.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "kwxlib/core/messages.h"
#include "platform/profile/inifile.h"
#include "platform/xbase/table.h"
#include "projects/model/prj_einstellungen.h"
#include "projects/model/recset.h"
#include "quote/projects/handel_ini.h"
#include "quote/projects/prj_tabellen.h"

struct Projekt {
  std::string nr, kunde, name, bau1, bau2, aenderung, waehrung = "Euro";
  int status = 0;
  double euroEnd = 0, eingEur = 0, endSumme = 0, eingPre = 0;
  bool geloescht = false;
  double mwst = 19;  // the quotation program's default rate
};

class HandelsDb {
 public:
  HandelsDb() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zvprjXXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
    root = dir + "/handel";
    std::filesystem::create_directories(root);
    std::filesystem::create_directories(dir + "/config");
    ::setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    // The suite's data of this user (shipped forms a test puts there).
    ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    ini = dir + "/VarnHANDEL.ini";
    SetHandelIniPfad(ini);
    zv::profile::writeProfileString(ini, "Datenbank", "Root", root);
    zv::profile::writeProfileString(ini, "Datenbank", "Pfad", root + "/2003");
    zv::profile::writeProfileString(ini, "Datenbank", "Jahr", "2003");
    zv::profile::writeProfileString(ini, "Datenbank", "Historie", "2001,2002,2003");
    varnprj::SetProgrammPfad(dir);
    varnprj::Settings() = {};
    varnprj::Settings().Root = root;
    kwx::setMessages(&meldungen);
  }
  ~HandelsDb() {
    varnprj::RecSet().SchliesseDatenbank();
    kwx::setMessages(nullptr);
    SetHandelIniPfad("");
    std::filesystem::remove_all(dir);
  }

  // Appends projects to the year's QEBPRJ (created with the quotation
  // program's layout when missing).
  void Lege(int jahr, std::initializer_list<Projekt> projekte) {
    const std::string ordner = root + "/" + std::to_string(jahr);
    std::filesystem::create_directories(ordner);
    CSetQebProjekte set(ordner + "/QEBPRJ");
    for (const Projekt& p : projekte) {
      set.AppendBlank();
      set.SetWert("PROJEKTNR", p.nr);
      set.SetWert("KUNDENNR", p.kunde);
      set.SetWert("EMKUNDENR", p.kunde);
      set.SetWert("EMPNAME1", p.name);
      set.SetWert("BAUVOR1", p.bau1);
      set.SetWert("BAUVOR2", p.bau2);
      set.SetWert("AENDERUNG", p.aenderung);
      set.SetWert("WAEHRUNG", p.waehrung);
      set.SetZahl("STATUS", p.status);
      set.SetZahl("EURO_END", p.euroEnd);
      set.SetZahl("EINGPREEUR", p.eingEur);
      set.SetZahl("END_SUMME", p.endSumme);
      set.SetZahl("EINGPRE", p.eingPre);
      set.SetZahl("MWST", p.mwst);
      set.Flush();
      if (p.geloescht) {
        set.Tabelle()->setDeleted();
        set.Flush();
      }
    }
    set.SetTabelleSchliessen();
  }

  std::string dir, root, ini;
  kwx::HeadlessMessages meldungen;
};
