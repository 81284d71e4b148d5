// Big ponds filled to their limit and run long: the pile presses on the walls far harder than
// the default pond's ever does, and the pond holds every duck in; and the hand's throws there.
#include <map>
#include <string>

#include "physics/checksum.h"

#include "tests/game/throws.h"

namespace pondfall {
namespace {

struct Fill {
  int width, height, ducks;
  int frames;  // in all, one drop a frame from the first
};

using BigPonds = PondFolder;

TEST_F(BigPonds, FilledToTheLimitAndRunLongEveryDuckStaysIn) {
  const Fill fills[] = {
      {1600, 900, 400, 2800},
      {1920, 1080, 888, 888 + 2000},
  };
  for (const Fill& f : fills) {
    SCOPED_TRACE(std::to_string(f.width) + "x" + std::to_string(f.height));
    if (started) stopgame();
    start(f.width, f.height, f.ducks);
    for (int frame = 0; frame < f.frames; ++frame) {
      if (frame < f.ducks) {  // spread over the window, some beyond its edges
        injectpointer(frame * 337 % (f.width + 40) - 20, frame * 191 % (f.height / 2));
        press(keya);
      }
      runframe(game);
      if (frame % 100 == 99) {
        ASSERT_EQ(duckoutside(play.pond), "") << "frame " << frame;
      }
    }
    EXPECT_EQ(ducks(), f.ducks);
    EXPECT_EQ(duckoutside(play.pond), "");
  }
}

// The largest pond the game allows, filled and played on for more than ten seconds: its history
// of 600 states and more stays within 64 MiB, and rewinding puts every state back to the bit.
TEST_F(BigPonds, TheFullestHistoryStaysSmallAndRewindsExactly) {
  constexpr int width = 3840, height = 2160;
  start(width, height, maxducks);
  std::map<int, std::uint64_t> checksums;
  for (int frame = 0; frame < maxducks + rewinddepth + 100; ++frame) {
    if (frame < maxducks) {
      injectpointer(frame * 337 % (width + 40) - 20, frame * 191 % (height / 2));
      press(keya);
    }
    runframe(game);
    checksums[game.history.newest] = worldchecksum();
  }
  ASSERT_EQ(ducks(), maxducks);
  ASSERT_GE(statesback(game.history), rewinddepth);
  EXPECT_LE(historybytes(game.history), std::size_t{64} << 20);
  injectkey(keyr, true);
  for (int k = 0; k < rewinddepth; ++k) {
    runframe(game);
    ASSERT_EQ(worldchecksum(), checksums.at(game.history.newest)) << "rewound frame " << k;
  }
}

TEST_F(StaysIn, DraggedOrFlungInABigPondTheDuckEndsInThePond) { throwduck(1280, 720); }

}  // namespace
}  // namespace pondfall
