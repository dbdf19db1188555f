// The remedial-measure advisor on calculated plants and the optimise
// command.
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
  lauf_test::BaueEinfach(doc, "Orvalen Heiztechnik AG", "Oleon 25 NT (Öl-Niedertemperaturkessel)", 10, 25.0,
                         {8.0, 0.16, 0.115, 0.12, 0.005, 1});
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
  EXPECT_FALSE(doc.UndoDoc);
  CRohr::LadeInnentabellen();  // the standard sizes of the program again
}

}  // namespace
