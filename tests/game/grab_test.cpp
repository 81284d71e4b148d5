#include <array>
#include <climits>
#include <cmath>
#include <filesystem>
#include <string>

#include "game/grab.h"
#include "tests/game/gamefixture.h"
#include "tests/game/insidepond.h"

namespace pondfall {
namespace {

// A duck made with its corner at (300, 300): its head P1 (slot 6, radius 11) is at (340, 320)
// and its middle P6 (slot 11) at (331, 342). The test picture, an opaque square of 48 pixels
// in a 64-pixel image centred on the duck's sprite at (332, 332), covers window pixels 308 to
// 355 on both axes.
constexpr int corner = duckcorner;
constexpr int head = 6;
constexpr int middle = 11;
constexpr int tail = 13;  // P8, radius 4, at (310, 336): its circle reaches beyond the picture
constexpr float headx = 340.0f;
constexpr float heady = 320.0f;

void pressright() { injectbutton(mouseright, true); }
void releaseright() { injectbutton(mouseright, false); }

std::vector<std::array<float, 4>> points() {
  std::vector<std::array<float, 4>> out;
  for (int i = 0; i < verletcount; ++i) {
    const Verlet& p = *verlets[i];
    out.push_back({p.X, p.Y, p.OX, p.OY});
  }
  return out;
}

std::vector<std::array<float, 2>> positions() {
  std::vector<std::array<float, 2>> out;
  for (int i = 0; i < verletcount; ++i) out.push_back({verlets[i]->X, verlets[i]->Y});
  return out;
}

class Grabs : public OneDuck {
 protected:
  // Takes the head with the pointer 2 right of and 2 above its centre.
  void grabhead() {
    injectpointer(342, 318);
    pressright();
    runframe(game);
    ASSERT_EQ(heldpoint(play.hands), verlets[head].get());
  }
};

struct UnderCase {
  const char* what;
  int x, y;
  int slot;  // -1: none
};

TEST_F(Grabs, InThePointViewAPressTakesTheNearestBodyPointWhoseCircleItIsInOrNear) {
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

TEST_F(Grabs, WhatIsDrawnDecidesWhatAPressTakes) {
  const UnderCase cases[] = {
      {"sprite view: on the picture, nearest the head", 342, 318, head},
      {"sprite view: on the picture's left edge, nearest the tail", 308, 340, tail},
      {"sprite view: in the tail's circle, just outside the picture", 307, 336, -1},
      {"point view: in the tail's circle, just outside the picture", 307, 336, tail},
      {"point view: on the picture, far from every circle", 355, 355, -1},
  };
  for (const UnderCase& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    const bool pointview = std::string(c.what).starts_with("point view");
    if (pointview) injectkey(keyv, true);
    injectpointer(c.x, c.y);
    pressright();
    runframe(game);
    EXPECT_EQ(heldpoint(play.hands), c.slot < 0 ? nullptr : verlets[c.slot].get());
    if (pointview) injectkey(keyv, false);
  }
}

TEST_F(Grabs, APressFollowedByMovesBeforeTheNextFrameTakesTheDuckUnderThePress) {
  injectpointer(342, 318);
  pressright();
  injectpointer(600, 100);  // a quick hand: already off the duck when the frame reads input
  injectpointer(650, 80);
  runframe(game);
  EXPECT_EQ(heldpoint(play.hands), verlets[head].get());

  // And the other way round: a press on empty water takes nothing, wherever the pointer is
  // when the frame reads it.
  restart();
  injectpointer(600, 100);
  pressright();
  injectpointer(342, 318);
  runframe(game);
  EXPECT_EQ(heldpoint(play.hands), nullptr);
}

struct OverlapCase {
  const char* what;
  int x, y;
  int duck;  // 0 the earlier, 1 the later
};

TEST_F(Grabs, OfTwoOverlappingDucksTheOneDrawnOnTopIsTaken) {
  makeduck(corner + 20, corner);  // its picture covers window pixels 328 to 375
  const OverlapCase cases[] = {
      {"where both pictures are, on the earlier duck's head", 340, 320, 1},
      {"where both pictures are, at the later duck's tail", 331, 337, 1},
      {"on the earlier picture alone", 315, 340, 0},
      {"on the later picture alone", 370, 340, 1},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    makeduck(corner + 20, corner);
    injectpointer(c.x, c.y);
    pressright();
    runframe(game);
    ASSERT_NE(heldpoint(play.hands), nullptr);
    EXPECT_EQ(heldpoint(play.hands)->ID, firstduckgroup + c.duck);
  }
}

TEST_F(Grabs, TheHandCarriesTheHeldPointToThePointerAtAHandsPace) {
  grabhead();
  const Verlet& p = *verlets[head];
  EXPECT_NEAR(p.X, headx, 0.1f) << "taken where it was, without a jump to the pointer";
  EXPECT_NEAR(p.Y, heady, 0.1f);
  EXPECT_EQ(p.active, 1) << "the step moves it, past the same walls and ducks as any point";

  const float tox = headx + 100.0f;
  const float toy = heady - 150.0f;
  injectpointer(342 + 100, 318 - 150);
  runframe(game);
  EXPECT_LT(std::hypot(p.X - headx, p.Y - heady), handspeed + 1.0f) << "not there at once";
  for (int frame = 0; frame < 150; ++frame) runframe(game);
  EXPECT_LT(std::hypot(p.X - tox, p.Y - toy), 1.0f) << "held at the pointer";
  EXPECT_GT(verlets[middle]->Y, p.Y) << "the body hangs from the head";
}

TEST_F(Grabs, WhilePausedNothingMovesTheHandIncluded) {
  injectkey(keyspace, true);
  const auto before = positions();
  grabhead();
  for (int k = 1; k <= 5; ++k) {
    injectpointer(342 + 50 * k, 318 - 40 * k);
    runframe(game);
  }
  EXPECT_EQ(positions(), before);
  EXPECT_EQ(heldpoint(play.hands), verlets[head].get());
  injectkey(keyspace, false);
  runframe(game);
  EXPECT_GT(verlets[head]->X, headx) << "the hand pulls once the step runs";
}

TEST_F(Grabs, LettingGoKeepsTheHandsMotion) {
  grabhead();
  for (int k = 1; k <= 30; ++k) {
    injectpointer(342 + 20 * k, 318 - 12 * k);
    runframe(game);
  }
  releaseright();
  runframe(game);
  EXPECT_EQ(heldpoint(play.hands), nullptr);
  // Flung up and to the right: the duck goes on that way for a while.
  float x = verlets[middle]->X;
  float y = verlets[middle]->Y;
  for (int frame = 0; frame < 10; ++frame) {
    runframe(game);
    EXPECT_GT(verlets[middle]->X, x) << frame;
    EXPECT_LT(verlets[middle]->Y, y) << frame;
    x = verlets[middle]->X;
    y = verlets[middle]->Y;
  }
}

TEST_F(Grabs, AChangeOfFocusLetsGo) {
  grabhead();
  injectfocus(false);
  runframe(game);
  EXPECT_EQ(heldpoint(play.hands), nullptr);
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
  for (int frame = 0; frame < frames; ++frame) runframe(game);
  const auto untouched = points();
  for (const NoGrabCase& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    c.before();
    runframe(game);
    if (c.afterfirst) c.afterfirst();
    for (int frame = 1; frame < frames; ++frame) {
      runframe(game);
      EXPECT_EQ(heldpoint(play.hands), nullptr);
    }
    EXPECT_EQ(points(), untouched);
  }
}

// ---- the real picture -----------------------------------------------------------------------

// The game's own duck picture, whose tail, beak and the gap under a turned duck's head lie
// farther from every body point than a circle's reach.
class RealDuck : public PondFolder {
 protected:
  void SetUp() override {
    PondFolder::SetUp();
    std::filesystem::copy_file(PONDFALL_DUCKPICTURE, "duck.png");
    start();
  }
};

// Turns every point of the newest duck by `degrees` about its sprite's centre, at rest.
void turnnewestduck(float degrees) {
  const int first = verletcount - duckpointcount;
  const float cx = (verlets[first + 8]->X + verlets[first + 9]->X) / 2.0f;
  const float cy = (verlets[first + 8]->Y + verlets[first + 9]->Y) / 2.0f;
  const float turn = degrees * 3.14159265f / 180.0f;
  for (int i = first; i < verletcount; ++i) {
    Verlet& p = *verlets[i];
    const float x = p.X - cx;
    const float y = p.Y - cy;
    p.X = cx + x * std::cos(turn) - y * std::sin(turn);
    p.Y = cy + x * std::sin(turn) + y * std::cos(turn);
    p.OX = p.X;
    p.OY = p.Y;
  }
}

float squaredfrom(const Verlet& p, int x, int y) {
  const float dx = p.X - static_cast<float>(x);
  const float dy = p.Y - static_cast<float>(y);
  return dx * dx + dy * dy;
}

bool drawn(const Pixels& frame, int x, int y) {
  if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return false;
  const std::size_t at = (static_cast<std::size_t>(y) * frame.width + x) * 4;
  return frame.rgba[at] != 0 || frame.rgba[at + 1] != 0 || frame.rgba[at + 2] != 0;
}

bool drawnwithin(const Pixels& frame, int x, int y, int reach) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      if (drawn(frame, x + dx, y + dy)) return true;
    }
  }
  return false;
}

