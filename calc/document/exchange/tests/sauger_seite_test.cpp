// The fan page's preparation from a calculated plant and the take-over of
// the page's result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calc/document/exchange/sauger_vorbereitung.h"
#include "calc/document/run/beispielanlage.h"
#include "calc/document/run/tests/lauf_umfeld.h"
#include "calc/results/ergebnis.h"
#include "calc/tables/bindings/tabellen_bindung.h"

namespace {

using lauf_test::LaufTest;

class SaugerSeiteTest : public LaufTest {
 protected:
  // The other tests of this program run without a database: the bindings
  // must not outlive this one's.
  void TearDown() override {
    zv::bindings::RegistriereTabellen(nullptr);
    LaufTest::TearDown();
  }
  // An oil boiler on 8 m of masonry chimney, not yet calculated.
  void Baue(CZorvaneDoc& doc) {
    lauf_test::BaueEinfach(doc, "Orvalen Heiztechnik AG", "Oleon 25 NT (Öl-Niedertemperaturkessel)", 10, 25.0,
                           {8.0, 0.16, 0.115, 0.12, 0.005, 1});
  }
  bool Gepostet(int befehl) const {
    return std::find(dialoge.befehle.begin(), dialoge.befehle.end(), befehl) != dialoge.befehle.end();
  }
};

// Without results the plant is calculated first; the fan then carries the
// top section's flue gas, the air pressure, the smallest draught surplus of
// full and part load, the case code of the boiler and the section's area.
TEST_F(SaugerSeiteTest, VorbereitungRechnetZuerstUndUebernimmtDenArbeitspunkt) {
  CZorvaneDoc doc;
  Baue(doc);
  zv::run::CRechenlauf lauf(doc);
  ASSERT_EQ(doc.SKopf.AnzahlErgebnisse(), 0);
  ASSERT_TRUE(zv::exchange::BereiteSaugerVor(doc, lauf));
  const int k = doc.SKopf.SucheErgebnis(1);
  ASSERT_GE(k, 0);
  const CSchorn& s = *doc.SchornListe.back();
  double m = 0.0, r = 0.0;
  ASSERT_TRUE(s.GetErgebnisWert(true, k, 4, m));
  s.GetErgebnisWert(true, k, 5, r);
  const CSauger& f = doc.Sauger;
  EXPECT_GT(m, 0.005);
  EXPECT_DOUBLE_EQ(f.m_Betrieb.m, m);
  // The fan is sized for the flue gas the proof has at the outlet at full
  // load (the colder state of the other series is not the operating point).
  EXPECT_DOUBLE_EQ(f.m_TVorschlag, doc.SKopf.Ergebnisse[static_cast<std::size_t>(k)]->Tob);
  EXPECT_GT(f.m_TVorschlag, 60.0);
  EXPECT_DOUBLE_EQ(f.m_Betrieb.R, r);
  EXPECT_DOUBLE_EQ(f.m_Betrieb.pL, doc.Aufbau.m_Grunddaten.Luftdruck());
  EXPECT_DOUBLE_EQ(f.m_Betrieb.A, s.Flaeche.Wert);
  EXPECT_DOUBLE_EQ(f.m_Betrieb.SE, doc.Aufbau.m_Grunddaten.SicherheitStroemung());
  // Without a connecting piece the boiler's own state gives the densities.
  EXPECT_GT(f.m_Betrieb.rho1, 0.5);
  EXPECT_GT(f.m_Betrieb.w1, 0.0);
  double p = doc.SKopf.Ergebnisse[static_cast<std::size_t>(k)]->Pz - doc.SKopf.Ergebnisse[static_cast<std::size_t>(k)]->Pze;
  const int teil = doc.SKopf.SucheErgebnis(2);
  if (teil >= 0)
    p = std::min(p, doc.SKopf.Ergebnisse[static_cast<std::size_t>(teil)]->Pz -
                        doc.SKopf.Ergebnisse[static_cast<std::size_t>(teil)]->Pze);
  EXPECT_NEAR(f.m_Betrieb.P0, p, 0.005);
  EXPECT_EQ(f.m_Wert2, 2u);   // oil, not an open fireplace
  EXPECT_EQ(f.m_Merker, 0u);  // single occupancy
}

// Multiple occupancy: the operating point is the flue gas of the first
// chimney section in the run's own series, with the plant's mass flow.
TEST_F(SaugerSeiteTest, VorbereitungInMehrfachbelegung) {
  CZorvaneDoc doc;
  zv::run::BaueBeispielMehrfamilienhaus(doc);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  ASSERT_TRUE(zv::exchange::BereiteSaugerVor(doc, lauf));
  const CSchorn& s = *doc.SchornListe.front();
  double m = 0.0, t = 0.0;
  ASSERT_TRUE(s.GetErgebnisWert(false, 0, 4, m));
  s.GetErgebnisWert(false, 0, 1, t);
  const CSauger& f = doc.Sauger;
  EXPECT_GT(f.m_Betrieb.m, 0.01);  // three boilers, each about 5 to 6 g/s
  EXPECT_DOUBLE_EQ(f.m_Betrieb.m, m);
  EXPECT_GT(f.m_TVorschlag, 50.0);
  EXPECT_DOUBLE_EQ(f.m_TVorschlag, t);
  EXPECT_EQ(f.m_Merker, 1u);
}

// The page's result: accepted with or without a fan in use, cancelled for a
// new or for a confirmed fan.
TEST_F(SaugerSeiteTest, UebernahmeDerSeite) {
  struct Fall {
    const char* name;
    int ergebnis;
    std::uint32_t nutzung;     // the page's use mark (1: no fan in use)
    int bestaetigt;            // the document's fan confirmed before
    bool neuRechnen, gueltig, zurueckgesetzt;
  } faelle[] = {
      {"angenommen ohne Sauger", 1, 1, 0, true, false, false},
      {"angenommen mit Sauger", 1, 0, 0, false, true, true},
      {"abgebrochen, neu", 0, 0, 0, true, false, false},
      {"abgebrochen, bestätigt", 0, 0, 1, false, true, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    dialoge.befehle.clear();
    CZorvaneDoc doc;
    Baue(doc);
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    doc.Sauger.EingabeStatus = static_cast<std::uint32_t>(f.bestaetigt);
    ASSERT_TRUE(zv::exchange::BereiteSaugerVor(doc, lauf));
    CSauger seite;
    seite = doc.Sauger;
    seite.m_Wert1 = f.nutzung;
    seite.m_Typ.Text = "Testsauger";
    zv::exchange::UebernimmSaugerDialog(doc, lauf, seite, f.ergebnis);
    EXPECT_EQ(Gepostet(40005), f.neuRechnen);
    EXPECT_EQ(doc.ErgebnisGueltig, f.gueltig ? 1 : 0);
    if (f.ergebnis == 1) {
      EXPECT_EQ(doc.Sauger.m_Typ.Text, f.nutzung == 0 ? "Testsauger" : "");
    }
    if (f.zurueckgesetzt) {
      for (const auto& e : doc.SKopf.Ergebnisse) EXPECT_DOUBLE_EQ(e->Pz, e->Pze);
    }
    if (f.ergebnis == 0 && f.bestaetigt == 0) {
      EXPECT_EQ(doc.Sauger.m_Wert1, 1u);
    }
  }
}

}  // namespace
