// The message service under hostile peers: how long a client's execute
// takes while other processes of the user send frames of the largest size,
// how many of a client's requests are served while peers connect and say
// nothing, send half frames or huge ones, and how long a conversation takes
// beside a server that hangs.
//
//   build/bench/ipc/bench_ipc --benchmark_filter=Antwortzeit
#include <benchmark/benchmark.h>
#include <signal.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ipc/ipc.h"
#include "platform/ipc/tests/partner.h"

namespace {

using namespace zv::ipc;
using namespace zv::ipc::test;

// One execute on a conversation opened before 0 or `state.range(0)` peers
// (in processes of five sockets) began to stream frames of the largest size.
void BM_AntwortzeitUnterRiesenFrames(benchmark::State& state) {
  TempDir tmp;
  ChildServer server(tmp.sockets(), recordingServer());
  auto conv = Conversation::open(tmp.sockets(), "KWX_SERV", "T1", 4000);
  const int peers = static_cast<int>(state.range(0));
  std::unique_ptr<FeindlichePartner> partner;
  if (peers > 0)
    partner = std::make_unique<FeindlichePartner>(serverSocket(tmp.sockets(), server.pid()),
                                                  std::vector<Stoerung>{{Stoerart::RiesenFrame, peers / 5, 5}});
  for (auto _ : state) {
    try {
      if (!conv->transact(EventType::Execute, 1, "T1", "x", 4000).ok) state.SkipWithError("nicht bearbeitet");
    } catch (const IpcError& e) {
      state.SkipWithError(e.what());
      break;
    }
  }
}
BENCHMARK(BM_AntwortzeitUnterRiesenFrames)->Arg(0)->Arg(50)->UseRealTime()->Unit(benchmark::kMillisecond);

// A poke of `state.range(0)` KiB (a plant text is some ten) on an open
// conversation, without other peers: what reading in small rounds costs a
// large frame.
void BM_GrosserPoke(benchmark::State& state) {
  TempDir tmp;
  ChildServer server(tmp.sockets(), recordingServer());
  auto conv = Conversation::open(tmp.sockets(), "KWX_SERV", "T1", 4000);
  const std::string text(static_cast<std::size_t>(state.range(0)) * 1024, 'p');
  for (auto _ : state) {
    if (!conv->transact(EventType::Poke, 1, "T1", text, 4000).ok) state.SkipWithError("nicht bearbeitet");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_GrosserPoke)->Arg(64)->Arg(1024)->UseRealTime()->Unit(benchmark::kMillisecond);

// A client's request (open, execute, close; 2 s for each step) while
// hostile peers are at work; counter "bedient" is the share served.
// 0: 24 processes with one socket each that reconnect at once when closed;
// 1: 40 such; 2: 200 sockets of every kind.
void BM_BedientUnterStoerern(benchmark::State& state) {
  const std::vector<Stoerung> faelle[] = {
      {{Stoerart::Wiederkehrend, 24, 1}},
      {{Stoerart::Wiederkehrend, 40, 1}},
      {{Stoerart::Still, 10, 5},
       {Stoerart::Wiederkehrend, 25, 2},
       {Stoerart::HalberFrame, 10, 5},
       {Stoerart::RiesenFrame, 10, 5}},
  };
  TempDir tmp;
  ChildServer server(tmp.sockets(), recordingServer());
  const FeindlichePartner partner(serverSocket(tmp.sockets(), server.pid()), faelle[state.range(0)]);
  double bedient = 0;
  for (auto _ : state) {
    try {
      auto conv = Conversation::open(tmp.sockets(), "KWX_SERV", "T1", 2000);
      if (conv->transact(EventType::Execute, 1, "T1", "x", 2000).ok) ++bedient;
    } catch (const IpcError&) {
    }
  }
  state.counters["bedient"] = benchmark::Counter(bedient, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BedientUnterStoerern)->DenseRange(0, 2)->Iterations(75)->UseRealTime()->Unit(benchmark::kMillisecond);

// A client's conversation (open and one execute, the programs' time-out of
// 4 s) while an older server of the service is stopped, as a program in a
// debugger or hanging is: it accepts the connection and never answers.
void BM_GespraechNebenHaengendemServer(benchmark::State& state) {
  TempDir tmp;
  ChildServer haengt(tmp.sockets(), recordingServer());
  ChildServer arbeitet(tmp.sockets(), recordingServer());
  if (haengt.pid() > arbeitet.pid()) {
    state.SkipWithError("process ids wrapped");
    return;
  }
  ::kill(haengt.pid(), SIGSTOP);
  for (auto _ : state) {
    try {
      auto conv = Conversation::open(tmp.sockets(), "KWX_SERV", "T1", 4000);
      if (!conv->transact(EventType::Execute, 1, "T1", "x", 4000).ok) state.SkipWithError("nicht bearbeitet");
    } catch (const IpcError& e) {
      state.SkipWithError(e.what());
      break;
    }
  }
}
BENCHMARK(BM_GespraechNebenHaengendemServer)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
