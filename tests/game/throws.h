// The hand throwing a duck toward every wall and corner of a pond, by drags and flings of every
// kind, each duck checked to have ended in the pond.
#pragma once

#include <climits>
#include <string>

#include "game/grab.h"
#include "tests/game/gamefixture.h"
#include "tests/game/insidepond.h"

namespace pondfall {

struct Direction {
  const char* name;
  int dx, dy;
};

// Toward each wall and each corner; the pond has no top, only the world box above.
constexpr Direction directions[] = {
    {"left", -1, 0},     {"right", 1, 0},     {"down", 0, 1},    {"down-left", -1, 1},
    {"down-right", 1, 1}, {"up-left", -1, -1}, {"up-right", 1, -1},
};

struct Throw {
  const char* name;
  int pace;        // pixels the pointer moves a frame; 0: one jump to a far integer
  int heldframes;  // frames the pointer keeps moving (or stays far) before the release
};

constexpr Throw throws[] = {
    {"a slow drag, held against the wall", 3, 300},
    {"a fast drag, held against the wall", 60, 150},
    {"a fling, let go on the way", 60, 12},
    {"a jump far outside, let go at once", 0, 1},
    {"a jump far outside, held", 0, 150},
};

// Far integers a captured pointer may report, toward the direction.
inline int faraway(int direction) { return direction < 0 ? INT_MIN : direction > 0 ? INT_MAX : 0; }

class StaysIn : public PondFolder {
 protected:
  void SetUp() override {
    PondFolder::SetUp();
    writeduckpicture();
  }

  // A duck dropped in the middle of the pond and landed, taken by a press on its picture.
  void landandtake(int width, int height) {
    start(width, height, defaultducks);
    injectpointer(width / 2, height / 2);
    click();
    for (int frame = 0; frame < 240; ++frame) runframe(game);
    const Verlet& left = *verlets[verletcount - 1];
    const Verlet& right = *verlets[verletcount - 2];
    x = static_cast<int>((left.X + right.X) / 2.0f);
    y = static_cast<int>((left.Y + right.Y) / 2.0f);
    injectpointer(x, y);
    injectbutton(mouseright, true);
  }

  void move(const Direction& d, const Throw& h) {
    if (h.pace == 0) {
      injectpointer(d.dx == 0 ? x : faraway(d.dx), d.dy == 0 ? y : faraway(d.dy));
      return;
    }
    x += d.dx * h.pace;
    y += d.dy * h.pace;
    injectpointer(x, y);
  }

  // Frames, with the ducks checked after each. A failure ends only this helper: call it inside
  // ASSERT_NO_FATAL_FAILURE so that it ends the test too.
  void runandcheck(int frames, const std::string& when) {
    for (int frame = 0; frame < frames; ++frame) {
      runframe(game);
      const std::string outside = duckoutside(play.pond);
      ASSERT_EQ(outside, "") << when << ", frame " << frame;
    }
  }

  void throwduck(int width, int height) {
    for (const Direction& d : directions) {
      for (const Throw& h : throws) {
        SCOPED_TRACE(std::string(h.name) + " " + d.name);
        if (started) stopgame();
        landandtake(width, height);
        for (int frame = 0; frame < h.heldframes; ++frame) {
          move(d, h);
          runframe(game);
          ASSERT_NE(heldpoint(play.hands), nullptr) << "taken by the press on its picture";
        }
        injectbutton(mouseright, false);
        runframe(game);
        ASSERT_EQ(heldpoint(play.hands), nullptr);
        // A small point may cross a wall's line for a frame on the way; settled, it is in.
        for (int frame = 0; frame < 300; ++frame) runframe(game);
        ASSERT_NO_FATAL_FAILURE(runandcheck(60, "settled"));
      }
    }
  }

  int x = 0, y = 0;
};

}  // namespace pondfall
