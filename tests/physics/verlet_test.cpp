/*
 * Checks one point's life in the world: what construction and Create fill in, how the setters act,
 * and which points a step moves. Velocity is carried by the gap between X, Y and OX, OY, so the
 * tests set that gap and read the motion back after stepworld. All but the constructor test share
 * the global world that Fresh provides.
 */
#include "tests/physics/worldfixture.h"

namespace pondfall {
namespace {

TEST(VerletConstruction, GivesTheDefaults) {
  Verlet p;
  EXPECT_EQ(p.active, 1);
  EXPECT_EQ(p.hidden, 0) << "a constructed point is not shown";
  EXPECT_EQ(p.fricap, 0.0f);
  EXPECT_EQ(p.alph, 1.0f);
  EXPECT_EQ(p.blendmode, 3);
  EXPECT_EQ(p.r + p.g + p.b, 3 * 255);
  EXPECT_FALSE(p.image);
}

TEST_F(Fresh, CreateSetsEveryFieldAndEntersTheTable) {
  auto p = Verlet::Create(100, 50, 11, 0.7f, 5, 1, 0, 0, 0.1f);
  EXPECT_EQ(p->X, 100.0f);
  EXPECT_EQ(p->Y, 50.0f);
  EXPECT_EQ(p->OX, 100.0f);
  EXPECT_EQ(p->OY, 50.0f);
  EXPECT_EQ(p->Siz, 11.0f);
  EXPECT_EQ(p->mass, 0.7f);
  EXPECT_EQ(p->ID, 5);
  EXPECT_EQ(p->friccr, 0.1f);
  EXPECT_EQ(p->fricap, 1.0f);
  EXPECT_EQ(p->hidden, 1);
  EXPECT_EQ(p->ghost, 0);
  EXPECT_EQ(p->alph, 1.0f);
  EXPECT_EQ(p->blendmode, 3);
  EXPECT_EQ(p->r + p->g + p->b, 3 * 255);
  EXPECT_EQ(p->index, 0);
  EXPECT_EQ(verletcount, 1);
  EXPECT_EQ(verlets[0], p);
  EXPECT_EQ(maxdiameter, 23);
}

// The reach grows only when twice the radius exceeds it, and then to that plus one, cut to a whole
// number. Radius 2.7 gives 6.4, kept as 6, and 11 gives 23; 11.5 doubles to exactly 23, which does
// not exceed the reach, so it stays.
TEST_F(Fresh, MaxdiameterGrowsToTwiceTheLargestRadiusPlusOne) {
  struct Case {
    float radius;
    int want;
  };
  // Each radius in turn, in one world: the reach only grows.
  for (Case c : {Case{0.0f, 0}, Case{2.7f, 6}, Case{4.5f, 10}, Case{11.0f, 23},
                 Case{11.5f, 23}, Case{3.0f, 23}, Case{13.0f, 27}}) {
    point(0, 0, c.radius);
    EXPECT_EQ(maxdiameter, c.want) << "radius " << c.radius;
  }
  verlets[0]->setradius(40.0f);
  EXPECT_EQ(maxdiameter, 27) << "setradius does not widen the reach";
}

// A step moves X on by X - OX. Create adds its term to the old position, so 2 gives OX 102 and the
// point goes to 98; setvelocity subtracts it.
TEST_F(Fresh, VelocityTermsOfCreateAndSetvelocityHaveOppositeSigns) {
  auto created = Verlet::Create(100, 0, 1, 1, 1, 1, 2, 0, 0);
  EXPECT_EQ(created->OX, 102.0f);
  auto set = point(100, 200, 1);
  set->setvelocity(2, 0);
  EXPECT_EQ(set->OX, 98.0f);
  stepworld(1);
  EXPECT_EQ(created->X, 98.0f);
  EXPECT_EQ(set->X, 102.0f);

  auto added = point(100, 400, 1);
  added->setvelocity(2, 0);
  added->addvelocity(1, 0);
  stepworld(1);
  EXPECT_EQ(added->X, 103.0f);
}

TEST_F(Fresh, OnlyActiveExactlyOneMoves) {
  gravy = 0.05f;
  auto moving = point(0, 0);
  auto two = Verlet::Create(100, 0, 1, 1, 1, 2, 0, 0, 0);
  auto zero = Verlet::Create(200, 0, 1, 1, 1, 0, 0, 0, 0);
  stepworld(1);
  EXPECT_EQ(moving->Y, 0.05f);
  EXPECT_EQ(two->Y, 0.0f);
  EXPECT_EQ(zero->Y, 0.0f);
}

TEST_F(Fresh, MethodsSetTheirFieldsAndAppearanceNeverTouchesPhysics) {
  auto p = point(10, 10);
  p->hide();
  EXPECT_EQ(p->hidden, 0);
  p->show();
  EXPECT_EQ(p->hidden, 1);
  p->setfriction(0.4f);
  EXPECT_EQ(p->friccr, 0.4f);
  EXPECT_EQ(p->fricap, 1.0f);
  p->setmass(3);
  EXPECT_EQ(p->mass, 3.0f);
  p->deactivate();
  EXPECT_EQ(p->active, 0);
  p->activate();
  EXPECT_EQ(p->active, 1);
  p->setghost();
  EXPECT_EQ(p->ghost, 1);
  p->unghost();
  EXPECT_EQ(p->ghost, 0);
  p->setangle(10);
  p->rotate(5);
  EXPECT_EQ(p->angle, 15.0f);
  p->blend(4);
  p->color(300, -1, 7);
  p->scale(2, 3);
  p->alpha(0.5f);
  EXPECT_EQ(p->blendmode, 4);
  EXPECT_EQ(p->r, 300) << "colours are not clamped here";
  EXPECT_EQ(p->g, -1);
  EXPECT_EQ(p->sclx, 2.0f);
  EXPECT_EQ(p->scly, 3.0f);
  EXPECT_EQ(p->alph, 0.5f);

  // The twin starts at the same place without p's mass, angle, colour, scale or alpha, so equal
  // heights after falling show that these do not enter.
  auto twin = point(10, 10);
  twin->hide();
  gravy = 0.05f;
  p->hide();
  stepworld(5);
  EXPECT_EQ(p->Y, twin->Y);
}

// The constraint keeps its own hold on b, so its rest length of 20 still pulls in a gap of 30.
TEST_F(Fresh, ARemovedPointIsStillMovedByItsConstraints) {
  auto a = point(0, 0, 1), b = point(30, 0, 1);
  Constraint::Create(a, b, 1.0f, 20.0f);
  b->remove();
  stepworld(1);
  EXPECT_LT(b->X, 30.0f);
  EXPECT_EQ(verletcount, 1);
}

}  // namespace
}  // namespace pondfall
