// The mixer and the sounds, without a device: sample by sample.
#include "game/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/synth.h"

namespace pondfall {
namespace {

// Sums of squared samples, left unscaled, so tests compare them only as ratios. They are doubles
// because two full-scale squares already overflow a 32-bit int. The loudest is the largest
// absolute value in either channel.
struct Channels {
  double left = 0.0, right = 0.0;  // energy
  int loudest = 0;
};

// Mixes `frames` samples and sums them up.
Channels mixed(Mixer& mixer, int frames) {
  // The buffer is interleaved stereo, two values to a frame: left at even places, right at odd
  // ones.
  std::vector<std::int16_t> out(2 * static_cast<std::size_t>(frames));
  mix(mixer, out.data(), frames);
  Channels c;
  for (std::size_t i = 0; i < out.size(); i += 2) {
    c.left += static_cast<double>(out[i]) * out[i];
    c.right += static_cast<double>(out[i + 1]) * out[i + 1];
    c.loudest = std::max({c.loudest, std::abs(static_cast<int>(out[i])),
                          std::abs(static_cast<int>(out[i + 1]))});
  }
  return c;
}

// The shares follow cos² of (pan + 1) · 45°: pan -0.5 gives 22.5° and 0.8536 on the left. Pans
// beyond -1 and 1 must sound as those ends do.
TEST(Mixer, APanPlacesTheSoundBetweenTheChannelsAtEqualPower) {
  struct Case {
    float pan;
    double leftshare;  // of the whole energy
  };
  const Case cases[] = {{-1.0f, 1.0}, {-0.5f, 0.8536}, {0.0f, 0.5}, {0.5f, 0.1464}, {1.0f, 0.0},
                        {-3.0f, 1.0}, {3.0f, 0.0}};
  // Negative until the first case sets it; the other pans must then give that same total energy.
  double whole = -1.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pan);
    Mixer mixer = makemixer();
    startcue(mixer, {Sound::quack, 1.0f, c.pan, 1.0f});
    const Channels out = mixed(mixer, mixrate);
    const double sum = out.left + out.right;
    EXPECT_NEAR(out.left / sum, c.leftshare, 0.001);
    if (whole < 0.0) whole = sum;
    EXPECT_NEAR(sum / whole, 1.0, 0.001);
  }
}

TEST(Mixer, VolumeScalesAndPitchShortens) {
  const int length = static_cast<int>(makemixer().sounds[0].size());
  struct Case {
    float volume, pitch;
    double energy;  // against volume 1 at pitch 1
    int lasts;      // samples
  };
  // Energy goes with the square of the volume, so 0.5 gives 0.25, and with the number of samples,
  // so pitch 2 gives half. An odd length rounds up: 5 samples at pitch 2 are read at 0, 2 and 4,
  // which is 3. A silent cue still holds its voice to the end.
  const Case cases[] = {{1.0f, 1.0f, 1.0, length},
                        {0.5f, 1.0f, 0.25, length},
                        {0.0f, 1.0f, 0.0, length},
                        {1.0f, 2.0f, 0.5, (length + 1) / 2},
                        {1.0f, 0.5f, 2.0, 2 * length}};
  double full = 0.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.volume << " " << c.pitch);
    Mixer mixer = makemixer();
    startcue(mixer, {Sound::quack, c.volume, 0.0f, c.pitch});
    // Stopping one sample short pins the end exactly: the voice must still be playing here and be
    // gone after one more.
    const Channels out = mixed(mixer, c.lasts - 1);
    EXPECT_EQ(mixer.playing, 1) << "before its end";
    mixed(mixer, 1);
    EXPECT_EQ(mixer.playing, 0) << "at its end";
    if (full == 0.0) full = out.left + out.right;
    EXPECT_NEAR((out.left + out.right) / full, c.energy, 0.02);
  }
}

