/*
 * Checks what the drawing functions for points, constraints and walls hand to the renderer. A test
 * fills the world, sets the camera globals, calls one function, then reads the recorded entries in
 * `calls`, or, in two tests, the pixels themselves. The places expected follow (place + camera -
 * centre) * zoom + centre, with the centre at (400, 300). An oval's x, y, w and h are its corner
 * and size, while a line's w and h hold its second end. PointView and LineViews are one fixture
 * under two names, which only splits the tests into two suites.
 */
#include <cmath>

#include "tests/presentation/drawfixture.h"

namespace pondfall {
namespace {

using PointView = Drawing;
using LineViews = Drawing;

// One size serves both sides of the box because the cases zoom x and y alike.
struct OvalCase {
  const char* what;
  float x, y, siz, angle, zoom;
  float left, top, size;  // the oval's box
};

// Centre and radius are truncated separately, then subtracted: 100.7 and 3.9 become 100 and 3,
// giving a left edge of 97 and a size of 6. Truncating the difference, 96.8, would give 96. In the
// zoomed case (500 - 400) * 2 + 400 is 600 and the radius is 6, so the left edge is 594.
TEST_F(PointView, OvalBoxesFollowTheCameraAndTruncateTowardZero) {
  const OvalCase cases[] = {
      {"fraction of position and radius dropped", 100.7f, 50.2f, 3.9f, 0.0f, 1.0f, 97, 47, 6},
      {"zoomed about (400, 300)", 500.0f, 250.0f, 3.0f, 0.0f, 2.0f, 594, 194, 12},
      {"-0.5 truncates to a centre of 0, not -1", -0.5f, 100.0f, 2.0f, 0.0f, 1.0f, -2, 98, 4},
      {"a turned point keeps its box; the turn is about the corner", 100.0f, 100.0f, 5.0f, 90.0f,
       1.0f, 95, 95, 10},
      {"radius 0 gives an empty oval", 300.0f, 200.0f, 0.0f, 0.0f, 1.0f, 300, 200, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The point of the case before must be gone, or the count of one call below fails.
    resetworld();
    calls.clear();
    zoomx = zoomy = c.zoom;
    point(c.x, c.y, c.siz)->setangle(c.angle);

    drawpoints();

    // An ASSERT, because calls[0] is read next and must exist.
    ASSERT_EQ(calls.size(), 1u);
    const DrawCall& oval = calls[0];
    EXPECT_EQ(oval.kind, DrawCall::oval);
    EXPECT_EQ(oval.x, c.left);
    EXPECT_EQ(oval.y, c.top);
    EXPECT_EQ(oval.w, c.size);
    EXPECT_EQ(oval.h, c.size);
    EXPECT_EQ(oval.state.rotation, c.angle);
    EXPECT_EQ(oval.state.scalex, 1.0f) << "the zoom reaches ovals through their radii only";
    EXPECT_EQ(oval.state.scaley, 1.0f);
  }
}

TEST_F(PointView, ATurnedOvalLandsAroundTheCornerOfItsBox) {
  point(100.0f, 100.0f, 5.0f)->setangle(90.0f);
  drawpoints();
  // A quarter turn clockwise about (95, 95) puts the circle's centre at (90, 100).
  EXPECT_EQ(pixel(90, 100), (std::vector<int>{255, 255, 255}));
  // The unturned circle would be centred here; turned, its box spans x from 85 to 95 and leaves
  // this pixel black.
  EXPECT_EQ(pixel(100, 100), (std::vector<int>{0, 0, 0}));
}

TEST_F(PointView, OnlyShownPointsAreDrawn) {
  point(10.0f, 10.0f, 4.0f);
  // The hidden point sits between two shown ones, so the second call at 30 - 4 = 26 proves it was
  // skipped without ending the loop.
  point(20.0f, 10.0f, 4.0f)->hide();
  point(30.0f, 10.0f, 4.0f);
  drawpoints();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].x, 6.0f);
  EXPECT_EQ(calls[1].x, 26.0f);
}

TEST_F(PointView, APointsAppearanceAppliesToItsOvalExceptItsScale) {
  auto p = point(50.0f, 60.0f, 4.0f);
  p->color(10, 20, 30);
  p->alpha(0.5f);
  p->blend(4);
  p->scale(0.5f, 3.0f);
  p->setangle(15.0f);
  // Leftover settings would show up in the comparison of the whole state below, where the scale
  // too must be the default despite the point's 0.5 and 3.
  setoddstate();

  drawpoints();

  ASSERT_EQ(calls.size(), 1u);
  DrawState expected;
  expected.r = 10;
  expected.g = 20;
  expected.b = 30;
  expected.alpha = 0.5f;
  expected.blend = 4;
  expected.rotation = 15.0f;
  EXPECT_EQ(calls[0].state, expected);
  EXPECT_EQ(calls[0].w, 8.0f);
  EXPECT_EQ(drawstate(), defaultstate);
}

TEST_F(PointView, APointWithAnImageDrawsItUnroundedAtTheZoomedScale) {
  auto picture = square(4, 255, 0, 0);
  // Quarters are exact in binary, so the results can be compared with EXPECT_EQ. The large radius
  // would shift the image by far if it were used.
  auto p = point(100.25f, 250.75f, 100.0f);
  p->attachimage(picture);
  p->scale(0.5f, 1.5f);
  p->color(1, 2, 3);
  zoomx = zoomy = 2.0f;

  drawpoints();

  ASSERT_EQ(calls.size(), 1u) << "the radius plays no part in drawing an image";
  const DrawCall& image = calls[0];
  EXPECT_EQ(image.kind, DrawCall::image);
  EXPECT_EQ(image.picture, picture.get());
  EXPECT_EQ(image.x, -199.5f);  // (100.25 - 400) * 2 + 400
  EXPECT_EQ(image.y, 201.5f);   // (250.75 - 300) * 2 + 300
  // The point's own scale times the zoom: 0.5 * 2 = 1, and 1.5 * 2 = 3 below.
  EXPECT_EQ(image.state.scalex, 1.0f);
  EXPECT_EQ(image.state.scaley, 3.0f);
  EXPECT_EQ(image.state.r, 1);
  EXPECT_EQ(drawstate(), defaultstate);
}

TEST_F(PointView, TheCameraOffsetMovesPointsBeforeTheZoom) {
  camx = 10.0f;
  camy = -20.0f;
  // Unequal zooms tell the axes apart: the radius of 6 becomes 12 across and 3 down.
  zoomx = 2.0f;
  zoomy = 0.5f;
  point(400.0f, 300.0f, 6.0f);
  drawpoints();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].x, 420.0f - 12.0f);  // centre (400 + 10 - 400) * 2 + 400
  EXPECT_EQ(calls[0].y, 290.0f - 3.0f);   // centre (300 - 20 - 300) * 0.5 + 300
  EXPECT_EQ(calls[0].w, 24.0f);
  EXPECT_EQ(calls[0].h, 6.0f);
}

