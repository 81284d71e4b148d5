/*
 * Checks how a segment is entered, moved and removed, and that it owns no special end points: they
 * are ordinary inactive entries in verlets, with a radius of 0. That is why they take up slots,
 * leave the reach at 0 and outlive their segment.
 */
#include "tests/physics/worldfixture.h"

namespace pondfall {
namespace {

using Segments = Fresh;

TEST_F(Segments, SteepnessIsDecidedByTheSlopeAboveOne) {
  struct Case {
    const char* name;
    float x1, y1, x2, y2;
    int flipped;
  };
  // The slope must exceed 1 in size, whatever its direction: 101 / 100 flips, 100 / 100 does not.
  // A zero length has no slope and counts as not steep.
  for (Case c : {Case{"vertical", 0, 0, 0, 600, 1}, Case{"horizontal", 0, 600, 800, 600, 0},
                 Case{"exactly 45 degrees", 0, 0, 100, 100, 0},
                 Case{"just steeper", 0, 0, 100, 101, 1}, Case{"zero length", 5, 5, 5, 5, 0},
                 Case{"steep going up-left", 10, 300, 0, 0, 1}}) {
    EXPECT_EQ(Polyseg::Create(c.x1, c.y1, c.x2, c.y2, 0.0f)->flipped, c.flipped) << c.name;
  }
}

TEST_F(Segments, CreateEntersTwoFixedEndPointsThenTheSegment) {
  // Entered first so that the checked segment has index 1 and its ends slots 2 and 3, not zeros.
  auto first = Polyseg::Create(1, 2, 3, 4, 0.5f);
  auto s = Polyseg::Create(0, 600, 800, 600, 0.3f);
  EXPECT_EQ(s->index, 1);
  EXPECT_EQ(polysegcount, 2);
  EXPECT_EQ(verletcount, 4);
  EXPECT_EQ(s->Friction, 0.3f);
  EXPECT_EQ(verlets[2], s->v1);
  EXPECT_EQ(verlets[3], s->v2);
  for (const auto& end : {s->v1, s->v2}) {
    EXPECT_EQ(end->active, 0);
    EXPECT_EQ(end->Siz, 0.0f);
    EXPECT_EQ(end->mass, 1.0f);
    EXPECT_EQ(end->ID, 0);
    EXPECT_EQ(end->friccr, 0.0f);
    EXPECT_EQ(end->OX, end->X);
    EXPECT_EQ(end->OY, end->Y);
  }
  EXPECT_EQ(s->v2->X, 800.0f);
  EXPECT_EQ(maxdiameter, 0);
}

TEST_F(Segments, RepositionMovesTheEndsButKeepsTheSteepness) {
  auto s = Polyseg::Create(0, 600, 800, 600, 0.0f);
  s->setfriction(0.2f);
  // The ends now form a vertical line, yet flipped keeps the 0 that Create gave the horizontal
  // one.
  s->reposition(50, 0, 50, 600);
  EXPECT_EQ(s->flipped, 0);
  EXPECT_EQ(s->Friction, 0.2f);
  EXPECT_EQ(s->v1->X, 50.0f);
  EXPECT_EQ(s->v1->Y, 0.0f);
  EXPECT_EQ(s->v2->X, 50.0f);
  EXPECT_EQ(s->v1->OX, 0.0f) << "previous positions stay";
}

TEST_F(Segments, ARemovedSegmentsCornersStillPushPoints) {
  auto s = Polyseg::Create(0, 600, 800, 600, 0.0f);
  s->remove();
  EXPECT_EQ(polysegcount, 0);
  EXPECT_EQ(verletcount, 2);
  // The corner at (800, 600) is sqrt(50), about 7.1, away, inside the radius of 11, so the push
  // goes right and up.
  auto p = point(805, 595, 11, 1, 3);
  movepoints();
  EXPECT_GT(p->X, 805.0f);
  EXPECT_LT(p->Y, 595.0f);
}

}  // namespace
}  // namespace pondfall
