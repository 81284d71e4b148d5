// One whole frame of the real game with 25 ducks: clear, step, sprite pass, refusal text,
// present. The ducks are dropped by clicks as a player would; the software renderer draws into
// the dummy driver's window, and the virtual clock makes the pacing in present free.
#include <benchmark/benchmark.h>

#include "bench/benchmarks.h"
#include "bench/benchworld.h"
#include "game/drops.h"
#include "game/duck.h"
#include "game/game.h"
#include "physics/world.h"
#include "platform/input.h"
#include "presentation/sprites.h"

namespace pondfall {

namespace {

constexpr int ducksdropped = 25;
// Frames after the drops at which the ducks are at rest. Stepped without drawing, which changes
// nothing in the world and keeps the set-up short.
constexpr int settledsteps = 1000;

void click(int x, int y) {
  injectpointer(x, y);
  injectbutton(mouseleft, true);
  injectbutton(mouseleft, false);
}

// The game with 25 ducks at rest and the refusal text showing, or false with the reason.
bool startsettledgame(benchmark::State& state) {
  if (!startheadlessgame()) {
    state.SkipWithError("the game cannot start headless");
    return false;
  }
  // One drop per frame; the 26th request is refused and turns the refusal text on.
  for (int i = 0; i <= ducksdropped; ++i) {
    click(droppointerx(i % ducksdropped), droppointery(i % ducksdropped));
    runframe();
  }
  stepworld(settledsteps);
  if (duckcount != 5 + ducksdropped || nomoreducks == 0 || physicsimages.size() != ducksdropped) {
    state.SkipWithError("the clicks did not make 25 ducks and a refusal");
    return false;
  }
  return true;
}

void frame(benchmark::State& state) {
  if (!startsettledgame(state)) return;
  for (auto _ : state) runframe();
  state.counters["points"] = verletcount;
}

// The frame's sprite pass alone, to tell drawing from stepping.
void spritepass(benchmark::State& state) {
  if (!startsettledgame(state)) return;
  for (auto _ : state) drawsprites();
  state.counters["points"] = verletcount;
}

}  // namespace

// A fixed count, so the set-up (a thousand steps) runs once per repetition, not once per trial
// run that finds an iteration count.
constexpr int frameiterations = 100;

void registerframebenchmarks() {
  benchmark::RegisterBenchmark("Frame/settled/ducks:25", frame)
      ->Unit(benchmark::kMicrosecond)->Iterations(frameiterations);
  benchmark::RegisterBenchmark("SpritePass/settled/ducks:25", spritepass)
      ->Unit(benchmark::kMicrosecond)->Iterations(frameiterations);
}

}  // namespace pondfall
