/*
 * Checks how a press of A or a left click becomes a duck: where it lands, how many requests a
 * frame takes, and when the duck is first drawn. Input is injected between frames, the next
 * runframe reads it, and the result shows in duckcount, the head's position or the recorded
 * drawing. Input must therefore be injected before the runframe that is to see it.
 */
#include "tests/game/gamefixture.h"

namespace pondfall {
namespace {

using Drops = RunningGame;

struct PointerCase {
  const char* what;
  int width, height;  // the window's
  bool moved;         // false: the pointer has never moved over the window
  int px, py;
  bool byclick;       // false: by the A key
  int cornerx, cornery;
};

// The pointer is kept 33 pixels inside the window's edges, whatever its size.
TEST_F(Drops, ADuckIsCentredOnThePointerKeptInsideThePond) {
  // The corner is the pointer, clamped on each axis between 33 and the window's size less 33, then
  // less 32. At 800 x 600 the pointer 790, 590 becomes 767, 567 and gives the corner 735, 535. A
  // pointer that never moved counts as 0, 0, which clamps to 33, 33 and gives 1, 1.
  const PointerCase cases[] = {
      {"inside", 800, 600, true, 500, 300, false, 468, 268},
      {"A before any move", 800, 600, false, 0, 0, false, 1, 1},
      {"beyond the bottom right", 800, 600, true, 790, 590, false, 735, 535},
      {"captured outside while the button is held", 800, 600, true, -20, 700, true, 1, 535},
      {"on the clamp's lower edges", 800, 600, true, 33, 33, true, 1, 1},
      {"on the clamp's upper edges", 800, 600, true, 767, 567, false, 735, 535},
      {"just inside the clamp", 800, 600, true, 34, 566, true, 2, 534},
      {"1280 x 720: past 800 x 600's clamp", 1280, 720, true, 1000, 650, false, 968, 618},
      {"1280 x 720: beyond the bottom right", 1280, 720, true, 1300, 900, true, 1215, 655},
      {"1280 x 720: on the clamp's upper edges", 1280, 720, true, 1247, 687, false, 1215, 655},
      {"1280 x 720: just inside the clamp", 1280, 720, true, 1246, 686, true, 1214, 654},
      {"1280 x 720: captured outside", 1280, 720, true, -20, 5000, true, 1, 655},
      {"1280 x 720: A before any move", 1280, 720, false, 0, 0, false, 1, 1},
      {"the smallest, 320 x 240: beyond the bottom right", 320, 240, true, 400, 300, false, 255,
       175},
      {"the largest, 3840 x 2160: beyond the bottom right", 3840, 2160, true, 4000, 2500, true,
       3775, 2095},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp has already started a game; each case needs its own window size, no ducks, and a
    // pointer that has not moved yet.
    stopgame();
    start(c.width, c.height);
    if (c.byclick) {
      // The button goes down before the pointer moves, so the expected corner also shows that the
      // duck lands at the later position, not at the press.
      injectbutton(mouseleft, true);
      if (c.moved) injectpointer(c.px, c.py);
      injectbutton(mouseleft, false);
    } else {
      if (c.moved) injectpointer(c.px, c.py);
      press(keya);
    }

    runframe(game);

    ASSERT_EQ(ducks(), 1);
    // Made after the frame's step, so it is still where it was made.
    EXPECT_EQ(headof(0).X, static_cast<float>(c.cornerx + 40));
    EXPECT_EQ(headof(0).Y, static_cast<float>(c.cornery + 20));
  }
}

TEST_F(Drops, HoldingADropsOneDuck) {
  injectpointer(400, 200);
  injectkey(keya, true);
  for (int i = 0; i < 60; ++i) {
    injectkey(keya, true);  // auto-repeat
    runframe(game);
  }
  EXPECT_EQ(ducks(), 1);
}

TEST_F(Drops, AKeyPressAndAClickInOneGapDropInConsecutiveFrames) {
  injectpointer(400, 200);
  press(keya);
  click();
  runframe(game);
  EXPECT_EQ(ducks(), 1) << "the click is not read in the frame that found A's press";
  runframe(game);
  EXPECT_EQ(ducks(), 2);
  runframe(game);
  EXPECT_EQ(ducks(), 2);
}

TEST_F(Drops, SeveralPressesInOneGapAreOneRequest) {
  injectpointer(400, 200);
  click();
  click();
  click();
  runframe(game);
  EXPECT_EQ(ducks(), 1);
  press(keya);
  press(keya);
  runframe(game);
  // A second frame would bring out a press left over from the pair.
  runframe(game);
  EXPECT_EQ(ducks(), 2);
}

TEST_F(Drops, ANewDuckIsFirstDrawnInTheNextFrame) {
  injectpointer(400, 200);
  click();
  EXPECT_EQ(count(frame(), DrawCall::image), 0);
  EXPECT_EQ(count(frame(), DrawCall::image), 1);
}

}  // namespace
}  // namespace pondfall
