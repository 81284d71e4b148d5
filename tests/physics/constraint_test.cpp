/*
 * Checks how a constraint gets its rest length and how relaxconstraints moves two points toward
 * it. Apart from the coincident pair, the relaxing tests start with points 30 apart on the x axis
 * and a rest length of 20, so an error of 10 is shared out by hand-checkable amounts. The tests
 * work on the default world through its global counts and settings.
 */
#include <cmath>

#include "tests/physics/worldfixture.h"

namespace pondfall {
namespace {

using Constraints = Fresh;

TEST_F(Constraints, CreateTakesTheCurrentDistanceForANegativeLength) {
  auto a = point(0, 0), b = point(18, 24);
  auto c = Constraint::Create(a, b, 1.0f, -1.0f);
  EXPECT_EQ(c->Length, 30.0f);
  EXPECT_EQ(c->Elasticity, 1.0f);
  EXPECT_EQ(c->hidden, 0);
  EXPECT_EQ(c->index, 0);
  EXPECT_EQ(constraintcount, 1);
  EXPECT_EQ(Constraint::Create(a, b, 1.0f, 0.0f)->Length, 0.0f) << "zero is a rest length";
}

TEST_F(Constraints, RestLengthFromDistanceIsRoundedOnceFromDouble) {
  // sqrt(544) rounded from double differs from the float square root of the float sum here.
  auto a = point(0.1f, 0.3f), b = point(23.7f, 5.9f);
  // Widening before the subtraction leaves the final cast as the single rounding to float. A
  // length of -5 asks for measuring just as -1 does.
  const double dx = double(0.1f) - double(23.7f), dy = double(0.3f) - double(5.9f);
  EXPECT_EQ(Constraint::Create(a, b, 1.0f, -5.0f)->Length,
            static_cast<float>(std::sqrt(dx * dx + dy * dy)));
}

struct RelaxCase {
  const char* name;
  float massa, massb;
  int activea;
  float elasticity;
  float wanta, wantb;  // positions after one phase of ten passes
  float tolerance;
};

class Relax : public Fresh, public ::testing::WithParamInterface<RelaxCase> {};

TEST_P(Relax, OnePhaseOfTenPasses) {
  const RelaxCase& c = GetParam();
  auto a = Verlet::Create(0, 0, 1, c.massa, 1, c.activea, 0, 0, 0);
  auto b = Verlet::Create(30, 0, 1, c.massb, 1, 1, 0, 0, 0);
  Constraint::Create(a, b, c.elasticity, 20.0f);
  relaxconstraints();
  EXPECT_NEAR(a->X, c.wanta, c.tolerance);
  EXPECT_NEAR(b->X, c.wantb, c.tolerance);
  EXPECT_EQ(a->Y, 0.0f);
}

// An end's share of the error follows the other end's mass: with 1 and 3, the light end moves 3/4
// of 10, to 7.5, and the heavy one 1/4, to 27.5. The anchored case keeps 10 * (39/40)^6 * (1/2)^4
// = 0.537 of the error after six soft and four full passes.
INSTANTIATE_TEST_SUITE_P(
    Examples, Relax,
    ::testing::Values(
        RelaxCase{"equalMasses", 1, 1, 1, 1.0f, 5.0f, 25.0f, 1e-5f},
        RelaxCase{"unequalMassesStillReachTheRestLength", 1, 3, 1, 1.0f, 7.5f, 27.5f, 1e-5f},
        // The error halves in every pass: 10 / 2^10 left over, shared by both ends.
        RelaxCase{"elasticityTwo", 1, 1, 1, 2.0f, 4.99511719f, 25.0048828f, 1e-5f},
        RelaxCase{"anchoredFirstEnd", 1, 1, 0, 1.0f, 0.0f, 20.537f, 1e-3f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Constraints, TheLastFourPassesAreFullWhateverTheCount) {
  // An anchored end moves half the error per full pass and a fortieth per soft pass.
  struct Case {
    int iterations;
    float want;  // the free end after one phase
  };
  // Five passes include one soft one: 10 * 39/40 / 16 = 0.609375 is left over. Four leave 10 / 16
  // = 0.625, and one leaves 5.
  for (Case c : {Case{5, 20.609375f}, Case{4, 20.625f}, Case{1, 25.0f}, Case{0, 30.0f}}) {
    resetworld();
    // The framework calls SetUp once per test, not per case, so the loop repeats it.
    SetUp();
    iterations = c.iterations;
    auto anchor = Verlet::Create(0, 0, 1, 1, 1, 0, 0, 0, 0);
    auto free = point(30, 0, 1);
    Constraint::Create(anchor, free, 1.0f, 20.0f);
    relaxconstraints();
    EXPECT_NEAR(free->X, c.want, 1e-4f) << c.iterations << " passes";
    EXPECT_EQ(anchor->X, 0.0f);
  }
}

TEST_F(Constraints, CoincidentPointsGetNoCorrectionButLoseTheirWallMark) {
  // A distance of zero gives no direction to push along, whatever the rest length.
  auto a = point(7, 7), b = point(7, 7);
  a->Collided = b->Collided = 1;
  Constraint::Create(a, b, 1.0f, 10.0f);
  relaxconstraints();
  EXPECT_EQ(a->X, 7.0f);
  EXPECT_EQ(b->X, 7.0f);
  EXPECT_EQ(a->Collided + b->Collided, 0);
}

TEST_F(Constraints, MassesSummingToZeroShareEqually) {
  auto a = point(0, 0, 1, 0.0f), b = point(30, 0, 1, 0.0f);
  // Shares by mass would be 0 / 0 here; equal ones move both ends by 5.
  Constraint::Create(a, b, 1.0f, 20.0f);
  relaxconstraints();
  EXPECT_FLOAT_EQ(a->X, 5.0f);
  EXPECT_FLOAT_EQ(b->X, 25.0f);
}

TEST_F(Constraints, HideAndRemoveLeaveThePhysicsAlone) {
  auto a = point(0, 0, 1), b = point(30, 0, 1);
  auto c = Constraint::Create(a, b, 1.0f, 20.0f);
  c->hide();
  EXPECT_EQ(c->hidden, 1);
  // Relaxing ignores the hidden flag, so the constraint still pulls b to 25.
  relaxconstraints();
  EXPECT_FLOAT_EQ(b->X, 25.0f);
  c->show();
  EXPECT_EQ(c->hidden, 0);
  c->remove();
  EXPECT_EQ(constraintcount, 0);
  EXPECT_EQ(verletcount, 2);
  relaxconstraints();
  EXPECT_FLOAT_EQ(b->X, 25.0f);
}

}  // namespace
}  // namespace pondfall
