// What the run tests share: a private copy of the default database with the
// calculation environment over it, a private profile, headless dialogs and
// messages, and the plants of the tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calc/document/run/beispielanlage.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/tables/brennstoffe.h"
#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"

namespace lauf_test {

struct Aufzeichnung : DokumentDialoge {
  std::vector<int> befehle;
  void PosteBefehl(int b) override { befehle.push_back(b); }
};

class LaufTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string muster = (std::filesystem::temp_directory_path() / "zv_run_XXXXXX").string();
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    ordner = muster;
    SetzeProgrammProfil(ordner + "/Tarvelin13384.ini");
    kwx::setMessages(&meldungen);
    SetzeDokumentDialoge(&dialoge);
    for (const auto& e : std::filesystem::directory_iterator(ZV_BINARY_ROOT "/data/db"))
      std::filesystem::copy_file(e.path(), ordner + "/" + e.path().filename().string());
    db = std::make_unique<CDatenbank>(ordner);
    ASSERT_TRUE(zv::run::RichteRechenumgebungEin(*db));
  }
  void TearDown() override {
    SetzeDokumentDialoge(nullptr);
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

  std::string ordner;
  kwx::HeadlessMessages meldungen;
  Aufzeichnung dialoge;
  std::unique_ptr<CDatenbank> db;
};

// A single-occupancy plant of one heat generator of the default database
// straight into one chimney section (no connecting piece).
struct Schornstein {
  double hoehe, dh, wand, wdw, rauh;
  int bauweise;
};
inline void BaueEinfach(CZorvaneDoc& doc, const char* hersteller, const char* typ, int brstnr, double qn,
                        const Schornstein& s, bool ueberdruck = false) {
  doc.SetzeAktuell();
  CAufBauE neu = doc.Aufbau;
  neu.m_AbsSchorn.Wert = 0;
  neu.m_AbsVerb.Wert = -1;
  doc.UebernimmAufbau(neu, 1, true);
  doc.Aufbau.m_Status = 1;
  doc.Aufbau.m_Grunddaten.m_Status = 1;
  doc.AufRaum.EingabeStatus = 1;
  doc.Aufbau.m_Ueberdruck.Wert = ueberdruck ? 1 : 0;
  CWaerme& w = *doc.WaermeListe.at(0);
  w.m_Hersteller.Text = hersteller;
  w.m_Typ.Text = typ;
  w.m_Baujahr.Text = "";
  w.m_Brennstoff.Wert = BrennstoffIndex(static_cast<std::uint32_t>(brstnr));
  w.m_QnVL.Wert = qn;
  w.SucheInDatenbank();
  zv::run::SetzeRundrohr(*doc.SchornListe.at(0), {s.hoehe, s.hoehe, s.dh, s.wand, s.wdw, s.rauh, s.bauweise});
  doc.SKopf.EingabeStatus = 1;
  doc.SetModifiedFlag(1);
}

// The masonry chimney of 8 m most run tests put the oil boiler on, and the
// plant of that boiler of the default database (25 kW, natural draught)
// straight into it.
constexpr Schornstein kGemauert{8.0, 0.16, 0.115, 0.12, 0.005, 1};
inline void BaueOelkessel(CZorvaneDoc& doc, const Schornstein& s = kGemauert) {
  BaueEinfach(doc, "Orvalen Heiztechnik AG", "Oleon 25 NT (Öl-Niedertemperaturkessel)", 10, 25.0, s);
}

// The multiple-occupancy example plant (three oil boilers of the default
// database with their curves, one per occupancy), marked modified.
inline void BaueMehrfach(CZorvaneDoc& doc) {
  zv::run::BaueBeispielMehrfamilienhaus(doc);
  doc.SetModifiedFlag(1);
}

// The example house with three wood stoves of 8 kW in place of its
// boilers, one per storey, each on 1 m of connecting piece of 150 mm rising
// 0.5 m, on a chimney of 200 mm in sections of 3, 3 and 5 m. The stoves'
// values are set here, not taken from the database:
//   full load  8.71 g/s at 280 °C, CO2 9 %, draught needed 12 Pa
//   part load  5.50 g/s at 210 °C, CO2 7 %, draught needed  8 Pa
// Their draught curve (the wood stove's kind 0) is P_W(m) = P_W,n (m/m_n)^4:
// a stove that gets more draught than it needs draws more flue gas. Each
// has the largest permitted draught `zugGrenze` at both loads (0: none).
inline void BaueKaminoefen(CZorvaneDoc& doc, double zugGrenze) {
  zv::run::BaueBeispielMehrfamilienhaus(doc, 3);
  for (auto& w : doc.WaermeListe) {
    w->m_Hersteller.Text = "Kessmar Feuerstätten GmbH";
    w->m_Typ.Text = "Flammo 8 (Kaminofen)";
    w->m_Brennstoff.Wert = BrennstoffIndex(11u);
    w->m_QnVL.Wert = 8.0;
    w->SucheInDatenbank();
    w->m_MassenstromVL.Wert = 0.00871;
    w->m_TwVL.Wert = 280.0;
    w->m_CO2VL.Wert = 9.0;
    w->m_PwVL.Wert = 12.0;
    w->m_Teillast.Wert = 1;
    w->m_QnTL.Wert = 4.0;
    w->m_MassenstromTL.Wert = 0.0055;
    w->m_TwTL.Wert = 210.0;
    w->m_CO2TL.Wert = 7.0;
    w->m_PwTL.Wert = 8.0;
    w->m_Geraeteart.Wert = 1;
    zv::run::SetzeKennlinien(*w, 0, 11u);
    w->m_UnterdruckGrenze.Wert = zugGrenze > 0.0 ? 1 : 0;
    w->m_UnterdruckMaxVL.Wert = w->m_UnterdruckMaxTL.Wert = zugGrenze;
  }
  for (auto& v : doc.VerbListe) zv::run::SetzeRundrohr(*v, {1.0, 0.5, 0.15, 0.001, 0.05, 0.001, -1});
  zv::run::SetzeRundrohr(*doc.SchornListe.back(), {5.0, 5.0, 0.2, 0.115, 0.12, 0.005, 1});
  doc.SetModifiedFlag(1);
}

}  // namespace lauf_test
