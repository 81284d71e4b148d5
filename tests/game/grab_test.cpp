#include <array>
#include <climits>
#include <cmath>

#include "game/grab.h"
#include "tests/game/gamefixture.h"

namespace pondfall {
namespace {

// A duck made with its corner at (300, 300): its head P1 (slot 6, radius 11) is at (340, 320)
// and its middle P6 (slot 11) at (331, 342).
constexpr int corner = 300;
constexpr int head = 6;
constexpr int middle = 11;
constexpr float headx = 340.0f;
constexpr float heady = 320.0f;

class Grabs : public Game {
 protected:
  void SetUp() override {
    Game::SetUp();
    makeduck(corner, corner);
  }
  static void restart() {
    stopgame();
    ASSERT_TRUE(startgame());
    makeduck(corner, corner);
  }
  static void pressright() { injectbutton(mouseright, true); }
  static void releaseright() { injectbutton(mouseright, false); }
  // Takes the head with the pointer 2 right of and 2 above its centre.
  static void grabhead() {
    injectpointer(342, 318);
    pressright();
    runframe();
    ASSERT_EQ(heldpoint(), verlets[head].get());
  }
  static std::vector<std::array<float, 4>> points() {
    std::vector<std::array<float, 4>> out;
    for (int i = 0; i < verletcount; ++i) {
      const Verlet& p = *verlets[i];
      out.push_back({p.X, p.Y, p.OX, p.OY});
    }
    return out;
  }
  static void expectinsidethebox(const Verlet& p) {
    EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.OX) &&
                std::isfinite(p.OY));
    EXPECT_GE(p.X - p.Siz, static_cast<float>(worldleft));
    EXPECT_LE(p.X + p.Siz, static_cast<float>(worldright));
    EXPECT_GE(p.Y - p.Siz, static_cast<float>(worldtop));
    EXPECT_LE(p.Y + p.Siz, static_cast<float>(worldbottom));
  }
};

struct UnderCase {
  const char* what;
  int x, y;
  int slot;  // -1: none
};

TEST_F(Grabs, ThePointerTakesTheNearestBodyPointWhoseCircleItIsInOrNear) {
  // A second duck to the right, its head (slot 16) at (370, 320), its right ghost at (390, 332),
  // so that points of two ducks compete.
  makeduck(corner + 30, corner);
  const UnderCase cases[] = {
      {"the head's centre", 340, 320, head},
      {"inside P5 and P6, near the other duck's tail: P5's centre is nearest", 336, 340, 10},
      {"between the beak and its tip, nearer the tip", 355, 321, 8},
      {"near the beak tip, inside the other head: the tip is nearer", 362, 321, 8},
      {"at the edge of the beak tip's reach: the other head is nearer", 364, 321, 16},
      {"outside the head's circle, within reach", 340, 306, head},
      {"just beyond reach of the head", 340, 304, -1},
      {"a right ghost alone: ghosts are never taken", 390, 332, -1},
      {"a wall's end (fixed, radius 0)", 0, 600, -1},
      {"empty water", 600, 200, -1},
      {"a captured pointer far away", INT_MIN, INT_MAX, -1},
  };
  for (const UnderCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pointunder(c.x, c.y), c.slot);
  }
}

TEST_F(Grabs, TheHeldPointFollowsThePointerAndTheDuckFollowsIt) {
  grabhead();
  const Verlet& p = *verlets[head];
  EXPECT_EQ(p.X, headx) << "taken where it was, without a jump to the pointer";
  EXPECT_EQ(p.Y, heady);
  EXPECT_EQ(p.active, 0) << "fixed for the step: the hand moves it";
  const float middlebefore = verlets[middle]->Y;

  for (int k = 1; k <= 20; ++k) {
    injectpointer(342 + k, 318 - 10 * k);
    runframe();
    ASSERT_EQ(p.X, headx + static_cast<float>(k)) << k;
    ASSERT_EQ(p.Y, heady - static_cast<float>(10 * k)) << k;
  }
  EXPECT_LT(verlets[middle]->Y, middlebefore - 150.0f) << "the body hangs from the head";
  EXPECT_GT(verlets[middle]->Y, p.Y);
}

