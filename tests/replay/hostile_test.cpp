// Game snapshots an attacker might write: each either refused before the replay runs, with the
// scenario's line and the file's reason, or played (drops, a grab, a rewind) without a crash, a
// hang or a report of the sanitizers, and memory that stays that of one snapshot however many
// lines restore.
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "session/gamesnapshot.h"
#include "platform/memory.h"
#include "tests/replay/replayfixture.h"

namespace pondfall {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// The slot of duck n's first point in a game whose pond came first.
constexpr std::size_t pointof(int duck) { return 6 + 10 * static_cast<std::size_t>(duck); }

class Hostile : public Replayed {
 protected:
  // Two ducks fallen onto the floor, the second held by the right button: the game each case
  // changes one thing of.
  GameSnapshot played() {
    for (int x : {300, 500}) {
      injectpointer(x, 200);
      click();
      for (int k = 0; k < 60; ++k) runframe(game);
    }
    const Verlet& head = headof(1);
    injectpointer(static_cast<int>(head.X), static_cast<int>(head.Y));
    injectbutton(mouseright, true);
    for (int k = 0; k < 3; ++k) runframe(game);
    GameSnapshot s;
    savegame(s, play);
    injectbutton(mouseright, false);
    runframe(game);
    return s;
  }

  // Every duck of the limit, dropped a frame apart across the pond and fallen for a while.
  GameSnapshot fullpond() {
    for (int k = 0; k < defaultducks; ++k) {
      injectpointer(60 + 28 * k, 100 + 10 * (k % 5));
      click();
      runframe(game);
    }
    for (int k = 0; k < 60; ++k) runframe(game);
    GameSnapshot s;
    savegame(s, play);
    return s;
  }

  // Restores the file and plays on: a drop, a grab of the first duck where it lies in `s`, a
  // rewind held past the drop, and another drop.
  std::string scenariofor(const GameSnapshot& s) {
    const PointValues& head = s.world.points[pointof(0)];
    const std::string grab =
        "move " + std::to_string(static_cast<int>(head.X)) + " " + std::to_string(static_cast<int>(head.Y));
    return "restore hostile.pfgame\nframes 3\nmove 400 100\nclick\nframes 3\n" + grab +
           "\npress MOUSE2\nframes 3\nmove 600 300\nframes 3\nrelease MOUSE2\nframes 3\n"
           "press R\nframes 12\nrelease R\nclick\nframes 3\ndump\n";
  }
};

// Points far above the pond, fixed, and constraints between them up to `constraints` in all:
// a world whose tables leave no room for a duck.
void filltables(WorldSnapshot& w, int constraints) {
  constexpr int extra = 200;
  const int first = w.slots;
  for (int i = 0; i < extra; ++i) {
    PointValues p;
    p.X = p.OX = static_cast<float>(i);
    p.Y = p.OY = -5000.0f;
    p.mass = 1.0f;
    p.active = 0;
    w.points.insert(w.points.begin() + w.slots++, p);
  }
  for (int k = 0; static_cast<int>(w.constraints.size()) < constraints; ++k) {
    w.constraints.push_back({first + k % extra, first + (k + 1 + k / extra) % extra, 10.0f, 1.0f, 0});
  }
}

TEST_F(Hostile, EveryAcceptedFileIsPlayedAndEveryOtherRefusedWithItsLine) {
  struct Case {
    const char* what;
    std::function<void(GameSnapshot&)> change;
    const char* refusal;  // nullptr: played
    std::function<void()> after = [] {};
  };
  const Case cases[] = {
      {"a point's place is no number", [](auto& s) { s.world.points[pointof(0)].X = nan; },
       "its world: point 6's X is nan, not a finite number"},
      {"gravity is infinite", [](auto& s) { s.world.parameters.gravy = inf; },
       "its world: gravy is inf, not a finite number"},
      {"a rest length is infinite", [](auto& s) { s.world.constraints[3].Length = -inf; },
       "its world: constraint 3's Length is -inf, not a finite number"},
      {"a wall's end is no number", [](auto& s) { s.world.segments[1].Y2 = nan; },
       "its world: segment 1's Y2 is nan, not a finite number"},
      {"a sprite's scale is no number", [](auto& s) { s.sprites[0].sclx = nan; },
       "a sprite's x scale is nan, not a finite number"},
      {"a hand's offset is infinite", [](auto& s) { s.play.hands[0].offsetx = inf; },
       "a hand's x offset is inf, not a finite number"},
      {"a heard change is no number", [](auto& s) { s.play.ear.ducks[1].change = nan; },
       "a heard duck's change is nan, not a finite number"},
      {"passes to run for minutes", [](auto& s) { s.world.parameters.iterations = INT_MAX; },
       "its world: iterations 2147483647 is not 0 to 1000"},
      {"passes below none", [](auto& s) { s.world.parameters.iterations = INT_MIN; },
       "its world: iterations -2147483648 is not 0 to 1000"},
      // The ear numbers ducks by their groups: the extreme ones are no duck's.
      {"groups at the ends of int",
       [](auto& s) {
         for (std::size_t i = 0; i < 10; ++i) {
           s.world.points[pointof(0) + i].ID = INT_MIN;
           s.world.points[pointof(1) + i].ID = INT_MAX;
         }
       },
       nullptr},
      {"tables too full for a duck", [](auto& s) { filltables(s.world, constraintcapacity - 40); },
       nullptr,
       [] {
         EXPECT_EQ(duckcount, firstduckgroup + 2) << "the drop finds no room";
         EXPECT_EQ(nomoreducks, 1) << "and is refused as the limit refuses";
       }},
      // The second duck's left ghost, the last point, leaves verlets; its constraints hold it.
      {"a loose point", [](auto& s) { --s.world.slots; }, nullptr},
      {"a hand on a wall's end", [](auto& s) { s.play.hands[0].slot = 0; }, nullptr},
  };
  const GameSnapshot base = played();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameSnapshot s = base;
    c.change(s);
    std::string error;
    ASSERT_TRUE(writegamefile((folder / "hostile.pfgame").string(), s, error)) << error;
    const bool read = tryread(scenariofor(base), {}, error);
    if (c.refusal) {
      EXPECT_FALSE(read);
      EXPECT_EQ(error, std::string("scenario.txt: line 1: hostile.pfgame: ") + c.refusal);
      continue;
    }
    ASSERT_TRUE(read) << error;
    while (replayframe(replay, game)) {}
    EXPECT_TRUE(replay.written);
    EXPECT_EQ(dumpheads().size(), 1u);
    c.after();
    // What the game plays it saves as a file it reads again.
    GameSnapshot saved, again;
    savegame(saved, play);
    EXPECT_TRUE(decodegame(encodegame(saved), again, error)) << error;
  }
}

