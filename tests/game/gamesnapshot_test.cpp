// The game's snapshot: what it keeps comes back as bytes and plays on exactly, and bad bytes are
// refused with their reason, leaving what they were read into as it was.
#include "session/gamesnapshot.h"

#include <cstring>
#include <functional>

#include "physics/checksum.h"
#include "tests/game/gamefixture.h"

namespace pondfall {
namespace {

struct Seen {
  std::uint64_t checksum = 0;
  Play play;
  int duckcount = 0;
  int nomoreducks = 0;
  std::size_t sprites = 0;
  bool operator==(const Seen&) const = default;
};

Seen seen(const Play& play) {
  return {worldchecksum(), play, duckcount, nomoreducks, physicsimages.size()};
}

class Snapshots : public PondFolder {
 protected:
  void SetUp() override {
    PondFolder::SetUp();
    writeduckpicture();
  }

  // Three drops against a limit of two and a duck held by the right button, dragged.
  void playsome() {
    start(1024, 700, 2);
    for (int x : {300, 700, 500}) {
      injectpointer(x, 300);
      click();
      for (int k = 0; k < 50; ++k) runframe(game);
    }
    const Verlet& head = headof(0);
    injectpointer(static_cast<int>(head.X), static_cast<int>(head.Y));
    injectbutton(mouseright, true);
    for (int k = 0; k < 5; ++k) runframe(game);
  }

