// The remedial-measure advisor on calculated plants and the optimise
// command.
#include <cmath>

#include "calc/document/run/opti.h"
#include "calc/results/ergebnis.h"
#include "lauf_umfeld.h"

namespace {
using lauf_test::LaufTest;
using zv::run::COpti_E;

constexpr lauf_test::Schornstein kEdelstahl{8.0, 0.08, 0.0006, 0.22, 0.001, 5};

TEST_F(LaufTest, BerateranalyseUndFeuchteBetriebsweise) {
  CZorvaneDoc doc;
  lauf_test::BaueEinfach(doc, "Orvalen Heiztechnik AG", "Condora 20 K (Gas-Brennwertkessel)", 0, 20.0, kEdelstahl, true);
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  const CErgebnis& voll = *doc.SKopf.Ergebnisse[0];
  ASSERT_EQ(voll.Erfuellt[BEDINGUNG_DRUCK], 1);
  ASSERT_EQ(voll.Erfuellt[BEDINGUNG_TEMPERATUR], 0);  // dry operation: the wall falls below the dew point

  COpti_E opti;
  opti.Analysiere(&doc);
  // The pressure conditions hold: no pressure measure is offered.
  for (int m = COpti_E::QUERSCHNITT; m <= COpti_E::SAUGER; ++m) EXPECT_EQ(opti.Flag[m], -1) << m;
  EXPECT_EQ(opti.Flag[COpti_E::FEUCHT], 0);
  EXPECT_EQ(opti.Flag[COpti_E::ISOLIERUNG_VERB], -1);  // no connecting piece
  EXPECT_EQ(opti.Flag[COpti_E::BAUART], 0);

  // Wet operation: the temperature condition no longer applies (T_g = 0).
  opti.Flag[COpti_E::FEUCHT] = 1;
  opti.Anwenden();
  EXPECT_EQ(doc.Aufbau.m_Feucht.Wert, 1);
  doc.SetModifiedFlag(1);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  for (const auto& e : doc.SKopf.Ergebnisse) EXPECT_EQ(e->Erfuellt[BEDINGUNG_TEMPERATUR], 1) << e->Fallcode;
}

TEST_F(LaufTest, GestaltungEintrittTeiltDasObersteVerbindungsstueck) {
  struct Fall {
    double laenge, oben, unten;
  } faelle[] = {{0.5, 0.25, 0.25}, {1.0, 0.3, 0.7}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.laenge);
    CZorvaneDoc doc;
    doc.SetzeAktuell();
    CAufBauE neu = doc.Aufbau;
    neu.m_AbsSchorn.Wert = 1;
    neu.m_AbsVerb.Wert = 0;
    doc.UebernimmAufbau(neu, 1, true);
    ASSERT_EQ(doc.VerbListe.size(), 1u);
    doc.VerbListe[0]->Laenge.Wert = f.laenge;
    doc.SchornListe[0]->Dh.Wert = 0.15;
    COpti_E opti;
    opti.Analysiere(&doc);
    opti.Flag[COpti_E::EINTRITT] = 1;
    opti.Anwenden();
    ASSERT_EQ(doc.VerbListe.size(), 2u);
    EXPECT_DOUBLE_EQ(doc.VerbListe[1]->Laenge.Wert, f.oben);
    EXPECT_DOUBLE_EQ(doc.VerbListe[0]->Laenge.Wert, f.unten);
    EXPECT_DOUBLE_EQ(doc.VerbListe[1]->WirksameHoehe.Wert, 0.0);
    EXPECT_DOUBLE_EQ(doc.VerbListe[1]->Dh.Wert, 0.15);
  }
}

// Optimising steps through the product sizes, one step per size tried,
// and takes no undo snapshot.
TEST_F(LaufTest, QuerschnittOptimierenProbiertDieGroessen) {
  CZorvaneDoc doc;
  lauf_test::BaueOelkessel(doc);
  // Without product sizes of its system the section steps through the
  // standard inner sizes.
  CRohr::LadeInnentabellen(ZV_FIXTURES "/INNENTAB.INI");
  zv::run::CRechenlauf lauf(doc);
  ASSERT_TRUE(zv::run::OnQuerschnittOptimieren(doc, lauf));
  EXPECT_TRUE(meldungen.requests().empty() || meldungen.requests()[0].buttons != kwx::Buttons::YesNo);
  EXPECT_EQ(doc.ErgebnisGueltig, 1);
  ASSERT_GE(lauf.OptiSchritteE.size(), 1u);
  for (std::size_t i = 1; i < lauf.OptiSchritteE.size(); ++i)
    EXPECT_GT(lauf.OptiSchritteE[i]->Dh, lauf.OptiSchritteE[i - 1]->Dh);
  EXPECT_EQ(doc.Undo.AnzahlUndo(), 0);
  EXPECT_FALSE(doc.LetzteBerechnung);
  CRohr::LadeInnentabellen();  // the standard sizes of the program again
}

}  // namespace

