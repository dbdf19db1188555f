// The calculate command on single-occupancy plants of the default database:
// the input check, the case series, the verdicts and the undo snapshots.
#include <algorithm>
#include <cmath>

#include "calc/document/tests/dokument_umfeld.h"
#include "calc/physics/calc_exeption.h"
#include "calc/physics/components/tests/stumpf_teile.h"
#include "calc/physics/kennzeichnung.h"
#include "calc/physics/rechnen.h"
#include "calc/plant/abgaszustand.h"
#include "calc/tables/brennstoffe.h"
#include "calc/results/ergebnis.h"
#include "calc/document/run/beispielanlage.h"
#include "kwxlib/core/kwxfunc.h"
#include "lauf_umfeld.h"
#include "platform/text/string_table.h"

namespace {
using lauf_test::LaufTest;

double R2(double x) { return std::round(x * 100.0) / 100.0; }
double R1(double x) { return std::round(x * 10.0) / 10.0; }

// The verdicts of a case follow from its own values as EN 13384-1 states
// them: pressure condition P_Z >= P_Ze (5-1), temperature condition
// T_iob >= T_g (5-2), compared on the rounded values.
void PruefeUrteile(const CErgebnis& e) {
  SCOPED_TRACE(::testing::Message() << "Fall " << e.Fallcode);
  ASSERT_TRUE(std::isfinite(e.Pz) && std::isfinite(e.Pze) && std::isfinite(e.Tiob) && std::isfinite(e.Tg));
  EXPECT_EQ(e.Erfuellt[BEDINGUNG_DRUCK], R2(e.Pz) >= R2(e.Pze) ? 1 : 0);
  EXPECT_EQ(e.Erfuellt[BEDINGUNG_TEMPERATUR] != 0, R1(e.Tiob) >= R1(e.Tg) && R1(e.TiobAbschnitte) >= R1(e.Tg));
}

// Cooling and flow of the flue gas along one round chimney section of
// height L, EN 13384-1 (5.8.1), (5-8), (5-9), (5.9):
//   K   = k U L / (m c_p),  U = pi D_h
//   T_o = T_u + (T_e - T_u) e^-K
//   T_m = T_u + (T_e - T_u) (1 - e^-K) / K
//   w_m = m / (rho_m A),  A = pi D_h^2 / 4
// T_u is taken back from T_o (the first equation solved for it), so the
// second checks the mean against the outlet temperature.
void PruefeAbkuehlung(const CRechnen& r, double hoehe, double dh) {
  SCOPED_TRACE("Abkühlung");
  constexpr double kPi = 3.14159265358979;
  const double m = r.Massenstrom;
  ASSERT_GT(m, 0.0);
  const double k = r.Waermedurchgang.Wert;
  const double kZahl = k * kPi * dh * hoehe / (m * r.Get(CStoff::Cp));
  EXPECT_NEAR(r.Abkuehlzahl.Wert, kZahl, 1e-6 * kZahl);
  const double te = r.TempEintritt.Wert, to = r.TempAustritt.Wert;
  const double ex = std::exp(-kZahl);
  const double tu = (to - te * ex) / (1.0 - ex);
  EXPECT_LT(to, te);
  EXPECT_GT(to, tu);
  EXPECT_NEAR(r.TempMittel.Wert, tu + (te - tu) * (1.0 - ex) / kZahl, 0.01);
  EXPECT_NEAR(r.Get(CStoff::W), m / (r.Get(CStoff::Rho) * kPi * dh * dh / 4.0), 1e-3);
}

// Draught at the flue-gas inlet, EN 13384-1 (5.10), from the chimney's
// record of the pressure series of case `fall` (mean gas temperature T_m):
//   p_L   = 97000 exp(-g z / (R_L T_L))                         (5-7)
//   rho_L = p_L / (R_L T_L),  R_L = 288 J/(kg K), T_L = 15 °C
//   R     = R_L (1 + f_R sigma(CO2))                             (B.5)
//   rho_m = p_L / (R T_m)
//   P_H   = H g (rho_L - rho_m),  g = 9.81 m/s2                 (5-10)
//   P_Z   = P_H - P_R - P_L,  P_R = S_E P_friction + P_G, P_L = 0
// and the pressure condition P_Z >= P_Ze. The flow safety coefficient S_E
// is 1.5 for a natural-draught appliance and 1.2 when the appliance works
// with positive pressure (P_W < 0) in a positive-pressure plant.
void PruefeZug(const CZorvaneDoc& doc, int fall, double co2, double hoehe, double se) {
  SCOPED_TRACE(::testing::Message() << "Zug, Fall " << fall);
  const CErgebnis& e = *doc.SKopf.Ergebnisse.at(static_cast<std::size_t>(fall));
  const CRechnen& r = *doc.SchornListe[0]->ZustaendeB.at(static_cast<std::size_t>(fall));
  const CGrunddaten& g = doc.Aufbau.m_Grunddaten;
  const CBrennstoffSatz& b = doc.WaermeListe[0]->Brennstoffsatz();
  const double tl = 15.0 + 273.15;
  const double pL = 97000.0 * std::exp(-9.81 * g.m_GeoHoehe.Wert / (288.0 * tl));
  EXPECT_NEAR(g.m_pLAktuell, pL, 0.5);
  const double rhoL = pL / (288.0 * tl);
  const double rhoM = pL / (288.0 * (1.0 + b.FR_OK * co2) * (r.TempMittel.Wert + 273.15));
  const double ph = hoehe * 9.81 * (rhoL - rhoM);
  EXPECT_NEAR(r.DruckRuhe.Wert, ph, 0.01);
  EXPECT_DOUBLE_EQ(g.m_Se.Wert, se);
  EXPECT_NEAR(e.Pz, ph - (se * r.DruckReibung.Wert + r.DruckGeschwindigkeit.Wert), 0.01);
  EXPECT_EQ(e.Erfuellt[BEDINGUNG_DRUCK], R2(e.Pz) >= R2(e.Pze) ? 1 : 0);
  PruefeAbkuehlung(r, hoehe, doc.SchornListe[0]->Dh.Wert);
}

// Inner-wall temperature at the outlet, EN 13384-1 (5.9.3), for the last
// case computed (the head keeps its state; for the condensing boiler that
// is the part-load companion):
//   k     = 1 / (1/alpha_i + Lambda + D_h / (D_ha alpha_a))
//   T_iob = T_ob - k / alpha_i (T_ob - T_uo)
// with alpha_i, Lambda, D_h and the wall of the top section's state and
// alpha_a = 8 W/(m2 K) inside a building; temperature condition
// T_iob >= T_g.
void PruefeMuendung(const CZorvaneDoc& doc) {
  const CErgebnis& e = *doc.SKopf.Ergebnisse.back();
  const CAbgasZustand& s = doc.SKopf.Zustand;
  const double ai = s.Druck.Alpha, dh = s.Druck.Dh, dha = dh + 2.0 * s.Druck.Wangendicke;
  EXPECT_DOUBLE_EQ(doc.SKopf.AlphaAussen.Wert, 8.0);
  const double k = 1.0 / (1.0 / ai + s.Druck.Waermedurchlasswiderstand + dh / dha / 8.0);
  EXPECT_NEAR(e.KWert, k, 1e-9);
  EXPECT_NEAR(e.Tiob, e.Tob - k / ai * (e.Tob - e.TUmgebung), 1e-9);
  EXPECT_GT(ai, 0.0);
  EXPECT_LT(e.Tiob, e.Tob);
  EXPECT_GT(e.Tiob, e.TUmgebung);
  // A largest-draught companion checks the draught alone.
  if ((e.Fallcode & FALL_MAXZUG) == 0) {
    EXPECT_EQ(e.Erfuellt[BEDINGUNG_TEMPERATUR] != 0, R1(e.Tiob) >= R1(e.Tg) && R1(e.TiobAbschnitte) >= R1(e.Tg));
  }
}

// The product designation the run leaves in the chimney section: the
// temperature class from the inlet temperature, the pressure class from
// the plant's pressure regime, the corrosion class from the fuel group, the
// soot-fire class "O" for gas and oil and the thermal-resistance class from
// the wall's resistance.
void PruefeKennzeichnung(const CZorvaneDoc& doc, const char* temperatur, const char* druck, const char* korrosion,
                         const char* waerme) {
  const CKennzeichnung& k = doc.SchornListe[0]->Kennzeichnung;
  EXPECT_EQ(k.Temperaturklasse, temperatur);
  EXPECT_EQ(k.Druckklasse, druck);
  EXPECT_EQ(k.Korrosionsklasse, korrosion);
  EXPECT_EQ(k.Russbrandklasse, "O");
  EXPECT_EQ(k.Waermeklasse, waerme);
  EXPECT_FALSE(k.Verbindungsstueck);
  EXPECT_EQ(k.Bezeichnung.Text, std::string("DIN V 18160-1 - ") + temperatur + "-" + druck + "-" +
                                    k.Kondensatklasse + "-" + korrosion + "-O-" + waerme);
}

constexpr lauf_test::Schornstein kEdelstahl{8.0, 0.08, 0.0006, 0.22, 0.001, 5};  // insulated stainless, 8 m
using lauf_test::kGemauert;

TEST_F(LaufTest, GasBrennwertkesselMitEdelstahlschornstein) {
  CZorvaneDoc doc;
  lauf_test::BaueEinfach(doc, "Orvalen Heiztechnik AG", "Condora 20 K (Gas-Brennwertkessel)", 0, 20.0, kEdelstahl, true);
  ASSERT_EQ(doc.WaermeListe[0]->m_Status, 1u);
  // The boiler's record sets no pressure limit; a planner's limit of 100 Pa
  // on the page brings the largest-draught companions.
  CWaerme& w = *doc.WaermeListe[0];
  w.m_UnterdruckGrenze.Wert = 1;
  w.m_UnterdruckMaxVL.Wert = w.m_UnterdruckMaxTL.Wert = 100.0;
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  EXPECT_EQ(lauf.LetzterFehler, 0);
  EXPECT_EQ(doc.ErgebnisGueltig, 1);
  // Full load and part load (the boiler has part-load operation), each with
  // its largest-draught companion (at most 100 Pa).
  ASSERT_EQ(doc.SKopf.AnzahlErgebnisse(), 4);
  const int codes[] = {1, 129, 2, 130};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(doc.SKopf.Ergebnisse[static_cast<std::size_t>(i)]->Fallcode, codes[i]);
  const CErgebnis& voll = *doc.SKopf.Ergebnisse[0];
  const CErgebnis& teil = *doc.SKopf.Ergebnisse[2];
  // The required pressure at the inlet is the appliance's own figure (PW
  // -100 Pa full load, PW_TL -20 Pa part load: positive pressure).
  EXPECT_DOUBLE_EQ(voll.Pze, -100.0);
  EXPECT_DOUBLE_EQ(teil.Pze, -20.0);
  PruefeUrteile(voll);
  PruefeUrteile(teil);
  // Full load CO2 9.0 %, part load 8.6 % (the boiler's record).
  PruefeZug(doc, 0, 9.0, 8.0, 1.2);
  PruefeZug(doc, 2, 8.6, 8.0, 1.2);
  // A companion is checked against the largest permitted draught alone,
  // P_Z <= P_Z,max, and its verdict goes to its base case.
  for (int i : {1, 3}) {
    const CErgebnis& b = *doc.SKopf.Ergebnisse[static_cast<std::size_t>(i)];
    const CErgebnis& basis = *doc.SKopf.Ergebnisse[static_cast<std::size_t>(i - 1)];
    SCOPED_TRACE(b.Fallcode);
    ASSERT_TRUE(std::isfinite(b.Pz));
    EXPECT_DOUBLE_EQ(std::fabs(b.Pze), 100.0);
    EXPECT_EQ(b.Erfuellt[BEDINGUNG_MAXZUG], R2(b.Pz) <= R2(b.Pze) ? 1 : 0);
    EXPECT_DOUBLE_EQ(basis.PzMaxZug, b.Pz);
    EXPECT_DOUBLE_EQ(basis.PzeMaxZug, b.Pze);
    EXPECT_EQ(basis.Erfuellt[BEDINGUNG_MAXZUG], b.Erfuellt[BEDINGUNG_MAXZUG]);
  }
  PruefeMuendung(doc);
  // Flue gas enters at 50 °C, positive pressure, gas, R = 0.22 m²K/W.
  PruefeKennzeichnung(doc, "T080", "P1/P2", "1", "TR22");
  EXPECT_EQ(doc.SKopf.Ergebnisse[0]->Erfuellt[BEDINGUNG_DRUCK], 1);
  EXPECT_TRUE(Meldungen().empty());
}

TEST_F(LaufTest, OelkesselMitGemauertemSchornsteinGegenHandrechnung) {
  CZorvaneDoc doc;
  lauf_test::BaueOelkessel(doc);
  ASSERT_EQ(doc.WaermeListe[0]->m_Status, 1u);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  // Without part-load operation the series is the full-load case alone.
  ASSERT_EQ(doc.SKopf.AnzahlErgebnisse(), 1);
  const CErgebnis& e = *doc.SKopf.Ergebnisse[0];
  EXPECT_EQ(e.Fallcode, 1);
  PruefeUrteile(e);
  PruefeMuendung(doc);

  PruefeZug(doc, 0, 12.5, 8.0, 1.5);
  EXPECT_DOUBLE_EQ(e.Pze, 10.0);
  // Flue gas enters at 160 °C, natural draught, oil (fuel group 3),
  // R = 0.12 m²K/W.
  PruefeKennzeichnung(doc, "T160", "N1/N2", "2", "TR12");
}

// With the first heat generator's transfer mark the head step adds the heat
// generator's share of the draught surplus to the required draught:
//   without the mark  surplus d = P_Z - P_Ze = 10.99 Pa
//   with it           P_Ze + min(max(d, 0), P_W) = P_Ze + 10.0 Pa
// (the boiler's own draught P_W = 10 Pa is below d, so all of it is
// covered), and the boiler's case record keeps the uncovered rest 0.
TEST_F(LaufTest, UebertragMarkeGibtDenZuganteilDesWaermeerzeugers) {
  CZorvaneDoc doc;
  lauf_test::BaueOelkessel(doc);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  const CErgebnis ohne = *doc.SKopf.Ergebnisse.at(0);
  CWaerme& w = *doc.WaermeListe.at(0);
  ASSERT_DOUBLE_EQ(w.m_PwVL.Wert, 10.0);
  ASSERT_NEAR(ohne.Pz - ohne.Pze, 10.99, 0.01);
  ASSERT_EQ(ohne.Erfuellt[BEDINGUNG_DRUCK], 1);

  w.m_UebertragMarke = 1;
  doc.SetModifiedFlag(1);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  const CErgebnis& mit = *doc.SKopf.Ergebnisse.at(0);
  EXPECT_NEAR(mit.Pz, ohne.Pz, 1e-9);
  EXPECT_NEAR(mit.Pze, ohne.Pze + 10.0, 1e-9);
  EXPECT_EQ(mit.Erfuellt[BEDINGUNG_DRUCK], 1);  // 0.99 Pa to spare
  EXPECT_DOUBLE_EQ(doc.WaermeListe.at(0)->m_FaelleA.at(0)->Druck3, 0.0);
}

TEST_F(LaufTest, UnvollstaendigeEingabeOeffnetDieEingabe) {
  CZorvaneDoc doc;
  lauf_test::BaueEinfach(doc, "Orvalen Heiztechnik AG", "Condora 20 K (Gas-Brennwertkessel)", 0, 20.0, kEdelstahl, true);
  struct Fall {
    const char* name;
    void (*verderbe)(CZorvaneDoc&);
    int befehl;
  } faelle[] = {
      {"Aufbau", [](CZorvaneDoc& d) { d.Aufbau.m_Status = 0; }, 32777},
      {"Grunddaten", [](CZorvaneDoc& d) { d.Aufbau.m_Grunddaten.m_Status = 0; }, 40001},
      {"Aufstellraum", [](CZorvaneDoc& d) { d.AufRaum.EingabeStatus = 0; }, 40006},
      {"Feuerstaette", [](CZorvaneDoc& d) { d.WaermeListe[0]->m_Status = 2; }, 32771},
      {"Schornstein", [](CZorvaneDoc& d) { d.SchornListe[0]->EingabeStatus = 0; }, 32785},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CZorvaneDoc kopie;
    kopie.KopiereVon(doc);
    kopie.SetzeAktuell();
    f.verderbe(kopie);
    kopie.ErgebnisGueltig = 0;
    dialoge.befehle.clear();
    zv::run::CRechenlauf lauf(kopie);
    lauf.OnBerechnen();
    ASSERT_FALSE(dialoge.befehle.empty());
    EXPECT_EQ(dialoge.befehle.back(), f.befehl);
    EXPECT_EQ(kopie.ErgebnisGueltig, 0);
    EXPECT_FALSE(kopie.LetzteBerechnung);
    EXPECT_EQ(Meldungen().back(), zv::text::loadString(186));
  }
}

TEST_F(LaufTest, ZweiteBerechnungOhneAenderungTutNichtsUndUndoFolgtDenLaeufen) {
  CZorvaneDoc doc;
  lauf_test::BaueOelkessel(doc);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  ASSERT_TRUE(doc.LetzteBerechnung);
  EXPECT_EQ(doc.Undo.AnzahlUndo(), 0);  // the first run only keeps its own step
  lauf.OnBerechnen();                   // unchanged: nothing at all
  EXPECT_EQ(doc.Undo.AnzahlUndo(), 0);
  doc.SchornListe[0]->Laenge.Wert = doc.SchornListe[0]->WirksameHoehe.Wert = 10.0;
  doc.SetModifiedFlag(1);
  lauf.OnBerechnen();
  EXPECT_EQ(doc.ErgebnisGueltig, 1);
  EXPECT_EQ(doc.Undo.AnzahlUndo(), 1);

  // A mode without a window takes no snapshot and gets the same results.
  CZorvaneDoc ohne;
  lauf_test::BaueOelkessel(ohne);
  ohne.SchornListe[0]->Laenge.Wert = ohne.SchornListe[0]->WirksameHoehe.Wert = 10.0;
  zv::run::CRechenlauf automatisch(ohne);
  automatisch.Schnappschuss = false;
  automatisch.OnBerechnen();
  ASSERT_EQ(ohne.ErgebnisGueltig, 1);
  EXPECT_FALSE(ohne.LetzteBerechnung);
  EXPECT_EQ(ohne.Undo.AnzahlUndo(), 0);
  ASSERT_TRUE(ohne.SKopf.Ergebnisse[0] && doc.SKopf.Ergebnisse[0]);
  EXPECT_EQ(ohne.SKopf.Ergebnisse[0]->Pz, doc.SKopf.Ergebnisse[0]->Pz);
  EXPECT_EQ(ohne.SKopf.Ergebnisse[0]->Tiob, doc.SKopf.Ergebnisse[0]->Tiob);
}

// A section without wall data gives the head no finite heat transmission:
// the run reports that there is no solution, the results stay invalid and
// the plant calculates once it is mended.
TEST_F(LaufTest, AnlageOhneLoesungMeldetEsUndBleibtBenutzbar) {
  CZorvaneDoc doc;
  lauf_test::BaueOelkessel(doc, {8.0, 0.0, 0.0, 0.0, 0.0, 1});
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  EXPECT_EQ(lauf.LetzterFehler, zv::run::KEINE_LOESUNG);
  EXPECT_EQ(doc.ErgebnisGueltig, 0);
  EXPECT_FALSE(lauf.ErgebnisseVorhanden);
  ASSERT_FALSE(Meldungen().empty());
  EXPECT_EQ(Meldungen().back(), zv::text::loadString(10876));
  for (const auto& e : doc.SKopf.Ergebnisse) {
    if (!e) continue;
    EXPECT_TRUE(std::isfinite(e->Pz) && std::isfinite(e->Tiob));
  }

  CSchorn& r = *doc.SchornListe[0];
  r.Dh.Wert = kGemauert.dh;
  r.Wanddicke.Wert = kGemauert.wand;
  r.Waermewiderstand.Wert = kGemauert.wdw;
  r.Rauhigkeit.Wert = kGemauert.rauh;
  r.BerechneGeometrie();
  doc.SetModifiedFlag(1);
  lauf.OnBerechnen();
  EXPECT_EQ(lauf.LetzterFehler, 0);
  EXPECT_EQ(doc.ErgebnisGueltig, 1);
}

// A calculated value (state 3, here the wall resistance the run works out)
// shows and prints its number once the run has finished, also without a
// plant view, and "*" again once the plant changes.
TEST_F(LaufTest, BerechneteWerteZeigenSichNachDemLauf) {
  CZorvaneDoc doc;
  zv::run::BaueBeispielMehrfamilienhaus(doc);
  ErgebnisseGueltig = 0;
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  CSchorn& s = *doc.SchornListe.front();
  ASSERT_EQ(s.Waermewiderstand.Status, 3);
  ASSERT_GT(s.Waermewiderstand.Wert, 0.0);
  std::string druck, anzeige;
  s.Waermewiderstand.GetDruckText(druck, false);
  s.Waermewiderstand.GetWertText(anzeige, false);
  EXPECT_NEAR(TextNachDouble(druck), s.Waermewiderstand.Wert, 5e-5) << druck;
  EXPECT_NE(anzeige, "*");
  doc.SetModifiedFlag(1);
  s.Waermewiderstand.GetWertText(anzeige, false);
  EXPECT_EQ(anzeige, "*");
}

// A secondary-air device whose secondary-air flow stays at 0 leaves the
// full-load case untouched and keeps no record of its own; the slot it took
// is given back.
TEST_F(LaufTest, NebenluftOhneLuftBehaeltKeinenEigenenFall) {
  CZorvaneDoc doc;
  lauf_test::BaueOelkessel(doc, {8.0, 0.18, 0.115, 0.12, 0.005, 1});
  CAufBauE neu = doc.Aufbau;
  neu.m_AbsVerb.Wert = 1;
  neu.m_Nebenluft.Wert = 1;
  neu.m_NebenluftOrt.Wert = 1;
  doc.UebernimmAufbau(neu, 1, true);
  doc.Aufbau.m_Status = 1;
  doc.NebenLuft.EingabeStatus = 1;
  for (auto& v : doc.VerbListe) zv::run::SetzeRundrohr(*v, {1.0, 0.5, 0.13, 0.001, 0.05, 0.001, -1});
  doc.NebenLuft.SetzeLuftwert(0.0);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  EXPECT_DOUBLE_EQ(doc.NebenLuft.GetLuftwert(), 0.0);
  ASSERT_EQ(doc.SKopf.AnzahlErgebnisse(), 1);
  EXPECT_EQ(doc.SKopf.Ergebnisse[0]->Fallcode, 1);
  PruefeUrteile(*doc.SKopf.Ergebnisse[0]);
}

}  // namespace

