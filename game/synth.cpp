// The three sounds. A quack is a nasal buzz: a falling pitch rich in harmonics, its middle ones
// the strongest. A thud is a low tone dropping in pitch under a short burst of rumbling noise.
// A squeak is a thin whistle gliding up. All start within a few milliseconds, so a sound is
// heard on the frame that caused it, and fade out smoothly, so none ends in a click.
#include "game/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pondfall {

namespace {

constexpr float twopi = 6.2831853f;

struct Shape {
  float seconds;  // length
  float attack;   // seconds to full loudness
  float decay;    // seconds for the loudness to fall by e after the attack
};

constexpr Shape quackshape{0.22f, 0.008f, 0.09f};
constexpr Shape thudshape{0.16f, 0.002f, 0.04f};
constexpr Shape squeakshape{0.12f, 0.01f, 0.05f};

// Loudness at time t: a linear rise, an exponential fall, and a last 10 ms taken to zero.
float envelope(const Shape& shape, float t) {
  const float rise = std::min(1.0f, t / shape.attack);
  const float fall = std::exp(-std::max(0.0f, t - shape.attack) / shape.decay);
  const float tail = std::min(1.0f, (shape.seconds - t) / 0.01f);
  return rise * fall * std::max(0.0f, tail);
}

// Noise of our own, so the sounds are the same everywhere and no generator of the game is
// touched.
struct Noise {
  std::uint32_t state = 0x2545F491u;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

// Each sound as a function of the time and its phase, which the sound advances itself.
struct Quack {
  float phase = 0.0f;
  float sample(float t, float dt) {
    // 420 Hz falling to 260 Hz, harmonics 1 to 10 weighted toward the 3rd to 5th.
    const float pitch = 260.0f + 160.0f * std::exp(-t / 0.06f);
    phase += twopi * pitch * dt;
    float sum = 0.0f;
    for (int h = 1; h <= 10; ++h) {
      const float distance = static_cast<float>(h) - 4.0f;
      const float weight = 1.0f / (1.0f + 0.15f * distance * distance);
      sum += weight * std::sin(phase * static_cast<float>(h));
    }
    return sum;
  }
};

struct Thud {
  float phase = 0.0f;
  float low = 0.0f;  // the noise, smoothed: a rumble, not a hiss
  Noise noise;
  float sample(float t, float dt) {
    const float pitch = 55.0f + 70.0f * std::exp(-t / 0.03f);
    phase += twopi * pitch * dt;
    low += 0.08f * (noise.next() - low);
    const float burst = std::exp(-t / 0.015f);
    return std::sin(phase) + 3.0f * burst * low;
  }
};

struct Squeak {
  float phase = 0.0f;
  float sample(float t, float dt) {
    const float pitch = 1500.0f + 900.0f * (t / squeakshape.seconds) +
                        40.0f * std::sin(twopi * 30.0f * t);
    phase += twopi * pitch * dt;
    return std::sin(phase) + 0.25f * std::sin(2.0f * phase);
  }
};

template <typename Voice>
std::vector<float> render(Voice voice, const Shape& shape, int rate, float peak) {
  const float dt = 1.0f / static_cast<float>(rate);
  const int count = static_cast<int>(shape.seconds * static_cast<float>(rate));
  std::vector<float> samples(static_cast<std::size_t>(count));
  float loudest = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) * dt;
    samples[i] = voice.sample(t, dt) * envelope(shape, t);
    loudest = std::max(loudest, std::fabs(samples[i]));
  }
  if (loudest > 0.0f) {
    for (float& s : samples) s = s / loudest * peak;
  }
  return samples;
}

}  // namespace

float soundpeak(Sound sound) {
  switch (sound) {
    case Sound::quack: return 0.5f;
    case Sound::thud: return 0.7f;
    case Sound::squeak: return 0.3f;
  }
  return 0.0f;
}

std::vector<float> synthesize(Sound sound, int rate) {
  switch (sound) {
    case Sound::quack: return render(Quack{}, quackshape, rate, soundpeak(sound));
    case Sound::thud: return render(Thud{}, thudshape, rate, soundpeak(sound));
    case Sound::squeak: return render(Squeak{}, squeakshape, rate, soundpeak(sound));
  }
  return {};
}

}  // namespace pondfall
