// The temperature condition of single-occupancy plants calculated through
// the document: the outlet temperature and inner-wall temperature the head
// checks, the inner-wall check of the lower chimney sections, and the
// insulation of the head in the heat transmission at the outlet. The
// derivations stand in fixtures/muendung_handrechnung.py.
#include <cmath>

#include "calc/physics/components/anlage.h"
#include "calc/physics/devices/umfeld.h"
#include "calc/physics/rechnen.h"
#include "calc/physics/umgebung.h"
#include "calc/plant/supply/umfeld.h"
#include "calc/results/kopfumfeld.h"
#include "calc/results/ergebnis.h"
#include "lauf_umfeld.h"

namespace {
using lauf_test::LaufTest;

using lauf_test::kGemauert;

// Results of the hand calculation (fixtures/muendung_handrechnung.py).
constexpr double kOhneVerbTob = 83.0139, kOhneVerbTiob = 33.9821;
constexpr double kMitKopfdaemmungKob = 1.13454;
constexpr double kUntenLaenge = 6.0, kUntenTiw = 9.92;

// T_ob is the outlet temperature of the top chimney section in the
// temperature series (its steady state at T_u); T_iob follows from it:
//   k_ob  = 1 / (1/alpha_i + Lambda + D_h / (D_ha alpha_a))
//   T_iob = T_ob - k_ob / alpha_i (T_ob - T_uo)
void PruefeMuendungstemperatur(const CZorvaneDoc& doc, const CErgebnis& e, int fall) {
  const CRechnen& a = *doc.SchornListe.back()->ZustaendeA.at(static_cast<std::size_t>(fall));
  EXPECT_DOUBLE_EQ(e.Tob, a.TempAustritt.Wert);
  EXPECT_LT(e.Tob, a.TempEintritt.Wert);  // the flue gas cools in the chimney
  const double ai = a.Get(CStoff::AlphaI) + a.AlphaKond;
  EXPECT_NEAR(e.Tiob, e.Tob - e.KWert / ai * (e.Tob - e.TUmgebung), 1e-9);
}

// Oil boiler straight into an 8 m masonry chimney (no connecting piece):
// the chimney's inlet is the boiler's outlet at 160 °C. Before, the head
// took T_ob from the boiler and checked 160 °C at the outlet.
TEST_F(LaufTest, MuendungOhneVerbindungsstueckPrueftDenSchornsteinaustritt) {
  CZorvaneDoc doc;
  lauf_test::BaueOelkessel(doc);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  const CErgebnis& e = *doc.SKopf.Ergebnisse.at(0);
  PruefeMuendungstemperatur(doc, e, 0);
  // Hand calculation, fixtures/muendung_handrechnung.py "ohne_verbindungsstueck".
  EXPECT_NEAR(e.Tob, kOhneVerbTob, 0.05);
  EXPECT_NEAR(e.Tiob, kOhneVerbTiob, 0.05);
  // Below the limit temperature (dew point and margin of the oil, 57.5 °C).
  EXPECT_LT(e.Tiob, e.Tg);
  EXPECT_EQ(e.Erfuellt[BEDINGUNG_TEMPERATUR], 0);
}

// Two chimney sections: a lower one of bare steel in the open air, where
// the flue gas cools below its dew point at the wall, and a short, well
// insulated top. The head's own check passes; the lower section's fails
// and takes the temperature verdict with it.
TEST_F(LaufTest, UntererAbschnittUnterTaupunktVerfehltDieTemperaturbedingung) {
  // Dry: the wall at 9.9 °C, below the oil's 57.5 °C. Wet (limit 0 °C): the
  // same section at the wet outside temperature of -15 °C freezes, and a
  // wall below 0 °C counts as the section's value.
  for (const bool feucht : {false, true}) {
    SCOPED_TRACE(feucht ? "feucht" : "trocken");
    CZorvaneDoc doc;
    lauf_test::BaueOelkessel(doc);
    CAufBauE neu = doc.Aufbau;
    neu.m_AbsSchorn.Wert = 1;
    neu.m_Feucht.Wert = feucht ? 1 : 0;
    doc.UebernimmAufbau(neu, 1, true);
    doc.Aufbau.m_Status = 1;
    ASSERT_EQ(doc.SchornListe.size(), 2u);
    CSchorn& unten = *doc.SchornListe[0];
    CSchorn& oben = *doc.SchornListe[1];
    zv::run::SetzeRundrohr(unten, {kUntenLaenge, kUntenLaenge, 0.16, 0.001, 0.0, 0.001, 1});
    unten.Prozent1.Wert = 100.0;
    unten.Laenge1.Wert = kUntenLaenge;
    zv::run::SetzeRundrohr(oben, {1.0, 1.0, 0.16, 0.1, 2.0, 0.001, 1});
    doc.SetModifiedFlag(1);
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    const CErgebnis& e = *doc.SKopf.Ergebnisse.at(0);
    const double tiwUnten = unten.GetAustrittsWert(0);
    if (!feucht) {
      EXPECT_NEAR(tiwUnten, kUntenTiw, 0.05);  // fixtures/muendung_handrechnung.py "unterer_abschnitt"
    } else {
      EXPECT_DOUBLE_EQ(e.Tg, 0.0);
      EXPECT_LT(tiwUnten, 0.0);
    }
    EXPECT_DOUBLE_EQ(e.TiobAbschnitte, tiwUnten);
    EXPECT_LT(std::round(tiwUnten * 10), std::round(e.Tg * 10));
    EXPECT_GE(std::round(e.Tiob * 10), std::round(e.Tg * 10));  // the head alone would pass
    EXPECT_EQ(e.Erfuellt[BEDINGUNG_TEMPERATUR], 0);
    EXPECT_EQ(e.GesamtErfuellt, 0);
  }
}

// An additional insulation of the head in the open air (cladding kind 1,
// 0.5 m²K/W, 0.05 m) counts in the heat transmission at the outlet of the
// chimney section it sits on, here one wholly in the open air, with the
// outer surface over the insulation:
//   k_ob = 1 / (1/alpha_i + S_H (Lambda + R_head + D_h / (D_ha,o alpha_a)))
//   D_ha,o = D_h + 2 (s + d_head)
// with S_H = 1 (series A) and alpha_a = 23 W/(m²K) in the open air. The
// head's own step comes to the same k_ob.
TEST_F(LaufTest, DaemmungDesKopfesZaehltImWaermedurchgangAnDerMuendung) {
  CZorvaneDoc doc;
  lauf_test::BaueOelkessel(doc);
  doc.SchornListe[0]->Laenge1.Wert = 8.0;
  doc.SchornListe[0]->Prozent1.Wert = 100.0;
  doc.SKopf.Verkleidung.Wert = VERKLEIDUNG_FREI;
  doc.SKopf.Daemmwiderstand.Wert = 0.5;
  doc.SetModifiedFlag(1);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  const CSchorn& s = *doc.SchornListe[0];
  const CRechnen& a = *s.ZustaendeA.at(0);
  const double ai = a.Get(CStoff::AlphaI) + a.AlphaKond;
  const double dhao = s.Dh.Wert + 2.0 * (s.Wanddicke.Wert + 0.05);
  const double kob = 1.0 / (1.0 / ai + (0.12 + 0.5 + s.Dh.Wert / (dhao * 23.0)));
  EXPECT_DOUBLE_EQ(doc.SKopf.Daemmdicke.Wert, 0.05);
  EXPECT_DOUBLE_EQ(doc.SKopf.WdwAnrechenbar.Wert, 0.5);
  EXPECT_NEAR(a.WaermedurchgangMuendung.Wert, kob, 1e-12);
  EXPECT_NEAR(a.WaermedurchgangMuendung.Wert, kMitKopfdaemmungKob, 5e-4);
  const CErgebnis& e = *doc.SKopf.Ergebnisse.at(0);
  EXPECT_DOUBLE_EQ(doc.SKopf.Aussendurchmesser.Wert, dhao);
  EXPECT_NEAR(e.KWert, a.WaermedurchgangMuendung.Wert, 1e-12);
}

// Multiple occupancy: the same head in the open air on the example plant,
// whose top section stands wholly in the open. The temperature condition's
// inner wall at the outlet takes the outer diameter over the insulation as
// single occupancy does (above); over the pipe alone it came out 0.09 K
// warmer.
//   T_iob = T_ob - k_ob / alpha_i (T_ob - T_x)
TEST_F(LaufTest, DaemmungDesKopfesMehrfachbelegungWieEinfachbelegung) {
  CZorvaneDoc doc;
  lauf_test::BaueMehrfach(doc);
  CSchorn& oben = *doc.SchornListe.back();
  oben.Laenge1.Wert = oben.Laenge.Wert;
  oben.Prozent1.Wert = 100.0;
  doc.SKopf.Verkleidung.Wert = VERKLEIDUNG_FREI;
  doc.SKopf.Daemmwiderstand.Wert = 0.5;
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  const int fall = doc.SKopf.Zustandsindex[6];  // the temperature condition
  ASSERT_GE(fall, 0);
  const CRechnen& a = *oben.ZustaendeA.at(static_cast<std::size_t>(fall));
  const double ai = a.Get(CStoff::AlphaI) + a.AlphaKond;
  const double dhao = oben.Dh.Wert + 2.0 * (oben.Wanddicke.Wert + doc.SKopf.Daemmdicke.Wert);
  const double kob = 1.0 / (1.0 / ai + (oben.Waermewiderstand.Wert + 0.5 + oben.Dh.Wert / (dhao * 23.0)));
  EXPECT_NEAR(a.WaermedurchgangMuendung.Wert, kob, 1e-12);
  // The wall reference of a section in the open is the outside air.
  const double tx = doc.Aufbau.m_Grunddaten.GetUmgebungsTemperatur(
      oben.Luftfuehrung, doc.Aufbau.m_Feucht.Wert != 0, Dokument().Zonenlaengen());
  EXPECT_NEAR(a.TempInnenwandMuendung.Wert, a.TempAustritt.Wert - kob / ai * (a.TempAustritt.Wert - tx), 1e-9);
  const CErgebnis_MF& e = *doc.SKopf.ErgebnisMF;
  EXPECT_DOUBLE_EQ(e.Abschnitte.at(static_cast<std::size_t>(oben.Belegung - 1)).Wert[0], a.TempInnenwandMuendung.Wert);
  EXPECT_NEAR(a.TempInnenwandMuendung.Wert, 83.40, 0.005);
}

}  // namespace