// The command line's limit outweighs the restored snapshot's, for the drops that follow: a
// limit above the ducks there lets that many more be dropped, one below them refuses the next.
TEST_F(Hostile, TheCommandLinesLimitGovernsTheDropsAfterARestore) {
  struct Case {
    const char* ducks;
    int made;
  };
  const Case cases[] = {{"3", 1}, {"1", 0}, {"40", 2}};
  GameSnapshot s = played();
  s.play.ducklimit = 9;
  std::string error;
  ASSERT_TRUE(writegamefile((folder / "pond.pfgame").string(), s, error)) << error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ducks);
    ASSERT_TRUE(tryread("restore pond.pfgame\nmove 300 100\nclick\nframes 2\nmove 500 100\n"
                        "click\nframes 2\n",
                        {"--ducks", c.ducks}, error))
        << error;
    while (replayframe(replay, game)) {}
    EXPECT_EQ(play.ducklimit, std::stoi(c.ducks));
    EXPECT_EQ(duckcount, firstduckgroup + 2 + c.made);
    EXPECT_EQ(nomoreducks, c.made < 2 ? 1 : 0);
  }
}

// Three hundred lines restoring a pond keep no copy of it each: heap in use grows by less than
// a few snapshots over the reading of the scenario and over its run.
TEST_F(Hostile, ManyRestoresKeepTheMemoryOfOneSnapshot) {
  const GameSnapshot s = fullpond();
  std::string error;
  ASSERT_TRUE(writegamefile((folder / "pond.pfgame").string(), s, error)) << error;
  const long long snapshotbytes =
      static_cast<long long>(s.world.points.size() * sizeof(PointValues) +
                             s.world.constraints.size() * sizeof(ConstraintValues));
  std::string text;
  for (int k = 0; k < 300; ++k) text += "restore pond.pfgame\nframes 1\n";
  const long long before = heapinuse();
  ASSERT_GE(before, 0) << "the heap's figure is what this measures";
  ASSERT_TRUE(tryread(text, {}, error)) << error;
  EXPECT_LT(heapinuse() - before, 3 * snapshotbytes) << "the scenario read";
  ASSERT_TRUE(replayframe(replay, game));
  const long long running = heapinuse();
  long long most = running;
  while (replayframe(replay, game)) most = std::max(most, heapinuse());
  EXPECT_LT(most - running, 3 * snapshotbytes) << "the scenario run";
  EXPECT_EQ(replay.frame, 300);
}

// A file that changes after the scenario was read and is refused when its line runs ends the
// replay there, said in one line, as a failure.
TEST_F(Hostile, AFileRefusedAtItsLineEndsTheReplay) {
  const GameSnapshot s = played();
  std::string error;
  ASSERT_TRUE(writegamefile((folder / "pond.pfgame").string(), s, error)) << error;
  ASSERT_TRUE(tryread("frames 2\nrestore pond.pfgame\nframes 2\ndump\n", {}, error)) << error;
  writetext(folder / "pond.pfgame", "PFGM");
  ::testing::internal::CaptureStderr();
  while (replayframe(replay, game)) {}
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "scenario.txt: line 2: pond.pfgame: cut short\n");
  EXPECT_FALSE(replay.written);
  EXPECT_EQ(replay.frame, 2);
  EXPECT_TRUE(dumpheads().empty());
}

}  // namespace
}  // namespace pondfall
