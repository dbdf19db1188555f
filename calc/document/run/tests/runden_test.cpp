// The operating-point rounds of the multiple-occupancy states: with a fan in
// use a state first moves its operating points by a single pass of the
// correction loop, and it takes the best trials of the heat generators and
// of the overflow opening in the rounds its kind names.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "calc/physics/components/tests/stumpf_teile.h"
#include "calc/plant/supply/rohrteile.h"
#include "calc/plant/supply/ueberstroem.h"
#include "calc/results/ergebnis.h"
#include "kwxlib/core/globals.h"
#include "lauf_umfeld.h"

namespace {
using lauf_test::BaueMehrfach;
using lauf_test::LaufTest;

// The opening's flow at the test record's pressure difference:
// sqrt(2 x 8 Pa / 1 kg/m3 / zeta 1) x 0.01 m2 x 1 kg/m3.
constexpr double kOeffnungsfluss = 0.04;
constexpr double kStartwert = 0.0001;     // the opening's own start value
constexpr double kOeffnungsversuch = 0.002;
// Marks the start value that the states alone give the last section's
// opening under the structure's switch: the flow the first section's area
// carries by the sizing rule A = 0.24 m^0.7, less the plant's full-load
// flow. For 200 mm: A = pi x 0.2^2 / 4 = 0.0314159 m2, (A / 0.24)^(1 / 0.7)
// = 0.0547626 kg/s.
constexpr double kNachRegel = -2.0;
constexpr double kRegelfluss200 = 0.0547626;

// A head that stands for the plant's walks: every walk in flow direction
// ends the inner loop at once, every walk against the flow reports that the
// operating points do not agree yet, so only the single pass converges (a
// correction loop makes "MaxIteration" outer rounds, the pre-pass one). Each
// loop is logged with what the run did before it: whether the heat
// generators' and the opening's trials were taken, and the opening's start
// value. Like the real walks, each walk leaves one trial in every heat
// generator and (unless told otherwise) in the opening.
class ProtokollKopf : public komponenten::test::StumpfModul {
 public:
  struct Lauf {
    bool vorlauf = false;
    int runden = 0;
    bool erzeugerGenommen = false, oeffnungGenommen = false;
    double startwert = 0.0;
  };
  CZorvaneDoc* doc = nullptr;
  CUeberStroem* oeffnung = nullptr;
  bool oeffnungsVersuche = true;
  double nachLauf = std::numeric_limits<double>::quiet_NaN();  // the opening's value after a walk
  std::vector<Lauf> laeufe;
  int verworfen = 0;

  CAbgasZustand* BerechneModul(CAbgasZustand*, int, int, CAbgasZustand*, int) override {
    oben = CAbgasZustand();
    if (!laeufe.empty() && laeufe.back().runden < (laeufe.back().vorlauf ? 1 : doc->MaxIteration)) return &oben;
    Lauf l;
    l.erzeugerGenommen = doc->WaermeListe[0]->m_Versuche.empty();
    l.oeffnungGenommen = oeffnung->Versuchswerte.empty();
    l.startwert = oeffnung->Startwert;
    laeufe.push_back(l);
    return &oben;
  }
  CAbgasZustand* Rechenlauf(CAbgasZustand*, int extra) override {
    laeufe.back().vorlauf = extra != 0;
    ++laeufe.back().runden;
    for (auto& w : doc->WaermeListe) {
      w->m_Versuche.push_back(0.01);
      w->m_Residuen.push_back(1.0);
    }
    if (oeffnungsVersuche) {
      oeffnung->Versuchswerte.push_back(kOeffnungsversuch);
      oeffnung->Versuchsresiduen.push_back(1.0);
    }
    if (std::isfinite(nachLauf)) oeffnung->Startwert = nachLauf;
    unten = CAbgasZustand();
    return &unten;
  }
  void VerwerfeLetztenFall() override { ++verworfen; }

 private:
  CAbgasZustand oben, unten;
};

enum Art { ALLE_VOLL, ALLE_TEIL, EINZELN_VOLL, EINZELN_TEIL, TEMPERATUR, MAX_UNTERDRUCK };

// The example plant with part load on every boiler, three operating-point
// rounds of one outer round each, the head above, and an overflow opening
// in the chimney section `abschnitt` whose records give kOeffnungsfluss.
struct Runden {
  CZorvaneDoc doc;
  ProtokollKopf kopf;
  CUeberStroem* oeffnung = nullptr;

