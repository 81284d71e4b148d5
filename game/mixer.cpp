#include "game/mixer.h"

#include <algorithm>
#include <cmath>

#include "game/synth.h"

namespace pondfall {

namespace {

// Sums up to this stay as they are; above it they bend smoothly toward full scale, never
// reaching it.
constexpr float knee = 0.5f;

float limit(float x) {
  const float size = std::fabs(x);
  if (size <= knee) return x;
  const float over = (size - knee) / (1.0f - knee);
  const float limited = knee + (1.0f - knee) * (over / (1.0f + over));
  return x < 0.0f ? -limited : limited;
}

// The sample at a fractional place, between its two neighbours; 0 past the end.
float sampleat(const std::vector<float>& samples, float position) {
  const std::size_t i = static_cast<std::size_t>(position);
  const float a = samples[i];
  const float b = i + 1 < samples.size() ? samples[i + 1] : 0.0f;
  return a + (b - a) * (position - static_cast<float>(i));
}

bool playedout(const Voice& v) { return v.position >= static_cast<float>(v.samples->size()); }

// The voice a new one may take the place of: the quietest, of equals the oldest.
Voice& quietest(Mixer& mixer) {
  return *std::min_element(mixer.voices.begin(), mixer.voices.begin() + mixer.playing,
                           [](const Voice& a, const Voice& b) {
                             return a.volume < b.volume ||
                                    (a.volume == b.volume && a.started < b.started);
                           });
}

}  // namespace

Mixer makemixer() {
  Mixer mixer;
  for (Sound s : {Sound::quack, Sound::thud, Sound::squeak}) {
    mixer.sounds[static_cast<int>(s)] = synthesize(s, mixrate);
  }
  return mixer;
}

void startcue(Mixer& mixer, const Cue& cue) {
  if (mixer.muted) return;
  Voice v;
  v.samples = &mixer.sounds[static_cast<int>(cue.sound)];
  if (v.samples->empty()) return;
  v.step = std::clamp(cue.pitch, 0.25f, 4.0f);
  v.volume = std::clamp(cue.volume, 0.0f, 1.0f);
  // Equal power across the pond: a sound in the middle is as loud as one at a wall.
  const float angle = (std::clamp(cue.pan, -1.0f, 1.0f) + 1.0f) * 0.78539816f;
  v.left = std::cos(angle);
  v.right = std::sin(angle);
  v.started = mixer.started++;
  if (mixer.playing < maxvoices) {
    mixer.voices[mixer.playing++] = v;
    return;
  }
  Voice& weakest = quietest(mixer);
  if (v.volume >= weakest.volume) weakest = v;
}

void mix(Mixer& mixer, std::int16_t* out, int frames) {
  for (int f = 0; f < frames; ++f) {
    float left = 0.0f, right = 0.0f;
    for (int i = 0; i < mixer.playing; ++i) {
      Voice& v = mixer.voices[i];
      const float s = sampleat(*v.samples, v.position) * v.volume;
      left += s * v.left;
      right += s * v.right;
      v.position += v.step;
    }
    const bool silent = mixer.muted;
    out[2 * f] = silent ? 0 : static_cast<std::int16_t>(limit(left) * 32767.0f);
    out[2 * f + 1] = silent ? 0 : static_cast<std::int16_t>(limit(right) * 32767.0f);
    // Played-out voices leave at once, so the next sample never reads past their end.
    for (int i = 0; i < mixer.playing;) {
      if (playedout(mixer.voices[i])) {
        mixer.voices[i] = mixer.voices[--mixer.playing];
      } else {
        ++i;
      }
    }
  }
}

}  // namespace pondfall
