/*
 * Exercises the default world's tables, the clamp to the world box, the active-region check and
 * the step count. Tests create objects, remove them or step the world, then read counts, slots and
 * each object's index directly, including slots past the live count. The tables, box edges and
 * gravity are shared globals, so every test relies on the fixture's reset before and after it and
 * sets its own limits only after that reset.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "tests/physics/worldfixture.h"

namespace pondfall {
namespace {

using Tables = Fresh;

TEST_F(Tables, CreateEntersAtTheEndAndRemoveSwapsTheLastIn) {
  auto a = point(0, 0), b = point(1, 0), c = point(2, 0);
  ASSERT_EQ(verletcount, 3);

  // Slot 0 is filled by the last live entry, c from slot 2, while b stays in slot 1. Removal
  // therefore doesn't preserve table order.
  a->remove();
  EXPECT_EQ(verletcount, 2);
  EXPECT_EQ(verlets[0], c);
  EXPECT_EQ(c->index, 0);
  EXPECT_EQ(verlets[1], b);
  EXPECT_EQ(a->index, 0) << "a removed object keeps its old index";
  EXPECT_EQ(verlets[2], c) << "the slot past the live range still refers to the moved entry";
}

TEST_F(Tables, RemovingTheLastEntryOnlyLowersTheCountUntilTheSlotIsReused) {
  auto a = point(0, 0), b = point(1, 0);
  b->remove();
  EXPECT_EQ(verletcount, 1);
  EXPECT_EQ(verlets[1], b);
  auto c = point(2, 0);
  EXPECT_EQ(verlets[1], c);
  EXPECT_EQ(c->index, 1);
}

TEST_F(Tables, RemoveOfAnObjectNotInItsTableChangesNothing) {
  auto a = point(0, 0), b = point(1, 0), c = point(2, 0);
  // Now c sits in slot 0, the index a still carries, so an index alone can't show that an object
  // is entered.
  a->remove();
  a->remove();  // a second remove would swap b out of the live range
  EXPECT_EQ(verletcount, 2);
  EXPECT_EQ(verlets[0], c);
  EXPECT_EQ(verlets[1], b);

  Verlet loose;  // constructed only, never entered
  // Index 0 names a slot that c occupies, yet the count must stay at 2.
  loose.index = 0;
  loose.remove();
  EXPECT_EQ(verletcount, 2);

  // Each of these tables holds one entry, so the second remove meets a count of 0 and must not
  // lower it further.
  auto k = Constraint::Create(b, c, 1.0f, 5.0f);
  auto s = Polyseg::Create(0, 0, 10, 0, 0.0f);
  k->remove();
  k->remove();
  s->remove();
  s->remove();
  EXPECT_EQ(constraintcount, 0);
  EXPECT_EQ(polysegcount, 0);
}

TEST_F(Tables, RemovedSegmentSlotTakesTheLastSegment) {
  auto s0 = Polyseg::Create(0, 0, 10, 0, 0.0f);
  auto s1 = Polyseg::Create(0, 5, 10, 5, 0.0f);
  auto s2 = Polyseg::Create(0, 9, 10, 9, 0.0f);
  s0->remove();
  EXPECT_EQ(polysegs[0], s2);
  EXPECT_EQ(s2->index, 0);
  EXPECT_EQ(polysegcount, 2);
  EXPECT_EQ(verletcount, 6) << "the end points stay in verlets";
}

TEST_F(Tables, AFullTableRefusesWithoutBreakingItsInvariants) {
  // Leaves exactly one free slot, which `last` takes.
  for (int i = 0; i < verletcapacity - 1; ++i) point(0, 0);
  auto last = point(2, 0);
  EXPECT_THROW(point(3, 0), std::length_error);
  EXPECT_EQ(verletcount, verletcapacity);
  EXPECT_EQ(verlets[verletcapacity - 1], last);
  EXPECT_EQ(last->index, verletcapacity - 1);
  // The fixture's default radius of 11 gives 2 * 11 + 1 = 23.
  EXPECT_EQ(maxdiameter, 23);

  // Joining `last` to itself fills this table without needing more points, which the full point
  // table would refuse.
  for (int i = 0; i < constraintcapacity; ++i) Constraint::Create(last, last, 1.0f, 0.0f);
  EXPECT_THROW(Constraint::Create(last, last, 1.0f, 0.0f), std::length_error);
  EXPECT_EQ(constraintcount, constraintcapacity);
}

TEST_F(Tables, ASegmentNeedsTwoPointSlotsAndIsRefusedWhole) {
  // One slot stays free, so a segment that entered its first end point before checking room for
  // the second would raise the count to capacity.
  for (int i = 0; i < verletcapacity - 1; ++i) point(0, 0);
  EXPECT_THROW(Polyseg::Create(0, 0, 1, 0, 0.0f), std::length_error);
  EXPECT_EQ(verletcount, verletcapacity - 1) << "no stray end point is left behind";
  EXPECT_EQ(polysegcount, 0);
}

// The contact search keeps scratch space for every slot of the point table. No program can
// make a table larger than that: its capacity is part of its type.
template <class T>
constexpr bool resizable = requires(T& table) { table.resize(50000); };
// The check has to be a template: there a call that doesn't compile yields false instead of
// stopping the build.
static_assert(!resizable<decltype(verlets)>);
static_assert(!std::is_assignable_v<decltype(verlets)&, Table<Verlet, 50000>>);

// A step of a full table stays inside the scratch space (the sanitizer build reports any
// access past it).
TEST_F(Tables, AFullPointTableSteps) {
  // With 40000 slots this lays out a 200 by 200 grid one unit apart, the last point at (199, 199),
  // well inside the fixture's box.
  for (int i = 0; i < verletcapacity; ++i) {
    // Ghosts are integrated but never searched, so the step stays quick.
    point(static_cast<float>(i % 200), static_cast<float>(i / 200))->setghost();
  }
  stepworld(1);
  EXPECT_EQ(verletcount, verletcapacity);
}

TEST_F(Tables, AllocationEmptiesEveryTable) {
  auto a = point(0, 0);
  Constraint::Create(a, a, 1.0f, 0.0f);
  Polyseg::Create(0, 0, 1, 0, 0.0f);
  allocatetables();
  EXPECT_EQ(verletcount + constraintcount + polysegcount, 0);
  // Unlike remove, which leaves an old reference past the live range, allocation clears the slots
  // too.
  EXPECT_EQ(verlets[0], nullptr);
  EXPECT_EQ(constraints[0], nullptr);
  EXPECT_EQ(polysegs[0], nullptr);
  EXPECT_EQ(verlets.capacity(), 40000);
  EXPECT_EQ(constraints.capacity(), 40000);
  EXPECT_EQ(polysegs.capacity(), 4000);
}

// clamptoworld in a box from 0 to 100 on both axes.
struct ClampCase {
  // Becomes part of the generated test's name, so it must be unique and free of spaces.
  const char* name;
  float x, y, siz;
  float wantx, wanty;
  // Whether a correction is expected on that axis; an uncorrected axis must keep its old position.
  bool movedx, movedy;
};

class Clamp : public Fresh, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(Clamp, HoldsThePointInsideTheBox) {
  const ClampCase& c = GetParam();
  worldleft = worldtop = 0;
  worldright = worldbottom = 100;
  Verlet p;
  p.X = p.OX = c.x;
  p.Y = p.OY = c.y;
  p.Siz = c.siz;
  p.OX = p.OX - 1.0f;  // a previous motion that a correction discards
  p.OY = p.OY - 1.0f;
  const float oldx = p.X, oldy = p.Y;
  clamptoworld(p);
  EXPECT_FLOAT_EQ(p.X, c.wantx);
  EXPECT_FLOAT_EQ(p.Y, c.wanty);
  // In pastRight X goes from 95 to 90 and OX from 94 to 95, the X held before the clamp. The isnan
  // branch is needed because NaN never equals itself.
  if (c.movedx) EXPECT_TRUE(p.OX == oldx || std::isnan(oldx));
  else EXPECT_FLOAT_EQ(p.OX, c.x - 1.0f);
  if (c.movedy) EXPECT_TRUE(p.OY == oldy || std::isnan(oldy));
  else EXPECT_FLOAT_EQ(p.OY, c.y - 1.0f);
}

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Touching counts as inside: 90 + 10 reaches 100 and nothing moves. A radius of 60 fits neither
// side, and the right edge wins with 100 - 60 = 40, even though that overhangs the left. NaN lands
// at 0 + 10 = 10.
INSTANTIATE_TEST_SUITE_P(
    Edges, Clamp,
    ::testing::Values(ClampCase{"inside", 50, 50, 10, 50, 50, false, false},
                      ClampCase{"touchingRight", 90, 50, 10, 90, 50, false, false},
                      ClampCase{"touchingLeft", 10, 50, 10, 10, 50, false, false},
                      ClampCase{"pastRight", 95, 50, 10, 90, 50, true, false},
                      ClampCase{"pastLeft", 5, 50, 10, 10, 50, true, false},
                      ClampCase{"pastBottom", 50, 99, 10, 50, 90, false, true},
                      ClampCase{"pastTop", 50, -3, 10, 50, 10, false, true},
                      ClampCase{"widerThanTheBoxGoesRight", 50, 50, 60, 40, 40, true, true},
                      ClampCase{"notANumberGoesLeft", nan, nan, 10, 10, 10, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fresh, ActiveRegionIsStrict) {
  activeleft = activetop = 0;
  activeright = activebottom = 100;
  Verlet p;
  p.X = 50;
  p.Y = 50;
  EXPECT_TRUE(inactiveregion(p));
  // One axis at a time goes on an edge while the other stays at 50, so a failure points to a
  // single comparison.
  for (float edge : {0.0f, 100.0f}) {
    p.X = edge;
    EXPECT_FALSE(inactiveregion(p)) << "x on an edge is outside";
    p.X = 50;
    p.Y = edge;
    EXPECT_FALSE(inactiveregion(p)) << "y on an edge is outside";
    p.Y = 50;
  }
}

TEST_F(Fresh, StepCountsBelowOneDoNothingAndStepsCompose) {
  // Gravity and a constraint of length 12 on points about 15.1 apart give a real step something to
  // change, so unchanged positions show that no step ran.
  gravy = 0.05f;
  auto a = point(10, 10), b = point(25, 12, 9, 0.5f, 2);
  Constraint::Create(a, b, 1.0f, 12.0f);
  stepworld(0);
  stepworld(-4);
  EXPECT_EQ(a->X, 10.0f);
  EXPECT_EQ(a->OY, 10.0f);
  EXPECT_EQ(b->Y, 12.0f);

  stepworld(3);
  const Verlet afterthree = *a;
  resetworld();
  // Brings back the wide box and sets gravity to zero, so gravity has to be set again after it.
  SetUp();
  gravy = 0.05f;
  auto a2 = point(10, 10), b2 = point(25, 12, 9, 0.5f, 2);
  Constraint::Create(a2, b2, 1.0f, 12.0f);
  for (int i = 0; i < 3; ++i) stepworld(1);
  // Exact equality, not a tolerance: one call for three steps must give the same floats as three
  // calls for one.
  EXPECT_EQ(a2->X, afterthree.X);
  EXPECT_EQ(a2->Y, afterthree.Y);
  EXPECT_EQ(a2->OY, afterthree.OY);
}

}  // namespace
}  // namespace pondfall