TEST_F(PointView, AnEmptyTableStillLeavesTheDefaultState) {
  setoddstate();
  drawpoints();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(drawstate(), defaultstate);
}

TEST_F(LineViews, ConstraintsAreDrawnWhiteInTheDefaultStateUnlessHidden) {
  auto a = point(10.0f, 20.0f, 1.0f), b = point(30.0f, 40.0f, 1.0f), c = point(50.0f, 60.0f, 1.0f);
  Constraint::Create(a, b, 1.0f, -1.0f);
  // Hiding the middle constraint makes the second recorded line the one from c to a, hence x 50
  // and w 10 below.
  Constraint::Create(b, c, 1.0f, -1.0f)->hide();
  Constraint::Create(c, a, 1.0f, -1.0f);
  setoddstate();

  drawconstraints();

  ASSERT_EQ(calls.size(), 2u);
  for (const auto& line : calls) {
    EXPECT_EQ(line.kind, DrawCall::line);
    EXPECT_EQ(line.lastpixel, 1);
    EXPECT_EQ(line.state, defaultstate);
  }
  EXPECT_EQ(calls[0].x, 10.0f);
  EXPECT_EQ(calls[0].h, 40.0f);
  EXPECT_EQ(calls[1].x, 50.0f);
  EXPECT_EQ(calls[1].w, 10.0f);
  EXPECT_EQ(drawstate(), defaultstate);
}

