/*
 * Checks what movepoints does to points that fall, overlap or lie outside the active region. It
 * integrates and pushes in one pass over the points, so a result depends on whether a point's turn
 * comes before or after its push. The usual pair has radii of 11 and stands 20 apart, an overlap
 * of 2.
 */
#include <cmath>

#include "tests/physics/worldfixture.h"

namespace pondfall {
namespace {

using PointContacts = Fresh;

TEST_F(PointContacts, FallFromRestGainsGravityEveryStep) {
  gravy = 0.05f;
  auto p = point(0, 0);
  float last = p->Y;
  for (float want : {0.05f, 0.10f, 0.15f, 0.20f}) {
    movepoints();
    EXPECT_NEAR(p->Y - last, want, 1e-5f);
    last = p->Y;
  }
}

TEST_F(PointContacts, AnInactivePointIsAFixedObstacle) {
  auto v = point(100, 100, 11, 1, 1);
  auto w = Verlet::Create(120, 100, 11, 1, 2, 0, 0, 0, 0);
  movepoints();
  // The active point takes the whole overlap of 2. Its previous position is not moved along, so
  // the next phase repeats the 2 as velocity, and at 96 the pair is 24 apart, beyond the 22 at
  // which they touch.
  EXPECT_EQ(v->X, 98.0f);
  EXPECT_EQ(w->X, 120.0f);
  movepoints();
  EXPECT_EQ(v->X, 96.0f) << "the push became velocity; the pair no longer touches";
  EXPECT_EQ(w->X, 120.0f);
}

TEST_F(PointContacts, TheLaterPointTakesThreeTenthsThenIntegratesItsPush) {
  auto a = point(0, 0, 11, 1, 1);
  auto b = point(20, 0, 11, 1, 2);
  // On its turn a backs off by the full overlap of 2 and b is pushed by 0.3 * 2 = 0.6. The turn of
  // b is still to come, so it reads that push as velocity: 20.6 + 0.6 = 21.2.
  movepoints();
  EXPECT_FLOAT_EQ(a->X, -2.0f);
  EXPECT_FLOAT_EQ(b->X, 21.2f) << "pushed to 20.6, then moved on by the 0.6 in the same phase";
  EXPECT_FLOAT_EQ(b->OX, 20.6f);
  EXPECT_EQ(a->done + b->done, 0) << "the marks are cleared when the phase ends";
}

TEST_F(PointContacts, PairsThatDoNotTouch) {
  struct Case {
    const char* name;
    float bx;
    int aid, bid, bghost;
  };
  for (Case c : {Case{"exactly the sum of the radii apart", 22, 1, 2, 0},
                 Case{"at the same position", 0, 1, 2, 0},
                 Case{"same collision group", 10, 1, 1, 0},
                 Case{"ghost", 10, 1, 2, 1}}) {
    resetworld();
    SetUp();
    auto a = point(0, 0, 11, 1, c.aid);
    auto b = point(c.bx, 0, 11, 1, c.bid);
    b->ghost = c.bghost;
    movepoints();
    EXPECT_EQ(a->X, 0.0f) << c.name;
    EXPECT_EQ(b->X, c.bx) << c.name;
    EXPECT_EQ(a->fricap, 1.0f) << c.name;
  }
}

TEST_F(PointContacts, NoReachNoContact) {
  auto a = point(0, 0, 11, 1, 1);
  auto b = point(10, 0, 11, 1, 2);
  // Set after both points are made, because creating a point raises the reach to fit its radius.
  maxdiameter = 0;
  movepoints();
  EXPECT_EQ(a->X, 0.0f);
  EXPECT_EQ(b->X, 10.0f);
}

TEST_F(PointContacts, FrictionIsCollectedWithoutFloorAndZeroLeavesOnlyGravity) {
  auto v = Verlet::Create(0, 0, 11, 1, 1, 1, 0, 0, 0.5f);
  auto w = Verlet::Create(20, 0, 11, 1, 2, 0, 0, 0, 1.0f);  // inactive: collects every step
  // A contact takes the other point's friction off fricap, which starts at 1: v is left with 1 -
  // 1.0 = 0, w with 1 - 0.5 = 0.5.
  movepoints();
  EXPECT_EQ(v->fricap, 0.0f);
  EXPECT_EQ(w->fricap, 0.5f);

  gravy = 0.05f;
  const float x = v->X, y = v->Y;
  movepoints();
  EXPECT_EQ(v->VX, 0.0f) << "a fricap of 0 leaves gravity alone";
  EXPECT_EQ(v->VY, 0.05f);
  EXPECT_EQ(v->X, x);
  EXPECT_EQ(v->Y, y + 0.05f);
}

TEST_F(PointContacts, MassesSummingToZeroShareEquallyAndStayNumbers) {
  auto a = point(0, 0, 11, 0.0f, 1);
  auto b = point(20, 0, 11, 0.0f, 2);
  auto c = point(0, 40, 11, 1.0f, 3);
  // Masses of 1 and -1 also sum to zero without being zero themselves. This pair is 40 below the
  // first, too far to touch it.
  auto d = point(20, 40, 11, -1.0f, 4);
  movepoints();
  EXPECT_FLOAT_EQ(a->X, -2.0f);
  EXPECT_FLOAT_EQ(b->X, 21.2f);
  EXPECT_FLOAT_EQ(c->X, -2.0f);
  EXPECT_FLOAT_EQ(d->X, 21.2f);
}

TEST_F(PointContacts, PointsOutsideTheRegionAreNotIntegratedButArePushed) {
  activeright = 50;
  auto v = point(40, 0, 11, 1, 1);
  auto outside = point(60, 0, 11, 1, 2);
  outside->OX = 61;  // would move left if it were integrated
  movepoints();
  EXPECT_FLOAT_EQ(outside->X, 60.6f);
  EXPECT_EQ(outside->fricap, 1.0f);
}

}  // namespace
}  // namespace pondfall