// The duck whose picture's centre is nearest (the test's ducks lie far apart).
int nearestduck(int x, int y) {
  int best = -1;
  float bestsquared = 0.0f;
  for (const auto& s : physicsimages) {
    const float dx = (s->c->v1->X + s->c->v2->X) / 2.0f - static_cast<float>(x);
    const float dy = (s->c->v1->Y + s->c->v2->Y) / 2.0f - static_cast<float>(y);
    if (best < 0 || dx * dx + dy * dy < bestsquared) {
      best = s->c->v1->ID;
      bestsquared = dx * dx + dy * dy;
    }
  }
  return best;
}

bool drawnallaround(const Pixels& frame, int x, int y, int reach) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      if (!drawn(frame, x + dx, y + dy)) return false;
    }
  }
  return true;
}

// A pixel with drawn pixels all around it for two pixels lies inside a duck's picture (not at
// its edge, nor at a one-pixel hole of the art, both of which the filtered drawing blurs): it
// takes that duck, at its body point nearest the press. A pixel two or more pixels clear of
// every drawn pixel takes nothing.
TEST_F(RealDuck, EveryPixelOfADucksPictureTakesThatDuck) {
  injectpointer(250, 300);
  click();
  for (int frame = 0; frame < 300; ++frame) runframe(game);  // landed on the floor
  injectkey(keyspace, true);
  makeduck(500, 200);
  turnnewestduck(-70.0f);  // on its back, beak up
  keeplastframe(true);
  runframe(game);
  const Pixels& frame = lastpresented();
  ASSERT_EQ(frame.width, 800);
  std::array<int, 2> inside{};
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const int slot = duckpointunder(x, y);
      if (!drawnwithin(frame, x, y, 2)) {
        ASSERT_EQ(slot, -1) << x << ", " << y;
        continue;
      }
      if (!drawnallaround(frame, x, y, 2)) continue;
      ASSERT_GE(slot, 0) << x << ", " << y;
      const int group = nearestduck(x, y);
      ++inside[group - firstduckgroup];
      ASSERT_EQ(verlets[slot]->ID, group) << x << ", " << y;
      const float nearest = squaredfrom(*verlets[slot], x, y);
      for (int i = 0; i < verletcount; ++i) {
        const Verlet& p = *verlets[i];
        if (p.ID != group || p.ghost != 0) continue;
        ASSERT_GE(squaredfrom(p, x, y), nearest) << x << ", " << y;
      }
    }
  }
  EXPECT_GT(inside[0], 800) << "the landed duck was drawn";
  EXPECT_GT(inside[1], 800) << "the turned duck was drawn";
  keeplastframe(false);
}