namespace {

// Renovation puts a liner of the profile's construction type into the old
// flue, which becomes the shaft. The liner takes the heat generator's
// outlet size; where that leaves no annular gap it steps down through the
// sizes of its product system (0.113 0.13 0.15 0.18 ...): a 0.15 m outlet
// in a 0.15 m flue gives a 0.13 m liner.
TEST_F(LaufTest, SanierungSetztEinsatzrohrInDenAltenZug) {
  struct Fall {
    const char* typ;
    int brstnr;
    double qn, zug, einsatz;
  } faelle[] = {
      {"Oleon 25 NT (Öl-Niedertemperaturkessel)", 10, 25.0, 0.20, 0.13},
      {"Oleon 28 Duo (Öl-NT-Kessel, zweistufig)", 10, 28.0, 0.15, 0.13},
  };
  ProfilSchreibeString("SCHORN", "DefBauArt16", "Tarvelin EW-Edelstahl (einwandig)");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.typ);
    CZorvaneDoc doc;
    lauf_test::BaueEinfach(doc, "Orvalen Heiztechnik AG", f.typ, f.brstnr, f.qn, {8.0, f.zug, 0.115, 0.12, 0.005, 1});
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    std::string text;
    lauf.Massnahmen(text);
    ASSERT_TRUE(lauf.OptiE);
    COpti_E wahl = *lauf.OptiE;
    wahl.Flag[COpti_E::SANIERUNG_DRUCK] = 1;
    dialoge.befehle.clear();
    ASSERT_TRUE(lauf.UebernimmMassnahmen(wahl));
    EXPECT_EQ(dialoge.befehle, std::vector<int>{40005});
    EXPECT_EQ(doc.ErgebnisGueltig, 0);
    EXPECT_FALSE(lauf.UebernimmMassnahmen(wahl));  // the same choice again changes nothing

    EXPECT_TRUE(doc.Aufbau.PasstSystemArt(0x110));
    ASSERT_EQ(doc.SchornListe.size(), 1u);
    const CSchorn& s = *doc.SchornListe[0];
    EXPECT_NE(s.Luftfuehrung, 0);
    EXPECT_DOUBLE_EQ(s.DhS.Wert, f.zug);               // the old flue is the shaft
    EXPECT_DOUBLE_EQ(s.RauhigkeitSchacht.Wert, 0.005);
    EXPECT_DOUBLE_EQ(s.Dh.Wert, f.einsatz);
    EXPECT_GT(s.BerechneRingspalt(), 0.0);
    EXPECT_DOUBLE_EQ(s.Rauhigkeit.Wert, 0.001);       // the liner's construction type
    EXPECT_DOUBLE_EQ(s.WanddickeInnenrohr.Wert, 0.0006);
    EXPECT_EQ(s.Bauweise.Wert, 6);
    EXPECT_EQ(s.EingabeStatus, 1);

    EXPECT_TRUE(lauf.OnBefehl(40005));  // the posted command, as the window routes it
    EXPECT_EQ(doc.ErgebnisGueltig, 1);
    lauf.Massnahmen(text);
    // A renovated chimney is not offered the renovation again.
    EXPECT_EQ(lauf.OptiE->Flag[COpti_E::SANIERUNG_TEMPERATUR], -1);
    EXPECT_EQ(lauf.OptiE->Flag[COpti_E::SANIERUNG_DRUCK], -1);
  }
}

// In multiple occupancy the liner takes the product size for the sum of
// the appliances' flue-gas mass flows: A = 0.24 m^0.7, d = sqrt(4A/pi)
// (0.0354 kg/s: d = 0.172 m), then the nearer of the neighbouring sizes
// the size search of the liner's system gives: below 0.15, above the size
// after the first that holds d, 0.20; so 0.15. Measures P2, W2 and T5 all
// renovate.
TEST_F(LaufTest, SanierungMehrfachNachSummeDerMassenstroeme) {
  ProfilSchreibeString("SCHORN", "DefBauArt16", "Tarvelin EW-Edelstahl (einwandig)");
  for (int massnahme : {zv::run::COpti_M::P2, zv::run::COpti_M::T5, zv::run::COpti_M::W2}) {
    SCOPED_TRACE(massnahme);
    CZorvaneDoc doc;
    lauf_test::BaueMehrfach(doc);
    double summe = 0.0;
    for (const auto& w : doc.WaermeListe) summe += w->m_MassenstromVL.Wert;
    const double d = std::sqrt(4 * 0.24 * std::pow(summe, 0.7) / 3.141592654);
    ASSERT_GT(d, 0.15);
    ASSERT_LT(d, 0.18);
    const double liner = 0.20 - d < d - 0.15 ? 0.20 : 0.15;
    zv::run::CRechenlauf lauf(doc);
    zv::run::COpti_M wahl;
    wahl.Analysiere(&doc);
    wahl.Flag[massnahme] = 1;
    dialoge.befehle.clear();
    ASSERT_TRUE(lauf.UebernimmMassnahmen(wahl));
    EXPECT_EQ(dialoge.befehle, std::vector<int>{40005});
    for (const auto& s : doc.SchornListe) {
      EXPECT_NE(s->Luftfuehrung, 0);
      EXPECT_DOUBLE_EQ(s->DhS.Wert, 0.2);
      EXPECT_DOUBLE_EQ(s->Dh.Wert, liner);
    }
  }
}

}  // namespace
