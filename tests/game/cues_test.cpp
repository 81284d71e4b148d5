// The play's sounds read frame by frame from the real game, headless, and mixed without a device.
#include "game/cues.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/mixer.h"
#include "tests/game/gamefixture.h"

namespace pondfall {
namespace {

// The game run frame by frame with an ear and a mixer of its own: what it would play.
class Heard : public RunningGame {
 protected:
  static void dropat(int x, int y) {
    injectpointer(x, y);
    press(keya);
  }

  // One frame: its cues, mixed into one frame's samples.
  std::vector<Cue> frame(const std::vector<int>& held = {}) {
    runframe(game);
    const std::vector<Cue> cues = listen(ear, held, play.pond.width);
    for (const Cue& c : cues) startcue(mixer, c);
    samples.resize(2 * mixrate / 60);
    mix(mixer, samples.data(), mixrate / 60);
    return cues;
  }

  // Runs frames, adding up each channel's energy and every cue.
  std::vector<Cue> run(int frames) {
    std::vector<Cue> all;
    for (int f = 0; f < frames; ++f) {
      for (const Cue& c : frame()) all.push_back(c);
      for (std::size_t i = 0; i < samples.size(); i += 2) {
        left += static_cast<double>(samples[i]) * samples[i];
        right += static_cast<double>(samples[i + 1]) * samples[i + 1];
        loudest = std::max({loudest, std::abs(static_cast<int>(samples[i])),
                            std::abs(static_cast<int>(samples[i + 1]))});
      }
    }
    return all;
  }

  static std::vector<Cue> of(const std::vector<Cue>& cues, Sound sound) {
    std::vector<Cue> out;
    for (const Cue& c : cues) {
      if (c.sound == sound) out.push_back(c);
    }
    return out;
  }