struct Spot {
  const char* what;
  int x, y;
};

// The pixels inside a landed duck's picture farthest left (the tail), right (the beak) and up
// (the back or the head), pressed with the real button, take the duck.
TEST_F(RealDuck, PressesOnTheTailTheBeakAndTheBackTakeTheDuck) {
  injectpointer(400, 300);
  click();
  for (int frame = 0; frame < 300; ++frame) runframe(game);  // landed on the floor
  keeplastframe(true);
  runframe(game);
  const Pixels frame = lastpresented();
  keeplastframe(false);
  Spot tail{"the leftmost", frame.width, 0};
  Spot beak{"the rightmost", -1, 0};
  Spot back{"the topmost", 0, frame.height};
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (!drawnallaround(frame, x, y, 1)) continue;
      if (x < tail.x) tail = {tail.what, x, y};
      if (x > beak.x) beak = {beak.what, x, y};
      if (y < back.y) back = {back.what, x, y};
    }
  }
  ASSERT_GE(beak.x, 0) << "the duck was drawn";
  injectkey(keyspace, true);  // the duck stays where it was drawn
  for (const Spot& spot : {tail, beak, back}) {
    SCOPED_TRACE(spot.what);
    injectpointer(spot.x, spot.y);
    pressright();
    runframe(game);
    ASSERT_NE(heldpoint(play.hands), nullptr);
    EXPECT_EQ(heldpoint(play.hands)->ID, firstduckgroup);
    releaseright();
    runframe(game);
  }
}

}  // namespace
}  // namespace pondfall
