/*
 * Runs whole frames and checks the rules around them: the duck limit and its refusal lines,
 * pausing with Space, the point view with V, focus loss, Escape, the close box and pacing. The
 * tests inject input, run a frame, then compare positions, the global counters or the recorded
 * draw calls with what was expected. Keys stay down from frame to frame until they are released or
 * the focus is lost. Time is read from the virtual clock, which makes exact comparisons possible.
 */
#include <stdexcept>

#include "tests/game/gamefixture.h"

namespace pondfall {
namespace {

using Frames = RunningGame;
using Limit = RunningGame;

const char* const firstline =
    "You wouldn't want to torture any more ducks by taking them out of the pond would you?";
const char* const secondline = "NO MORE DUCKS!!!";

// Copies the coordinates, so a later call can be compared with it exactly; equal lists mean that
// no point moved and none was added.
std::vector<std::pair<float, float>> positions() {
  std::vector<std::pair<float, float>> out;
  for (int i = 0; i < verletcount; ++i) out.emplace_back(verlets[i]->X, verlets[i]->Y);
  return out;
}

// The refusal lines at the end of a frame's drawing, white, in the default state.
void expectrefusal(const std::vector<DrawCall>& calls) {
  // Guards the size() - 2 below, which would wrap round on a shorter list. A fatal failure here
  // leaves only this helper, and the calling test goes on.
  ASSERT_GE(calls.size(), 2u);
  const DrawCall& first = calls[calls.size() - 2];
  const DrawCall& second = calls.back();
  EXPECT_EQ(first.kind, DrawCall::text);
  EXPECT_EQ(first.words, firstline);
  EXPECT_EQ(first.x, 1.0f);
  EXPECT_EQ(first.y, 1.0f);
  EXPECT_EQ(first.state, DrawState{});
  EXPECT_EQ(second.kind, DrawCall::text);
  EXPECT_EQ(second.words, secondline);
  EXPECT_EQ(second.x, 1.0f);
  EXPECT_EQ(second.y, 16.0f);
  EXPECT_EQ(second.state, DrawState{});
}

TEST_F(Limit, TheTwentyFifthDuckIsTheLastAndTheNextRequestShowsTheRefusal) {
  EXPECT_EQ(std::string(firstline).size(), 85u);
  for (int i = 0; i < 25; ++i) {
    SCOPED_TRACE(i);
    // Spreads the drops over a grid of five by five: i = 7 goes to 80 + 2 * 150 = 380 and 80 + 1 *
    // 90 = 170.
    injectpointer(80 + (i % 5) * 150, 80 + (i / 5) * 90);
    press(keya);
    const auto calls = frame();
    EXPECT_EQ(count(calls, DrawCall::text), 0);
  }
  // 25 ducks on top of the starting 5 give 30, and 6 wall points plus 25 * 10 give 256. Reaching
  // the limit does not set nomoreducks; only a request beyond it does.
  ASSERT_EQ(duckcount, 30);
  ASSERT_EQ(verletcount, 256);
  ASSERT_EQ(nomoreducks, 0);

  click();
  // The refusal shows in the very frame that reads the request, unlike a new duck, which is first
  // drawn one frame later.
  const auto refused = frame();
  EXPECT_EQ(nomoreducks, 1);
  EXPECT_EQ(duckcount, 30) << "no duck is made";
  EXPECT_EQ(verletcount, 256);
  EXPECT_EQ(constraintcount, 1125);
  EXPECT_EQ(count(refused, DrawCall::text), 2);
  expectrefusal(refused);

  // No further request is made: nomoreducks stays set and the lines are drawn in each frame.
  for (int i = 0; i < 3; ++i) expectrefusal(frame());

  injectkey(keyv, true);
  const auto pointview = frame();
  EXPECT_EQ(count(pointview, DrawCall::oval), 6 + 8 * 25);
  expectrefusal(pointview);
}

// A limit given at start-up works the same way, up to the most ducks the tables hold: the
// request that reaches the limit makes the last duck, the next one sets the refusal.
TEST_F(Limit, AnyLimitUpToTheMostTheTablesHold) {
  for (int limit : {1, 7, maxducks}) {
    SCOPED_TRACE(limit);
    stopgame();
    start(1600, 900, limit);
    // Makes all but the last duck directly, at corners scattered from 40 to 1519 across and 40 to
    // 819 down; for a limit of 1 it makes none. They count against the limit like dropped ones,
    // since makeduck advances duckcount.
    for (int i = 1; i < limit; ++i) makeduck(40 + (i * 337) % 1480, 40 + (i * 191) % 780);
    injectpointer(800, 450);
    press(keya);
    // Calling droprequest directly takes the pending input without stepping or drawing a crowded
    // world.
    droprequest(play.dropask, play.ducklimit);
    ASSERT_EQ(ducks(), limit);
    EXPECT_EQ(nomoreducks, 0);

    click();
    droprequest(play.dropask, play.ducklimit);
    EXPECT_EQ(nomoreducks, 1);
    EXPECT_EQ(ducks(), limit) << "no duck is made";
    if (limit == maxducks) {
      EXPECT_THROW(makeduck(100, 100), std::length_error) << "the tables hold no more";
    }
  }
}

TEST_F(Frames, SpacePausesTheWorldButNotTheDrops) {
  injectpointer(300, 200);
  click();
  runframe(game);
  // The first frame makes the duck after its step; this one sets it moving, so the pause has
  // motion to stop.
  runframe(game);
  injectkey(keyspace, true);
  const auto before = positions();
  for (int i = 0; i < 5; ++i) runframe(game);
  EXPECT_EQ(positions(), before);

  injectpointer(600, 200);
  click();
  runframe(game);
  ASSERT_EQ(ducks(), 2);
  const auto made = positions();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(count(frame(), DrawCall::image), 2) << "still drawn";
  EXPECT_EQ(positions(), made) << "the new duck stays where it was made";

  injectkey(keyspace, false);
  runframe(game);
  // Slot 16 is the second duck's head, after 6 wall points and the first duck's 10.
  EXPECT_GT(headof(1).Y, made[16].second) << "and falls once Space is released";
}

TEST_F(Frames, HoldingVShowsEightOvalsPerDuckInsteadOfTheSprites) {
  injectpointer(200, 200);
  click();
  runframe(game);
  injectpointer(600, 200);
  click();
  runframe(game);
  ASSERT_EQ(ducks(), 2);

  injectkey(keyv, true);
  const auto pointview = frame();
  EXPECT_EQ(count(pointview, DrawCall::image), 0);
  // The six wall ends are drawn with no width, while the ghosts are not drawn at all: 6 + 2 * 8 =
  // 22 calls, of which 16 can be seen.
  EXPECT_EQ(count(pointview, DrawCall::oval), 6 + 16);
  int visible = 0;
  for (const auto& c : pointview) visible += c.kind == DrawCall::oval && c.w > 0.0f ? 1 : 0;
  EXPECT_EQ(visible, 16) << "the ghosts and the wall ends show nothing";

  injectkey(keyv, false);
  const auto spriteview = frame();
  EXPECT_EQ(count(spriteview, DrawCall::image), 2);
  EXPECT_EQ(count(spriteview, DrawCall::oval), 0);
}

TEST_F(Frames, LosingTheFocusReleasesSpace) {
  injectpointer(300, 200);
  click();
  runframe(game);
  injectkey(keyspace, true);
  runframe(game);
  const auto paused = positions();
  runframe(game);
  ASSERT_EQ(positions(), paused);

  // No release of Space is injected, so only the loss of focus can end the pause.
  injectfocus(false);
  runframe(game);
  EXPECT_NE(positions(), paused);
}

TEST_F(Frames, EscapeEndsTheLoopOnlyBeforeAFrame) {
  injectpointer(300, 200);
  click();
  ASSERT_FALSE(escapeheld());

  // Pressed while a frame runs: that frame is completed and presented.
  injectkey(keyescape, true);
  const std::uint32_t before = millisecs();
  // runframe does not test Escape; playframe does, before it starts a frame. The waiting click
  // shows that this frame still does its work.
  runframe(game);
  EXPECT_EQ(ducks(), 1);
  EXPECT_GE(millisecs() - before, 16u) << "presented, paced to 60 frames per second";
  EXPECT_TRUE(escapeheld());

  // Held at the test before a frame: no frame runs.
  const auto held = positions();
  const std::uint32_t stopped = millisecs();
  EXPECT_FALSE(playframe(game));
  EXPECT_EQ(positions(), held);
  EXPECT_EQ(millisecs(), stopped);
}

TEST_F(Frames, TheCloseBoxDoesNotEndTheGame) {
  injectclose();
  EXPECT_FALSE(escapeheld());
  EXPECT_EQ(terminaterequested(), 1);
  runframe(game);
  EXPECT_FALSE(escapeheld());
}

TEST_F(Frames, SixtyFramesTakeOneVirtualSecond) {
  const std::uint32_t start = millisecs();
  for (int i = 0; i < 60; ++i) runframe(game);
  // A frame is 16 2/3 ms, so the fractions must carry over: sixty frames of 16 ms would take 960,
  // and of 17 ms 1020.
  EXPECT_EQ(millisecs() - start, 1000u);
}

}  // namespace
}  // namespace pondfall
