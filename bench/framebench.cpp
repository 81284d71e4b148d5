// One whole frame of the real game: clear, step, sprite pass, refusal text, present; with 25
// ducks at rest in the default pond, 400 in 1600 x 900 and the fullest pond, 888 ducks in
// 1920 x 1080. The ducks are dropped as a player would; the software renderer draws into the
// dummy driver's window, and the virtual clock makes the pacing in present free. Each also
// undrawn, as a headless replay runs the frames that no screenshot saves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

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
bool startsettledgame(benchmark::State& state, Game& game) {
  if (!startheadlessgame(game)) {
    state.SkipWithError("the game cannot start headless");
    return false;
  }
  // One drop per frame; the 26th request is refused and turns the refusal text on.
  for (int i = 0; i <= ducksdropped; ++i) {
    click(droppointerx(i % ducksdropped), droppointery(i % ducksdropped));
    runframe(game);
  }
  stepworld(settledsteps);
  if (duckcount != 5 + ducksdropped || nomoreducks == 0 || physicsimages.size() != ducksdropped) {
    state.SkipWithError("the clicks did not make 25 ducks and a refusal");
    return false;
  }
  return true;
}

void frame(benchmark::State& state, Drawing drawing) {
  Game game;
  if (!startsettledgame(state, game)) return;
  for (auto _ : state) runframe(game, drawing);
  state.counters["points"] = verletcount;
}

// Frames after the last drop, so that the latest ducks have landed on the pile.
constexpr int landingframes = 300;

// A width x height pond filled to `ducks`, one drop a frame with the A key at pointers spread
// over the window (some beyond its edges, which the drop pulls in), then run until they land.
// The set-up's frames are not drawn, which changes nothing in the world.
bool startfilledgame(benchmark::State& state, Game& game, int width, int height, int ducks) {
  if (!startheadlessgame(game, width, height, ducks)) {
    state.SkipWithError("the game cannot start headless");
    return false;
  }
  for (int i = 0; i < ducks + landingframes; ++i) {
    if (i < ducks) {
      injectpointer(i * 337 % (width + 40) - 20, i * 191 % (height / 2));
      injectkey(keya, true);
      injectkey(keya, false);
    }
    runframe(game, Drawing::skipped);
  }
  if (physicsimages.size() != static_cast<std::size_t>(ducks)) {
    state.SkipWithError("the drops did not fill the pond");
    return false;
  }
  return true;
}

// A frame of a filled pond, drawn as in a window or not, as a headless replay runs the frames
// no screenshot saves.
void filledframe(benchmark::State& state, int width, int height, int ducks, Drawing drawing) {
  Game game;
  if (!startfilledgame(state, game, width, height, ducks)) return;
  for (auto _ : state) runframe(game, drawing);
  state.counters["points"] = verletcount;
}

// The frame's sprite pass alone, to tell drawing from stepping.
void spritepass(benchmark::State& state) {
  Game game;
  if (!startsettledgame(state, game)) return;
  for (auto _ : state) drawsprites();
  state.counters["points"] = verletcount;
}

// What a run of frames took, each in seconds.
struct Times {
  std::vector<double> each;
  double mean() const {
    double total = 0.0;
    for (double t : each) total += t;
    return each.empty() ? 0.0 : total / static_cast<double>(each.size());
  }
  double slowest() const { return each.empty() ? 0.0 : *std::max_element(each.begin(), each.end()); }
  // The part of the frames that took longer than `limit`: on a shared machine a few frames of
  // any kind do, so the rewound frames' part is read against the forward ones'.
  double over(double limit) const {
    const auto n = std::count_if(each.begin(), each.end(), [limit](double t) { return t > limit; });
    return each.empty() ? 0.0 : static_cast<double>(n) / static_cast<double>(each.size());
  }
};

