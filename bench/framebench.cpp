// One whole frame of the real game: clear, step, sprite pass, refusal text, present; with 25
// ducks at rest in the default pond, and with the fullest pond, 888 ducks in 1920 x 1080. The
// ducks are dropped as a player would; the software renderer draws into the dummy driver's
// window, and the virtual clock makes the pacing in present free.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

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

constexpr int fullwidth = 1920;
constexpr int fullheight = 1080;
// Frames after the last drop, so that the latest ducks have landed on the pile.
constexpr int landingframes = 300;

// The 1920 x 1080 pond filled to its limit, one drop a frame with the A key at pointers spread
// over the window (some beyond its edges, which the drop pulls in), then run until they land.
bool startfullgame(benchmark::State& state) {
  if (!startheadlessgame(fullwidth, fullheight, maxducks)) {
    state.SkipWithError("the game cannot start headless");
    return false;
  }
  for (int i = 0; i < maxducks + landingframes; ++i) {
    if (i < maxducks) {
      injectpointer(i * 337 % (fullwidth + 40) - 20, i * 191 % (fullheight / 2));
      injectkey(keya, true);
      injectkey(keya, false);
    }
    runframe();
  }
  if (physicsimages.size() != static_cast<std::size_t>(maxducks)) {
    state.SkipWithError("the drops did not fill the pond");
    return false;
  }
  return true;
}

void fullframe(benchmark::State& state) {
  if (!startfullgame(state)) return;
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
  benchmark::RegisterBenchmark(("Frame/full/ducks:" + std::to_string(maxducks)).c_str(), fullframe)
      ->Unit(benchmark::kMicrosecond)->Iterations(frameiterations);
  benchmark::RegisterBenchmark("SpritePass/settled/ducks:25", spritepass)
      ->Unit(benchmark::kMicrosecond)->Iterations(frameiterations);
}

}  // namespace pondfall