  Ear ear;
  Mixer mixer = makemixer();
  std::vector<std::int16_t> samples;
  double left = 0.0, right = 0.0;
  int loudest = 0;
};

TEST_F(Heard, ADropIsHeardOnTheSideOfThePondItFallsOn) {
  struct Case {
    const char* what;
    int x;
    int side;  // -1 left, 1 right
  };
  const Case cases[] = {{"near the left wall", 40, -1}, {"near the right wall", 760, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stopgame();
    start();
    ear = Ear{};
    mixer = makemixer();
    left = right = 0.0;
    dropat(c.x, 300);
    const std::vector<Cue> cues = run(200);
    ASSERT_EQ(of(cues, Sound::quack).size(), 1u);
    ASSERT_FALSE(of(cues, Sound::thud).empty()) << "the landing";
    for (const Cue& cue : cues) EXPECT_EQ(cue.pan < -0.5f ? -1 : cue.pan > 0.5f ? 1 : 0, c.side);
    EXPECT_GT(c.side < 0 ? left : right, 4.0 * (c.side < 0 ? right : left));
  }
}

TEST_F(Heard, ADuckDroppedFromHigherStrikesLouderAndOnce) {
  float quieter = 0.0f;
  for (int y : {500, 350, 200, 60}) {
    SCOPED_TRACE(y);
    stopgame();
    start();
    ear = Ear{};
    dropat(400, y);
    std::vector<Cue> thuds;
    // Until the duck has landed and bounced once, little as that is.
    for (int f = 0; f < 180 && thuds.empty(); ++f) thuds = of(frame(), Sound::thud);
    ASSERT_EQ(thuds.size(), 1u);
    EXPECT_GT(thuds[0].volume, quieter);
    quieter = thuds[0].volume;
    // One strike, one thud: the frames after the landing's peak are silent.
    for (int f = 0; f < 10; ++f) EXPECT_TRUE(of(frame(), Sound::thud).empty()) << f;
  }
}

// 25 ducks over the pond at once: a pile of strikes, and 25 quacks on one frame.
void droptwentyfive() {
  for (int i = 0; i < 25; ++i) makeduck(20 + (i % 10) * 75, 10 + (i / 10) * 75);
}

TEST_F(Heard, TwentyFiveDucksDroppedAtOnceTakeEightVoicesAndNeverReachFullScale) {
  droptwentyfive();
  int most = 0;
  for (int f = 0; f < 600; ++f) {
    run(1);
    most = std::max(most, mixer.playing);
    ASSERT_LE(mixer.playing, maxvoices) << f;
  }
  EXPECT_EQ(most, maxvoices);
  EXPECT_GT(loudest, 0);
  EXPECT_LT(loudest, 32767);
}

TEST_F(Heard, ASettledPondOfTwentyFiveIsSilent) {
  droptwentyfive();
  run(600);
  left = right = 0.0;
  const std::vector<Cue> cues = run(600);
  EXPECT_TRUE(cues.empty()) << cues.size() << " cues, the first a "
                            << static_cast<int>(cues.front().sound);
  EXPECT_EQ(left + right, 0.0);
}

TEST_F(Heard, MutedIsSilent) {
  mixer.muted = true;
  droptwentyfive();
  const std::vector<Cue> cues = run(300);
  EXPECT_FALSE(cues.empty());
  EXPECT_EQ(left + right, 0.0);
  EXPECT_EQ(mixer.playing, 0);
}

TEST_F(Heard, AHandTakingADuckSqueaksOnceInItsVoice) {
  dropat(200, 300);
  frame();
  dropat(600, 300);
  frame();
  struct Step {
    std::vector<int> held;
    std::vector<int> squeaks;  // ducks that squeak
  };
  const Step steps[] = {
      {{}, {}},
      {{0}, {0}},
      {{0}, {}},             // held on: nothing more
      {{0, 1}, {1}},         // a second hand takes the other
      {{1}, {}},             // a hand lets go
      {{1, 0}, {0}},         // and takes it again
      {{}, {}},
      {{1}, {1}},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    const std::vector<Cue> squeaks = of(frame(steps[i].held), Sound::squeak);
    ASSERT_EQ(squeaks.size(), steps[i].squeaks.size());
    for (std::size_t k = 0; k < squeaks.size(); ++k) {
      EXPECT_EQ(squeaks[k].pitch, duckpitch(steps[i].squeaks[k]));
      // Duck 0 fell on the left half, duck 1 on the right.
      EXPECT_EQ(squeaks[k].pan < 0.0f, steps[i].squeaks[k] == 0);
    }
  }
}

TEST_F(Heard, EveryHandsDuckIsHeldTheButtonsAndEachFingers) {
  injectkey(keyspace, true);  // paused: the ducks stay where they were made
  dropat(200, 300);
  frame();
  dropat(600, 300);
  frame();
  EXPECT_EQ(heldducks(play.hands), std::vector<int>{});
  injecttouch(3, TouchPhase::down, 600, 300);
  frame();
  EXPECT_EQ(heldducks(play.hands), std::vector<int>{1});
  injectpointer(200, 300);
  injectbutton(mouseright, true);
  frame();
  EXPECT_EQ(heldducks(play.hands), (std::vector<int>{0, 1}));
  injecttouch(3, TouchPhase::up, 600, 300);
  frame();
  EXPECT_EQ(heldducks(play.hands), std::vector<int>{0});
}

TEST_F(Heard, MMutesAndUnmutes) {
  ASSERT_FALSE(soundmuted(game.speaker));
  for (bool muted : {true, false, true}) {
    press(keym);
    frame();
    EXPECT_EQ(soundmuted(game.speaker), muted);
  }
}

TEST_F(Heard, EachDuckQuacksInItsOwnPitchThatStaysNearTheSound) {
  for (int d = 0; d < maxducks; ++d) {
    EXPECT_GE(duckpitch(d), 0.85f);
    EXPECT_LE(duckpitch(d), 1.15f);
  }
  dropat(200, 300);
  const std::vector<Cue> first = of(frame(), Sound::quack);
  dropat(600, 300);
  const std::vector<Cue> second = of(frame(), Sound::quack);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0].pitch, duckpitch(0));
  EXPECT_EQ(second[0].pitch, duckpitch(1));
  EXPECT_NE(duckpitch(0), duckpitch(1));
}

}  // namespace
}  // namespace pondfall
