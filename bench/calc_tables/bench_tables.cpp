// Opening the default database and the look-ups a calculation makes.
#include <benchmark/benchmark.h>

#include "calc/tables/bauart_tabelle.h"
#include "calc/tables/brennstoffe.h"
#include "calc/tables/brst_tabelle.h"
#include "calc/tables/datenbank.h"
#include "calc/tables/plzort_tabelle.h"
#include "calc/tables/querschn_tabelle.h"
#include "calc/tables/soundex.h"

namespace {

const char* kOrdner = ZV_BINARY_ROOT "/data/db";

void BM_OeffneDatenbanken(benchmark::State& state) {
  for (auto _ : state) {
    CDatenbank db(kOrdner);
    db.OeffneDatenbanken();
    benchmark::DoNotOptimize(db.m_bFehler);
  }
}
BENCHMARK(BM_OeffneDatenbanken)->Unit(benchmark::kMillisecond);

void BM_LadeBrennstoffe(benchmark::State& state) {
  CDatenbank db(kOrdner);
  db.OeffneDatenbanken();
  for (auto _ : state) benchmark::DoNotOptimize(db.m_pBrst->LadeBrennstoffe(0));
}
BENCHMARK(BM_LadeBrennstoffe)->Unit(benchmark::kMicrosecond);

void BM_NachschlagenEinerBerechnung(benchmark::State& state) {
  CDatenbank db(kOrdner);
  db.OeffneDatenbanken();
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.m_pBauart->BauartWA(51744));
    benchmark::DoNotOptimize(db.m_pQuerschn->Groessen(51744, 0).size());
    benchmark::DoNotOptimize(db.m_pPlzOrt->GeoHoeheZuOrt("80331", "München"));
    benchmark::DoNotOptimize(BrennstoffIndex(10));
  }
}
BENCHMARK(BM_NachschlagenEinerBerechnung)->Unit(benchmark::kMicrosecond);

void BM_BildeSoundex(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BildeSoundex("Pfeiffer Heiztechnik"));
}
BENCHMARK(BM_BildeSoundex);

}  // namespace
