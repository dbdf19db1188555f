// The batch job as a whole process: the program started with the batch
// command line on a copy of the single-occupancy example (its results are
// appended to the IN file, so each run gets a fresh copy) in an empty home
// folder. The time is the process's CPU time (user and system, from its
// resource use); `wand_ms` is its time from start to end.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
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

void StapelProzess(benchmark::State& state) {
  Ordner o;
  const std::string programm = ZV_BINARY_ROOT "/calc/shell/Tarvelin13384";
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
  std::string p = programm, b = befehl;
  char* argv[] = {p.data(), b.data(), nullptr};
  double wand = 0.0;
  for (auto _ : state) {
    fs::copy_file(ZV_SOURCE_ROOT "/data/examples/einfamilienhaus.in", ein, fs::copy_options::overwrite_existing);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    rusage r{};
    if (posix_spawn(&pid, p.c_str(), nullptr, nullptr, argv, env.data()) != 0 || wait4(pid, &status, 0, &r) != pid ||
        !WIFEXITED(status) || WEXITSTATUS(status) > 1) {
      state.SkipWithError("der Stapellauf endete nicht regulär");
      break;
    }
    wand += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(Sekunden(r.ru_utime) + Sekunden(r.ru_stime));
  }
  state.counters["wand_ms"] = benchmark::Counter(wand * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(StapelProzess)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