  // Frames of the drag going on, with a finger's drop asked on water.
  std::vector<Seen> playon() {
    std::vector<Seen> frames;
    for (int k = 0; k < 40; ++k) {
      injectpointer(400 - 3 * k, 250);
      if (k == 10) injecttouch(0, TouchPhase::down, 900, 100);
      if (k == 11) injecttouch(0, TouchPhase::up, 0, 0);
      runframe(game);
      frames.push_back(seen(play));
    }
    return frames;
  }
};

TEST_F(Snapshots, AGameRestoredFromItsBytesPlaysOnAsTheOriginal) {
  playsome();
  ASSERT_NE(heldpoint(play.hands), nullptr);
  ASSERT_EQ(nomoreducks, 1);
  GameSnapshot saved;
  savegame(saved, play);
  const std::vector<std::uint8_t> bytes = encodegame(saved);
  const std::vector<Seen> first = playon();

  // The same hands on the same input: the button still held, the pointer moved as before.
  GameSnapshot read;
  std::string reason;
  ASSERT_TRUE(decodegame(bytes, read, reason)) << reason;
  EXPECT_EQ(encodegame(read), bytes);
  restoregame(read, game);
  EXPECT_NE(heldpoint(play.hands), nullptr);
  for (const auto& s : physicsimages) EXPECT_EQ(s->image, duckimage);
  const std::vector<Seen> again = playon();
  ASSERT_EQ(again.size(), first.size());
  for (std::size_t k = 0; k < first.size(); ++k) EXPECT_TRUE(again[k] == first[k]) << "frame " << k;
}

// Where each part of a snapshot's bytes lies, to break one at a time.
struct Layout {
  std::size_t world;   // the world's length, then its bytes
  std::size_t game;    // duckcount, nomoreducks, then the sprites
};

Layout layoutof(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t worldbytes = 0;
  std::memcpy(&worldbytes, &bytes[8], 4);  // little-endian on the machines the tests run on
  return {8, 12 + worldbytes};
}

void putint(std::vector<std::uint8_t>& bytes, std::size_t at, int v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// A snapshot file written by an earlier build (two ducks against a limit of two, a third
// refused, the right button holding one): still read, and stepped on to the same world in every
// build and on every system.
TEST_F(Snapshots, ACommittedSnapshotRestoresAndStepsOnAsRecorded) {
  start();
  GameSnapshot s;
  std::string error;
  ASSERT_TRUE(readgamefile(PONDFALL_GAMESNAPSHOTS "/held.pfgame", s, error)) << error;
  injectbutton(mouseright, true);  // still held, as when it was written
  runframe(game);                  // takes the press in: the hand was already holding
  restoregame(s, game);
  EXPECT_EQ(nomoreducks, 1);
  EXPECT_EQ(play.ducklimit, 2);
  ASSERT_NE(heldpoint(play.hands), nullptr);
  for (int k = 0; k < 120; ++k) {
    injectpointer(320 + k, 500 - 2 * k);
    runframe(game);
  }
  EXPECT_EQ(worldchecksum(), 0x8dcb89758c6d6413u);
}

TEST_F(Snapshots, BadBytesAreRefusedWithTheirReason) {
  playsome();
  GameSnapshot saved;
  savegame(saved, play);
  const std::vector<std::uint8_t> good = encodegame(saved);
  const Layout at = layoutof(good);
  // After duckcount and nomoreducks: the sprites' count, then 36 bytes each.
  const std::size_t sprites = at.game + 8;
  const std::size_t pond = sprites + 4 + 36 * saved.sprites.size();
  const std::size_t hands = pond + 16;
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> breakit;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", [](auto& b) { b.clear(); }, "not a game snapshot"},
      {"another magic", [](auto& b) { b[0] = 'X'; }, "not a game snapshot"},
      {"another version", [](auto& b) { b[4] = 2; }, "game snapshot version 2, not 1"},
      {"the world cut short", [&](auto& b) { b.resize(at.world + 40); }, "cut short"},
      {"a bad world", [&](auto& b) { b[at.world + 4] = 'X'; }, "its world: "},
      {"the game cut short", [&](auto& b) { b.resize(b.size() - 3); }, "cut short"},
      {"bytes left over", [](auto& b) { b.push_back(0); }, "1 bytes left over after the game"},
      {"duckcount", [&](auto& b) { putint(b, at.game, 4); }, "duckcount 4 is not 5 to"},
      {"nomoreducks", [&](auto& b) { putint(b, at.game + 4, 2); }, "nomoreducks 2 is not 0 to 1"},
      {"sprites past the constraints", [&](auto& b) { putint(b, sprites, 1 << 30); }, "sprite count"},
      {"a sprite on no constraint", [&](auto& b) { putint(b, sprites + 4, 99999); }, "a sprite's constraint 99999"},
      {"a pond too wide", [&](auto& b) { putint(b, pond, 5000); }, "pond width 5000 is not 320 to 3840"},
      {"no duck limit", [&](auto& b) { putint(b, pond + 12, 0); }, "duck limit 0 is not 1 to"},
      {"another number of hands", [&](auto& b) { putint(b, hands, 3); }, "3 hands, not 11"},
      {"a hand on no point", [&](auto& b) { putint(b, hands + 4, 70000); }, "a hand's point 70000"},
      {"a flag that is no flag", [&](auto& b) { putint(b, pond + 8, 7); }, "a flag that is 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bytes = good;
    c.breakit(bytes);
    GameSnapshot out;
    out.duckcount = 42;
    std::string reason;
    EXPECT_FALSE(decodegame(bytes, out, reason));
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_EQ(reason.find('\n'), std::string::npos);
    EXPECT_EQ(out.duckcount, 42) << "a refusal leaves its snapshot as it was";
  }
}

TEST_F(Snapshots, FilesSayWhatIsWrongWithThem) {
  start();
  GameSnapshot s;
  savegame(s, play);
  std::string error;
  ASSERT_TRUE(writegamefile("pond.pfgame", s, error)) << error;
  GameSnapshot read;
  EXPECT_TRUE(readgamefile("pond.pfgame", read, error)) << error;
  EXPECT_FALSE(readgamefile("missing.pfgame", read, error));
  EXPECT_EQ(error, "missing.pfgame: No such file or directory");
  EXPECT_FALSE(readgamefile(".", read, error));
  EXPECT_EQ(error, ".: is a directory");
  EXPECT_FALSE(writegamefile("no/such/folder/pond.pfgame", s, error));
  EXPECT_TRUE(error.starts_with("no/such/folder/pond.pfgame: cannot open for writing (")) << error;
}

}  // namespace
}  // namespace pondfall
