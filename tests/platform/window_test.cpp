// The window, start-up, frame pacing on the virtual clock, and the random generator.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <filesystem>
#include <vector>

#include "platform/file.h"
#include "platform/internal.h"
#include "platform/startup.h"
#include "tests/platform/screenpixels.h"
#include "tests/platform/windowfixture.h"

namespace pondfall {
namespace {

using WindowProperties = WindowTest;

TEST_F(WindowProperties, AreTheOnesAskedFor) {
  EXPECT_EQ(windowwidth(), 800);
  EXPECT_EQ(windowheight(), 600);
  SDL_Window* window = activewindow();
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Platform test");
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  const Uint32 flags = SDL_GetWindowFlags(window);
  EXPECT_EQ(flags & SDL_WINDOW_RESIZABLE, 0u);
  EXPECT_EQ(flags & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(WindowProperties, IsCentredOnItsDisplay) {
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(activewindow()), &display), 0);
  int x = 0, y = 0;
  SDL_GetWindowPosition(activewindow(), &x, &y);
  EXPECT_EQ(x, display.x + (display.w - 800) / 2);
  EXPECT_EQ(y, display.y + (display.h - 600) / 2);
}

TEST_F(WindowProperties, PresentNeverWaitsForTheVerticalBlank) {
  SDL_RendererInfo info{};
  ASSERT_EQ(SDL_GetRendererInfo(activerenderer(), &info), 0);
  EXPECT_EQ(info.flags & SDL_RENDERER_PRESENTVSYNC, 0u);
}

TEST_F(WindowProperties, ClosedWindowHasNoSizeAndDrawsNothing) {
  closewindow();
  EXPECT_EQ(windowwidth(), 0);
  EXPECT_EQ(readbackbuffer().rgba.size(), 0u);
  drawoval(0, 0, 10, 10);  // must not touch a renderer that is gone
  present(-1);
}

// SDL refuses windows beyond its size limit, which stands in here for a missing display.
TEST_F(WindowProperties, FailureToOpenIsOneLineAndFalse) {
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(openwindow(20000, 600, 0, 60, 0));
  const std::string line = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(line.rfind("cannot open a 20000 x 600 window: ", 0), 0u) << line;
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  EXPECT_EQ(activewindow(), nullptr);
  EXPECT_EQ(windowwidth(), 0);
  drawoval(0, 0, 10, 10);
  present(-1);
}

using BackBuffer = WindowTest;

TEST_F(BackBuffer, ClearsToOpaqueBlack) {
  drawoval(0, 0, 800, 600);
  clearscreen();
  const Pixels frame = readbackbuffer();
  ASSERT_EQ(frame.rgba.size(), 800u * 600u * 4u);
  for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
    ASSERT_EQ(frame.rgba[i] | frame.rgba[i + 1] | frame.rgba[i + 2], 0) << i;
    ASSERT_EQ(frame.rgba[i + 3], 255) << i;
  }
}

TEST_F(BackBuffer, LastPresentedFrameIsKeptOnlyWhenAsked) {
  drawoval(10, 10, 20, 20);
  present(-1);
  EXPECT_TRUE(lastpresented().rgba.empty());

  keeplastframe(true);
  const Pixels drawn = readbackbuffer();
  present(-1);
  EXPECT_EQ(lastpresented().rgba, drawn.rgba);
  EXPECT_TRUE(lit(lastpresented(), 20, 20));

  keeplastframe(false);
  EXPECT_TRUE(lastpresented().rgba.empty());
}

// --- A window scaled up on the screen ---------------------------------------------------------

// A bit of everything the layer draws: shapes turned and blended, an image turned and
// filtered, text.
void drawscene() {
  setcolor(255, 200, 0);
  drawoval(100, 80, 300, 200);
  setrotation(30.0f);
  setalpha(0.5f);
  for (int mode = 1; mode <= 5; ++mode) {
    setblend(mode);
    drawoval(200.0f + 90.0f * static_cast<float>(mode), 250, 140, 90);
  }
  drawline(10, 590, 790, 20, 1);
  drawimage(solidimage(64, 48, {40, 200, 90, 200}, true), 600, 420, 0);
  setdefaultdrawstate();
  drawtext("Pondfall!", 20, 20);
}

class ScaledWindow : public WindowTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    setwindowscale(GetParam());
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    setwindowscale(0);
  }
};

