// The mixer: up to maxvoices sounds at once, each with its volume, pan and pitch, summed into
// 16-bit stereo samples at the device's rate. Plain data and pure functions, with no device, so
// what is heard can be checked sample by sample.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/sound.h"

namespace pondfall {

inline constexpr int mixrate = soundrate;  // samples a second, each channel
inline constexpr int maxvoices = 8;

enum class Sound { quack, thud, squeak };

// One sound to start: its volume from 0 to 1, its place from -1 (left) to 1 (right), and its
// pitch as a factor of its own (1 as it was made; 1.2 a fifth of an octave higher and shorter).
struct Cue {
  Sound sound = Sound::quack;
  float volume = 1.0f;
  float pan = 0.0f;
  float pitch = 1.0f;
};

// A sound under way: the samples it plays, where it is in them and how fast it goes through
// them, and its gains on the two channels.
struct Voice {
  const std::vector<float>* samples = nullptr;
  float position = 0.0f;
  float step = 1.0f;
  float volume = 0.0f;
  float left = 0.0f, right = 0.0f;
  unsigned started = 0;  // the order voices began in: the lower, the older
};

struct Mixer {
  std::array<std::vector<float>, 3> sounds;  // by Sound
  std::array<Voice, maxvoices> voices;
  int playing = 0;  // voices[0] to voices[playing - 1] are under way
  unsigned started = 0;
  bool muted = false;
};

// A mixer with the three sounds made for mixrate, nothing playing.
Mixer makemixer();

// Starts the cue's sound. With every voice taken, the quietest of them and the new one gives
// way (of equals, the oldest): a quiet cue then starts nothing. Muted, nothing starts.
void startcue(Mixer& mixer, const Cue& cue);

// Mixes the next `frames` stereo samples (left, right) into `out` and moves every voice on;
// voices that have played out end. The sum is limited smoothly below full scale, so a pile of
// voices never clips. Muted, the samples are 0 and the voices still move on.
void mix(Mixer& mixer, std::int16_t* out, int frames);

}  // namespace pondfall
