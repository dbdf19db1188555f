// The batch job as a whole process: the program started with the batch
// command line on a copy of the single-occupancy example (its results are
// appended to the IN file, so each run gets a fresh copy) in an empty home
// folder. The time is the process's CPU time (user and system, from its
// resource use); `wand_ms` is its time from start to end.
//
// The yardstick is a process that does nothing but read what the job
// needs: `cat` of the three tables the batch plant is built from (fuels,
// the value lists with their memo file, the construction types), started
// in turn with the job, one after the other in each repetition, so that
// both meet the machine in the same state. `cat_ms` is its CPU time,
// `faktor` the job's over it. The first start of the program, which copies
// the shipped database into the home folder, runs once before the timing:
// every later job meets the copy in place.
//
// ZV_BENCH_STAPEL_VORHER=<program> times another build's program (an older
// version) in the same turns: `vorher_ms` and `vorher_faktor`.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Ordner {
  Ordner() {
    char muster[] = "/tmp/zv_bench_stapel_XXXXXX";
    if (mkdtemp(muster) == nullptr) std::abort();
    pfad = muster;
    fs::create_directories(pfad + "/home");
  }
  ~Ordner() {
    std::error_code ec;
    fs::remove_all(pfad, ec);
  }
  std::string pfad;
};

double Sekunden(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

struct Prozess {
  double cpu = 0.0, wand = 0.0;
};

// Starts a program, its standard output thrown away, and waits for it; none
// when it cannot be started or ends other than with 0 or 1 (the batch job
// ends with 1 when the plant has no solution, as the example at part load).
std::optional<Prozess> Starte(std::vector<std::string> argumente, const std::vector<char*>& env) {
  std::vector<char*> argv;
  for (auto& a : argumente) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = 0;
  rusage r{};
  const bool gestartet = posix_spawnp(&pid, argv[0], &aktionen, nullptr, argv.data(), env.data()) == 0;
  posix_spawn_file_actions_destroy(&aktionen);
  if (!gestartet || wait4(pid, &status, 0, &r) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
    return std::nullopt;
  Prozess p;
  p.wand = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  p.cpu = Sekunden(r.ru_utime) + Sekunden(r.ru_stime);
  return p;
}

void StapelProzess(benchmark::State& state) {
  Ordner o;
  const std::string programm = ZV_BINARY_ROOT "/calc/shell/Tarvelin13384";
  const char* vorher = std::getenv("ZV_BENCH_STAPEL_VORHER");
  const std::string ein = o.pfad + "/haus.in", aus = o.pfad + "/haus.out";
  const std::string befehl = "\"<VEZIDEZ IN=\"" + ein + "\" OUT=\"" + aus + "\"></VEZIDEZ>\"";
  std::vector<std::string> umgebung;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("HOME=", 0) != 0 && v.rfind("XDG_", 0) != 0 && v.rfind("DISPLAY=", 0) != 0) umgebung.push_back(v);
  }
  umgebung.push_back("HOME=" + o.pfad + "/home");
  umgebung.push_back("LANG=de_DE.UTF-8");
  std::vector<char*> env;
  for (auto& v : umgebung) env.push_back(v.data());
  env.push_back(nullptr);
  const auto job = [&](const std::string& wer) {
    fs::copy_file(ZV_SOURCE_ROOT "/data/examples/einfamilienhaus.in", ein, fs::copy_options::overwrite_existing);
    return Starte({wer, befehl}, env);
  };
  // The first start copies the database; the tables `cat` reads are the
  // job's own from then on.
  if (!job(programm) || (vorher && !job(vorher))) {
    state.SkipWithError("der Stapellauf endete nicht regulär");
    return;
  }
  const std::string db = o.pfad + "/home/.local/share/zorvane/db/";
  const std::vector<std::string> cat = {"cat", db + "BRST.DBF", db + "SONST.DBF", db + "SONST.DBT", db + "BAUART.DBF"};
  double wand = 0.0, summe = 0.0, catSumme = 0.0, vorherSumme = 0.0;
  for (auto _ : state) {
    const auto p = job(programm);
    const auto c = Starte(cat, env);
    const auto v = vorher ? job(vorher) : std::optional<Prozess>(Prozess{});
    if (!p || !c || !v) {
      state.SkipWithError("der Stapellauf oder cat endete nicht regulär");
      break;
    }
    wand += p->wand;
    summe += p->cpu;
    catSumme += c->cpu;
    vorherSumme += v->cpu;
    state.SetIterationTime(p->cpu);
  }
  state.counters["wand_ms"] = benchmark::Counter(wand * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["cat_ms"] = benchmark::Counter(catSumme * 1e3, benchmark::Counter::kAvgIterations);
  if (catSumme > 0.0) state.counters["faktor"] = summe / catSumme;
  if (vorher) {
    state.counters["vorher_ms"] = benchmark::Counter(vorherSumme * 1e3, benchmark::Counter::kAvgIterations);
    if (catSumme > 0.0) state.counters["vorher_faktor"] = vorherSumme / catSumme;
  }
}
BENCHMARK(StapelProzess)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