TEST_P(ScaledWindow, KeepsItsOwnSizeOnAScreenThatManyTimesBigger) {
  const int factor = GetParam();
  EXPECT_EQ(windowscale(), factor);
  EXPECT_EQ(windowwidth(), 800);
  EXPECT_EQ(windowheight(), 600);
  int w = 0, h = 0;
  SDL_GetWindowSize(activewindow(), &w, &h);
  EXPECT_EQ(w, 800 * factor);
  EXPECT_EQ(h, 600 * factor);
  const Pixels frame = readbackbuffer();
  EXPECT_EQ(frame.width, 800);
  EXPECT_EQ(frame.rgba.size(), 800u * 600u * 4u);
  closewindow();
  EXPECT_EQ(windowscale(), 1);
}

// What the screen shows is the picture an unscaled window draws, every pixel a square of
// factor x factor screen pixels; the back buffer read back is that picture itself.
TEST_P(ScaledWindow, ShowsTheUnscaledPictureWithEveryPixelASquare) {
  const int factor = GetParam();
  drawscene();
  const Pixels drawn = readbackbuffer();
  present(-1);
  const Pixels shown = screenpixels();
  ASSERT_EQ(shown.width, 800 * factor);
  ASSERT_EQ(shown.height, 600 * factor);
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const Colour want = pixel(drawn, x / factor, y / factor);
      const Colour got = pixel(shown, x, y);
      ASSERT_EQ(std::vector<int>(got.begin(), got.begin() + 3),
                std::vector<int>(want.begin(), want.begin() + 3))
          << "screen pixel " << x << ", " << y;
    }
  }
  closewindow();
  setwindowscale(1);
  ASSERT_TRUE(openwindow(800, 600, 0, 60, 0));
  drawscene();
  EXPECT_EQ(readbackbuffer().rgba, drawn.rgba) << "the unscaled window draws the same picture";
}

INSTANTIATE_TEST_SUITE_P(Window, ScaledWindow, ::testing::Values(2, 3),
                         [](const auto& info) { return "times" + std::to_string(info.param); });

// --- Start-up -----------------------------------------------------------------------------

TEST(Startup, WorkingDirectoryIsTheProgramsFolder) {
  namespace fs = std::filesystem;
  char* base = SDL_GetBasePath();
  ASSERT_NE(base, nullptr) << SDL_GetError();
  const fs::path folder = pathfromutf8(base);
  SDL_free(base);
  // The base path ends in a separator.
  EXPECT_EQ((fs::current_path() / "").lexically_normal(), folder.lexically_normal());
}

TEST(StartupDeathTest, NoVideoIsOneLineAndFalse) {
  EXPECT_EXIT(
      {
        SDL_Quit();
        SDL_setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        std::exit(startplatform("/nowhere/program") ? 0 : 1);
      },
      ::testing::ExitedWithCode(1), "^cannot start the video system: .+\n$");
}

