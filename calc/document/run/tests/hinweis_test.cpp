// The advice text of a plant that fails its proof of function, the fresh
// advisor that goes with it, and the fan calculation the advisor's fan
// measure asks for.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "calc/document/run/opti.h"
#include "calc/physics/rechnen.h"
#include "calc/plant/umfeld.h"
#include "calc/results/ergebnis.h"
#include "calc/tables/kleine_tabellen.h"
#include "kwxlib/core/zahlen.h"
#include "lauf_umfeld.h"
#include "platform/xbase/table.h"

namespace {
using lauf_test::LaufTest;
using zv::run::COpti_E;
using zv::run::COpti_M;

const std::string kLinie = "\r\n" + std::string(50, '=') + "\r\n";

// Every test replaces the info texts of the default database by its own,
// "Info n" for each number the advice text may use, and the two section
// hints as templates. The template of 12 carries a conversion the caller
// does not fill.
class HinweisTest : public LaufTest {
 protected:
  void SetUp() override {
    LaufTest::SetUp();
    if (HasFatalFailure()) return;
    restriktiv = zv::plant::g_Restriktiv;
    zv::plant::g_Restriktiv = 1;
    zv::xbase::Table& t = *db->m_pInfoDB->Tabelle();
    t.zap();
    for (int n = 1; n <= 29; ++n) {
      t.appendBlank();
      t.fieldOrThrow("INFOID").setNumber(n);
      std::string text = "Info " + std::to_string(n);
      if (n == 11) text = "Abschnitt %d: %.1f K";
      if (n == 12) text = "Abschnitt %d (%n) liegt %.1f K unter %d";
      t.fieldOrThrow("INFO").setMemo(text);
      t.flush();
    }
    ASSERT_EQ(CZorvaneDoc::LiesInfoText(7), "Info 7" + kLinie);
  }
  void TearDown() override {
    zv::plant::g_Restriktiv = restriktiv;
    LaufTest::TearDown();
  }
  int restriktiv = 1;
};

std::string Texte(const std::vector<int>& nummern) {
  std::string t;
  for (int n : nummern) t += "Info " + std::to_string(n) + kLinie;
  return t;
}

// The advice without the proof rows that follow a condition's text
// ("Volllast (Druckbedingung): PZ - PZe = -3,5 Pa"): the tests of which
// texts are given look at the texts alone.
std::string OhneWerte(const std::string& text) {
  std::string aus;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t ende = text.find("\r\n", i);
    if (ende == std::string::npos) ende = text.size();
    const std::string zeile = text.substr(i, ende - i);
    const bool wert = zeile.find("): ") != std::string::npos && zeile.find(" = ") != std::string::npos;
    if (!wert) aus += text.substr(i, std::min(ende + 2, text.size()) - i);
    i = ende + 2;
  }
  return aus;
}

// A single-occupancy structure of two chimney sections and one connecting
// piece whose results a test writes itself.
void BaueOhneRechnung(CZorvaneDoc& doc) {
  doc.SetzeAktuell();
  CAufBauE neu = doc.Aufbau;
  neu.m_AbsSchorn.Wert = 1;
  neu.m_AbsVerb.Wert = 0;
  doc.UebernimmAufbau(neu, 1, true);
  ASSERT_EQ(doc.SchornListe.size(), 2u);
  ASSERT_EQ(doc.VerbListe.size(), 1u);
  ASSERT_FALSE(doc.WaermeListe.empty());
}

enum Verfehlt { DRUCK = BEDINGUNG_DRUCK, TEMPERATUR = BEDINGUNG_TEMPERATUR, ZULUFT = BEDINGUNG_ZULUFT };

void Ergebnis(CZorvaneDoc& doc, int code, std::initializer_list<Verfehlt> verfehlt, double tg = 50.0) {
  auto e = std::make_unique<CErgebnis>();
  e->Fallcode = code;
  e->Tg = tg;
  for (Verfehlt v : verfehlt) e->Erfuellt[v] = 0;
  doc.SKopf.Ergebnisse.push_back(std::move(e));
}

