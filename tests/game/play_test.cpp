// The play as one value: starting a game starts all of its state afresh, and a copy of the play
// put back with the world as it was plays on exactly as the original did.
#include <cstdio>
#include <string>

#include "session/dump.h"
#include "physics/snapshot.h"
#include "tests/game/gamefixture.h"

namespace pondfall {
namespace {

std::string dumpnow(int frame) {
  std::FILE* out = std::tmpfile();
  printstate(out, frame);
  std::string text(static_cast<std::size_t>(std::ftell(out)), '\0');
  std::rewind(out);
  text.resize(std::fread(text.data(), 1, text.size(), out));
  std::fclose(out);
  return text;
}

class Plays : public PondFolder {
 protected:
  void SetUp() override {
    PondFolder::SetUp();
    writeduckpicture();
  }

  // Drops three ducks and lets them fall: a third drop past a leftover limit of 2 would be
  // refused, a leftover hand would pull a point, a leftover finger's ask would drop a fourth.
  std::string dropthree() {
    start();
    for (int x : {200, 400, 600}) {
      injectpointer(x, 200);
      click();
      for (int k = 0; k < 40; ++k) runframe(game);
    }
    return dumpnow(120);
  }

  // A session that ends with everything a session can leave behind: a raised limit reached and
  // refused, a duck held by the right button and a finger's drop still waiting.
  void leaveeverything() {
    start(1024, 700, 2);
    for (int x : {300, 700, 500}) {
      injectpointer(x, 400);
      click();
      for (int k = 0; k < 60; ++k) runframe(game);
    }
    ASSERT_EQ(nomoreducks, 1);
    const Verlet& head = headof(0);
    injectpointer(static_cast<int>(head.X), static_cast<int>(head.Y));
    injectbutton(mouseright, true);
    injectkey(keya, true);
    injecttouch(0, TouchPhase::down, 900, 100);  // on water, in the frame of an A press
    runframe(game);
    ASSERT_NE(heldpoint(play.hands), nullptr);
    ASSERT_TRUE(play.dropask.asked) << "the A press made this frame's duck; the finger's waits";
    stopgame();
  }
};

TEST_F(Plays, NothingOfASessionSurvivesIntoTheNext) {
  const std::string alone = dropthree();
  stopgame();
  leaveeverything();
  EXPECT_EQ(dropthree(), alone);
  EXPECT_EQ(heldpoint(play.hands), nullptr);
  EXPECT_FALSE(play.dropask.asked);
  EXPECT_EQ(play.ducklimit, defaultducks);
  EXPECT_FALSE(play.pond.holds) << "the default pond holds only from its first grab";
  EXPECT_EQ(nomoreducks, 0);
}

// Everything of the game at one moment: the play, the world, the sprites, the named globals.
struct Moment {
  Play play;
  WorldSnapshot world;
  std::vector<std::shared_ptr<PhysicsImage>> sprites;
  int duckcount = 0;
  int nomoreducks = 0;
};

Moment now(const Play& play) {
  Moment m{play, {}, physicsimages, duckcount, nomoreducks};
  savesnapshot(m.world);
  return m;
}

void putback(const Moment& m, Play& play) {
  play = m.play;
  restoresnapshot(m.world);
  physicsimages = m.sprites;
  duckcount = m.duckcount;
  nomoreducks = m.nomoreducks;
}

// Frames with the right button still held: a drag, a drop by A and one by a finger on water.
std::string playon(Game& game) {
  for (int k = 0; k < 30; ++k) {
    injectpointer(320 - 2 * k, 250 - 3 * k);
    if (k == 5) injectkey(keya, true);
    if (k == 6) injectkey(keya, false);
    if (k == 12) injecttouch(1, TouchPhase::down, 650, 150);
    if (k == 13) injecttouch(1, TouchPhase::up, 0, 0);
    runframe(game);
  }
  return dumpnow(30);
}

TEST_F(Plays, ACopyOfThePlayPutBackPlaysOnAsTheOriginal) {
  start();
  for (int x : {300, 500}) {
    injectpointer(x, 250);
    click();
    for (int k = 0; k < 50; ++k) runframe(game);
  }
  const Verlet& head = headof(0);
  injectpointer(static_cast<int>(head.X), static_cast<int>(head.Y));
  injectbutton(mouseright, true);
  for (int k = 0; k < 10; ++k) runframe(game);
  ASSERT_NE(heldpoint(play.hands), nullptr);

  const Moment saved = now(play);
  const std::string first = playon(game);
  ASSERT_EQ(duckcount, firstduckgroup + 4) << "both drops made ducks";
  putback(saved, play);
  EXPECT_EQ(playon(game), first);
}

}  // namespace
}  // namespace pondfall
