// No duck leaves the pond: dragged or flung by the hand toward any wall or corner, at any
// speed, or held against a wall under a falling pile.
#include "tests/game/throws.h"

namespace pondfall {
namespace {

TEST_F(StaysIn, DraggedOrFlungTowardEveryWallAndCornerTheDuckEndsInThePond) {
  throwduck(defaultwidth, defaultheight);
}

struct Wall {
  const char* name;
  int pointerx, pointery;  // where the hand presses
  int dropx;               // where the others are dropped
};

TEST_F(StaysIn, ADuckHeldAgainstAWallUnderAFallingPileStaysInAndSoDoTheOthers) {
  const Wall walls[] = {
      {"left wall", INT_MIN, 400, 60},
      {"right wall", INT_MAX, 400, 740},
      {"floor", 400, INT_MAX, 400},
      {"left corner", INT_MIN, INT_MAX, 60},
  };
  for (const Wall& w : walls) {
    SCOPED_TRACE(w.name);
    if (started) stopgame();
    landandtake(defaultwidth, defaultheight);
    injectpointer(w.pointerx, w.pointery);
    for (int frame = 0; frame < 60; ++frame) runframe(game);
    for (int duck = 0; duck < 20; ++duck) {
      injectpointer(w.dropx + 7 * (duck % 5) - 14, 40);
      press(keya);
      injectpointer(w.pointerx, w.pointery);
      for (int frame = 0; frame < 15; ++frame) runframe(game);
    }
    ASSERT_EQ(ducks(), 21);
    ASSERT_NE(heldpoint(play.hands), nullptr);
    ASSERT_NO_FATAL_FAILURE(runandcheck(300, "held under the pile"));
    injectbutton(mouseright, false);
    ASSERT_NO_FATAL_FAILURE(runandcheck(300, "let go"));
  }
}

}  // namespace
}  // namespace pondfall
