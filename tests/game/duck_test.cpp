/*
 * Pins down what makeduck builds: ten points, a constraint between each pair of them, and one
 * sprite riding the first constraint. The tests call makeduck directly, without input or frames,
 * and read the shared tables verlets, constraints and physicsimages with their counters. New
 * entries go at the end of the tables, so the newest duck is found by counting back from the end.
 * Slots, creation order and group numbers are exact here because other tests and the sprite depend
 * on them.
 */
#include <cmath>
#include <stdexcept>
#include <utility>

#include "tests/game/gamefixture.h"

namespace pondfall {
namespace {

using DuckAssembly = RunningGame;

// The ten points a duck is made of, P1 to P10, as offsets from its corner.
struct DuckPointCase {
  float dx, dy, radius, mass;
  bool ghost;
};
constexpr DuckPointCase duckpoints[10] = {
    {40, 20, 11.0f, 0.7f, false}, {53, 21, 4.5f, 0.1f, false}, {56, 21, 4.0f, 0.1f, false},
    {41, 31, 6.0f, 0.4f, false},  {40, 43, 13.0f, 0.7f, false}, {31, 42, 13.0f, 1.3f, false},
    {19, 41, 9.0f, 0.7f, false},  {10, 36, 4.0f, 0.1f, false},  {60, 32, 10.0f, 0.001f, true},
    {4, 32, 10.0f, 0.001f, true},
};

// P1 to P10 of the duck made last, by label.
const Verlet& pointof(int label) { return *verlets[verletcount - 10 + label - 1]; }

// The first duck gets ID 5 because duckcount starts at 5. OX and OY equal to X and Y mean that the
// point has no motion at the start.
TEST_F(DuckAssembly, MakesTenPointsInOrderAtRestInTheDucksGroup) {
  makeduck(468, 268);
  ASSERT_EQ(verletcount, 16);
  for (int label = 1; label <= 10; ++label) {
    SCOPED_TRACE(label);
    const DuckPointCase& want = duckpoints[label - 1];
    const Verlet& p = pointof(label);
    EXPECT_EQ(p.X, 468.0f + want.dx);
    EXPECT_EQ(p.Y, 268.0f + want.dy);
    EXPECT_EQ(p.OX, p.X) << "at rest";
    EXPECT_EQ(p.OY, p.Y);
    EXPECT_EQ(p.Siz, want.radius);
    EXPECT_EQ(p.mass, want.mass);
    EXPECT_EQ(p.ID, 5);
    EXPECT_EQ(p.active, 1);
    EXPECT_EQ(p.friccr, 0.1f);
    EXPECT_EQ(p.ghost != 0, want.ghost);
    EXPECT_EQ(p.hidden == 0, want.ghost) << "ghosts are left out of the point view";
  }
  // The places the rest of the game relies on.
  EXPECT_EQ(pointof(1).X, 508.0f);
  EXPECT_EQ(pointof(1).Y, 288.0f);
  EXPECT_EQ(pointof(6).X, 499.0f);
  EXPECT_EQ(pointof(6).Y, 310.0f);
  EXPECT_EQ(pointof(9).X, 528.0f);
  EXPECT_EQ(pointof(10).X, 472.0f);
  EXPECT_EQ(pointof(10).Y, 300.0f);
}

// Ten points have 10 * 9 / 2 = 45 pairs, and the rows add up to that: 1 + 8 + 8 + 7 + 6 + 5 + 4 +
// 3 + 2 + 1. The ghosts' rows come first, which makes P9 to P10 the constraint in the duck's first
// slot.
TEST_F(DuckAssembly, JoinsEveryPairOnceInTheOrderOfRelaxation) {
  makeduck(468, 268);
  // Each row: v1 and the v2 of its constraints, in creation order.
  const std::vector<std::pair<int, std::vector<int>>> rows = {
      {9, {10}},
      {9, {1, 2, 3, 4, 5, 6, 7, 8}},
      {10, {1, 2, 3, 4, 5, 6, 7, 8}},
      {1, {2, 3, 4, 5, 6, 7, 8}},
      {2, {3, 4, 5, 6, 7, 8}},
      {3, {4, 5, 6, 7, 8}},
      {4, {5, 6, 7, 8}},
      {5, {6, 7, 8}},
      {6, {7, 8}},
      {7, {8}},
  };
  ASSERT_EQ(constraintcount, 45);
  int slot = 0;
  for (const auto& [first, seconds] : rows) {
    // slot runs on across the rows, so a constraint that is missing or out of place also fails the
    // ones after it.
    for (int second : seconds) {
      SCOPED_TRACE(::testing::Message() << "constraint " << slot + 1);
      const Constraint& c = *constraints[slot++];
      EXPECT_EQ(c.v1.get(), &pointof(first));
      EXPECT_EQ(c.v2.get(), &pointof(second));
      EXPECT_EQ(c.Elasticity, 1.0f);
      EXPECT_EQ(c.hidden, 0);
    }
  }
}

TEST_F(DuckAssembly, RestLengthsAreTheDistancesAtCreationWhereverTheDuckIs) {
  // Lengths follow from the offsets in duckpoints: P1 to P8 is 30 across and 16 down, so 34, and
  // P9 to P1 is 20 and 12, so the root of 544. Each pair is written as v1 then v2, since the
  // search below does not try the reverse.
  const struct {
    int a, b;
    double length;
  } pairs[] = {{9, 10, 56.0}, {2, 3, 3.0}, {1, 5, 23.0}, {1, 8, 34.0},
               {9, 1, std::sqrt(544.0)}, {10, 8, std::sqrt(52.0)}};
  const std::pair<int, int> corners[] = {{468, 268}, {1, 1}, {735, 535}};
  for (const auto& [x, y] : corners) {
    makeduck(x, y);
    for (const auto& want : pairs) {
      SCOPED_TRACE(::testing::Message() << "corner " << x << "," << y << " P" << want.a << "-P"
                                        << want.b);
      const Constraint* found = nullptr;
      // The earlier ducks stay in the world, so only the newest duck's 45 constraints are
      // searched.
      for (int i = constraintcount - 45; i < constraintcount; ++i) {
        const Constraint& c = *constraints[i];
        if (c.v1.get() == &pointof(want.a) && c.v2.get() == &pointof(want.b)) found = &c;
      }
      ASSERT_NE(found, nullptr);
      EXPECT_FLOAT_EQ(found->Length, static_cast<float>(want.length));
    }
  }
}

TEST_F(DuckAssembly, RidesItsSpriteOnTheFirstConstraint) {
  makeduck(468, 268);
  ASSERT_EQ(physicsimages.size(), 1u);
  const PhysicsImage& s = *physicsimages[0];
  EXPECT_EQ(s.c, constraints[0]);
  EXPECT_EQ(s.image, duckimage);
  EXPECT_EQ(s.rotationoffset, 90.0f) << "P9 lies straight right of P10";
  EXPECT_EQ(s.r, 255);
  EXPECT_EQ(s.g, 255);
  EXPECT_EQ(s.b, 255);
  EXPECT_EQ(s.alph, 1.0f);
  EXPECT_EQ(s.sclx, 1.0f);
  EXPECT_EQ(s.scly, 1.0f);
  EXPECT_EQ(s.blendmode, 3);
  // The constraint's middle is the sprite's centre, 32 right of and below the corner: (528 + 472)
  // / 2 = 500.
  EXPECT_EQ((s.c->v1->X + s.c->v2->X) / 2.0f, 500.0f);
  EXPECT_EQ((s.c->v1->Y + s.c->v2->Y) / 2.0f, 300.0f);
  EXPECT_EQ(s.c->Length, 56.0f);
}

TEST_F(DuckAssembly, TheFirstDuckFillsTheTables) {
  makeduck(468, 268);
  EXPECT_EQ(verletcount, 16);
  EXPECT_EQ(constraintcount, 45);
  EXPECT_EQ(physicsimages.size(), 1u);
  // The largest radius is 13, and 27 is one more than twice that.
  EXPECT_EQ(maxdiameter, 27);
  // duckcount is the next duck's group, not the number of ducks: it went from 5 to 6.
  EXPECT_EQ(duckcount, 6);
}

TEST_F(DuckAssembly, TakesItsGroupFromTheCounterAndAdvancesIt) {
  duckcount = 12;
  makeduck(100, 100);
  for (int label = 1; label <= 10; ++label) EXPECT_EQ(pointof(label).ID, 12);
  EXPECT_EQ(duckcount, 13);
  makeduck(300, 100);
  EXPECT_EQ(pointof(1).ID, 13);
  EXPECT_EQ(physicsimages.size(), 2u);
  EXPECT_EQ(physicsimages[1]->c, constraints[45]) << "each duck's sprite rides its own first constraint";
}

TEST_F(DuckAssembly, ItsOverlappingPointsNeverPushEachOtherApart) {
  // With no pull and every point at rest, only a push between points or a constraint off its
  // length could move anything, so the positions can be compared exactly. P5 and P6, about 9 apart
  // with radii of 13, would be pushed if points of one group collided.
  gravy = 0.0f;
  makeduck(300, 300);
  std::vector<std::pair<float, float>> before;
  for (int label = 1; label <= 10; ++label) before.emplace_back(pointof(label).X, pointof(label).Y);
  stepworld(10);
  for (int label = 1; label <= 10; ++label) {
    SCOPED_TRACE(label);
    EXPECT_EQ(pointof(label).X, before[label - 1].first);
    EXPECT_EQ(pointof(label).Y, before[label - 1].second);
  }
}

// A duck is made whole or not at all: near a full table nothing of it is made.
TEST_F(DuckAssembly, IsRefusedWholeWhenTheTablesHaveNoRoom) {
  struct Case {
    const char* name;
    void (*fill)();
  };
  // Each fill stops one entry short of a duck's need: 9 free points where it takes 10, or 44 free
  // constraints where it takes 45. The lambdas capture nothing, which lets them convert to plain
  // function pointers.
  const Case cases[] = {
      {"points", [] { while (verletcount < verletcapacity - 9) Verlet::Create(0, 0, 0, 1, 0, 0, 0, 0, 0); }},
      {"constraints",
       [] {
         auto p = verlets[0];
         while (constraintcount < constraintcapacity - 44) Constraint::Create(p, p, 1.0f, 0.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetworld();
    physicsimages.clear();
    // Gives the constraints' fill a point to join to itself.
    Verlet::Create(0, 0, 0, 1, 0, 0, 0, 0, 0);
    c.fill();
    // Taken after the fill, so the checks below catch anything a refused duck leaves behind,
    // including a group number used up.
    const int points = verletcount, links = constraintcount, group = duckcount;
    EXPECT_THROW(makeduck(100, 100), std::length_error);
    EXPECT_EQ(verletcount, points);
    EXPECT_EQ(constraintcount, links);
    EXPECT_TRUE(physicsimages.empty());
    EXPECT_EQ(duckcount, group);
  }
}

}  // namespace
}  // namespace pondfall
