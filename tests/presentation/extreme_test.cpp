// Drawing a world pushed to extreme values: every float-to-integer conversion on the way to the
// screen is defined (the sanitizer build traps on any that is not), and every pass still leaves
// the default drawing state.
#include <climits>
#include <limits>

#include "physics/truncate.h"
#include "tests/presentation/drawfixture.h"

namespace pondfall {
namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float maxfloat = std::numeric_limits<float>::max();
// 1e30f and maxfloat are finite yet far outside the int range, so a guard that looks only for NaN
// and infinity does not cover them.
constexpr float extremes[] = {nan, inf, -inf, 1e30f, -1e30f, -0.0f, maxfloat, -maxfloat};

using Extremes = Drawing;

TEST_F(Extremes, CameraTruncationsSaturateOrGiveZero) {
  struct Case {
    float world;
    int want;  // with the initial camera about (400, 300)
  };
  // World and screen coordinates coincide here, so each result is the bare conversion: out of
  // range goes to the nearer int limit, NaN to 0, and -0.5f to 0 because the cut is towards zero,
  // where rounding down would give -1.
  for (Case c : {Case{nan, 0}, Case{inf, INT_MAX}, Case{-inf, INT_MIN}, Case{1e30f, INT_MAX},
                 Case{-1e30f, INT_MIN}, Case{-0.0f, 0}, Case{maxfloat, INT_MAX},
                 Case{-maxfloat, INT_MIN}, Case{-0.5f, 0}}) {
    EXPECT_EQ(screenpixelx(c.world), c.want) << c.world;
    EXPECT_EQ(screenpixely(c.world), c.want) << c.world;
    EXPECT_EQ(offsetpixelx(c.world), c.want) << c.world;
    EXPECT_EQ(offsetpixely(c.world), c.want) << c.world;
  }
}

TEST_F(Extremes, PointsAnywhereOfAnySizeDrawWithoutFault) {
  for (float x : extremes) {
    // Eight positions by five sizes make 40 points, which the world keeps after the returned
    // pointers are dropped.
    for (float siz : {3.0f, 1e30f, inf, nan, maxfloat}) point(x, -x, siz);
  }
  for (float zoom : {1.0f, 2.0f, inf, nan, 1e30f, -0.0f, -maxfloat}) {
    SCOPED_TRACE(zoom);
    zoomx = zoomy = zoom;
    calls.clear();
    // Starting from the odd state proves that the pass restores the defaults itself.
    setoddstate();
    drawpoints();
    EXPECT_EQ(static_cast<int>(ofkind(DrawCall::oval).size()), verletcount);
    EXPECT_EQ(drawstate(), defaultstate);
  }
}

TEST_F(Extremes, LinesWithExtremeEndsDrawWithoutFault) {
  auto anchor = point(100, 100, 1);
  for (float v : extremes) {
    Constraint::Create(anchor, point(v, v, 1), 1.0f, 5.0f);
    Polyseg::Create(v, 0, 100, v, 0.0f);
  }
  for (float cam : {0.0f, inf, nan, -1e30f}) {
    camx = camy = cam;
    calls.clear();
    drawconstraints();
    drawwalls();
    EXPECT_EQ(static_cast<int>(ofkind(DrawCall::line).size()), constraintcount + polysegcount);
    EXPECT_EQ(drawstate(), defaultstate);
  }
  // INT_MAX - INT_MIN does not fit in an int, so a width or corner worked out in int from these
  // arguments would overflow.
  camline(INT_MIN, INT_MAX, INT_MAX, INT_MIN);
  centeroval(INT_MAX, INT_MIN, INT_MAX, INT_MAX);
  centeroval(INT_MIN, INT_MAX, INT_MIN, INT_MIN);
  EXPECT_EQ(ofkind(DrawCall::oval).size(), 2u);
}

TEST_F(Extremes, SpritesOnExtremeConstraintsDrawWithoutFault) {
  const ImageHandle picture = square(8, 200, 100, 50);
  for (float v : extremes) {
    auto c = Constraint::Create(point(v, 0, 1), point(0, v, 1), 1.0f, -1.0f);
    // The scale is extreme too: -0.0f times an infinite zoom is NaN. Flag 1 also takes a heading
    // from the extreme ends at creation.
    PhysicsImage::Create(c, picture, 255, 255, 255, 1.0f, v, v, 3, 1);
  }
  for (float zoom : {1.0f, inf, nan}) {
    zoomx = zoomy = zoom;
    calls.clear();
    setoddstate();
    drawsprites();
    EXPECT_EQ(ofkind(DrawCall::image).size(), physicsimages.size());
    EXPECT_EQ(drawstate(), defaultstate);
  }
}

}  // namespace
}  // namespace pondfall
