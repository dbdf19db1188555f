// One section calculation (properties, heat transmission and the mean
// temperature iteration of a straight flue, then exit temperature, draught
// and friction loss) and a chain of 20 such sections, each fed with the exit
// temperature of the one before.
#include <benchmark/benchmark.h>

#include <vector>

#include "calc/physics/rechnen.h"
#include "calc/physics/tests/testumgebung.h"

namespace {

using zv::physics::test::GeradesRohr;

const GeradesRohr kRohr{10, 0.2, 0.001, 0.12, 0.3, 8.0, 15.0, 0.03, 150.0, 9.0};

void EinAbschnitt(benchmark::State& state) {
  zv::physics::test::Umgebung u;
  CRechnen r(&u.grunddaten);
  for (auto _ : state) {
    zv::physics::test::RechneGeradesRohr(r, kRohr);
    benchmark::DoNotOptimize(r.TempAustritt.Wert);
  }
}
BENCHMARK(EinAbschnitt);

void KetteAus20Abschnitten(benchmark::State& state) {
  zv::physics::test::Umgebung u;
  std::vector<CRechnen> kette(20, CRechnen(&u.grunddaten));
  for (auto _ : state) {
    GeradesRohr g = kRohr;
    g.hoehe = 1.0;
    for (CRechnen& r : kette) {
      zv::physics::test::RechneGeradesRohr(r, g);
      g.te = r.TempAustritt.Wert;
    }
    benchmark::DoNotOptimize(g.te);
  }
}
BENCHMARK(KetteAus20Abschnitten);

}  // namespace
