// Worlds side by side: copies of one world, each stepped on a thread of its own. The worlds
// share nothing, so the steps a second should grow with the threads up to the machine's cores.
//
// Every iteration runs two rounds in turn, the same steps of T copies on T threads and of one
// copy on one thread, so that the ratio of their rates is measured in one run, on the machine as
// it is at that moment. Wall time: the threads' work is what the round waits for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/benchmarks.h"
#include "bench/benchworld.h"

namespace pondfall {

namespace {

constexpr int pilingsteps = 100;  // as the step benchmarks' wide worlds
constexpr int roundsteps = 40;    // the steps of every world in a round

// Seconds for `count` copies of the saved world, each stepped roundsteps times on its own thread.
double round(const SavedWorld& saved, int count) {
  std::vector<std::unique_ptr<World>> worlds;
  for (int t = 0; t < count; ++t) {
    worlds.push_back(std::make_unique<World>());
    restoresnapshot(*worlds.back(), saved.start);
  }
  const auto began = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  for (auto& w : worlds) threads.emplace_back([&w] { stepworld(*w, roundsteps); });
  for (std::thread& thread : threads) thread.join();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

void sidebyside(benchmark::State& state, int ducks, int count) {
  const SavedWorld& saved = wideworld(ducks, pilingsteps);
  double many = 0.0, one = 0.0;
  for (auto _ : state) {
    const double t = round(saved, count);
    state.SetIterationTime(t);
    many += t;
    one += round(saved, 1);
  }
  const double rounds = static_cast<double>(state.iterations());
  const double rate = count * roundsteps * rounds / many;
  const double alone = roundsteps * rounds / one;
  state.counters["worldsteps_per_s"] = rate;
  state.counters["alone_per_s"] = alone;
  state.counters["ratio_to_one"] = rate / alone;
  state.counters["threads"] = count;
}

}  // namespace

void registerworldsbenchmarks() {
  const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<int> counts{1, 2, 4, 8};
  if (hardware > 8 || (hardware != 1 && hardware != 2 && hardware != 4)) counts.push_back(hardware);
  for (int count : counts) {
    const std::string name = "Worlds/wide/ducks:300/threads:" + std::to_string(count);
    benchmark::RegisterBenchmark(name.c_str(), sidebyside, 300, count)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
  }
}

}  // namespace pondfall