// A section size outside the product system's table (the system's
// smallest round size is 0.080 m).
void AusserhalbDesSystems(CRohr& r, double dh) {
  r.Schichten.Schicht[0].Systemschicht = 1;
  r.Schichten.Schicht[0].Systemnummer = 51722;
  r.QForm.Wert = 0;
  r.Dh.Wert = dh;
}

TEST_F(HinweisTest, EinfachbelegungNenntDieVerfehltenBedingungenDerFaelleVonHintenNachVorn) {
  using Richte = std::function<void(CZorvaneDoc&)>;
  struct Fall {
    const char* name;
    Richte richte;
    std::vector<int> erwartet;
  } faelle[] = {
      {"Unterdruck", [](CZorvaneDoc& d) { Ergebnis(d, 1, {DRUCK, TEMPERATUR, ZULUFT}); }, {1, 2, 8}},
      {"Überdruck",
       [](CZorvaneDoc& d) {
         d.Aufbau.m_Ueberdruck.Wert = 1;
         Ergebnis(d, 1, {DRUCK, TEMPERATUR, ZULUFT});
       },
       {6, 13, 8}},
      {"jeder Text einmal, der letzte Fall zuerst",
       [](CZorvaneDoc& d) {
         Ergebnis(d, 1, {DRUCK, TEMPERATUR});
         Ergebnis(d, 2, {DRUCK, ZULUFT});
       },
       {1, 8, 2}},
      {"alles erfüllt", [](CZorvaneDoc& d) { Ergebnis(d, 1, {}); }, {}},
      {"nur die Nebenluftvariante zählt",
       [](CZorvaneDoc& d) {
         d.Aufbau.m_Nebenluft.Wert = 1;
         Ergebnis(d, 1, {DRUCK, TEMPERATUR});
         Ergebnis(d, 9, {});
       },
       {}},
      {"Nebenluftvariante verfehlt",
       [](CZorvaneDoc& d) {
         d.Aufbau.m_Nebenluft.Wert = 1;
         Ergebnis(d, 1, {});
         Ergebnis(d, 9, {TEMPERATUR});
       },
       {2}},
      {"Nebenluft ohne Variante",
       [](CZorvaneDoc& d) {
         d.Aufbau.m_Nebenluft.Wert = 1;
         Ergebnis(d, 1, {TEMPERATUR});
       },
       {2, 25}},
      {"Wärmetauscher zu kalt",
       [](CZorvaneDoc& d) {
         d.Aufbau.m_Waermetauscher.Wert = 1;
         d.WTauscher.TempFehlerTeil = 1;
         Ergebnis(d, 1, {});
       },
       {26}},
      {"Wärmetauscher ohne Fehler",
       [](CZorvaneDoc& d) {
         d.Aufbau.m_Waermetauscher.Wert = 1;
         Ergebnis(d, 1, {});
       },
       {}},
      {"Formstücke des Wärmeerzeugers außerhalb ihres Bereichs",
       [](CZorvaneDoc& d) {
         d.WaermeListe[0]->m_Uebergang.Hinweise = 0x20;
         d.VerbListe[0]->Formstuecke.Hinweise = 0x40;
         Ergebnis(d, 1, {});
       },
       {10}},
      {"Formstücke von Verbindungsstück und Schornstein",
       [](CZorvaneDoc& d) {
         d.VerbListe[0]->Formstuecke.Hinweise = 0x40;
         d.SchornListe[1]->Formstuecke.Hinweise = 0x20;
         Ergebnis(d, 1, {});
       },
       {10, 10}},
      {"Formstücke ohne restriktive Berechnung",
       [](CZorvaneDoc& d) {
         zv::plant::g_Restriktiv = 0;
         d.VerbListe[0]->Formstuecke.Hinweise = 0x40;
         Ergebnis(d, 1, {});
       },
       {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    zv::plant::g_Restriktiv = 1;
    CZorvaneDoc doc;
    BaueOhneRechnung(doc);
    f.richte(doc);
    zv::run::CRechenlauf lauf(doc);
    std::string text = "alt";
    lauf.Massnahmen(text);
    EXPECT_EQ(OhneWerte(text), Texte(f.erwartet));
  }
}

// Each failed condition's text is followed by the proof's row of every
// case that misses it, with the margin the proof shows (rounded as there,
// the desktop's separator): which condition fails and by how much. The
// largest-draught condition has its own text, taken from the case's
// companion, and the companion is no case of its own.
TEST_F(HinweisTest, VerfehlteBedingungNenntIhreZeileUndIhrenAbstand) {
  const DezimalTrennerSolange komma(",");
  using Richte = std::function<void(CZorvaneDoc&)>;
  struct Fall {
    const char* name;
    Richte richte;
    std::string erwartet;
  } faelle[] = {
      // 10.0 - 13.52 = -3.52 Pa
      {"Förderdruck",
       [](CZorvaneDoc& d) {
         Ergebnis(d, 1, {DRUCK});
         d.SKopf.Ergebnisse.back()->Pz = 10.0;
         d.SKopf.Ergebnisse.back()->Pze = 13.52;
       },
       "Info 1\r\nVolllast (Druckbedingung): PZ - PZe = -3,52 Pa" + kLinie},
      // Both cases short of supply air, the newest first: 5.0 - 6.0 and
      // 5.0 - 5.5.
      {"Zuluft in beiden Fällen",
       [](CZorvaneDoc& d) {
         Ergebnis(d, 1, {ZULUFT});
         d.SKopf.Ergebnisse.back()->Pz = 5.0;
         d.SKopf.Ergebnisse.back()->PZuluft = 6.0;
         Ergebnis(d, 2, {ZULUFT});
         d.SKopf.Ergebnisse.back()->Pz = 5.0;
         d.SKopf.Ergebnisse.back()->PZuluft = 5.5;
       },
       "Info 8\r\nTeillast (Druckbedingung): PZ - PB = -0,5 Pa\r\nVolllast (Druckbedingung): PZ - PB = -1 Pa" +
           kLinie},
      // R1(45.46) - R1(50.0) = 45.5 - 50.0 = -4.5 K.
      {"Temperatur",
       [](CZorvaneDoc& d) {
         Ergebnis(d, 1, {TEMPERATUR}, 50.0);
         d.SKopf.Ergebnisse.back()->Tiob = 45.46;
         d.SKopf.Ergebnisse.back()->TiobAbschnitte = 9999.0;  // no section row
       },
       "Info 2\r\nVolllast (Temperaturbedingung): Tiob - Tg = -4,5 °C" + kLinie},
      // A positive-pressure boiler with a smallest permitted positive
      // pressure of 100 Pa that the draught without wind misses: the
      // companion's PZOe - PZO = -100 - (-64.25) = -35.75 Pa.
      {"kleinster Überdruck",
       [](CZorvaneDoc& d) {
         d.Aufbau.m_Ueberdruck.Wert = 1;
         Ergebnis(d, 1, {});
         d.SKopf.Ergebnisse.back()->Erfuellt[BEDINGUNG_MAXZUG] = 0;
         Ergebnis(d, 129, {DRUCK});  // the companion's own verdict is merged, not told
         d.SKopf.Ergebnisse.back()->Pz = -64.25;
         d.SKopf.Ergebnisse.back()->Pze = -100.0;
       },
       "Info 28\r\nVolllast (Kleinster zulässiger Überdruck): PZOmin - PZOemin = -35,75 Pa" + kLinie},
      {"größter Unterdruck",
       [](CZorvaneDoc& d) {
         Ergebnis(d, 1, {});
         d.SKopf.Ergebnisse.back()->Erfuellt[BEDINGUNG_MAXZUG] = 0;
         Ergebnis(d, 129, {});
         d.SKopf.Ergebnisse.back()->Pz = 32.0;
         d.SKopf.Ergebnisse.back()->Pze = 30.0;
       },
       "Info 27\r\nVolllast (Größter zulässiger Unterdruck): PZemax - PZmax = -2 Pa" + kLinie},
      // A condensing boiler with a 50 Pa fan on a chimney proved for
      // negative pressure: the fan pushes the flue (Pz = -19.15 Pa), which
      // no supply air mends: with PB = 0 the row is still -19.15 Pa.
      {"Gebläse drückt",
       [](CZorvaneDoc& d) {
         d.WaermeListe[0]->m_PwVL.Wert = -50.0;
         Ergebnis(d, 1, {ZULUFT});
         d.SKopf.Ergebnisse.back()->Pz = -19.15;
         d.SKopf.Ergebnisse.back()->PZuluft = 0.0;
       },
       "Info 29\r\nVolllast (Druckbedingung): PZ - PB = -19,15 Pa" + kLinie},
      // The same rows of an appliance that needs draught: short of supply air.
      {"Zug ohne Gebläse",
       [](CZorvaneDoc& d) {
         d.WaermeListe[0]->m_PwVL.Wert = 5.0;
         Ergebnis(d, 1, {ZULUFT});
         d.SKopf.Ergebnisse.back()->Pz = -19.15;
         d.SKopf.Ergebnisse.back()->PZuluft = 0.0;
       },
       "Info 8\r\nVolllast (Druckbedingung): PZ - PB = -19,15 Pa" + kLinie},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CZorvaneDoc doc;
    BaueOhneRechnung(doc);
    f.richte(doc);
    zv::run::CRechenlauf lauf(doc);
    std::string text;
    lauf.Massnahmen(text);
    EXPECT_EQ(text, f.erwartet);
    // A flue-gas fan only for an appliance without a fan of its own, and
    // supply air only where it can help.
    const bool geblaese = doc.WaermeListe[0]->m_PwVL.Wert < 0.0;
    if (!doc.SKopf.Ergebnisse.back()->Erfuellt[ZULUFT]) {
      EXPECT_EQ(lauf.OptiE->Flag[COpti_E::SAUGER], geblaese ? -1 : 0);
      EXPECT_EQ(lauf.OptiE->Flag[COpti_E::ZULUFT], geblaese ? -1 : 0);
    }
  }
}

// The first chimney section whose wall at the exit stays below the limit
// temperature of a case is named (its number counts from 2), but only for
// sizes outside the product system; a section without a state of the case
// is passed over. The info texts are templates filled from outside: a
// conversion they carry beyond the two values stays harmless.
TEST_F(HinweisTest, AbschnittUnterDerGrenztemperaturWirdGenannt) {
  struct Fall {
    int anordnung;
    double tiob;
    std::string hinweis;
  } faelle[] = {
      {0, 45.5, "Abschnitt 3: -4.5 K" + kLinie},
      {1, 45.5, "Abschnitt 3 (%n) liegt -4.5 K unter 0" + kLinie},
      {0, 55.0, ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.hinweis);
    CZorvaneDoc doc;
    BaueOhneRechnung(doc);
    doc.Aufbau.m_Anordnung.Wert = f.anordnung;
    for (auto& s : doc.SchornListe) AusserhalbDesSystems(*s, 0.085);
    AusserhalbDesSystems(*doc.VerbListe[0], 0.09);
    Ergebnis(doc, 1, {TEMPERATUR}, 50.0);
    doc.SchornListe[0]->ZustaendeA.clear();
    auto zustand = std::make_unique<CRechnen>();
    zustand->TempInnenwandMuendung.Wert = f.tiob;
    doc.SchornListe[1]->ZustaendeA.clear();
    doc.SchornListe[1]->ZustaendeA.push_back(std::move(zustand));
    zv::run::CRechenlauf lauf(doc);
    std::string text;
    lauf.Massnahmen(text);
    // No section carries a restriction mark: the sentence about marked
    // sections is not given.
    EXPECT_EQ(OhneWerte(text), Texte({14, 15, 2}) + f.hinweis);
  }
}

// Calculated plants: a gas condensing boiler on chimneys too narrow and too
// cold for it, with full load and part load each with its companion. The
// narrow chimney takes the contraction at its inlet outside the range of
// its formula, which the restrictive calculation names last (10). The
// boiler's fan drives the narrow flue into overpressure (Pz below 0), so
// its missed pressure conditions are told as that (29), not as a lack of
// draught (1) or of supply air (8).
TEST_F(HinweisTest, GerechneteAnlageGibtHinweiseUndEinenNeuenBerater) {
  struct Fall {
    const char* name;
    lauf_test::Schornstein schornstein;
    std::vector<int> erwartet;
  } faelle[] = {
      // Part load fails all three conditions, and its companion the
      // largest negative pressure the boiler takes (27). The restrictive
      // calculation marks no section, so it asks to check none (no 9).
      {"alle drei im letzten Fall", {8.0, 0.04, 0.0006, 0.02, 0.001, 5}, {29, 2, 27, 10}},
      // Part load is too cold, short of supply air and past the largest
      // negative pressure, full load short of draught: the part-load texts
      // come first, and one text tells the pushed flue of both loads.
      {"Teillast vor Volllast", {8.0, 0.05, 0.0006, 0.22, 0.001, 5}, {29, 2, 27, 10}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CZorvaneDoc doc;
    lauf_test::BaueEinfach(doc, "Orvalen Heiztechnik AG", "Condora 20 K (Gas-Brennwertkessel)", 0, 20.0,
                           f.schornstein);
    // A limit of 100 Pa set on the page (the record has none) brings the
    // companions.
    CWaerme& w = *doc.WaermeListe[0];
    w.m_UnterdruckGrenze.Wert = 1;
    w.m_UnterdruckMaxVL.Wert = w.m_UnterdruckMaxTL.Wert = 100.0;
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    ASSERT_EQ(doc.SKopf.AnzahlErgebnisse(), 4);

    // An advisor of an earlier analysis, with the fan measure chosen.
    lauf.OptiE = std::make_unique<COpti_E>();
    lauf.OptiE->Flag[COpti_E::SAUGER] = 1;
    const COpti_E* alt = lauf.OptiE.get();
    std::string text;
    lauf.Massnahmen(text);
    EXPECT_EQ(OhneWerte(text), Texte(f.erwartet));
    ASSERT_TRUE(lauf.OptiE);
    EXPECT_NE(lauf.OptiE.get(), alt);
    // The new advisor analysed the failing plant: the cross section of a
    // plain plant and wet operation are offered, nothing is chosen; no
    // flue-gas fan for a boiler that has a fan of its own, and no supply air
    // for a flue it pushes.
    EXPECT_EQ(lauf.OptiE->Flag[COpti_E::QUERSCHNITT], 0);
    EXPECT_EQ(lauf.OptiE->Flag[COpti_E::SAUGER], -1);
    EXPECT_EQ(lauf.OptiE->Flag[COpti_E::ZULUFT], -1);
    EXPECT_EQ(lauf.OptiE->Flag[COpti_E::FEUCHT], 0);
    EXPECT_FALSE(lauf.OptiM);

    // A chimney size outside its product system is named first.
    AusserhalbDesSystems(*doc.SchornListe[0], f.schornstein.dh);
    lauf.Massnahmen(text);
    std::vector<int> mitSystem = {15};
    mitSystem.insert(mitSystem.end(), f.erwartet.begin(), f.erwartet.end());
    EXPECT_EQ(OhneWerte(text), Texte(mitSystem));
  }
}

// The multiple-occupancy plant of the tests fails the flow conditions of
// all its heat generators (16) and of each alone (17), and its sections'
// temperature condition (19); its pressure condition (18) holds.
TEST_F(HinweisTest, MehrfachbelegungNenntDieVerfehltenBedingungen) {
  CZorvaneDoc doc;
  lauf_test::BaueMehrfach(doc);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  ASSERT_TRUE(doc.SKopf.ErgebnisMF);
  const CErgebnis_MF gerechnet(*doc.SKopf.ErgebnisMF);

  auto alleErfuellt = [](CZorvaneDoc& d) {
    for (CBetriebszustand& z : d.SKopf.ErgebnisMF->Zustand)
      for (int r = 0; r < z.Zeilen(); ++r)
        for (int c = 0; c < z.Spalten(); ++c) {
          CFstErgebnis& f = z.At(r, c);
          f.Wert[1] = f.Wert[0];
          f.Wert[2] = f.Wert[4] + 1.0;
        }
    for (auto& a : d.SKopf.ErgebnisMF->Abschnitte) a.Wert[0] = a.Wert[1] + 1.0;
  };
  auto ueberdruckKessel = [](CZorvaneDoc& d) {
    d.WaermeListe[1]->m_PwVL.Wert = -50.0;
    d.WaermeListe[1]->m_Teillast.Wert = 0;
  };
  using Richte = std::function<void(CZorvaneDoc&)>;
  struct Fall {
    const char* name;
    Richte richte;
    std::string erwartet;
  } faelle[] = {
      {"wie gerechnet", [](CZorvaneDoc&) {}, Texte({16, 17, 19})},
      {"nur ein Abschnitt zu kalt",
       [&](CZorvaneDoc& d) {
         alleErfuellt(d);
         d.SKopf.ErgebnisMF->Abschnitte[0].Wert[0] = 10.0;
         d.SKopf.ErgebnisMF->Abschnitte[0].Wert[1] = 50.0;
       },
       Texte({19})},
      {"Meldung des Ergebnisses", [](CZorvaneDoc& d) { d.SKopf.ErgebnisMF->Text = "Meldung"; },
       Texte({16, 17, 19}) + "Meldung"},
      // The lowest boiler sees more draught at full load than it permits.
      {"größter Zug überschritten",
       [&](CZorvaneDoc& d) {
         alleErfuellt(d);
         d.Aufbau.m_FstUnterdruck.At(0, 0).Wert = 0;  // it runs in the largest-draught states
         CFstErgebnis& e = d.SKopf.ErgebnisMF->Zustand[ZUSTAND_E].At(0, 0);
         e.Wert[0] = e.Wert[1] = 5.0;  // flow needed and carried
         e.Wert[2] = 25.0;             // permitted largest draught
         e.Wert[3] = 31.5;             // draught at its outlet
       },
       Texte({27})},
      {"Überdruckkessel, alles erfüllt",
       [&](CZorvaneDoc& d) {
         alleErfuellt(d);
         ueberdruckKessel(d);
       },
       Texte({24})},
      // The failed flow condition replaces the hint on positive pressure.
      {"Überdruckkessel, Strömung verfehlt", ueberdruckKessel, Texte({16, 17, 19})},
      {"Überdruckkessel im PWU-Modus",
       [&](CZorvaneDoc& d) {
         alleErfuellt(d);
         ueberdruckKessel(d);
         ProfilSchreibeString("WRZ", "PwuModus", "1");
       },
       ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    doc.SKopf.ErgebnisMF->KopiereVon(gerechnet);
    for (auto& w : doc.WaermeListe) w->m_PwVL.Wert = 0.0;
    ProfilSchreibeString("WRZ", "PwuModus", "0");
    f.richte(doc);
    lauf.OptiM = std::make_unique<COpti_M>();
    lauf.OptiM->Flag[COpti_M::P5] = 1;
    const COpti_M* alt = lauf.OptiM.get();
    std::string text;
    lauf.Massnahmen(text);
    EXPECT_EQ(OhneWerte(text), f.erwartet);
    ASSERT_TRUE(lauf.OptiM);
    EXPECT_NE(lauf.OptiM.get(), alt);
    EXPECT_NE(lauf.OptiM->Flag[COpti_M::P5], 1);
  }
  // The advisor of the calculated result offers the general measures.
  doc.SKopf.ErgebnisMF->KopiereVon(gerechnet);
  std::string text;
  lauf.Massnahmen(text);
  EXPECT_EQ(lauf.OptiM->Flag[COpti_M::P1], 0);
  EXPECT_EQ(lauf.OptiM->Flag[COpti_M::P5], 0);
  EXPECT_FALSE(lauf.OptiE);
}

bool Gepostet(const lauf_test::Aufzeichnung& a, int befehl) {
  return std::find(a.befehle.begin(), a.befehle.end(), befehl) != a.befehle.end();
}

// The fan measure makes the next single-occupancy run a fan calculation:
// the fan is kept and counts as in use, the plant is not optimised, every
// heat generator carries the fan mark, the fan input follows, and the
// advisor offers nothing until it analyses again. Any other run replaces
// the fan by a new one.
TEST_F(HinweisTest, SaugerMassnahmeDerEinfachbelegung) {
  struct Fall {
    const char* name;
    int sauger;  // the advisor's fan flag; -2 no advisor
    bool saugerModus;
  } faelle[] = {{"Sauger gewählt", 1, true}, {"Sauger angeboten", 0, false}, {"kein Berater", -2, false}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    dialoge.befehle.clear();
    CZorvaneDoc doc;
    lauf_test::BaueOelkessel(doc);
    doc.Sauger.m_Typ.Text = "Testsauger";
    zv::run::CRechenlauf lauf(doc);
    if (f.sauger != -2) {
      lauf.OptiE = std::make_unique<COpti_E>();
      lauf.OptiE->Flag[COpti_E::SAUGER] = f.sauger;
      lauf.OptiE->Flag[COpti_E::FEUCHT] = 0;
    }
    // Optimisation asked for: the fan calculation does not optimise.
    if (f.saugerModus) doc.Optimieren = 1;
    lauf.OnBerechnen();
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    EXPECT_EQ(doc.Sauger.m_Typ.Text, f.saugerModus ? "Testsauger" : "");
    EXPECT_EQ(doc.Sauger.m_Wert1, f.saugerModus ? 0u : 1u);
    EXPECT_EQ(doc.Optimieren, 0);
    EXPECT_TRUE(lauf.OptiSchritteE.empty());
    for (const auto& w : doc.WaermeListe) EXPECT_EQ(w->m_Saugzug, f.saugerModus ? 1u : 0u);
    EXPECT_EQ(Gepostet(dialoge, 41033), f.saugerModus);
    if (lauf.OptiE) {
      for (int m = 0; m < COpti_E::ANZAHL; ++m) EXPECT_EQ(lauf.OptiE->Flag[m], -1) << m;
    }
  }
}

// The fan measures of the multiple-occupancy advisor (P5 for the pressure,
// W3 for the velocity) make a fan calculation: only the states of all heat
// generators and the temperature condition, the fan kept and in use, every
// heat generator with the fan mark, the fan input after the run. The run
// deletes the advisor.
TEST_F(HinweisTest, SaugerMassnahmeDerMehrfachbelegung) {
  struct Fall {
    const char* name;
    int flag;  // -1 none
    bool saugerModus;
  } faelle[] = {{"P5", COpti_M::P5, true}, {"W3", COpti_M::W3, true}, {"andere Maßnahme", -1, false}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    dialoge.befehle.clear();
    CZorvaneDoc doc;
    lauf_test::BaueMehrfach(doc);
    doc.Sauger.m_Typ.Text = "Testsauger";
    zv::run::CRechenlauf lauf(doc);
    lauf.OptiM = std::make_unique<COpti_M>();
    lauf.OptiM->Flag[COpti_M::P1] = 0;
    if (f.flag >= 0) lauf.OptiM->Flag[f.flag] = 1;
    lauf.OnBerechnen();
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    EXPECT_EQ(doc.Sauger.m_Typ.Text, f.saugerModus ? "Testsauger" : "");
    ASSERT_TRUE(doc.SKopf.ErgebnisMF);
    const CErgebnis_MF& e = *doc.SKopf.ErgebnisMF;
    EXPECT_GT(e.Zustand[ZUSTAND_A].At(0, 0).Wert[1], 0.0);
    EXPECT_EQ(e.Zustand[ZUSTAND_C].At(0, 0).Wert[1] > 0.0, !f.saugerModus);
    EXPECT_EQ(doc.Sauger.m_Wert1, f.saugerModus ? 0u : 1u);
    for (const auto& w : doc.WaermeListe) EXPECT_EQ(w->m_Saugzug, f.saugerModus ? 1u : 0u);
    EXPECT_EQ(Gepostet(dialoge, 41033), f.saugerModus);
    EXPECT_FALSE(lauf.OptiM);
  }
}

}  // namespace