namespace {

// The seams that the document answers for the calculation, on a plant
// built and calculated through the document: each gives the plant's value,
// not its built-in answer.
TEST_F(LaufTest, DieNahtstellenAntwortenMitDenWertenDerAnlage) {
  CZorvaneDoc doc;
  lauf_test::BaueOelkessel(doc);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  CSchorn& s = *doc.SchornListe[0];
  const double zetaOhne = s.ZetaSumme.Wert;

  // The outlet's loss coefficient belongs to the top section's resistances.
  doc.SKopf.Muendung.ZetaAustritt.Wert = 1.5;
  doc.SetModifiedFlag(1);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  EXPECT_NEAR(s.ZetaSumme.Wert - zetaOhne, 1.5, 1e-12);
  EXPECT_NE(Dokument().ZusatzZeta(s), nullptr);
  EXPECT_EQ(Dokument().ZusatzZeta(doc.SKopf), nullptr);  // only the top chimney section
  // The air inlet's coefficient at the outlet belongs to the air side of
  // the same section (of an air-flue system's coupled annular gap).
  doc.SKopf.Muendung.ZetaEintritt.Wert = 0.8;
  const double* luft = Dokument().LuftZusatzZeta(s);
  ASSERT_NE(luft, nullptr);
  EXPECT_EQ(*luft, 0.8);
  EXPECT_EQ(Dokument().LuftZusatzZeta(doc.SKopf), nullptr);

  // The supply-air pressures of the last full-load result.
  const double* voll = zv::supply::Zuluft().ZuluftdruckVolllast();
  ASSERT_NE(voll, nullptr);
  EXPECT_EQ(voll, &doc.SKopf.Ergebnisse.at(0)->PZuluft);
  EXPECT_EQ(zv::supply::Zuluft().ZuluftdruckTeillast(), nullptr);  // the boiler has no part load

  // The section at a secondary-air place: 3 is the first chimney section.
  int bauart = -1;
  double flaeche = 0.0;
  ASSERT_TRUE(zv::devices::Geraetedokument().NebenluftAbschnitt(3, bauart, flaeche));
  EXPECT_EQ(bauart, 1);
  EXPECT_DOUBLE_EQ(flaeche, s.Flaeche.Wert);

  // Plant switches read by the head's rows, the designation and the case
  // texts.
  struct Fall {
    const char* name;
    void (*setze)(CZorvaneDoc&);
    bool (*pruefe)(const CZorvaneDoc&);
  } faelle[] = {
      {"im Gebäude", [](CZorvaneDoc& d) { d.Aufbau.m_Lage.Wert = 0; },
       [](const CZorvaneDoc&) { return !zv::results::Kopfdokument().AnlageImFreien(); }},
      {"freistehend", [](CZorvaneDoc& d) { d.Aufbau.m_Lage.Wert = 2; },
       [](const CZorvaneDoc&) { return zv::results::Kopfdokument().AnlageImFreien(); }},
      {"weitere Abschnitte", [](CZorvaneDoc& d) { d.Aufbau.m_AbsSchorn.Wert = 2; },
       [](const CZorvaneDoc&) { return zv::results::Kopfdokument().WeitereAbschnitte() == 2; }},
      {"feucht", [](CZorvaneDoc& d) { d.Aufbau.m_Feucht.Wert = 1; },
       [](const CZorvaneDoc&) { return zv::physics::Anlage().Feuchtbetrieb(); }},
      {"Nebenluftgerät", [](CZorvaneDoc& d) { d.Aufbau.m_Nebenluft.Wert = 1; },
       [](const CZorvaneDoc&) { return zv::physics::Anlage().HatNebenluftgeraet(); }},
      {"offener Kamin", [](CZorvaneDoc& d) { d.Aufbau.m_Sonderart.Wert = 1; },
       [](const CZorvaneDoc&) { return zv::physics::Anlage().FeuerstaettenArt() == 1; }},
      {"ohne Korrektur", [](CZorvaneDoc& d) { d.DinKorrektur = false; },
       [](const CZorvaneDoc&) { return !Dokument().DinKorrektur(); }},
      {"Stücklänge", [](CZorvaneDoc&) {}, [](const CZorvaneDoc&) { return Dokument().MaxStueckLaenge() == 0.4; }},
      {"Einzelbelegung", [](CZorvaneDoc&) {}, [](const CZorvaneDoc&) { return !zv::physics::Anlage().MehrfachBelegung(); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    f.setze(doc);
    EXPECT_TRUE(f.pruefe(doc));
  }
}

// The 2012 revision of the standard is a preset of the program profile:
// a new plant document reads it.
TEST_F(LaufTest, ProfilschalterDerRevisionGiltFuerNeueAnlagen) {
  for (const char* wert : {"1", "0"}) {
    SCOPED_TRACE(wert);
    ProfilSchreibeString("Global", "EN13384A3", wert);
    CZorvaneDoc doc;
    EXPECT_EQ(zv::physics::g_EN13384A3, wert[0] == '1');
  }
}

}  // namespace
