// The web page's pacing: animation frames at a display's rate become 60 game frames a second.
#include "web/pacing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace pondfall {
namespace {

struct Display {
  const char* name;
  double hertz;
  double jitter;  // each animation frame comes up to this many milliseconds early or late
};

// A deterministic jitter in [-1, 1].
double wobble(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
}

// Animation frames for `seconds` at the display's rate, from a clock that starts at 1000 ms;
// returns the game frames run.
int gameframes(const Display& d, double seconds) {
  std::uint32_t state = 12345;
  const double start = 1000.0;
  double due = start;
  int frames = 0;
  const int animationframes = static_cast<int>(seconds * d.hertz);
  for (int i = 0; i < animationframes; ++i) {
    const double now = start + i * 1000.0 / d.hertz + d.jitter * wobble(state);
    if (framedue(due, now)) ++frames;
  }
  return frames;
}

class Displays : public testing::TestWithParam<Display> {};

TEST_P(Displays, GiveSixtyFramesASecond) {
  EXPECT_NEAR(gameframes(GetParam(), 60.0), 3600, 2);
}

INSTANTIATE_TEST_SUITE_P(Web, Displays,
                         testing::Values(Display{"hz60", 60, 0}, Display{"hz60jitter", 60, 1.5},
                                         Display{"hz75", 75, 0}, Display{"hz120", 120, 0},
                                         Display{"hz120jitter", 120, 1}, Display{"hz144", 144, 0},
                                         Display{"hz144jitter", 144, 1}, Display{"hz240", 240, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// At 60 Hz, jitter or not, every animation frame runs one game frame: none is skipped.
TEST(WebPacing, RunsEveryAnimationFrameOfASixtyHertzDisplay) {
  std::uint32_t state = 99;
  double due = 0.0;
  for (int i = 0; i < 6000; ++i) {
    const double now = i * frameperiod + 1.5 * wobble(state);
    ASSERT_TRUE(framedue(due, now)) << "animation frame " << i;
  }
}

// A machine that only manages 30 animation frames a second runs a game frame in each, and a
// stall (a hidden page, a busy machine) is not made up afterwards: the next frame comes a period
// after the first one that follows it.
TEST(WebPacing, NeverMakesUpMissedFrames) {
  double due = 0.0;
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(framedue(due, i * 2 * frameperiod));
  const double back = 300 * 2 * frameperiod + 5000.0;
  EXPECT_TRUE(framedue(due, back));
  EXPECT_FALSE(framedue(due, back + frameperiod / 2));
  EXPECT_TRUE(framedue(due, back + frameperiod));
}

}  // namespace
}  // namespace pondfall
