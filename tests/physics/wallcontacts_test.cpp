/*
 * Checks how walls act on points, from the whole pass down to the geometry under it. Most contact
 * cases build a wall, give a point an old and a new position, and call pointwalls, which corrects
 * X and Y and marks the contact in Collided and fricap. The crossing, chord and push helpers are
 * then tested alone, with the crossing test leaving its results in globals that outlive the call.
 */
#include <cmath>

#include "tests/physics/worldfixture.h"

namespace pondfall {
namespace {

// Walls of the pond, and one point of radius 11 (so maxdiameter is 23) placed by each case.
class Walls : public Fresh {
 protected:
  // Create starts a point at rest with OX, OY equal to X, Y, so the path's start has to be written
  // afterwards.
  std::shared_ptr<Verlet> moved(float fromx, float fromy, float tox, float toy) {
    auto p = Verlet::Create(tox, toy, 11, 1, 7, 1, 0, 0, 0.1f);
    p->OX = fromx;
    p->OY = fromy;
    return p;
  }
};

struct WallCase {
  const char* name;
  float x1, y1, x2, y2;            // the segment
  float fromx, fromy, tox, toy;    // the point's path over the step
  float wantx, wanty;
  int collided;
};

// Fresh is already a gtest fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class WallContact : public Walls, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallContact, PutsThePointWhereItBelongs) {
  const WallCase& c = GetParam();
  Polyseg::Create(c.x1, c.y1, c.x2, c.y2, 0.3f);
  auto p = moved(c.fromx, c.fromy, c.tox, c.toy);
  pointwalls(*p);
  EXPECT_FLOAT_EQ(p->X, c.wantx);
  EXPECT_FLOAT_EQ(p->Y, c.wanty);
  EXPECT_EQ(p->Collided, c.collided);
  // One contact takes both the wall's friction and the point's own from 1: 1 - 0.3 - 0.1 = 0.6.
  EXPECT_FLOAT_EQ(p->fricap, c.collided ? 1.0f - 0.3f - 0.1f : 1.0f);
  EXPECT_EQ(p->OX, c.fromx) << "the wall phase never changes the previous position";
}

// A floor at 600 puts a point of radius 11 at 589. It still catches one that crossed to 620, 20
// past the line, but the steep wall lets go at that distance. At (805, 595) the floor's end is
// only about 7.07 away, yet there is no contact because the foot at x = 805 lies off the segment.
INSTANTIATE_TEST_SUITE_P(
    Examples, WallContact,
    ::testing::Values(
        WallCase{"floorPushesOut", 0, 600, 800, 600, 400, 595, 400, 595, 400, 589, 1},
        WallCase{"floorPutsBackACrossingPoint", 0, 600, 800, 600, 400, 590, 400, 620, 400, 589, 1},
        WallCase{"leftWallPutsBackACrossingPoint", 0, 0, 0, 600, 5, 300, -5, 300, 11, 300, 1},
        WallCase{"steepWallMissesAPointBeyondItsRadius", 0, 0, 0, 600, 5, 300, -20, 300, -20, 300,
                 0},
        WallCase{"footBeyondTheFloorsEnd", 0, 600, 800, 600, 805, 595, 805, 595, 805, 595, 0},
        WallCase{"outsideTheWidenedBox", 0, 600, 800, 600, 400, 500, 400, 700, 400, 700, 0},
        WallCase{"clearOfTheFloor", 0, 600, 800, 600, 400, 580, 400, 580, 400, 580, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Walls, CrossingTestReportsWhereThePathsMeet) {
  // crossu runs along the first segment and crossv along the second: (620 - 600) / 30 = 2/3, and
  // 400 / 800 = 0.5.
  EXPECT_EQ(segmentscross(400, 620, 400, 590, 0, 600, 800, 600), 1);
  EXPECT_FLOAT_EQ(crossu, 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(crossv, 0.5f);
  EXPECT_FLOAT_EQ(crossx, 400.0f);
  EXPECT_FLOAT_EQ(crossy, 600.0f);

  EXPECT_EQ(segmentscross(-20, 300, 5, 300, 0, 0, 0, 600), 1);
  EXPECT_FLOAT_EQ(crossu, 0.8f);
}

TEST_F(Walls, ParallelSegmentsLeaveTheResultsAndEndMeetingIsNoCrossing) {
  // This call only fills the globals with known values, so that the parallel calls can be seen to
  // leave them alone.
  segmentscross(400, 620, 400, 590, 0, 600, 800, 600);
  EXPECT_EQ(segmentscross(0, 0, 10, 0, 0, 5, 10, 5), 0);
  EXPECT_EQ(segmentscross(0, 0, 0, 0, 0, 5, 10, 5), 0) << "a segment without length";
  EXPECT_FLOAT_EQ(crossu, 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(crossx, 400.0f);

  EXPECT_EQ(segmentscross(0, 0, 10, 0, 10, -5, 10, 5), 0);
  // Callers must test the answer before reading the globals: here the paths meet at (10, 0), the
  // very end of the first, which is refused.
  EXPECT_EQ(crossu, 1.0f) << "updated even though the answer is no";
  EXPECT_EQ(crossv, 0.5f);
}

TEST_F(Walls, LineCircleGivesTwoOneOrNoHits) {
  Pair hits[2];
  ASSERT_EQ(linecircle({0, 600}, {800, 600}, {400, 595}, 11, hits), 2);
  // Half the chord is the root of 11 * 11 - 5 * 5 = 96, and the hit with the larger x comes first.
  EXPECT_FLOAT_EQ(hits[0].first, 400 + std::sqrt(96.0f));
  EXPECT_FLOAT_EQ(hits[1].first, 400 - std::sqrt(96.0f));
  EXPECT_EQ(hits[0].second, 600.0f);
  EXPECT_EQ(linecircle({0, 600}, {800, 600}, {400, 580}, 11, hits), 0);
  ASSERT_EQ(linecircle({0, 600}, {800, 600}, {400, 589}, 11, hits), 1);
  EXPECT_EQ(hits[0].first, 400.0f);
  EXPECT_EQ(hits[0].second, 600.0f);
  EXPECT_NE(linecircle({5, 5}, {5, 5}, {5, 0}, 11, hits), 2) << "no slope, no chord";
}

TEST_F(Walls, PushesFromTheFoot) {
  const Pair out = pushout(400, 600, 400, 595, 11);
  EXPECT_EQ(out.first, 400.0f);
  EXPECT_EQ(out.second, 589.0f);
  const Pair far = pushout(400, 600, 400, 580, 11);
  EXPECT_EQ(far.second, 580.0f) << "already far enough";
  // The point lies 20 beyond the foot and comes out 11 on the opposite side, whereas pushout keeps
  // a point on its own side.
  const Pair across = pushacross(400, 600, 400, 620, 11);
  EXPECT_EQ(across.second, 589.0f);
  const Pair on = pushacross(400, 600, 400, 600, 11);
  EXPECT_EQ(on.second, 600.0f) << "on the foot there is no direction";
}

TEST_F(Walls, APointOnTheLineStaysButStillFeelsTheContact) {
  Polyseg::Create(0, 600, 800, 600, 0.3f);
  auto p = moved(400, 600, 400, 600);
  pointwalls(*p);
  EXPECT_EQ(p->Y, 600.0f);
  EXPECT_EQ(p->Collided, 1);
  EXPECT_LT(p->fricap, 1.0f);
}

TEST_F(Walls, DegenerateSegmentsMakeNoContact) {
  Polyseg::Create(400, 600, 400, 600, 0.0f);                  // zero length
  Polyseg::Create(0, 600, 800, 600, 0.0f)->reposition(400, 0, 400, 900);  // vertical, not flipped
  // The point is 5 from the line x = 400, well within its radius, so distance is not what rules
  // out the vertical segment.
  auto p = moved(395, 300, 395, 300);
  pointwalls(*p);
  EXPECT_EQ(p->X, 395.0f);
  EXPECT_EQ(p->Collided, 0);
}

TEST_F(Walls, OnlyActiveNonGhostPointsInsideTheRegionMeetWalls) {
  worldleft = activeleft = 0;
  worldright = activeright = 1000;
  worldtop = activetop = 0;
  worldbottom = activebottom = 1000;
  Polyseg::Create(0, 600, 800, 600, 0.0f);
  auto inactive = moved(400, 595, 400, 595);
  inactive->active = 0;
  inactive->X = -50;  // not even clamped
  auto ghost = moved(300, 595, 300, 595);
  ghost->ghost = 1;
  auto real = moved(200, 595, 200, 595);
  // The ghost starts at the same depth as the real point, so the push to 589 would show on it too.
  collidewalls();
  EXPECT_EQ(inactive->X, -50.0f);
  EXPECT_EQ(ghost->Y, 595.0f);
  EXPECT_EQ(real->Y, 589.0f);
}

}  // namespace
}  // namespace pondfall