namespace {

// The recovery step after a failed walk: it moves the branch's iteration
// temperature away from the failure, bisects between two failures on
// opposite sides, resets what went beyond 100 °C and gives up the
// temperatures on an abort.
TEST_F(LaufTest, ErholungsschrittNachFehlgeschlagenemLauf) {
  struct Fall {
    const char* name;
    bool zweig1;
    double residuum;
    bool abbruch;
    bool vorige;  // a previous failure of the same branch
    double residuumVorige, tVorige;
    double t, schritt;
    double erwartetT1, erwartetT2;
    bool halbiert;
  } faelle[] = {
      {"positiv: abwärts", true, 2.0, false, false, 0, 0, 40.0, 5.0, 35.0, 24.0, false},
      {"negativ: aufwärts", false, -1.0, false, false, 0, 0, 30.0, 2.5, 13.5, 32.5, false},
      {"Vorzeichenwechsel: Mitte", true, -1.0, false, true, 3.0, 50.0, 40.0, 5.0, 45.0, 24.0, true},
      {"gleiches Vorzeichen: Schritt", true, 1.0, false, true, 3.0, 50.0, 40.0, 5.0, 35.0, 24.0, false},
      {"über 100 °C: 15", false, -1.0, false, false, 0, 0, 98.0, 5.0, 13.5, 15.0, false},
      {"Abbruch", true, 1.0, true, false, 0, 0, 40.0, 5.0, 0.0, 15.0, false},
  };
  CZorvaneDoc doc;
  zv::run::CRechenlauf lauf(doc);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    doc.IterTemp1 = 13.5;
    doc.IterTemp2 = 24.0;
    CCalcExeption e;
    e.Flags[0] = f.zweig1;
    e.Flags[1] = f.abbruch;
    e.Werte[0] = f.residuum;
    CCalcExeption p;
    p.Flags[0] = f.zweig1;
    p.Werte[0] = f.residuumVorige;
    p.Weiterer = f.tVorige;
    int zaehler = 7;
    bool w1 = false, w2 = false;
    const bool halbiert =
        lauf.KorrigiereStarttemperaturen(&zaehler, e, &w1, &w2, f.t, f.schritt, f.vorige ? &p : nullptr, f.zweig1);
    EXPECT_EQ(halbiert, f.halbiert);
    EXPECT_DOUBLE_EQ(doc.IterTemp1, f.erwartetT1);
    EXPECT_DOUBLE_EQ(doc.IterTemp2, f.erwartetT2);
    EXPECT_DOUBLE_EQ(e.Weiterer, f.t);
    // An abort leaves the counter and the go-on flags as they were.
    EXPECT_EQ(zaehler, f.abbruch ? 7 : 0);
    EXPECT_EQ(w1 && w2, !f.abbruch);
  }
}

}  // namespace