void timeframes(Game& game, int frames, Times& times) {
  for (int k = 0; k < frames; ++k) {
    const auto began = std::chrono::steady_clock::now();
    runframe(game, Drawing::skipped);
    times.each.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
  }
}

// A filled pond played forward until the history is as deep as it goes, then rewound as far;
// then forward frames without a history and with one, in turns. Undrawn: the step is then
// nearly the whole frame, so the rewound frame's cost shows most. The time is the rewound frames'.
void rewindframes(benchmark::State& state, int width, int height, int ducks) {
  Game game;
  if (!startfilledgame(state, game, width, height, ducks)) return;
  for (auto _ : state) {
    starthistory(game.history, *game.world, game.play);
    Times forward;
    timeframes(game, rewinddepth + 2 * rewindstretch, forward);
    const double bytes = static_cast<double>(historybytes(game.history));
    Times back;
    injectkey(keyr, true);
    timeframes(game, rewinddepth, back);
    injectkey(keyr, false);
    Times unkept, kept;
    for (int turn = 0; turn < 10; ++turn) {
      game.history.keeping = Keeping::off;
      timeframes(game, rewindstretch, unkept);
      game.history.keeping = Keeping::stretches;
      starthistory(game.history, *game.world, game.play);
      timeframes(game, rewindstretch, kept);
    }
    double total = 0.0;
    for (double t : back.each) total += t;
    state.SetIterationTime(total);
    state.counters["forward_ms"] = forward.mean() * 1e3;
    state.counters["rewound_ms"] = back.mean() * 1e3;
    state.counters["rewound/forward"] = back.mean() / forward.mean();
    state.counters["slowest/forward"] = back.slowest() / forward.mean();
    state.counters["forward_over_2x"] = forward.over(2.0 * forward.mean());
    state.counters["rewound_over_2x"] = back.over(2.0 * forward.mean());
    state.counters["kept/unkept"] = kept.mean() / unkept.mean();
    state.counters["history_MB"] = bytes / (1024.0 * 1024.0);
  }
}

}  // namespace

// A fixed count, so the set-up (a thousand steps) runs once per repetition, not once per trial
// run that finds an iteration count.
constexpr int frameiterations = 100;

// The big pond of the long replay test and the fullest pond.
constexpr int bigwidth = 1600, bigheight = 900, bigducks = 400;
constexpr int fullwidth = 1920, fullheight = 1080;

void registerframebenchmarks() {
  for (const Drawing drawing : {Drawing::shown, Drawing::skipped}) {
    const std::string undrawn = drawing == Drawing::skipped ? "/undrawn" : "";
    benchmark::RegisterBenchmark(("Frame/settled/ducks:25" + undrawn).c_str(), frame, drawing)
        ->Unit(benchmark::kMicrosecond)->Iterations(frameiterations);
    benchmark::RegisterBenchmark(("Frame/big/ducks:" + std::to_string(bigducks) + undrawn).c_str(),
                                 filledframe, bigwidth, bigheight, bigducks, drawing)
        ->Unit(benchmark::kMicrosecond)->Iterations(frameiterations);
    benchmark::RegisterBenchmark(("Frame/full/ducks:" + std::to_string(maxducks) + undrawn).c_str(),
                                 filledframe, fullwidth, fullheight, maxducks, drawing)
        ->Unit(benchmark::kMicrosecond)->Iterations(frameiterations);
  }
  // The default pond's 25 ducks and the largest pond the game allows, filled.
  benchmark::RegisterBenchmark("Rewind/default/ducks:25", rewindframes, defaultwidth,
                               defaultheight, defaultducks)
      ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
  benchmark::RegisterBenchmark(("Rewind/largest/ducks:" + std::to_string(maxducks)).c_str(),
                               rewindframes, 3840, 2160, maxducks)
      ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
  benchmark::RegisterBenchmark("SpritePass/settled/ducks:25", spritepass)
      ->Unit(benchmark::kMicrosecond)->Iterations(frameiterations);
}

}  // namespace pondfall
