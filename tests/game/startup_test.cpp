#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

#include "tests/game/gamefixture.h"
#include "tests/platform/messageboxes.h"

namespace pondfall {
namespace {

using StartUp = RunningGame;
using DuckPicture = PondFolder;
using SizedStartUp = PondFolder;

// The three walls along the edges of a width x height window, each with its two end points in
// the point table: the left wall (the only one with friction) downward, the floor, the right
// wall upward.
void expectwalls(int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const struct {
    float x1, y1, x2, y2, friction;
    int flipped;
  } walls[] = {{0, 0, 0, h, 0.3f, 1}, {0, h, w, h, 0.0f, 0}, {w, h, w, 0, 0.0f, 1}};
  ASSERT_EQ(polysegcount, 3);
  ASSERT_EQ(verletcount, 6) << "two inactive end points per wall";
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Polyseg& s = *polysegs[i];
    EXPECT_EQ(s.X1, walls[i].x1);
    EXPECT_EQ(s.Y1, walls[i].y1);
    EXPECT_EQ(s.X2, walls[i].x2);
    EXPECT_EQ(s.Y2, walls[i].y2);
    EXPECT_EQ(s.Friction, walls[i].friction);
    EXPECT_EQ(s.flipped, walls[i].flipped);
    EXPECT_EQ(verlets[2 * i]->X, walls[i].x1);
    EXPECT_EQ(verlets[2 * i + 1]->Y, walls[i].y2);
  }
}

// Left, right, top, bottom.
using Box = std::array<int, 4>;
Box worldbox() { return {worldleft, worldright, worldtop, worldbottom}; }
Box activeregion() { return {activeleft, activeright, activetop, activebottom}; }

TEST_F(StartUp, BuildsThePondInAnEmptyWorld) {
  EXPECT_EQ(windowwidth(), 800);
  EXPECT_EQ(windowheight(), 600);
  EXPECT_EQ(constraintcount, 0);
  EXPECT_TRUE(physicsimages.empty());
  EXPECT_EQ(maxdiameter, 0);
  expectwalls(800, 600);
  EXPECT_EQ(verletcount, pondpointcount);
}

TEST_F(StartUp, SetsTheBoxTheRegionTheGravityAndTheCamera) {
  EXPECT_EQ(worldleft, -100);
  EXPECT_EQ(worldright, 850);
  EXPECT_EQ(worldtop, 0);
  EXPECT_EQ(worldbottom, 650);
  EXPECT_EQ(activeleft, -100);
  EXPECT_EQ(activeright, 850);
  EXPECT_EQ(activetop, 0);
  EXPECT_EQ(activebottom, 650);
  EXPECT_EQ(gravy, 0.05f);
  EXPECT_EQ(gravx, 0.0f);
  EXPECT_EQ(zoomcenterx, 400.0f);
  EXPECT_EQ(zoomcentery, 300.0f);
  EXPECT_EQ(camx, 0.0f);
  EXPECT_EQ(camy, 0.0f);
  EXPECT_EQ(zoomx, 1.0f);
  EXPECT_EQ(zoomy, 1.0f);
  EXPECT_EQ(duckcount, 5);
  EXPECT_EQ(nomoreducks, 0);
}

// The pond is built the same way for any size, the game's or a far larger one of the soak and
// the benchmarks: the walls along the edges, the box and the region reaching past them.
struct PondCase {
  const char* name;
  int width, height;
  Box box;
};

void PrintTo(const PondCase& c, std::ostream* out) { *out << c.name; }

class PondSize : public ::testing::TestWithParam<PondCase> {
 protected:
  void TearDown() override { resetworld(); }
};

TEST_P(PondSize, WallsFollowTheEdgesInsideTheBox) {
  const PondCase& c = GetParam();
  resetworld();
  buildpond(c.width, c.height);
  expectwalls(c.width, c.height);
  EXPECT_EQ(worldbox(), c.box);
  EXPECT_EQ(activeregion(), c.box);
  EXPECT_EQ(gravy, 0.05f);
  EXPECT_EQ(gravx, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Pond, PondSize,
    ::testing::Values(PondCase{"the game's 800 x 600", 800, 600, {-100, 850, 0, 650}},
                      PondCase{"1280 x 720", 1280, 720, {-100, 1330, 0, 770}},
                      PondCase{"odd 801 x 599", 801, 599, {-100, 851, 0, 649}},
                      PondCase{"wide 4000 x 1000", 4000, 1000, {-100, 4050, 0, 1050}}));

// The size given to the start-up reaches the window, the pond and the zoom centre alike.
TEST_F(SizedStartUp, GivesTheWindowThePondAndTheZoomCentreOneSize) {
  writeduckpicture();
  ASSERT_TRUE(startgame(game, 1025, 700));
  started = true;
  EXPECT_EQ(windowwidth(), 1025);
  EXPECT_EQ(windowheight(), 700);
  expectwalls(1025, 700);
  EXPECT_EQ(worldbox(), (Box{-100, 1075, 0, 750}));
  EXPECT_EQ(activeregion(), (Box{-100, 1075, 0, 750}));
  EXPECT_EQ(zoomcenterx, 512.0f) << "halved in integers";
  EXPECT_EQ(zoomcentery, 350.0f);
}

TEST_F(StartUp, CanRunAgainFromAFreshState) {
  click();
  runframe(game);
  ASSERT_EQ(ducks(), 1);
  nomoreducks = 1;
  camx = 7.0f;
  zoomx = 3.0f;
  gravy = 1.0f;
  stopgame();

  start();

  EXPECT_EQ(verletcount, 6);
  EXPECT_EQ(constraintcount, 0);
  EXPECT_EQ(polysegcount, 3);
  EXPECT_TRUE(physicsimages.empty());
  EXPECT_EQ(maxdiameter, 0);
  EXPECT_EQ(duckcount, 5);
  EXPECT_EQ(nomoreducks, 0);
  EXPECT_EQ(camx, 0.0f);
  EXPECT_EQ(zoomx, 1.0f);
  EXPECT_EQ(gravy, 0.05f);
}

TEST_F(StartUp, BeforeAnyDuckNothingVisibleIsDrawn) {
  EXPECT_TRUE(frame().empty()) << "the sprite view has no sprites and the walls are never drawn";

  injectkey(keyv, true);
  const auto points = frame();
  ASSERT_EQ(points.size(), 6u) << "only the six wall ends";
  for (const auto& oval : points) {
    EXPECT_EQ(oval.kind, DrawCall::oval);
    EXPECT_EQ(oval.w, 0.0f);
    EXPECT_EQ(oval.h, 0.0f);
  }
}

TEST_F(DuckPicture, IsLoadedWithItsAnchorAtItsCentre) {
  writeduckpicture();
  start();
  ASSERT_TRUE(duckimage);
  EXPECT_EQ(duckimage->width, 64);
  EXPECT_EQ(duckimage->anchorx, 32.0f);
  EXPECT_EQ(duckimage->anchory, 32.0f);

  // Paused, so the new duck is drawn exactly where it was made: centred on the pointer, unturned.
  injectkey(keyspace, true);
  injectpointer(500, 300);
  click();
  runframe(game);
  const auto calls = frame();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, DrawCall::image);
  EXPECT_EQ(calls[0].picture, duckimage.get());
  EXPECT_EQ(calls[0].x, 500.0f);
  EXPECT_EQ(calls[0].y, 300.0f);
  EXPECT_EQ(calls[0].state, DrawState{});
}

TEST_F(DuckPicture, AMissingPictureIsReportedAndTheGameRunsOnWithoutSprites) {
  ::testing::internal::CaptureStderr();
  start();
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find("duck.png"), std::string::npos) << error;
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  EXPECT_FALSE(duckimage);

