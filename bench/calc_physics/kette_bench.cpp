// The pipe section's own calculation in flow direction (temperature
// iteration, properties, heat transmission and pressures of CRohr), for one
// chimney section behind a heat generator and for a tree of 20 chimney
// sections, each fed with the outlet state of the one below.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "calc/physics/components/schorn.h"
#include "calc/physics/components/tests/testumgebung.h"

namespace {

using komponenten::test::Teil;
constexpr double kPi = 3.141592654;

void Erzeugerzustand(CAbgasZustand& z) {
  z.Massenstrom = 0.03;
  z.Abzweig.MitVerbrennung = 1;
  z.Brennstoffzeile = 0;
  z.Flaeche = kPi * 0.2 * 0.2 / 4;
  z.TLuft = 15.0;
  for (CGaswerte* w : {&z.Gas[0], &z.Gas[1]}) {
    w->t = 150.0;
    w->R = (1 + 0.0035 * 9.0) * 288.0;
    w->CO2 = 9.0;
    w->H2O = 10.0;
    w->FC0 = 6.3;
    w->FC1 = 0.0027;
    w->FC2 = -0.0000005;
    w->FC3 = 0.0042;
  }
}

void Abschnitt(CSchorn& s, const AnlagenStruktur* aufbau, double laenge) {
  s.Aufbau = aufbau;
  s.QForm.Wert = 0;
  s.Dh.Wert = 0.2;
  s.Laenge.Wert = laenge;
  s.WirksameHoehe.Wert = laenge;
  s.Wanddicke.Wert = 0.05;
  s.Waermewiderstand.Wert = 0.12;
  s.Rauhigkeit.Wert = 0.001;
  s.Bauweise.Wert = 5;
  s.BerechneGeometrie();
}

// Heat generator stand-in and n chimney sections of 10 m in total.
struct Kette {
  komponenten::test::Umgebung u;
  Teil waerme{modulklasse::CWaerme};
  std::vector<std::unique_ptr<CSchorn>> abschnitte;
  CModul* wurzel = nullptr;
  explicit Kette(int n) {
    Erzeugerzustand(waerme.zustand);
    for (int i = 0; i < n; ++i) {
      abschnitte.push_back(std::make_unique<CSchorn>());
      Abschnitt(*abschnitte.back(), &u.aufbau, 10.0 / n);
    }
    // Inserted from the top: each new component goes upstream of the chain.
    for (auto& s : abschnitte) CModul::FuegeEin(wurzel, s.get());
    CModul::FuegeEin(wurzel, &waerme);
    abschnitte.front()->SummenAbgleich();
  }
  void Rechne(benchmark::State& state) {
    CAbgasZustand* aus = nullptr;
    for (auto _ : state) {
      g_Lastfall = 0;
      g_Fallindex = 0;
      aus = abschnitte.front()->BerechneKette();
      benchmark::DoNotOptimize(aus);
      benchmark::ClobberMemory();
    }
    if (aus != nullptr) state.counters["T_aus"] = aus->Gas[0].t;  // outlet temperature at the top, degrees C
  }
};

void EinSchornsteinabschnitt(benchmark::State& state) { Kette(1).Rechne(state); }
BENCHMARK(EinSchornsteinabschnitt);

void KetteAus20Schornsteinabschnitten(benchmark::State& state) { Kette(20).Rechne(state); }
BENCHMARK(KetteAus20Schornsteinabschnitten);

}  // namespace
