// What one step costs, phase by phase, and how it grows with the number of points.
//
// Every iteration puts the world's points back as they were just before the measured code, then
// runs it: every iteration measures the very same step of the very same world, and the phases add
// up to the step. The measure is the thread's CPU time over many iterations, the restore included
// (Restore/... shows its share): on a shared virtual machine wall time also counts the time the
// machine gives to others, and reading a CPU clock around each run alone would cost more than
// the smallest phases.
#include <benchmark/benchmark.h>

#include <string>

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
             StepMethod method) {
  useworld(w);
  stepmethod = method;
  for (auto _ : state) {
    restorepoints(w, from);
    run();
  }
  state.counters["points"] = verletcount;
  state.counters["constraints"] = constraintcount;
  stepmethod = StepMethod::fast;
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

void registerwide(int ducks) {
  registerworld("wide/ducks:" + std::to_string(ducks), [ducks](benchmark::State&) {
    return &wideworld(ducks, pilingsteps);
  });
}


void registersand() {
  registerworld("sand/points:" + std::to_string(verletcapacity), [](benchmark::State&) {
    return &sandworld(sandsteps);
  });
}

}  // namespace

void registerstepbenchmarks() {
  for (int ducks : {1, 5, 25}) registergame("falling", ducks, fallingsteps);
  for (int ducks : {1, 5, 25}) registergame("settled", ducks, settledsteps);
  for (int ducks : {100, 300, 880}) registerwide(ducks);
  registersand();
}

}  // namespace pondfall