  injectpointer(400, 200);
  click();
  runframe(game);
  ASSERT_EQ(ducks(), 1);
  EXPECT_EQ(physicsimages.size(), 1u) << "the sprite is made all the same";
  const float y = headof(0).Y;
  EXPECT_TRUE(frame().empty()) << "its sprite draws nothing";
  EXPECT_GT(headof(0).Y, y) << "the duck is simulated";
  injectkey(keyv, true);
  EXPECT_EQ(count(frame(), DrawCall::oval), 6 + 8);
}

TEST_F(DuckPicture, AFileThatIsNotAPictureIsReportedLikeAMissingOne) {
  std::FILE* f = std::fopen("duck.png", "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("quack", f);
  std::fclose(f);

  ::testing::internal::CaptureStderr();
  start();
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find("duck.png"), std::string::npos) << error;
  EXPECT_FALSE(duckimage);
  click();
  runframe(game);
  EXPECT_EQ(ducks(), 1);
  EXPECT_TRUE(frame().empty());
}

// A picture that cannot be read, missing or not a picture, is told in one line naming it and the
// reason, in a message box too where there is no console to show the line.
struct Unreadable {
  const char* name;
  const char* bytes;  // of duck.png; none, for a missing file
  const char* line;
  Console console;
};

class UnreadablePicture : public PondFolder, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadablePicture, IsToldToThePlayer) {
  const Unreadable& c = GetParam();
  if (c.bytes) {
    std::ofstream(folder / "duck.png", std::ios::binary) << c.bytes;
  }
  const MessageBoxes boxes(folder, c.console);
  ::testing::internal::CaptureStderr();
  start();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
  EXPECT_EQ(boxes.text(), c.console == Console::none ? c.line : "");
  EXPECT_FALSE(duckimage);
}

INSTANTIATE_TEST_SUITE_P(
    DuckPicture, UnreadablePicture,
    ::testing::Values(
        Unreadable{"missingInAConsole", nullptr, "duck.png: No such file or directory\n",
                   Console::present},
        Unreadable{"missingWithoutAConsole", nullptr, "duck.png: No such file or directory\n",
                   Console::none},
        Unreadable{"brokenInAConsole", "quack", "duck.png: not a PNG file\n", Console::present},
        Unreadable{"brokenWithoutAConsole", "quack", "duck.png: not a PNG file\n", Console::none}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pondfall
