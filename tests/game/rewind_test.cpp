// Rewind: holding R puts back, frame by frame, the very states the play went through, and play
// goes on from the one reached as if it had never gone further.
#include <cstdint>
#include <functional>
#include <map>

#include "session/gamesnapshot.h"
#include "game/rewind.h"
#include "physics/checksum.h"
#include "tests/game/gamefixture.h"

namespace pondfall {
namespace {

// The game at one state, as far as a frame can tell it apart.
struct Moment {
  std::uint64_t checksum = 0;
  Play play;
  int duckcount = 0;
  int nomoreducks = 0;
  int maxdiameter = 0;
  int points = 0;
  int links = 0;
  std::size_t sprites = 0;
  bool operator==(const Moment&) const = default;
};

Moment now(const Play& play) {
  return Moment{worldchecksum(), play,          duckcount,      nomoreducks, maxdiameter,
                verletcount,     constraintcount, physicsimages.size()};
}

void dropat(int x, int y) {
  injectpointer(x, y);
  injectkey(keya, true);
  injectkey(keya, false);
}

// What a script does before frame `frame` of the play.
using Script = std::function<void(int frame)>;

class Rewinding : public PondFolder {
 protected:
  void SetUp() override {
    PondFolder::SetUp();
    writeduckpicture();
  }

  // Forward frames of a script, each state kept remembered by its number in the history.
  void forward(int frames, const Script& script = [](int) {}) {
    for (int k = 0; k < frames; ++k) {
      script(played++);
      runframe(game);
      seen[game.history.newest] = now(game.play);
    }
  }

  // Rewound frames, each checked against the state first played; returns how many went back.
  int rewind(int frames) {
    injectkey(keyr, true);
    int back = 0;
    for (int k = 0; k < frames; ++k) {
      const int newest = game.history.newest;
      runframe(game);
      if (game.history.newest == newest) continue;
      ++back;
      EXPECT_EQ(game.history.newest, newest - 1);
      EXPECT_TRUE(now(game.play) == seen.at(game.history.newest))
          << "state " << game.history.newest << " is not as it was played";
    }
    injectkey(keyr, false);
    return back;
  }

