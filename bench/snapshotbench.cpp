// What a snapshot of the fullest pond costs: saving it, restoring it into the same world (the
// objects refilled in place, as an undo does), encoding it to bytes and decoding them. The
// world is the wide pond of the step benchmarks with the game's most ducks, 888.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/benchmarks.h"
#include "bench/benchworld.h"
#include "game/drops.h"

namespace pondfall {

namespace {

// As the step benchmarks' wide worlds: the lower rows landed, the upper ones piling.
constexpr int pilingsteps = 100;

struct Fullest {
  WorldSnapshot snapshot;
  std::vector<std::uint8_t> bytes;
};

const Fullest& fullest() {
  static const Fullest built = [] {
    Fullest f;
    useworld(wideworld(maxducks, pilingsteps));
    savesnapshot(f.snapshot);
    f.bytes = encodesnapshot(f.snapshot);
    return f;
  }();
  useworld(wideworld(maxducks, pilingsteps));
  return built;
}

void counters(benchmark::State& state, const Fullest& f) {
  state.counters["points"] = static_cast<double>(f.snapshot.points.size());
  state.counters["constraints"] = static_cast<double>(f.snapshot.constraints.size());
  state.counters["bytes"] = static_cast<double>(f.bytes.size());
}

void save(benchmark::State& state) {
  const Fullest& f = fullest();
  WorldSnapshot into = f.snapshot;  // its room taken already, as a kept snapshot's is
  for (auto _ : state) {
    savesnapshot(into);
    benchmark::DoNotOptimize(into.points.data());
  }
  counters(state, f);
}

void restore(benchmark::State& state) {
  const Fullest& f = fullest();
  for (auto _ : state) restoresnapshot(f.snapshot);
  counters(state, f);
}

void encode(benchmark::State& state) {
  const Fullest& f = fullest();
  for (auto _ : state) benchmark::DoNotOptimize(encodesnapshot(f.snapshot));
  counters(state, f);
}

void decode(benchmark::State& state) {
  const Fullest& f = fullest();
  WorldSnapshot out;
  std::string reason;
  for (auto _ : state) benchmark::DoNotOptimize(decodesnapshot(f.bytes, out, reason));
  counters(state, f);
}

}  // namespace

void registersnapshotbenchmarks() {
  const std::string world = "/wide/ducks:" + std::to_string(maxducks);
  const struct {
    const char* name;
    void (*run)(benchmark::State&);
  } rows[] = {{"SnapshotSave", save}, {"SnapshotRestore", restore},
              {"SnapshotEncode", encode}, {"SnapshotDecode", decode}};
  for (const auto& row : rows) {
    benchmark::RegisterBenchmark((row.name + world).c_str(), row.run)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.2);
  }
}

}  // namespace pondfall