namespace {

using doc_test::Art;
using doc_test::UebernimmStruktur;

// Every structure kind of the plant document, built through the structure
// take-over with an oil boiler of the default database, calculates; saving
// the calculated plant, reading it back and saving again gives the same
// bytes, results included.
TEST_F(LaufTest, JedeStrukturartRechnetUndSpeichertIhreErgebnisse) {
  const struct {
    const char* name;
    Art art;
  } faelle[] = {{"ohne Verbindungsstück", Art::OhneVerb},
                {"mit Verbindungsstück", Art::MitVerb},
                {"mit Nebenluftvorrichtung", Art::Nebenluft},
                {"mit Wärmetauscher", Art::Waermetauscher},
                {"drei Feuerstätten auf zwei Belegungen", Art::Mehrfach}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    CZorvaneDoc doc;
    doc.SetzeAktuell();
    UebernimmStruktur(doc, f.art);
    if (f.art == Art::Mehrfach) doc.GemeinsamerRaum = 1;
    doc.Aufbau.m_Status = 1;
    doc.Aufbau.m_Grunddaten.m_Status = 1;
    doc.AufRaum.EingabeStatus = 1;
    for (auto& w : doc.WaermeListe) {
      w->m_Hersteller.Text = "Orvalen Heiztechnik AG";
      w->m_Typ.Text = "Oleon 25 NT (Öl-Niedertemperaturkessel)";
      w->m_Baujahr.Text = "";
      w->m_Brennstoff.Wert = BrennstoffIndex(10u);
      w->m_QnVL.Wert = 25.0;
      w->SucheInDatenbank();
      // In multiple occupancy a boiler needs its curves for a flue-gas
      // temperature of its operating point.
      if (f.art == Art::Mehrfach) zv::run::SetzeOelkesselKennlinien(*w);
    }
    for (auto& v : doc.VerbListe) zv::run::SetzeRundrohr(*v, {1.0, 0.5, 0.13, 0.001, 0.05, 0.001, 5});
    for (auto& s : doc.SchornListe) zv::run::SetzeRundrohr(*s, {4.0, 4.0, 0.2, 0.115, 0.12, 0.001, 1});
    doc.NebenLuft.EingabeStatus = 1;
    // An exchanger that cools the oil boiler's flue gas to 120 °C (100 °C at
    // part load) with 5 Pa of loss, between two nozzles of the connecting
    // piece's size.
    for (CWTStutzen* st : {&doc.WTauscher.Eintritt, &doc.WTauscher.Austritt}) {
      st->Form.Wert = 0;
      st->Durchmesser.Wert = 0.13;
      st->BerechneGeometrie();
    }
    doc.WTauscher.TVoll.Wert = 120.0;
    doc.WTauscher.TTeil.Wert = 100.0;
    doc.WTauscher.PVoll.Wert = doc.WTauscher.PTeil.Wert = 5.0;
    doc.WTauscher.EingabeStatus = 1;
    doc.SKopf.EingabeStatus = 1;
    doc.SetModifiedFlag(1);

    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    EXPECT_EQ(lauf.LetzterFehler, 0);
    ASSERT_EQ(doc.ErgebnisGueltig, 1) << (Meldungen().empty() ? std::string() : Meldungen().back());
    if (doc.Mehrfachbelegung) {
      ASSERT_TRUE(doc.SKopf.ErgebnisMF);
    } else {
      ASSERT_GE(doc.SKopf.AnzahlErgebnisse(), 1);
      for (const auto& e : doc.SKopf.Ergebnisse) PruefeUrteile(*e);
    }

    const std::string name = doc.Mehrfachbelegung ? "anlage.zq3" : "anlage.zq1";
    const std::string erste = doc.SpeichereInDaten(name);
    CZorvaneDoc zurueck;
    ASSERT_TRUE(zurueck.LadeAusDaten(erste, name));
    EXPECT_EQ(zurueck.ErgebnisGueltig, 1);
    EXPECT_EQ(zurueck.SKopf.AnzahlErgebnisse(), doc.SKopf.AnzahlErgebnisse());
    const std::string zweite = zurueck.SpeichereInDaten(name);
    EXPECT_EQ(zweite.size(), erste.size());
    const std::size_t n = std::min(erste.size(), zweite.size());
    const auto ab = std::mismatch(erste.begin(), erste.begin() + static_cast<std::ptrdiff_t>(n), zweite.begin()).first -
                    erste.begin();
    EXPECT_EQ(ab, static_cast<std::ptrdiff_t>(erste.size())) << "first differing byte";
    meldungen.clear();
  }
}

}  // namespace

