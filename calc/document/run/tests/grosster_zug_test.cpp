// The states of the largest draught of multiple occupancy (E: every
// appliance at full load, F: at part load, in the ambient case of the
// largest draught, without wind): each appliance's draught at its outlet
// against its largest permitted draught, in the result, the listing and the
// proof of function.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calc/results/ausgabezeile.h"
#include "calc/results/ergebnis.h"
#include "lauf_umfeld.h"

namespace {
using lauf_test::BaueKaminoefen;
using lauf_test::LaufTest;

// The listing's rows of the largest-draught states: per state (E, F) and
// appliance (its occupancy; one appliance each) the row below the
// appliance's mass-flow row.
using Zeilen = std::map<std::pair<int, int>, const CAusgabeZeile*>;
Zeilen ZugZeilen(const CAusgabeListe& liste) {
  Zeilen z;
  int zustand = -1;
  for (std::size_t i = 0; i < liste.size(); ++i) {
    const CAusgabeZeile& r = *liste[i];
    if (r.Bezeichnung == "Größter zulässiger Unterdruck") zustand = zustand == -1 ? ZUSTAND_E : ZUSTAND_F;
    if (r.Bezeichnung == "Temperaturbedingung") zustand = -1;
    int belegung = 0, position = 0;
    if (zustand >= 0 && std::sscanf(r.Bezeichnung.c_str(), "Feuerstätte %d.%d", &belegung, &position) == 2 &&
        i + 1 < liste.size())
      z[{zustand, belegung}] = liste[i + 1].get();
  }
  return z;
}

// The plant calculated: its listing, the listing's rows of the
// largest-draught states and its proof of function.
struct Nachweis {
  CAusgabeListe liste;
  Zeilen zeilen;
  std::string html;
};
void Rechne(CZorvaneDoc& doc, Nachweis& n) {
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  if (doc.ErgebnisGueltig != 1) return;
  int kapitel = 0;
  doc.SKopf.DatenZeilen(kapitel, 0, n.liste);
  n.zeilen = ZugZeilen(n.liste);
  doc.SKopf.GetNachweisHtml(n.html);
}

// One appliance's cell of a largest-draught state (one appliance per
// occupancy): the draught it gets at its outlet, and the verdict.
struct Zelle {
  int zustand, belegung;
  double zug;
  bool erfuellt;
};
std::string Name(const Zelle& z) {
  return (z.zustand == ZUSTAND_E ? "E Ofen " : "F Ofen ") + std::to_string(z.belegung);
}

// Each cell is computed, holds the draught got and the listing's verdict.
void PruefeZellen(const CErgebnis_MF& e, const Nachweis& n, const std::vector<Zelle>& zellen) {
  for (const Zelle& f : zellen) {
    SCOPED_TRACE(Name(f));
    const CFstErgebnis& c = e.Zustand[f.zustand].At(f.belegung - 1, 0);
    EXPECT_EQ(c.Berechnet, 1);
    EXPECT_NEAR(c.Wert[3], f.zug, 0.05);
    const auto z = n.zeilen.find({f.zustand, f.belegung});
    ASSERT_NE(z, n.zeilen.end());
    EXPECT_EQ(z->second->Wert[3], f.erfuellt ? "ja" : "nein");
  }
}

std::string Knapp(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

bool Enthaelt(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }

// Each stove, permitted 25 Pa, gets at its outlet in the largest draught
// (the draught its curve gives at the flue gas it then carries):
//
//   state  stove  draught   verdict
//   E      1      63.6 Pa   not fulfilled
//   E      2      43.2 Pa   not fulfilled
//   E      3      24.2 Pa   fulfilled
//   F      1      56.1 Pa   not fulfilled
//   F      2      38.6 Pa   not fulfilled
//   F      3      22.6 Pa   fulfilled
//
// By hand, stove 3 in F: it carries 7.1275 g/s against its part load of
// 5.50 g/s, r = 1.29591, so its curve gives 8 Pa x r^4 = 8 Pa x 2.82035 =
// 22.56 Pa, 2.44 Pa below the 25 Pa it may get: fulfilled. Stove 1 in F
// carries 8.9517 g/s: 8 Pa x (8.9517 / 5.50)^4 = 56.14 Pa, more than twice
// what it may get. (Every balance of both states closes within 0.003 Pa;
// when each stove moved its own flow, within 0.024 Pa, stove 3 carried
// 7.1258 g/s and got 22.54 Pa.)
// Compared with the draught at its inlet instead, or with its own need, the
// verdicts came out by chance: stoves 1 in F passed, stove 3 failed in both
// states.
TEST_F(LaufTest, ZugAnDerFeuerstaetteGegenIhrenGroesstenZulaessigen) {
  CZorvaneDoc doc;
  BaueKaminoefen(doc, 25.0);
  Nachweis n;
  Rechne(doc, n);
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  ASSERT_NE(doc.SKopf.Zustandsindex[ZUSTAND_E], -1);
  ASSERT_NE(doc.SKopf.Zustandsindex[ZUSTAND_F], -1);
  const CErgebnis_MF& e = *doc.SKopf.ErgebnisMF;

  const std::vector<Zelle> zellen = {
      {ZUSTAND_E, 1, 63.64, false}, {ZUSTAND_E, 2, 43.19, false}, {ZUSTAND_E, 3, 24.23, true},
      {ZUSTAND_F, 1, 56.14, false}, {ZUSTAND_F, 2, 38.59, false}, {ZUSTAND_F, 3, 22.56, true},
  };
  PruefeZellen(e, n, zellen);
  for (const Zelle& f : zellen) {
    SCOPED_TRACE(Name(f));
    const CFstErgebnis& c = e.Zustand[f.zustand].At(f.belegung - 1, 0);
    const bool voll = f.zustand == ZUSTAND_E;
    EXPECT_DOUBLE_EQ(c.Wert[0], voll ? 0.00871 : 0.0055);  // the flow it needs
    EXPECT_DOUBLE_EQ(c.Wert[2], 25.0);                      // Pwmax: its own value
    // What it gets is its curve at the flow it carries.
    const double pn = voll ? 12.0 : 8.0, mn = voll ? 0.00871 : 0.0055;
    EXPECT_NEAR(c.Wert[3], pn * std::pow(c.Wert[1] / mn, 4), 0.01);
    // The listing shows both under "Pwmax" and "Pwcmax".
    const auto z = n.zeilen.find({f.zustand, f.belegung});
    ASSERT_NE(z, n.zeilen.end());
    EXPECT_EQ(Knapp(z->second->Wert[0]), "25");
    EXPECT_NEAR(std::stod(z->second->Wert[1]), f.zug, 0.011);
  }
  // Hand calculation of stove 3 in F (above).
  const CFstErgebnis& ofen3 = e.Zustand[ZUSTAND_F].At(2, 0);
  EXPECT_NEAR(ofen3.Wert[1], 0.0071275, 0.0000005);
  EXPECT_NEAR(ofen3.Wert[3], 22.56, 0.005);
  EXPECT_NEAR(25.0 - ofen3.Wert[3], 2.44, 0.005);

  // The header row of the states names the two columns.
  int koepfe = 0;
  for (const auto& r : n.liste)
    if (r->Bezeichnung.empty() && r->Wert[0] == "Pwmax" && r->Wert[1] == "Pwcmax") ++koepfe;
  EXPECT_EQ(koepfe, 2);
  // The states fail, and with them the pressure condition and the proof.
  EXPECT_FALSE(e.PruefeBedingung(16));
  EXPECT_FALSE(e.PruefeBedingung(17));
  EXPECT_FALSE(e.PruefeGesamt(8));
  EXPECT_EQ(doc.SKopf.NachweisErfuellt(), 0);
  // The proof of function: the margin as every margin reads (not negative:
  // fulfilled) and both values.
  EXPECT_TRUE(Enthaelt(n.html, R"(P<sub>wmax</sub> - P<sub>wcmax</sub></td><td class="OK">0.77 Pa)"));
  EXPECT_TRUE(Enthaelt(n.html, R"(P<sub>wmax</sub> - P<sub>wcmax</sub></td><td class="NOK">-31.14 Pa)"));
  EXPECT_TRUE(Enthaelt(n.html, R"(P<sub>wmax</sub></td><td class="std">25 Pa)"));
  EXPECT_TRUE(Enthaelt(n.html, R"(P<sub>wcmax</sub></td><td class="std">22.56 Pa)"));
  EXPECT_TRUE(Enthaelt(n.html, R"(<td>Druckbedingung</td><td class="nichterfuellt">nicht erfüllt</td>)"));
}

// Calculated without iteration the stoves keep their own flow, and with it
// the draught their curve gives there (12 Pa, 8 Pa): what they get is the
// draught left at their outlet once their connecting piece and air supply
// are paid for, far more for the lower stoves.
TEST_F(LaufTest, GroessterZugOhneIterationIstDerZugAmAbgasstutzen) {
  CZorvaneDoc doc;
  BaueKaminoefen(doc, 25.0);
  doc.Aufbau.m_OhneIteration.Wert = 1;
  Nachweis n;
  Rechne(doc, n);
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  const CErgebnis_MF& e = *doc.SKopf.ErgebnisMF;
  PruefeZellen(e, n,
               {{ZUSTAND_E, 1, 54.69, false}, {ZUSTAND_E, 2, 38.22, false}, {ZUSTAND_E, 3, 22.76, true},
                {ZUSTAND_F, 1, 41.33, false}, {ZUSTAND_F, 2, 28.97, false}, {ZUSTAND_F, 3, 17.74, true}});
  // The flow is not balanced.
  for (int zustand : {ZUSTAND_E, ZUSTAND_F})
    for (int b = 0; b < 3; ++b) {
      const CFstErgebnis& c = e.Zustand[zustand].At(b, 0);
      EXPECT_DOUBLE_EQ(c.Wert[1], c.Wert[0]);
    }
  EXPECT_FALSE(e.PruefeBedingung(16));
  EXPECT_FALSE(e.PruefeBedingung(17));
  EXPECT_EQ(doc.SKopf.NachweisErfuellt(), 0);
}

// An appliance without a largest permitted draught at a load (its switch
// off, or the value 0 or left blank) is not checked in that state: its row
// says so, and the other appliances are checked as before. The second stove
// is the one without.
TEST_F(LaufTest, OhneGroesstenZulaessigenZugWirdNichtGeprueft) {
  const struct {
    const char* name;
    int schalter;
    double voll, teil;
    bool imE, imF;  // checked in state E, in state F
  } faelle[] = {
      {"Schalter aus", 0, 25.0, 25.0, false, false},
      {"Werte leer", 1, 0.0, 0.0, false, false},
      {"nur Volllast", 1, 25.0, 0.0, true, false},
  };
  const std::string zeile = "nicht geprüft: kein Pwmax angegeben";
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    CZorvaneDoc doc;
    BaueKaminoefen(doc, 25.0);
    CWaerme& ohne = *doc.WaermeListe.at(1);
    ASSERT_EQ(ohne.Belegung, 2);
    ohne.m_UnterdruckGrenze.Wert = static_cast<short>(f.schalter);
    ohne.m_UnterdruckMaxVL.Wert = f.voll;
    ohne.m_UnterdruckMaxTL.Wert = f.teil;
    Nachweis n;
    Rechne(doc, n);
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    const CErgebnis_MF& e = *doc.SKopf.ErgebnisMF;
    int nichtGeprueft = 0;
    for (int zustand : {ZUSTAND_E, ZUSTAND_F}) {
      const bool geprueft = zustand == ZUSTAND_E ? f.imE : f.imF;
      const CFstErgebnis& c = e.Zustand[zustand].At(1, 0);
      EXPECT_EQ(c.Wert[0] > -1.0, geprueft) << zustand;
      const auto z = n.zeilen.find({zustand, 2});
      ASSERT_NE(z, n.zeilen.end());
      EXPECT_EQ(z->second->Bezeichnung == zeile, !geprueft) << zustand;
      if (!geprueft) ++nichtGeprueft;
      // The others keep their check.
      for (int b : {1, 3}) EXPECT_DOUBLE_EQ(e.Zustand[zustand].At(b - 1, 0).Wert[2], 25.0) << zustand << b;
    }
    int imHtml = 0;
    const std::string html2 = R"(<tr><td>Feuerstätte 2.1</td><td colspan="2" class="std">)" + zeile + "</td></tr>";
    for (auto p = n.html.find(html2); p != std::string::npos; p = n.html.find(html2, p + 1)) ++imHtml;
    EXPECT_EQ(imHtml, nichtGeprueft);
  }

  // With no appliance that has one the states are not calculated at all.
  CZorvaneDoc doc;
  BaueKaminoefen(doc, 25.0);
  for (auto& w : doc.WaermeListe) w->m_UnterdruckMaxVL.Wert = w->m_UnterdruckMaxTL.Wert = 0.0;
  zv::run::CRechenlauf lauf(doc);
  lauf.OnBerechnen();
  ASSERT_EQ(doc.ErgebnisGueltig, 1);
  EXPECT_EQ(doc.SKopf.Zustandsindex[ZUSTAND_E], -1);
  EXPECT_EQ(doc.SKopf.Zustandsindex[ZUSTAND_F], -1);
}

}  // namespace