  Runden(bool sauger, int abschnitt) {
    BaueMehrfach(doc);
    for (auto& w : doc.WaermeListe) {
      // Part load counts only for a boiler whose curves are off.
      w->m_Kennlinie.m_Art = 0;
      w->m_Teillast.Wert = 1;
      w->m_MassenstromTL.Wert = 0.5 * w->m_MassenstromVL.Wert;
      w->m_Versuche = {0.01};
      w->m_Residuen = {1.0};
    }
    CSchorn& s = *doc.SchornListe.at(static_cast<std::size_t>(abschnitt));
    auto modul = std::make_unique<zv::supply::UeberStroemModul>();
    oeffnung = &modul->Oeffnung;
    s.Ueberstroem = std::move(modul);
    s.HatUeberstroem = 1;
    oeffnung->Zeta.Wert = 1.0;
    oeffnung->Flaeche.Wert = 0.01;
    oeffnung->Startwert = kStartwert;
    oeffnung->Versuchswerte = {kOeffnungsversuch};
    oeffnung->Versuchsresiduen = {1.0};
    for (int k = 0; k < 8; ++k) {
      for (auto* liste : {&oeffnung->Voll, &oeffnung->Teil}) {
        auto r = std::make_unique<CWerteUeberStroem>();
        r->Unterdruck.Wert = 8.0;
        r->DruckRingspalt.Wert = 0.0;
        r->DichteOeffnung.Wert = r->DichteRingspalt.Wert = 1.0;
        liste->push_back(std::move(r));
      }
    }
    doc.Sauger.m_Wert1 = sauger ? 0 : 1;
    doc.IterationMax = 3;
    doc.MaxIteration = 2;  // one inner round must stay below the bound
    kopf.doc = &doc;
    kopf.oeffnung = oeffnung;
    doc.Wurzel = &kopf;
  }
  ~Runden() { doc.Wurzel = nullptr; }

