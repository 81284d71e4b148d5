// Fuzzes the game snapshot's decoder, the reader of the files `restore` takes, and the game that
// plays what it accepts. Refused bytes must give a one-line reason and leave the snapshot given
// untouched; accepted bytes must be the one encoding of what they decode to. A snapshot of the
// default pond is then restored into a game (started once, headless) and played for a few
// frames, with a drop, a grab and R held, where that takes little work; what it plays must
// save as bytes the decoder accepts again, unless the world has stepped into numbers that are
// not finite.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "session/gamesnapshot.h"
#include "platform/input.h"
#include "platform/startup.h"

namespace {

using namespace pondfall;

[[noreturn]] void fault(const char* what, const std::string& detail = "") {
  std::fprintf(stderr, "game snapshot fuzzer: %s %s\n", what, detail.c_str());
  std::abort();
}

Game& thegame() {
  static Game game;
  return game;
}

// Few frames, and none where a step would take long (many relaxation passes over many
// constraints, or all pairs of many points), which is the step fuzzer's ground.
bool cheaptoplay(const GameSnapshot& s) {
  const long long passes = static_cast<long long>(s.world.parameters.iterations) *
                           static_cast<long long>(s.world.constraints.size());
  return passes <= 100000 && s.world.points.size() <= 2000;
}

// A drop at the pointer, the right button pressed where a point lies and dragged, R held.
void play(Game& game, const GameSnapshot& s) {
  int x = 400, y = 300;
  for (const PointValues& p : s.world.points) {
    if (p.active == 1 && p.ghost == 0 && p.X > 0.0f && p.X < 800.0f && p.Y > 0.0f && p.Y < 600.0f) {
      x = static_cast<int>(p.X);
      y = static_cast<int>(p.Y);
      break;
    }
  }
  injectpointer(400, 100);
  injectbutton(mouseleft, true);
  injectbutton(mouseleft, false);
  runframe(game, Drawing::skipped);
  injectpointer(x, y);
  injectbutton(mouseright, true);
  runframe(game, Drawing::skipped);
  injectpointer(x + 40, y - 40);
  runframe(game, Drawing::skipped);
  injectbutton(mouseright, false);
  injectkey(keyr, true);
  for (int k = 0; k < 3; ++k) runframe(game, Drawing::skipped);
  injectkey(keyr, false);
  runframe(game, Drawing::skipped);
}

}  // namespace

// The platform starts in the program's folder, where the picture is; the fuzzer's own paths
// (its corpus, its findings) are taken from where it was started, so that is where it goes on.
extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  const std::filesystem::path started = std::filesystem::current_path();
  if (!startheadless((*argv)[0]) || !startgame(thegame())) fault("the game does not start");
  std::filesystem::current_path(started);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  GameSnapshot decoded;
  decoded.duckcount = 42;  // a mark: a refusal must leave it
  std::string reason;
  if (!decodegame(input, decoded, reason)) {
    if (reason.empty() || reason.find('\n') != std::string::npos) fault("not a one-line reason:", reason);
    if (decoded.duckcount != 42 || !decoded.sprites.empty()) fault("a refusal changed the snapshot:", reason);
    return 0;
  }
  if (encodegame(decoded) != std::vector<std::uint8_t>(input.begin(), input.end())) {
    fault("accepted bytes that encode otherwise");
  }
  const Pond& pond = decoded.play.pond;
  if (pond.width != defaultwidth || pond.height != defaultheight || !cheaptoplay(decoded)) return 0;
  Game& game = thegame();
  restoregame(decoded, game);
  play(game, decoded);
  GameSnapshot played;
  savegame(played, game.play);
  // A world of finite numbers can still step into infinities (a constraint of elasticity 0
  // divides by it); the decoder refuses those, and nothing else, of what a game saves.
  GameSnapshot again;
  if (!decodegame(encodegame(played), again, reason) &&
      reason.find("not a finite number") == std::string::npos) {
    fault("the game played saves bytes it refuses:", reason);
  }
  return 0;
}
