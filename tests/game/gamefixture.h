// The game started headless in a folder of its own, with a duck picture there unless a test
// says otherwise, and helpers that press keys, click and record what a frame draws.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/duck.h"
#include "game/game.h"
#include "game/play.h"
#include "physics/physics.h"
#include "platform/draw.h"
#include "platform/file.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/window.h"
#include "presentation/camera.h"
#include "presentation/sprites.h"

namespace pondfall {

class PondFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    home = std::filesystem::current_path();
    std::string error;
    folder = newtemporaryfolder("pondfall-game", error);
    ASSERT_FALSE(folder.empty()) << error;
    std::filesystem::current_path(folder);
  }
  void TearDown() override {
    recorddrawing(nullptr);
    // Opening the window afresh starts the input from nothing, so no key or count carries over.
    if (started) stopgame();
    std::filesystem::current_path(home);
    std::filesystem::remove_all(folder);
  }

  void start(int width = defaultwidth, int height = defaultheight, int ducks = defaultducks) {
    ASSERT_TRUE(startgame(game, width, height, ducks));
    started = true;
  }

  // A 64 x 64 picture: an opaque yellow square on a transparent background.
  static void writeduckpicture() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const bool inside = x >= 8 && x < 56 && y >= 8 && y < 56;
        rgba.insert(rgba.end(), {255, 220, 0, static_cast<std::uint8_t>(inside ? 255 : 0)});
      }
    }
    ASSERT_TRUE(savepng("duck.png", 64, 64, rgba.data()));
  }

  static void press(int key) {
    injectkey(key, true);
    injectkey(key, false);
  }
  static void click() {
    injectbutton(mouseleft, true);
    injectbutton(mouseleft, false);
  }
  static int ducks() { return duckcount - 5; }

  // Runs one frame and returns what it drew.
  std::vector<DrawCall> frame() {
    std::vector<DrawCall> calls;
    recorddrawing(&calls);
    runframe(game);
    recorddrawing(nullptr);
    return calls;
  }
  static int count(const std::vector<DrawCall>& calls, DrawCall::Kind kind) {
    int n = 0;
    for (const auto& c : calls) n += c.kind == kind ? 1 : 0;
    return n;
  }

  // The first point of duck n (0 the first), which its maker puts 40 right of and 20 below the
  // duck's corner.
  static const Verlet& headof(int n) { return *verlets[6 + 10 * n]; }

  Game game;  // the running one
  Play& play = game.play;
  std::filesystem::path home;
  std::filesystem::path folder;
  bool started = false;
};

class RunningGame : public PondFolder {
 protected:
  void SetUp() override {
    PondFolder::SetUp();
    writeduckpicture();
    start();
  }
};

// The game with one duck made with its corner at (`duckcorner`, `duckcorner`), which the tests
// of hands take and let go.
constexpr int duckcorner = 300;
class OneDuck : public RunningGame {
 protected:
  void SetUp() override {
    RunningGame::SetUp();
    makeduck(duckcorner, duckcorner);
  }
  // The game afresh, with its one duck.
  void restart() {
    stopgame();
    ASSERT_TRUE(startgame(game));
    makeduck(duckcorner, duckcorner);
  }
};

}  // namespace pondfall
