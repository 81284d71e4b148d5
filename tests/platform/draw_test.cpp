// The drawing contract, read back from the pixels of the software renderer: oval shapes and
// pivots, the five blend modes, rotation sense, scale, the line end pixel, text cells, and
// clamping of colour and alpha.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "platform/font.h"
#include "tests/platform/windowfixture.h"

namespace pondfall {
namespace {

using Drawing = WindowTest;

// --- Ovals --------------------------------------------------------------------------------

struct OvalCase {
  const char* name;
  float x, y, w, h, rotation, scalex, scaley;
  float centrex, centrey, radiusx, radiusy;  // the ellipse expected on the screen
};

void PrintTo(const OvalCase& c, std::ostream* out) { *out << c.name; }

class OvalShape : public WindowTest, public ::testing::WithParamInterface<OvalCase> {};

// Every pixel whose centre lies inside the expected ellipse by half a pixel is set, every one
// outside it by half a pixel is not; the pixels on the rim are the rasteriser's choice.
TEST_P(OvalShape, FillsTheEllipseAboutItsPivot) {
  const OvalCase& c = GetParam();
  setrotation(c.rotation);
  setscale(c.scalex, c.scaley);
  drawoval(c.x, c.y, c.w, c.h);
  const Pixels frame = readbackbuffer();
  auto reach = [&](float px, float py, float grow) {
    const float dx = (px + 0.5f - c.centrex) / (c.radiusx + grow);
    const float dy = (py + 0.5f - c.centrey) / (c.radiusy + grow);
    return dx * dx + dy * dy;
  };
  int inside = 0;
  for (int py = 0; py < 600; ++py) {
    for (int px = 0; px < 800; ++px) {
      if (reach(px, py, -0.5f) < 1.0f) {
        ++inside;
        EXPECT_TRUE(lit(frame, px, py)) << px << "," << py;
      } else if (reach(px, py, 0.5f) > 1.0f) {
        EXPECT_FALSE(lit(frame, px, py)) << px << "," << py;
      }
    }
  }
  EXPECT_GT(inside, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Drawing, OvalShape,
    ::testing::Values(
        // A point of size 3.9 at (100.7, 50.2): box (97, 47), 6 x 6.
        OvalCase{"small", 97, 47, 6, 6, 0, 1, 1, 100, 50, 3, 3},
        // Size 3 at (500, 250) zoomed twice about (400, 300): box (594, 194), 12 x 12.
        OvalCase{"zoomed", 594, 194, 12, 12, 0, 1, 1, 600, 200, 6, 6},
        // Box (95, 95), 10 x 10, turned a quarter clockwise about its corner.
        OvalCase{"quarterturn", 95, 95, 10, 10, 90, 1, 1, 90, 100, 5, 5},
        OvalCase{"halfturn", 200, 200, 40, 20, 180, 1, 1, 180, 190, 20, 10},
        OvalCase{"wide", 300, 300, 60, 20, 0, 1, 1, 330, 310, 30, 10},
        // Stretched along its own x axis, then turned so that axis points down.
        OvalCase{"stretchedturned", 400, 100, 20, 20, 90, 2, 1, 390, 120, 10, 20},
        OvalCase{"mirrored", 500, 400, 20, 10, 0, -1, 1, 490, 405, 10, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// A translucent oval is one even wash: no pixel of it is blended twice.
TEST_F(Drawing, OvalBlendsEachPixelOnce) {
  setalpha(0.5f);
  setrotation(30.0f);
  drawoval(100, 100, 80, 50);
  const Pixels frame = readbackbuffer();
  std::set<int> shades;
  for (int y = 50; y < 250; ++y) {
    for (int x = 0; x < 250; ++x) {
      if (lit(frame, x, y)) shades.insert(pixel(frame, x, y)[0]);
    }
  }
  EXPECT_EQ(shades, std::set<int>{128});
}

TEST_F(Drawing, EmptyOvalDrawsNothing) {
  drawoval(100, 100, 0, 10);
  drawoval(100, 100, 10, 0);
  setscale(0.0f, 1.0f);
  drawoval(200, 200, 10, 10);
  const Pixels frame = readbackbuffer();
  for (std::size_t i = 0; i < frame.rgba.size(); i += 4) ASSERT_EQ(frame.rgba[i], 0) << i;
}

TEST_F(Drawing, NonFiniteAndFarAwayShapesDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  drawoval(nan, 10, 10, 10);
  drawoval(10, 10, inf, 10);
  drawoval(-3.0e9f, 5, 10, 10);
  drawline(nan, 0, 10, 10, 1);
  drawimage(solidimage(4, 4, {255, 255, 255, 255}), inf, 0, 0);
  setscale(1.0e9f, 1.0e9f);
  drawimage(solidimage(4, 4, {255, 255, 255, 255}), 10, 10, 0);
  setscale(1.0f, 1.0f);
  setrotation(nan);
  drawoval(10, 10, 10, 10);
  drawline(10, 10, 20, 20, 1);
  drawimage(solidimage(4, 4, {255, 255, 255, 255}), 10, 10, 0);
  drawtext("NaN", 10, 10);
  const Pixels frame = readbackbuffer();
  for (std::size_t i = 0; i < frame.rgba.size(); i += 4) ASSERT_EQ(frame.rgba[i], 0) << i;
}

// --- Blend modes --------------------------------------------------------------------------

constexpr std::array<int, 3> background = {100, 150, 200};
constexpr std::array<int, 3> paint = {200, 100, 50};

// The blend table: what a source colour with a given alpha leaves on the background.
std::array<int, 3> blended(int mode, float alpha) {
  std::array<int, 3> out{};
  for (int c = 0; c < 3; ++c) {
    const float s = static_cast<float>(paint[c]);
    const float d = static_cast<float>(background[c]);
    float r = d;
    if (mode == 1) r = alpha >= 0.5f ? s : d;
    if (mode == 2) r = s;
    if (mode == 3) r = s * alpha + d * (1.0f - alpha);
    if (mode == 4) r = std::min(255.0f, s * alpha + d);
    if (mode == 5) r = s * d / 255.0f;
    out[c] = static_cast<int>(std::lround(r));
  }
  return out;
}

void expectnear(Colour got, std::array<int, 3> want, const std::string& what) {
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 2) << what << " channel " << c;
}

struct BlendCase {
  int mode;
  float alpha;  // drawing alpha for shapes and text; texel alpha x drawing alpha for images
};

void PrintTo(const BlendCase& c, std::ostream* out) {
  *out << "mode " << c.mode << " alpha " << c.alpha;
}

class BlendMode : public WindowTest, public ::testing::WithParamInterface<BlendCase> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    setblend(2);
    drawimage(solidimage(100, 100, {background[0], background[1], background[2], 255}), 0, 0, 0);
    setblend(GetParam().mode);
  }
  std::string what() const {
    return "mode " + std::to_string(GetParam().mode) + " alpha " + std::to_string(GetParam().alpha);
  }
};

TEST_P(BlendMode, OvalFollowsTheTable) {
  setcolor(paint[0], paint[1], paint[2]);
  setalpha(GetParam().alpha);
  drawoval(10, 10, 40, 40);
  expectnear(pixel(30, 30), blended(GetParam().mode, GetParam().alpha), what());
  expectnear(pixel(80, 80), background, "outside");
}

TEST_P(BlendMode, LineFollowsTheTable) {
  setcolor(paint[0], paint[1], paint[2]);
  setalpha(GetParam().alpha);
  drawline(10, 30, 50, 30, 1);
  expectnear(pixel(30, 30), blended(GetParam().mode, GetParam().alpha), what());
}

// The texel's own alpha and the drawing alpha multiply; the colour tints the texel.
TEST_P(BlendMode, ImageFollowsTheTable) {
  const float alpha = GetParam().alpha;
  for (const float drawingalpha : {1.0f, 0.5f}) {
    if (alpha > drawingalpha) continue;
    const float texelalpha = alpha / drawingalpha * 255.0f;
    setalpha(drawingalpha);
    ImageHandle image =
        solidimage(20, 20, {255, 255, 255, static_cast<std::uint8_t>(std::lround(texelalpha))});
    setcolor(paint[0], paint[1], paint[2]);
    drawimage(image, 40, 40, 0);
    expectnear(pixel(50, 50), blended(GetParam().mode, alpha),
               what() + " drawn at alpha " + std::to_string(drawingalpha));
    setblend(2);
    setalpha(1.0f);
    setcolor(255, 255, 255);
    drawimage(solidimage(20, 20, {background[0], background[1], background[2], 255}), 40, 40, 0);
    setblend(GetParam().mode);
  }
}

INSTANTIATE_TEST_SUITE_P(Drawing, BlendMode,
                         ::testing::Values(BlendCase{1, 0.25f}, BlendCase{1, 0.5f},
                                           BlendCase{1, 0.75f}, BlendCase{2, 0.5f},
                                           BlendCase{3, 0.25f}, BlendCase{3, 0.5f},
                                           BlendCase{3, 1.0f}, BlendCase{4, 0.5f},
                                           BlendCase{4, 1.0f}, BlendCase{5, 0.5f},
                                           BlendCase{5, 1.0f}));

// Alpha testing keeps a texel whose alpha is at least one half and draws it opaque.
TEST_F(Drawing, AlphaTestCutsEachTexelAtOneHalf) {
  auto image = std::make_shared<Image>();
  image->width = 4;
  image->height = 1;
  image->rgba = {255, 0, 0, 0, 255, 0, 0, 127, 255, 0, 0, 128, 255, 0, 0, 255};
  setblend(1);
  drawimage(image, 10, 10, 0);
  EXPECT_EQ(pixel(10, 10), (Colour{0, 0, 0, 255}));
  EXPECT_EQ(pixel(11, 10), (Colour{0, 0, 0, 255}));
  EXPECT_EQ(pixel(12, 10), (Colour{255, 0, 0, 255}));
  EXPECT_EQ(pixel(13, 10), (Colour{255, 0, 0, 255}));

  setalpha(0.5f);  // now only the opaque texel reaches one half
  drawimage(image, 10, 20, 0);
  EXPECT_EQ(pixel(12, 20), (Colour{0, 0, 0, 255}));
  EXPECT_EQ(pixel(13, 20), (Colour{255, 0, 0, 255}));
}

TEST_F(Drawing, UnknownBlendModeBlendsLikeAlphaBlending) {
  setblend(2);
  drawimage(solidimage(20, 20, {100, 150, 200, 255}), 0, 0, 0);
  setcolor(paint[0], paint[1], paint[2]);
  setalpha(0.5f);
  setblend(9);
  drawoval(0, 0, 20, 20);
  expectnear(pixel(10, 10), blended(3, 0.5f), "mode 9");
}

// --- Images: placement, rotation, scale, tint, filtering ----------------------------------

// A 10 x 2 white bar whose anchor is the middle of its left end.
ImageHandle bar() {
  ImageHandle image = solidimage(10, 2, {255, 255, 255, 255});
  image->anchorx = 0.0f;
  image->anchory = 1.0f;
  return image;
}

struct TurnCase {
  float degrees;
  int farx, fary;      // a pixel near the far end of the bar
  int emptyx, emptyy;  // where the bar would lie if turned the other way
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.degrees << " degrees"; }

class ImageTurn : public WindowTest, public ::testing::WithParamInterface<TurnCase> {};

// Positive angles turn clockwise on the screen (x towards y down), about the anchor.
TEST_P(ImageTurn, TurnsClockwiseAboutTheAnchor) {
  setrotation(GetParam().degrees);
  drawimage(bar(), 100, 100, 0);
  const Pixels frame = readbackbuffer();
  EXPECT_TRUE(lit(frame, GetParam().farx, GetParam().fary));
  EXPECT_FALSE(lit(frame, GetParam().emptyx, GetParam().emptyy));
  // Nothing of the bar reaches more than its length from the anchor.
  for (int y = 80; y < 120; ++y) {
    for (int x = 80; x < 120; ++x) {
      if (std::hypot(x + 0.5f - 100.0f, y + 0.5f - 100.0f) > 11.5f) {
        ASSERT_FALSE(lit(frame, x, y)) << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Drawing, ImageTurn,
                         ::testing::Values(TurnCase{0, 108, 100, 91, 100},
                                           TurnCase{90, 100, 108, 100, 91},
                                           TurnCase{-90, 100, 91, 100, 108},
                                           TurnCase{180, 91, 100, 108, 100},
                                           TurnCase{45, 106, 106, 94, 94}));

TEST_F(Drawing, ImageAnchorLandsOnThePosition) {
  ImageHandle image = solidimage(6, 4, {255, 255, 255, 255});
  image->anchorx = 3.0f;
  image->anchory = 2.0f;
  drawimage(image, 50, 60, 0);
  const Pixels frame = readbackbuffer();
  for (int y = 55; y < 65; ++y) {
    for (int x = 44; x < 56; ++x) {
      EXPECT_EQ(lit(frame, x, y), x >= 47 && x < 53 && y >= 58 && y < 62) << x << "," << y;
    }
  }
}

struct ScaleCase {
  float scalex, scaley;
  int left, top, right, bottom;  // the covered pixels, right and bottom exclusive
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.scalex << " x " << c.scaley; }

class ImageScale : public WindowTest, public ::testing::WithParamInterface<ScaleCase> {};

// A 4 x 4 image anchored at its centre, drawn at (200, 200).
TEST_P(ImageScale, StretchesAboutTheAnchor) {
  ImageHandle image = solidimage(4, 4, {255, 255, 255, 255});
  image->anchorx = 2.0f;
  image->anchory = 2.0f;
  setscale(GetParam().scalex, GetParam().scaley);
  drawimage(image, 200, 200, 0);
  const Pixels frame = readbackbuffer();
  for (int y = 185; y < 215; ++y) {
    for (int x = 185; x < 215; ++x) {
      const bool inside = x >= GetParam().left && x < GetParam().right && y >= GetParam().top &&
                          y < GetParam().bottom;
      EXPECT_EQ(lit(frame, x, y), inside) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Drawing, ImageScale,
                         ::testing::Values(ScaleCase{1, 1, 198, 198, 202, 202},
                                           ScaleCase{2, 3, 196, 194, 204, 206},
                                           ScaleCase{0.5f, 2, 199, 196, 201, 204},
                                           ScaleCase{-2, 1, 196, 198, 204, 202}));

// A negative scale mirrors the image about its anchor.
TEST_F(Drawing, NegativeScaleMirrors) {
  auto image = std::make_shared<Image>();
  image->width = 2;
  image->height = 1;
  image->filtered = false;
  image->rgba = {255, 0, 0, 255, 0, 0, 255, 255};  // red, then blue
  setscale(-1.0f, 1.0f);
  drawimage(image, 300, 300, 0);
  EXPECT_EQ(pixel(299, 300), (Colour{255, 0, 0, 255}));
  EXPECT_EQ(pixel(298, 300), (Colour{0, 0, 255, 255}));
  EXPECT_FALSE(lit(readbackbuffer(), 300, 300));
}

TEST_F(Drawing, ColourTintsEveryTexel) {
  setcolor(128, 255, 0);
  drawimage(solidimage(4, 4, {200, 100, 50, 255}), 10, 10, 0);
  expectnear(pixel(12, 12), {100, 100, 0}, "tinted");
}

// Two texels, black and white, stretched eight times: filtering makes a ramp between them,
// an unfiltered image keeps hard steps.
TEST_F(Drawing, FilteringFollowsTheImageFlag) {
  for (const bool filtered : {true, false}) {
    auto image = std::make_shared<Image>();
    image->width = 2;
    image->height = 1;
    image->filtered = filtered;
    image->rgba = {0, 0, 0, 255, 255, 255, 255, 255};
    clearscreen();
    setscale(8.0f, 8.0f);
    drawimage(image, 100, 100, 0);
    const Pixels frame = readbackbuffer();
    std::set<int> shades;
    for (int x = 100; x < 116; ++x) shades.insert(pixel(frame, x, 104)[0]);
    if (filtered) {
      EXPECT_GT(shades.size(), 4u);
    } else {
      EXPECT_EQ(shades, (std::set<int>{0, 255}));
    }
  }
}

TEST_F(Drawing, EmptyImageHandleDrawsNothing) {
  drawimage(nullptr, 10, 10, 0);
  drawimage(std::make_shared<Image>(), 10, 10, 0);
  const Pixels frame = readbackbuffer();
  for (std::size_t i = 0; i < frame.rgba.size(); i += 4) ASSERT_EQ(frame.rgba[i], 0) << i;
}

// A texture belongs to one renderer: after the window is opened anew the image is drawn from
// a texture made on the new one.
TEST_F(Drawing, ImageSurvivesReopeningTheWindow) {
  ImageHandle image = solidimage(4, 4, {0, 255, 0, 255});
  drawimage(image, 10, 10, 0);
  ASSERT_TRUE(openwindow(800, 600, 0, 60, 0));
  drawimage(image, 20, 20, 0);
  EXPECT_EQ(pixel(21, 21), (Colour{0, 255, 0, 255}));
  Image copy = *image;  // a copy makes its own texture
  closewindow();
  ASSERT_TRUE(openwindow(800, 600, 0, 60, 0));
  drawimage(std::make_shared<Image>(copy), 30, 30, 0);
  EXPECT_EQ(pixel(31, 31), (Colour{0, 255, 0, 255}));
}

// --- Lines --------------------------------------------------------------------------------

struct LineCase {
  const char* name;
  float x1, y1, x2, y2;
  int lastpixel;
  float rotation, scalex;
  std::set<std::pair<int, int>> pixels;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class LinePixels : public WindowTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LinePixels, AreExactlyTheExpectedOnes) {
  setrotation(GetParam().rotation);
  setscale(GetParam().scalex, 1.0f);
  drawline(GetParam().x1, GetParam().y1, GetParam().x2, GetParam().y2, GetParam().lastpixel);
  const Pixels frame = readbackbuffer();
  std::set<std::pair<int, int>> got;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      if (lit(frame, x, y)) got.insert({x, y});
    }
  }
  EXPECT_EQ(got, GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Drawing, LinePixels,
    ::testing::Values(
        LineCase{"across", 10, 10, 14, 10, 0, 0, 1, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
        LineCase{"acrosslast",
                 10,
                 10,
                 14,
                 10,
                 1,
                 0,
                 1,
                 {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}}},
        LineCase{"backwards",
                 14,
                 10,
                 10,
                 10,
                 1,
                 0,
                 1,
                 {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}}},
        LineCase{"down", 5, 5, 5, 8, 1, 0, 1, {{5, 5}, {5, 6}, {5, 7}, {5, 8}}},
        LineCase{"diagonal", 10, 10, 13, 13, 0, 0, 1, {{10, 10}, {11, 11}, {12, 12}}},
        LineCase{"diagonallast", 10, 10, 13, 13, 1, 0, 1, {{10, 10}, {11, 11}, {12, 12}, {13, 13}}},
        LineCase{"shallow", 0, 0, 4, 2, 1, 0, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        LineCase{"dot", 7, 7, 7, 7, 1, 0, 1, {{7, 7}}},
        LineCase{"nothing", 7, 7, 7, 7, 0, 0, 1, {}},
        LineCase{"fractions", 3.7f, 3.2f, 6.9f, 3.9f, 1, 0, 1, {{3, 3}, {4, 3}, {5, 3}, {6, 3}}},
        // The first end is the pivot: a quarter turn points the line down.
        LineCase{
            "turned", 20, 20, 24, 20, 1, 90, 1, {{20, 20}, {20, 21}, {20, 22}, {20, 23}, {20, 24}}},
        LineCase{"stretched",
                 20,
                 20,
                 23,
                 20,
                 1,
                 0,
                 2,
                 {{20, 20}, {21, 20}, {22, 20}, {23, 20}, {24, 20}, {25, 20}, {26, 20}}},
        // Ends far outside the window: only the visible part is drawn.
        LineCase{"offscreen", -1.0e9f, 5, 3, 5, 1, 0, 1, {{0, 5}, {1, 5}, {2, 5}, {3, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drawing, LongLineCrossesTheWholeWindow) {
  drawline(-5000, 300, 1.0e8f, 300, 1);
  const Pixels frame = readbackbuffer();
  for (int x = 0; x < 800; ++x) ASSERT_TRUE(lit(frame, x, 300)) << x;
  EXPECT_FALSE(lit(frame, 400, 299));
  EXPECT_FALSE(lit(frame, 400, 301));
}

// --- Text ---------------------------------------------------------------------------------

// The cell of `code` at (left, top) matches its glyph rows: set pixels white, the rest as
// they were (black here).
void expectglyph(const Pixels& frame, int code, int left, int top) {
  for (int row = 0; row < glyphheight; ++row) {
    const std::string bits = glyphrow(code, row);
    for (int col = 0; col < glyphwidth; ++col) {
      const Colour want = bits[col] == '#' ? Colour{255, 255, 255, 255} : Colour{0, 0, 0, 255};
      ASSERT_EQ(pixel(frame, left + col, top + row), want)
          << "code " << code << " row " << row << " col " << col;
    }
  }
}

TEST_F(Drawing, TextFillsEightBySixteenCells) {
  drawtext("Hi~\x7f", 10, 20);
  const Pixels frame = readbackbuffer();
  expectglyph(frame, 'H', 10, 20);
  expectglyph(frame, 'i', 18, 20);
  expectglyph(frame, '~', 26, 20);
  expectglyph(frame, 127, 34, 20);
  for (int x = 0; x < 60; ++x) {
    EXPECT_FALSE(lit(frame, x, 19)) << x;
    EXPECT_FALSE(lit(frame, x, 36)) << x;
  }
}

// Codes outside 32..127 (controls, bytes above 127) take no cell at all.
TEST_F(Drawing, TextSkipsCodesOutsideTheFontWithoutAdvancing) {
  drawtext(std::string("A\t\x01\x80\xff") + "B", 10, 20);
  const Pixels frame = readbackbuffer();
  expectglyph(frame, 'A', 10, 20);
  expectglyph(frame, 'B', 18, 20);
  for (int y = 20; y < 36; ++y) {
    for (int x = 26; x < 60; ++x) ASSERT_FALSE(lit(frame, x, y)) << x << "," << y;
  }
}

TEST_F(Drawing, TextTakesColourAndAlpha) {
  setcolor(255, 0, 0);
  setalpha(0.5f);
  drawtext("#", 10, 10);
  const Pixels frame = readbackbuffer();
  int set = 0;
  for (int row = 0; row < glyphheight; ++row) {
    const std::string bits = glyphrow('#', row);
    for (int col = 0; col < glyphwidth; ++col) {
      if (bits[col] != '#') continue;
      ++set;
      const Colour c = pixel(frame, 10 + col, 10 + row);
      EXPECT_NEAR(c[0], 128, 1);
      EXPECT_EQ(c[1], 0);
      EXPECT_EQ(c[2], 0);
    }
  }
  EXPECT_GT(set, 0);
}

// Scale and rotation act on the whole line about its first cell's top-left corner.
TEST_F(Drawing, TextFollowsScaleAndRotation) {
  setscale(2.0f, 2.0f);
  drawtext("AB", 100, 100);
  setscale(1.0f, 1.0f);
  setrotation(90.0f);
  drawtext("AB", 400, 100);
  const Pixels frame = readbackbuffer();
  for (int row = 0; row < glyphheight; ++row) {
    const std::string bits = glyphrow('B', row);
    for (int col = 0; col < glyphwidth; ++col) {
      const bool set = bits[col] == '#';
      // Doubled: B's cell starts 16 pixels along.
      EXPECT_EQ(lit(frame, 116 + 2 * col, 100 + 2 * row), set) << "scaled " << row << "," << col;
      EXPECT_EQ(lit(frame, 117 + 2 * col, 101 + 2 * row), set) << "scaled " << row << "," << col;
      // A quarter turn clockwise: local (x, y) lands at (400 - y - 1, 100 + x) in pixels.
      EXPECT_EQ(lit(frame, 399 - row, 108 + col), set) << "turned " << row << "," << col;
    }
  }
}

// --- State --------------------------------------------------------------------------------

TEST_F(Drawing, ColourAndAlphaAreClampedWhenSet) {
  setcolor(300, -5, 128);
  EXPECT_EQ(drawstate().r, 255);
  EXPECT_EQ(drawstate().g, 0);
  EXPECT_EQ(drawstate().b, 128);
  drawoval(10, 10, 20, 20);
  EXPECT_EQ(pixel(20, 20), (Colour{255, 0, 128, 255}));

  const std::pair<float, float> alphas[] = {{1.5f, 1.0f},
                                            {-0.25f, 0.0f},
                                            {0.25f, 0.25f},
                                            {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& [given, kept] : alphas) {
    setalpha(given);
    EXPECT_EQ(drawstate().alpha, kept) << given;
  }
  setcolor(255, 255, 255);
  setalpha(-3.0f);  // clamped to 0: invisible
  drawoval(100, 100, 20, 20);
  EXPECT_EQ(pixel(110, 110), (Colour{0, 0, 0, 255}));
}

TEST_F(Drawing, StatePersistsUntilChanged) {
  setcolor(1, 2, 3);
  setalpha(0.5f);
  setblend(4);
  setrotation(30.0f);
  setscale(2.0f, 0.5f);
  drawoval(0, 0, 1, 1);
  drawline(0, 0, 1, 1, 1);
  const DrawState want{1, 2, 3, 0.5f, 4, 30.0f, 2.0f, 0.5f};
  EXPECT_EQ(drawstate(), want);

  setdefaultdrawstate();
  EXPECT_EQ(drawstate(), DrawState{});
}

TEST_F(Drawing, RecordingKeepsEveryCallWithItsState) {
  std::vector<DrawCall> calls;
  recorddrawing(&calls);
  ImageHandle image = solidimage(2, 2, {255, 255, 255, 255});
  drawimage(image, 1, 2, 0);
  setcolor(10, 20, 30);
  drawoval(3, 4, 5, 6);
  setrotation(45.0f);
  drawline(7, 8, 9, 10, 1);
  drawtext("hi", 11, 12);
  drawimage(nullptr, 13, 14, 0);
  recorddrawing(nullptr);
  drawoval(0, 0, 1, 1);

  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, DrawCall::image);
  EXPECT_EQ(calls[0].picture, image.get());
  EXPECT_EQ(calls[0].state, DrawState{});
  EXPECT_EQ(calls[1].kind, DrawCall::oval);
  EXPECT_EQ((std::array<float, 4>{calls[1].x, calls[1].y, calls[1].w, calls[1].h}),
            (std::array<float, 4>{3, 4, 5, 6}));
  EXPECT_EQ(calls[1].state.g, 20);
  EXPECT_EQ(calls[2].kind, DrawCall::line);
  EXPECT_EQ(calls[2].lastpixel, 1);
  EXPECT_EQ(calls[2].state.rotation, 45.0f);
  EXPECT_EQ(calls[3].kind, DrawCall::text);
  EXPECT_EQ(calls[3].words, "hi");
  EXPECT_EQ(calls[4].picture, nullptr);
}

}  // namespace
}  // namespace pondfall