  void Rechne(zv::run::CRechenlauf& lauf, Art art) {
    g_Fallindex = 0xFFFF;
    switch (art) {
      case ALLE_VOLL: lauf.ZustandAlle(1, false); break;
      case ALLE_TEIL: lauf.ZustandAlle(2, false); break;
      case EINZELN_VOLL: lauf.ZustandEinzeln(1, false); break;
      case EINZELN_TEIL: lauf.ZustandEinzeln(2, false); break;
      case TEMPERATUR: lauf.ZustandTemperatur(false, true); break;
      case MAX_UNTERDRUCK: lauf.ZustandMaxUnterdruck(1, false); break;
    }
  }
  // One letter per loop: "V" the pre-pass, "M" the correction loop; and
  // "x" where the trials were taken before the loop.
  std::string Folge() const {
    std::string t;
    for (const auto& l : kopf.laeufe) t += l.vorlauf ? 'V' : 'M';
    return t;
  }
  template <class F>
  std::string Marken(F genommen) const {
    std::string t;
    for (const auto& l : kopf.laeufe) t += genommen(l) ? 'x' : '.';
    return t;
  }
  // The opening's start value at each correction loop.
  std::vector<double> Startwerte() const {
    std::vector<double> v;
    for (const auto& l : kopf.laeufe)
      if (!l.vorlauf) v.push_back(l.startwert);
    return v;
  }
};

TEST_F(LaufTest, VorlaufUndBesteVersucheJeZustand) {
  struct Fall {
    const char* name;
    Art art;
    bool sauger;
    const char *folge, *erzeuger, *oeffnung;
    double start;  // the opening's start value at the first correction loop
    int verworfen;
  } faelle[] = {
      {"alle Volllast, Sauger", ALLE_VOLL, true, "VMMM", "..xx", "..xx", kOeffnungsfluss / 2, 1},
      {"alle Volllast", ALLE_VOLL, false, "MMM", ".xx", ".xx", kStartwert, 0},
      {"alle Teillast, Sauger", ALLE_TEIL, true, "VMVMVM", "......", "......", kOeffnungsfluss / 2, 3},
      {"alle Teillast", ALLE_TEIL, false, "MMM", "...", "...", kStartwert, 0},
      {"einzeln Volllast, Sauger", EINZELN_VOLL, true, "VMMMVMMMVMMM", "..xx..xx..xx", ".xxx.xxx.xxx",
       kOeffnungsversuch, 3},
      {"einzeln Volllast", EINZELN_VOLL, false, "MMMMMMMMM", ".........", ".........", kNachRegel, 0},
      {"einzeln Teillast, Sauger", EINZELN_TEIL, true, "VMMMVMMMVMMM", "..xx..xx..xx", "............",
       kOeffnungsfluss, 3},
      {"einzeln Teillast", EINZELN_TEIL, false, "MMMMMMMMM", ".........", ".........", kNachRegel, 0},
      {"Temperatur, Sauger", TEMPERATUR, true, "VMMM", "..xx", "..xx", kOeffnungsfluss, 1},
      {"Temperatur", TEMPERATUR, false, "MMM", ".xx", ".xx", kStartwert, 0},
      {"max. Unterdruck, Sauger", MAX_UNTERDRUCK, true, "VMVMVM", "......", "......", kOeffnungsfluss, 3},
      {"max. Unterdruck", MAX_UNTERDRUCK, false, "MMM", "...", "...", kStartwert, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Runden r(f.sauger, 2);
    r.doc.Aufbau.m_Ueberstroem.Wert = 1;
    ASSERT_EQ(r.doc.Aufbau.Strukturcode(1), 0);
    zv::run::CRechenlauf lauf(r.doc);
    r.Rechne(lauf, f.art);
    EXPECT_EQ(r.Folge(), f.folge);
    EXPECT_EQ(r.Marken([](const ProtokollKopf::Lauf& l) { return l.erzeugerGenommen; }), f.erzeuger);
    EXPECT_EQ(r.Marken([](const ProtokollKopf::Lauf& l) { return l.oeffnungGenommen; }), f.oeffnung);
    ASSERT_FALSE(r.Startwerte().empty());
    double start = f.start;
    if (start == kNachRegel) {
      double s = 0.0;
      for (const auto& w : r.doc.WaermeListe) s += w->m_MassenstromVL.Wert;
      start = std::fabs(kRegelfluss200 - s);
    }
    EXPECT_NEAR(r.Startwerte().front(), start, 1e-7);
    EXPECT_EQ(r.kopf.verworfen, f.verworfen);
  }
}

// The fan counts only where the plant's operating points may move: not with
// a fixed operating point in the states of all heat generators, and not for
// a plant of the first structure code unless "WRZ"/"PwuModus" allows it.
TEST_F(LaufTest, SaugerBedingungDerRunden) {
  struct Fall {
    const char* name;
    Art art;
    bool festerPunkt;
    const char* folge;
  } faelle[] = {
      {"alle Volllast, fester Betriebspunkt", ALLE_VOLL, true, "MMM"},
      {"alle Teillast, fester Betriebspunkt", ALLE_TEIL, true, "MMM"},
      {"Temperatur, fester Betriebspunkt", TEMPERATUR, true, "VMMM"},
      {"max. Unterdruck, fester Betriebspunkt", MAX_UNTERDRUCK, true, "VMVMVM"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Runden r(true, 0);
    r.doc.Aufbau.m_OhneIteration.Wert = f.festerPunkt ? 1 : 0;
    zv::run::CRechenlauf lauf(r.doc);
    r.Rechne(lauf, f.art);
    EXPECT_EQ(r.Folge(), f.folge);
  }
}

// The opening's start value in the states alone: at full load whenever its
// best trial finds none; at part load only with the structure's switch and
// only for the last section's opening, in the first round always and later
// when the opening has no current value (-1.0).
TEST_F(LaufTest, StartwertDerOeffnungInDenEinzelzustaenden) {
  const double eigen = 0.005;  // a value the opening's walk leaves
  struct Fall {
    const char* name;
    Art art;
    int abschnitt;
    bool schalter, versuche;
    double nachLauf;
    std::vector<double> start;  // at the loops of the first heat generator
  } faelle[] = {
      {"Volllast ohne Versuch", EINZELN_VOLL, 0, false, false, eigen,
       {kOeffnungsfluss, kOeffnungsfluss, kOeffnungsfluss}},
      {"Volllast mit Versuch", EINZELN_VOLL, 0, false, true, eigen,
       {kOeffnungsversuch, kOeffnungsversuch, kOeffnungsversuch}},
      {"Teillast mit Wert", EINZELN_TEIL, 2, true, false, eigen, {kOeffnungsfluss, eigen, eigen}},
      {"Teillast ohne Wert", EINZELN_TEIL, 2, true, false, -1.0,
       {kOeffnungsfluss, kOeffnungsfluss, kOeffnungsfluss}},
      {"Teillast ohne Schalter", EINZELN_TEIL, 2, false, false, -1.0, {-1.0, -1.0, -1.0}},
      {"Teillast, Öffnung im ersten Abschnitt", EINZELN_TEIL, 0, true, false, -1.0, {-1.0, -1.0, -1.0}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Runden r(true, f.abschnitt);
    r.doc.Aufbau.m_Ueberstroem.Wert = f.schalter ? 1 : 0;
    r.kopf.oeffnungsVersuche = f.versuche;
    r.kopf.nachLauf = f.nachLauf;
    if (!f.versuche) {
      r.oeffnung->Versuchswerte.clear();
      r.oeffnung->Versuchsresiduen.clear();
    }
    zv::run::CRechenlauf lauf(r.doc);
    r.Rechne(lauf, f.art);
    std::vector<double> start = r.Startwerte();
    ASSERT_GE(start.size(), 3u);
    start.resize(3);
    EXPECT_EQ(start, f.start);
  }
}

// On the real example plant the pre-pass moves the path, not the result: a
// pass with the fan in use (all states, each alone too) starts its loops
// elsewhere but finds the operating points that the pass without it finds,
// within the loops' end test (every appliance within "MaxDistance",
// 0.3 Pa, of its balance; near a small boiler's balance that is a few
// per cent of its flow).
TEST_F(LaufTest, VorlaufFindetDenselbenBetriebspunkt) {
  ProfilSchreibeString("Global", "IterationMax", "3");
  struct Schritte : zv::run::RechenFortschritt {
    int n = 0;
    void Schritt(int) override { ++n; }
  };
  auto rechne = [&](bool sauger, CErgebnis_MF& e, int& schritte) {
    CZorvaneDoc doc;
    BaueMehrfach(doc);
    for (auto& w : doc.WaermeListe) zv::run::SetzeOelkesselKennlinien(*w);
    zv::run::CRechenlauf lauf(doc);
    lauf.OnBerechnen();
    ASSERT_EQ(doc.ErgebnisGueltig, 1);
    doc.Sauger.m_Wert1 = sauger ? 0 : 1;
    Schritte f;
    lauf.SetzeFortschritt(&f);
    const auto& t = doc.Aufbau.m_Grunddaten.m_Aussentemperatur;
    lauf.Durchgang(false, false, t[0].Wert, t[1].Wert);
    schritte = f.n;
    e.KopiereVon(*doc.SKopf.ErgebnisMF);
  };
  CErgebnis_MF ohne, mit;
  int schritteOhne = 0, schritteMit = 0;
  rechne(false, ohne, schritteOhne);
  rechne(true, mit, schritteMit);
  EXPECT_GT(schritteMit, 0);
  EXPECT_GT(schritteOhne, 0);
  bool anders = false;  // the pre-passes left other start values
  for (int z : {ZUSTAND_A, ZUSTAND_C}) {
    SCOPED_TRACE(z);
    for (int b = 0; b < 3; ++b) {
      const CFstErgebnis& o = ohne.Zustand[z].At(b, 0);
      const CFstErgebnis& m = mit.Zustand[z].At(b, 0);
      ASSERT_EQ(o.Berechnet, 1);
      ASSERT_EQ(m.Berechnet, 1);
      EXPECT_NEAR(m.Wert[1], o.Wert[1], 0.03 * o.Wert[1]) << b;  // carried flow
      EXPECT_NEAR(m.Wert[2], o.Wert[2], 0.3) << b;                // draught at the outlet, Pa
      anders = anders || m.Wert[1] != o.Wert[1];
    }
  }
  EXPECT_TRUE(anders);
}

}  // namespace
