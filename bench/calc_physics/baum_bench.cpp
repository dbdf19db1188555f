// Building a component tree as the plant document does: a chain of chimney
// sections with a junction per heat generator. Inserting each component
// from the root walks the whole tree again (quadratic in the number of
// components); the resuming inserter continues where the previous walk
// ended.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "calc/physics/components/tests/testumgebung.h"

namespace {

using komponenten::test::Teil;
namespace mk = modulklasse;

std::vector<std::unique_ptr<Teil>> Teile(int n) {
  std::vector<std::unique_ptr<Teil>> t;
  t.push_back(std::make_unique<Teil>(mk::CSKopf));
  for (int i = 0; i < n; ++i) t.push_back(std::make_unique<Teil>(mk::CSchorn));
  for (int i = 0; i < n; ++i) {
    t.push_back(std::make_unique<Teil>(mk::CAbzweige));
    t.push_back(std::make_unique<Teil>(mk::CVerb));
    t.push_back(std::make_unique<Teil>(mk::CWaerme));
  }
  return t;
}

void BM_BaumVonDerWurzel(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto teile = Teile(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    CModul* wurzel = nullptr;
    for (auto& t : teile) CModul::FuegeEin(wurzel, t.get());
    benchmark::DoNotOptimize(wurzel);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BaumVonDerWurzel)->RangeMultiplier(4)->Range(16, 4096)->Complexity();

void BM_BaumFortgesetzt(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto teile = Teile(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    CModul* wurzel = nullptr;
    CModul::Einfueger einfuegen(wurzel);
    for (auto& t : teile) einfuegen(t.get());
    benchmark::DoNotOptimize(wurzel);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BaumFortgesetzt)->RangeMultiplier(4)->Range(16, 4096)->Complexity();

}  // namespace
