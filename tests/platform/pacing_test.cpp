// Both ways of pacing: a window's deadlines (16, 17, 17 ms, nothing made up) and a page's
// animation frames at a display's rate, each 60 game frames a second.
#include "platform/pacing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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

// A machine that only manages 30 animation frames a second runs a game frame in each.
TEST(WebPacing, RunsAFrameInEachOfThirtyAnimationFramesASecond) {
  double due = 0.0;
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(framedue(due, i * 2 * frameperiod));
}

// An idle window loop: the clock moves only by the waits, so each frame starts when the
// previous slot ends.
std::vector<std::uint32_t> deadlinetimes(Deadline& d, std::uint32_t& clock, int frames) {
  std::vector<std::uint32_t> times;
  for (int i = 0; i < frames; ++i) {
    clock += static_cast<std::uint32_t>(waitforslot(d, clock));
    times.push_back(clock);
  }
  return times;
}

TEST(WindowPacing, SixtyFramesTakeOneSecondAsSixteenSeventeenSeventeen) {
  std::uint32_t clock = 5000;
  Deadline d = startdeadline(60, clock);
  const std::vector<std::uint32_t> times = deadlinetimes(d, clock, 60);
  std::uint32_t previous = 5000;
  for (std::size_t i = 0; i < times.size(); ++i) {
    EXPECT_EQ(times[i] - previous, i % 3 == 0 ? 16u : 17u) << "frame " << i;
    previous = times[i];
  }
  EXPECT_EQ(times.back(), 6000u);
}

TEST(WindowPacing, RateZeroNeverWaits) {
  Deadline d = startdeadline(0, 100);
  EXPECT_EQ(waitforslot(d, 100), 0);
  EXPECT_EQ(waitforslot(d, 100), 0);
}

// A late frame starts the slots afresh from when it was shown: the frames after it are spaced as
// before, none comes sooner to make up for it.
TEST(WindowPacing, LateFrameIsNotMadeUp) {
  std::uint32_t clock = 0;
  Deadline d = startdeadline(60, clock);
  deadlinetimes(d, clock, 3);  // 16, 17, 17: the accumulator is back at 0
  clock += 500;                // a frame's work overran its slot
  EXPECT_EQ(waitforslot(d, clock), 0);
  const std::uint32_t late = clock;
  const std::vector<std::uint32_t> times = deadlinetimes(d, clock, 3);
  EXPECT_EQ(times, (std::vector<std::uint32_t>{late + 17, late + 34, late + 50}));
}

TEST(WindowPacing, KeepsTimeAcrossTheClocksWrap) {
  std::uint32_t clock = 0xFFFFFFFFu - 20;
  Deadline d = startdeadline(60, clock);
  const std::vector<std::uint32_t> times = deadlinetimes(d, clock, 3);
  EXPECT_EQ(times[2] - (0xFFFFFFFFu - 20), 50u);
}

// A stall in a page (a busy machine, a hidden page) is not made up afterwards either: the next
// frame comes a period after the first one that follows it.
TEST(WebPacing, NeverMakesUpMissedFrames) {
  double due = 0.0;
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(framedue(due, i * frameperiod));
  const double back = 300 * frameperiod + 5000.0;
  EXPECT_TRUE(framedue(due, back));
  EXPECT_FALSE(framedue(due, back + frameperiod / 2));
  EXPECT_TRUE(framedue(due, back + frameperiod));
}

}  // namespace
}  // namespace pondfall