TEST(Mixer, WithEveryVoiceTakenTheQuietestAndThenTheOldestGivesWay) {
  struct Case {
    const char* what;
    float volume;       // of a ninth cue, after eight at 0.5 with the first at 0.3
    bool starts;
    unsigned givesway;   // the start order of the voice it replaces
  };
  const Case cases[] = {
      {"louder than the quietest: that one goes", 0.6f, true, 0},
      {"as quiet as the quietest: the older goes", 0.3f, true, 0},
      {"quieter than all: it never starts", 0.2f, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mixer mixer = makemixer();
    // The first voice is both the quietest and the oldest, with start order 0.
    for (int i = 0; i < maxvoices; ++i) startcue(mixer, {Sound::thud, i == 0 ? 0.3f : 0.5f});
    startcue(mixer, {Sound::squeak, c.volume});
    ASSERT_EQ(mixer.playing, maxvoices);
    bool found = false, squeaks = false;
    for (const Voice& v : mixer.voices) {
      found = found || v.started == c.givesway;
      // A voice is known by the address of its samples within this mixer's own sounds, which tells
      // the squeak from the thuds.
      squeaks = squeaks || v.samples == &mixer.sounds[static_cast<int>(Sound::squeak)];
    }
    EXPECT_EQ(squeaks, c.starts);
    EXPECT_EQ(found, !c.starts);
  }
  // Among equals, the oldest.
  Mixer mixer = makemixer();
  for (int i = 0; i < maxvoices; ++i) startcue(mixer, {Sound::thud, 0.5f});
  startcue(mixer, {Sound::thud, 0.5f});
  for (const Voice& v : mixer.voices) EXPECT_NE(v.started, 0u);
}

TEST(Mixer, EightLoudVoicesTogetherStayBelowFullScale) {
  for (Sound s : {Sound::quack, Sound::thud, Sound::squeak}) {
    SCOPED_TRACE(static_cast<int>(s));
    Mixer mixer = makemixer();
    // Started together and panned hard left, the eight voices run in step and add up in one
    // channel, the worst case for the limiter.
    for (int i = 0; i < maxvoices; ++i) startcue(mixer, {s, 1.0f, -1.0f, 1.0f});
    const Channels out = mixed(mixer, mixrate / 2);
    EXPECT_GT(out.loudest, 20000) << "the sum is limited, not scaled down to nothing";
    EXPECT_LT(out.loudest, 32767);
  }
}

TEST(Mixer, MutedPlaysSilenceAndStartsNothing) {
  Mixer mixer = makemixer();
  startcue(mixer, {Sound::thud, 1.0f});
  mixer.muted = true;
  // A cue that comes while muted is dropped, not kept for later: only the thud still counts as
  // playing.
  startcue(mixer, {Sound::quack, 1.0f});
  EXPECT_EQ(mixer.playing, 1);
  EXPECT_EQ(mixed(mixer, 1000).loudest, 0);
  // Unmuted, the thud is heard on from where it has got to.
  mixer.muted = false;
  EXPECT_GT(mixed(mixer, 1000).loudest, 0);
}

TEST(Sounds, EachIsShortStartsAndEndsQuietlyAndPeaksAtItsOwnLevel) {
  for (Sound s : {Sound::quack, Sound::thud, Sound::squeak}) {
    SCOPED_TRACE(static_cast<int>(s));
    const std::vector<float> samples = synthesize(s, mixrate);
    ASSERT_FALSE(samples.empty());
    EXPECT_LE(samples.size(), static_cast<std::size_t>(mixrate * 3 / 10));
    float loudest = 0.0f;
    for (float v : samples) loudest = std::max(loudest, std::fabs(v));
    // The peak must match to within float rounding, so a sound has to be scaled to its level, not
    // merely kept under it.
    EXPECT_FLOAT_EQ(loudest, soundpeak(s));
    // No click at either end.
    EXPECT_LT(std::fabs(samples.front()), 0.01f);
    EXPECT_LT(std::fabs(samples.back()), 0.01f);
    EXPECT_EQ(synthesize(s, mixrate), samples) << "the same on every run";
  }
}

}  // namespace
}  // namespace pondfall