// A machine with a display still runs headless when asked: the environment is overruled, and
// the clock starts afresh at 0 whatever it was before.
TEST(StartupDeathTest, HeadlessOverrulesTheEnvironmentAndStartsTheVirtualClockAtZero) {
  EXPECT_EXIT(
      {
        SDL_Quit();
        SDL_setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        SDL_setenv("SDL_RENDER_DRIVER", "opengl", 1);
        usevirtualclock(5000);
        if (!startheadless("/nowhere/program") || !openwindow(800, 600, 0, 60, 0)) std::exit(1);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(activerenderer(), &info);
        std::fprintf(stderr, "%s %s %u\n", SDL_GetCurrentVideoDriver(), info.name, millisecs());
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^dummy software 0\n$");
}

// --- Pacing -------------------------------------------------------------------------------

// Clock readings after each of `frames` presents on an idle loop.
std::vector<std::uint32_t> presenttimes(int frames) {
  std::vector<std::uint32_t> times;
  for (int i = 0; i < frames; ++i) {
    present(-1);
    times.push_back(millisecs());
  }
  return times;
}

std::vector<int> intervals(std::uint32_t start, const std::vector<std::uint32_t>& times) {
  std::vector<int> gaps;
  for (std::uint32_t t : times) {
    gaps.push_back(static_cast<int>(t - start));
    start = t;
  }
  return gaps;
}

using Pacing = WindowTest;

TEST_F(Pacing, SixtyFramesTakeOneSecondAsSixteenSeventeenSeventeen) {
  const std::vector<std::uint32_t> times = presenttimes(60);
  const std::vector<int> gaps = intervals(clockstart, times);
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    EXPECT_EQ(gaps[i], i % 3 == 0 ? 16 : 17) << "frame " << i;
  }
  EXPECT_EQ(times.back(), clockstart + 1000);
}

// Work that overruns its slot delays that frame; the next frames keep their own length
// instead of coming faster to make it up.
TEST_F(Pacing, LateFrameIsNotMadeUp) {
  presenttimes(3);  // 16, 17, 17: the accumulator is back at 0
  ASSERT_EQ(millisecs(), clockstart + 50);
  sleepms(40);  // the fourth frame's work takes 40 ms
  present(-1);
  const std::uint32_t late = millisecs();
  EXPECT_EQ(late, clockstart + 90);  // shown at once, no sleep
  const std::vector<int> gaps = intervals(late, presenttimes(6));
  EXPECT_EQ(gaps, (std::vector<int>{17, 17, 16, 17, 17, 16}));
}

TEST_F(Pacing, WorkWithinTheSlotIsAbsorbed) {
  sleepms(10);  // the first frame's work
  present(-1);
  EXPECT_EQ(millisecs(), clockstart + 16);
  sleepms(17);  // ends exactly on the second frame's target: no sleep, nothing moved
  present(-1);
  EXPECT_EQ(millisecs(), clockstart + 33);
  present(-1);
  EXPECT_EQ(millisecs(), clockstart + 50);
}

struct RateCase {
  int rate;
  int period;
};

void PrintTo(const RateCase& c, std::ostream* out) { *out << c.rate << " per second"; }

class PacingRate : public WindowTest, public ::testing::WithParamInterface<RateCase> {};

// Every rate gives exactly one second per `rate` frames, each frame its whole period or one
// ms more.
TEST_P(PacingRate, FillsOneSecondWithRateFrames) {
  ASSERT_TRUE(openwindow(800, 600, 0, GetParam().rate, 0));
  const std::uint32_t start = millisecs();
  const std::vector<std::uint32_t> times = presenttimes(GetParam().rate);
  EXPECT_EQ(times.back() - start, 1000u);
  for (int gap : intervals(start, times)) {
    EXPECT_TRUE(gap == GetParam().period || gap == GetParam().period + 1) << gap;
  }
}

INSTANTIATE_TEST_SUITE_P(Window, PacingRate,
                         ::testing::Values(RateCase{60, 16}, RateCase{30, 33}, RateCase{50, 20},
                                           RateCase{7, 142}, RateCase{1000, 1}, RateCase{1, 1000}));

TEST_F(Pacing, KeepsTimeAcrossTheClocksWrap) {
  usevirtualclock(0xFFFFFF00u);
  ASSERT_TRUE(openwindow(800, 600, 0, 60, 0));
  const std::vector<std::uint32_t> times = presenttimes(60);
  EXPECT_EQ(times.back(), 0xFFFFFF00u + 1000u);
  EXPECT_EQ(intervals(0xFFFFFF00u, times)[15], 16);  // the frame that crosses zero
}

// --- Random numbers -----------------------------------------------------------------------

TEST(Random, SameSeedSameSequence) {
  std::vector<std::uint32_t> first, second, other;
  seedrandom(1234);
  for (int i = 0; i < 8; ++i) first.push_back(randomnumber());
  seedrandom(1234);
  for (int i = 0; i < 8; ++i) second.push_back(randomnumber());
  seedrandom(1235);
  for (int i = 0; i < 8; ++i) other.push_back(randomnumber());
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

}  // namespace
}  // namespace pondfall
