// Worlds pushed to extreme values step without undefined behaviour (the sanitizer build traps
// on any) and end where the rules put them.
#include <cmath>
#include <limits>

#include "physics/truncate.h"
#include "tests/physics/scene.h"
#include "tests/physics/worldfixture.h"

namespace pondfall {
namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float huge = std::numeric_limits<float>::max();

TEST(Truncation, TruncatesTowardZeroAndSaturatesTheRest) {
  struct Case {
    float in;
    int want;
  };
  for (Case c : {Case{3.9f, 3}, Case{-3.9f, -3}, Case{-0.5f, 0}, Case{-0.0f, 0}, Case{nan, 0},
                 Case{inf, INT_MAX}, Case{-inf, INT_MIN}, Case{1e30f, INT_MAX},
                 Case{-1e30f, INT_MIN}, Case{huge, INT_MAX}, Case{-huge, INT_MIN},
                 Case{2147483520.0f, 2147483520}, Case{-2147483648.0f, INT_MIN}}) {
    EXPECT_EQ(truncatetoint(c.in), c.want) << c.in;
  }
}

// Where the rules leave the point added last. A NaN coordinate fails both tests of its axis in
// the clamp and is put against the left (top) edge; its previous position stays NaN, so every
// step ends with it there. A point wider than the box is put against the right (bottom) edge by
// the first clamp of a step, which leaves its circle past the left (top) edge, and against that
// edge by the second, in collidewalls.
enum class LastPoint { insideTheBox, againstTheLeftAndTopEdges };

// The test scene plus one extreme ingredient, stepped a few hundred times.
struct ExtremeCase {
  const char* name;
  void (*add)();
  LastPoint last;
};

void PrintTo(const ExtremeCase& c, std::ostream* out) { *out << c.name; }

class Extreme : public ::testing::TestWithParam<ExtremeCase> {
 protected:
  void TearDown() override { resetworld(); }
};

// Every other active point ends inside the world box: the last clamp of the step puts it there,
// and the scene's walls stand more than two radii inside the box, so no wall contact after that
// clamp pushes a point out again.
TEST_P(Extreme, EndsWhereTheRulesPutThePoints) {
  buildscene();
  GetParam().add();
  stepworld(300);
  const float left = static_cast<float>(worldleft), right = static_cast<float>(worldright);
  const float top = static_cast<float>(worldtop), bottom = static_cast<float>(worldbottom);
  for (int i = 0; i < verletcount; ++i) {
    const Verlet& p = *verlets[i];
    if (p.active != 1) continue;  // never clamped
    SCOPED_TRACE(::testing::Message() << "point " << i << " at " << p.X << ", " << p.Y
                                      << " radius " << p.Siz);
    if (i == verletcount - 1 && GetParam().last == LastPoint::againstTheLeftAndTopEdges) {
      EXPECT_EQ(p.X, left + p.Siz);
      EXPECT_EQ(p.Y, top + p.Siz);
      continue;
    }
    EXPECT_GE(p.X - p.Siz, left);
    EXPECT_LE(p.X + p.Siz, right);
    EXPECT_GE(p.Y - p.Siz, top);
    EXPECT_LE(p.Y + p.Siz, bottom);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, Extreme,
    ::testing::Values(
        ExtremeCase{"pointAtNaN", [] { Verlet::Create(nan, nan, 5, 1, 99, 1, 0, 0, 0); },
                    LastPoint::againstTheLeftAndTopEdges},
        ExtremeCase{"pointAtInfinity", [] { Verlet::Create(inf, -inf, 5, 1, 99, 1, 0, 0, 0); },
                    LastPoint::insideTheBox},
        ExtremeCase{"hugeRadius", [] { Verlet::Create(300, 300, 1e30f, 1, 99, 1, 0, 0, 0); },
                    LastPoint::againstTheLeftAndTopEdges},
        ExtremeCase{"infiniteRadius", [] { Verlet::Create(300, 300, inf, 1, 99, 1, 0, 0, 0); },
                    LastPoint::againstTheLeftAndTopEdges},
        ExtremeCase{"massesZero",
                    [] {
                      auto a = Verlet::Create(300, 100, 8, 0, 97, 1, 0, 0, 0);
                      auto b = Verlet::Create(310, 100, 8, 0, 98, 1, 0, 0, 0);
                      Constraint::Create(a, b, 1.0f, -1.0f);
                    },
                    LastPoint::insideTheBox},
        ExtremeCase{"zeroLengthSegment", [] { Polyseg::Create(300, 500, 300, 500, 0.1f); },
                    LastPoint::insideTheBox},
        ExtremeCase{"verticalSegmentNotFlipped",
                    [] { Polyseg::Create(100, 500, 700, 500, 0)->reposition(400, 0, 400, 600); },
                    LastPoint::insideTheBox},
        ExtremeCase{"hugeVelocities",
                    [] {
                      Verlet::Create(300, 300, 5, 1, 99, 1, 1e30f, -1e30f, 0);
                      Verlet::Create(320, 300, 5, 1, 98, 1, -huge, huge, 0);
                    },
                    LastPoint::insideTheBox},
        ExtremeCase{"hugeCoordinatesOnAConstraint",
                    [] {
                      auto a = Verlet::Create(1e30f, 300, 5, 1, 99, 1, 0, 0, 0);
                      auto b = Verlet::Create(300, 300, 5, 1, 99, 1, 0, 0, 0);
                      Constraint::Create(a, b, 1.0f, -1.0f);
                    },
                    LastPoint::insideTheBox},
        ExtremeCase{"elasticityZero",
                    [] {
                      auto a = Verlet::Create(300, 300, 5, 1, 99, 1, 0, 0, 0);
                      auto b = Verlet::Create(330, 300, 5, 1, 99, 1, 0, 0, 0);
                      Constraint::Create(a, b, 0.0f, 10.0f);
                    },
                    LastPoint::insideTheBox}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fresh, AHugeRadiusSaturatesTheReach) {
  point(0, 0, 1e30f);
  EXPECT_EQ(maxdiameter, INT_MAX);
  auto q = point(100, 100, 11, 1, 2);
  Polyseg::Create(0, 600, 800, 600, 0);
  stepworld(3);  // the doubled reach must not overflow
  EXPECT_FALSE(std::isnan(q->X));
}

}  // namespace
}  // namespace pondfall
