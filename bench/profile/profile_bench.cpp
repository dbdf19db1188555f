// What reading a settings file costs when one of its lines is huge (a
// damaged or foreign file): the time of one read and, as the counter
// "SpeicherMB", the memory the read adds at its peak, measured in a child
// process that reads the file once (its peak resident size less that of a
// child that reads nothing).
//
//   build/bench/profile/bench_profile
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/profile/inifile.h"

namespace {

// A profile with one line of `mb` megabytes between two settings.
std::string Datei(int mb) {
  static std::string pfad;
  pfad = (std::filesystem::temp_directory_path() / ("zv_bench_profil_" + std::to_string(::getpid()) + ".ini")).string();
  std::ofstream f(pfad, std::ios::binary);
  f << "[Global]\r\nUndoSize=5\r\nLang=" << std::string(static_cast<std::size_t>(mb) << 20, 'x')
    << "\r\n[Datenbank]\r\nJahr=2026\r\n";
  return pfad;
}

// The peak resident size in KiB of a child that runs `lesen`.
long SpitzeKiB(bool lesen, const std::string& pfad) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    zv::profile::setLongLineHandler([](const std::string&) {});
    if (lesen) {
      const auto ini = zv::profile::IniFile::load(pfad);
      if (ini.getString("Datenbank", "Jahr") != "2026") ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  rusage ru{};
  ::wait4(pid, &status, 0, &ru);
  return ru.ru_maxrss;
}

void BM_ProfilMitRiesenzeile(benchmark::State& state) {
  const std::string pfad = Datei(static_cast<int>(state.range(0)));
  zv::profile::setLongLineHandler([](const std::string&) {});
  for (auto _ : state) {
    const auto ini = zv::profile::IniFile::load(pfad);
    benchmark::DoNotOptimize(ini.getString("Global", "UndoSize"));
  }
  state.counters["SpeicherMB"] = static_cast<double>(SpitzeKiB(true, pfad) - SpitzeKiB(false, pfad)) / 1024.0;
  std::filesystem::remove(pfad);
}
BENCHMARK(BM_ProfilMitRiesenzeile)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
