// What one step costs, phase by phase, and how it grows with the number of points.
//
// Every iteration puts the world's points back as they were just before the measured code, then
// runs it: every iteration measures the very same step of the very same world, and the phases add
// up to the step. The measure is the thread's CPU time over many iterations, the restore included
// (Restore/... shows its share): on a shared virtual machine wall time also counts the time the
// machine gives to others, and reading a CPU clock around each run alone would cost more than
// the smallest phases. The rows of a step on several threads (…/stepthreads:N) are the one
// exception: the thread's CPU time leaves out what the other threads did, so they are measured in
// wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <thread>

#include "bench/benchmarks.h"
#include "bench/benchworld.h"

namespace pondfall {

namespace {

struct Phase {
  const char* name;
  Moment from;
  int (*run)();
};

int onestep() { return stepworld(1); }

const Phase phases[] = {
    {"Step", beforestep, onestep},
    {"Movepoints", beforestep, movepoints},
    {"Relaxconstraints", aftermove, relaxconstraints},
    {"Collidewalls", afterrelax, collidewalls},
};

// Ducks still in the air: 20 steps after the drop they have fallen 10.5 pixels, none has met
// another or the floor.
constexpr int fallingsteps = 20;
// Ducks at rest on the floor and on each other.
constexpr int settledsteps = 1000;
// The wide worlds: long enough for the lower rows to land and the upper ones to pile onto them,
// short enough that building 880 ducks stays a few seconds.
constexpr int pilingsteps = 100;
// The sand: enough for the block to fall onto the floor and the grains to pile.
constexpr int sandsteps = 300;

void measure(benchmark::State& state, const SavedWorld& w, Moment from, int (*run)(),
             StepMethod method, int threads = 1) {
  useworld(w);
  stepmethod = method;
  defaultworld.stepthreads = threads;  // the threads are made here, not in the measured steps
  for (auto _ : state) {
    restorepoints(w, from);
    run();
  }
  state.counters["points"] = verletcount;
  state.counters["constraints"] = constraintcount;
  stepmethod = StepMethod::fast;
  defaultworld.stepthreads = 1;
}

int nothing() { return 0; }

struct Method {
  const char* name;
  StepMethod method;
};
const Method methods[] = {{"reference", StepMethod::reference}, {"fast", StepMethod::fast}};

// A world's rows: the restore alone, then the step and its phases, each with both methods one
// after the other, so that their ratio is measured in one run.
template <class Build>
void registerworld(const std::string& world, Build build) {
  benchmark::RegisterBenchmark(("Restore/" + world).c_str(), [build](benchmark::State& state) {
    if (const SavedWorld* w = build(state)) measure(state, *w, beforestep, nothing, StepMethod::fast);
  })->Unit(benchmark::kMicrosecond)->MinTime(0.2);
  for (const Phase& phase : phases) {
    for (const Method& m : methods) {
      const std::string name = std::string(phase.name) + "/" + world + "/search:" + m.name;
      benchmark::RegisterBenchmark(name.c_str(), [&phase, &m, build](benchmark::State& state) {
        if (const SavedWorld* w = build(state)) measure(state, *w, phase.from, phase.run, m.method);
      })->Unit(benchmark::kMicrosecond)->MinTime(0.2);
    }
  }
}

void registergame(const char* moment, int ducks, int steps) {
  registerworld(std::string(moment) + "/ducks:" + std::to_string(ducks),
                [ducks, steps](benchmark::State& state) {
                  const SavedWorld* w = gameworld(ducks, steps);
                  if (!w) state.SkipWithError("the game cannot start headless");
                  return w;
                });
}

// The fast step on 2, 4 and the machine's hardware threads, in wall time, after the world's own
// rows.
template <class Build>
void registerthreads(const std::string& world, Build build) {
  const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int threads : {2, 4, hardware}) {
    const std::string name = "Step/" + world + "/search:fast/stepthreads:" + std::to_string(threads);
    benchmark::RegisterBenchmark(name.c_str(), [build, threads](benchmark::State& state) {
      measure(state, *build(state), beforestep, onestep, StepMethod::fast, threads);
    })->Unit(benchmark::kMicrosecond)->MinTime(0.2)->UseRealTime();
  }
}

void registerwide(int ducks) {
  const auto build = [ducks](benchmark::State&) { return &wideworld(ducks, pilingsteps); };
  registerworld("wide/ducks:" + std::to_string(ducks), build);
  if (ducks == 880) registerthreads("wide/ducks:880", build);
}

void registersand() {
  const auto build = [](benchmark::State&) { return &sandworld(sandsteps); };
  const std::string world = "sand/points:" + std::to_string(verletcapacity);
  registerworld(world, build);
  registerthreads(world, build);
}

}  // namespace

void registerstepbenchmarks() {
  for (int ducks : {1, 5, 25}) registergame("falling", ducks, fallingsteps);
  for (int ducks : {1, 5, 25}) registergame("settled", ducks, settledsteps);
  for (int ducks : {100, 300, 880}) registerwide(ducks);
  registersand();
}

}  // namespace pondfall