TEST_F(Grabs, LettingGoKeepsThePointersLastMotion) {
  grabhead();
  for (int k = 1; k <= 5; ++k) {
    injectpointer(342 + 6 * k, 318 - 9 * k);
    runframe();
  }
  Verlet& p = *verlets[head];
  // What contacts with other ducks leave on a point that nothing integrates: it must not turn
  // the throw around.
  p.fricap = -1.0f;
  // The release and the last move come in one gap: the point goes there, then is let go.
  injectpointer(342 + 36, 318 - 54);
  releaseright();
  runframe();
  EXPECT_EQ(heldpoint(), nullptr);
  EXPECT_EQ(p.active, 1);
  EXPECT_EQ(p.VX, 6.0f) << "integrated with the last frame's pointer motion";
  EXPECT_EQ(p.VY, -9.0f + gravy);

  // Flung: the duck goes on rising for a while.
  float y = verlets[middle]->Y;
  for (int frame = 0; frame < 10; ++frame) {
    runframe();
    EXPECT_LT(verlets[middle]->Y, y) << frame;
    y = verlets[middle]->Y;
  }
}

TEST_F(Grabs, WhilePausedOnlyTheHeldPointMoves) {
  injectkey(keyspace, true);
  injectkey(keyv, true);  // the point view changes nothing either
  grabhead();
  const auto before = points();
  injectpointer(342 + 50, 318 - 40);
  runframe();
  const auto after = points();
  for (int i = 0; i < verletcount; ++i) {
    SCOPED_TRACE(i);
    if (i == head) {
      EXPECT_EQ(after[i][0], headx + 50.0f);
      EXPECT_EQ(after[i][1], heady - 40.0f);
    } else {
      EXPECT_EQ(after[i], before[i]);
    }
  }
  injectkey(keyspace, false);
  runframe();
  EXPECT_NE(points()[middle], before[middle]) << "the rest follows once the step runs";
}

struct FarCase {
  const char* what;
  int x, y;
  float heldx, heldy;  // where the head is kept: its circle against the world box
};

// The box is -100..850 x 0..650; the head's radius is 11.
TEST_F(Grabs, APointerFarOutsideKeepsThePointInTheWorldBox) {
  const FarCase cases[] = {
      {"far left and up", INT_MIN, INT_MIN, -89.0f, 11.0f},
      {"far right and down", INT_MAX, INT_MAX, 839.0f, 639.0f},
      {"just past the right edge", 342 + 500, 318, 839.0f, heady},
      {"above the pond, inside the box", 342, 318 - 300, headx, 20.0f},
  };
  for (const FarCase& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    grabhead();
    injectpointer(c.x, c.y);
    for (int frame = 0; frame < 3; ++frame) runframe();
    EXPECT_EQ(verlets[head]->X, c.heldx);
    EXPECT_EQ(verlets[head]->Y, c.heldy);
    releaseright();
    for (int frame = 0; frame < 30; ++frame) runframe();
    for (int i = 0; i < verletcount; ++i) {
      SCOPED_TRACE(i);
      expectinsidethebox(*verlets[i]);
    }
  }
}

TEST_F(Grabs, AChangeOfFocusLetsGo) {
  grabhead();
  injectfocus(false);
  runframe();
  EXPECT_EQ(heldpoint(), nullptr);
  EXPECT_EQ(verlets[head]->active, 1);
}

struct NoGrabCase {
  const char* what;
  void (*before)();      // input before the first frame
  void (*afterfirst)();  // and after it, or nullptr
};

// None of these holds a point, and the world goes on exactly as with no input at all.
TEST_F(Grabs, TheRightButtonDoesNothingUnlessPressedAndHeldOverADuck) {
  const NoGrabCase cases[] = {
      {"pressed over empty water",
       [] {
         injectpointer(600, 200);
         injectbutton(mouseright, true);
       },
       nullptr},
      {"pressed over water, then moved onto the duck while held",
       [] {
         injectpointer(600, 200);
         injectbutton(mouseright, true);
       },
       [] { injectpointer(342, 318); }},
      {"pressed and released over the duck between two frames",
       [] {
         injectpointer(342, 318);
         injectbutton(mouseright, true);
         injectbutton(mouseright, false);
       },
       nullptr},
      {"the middle button held over the duck",
       [] {
         injectpointer(342, 318);
         injectbutton(3, true);
       },
       nullptr},
  };
  constexpr int frames = 10;
  for (int frame = 0; frame < frames; ++frame) runframe();
  const auto untouched = points();
  for (const NoGrabCase& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    c.before();
    runframe();
    if (c.afterfirst) c.afterfirst();
    for (int frame = 1; frame < frames; ++frame) {
      runframe();
      EXPECT_EQ(heldpoint(), nullptr);
    }
    EXPECT_EQ(points(), untouched);
  }
}

}  // namespace
}  // namespace pondfall