namespace {

// A head whose walk leaves the top state marked for its first `offen`
// walks, as the sections of an annular gap mark it while the air they hand
// down the air path still changes (bit 1 the temperature series, bit 2 the
// pressure series).
class MarkierenderKopf : public komponenten::test::StumpfModul {
 public:
  int walks = 0, offen = 0;
  CAbgasZustand* BerechneModul(CAbgasZustand*, int, int, CAbgasZustand*, int) override {
    ++walks;
    oben = CAbgasZustand();
    if (walks <= offen) oben.Marke = walks % 2 ? 1 : 2;
    return &oben;
  }

 private:
  CAbgasZustand oben;
};

// The pass walks again while the top state is marked and ends with the
// first walk that leaves it unmarked; a balance that is still open after
// 250 walks fails the case (no result, message 57350).
TEST_F(LaufTest, KorrekturLaufWiederholtBisZurGeschlossenenBilanz) {
  for (int offen : {0, 3, 250}) {
    SCOPED_TRACE(offen);
    meldungen.clear();
    CZorvaneDoc doc;
    MarkierenderKopf kopf;
    kopf.offen = offen;
    doc.Wurzel = &kopf;
    doc.SKopf.Ergebnisse.push_back(std::make_unique<CErgebnis>());
    doc.SKopf.AktFall = 0;
    zv::run::CRechenlauf lauf(doc);
    const bool ok = lauf.KorrekturLauf();
    doc.Wurzel = nullptr;
    EXPECT_EQ(ok, offen < 250);
    EXPECT_EQ(kopf.walks, std::min(offen + 1, 250));
    EXPECT_EQ(doc.Rechenfehler, ok ? 0 : 1);
    EXPECT_EQ(Meldungen().empty(), ok);
  }
}

}  // namespace
