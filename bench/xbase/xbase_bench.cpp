// Table engine figures on heat-generator-sized tables: open and build the
// ten tags, partial-key seeks, appends, a filtered walk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "platform/text/cformat.h"
#include "platform/xbase/xbase.h"

using namespace zv::xbase;

namespace {

// The 57 fields of the heat-generator table.
const std::vector<FieldDef> kFields = {
    {"BRENNSTOFF", 'N', 2, 0}, {"QN", 'N', 12, 5},      {"QF", 'N', 12, 5},       {"ETA", 'N', 10, 5},
    {"CO2", 'N', 10, 5},       {"O2", 'N', 10, 5},      {"M", 'N', 10, 5},        {"TW", 'N', 10, 5},
    {"PW", 'N', 10, 5},        {"PWU", 'N', 10, 5},     {"QFORM", 'N', 2, 0},     {"DHW", 'N', 10, 5},
    {"L1", 'N', 10, 5},        {"L2", 'N', 10, 5},      {"QN_TL", 'N', 12, 5},    {"QF_TL", 'N', 12, 5},
    {"ETA_TL", 'N', 10, 5},    {"CO2_TL", 'N', 10, 5},  {"O2_TL", 'N', 10, 5},    {"M_TL", 'N', 10, 5},
    {"TW_TL", 'N', 10, 5},     {"PW_TL", 'N', 10, 5},   {"PWU_TL", 'N', 10, 5},   {"VOL", 'N', 10, 5},
    {"VOL_TL", 'N', 10, 5},    {"FEU_BR", 'N', 10, 5},  {"FEU_H", 'N', 10, 5},    {"TLFLAG", 'N', 1, 0},
    {"VOLFLAG", 'N', 1, 0},    {"VOLO2", 'N', 10, 5},   {"QF_F", 'N', 1, 0},      {"ETA_F", 'N', 1, 0},
    {"CO2_F", 'N', 1, 0},      {"M_F", 'N', 1, 0},      {"PW_F", 'N', 1, 0},      {"QF_F_TL", 'N', 1, 0},
    {"ETA_F_TL", 'N', 1, 0},   {"CO2_F_TL", 'N', 1, 0}, {"M_F_TL", 'N', 1, 0},    {"PW_F_TL", 'N', 1, 0},
    {"PWUFLAG", 'N', 1, 0},    {"HERSTELLER", 'C', 50, 0}, {"TYP", 'C', 50, 0},   {"TYPSOUND", 'C', 10, 0},
    {"BAUJAHR", 'C', 50, 0},   {"HAND", 'L', 1, 0},     {"DHA", 'N', 10, 5},      {"KENNZEICH", 'C', 20, 0},
    {"ERFASSDAT", 'C', 10, 0}, {"QST", 'C', 16, 0},     {"PST", 'C', 16, 0},      {"BRST", 'N', 2, 0},
    {"BETA", 'N', 5, 2},       {"KONZ", 'N', 1, 0},     {"CENR", 'C', 20, 0},     {"WRZNR", 'N', 6, 0},
    {"PFMAX", 'N', 10, 5}};

const std::vector<TagDef> kTags = {
    {"PRIMARY", "LEFT(HERSTELLER,15)+TYP+STR(BRENNSTOFF)+STR(QN,10,1)+LEFT(BAUJAHR,10)"},
    {"KEY_H", "HERSTELLER"},
    {"KEY_H_BRST", "HERSTELLER+STR(BRENNSTOFF)"},
    {"KEY_T", "TYP"},
    {"KEY_B", "BAUJAHR"},
    {"KEY_QN", "QN"},
    {"KEY_TSND", "TYPSOUND"},
    {"PRIM_E", "LEFT(HERSTELLER,15)+TYP+STR(BRST)+STR(QN,10,1)+LEFT(BAUJAHR,10)", "", false, true},
    {"KEY_H_B_E", "HERSTELLER+STR(BRST)"},
    {"KEY_WRZNR", "WRZNR"}};

// A scratch folder for the run, removed when the program ends (the big
// table alone is some 27 MB).
std::string scratch() {
  struct Folder {
    std::string path;
    Folder() {
      std::string tmpl = (std::filesystem::temp_directory_path() / "xbbenchXXXXXX").string();
      if (::mkdtemp(tmpl.data())) path = tmpl;
    }
    ~Folder() {
      std::error_code ec;
      if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
  };
  static Folder folder;
  return folder.path;
}

void fillRecord(Table& t, int i, std::mt19937& rng) {
  t.fieldOrThrow("HERSTELLER").setText(zv::text::format("Hersteller %03u", unsigned(rng() % 300)));
  t.fieldOrThrow("TYP").setText(zv::text::format("Typ %05d Ölkessel", i));
  t.fieldOrThrow("TYPSOUND").setText(zv::text::format("T%03u", unsigned(rng() % 1000)));
  t.fieldOrThrow("BAUJAHR").setText(zv::text::format("%u", 1980 + unsigned(rng() % 45)));
  t.fieldOrThrow("BRENNSTOFF").setInteger(static_cast<long>(rng() % 14));
  t.fieldOrThrow("BRST").setInteger(static_cast<long>(rng() % 14));
  t.fieldOrThrow("QN").setNumber(static_cast<double>(rng() % 100000) / 100.0);
  t.fieldOrThrow("ETA").setNumber(0.9);
  t.fieldOrThrow("M").setNumber(0.0123);
  t.fieldOrThrow("TW").setNumber(120.5);
  t.fieldOrThrow("HAND").setBoolean(rng() % 4 == 0);
  t.fieldOrThrow("WRZNR").setInteger(i);
}

// A table of `records` heat generators, written once per run and size.
const std::string& table(int records) {
  static std::map<int, std::string> paths;
  auto& p = paths[records];
  if (p.empty()) {
    p = scratch() + zv::text::format("/WAERMEDB%d", records);
    auto t = Table::create(p, kFields);
    std::mt19937 rng(42);
    t->lockTable();
    for (int i = 1; i <= records; ++i) {
      t->appendBlank();
      fillRecord(*t, i, rng);
    }
    t->unlockAll();
  }
  return p;
}

// A run of appends where the engine has one (beginAppends), else the
// appends one by one, so that the same source measures either.
template <typename T>
auto beginRun(T* t, int) -> decltype(t->beginAppends()) {
  t->beginAppends();
}
template <typename T>
auto endRun(T* t, int) -> decltype(t->endAppends()) {
  t->endAppends();
}
[[maybe_unused]] void beginRun(void*, long) {}
[[maybe_unused]] void endRun(void*, long) {}

void BM_OpenAndBuildTenTags(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  const std::string& p = table(records);
  for (auto _ : state) {
    auto t = Table::open(p);
    t->openIndex(kTags);
    benchmark::DoNotOptimize(t->tagCount());
  }
  state.counters["records"] = records;
}
BENCHMARK(BM_OpenAndBuildTenTags)->Arg(10000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Partial keys (the maker only) in the maker+fuel tag, and whole keys of
// the numeric tag.
void BM_SeekPartialKey(benchmark::State& state) {
  auto t = Table::open(table(static_cast<int>(state.range(0))));
  t->openIndex(kTags);
  t->selectTag("KEY_H_B_E");
  std::mt19937 rng(7);
  long found = 0;
  for (auto _ : state) {
    const std::string key = zv::text::format("Hersteller %03u", unsigned(rng() % 300));
    found += t->seek(key) == SeekResult::Found;
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_SeekPartialKey)->Arg(50000)->Arg(200000)->Unit(benchmark::kMicrosecond);

void BM_SeekNumber(benchmark::State& state) {
  auto t = Table::open(table(50000));
  t->openIndex(kTags);
  t->selectTag("KEY_WRZNR");
  std::mt19937 rng(9);
  long found = 0;
  for (auto _ : state) found += t->seek(static_cast<double>(1 + rng() % 50000)) == SeekResult::Found;
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_SeekNumber)->Unit(benchmark::kMicrosecond);

// Appending N records with their values to a new table with the ten tags:
// each append on its own (its lock, its writes), and as one run of appends
// (one lock, the records written in runs).
void appendRecords(benchmark::State& state, bool run) {
  const int records = static_cast<int>(state.range(0));
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string p = scratch() + zv::text::format("/APP%d", round++);
    auto t = Table::create(p, kFields, kTags);
    std::mt19937 rng(1);
    state.ResumeTiming();
    if (run) beginRun(t.get(), 0);
    for (int i = 1; i <= records; ++i) {
      t->appendBlank();
      fillRecord(*t, i, rng);
    }
    t->flush();
    if (run) endRun(t.get(), 0);
    state.PauseTiming();
    if (t->recordCount() != records) state.SkipWithError("Datensätze fehlen");
    t.reset();
    for (const char* ext : {".DBF", ".ZVX", ".ZVI"}) std::filesystem::remove(p + ext);
    state.ResumeTiming();
  }
  state.counters["records"] = records;
}

void BM_Append(benchmark::State& state) { appendRecords(state, false); }
BENCHMARK(BM_Append)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AppendRun(benchmark::State& state) { appendRecords(state, true); }
BENCHMARK(BM_AppendRun)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FilteredWalk(benchmark::State& state) {
  auto t = Table::open(table(50000));
  t->openIndex(kTags);
  t->selectTag("KEY_H");
  Relation rel(*t);
  rel.setQuery("HAND=.T. .and. BRST = 3 .and. QN > 100");
  rel.setSort("STR(QN,12,5)");
  long rows = 0;
  for (auto _ : state) {
    rows = 0;
    for (bool on = rel.top(); on; on = rel.skip()) ++rows;
  }
  state.counters["matches"] = static_cast<double>(rows);
}
BENCHMARK(BM_FilteredWalk)->Unit(benchmark::kMillisecond);

}  // namespace
