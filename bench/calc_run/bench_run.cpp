// One calculation command (recovery file, input check, run, undo snapshot)
// of a single-occupancy plant (gas condensing boiler, insulated stainless
// chimney of 8 m) and of multiple-occupancy plants of oil boilers on one
// chimney, over a private copy of the default database.
//
// The multiple-occupancy benchmarks report `runden` (outer rounds of the
// correction loops walked by one run) and `konvergiert` (1 when every
// operating state met its tolerance).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/calc_run/anlagen.h"
#include "calc/document/run/beispielanlage.h"
#include "calc/document/run/rechenlauf.h"
#include "calc/document/zorvanedoc.h"
#include "calc/tables/brennstoffe.h"
#include "calc/tables/datenbank.h"
#include "kwxlib/core/globals.h"
#include "kwxlib/core/messages.h"
#include "platform/system/files.h"

namespace {

struct Umgebung {
  Umgebung() {
    char muster[] = "/tmp/zv_bench_run_XXXXXX";
    if (mkdtemp(muster) == nullptr) std::abort();
    ordner = muster;
    // High-rise plants: up to ten occupancies on one chimney.
    if (!zv::sys::writeFileAtomic(ordner + "/Tarvelin13384.ini", "[Global]\r\nBelegung=10\r\n")) std::abort();
    SetzeProgrammProfil(ordner + "/Tarvelin13384.ini");
    kwx::setMessages(&meldungen);
    // ZV_BENCH_DB names another database folder to copy (a full-size one).
    const char* quelle = std::getenv("ZV_BENCH_DB");
    for (const auto& e : std::filesystem::directory_iterator(quelle && *quelle ? quelle : ZV_BINARY_ROOT "/data/db"))
      std::filesystem::copy_file(e.path(), ordner + "/" + e.path().filename().string());
    db = std::make_unique<CDatenbank>(ordner);
    if (!zv::run::RichteRechenumgebungEin(*db)) std::abort();
  }
  ~Umgebung() {
    kwx::setMessages(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
  }
  std::string ordner;
  kwx::HeadlessMessages meldungen;
  std::unique_ptr<CDatenbank> db;
};

Umgebung& U() {
  static Umgebung u;
  return u;
}

using zv_bench::BaueMehrfach;
using zv_bench::Rohr;
using zv_bench::Vollstaendig;
using zv_bench::Waerme;

void Einfachbelegung(benchmark::State& state) {
  U();
  CZorvaneDoc doc;
  doc.SetzeAktuell();
  CAufBauE neu = doc.Aufbau;
  neu.m_AbsSchorn.Wert = 0;
  neu.m_AbsVerb.Wert = -1;
  doc.UebernimmAufbau(neu, 1, true);
  Vollstaendig(doc);
  Waerme(*doc.WaermeListe.at(0), "Condora 20 K (Gas-Brennwertkessel)", 0, 20.0);
  Rohr(*doc.SchornListe.at(0), 8.0, 0.08, 0.0006, 0.22, 0.001, 5);
  zv::run::CRechenlauf lauf(doc);
  for (auto _ : state) {
    doc.ErgebnisGueltig = 0;
    lauf.OnBerechnen();
    if (doc.ErgebnisGueltig != 1) state.SkipWithError("keine Lösung");
  }
}
BENCHMARK(Einfachbelegung)->Unit(benchmark::kMillisecond);

void Rechne(benchmark::State& state, CZorvaneDoc& doc, bool loesbar) {
  zv::run::CRechenlauf lauf(doc);
  for (auto _ : state) {
    doc.ErgebnisGueltig = 0;
    lauf.OnBerechnen();
    if (loesbar && doc.ErgebnisGueltig != 1) {
      // The first failed state says why.
      const std::string grund = "keine Lösung" + (lauf.Fehlzustaende.empty() ? std::string()
                                                                             : ": " + lauf.Fehlzustaende.front());
      state.SkipWithError(grund.c_str());
      break;
    }
    if (!loesbar && doc.ErgebnisGueltig != 0) state.SkipWithError("Lösung angezeigt");
  }
  state.counters["runden"] = lauf.AeussereRunden;
  state.counters["konvergiert"] = lauf.Fehlzustaende.empty() ? 1 : 0;
}

// Boilers with their curves: every state has a solution.
void Mehrfachbelegung(benchmark::State& state) {
  U();
  CZorvaneDoc doc;
  BaueMehrfach(doc, static_cast<int>(state.range(0)), true);
  Rechne(state, doc, true);
}
BENCHMARK(Mehrfachbelegung)->Arg(2)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// The same boilers without curves: no state has a solution, and the run
// says so.
void MehrfachbelegungOhneLoesung(benchmark::State& state) {
  U();
  CZorvaneDoc doc;
  BaueMehrfach(doc, static_cast<int>(state.range(0)), false);
  Rechne(state, doc, false);
}
BENCHMARK(MehrfachbelegungOhneLoesung)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

// What the undo history of a plant of n boilers holds after ten
// calculation commands, each after a change of the top section's height:
// the heap the document holds beyond what it held after its first
// calculation (`MB`, from the allocator's count of bytes in use). The time
// is that of the ten commands.
void UndoNachZehnBerechnungen(benchmark::State& state) {
  U();
  double mb = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CZorvaneDoc>();
    BaueMehrfach(*doc, static_cast<int>(state.range(0)), true);
    zv::run::CRechenlauf lauf(*doc);
    lauf.OnBerechnen();
    malloc_trim(0);
    const double vorher = static_cast<double>(mallinfo2().uordblks);
    state.ResumeTiming();
    for (int i = 0; i < 10; ++i) {
      CSchorn& oben = *doc->SchornListe.back();
      oben.Laenge.Wert = oben.WirksameHoehe.Wert = 5.0 + 0.01 * (i + 1);
      doc->SetModifiedFlag(1);
      lauf.OnBerechnen();
      if (doc->ErgebnisGueltig != 1) {
        state.SkipWithError("keine Lösung");
        return;
      }
    }
    state.PauseTiming();
    mb = (static_cast<double>(mallinfo2().uordblks) - vorher) / 1e6;
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["MB"] = mb;
}
BENCHMARK(UndoNachZehnBerechnungen)->Arg(5)->Arg(20)->Iterations(3)->Unit(benchmark::kMillisecond);

// The five-boiler plant stored once as a plant file, as a user opens it.
const std::string& FuenfKesselDatei() {
  static const std::string pfad = [] {
    CZorvaneDoc doc;
    BaueMehrfach(doc, 5, true);
    const std::string p = U().ordner + "/fuenf.ZQ1";
    std::string fehler;
    if (!doc.OnSaveDocument(p, &fehler)) std::abort();
    return p;
  }();
  return pfad;
}

// The first calculation command on a plant just opened from its file: the
// document is opened outside the timing, each iteration a fresh one.
void ErsteBerechnungGeoeffnet(benchmark::State& state) {
  U();
  const std::string& pfad = FuenfKesselDatei();
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CZorvaneDoc>();
    if (!doc->OnOpenDocument(pfad)) std::abort();
    doc->SetzeAktuell();
    doc->ErgebnisGueltig = 0;
    state.ResumeTiming();
    zv::run::CRechenlauf lauf(*doc);
    lauf.OnBerechnen();
    if (doc->ErgebnisGueltig != 1) state.SkipWithError("keine Lösung");
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(ErsteBerechnungGeoeffnet)->Unit(benchmark::kMillisecond);

// Later calculation commands of the same opened document.
void SpaetereBerechnungGeoeffnet(benchmark::State& state) {
  U();
  CZorvaneDoc doc;
  if (!doc.OnOpenDocument(FuenfKesselDatei())) std::abort();
  doc.SetzeAktuell();
  zv::run::CRechenlauf lauf(doc);
  doc.ErgebnisGueltig = 0;
  lauf.OnBerechnen();
  for (auto _ : state) {
    doc.ErgebnisGueltig = 0;
    lauf.OnBerechnen();
    if (doc.ErgebnisGueltig != 1) state.SkipWithError("keine Lösung");
  }
}
BENCHMARK(SpaetereBerechnungGeoeffnet)->Unit(benchmark::kMillisecond);

}  // namespace