struct WallEndCase {
  const char* what;
  float x, camerax, zoom;
  float drawnx;
};

// The sum of place and camera is truncated, then zoomed: 10.9 + 0.5 = 11.4 becomes 11, and (11 -
// 400) * 2 + 400 = -378. Truncating 10.9 alone and adding 0.5 afterwards would give -379.
TEST_F(LineViews, WallEndsLoseTheirFractionBeforeTheZoom) {
  const WallEndCase cases[] = {
      {"10.9 zoomed by 2 about 400 is drawn from 10", 10.9f, 0.0f, 2.0f, -380.0f},
      {"the camera offset is added before the truncation", 10.9f, 0.5f, 2.0f, -378.0f},
      {"-0.5 truncates toward zero", -0.5f, 0.0f, 1.0f, 0.0f},
      {"unzoomed", 10.9f, 0.0f, 1.0f, 10.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    resetworld();
    calls.clear();
    camx = c.camerax;
    zoomx = c.zoom;
    // An upright wall, so both ends share one expected x.
    Polyseg::Create(c.x, 100.0f, c.x, 500.0f, 0.0f);

    drawwalls();

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].x, c.drawnx);
    EXPECT_EQ(calls[0].w, c.drawnx);
  }
}

TEST_F(LineViews, EveryWallIsDrawnInTableOrderInTheDefaultState) {
  Polyseg::Create(0.0f, 0.0f, 0.0f, 600.0f, 0.3f);
  Polyseg::Create(0.0f, 600.0f, 800.0f, 600.0f, 0.0f);
  Polyseg::Create(800.0f, 600.0f, 800.0f, 0.0f, 0.0f);
  setoddstate();

  drawwalls();

  ASSERT_EQ(calls.size(), 3u);
  // A wall starts where the one before ended, so swapped ends or a changed order would show.
  const float ends[3][4] = {{0, 0, 0, 600}, {0, 600, 800, 600}, {800, 600, 800, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].x, ends[i][0]);
    EXPECT_EQ(calls[i].y, ends[i][1]);
    EXPECT_EQ(calls[i].w, ends[i][2]);
    EXPECT_EQ(calls[i].h, ends[i][3]);
    EXPECT_EQ(calls[i].lastpixel, 1);
    EXPECT_EQ(calls[i].state, defaultstate);
  }
}

TEST_F(LineViews, CamlineZoomsAboutTheCentreAndLeavesTheStateAlone) {
  zoomx = 2.0f;
  zoomy = 3.0f;
  setcolor(255, 0, 0);
  camline(410, 310, 390, 290);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].x, 420.0f);
  EXPECT_EQ(calls[0].y, 330.0f);
  EXPECT_EQ(calls[0].w, 380.0f);
  EXPECT_EQ(calls[0].h, 270.0f);
  EXPECT_EQ(calls[0].lastpixel, 1);
  // Red has no green, unlike the default white, so 0 shows that the caller's colour was kept.
  EXPECT_EQ(calls[0].state.g, 0) << "camline draws in whatever state its caller set";
}

TEST_F(LineViews, CenterovalDoublesItsWholeRadii) {
  centeroval(10, 20, 3, 4);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].x, 7.0f);
  EXPECT_EQ(calls[0].y, 16.0f);
  EXPECT_EQ(calls[0].w, 6.0f);
  EXPECT_EQ(calls[0].h, 8.0f);
}

TEST_F(LineViews, AConstraintLineReachesThePixels) {
  auto a = point(100.0f, 50.0f, 1.0f), b = point(200.0f, 50.0f, 1.0f);
  Constraint::Create(a, b, 1.0f, -1.0f);
  drawconstraints();
  EXPECT_EQ(pixel(150, 50), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(pixel(200, 50), (std::vector<int>{255, 255, 255})) << "the end pixel is set";
  // Two rows below the line stays black, so the line is thin.
  EXPECT_EQ(pixel(150, 52), (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace pondfall