  std::map<int, Moment> seen;
  int played = 0;
};

// Four drops against a limit of three (the last refused), a duck taken and dragged, a finger
// on water, a pause and the point view.
void busy(int frame) {
  if (frame == 10 || frame == 40 || frame == 70 || frame == 100) dropat(200 + 3 * frame, 150);
  if (frame == 200) {
    const Verlet& head = *verlets[6];
    injectpointer(static_cast<int>(head.X), static_cast<int>(head.Y));
    injectbutton(mouseright, true);
  }
  if (frame > 200 && frame < 260) injectpointer(300 + frame - 200, 300 - (frame - 200));
  if (frame == 260) injectbutton(mouseright, false);
  if (frame == 300) injecttouch(0, TouchPhase::down, 600, 200);
  if (frame == 302) injecttouch(0, TouchPhase::up, 0, 0);
  if (frame == 400) injectkey(keyspace, true);
  if (frame == 430) injectkey(keyspace, false);
  if (frame == 450) injectkey(keyv, true);
  if (frame == 460) injectkey(keyv, false);
}

TEST_F(Rewinding, EveryKeptStateComesBackAsItWasPlayedTenSecondsDeep) {
  start(defaultwidth, defaultheight, 3);
  forward(720, busy);
  ASSERT_EQ(nomoreducks, 1);
  ASSERT_EQ(duckcount, firstduckgroup + 3);
  const int back = rewind(720);
  EXPECT_GE(back, rewinddepth);
  EXPECT_EQ(statesback(game.history), 0) << "held long enough, the rewind stops at the oldest";
}

TEST_F(Rewinding, PausedFramesThatChangeNothingAreNotKept) {
  start();
  forward(20, [](int frame) {
    if (frame == 0) dropat(400, 200);
  });
  injectkey(keyspace, true);
  forward(1);  // the ear hears the ducks stop
  const int newest = game.history.newest;
  forward(30);
  EXPECT_EQ(game.history.newest, newest) << "a pause with nothing done keeps nothing";
  // A drag while paused changes what the next step does.
  const Verlet& head = *verlets[6];
  injectpointer(static_cast<int>(head.X), static_cast<int>(head.Y));
  injectbutton(mouseright, true);
  forward(3, [](int frame) { injectpointer(400 + frame, 100); });
  EXPECT_GT(game.history.newest, newest);
}

TEST_F(Rewinding, PlayGoesOnFromTheStateReachedAsItFirstDid) {
  start();
  forward(400, [](int frame) {
    if (frame % 10 == 0 && frame < 60) dropat(150 + 8 * frame, 120);
  });
  ASSERT_EQ(rewind(250), 250);
  const int from = game.history.newest;
  for (int k = 1; k <= 250; ++k) {
    runframe(game);
    ASSERT_EQ(game.history.newest, from + k);
    ASSERT_TRUE(now(game.play) == seen.at(from + k)) << "frame " << k << " after the rewind";
  }
}

TEST_F(Rewinding, BackPastDropsARefusalAndAHeldDuckThenPlayOn) {
  start(defaultwidth, defaultheight, 2);
  forward(30, [](int frame) {
    if (frame == 0) dropat(300, 150);
  });
  const int beforesecond = game.history.newest;
  forward(90, [](int frame) {
    if (frame == 30) dropat(500, 150);
    if (frame == 60) dropat(400, 100);  // past the limit
    if (frame == 90) {
      const Verlet& head = *verlets[6];
      injectpointer(static_cast<int>(head.X), static_cast<int>(head.Y));
      injectbutton(mouseright, true);
    }
    if (frame > 90) injectpointer(250 + frame, 200);
  });
  ASSERT_EQ(nomoreducks, 1);
  ASSERT_NE(heldpoint(play.hands), nullptr);
  injectbutton(mouseright, false);

  // Presses while R is held do nothing, then or later.
  injectkey(keyr, true);
  while (game.history.newest > beforesecond) {
    dropat(600, 150);
    injectbutton(mouseright, true);
    injectbutton(mouseright, false);
    runframe(game);
  }
  injectkey(keyr, false);
  EXPECT_TRUE(now(play) == seen.at(beforesecond));
  EXPECT_EQ(ducks(), 1);
  EXPECT_EQ(nomoreducks, 0);
  EXPECT_EQ(heldpoint(play.hands), nullptr);
  EXPECT_EQ(verletcount, pondpointcount + duckpointcount);
  runframe(game);
  EXPECT_EQ(ducks(), 1) << "an A pressed while rewinding dropped a duck";

  // The duck gone is made again by a new drop, and the limit refuses the one after.
  dropat(450, 150);
  runframe(game);
  EXPECT_EQ(ducks(), 2);
  EXPECT_EQ(physicsimages.size(), 2u);
  dropat(350, 150);
  runframe(game);
  EXPECT_EQ(nomoreducks, 1);
  for (int k = 0; k < 60; ++k) runframe(game);
  const Verlet& head = *verlets[6];
  injectpointer(static_cast<int>(head.X), static_cast<int>(head.Y));
  injectbutton(mouseright, true);
  runframe(game);
  EXPECT_NE(heldpoint(play.hands), nullptr);
  injectbutton(mouseright, false);
}

// The game's first drop raises the broad phase's reach from nothing; back past it, the pond is
// empty again, its reach as it was, and the same drop plays as it first did.
TEST_F(Rewinding, BackPastTheGamesFirstDropToTheEmptyPond) {
  start();
  seen[0] = now(game.play);
  const Script drop = [](int frame) {
    if (frame % 60 == 5) dropat(400, 200);
  };
  forward(40, drop);
  ASSERT_EQ(ducks(), 1);
  EXPECT_EQ(rewind(40), 40);
  EXPECT_EQ(statesback(game.history), 0);
  EXPECT_EQ(ducks(), 0);
  EXPECT_EQ(maxdiameter, 0);
  played = 0;
  for (int k = 0; k < 40; ++k) {
    drop(played++);
    runframe(game);
    ASSERT_TRUE(now(game.play) == seen.at(game.history.newest)) << "frame " << k << " played again";
  }
}

// A restored world may hold a loose point, one that has left verlets but that a constraint
// still holds and the relaxation still moves. The history keeps it with the live points: back
// and on again give the very worlds of the first time, the loose point's place included.
TEST_F(Rewinding, ALoosePointOfARestoredWorldComesBackWithEveryState) {
  start();
  dropat(300, 200);
  forward(30);
  GameSnapshot s;
  savegame(s, game.play);
  --s.world.slots;  // the last point, a ghost its duck's constraints hold, is left loose
  restoregame(s, game);
  const auto world = [] {
    WorldSnapshot w;
    savesnapshot(w);
    return encodesnapshot(w);
  };
  std::vector<std::vector<std::uint8_t>> first;
  for (int k = 0; k < 100; ++k) {
    runframe(game);
    first.push_back(world());
  }
  injectkey(keyr, true);
  for (int k = 0; k < 50; ++k) runframe(game);
  injectkey(keyr, false);
  EXPECT_EQ(world(), first[49]);
  for (int k = 50; k < 100; ++k) {
    runframe(game);
    EXPECT_EQ(world(), first[static_cast<std::size_t>(k)]) << "frame " << k;
  }
}

// What no frame changes, a program may change between frames: a point's radius, mass,
// activity, ghost or group, or a world parameter. The history then starts afresh from there, so
// that a rewind puts back only states the game was in, the changed field as it was in them.
TEST_F(Rewinding, AChangeNoFrameMakesStartsTheHistoryAfresh) {
  struct Case {
    const char* what;
    std::function<void(Verlet&)> change;
  };
  const Case cases[] = {
      {"a radius", [](Verlet& p) { p.setradius(p.Siz + 2.0f); }},
      {"a mass", [](Verlet& p) { p.setmass(p.mass * 2.0f); }},
      {"an activity", [](Verlet& p) { p.deactivate(); }},
      {"a ghost", [](Verlet& p) { p.setghost(); }},
      {"a group", [](Verlet& p) { p.ID = 99; }},
      {"the gravity", [](Verlet&) { gravy = 0.2f; }},
  };
  start();
  forward(60, [](int frame) {
    if (frame == 0) dropat(400, 200);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(*verlets[10]);
    seen[0] = now(game.play);  // the state the history starts afresh from
    forward(60);
    EXPECT_EQ(rewind(200), 60) << "back to the change and no further";
    forward(5);
  }
}

TEST_F(Rewinding, AtTheOldestStateNothingChanges) {
  start();
  const Moment fresh = now(play);
  injectkey(keyr, true);
  for (int k = 0; k < 5; ++k) runframe(game);
  EXPECT_TRUE(now(play) == fresh);
  EXPECT_EQ(statesback(game.history), 0);
}

// The segments, made again a step a frame, against every state kept whole: the same frames
// through rewinds short and long, across segments, and play in between.
TEST_F(Rewinding, SegmentsGiveTheFramesEveryStateKeptWholeGives) {
  const auto run = [this](Keeping keeping) {
    std::vector<Moment> frames;
    game.history.keeping = keeping;
    start(1024, 700, 40);
    const auto step = [&](int count, bool rewinding) {
      injectkey(keyr, rewinding);
      for (int k = 0; k < count; ++k) {
        if (!rewinding && played % 7 == 0) dropat(100 + played * 37 % 800, 100 + played % 200);
        if (!rewinding) ++played;
        runframe(game);
        frames.push_back(now(play));
      }
    };
    played = 0;
    step(120, false);
    step(30, true);
    step(45, false);
    step(150, true);
    step(20, false);
    step(5, true);
    step(300, false);
    step(400, true);
    step(30, false);
    stopgame();
    started = false;
    return frames;
  };
  const std::vector<Moment> whole = run(Keeping::everystate);
  const std::vector<Moment> segments = run(Keeping::stretches);
  ASSERT_EQ(whole.size(), segments.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    const Moment& a = whole[i];
    const Moment& b = segments[i];
    ASSERT_TRUE(a == b) << "frame " << i << ": checksum " << (a.checksum == b.checksum) << " play "
                        << (a.play == b.play) << " ducks " << a.duckcount << "/" << b.duckcount
                        << " points " << a.points << "/" << b.points << " reach " << a.maxdiameter
                        << "/" << b.maxdiameter;
  }
}

}  // namespace
}  // namespace pondfall
